"""C II photoionization cross sections: the rules of `c_ii_sigma_vs_nu_K`,
written once from the printed values and the tables as built, and the
record tables the builder and the rules share (which entry stands at which
end of a stated window, which entry takes a set step)."""
from __future__ import annotations

import math

import numpy as np

from tables.printed import c_ii_sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources import c_ii

GETTER = f"{c_ii.ION.get}.sigma_vs_nu_K"
K = c_ii.ION.K
I = c_ii.ION.I
E = c_ii.E_K


# ------------------------------------------------------------ record tables
# Which entries share a layout, which columns are printed, which stretch
# follows which law; the builder and the rules read them.
# The term whose tail ends, column 77, resonance stretch (between two photon
# energies, its largest value inside) and last column are printed.
PRINTED_TAIL = (1, 2, 3)
# The table built by the search that meets its stated counts.
COUNTED = (25, 26)
# Its own run after the head, (length, (narrowest, widest ln-nu step)): the
# steps widen evenly between the stated ends.
OWN_RUN = {23: (P.RUN_LENGTH_23, P.RUN_STEP_23)}
# The printed first columns of row 1 and the printed end of the rise that
# follows them without a fall.
RISING_START = {23: (P.START_23, P.RISE_23)}
# Its own median of the ten steps above the last one, its end cluster laid
# without jitter.
OWN_LAST_MEDIAN = {23: P.LAST_STEP_MEDIAN_23}
# The run of stated length down to the printed upper edge of the first gap.
RUN_TO_PRINTED_GAP = {32: 24}
# The gaps printed in full, (upper edge, lower edge) highest first, and the
# resonance columns between them (the last stretch to the last column).
PRINTED_GAPS = {32: P.GAP_EDGES_32}
PRINTED_GAP_COUNTS = {32: (34, 28, 84, 222, 118)}
# The double gap printed in its columns.
PRINTED_DOUBLE_GAP = {63: P.DOUBLE_GAP_63}
# The first two gaps share an edge, one frequency three times in a row.
TOUCHING = {40: P.TOUCHING_GAPS_40}
# The tables whose head runs straight into the double gap.
HEAD_INTO_GAPS = (54, 55)
# The smallest value inside, (column, value, photon energy): no other dip
# below 1.5 times it.
INNER_MINIMUM = {12: P.MIN_12}

# The stated windows are the spans of the tables: one table stands at each
# end of each window (EDGE_MARGIN inside it, so that its value written to the
# stated decimals is the end). The lower gap edges by window of
# P.GAP_LOWER_EDGE_TOTAL: (entry at the low end, entry at the high end).
EDGE_MARGIN = 0.002
GAP_WINDOW_ENDS = {0: (30, 39), 1: (41, 45), 2: (51, 53), 3: (58, 61), 4: (64, 30)}
# The double gap: the lower of its two edges of entry 49 at the low end, the
# upper of entry 50 at the high end.
DOUBLE_GAP_ENDS = (49, 50)
# Column 0 at the ends of the total-energy window of the upper end, and the
# largest value at the top of the photon-energy window of the Rydberg terms.
UPPER_END_ENDS = (29, 30)
RYDBERG_TOP = 29


