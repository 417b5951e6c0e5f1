"""Kinds about one cross-section table, a (2, N) array (row 0 the
frequencies, falling from column 0 to the threshold column N - 1; row 1 the
cross sections), and about the tables of a photoionization list compared
column by column: local maxima and peaks (over neighbours, over the local
median), the laws of the tails, the bands of values, shared frequencies and
values, frequency ladders of whole units, tables on an even frequency grid
written to a few digits (the exact decimal rule of row 0, how often a plain
rounded progression misses it, the stored steps on either side of a change
of resolution), windows of zero cross section, and the steps and medians of
a stretch.

Frequencies of the even grids are whole numbers of s-1 between 1e14 and
1e16, so their decimal arithmetic is done on Python integers (exact, ties to
even).
"""
from __future__ import annotations

from decimal import Decimal
import functools
import itertools
import math

import numpy as np

from tables import shapes
from tables.checks import check, count_within, longest_run, written_digits
from tables.shapes import round_sig

def local_maxima(row) -> list[int]:
    """Columns holding a value larger than the one before it and not
    smaller than the one after it (the first and last column have no
    neighbour on one side and are none)."""
    a = np.asarray(row, dtype=float)
    inner = a[1:-1]
    return (np.flatnonzero((inner > a[:-2]) & (inner >= a[2:])) + 1).tolist()


def highest_peaks(table, n: int = 3, separation: float = 0.03) -> list[int]:
    """The columns of the n highest peaks: the largest local maxima in
    descending order (of equal ones the earlier column first), each more
    than `separation` (relative) away in row 0 from every larger one taken."""
    f, s = np.asarray(table[0], dtype=float), np.asarray(table[1], dtype=float)
    taken: list[int] = []
    for i in sorted(local_maxima(s), key=lambda i: (-s[i], i)):
        if all(abs(f[i] - f[j]) > separation * f[j] for j in taken):
            taken.append(i)
        if len(taken) == n:
            break
    return sorted(taken)


def _tables(v):
    """The selection as a list of two-row tables."""
    if isinstance(v, list):
        return [np.asarray(t, dtype=float) for t in v]
    return [np.asarray(v, dtype=float)]


@check("local_maxima")
def _local_maxima(v, c):
    """A row holds a given number of local maxima.

    The number of local maxima of a row (a value larger than the one
    before it and not smaller than the one after it; not the first or last
    column) is "count", or lies within ["min", "max"].

    Example:
        {"kind": "local_maxima", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[1], 1, :",
         "count": 254}
    """
    n = len(local_maxima(np.asarray(v, dtype=float).ravel()))
    return count_within(n, c, "local maxima")


@check("highest_peaks")
def _highest_peaks(v, c):
    """The highest well-separated peaks of a table stand at given row-0 values or in given bands.

    The "n" (default 3) highest peaks of a table: its largest local
    maxima of row 1 in descending order (of equal ones the earlier column
    first), each more than "separation" (relative, default 0.03) away in
    row 0 from every larger one already taken. Their row-0 values rounded to
    "sig" digits are "values" (ascending); with "bands" ([lo, hi] each), one
    lies in each band.

    Example:
        {"kind": "highest_peaks", "get": "quorel.element.c_i.sigma_vs_nu_K", "at": "[48]", "sig": 6,
         "values": [3387050000000000.0, 2973000000000000.0, 2284140000000000.0]}
    """
    t = np.asarray(v, dtype=float)
    cols = highest_peaks(t, c.get("n", 3), c.get("separation", 0.03))
    f = [float(t[0, i]) for i in cols]
    out = []
    if "values" in c and [round_sig(x, c["sig"]) for x in f] != list(c["values"]):
        out.append(f"highest peaks at {[round_sig(x, c['sig']) for x in f]}, expected {list(c['values'])}")
    if "bands" in c:
        hits = sorted(sum(lo <= x <= hi for x in f) for lo, hi in c["bands"])
        if hits != [1] * len(c["bands"]):
            out.append(f"highest peaks at {f} not one in each band")
    return out


@check("step_extremes")
def _step_extremes(v, c):
    """The smallest and the largest step of row 0 lie within bounds, table by table or over a list.

    The smallest and the largest step of row 0 (with "relative", divided
    by the lower value) lie within "smallest" and "largest" ([lo, hi],
    inclusive): in each selected table, or with "together" over the steps of
    every non-empty table of the list.

    Example:
        {"kind": "step_extremes", "get": "quorel.element.c_i.sigma_vs_nu_K", "at": "[12]",
         "largest": [-30001000000.0, -29999000000.0]}
    """
    steps = []
    for t in _tables(v):
        if t.shape[-1] < 2:
            continue
        d = np.diff(t[0])
        steps.append(d / t[0][:-1] if c.get("relative") else d)
    groups = [np.concatenate(steps)] if c.get("together") else steps
    out = []
    for k, d in enumerate(groups):
        for key, x in (("smallest", d.min()), ("largest", d.max())):
            if key in c and not c[key][0] <= x <= c[key][1]:
                out.append(f"table {k}: {key} step {x:.6g} outside {c[key]}")
    return out[:5]


