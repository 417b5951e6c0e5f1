"""C II photoionization cross sections: the rules of `c_ii_sigma_vs_nu_K`,
written once from the printed values and the tables as built, and the
record tables the builder and the rules share (which entry stands at which
end of a stated window, which entry takes a set step)."""
from __future__ import annotations

import math

import numpy as np

from tables.sources.c_ii.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.c_ii import ion as c_ii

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

# Neighbouring columns of equal frequency (row 0 only descending).
EQUAL_FREQUENCIES = {32: P.EQUAL_FREQUENCY_PAIRS_32}
# The doubled column and the gap columns where printed: ((columns, (nu,
# sigma)), gap columns).
PRINTED_GAP_COLUMNS = {32: (P.DOUBLED_32, P.GAP_COLUMNS_32)}
# The lowest column over the threshold frequency where stated (no column
# below the threshold).
LAST_RATIO = {32: P.LAST_RATIO_32}
# Columns below the threshold frequency where more than one.
BELOW_THRESHOLD = {12: P.BELOW_THRESHOLD_12}
# The decades row 1 spans where stated.
DECADES = {12: P.DECADES_12}
# The total energy of the first gap's lower edge where it is its own.
FIRST_GAP_TOTAL = {k: P.GAP_1_LOWER_EDGE_TOTAL_40 for k in TOUCHING}
# The photon energy of the largest value where stated (the 4p levels).
MAX_PHOTON = {14: P.RYDBERG_4P_MAX_PHOTON, 15: P.RYDBERG_4P_MAX_PHOTON}
# Printed columns of zeros (the double gap of the 3p 2D levels).
ZERO_COLUMNS = {k: P.DOUBLE_GAP_54_55_COLUMNS for k in HEAD_INTO_GAPS}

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


def _rule(kind: str, at: str | None = None, **kw) -> dict:
    return {"kind": kind, "get": GETTER, **({"at": at} if at is not None else {}), **kw}


def _ratios(k: int, cols: str, lo: float, hi: float) -> dict:
    """The ratios of neighbouring frequencies over `cols` within [lo, hi]."""
    return _rule("range", f"[{k}], 0, {cols}", take="ratios", min=lo, max=hi)


def _step_window(k: int, cols: str, x: float, lo: float = 5e-5, hi: float = 5e-5, kind: str = "range") -> dict:
    """Relative steps nu[c] / nu[c + 1] - 1 over `cols` at x, written to the
    digits that leave it lo below and hi above."""
    return _rule(kind, f"[{k}], 0, {cols}", take="ratios", min=1.0 / (1.0 + x + hi), max=1.0 / (1.0 + x - lo))


def constraints(t) -> list[dict]:
    """Every rule of the record, on its tables as built ({entry: columns})."""
    n = dict(P.BUILD_ORDER)
    out = [_rule("readonly")] + [_rule("shape", f"[{k}]", value=[2, n.get(k, 0)]) for k in range(K)]
    for k in n:
        out += _table_rules(k, t[k])
    for k, cols in sorted(_printed_columns(t).items()):
        for c, col in sorted(cols.items()):
            out.append(_rule("equal", f"[{k}], :, {c}", value=list(col)))
    for k in COUNTED:
        out += _counted_rules(k)
    out += _layout_rules(t, n)
    out += _stated_rules(t, n)
    k_max = P.SIGMA_MAX[1]
    out += [_rule("range", f"[{k_max}], 1", max=P.SIGMA_MAX[0],
                  max_at=[[next(c for c, x in enumerate(t[k_max]) if x[1] == P.SIGMA_MAX[0])]]),
            _rule("range", f"[{P.SIGMA_MIN[1]}], 1", min=P.SIGMA_MIN[0], min_at=[[0]])]
    return out


