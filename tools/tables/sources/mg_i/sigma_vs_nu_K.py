"""Mg I photoionization cross sections: `quorel::element::mg_i::sigma_vs_nu_K`.

70 entries, one per term: 54 tables of 701 to 1629 columns (53,053 in all),
16 empty ones. Row 0 is the photon frequency in s-1 (seven digits), falling
from the high-frequency head to the threshold column (the last column, but
for 61 and 63, which hold one column above column 0 after it); row 1 the
cross section in cm2 (four digits).

Transcribed (tables/sources/mg_i/printed/sigma_vs_nu_K.py): the index, the first,
threshold, largest and telling columns of every table, the columns the
descriptions of single tables fix, the zero windows with their edges (and,
but for 33 to 40, the cross sections beside them), the junction columns,
the head lengths, the grid constants with the stated counts and lowest
points of the near-threshold grid, and the stated stretches, ranges,
counts of local maxima, medians and smallest values.

Physical model. An electron of term k ionizes into Mg II 3s, the threshold
lying near (I - E_k) / h. Far above it the cross section follows Kramers'
law, sigma proportional to nu^-3: the head, a ladder of ratio e^-0.02 from
the highest frequency down to column A, holds sigma_A (nu_A / nu)^3 (the
exact series e^-0.06 per column, four digits). Below the head the table
stands on its source's energy mesh, counted from the base frequency nu_o:
the autoionizing resonances of the Rydberg series 3s nl converging to the
excited Mg II terms (3p at 4.43 eV above nu_o, 4s 8.65 eV, 3d 8.86 eV, 4p
10.0 eV, the n = 4, 5 terms near 11.5 eV) stand at n* = (R / (limit -
nu))^(1/2) = n - delta and crowd below each limit, so the mesh is uniform
in n* below each limit (steps of 0.01: the near-threshold grid 1.7525 +
0.01 j below 3p, 1.8043 + 0.01 j below 4s) and the same for every table,
each keeping its own selection of points. The cross section runs log-log
between the printed values (the threshold value, the junction, the printed
peaks and minima), monotone where a stretch is said to rise or fall,
scaled to the stated medians, with the narrow resonances resolved in one
column each. The lowest grid points stand at their stated heights above
the base column (a little below the formula's), and in tables 41 to 50
every series lies on the mesh of its limit, one phase per limit for all
eight tables. The zero windows are stored as printed: the cross section
drops to zero at the upper edge and resumes at the lower, each edge
frequency standing twice; from table 49 on the column before the first
window repeats its first column. Tables 1 to 3 (the levels of 3s3p 3P)
are one table.

The record holds the rules; the builders: sigma/layout.py (what each
table fixes, and which tables share a rule: GROUPS and the statements
about single tables), sigma/build.py (the head, then the whole table),
sigma/mesh.py (row 0: the plan over sigma/grid.py, sigma/falls.py
and sigma/series.py) and sigma/values.py (row 1), over the
photoionization sampler's threshold, ladder, Kramers tail, n* mesh, power
law, zero windows and header.
"""
from __future__ import annotations

import functools
import math

from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.mg_i import ion as mg_i
from tables.sources.mg_i.sigma.build import build_all, head_tolerance, off_cells
from tables.sources.mg_i.sigma.falls import (ABOUT, LAST_STRETCH_EV, SMALLEST_RATIO_TABLE, narrow_span, series_thirds,
                                              smallest_ratio_span, widest_fall_table)
from tables.sources.mg_i.sigma.grid import LIMIT_2, N0_2, N_MAX_2, grid_lowest, near_threshold, widest_ratio
from tables.sources.mg_i.sigma.layout import (ENTRIES, GROUPS, LIMIT_OFFSET, R, SERIES_PEAKS, STATED_FALLS,
                                               layout as table_layout)
from tables.sources.mg_i.sigma.series import series_spans, share_groups, widest_series
from tables.sources.mg_i.sigma.values import NARROW_FACTOR, peak_count, rise_last, stretches

