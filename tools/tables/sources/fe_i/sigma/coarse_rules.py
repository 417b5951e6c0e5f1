"""Fe I photoionization cross sections, the tables of the coarse grid: their
rules, as rule records on the getter: per table (its printed values, row
0 on its decimal grid and the tallies of its steps, the peak count, the
shape statements the model builds in) and over the tables of a range or
a description.
"""
from __future__ import annotations

import functools

from tables.checks.cross_sections import whole
from tables.sources.fe_i.printed import sigma_coarse as TALLY
from tables.sources.fe_i.printed import sigma_grid as GRID
from tables.sources.fe_i.printed import sigma_tables as TAB
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.coarse_grid import (
    ACROSS, CATALOGUE, DIGITS, E15, ENTRIES, GETTER, SIGMA_DIGITS, STEP, _in_range, _range_of, departures, offset,
    printed, section_entries, thresholds)
from tables.sources.fe_i.sigma.coarse_model import (FEWER_PEAKS, LISTED_RUNS, NOT_PEAK_LARGEST, PEAK_COUNTS,
                                                     STEEPEST_TENFOLD, TRIPLETS, _pins, features)


# The step across 1e15 s-1 (rounded to four digits): its bounds by
# description (those by range of terms: ACROSS), its value where one is
# stated, and the stored steps below and above it.
ACROSS_BY_DESCRIPTION = {
    "Fe I cross-section tables of fifteen excited terms": (3.286e12, 3.295e12),
    "Fe I photoionization tables of twenty-seven terms": (3.285e12, 3.294e12),
    "Photoionization tables of nine Fe I terms": (3.284e12, 3.295e12),
    "Fe I photoionization tables of terms 57, 91, 106, 119, 128, 141, 147 and 149": GRID.CROSSING_STEP_EIGHT,
}
ACROSS_VALUE = {145: 3.284e12, 114: 3.295e12, 103: 3.29e12, 156: 3.29e12, 102: 3.29e12, 90: 3.286e12}
STEPS_BELOW = [3.289e12, 3.29e12]
STEPS_ABOVE = [3.28e12, 3.29e12, 3.3e12]


@functools.cache
def across(k: int) -> tuple[float, float]:
    """The bounds of entry k's step across 1e15 s-1 that every description of it allows."""
    if k in ACROSS_VALUE:
        return ACROSS_VALUE[k], ACROSS_VALUE[k]
    lo, hi = ACROSS[_range_of(k)]
    for title, (a, b) in ACROSS_BY_DESCRIPTION.items():
        if k in section_entries(title):
            lo, hi = max(lo, a), min(hi, b)
    return lo, hi


def _at(k: int, row: int, cols) -> str:
    if isinstance(cols, (list, tuple)):
        cols = "[" + ", ".join(str(c) for c in cols) + "]"
    return f"[{k}], {row}, {cols}"


def _entry_rules(k: int) -> list[dict]:
    G, info, pins = GETTER, printed()[k], _pins(k)
    n = CATALOGUE[k][0]
    nu_cols = sorted(info["nu"])
    (c_big, v_big), small = info["largest"], info["smallest"]
    extremes = {"kind": "range", "get": G, "at": _at(k, 1, ":"), "min": GRID.COARSE_SIGMA[0],
                "max": v_big, "max_at": [[c_big]]}
    if small is not None:
        extremes.update(min=small[1], min_at=[[small[0]]])
    out = [
        {"kind": "shape", "get": G, "at": f"[{k}]", "value": [2, n]},
        {"kind": "equal", "get": G, "at": _at(k, 0, nu_cols), "value": [info["nu"][c] for c in nu_cols]},
        {"kind": "equal", "get": G, "at": _at(k, 1, sorted(pins)), "value": [pins[c] for c in sorted(pins)]},
        {"kind": "order", "get": G, "at": _at(k, 0, ":"), "value": "strictly_ascending"},
        {"kind": "range", "get": G, "at": _at(k, 0, ":"), "min": GRID.COARSE_FIRST[0], "max": GRID.COARSE_LAST[1]},
        {"kind": "sig_digits", "get": G, "at": _at(k, 0, ":"), "max": GRID.COARSE_DIGITS[0]},
        {"kind": "sig_digits", "get": G, "at": _at(k, 1, ":"), "max": SIGMA_DIGITS},
        extremes,
        {"kind": "decimal_grid", "get": G, "at": _at(k, 0, ":"), "offset": str(offset(k)), "step": str(STEP),
         "digits": list(DIGITS), "departures": {str(c): v for c, v in departures(k).items()}},
        {"kind": "stored_steps", "get": G, "at": _at(k, 0, ":"), "edge": E15, "below": STEPS_BELOW,
         "above": STEPS_ABOVE, "across": list(across(k))},
    ]
    peaks = {"kind": "median_peaks", "get": G, "at": _at(k, 1, ":"), "window": GRID.PEAK_WINDOW,
             "factor": GRID.PEAK_FACTOR, "largest": k not in NOT_PEAK_LARGEST}
    f = features(k)
    if "peak_spans" in f:
        peaks.update(within=[list(x) for x in f["peak_spans"]], include=list(f["resonances"]))
    if info["peaks"] is not None:
        peaks["count"] = info["peaks"]
    elif k in PEAK_COUNTS:
        peaks["count"] = PEAK_COUNTS[k]
    else:
        peaks.update(min=FEWER_PEAKS[0], max=FEWER_PEAKS[1])
    out.append(peaks)
    return out


