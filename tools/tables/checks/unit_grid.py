"""Kinds about frequency ladders built of whole units (row 0 of a table
whose steps are whole multiples of one mesh unit) and about the columns of
cross-section tables; the peaks over the local median are the kind
`median_peaks` of checks/coarse_grid.py and the median of a row the kind
`median` of checks/windows.py, which the photoionization tables share."""
from __future__ import annotations

import itertools

import numpy as np

from tables.checks import check, longest_run

# The regular step of a ladder, in units: the steps above it are its wider steps.
BASE = 5


def unit_steps(row, unit: float) -> np.ndarray:
    """The steps of a ladder in whole units (each step over the unit, rounded)."""
    return np.rint(np.diff(np.asarray(row, dtype=float)) / unit).astype(int)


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


@check("unit_steps", rowwise=True)
def _unit_steps(v, c):
    """A ladder of whole units "unit": every value within "tolerance" of the
    first plus a whole number of units, every step within "step_tolerance"
    of whole units; "counts" {units: steps} (a size not named must not
    occur unless "others" allows it), "after" {units: [columns]} the steps
    after those columns (exactly those of the size when "complete"),
    "first" {units: [columns]} the first steps of that size, "final"
    {units: column} the last; "first_wider" the first step above "base"
    (default 5) units, "upper_third" the number of those starting in the
    upper third of the range, "end" the size of the last step, "shortest"
    the least size; "adjacent" the columns after which two wider steps
    (with "single" a size: two of that size) follow each other; "bands"
    [[units or 0 for every wider size, "columns" or "frequencies", edges,
    counts]]: the steps counted by where they start."""
    a = np.asarray(v, dtype=float).ravel()
    u = c["unit"]
    base = c.get("base", BASE)
    out = []
    n = np.rint((a - a[0]) / u)
    if "tolerance" in c and np.abs(a - a[0] - n * u).max() > c["tolerance"]:
        out.append(f"a value {np.abs(a - a[0] - n * u).max():.4g} off the unit grid")
    d = np.diff(a) / u
    s = np.rint(d).astype(int)
    if "step_tolerance" in c and np.abs(d - s).max() > c["step_tolerance"]:
        out.append(f"a step {np.abs(d - s).max():.4g} units off a whole number")
    sizes, counts = np.unique(s, return_counts=True)
    got = {int(k): int(m) for k, m in zip(sizes, counts)}
    if "counts" in c:
        want = {int(k): int(m) for k, m in c["counts"].items()}
        for k in sorted(set(got) | set(want)):
            if k in want and got.get(k, 0) != want[k]:
                out.append(f"{got.get(k, 0)} steps of {k} units, expected {want[k]}")
            elif k not in want and not c.get("others"):
                out.append(f"{got[k]} steps of {k} units, none expected")
    for k, cols in c.get("after", {}).items():
        where = np.flatnonzero(s == int(k)).tolist()
        if c.get("complete"):
            if where != sorted(cols):
                out.append(f"steps of {k} units after {where[:12]}, expected {sorted(cols)[:12]}")
        elif not set(cols) <= set(where):
            out.append(f"no step of {k} units after {sorted(set(cols) - set(where))[:12]}")
    for k, cols in c.get("first", {}).items():
        where = np.flatnonzero(s == int(k)).tolist()
        if where[:len(cols)] != list(cols):
            out.append(f"first steps of {k} units after {where[:len(cols)]}, expected {list(cols)}")
    for k, col in c.get("final", {}).items():
        where = np.flatnonzero(s == int(k)).tolist()
        if not where or where[-1] != col:
            out.append(f"last step of {k} units after {where[-1:]}, expected {col}")
    wider = np.flatnonzero(s > base)
    if "first_wider" in c and (not len(wider) or int(wider[0]) != c["first_wider"]):
        out.append(f"first wider step after {wider[:1].tolist()}, expected {c['first_wider']}")
    if "upper_third" in c:
        cut = a[0] + 2.0 * (a[-1] - a[0]) / 3.0
        m = int((a[:-1][wider] >= cut).sum())
        if m != c["upper_third"]:
            out.append(f"{m} wider steps in the upper third, expected {c['upper_third']}")
    if "end" in c and int(s[-1]) != c["end"]:
        out.append(f"last step of {int(s[-1])} units, expected {c['end']}")
    if "shortest" in c and int(s.min()) != c["shortest"]:
        out.append(f"shortest step of {int(s.min())} units, expected {c['shortest']}")
    if "adjacent" in c:
        one = c.get("single", 0)
        w = (s > base) if not one else (s == one)
        pairs = np.flatnonzero(w[:-1] & w[1:]).tolist()
        if pairs != sorted(c["adjacent"]):
            out.append(f"neighbouring wider steps after {pairs[:12]}, expected {sorted(c['adjacent'])[:12]}")
    for size, by, edges, want in c.get("bands", []):
        pick = (s > base) if not size else (s == size)
        where = np.flatnonzero(pick)
        at = where if by == "columns" else a[where]
        band = np.searchsorted(np.asarray(edges, dtype=float), at, side="right")
        got_b = np.bincount(band, minlength=len(want)).tolist()
        if got_b != list(want):
            out.append(f"wider steps by band {got_b}, expected {list(want)}")
    return out