LAST_STEP_SET = {21: 0.0794, 22: 0.0794, 25: 0.646, 26: 0.646, **P.LAST_STEP_SMALL}
# The median of the ten steps above the last one spans 0.18 % to 1.24 % over
# the second group: the 4s table takes the smallest, the 3p 4P table the
# largest, entry 23 its own.
LAST_MEDIAN_SET = {13: P.LAST_STEP_MEDIAN[0], 46: P.LAST_STEP_MEDIAN[1], 23: P.LAST_STEP_MEDIAN_23}
# The ln-nu spacing that end cluster is drawn with: its steps widen a little
# towards the last column, so the spacing sits just below the median it
# gives (0.175 % gives 0.180 %, 1.235 % gives 1.240 %).
LAST_MEDIAN_SPACING = {13: 0.00175, 46: 0.01235, 23: P.LAST_STEP_MEDIAN_23}
# The step out of a 78-column head into the resonances spans 0.140 to 0.422
# in ln nu: the 3s table takes the narrowest, the 3s 4Po table the widest.
EXIT_STEP_SET = {8: P.HEAD_78_EXIT_STEP[0], 16: P.HEAD_78_EXIT_STEP[1]}
# The runs after a short head span the stated 22 to 35 steps of 0.047 to
# 0.090 in ln nu: the 2p3 2Do run is the shortest, the 4s run starts at the
# narrowest step and the 4d run at the widest (the longest, 35, is drawn).
RUN_SET = {12: ("R", P.RUN_LENGTH[0]), 13: ("first", P.RUN_STEP[0]), 19: ("first", P.RUN_STEP[1]),
           20: ("first", P.RUN_STEP[1])}
# The table whose resonance clusters hold the closest two frequencies.
CLOSEST_ENTRY = 9


def _order_of(nu: list[float]) -> list[list]:
    """Row 0 as stretches: strictly descending but at the stated equal and
    rising neighbours (doubled column, gap markers, double gap, extra last
    column)."""
    out, first = [], 0
    for j in range(len(nu) - 1):
        if nu[j + 1] >= nu[j]:
            if j > first:
                out.append([first, j, "strictly_descending"])
            out.append([j, j + 1, "constant" if nu[j + 1] == nu[j] else "strictly_ascending"])
            first = j + 1
    if len(nu) - 1 > first:
        out.append([first, len(nu) - 1, "strictly_descending"])
    return out