GETTER = f"{mg_i.GET}.sigma_vs_nu_K"
K = mg_i.K
GROUP = list(P.EQUAL_TABLES)
# Tables whose base frequency lies off I - E_K by more than the common
# bound: the printed ones, and 11 and 12, whose printed columns put it
# 0.0116 and 0.014723 eV off.
BASE_OFF = sorted(P.BASE_OFF + [11, 12])
# Every table once (the shared table of 3s3p 3P as entry 1).
SINGLE = [k for k in ENTRIES if k not in GROUP[1:]]
GRID = {"rydberg": R, "offset": LIMIT_OFFSET, "n_max": 10.0, "first": P.N_STAR_FIRST, "step": P.N_STAR_STEP,
        "j_max": P.N_STAR_J_MAX, "tol": P.N_STAR_TOL}


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) of every filled entry; the members of the
    group are one table."""
    built = build_all()
    return {k: built[GROUP[0] if k in GROUP else k] for k in ENTRIES}


def headers():
    t = tables()
    return photoionization.header(
        mg_i.ION, "Mg I photoionization", [(k, *t[k]) for k in ENTRIES],
        "Mg I photoionization cross sections: 54 tables, frequencies (s-1) falling\n"
        "from the head to the threshold, cross sections in cm2.",
        rules=CONSTRAINTS, get=GETTER, value=photoionization.entry_list(t, K))


def _table_rules(k: int) -> list[dict]:
    L = table_layout(k)
    at = f"[{k}]"
    nu_cols = sorted(L.nu)
    s_cols = sorted(L.sigma)
    last = L.threshold
    out = [
        {"kind": "equal", "get": GETTER, "at": f"{at}, 0, {nu_cols}", "value": [L.nu[c] for c in nu_cols]},
        {"kind": "equal", "get": GETTER, "at": f"{at}, 1, {s_cols}", "value": [L.sigma[c] for c in s_cols]},
        {"kind": "order", "get": GETTER, "at": f"{at}, 0, 0:{last + 1}",
         "value": "descending" if L.windows else "strictly_descending"},
        {"kind": "zero_windows", "get": GETTER, "at": at, "first": [w[0] for w in L.windows],
         "repeats": L.repeats},
        {"kind": "count", "get": GETTER, "at": f"{at}, 1, :", "op": "==", "than": 0.0, "count": len(L.zeros)},
        {"kind": "count", "get": GETTER, "at": f"{at}, 0, :", "take": "steps", "op": "==", "than": 0.0,
         "count": len(L.equal_pairs)},
        {"kind": "range", "get": GETTER, "at": f"{at}, 1, :", "min": 0.0, "max": L.largest[1],
         "max_at": [[L.largest[0]]]},
        {"kind": "range", "get": GETTER, "at": f"{at}, 0, :", "min": L.nu[last], "max": max(L.nu[0], L.nu[L.n - 1])},
        {"kind": "sig_digits", "get": GETTER, "at": f"{at}, 0, :", "max": 7},
        {"kind": "sig_digits", "get": GETTER, "at": f"{at}, 1, :", "max": 4},
        {"kind": "ladder_head", "get": GETTER, "at": at, "last": L.head_end, "step": P.HEAD_LOG_STEP,
         "tol": head_tolerance(k), "off": off_cells(L)},
    ]
    if k in GROUPS["sparse"]:
        out[-1].update({"from_first": True, "tol_first": 1.5e-6})
    out += _grid_rules(L) + _lowest_rules(L) + _value_rules(L) + _fall_rules(L) + _sparse_rules(L)
    out += _window_rules(L) + _log_step_rules(L)
    if L.n - 1 != last:
        # The column after the threshold column stands above column 0.
        out.append({"kind": "order", "get": GETTER, "at": f"{at}, 0, [0, {L.n - 1}]", "value": "strictly_ascending"})
    return out


def _base_rule(L) -> dict:
    key = next(key for key, ks in P.BASE.items() if L.k in ks)
    t = L.threshold
    column, above = (t, 0.0) if key == "threshold" else ((t - 1 if key[1] == "column before" else None), key[0])
    rule = {"kind": "base_frequency", "get": GETTER, "at": f"[{L.k}]", "threshold": t, "above": above,
            "column": column, "slack": 1e9, "h": P.H_EV_S, "energy": mg_i.I - mg_i.E_K[L.k]}
    if L.k in BASE_OFF:
        rule["off"] = [0.011, 0.066]
    else:
        rule["within"] = P.BASE_TOL_EV
    return rule


def _grid_rules(L) -> list[dict]:
    k = L.k
    out = [_base_rule(L), {"kind": "rydberg_grid", "get": GETTER, "at": f"[{k}]", "base": L.base, **GRID}]
    if grid_lowest(L):
        out[-1]["points"] = {str(c): j for c, j in grid_lowest(L).items()}
    if k in P.GRID_POINTS:
        doubled = sum(1 for _, a, b in L.windows if L.base <= b < L.limit and (R / (L.limit - b)) ** 0.5 < 10)
        out[-1]["count"] = P.GRID_POINTS[k] + 2 * doubled
        # Between n* = 10 and the limit only the stated heights; above them
        # the grid of the next limit.
        out += [
            {"kind": "offsets_only", "get": GETTER, "at": f"[{k}]", "base": L.base, "lo": LIMIT_OFFSET - R / 100,
             "hi": LIMIT_OFFSET + 1e10, "values": [h for h, ks in P.UPPER_HEIGHTS.items() if k in ks], "tol": 1e9},
            {"kind": "rydberg_grid", "get": GETTER, "at": f"[{k}]", "base": L.base, "floor": L.base + 1.071169e15 + 1e9,
             "rydberg": R, "offset": LIMIT_2, "n_max": N_MAX_2, "first": N0_2, "step": 0.01, "j_max": 612,
             "tol": 0.0003},
        ]
    return out


def _lowest_rules(L) -> list[dict]:
    """The lowest points of the near-threshold grid: their heights above the
    base column and the steps between them as stated."""
    k, at = L.k, f"[{L.k}], 0, :"
    cols = {j: c for c, j in grid_lowest(L).items()}
    if 0 not in cols:
        return []
    base = cols[0]
    out = []
    first = [(cols[j], P.GRID_FIRST_OFFSETS[j - 1]) for j in sorted(cols) if 1 <= j <= len(P.GRID_FIRST_OFFSETS)]
    if k in GROUPS["first_offsets"] and first:
        out.append({"kind": "column_offsets", "get": GETTER, "at": at, "base": base,
                    "columns": [c for c, _ in first], "offsets": [h for _, h in first], "tol": P.GRID_FIRST_TOL})
    gapless = next(j for j in range(len(cols) + 1) if j not in cols)
    run = [cols[j] for j in range(1, gapless)]
    if k in P.GRID_STEPS_4_TABLES:
        out.append({"kind": "column_offsets", "get": GETTER, "at": at, "base": base, "columns": run,
                    "steps": list(P.GRID_STEPS_4[:len(run)]), "sig": 4})
    step, below = P.GRID_BELOW_STEP_4
    if k in below:
        out.append({"kind": "column_offsets", "get": GETTER, "at": at, "base": L.threshold, "columns": [base],
                    "steps": [step], "sig": 4})
    if k in P.GRID_STEPS_5_TABLES:
        out.append({"kind": "column_offsets", "get": GETTER, "at": at, "base": base, "columns": run[:3],
                    "steps": list(P.GRID_STEPS_5), "sig": 5})
    if k in P.GRID_FIRST_STEP:
        out.append({"kind": "column_offsets", "get": GETTER, "at": at, "base": base, "columns": run[:1],
                    "steps": [P.GRID_FIRST_STEP[k]], "sig": 7})
    return out


def _value_rules(L) -> list[dict]:
    """The shape of row 1: monotone stretches, local maxima, dips and a
    broad maximum, then the stated medians, smallest values and ranges."""
    k, n = L.k, L.n
    g = GROUP[0] if k in GROUP else k
    at = f"[{k}]"
    out = []
    from_min = g in P.RISES_FROM_MINIMUM or g in P.FALLS
    for a, b, way in stretches(L):
        out.append({"kind": "order", "get": GETTER, "at": f"{at}, 1, {a}:{b + 1}",
                    "value": "strictly_ascending" if way == "rise" else "strictly_descending"})
        if from_min or (way == "rise" and rise_last(k) == b - a + 1 and b >= L.threshold):
            out.append({"kind": "order", "get": GETTER, "at": f"{at}, 1, {a - 1}:{a + 1}",
                        "value": "strictly_descending" if way == "rise" else "strictly_ascending"})
    if peak_count(k) is not None:
        out.append({"kind": "places", "get": GETTER, "at": f"{at}, 1, {L.head_end}:{n}", "where": "peaks",
                    "count": peak_count(k)})
    if k in P.DIPS:
        a, b, level, count, shortest, longest = P.DIPS[k]
        out.append({"kind": "runs_below", "get": GETTER, "at": f"{at}, 1, {a}:{b + 1}", "level": level,
                    "count": count, "shortest": shortest, "longest": longest})
    if k in P.BROAD_MAXIMUM:
        # the one run above half the largest value near it
        a, b = P.BROAD_MAXIMUM[k]
        out.append({"kind": "runs_above", "get": GETTER, "at": f"{at}, 1, {a - 50}:{b + 50}", "level": 0.5 * L.largest[1],
                    "count": 1, "first": [50, 50 + b - a]})
    return out + _level_rules(L)


def _level_rules(L) -> list[dict]:
    """The levels of row 1: medians, smallest values, the highest peaks,
    the heights of a series' peaks and the stated ranges."""
    k = L.k
    g = GROUP[0] if k in GROUP else k
    at = f"[{k}]"
    out = []
    if k in P.MESH_MEDIANS:
        out.append({"kind": "median", "get": GETTER, "at": f"{at}, 1, {L.head_end + 1}:", "positive": True,
                    "value": P.MESH_MEDIANS[k]})
    if k in P.MESH_SMALLEST:
        c = P.MESH_SMALLEST[k]
        out.append({"kind": "smallest_positive", "get": GETTER, "at": f"{at}, 1, {L.head_end + 1}:",
                    "value": L.sigma[c], "index": c - L.head_end - 1})
    if k not in GROUPS["no_smallest"]:
        c = P.SMALLEST.get(k, 0)
        out.append({"kind": "smallest_positive", "get": GETTER, "at": f"{at}, 1, :", "value": L.sigma[c],
                    "index": c})
    if k in P.TOP_PEAKS:
        first = L.head_end + 1
        out.append({"kind": "highest_at", "get": GETTER, "at": f"{at}, 1, {first}:",
                    "indices": [c - first for c in P.TOP_PEAKS[k]]})
    if k in P.SERIES_MEDIANS:
        a, b, m = P.SERIES_MEDIANS[k]
        out.append({"kind": "median", "get": GETTER, "at": f"{at}, 1, {a}:{b + 1}", "value": m, "sig": 2})
    if k in SERIES_PEAKS:
        a, b, count, lowest, highest = SERIES_PEAKS[k]
        out.append({"kind": "peak_heights", "get": GETTER, "at": f"{at}, 1, {a}:{b + 1}", "at_least": lowest,
                    "count": count, "lowest": lowest, "highest": highest})
    for a, b, lo, hi in P.DESCRIBED_RANGES.get(g, []):
        bounds = {key: v for key, v in (("min", lo), ("max", hi)) if v is not None}
        out.append({"kind": "range", "get": GETTER, "at": f"{at}, 1, {a}:{b + 1}", **bounds})
    return out


