"""Solar XUV spectrum at 1 au by Fennimar1993 (F10.7 = 148), 18.62 to 912 A:
384 spectral lines and 265 continuum bins of 1 A, each column the photons
s-1 cm-2 of its line or bin (649 columns).

Printed: the segments, the bins' wavelengths, the wavelengths of the first
lines and of the lines among the bins, the telling columns, the bin values
where the Lyman continuum falls back, the counts (equal neighbours, smallest
values, conversion differences) and the energy content. Modelled:
- the wavelengths of the other lines, to two decimals, among them the
  well-known coronal and transition-region lines (Fe IX-XVI, Si XI, Mg IX,
  He II 256 A, Ne VI-VIII, O III-V, Mg X ...);
- the photons of the lines, three significant digits, log-normal about a
  level that rises from the X-rays to the strong EUV lines;
- the bins: the two continua rising between their printed values, held in
  plateaus of equal neighbours;
placed so that the lines and the bins carry their stated energies.
"""
from __future__ import annotations

from functools import lru_cache

from tables import rng
from tables.checks.spectrum import HC_1E14
from tables.samplers import spectrum as st

NAME = "sun_fennimar"
N = 649

WHOLE_LINES = [70.0, 71.0, 80.0, 84.0, 91.0, 162.0, 277.0]
FIRST_LINES = [18.62, 18.97, 21.6, 21.8, 22.1, 28.47]
SEG2_LINES = [465.22, 489.5, 499.37]
SEG4_LINES = [703.36, 712.7, 718.5, 750.01, 758.68, 759.44, 760.3, 761.13, 762.01, 765.15, 770.41,
              776.01, 780.32, 786.47, 787.71, 790.15, 834.2, 904.1]
# Well-known lines placed among the modelled ones, by interval.
KNOWN_LOW = [33.73, 40.95, 44.02, 50.52, 55.36, 57.36, 62.88, 65.61, 69.65, 72.31, 75.03, 76.82,
             83.91, 88.08, 93.92, 95.37, 98.12, 101.55]
KNOWN_MID = [141.2, 144.21, 148.4, 152.15, 157.73, 167.49, 171.07, 174.53, 177.24, 180.4, 182.17,
             184.54, 186.88, 188.23, 192.39, 193.51, 195.12, 197.44, 200.02, 202.04, 203.83,
             209.62, 211.32, 217.1, 219.13, 221.82, 243.03, 251.95, 256.32, 258.37, 264.79, 270.51,
             274.2, 284.15, 292.78, 296.19, 303.31]
KNOWN_HIGH = [315.02, 319.83, 335.41, 345.13, 347.4, 360.8, 368.07, 399.82, 417.24, 430.47]
KNOWN_SEG3 = [520.66, 525.8, 537.03, 554.37, 558.6, 562.8, 572.34, 599.6, 609.79, 616.6, 624.94,
              629.73, 640.93, 657.32, 661.4, 671.08, 681.72]

LINE_PRINTED = {18.62: 722000.0, 18.97: 722000.0, 103.15: 2.61e5, 136.48: 2.61e5, 303.78: 8.74e9,
                436.7: 3.31e8, 584.33: 3.39e9, 750.01: 8.93e7, 762.01: 7.69e7, 776.01: 1.5e7}
STRONG = {171.07: 9.35, 174.53: 9.2, 177.24: 9.0, 180.4: 9.1, 184.54: 8.6, 186.88: 8.85,
          188.23: 8.95, 192.39: 8.7, 193.51: 9.0, 195.12: 9.15, 202.04: 8.95, 211.32: 8.75,
          256.32: 9.05, 284.15: 9.3, 303.31: 8.8, 335.41: 8.9, 360.8: 8.65, 368.07: 8.95,
          537.03: 8.6, 554.37: 8.85, 609.79: 8.95, 624.94: 8.8, 629.73: 9.25, 703.36: 8.6,
          770.41: 8.55, 780.32: 8.3, 787.71: 8.55, 790.15: 8.6, 834.2: 9.05, 904.1: 8.4}

