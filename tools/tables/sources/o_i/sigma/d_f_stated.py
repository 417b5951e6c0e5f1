"""O I photoionization, 3Do, 5Do, 3F and 5F tables: the rules the printed
modules state beyond the list's own, as rule records on the getter.
"""
from __future__ import annotations

import functools

from tables.checks import sig_digits
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import d_f_layout as LY
from tables.sources.o_i.sigma import d_f_row1 as R1
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma import steps


def _above_threshold(k: int, j: int, lo: float, hi: float) -> dict:
    """Row 0 at column j lies lo to hi above the threshold (I - E_K)/h of entry k."""
    th = {**D3.THRESHOLD, **D5.THRESHOLD, **F3.THRESHOLD, **F5.THRESHOLD}[k][1]
    return {"kind": "range", "at": f"[{k}], 0, {j}", "min": th + lo, "max": th + hi}


def _d3_rules() -> list[dict]:
    """The 3Do tables: sparse stretches, fine steps, tail joins and peaks."""
    out = []
    for k, (lead, (steps_, first, last, f_lo, f_hi), (l_first, l_last, late), other) in D3.SPARSE.items():
        t = D3.TAIL[k][0]
        ratios = {"at": f"[{k}], 0, :", "take": "ratios"}
        c0, c1 = lead
        # the leading stretch: steps up to 15.3 %, the last of more than 5 % among the first 40 columns
        out += [{"kind": "range", **ratios, "span": [0, c1], "max": 1.0 + D3.LEADING_STEP + 5e-4},
                {"kind": "range", **ratios, "span": [c0, c1], "min": 1.05, "strict": True},
                {"kind": "range", **ratios, "span": [c1, 39], "max": 1.05}]
        # the middle stretch: steps of more than 5 %, none either side
        out += [{"kind": "range", **ratios, "span": [first, last], "min": 1.05},
                {"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                 "narrowest": [f_lo, 5], "widest": [f_hi, 5]},
                {"kind": "range", **ratios, "span": [first - 1, first], "max": 1.05},
                {"kind": "range", **ratios, "span": [last, last + 1], "max": 1.05}]
        assert last - first == steps_
        # the late large steps: every step of more than 10 % above 6e15
        c6 = sum(D3.BANDS[k][:4])
        nu = [D3.COLUMNS[k][j][0] for j in range(l_first, l_last + 1)]
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [c6, t],
                    "wide": [1.10, [[a, b, f] for a, b, f in zip(nu, nu[1:], late)]]})
        out.append({"kind": "count", **ratios, "span": [c1, t], "op": ">", "than": 1.05,
                    "count": steps_ + len(late) + other})
        lo, hi, below = D3.FINE_SHARE
        out.append({"kind": "distinct_steps", "at": f"[{k}], 0, :", "span": [0, t],
                    "smallest": list(D3.SMALLEST_STEP), "share": [below, lo, hi]})
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [t - 1, t], "widest": [D3.TAIL_JOIN[k], 5]})
        above = D3.TAIL_ABOVE_THRESHOLD
        lo, hi = (above[k], above[k]) if k in above else above["4So"]
        out.append(_above_threshold(k, t, lo - 5e11, hi + 5e11))       # stated to four digits
        j, _, top = D3.MAXIMUM[k]
        if k not in LD.BROAD_PEAK:     # a narrow peak: three columns away below a tenth of it
            out.append({"kind": "range", "at": f"[{k}], 1, [{j - D3.PEAK_WIDTH[0]}, {j + D3.PEAK_WIDTH[0]}]",
                        "max": top * D3.PEAK_WIDTH[1]})
    for k, n in D3.DISTINCT.items():
        out.append({"kind": "distinct", "at": f"[{k}], 0, :", "count": n})
    out += _d3_groups()
    for k, ((first, last, floor), peaks, (a, b, c)) in LD.BROAD_PEAK.items():
        out += [{"kind": "peaks_at_least", "at": f"[{k}], 1, :", "than": 5e-17, "count": len(peaks)},
                {"kind": "range", "at": f"[{k}], 1, {first}:{last + 1}", "min": floor}]
        out += [{"kind": "places", "at": f"[{k}], 1, :", "where": "peaks", "index": j} for j in peaks]
        out.append({"kind": "range", "at": f"[{k}], 1, {a}:{b + 1}", "max": D3.COLUMNS[k][c][1], "max_at": [[c - a]]})
    return out