def _table_rules(k: int, cols: list) -> list[dict]:
    """The digits, the range of row 1, its zeros, the order of row 0, and
    the printed ends and largest value of a table of the second group."""
    at0, at1 = f"[{k}], 0", f"[{k}], 1"
    out = [_rule("sig_digits", at0, max=P.FREQUENCY_DIGITS), _rule("sig_digits", at1, max=P.SIGMA_DIGITS),
           _rule("range", at1, min=0.0, max=P.SIGMA_MAX[0]),
           _rule("count", at1, op="==", than=0.0, count=P.GAP_ZEROS if k in P.GAP_ENTRIES else 0),
           _rule("order", at0, orders=_order_of([c[0] for c in cols]))]
    if k in P.SECOND_GROUP:
        N, first, last, (s_max, nu_max) = P.SECOND_GROUP[k]
        j = next(c for c in range(N) if cols[c] == [nu_max, s_max])
        out += [_rule("equal", f"[{k}], :, 0", value=list(first)),
                _rule("equal", f"[{k}], :, {N - 1}", value=list(last)),
                _rule("equal", f"[{k}], :, {j}", value=[nu_max, s_max]),
                _rule("range", f"[{k}], 1, 0:{N}", max=s_max, max_at=[[j]]),
                _rule("places", f"[{k}], 1, 0:{N}", where="peaks", factor=P.SPIKE,
                      indices=P.SPIKES_ABOVE.get(k, [])),
                _rule("places", f"[{k}], 1, 0:{N}", where="dips", factor=1 / P.SPIKE,
                      indices=P.SPIKES_BELOW.get(k, []))]
    return out


def _printed_columns(t) -> dict:
    """{entry: {column: (nu, sigma)}} of every column printed or placed by
    the text (sigma as built where only the frequency is printed)."""
    pins = {k: dict(P.COLUMNS_1_3) | {0: P.TAIL_1_3[0], 76: P.TAIL_1_3[76], P.MAX_1_3[0]: P.MAX_1_3[1:3]}
            for k in PRINTED_TAIL}
    counted_cols = dict(P.COLUMNS_26)
    for k in COUNTED:
        pins[k] = counted_cols
    for k, cols in PRINTED_DOUBLE_GAP.items():
        pins[k] = dict(cols)
    for k, ((doubled, col), gap_columns) in PRINTED_GAP_COLUMNS.items():
        pins[k] = {c: col for c in doubled}
        for (a, b), (hi, lo) in zip(gap_columns, PRINTED_GAPS[k]):
            pins[k][a], pins[k][b] = (hi, 0.0), (lo, 0.0)
    for k, (c, col, _) in P.EXTRA_LAST.items():
        pins.setdefault(k, {})[c] = col
        pins[k][0] = (P.EXTRA_LAST_FIRST[k], t[k][0][1])
        pins[k][P.EXTRA_LAST_LOWEST[k][0]] = (P.EXTRA_LAST_LOWEST[k][1], t[k][P.EXTRA_LAST_LOWEST[k][0]][1])
    for k, (c, col, source) in P.EXTRA_LAST.items():
        pins.setdefault(source, {})[0] = col
    for k, (start, (c_end, s_end)) in RISING_START.items():
        pins[k] = {c: (t[k][c][0], v) for c, v in enumerate(start)}
        pins[k][c_end] = (t[k][c_end][0], s_end)
    for k, (c, v, _) in INNER_MINIMUM.items():
        pins[k] = {c: (t[k][c][0], v)}
    for k, cols in TOUCHING.items():
        j = next(j for j in range(len(t[k]) - 2) if t[k][j:j + 3] == [list(c) for c in cols])
        pins[k] = {j + d: c for d, c in enumerate(cols)}
    return pins


