"""Kinds about the mesh a frequency row stands on: the offsets and steps of
named columns above a base column, the runs of nearly even steps of a
stretch, and the series of columns that follow a Rydberg mesh below a limit
(whole steps in the effective quantum number); and the dips of a
cross-section row below a level.
"""
from __future__ import annotations

import numpy as np

from tables import shapes
from tables.checks import check


@check("column_offsets", rowwise=True)
def _column_offsets(v, c):
    """On one row: the value at each of the columns "columns" less the value
    at column "base" lies within "tol" of "offsets" (in the same order); with
    "steps" and "sig", the difference between each column of "columns" and
    the one before it in the list (the first against "base"), rounded to
    "sig" significant digits, is the step given."""
    a = np.asarray(v, dtype=float).ravel()
    cols = list(c["columns"])
    out = []
    if any(not -a.size <= j < a.size for j in [c["base"], *cols]):
        return [f"a column of {[c['base'], *cols]} lies outside the row of {a.size}"]
    base = a[c["base"]]
    for j, want in zip(cols, c.get("offsets", [])):
        got = float(a[j] - base)
        if not abs(got - want) <= c["tol"]:
            out.append(f"column {j} lies {got!r} above column {c['base']}, not {want!r} within {c['tol']!r}")
    if "steps" in c:
        prev = c["base"]
        for j, want in zip(cols, c["steps"]):
            got = shapes.round_sig(float(a[j] - a[prev]), c["sig"])
            if got != want:
                out.append(f"step from column {prev} to {j} is {got!r} at {c['sig']} digits, not {want!r}")
            prev = j
    return out


def _series_multiples(a, c):
    """(first column of the pair, multiples of the step) of every neighbouring
    pair of every series."""
    step, ryd = c["step"], c["rydberg"]
    out = []
    for first, last, limit in c["series"]:
        nu = a[0, first:last + 1]
        n = np.sqrt(ryd / (limit - nu))
        for i, dn in enumerate(np.diff(n)):
            out.append((first + i, abs(float(dn)) / step))
    return out


@check("mesh_series")
def _mesh_series(v, c):
    """On one table: within each of "series" ([first column, last column,
    limit frequency]) the effective quantum numbers n = ("rydberg" / (limit
    - nu))^(1/2) of neighbouring columns differ by a whole multiple of
    "step", to within "tol" of the step, but for the pairs "except" ({first
    column: multiples}, the pair's difference in steps rounded to two
    decimals); with "largest", the most steps between a pair on the mesh;
    with "most", no pair on the mesh more steps apart."""
    a = np.asarray(v, dtype=float)
    if a.ndim != 2 or a.shape[0] != 2:
        return [f"not a two-row table: shape {a.shape}"]
    if any(not 0 <= f <= l < a.shape[1] for f, l, _ in c["series"]):
        return [f"a series lies outside the table of {a.shape[1]} columns"]
    if any(not (a[0, f:l + 1] < lim).all() for f, l, lim in c["series"]):
        return ["a column of a series lies at or above its limit"]
    exc = {int(j): m for j, m in c.get("except", {}).items()}
    off, on = [], []
    for j, m in _series_multiples(a, c):
        if j in exc:
            if round(m, 2) != exc[j]:
                off.append(f"columns {j}, {j + 1}: {m:.4f} steps apart, not {exc[j]}")
            continue
        if abs(m - round(m)) > c["tol"] or round(m) == 0:
            off.append(f"columns {j}, {j + 1}: {m:.4f} steps apart")
        else:
            on.append(round(m))
    out = []
    if off:
        out.append(f"{len(off)} pairs off the mesh, first {off[:3]}")
    missing = sorted(set(exc) - {j for j, _ in _series_multiples(a, c)})
    if missing:
        out.append(f"the pairs at {missing} stand in no series")
    if "most" in c and on and max(on) > c["most"]:
        out.append(f"widest step on the mesh {max(on)} steps, more than {c['most']}")
    if "largest" in c and on and max(on) != c["largest"]:
        out.append(f"widest step on the mesh {max(on)} steps, not {c['largest']}")
    return out



@check("runs_below", rowwise=True)
def _runs_below(v, c):
    """The runs of neighbouring values below "level": "count" of them, the
    shortest "shortest" and the longest "longest" columns long."""
    a = np.asarray(v, dtype=float).ravel()
    runs, start = [], None
    for i, x in enumerate(a):
        if x < c["level"] and start is None:
            start = i
        elif x >= c["level"] and start is not None:
            runs.append(i - start)
            start = None
    if start is not None:
        runs.append(a.size - start)
    out = []
    if len(runs) != c["count"]:
        out.append(f"{len(runs)} runs below {c['level']:g}, expected {c['count']}")
    for key, got in (("shortest", min(runs, default=None)), ("longest", max(runs, default=None))):
        if key in c and got != c[key]:
            out.append(f"{key} run below {c['level']:g}: {got} columns, expected {c[key]}")
    return out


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
    """On one row: the steps from column "stretch"[0] to "stretch"[1] come in runs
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