def _d3_groups() -> list[dict]:
    """The groups of equal neighbours of the 3Do tables: nu_1 of each at its
    stated distance above the threshold (five digits) and nu_2 / nu_1 within
    the stated bounds (narrow but group 2 where a table has its own)."""
    out = []
    wide = D3.GROUP_RATIO["others"]
    for k, groups in D3.GROUPS.items():
        th = D3.THRESHOLD[k][1]
        firsts = [g[0] for g in groups]
        out.append({"kind": "column_bounds", "at": f"[{k}], 0, :",
                    "bounds": [[j, th + lo - LD.half(lo, 5), th + hi + LD.half(hi, 5)]
                               for j, (lo, hi) in zip(firsts, D3.GROUP_OFFSETS)]})
        if k in D3.GROUP_RATIO:        # at most the first ratio, group 2 at the second
            narrow = D3.GROUP_RATIO[k]
            bounds = [[narrow[1] - 5e-5, narrow[1] + 5e-5] if i == 1 else [1.0, narrow[0] + 5e-5]
                      for i in range(len(groups))]
        else:
            bounds = [[wide[0] - 5e-5, wide[1] + 5e-5]] * len(groups)
        out.append({"kind": "column_bounds", "at": f"[{k}], 0, :", "take": "ratios",   # into column j + 2
                    "bounds": [[j + 1, lo, hi] for j, (lo, hi) in zip(firsts, bounds)]})
    return out


def _cluster_5f_rules() -> list[dict]:
    """The 5F tables from the coarse run to the wide step: steps narrowing
    into a cluster of 8 or 9 columns whose steps shrink within the stated
    spacing (7f: one double step), then the stated steps and the wide one."""
    out = []
    lo, hi = F5.CLUSTER_SPACING
    for k in F5.ENTRIES:
        c, _ = F5.COARSE_END[k]
        _, first, m = LY.cluster_5f(k)
        last = first + m - 1
        at = f"[{k}], 0, :"
        plain = first + (1 if k in LY.CLUSTER_5F_DOUBLE else 0)
        wide = F5.WIDE_STEP[k][0]
        sizes = [*LY.CLUSTER_5F_AFTER, wide]
        out += [{"kind": "order", "at": at, "span": [c, last], "take": "steps", "value": "strictly_descending"},
                {"kind": "range", "at": at, "span": [plain, last], "take": "steps", "min": lo, "max": hi},
                {"kind": "column_bounds", "at": at, "take": "steps",      # the steps into last + 1 .. last + 3
                 "bounds": [[last + i, d - LD.half(d), d + LD.half(d)] for i, d in enumerate(sizes)]}]
        if k in LY.CLUSTER_5F_DOUBLE:
            d = LY.CLUSTER_5F_DOUBLE[k]
            out.append({"kind": "column_bounds", "at": at, "take": "steps",
                        "bounds": [[first, d - LD.half(d), d + LD.half(d)]]})
        if k in LY.CLUSTER_5F_FIRST:       # 8f: from 6.438e12 to 5.853e12
            ends = [LY.CLUSTER_5F_FIRST[k], lo]
            out.append({"kind": "column_bounds", "at": at, "take": "steps",     # into first + 1 and last
                        "bounds": [[j, d - LD.half(d), d + LD.half(d)] for j, d in zip((first, last - 1), ends)]})
    return out