# "About" a factor: within 5 % of it.
PEAK_NEIGHBOURS_TOLERANCE = 0.05
# The tables of the sparse group holding the fewest and the most columns
# between 4.45 and 7 eV above the threshold column.
SPARSE_EXTREMES = (11, 10)
# The most columns a sparse stretch of the sparse-runs group holds (the
# mesh around it holds a hundred and more per 1e14 s-1).
SPARSE_MAX = 32
# Bounds on the steps of the resonance mesh (s-1), by tables (first, last).
MESH_STEPS = [((0, 0), (5.4e10, 2.07953e14)), ((1, 9), (7e9, 1.7e14)), ((10, 17), (9e9, 1.91028e14))]
# The columns below the ionization frequency of the counted-peaks tables
# (one where not stated).
BELOW_IONIZATION = {11: 2, 14: 2, 18: 0}
# Tables whose widest log step below the last window is stated on its own,
# to +- LOG_STEP_SLACK.
OWN_LOG_STEP = {29: P.LOG_STEP_29}
LOG_STEP_SLACK = 0.005
# The factor of the narrow peak of the window-ratios tables over its
# neighbours where it is not NARROW_FACTOR: in 61 it is the table's largest
# value, its lower neighbour within 8 % of it.
BAND_PEAK_FACTOR = {61: 1.0}


