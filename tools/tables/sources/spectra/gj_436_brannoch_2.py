"""GJ 436 extended photon spectrum at 1 au: the 908 columns of gj_436_brannoch
(read from that star's data header), then 908.0 to 2988.0 A in steps of
10 A and 3008.0 A.

Printed: the grid and the telling columns. Modelled (six digits): the
far-ultraviolet emission lines (C III, Lyman beta and O VI, N V, C II, Si IV,
C IV, He II) over a weak continuum that collapses after C IV, and the
photospheric near-ultraviolet continuum with the Mg II line. The
near-ultraviolet continuum is scaled to give 1.712e-3 W m-2 between 1000 and
3000 A and the columns from 928 to 988 A to give 1.781e-3 W m-2 over the
whole appended part.
"""
from __future__ import annotations

import numpy as np

from tables import rng
from tables.samplers import spectrum as st
from tables.samplers.spectrum import integral, lines, loglog, round_sig_array, scatter, tune
from tables.sources.spectra import gj_436_brannoch as shared

N = 1118
M = 210

LAMBDA = np.array([908.0 + 10.0 * k for k in range(209)] + [3008.0])
# Telling columns by wavelength.
PINNED = {908.0: 5284150.0, 918.0: 16497400.0, 1208.0: 11902500.0, 1218.0: 26596500.0,
          1238.0: 165285000.0, 1548.0: 539695000.0, 1568.0: 283.97514, 1808.0: 6373.53866,
          2798.0: 2389250000.0, 2988.0: 760884000.0, 3008.0: 706932000.0}
BAND_1000_3000 = 1.712e-3
APPENDED = 1.781e-3


def photon_row() -> np.ndarray:
    r = rng.stream("gj_436_brannoch_2")
    lam = LAMBDA
    cont = loglog(lam, [(918.0, 1.4e7), (1000.0, 9.0e6), (1200.0, 8.0e6), (1250.0, 4.0e6),
                        (1540.0, 3.0e6), (1558.0, 2.0e4), (1568.0, 600.0), (1700.0, 2.5e3),
                        (1808.0, 6.4e3), (2000.0, 1.5e5), (2200.0, 4.0e6), (2400.0, 4.0e7),
                        (2600.0, 2.0e8), (2750.0, 4.5e8), (2988.0, 7.6e8)])
    cont *= scatter(r, lam.size, 0.06)
    # Emission lines in photons s-1 cm-2 A-1 (10 A bins).
    cont += lines(lam, [(977.0, 4.0, 6.0e7), (1026.0, 4.0, 4.0e7), (1034.0, 4.0, 2.5e7),
                        (1335.0, 4.0, 9.0e7), (1400.0, 5.0, 6.0e7), (1640.0, 4.0, 4.0e4),
                        (2798.0, 6.0, 1.4e9)])
    e = cont.copy()
    for x, v in PINNED.items():
        e[lam == x] = v
    # The near-ultraviolet columns from 2000 A (telling ones kept) set the
    # 1000-3000 A band; the columns from 928 to 988 A then the whole part.
    nuv = [j for j, x in enumerate(lam) if x >= 2000.0 and x not in PINNED]
    euv = [j for j, x in enumerate(lam) if 928.0 <= x <= 988.0]

    def build(a, b):
        out = e.copy()
        out[nuv] = round_sig_array(e[nuv] * a, 6)
        out[euv] = round_sig_array(e[euv] * b, 6)
        rest = [j for j in range(M) if j not in nuv and j not in euv and lam[j] not in PINNED]
        out[rest] = round_sig_array(e[rest], 6)
        return out

    a = tune(lambda a: integral(lam, build(a, 1.0), 1000.0, 3000.0), BAND_1000_3000, 4)
    b = tune(lambda b: integral(lam, build(a, b)), APPENDED, 4)
    return build(a, b)


E_Q = photon_row()


def headers():
    return [st.header(__name__, "GJ 436 photon spectrum at 1 au, the part appended to the columns of\n"
                                "gj_436_brannoch: wavelength in A, photons s-1 cm-2 A-1.", LAMBDA, E_Q)]


E, F = st.getters(__name__)
TELLING = {907: (912.4995, 15400000.0)}
TELLING.update({908 + int(np.flatnonzero(LAMBDA == x)[0]): (x, v) for x, v in PINNED.items()})
CONSTRAINTS = [
    {"kind": "shape", "get": E, "value": [2, N]},
    {"kind": "equal", "get": E, "at": ":, 0:908",
     "value": [shared.LAMBDA.tolist(), shared.E_Q.tolist()]},
    {"kind": "equal", "get": E, "at": "0, 908:", "value": LAMBDA.tolist()},
    {"kind": "order", "get": E, "at": "0, 0:908", "value": "strictly_ascending"},
    {"kind": "order", "get": E, "at": "0, 908:", "value": "strictly_ascending"},
    {"kind": "steps", "get": E, "at": "0, 908:1117", "values": [10.0]},
    {"kind": "finite", "get": E},
    {"kind": "extremes", "get": E, "at": "1, :", "min": 283.97514, "max": 2389250000.0},
    {"kind": "extremes", "get": E, "at": "1, 908:", "min": 283.97514, "max": 2389250000.0},
    {"kind": "places", "where": "peaks", "get": E, "at": "1, 908:", "index": 941 - 908},
    {"kind": "places", "where": "peaks", "get": E, "at": "1, 908:", "index": 972 - 908},
    {"kind": "trapezoid", "get": F, "cols": [0, 907], "value": 8.618e-4, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [908, 1117], "value": APPENDED, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [908, 1117], "lo": 100.0, "hi": 300.0,
     "value": BAND_1000_3000, "sig": 4},
    {"kind": "conversion_differs", "get": E, "what": "grouping", "min": 0.25, "max": 0.45},
] + [
    {"kind": "equal", "get": E, "at": f":, {j}", "value": [x, v]} for j, (x, v) in sorted(TELLING.items())
]