def _crowded_rules() -> list[dict]:
    """The crowded stretch of the quintet d and f tables: it begins at the
    first column less than 1e13 above its left neighbour after the cluster
    (5F: after the wide step) and ends at the last such column; its long
    steps in their stated count, its shortest step between distinct
    frequencies."""
    out = []
    for k in [*D5.CROWDED, *F5.CROWDED]:
        first, last = LD.crowded_span(k)
        at = f"[{k}], 0, :"
        if k in F5.CROWDED:
            _, start, m = LY.cluster_5f(k)
            start += m + 2                 # the end of the wide step
        else:
            start = D5.COARSE_END[k][0]
        out += [{"kind": "range", "at": at, "span": [start, first - 1], "take": "steps", "min": LD.CROWDED_LONG},
                {"kind": "column_bounds", "at": at, "take": "steps", "bounds": [[first - 1, 0.0, LD.CROWDED_LONG]]},
                {"kind": "range", "at": at, "span": [last, LD.N[k] - 1], "take": "steps", "min": LD.CROWDED_LONG}]
        lo, hi = LD.shortest(k)
        group = steps.STEPS.get(k, ([], {}))[0]
        if k in D5.CROWDED and group and group[-1][0] + group[-1][1] - 1 < last:
            # 5d: the columns after its group, to the end of the stretch, at the shortest steps
            out.append({"kind": "range", "at": at, "span": [group[-1][0] + group[-1][1] - 1, last], "take": "steps",
                        "min": lo - LD.half(lo), "max": hi + LD.half(hi)})
        out += [{"kind": "count_between", "at": at, "span": [first, last], "take": "steps", "lo": LD.CROWDED_LONG,
                 "hi": 1e30, "min": LD.LONG_STEPS[k][0], "max": LD.LONG_STEPS[k][1]},
                {"kind": "distinct_steps", "at": at, "span": [first, last], "absolute": True,
                 "smallest": [lo - LD.half(lo), hi + LD.half(hi)]}]
    return out


def _quintet_rules() -> list[dict]:
    """The 3F, 5Do and 5F tables: columns printed by value, the steps into and
    at the end of the tails, the first distances, the crowded stretches and
    the 5Do late columns, the peaks and steps, and the tables described
    column by column."""
    return (_valued_rules() + _tail_rules() + _first_distance_rules() + _crowded_end_rules() + _late_rules()
            + _step_rules() + _cluster_5f_rules() + _crowded_rules() + _peak_rules() + _detailed_rules()
            + _window_rules())


def _valued_rules() -> list[dict]:
    """The printed columns given by value, and the ends of the crowded stretches."""
    out = []
    for k in F3.ENTRIES + D5.ENTRIES + F5.ENTRIES:
        pairs = [c for run in LY.printed_pairs(k) for c in run]
        table = F5.CROWDED if k in F5.CROWDED else D5.CROWDED
        if k in table:
            pairs += [(nu, None) for nu in table[k][:2] if nu not in LD.fixed_values(k, 0).values()]
        if any(s is not None for _, s in pairs):
            out.append({"kind": "holds_columns", "at": f"[{k}]",
                        "columns": [list(c) for c in pairs if c[1] is not None]})
        if any(s is None for _, s in pairs):
            out.append({"kind": "holds_values", "at": f"[{k}], 0, :", "values": [nu for nu, s in pairs if s is None]})
    return out


def _tail_rules() -> list[dict]:
    """The steps into the tails and, without a tail, at the end of row 0."""
    out = []
    for k, t in ((k, v[0]) for k, v in F3.TAIL.items()):
        out += [{"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [t - 1, t], "widest": [F3.TAIL_JOIN[k], 8]},
                _above_threshold(k, t, F3.TAIL_ABOVE_THRESHOLD[0] - 5e10, F3.TAIL_ABOVE_THRESHOLD[1] + 5e10)]
    out += LD.neighbours()
    for k, (t, _, into) in F5.TAIL.items():
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [t - 1, t], "widest": [into, 8]})
    for k, (ratio, factor) in F5.NO_TAIL.items():
        n = LD.N[k]
        out += [{"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [n - 2, n - 1], "widest": [ratio, 8]},
                {"kind": "range", "at": f"[{k}], 1, :", "span": [n - 2, n - 1], "take": "ratios",
                 "min": factor - 5e-6, "max": factor + 5e-6}]
    for k, ratio in D5.NO_TAIL_LAST_STEP.items():
        n = LD.N[k]
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [n - 2, n - 1], "widest": [ratio, 4]})
    return out


