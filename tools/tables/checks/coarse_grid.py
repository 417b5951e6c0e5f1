"""Kinds about cross-section tables on an even frequency grid written to a
few significant digits: the exact decimal rule a row 0 follows, how often a
plain rounded progression misses it, the stored steps on either side of a
change of resolution, the offsets between the grids of two tables, and the
resonance peaks of row 1 measured against their local median.

Frequencies are whole numbers of s-1 between 1e14 and 1e16 here, so the
decimal arithmetic is done on Python integers (exact, ties to even).
"""
from __future__ import annotations

import functools
from decimal import Decimal

import numpy as np

from tables import shapes
from tables.checks import check, count_within, longest_run


def round_int(v: int, digits: int) -> int:
    """A positive integer rounded to `digits` significant digits, ties to even."""
    unit = 10 ** max(len(str(v)) - digits, 0)
    q, r = divmod(v, unit)
    if 2 * r > unit or (2 * r == unit and q % 2):
        q += 1
    return q * unit


def whole(x: float) -> int:
    """The exact integer a stored frequency (a whole number of s-1) holds."""
    return int(Decimal(repr(float(x))))


@functools.lru_cache(maxsize=256)
def decimal_grid(offset: int, step: int, n: int, digits=(7, 6)) -> tuple[int, ...]:
    """offset + step * c for c = 0 .. n-1, rounded to each of `digits` in turn."""
    out = []
    for c in range(n):
        v = offset + step * c
        for d in digits:
            v = round_int(v, d)
        out.append(v)
    return tuple(out)