def _counted_rules(k: int) -> list[dict]:
    """The counts of the counted table: distinct values, peaks, threefold
    peaks, flat tops, the largest jump, its extremes, its first fall."""
    return [
        _rule("distinct", f"[{k}], 0", count=P.DISTINCT_FREQUENCIES_26),
        _rule("distinct", f"[{k}], 1", count=P.DISTINCT_SIGMAS_26),
        _rule("places", f"[{k}], 1, 77:", where="peaks", count=P.LOCAL_MAXIMA_26),
        _rule("places", f"[{k}], 1", where="peaks", factor=3.0 * (1 - 1e-12), indices=P.THREEFOLD_PEAKS_26),
        _rule("runs", f"[{k}], 1", lengths={2: len(P.FLAT_TOPS_26)}),
        _rule("neighbour_ratio", f"[{k}], 1", max=P.LARGEST_JUMP_26[1], sig=4, where=P.LARGEST_JUMP_26[0][0]),
        _rule("range", f"[{k}], 1", min=P.SMALLEST_26[1], max=P.LARGEST_26[0][1], min_at=[[P.SMALLEST_26[0]]],
              max_at=[[P.LARGEST_26[0][0]]]),
        _rule("range", f"[{k}], 1, 78:", min=P.SMALLEST_FROM_78_26[1], min_at=[[P.SMALLEST_FROM_78_26[0] - 78]]),
        _rule("order", f"[{k}], 1", orders=[[0, 81, "strictly_ascending"]]),
    ]


def _ev_window(k: int, col: int, lo: float, hi: float, places: int) -> dict:
    """Row 0 at a column lies lo to hi eV (written to `places` decimals) above
    the threshold energy I - E_k in photon energy."""
    half = 0.5 * 10.0 ** -places
    return _rule("range", f"[{k}], 0, {col}", min=(I - E[k] + lo - half) / P.H, max=(I - E[k] + hi + half) / P.H)


def _ratio_window(k: int, col: int, lo: float, hi: float, sig: int, of: float = 1.0) -> dict:
    """Row 0 at a column over `of` lies within [lo, hi] as written to `sig`
    significant digits."""
    def half(x):
        return 0.5 * photoionization.digit_unit(x, sig)
    return _rule("range", f"[{k}], 0, {col}", min=(lo - half(lo)) * of, max=(hi + half(hi)) * of)


def _total(k: int, col: int, lo: float, hi: float, places: int) -> dict:
    """Row 0 at a column at a total energy h nu + E_k of lo to hi eV,
    written to `places` decimals."""
    half = 0.5 * 10.0 ** -places
    return _rule("range", f"[{k}], 0, {col}", min=(lo - half - E[k]) / P.H, max=(hi + half - E[k]) / P.H)


def _spans(k: int, col: int, window, ends, places: int) -> list[dict]:
    """The window, and each of its ends where entry k stands there."""
    out = [_total(k, col, *window, places)]
    for end, who in zip(window, ends):
        if k == who:
            out.append(_total(k, col, end, end, places))
    return out


def _firsts(n) -> list[int]:
    """The first entry of every distinct table."""
    groups = [list(g) for g, _ in P.EQUAL_GROUPS]
    return sorted(g[0] for g in groups) + sorted(k for k in n if not any(k in g for g in groups))


def _layout_rules(t, n) -> list[dict]:
    """The layout every table keeps: equal tables only within a term, no two
    distinct tables sharing more than two consecutive frequencies, the head on
    the e^-0.02 grid with sigma nu^3 constant to 1 %, the ends of the second
    group's tables, the median step above their last one, the total and
    photon energies of the stated windows, and where the windows are
    reached."""
    firsts = _firsts(n)
    second = sorted(P.SECOND_GROUP)
    # A table of the second group shares at most two consecutive frequencies
    # with any other table.
    (nu_lo, lo_in), (nu_hi, hi_in) = P.SECOND_GROUP_FREQUENCY
    out = [_rule("table_groups", tables=list(range(K)), groups=[list(g) for g, _ in P.EQUAL_GROUPS], rows=True),
           _rule("shared_runs", tables=[k for k in firsts if k in second], others=firsts, max=P.SHARED_RUN_MAX),
           _rule("list_extremes", members=second, row=0, min=nu_lo, min_in=lo_in, max=nu_hi, max_in=hi_in)]
    e = photoionization.HEAD_RATIO
    for k, L in sorted(P.TAIL.items()):
        out += [_ratios(k, f"0:{L}", e - 1e-5, e + 1e-5), _rule("product_spread", f"[{k}], :, 0:{L}", tol=0.01)]
    for k in second:
        out += _second_group_ends(k, len(t[k]))
    out += _median_rules(t, second)
    out += _energy_rules(t)
    # Where the doublet ratios and the last steps reach their ends.
    for x, k in P.DOUBLET_LAST_RATIO:
        out.append(_ratio_window(k, len(t[k]) - 1, x, x, 5, photoionization.threshold(I, E[k])))
    for x, ks in P.LAST_STEP:
        for k in ks:
            sig = len(f"{x:g}".replace("0.", "").lstrip("0"))
            half = 0.5 * photoionization.digit_unit(x, sig)
            out.append(_step_window(k, f"{len(t[k]) - 2}:", x, half, half))
    return out