@check("step_values", rowwise=True)
def _step_values(v, c):
    """Differences of neighbouring values as stored (to 1e-6 relative):
    "counts" {difference: how often}, every other difference absent unless
    "others" allows it;
    "twice" / "thrice" [difference, places]: where that difference follows
    itself (two or three in a row)."""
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


@check("step_agreement")
def _step_agreement(v, c):
    """On the list: for every two of "tables", the share (per cent, rounded
    to one decimal) of the steps at equal column numbers (over the shorter
    row 0) that are the same number of "unit"s lies within ["min", "max"]."""
    steps = {k: unit_steps(np.asarray(v[k], dtype=float)[0], c["unit"]) for k in c["tables"]}
    out = []
    ks = list(c["tables"])
    for i, a in enumerate(ks):
        for b in ks[i + 1:]:
            n = min(len(steps[a]), len(steps[b]))
            share = round(100.0 * float((steps[a][:n] == steps[b][:n]).mean()), 1)
            if not c["min"] <= share <= c["max"]:
                out.append(f"entries {a} and {b} agree at {share} per cent of their steps")
    return out[:5]


@check("same_steps")
def _same_steps(v, c):
    """On the list: the tables "tables" [a, b] take the same steps, in whole
    "unit"s, over their first "steps" steps, but for exactly m of the steps
    c1 to c2 - 1 with "differ" [c1, c2, m]; with "offset" [lo, hi], row 0 of
    a minus row 0 of b lies within it over those columns (over the columns
    "columns" [[first, last], ...] where given)."""
    a, b = (np.asarray(v[k], dtype=float)[0] for k in c["tables"])
    n = c["steps"]
    sa, sb = unit_steps(a[:n + 1], c["unit"]), unit_steps(b[:n + 1], c["unit"])
    out = []
    if len(sa) < n or len(sb) < n:
        return [f"entries {c['tables']} have fewer than {n} steps"]
    c1, c2, m = c.get("differ", (0, 0, 0))
    where = np.flatnonzero(sa != sb)
    inside = int(((where >= c1) & (where < c2)).sum())
    if inside != m or len(where) != inside:
        out.append(f"entries {c['tables']} differ in {len(where)} of their first {n} steps "
                   f"({inside} of steps {c1} to {c2 - 1}), expected {m} there only")
    if "offset" in c:
        for first, last in c.get("columns", [[0, n]]):
            d = a[first:last + 1] - b[first:last + 1]
            if d.min() < c["offset"][0] or d.max() > c["offset"][1]:
                out.append(f"offsets {d.min():.6g} to {d.max():.6g} over columns {first}-{last} "
                           f"outside {c['offset']}")
    return out


@check("wide_steps")
def _wide_steps(v, c):
    """On the list: the steps of at least "at_least" "unit"s in the tables
    "tables", counted by where they start: below "edge" and from it on
    ("counts" [below, above])."""
    got = [0, 0]
    for k in c["tables"]:
        a = np.asarray(v[k], dtype=float)[0]
        s = unit_steps(a, c["unit"])
        for j in np.flatnonzero(s >= c["at_least"]):
            got[int(a[j] >= c["edge"])] += 1
    return [] if got == list(c["counts"]) else [f"wide steps below / above {got}, expected {list(c['counts'])}"]