def constraints(t) -> list[dict]:
    """Every rule of the record, on its tables as built ({entry: columns})."""
    n = dict(P.BUILD_ORDER)
    out = [{"kind": "readonly", "get": GETTER}]
    for k in range(K):
        out.append({"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, n.get(k, 0)]})
    for k in n:
        at0, at1 = f"[{k}], 0", f"[{k}], 1"
        nu = [c[0] for c in t[k]]
        out += [
            {"kind": "sig_digits", "get": GETTER, "at": at0, "max": P.FREQUENCY_DIGITS},
            {"kind": "sig_digits", "get": GETTER, "at": at1, "max": P.SIGMA_DIGITS},
            {"kind": "range", "get": GETTER, "at": at1, "min": 0.0, "max": P.SIGMA_MAX[0]},
            {"kind": "count", "get": GETTER, "at": at1, "op": "==", "than": 0.0,
             "count": P.GAP_ZEROS if k in P.GAP_ENTRIES else 0},
            {"kind": "order", "get": GETTER, "at": at0, "orders": _order_of(nu)},
        ]
        if k in P.SECOND_GROUP:
            N, first, last, (s_max, nu_max) = P.SECOND_GROUP[k]
            j = next(c for c in range(N) if t[k][c] == [nu_max, s_max])
            out += [
                {"kind": "equal", "get": GETTER, "at": f"[{k}], :, 0", "value": list(first)},
                {"kind": "equal", "get": GETTER, "at": f"[{k}], :, {N - 1}", "value": list(last)},
                {"kind": "equal", "get": GETTER, "at": f"[{k}], :, {j}", "value": [nu_max, s_max]},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 1, 0:{N}", "max": s_max, "max_at": [[j]]},
                {"kind": "places", "get": GETTER, "at": f"[{k}], 1, 0:{N}", "where": "peaks",
                 "factor": P.SPIKE, "indices": P.SPIKES_ABOVE.get(k, [])},
                {"kind": "places", "get": GETTER, "at": f"[{k}], 1, 0:{N}", "where": "dips",
                 "factor": 1 / P.SPIKE, "indices": P.SPIKES_BELOW.get(k, [])},
            ]
    pins = {k: dict(P.COLUMNS_1_3) | {0: P.TAIL_1_3[0], 76: P.TAIL_1_3[76], P.MAX_1_3[0]: P.MAX_1_3[1:3]}
            for k in (1, 2, 3)}
    pins[26] = pins[25] = dict(P.COLUMNS_26)
    pins[63] = dict(P.DOUBLE_GAP_63)
    pins[32] = {c: P.DOUBLED_32[1] for c in P.DOUBLED_32[0]}
    for (a, b), (hi, lo) in zip(P.GAP_COLUMNS_32, P.GAP_EDGES_32):
        pins[32][a], pins[32][b] = (hi, 0.0), (lo, 0.0)
    for k, (c, col, _) in P.EXTRA_LAST.items():
        pins.setdefault(k, {})[c] = col
        pins[k][0] = (P.EXTRA_LAST_FIRST[k], t[k][0][1])
        pins[k][P.EXTRA_LAST_LOWEST[k][0]] = (P.EXTRA_LAST_LOWEST[k][1], t[k][P.EXTRA_LAST_LOWEST[k][0]][1])
    for k, (c, col, source) in P.EXTRA_LAST.items():
        pins.setdefault(source, {})[0] = col
    pins[23] = {c: (t[23][c][0], v) for c, v in enumerate(P.START_23)}
    pins[23][P.RISE_23[0]] = (t[23][P.RISE_23[0]][0], P.RISE_23[1])
    pins[12] = {P.MIN_12[0]: (t[12][P.MIN_12[0]][0], P.MIN_12[1])}
    j40 = next(j for j in range(len(t[40]) - 2) if t[40][j:j + 3] == [list(c) for c in P.TOUCHING_GAPS_40])
    pins[40] = {j40 + d: c for d, c in enumerate(P.TOUCHING_GAPS_40)}
    for k, cols in sorted(pins.items()):
        for c, col in sorted(cols.items()):
            out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], :, {c}", "value": list(col)})
    # Entry 26 (and 25): its counts.
    for k in (25, 26):
        out += [
            {"kind": "distinct", "get": GETTER, "at": f"[{k}], 0", "count": P.DISTINCT_FREQUENCIES_26},
            {"kind": "distinct", "get": GETTER, "at": f"[{k}], 1", "count": P.DISTINCT_SIGMAS_26},
            {"kind": "places", "get": GETTER, "at": f"[{k}], 1, 77:", "where": "peaks",
             "count": P.LOCAL_MAXIMA_26},
            {"kind": "places", "get": GETTER, "at": f"[{k}], 1", "where": "peaks", "factor": 3.0 * (1 - 1e-12),
             "indices": P.THREEFOLD_PEAKS_26},
            {"kind": "runs", "get": GETTER, "at": f"[{k}], 1", "lengths": {2: len(P.FLAT_TOPS_26)}},
            {"kind": "neighbour_ratio", "get": GETTER, "at": f"[{k}], 1", "max": P.LARGEST_JUMP_26[1], "sig": 4,
             "where": P.LARGEST_JUMP_26[0][0]},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 1", "min": P.SMALLEST_26[1], "max": P.LARGEST_26[0][1],
             "min_at": [[P.SMALLEST_26[0]]], "max_at": [[P.LARGEST_26[0][0]]]},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 1, 78:", "min": P.SMALLEST_FROM_78_26[1],
             "min_at": [[P.SMALLEST_FROM_78_26[0] - 78]]},
            {"kind": "order", "get": GETTER, "at": f"[{k}], 1", "orders": [[0, 81, "strictly_ascending"]]},
        ]
    out += _layout_rules(t, n)
    out += _stated_rules(t, n)
    out += [
        {"kind": "range", "get": GETTER, "at": f"[{P.SIGMA_MAX[1]}], 1", "max": P.SIGMA_MAX[0],
         "max_at": [[next(c for c, x in enumerate(t[61]) if x[1] == P.SIGMA_MAX[0])]]},
        {"kind": "range", "get": GETTER, "at": f"[{P.SIGMA_MIN[1]}], 1", "min": P.SIGMA_MIN[0], "min_at": [[0]]},
    ]
    return out


