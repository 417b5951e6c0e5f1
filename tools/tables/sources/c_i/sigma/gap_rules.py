"""C I photoionization cross sections, the gapped tables: their rules.

Every statement of the descriptions about a table of these entries, as
rule records on the getter (tables/checks/): the shared layout (orders,
zero windows, the doubled column, the lower gap edges at their total
energies, the threshold mesh, the ladder), the printed columns, and what
each kind of table states further (`_part_rules`), read from the plans and
the printed data.
"""
from __future__ import annotations

from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import layout as L
from tables.sources.c_i import ion as c_i
from tables.sources.c_i.sigma.gap_build import MIN_STEP, RESONANCE_BANDS, tables
from tables.sources.c_i.sigma.gap_plan import (BAND_TABLES, DISTINCT_COUNTS, ENDS_BELOW_THRESHOLD, GETTER,
                                                HEIGHTS_APART, JUNCTION_TABLES, LAST_STEP_FACTORS, MEDIAN_ENDS,
                                                OWN_COLUMNS, RATIO_TABLES, TAIL_END_OFF_LADDER, Plan, _f, plans)
from tables.sources.c_i.sigma.gap_tail import TAIL_RATIO_ENDS, tail_bounds


def _orders(pl: Plan) -> list[list]:
    """Row 0 as stretches: strictly falling but at the doubled column and at
    the gap edges, where two neighbours share a frequency."""
    same = [pl.upper] + [c for z in pl.zeros for c in pi.zero_window_columns(z - 1)[1]]
    out, first = [], 0
    for j in sorted(same):
        if j > first:
            out.append([first, j, "strictly_descending"])
        out.append([j, j + 1, "constant"])
        first = j + 1
    out.append([first, pl.N - 1, "strictly_descending"])
    return out


def _pins(k: int, cols: dict[int, tuple]) -> list[dict]:
    out = []
    for row in (0, 1):
        got = sorted((c, v[row]) for c, v in cols.items() if v[row] is not None)
        if got:
            out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], {row}, [{', '.join(str(c) for c, _ in got)}]",
                        "value": [v for _, v in got]})
    return out


def _rule(kind: str, at: str, **kw) -> dict:
    return {"kind": kind, "get": GETTER, "at": at, **kw}


def _threshold_range(m: int, lo: float, hi: float) -> dict:
    """The last frequency between lo and hi times the threshold of level m."""
    t = L.threshold(m)
    return _rule("range", f"[{m}], 0, -1", min=lo * t, max=hi * t)


# The tables of the shared printed layout (their catalogue, ladder, gap
# heights, mesh and thresholds).
PRINTED_LAYOUT = (89, 90, 91, 92, 95, 96, 97, 98, 99, 100)


def _layout_rules(pl: Plan) -> list[dict]:
    """The shared layout: the ladder between the tail and the first gap, the
    threshold mesh of the last segment, a segment step never below the
    smallest, the rise to the threshold column."""
    k, N = pl.first, pl.N
    nu, sigma = tables()[k]
    last = nu[-1]
    out = []
    # ladder: every column from the tail's end to the upper edge of the first
    # gap at its rung (but in the tables whose tail end stands off it)
    bounds = []
    for c in range(pl.a, pl.upper + 1) if k not in TAIL_END_OFF_LADDER else ():
        n = (nu[c] - last - P.LADDER_BASE) / P.LADDER_STEP_89_105
        if c > pl.a or abs(n - round(n)) * P.LADDER_STEP_89_105 < P.LADDER_TOLERANCE_89_105:
            h = L.ladder_height(round(n))
            bounds.append([c, last + h - P.LADDER_TOLERANCE_89_105, last + h + P.LADDER_TOLERANCE_89_105])
    if bounds:
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=bounds))
    mesh = {"D": P.MESH_D, "eps": P.MESH_EPSILON, "first": pl.zeros[-1] + 2}
    if pl.mesh:
        mesh["held"] = list(pl.mesh)
    out.append(_rule("threshold_mesh", f"[{k}]", **mesh))
    out.append(_rule("segment_steps", f"[{k}]", first=pl.zeros[0] + 2, min=MIN_STEP))
    out.append(_rule("order", f"[{k}], 1, :", span=[0, pl.a], value="strictly_ascending"))
    if pl.rising:
        r0 = N - pl.rising
        out.append(_rule("order", f"[{k}], 1, :", orders=[[r0 - 1, r0, "descending"],
                                                          [r0, N - 1, "strictly_ascending"]]))
    return out