# Bins: printed values by wavelength; the others rise between them.
BIN_PRINTED = {453: 9.67e6, 499: 8.55e7, 500: 4.24e7, 700: 1.85e6, 701: 1.85e6, 702: 1.85e6,
               725: 3.51e6, 726: 3.5e6, 750: 7.72e6, 762: 1.06e7, 776: 2.6e7, 777: 1.57e7,
               799: 2.67e7, 800: 2.31e7, 879: 1.9e8, 880: 1.95e8, 881: 2e8, 899: 3.13e8,
               900: 2.91e8, 912: 3.93e8}
# The five places where a bin holds less than the one 1 A below.
FALLS = [500, 726, 777, 800, 900]
BINS = list(range(453, 505)) + list(range(700, 913))

MINIMUM = 2.61e5
N_MINIMUM = 15
EQUAL_NEIGHBOURS = 71
DIVISION_DIFFERS = 232
GROUPING_DIFFERS = 206
TOTAL = "4.4713"  # erg cm-2 s-1, the sum of photons times photon energy
LINES_TOTAL = "4.018"
BINS_TOTAL = "0.453"


def _pick(r, lo, hi, count, fixed, whole=()):
    """count ascending wavelengths strictly between lo and hi: the fixed
    ones, the whole ones, and random ones with two decimals (never whole)."""
    out = set(fixed) | set(whole)
    while len(out) < count:
        x = round(r.uniform(lo, hi), 2)
        if lo < x < hi and x != int(x) and all(abs(x - y) >= 0.05 for y in out):
            out.add(x)
    return sorted(out)


def line_grid(r):
    seg1 = (FIRST_LINES
            + _pick(r, 28.47, 103.15, 134, KNOWN_LOW, [70.0, 71.0, 80.0, 84.0, 91.0]) + [103.15]
            + _pick(r, 103.15, 136.48, 30, []) + [136.48]
            + _pick(r, 136.48, 303.78, 136, KNOWN_MID, [162.0, 277.0]) + [303.78]
            + _pick(r, 303.78, 436.7, 20, KNOWN_HIGH) + [436.7])
    seg3 = ([507.93] + _pick(r, 507.93, 584.33, 12, [k for k in KNOWN_SEG3 if k < 584.33], [550.0])
            + [584.33] + _pick(r, 584.33, 694.3, 18, [k for k in KNOWN_SEG3 if k > 584.33]) + [694.3])
    return seg1, seg3


def divides_apart(w):
    return float(w) * 0.1 != float(w) / 10.0


def grouping_apart(w, v):
    nm = float(w) * 0.1
    return (HC_1E14 / nm) * v != HC_1E14 * v / nm


FIXED_WAVELENGTHS = set(FIRST_LINES + SEG2_LINES + SEG4_LINES + WHOLE_LINES + KNOWN_LOW + KNOWN_MID
                        + KNOWN_HIGH + KNOWN_SEG3 + [103.15, 136.48, 303.78, 436.7, 507.93, 550.0,
                                                     584.33, 694.3])


