"""The rule kinds of the Fe I photoionization table that no other table uses:
registered when the builders' package is imported (sigma/__init__.py),
used by the rules of the record and of its builders like the shared kinds
of tables/checks/."""
from __future__ import annotations

import numpy as np

from tables import shapes
from tables.checks import check, count_within
from tables.checks.cross_sections import decimal_int, peaks_of, spike_ratios, whole
from tables.checks.cross_sections import BASE, coinciding_run, matched_wider, shifted_steps, wider_places


@check("stored_steps", rowwise=True)
def _stored_steps(v, c):
    """Steps of rounded values come from given sets below and above an edge.

    Steps of the values rounded to "sig" (default 4) significant digits:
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
    """Row 0 of one entry minus row 0 of another lies within bounds column by column.

    On the list: row 0 of entry "tables"[0] minus row 0 of entry
    "tables"[1], column by column over the first "columns" columns (default
    all of the shorter), lies within ["min", "max"] at every column."""
    a, b = (np.asarray(v[k], dtype=float)[0] for k in c["tables"])
    n = c.get("columns", min(a.size, b.size))
    d = a[:n] - b[:n]
    out = []
    if d.min() < c["min"] or d.max() > c["max"]:
        out.append(f"offsets {d.min():.6g} to {d.max():.6g} outside [{c['min']}, {c['max']}]")
    return out


@check("step_groups", rowwise=True)
def _step_groups(v, c):
    """Runs of irregular steps from an edge on follow given patterns at given distances.

    Steps from "edge" on, rounded to "sig" (default 3) significant digits:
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
    """A given number of tables have a local maximum of row 1 at one column.

    On the list: of the entries "tables", exactly "count" have a local
    maximum of row 1 (above the column before, not below the one after) at
    column "column"."""
    n = 0
    for k in c["tables"]:
        s = np.asarray(v[k], dtype=float)[1]
        j = c["column"]
        n += bool(s[j] > s[j - 1] and s[j] >= s[j + 1])
    return [] if n == c["count"] else [f"{n} entries with a local maximum at column {c['column']}, expected {c['count']}"]


@check("band_peak")
def _band_peak(v, c):
    """A median-rule peak stands, or does not, within a frequency band.

    On one table: whether a peak of the median rule ("window", "factor")
    stands between the frequencies "band" is "present"."""
    t = np.asarray(v, dtype=float)
    lo, hi = c["band"]
    got = any(lo <= t[0, j] <= hi for j in peaks_of(t[1], c))
    return [] if got == c["present"] else [f"a peak between {lo} and {hi}: {got}, expected {c['present']}"]


@check("band_share")
def _band_share(v, c):
    """The share of row-1 values of given tables within an interval is a given value.

    On the list: the share of the row-1 values of the entries "tables"
    within ["lo", "hi"], rounded to "digits" (default 1) decimals, is "share"."""
    a = np.concatenate([np.asarray(v[k], dtype=float)[1] for k in c["tables"]])
    got = round(float(((a >= c["lo"]) & (a <= c["hi"])).mean()), c.get("digits", 1))
    return [] if got == c["share"] else [f"share {got} within [{c['lo']}, {c['hi']}], expected {c['share']}"]


@check("common_step_fit")
def _common_step_fit(v, c):
    """Row 0 of each given table lies on an even step from some offset, to given digits.

    On the list: for each of the entries "tables" some offset a puts every
    value of row 0 within "max" units of its "digits"-th (default 6)
    significant digit of a + "step" x column (the offset that makes the
    largest such distance smallest, found exactly)."""
    step, digits, out = decimal_int(c["step"]), c.get("digits", 6), []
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
    """The median-rule peaks of given tables are of bounded width at half their height.

    On the list: every peak of the median rule ("window", "factor") in row
    1 of the entries "tables" is "min" to "max" columns wide at half its
    height (the neighbouring columns that hold at least half of it), and
    "mode" is the most frequent width."""
    widths, out = {}, []
    for k in c["tables"]:
        a = np.asarray(v[k], dtype=float)[1]
        for j in peaks_of(a, c):
            w = _half_width(a, j)
            widths[w] = widths.get(w, 0) + 1
            if not c["min"] <= w <= c["max"]:
                out.append(f"entry {k}: the peak at column {j} is {w} columns wide")
    if "mode" in c and widths and max(widths, key=lambda w: (widths[w], -w)) != c["mode"]:
        out.append(f"peak widths {sorted(widths.items())}, most often not {c['mode']}")
    return out[:5]


@check("never_monotone")
def _never_monotone(v, c):
    """Over its last columns, row 1 of each given table both rises and falls.

    On the list: over its last "columns" columns, row 1 of each of the
    entries "tables" rises somewhere and falls somewhere."""
    out = []
    for k in c["tables"]:
        d = np.diff(np.asarray(v[k], dtype=float)[1][-c["columns"]:])
        if not (d > 0).any() or not (d < 0).any():
            out.append(f"entry {k}: monotone over its last {c['columns']} columns")
    return out


@check("highest_spike")
def _highest_spike(v, c):
    """The largest ratio of a row-1 value to its larger neighbour over given tables is given.

    On the list: the largest ratio of a row-1 value to the larger of its two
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


def unit_steps(row, unit: float) -> np.ndarray:
    """The steps of a ladder in whole units (each step over the unit, rounded)."""
    return np.rint(np.diff(np.asarray(row, dtype=float)) / unit).astype(int)


@check("unit_steps", rowwise=True)
def _unit_steps(v, c):
    """Values form a ladder of whole units, whose steps are counted and placed by size.

    A ladder of whole units "unit": every value within "tolerance" of the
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


@check("step_agreement")
def _step_agreement(v, c):
    """Every two given tables take the same steps at a bounded share of their columns.

    On the list: for every two of "tables", the share (per cent, rounded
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
    """Two tables take the same steps in whole units, but for a given number of them.

    On the list: the tables "tables" [a, b] take the same steps, in whole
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
    """The wide steps of given tables are counted below and above an edge.

    On the list: the steps of at least "at_least" "unit"s in the tables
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
    """A given number of wider steps are taken by all given tables at one place and size.

    On the list: the wider steps (above "base", default 5 "unit"s) that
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
    """Given pairs of frequency and cross section stand as columns of a table.

    On one table: each of "points" ([frequency, cross section]) is a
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


@check("coinciding_runs")
def _coinciding_runs(v, c):
    """The longest run of columns whose frequencies coincide between two given tables is given.

    On the list: for every two of "tables" the longest run of neighbouring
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
    """A given number of an entry's wider steps recur in other tables at given column shifts.

    On the list: of the wider steps (above "base", default 5 "unit"s) of
    entry "entry", "count" match a step of the same size of one of
    "tables" that stands "shifts" ([d, ...]) columns later."""
    s = unit_steps(np.asarray(v[c["entry"]], dtype=float)[0], c["unit"])
    later = shifted_steps([unit_steps(np.asarray(v[k], dtype=float)[0], c["unit"]) for k in c["tables"]],
                          c["shifts"], len(s))
    got = matched_wider(s, later, c.get("base", BASE))
    return [] if got == c["count"] else [f"{got} wider steps of entry {c['entry']} match, expected {c['count']}"]
