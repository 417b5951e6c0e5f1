"""The X-ray and extreme-ultraviolet columns (9 to 979 A) that the two
HD 209458 spectra share, and the head of each table below them.

Both tables hold the same 114 values of row 1 there, built once here. The grid of the brannoch table runs
9, 10, 19, 20, 30, 31, ... 940, 942, 943, ... 979 A; the trevik table has
its repeated 30 A and 943 A where this one has 31 A and 942 A.

Modelled: a coronal X-ray rise to about 100 A and an extreme-ultraviolet
continuum of a quiet G dwarf with its strong emission lines (Fe IX-XVI,
He II 304 A, He I 584 A, O V 630 A, Ne VIII 770 A, H I Lyman continuum),
three significant digits, scaled so that 8 to 912 A carries 3.01 erg cm-2 s-1.
"""
from __future__ import annotations

from functools import lru_cache

import numpy as np

from tables import rng
from tables.samplers import spectrum as st

# Brannoch grid of the shared columns (its columns 1 to 114).
WAVELENGTHS = [9, 10, 19, 20, 30, 31, 40, 41, 49, 50, 59, 60, 70, 71, 80, 81, 99, 100, 109, 110,
               119, 121, 129, 131, 139, 140, 151, 152, 160, 161, 170, 171, 187, 190, 197, 200, 208,
               211, 229, 231, 241, 242, 243, 250, 258, 262, 266, 272, 276, 282, 284, 295, 299, 308,
               309, 315, 327, 335, 350, 361, 372, 380, 394, 397, 409, 416, 428, 438, 454, 458, 472,
               482, 493, 508, 512, 527, 539, 543, 552, 560, 581, 590, 599, 608, 617, 621, 640, 641,
               645, 680, 682, 684, 695, 711, 727, 732, 743, 749, 760, 783, 794, 819, 825, 837, 843,
               869, 888, 922, 940, 942, 943, 957, 964, 979]
assert len(WAVELENGTHS) == 114

PRINTED = {9: 9920.0, 20: 370000.0, 30: 370000.0, 31: 500000.0, 40: 530000.0, 940: 8.35e7,
           942: 5.27e7, 943: 3.14e7, 957: 3.32e7, 979: 8.35e7}

BRANNOCH_HEAD = (8.0, 1111.11)
TREVIK_HEAD = ((7.0, 12.5), (8.0, 1250.0))

BELOW_912 = "3.01"

# Emission lines (A, log10 enhancement) laid on the continuum.
LINES = {171: 0.45, 187: 0.2, 197: 0.35, 208: 0.2, 284: 0.3, 295: 0.15, 299: 0.2, 308: 0.8,
         309: 0.5, 361: 0.25, 372: 0.2, 458: 0.2, 560: 0.2, 581: 0.4, 590: 0.45, 621: 0.3,
         640: 0.25, 760: 0.35, 783: 0.2}


def peaks_and_bands(get_e: str, get_f: str, lyman_alpha: int, from_912_to_3000: str, total: str) -> list:
    """Constraints both tables meet: Lyman alpha (column lyman_alpha) the only
    tenfold peak, no dip below a tenth of both neighbours, and the printed
    band integrals (below 912 A, Lyman alpha, 912 to 3000 A, all)."""
    return [
        {"kind": "places", "where": "peaks", "get": get_e, "at": "1, :", "factor": 10.0, "indices": [lyman_alpha]},
        {"kind": "places", "where": "dips", "get": get_e, "at": "1, :", "factor": 0.1, "count": 0},
        st.band(get_f, BELOW_912, hi=912),
        st.band(get_f, "20.8", lo=1214, hi=1216),
        st.band(get_f, from_912_to_3000, lo=912, hi=3000),
        st.band(get_f, total),
    ]


def brannoch_head_grid():
    """Wavelengths and values of the brannoch table up to 979 A."""
    return [BRANNOCH_HEAD[0]] + [float(x) for x in WAVELENGTHS]


@lru_cache(maxsize=None)
def shared():
    """Row 1 of the 114 shared columns."""
    r = rng.stream("hd_209458_common")
    nodes = [(9, 3.99), (20, 5.57), (40, 5.72), (60, 5.95), (100, 6.6), (150, 7.0), (200, 7.15),
             (300, 7.3), (400, 7.25), (500, 7.3), (600, 7.45), (700, 7.55), (800, 7.7), (888, 7.85),
             (922, 7.75)]
    shape = {}
    for w in WAVELENGTHS:
        if w in PRINTED:
            continue
        shape[w] = st.log_interp(w, nodes) + LINES.get(w, 0.0) + r.gauss(0.0, 0.08)
    v = {w: PRINTED.get(w) for w in WAVELENGTHS}
    free = sorted(shape)

    def apply(s):
        for w in free:
            v[w] = st.round_sig(10.0 ** shape[w] * s, 3)

    grid = np.array(brannoch_head_grid())

    def values():
        return [BRANNOCH_HEAD[1]] + [v[w] for w in WAVELENGTHS]

    def measure():
        return st.integral_erg(grid, np.array(values()), 8, 912)

    target = float(BELOW_912)
    st.solve_scale(apply, measure, target, 0.1, 10.0)
    # Fine steps on the last digit of the stronger columns.
    row = values()
    cols = [1 + WAVELENGTHS.index(w) for w in free if w > 100]
    st.nudge(row, cols, lambda: st.integral_erg(grid, np.array(row), 8, 912), target, 0.001, 3)
    return tuple(float(x) for x in row[1:])