def _second_group_ends(k: int, N: int) -> list[dict]:
    """A table of the second group: row 0 never rising (strictly falling but
    at printed equal neighbours), the end of the head above the threshold,
    the step out of a 78-column head or the run after a short one, the
    lowest column against the threshold frequency and the step into it."""
    thr = photoionization.threshold(I, E[k])
    out = [_rule("order", f"[{k}], 0", value="descending" if k in EQUAL_FREQUENCIES else "strictly_descending")]
    if k in EQUAL_FREQUENCIES:
        out.append(_rule("count", f"[{k}], 0", take="steps", op="==", than=0.0, count=len(EQUAL_FREQUENCIES[k])))
    L = P.TAIL.get(k, 0)
    end = max(L - 1, 0)
    lo, hi = P.HEAD_78_END_ABOVE_THRESHOLD if L == 78 else P.HEAD_END_ABOVE_THRESHOLD
    out.append(_ev_window(k, end, lo, hi, 2))
    if L == 78:
        a, b = P.HEAD_78_EXIT_STEP
        out.append(_ratios(k, "77:79", math.exp(-b - 5e-4), math.exp(-a + 5e-4)))
    elif k not in RUN_TO_PRINTED_GAP:
        # The run after a short head or none: at least its shortest length
        # of steps in the stated ln-nu range, the cross section rising.
        length, (a, b) = OWN_RUN.get(k, (P.RUN_LENGTH[0], P.RUN_STEP))
        out += [_ratios(k, f"{end}:{end + length + 1}", math.exp(-b - 5e-4), math.exp(-a + 5e-4)),
                _rule("order", f"[{k}], 1, {end}:{end + length + 1}", value="strictly_ascending")]
    # The lowest column against the threshold frequency.
    if k in LAST_RATIO:
        out += [_ratio_window(k, N - 1, LAST_RATIO[k], LAST_RATIO[k], 6, thr),
                _rule("count", f"[{k}], 0", op="<", than=thr, count=0)]
    elif k in P.QUARTET_LOWEST_OFFSET:
        lo, hi = P.QUARTET_LAST_RATIO
        out += [_ratio_window(k, N - 1, lo, hi, 6, thr), _ev_window(k, N - 1, *P.QUARTET_LAST_OFFSET, 2),
                _rule("count", f"[{k}], 0", op="<", than=thr, count=0)]
    else:
        (lo, _), (hi, _) = P.DOUBLET_LAST_RATIO
        a, b = P.DOUBLET_LAST_DEFICIT
        out += [_ratio_window(k, N - 1, lo, hi, 5, thr), _ev_window(k, N - 1, -b, -a, 3),
                _rule("count", f"[{k}], 0", op="<", than=thr, count=BELOW_THRESHOLD.get(k, 1))]
    # The step into the last column.
    if k in P.LAST_STEP_SMALL:
        out.append(_step_window(k, f"{N - 2}:", P.LAST_STEP_SMALL[k]))
    else:
        (a, _), (b, _) = P.LAST_STEP
        out.append(_rule("range", f"[{k}], 0, {N - 2}:", take="ratios", min=1.0 / (1.0 + b + 5e-4),
                         max=1.0 / (1.0 + a - 5e-5)))
    return out


