"""The rule kinds of the O I photoionization table that no other table uses:
registered when the builders' package is imported (sigma/__init__.py),
used by the rules of the record and of its builders like the shared kinds
of tables/checks/."""
from __future__ import annotations

import numpy as np

from tables import shapes
from tables.checks import check, count_within
from tables.checks.cross_sections import row_of, coincident


def _even_runs(steps: np.ndarray, tol: float, least: int) -> list[tuple[int, int]]:
    """The runs of nearly even steps, found from the first step up: a run
    grows while every step of it lies within `tol` (relative) of the run's
    median and keeps at least `least` steps; a step that starts no such run
    stands between runs. (first step, one past the last step) of each run."""
    out, i, n = [], 0, steps.size
    while i < n:
        j = i + 1
        while j < n and np.all(np.abs(steps[i:j + 1] / np.median(steps[i:j + 1]) - 1) <= tol):
            j += 1
        if j - i >= least:
            out.append((i, j))
            i = j
        else:
            i += 1
    return out


@check("even_step_runs", rowwise=True)
def _even_step_runs(v, c):
    """The steps of a stretch of a row come in runs of nearly even steps that never widen upward.

    On one row: the steps from column "stretch"[0] to "stretch"[1] come in runs
    of nearly even steps (each run found from the bottom up, every step of it
    within "tol" of the run's median, at least "least" (default 2) steps),
    whose medians never grow towards the top; every step between two runs is
    wider than the median of the run on either side. Each of "named" ([first
    column, last column, size]) has every step within "tol" of its size and
    lies inside one run; "longest" ([first, last]) is the one run with the
    most steps; the smallest positive step of the whole row is "smallest" at
    "digits" significant digits."""
    a = np.asarray(v, dtype=float).ravel()
    first, last = c["stretch"]
    if not 0 <= first < last < a.size:
        return [f"stretch {first}-{last} lies outside the row of {a.size}"]
    st = np.diff(a[first:last + 1])
    if np.any(st <= 0):
        return [f"the row does not rise strictly over columns {first}-{last}"]
    tol = c["tol"]
    runs = _even_runs(st, tol, c.get("least", 2))
    med = [float(np.median(st[i:j])) for i, j in runs]
    out = []
    for a_, b_, size in c.get("named", []):
        seg = st[a_ - first:b_ - first]
        if not np.all(np.abs(seg / size - 1) <= tol):
            out.append(f"steps {a_}-{b_} run from {seg.min():.4g} to {seg.max():.4g}, not {size:.3g} within {tol:g}")
        if not any(first + i <= a_ and b_ <= first + j for i, j in runs):
            out.append(f"columns {a_}-{b_} lie in no single run of nearly even steps")
    grows = [(first + runs[i][0], med[i], med[i + 1]) for i in range(len(runs) - 1) if med[i + 1] > med[i]]
    out += [f"the run after column {j} has a wider median step {m1:.4g} than the one before ({m0:.4g})"
            for j, m0, m1 in grows]
    for (i0, j0), (i1, j1), m0, m1 in zip(runs, runs[1:], med, med[1:]):
        for i in range(j0, i1):
            if not st[i] > max(m0, m1):
                out.append(f"step {first + i}-{first + i + 1} between runs ({st[i]:.4g}) is not wider than both runs")
    if "longest" in c:
        lengths = [j - i for i, j in runs]
        top = [r for r, n in zip(runs, lengths) if n == max(lengths, default=0)]
        want = tuple(x - first for x in c["longest"])
        if top != [want]:
            out.append(f"the longest runs are {[(first + i, first + j) for i, j in top]}, not {tuple(c['longest'])}")
    if "smallest" in c:
        d = np.diff(a)
        got = shapes.round_sig(float(d[d > 0].min()), c["digits"]) if np.any(d > 0) else None
        if got != c["smallest"]:
            out.append(f"the smallest step is {got!r} at {c['digits']} digits, not {c['smallest']!r}")
    return out