@check("shared_columns")
def _shared_columns(v, c):
    """Two tables of a list share at most a given number of row-0 values, but for named pairs.

    A list of "tables" tables: every two non-empty tables share at most
    "at_most" row-0 values, but for the pairs "exactly" ([a, b, shared,
    equal]: that many shared values, at "equal" of them row 1 equal too).

    Example:
        {"kind": "shared_columns", "get": "quorel.element.n_i.sigma_vs_nu_K", "tables": 59,
         "at_most": 10, "exactly": [[27, 30, 106, 2]]}
    """
    ts = _tables(v)
    out = [] if len(ts) == c["tables"] else [f"{len(ts)} tables, expected {c['tables']}"]
    exact = {(a, b): (n, e) for a, b, n, e in c.get("exactly", [])}
    cols = [dict(zip(t[0].tolist(), t[1].tolist())) if t.shape[-1] else {} for t in ts]
    for a, b in itertools.combinations(range(len(ts)), 2):
        if not cols[a] or not cols[b]:
            continue
        common = cols[a].keys() & cols[b].keys()
        equal = sum(cols[a][x] == cols[b][x] for x in common)
        if (a, b) in exact:
            if (len(common), equal) != exact[(a, b)]:
                out.append(f"tables {a} and {b} share {len(common)} values ({equal} equal), expected {exact[(a, b)]}")
        elif len(common) > c["at_most"]:
            out.append(f"tables {a} and {b} share {len(common)} values")
    return out[:5]


def coincident(d, a, nu, units: float = 5.0) -> np.ndarray:
    """Which distances d (of the frequencies nu) lie within `units` units of
    the 7th digit of nu of some distance in the sorted array a."""
    pos = np.searchsorted(a, d)
    lo, hi = np.clip(pos - 1, 0, a.size - 1), np.clip(pos, 0, a.size - 1)
    near = np.minimum(np.abs(a[lo] - d), np.abs(a[hi] - d))
    return near <= units * shapes.unit7(np.asarray(nu))


def row_of(tables, k: int, row: int) -> np.ndarray:
    return np.asarray(tables[k], dtype=float)[row]


def _common(v, c, i: int, j: int) -> set:
    row = c.get("row", 0)
    if row == "columns":
        cols = [set(map(tuple, np.asarray(v[k], dtype=float).T.tolist())) for k in (i, j)]
    else:
        cols = [set(row_of(v, k, row).tolist()) for k in (i, j)]
    return cols[0] & cols[1]


@check("shared_values")
def _shared_values(v, c):
    """The values that two tables of a list share are bounded in number or given exactly.

    On the list: values of row "row" (0, 1, or "columns" for whole columns)
    held by two of "tables": at most "max" or exactly "count" for every pair,
    and with "values" the values shared by any pair are exactly those.

    Example:
        {"kind": "shared_values", "get": "quorel.element.o_i.sigma_vs_nu_K", "tables": [18, 19],
         "count": 0}
    """
    out, union = [], set()
    for i, j in itertools.combinations(c["tables"], 2):
        common = _common(v, c, i, j)
        union |= common
        out += count_within(len(common), c, f"values shared by entries {i}, {j}")
    if "values" in c and union != set(c["values"]):
        out.append(f"shared values {sorted(union)} != {sorted(c['values'])}")
    return out


@check("tail")
def _tail(v, c):
    """The tail of a table follows a given law on a ladder of frequencies.

    On one table: the tail from column "first" to the end follows "law"
    ("position", "cube", "e", "inverse_cube", "product" or "factor") on the
    ladder of ratio e^"step", columns in "except" left out.

    Example:
        {"kind": "tail", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[4]", "first": 785,
         "law": "e", "except": []}
    """
    a = np.asarray(v, dtype=float)
    n = a.shape[1]
    t = c["first"] % n
    step = c.get("step", 0.02)
    skip = set(int(x) % n for x in c.get("except", []))
    only = set(int(x) % n for x in c.get("columns", range(n)))
    cols = [j for j in range(t + 1, n) if j not in skip and j in only]
    nu_t, s_t = a[0, t], a[1, t]
    law, digits = c["law"], c.get("digits", 4)
    bad = []
    for j in cols:
        m = j - t
        nu, s = a[0, j], a[1, j]
        if law == "position":
            want = nu_t * math.exp(step * m)
            ok = (abs(nu - want) <= c["units"] * shapes.unit7(np.array(nu)) if "units" in c
                  else abs(nu / want - 1.0) <= c["tol"])
        elif law in ("cube", "e", "inverse_cube"):
            want = {"cube": lambda: s_t * (nu_t / nu) ** 3, "e": lambda: s_t * math.exp(-3.0 * step * m),
                    "inverse_cube": lambda: c["value"] / nu**3}[law]()
            if "slack" in c:
                unit = shapes.digit_unit(want, digits)
                ok = abs(s - want) <= c["slack"] * unit
            else:
                ok = s == shapes.round_sig(want, digits)
        elif law == "product":
            ok = abs(s * nu**3 / (s_t * nu_t**3) - 1.0) <= c["tol"]
        elif law == "factor":
            ok = c["min"] <= s / a[1, j - 1] <= c["max"]
        else:
            return [f"unknown tail law {law!r}"]
        if not ok:
            bad.append(j)
    return [f"{law} law fails at columns {bad[:8]}{' ...' if len(bad) > 8 else ''}"] if bad else []