# Row-0 tallies of the descriptions.
NAIVE_MISMATCH = {38: GRID.NAIVE_MISMATCH_38_68, 129: GRID.NAIVE_MISMATCH_129_156}
SHORT_VALUES = {102: 97, 90: 105}            # values written with fewer than six digits
ALTERNATING = [(3.28e12,), (3.28e12, 3.3e12, 3.28e12), (3.28e12, 3.3e12, 3.28e12, 3.3e12, 3.28e12),
               (3.28e12, 3.3e12, 3.28e12, 3.3e12, 3.28e12, 3.3e12, 3.28e12)]
GROUP_OF_THREE = (3.28e12, 3.3e12, 3.28e12)
MILLIRYDBERG_PAIR = {90: True, 102: False}   # whether the entry has exactly one group of three
NEAR_THRESHOLD_EV = 0.4e-3                   # no column of 69-101 this close to its threshold
NEAR_THRESHOLD_RANGE = 69
# The ranges of terms (by first term) whose tables fit the common step to
# the stated units, None for all of them.
STEP_FITS = ((None, GRID.COARSE_FIT_UNITS), (38, GRID.COARSE_FIT_UNITS_38_68), (129, GRID.COARSE_FIT_UNITS_129_156))
# Tables that share no frequency: the last range without one member of each
# sharing pair (SHARED_PAIRS), the range of terms 102 to 128, and the two
# pairs across the sharing pairs.
UNSHARED = {"late_without": ((139, 146), (147, 149)), "pairs": ((139, 149), (146, 147))}
LATE_RANGE = 129
# Two tables whose grids stand the stated distance apart over the stated columns.
OFFSET_PAIR = (42, 52)
# The range of terms 102 to 128, whose descriptions state the spread of
# row 1 and the widths of the peaks, and the digits of the spreads stated
# for single tables (None: a bound, "less than").
MIDDLE_RANGE = 102
SPREAD_DIGITS = {113: None, 118: 3, 127: 2}
SHARED_PAIRS = {(147, 139): GRID.SHARED_FREQUENCIES[(147, 139)], (149, 146): GRID.SHARED_FREQUENCIES[(149, 146)]}


def _below_counts() -> dict[int, int]:
    """Leading columns below the threshold, by entry, as the descriptions count them."""
    out = dict(TALLY.BELOW_THRESHOLD)
    for sec in TAB.SECTIONS:
        for t in sec["tables"]:
            if "Columns below threshold" in t["header"]:
                j = t["header"].index("Columns below threshold")
                for r in t["rows"]:
                    if out.setdefault(r[0], r[j]) != r[j]:
                        raise ValueError(f"entry {r[0]}: columns below threshold printed as {out[r[0]]} and {r[j]}")
    return out