@check("coincidences")
def _coincidences(v, c):
    """A given number of an entry's columns coincide in offset with columns of another entry.

    On the list: the number of the first "of" columns of entry "entry" that
    lie at the distance above their reference of some column of entry "other"
    above its own ("references" [r_entry, r_other]), within "units" (default
    5) units of the 7th digit, is "count" (or lies within ["min", "max"])."""
    r_b, r_a = c["references"]
    b = row_of(v, c["entry"], 0)[: c["of"]]
    a = np.sort(row_of(v, c["other"], 0) - r_a)
    got = int(np.count_nonzero(coincident(b - r_b, a, b, c.get("units", 5))))
    return count_within(got, c, f"columns coinciding of {b.size}")


@check("flat_steps")
def _flat_steps(v, c):
    """The repeated frequencies of a table form exactly given flat steps.

    On one table: the repeated frequencies form exactly the flat steps
    "steps" ([first column, columns, "up" or "down"]): columns (a, s), (a, s),
    (b, s), (b, s') and with five columns a last (b, s'), a < b, s' above or
    below s; no other neighbours share a frequency or a cross section."""
    a = np.asarray(v, dtype=float)
    out, inside = [], set()
    for first, n, way in c["steps"]:
        nu, s = a[0, first:first + n], a[1, first:first + n]
        want_s = [s[0]] * 3 + [s[3]] * (n - 3)
        if n not in (4, 5) or len(nu) != n:
            out.append(f"step at column {first}: {n} columns")
            continue
        if not (nu[0] == nu[1] < nu[2] == nu[3] == nu[n - 1]) or list(s) != want_s:
            out.append(f"step at column {first} is not (a, s), (a, s), (b, s), (b, s')")
        elif (s[3] > s[0]) != (way == "up") or s[3] == s[0]:
            out.append(f"step at column {first} does not go {way}")
        inside |= set(range(first, first + n - 1))
    for row, name in ((0, "frequency"), (1, "cross section")):
        same = [j for j in np.flatnonzero(a[row, 1:] == a[row, :-1]).tolist() if j not in inside]
        if same:
            out.append(f"columns {same[:8]} share a {name} with the next outside the steps")
    return out


def _quantity(table: np.ndarray, what) -> float:
    """"largest": the largest cross section; [row, column]: that value (negative
    columns count from the end)."""
    if what == "largest":
        return float(table[1].max())
    row, column = what
    return float(table[row, column])


@check("paired_ratio")
def _paired_ratio(v, c):
    """A quantity of one entry over that of its partner lies within bounds, pair by pair.

    On the list: for each pair [a, b] of "partners", the quantity "what" of entry a
    ("largest" cross section, or [row, column], with "columns" {entry: column} where
    the column differs by entry) over that of entry b lies within ["min", "max"]."""
    out = []
    for a, b in c["partners"]:
        q = []
        for k in (a, b):
            what = c["what"]
            if "columns" in c and k in c["columns"]:
                what = [what[0], c["columns"][k]]
            q.append(_quantity(np.asarray(v[k], dtype=float), what))
        ratio = q[0] / q[1]
        if not c.get("min", -np.inf) <= ratio <= c.get("max", np.inf):
            out.append(f"entries {a}, {b}: ratio {ratio!r} outside [{c.get('min')}, {c.get('max')}]")
    return out


@check("largest_outside")
def _largest_outside(v, c):
    """Outside a frequency range, one given column alone holds the largest row-1 value.

    On one table: of the columns whose row 0 lies outside ["lo", "hi"],
    column "column" alone holds the largest row-1 value."""
    t = np.asarray(v, dtype=float)
    out = (t[0] < c["lo"]) | (t[0] > c["hi"])
    y = np.where(out, t[1], -np.inf)
    top = np.flatnonzero(y == y.max()).tolist()
    return [] if top == [c["column"]] else [f"largest outside [{c['lo']:.6g}, {c['hi']:.6g}] at {top[:5]}"]