def _median_rules(t, second) -> list[dict]:
    """The median of the ten steps above the last one: within its range, at
    its ends in the tables that reach them, its own where the record sets one."""
    out = []
    for k in second:
        if k in P.LAST_STEP_SMALL:
            continue
        N = len(t[k])
        if k in LAST_MEDIAN_SET:
            out.append(_step_window(k, f"{N - 12}:{N - 1}", LAST_MEDIAN_SET[k], kind="median"))
        else:
            a, b = P.LAST_STEP_MEDIAN
            out.append(_rule("median", f"[{k}], 0, {N - 12}:{N - 1}", take="ratios", min=1.0 / (1.0 + b + 5e-5),
                             max=1.0 / (1.0 + a - 5e-5)))
    return out


def _energy_rules(t) -> list[dict]:
    """Total energies (h nu + E_k, eV to the stated decimals): column 0 of the
    tables that start at the C II core excitation, the lower gap edges; and
    the photon energy of the largest value of the 2s2 nl terms. Each window
    is reached at both its ends."""
    out = []
    for k in P.UPPER_END_TOTAL_ENTRIES:
        out += _spans(k, 0, P.UPPER_END_TOTAL, UPPER_END_ENDS, 1)
    for k in P.GAP_ENTRIES:
        z = [c for c, col in enumerate(t[k]) if col[1] == 0.0]
        if k in P.DOUBLE_GAP_ENTRIES:
            lo, hi = P.DOUBLE_GAP_LOWER_EDGE_TOTAL
            out += [_total(k, c, lo, hi, 2) for c in (z[1], z[3])]
            if k == DOUBLE_GAP_ENDS[0]:
                out.append(_total(k, z[3], lo, lo, 2))
            if k == DOUBLE_GAP_ENDS[1]:
                out.append(_total(k, z[1], hi, hi, 2))
            lows, windows = z[5::2], list(range(2, 5))
        else:
            lows, windows = z[1::2], list(range(5))
        for c, w in zip(lows, windows):
            if k in FIRST_GAP_TOTAL and w == 0:
                out.append(_total(k, c, FIRST_GAP_TOTAL[k], FIRST_GAP_TOTAL[k], 2))
                continue
            out += _spans(k, c, P.GAP_LOWER_EDGE_TOTAL[w], (None, None) if k in PRINTED_GAPS else GAP_WINDOW_ENDS[w], 2)
    for k in sorted(t):
        if not c_ii.ION.terms[k].startswith("LS_He_2s2_"):
            continue
        s1 = [c[1] for c in t[k]]
        j = s1.index(max(s1))
        half = 0.005
        lo, hi = (MAX_PHOTON[k],) * 2 if k in MAX_PHOTON else P.RYDBERG_MAX_PHOTON
        out.append(_rule("range", f"[{k}], 0, {j}", min=(lo - half) / P.H, max=(hi + half) / P.H))
        if k == RYDBERG_TOP:
            out.append(_rule("range", f"[{k}], 0, {j}", min=(hi - half) / P.H, max=(hi + half) / P.H))
    return out