@check("bands", rowwise=True)
def _bands(v, c):
    """Values are counted in the bands that a list of edges cuts.

    Values counted in the bands that "edges" cut (below the first edge,
    then each lower edge included, the last band open above): the counts
    are "counts" (None leaves a band free).

    Example:
        {"kind": "bands", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[2], 1, :",
         "edges": [1e-19], "counts": [2, null]}
    """
    a = np.asarray(v, dtype=float).ravel()
    got = np.bincount(np.searchsorted(np.asarray(c["edges"], dtype=float), a, side="right"),
                      minlength=len(c["edges"]) + 1).tolist()
    want = c["counts"]
    if len(want) != len(got) or any(w is not None and w != g for w, g in zip(want, got)):
        return [f"band counts {got}, expected {want}"]
    return []


@check("step_ratios", rowwise=True)
def _step_ratios(v, c):
    """The ratios of neighbours of a row are counted, bounded and listed by size.

    Ratios of neighbouring values of a row (a repeat, ratio 1, is no step
    between distinct values): "fine" [below, count] counts the steps between
    distinct values under that factor, "narrowest" [value, digits] is the
    smallest such step rounded, "widest" [value, digits] the largest step
    rounded, and "wide" [at_least, [[from, to, factor], ...]] lists every step
    of at least that factor with its factor to the digits written.

    Example:
        {"kind": "step_ratios", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[6], 0, :",
         "fine": [1.001, 473]}
    """
    a = np.asarray(v, dtype=float).ravel()
    r = a[1:] / a[:-1]
    up = r > 1.0
    out = []
    if "fine" in c:
        below, count = c["fine"]
        got = int(np.count_nonzero(up & (r < below)))
        if got != count:
            out.append(f"{got} steps under {below}, expected {count}")
    if "narrowest" in c:
        value, digits = c["narrowest"]
        got = shapes.round_sig(float(r[up].min()), digits) if up.any() else None
        if got != value:
            out.append(f"narrowest step {got}, expected {value}")
    if "widest" in c:
        value, digits = c["widest"]
        got = shapes.round_sig(float(r.max()), digits) if r.size else None
        if got != value:
            out.append(f"widest step {got}, expected {value}")
    if "wide" in c:
        at_least, listed = c["wide"]
        got = [(float(a[j]), float(a[j + 1]), float(r[j])) for j in np.flatnonzero(r >= at_least)]
        want = [tuple(x) for x in listed]
        if [g[:2] for g in got] != [w[:2] for w in want]:
            out.append(f"steps of {at_least} or more at {[g[:2] for g in got]}, expected {[w[:2] for w in want]}")
        else:
            for g, w in zip(got, want):
                if shapes.round_sig(g[2], written_digits(w[2])) != w[2]:
                    out.append(f"step {g[:2]} of {g[2]!r}, expected {w[2]}")
    return out


@check("distinct_steps", rowwise=True)
def _distinct_steps(v, c):
    """Relative steps between distinct neighbours of a row stay within bounds, in size and share.

    Relative steps of a row between distinct neighbours (next over
    previous, less one; with "absolute", their differences): the smallest
    within "smallest" [lo, hi], and with "share" [below, lo, hi] the share of
    them under "below" within [lo, hi].

    Example:
        {"kind": "distinct_steps", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[9], 0, :",
         "smallest": [1.45e-05, 1.55e-05]}
    """
    a = np.asarray(v, dtype=float).ravel()
    d = np.diff(a) if c.get("absolute") else a[1:] / a[:-1] - 1.0
    d = d[d != 0.0]
    out = []
    if "smallest" in c:
        lo, hi = c["smallest"]
        got = float(d.min()) if d.size else None
        if got is None or not lo <= got <= hi:
            out.append(f"smallest step {got!r} outside [{lo}, {hi}]")
    if "share" in c:
        below, lo, hi = c["share"]
        got = float(np.count_nonzero(d < below) / d.size) if d.size else None
        if got is None or not lo <= got <= hi:
            out.append(f"share of steps under {below}: {got!r}, outside [{lo}, {hi}]")
    return out


@check("holds_values", rowwise=True)
def _holds_values(v, c):
    """Each of "values" stands somewhere in the row.

    Example:
        {"kind": "holds_values", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[32], 0, :",
         "values": [3250666000000000.0]}
    """
    have = set(np.asarray(v, dtype=float).ravel().tolist())
    missing = [x for x in c["values"] if x not in have]
    return [f"values {missing[:3]} missing"] if missing else []