def _tail_rules(k: int, a: int, first_units=None, last_units=None, ratios=None, product=None, spread=None):
    out = []
    if first_units is not None:
        out.append(_rule("tail", f"[{k}]", first=0, law="position", step=-P.TAIL_STEP, units=10 * first_units,
                         columns=list(range(1, a + 1))))
    if last_units is not None:
        out.append(_rule("tail", f"[{k}], :, {a}::-1", first=0, law="position", step=P.TAIL_STEP,
                         units=10 * last_units))
    if ratios is not None:
        out.append(_rule("range", f"[{k}], 0, :", span=[0, a], take="ratios", min=ratios[0], max=ratios[1]))
    if product is not None or spread is not None:
        kw = {"min": product[0], "max": product[-1]} if product else {}
        if spread is not None:
            kw["spread"] = spread
        out.append(_rule("product_range", f"[{k}]", span=[0, a], **kw))
    return out


def _part_rules(pl: Plan) -> list[dict]:
    k = pl.first
    nu, sigma = tables()[k]
    out = []
    # the printed largest value of each segment, held there alone
    for x, c, _, lo, hi in pl.peaks:
        if lo is not None:
            out.append(_rule("range", f"[{k}], 1, {lo}:{hi + 1}", max=x,
                             max_at=[[j - lo] for j in pl.seg_tops[(lo, hi)]]))
    if pl.smallest_first:
        out.append(_rule("count", f"[{k}], 1, :", op="<", than=sigma[0], count=2 * pl.gaps))
    if pl.small_steps:
        out.append(_rule("segment_steps", f"[{k}]", first=pl.zeros[0] + 2, smallest=MIN_STEP,
                         smallest_at=sorted(pl.small_steps)))
    if k in RATIO_TABLES:
        out += _ratio_table_rules(pl, nu)
    if k in PRINTED_LAYOUT:
        out += _shared_layout_rules(pl, nu)
    if k in BAND_TABLES:
        out += _band_table_rules(pl, nu)
    if k in JUNCTION_TABLES:
        out += _junction_table_rules(pl, nu)
    return out


def _ratio_table_rules(pl: Plan, nu) -> list[dict]:
    """The tables of the 40-89 catalogue: the tail ratio and spread, the
    median, smallest and last ratios of neighbours, the widening last
    steps, the highest peaks, the head break, the rungs above the
    threshold column, the columns above half the largest value."""
    k, N = pl.first, pl.N
    row = P.TABLES_40_89[(k,)]
    out = _tail_rules(k, pl.a, first_units=2.5)
    out.append(_rule("product_range", f"[{k}]", span=[0, pl.a], varies=list(tail_bounds(pl)["varies"])))
    out.append(_rule("range", f"[{k}], 0, :", span=[0, pl.a], take="ratios",
                     min=P.TAIL_RATIO * (1 - 1e-5), max=P.TAIL_RATIO * (1 + 1e-5)))
    out.append(_rule("segment_steps", f"[{k}]", first=pl.a, distinct=True, relative=True,
                     sig=[6, None, row["median"], None]))
    out.append(_rule("segment_steps", f"[{k}]", first=pl.a, distinct=True, relative=True,
                     sig=[8, row["smallest"], None, None]))
    # the steps widen over the last ones, the last the widest ratio
    g = row["growing"]
    out.append(_rule("order", f"[{k}], 0, :", span=[N - g - 2, N - 1], take="steps",
                     orders=[[0, 1, "ascending"], [1, g, "strictly_descending"]]))
    out.append(_rule("segment_steps", f"[{k}]", first=pl.a, distinct=True, relative=True,
                     sig=[6, None, None, row["last_ratio"]]))
    out.append(_rule("segment_steps", f"[{k}]", first=N - 2, distinct=True, relative=True,
                     sig=[6, None, None, row["last_ratio"]]))
    at = sorted((x[2] for x in pl.peaks if x[3] is None), reverse=True)
    out.append(_rule("highest_peaks", f"[{k}]", n=3, separation=0.03, sig=6, values=at))
    brk = row["head_break"]
    out.append(_rule("range", f"[{k}], 0, :", span=[pl.zeros[0], pl.zeros[0] + 1], take="ratios",
                     min=1 / (brk + 5e-5), max=1 / (brk - 5e-5)))
    rungs = list(P.RUNGS) + [row["rung_after_twelve"]]
    out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[
        [N - 2 - i, nu[-1] + h - P.RUNG_TOLERANCE_85_89, nu[-1] + h + P.RUNG_TOLERANCE_85_89]
        for i, h in enumerate(rungs)]))
    lo, hi = row["above_half"]
    out.append(_rule("count", f"[{k}], 1, :", op=">", than=pl.largest[0] / 2, count=hi - lo + 1))
    for r in P.ROWS["85-89"][1][2:]:
        if int(r[0]) == k:
            pct = _f(r[4].rstrip(" %"))
            out.append(_threshold_range(k, 1 + (pct - 5e-4) / 100, 1 + (pct + 5e-4) / 100))
    return out