def _stated_rules(t, n) -> list[dict]:
    """The layout of the gap markers, the columns only distinct tables may
    share, the ranges over all tables, the ends of every table and of its
    tail, the steps of the resonance stretches, the run after a short head,
    and the columns the text places."""
    firsts = _firsts(n)
    out = [
        # Two distinct tables share no column but the extra last column of
        # the tables that end in column 0 of another; the frequency of a gap
        # marker of one stands nowhere in another.
        _rule("shared_values", tables=sorted(firsts), row="columns",
              values=sorted({tuple(col) for _, col, _ in P.EXTRA_LAST.values()})),
        _rule("own_gap_frequencies", tables=sorted(firsts)),
        _rule("smallest_positive", f"[{P.SIGMA_MIN[1]}], 1", value=P.SIGMA_MIN[0], index=0),
    ]
    for k in n:
        N = n[k] - (k in P.EXTRA_LAST)
        out += _extremes_rules(k, N, [c[1] for c in t[k]])
        out += _step_rules(k, N, [c[0] for c in t[k]])
    # Column 0 (the highest frequency) at its stated photon energy.
    for k, ev in P.UPPER_END_PHOTON.items():
        j = int(np.argmax([c[0] for c in t[k]]))
        out.append(_rule("range", f"[{k}], 0, {j}", min=(ev - 0.05) / P.H, max=(ev + 0.05) / P.H))
    # The printed term: the resonance clusters of columns 78 to 164 between
    # 35.63 and 27.86 eV, reaching both.
    (c_a, c_b), (ev_a, ev_b) = P.RESONANCES_1_3
    for k in PRINTED_TAIL:
        out += [_rule("range", f"[{k}], 0, {c_a}:{c_b + 1}", min=(ev_b - 0.005) / P.H, max=(ev_a + 0.005) / P.H),
                _rule("range", f"[{k}], 0, {c_a}", min=(ev_a - 0.005) / P.H),
                _rule("range", f"[{k}], 0, {c_b}", max=(ev_b + 0.005) / P.H)]
    # The smallest cross section inside, at its column and photon energy,
    # the stated decades below the largest.
    for k, (c, v, ev) in INNER_MINIMUM.items():
        out += [_rule("range", f"[{k}], 1", min=v, min_at=[[c]]),
                _rule("range", f"[{k}], 0, {c}", min=(ev - 0.005) / P.H, max=(ev + 0.005) / P.H),
                _rule("spread", f"[{k}], 1:2", min=10.0 ** DECADES[k], max=10.0 ** (DECADES[k] + 1))]
    # The printed columns of zeros of a double gap.
    for k, (a, b) in ZERO_COLUMNS.items():
        out.append(_rule("equal", f"[{k}], 1, {a}:{b + 1}", value=[0.0] * (b - a + 1)))
    # The rise without a fall up to its printed end.
    for k, (_, (c_end, _)) in RISING_START.items():
        out.append(_rule("order", f"[{k}], 1, 0:{c_end + 1}", value="strictly_ascending"))
    return out


def _extremes_rules(k: int, N: int, s1: list) -> list[dict]:
    """The gap markers, the doubled column, the double gap, the touching
    gaps and the extra last column (the only places row 0 does not fall);
    column 0 and the lowest frequency against the ranges over all tables,
    each end held by its entries alone; no cross section but that of the
    smallest's entry as small, none but in the largest's as large; the
    largest inside the table, in one column."""
    rule = _rule("gap_layout", f"[{k}]")
    if k in P.GAP_ENTRIES:
        rule.update(gaps=P.GAPS, doubled=k not in P.NO_DOUBLED_COLUMN, double=k in P.DOUBLE_GAP_ENTRIES,
                    touching=k in TOUCHING)
    if k in P.EXTRA_LAST:
        rule["extra_last"] = True
    out = [rule,
           _rule("range", f"[{k}], 0, 0", min=P.FIRST_FREQUENCY_MIN[0], max=P.FIRST_FREQUENCY_MAX[0],
                 min_at=[[0]] if k in P.FIRST_FREQUENCY_MIN[1] else [],
                 max_at=[[0]] if k in P.FIRST_FREQUENCY_MAX[1] else []),
           _rule("range", f"[{k}], 0, {N - 1}", min=P.LAST_FREQUENCY_MIN[0], max=P.LAST_FREQUENCY_MAX[0],
                 min_at=[[0]] if k in P.LAST_FREQUENCY_MIN[1] else [],
                 max_at=[[0]] if k in P.LAST_FREQUENCY_MAX[1] else []),
           _rule("range", f"[{k}], 1", max=P.SIGMA_MAX[0],
                 max_at=[[s1.index(P.SIGMA_MAX[0])]] if k == P.SIGMA_MAX[1] else [])]
    if k != P.SIGMA_MIN[1]:
        out.append(_rule("count_between", f"[{k}], 1", lo=5e-324, hi=P.SIGMA_MIN[0], min=0, max=0))
    j = s1.index(max(s1))
    out += [_rule("argmax", f"[{k}], 1:2, 0:{N}", counts={"first": 0, "interior": 1, "last": 0}),
            _rule("range", f"[{k}], 1", max=max(s1), max_at=[[j]])]
    return out