@check("peak_excess", rowwise=True)
def _peak_excess(v, c):
    """The value at a column over the larger of its neighbours is a given value.

    The value at "column" over the larger of its two neighbours, rounded to
    "sig" digits, is "value".

    Example:
        {"kind": "peak_excess", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[19], 1, :",
         "column": 152, "sig": 3, "value": 3.4}
    """
    a = np.asarray(v, dtype=float).ravel()
    j = c["column"]
    got = shapes.round_sig(spike_ratio(a, j), c["sig"])
    return [] if got == c["value"] else [f"column {j} stands {got!r} above its larger neighbour, not {c['value']!r}"]


@check("column_bounds")
def _column_bounds(v, c):
    """Named columns of one row lie within bounds of their own.

    On one row: the value of each column named in "bounds" ([column, lo,
    hi] each, lo or hi None for no bound) lies within [lo, hi].

    Example:
        {"kind": "column_bounds", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[9], 0, :",
         "take": "steps", "bounds": [[50, 0.0, 10000000000000.0]]}
    """
    a = np.asarray(v, dtype=float).ravel()
    bad = [(col, float(a[col])) for col, lo, hi in c["bounds"]
           if (lo is not None and a[col] < lo) or (hi is not None and a[col] > hi)]
    return [f"columns out of bounds: {bad[:5]}"] if bad else []


# The regular step of a ladder, in units: the steps above it are its wider steps.
BASE = 5


def wider_places(steps, base: int = BASE) -> set[tuple[int, int]]:
    """(column, size) of every step above base units."""
    s = np.asarray(steps)
    return {(int(j), int(s[j])) for j in np.flatnonzero(s > base)}


def shifted_steps(rows, shifts, n: int) -> np.ndarray:
    """The steps of each of rows moved back by each of shifts, one line per
    row and shift (row by row), cut or padded with 0 to n steps: step c of a
    line is step c + d of its row."""
    out = np.zeros((len(rows) * len(shifts), n), dtype=int)
    for i, (s, d) in enumerate(itertools.product(rows, shifts)):
        m = max(0, min(n, len(s) - d))
        out[i, :m] = s[d:d + m]
    return out


def matched_wider(steps, later, base: int = BASE) -> int:
    """The steps above base units that equal the step at their column in one
    of the lines of later (a padding 0 matches none)."""
    s = np.asarray(steps)
    return int(((later == s[None, :]).any(axis=0) & (s > base)).sum())


@check("step_values", rowwise=True)
def _step_values(v, c):
    """The differences of neighbouring values are counted by size.

    Differences of neighbouring values as stored (to 1e-6 relative):
    "counts" {difference: how often}, every other difference absent unless
    "others" allows it;
    "twice" / "thrice" [difference, places]: where that difference follows
    itself (two or three in a row).

    Example:
        {"kind": "step_values", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[28], 0, :",
         "counts": {"1640000000000.0": 756, "1644000000000.0": 1}}
    """
    a = np.asarray(v, dtype=float).ravel()
    d = np.diff(a)
    out = []
    if "counts" in c:
        want = {float(k): int(m) for k, m in c["counts"].items()}
        keys = np.asarray(sorted(want))
        idx = np.abs(d[:, None] - keys[None, :]) <= 1e-6 * keys[None, :]
        got = idx.sum(axis=0)
        for key, g in zip(keys, got):
            if g != want[key]:
                out.append(f"{int(g)} differences of {key:.4g}, expected {want[key]}")
        if not c.get("others") and (idx.sum(axis=1) == 0).any():
            out.append(f"differences {sorted(set(d[idx.sum(axis=1) == 0].tolist()))[:5]} not stated")
    for key, n_run in (("twice", 2), ("thrice", 3)):
        if key in c:
            x, want = c[key]
            hit = np.abs(d - x) <= 1e-6 * x
            runs = hit[:len(hit) - n_run + 1].copy()
            for q in range(1, n_run):
                runs &= hit[q:len(hit) - n_run + 1 + q]
            if int(runs.sum()) != want:
                out.append(f"{int(runs.sum())} places with {n_run} differences of {x:.4g} in a row, expected {want}")
    return out


def coinciding_run(a, b) -> int:
    """The longest run of neighbouring columns of row a whose values stand,
    in the same order, at neighbouring columns of row b."""
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    j = np.searchsorted(b, a)
    hit = (j < len(b)) & (b[np.minimum(j, len(b) - 1)] == a)
    # a column continues a run when it and the one before both hit, at
    # neighbouring columns of b
    cont = hit[1:] & hit[:-1] & (j[1:] == j[:-1] + 1)
    if not hit.any():
        return 0
    return 1 + longest_run(cont.tolist())