def _first_distance_rules() -> list[dict]:
    """The first columns at their distances above the reference, stated to five digits."""
    out = []
    for mod in (D5, F5):             # the first distances above the reference, stated to five digits
        for k, ds in [*mod.FIRST_DISTANCES.items(), *((k, LD.sparse_distances(k)) for k in mod.ENTRIES
                                                       if k in LD.SPARSE_DISTANCES)]:
            r = rules.REFERENCES[k]
            for j, d in enumerate(ds):
                half = LD.half(d, 5) if d else 0.5
                out.append({"kind": "range", "at": f"[{k}], 0, {j}", "min": r + d - half, "max": r + d + half})
    return out


def _crowded_end_rules() -> list[dict]:
    """The crowded stretches: their ends and the first step after them; the
    5Do cluster after the coarse run."""
    out = []
    for mod in (D5, F5):             # the crowded stretch: its ends, the columns after it and the first step after
        for k, (first, last, count) in mod.CROWDED.items():
            after, step = mod.AFTER_CROWDED[k][:2]
            step = step or D5.AFTER_FIRST_STEP
            lo_s, hi_s = (step, step) if isinstance(step, float) else step
            half = LD.half(lo_s, 4)
            j = LD.N[k] - 1 - after
            out += [{"kind": "equal", "at": f"[{k}], 0, [{j - count + 1}, {j}]", "value": [first, last]},
                    {"kind": "range", "at": f"[{k}], 0, :", "span": [j, j + 1], "take": "steps",
                     "min": lo_s - half, "max": hi_s + half}]
    for k, (c, _) in D5.COARSE_END.items():   # the cluster after the coarse run
        out.append({"kind": "range", "at": f"[{k}], 0, :", "span": [c, c + D5.CLUSTER[0][0] - 1], "take": "steps",
                    "min": D5.CLUSTER[1][0], "max": D5.CLUSTER[1][1]})
    return out


def _late_rules() -> list[dict]:
    """The late columns of the 5Do tables, the steps around them and the widest after the crowded stretch."""
    out = []
    (short_lo, short_hi), (long_lo, long_hi) = D5.LATE_STEPS
    for k in D5.ENTRIES:                # the late columns of the 5Do tables and the steps around them
        late = LD.late(k)
        ratios = {"at": f"[{k}], 0, :", "take": "ratios"}
        out += [{"kind": "range", "at": f"[{k}], 0, {late}", "min": D5.LATE_COLUMN[0], "max": D5.LATE_COLUMN[1]},
                {"kind": "bands", "at": f"[{k}], 0, :", "edges": [D5.LATE_COLUMN[0], D5.LATE_COLUMN[1] + 1.0],
                 "counts": [None, 1, None]},
                {"kind": "range", **ratios, "span": [late - 1, late], "min": short_lo, "max": short_hi},
                {"kind": "range", **ratios, "span": [late - 2, late - 1], "min": long_lo, "max": long_hi},
                {"kind": "range", **ratios, "span": [late, late + 1], "min": long_lo, "max": long_hi}]
        out += [{"kind": "range", "at": f"[{k}], 0, {late + 1 + i}", "min": lo, "max": hi}
                for i, (lo, hi) in enumerate(D5.LATE_NEXT)]
        j = LD.N[k] - 1 - D5.AFTER_CROWDED[k][0]
        out.append({"kind": "range", **ratios, "span": [j, LD.N[k] - 1], "max": D5.WIDEST_AFTER[1] + 5e-4})
    return out


def _step_rules() -> list[dict]:
    """The narrowest step of each 5F table."""
    out = []
    for k, ratio in F5.SMALLEST_RATIO.items():
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "narrowest": [ratio, 8]})
    return out