def _row0_rules(k: int) -> list[dict]:
    G, at, out = GETTER, _at(k, 0, ":"), []
    start = _range_of(k)
    if start in NAIVE_MISMATCH:
        lo, hi = NAIVE_MISMATCH[start]
        out.append({"kind": "grid_mismatch", "get": G, "at": at, "step": str(GRID.COARSE_STEP), "min": lo, "max": hi})
    if k in GRID.SHARES:
        out.append({"kind": "grid_mismatch", "get": G, "at": at, "step": str(GRID.STEP_THREE), "share": GRID.SHARES[k]})
    if k in GRID.FIFTEEN_EXCITED:
        lo, hi = GRID.LEAST_SQUARES_MISSES
        out.append({"kind": "least_squares_misses", "get": G, "at": at, "min": lo, "max": hi,
                    "line": [GRID.COARSE_STEP, GRID.LINE_TOLERANCE]})
    if k in SHORT_VALUES:
        out.append({"kind": "short_values", "get": G, "at": at, "digits": 6, "count": SHORT_VALUES[k]})
    if k in MILLIRYDBERG_PAIR:
        rule = {"kind": "step_groups", "get": G, "at": at, "edge": E15, "regular": 3.29e12,
                "patterns": [ALTERNATING[2], GROUP_OF_THREE], "apart": [49, 51]}
        if MILLIRYDBERG_PAIR[k]:
            rule["once"] = GROUP_OF_THREE
        out.append(rule)
    if k in GRID.RULE_ORDER:
        lo, hi = GRID.ALTERNATING_RUNS
        out.append({"kind": "step_groups", "get": G, "at": at, "edge": E15, "regular": 3.29e12,
                    "patterns": ALTERNATING, "min": lo, "max": hi, "apart": list(GRID.ALTERNATING_RUN_SPACING)})
    below = _below_counts()
    if k in below:
        out.append({"kind": "count", "get": G, "at": at, "op": "<", "than": thresholds()[k], "count": below[k]})
        if _range_of(k) == NEAR_THRESHOLD_RANGE:
            d = NEAR_THRESHOLD_EV / GRID.H
            out += [{"kind": "count", "get": G, "at": at, "op": "<", "than": thresholds()[k] + s * d,
                     "count": below[k]} for s in (-1, 1)]
    return out


def _list_rules() -> list[dict]:
    G, out = GETTER, []
    for (a, b), n in SHARED_PAIRS.items():
        out.append({"kind": "shared_values", "get": G, "tables": [a, b], "row": 0, "count": n})
    late = _in_range(LATE_RANGE)
    pairs = [x for p in SHARED_PAIRS for x in p]
    groups = [[k for k in late if k not in but] for but in UNSHARED["late_without"]]
    groups += [list(p) for p in UNSHARED["pairs"]] + [_in_range(MIDDLE_RANGE)]
    out += [{"kind": "shared_values", "get": G, "tables": t, "row": 0, "max": 0} for t in groups]
    assert set(pairs) <= set(late)
    d, cols, tol = GRID.OFFSET_42_52
    out.append({"kind": "grid_offsets", "get": G, "tables": list(OFFSET_PAIR), "columns": cols, "min": d - tol,
                "max": d + tol})
    for (a, b), (lo, hi) in GRID.OFFSETS_122_124_127.items():
        first, second = (a, b) if CATALOGUE[a][1] > CATALOGUE[b][1] else (b, a)
        out.append({"kind": "grid_offsets", "get": G, "tables": [first, second], "min": lo, "max": hi})
    step = str(whole(GRID.COARSE_STEP))
    for start, units in STEP_FITS:
        tables = list(ENTRIES) if start is None else _in_range(start)
        out.append({"kind": "common_step_fit", "get": G, "tables": tables, "step": step, "max": units})
    for k, steps in GRID.START_STEPS_ABOVE_148.items():
        half = 0.0005 * GRID.STEP_THREE
        out.append({"kind": "grid_offsets", "get": G, "tables": [k, 148], "columns": 1,
                    "min": steps * GRID.STEP_THREE - half, "max": steps * GRID.STEP_THREE + half})
    return out


def _feature_rules(k: int) -> list[dict]:
    """The shape statements of entry k (see features) as rules on row 1."""
    f = features(k)
    return (_peak_rules(k, f) + _neighbour_rules(k, f) + _value_rules(k, f) + _stretch_rules(k, f)
            + _range_rules(k, f))