def runs_above(row, level: float) -> list[tuple[int, int]]:
    """The runs of neighbouring values above level: (first, last) column each."""
    a = np.asarray(row, dtype=float).ravel() > level
    edges = np.flatnonzero(np.diff(np.concatenate([[0], a.astype(int), [0]])))
    return [(int(b), int(e) - 1) for b, e in zip(edges[::2], edges[1::2])]


@check("runs_above", rowwise=True)
def _runs_above(v, c):
    """The runs of values above a level are counted and placed.

    The runs of neighbouring values above "level": "count" of them,
    "single" of those one column long, the first spanning the columns
    "first" [first, last] where given.

    Example:
        {"kind": "runs_above", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[30], 1, :",
         "level": 4e-17, "count": 34, "single": 29}
    """
    runs = runs_above(v, c["level"])
    single = sum(1 for a, b in runs if a == b)
    out = []
    if len(runs) != c["count"] or single != c.get("single", single):
        out.append(f"{len(runs)} runs above {c['level']:g} ({single} of one column), expected {c['count']} "
                   f"({c.get('single')})")
    if "first" in c and (not runs or list(runs[0]) != list(c["first"])):
        out.append(f"first run above {c['level']:g} at {runs[:1]}, expected {c['first']}")
    return out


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


def peaks_of(row, c) -> list[int]:
    """median_peaks of a row with the "window" and "factor" of a rule (41 and 10 by default)."""
    return median_peaks(row, c.get("window", 41), c.get("factor", 10.0))


def spike_ratio(a, j: int) -> float:
    """The value at column j of a row over the larger of its two neighbours."""
    return a[j] / max(a[j - 1], a[j + 1])


def spike_ratios(row) -> np.ndarray:
    """spike_ratio of every inner column of a row, at once."""
    a = np.asarray(row, dtype=float)
    return a[1:-1] / np.maximum(a[:-2], a[2:])


def decimal_int(text) -> int:
    return int(Decimal(str(text)))


@check("decimal_grid", rowwise=True)
def _decimal_grid(v, c):
    """Values follow an exact decimal grid rounded to given digits, but at named departures.

    Every value equals "offset" + "step" x column, computed exactly in
    decimal and rounded to each of "digits" significant digits in turn (ties
    to even), except at the "departures" ({column: value}), which hold their
    value instead.

    Example:
        {"kind": "decimal_grid", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[38], 0, :",
         "offset": "711824183000000", "step": "3289797100000", "digits": [7, 6], "departures": {}}
    """
    a = np.asarray(v, dtype=float).ravel()
    want = list(decimal_grid(decimal_int(c["offset"]), decimal_int(c["step"]), a.size, tuple(c.get("digits", (7, 6)))))
    for col, x in c.get("departures", {}).items():
        want[int(col)] = whole(x)
    bad = [j for j, x in enumerate(a.tolist()) if whole(x) != want[j]]
    return [f"columns {bad[:8]} off the grid ({len(bad)} in all)"] if bad else []


@check("grid_mismatch", rowwise=True)
def _grid_mismatch(v, c):
    """Columns where a linear grid rounded to given digits misses the stored value are counted.

    The columns where the first value plus "step" x column, rounded once to
    "digits" (default 6) significant digits, differs from the stored value:
    their number is "count" or lies within ["min", "max"]; "share" is the per
    cent of columns that agree, to one decimal; each difference is one unit
    of the last kept digit.

    Example:
        {"kind": "grid_mismatch", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[117], 0, :",
         "step": "3289797000000.0", "share": 94.7}
    """
    a = [whole(x) for x in np.asarray(v, dtype=float).ravel().tolist()]
    digits, step = c.get("digits", 6), decimal_int(c["step"])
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
    """The least-squares line through the values misses a bounded number of stored values.

    The least-squares straight line through the values against the column,
    each point written to "digits" (default 6) significant digits, misses
    the stored value in ["min", "max"] columns; with "line" [step, tol],
    every value lies within tol of the first value plus step x column.

    Example:
        {"kind": "least_squares_misses", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[42], 0, :",
         "min": 42, "max": 53, "line": [3289797000000.0, 6200000000.0]}
    """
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


@check("median_peaks", rowwise=True)
def _median_peaks(v, c):
    """Peaks that stand out from the median of their window are counted and placed.

    Peaks of a row: columns, neither first nor last, above the one
    before, not below the one after and at least "factor" (default 10) times
    the median of the "window" (default 41) columns centred on them (fewer
    near the ends): their number is "count" or lies within ["min", "max"];
    the columns "include" are among them; none stands outside the column
    spans "within" ([first, last] each); "largest" true or false: the
    row's largest value is or is not one of them.

    Example:
        {"kind": "median_peaks", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[1], 1, :",
         "count": 6, "largest": true}
    """
    a = np.asarray(v, dtype=float).ravel()
    got = peaks_of(a, c)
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
    """A given number of values is written with fewer than a given number of digits.

    The number of values written with fewer than "digits" significant
    digits (trailing zeros dropped) is "count".

    Example:
        {"kind": "short_values", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[102], 0, :",
         "digits": 6, "count": 97}
    """
    n = sum(len(repr(float(x)).split("e")[0].replace(".", "").lstrip("0").rstrip("0")) < c["digits"]
            for x in np.asarray(v, dtype=float).ravel().tolist())
    return [] if n == c["count"] else [f"{n} values with fewer than {c['digits']} digits, expected {c['count']}"]