@check("shared_places")
def _shared_places(v, c):
    """On the list: the wider steps (above "base", default 5 "unit"s) that
    all of "tables" take after the same column with the same size number
    "count"; with "by_column", so do the columns after which all of them
    take a wider step of any size."""
    common, cols = None, None
    for k in c["tables"]:
        s = unit_steps(np.asarray(v[k], dtype=float)[0], c["unit"])
        here = wider_places(s, c.get("base", BASE))
        common = here if common is None else common & here
        cols = {j for j, _ in here} if cols is None else cols & {j for j, _ in here}
    n, m = len(common or ()), len(cols or ())
    out = [] if n == c["count"] else [f"{n} shared places of wider steps, expected {c['count']}"]
    if c.get("by_column") and m != c["count"]:
        out.append(f"{m} columns after which all take a wider step, expected {c['count']}")
    return out


@check("at_frequency", rowwise=True)
def _at_frequency(v, c):
    """On one table: each of "points" ([frequency, cross section]) is a
    column, its frequency in row 0 and its cross section in row 1 there."""
    t = np.asarray(v, dtype=float)
    out = []
    for nu, s in c["points"]:
        hit = np.flatnonzero(t[0] == nu)
        if len(hit) != 1:
            out.append(f"frequency {nu!r} not in row 0")
        elif t[1, hit[0]] != s:
            out.append(f"{t[1, hit[0]]!r} at {nu!r}, expected {s!r}")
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


@check("coinciding_runs")
def _coinciding_runs(v, c):
    """On the list: for every two of "tables" the longest run of neighbouring
    columns whose frequencies (row 0, ascending) coincide with a run of
    neighbouring columns of the other; the longest over all pairs is
    "longest" (at most "max")."""
    rows = {k: np.asarray(v[k], dtype=float)[0] for k in c["tables"]}
    ks = list(c["tables"])
    got = max(coinciding_run(rows[a], rows[b]) for i, a in enumerate(ks) for b in ks[i + 1:])
    if got != c.get("longest", got) or got > c.get("max", got):
        return [f"longest run of coinciding frequencies {got}, expected {c.get('longest', c.get('max'))}"]
    return []


@check("step_matches")
def _step_matches(v, c):
    """On the list: of the wider steps (above "base", default 5 "unit"s) of
    entry "entry", "count" match a step of the same size of one of
    "tables" that stands "shifts" ([d, ...]) columns later."""
    s = unit_steps(np.asarray(v[c["entry"]], dtype=float)[0], c["unit"])
    later = shifted_steps([unit_steps(np.asarray(v[k], dtype=float)[0], c["unit"]) for k in c["tables"]],
                          c["shifts"], len(s))
    got = matched_wider(s, later, c.get("base", BASE))
    return [] if got == c["count"] else [f"{got} wider steps of entry {c['entry']} match, expected {c['count']}"]


def runs_above(row, level: float) -> list[tuple[int, int]]:
    """The runs of neighbouring values above level: (first, last) column each."""
    a = np.asarray(row, dtype=float).ravel() > level
    edges = np.flatnonzero(np.diff(np.concatenate([[0], a.astype(int), [0]])))
    return [(int(b), int(e) - 1) for b, e in zip(edges[::2], edges[1::2])]


@check("runs_above", rowwise=True)
def _runs_above(v, c):
    """The runs of neighbouring values above "level": "count" of them,
    "single" of those one column long, the first spanning the columns
    "first" [first, last] where given."""
    runs = runs_above(v, c["level"])
    single = sum(1 for a, b in runs if a == b)
    out = []
    if len(runs) != c["count"] or single != c.get("single", single):
        out.append(f"{len(runs)} runs above {c['level']:g} ({single} of one column), expected {c['count']} "
                   f"({c.get('single')})")
    if "first" in c and (not runs or list(runs[0]) != list(c["first"])):
        out.append(f"first run above {c['level']:g} at {runs[:1]}, expected {c['first']}")
    return out