def _peak_rules(k: int, f: dict) -> list[dict]:
    """Where the peaks, local maxima and broad peaks stand; the stated
    extremes and largest values of a stretch; the bands."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    for c in f["spikes"]:
        out.append({"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 10.0, "index": c})
    out += [{"kind": "places", "get": G, "at": row, "where": "peaks", "index": c} for c in f["maxima"]]
    out += [{"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 2.0, "index": c}
            for c in f.get("narrow", [])]
    out += [{"kind": "longest_stretch", "get": G, "at": row, "level": level, "first": a, "last": b}
            for level, a, b in f.get("runs", [])]
    for key, bound in (("caps", "max"), ("floors", "min")):
        out += [{"kind": "extremes", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), bound: v}
                for a, b, v in f.get(key, [])]
    if "top" in f:
        count, a, b = f["top"]
        out.append({"kind": "largest_within", "get": G, "at": row, "count": count, "first": a, "last": b})
    if "local_maxima_from" in f:                    # a smooth stretch and its local maxima
        a = f["local_maxima_from"]
        out.append({"kind": "places", "get": G, "at": _at(k, 1, f"{a}:"), "where": "peaks",
                    "indices": [c - a for c in f["maxima"] if c > a]})
    for a, b, lo, hi, exact in f.get("bands", []):
        out.append({"kind": "extremes" if exact else "range", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"),
                    **said.bounded(lo, hi)})
    if f.get("no_spike"):
        out.append({"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 10.0, "count": 0})
    return out


def _neighbour_rules(k: int, f: dict) -> list[dict]:
    """The factors between neighbours: smooth rows, the steepest step, the
    steep steps, the jump at column 19 and the steep rises."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    if "smooth" in f:
        out.append({"kind": "neighbour_ratio", "get": G, "at": row, "max": f["smooth"]})
    if "steepest" in f:
        out.append({"kind": "neighbour_ratio", "get": G, "at": row, "where": f["steepest"]})
    if "steep" in f:
        out.append({"kind": "factor_steps", "get": G, "at": row, "factor": f["steep"][0], "count": f["steep"][1]})
    if "jump" in f:
        lo = f.get("jump_factor", f["jump"][0])
        rule = {"kind": "step_factor", "get": G, "at": row, "cols": [18, 19], "min": 10.0}
        if "jump_factor" in f:
            sig = 2 if lo < 100 else 3
            rule = {**rule, "sig": sig, "min": lo, "max": lo}
        out.append(rule)
    if "rises" in f:
        cols, factor = f["rises"]
        out += [{"kind": "step_factor", "get": G, "at": row, "cols": [c - 1, c], "min": factor} for c in cols]
    return out


