"""Solar photon spectrum at 1 au by Vornay+2013, very low activity, 0.999 to
2400 A on a 1 A grid (2401 columns).

Printed: the grid and the telling columns (the flat 100.0 of 0.999-3 A,
4 and 5 A, 59 A, 912 A, Lyman alpha, the maximum at 2324 A, 2400 A) and two
of the many-digit X-ray values. Modelled:
- 6-58 A, the quiet-Sun X-ray spectrum, partly held to many digits as the
  source gives it;
- 60-911 A, the extreme ultraviolet: a continuum rising into the H I
  recombination continuum towards 912 A, with the coronal and transition
  region lines (Fe IX-XVI, He II 256 and 304 A, He I 537 and 584 A, O V,
  Mg X, Ne VIII, O II/III 834 A ...);
- 913-2400 A: the far ultraviolet with C III 977 A, Lyman beta, O VI, the
  Lyman-alpha wings, N V, O I, C II, Si IV, C IV, then the rising
  photospheric continuum with the Al I edge at 2093 A and the Fe II
  absorption towards 2400 A.
Scaled so that 4-912 A, 912-1100 A and 912-1550 A carry their figures, and
held to the stated count of columns whose two groupings of the conversion
differ.
"""
from __future__ import annotations

import math
from functools import lru_cache

import numpy as np

from tables import rng
from tables.checks.spectrum import HC_1E14
from tables.samplers import spectrum as st

NAME = "sun_vornay"
N = 2401
WAVELENGTHS = [0.999] + [float(x) for x in range(1, 2401)]

PRINTED = {0: 100.0, 1: 100.0, 2: 100.0, 3: 100.0, 4: 443.93759, 5: 2872.25869, 59: 2043370.0,
           912: 2.13485e8, 1215: 2.20765e11, 2324: 9.56597e11, 2400: 4.0584e11}
# Many-digit X-ray values of the source, placed where the modelled curve
# passes them.
MANY_DIGITS = [931924.1955, 570928.79915]
LYMAN_ALPHA = 1215
MAXIMUM = 2324
EDGE = 2093

FROM_4_TO_912 = "2.164"
FROM_912_TO_1100 = "0.406"
FROM_912_TO_1550 = "8.59"
GROUPING_DIFFERS = 805
DIVISION_DIFFERS = 861

XRAY = [(5, 3.458), (6, 3.9), (8, 4.5), (10, 4.95), (14, 5.35), (20, 5.62), (30, 5.78), (40, 5.97),
        (50, 6.15), (59, 6.31)]
EUV = [(60, 6.9), (100, 7.0), (200, 7.1), (300, 7.15), (400, 7.1), (500, 7.2), (600, 7.3),
       (700, 7.55), (800, 7.85), (880, 8.1), (911, 8.3)]
FUV = [(913, 7.3), (1000, 7.45), (1100, 7.6), (1150, 7.75), (1200, 8.1), (1300, 8.6), (1400, 8.85),
       (1500, 9.15), (1550, 9.45), (1600, 9.75), (1700, 10.2), (1800, 10.55), (1900, 10.8),
       (2000, 11.0), (2092, 11.15), (2093, 11.5), (2200, 11.7), (2324, 11.9807), (2360, 11.8),
       (2400, 11.6), ]
# Emission lines (A, log10 photons in the 1 A column above the continuum
# level it would have, i.e. absolute log10 value).
LINES = {
    94: 7.6, 103: 7.5, 131: 7.6, 171: 9.25, 174: 9.05, 177: 8.85, 180: 8.75, 182: 8.5, 185: 8.6,
    188: 8.75, 192: 8.6, 193: 8.85, 195: 8.95, 202: 8.7, 211: 8.3, 217: 8.3, 243: 8.6, 256: 8.95,
    264: 8.3, 275: 8.3, 284: 8.2, 304: 9.6, 303: 9.35, 315: 8.3, 335: 8.3, 360: 8.25, 368: 8.6,
    417: 8.0, 465: 8.3, 499: 8.1, 521: 8.0, 537: 8.65, 554: 8.8, 584: 9.1, 599: 8.4, 610: 8.7,
    625: 8.75, 630: 9.05, 703: 8.6, 718: 8.5, 760: 8.7, 765: 8.55, 770: 8.8, 780: 8.6, 787: 8.55,
    790: 8.6, 834: 9.0, 835: 8.8,
    977: 9.75, 989: 8.95, 991: 8.8, 1026: 9.7, 1025: 9.2, 1032: 9.35, 1038: 9.05, 1085: 8.9,
    1175: 9.4, 1206: 9.55, 1214: 10.78, 1216: 10.74, 1213: 10.2, 1217: 10.15, 1238: 9.35,
    1242: 9.1, 1302: 9.5, 1304: 9.55, 1306: 9.55, 1334: 9.7, 1335: 9.85, 1393: 9.45, 1402: 9.2,
    1548: 9.95, 1550: 9.7, 1640: 10.05, 1657: 10.1, 1670: 10.3, 1808: 10.75, 1816: 10.85,
}
# Absorption (A from, A to, log10 depth) in the photospheric range.
ABSORPTION = [(2380, 2399, -0.25), (2340, 2350, -0.15), (2240, 2260, -0.1)]


def _continuum(w):
    if w <= 59:
        return st.log_interp(w, XRAY)
    if w <= 911:
        return st.log_interp(w, EUV)
    return st.log_interp(w, FUV)