@lru_cache(maxsize=None)
def grid():
    """(wavelengths, is_line) of the 649 columns."""
    r = rng.stream(NAME + ".grid")
    seg1, seg3 = line_grid(r)
    # Lines whose product by 0.1 and division by 10 differ: move free
    # wavelengths by 0.01 A until the count is the stated one.
    bins_apart = sum(divides_apart(b) for b in BINS)
    lines = seg1 + seg3
    free = [k for k, w in enumerate(lines) if w not in FIXED_WAVELENGTHS]
    r.shuffle(free)
    need = DIVISION_DIFFERS - bins_apart - sum(divides_apart(w) for w in SEG2_LINES + SEG4_LINES)
    have = sum(divides_apart(w) for w in lines)
    for k in free:
        if have == need:
            break
        for d in (0.01, -0.01, 0.02, -0.02):
            x = round(lines[k] + d, 2)
            if (x == int(x) or x in lines or not lines[k - 1] < x < lines[k + 1]
                    or divides_apart(x) == divides_apart(lines[k])):
                continue
            if divides_apart(x) == (have < need):
                have += 1 if have < need else -1
                lines[k] = x
                break
    if have != need:
        raise ValueError(f"{NAME}: {have} lines differ in the division, wanted {need}")
    seg1, seg3 = lines[:330], lines[330:]
    cols = [(w, True) for w in seg1]
    seg2 = sorted([(float(b), False) for b in range(453, 505)] + [(w, True) for w in SEG2_LINES])
    seg4 = sorted([(float(b), False) for b in range(700, 913)] + [(w, True) for w in SEG4_LINES])
    cols += seg2 + [(w, True) for w in seg3] + seg4
    assert len(cols) == N
    return tuple(w for w, _ in cols), tuple(b for _, b in cols)


def line_level(w):
    """Median log10 photons of a modelled line at w A."""
    return st.log_interp(w, [(18, 5.86), (30, 6.0), (60, 6.3), (103, 6.0), (137, 6.3), (170, 7.4),
                             (300, 7.4), (440, 7.3), (510, 7.5), (700, 7.6), (912, 7.7)])


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    w, is_line = grid()
    w = list(w)
    v = [0.0] * N
    col = {x: j for j, x in enumerate(w)}

    # Lines.
    lines = [j for j in range(N) if is_line[j]]
    minimum_cols = [j for j in lines if 103.15 <= w[j] <= 136.48]
    chosen = set([col[103.15], col[136.48]] + r.sample(minimum_cols[1:-1], N_MINIMUM - 2))
    level = {}
    for j in lines:
        x = w[j]
        if x in LINE_PRINTED or j in chosen:
            continue
        level[j] = STRONG[x] + r.gauss(0.0, 0.04) if x in STRONG else line_level(x) + r.gauss(0.0, 0.35)
    def floor(j):
        # above the smallest value, and above the smallest value per A (136.48 A)
        return max(2.7e5, 2000.0 * w[j])

    ceiling = 2.9e9  # below the He I line, the second largest
    # a line drawn below the floor lands a little above it instead
    lift = {j: 1.0 + 0.6 * r.random() for j in level}

    def set_lines(s):
        for j, y in level.items():
            x = 10.0 ** y * s
            v[j] = st.round_sig(min(x if x > floor(j) else floor(j) * lift[j], ceiling), 3)
        for j in chosen:
            v[j] = MINIMUM
        for x, y in LINE_PRINTED.items():
            v[col[x]] = y

    # Bins: log-linear between the printed values, non-decreasing.
    bins = [j for j in range(N) if not is_line[j]]
    anchors = sorted((col[float(b)], y) for b, y in BIN_PRINTED.items())

    merges: list = []  # bins that take the value of the bin below (plateaus)

    def set_bins(gamma):
        for (ja, ya), (jb, yb) in zip(anchors, anchors[1:]):
            inner = [j for j in bins if ja < j < jb]
            n = len(inner) + 1
            for k, j in enumerate(inner, 1):
                t = (k / n) ** gamma
                v[j] = st.round_sig(ya * (yb / ya) ** t, 3)
        for j, y in anchors:
            v[j] = y
        # segment 2 after the fall at 500 A: rising slowly from 4.24e7
        for k, b in enumerate(range(501, 505), 1):
            v[col[float(b)]] = st.round_sig(4.24e7 * 1.04 ** k, 3)
        for j in merges:
            v[j] = v[j - 1]

    def energy(cols):
        return sum(v[j] * (HC_1E14 / (w[j] * 0.1)) * 0.1 for j in cols) * 1000.0

    def equal_pairs():
        return sum(1 for j in range(N - 1) if v[j] == v[j + 1])

    printed_bins = {col[float(b)] for b in BIN_PRINTED} | {col[float(b)] for b in range(501, 505)}
    movable = [j for j in bins if j not in printed_bins and j - 1 in bins and j + 1 in bins]
    r.shuffle(movable)
    st.solve_scale(set_lines, lambda: energy(lines), float(LINES_TOTAL), 0.01, 100.0)
    # Equal neighbours: plateaus of bins, re-solving the bins' curvature for
    # their energy after each change.
    for _ in range(20):
        st.solve_scale(set_bins, lambda: -energy(bins), -float(BINS_TOTAL), 0.05, 20.0)
        have = equal_pairs()
        if have == EQUAL_NEIGHBOURS:
            break
        if have < EQUAL_NEIGHBOURS:
            add = [j for j in movable if j not in merges and v[j] != v[j - 1]]
            merges.extend(add[:EQUAL_NEIGHBOURS - have])
            merges.sort()
        elif merges:
            del merges[:have - EQUAL_NEIGHBOURS]
        else:
            raise ValueError(f"{NAME}: {have} equal neighbours without plateaus")
    if equal_pairs() != EQUAL_NEIGHBOURS:
        raise ValueError(f"{NAME}: {equal_pairs()} equal neighbours")

    weak = [j for j in level if floor(j) * 1.05 < v[j] < 5e7 and v[j - 1] != v[j]
            and j + 1 < N and v[j + 1] != v[j]]

    def keep_line(j, x):
        return floor(j) < x < ceiling and x not in (v[j - 1], v[j + 1])

    # Grouping of the conversion: flip weak lines by one unit of their last
    # digit until the stated count is met.
    count = sum(grouping_apart(w[j], v[j]) for j in range(N))
    for j in weak:
        if count == GROUPING_DIFFERS:
            break
        want = count < GROUPING_DIFFERS
        if grouping_apart(w[j], v[j]) == want:
            continue
        for k in (1, -1, 2, -2):
            x = st.bump(v[j], 3, k)
            if keep_line(j, x) and grouping_apart(w[j], x) == want:
                v[j] = x
                count += 1 if want else -1
                break
    if count != GROUPING_DIFFERS:
        raise ValueError(f"{NAME}: grouping count {count}")

    # Energy to the digit: the free bins, then the lines, each move keeping
    # the order of the bins, the equal neighbours and the grouping count.
    free_bins = [j for j in movable if v[j] != v[j - 1] and v[j] != v[j + 1]]

    def keep_bin(j, x):
        return v[j - 1] < x < v[j + 1] and grouping_apart(w[j], x) == grouping_apart(w[j], v[j])

    st.nudge(v, free_bins, lambda: energy(bins), float(BINS_TOTAL), 0.0001, 3, keep_bin)

    def keep_weak(j, x):
        return keep_line(j, x) and grouping_apart(w[j], x) == grouping_apart(w[j], v[j])

    st.nudge(v, weak, lambda: energy(range(N)), float(TOTAL), 0.00002, 3, keep_weak)
    return w, [float(x) for x in v]