@check("factor_steps", rowwise=True)
def _factor_steps(v, c):
    """Neighbour steps that change the value by more than a factor are counted.

    The number of neighbour steps that change the value by more than
    "factor" (either way) is "count", or at most "max".

    Example:
        {"kind": "factor_steps", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[53], 1, :",
         "factor": 10, "count": 0}
    """
    a = np.asarray(v, dtype=float).ravel()
    q = a[1:] / a[:-1]
    n = int(np.count_nonzero(np.maximum(q, 1.0 / q) > c["factor"]))
    if n == c.get("count", n) and n <= c.get("max", n):
        return []
    return [f"{n} steps by more than a factor {c['factor']}, expected {c.get('count', c.get('max'))}"]


@check("longest_equal_run", rowwise=True)
def _longest_equal_run(v, c):
    """The longest run of equal neighbouring values holds exactly "length" values.

    Example:
        {"kind": "longest_equal_run", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[62], 1, :",
         "length": 3}
    """
    a = np.asarray(v, dtype=float).ravel().tolist()
    best = 1 + longest_run(x == y for x, y in zip(a, a[1:]))
    return [] if best == c["length"] else [f"longest run of equal values {best}, expected {c['length']}"]


@check("longest_stretch", rowwise=True)
def _longest_stretch(v, c):
    """The longest run of values at or above a level spans given columns.

    The longest run of neighbouring values at or above "level" (the
    earliest of equal ones) spans columns "first" to "last".

    Example:
        {"kind": "longest_stretch", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[117], 1, :",
         "level": 3e-17, "first": 194, "last": 240}
    """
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


@check("spike_count", rowwise=True)
def _spike_count(v, c):
    """The number of spikes above both neighbours by a factor lies within bounds.

    The number of inner columns more than "factor" times both neighbours
    lies within ["min", "max"].

    Example:
        {"kind": "spike_count", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[46], 1, :",
         "factor": 10.0, "min": 1}
    """
    a = np.asarray(v, dtype=float).ravel()
    n = int(np.count_nonzero((a[1:-1] > c["factor"] * a[:-2]) & (a[1:-1] > c["factor"] * a[2:])))
    return count_within(n, c, f"columns over {c['factor']} times both neighbours")


@check("long_runs", rowwise=True)
def _long_runs(v, c):
    """Runs of equal neighbours of at least a length stand exactly at given columns.

    The runs of at least "length" (default 3) equal neighbouring values
    are exactly "runs" ([first, last] columns each).

    Example:
        {"kind": "long_runs", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[104], 1, :",
         "runs": []}
    """
    a = np.asarray(v, dtype=float).ravel().tolist()
    got, start = [], 0
    for j in range(1, len(a) + 1):
        if j == len(a) or a[j] != a[start]:
            if j - start >= c.get("length", 3):
                got.append([start, j - 1])
            start = j
    want = [list(x) for x in c["runs"]]
    return [] if got == want else [f"runs {got[:6]}, expected {want}"]


@check("largest_within", rowwise=True)
def _largest_within(v, c):
    """The largest values of the selection stand within a stretch of columns.

    The "count" largest values of the selection stand within its columns
    ["first", "last"]: every value outside lies below the "count"-th largest
    value inside.

    Example:
        {"kind": "largest_within", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[87], 1, :",
         "count": 5, "first": 400, "last": 484}
    """
    a = np.asarray(v, dtype=float).ravel()
    lo, hi = c["first"], c["last"]
    inside = np.sort(a[lo:hi + 1])[::-1]
    outside = np.concatenate([a[:lo], a[hi + 1:]])
    if inside.size < c["count"] or (outside.size and outside.max() >= inside[c["count"] - 1]):
        return [f"the {c['count']} largest values do not all stand within columns {lo} to {hi}"]
    return []


def two_rows(v) -> np.ndarray:
    a = np.asarray(v, dtype=float)
    if a.ndim != 2 or a.shape[0] != 2:
        raise ValueError(f"a two-row table expected, got shape {a.shape}")
    return a