def _shared_layout_rules(pl: Plan, nu) -> list[dict]:
    """The tables of the shared printed layout: the tail, the gap heights
    above the threshold column, the last step and the triplets' last lower
    edge on the mesh, the thresholds, the distinct frequencies, the steps
    next to the threshold, the heights apart and the tables' own columns."""
    k, N = pl.first, pl.N
    last = nu[-1]
    out = _printed_tail_rules(pl)
    # gap heights above the threshold column, row by row of the printed ranges
    rows = P.ROWS["89-105 layout"][0][2:]
    if pl.gaps == P.SINGLET_GAPS:
        rows = [r for r in rows if r[0] != "–"]
    bounds = []
    for z, r in zip(pl.zeros, rows):
        for col, cell in ((z, r[2]), (z + 1, r[3])):
            lo, hi = (_f(x) for x in cell.split(" to "))
            bounds.append([col, last + lo - 5e10, last + hi + 5e10])
    out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=bounds))
    # the last step (where the printed last two columns give another, they stand)
    printed_step = [pl.printed.get(c, (None,))[0] for c in (N - 2, N - 1)]
    if None in printed_step or printed_step[0] - printed_step[1] in P.LAST_STEPS:
        out.append(_rule("steps", f"[{k}], 0, :", span=[N - 2, N - 1], values=[-x for x in P.LAST_STEPS]))
    if pl.gaps == P.TRIPLET_GAPS:
        # the whole last segment below the height D, its lower gap edge at these points
        lo, hi = (L.mesh_height(m) for m in P.TRIPLET_LAST_GAP_M)
        z = pl.zeros[-1] + 1
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[[z, last + lo - 1e10, last + hi + 1e10]]))
    for r in P.ROWS["89-105 layout"][2][2:]:
        m = int(r[0])
        if m in pl.members:
            if m in P.THRESHOLD_OFFSET:
                t = L.threshold(m)
                off = P.THRESHOLD_OFFSET[m]
                out.append(_rule("range", f"[{m}], 0, -1", min=t + 0.5 * off, max=t + 1.5 * off))
            else:
                pct = _f(r[3].rstrip(" %"))
                out.append(_threshold_range(m, 1 + (pct - 5e-3) / 100, 1 + (pct + 5e-3) / 100))
    if k in DISTINCT_COUNTS:
        out.append(_rule("distinct", f"[{k}], 0, :", count=DISTINCT_COUNTS[k]))
    steps = next((P.STEPS_NEXT_TO_THRESHOLD[m] for m in pl.members if m in P.STEPS_NEXT_TO_THRESHOLD), None)
    if steps:
        (c0, _), (c1, _) = steps
        out.append(_rule("order", f"[{k}], 0, :", span=[c0, c1 + 1], take="steps", value="strictly_descending"))
    if k == HEIGHTS_APART[0]:
        above, near = P.HEIGHT_APART_6D
        out.append({"kind": "heights_apart", "get": GETTER, "tables": list(HEIGHTS_APART), "above": above,
                    "near": near})
    if k in OWN_COLUMNS:
        # no column of these tables stands in any other table
        out.append({"kind": "own_columns", "get": GETTER, "entry": k,
                    "others": [q for q in sorted(set(tables()) - set(pl.members)) if q == _first(q)]})
    return out


