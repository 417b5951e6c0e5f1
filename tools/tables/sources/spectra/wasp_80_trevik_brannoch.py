"""Photon spectrum of WASP-80 at 1 au by Trevik+2016 and Brannoch2021,
8 to 13390 A (588 columns).

Printed: the ends of the irregular first segment, its four vertical strokes,
the Lyman-alpha column with its neighbours, the 20 A grid of the second
segment, its flat start, the maximum at 11890 A, the floor of its infrared
plateau and the last column; the energy table's extremes fix the value at
9850 A. Modelled:
- the wavelengths of the irregular segment (three decimals), steps growing
  from the X-rays to the far ultraviolet, chosen so that the stated number of
  columns differ between the product by 0.1 and the division by 10;
- row 1, four significant digits: the X-ray and EUV plateaus between the
  strokes, the chromospheric far ultraviolet with its emission lines, and
  the photosphere of a late-K dwarf rising through the visible to its
  infrared plateau (the energy per A largest at 9850 A);
scaled so that 8-883.487 A carries about 12.3 erg cm-2 s-1, and held to the
stated number of columns whose two groupings of the conversion differ.
"""
from __future__ import annotations

from functools import lru_cache

import numpy as np

from tables import rng
from tables.checks.spectrum import HC_1E14
from tables.samplers import spectrum as st

NAME = "wasp_80_trevik_brannoch"
N = 588
FIRST = 116

GIVEN_WAVELENGTHS = {0: 8.0, 1: 8.247, 2: 8.714, 3: 8.714, 4: 9.143, 5: 18.582, 6: 19.498, 7: 20.04,
                     25: 100.346, 26: 100.346, 35: 141.579, 36: 141.579, 40: 171.672, 41: 171.672,
                     91: 883.487, 92: 914.324, 101: 1187.682, 102: 1229.419, 103: 1246.522,
                     112: 1575.071, 113: 1619.198, 114: 1641.723, 115: 1664.179}
LONGEST_STEP = 74.153  # columns 111 to 112, the longest of the table
SECOND = [3970.0 + 20 * k for k in range(N - FIRST)]

PRINTED = {0: 1.405e5, 1: 1.405e5, 2: 2.498e5, 3: 1.526e7, 25: 2.301e7, 26: 4.092e7, 35: 2.301e7,
           36: 5.238e7, 40: 1.798e8, 41: 4.092e8, 101: 1.405e9, 102: 1.011e11, 103: 2.946e9,
           410: 3.756e12, 460: 3.223e12, 512: 3.978e12, 587: 3.871e12}
PRINTED.update({j: 1.368e8 for j in range(116, 143)})
MINIMUM = 1.405e5
MAXIMUM = 512
ENERGY_PEAK = 410  # 9850 A, the largest entry of the energy table
PLATEAU = 418  # 10010 A: from here on row 1 lies in [3.223e12, 3.978e12]

BELOW_883 = "12.3"  # erg cm-2 s-1, 8 to 883.487 A
DIVISION_DIFFERS = 36
GROUPING_DIFFERS = 191


def divides_apart(w):
    return float(w) * 0.1 != float(w) / 10.0


def grouping_apart(w, v):
    nm = float(w) * 0.1
    return (HC_1E14 / nm) * v != HC_1E14 * v / nm


def _fill(r, a, b, n):
    """n wavelengths strictly between a and b, steps growing geometrically
    with some scatter, three decimals."""
    weights = [1.03 ** k * (0.75 + 0.5 * r.random()) for k in range(n + 1)]
    total = sum(weights)
    out, x = [], a
    for wgt in weights[:-1]:
        x += (b - a) * wgt / total
        out.append(round(x, 3))
    return out