def _step_rules(k: int, N: int, nu: list) -> list[dict]:
    """Resonance steps down to a relative 1.2e-5 between different
    frequencies and no wider than 0.50 in ln nu; the step out of the head
    where set; the lowest column of the tables outside the second group
    against the threshold; the tail on the e^-0.02 grid to the six digits
    stored and exactly its stated columns; the run after a short head."""
    second = P.SECOND_GROUP
    smallest = math.log1p(P.RESONANCE_STEP_MIN) * (1 - 1e-12)
    out = [_rule("smallest_log_step", f"[{k}], 0, 0:{N}", min=smallest, max=1.0)]
    if k == CLOSEST_ENTRY:
        out.append(_rule("smallest_log_step", f"[{k}], 0", min=smallest,
                         max=math.log1p(P.RESONANCE_STEP_MIN + 5e-7)))
    if k in second:
        # the widest, the step into the last column where it is the widest stated
        lo = P.RESONANCE_STEP_MAX - 0.005 if k in LAST_STEP_SET and LAST_STEP_SET[k] == P.LAST_STEP[1][0] else 0.0
        out.append(_rule("largest_log_step", f"[{k}], 0", min=lo, max=P.RESONANCE_STEP_MAX + 0.005))
    if k in EXIT_STEP_SET:
        x = EXIT_STEP_SET[k]
        out.append(_ratios(k, "77:79", math.exp(-x - 5e-4), math.exp(-x + 5e-4)))
    # The lowest column of the other tables against the threshold: the
    # doublets 0.78 eV below to 0.70 eV above it, the quartets above it.
    if k not in second:
        if k in P.QUARTET_LOWEST_OFFSET:
            w = P.QUARTET_LOWEST_OFFSET[k]
            lo, hi = (w - 0.03, w + 0.03) if k in PRINTED_TAIL else (w, w)
        else:
            lo, hi = P.DOUBLET_LOWEST_OFFSET
        out.append(_ev_window(k, N - 1, lo, hi, 2))
    # The step after the tail is off the e^-0.02 grid (a wider step, or the
    # doubled column).
    L = P.TAIL.get(k, 0)
    if L and L < N:
        e = photoionization.HEAD_RATIO
        out.append(_rule("digit_ladder", f"[{k}], 0", ratio=e, last=L - 1))
        bound = {"max": e - 1e-5} if nu[L] < nu[L - 1] * e else {"min": e + 1e-5}
        out.append(_rule("range", f"[{k}], 0, {L - 1}:{L + 1}", take="ratios", **bound))
    if k in second and L < 71 and k not in RUN_TO_PRINTED_GAP:
        out += _run_rules(k, L)
    return out


def _run_rules(k: int, L: int) -> list[dict]:
    """The run after a short head or none: its stated count of steps (its
    own where the record sets one) of the stated ln-nu sizes, each within
    8 % of the one before, the cross section rising; the ends of the step
    sizes reached where set."""
    length, steps = OWN_RUN.get(k, (None, P.RUN_STEP))
    lengths = (length,) * 2 if length else P.RUN_LENGTH
    if RUN_SET.get(k, ("",))[0] == "R":
        lengths = (RUN_SET[k][1],) * 2
    out = [_rule("step_run", f"[{k}]", first=max(L - 1, 0), steps=list(steps), change=P.RUN_STEP_CHANGE,
                 min=lengths[0], max=lengths[1])]
    ends = {}
    if k in OWN_RUN:
        ends = {0: steps[0], length - 1: steps[1]}
    elif RUN_SET.get(k, ("",))[0] == "first":
        ends = {0: RUN_SET[k][1]}
    for j, x in ends.items():
        c0 = max(L - 1, 0) + j
        out.append(_ratios(k, f"{c0}:{c0 + 2}", math.exp(-x - 5e-4), math.exp(-x + 5e-4)))
    return out