def shape(r):
    out = {}
    for j in range(6, N):
        if j in PRINTED:
            continue
        w = float(j)
        if j >= 1900:
            # below the envelope only: the Al I edge, then the maximum at 2324 A
            y = _continuum(w) - abs(r.gauss(0.0, 0.04))
        else:
            y = _continuum(w) + r.gauss(0.0, 0.05 if j < 60 else 0.08)
        if j in LINES:
            y = max(y, LINES[j] + r.gauss(0.0, 0.02))
        for a, b, d in ABSORPTION:
            if a <= j <= b:
                y += d
        out[j] = y
    return out


def digits_for(j, r):
    """Significant digits of a modelled value: the X-ray columns below 59 A
    mix the source's many-digit values with six-digit ones."""
    if j < 59 and r.random() < 0.4:
        return r.randint(7, 11)
    return 6


def grouping_differs(w, v):
    nm = w * 0.1
    return (HC_1E14 / nm) * v != HC_1E14 * v / nm


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    sh = shape(r)
    digits = {j: digits_for(j, r) for j in sorted(sh)}
    row = [PRINTED.get(j) for j in range(N)]
    grid = np.array(WAVELENGTHS)

    def setter(cols):
        def apply(s):
            for j in cols:
                row[j] = st.round_sig(10.0 ** sh[j] * s, digits[j])
        return apply

    xray = [j for j in sh if j < 60]
    euv = [j for j in sh if 60 <= j < 912]
    fuv1 = [j for j in sh if 912 < j <= 1100]
    fuv2 = [j for j in sh if 1100 < j <= 1550]
    rest = [j for j in sh if j > 1550]
    setter(xray)(1.0)
    # The two many-digit values where the X-ray curve passes them.
    for x in MANY_DIGITS:
        j = min((j for j in xray if j < 59), key=lambda j: abs(sh[j] - math.log10(x)))
        row[j] = x
    setter(rest)(1.0)
    st.solve_scale(setter(euv), st.band_measure(grid, row, 4, 912), float(FROM_4_TO_912), 0.1, 10.0)
    st.nudge(row, euv, st.band_measure(grid, row, 4, 912), float(FROM_4_TO_912), 0.0001, 6)
    st.solve_scale(setter(fuv1), st.band_measure(grid, row, 912, 1100), float(FROM_912_TO_1100), 0.1, 10.0)
    st.solve_scale(setter(fuv2), st.band_measure(grid, row, 912, 1550), float(FROM_912_TO_1550), 0.1, 10.0)

    # Columns whose two groupings of the conversion differ: move values of
    # the photospheric range (no stated integral there) by one unit of their
    # sixth digit until the count is the stated one.
    w = np.array(WAVELENGTHS)
    count = int(np.sum(grouping_differs(w, np.array(row))))
    for j in rest:
        if count == GROUPING_DIFFERS:
            break
        was = bool(grouping_differs(w[j], row[j]))
        want_more = count < GROUPING_DIFFERS
        if was == want_more:
            continue
        for k in (1, -1, 2, -2, 3, -3):
            cand = st.bump(row[j], 6, k)
            if bool(grouping_differs(w[j], cand)) == want_more and cand not in (row[j - 1], row[j + 1]):
                row[j] = cand
                count += 1 if want_more else -1
                break
    return list(WAVELENGTHS), [float(x) for x in row]


GET_E, GET_F = st.getters(NAME)


def _constraints():
    out = [
        *st.frame(GET_E, GET_F, N, WAVELENGTHS),
        *st.positive(GET_E),
        {"kind": "extremes", "get": GET_E, "at": "1, :", "max": PRINTED[MAXIMUM]},
        {"kind": "extremes", "get": GET_E, "at": f"1, :{EDGE}", "max": PRINTED[LYMAN_ALPHA]},
        {"kind": "count", "get": GET_E, "at": f"1, :{EDGE}", "op": "==", "than": PRINTED[LYMAN_ALPHA], "count": 1},
        # The only equal neighbours are the four columns of 100.0.
        {"kind": "count", "get": GET_E, "at": "1, :", "take": "steps", "op": "==", "than": 0.0, "count": 3},
        {"kind": "sig_digits", "get": GET_E, "at": "1, 59:", "max": 6},
        {"kind": "sig_digits", "get": GET_E, "at": "1, 4:59", "max": 11},
        {"kind": "count", "get": GET_E, "at": "1, 4:59", "op": "==", "than": MANY_DIGITS[0], "count": 1},
        {"kind": "count", "get": GET_E, "at": "1, 4:59", "op": "==", "than": MANY_DIGITS[1], "count": 1},
        # The energy table: smallest at 3 A, largest at 2324 A.
        {"kind": "extremes", "get": GET_F, "at": "1, :", "min": 6.621486190496427e-09, "max": 0.08176541082663914},
        {"kind": "count", "get": GET_F, "at": "1, :", "op": "<=", "than": 6.621486190496427e-09, "count": 1},
        {"kind": "count", "get": GET_F, "at": "1, :", "op": ">=", "than": 0.08176541082663914, "count": 1},
        {"kind": "conversion_differs", "get": GET_E, "what": "division", "count": DIVISION_DIFFERS},
        {"kind": "conversion_differs", "get": GET_E, "what": "grouping", "count": GROUPING_DIFFERS},
        st.band(GET_F, FROM_4_TO_912, lo=4, hi=912),
        st.band(GET_F, FROM_912_TO_1100, lo=912, hi=1100),
        st.band(GET_F, FROM_912_TO_1550, lo=912, hi=1550),
    ]
    out += st.printed_at(GET_E, PRINTED)
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Solar photon spectrum at 1 au by Vornay+2013 (very low activity): wavelength\n"
                           "in A, then spectral photon irradiance in photons s-1 cm-2 A-1, column by column.",
                           table)