@check("zero_windows")
def _zero_windows(v, c):
    """A table is zero in given four-column windows and nowhere else.

    On one table: each window starting at a column of "first" is four
    columns (nu_a, s_a), (nu_a, 0), (nu_b, 0), (nu_b, s_b), nu_a > nu_b, s_a and
    s_b > 0; row 1 is zero there and nowhere else, and neighbours share a
    frequency only at the window edges and after the columns "repeats".

    Example:
        {"kind": "zero_windows", "get": "quorel.element.mg_i.sigma_vs_nu_K", "at": "[0]", "first": [],
         "repeats": []}
    """
    a = two_rows(v)
    out = []
    zeros, pairs = set(), set(c.get("repeats", []))
    for f in c["first"]:
        nu, s = a[0, f:f + 4], a[1, f:f + 4]
        if len(nu) < 4 or not (nu[0] == nu[1] > nu[2] == nu[3]):
            out.append(f"window at {f}: frequencies {nu.tolist()}")
        if len(s) < 4 or not (s[0] > 0 and s[1] == 0 and s[2] == 0 and s[3] > 0):
            out.append(f"window at {f}: cross sections {s.tolist()}")
        zeros |= {f + 1, f + 2}
        pairs |= {f, f + 2}
    got_zeros = set(np.flatnonzero(a[1] == 0).tolist())
    if got_zeros != zeros:
        out.append(f"zeros at {sorted(got_zeros ^ zeros)[:8]} outside or missing from the windows")
    got_pairs = set(np.flatnonzero(a[0, 1:] == a[0, :-1]).tolist())
    if got_pairs != pairs:
        out.append(f"equal neighbours at {sorted(got_pairs ^ pairs)[:8]} outside or missing from the edges")
    return out


@check("distinct_tables")
def _distinct_tables(v, c):
    """No two non-empty tables of a list are equal, but the members of each named group are.

    On the list: no two non-empty entries hold equal tables (both rows
    alike), but the members of each group of "groups", which are equal.

    Example:
        {"kind": "distinct_tables", "get": "quorel.element.mg_i.sigma_vs_nu_K", "groups": [[1, 2, 3]]}
    """
    tables = [np.asarray(t, dtype=float) for t in v]
    out = []
    grouped = {}
    for g in c.get("groups", []):
        for m in g[1:]:
            grouped[m] = g[0]
            if not np.array_equal(tables[m], tables[g[0]]):
                out.append(f"entries {g[0]} and {m} differ")
    seen = {}
    for k, t in enumerate(tables):
        if t.size == 0 or k in grouped:
            continue
        key = t.tobytes()
        if key in seen:
            out.append(f"entries {seen[key]} and {k} are equal")
        seen.setdefault(key, k)
    return out


@check("median", rowwise=True)
def _median(v, c):
    """The median of the values is a given value or lies within bounds.

    The median of the selected values (with "positive", of those above
    zero) is exactly "value" (rounded to "sig" digits first when given) and
    lies within ["min", "max"] (inclusive; either may be left out).

    Example:
        {"kind": "median", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[2], 1, 0:100",
         "value": 1.16e-18, "sig": 3}
    """
    a = np.asarray(v, dtype=float).ravel()
    if c.get("positive"):
        a = a[a > 0]
    m = float(np.median(a))
    got = shapes.round_sig(m, c["sig"]) if "sig" in c else m
    out = []
    if "value" in c and got != c["value"]:
        out.append(f"median {got!r} != {c['value']!r}")
    out += count_within(m, c, "median")
    return out


@check("smallest_positive")
def _smallest_positive(v, c):
    """The smallest positive value is a given value, held at one given index.

    The smallest value above zero of the selection is "value", held at
    the index "index" and nowhere else.

    Example:
        {"kind": "smallest_positive", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[23], 1",
         "value": 1.76e-30, "index": 0}
    """
    a = np.asarray(v, dtype=float).ravel()
    pos = a[a > 0]
    m = float(pos.min())
    where = np.flatnonzero(a == m).tolist()
    if m != c["value"] or where != [c["index"]]:
        return [f"smallest positive {m!r} at {where[:5]}, not {c['value']!r} at {c['index']}"]
    return []


@check("count_between")
def _count_between(v, c):
    """The number of values within an interval lies within bounds.

    The number of selected values within ["lo", "hi"] lies within
    ["min", "max"].

    Example:
        {"kind": "count_between", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[1], 1",
         "lo": 5e-324, "hi": 1.76e-30, "min": 0, "max": 0}
    """
    a = np.asarray(v, dtype=float).ravel()
    n = int(((a >= c["lo"]) & (a <= c["hi"])).sum())
    return [] if c["min"] <= n <= c["max"] else [f"{n} values in [{c['lo']}, {c['hi']}], not {c['min']}..{c['max']}"]


@check("peak_heights")
def _peak_heights(v, c):
    """Local maxima that reach a level are counted, the lowest and the highest of them given.

    The local maxima (above both neighbours) of the selection that reach
    "at_least": "count" of them, the lowest and the highest of them exactly
    "lowest" and "highest".

    Example:
        {"kind": "peak_heights", "get": "quorel.element.mg_i.sigma_vs_nu_K", "at": "[0], 1, 325:697",
         "at_least": 3.364e-19, "count": 13, "lowest": 3.364e-19, "highest": 3.446e-18}
    """
    a = np.asarray(v, dtype=float).ravel()
    inner = a[1:-1]
    hit = inner[(inner > a[:-2]) & (inner > a[2:]) & (inner >= c["at_least"])]
    out = []
    if len(hit) != c["count"]:
        out.append(f"{len(hit)} peaks reach {c['at_least']!r}, not {c['count']}")
    elif len(hit) and (hit.min() != c["lowest"] or hit.max() != c["highest"]):
        out.append(f"peaks from {hit.min()!r} to {hit.max()!r}, not {c['lowest']!r} to {c['highest']!r}")
    return out