def median_peaks(row, window: int = 41, factor: float = 10.0) -> list[int]:
    """Columns, neither first nor last, above the one before, not below the
    one after, and at least `factor` times the median of the `window`
    columns centred on them (fewer near the ends)."""
    a = np.asarray(row, dtype=float).ravel()
    n, half = a.size, window // 2
    if n < 3:
        return []
    med = np.empty(n)
    if n >= window:
        med[half:n - half] = np.median(np.lib.stride_tricks.sliding_window_view(a, window), axis=1)
    vals = a.tolist()
    for j in sorted(set(range(min(half, n))) | set(range(max(n - half, 0), n))):
        w = sorted(vals[max(0, j - half): j + half + 1])
        med[j] = 0.5 * (w[(len(w) - 1) // 2] + w[len(w) // 2])
    hit = (a[1:-1] > a[:-2]) & (a[1:-1] >= a[2:]) & (a[1:-1] >= factor * med[1:-1])
    return (np.flatnonzero(hit) + 1).tolist()


def _peaks_of(row, c) -> list[int]:
    """median_peaks of a row with the "window" and "factor" of a rule (41 and 10 by default)."""
    return median_peaks(row, c.get("window", 41), c.get("factor", 10.0))


def spike_ratio(a, j: int) -> float:
    """The value at column j of a row over the larger of its two neighbours."""
    return a[j] / max(a[j - 1], a[j + 1])


def spike_ratios(row) -> np.ndarray:
    """spike_ratio of every inner column of a row, at once."""
    a = np.asarray(row, dtype=float)
    return a[1:-1] / np.maximum(a[:-2], a[2:])


def _int(text) -> int:
    return int(Decimal(str(text)))


@check("decimal_grid", rowwise=True)
def _decimal_grid(v, c):
    """Every value equals "offset" + "step" x column, computed exactly in
    decimal and rounded to each of "digits" significant digits in turn (ties
    to even), except at the "departures" ({column: value}), which hold their
    value instead."""
    a = np.asarray(v, dtype=float).ravel()
    want = list(decimal_grid(_int(c["offset"]), _int(c["step"]), a.size, tuple(c.get("digits", (7, 6)))))
    for col, x in c.get("departures", {}).items():
        want[int(col)] = whole(x)
    bad = [j for j, x in enumerate(a.tolist()) if whole(x) != want[j]]
    return [f"columns {bad[:8]} off the grid ({len(bad)} in all)"] if bad else []


@check("grid_mismatch", rowwise=True)
def _grid_mismatch(v, c):
    """The columns where the first value plus "step" x column, rounded once to
    "digits" (default 6) significant digits, differs from the stored value:
    their number is "count" or lies within ["min", "max"]; "share" is the per
    cent of columns that agree, to one decimal; each difference is one unit
    of the last kept digit."""
    a = [whole(x) for x in np.asarray(v, dtype=float).ravel().tolist()]
    digits, step = c.get("digits", 6), _int(c["step"])
    miss = []
    for j, x in enumerate(a):
        g = round_int(a[0] + step * j, digits)
        if g != x:
            miss.append(j)
            if abs(g - x) != 10 ** (len(str(g)) - digits):
                return [f"column {j}: {x} lies {abs(g - x)} from the progression"]
    n, out = len(miss), []
    out += count_within(n, c, "columns off the progression")
    if "share" in c and round(100.0 * (len(a) - n) / len(a), 1) != c["share"]:
        out.append(f"{100.0 * (len(a) - n) / len(a):.2f} % on the progression, expected {c['share']}")
    return out


@check("least_squares_misses", rowwise=True)
def _least_squares_misses(v, c):
    """The least-squares straight line through the values against the column,
    each point written to "digits" (default 6) significant digits, misses
    the stored value in ["min", "max"] columns; with "line" [step, tol],
    every value lies within tol of the first value plus step x column."""
    a = np.asarray(v, dtype=float).ravel()
    col = np.arange(a.size)
    fit = np.polyval(np.polyfit(col, a, 1), col)
    stored = [whole(x) for x in a.tolist()]
    n = sum(round_int(int(round(f)), c.get("digits", 6)) != x for f, x in zip(fit.tolist(), stored))
    out = [] if c["min"] <= n <= c["max"] else [f"least-squares line misses {n} columns"]
    if "line" in c:
        step, tol = c["line"]
        d = np.abs(a - (a[0] + step * col)).max()
        if d > tol:
            out.append(f"a value lies {d:.4g} from the line")
    return out


@check("stored_steps", rowwise=True)
def _stored_steps(v, c):
    """Steps of the values rounded to "sig" (default 4) significant digits:
    between two values below "edge" each is one of "below", between two at
    or above it one of "above", and the one step across it within "across"
    ([lo, hi])."""
    a = np.asarray(v, dtype=float).ravel()
    sig, edge = c.get("sig", 4), c["edge"]
    below, above = set(c.get("below", [])), set(c.get("above", []))
    out = []
    for j in range(a.size - 1):
        s = shapes.round_sig(a[j + 1] - a[j], sig)
        if a[j + 1] < edge and "below" in c and s not in below:
            out.append(f"step {s} after column {j}")
        elif a[j] >= edge and "above" in c and s not in above:
            out.append(f"step {s} after column {j}")
        elif a[j] < edge <= a[j + 1] and "across" in c and not c["across"][0] <= s <= c["across"][1]:
            out.append(f"step {s} across {edge} after column {j}")
    return out[:5]


@check("grid_offsets")
def _grid_offsets(v, c):
    """On the list: row 0 of entry "tables"[0] minus row 0 of entry
    "tables"[1], column by column over the first "columns" columns (default
    all of the shorter), lies within ["min", "max"] at every column."""
    a, b = (np.asarray(v[k], dtype=float)[0] for k in c["tables"])
    n = c.get("columns", min(a.size, b.size))
    d = a[:n] - b[:n]
    out = []
    if d.min() < c["min"] or d.max() > c["max"]:
        out.append(f"offsets {d.min():.6g} to {d.max():.6g} outside [{c['min']}, {c['max']}]")
    return out


@check("median_peaks", rowwise=True)
def _median_peaks(v, c):
    """Peaks of a row: columns, neither first nor last, above the one
    before, not below the one after and at least "factor" (default 10) times
    the median of the "window" (default 41) columns centred on them (fewer
    near the ends): their number is "count" or lies within ["min", "max"];
    the columns "include" are among them; none stands outside the column
    spans "within" ([first, last] each); "largest" true or false: the
    row's largest value is or is not one of them."""
    a = np.asarray(v, dtype=float).ravel()
    got = _peaks_of(a, c)
    n, out = len(got), []
    out += count_within(n, c, f"peaks (at {got[:12]})")
    missing = sorted(set(c.get("include", [])) - set(got))
    if missing:
        out.append(f"no peak at columns {missing}")
    outside = [j for j in got if not any(lo <= j <= hi for lo, hi in c.get("within", [[0, a.size]]))]
    if outside:
        out.append(f"peaks at columns {outside[:8]} outside {c['within']}")
    if "largest" in c and (int(np.argmax(a)) in got) != c["largest"]:
        out.append(f"the largest value is{'' if c['largest'] else ' not'} to be a peak")
    return out


@check("short_values", rowwise=True)
def _short_values(v, c):
    """The number of values written with fewer than "digits" significant
    digits (trailing zeros dropped) is "count"."""
    n = sum(len(repr(float(x)).split("e")[0].replace(".", "").lstrip("0").rstrip("0")) < c["digits"]
            for x in np.asarray(v, dtype=float).ravel().tolist())
    return [] if n == c["count"] else [f"{n} values with fewer than {c['digits']} digits, expected {c['count']}"]


@check("step_groups", rowwise=True)
def _step_groups(v, c):
    """Steps from "edge" on, rounded to "sig" (default 3) significant digits:
    the runs of steps other than "regular" are each one of "patterns", their
    number lies within ["min", "max"], "once" (a pattern) occurs in exactly
    one run, and consecutive runs start "apart" ([lo, hi]) columns apart."""
    a = np.asarray(v, dtype=float).ravel()
    sig = c.get("sig", 3)
    steps = [(j, shapes.round_sig(a[j + 1] - a[j], sig)) for j in range(a.size - 1) if a[j] >= c["edge"]]
    runs, cur = [], None
    for j, s in steps:
        if s != c["regular"]:
            cur = cur or (j, [])
            cur[1].append(s)
        elif cur:
            runs.append(cur)
            cur = None
    if cur:
        runs.append(cur)
    pats = [tuple(p) for _, p in runs]
    allowed = [tuple(p) for p in c["patterns"]]
    out = [f"run {p} after column {j}" for (j, _), p in zip(runs, pats) if p not in allowed][:3]
    out += count_within(len(runs), c, "runs")
    if "once" in c and pats.count(tuple(c["once"])) != 1:
        out.append(f"{pats.count(tuple(c['once']))} runs {tuple(c['once'])}, expected one")
    lo, hi = c.get("apart", (0, a.size))
    gaps = [b[0] - a_[0] for a_, b in zip(runs, runs[1:])]
    if any(not lo <= g <= hi for g in gaps):
        out.append(f"runs {gaps} columns apart")
    return out


@check("column_maxima")
def _column_maxima(v, c):
    """On the list: of the entries "tables", exactly "count" have a local
    maximum of row 1 (above the column before, not below the one after) at
    column "column"."""
    n = 0
    for k in c["tables"]:
        s = np.asarray(v[k], dtype=float)[1]
        j = c["column"]
        n += bool(s[j] > s[j - 1] and s[j] >= s[j + 1])
    return [] if n == c["count"] else [f"{n} entries with a local maximum at column {c['column']}, expected {c['count']}"]


@check("factor_steps", rowwise=True)
def _factor_steps(v, c):
    """The number of neighbour steps that change the value by more than
    "factor" (either way) is "count", or at most "max"."""
    a = np.asarray(v, dtype=float).ravel()
    q = a[1:] / a[:-1]
    n = int(np.count_nonzero(np.maximum(q, 1.0 / q) > c["factor"]))
    if n == c.get("count", n) and n <= c.get("max", n):
        return []
    return [f"{n} steps by more than a factor {c['factor']}, expected {c.get('count', c.get('max'))}"]


@check("longest_equal_run", rowwise=True)
def _longest_equal_run(v, c):
    """The longest run of equal neighbouring values holds exactly "length" values."""
    a = np.asarray(v, dtype=float).ravel().tolist()
    best = 1 + longest_run(x == y for x, y in zip(a, a[1:]))
    return [] if best == c["length"] else [f"longest run of equal values {best}, expected {c['length']}"]


@check("longest_stretch", rowwise=True)
def _longest_stretch(v, c):
    """The longest run of neighbouring values at or above "level" (the
    earliest of equal ones) spans columns "first" to "last"."""
    a = np.asarray(v, dtype=float).ravel()
    best, start = (0, -1, -1), None
    for j, x in enumerate(a.tolist() + [-np.inf]):
        if x >= c["level"] and start is None:
            start = j
        elif x < c["level"] and start is not None:
            if j - start > best[0]:
                best = (j - start, start, j - 1)
            start = None
    return [] if best[1:] == (c["first"], c["last"]) else [f"longest stretch at columns {best[1:]}"]


@check("band_peak")
def _band_peak(v, c):
    """On one table: whether a peak of the median rule ("window", "factor")
    stands between the frequencies "band" is "present"."""
    t = np.asarray(v, dtype=float)
    lo, hi = c["band"]
    got = any(lo <= t[0, j] <= hi for j in _peaks_of(t[1], c))
    return [] if got == c["present"] else [f"a peak between {lo} and {hi}: {got}, expected {c['present']}"]


@check("spike_count", rowwise=True)
def _spike_count(v, c):
    """The number of inner columns more than "factor" times both neighbours
    lies within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    n = int(np.count_nonzero((a[1:-1] > c["factor"] * a[:-2]) & (a[1:-1] > c["factor"] * a[2:])))
    return count_within(n, c, f"columns over {c['factor']} times both neighbours")


@check("band_share")
def _band_share(v, c):
    """On the list: the share of the row-1 values of the entries "tables"
    within ["lo", "hi"], rounded to "digits" (default 1) decimals, is "share"."""
    a = np.concatenate([np.asarray(v[k], dtype=float)[1] for k in c["tables"]])
    got = round(float(((a >= c["lo"]) & (a <= c["hi"])).mean()), c.get("digits", 1))
    return [] if got == c["share"] else [f"share {got} within [{c['lo']}, {c['hi']}], expected {c['share']}"]


@check("long_runs", rowwise=True)
def _long_runs(v, c):
    """The runs of at least "length" (default 3) equal neighbouring values
    are exactly "runs" ([first, last] columns each)."""
    a = np.asarray(v, dtype=float).ravel().tolist()
    got, start = [], 0
    for j in range(1, len(a) + 1):
        if j == len(a) or a[j] != a[start]:
            if j - start >= c.get("length", 3):
                got.append([start, j - 1])
            start = j
    want = [list(x) for x in c["runs"]]
    return [] if got == want else [f"runs {got[:6]}, expected {want}"]


@check("common_step_fit")
def _common_step_fit(v, c):
    """On the list: for each of the entries "tables" some offset a puts every
    value of row 0 within "max" units of its "digits"-th (default 6)
    significant digit of a + "step" x column (the offset that makes the
    largest such distance smallest, found exactly)."""
    step, digits, out = _int(c["step"]), c.get("digits", 6), []
    for k in c["tables"]:
        x = [whole(y) for y in np.asarray(v[k], dtype=float)[0].tolist()]
        ends = {}                                   # unit -> (lowest, highest) residual
        for j, y in enumerate(x):
            u, r = 10 ** (len(str(y)) - digits), y - step * j
            lo, hi = ends.get(u, (r, r))
            ends[u] = (min(lo, r), max(hi, r))
        # an offset exists within t units iff every residual pair (i, j) has
        # r_i - r_j <= t (u_i + u_j); the smallest such t over the unit classes
        worst = max((ends[a][1] - ends[b][0]) / (a + b) for a in ends for b in ends)
        if worst > c["max"]:
            out.append(f"entry {k}: off the common step by {worst:.3f} units at best, more than {c['max']}")
    return out


def _half_width(a: np.ndarray, j: int) -> int:
    """The columns around column j that hold at least half its value."""
    h, lo, hi = a[j] / 2.0, j, j
    while lo > 0 and a[lo - 1] >= h:
        lo -= 1
    while hi < a.size - 1 and a[hi + 1] >= h:
        hi += 1
    return hi - lo + 1


@check("peak_widths")
def _peak_widths(v, c):
    """On the list: every peak of the median rule ("window", "factor") in row
    1 of the entries "tables" is "min" to "max" columns wide at half its
    height (the neighbouring columns that hold at least half of it), and
    "mode" is the most frequent width."""
    widths, out = {}, []
    for k in c["tables"]:
        a = np.asarray(v[k], dtype=float)[1]
        for j in _peaks_of(a, c):
            w = _half_width(a, j)
            widths[w] = widths.get(w, 0) + 1
            if not c["min"] <= w <= c["max"]:
                out.append(f"entry {k}: the peak at column {j} is {w} columns wide")
    if "mode" in c and widths and max(widths, key=lambda w: (widths[w], -w)) != c["mode"]:
        out.append(f"peak widths {sorted(widths.items())}, most often not {c['mode']}")
    return out[:5]


@check("never_monotone")
def _never_monotone(v, c):
    """On the list: over its last "columns" columns, row 1 of each of the
    entries "tables" rises somewhere and falls somewhere."""
    out = []
    for k in c["tables"]:
        d = np.diff(np.asarray(v[k], dtype=float)[1][-c["columns"]:])
        if not (d > 0).any() or not (d < 0).any():
            out.append(f"entry {k}: monotone over its last {c['columns']} columns")
    return out


@check("largest_within", rowwise=True)
def _largest_within(v, c):
    """The "count" largest values of the selection stand within its columns
    ["first", "last"]: every value outside lies below the "count"-th largest
    value inside."""
    a = np.asarray(v, dtype=float).ravel()
    lo, hi = c["first"], c["last"]
    inside = np.sort(a[lo:hi + 1])[::-1]
    outside = np.concatenate([a[:lo], a[hi + 1:]])
    if inside.size < c["count"] or (outside.size and outside.max() >= inside[c["count"] - 1]):
        return [f"the {c['count']} largest values do not all stand within columns {lo} to {hi}"]
    return []


@check("highest_spike")
def _highest_spike(v, c):
    """On the list: the largest ratio of a row-1 value to the larger of its two
    neighbours, over the inner columns of the entries "tables", written to
    "sig" significant digits, is "value"."""
    best = 0.0
    for k in c["tables"]:
        a = np.asarray(v[k], dtype=float)[1]
        best = max(best, float(spike_ratios(a).max()))
    got = shapes.round_sig(best, c["sig"])
    if got == c["value"]:
        return []
    return [f"highest one-column peak {best:.5g} times its larger neighbour, not {c['value']}"]
