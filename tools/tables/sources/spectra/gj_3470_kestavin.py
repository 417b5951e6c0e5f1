"""GJ 3470 photon spectrum at 1 au, 10 to 2800 A (281 columns).

Printed: the grid, the band limits, the first and last value of every band
and the two single columns (915 A and the 1220 A peak). Modelled: nothing
beyond the bands themselves. Within a band the photon irradiance is
proportional to the wavelength (flat energy irradiance); each band's
constant is the centre of the interval of constants whose six-digit values
reproduce the printed ones, and bands 5, 9 and 10 share one constant. The
stated integrals (4.858e-3 W m-2 below 912 A, 4.915e-3 W m-2 in 10 A bins,
1.069e-2 W m-2 in all) follow from these values and are checked.
"""
from __future__ import annotations

import numpy as np

from tables.samplers import spectrum as st
from tables.samplers.spectrum import band_constant, round_sig_array, sig_interval

N = 281

LAMBDA = np.array([10.0 * k for k in range(1, 92)] + [915.0] + [920.0 + 10.0 * k for k in range(189)])
COL = {x: j for j, x in enumerate(LAMBDA)}
# (first column, last column, printed (wavelength, value) pairs); bands 5, 9
# and 10 lie on one line.
BANDS = [
    (0, 9, [(10.0, 4283940.0), (20.0, 8567890.0), (100.0, 42839400.0)]),
    (10, 19, [(110.0, 7207110.0), (200.0, 13103800.0)]),
    (20, 29, [(210.0, 24342900.0), (300.0, 34775500.0)]),
    (30, 39, [(310.0, 70307100.0), (400.0, 90718800.0)]),
    (40, 54, [(410.0, 41327500.0), (550.0, 55439300.0)]),
    (55, 69, [(560.0, 282236000.0), (700.0, 352795000.0)]),
    (70, 90, [(710.0, 250485000.0), (910.0, 321044000.0)]),
    (92, 105, [(920.0, 338482000.0), (1050.0, 386311000.0)]),
    (106, 121, [(1060.0, 106847000.0), (1210.0, 121966000.0)]),
    (123, 280, [(1230.0, 123982000.0), (2800.0, 282236000.0)]),
]
COMMON = (40, 106, 123)
# Energy irradiance of each band and single column (W m-2 nm-1, about, three
# digits), by first column.
ENERGY = {0: 8.51e-5, 10: 1.30e-5, 20: 2.30e-5, 30: 4.51e-5, 40: 2.00e-5, 55: 1.00e-4,
          70: 7.01e-5, 91: 7.14e-5, 92: 7.31e-5, 106: 2.00e-5, 122: 1.30e-3, 123: 2.00e-5}
SINGLE = {915.0: 329044000.0, 1220.0: 7993340000.0}


def photon_row() -> np.ndarray:
    def centre(pinned):
        lo, hi = band_constant(LAMBDA, [(COL[x], v) for x, v in pinned], 6)
        return 0.5 * (lo + hi)

    common = centre([p for a, _, pins in BANDS if a in COMMON for p in pins])
    e = np.zeros(N)
    for a, b, pins in BANDS:
        c = common if a in COMMON else centre(pins)
        e[a:b + 1] = round_sig_array(c * LAMBDA[a:b + 1], 6)
    for x, v in SINGLE.items():
        e[COL[x]] = v
    return e


E_Q = photon_row()


def headers():
    return [st.header(__name__, "GJ 3470 photon spectrum at 1 au: wavelength in A, photons s-1 cm-2 A-1.",
                      LAMBDA, E_Q)]


E, F = st.getters(__name__)
_common_cols = [j for a, b, _ in BANDS if a in COMMON for j in range(a, b + 1)]
CONSTRAINTS = [
    {"kind": "shape", "get": E, "value": [2, N]},
    {"kind": "equal", "get": E, "at": "0, :", "value": LAMBDA.tolist()},
    {"kind": "steps", "get": E, "at": "0, :", "values": [5.0, 10.0]},
    {"kind": "distinct", "get": E, "at": "0, :", "count": N},
    {"kind": "whole", "get": E, "at": "1, :"},
    {"kind": "sig_digits", "get": E, "at": "1, :", "max": 6},
    {"kind": "extremes", "get": E, "at": "1, :", "min": 4283940.0, "max": 7993340000.0},
    {"kind": "count", "get": E, "at": "1, :", "op": ">", "than": 1e9, "count": 1},
    {"kind": "places", "where": "peaks", "get": E, "at": "1, 120:125", "indices": [2]},
    {"kind": "ratio_spread", "get": E, "at": f":, {_common_cols}", "max": 2e-5},
    {"kind": "trapezoid", "get": F, "cols": [0, 90], "value": 4.858e-3, "sig": 4},
    {"kind": "bins", "get": F, "cols": [0, 90], "width": 1.0, "hi": 91.2, "value": 4.915e-3, "sig": 4},
    {"kind": "trapezoid", "get": F, "value": 1.069e-2, "sig": 4},
    {"kind": "equal", "get": F, "at": "0, [0, 280]", "value": [1.0, 280.0]},
    {"kind": "range", "get": F, "at": "1, 0", "min": 8.509805e-5, "max": 8.509815e-5},
    {"kind": "range", "get": F, "at": "1, 122", "min": 1.30145e-3, "max": 1.30155e-3},
    {"kind": "conversion_differs", "get": E, "what": "grouping", "min": 0.25, "max": 0.45},
] + [
    {"kind": "equal", "get": E, "at": f":, {COL[x]}", "value": [x, v]}
    for _, _, pins in BANDS for x, v in pins
] + [
    {"kind": "equal", "get": E, "at": f":, {COL[x]}", "value": [x, v]} for x, v in SINGLE.items()
] + [
    {"kind": "ratio_spread", "get": E, "at": f":, {a}:{b + 1}", "max": 2e-5} for a, b, _ in BANDS
] + [
    {"kind": "range", "get": F, "at": f"1, {a}:{b + 1}", "min": lo, "max": hi}
    for a, b in [(a, b) for a, b, _ in BANDS] + [(91, 91), (122, 122)]
    for lo, hi in [sig_interval(ENERGY[a], 3)]
]
