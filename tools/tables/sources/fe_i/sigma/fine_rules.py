"""Fe I photoionization cross sections, the tables of the fine grid: their
rules, as rule records on the getter: per table (its printed columns, the
steps of row 0 in mesh units, the median, band counts, local maxima,
repeats and runs of row 1) and over the tables of one mesh or group.
"""
from __future__ import annotations

import numpy as np

from tables.checks.cross_sections import BASE
from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.fine_printed import (
    BAND_LO, DIGITS, ENTRIES, GETTER, RANGE_MEDIAN_DIGITS, ROW_DIGITS, RUN_LEVEL, UNIT, _range_of, catalogue,
    catalogue_n, median_target, printed, range_medians, ratios, spans_between, stored_steps)
from tables.sources.fe_i.sigma.fine_plan import (
    COPIES, COPY_OFFSETS, FOLLOWS, MESH, WIDE_EDGE, WIDE_RANGES, WINDOWS, step_plan)


# Tables whose values "above" a band edge include the edge itself, and
# those with counts stated in two bands of one system (the count inside
# [2.0e-18, 2.6e-17], -, inside [1e-16, 2.8e-16], two above it).
ABOVE_FROM_EDGE = {28}
BAND_PAIRS = {12: S.BAND_12}

# The ranges (by first term) whose tables end on a regular step.
REGULAR_END_RANGES = (32,)


def band_rules(k: int) -> list[dict]:
    """Counts of row 1 by value band, as "bands" rules."""
    sel = {"kind": "bands", "get": GETTER, "at": f"[{k}], 1, :"}
    out = []
    if k in S.DECADES:
        d = S.DECADES[k]
        edges = sorted(float(x) for x in d if not x.startswith("below"))
        below = next(x for x in d if x.startswith("below"))
        out.append({**sel, "edges": edges, "counts": [d[below]] + [d[x] for x in sorted(
            (x for x in d if x != below), key=float)]})
    for table, edge, side in ((S.ABOVE_1E16, 1e-16, 1), (S.BELOW_1E17, 1e-17, 0), (S.BELOW_1E18, 1e-18, 0),
                              (S.ABOVE_1E17, 1e-17, 1)):
        if k in table:
            # "exceed": strictly above the edge
            cut = edge if side == 0 or k in ABOVE_FROM_EDGE else float(np.nextafter(edge, 1.0))
            out.append({**sel, "edges": [cut], "counts": [table[k], None] if side == 0 else [None, table[k]]})
    if k in S.BAND_3E18_4E17:
        out.append({**sel, "edges": [BAND_LO, float(np.nextafter(RUN_LEVEL, 1.0))],
                    "counts": [None, S.BAND_3E18_4E17[k][0], None]})
    feat = S.FEATURES.get(k, {})
    for key, edge in (("below_1e-18", 1e-18), ("below_1e-19", 1e-19), ("below_1e-19_in_4_109", 1e-19)):
        if key not in feat:
            continue
        x = feat[key]
        if isinstance(x, int):
            out.append({**sel, "edges": [edge], "counts": [x, None]})
        elif key.endswith("_in_4_109"):
            out.append({**sel, "at": f"[{k}], 1, 4:110", "edges": [edge], "counts": [x[0], None]})
        else:
            n_in, c1, c2 = x
            out.append({**sel, "at": f"[{k}], 1, {c1}:{c2 + 1}", "edges": [edge], "counts": [n_in, None]})
            if c1:
                out.append({**sel, "at": f"[{k}], 1, :{c1}", "edges": [edge], "counts": [0, None]})
            out.append({**sel, "at": f"[{k}], 1, {c2 + 1}:", "edges": [edge], "counts": [0, None]})
    if "above_1e-15" in feat:
        out.append({**sel, "edges": [float(np.nextafter(1e-15, 1.0))], "counts": [None, len(feat["above_1e-15"])]})
        out.append({**sel, "at": f"[{k}], 1, {feat['above_1e-15']}", "edges": [float(np.nextafter(1e-15, 1.0))],
                    "counts": [0, len(feat["above_1e-15"])]})
    if k in BAND_PAIRS:
        n, _, m = BAND_PAIRS[k]
        out.append({**sel, "edges": [2.0e-18, float(np.nextafter(2.6e-17, 1.0))], "counts": [None, n, None]})
        out.append({**sel, "edges": [1e-16, float(np.nextafter(2.8e-16, 1.0))], "counts": [None, m, 2]})
    return out