def _ev_window(k: int, col: int, lo: float, hi: float, places: int) -> dict:
    """Row 0 at a column lies lo to hi eV (written to `places` decimals) above
    the threshold energy I - E_k in photon energy."""
    half = 0.5 * 10.0 ** -places
    return {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {col}",
            "min": (I - E[k] + lo - half) / P.H, "max": (I - E[k] + hi + half) / P.H}


def _ratio_window(k: int, col: int, lo: float, hi: float, sig: int, of: float = 1.0) -> dict:
    """Row 0 at a column over `of` lies within [lo, hi] as written to `sig`
    significant digits."""
    def half(x):
        return 0.5 * 10.0 ** (math.floor(math.log10(x)) - sig + 1)
    return {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {col}", "min": (lo - half(lo)) * of,
            "max": (hi + half(hi)) * of}


def _layout_rules(t, n) -> list[dict]:
    """The layout every table keeps: equal tables only within a term, no two
    distinct tables sharing more than two consecutive frequencies, the head on
    the e^-0.02 grid with sigma nu^3 constant to 1 %, where the head ends
    above the threshold, the run after a short head, and the lowest column
    against the threshold with the step into it."""
    groups = [list(g) for g, _ in P.EQUAL_GROUPS]
    firsts = sorted(g[0] for g in groups) + sorted(k for k in n if not any(k in g for g in groups))
    out = [
        {"kind": "table_groups", "get": GETTER, "tables": list(range(K)), "groups": groups, "rows": True},
    ]
    second = sorted(P.SECOND_GROUP)
    # A table of the second group shares at most two consecutive frequencies
    # with any other table.
    out.append({"kind": "shared_runs", "get": GETTER, "tables": [k for k in firsts if k in second],
                "others": firsts, "max": P.SHARED_RUN_MAX})
    (nu_lo, lo_in), (nu_hi, hi_in) = P.SECOND_GROUP_FREQUENCY
    out.append({"kind": "list_extremes", "get": GETTER, "members": second, "row": 0, "min": nu_lo,
                "min_in": lo_in, "max": nu_hi, "max_in": hi_in})
    e = photoionization.HEAD_RATIO
    for k, L in sorted(P.TAIL.items()):
        out += [{"kind": "range", "get": GETTER, "at": f"[{k}], 0, 0:{L}", "take": "ratios",
                 "min": e - 1e-5, "max": e + 1e-5},
                {"kind": "product_spread", "get": GETTER, "at": f"[{k}], :, 0:{L}", "tol": 0.01}]
    for k in second:
        nu = [c[0] for c in t[k]]
        N = len(nu)
        thr = photoionization.threshold(I, E[k])
        # Row 0 never rises; it falls strictly but in entry 32, whose eleven
        # equal neighbours stand at the doubled column and the gap edges.
        out.append({"kind": "order", "get": GETTER, "at": f"[{k}], 0",
                    "value": "descending" if k == 32 else "strictly_descending"})
        if k == 32:
            out.append({"kind": "count", "get": GETTER, "at": f"[{k}], 0", "take": "steps", "op": "==",
                        "than": 0.0, "count": len(P.EQUAL_FREQUENCY_PAIRS_32)})
        L = P.TAIL.get(k, 0)
        end = max(L - 1, 0)
        lo, hi = P.HEAD_78_END_ABOVE_THRESHOLD if L == 78 else P.HEAD_END_ABOVE_THRESHOLD
        out.append(_ev_window(k, end, lo, hi, 2))
        if L == 78:
            a, b = P.HEAD_78_EXIT_STEP
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, 77:79", "take": "ratios",
                        "min": math.exp(-b - 5e-4), "max": math.exp(-a + 5e-4)})
        elif k != 32:
            # The run after a short head or none: at least its shortest length
            # of steps in the stated ln-nu range, the cross section rising.
            length = P.RUN_LENGTH_23 if k == 23 else P.RUN_LENGTH[0]
            a, b = P.RUN_STEP_23 if k == 23 else P.RUN_STEP
            out += [{"kind": "range", "get": GETTER, "at": f"[{k}], 0, {end}:{end + length + 1}", "take": "ratios",
                     "min": math.exp(-b - 5e-4), "max": math.exp(-a + 5e-4)},
                    {"kind": "order", "get": GETTER, "at": f"[{k}], 1, {end}:{end + length + 1}",
                     "value": "strictly_ascending"}]
        # The lowest column against the threshold frequency.
        if k == 32:
            out += [_ratio_window(k, N - 1, P.LAST_RATIO_32, P.LAST_RATIO_32, 6, thr),
                    {"kind": "count", "get": GETTER, "at": f"[{k}], 0", "op": "<", "than": thr, "count": 0}]
        elif k in P.QUARTET_LOWEST_OFFSET:
            (lo, _), (hi, _) = [(P.QUARTET_LAST_RATIO[0], 0), (P.QUARTET_LAST_RATIO[1], 0)]
            out += [_ratio_window(k, N - 1, lo, hi, 6, thr),
                    _ev_window(k, N - 1, *P.QUARTET_LAST_OFFSET, 2),
                    {"kind": "count", "get": GETTER, "at": f"[{k}], 0", "op": "<", "than": thr, "count": 0}]
        else:
            (lo, _), (hi, _) = P.DOUBLET_LAST_RATIO
            a, b = P.DOUBLET_LAST_DEFICIT
            out += [_ratio_window(k, N - 1, lo, hi, 5, thr),
                    _ev_window(k, N - 1, -b, -a, 3),
                    {"kind": "count", "get": GETTER, "at": f"[{k}], 0", "op": "<", "than": thr,
                     "count": P.BELOW_THRESHOLD_12 if k == 12 else 1}]
        # The step into the last column.
        if k in P.LAST_STEP_SMALL:
            x = P.LAST_STEP_SMALL[k]
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {N - 2}:", "take": "ratios",
                        "min": 1.0 / (1.0 + x + 5e-5), "max": 1.0 / (1.0 + x - 5e-5)})
        else:
            (a, _), (b, _) = P.LAST_STEP
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {N - 2}:", "take": "ratios",
                        "min": 1.0 / (1.0 + b + 5e-4), "max": 1.0 / (1.0 + a - 5e-5)})
    # The median of the ten steps above the last one: within its range, at
    # its ends in the tables that reach them, its own in entry 23.
    for k in second:
        if k in P.LAST_STEP_SMALL:
            continue
        N = len(t[k])
        at = f"[{k}], 0, {N - 12}:{N - 1}"
        if k in LAST_MEDIAN_SET:
            x = LAST_MEDIAN_SET[k]
            out.append({"kind": "median", "get": GETTER, "at": at, "take": "ratios",
                        "min": 1.0 / (1.0 + x + 5e-5), "max": 1.0 / (1.0 + x - 5e-5)})
        else:
            a, b = P.LAST_STEP_MEDIAN
            out.append({"kind": "median", "get": GETTER, "at": at, "take": "ratios",
                        "min": 1.0 / (1.0 + b + 5e-5), "max": 1.0 / (1.0 + a - 5e-5)})
    # Total energies (h nu + E_k, eV to the stated decimals): column 0 of the
    # tables that start at the C II core excitation, the lower gap edges; and
    # the photon energy of the largest value of the 2s2 nl terms. Each window
    # is reached at both its ends.
    def total(k, col, lo, hi, places):
        half = 0.5 * 10.0 ** -places
        return {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {col}",
                "min": (lo - half - E[k]) / P.H, "max": (hi + half - E[k]) / P.H}

    def spans(k, col, window, ends, places):
        lo, hi = window
        out.append(total(k, col, lo, hi, places))
        for end, who in zip(window, ends):
            if k == who:
                out.append(total(k, col, end, end, places))

    for k in P.UPPER_END_TOTAL_ENTRIES:
        spans(k, 0, P.UPPER_END_TOTAL, UPPER_END_ENDS, 1)
    for k in P.GAP_ENTRIES:
        s1 = [c[1] for c in t[k]]
        z = [c for c, x in enumerate(s1) if x == 0.0]
        if k in P.DOUBLE_GAP_ENTRIES:
            for c in (z[1], z[3]):
                lo, hi = P.DOUBLE_GAP_LOWER_EDGE_TOTAL
                out.append(total(k, c, lo, hi, 2))
            if k == DOUBLE_GAP_ENDS[0]:
                out.append(total(k, z[3], lo, lo, 2))
            if k == DOUBLE_GAP_ENDS[1]:
                out.append(total(k, z[1], hi, hi, 2))
            lows, windows = z[5::2], list(range(2, 5))
        else:
            lows, windows = z[1::2], list(range(5))
        for c, w in zip(lows, windows):
            if k == 40 and w == 0:
                out.append(total(k, c, P.GAP_1_LOWER_EDGE_TOTAL_40, P.GAP_1_LOWER_EDGE_TOTAL_40, 2))
                continue
            spans(k, c, P.GAP_LOWER_EDGE_TOTAL[w], GAP_WINDOW_ENDS[w] if k != 32 else (None, None), 2)
    for k in sorted(t):
        if not c_ii.ION.terms[k].startswith("LS_He_2s2_"):
            continue
        s1 = [c[1] for c in t[k]]
        j = s1.index(max(s1))
        half = 0.005
        if k in (14, 15):
            lo = hi = P.RYDBERG_4P_MAX_PHOTON
        else:
            lo, hi = P.RYDBERG_MAX_PHOTON
        out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {j}", "min": (lo - half) / P.H,
                    "max": (hi + half) / P.H})
        if k == RYDBERG_TOP:
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {j}", "min": (hi - half) / P.H,
                        "max": (hi + half) / P.H})
    # Where the doublet ratios and the last steps reach their ends.
    (lo, k_lo), (hi, k_hi) = P.DOUBLET_LAST_RATIO
    for x, k in ((lo, k_lo), (hi, k_hi)):
        out.append(_ratio_window(k, len(t[k]) - 1, x, x, 5, photoionization.threshold(I, E[k])))
    for x, ks in P.LAST_STEP:
        for k in ks:
            sig = len(f"{x:g}".replace("0.", "").lstrip("0"))
            half = 0.5 * 10.0 ** (math.floor(math.log10(x)) - sig + 1)
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {len(t[k]) - 2}:", "take": "ratios",
                        "min": 1.0 / (1.0 + x + half), "max": 1.0 / (1.0 + x - half)})
    return out