GET_E, GET_F = st.getters(NAME)


def _index(cols):
    """An index of a list of columns, ascending."""
    return "[" + ", ".join(str(j) for j in sorted(cols)) + "]"


def _constraints():
    w, is_line = grid()
    col = {x: j for j, x in enumerate(w)}
    lines = [j for j in range(N) if is_line[j]]
    bins = [j for j in range(N) if not is_line[j]]
    seg2_bins = [j for j in bins if j < 418]
    seg4_bins = [j for j in bins if j >= 418]
    falls2 = [seg2_bins.index(col[500.0]) - 1]
    falls4 = [seg4_bins.index(col[float(b)]) - 1 for b in FALLS[1:]]
    out = [
        *st.frame(GET_E, GET_F, N, list(w)),
        {"kind": "extremes", "get": GET_E, "at": "0, :", "min": 18.62, "max": 912.0},
        {"kind": "decimals", "get": GET_E, "at": "0, :", "max": 2},
        # Bins on every whole A of their segments; whole-A lines only at the
        # seven of the first segment and 550 A.
        {"kind": "equal", "get": GET_E, "at": f"0, {_index(bins)}", "value": [float(b) for b in BINS]},
        {"kind": "whole", "get": GET_E, "at": f"0, {_index([col[x] for x in WHOLE_LINES + [550.0]])}"},
        {"kind": "count", "get": GET_E, "at": f"0, {_index(lines)}", "op": "==", "than": 550.0, "count": 1},
        {"kind": "whole", "get": GET_E, "at": f"0, {_index(lines)}", "count": 8},
        {"kind": "equal", "get": GET_E, "at": "0, 0:6", "value": FIRST_LINES},
        {"kind": "equal", "get": GET_E, "at": "0, 644:649", "value": [908.0, 909.0, 910.0, 911.0, 912.0]},
        {"kind": "conversion_differs", "get": GET_E, "what": "division", "count": DIVISION_DIFFERS},
        {"kind": "conversion_differs", "get": GET_E, "what": "grouping", "count": GROUPING_DIFFERS},
        # Row 1.
        *st.positive(GET_E),
        {"kind": "sig_digits", "get": GET_E, "at": "1, :", "max": 3},
        {"kind": "count", "get": GET_E, "at": "1, :", "take": "steps", "op": "==", "than": 0.0, "count": EQUAL_NEIGHBOURS},
        {"kind": "extremes", "get": GET_E, "at": "1, :", "min": MINIMUM, "max": 8.74e9},
        {"kind": "count", "get": GET_E, "at": "1, :", "op": "==", "than": MINIMUM, "count": N_MINIMUM},
        {"kind": "count", "get": GET_E, "at": f"1, {col[103.15]}:{col[136.48] + 1}", "op": "==",
         "than": MINIMUM, "count": N_MINIMUM},
        {"kind": "count", "get": GET_E, "at": "1, :", "op": ">=", "than": 3.39e9, "count": 2},
        {"kind": "extremes", "get": GET_E, "at": f"1, {_index(bins)}", "min": 1.85e6, "max": 3.93e8},
        {"kind": "places", "where": "falls", "get": GET_E, "at": f"1, {_index(seg2_bins)}", "indices": falls2},
        {"kind": "places", "where": "falls", "get": GET_E, "at": f"1, {_index(seg4_bins)}", "indices": falls4},
        # The energy table: smallest at 136.48 A, largest at 303.78 A.
        {"kind": "extremes", "get": GET_F, "at": "1, :", "min": 3.798815714506671e-07,
         "max": 0.005715167816012126},
        {"kind": "count", "get": GET_F, "at": "1, :", "op": "<=", "than": 3.798815714506671e-07, "count": 1},
        # Energy content: each column a 0.1 nm bin of the energy table.
        {"kind": "bins", "get": GET_F, "width": 0.1, "value": st.round_sig(float(TOTAL) * 1e-3, 5), "sig": 5},
        {"kind": "bins", "get": GET_F, "at": f":, {_index(lines)}", "width": 0.1,
         "value": st.round_sig(float(LINES_TOTAL) * 1e-3, 4), "sig": 4},
        {"kind": "bins", "get": GET_F, "at": f":, {_index(bins)}", "width": 0.1,
         "value": st.round_sig(float(BINS_TOTAL) * 1e-3, 3), "sig": 3},
    ]
    out += st.printed_at(GET_E, LINE_PRINTED, col)
    out += st.printed_at(GET_E, BIN_PRINTED, col)
    for j, x in [(171, 136.48), (308, 303.78), (329, 436.7), (330, 453.0), (398, 584.33), (615, 880.0)]:
        out.append({"kind": "equal", "get": GET_E, "at": f"0, {j}", "value": x})
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Solar XUV spectrum at 1 au by Fennimar1993: wavelength in A of each line or\n"
                           "1 A bin, then its photons s-1 cm-2, column by column.",
                           table, photon="s-1 cm-2 in the line or bin")