def _steps(at: str, cols: str, lo: float | None, hi: float | None, **more) -> dict:
    """The falls of row 0 over `cols` between lo and hi (s-1): the steps of
    a descending row lie between -hi and -lo."""
    rule = {"kind": "extremes", "get": GETTER, "at": f"{at}, 0, {cols}", "take": "steps"}
    if hi is not None:
        rule["min"] = -hi
    if lo is not None:
        rule["max"] = -lo
    return {**rule, **more}


def _fall_rules(L) -> list[dict]:
    """The falls of row 0: the bounds on the steps of the resonance mesh,
    a table's stated falls, the medians over a dense series and the
    widest step."""
    k, at = L.k, f"[{L.k}]"
    out = []
    first = P.MESH_START.get(k, L.head_end + 1)
    for (a, b), (lo, hi) in MESH_STEPS:
        if a <= k <= b:
            out.append({"kind": "steps", "get": GETTER, "at": f"{at}, 0, {first}:", "min": -hi, "max": -lo})
    if k in STATED_FALLS:
        # Falls by stretch (least and widest exactly), the series' median
        # fall, and the last falls widening.
        falls = STATED_FALLS[k]
        out += [_steps(at, f"{a}:{b + 1}", lo, hi) for (a, b), (lo, hi) in falls["steps"].items()]
        a, b = falls["series"]
        out.append({"kind": "median", "get": GETTER, "at": f"{at}, 0, {a}:{b + 1}", "take": "steps",
                    "value": -falls["median"], "sig": 3})
        first, lo, hi = falls["widening"]
        out += [_steps(at, f"{first}:", lo, hi),
                {"kind": "order", "get": GETTER, "at": f"{at}, 0, {first}:", "take": "steps",
                 "value": "strictly_descending"}]
    g = GROUP[0] if k in GROUP else k
    if g in P.DENSE_SERIES:
        # Median falls between neighbours over the first and the last third
        # of the dense series (steps are negative: the row descends).
        for (a, b), (lo, hi) in zip(series_thirds(g), P.SERIES_STEP_MEDIANS):
            out.append({"kind": "median", "get": GETTER, "at": f"{at}, 0, {a}:{b + 1}", "take": "steps",
                        "min": -hi, "max": -lo})
    if k in GROUPS["counted_peaks"]:
        nu_i = photoionization.threshold(mg_i.I, mg_i.E_K[k])
        out.append({"kind": "count", "get": GETTER, "at": f"{at}, 0, :", "op": "<", "than": nu_i,
                    "count": BELOW_IONIZATION.get(k, 1)})
    if k == P.WIDEST_STEP[0]:
        c, step = P.WIDEST_STEP[1:]
        out.append({"kind": "equal", "get": GETTER, "at": f"{at}, 0, {c}:{c + 2}", "take": "steps",
                    "value": [-step]})
    return out


