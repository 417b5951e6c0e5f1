"""Photon spectrum of HD 209458 at 1 au by Trevik+2016, 7 to 5007 A
(841 columns).

Printed: the grid with its four repeated wavelengths, the telling columns
and the vertical strokes at 30, 943, 1162 and 1224 A. The columns 9-979 A
are shared with hd_209458_brannoch (see _hd_209458.py beside it) and stored once.
Modelled, to four significant digits: the far ultraviolet to 1463 A
(chromospheric lines), then on the 5 A grid the rising ultraviolet with its
Mg II absorption and the photosphere with the Ca II, Balmer and metal lines,
scaled so that 912-3000 A and the whole table carry their figures.
"""
from __future__ import annotations

from functools import lru_cache

import numpy as np

from tables import rng
from tables.sources.spectra import _hd_209458 as common
from tables.samplers import spectrum as st

NAME = "hd_209458_trevik"
N = 841
HEAD = 2  # columns before the shared block
SHARED = 114

# Where the trevik grid has its repeated 30 A and 943 A, the shared grid has
# 31 A and 942 A.
_SHARED_GRID = [30.0 if w == 31 else 943.0 if w == 942 else float(w) for w in common.WAVELENGTHS]
_IRREGULAR_TAIL = [1001, 1023, 1039, 1062, 1070, 1111, 1128, 1162, 1162, 1197, 1214, 1215, 1216,
                   1224, 1224, 1270, 1289, 1319, 1328, 1369, 1389, 1442, 1463]
SIX_AFTER = [1576, 1692, 1803, 1914, 2030, 2141, 2252, 2368, 2479, 2590, 2701, 2817, 2928, 3039,
             3155, 3266, 3377, 3493, 3604, 3715, 3826, 3942, 4053, 4164, 4280, 4391, 4502, 4618,
             4729, 4840, 4956]


def _five_grid():
    out = [1471]
    while out[-1] < 5007:
        out.append(out[-1] + (6 if out[-1] in SIX_AFTER else 5))
    return out


FIVE_GRID = _five_grid()
WAVELENGTHS = ([w for w, _ in common.TREVIK_HEAD] + _SHARED_GRID
               + [float(x) for x in _IRREGULAR_TAIL] + [float(x) for x in FIVE_GRID])
assert len(WAVELENGTHS) == N and WAVELENGTHS[-1] == 5007.0

# Printed row-1 values beyond the shared block, by column.
PRINTED = {116: 4.43e7, 122: 5.58e7, 123: 8.84e7, 124: 3.521e8, 125: 2.492e9, 126: 2.492e9,
           127: 1.27239e12, 128: 2.492e9, 129: 8.349e9, 130: 2.1e8, 131: 1.57e8, 138: 6.63e8,
           139: 7.6e7, 160: 1.955e9, 161: 2.318e9, 798: 9.84e13, 840: 8.77e13}
MAXIMUM = 798

FROM_912_TO_3000 = "5.14e4"
TOTAL = "6.61e5"

NODES = [(1001, 7.65), (1100, 7.8), (1289, 8.35), (1400, 8.6), (1463, 8.8), (1471, 7.88),
         (1576, 9.29), (1700, 9.9), (1800, 10.5), (1900, 11.1), (2000, 11.5), (2100, 11.9),
         (2500, 12.45), (3000, 13.2), (3500, 13.62), (3700, 13.8), (4000, 13.92), (4500, 13.975),
         (4795, 13.993), (5007, 13.95)]
FEATURES = [(1039, 3, 0.3), (1111, 3, 0.2), (1328, 8, 0.4), (1389, 8, 0.35), (2800, 8, -0.5),
            (2852, 3, -0.2), (3835, 3, -0.15), (3890, 3, -0.2), (3934, 3, -0.45), (3969, 3, -0.4),
            (4102, 3, -0.25), (4227, 3, -0.15), (4341, 3, -0.25), (4383, 3, -0.1), (4862, 3, -0.25)]


def shape(r):
    out = {}
    for j in range(HEAD + SHARED, N):
        if j in PRINTED:
            continue
        w = WAVELENGTHS[j]
        if w < 3000:
            y = st.log_interp(w, NODES) + r.gauss(0.0, 0.06)
        else:
            y = st.log_interp(w, NODES) - abs(r.gauss(0.0, 0.03))
        y = st.add_features(y, w, FEATURES)
        out[j] = y
    return out


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    row = ([v for _, v in common.TREVIK_HEAD] + list(common.shared())
           + [PRINTED.get(j) for j in range(HEAD + SHARED, N)])
    grid = np.array(WAVELENGTHS)
    sh = shape(r)
    far = [j for j in sh if WAVELENGTHS[j] < 3000]
    near = [j for j in sh if WAVELENGTHS[j] > 3000]

    def setter(cols):
        def apply(s):
            for j in cols:
                row[j] = st.round_sig(10.0 ** sh[j] * s, 4)
        return apply

    st.scale_in_turn([(setter(far), st.band_measure(grid, row, 912, 3000), float(FROM_912_TO_3000)),
                      (setter(near), st.band_measure(grid, row, 7, 5007), float(TOTAL))])
    if max(row[j] for j in near) >= PRINTED[MAXIMUM]:
        raise ValueError(f"{NAME}: the continuum reaches the maximum")
    return [float(x) for x in WAVELENGTHS], [float(x) for x in row]


GET_E, GET_F = st.getters(NAME)


def _constraints():
    out = [
        *st.frame(GET_E, GET_F, N, WAVELENGTHS, "ascending"),
        {"kind": "whole", "get": GET_E, "at": "0, :"},
        # Four repeated wavelengths (30, 943, 1162, 1224 A), the largest step 53 A.
        {"kind": "count", "get": GET_E, "at": "0, :", "take": "steps", "op": "==", "than": 0.0, "count": 4},
        {"kind": "steps", "get": GET_E, "at": "0, :", "min": 0.0, "max": 53.0},
        {"kind": "steps", "get": GET_E, "at": "0, 139:", "values": [5.0, 6.0]},
        {"kind": "count", "get": GET_E, "at": "0, 139:", "take": "steps", "op": "==", "than": 6.0, "count": 31},
        *st.positive(GET_E),
        {"kind": "extremes", "get": GET_E, "at": "1, :", "min": 12.5, "max": PRINTED[MAXIMUM]},
        {"kind": "equal", "get": GET_E, "at": "1, 0:2", "value": [v for _, v in common.TREVIK_HEAD]},
        {"kind": "equal", "get": GET_E, "at": f"1, {HEAD}:{HEAD + SHARED}", "value": list(common.shared())},
        # The vertical strokes: the curve arrives with the first value, leaves with the second.
        {"kind": "equal", "get": GET_E, "at": "1, 5:9", "value": [370000.0, 370000.0, 500000.0, 530000.0]},
        {"kind": "equal", "get": GET_E, "at": "1, 110:114", "value": [8.35e7, 5.27e7, 3.14e7, 3.32e7]},
    ]
    out += st.printed_at(GET_E, PRINTED)
    out += [
        *common.peaks_and_bands(GET_E, GET_F, 127, FROM_912_TO_3000, TOTAL),
    ]
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Photon spectrum of HD 209458 at 1 au by Trevik+2016: wavelength in A,\n"
                           "then spectral photon irradiance in photons s-1 cm-2 A-1, column by column.",
                           table)