def _printed_tail_rules(pl: Plan) -> list[dict]:
    """The tail of a table of the shared printed layout: its catalogue's
    ends, ratios and sigma nu^3, the 6d tables' factors and ratio ends."""
    k = pl.first
    out = []
    ends = {m: e for e in P.TAILS_89_105 for m in e[0]}
    if k in ends:
        a, units = ends[k][1], ends[k][5]
        anchor = units[1] if units else None
        bounds = tail_bounds(pl)
        out += _tail_rules(k, a, first_units=units[0] if anchor == "first" else None,
                           last_units=units[0] if anchor == "last" else P.TAIL_UNITS_89_105,
                           ratios=bounds["ratio"], product=bounds.get("product"), spread=bounds.get("spread"))
        if "inverse_cube" in bounds:
            out.append(_rule("tail", f"[{k}], :, {a}::-1", first=0, law="inverse_cube", step=P.TAIL_STEP,
                             value=bounds["inverse_cube"][0], digits=P.SIGMA_DIGITS, slack=1))
    if k in P.TAIL_SIGMA_STEP_6D:
        lo, hi = P.TAIL_SIGMA_STEP_6D[k]
        out.append(_rule("tail", f"[{k}], :, :{pl.a + 1}", first=0, law="factor", min=lo, max=hi))
        # ... the stated factors are the smallest and the largest, to three decimals
        out.append(_rule("extremes", f"[{k}], 1, :{pl.a + 1}", take="ratios", min=lo, max=hi, sig=4))
    if k in TAIL_RATIO_ENDS:
        lo, hi = TAIL_RATIO_ENDS[k]
        out.append(_rule("extremes", f"[{k}], 0, :{pl.a + 1}", take="ratios", min=lo, max=hi, sig=6))
    return out


def _first(k: int) -> int:
    return next(pl.first for pl in plans().values() if k in pl.members)


def _band_table_rules(pl: Plan, nu) -> list[dict]:
    """The tables of the 8s and 7d terms: the tail, the step bounds, the
    resonance bands, the lower gap edges and the thresholds."""
    k = pl.first
    name = BAND_TABLES[k]
    out = _tail_rules(k, 77, first_units=2, ratios=tail_bounds(pl)["ratio"], spread=tail_bounds(pl)["spread"])
    widest = P.WIDEST_STEP_123_138[name]
    out.append(_rule("segment_steps", f"[{k}]", first=pl.zeros[0] + 2, min=P.STEP_MIN_123_138,
                     median=list(MEDIAN_ENDS.get(k, P.STEP_MEDIAN_123_138)),
                     widest_from=list(P.WIDEST_STEP_START_123_138),
                     sig=[len(repr(widest).split("e")[0].replace(".", "")), None, None, widest]))
    out.append(_rule("peak_bands", f"[{k}]", above=P.PEAK_LEVEL_123_138, bands=RESONANCE_BANDS,
                     max_run=P.PEAK_WIDTH_MAX_123_138))
    # The strong values stand in peaks in all four bands.
    out.append(_rule("band_reaches", f"[{k}]", above=P.PEAK_LEVEL_123_138, bands=RESONANCE_BANDS))
    last = nu[-1]
    lows = P.GAP_LOWER_EDGE_EV_123_138
    if pl.gaps == P.SINGLET_GAPS:
        lows = lows[:2] + lows[3:-1]
    bounds = []
    for g, (z, e) in enumerate(zip(pl.zeros, lows), 1):
        number = g if pl.gaps == P.TRIPLET_GAPS else g + (g > 2)
        tol = next(v for (a, b), v in P.GAP_LOWER_EDGE_TOLERANCE_123_138.items() if a <= number <= b)
        bounds.append([z + 1, last + (e - tol) / P.H, last + (e + tol) / P.H])
    out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=bounds))
    for r in P.ROWS["123-138"][1][2:]:
        m = int(r[0])
        if m in pl.members:
            gap_mev = _f(r[6])
            e = P.I - c_i.E_K[m]
            out.append(_rule("range", f"[{m}], 0, -1", min=(e + (gap_mev - 0.005) / 1000) / P.H,
                             max=(e + (gap_mev + 0.005) / 1000) / P.H))
    return out