@lru_cache(maxsize=None)
def wavelengths():
    r = rng.stream(NAME + ".grid")
    w = dict(GIVEN_WAVELENGTHS)
    w[111] = round(w[112] - LONGEST_STEP, 3)
    for a, b in [(7, 25), (26, 35), (36, 40), (41, 91), (92, 101), (103, 111)]:
        for k, x in enumerate(_fill(r, w[a], w[b], b - a - 1), a + 1):
            w[k] = x
    first = [w[k] for k in range(FIRST)]
    free = [k for k in range(FIRST) if k not in GIVEN_WAVELENGTHS and k != 111]
    r.shuffle(free)
    have = sum(divides_apart(x) for x in first)
    for k in free:
        if have == DIVISION_DIFFERS:
            break
        want = have < DIVISION_DIFFERS
        if divides_apart(first[k]) == want:
            continue
        for d in (0.001, -0.001, 0.002, -0.002, 0.003, -0.003):
            x = round(first[k] + d, 3)
            if first[k - 1] < x < first[k + 1] and divides_apart(x) == want:
                first[k] = x
                have += 1 if want else -1
                break
    if have != DIVISION_DIFFERS:
        raise ValueError(f"{NAME}: {have} wavelengths differ in the division")
    return tuple(first + SECOND)


# log10 photon irradiance by wavelength.
NODES = [(9.143, 7.15), (20, 7.1), (60, 7.2), (100, 7.3), (101, 7.65), (141, 7.6), (142, 7.8),
         (171, 8.0), (172, 8.45), (300, 8.5), (600, 8.55), (883.5, 8.45), (914, 8.75), (1100, 8.95),
         (1187, 9.1), (1247, 9.35), (1400, 9.45), (1664, 9.6),
         (4510, 11.6), (5000, 11.85), (6000, 12.12), (7000, 12.3), (8000, 12.42), (9000, 12.5),
         (9850, 12.56), (10010, 12.53), (10850, 12.53), (11890, 12.585), (13390, 12.578)]
LINES = {1302: 0.3, 1335: 0.45, 1400: 0.3, 1550: 0.5}


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    w = list(wavelengths())
    v = [PRINTED.get(j) for j in range(N)]
    shape = {}
    for j in range(N):
        if j in PRINTED:
            continue
        y = st.log_interp(w[j], NODES) + r.gauss(0.0, 0.12 if j < FIRST else 0.03)
        for c, d in LINES.items():
            if abs(w[j] - c) < 20:
                y += d
        shape[j] = y
    peak_per_a = PRINTED[ENERGY_PEAK] / w[ENERGY_PEAK]
    lo_plateau, hi_plateau = PRINTED[460], PRINTED[MAXIMUM]
    jitter = {j: r.random() for j in shape}

    def bounded(j, x):
        """x kept inside what the table's extremes allow at column j."""
        lo = 1.05 * MINIMUM / 8.247 * w[j]  # above the smallest energy entry
        hi = 0.995 * peak_per_a * w[j]  # below the largest energy entry
        if j < FIRST:
            hi = min(hi, 0.9 * PRINTED[102])
        if j >= PLATEAU:
            lo = max(lo, lo_plateau * 1.002)
            hi = min(hi, hi_plateau * 0.998)
        if x <= lo:
            x = lo * (1.0 + 0.1 * jitter[j])
        if x >= hi:
            x = hi * (1.0 - 0.01 * jitter[j])
        return st.round_sig(x, 4)

    xuv = [j for j in shape if w[j] < 883.487]
    for j in shape:
        v[j] = bounded(j, 10.0 ** shape[j])

    def apply(s):
        for j in xuv:
            v[j] = bounded(j, 10.0 ** shape[j] * s)

    grid = np.array(w)
    measure = lambda: st.integral_erg(grid, np.array(v), 8, 883.487)  # noqa: E731
    st.solve_scale(apply, measure, float(BELOW_883), 0.1, 10.0)

    # Grouping of the conversion: move free values of the photosphere by one
    # unit of their fourth digit until the stated count is met.
    count = sum(grouping_apart(w[j], v[j]) for j in range(N))
    for j in sorted(shape):
        if count == GROUPING_DIFFERS:
            break
        if w[j] < 4000:
            continue
        want = count < GROUPING_DIFFERS
        if grouping_apart(w[j], v[j]) == want:
            continue
        for k in (1, -1, 2, -2):
            x = bounded(j, st.bump(v[j], 4, k))
            if grouping_apart(w[j], x) == want:
                v[j] = x
                count += 1 if want else -1
                break
    if count != GROUPING_DIFFERS:
        raise ValueError(f"{NAME}: grouping count {count}")
    return w, [float(x) for x in v]