def _stated_rules(t, n) -> list[dict]:
    """The layout of the gap markers, the columns only distinct tables may
    share, the ranges over all tables, the ends of every table and of its
    tail, the steps of the resonance stretches, the run after a short head,
    and the columns the text places in entries 1-3, 12, 13, 23, 50, 54 and 55."""
    groups = [list(g) for g, _ in P.EQUAL_GROUPS]
    firsts = sorted(g[0] for g in groups) + sorted(k for k in n if not any(k in g for g in groups))
    second = sorted(P.SECOND_GROUP)
    out = [
        # Two distinct tables share no column but the extra last column of
        # 54 and 55, column 0 of entry 50; the frequency of a gap marker of
        # one stands nowhere in another.
        {"kind": "shared_values", "get": GETTER, "tables": sorted(firsts), "row": "columns",
         "values": sorted({tuple(col) for _, col, _ in P.EXTRA_LAST.values()})},
        {"kind": "own_gap_frequencies", "get": GETTER, "tables": sorted(firsts)},
        {"kind": "smallest_positive", "get": GETTER, "at": f"[{P.SIGMA_MIN[1]}], 1", "value": P.SIGMA_MIN[0],
         "index": 0},
    ]
    for k in n:
        N = n[k] - (k in P.EXTRA_LAST)
        nu = [c[0] for c in t[k]]
        s1 = [c[1] for c in t[k]]
        # The gap markers, the doubled column, the double gap, the touching
        # gaps and the extra last column: the only places row 0 does not fall.
        rule = {"kind": "gap_layout", "get": GETTER, "at": f"[{k}]"}
        if k in P.GAP_ENTRIES:
            rule.update(gaps=P.GAPS, doubled=k not in P.NO_DOUBLED_COLUMN, double=k in P.DOUBLE_GAP_ENTRIES,
                        touching=k == 40)
        if k in P.EXTRA_LAST:
            rule["extra_last"] = True
        out.append(rule)
        # Column 0 and the lowest frequency against the ranges over all
        # tables, each end held by its entries alone; no cross section but
        # that of column 0 of entry 23 as small as 1.76e-30, none but in
        # entry 61 as large as 3.11e-14.
        out += [
            {"kind": "range", "get": GETTER, "at": f"[{k}], 0, 0", "min": P.FIRST_FREQUENCY_MIN[0],
             "max": P.FIRST_FREQUENCY_MAX[0], "min_at": [[0]] if k in P.FIRST_FREQUENCY_MIN[1] else [],
             "max_at": [[0]] if k in P.FIRST_FREQUENCY_MAX[1] else []},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {N - 1}", "min": P.LAST_FREQUENCY_MIN[0],
             "max": P.LAST_FREQUENCY_MAX[0], "min_at": [[0]] if k in P.LAST_FREQUENCY_MIN[1] else [],
             "max_at": [[0]] if k in P.LAST_FREQUENCY_MAX[1] else []},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 1", "max": P.SIGMA_MAX[0],
             "max_at": [[s1.index(P.SIGMA_MAX[0])]] if k == P.SIGMA_MAX[1] else []},
        ]
        if k != P.SIGMA_MIN[1]:
            out.append({"kind": "count_between", "get": GETTER, "at": f"[{k}], 1", "lo": 5e-324,
                        "hi": P.SIGMA_MIN[0], "min": 0, "max": 0})
        # The largest cross section inside the table, in one column.
        j = s1.index(max(s1))
        out += [{"kind": "argmax", "get": GETTER, "at": f"[{k}], 1:2, 0:{N}",
                 "counts": {"first": 0, "interior": 1, "last": 0}},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 1", "max": max(s1), "max_at": [[j]]}]
        # Resonance steps: down to a relative 1.2e-5 between different
        # frequencies, and no step wider than 0.50 in ln nu.
        out.append({"kind": "smallest_log_step", "get": GETTER, "at": f"[{k}], 0, 0:{N}",
                    "min": math.log1p(P.RESONANCE_STEP_MIN) * (1 - 1e-12), "max": 1.0})
        if k == CLOSEST_ENTRY:
            out.append({"kind": "smallest_log_step", "get": GETTER, "at": f"[{k}], 0",
                        "min": math.log1p(P.RESONANCE_STEP_MIN) * (1 - 1e-12),
                        "max": math.log1p(P.RESONANCE_STEP_MIN + 5e-7)})
        if k in second:
            # the widest, the step into the last column of entries 25 and 26
            lo = P.RESONANCE_STEP_MAX - 0.005 if k in LAST_STEP_SET and LAST_STEP_SET[k] == P.LAST_STEP[1][0] else 0.0
            out.append({"kind": "largest_log_step", "get": GETTER, "at": f"[{k}], 0", "min": lo,
                        "max": P.RESONANCE_STEP_MAX + 0.005})
        if k in EXIT_STEP_SET:
            x = EXIT_STEP_SET[k]
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, 77:79", "take": "ratios",
                        "min": math.exp(-x - 5e-4), "max": math.exp(-x + 5e-4)})
        # The lowest column of the other tables against the threshold: the
        # doublets 0.78 eV below to 0.70 eV above it, the quartets above it.
        if k not in second:
            if k in P.QUARTET_LOWEST_OFFSET:
                w = P.QUARTET_LOWEST_OFFSET[k]
                lo, hi = (w - 0.03, w + 0.03) if k in (1, 2, 3) else (w, w)
            else:
                lo, hi = P.DOUBLET_LOWEST_OFFSET
            out.append(_ev_window(k, N - 1, lo, hi, 2))
        # The tail's frequencies each e^-0.02 times the one before to the six
        # digits stored, and exactly its stated columns: the step after it is
        # off the e^-0.02 grid (a wider step, or the doubled column).
        L = P.TAIL.get(k, 0)
        if L and L < N:
            e = photoionization.HEAD_RATIO
            out.append({"kind": "digit_ladder", "get": GETTER, "at": f"[{k}], 0", "ratio": e, "last": L - 1})
            bound = {"max": e - 1e-5} if nu[L] < nu[L - 1] * e else {"min": e + 1e-5}
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {L - 1}:{L + 1}", "take": "ratios",
                        **bound})
        # The run after a short head or none: 22 to 35 steps (104 in entry
        # 23) of the stated ln-nu sizes, each within 8 % of the one before,
        # the cross section rising.
        if k in second and L < 71 and k != 32:
            length = (P.RUN_LENGTH_23,) * 2 if k == 23 else P.RUN_LENGTH
            if RUN_SET.get(k, ("",))[0] == "R":
                length = (RUN_SET[k][1],) * 2
            out.append({"kind": "step_run", "get": GETTER, "at": f"[{k}]", "first": max(L - 1, 0),
                        "steps": list(P.RUN_STEP_23 if k == 23 else P.RUN_STEP), "change": P.RUN_STEP_CHANGE,
                        "min": length[0], "max": length[1]})
            # the ends of the stated step sizes, reached where set
            ends = {}
            if k == 23:
                ends = {0: P.RUN_STEP_23[0], P.RUN_LENGTH_23 - 1: P.RUN_STEP_23[1]}
            elif RUN_SET.get(k, ("",))[0] == "first":
                ends = {0: RUN_SET[k][1]}
            for j, x in ends.items():
                c0 = max(L - 1, 0) + j
                out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c0}:{c0 + 2}", "take": "ratios",
                            "min": math.exp(-x - 5e-4), "max": math.exp(-x + 5e-4)})
    # Column 0 (the highest frequency) at its stated photon energy.
    for k, ev in P.UPPER_END_PHOTON.items():
        j = int(np.argmax([c[0] for c in t[k]]))
        out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {j}", "min": (ev - 0.05) / P.H,
                    "max": (ev + 0.05) / P.H})
    # Entries 1-3: the resonance clusters of columns 78 to 164 between
    # 35.63 and 27.86 eV, reaching both.
    (c_a, c_b), (ev_a, ev_b) = P.RESONANCES_1_3
    for k in (1, 2, 3):
        out += [{"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c_a}:{c_b + 1}", "min": (ev_b - 0.005) / P.H,
                 "max": (ev_a + 0.005) / P.H},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c_a}", "min": (ev_a - 0.005) / P.H},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 0, {c_b}", "max": (ev_b + 0.005) / P.H}]
    # Entry 12: its smallest cross section inside, at column 758 (11.49 eV),
    # ten decades below its largest.
    c12, v12, ev12 = P.MIN_12
    out += [{"kind": "range", "get": GETTER, "at": "[12], 1", "min": v12, "min_at": [[c12]]},
            {"kind": "range", "get": GETTER, "at": f"[12], 0, {c12}", "min": (ev12 - 0.005) / P.H,
             "max": (ev12 + 0.005) / P.H},
            {"kind": "spread", "get": GETTER, "at": "[12], 1:2", "min": 10.0 ** P.DECADES_12,
             "max": 10.0 ** (P.DECADES_12 + 1)}]
    # Entries 54 and 55: the double gap at columns 79 to 82.
    a, b = P.DOUBLE_GAP_54_55_COLUMNS
    for k in (54, 55):
        out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], 1, {a}:{b + 1}", "value": [0.0] * (b - a + 1)})
    # Entry 23 rises without a fall up to column 109.
    out.append({"kind": "order", "get": GETTER, "at": f"[23], 1, 0:{P.RISE_23[0] + 1}",
                "value": "strictly_ascending"})
    return out