def _junction_table_rules(pl: Plan, nu) -> list[dict]:
    """The tables of the highest terms: the tail from the junction, the
    factor between neighbours, the thresholds, the printed spikes, the last
    step, the peak over its neighbours, the tables ending below threshold."""
    k, N = pl.first, pl.N
    a = pl.a
    out = [_rule("tail", f"[{k}], :, {a}::-1", first=0, law="position", step=P.TAIL_STEP,
                 tol=P.TAIL_TOLERANCE_132_157[0]),
           _rule("tail", f"[{k}], :, {a}::-1", first=0, law="product", step=P.TAIL_STEP,
                 tol=P.TAIL_TOLERANCE_132_157[1]),
           # "about 600": the printed neighbours of a dip may stand a little further apart
           _rule("segment_factor", f"[{k}]", max=max([P.NEIGHBOUR_FACTOR_132_157] + [
               max(before, after) / x for _, x, (before, after) in pl.spikes]))]
    # above the threshold in every table but those ending below it, by up to the printed factor
    hi = P.LAST_OVER_THRESHOLD_132_157[1]
    for m in pl.members:
        if m not in ENDS_BELOW_THRESHOLD:
            out.append(_threshold_range(m, 1.0, hi + 5e-5))
    nu_row, sigma_row = tables()[k]
    for v, x, (before, after) in pl.spikes:
        c = nu_row.index(v)
        out.append(_rule("equal", f"[{k}], 1, [{c - 1}, {c}, {c + 1}]", value=[before, x, after]))
        out.append(_rule("equal", f"[{k}], 0, {c}", value=v))
    if k in LAST_STEP_FACTORS:
        e = LAST_STEP_FACTORS[k]
        f, step, before = e["last_step_over_previous"], e["last_step"], e["last_two"][0]
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[
            [N - 3, before + step / (f + 5e-3), before + step / (f - 5e-3)]]))
    if pl.peak_factors:
        c = pl.largest[1]
        for cols, f in zip(([c - 1, c], [c + 1, c]), pl.peak_factors):
            digits = len(repr(f).replace(".", "").rstrip("0"))
            out.append(_rule("step_factor", f"[{k}], 1, :", cols=cols, sig=digits, min=f, max=f))
    if k in ENDS_BELOW_THRESHOLD:
        e = ENDS_BELOW_THRESHOLD[k]
        out.append(_rule("count", f"[{k}], 1, :", op="<", than=e["smallest"][0], count=2 * pl.gaps))
        t = L.threshold(k)
        out += [_rule("range", f"[{k}], 0, -1", min=t * (1 - e["below_threshold"] * 1.05),
                      max=t * (1 - e["below_threshold"] * 0.95)),
                _rule("range", f"[{k}], 0, :-1", min=t)]
    return out


def _list_rules() -> list[dict]:
    """Rules that compare the tables of these entries."""
    return []


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    tables()  # the plans settle the columns they leave free while the tables are built
    out = []
    lo_first, hi_first = P.FIRST_FREQUENCY_OTHERS
    for pl in plans().values():
        k, N = pl.first, pl.N
        at0, at1 = f"[{k}], 0, :", f"[{k}], 1, :"
        zeros = sorted(c for z in pl.zeros for c in pi.zero_window_columns(z - 1)[0])
        out += [
            {"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, N]},
            {"kind": "order", "get": GETTER, "at": at0, "orders": _orders(pl)},
            {"kind": "sig_digits", "get": GETTER, "at": at0, "max": P.FREQUENCY_DIGITS},
            {"kind": "sig_digits", "get": GETTER, "at": at1, "max": P.SIGMA_DIGITS},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 0, 0", "min": lo_first, "max": hi_first},
            {"kind": "range", "get": GETTER, "at": at1, "min": 0.0},
            {"kind": "count", "get": GETTER, "at": at1, "op": "==", "than": 0.0, "count": 2 * pl.gaps},
            {"kind": "equal", "get": GETTER, "at": f"[{k}], 1, {zeros}", "value": [0.0] * len(zeros)},
            # the upper edge of the first gap stands twice in both rows
            {"kind": "runs", "get": GETTER, "at": f"[{k}], 1, {pl.upper}:{pl.upper + 2}", "lengths": {2: 1}},
        ]
        out += _pins(k, pl.printed)
        # the lower gap edges at the fixed total energies, for every member level
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[
            [z + 1, lo, hi] for z, (lo, hi) in zip(pl.zeros, L.lower_edge_intervals(pl.members))]))
        if pl.printed_largest is not None:
            s_top, c_top, nu_top = pl.largest
            out += [{"kind": "range", "get": GETTER, "at": at1, "max": s_top, "max_at": [[c_top]]},
                    {"kind": "equal", "get": GETTER, "at": f"[{k}], :, {c_top}", "value": [nu_top, s_top]}]
        # the last frequency near the threshold of every level holding the table
        ratio = P.LAST_OVER_THRESHOLD_EXCEPT.get(k, (None, None))[1]
        for m in pl.members:
            t = L.threshold(m)
            lo, hi = (ratio * 0.99, ratio * 1.01) if ratio else P.LAST_OVER_THRESHOLD
            out.append({"kind": "range", "get": GETTER, "at": f"[{m}], 0, -1", "min": lo * t, "max": hi * t})
        out += _layout_rules(pl) + _part_rules(pl)
    out += _list_rules()
    groups = [pl.members for pl in plans().values() if len(pl.members) > 1]
    out.append({"kind": "table_groups", "get": GETTER, "tables": sorted(tables()), "groups": groups, "rows": True})
    return out