def _sparse_rules(L) -> list[dict]:
    """The sparse tables: their last falls, the columns of the sparse
    stretch, the peaks stated by their neighbours, the extremes next to the
    threshold and the columns placed by energy."""
    k, at = L.k, f"[{L.k}]"
    if k not in GROUPS["sparse"]:
        return []
    lo, hi = P.LAST_STEPS_EV
    out = [{"kind": "end_falls", "get": GETTER, "at": f"{at}, 0, :", "within": LAST_STRETCH_EV / P.H_EV_S,
            "min": lo / P.H_EV_S, "max": hi / P.H_EV_S}]
    t = L.nu[L.threshold]
    lo_ev, hi_ev = P.SPARSE_EV
    band = {"kind": "count_between", "get": GETTER, "at": f"{at}, 0, :", "lo": t + lo_ev / P.H_EV_S,
            "hi": t + hi_ev / P.H_EV_S}
    out.append({**band, "min": P.SPARSE_COLUMNS[0], "max": P.SPARSE_COLUMNS[1]})
    # the fewest and the most of those columns, each in one table
    out += [{**band, "min": n_cols, "max": n_cols} for n_cols, where in zip(P.SPARSE_COLUMNS, SPARSE_EXTREMES)
            if k == where]
    peaks = [[c, *f] for c, f in P.PEAK_NEIGHBOURS.get(k, {}).items()]
    if peaks:
        out.append({"kind": "neighbour_ratios", "get": GETTER, "at": f"{at}, 1, :", "peaks": peaks,
                    "tolerance": PEAK_NEIGHBOURS_TOLERANCE})
    if k in P.NEAR_THRESHOLD_RANGES:
        ev, places, lo, hi = P.NEAR_THRESHOLD_RANGES[k]
        out.append({"kind": "near_threshold_extremes", "get": GETTER, "at": at, "h": P.H_EV_S, "ev": ev,
                    "decimals": places, "min": lo, "max": hi})
    if k in P.COLUMN_EV:
        out.append({"kind": "energy_above_threshold", "get": GETTER, "at": at, "h": P.H_EV_S,
                    "columns": [list(x) for x in P.COLUMN_EV[k]]})
    return out


