"""Photon spectrum of HD 209458 at 1 au by Brannoch+2020, 8 to 9995 A
(1019 columns).

Printed: the grid, the telling columns (the Lyman-alpha triple, the dip at
1935 A, the maximum at 5355 A, the ends). The columns 9-979 A are shared
with hd_209458_trevik (see _hd_209458.py beside it) and stored once. Modelled, to six
significant digits: the far ultraviolet of a quiet G0 dwarf (chromospheric
lines on a rising continuum), the near-ultraviolet rise with the Mg II
absorption, and the photospheric continuum with the Balmer, Ca II and Na I
lines, scaled so that 912-3000 A and the whole table carry their figures.
"""
from __future__ import annotations

from functools import lru_cache

import numpy as np

from tables import rng
from tables.sources.spectra import _hd_209458 as common
from tables.samplers import spectrum as st

NAME = "hd_209458_brannoch"
N = 1019
HEAD = 1  # columns before the shared block
SHARED = 114

TAIL_GRID = ([float(x) for x in range(985, 1206, 10)] + [1214.0, 1215.0, 1216.0]
             + [float(x) for x in range(1225, 9996, 10)])
WAVELENGTHS = common.brannoch_head_grid() + TAIL_GRID
assert len(WAVELENGTHS) == N

PRINTED = {985: 3.94999e7, 1205: 1.15716e9, 1214: 2.492e9, 1215: 1.27239e12, 1216: 2.492e9,
           1225: 5.8894e8, 1925: 2.82142e11, 1935: 6.62237e10, 1945: 3.31437e11,
           5355: 9.66507e13, 9995: 5.87539e13}
MAXIMUM = 5355

FROM_912_TO_3000 = "5.17e4"
TOTAL = "1.76e6"

# log10 photon irradiance of the continuum.
NODES = [(985, 7.6), (1100, 8.1), (1205, 9.0), (1225, 8.77), (1300, 8.8), (1400, 8.95),
         (1500, 9.1), (1600, 9.45), (1700, 10.1), (1800, 10.7), (1900, 11.25), (1945, 11.52),
         (2000, 11.6), (2100, 11.95), (2500, 12.45), (3000, 13.1), (3500, 13.6), (3700, 13.8),
         (4000, 13.9), (4500, 13.95), (5000, 13.97), (5355, 13.985), (6000, 13.975), (7000, 13.965),
         (8000, 13.955), (9000, 13.93), (9500, 13.88), (9800, 13.83), (9995, 13.769)]
# Features (A, A half-width, log10 depth): emission lines of the far
# ultraviolet, absorption lines of the photosphere.
FEATURES = [(1035, 10, 0.3), (1175, 5, 0.35), (1240, 5, 0.25), (1305, 5, 0.45), (1335, 5, 0.5),
            (1395, 10, 0.35), (1550, 5, 0.55), (1640, 5, 0.25), (1810, 10, 0.2),
            (2800, 10, -0.45), (2850, 5, -0.2), (3835, 5, -0.15), (3890, 5, -0.2), (3935, 5, -0.4),
            (3970, 5, -0.35), (4102, 5, -0.2), (4340, 5, -0.2), (4860, 5, -0.22), (5175, 10, -0.1),
            (5890, 5, -0.12), (6565, 5, -0.2), (8500, 5, -0.08), (8545, 5, -0.1), (8665, 5, -0.08)]


def shape(r):
    out = {}
    for w in TAIL_GRID:
        w = int(w)
        if w in PRINTED:
            continue
        # Far and near ultraviolet scatter both ways; in the visible the
        # continuum is the upper envelope and the lines only absorb.
        if w < 3000:
            y = st.log_interp(w, NODES) + r.gauss(0.0, 0.07)
        else:
            y = st.log_interp(w, NODES) - abs(r.gauss(0.0, 0.03))
        y = st.add_features(y, w, FEATURES)
        out[w] = y
    return out


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    row = [common.BRANNOCH_HEAD[1]] + list(common.shared()) + [PRINTED.get(int(w)) for w in TAIL_GRID]
    grid = np.array(WAVELENGTHS)
    col = {int(w): j for j, w in enumerate(WAVELENGTHS) if j >= HEAD + SHARED}
    sh = shape(r)
    cap = PRINTED[MAXIMUM]
    far = [col[w] for w in sh if w < 3000]
    near = [col[w] for w in sh if w > 3000]

    def setter(cols):
        def apply(s):
            for j in cols:
                row[j] = st.round_sig(10.0 ** sh[int(WAVELENGTHS[j])] * s, 6)
        return apply

    st.scale_in_turn([(setter(far), st.band_measure(grid, row, 912, 3000), float(FROM_912_TO_3000)),
                      (setter(near), st.band_measure(grid, row, 8, 9995), float(TOTAL))])
    if max(row[j] for j in near) >= cap:
        raise ValueError(f"{NAME}: the continuum reaches the maximum at {MAXIMUM} A")
    return [float(x) for x in WAVELENGTHS], [float(x) for x in row]


GET_E, GET_F = st.getters(NAME)


def _constraints():
    col = {w: j for j, w in enumerate(WAVELENGTHS)}
    out = [
        *st.frame(GET_E, GET_F, N, WAVELENGTHS),
        {"kind": "whole", "get": GET_E, "at": "0, :"},
        # 22 steps of 1 A, the largest 35 A (645 to 680 A).
        {"kind": "count", "get": GET_E, "at": "0, :", "take": "steps", "op": "==", "than": 1.0, "count": 22},
        {"kind": "steps", "get": GET_E, "at": "0, :", "min": 1.0, "max": 35.0},
        *st.positive(GET_E),
        {"kind": "extremes", "get": GET_E, "at": "1, :", "min": 1111.11, "max": PRINTED[MAXIMUM]},
        {"kind": "equal", "get": GET_E, "at": "1, 0", "value": common.BRANNOCH_HEAD[1]},
        {"kind": "equal", "get": GET_E, "at": f"1, {HEAD}:{HEAD + SHARED}", "value": list(common.shared())},
    ]
    out += st.printed_at(GET_E, common.PRINTED, col)
    out += st.printed_at(GET_E, PRINTED, col)
    out += [
        # Lyman alpha is the only tenfold peak; nothing dips below a tenth of
        # both neighbours (1935 A dips to 0.23 and 0.20 of them).
        *common.peaks_and_bands(GET_E, GET_F, 139, FROM_912_TO_3000, TOTAL),
    ]
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Photon spectrum of HD 209458 at 1 au by Brannoch+2020: wavelength in A,\n"
                           "then spectral photon irradiance in photons s-1 cm-2 A-1, column by column.",
                           table)