@check("largest_log_step")
def _largest_log_step(v, c):
    """The largest log step between neighbouring frequencies of a row lies within bounds.

    The largest ln(nu_j / nu_j+1) between neighbours of the selected row
    lies within ["min", "max"].

    Example:
        {"kind": "largest_log_step", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[5], 0",
         "min": 0.0, "max": 0.505}
    """
    a = np.asarray(v, dtype=float).ravel()
    got = float(np.max(np.log(a[:-1] / a[1:])))
    return [] if c["min"] <= got <= c["max"] else [f"largest ln step {got:.4g}, not {c['min']}..{c['max']}"]


@check("highest_at")
def _highest_at(v, c):
    """The highest local maxima stand at given indices, in descending order of value.

    The highest local maxima (above both neighbours) of the selection
    stand, in descending order of value, at the indices "indices".

    Example:
        {"kind": "highest_at", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[0], 1, :",
         "indices": [61, 85]}
    """
    a = np.asarray(v, dtype=float).ravel()
    peaks = [i for i in range(1, len(a) - 1) if a[i] > a[i - 1] and a[i] > a[i + 1]]
    top = sorted(peaks, key=lambda i: -a[i])[:len(c["indices"])]
    return [] if top == list(c["indices"]) else [f"highest peaks at {top}, not {c['indices']}"]


@check("falling_steps")
def _falling_steps(v, c):
    """The falls between distinct neighbours of a row lie within bounds.

    The falls between neighbouring distinct values of the selected row
    (with "relative", the larger over the smaller less one) lie within
    ["min", "max"].

    Example:
        {"kind": "falling_steps", "get": "quorel.element.mg_i.sigma_vs_nu_K", "at": "[18], 0, 78:",
         "min": 9000000000.0, "max": 174000000000000.0}
    """
    a = np.asarray(v, dtype=float).ravel()
    d = a[:-1] - a[1:]
    keep = d != 0
    x = (a[:-1][keep] / a[1:][keep] - 1.0) if c.get("relative") else d[keep]
    if len(x) and (x.min() < c["min"] or x.max() > c["max"]):
        return [f"falls from {x.min():.6g} to {x.max():.6g}, not within {c['min']}..{c['max']}"]
    return []


@check("smallest_log_step")
def _smallest_log_step(v, c):
    """The smallest positive log step between neighbouring frequencies of a row lies within bounds.

    The smallest ln(nu_j / nu_j+1) above zero between neighbours of the
    selected row lies within ["min", "max"].

    Example:
        {"kind": "smallest_log_step", "get": "quorel.element.mg_i.sigma_vs_nu_K",
         "at": "[28], 0, 78:931", "min": 5.6e-06, "max": 8.75e-06}
    """
    a = np.asarray(v, dtype=float).ravel()
    r = np.log(a[:-1] / a[1:])
    got = float(r[r > 0].min())
    return [] if c["min"] <= got <= c["max"] else [f"smallest ln step {got:.4g}, not {c['min']}..{c['max']}"]


@check("shared_runs")
def _shared_runs(v, c):
    """No entry holds more than a given run of another entry's consecutive frequencies.

    On the list: no entry of "others" holds more than "max" consecutive
    row-0 values of an entry of "tables" (a run of neighbouring columns
    whose frequencies all stand in the other entry).

    Example:
        {"kind": "shared_runs", "get": "quorel.element.c_ii.sigma_vs_nu_K", "tables": [6, 14],
         "others": [1, 6], "max": 2}
    """
    rows = {k: np.asarray(v[k], dtype=float)[0] for k in set(c["tables"]) | set(c["others"])}
    out = []
    for k in c["tables"]:
        for o in c["others"]:
            if o == k:
                continue
            held = np.isin(rows[k], rows[o])
            best = longest_run(held)
            if best > c["max"]:
                out.append(f"entry {o} holds {best} consecutive frequencies of entry {k}, more than {c['max']}")
    return out


def ev_above(nu, low: float, h: float, places: int):
    """The photon energy (eV) of nu above low, rounded to places decimals."""
    return np.round(h * (np.asarray(nu, dtype=float) - low), places)


def near_threshold(nu, h: float, ev: float, places: int) -> np.ndarray:
    """The columns of a frequency row that lie at most ev eV (h times the
    difference, rounded to places decimals) above its lowest frequency."""
    nu = np.asarray(nu, dtype=float)
    return ev_above(nu, nu.min(), h, places) <= ev