def _window_rules(L) -> list[dict]:
    """The meshes between and below the zero windows: the series on the
    meshes of their limits, the bounds on their falls, and the least and
    widest of them where stated."""
    k, at = L.k, f"[{L.k}]"
    out = []
    if k in GROUPS["series_lattice"]:
        out.append({"kind": "mesh_series", "get": GETTER, "at": at, "series": [list(x) for x in series_spans(L)],
                    "rydberg": R, "step": 0.01, "tol": P.MESH_TOL_41_50,
                    "except": {str(c): m for c, m in P.MESH_EXCEPT_41_50.get(k, {}).items()},
                    "most": P.MESH_WIDEST_41_50})
        if k == widest_series([e for e in ENTRIES if e in GROUPS["series_lattice"]])[0]:
            # the widest step of the group, in the series that skips most of its mesh
            out[-1]["largest"] = P.MESH_WIDEST_41_50
    if k in GROUPS["fall_bounds"]:
        lo, hi = P.MESH_STEPS_18_24
        out.append({"kind": "falling_steps", "get": GETTER, "at": f"{at}, 0, 78:", "min": lo, "max": hi})
        if k == P.MESH_LEAST_18_24:
            out.append(_steps(at, "78:", lo, None))
        if k == widest_fall_table():
            out.append(_steps(at, "78:", None, hi))
    if k in GROUPS["window_falls"]:
        lo, hi = P.MESH_STEPS_33_40
        a = P.MESH_START.get(k, 78)
        out.append({"kind": "falling_steps", "get": GETTER, "at": f"{at}, 0, {a}:{L.threshold}", "min": lo, "max": hi})
        # the least or the widest fall of the group
        if k == P.MESH_STEP_EXTREMES_33_40["least"]:
            out.append({"kind": "equal", "get": GETTER, "at": f"{at}, 0, {a}:{a + 2}", "take": "steps", "value": [-lo]})
        elif k == P.MESH_STEP_EXTREMES_33_40["widest"]:
            out.append(_steps(at, f"{a}:{L.threshold + 1}", None, hi, sig=2))
    if k in GROUPS["window_ratios"]:
        lo, hi = P.MESH_RATIOS_50_63
        w = L.windows[0][0] + 3
        out.append({"kind": "falling_steps", "get": GETTER, "at": f"{at}, 0, {w}:{L.threshold + 1}",
                    "relative": True, "min": lo, "max": hi})
        if k == widest_ratio()[0]:
            # the widest of those factors, to its seven written digits
            half = 0.5e-6
            out.append({"kind": "largest_log_step", "get": GETTER, "at": f"{at}, 0, {w}:{L.threshold + 1}",
                        "min": math.log(1.0 + hi - half), "max": math.log(1.0 + hi + half)})
        # the narrow peak between the two bands' edges
        out.append({"kind": "peak_in_band", "get": GETTER, "at": at, "band": list(P.NARROW_PEAK_BAND),
                    "factor": BAND_PEAK_FACTOR.get(k, NARROW_FACTOR)})
    if k == SMALLEST_RATIO_TABLE:
        # the smallest factor between neighbours of the window-ratios tables after window 1
        lo, hi = smallest_ratio_span(P.MESH_SMALLEST_RATIO_50_63)
        w = L.windows[0][0] + 3
        out.append({"kind": "smallest_log_step", "get": GETTER, "at": f"{at}, 0, {w}:{L.threshold + 1}",
                    "min": math.log(lo), "max": math.log(hi)})
    return out