def value_rules(k: int) -> list[dict]:
    """Local maxima, distinct values and equal neighbours of row 1."""
    sel = {"get": GETTER, "at": f"[{k}], 1, :"}
    n = catalogue_n(k)
    out = []
    if k in S.LOCAL_MAXIMA:
        out.append({"kind": "local_maxima", **sel, "count": S.LOCAL_MAXIMA[k]})
    if k in S.NO_REPEAT:
        out.append({"kind": "distinct", **sel, "count": n})
    if k in ROW_DIGITS:
        out.append({"kind": "sig_figure_counts", **sel, "counts": dict(ROW_DIGITS[k][1])})
    if k in S.RUNS_ABOVE_4E17:
        n, one = S.RUNS_ABOVE_4E17[k]
        rule = {"kind": "runs_above", **sel, "level": RUN_LEVEL, "count": n, "single": one}
        if k in S.FIRST_RUN_ABOVE_4E17:
            rule["first"] = list(S.FIRST_RUN_ABOVE_4E17[k])
        out.append(rule)
    if k in S.REPEATS:
        extra = sum(len(c) - 1 for c in S.REPEATS[k].values())
        count = DISTINCT_COUNTS.get(k, n - extra)
        out.append({"kind": "distinct", **sel, "count": count})
        out.append({"kind": "longest_run", **sel, "max": 1})
    return out


# The tables whose count of distinct values is stated with their repeats
# (see PAIRED_VALUES for the values they hold twice).
DISTINCT_COUNTS = {28: S.DISTINCT_28[0]}


def range_median_rules(k: int) -> list[dict]:
    return [{"kind": "median", "get": GETTER, "at": f"[{k}], 1, {c1}:{c2 + 1}", "value": v,
             "sig": RANGE_MEDIAN_DIGITS}
            for c1, c2, v in range_medians(k)]


def median_rule(k: int) -> dict:
    value, digits, lo, hi = median_target(k)
    out = {"kind": "median", "get": GETTER, "at": f"[{k}], 1, :", "min": lo, "max": hi}
    return out if value is None else {**out, "value": value, "sig": digits}