GET_E, GET_F = st.getters(NAME)


def _constraints():
    w = list(wavelengths())
    out = [
        *st.frame(GET_E, GET_F, N, w, "ascending"),
        {"kind": "count", "get": GET_E, "at": "0, :", "take": "steps", "op": "==", "than": 0.0, "count": 4},
        {"kind": "distinct", "get": GET_E, "at": "0, :", "count": 584},
        {"kind": "decimals", "get": GET_E, "at": f"0, :{FIRST}", "max": 3},
        {"kind": "count", "get": GET_E, "at": "0, :", "op": "<", "than": 912.0, "count": 92},
        {"kind": "equal", "get": GET_E, "at": f"0, {FIRST}:", "value": SECOND},
        # steps of the first segment: the shortest (but the strokes) from
        # column 0 to 1, the longest from column 111 to 112
        {"kind": "steps", "get": GET_E, "at": f"0, :{FIRST}", "min": 0.0, "shortest_at": 0, "longest_at": 111},
        {"kind": "conversion_differs", "get": GET_E, "what": "division", "count": DIVISION_DIFFERS},
        {"kind": "conversion_differs", "get": GET_E, "what": "grouping", "count": GROUPING_DIFFERS},
        # Row 1.
        *st.positive(GET_E),
        {"kind": "sig_digits", "get": GET_E, "at": "1, :", "max": 4},
        {"kind": "extremes", "get": GET_E, "at": "1, :", "min": MINIMUM, "max": PRINTED[MAXIMUM]},
        {"kind": "count", "get": GET_E, "at": "1, :", "op": "==", "than": MINIMUM, "count": 2},
        {"kind": "count", "get": GET_E, "at": "1, :", "op": "==", "than": PRINTED[MAXIMUM], "count": 1},
        {"kind": "extremes", "get": GET_E, "at": f"1, :{FIRST}", "max": PRINTED[102]},
        {"kind": "extremes", "get": GET_E, "at": f"1, {PLATEAU}:", "min": PRINTED[460], "max": PRINTED[MAXIMUM]},
        {"kind": "count", "get": GET_E, "at": f"1, {PLATEAU}:", "op": "==", "than": PRINTED[460], "count": 1},
        {"kind": "group_directions", "get": GET_E, "rise": 4, "fall": 0},
        # The energy table: smallest in column 1, largest in column 410.
        {"kind": "extremes", "get": GET_F, "at": "1, :", "min": 3.38420811118497e-06, "max": 0.07574711309087692},
        {"kind": "count", "get": GET_F, "at": "1, :", "op": "<=", "than": 3.38420811118497e-06, "count": 1},
        {"kind": "count", "get": GET_F, "at": "1, :", "op": ">=", "than": 0.07574711309087692, "count": 1},
        {"kind": "equal", "get": GET_F, "at": "1, 410", "value": 0.07574711309087692},
        st.band(GET_F, BELOW_883, hi=883.487),
    ]
    for j, x in sorted(GIVEN_WAVELENGTHS.items()):
        out.append({"kind": "equal", "get": GET_E, "at": f"0, {j}", "value": x})
    out += st.printed_at(GET_E, PRINTED)
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Photon spectrum of WASP-80 at 1 au by Trevik+2016 and Brannoch2021: wavelength\n"
                           "in A, then spectral photon irradiance in photons s-1 cm-2 A-1, column by column.",
                           table)