def _log_step_rules(L) -> list[dict]:
    """The spacing of the mesh in ln nu: the strides of the near-threshold
    grid, the widest step below the last window, the narrowest step and the
    sparse stretch."""
    k, at = L.k, f"[{L.k}]"
    out = []
    if k in P.NEAR_THRESHOLD_STRIDES[1]:
        # the long stretch of every second or third grid point above the
        # lowest ones (after the one wider step that sets the widest step)
        near = near_threshold(L)
        out.append({"kind": "grid_strides", "get": GETTER, "at": at, "base": L.base, "from": near[1],
                    "to": near[-1], "strides": list(P.NEAR_THRESHOLD_STRIDES[0]),
                    **{x: GRID[x] for x in ("rydberg", "offset", "n_max", "first", "step", "j_max", "tol")}})
    if k in GROUPS["coarse_windows"]:
        own = OWN_LOG_STEP.get(k)
        lo, hi = (own - LOG_STEP_SLACK, own + LOG_STEP_SLACK) if own else P.LOG_STEP_BELOW_WINDOWS
        w = L.windows[-1][0] + 3
        out.append({"kind": "largest_log_step", "get": GETTER, "at": f"{at}, 0, {w}:{L.threshold + 1}",
                    "min": lo, "max": hi})
    if k in P.NARROWEST_LOG_STEP:
        a, b = narrow_span(L)
        want = P.NARROWEST_LOG_STEP[k]
        out.append({"kind": "smallest_log_step", "get": GETTER, "at": f"{at}, 0, {a}:{b + 1}",
                    "min": want / ABOUT, "max": want * ABOUT})
        if k in GROUPS["coarse_ends"]:
            lo, hi = P.COARSE_LOG_STEP_51_63
            out.append({"kind": "largest_log_step", "get": GETTER, "at": f"{at}, 0, {a}:{b + 1}", "min": lo, "max": hi})
    if k in GROUPS["sparse_runs"]:
        lo, hi = P.SPARSE_STRETCH_20_34
        out.append({"kind": "count_between", "get": GETTER, "at": f"{at}, 0, :", "lo": lo, "hi": hi, "min": 1,
                    "max": SPARSE_MAX})
    return out


def _constraints() -> list[dict]:
    out = [{"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, P.N_COLUMNS.get(k, 0)]} for k in range(K)]
    for k in ENTRIES:
        out += _table_rules(k)
    out += [
        {"kind": "distinct_tables", "get": GETTER, "groups": [GROUP]},
        # One column stands in two tables: the last of 61, the first of 51;
        # and no two tables share more than three frequencies.
        {"kind": "shared_values", "get": GETTER, "row": "columns", "tables": SINGLE,
         "values": [tuple(P.TELLING_STRAY_LAST[61][P.N_COLUMNS[61] - 1])]},
        {"kind": "shared_values", "get": GETTER, "row": 0, "tables": SINGLE, "max": 3},
        {"kind": "shared_runs", "get": GETTER, "tables": [k for k in ENTRIES if k in GROUPS["sparse_runs"]], "others": SINGLE,
         "max": P.SHARED_RUN_20_34},
    ] + [
        {"kind": "shared_offsets", "get": GETTER, "tables": entries, "partners": partners,
         "spans": {str(k): v for k, v in spans.items()}, "tol": P.SHARED_OFFSET_TOL, "min": lo, "max": hi}
        for entries, partners, spans, (lo, hi) in share_groups({k: table_layout(k) for k in SINGLE})
    ] + [
        {"kind": "rydberg_grid", "get": GETTER, "bases": {str(k): table_layout(k).base for k in ENTRIES},
         "count": P.GRID_COLUMNS, **GRID},
        {"kind": "rydberg_grid", "get": GETTER, "bases": {str(k): table_layout(k).base for k in ENTRIES if k in GROUPS["grid_count"]},
         "count": P.GRID_COLUMNS_0_17, **GRID},
        {"kind": "readonly", "get": GETTER},
    ]
    return out


CONSTRAINTS = _constraints()