def step_rules(k: int) -> list[dict]:
    """The rules of row 0 in mesh units: counts by size, the stated places,
    the first and last of a size, neighbouring wider steps, band counts."""
    e, st, plan = catalogue()[k], S.STEPS.get(k, {}), step_plan(k)
    sel = {"get": GETTER, "at": f"[{k}], 0, :", "unit": float(UNIT)}
    fixed = {u: sorted(c for c, x in plan["fixed"].items() if x == u) for u in sorted(set(plan["fixed"].values()))}
    main = {"kind": "unit_steps", **sel, "tolerance": G.FINE_TOLERANCE, "step_tolerance": 0.06,
            "counts": {BASE: e["n"] - 1 - e["wider"], **e["sizes"]}, "after": fixed, "shortest": BASE}
    if "first_wider" in e:
        main["first_wider"] = e["first_wider"]
    if "upper_third" in e:
        main["upper_third"] = e["upper_third"]
    if k in G.ENDS_ON_WIDER:
        main["end"] = G.ENDS_ON_WIDER[k]
    elif k in G.FIFTEEN_FINE or _range_of(k) in REGULAR_END_RANGES:
        main["end"] = BASE
    if "first" in st:
        main["first"] = st["first"]
    if "last" in st:
        main["final"] = st["last"]
    out = [main]
    if stored_steps(k):
        rule = {"kind": "step_values", "get": GETTER, "at": f"[{k}], 0, :",
                "counts": {v: m for v, m in sorted(stored_steps(k).items())}}
        if sum(stored_steps(k).values()) < e["n"] - 1:
            rule["others"] = True
        out.append(rule)
    if k in S.DOUBLE_164:
        out.append({"kind": "step_values", "get": GETTER, "at": f"[{k}], 0, :", "twice": [1.64e12, S.DOUBLE_164[k]],
                    "thrice": [1.64e12, 0]})
    if k in ROW_DIGITS:
        out.append({"kind": "sig_figure_counts", "get": GETTER, "at": f"[{k}], 0, :", "counts": dict(ROW_DIGITS[k][0])})
    if "after" in st:
        out.append({"kind": "unit_steps", **sel, "after": st["after"], "complete": True})
    if plan["single"] is not None:
        out.append({"kind": "unit_steps", **sel, "adjacent": plan["adjacent"], "single": plan["single"]})
    bands = []
    for u, c, lo, hi in plan["bands"]:
        bands.append([u, "columns", [c + 1], [lo, hi]])
    if k in S.RY_BANDS:
        bands.append([0, "frequencies", [0.6 * G.RY, 0.9 * G.RY], list(S.RY_BANDS[k])])
    if k in S.HALVES:
        c, lo, hi = S.HALVES[k]
        bands.append([0, "columns", [c], [lo, hi]])
    if bands:
        out.append({"kind": "unit_steps", **sel, "bands": bands})
    return out


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    out = [*({"kind": "wide_steps", "get": GETTER, "tables": list(terms), "unit": float(UNIT), "at_least": 8,
              "edge": WIDE_EDGE, "counts": [G.STEPS_8U_ABOVE_12EV[name][1] - G.STEPS_8U_ABOVE_12EV[name][0],
                                            G.STEPS_8U_ABOVE_12EV[name][0]]} for name, terms in WIDE_RANGES.items()),
           {"kind": "step_agreement", "get": GETTER, "tables": list(MESH), "unit": float(UNIT),
            "min": G.HALF_MRY_AGREEMENT[0], "max": G.HALF_MRY_AGREEMENT[1]},
           {"kind": "coinciding_runs", "get": GETTER, "tables": list(MESH), "max": G.COINCIDING_RUN_MAX},
           *({"kind": "step_matches", "get": GETTER, "entry": k, "tables": list(g), "shifts": list(d), "count": n,
              "unit": float(UNIT)} for k, (g, d, n) in FOLLOWS.items())]
    for g, n in G.SHARED_PLACES.items():
        out.append({"kind": "shared_places", "get": GETTER, "tables": list(g), "unit": float(UNIT), "count": n,
                    "by_column": True})
    for f, (leader, spans) in sorted(COPIES.items()):
        rule = {"kind": "same_steps", "get": GETTER, "tables": [f, leader], "steps": spans[-1][1], "unit": float(UNIT)}
        if f in WINDOWS:
            rule["differ"] = list(WINDOWS[f])
        if f in COPY_OFFSETS:
            rule["tables"], rule["offset"] = [leader, f], list(COPY_OFFSETS[f])
        if f in WINDOWS:
            rule["columns"] = [[a, b] for a, b in spans]
        out.append(rule)
    cat = catalogue()
    for k in ENTRIES:
        e, p = cat[k], printed()[k]
        t = f"[{k}]"
        nu_cols = sorted(c for c, (nu, _) in p["col"].items() if nu is not None)
        s_cols = sorted(c for c, (_, s) in p["col"].items() if s is not None)
        out += step_rules(k)
        out += [
            {"kind": "shape", "get": GETTER, "at": t, "value": [2, e["n"]]},
            {"kind": "order", "get": GETTER, "at": f"{t}, 0, :", "value": "strictly_ascending"},
            {"kind": "sig_digits", "get": GETTER, "at": t, "max": DIGITS},
            {"kind": "equal", "get": GETTER, "at": f"{t}, 0, {nu_cols}", "value": [p["col"][c][0] for c in nu_cols]},
            {"kind": "equal", "get": GETTER, "at": f"{t}, 1, {s_cols}", "value": [p["col"][c][1] for c in s_cols]},
            {"kind": "range", "get": GETTER, "at": f"{t}, 1, :", "min": e["smallest"], "max": e["largest"]},
            {"kind": "at_frequency", "get": GETTER, "at": t, "points": [list(x) for x in p["free"]]},
            {"kind": "median_peaks", "get": GETTER, "at": f"{t}, 1, :", "count": e["peaks"], "largest": True},
            median_rule(k),
            *range_median_rules(k),
            *({"kind": "order", "get": GETTER, "at": f"[{k}], 1, 1:{S.FEATURES[k]['falls_to_col'] + 1}",
               "value": "strictly_descending"} for _ in [0] if "falls_to_col" in S.FEATURES.get(k, {})),
            *({"kind": "step_factor", "get": GETTER, "at": f"[{k}], 1, :", "cols": [lo_c, hi_c],
               "sig": len(str(factor)), "min": float(factor), "max": float(factor)} for hi_c, lo_c, factor in ratios(k)),
            *({"kind": "extremes", "get": GETTER, "at": f"[{k}], 1, {c1}:{c2}", "min": lo, "max": hi}
              for c1, c2, lo, hi in spans_between(k)),
            *band_rules(k),
            *value_rules(k),
            *said.rules(k),
        ]
    return out