def _peak_rules() -> list[dict]:
    """The widest steps after the 5F crowded stretches, the 3F peaks, the
    5Do narrowest steps and the largest factors between neighbours."""
    out = []
    for k, (after, _, widest) in F5.AFTER_CROWDED.items():   # the widest step after the crowded stretch
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [LD.N[k] - 1 - after, LD.N[k] - 1],
                    "widest": [widest, 5]})
    for k, (j, nu, _) in F3.MAXIMUM.items():   # beyond 1 % of the peak frequency column 0 holds the largest
        out.append({"kind": "largest_outside", "at": f"[{k}]", "lo": nu * (1 - F3.PEAK_EXCLUSION),
                    "hi": nu * (1 + F3.PEAK_EXCLUSION), "column": 0})
    for k in D5.ENTRIES:
        out.append({"kind": "distinct_steps", "at": f"[{k}], 0, :",
                    "smallest": list(LD.closest_5do(k))})
    for k, (f, first, last) in R1.NEIGHBOUR_FACTOR.items():   # beyond the first minimum: the largest factor between neighbours
        out.append({"kind": "neighbour_ratio", "at": f"[{k}], 1, :", "span": [first, last],
                    "sig": sig_digits(f), "value": f})
    for k, (j, nu, top) in F3.MAXIMUM.items():   # the peak: its neighbours' distance and how far it stands out
        d = F3.PEAK_SPACING[k]
        half = LD.half(d, 2)
        out += [{"kind": "range", "at": f"[{k}], 0, :", "span": [j - 1, j + 1], "take": "steps",
                 "min": d - half, "max": d + half},
                {"kind": "peak_excess", "at": f"[{k}], 1, :", "column": j, "sig": 3, "value": F3.PEAK_EXCESS[k]}]
    return out


def _detailed_rules() -> list[dict]:
    """The tables described column by column: counts by decade of frequency,
    distinct frequencies, stated peaks and dips, the rise to the maximum and
    the fall from it."""
    out = []
    for k, d in LD.DETAILED.items():
        at0, at1 = f"[{k}], 0, :", f"[{k}], 1, :"
        out += [{"kind": "bands", "at": at0, "edges": [1e14, 1e15], "counts": list(d["decades"])},
                {"kind": "distinct", "at": at0, "count": d["distinct"]},
                {"kind": "places", "at": at1, "where": "peaks", "factor": 3.0, "indices": d["peaks"]},
                {"kind": "order", "at": at1, "orders": [[*d["rise"], "strictly_ascending"],
                                                        [*d["fall"], "strictly_descending"]]}]
        out += [{"kind": "places", "at": at1, "where": "dips", "factor": 0.1, "index": j} for j in d["dips"]]
    return out


def _window_rules() -> list[dict]:
    """The window of 8f: its last twenty steps (ten shrinking from the first
    after the crowded stretch to the stated step, then ten wider ones up to
    the last) and its widening steps."""
    k = LD.WIDENED
    at = f"[{k}], 0, :"
    n = LD.N[k]
    a = LD.crowded_span(k)[1]
    first, top = F5.AFTER_CROWDED[k][1], LD.CLOSING_TOP
    out = [{"kind": "order", "at": at, "span": [a, a + 10], "take": "steps", "value": "strictly_descending"},
           {"kind": "column_bounds", "at": at, "take": "steps",   # into a + 1, a + 10 and n - 1
            "bounds": [[j - 1, d - LD.half(d), d + LD.half(d)]
                       for j, d in zip((a + 1, a + 10, n - 1), (first, LD.CLOSING_STEP, top))]},
           {"kind": "range", "at": at, "span": [a + 10, n - 1], "take": "steps",
            "min": first + LD.half(first), "max": top + LD.half(top)}]
    lo, hi = LD.WIDENING_RATIOS                              # the widening steps
    span = list(LD.WIDENING_SPAN)
    out += [{"kind": "order", "at": at, "span": span, "take": "steps", "value": "strictly_ascending"},
            {"kind": "range", "at": at, "span": span, "take": "ratios",
             "min": lo - LD.half(lo), "max": hi + LD.half(hi)},
            {"kind": "extremes", "at": at, "span": span, "take": "ratios", "min": lo, "max": hi, "sig": 5}]
    return out


@functools.cache
def _stated() -> tuple[dict, ...]:
    return tuple({"get": LD.GET, **r} for r in _d3_rules() + _quintet_rules())


def stated() -> list[dict]:
    """The rules of these entries that the printed modules state beyond the list's own."""
    return list(_stated())