def _value_rules(k: int, f: dict) -> list[dict]:
    """Equal neighbours and runs, the second largest and smallest values,
    the ordered and calm stretches."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    if "equal_pairs" in f:
        out.append({"kind": "count", "get": G, "at": row, "take": "steps", "op": "==", "than": 0.0,
                    "count": f["equal_pairs"]})
    if "max_run" in f:
        out.append({"kind": "longest_run", "get": G, "at": row, "max": f["max_run"]})
    if "long_runs" in f:
        out.append({"kind": "long_runs", "get": G, "at": row, "runs": f["long_runs"]})
    for key, op in (("second", ">"), ("second_smallest", "<")):
        if key in f:
            out += [{"kind": "count", "get": G, "at": row, "op": op, "than": f[key], "count": 1},
                    {"kind": "count", "get": G, "at": row, "op": "==", "than": f[key], "count": 1}]
    if f.get("orders"):
        out.append({"kind": "order", "get": G, "at": row, "orders": [list(o) for o in f["orders"]]})
    for a, b, rise in f.get("calm", []):
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), "signed": True,
                    "max": rise})
    return out


def _stretch_rules(k: int, f: dict) -> list[dict]:
    """Counts above and below a value, within a stretch or over the row;
    the peaks a hundred times their neighbours, equal pairs, the column
    past a bound, the last step, runs of three and the small peaks."""
    G, out, row, n = GETTER, [], _at(k, 1, ":"), CATALOGUE[k][0]
    for key, op in (("above", ">="), ("below", "<")):
        for v, count, span, only in f.get(key, []):
            a, b = span if span else (0, n - 1)
            if count is not None:
                out.append({"kind": "count", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), "op": op, "than": v,
                            "count": count})
            if only and count is not None:
                out.append({"kind": "count", "get": G, "at": row, "op": op, "than": v, "count": count})
            elif only:
                bound = {"min": v} if key == "below" else {"max": v}
                out += [{"kind": "range", "get": G, "at": _at(k, 1, sl), **bound}
                        for sl, size in ((f"0:{a}", a), (f"{b + 1}:", n - b - 1)) if size > 0]
    for c in f.get("spikes100", []):
        out.append({"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 100.0, "index": c})
    for a, b in f.get("equal", []):
        out.append({"kind": "order", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), "value": "constant"})
    if "exceeds" in f:
        c, v = f["exceeds"]
        out += [{"kind": "range", "get": G, "at": _at(k, 1, f"0:{c}"), "max": v},
                {"kind": "count", "get": G, "at": _at(k, 1, [c]), "op": ">", "than": v, "count": 1}]
    if k in GRID.RULE_ORDER:
        out.append({"kind": "order", "get": G, "at": _at(k, 1, f"{n - 2}:"),
                    "value": "strictly_ascending" if k in TALLY.LAST_RISES else "strictly_descending"})
    if "run3" in f:
        out.append({"kind": "longest_equal_run", "get": G, "at": row, "length": 3})
    if "small_peaks" in f:
        cols, factor, last = f["small_peaks"]
        out.append({"kind": "places", "get": G, "at": _at(k, 1, f"0:{last + 2}"), "where": "peaks",
                    "factor": factor, "indices": list(cols)})
    if "hump" in f:
        a, b = f["hump"]
        out.append({"kind": "longest_stretch", "get": G, "at": row, "level": TALLY.HUMP_LEVEL, "first": a, "last": b})
        g, end, factor = f["gentle"]
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, 1, f"{g}:"), "max": factor, "strict": True})
    return out


def _range_rules(k: int, f: dict) -> list[dict]:
    """What the descriptions of a range or a family of tables state: a
    spike in each, the first frequency's window above the threshold, a
    resonance in the band or none, the spread of the row and the most
    tenfold steps."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    if k in section_entries(LISTED_RUNS) and k not in TALLY.NO_SPIKE:
        out.append({"kind": "spike_count", "get": G, "at": row, "factor": 10.0, "min": 1})
    for title, (lo, hi) in TALLY.FIRST_ENERGY_WINDOWS.items():
        if k in section_entries(title):
            th, half = thresholds()[k], 0.5 * 10.0 ** -len(repr(hi).split(".")[1])   # the bounds as printed
            out.append({"kind": "range", "get": G, "at": _at(k, 0, 0), "min": th + (lo - half) / GRID.H,
                        "max": th + (hi + half) / GRID.H})
    if "band_peak" in f:
        out.append({"kind": "band_peak", "get": G, "at": f"[{k}]", "band": list(TALLY.BAND_PEAK),
                    "present": f["band_peak"], "window": GRID.PEAK_WINDOW, "factor": GRID.PEAK_FACTOR})
    if _range_of(k) == MIDDLE_RANGE:
        lo, hi = TALLY.SPREAD_102_128
        out.append({"kind": "spread", "get": G, "at": row, "min": lo, "max": hi, "sig": 3})
    if k in GRID.FIFTEEN_EXCITED and k not in TALLY.STEEP_STEPS:
        out.append({"kind": "factor_steps", "get": G, "at": row, "factor": 10.0, "max": STEEPEST_TENFOLD})
    if k in TALLY.SPREAD:                           # "less than 103 times"; the two ends of 102-128's range
        v, sig = TALLY.SPREAD[k], SPREAD_DIGITS[k]
        out.append({"kind": "spread", "get": G, "at": row, "max": v} if sig is None else
                   {"kind": "spread", "get": G, "at": row, "min": v, "max": v, "sig": sig})
    return out


def _list_shape_rules() -> list[dict]:
    lo, hi, share = TALLY.EIGHT_BAND
    out = [{"kind": "band_share", "get": GETTER, "tables": list(GRID.RULE_ORDER), "lo": lo, "hi": hi, "share": share}]
    out.append({"kind": "highest_spike", "get": GETTER, "tables": list(GRID.NINE_TERMS), "sig": 2,
                "value": TALLY.HIGHEST_SPIKE})
    lo, hi, mode = TALLY.PEAK_WIDTHS_102_128
    out.append({"kind": "peak_widths", "get": GETTER, "tables": _in_range(MIDDLE_RANGE),
                "window": GRID.PEAK_WINDOW, "factor": GRID.PEAK_FACTOR, "min": lo, "max": hi, "mode": mode})
    out.append({"kind": "never_monotone", "get": GETTER, "tables": list(TALLY.HUMPS),
                "columns": TALLY.NOT_MONOTONE_LAST})
    for col, n in TALLY.QUINTET_MAXIMA.items():
        out.append({"kind": "column_maxima", "get": GETTER, "tables": list(TALLY.QUINTETS), "column": col, "count": n})
    for col, n in TALLY.TRIPLET_MAXIMA.items():
        out.append({"kind": "column_maxima", "get": GETTER, "tables": TRIPLETS, "column": col, "count": n})
    return out


@functools.cache
def _constraints() -> tuple:
    out = []
    for k in ENTRIES:
        out += _entry_rules(k) + _row0_rules(k) + _feature_rules(k) + said.rules(k)
    return tuple(out + _list_rules() + _list_shape_rules())


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return list(_constraints())
