"""The rule kinds of the C II photoionization table that no other table uses:
registered when the builders' package is imported (sigma/__init__.py),
used by the rules of the record and of its builders like the shared kinds
of tables/checks/."""
from __future__ import annotations

import numpy as np

from tables.checks import check
from tables.shapes import digit_unit


@check("gap_layout")
def _gap_layout(v, c):
    """Row 1 is zero in a given number of gaps of a fixed layout, and row 0 falls elsewhere.

    On one table: row 1 is zero in exactly "gaps" gaps (default 0), each
    a gap from f1 down to f2 written (f1, s), (f1, 0), (f2, 0), (f2, s'), f1 >
    f2, s and s' > 0, and no two gaps touching; "doubled": the column before
    the first gap stands twice, equal in both rows (false: it does not);
    "double": the first two gaps follow each other, (fA, 0), (fB, 0), (fC, 0),
    (fD, 0) with fC above fB; "touching": they share an edge, (f2, s') the
    upper edge of the second; "extra_last": the last column stands above
    column 0 and the frequency rises into it. Everywhere else row 0 falls
    strictly."""
    a = np.asarray(v, dtype=float)
    nu, s = a[0], a[1]
    n = len(nu) - bool(c.get("extra_last"))
    out = []
    if c.get("extra_last") and not nu[-1] > nu[0]:
        out.append(f"last column {nu[-1]!r} not above column 0 {nu[0]!r}")
    zeros = np.flatnonzero(s[:n] == 0).tolist()
    runs = []
    for z in zeros:
        if runs and z == runs[-1][-1] + 1:
            runs[-1].append(z)
        else:
            runs.append([z])
    want = [2] * c.get("gaps", 0)
    if c.get("double"):
        want[:2] = [4]
    if [len(r) for r in runs] != want or np.count_nonzero(s[n:] == 0):
        return out + [f"zero runs of lengths {[len(r) for r in runs]}, expected {want}"]
    equal, rises = set(), set()
    for g, r in enumerate(runs):
        p, q = r[0], r[-1]
        if p < 1 or q + 1 >= n or not (s[p - 1] > 0 and s[q + 1] > 0):
            out.append(f"gap at {p}: no cross section on both sides")
            continue
        if not (nu[p - 1] == nu[p] and nu[q] == nu[q + 1] and nu[p] > nu[p + 1] and nu[q - 1] > nu[q]):
            out.append(f"gap at {p}: frequencies {nu[p - 1:q + 2].tolist()}")
        if len(r) == 4 and not nu[p + 2] > nu[p + 1]:
            out.append(f"double gap at {p}: its third frequency not above its second")
        equal |= {p - 1, q}
        if len(r) == 4:
            rises.add(p + 1)
        if g:
            touch = p - runs[g - 1][-1] == 2  # the lower edge column of one is the upper of the next
            if touch != (g == 1 and bool(c.get("touching"))):
                out.append(f"gaps at {runs[g - 1][0]} and {p} {'touch' if touch else 'do not touch'}")
    if runs and "doubled" in c:
        p = runs[0][0]
        twice = p >= 2 and nu[p - 2] == nu[p - 1] and s[p - 2] == s[p - 1]
        if twice != bool(c["doubled"]):
            out.append(f"column {p - 1} {'not ' if c['doubled'] else ''}doubled")
        if twice:
            equal.add(p - 2)
    d = np.diff(nu[:n])
    got_equal, got_rises = set(np.flatnonzero(d == 0).tolist()), set(np.flatnonzero(d > 0).tolist())
    if got_equal != equal:
        out.append(f"equal neighbours at {sorted(got_equal ^ equal)[:8]} outside or missing from the markers")
    if got_rises != rises:
        out.append(f"rises at {sorted(got_rises ^ rises)[:8]} outside or missing from the double gap")
    return out


@check("step_run")
def _step_run(v, c):
    """The run of even log steps under a rising row 1 from a column on has a bounded length.

    On one table: the run of steps from column "first" on, each ln(nu_j /
    nu_j+1) within "steps" [lo, hi] (written to "decimals", default 3),
    differing from the step before by less than the relative "change", and
    row 1 rising at each: its number of steps lies within ["min", "max"]."""
    a = np.asarray(v, dtype=float)
    nu, s = a[0, c["first"]:], a[1, c["first"]:]
    lo, hi = c["steps"]
    steps = np.log(nu[:-1] / nu[1:])
    run = 0
    while (run < len(steps) and lo <= round(float(steps[run]), c.get("decimals", 3)) <= hi
           and s[run + 1] > s[run] and (run == 0 or abs(steps[run] / steps[run - 1] - 1) < c["change"])):
        run += 1
    if not c["min"] <= run <= c["max"]:
        return [f"a run of {run} steps, expected {c['min']} to {c['max']}"]
    return []


@check("own_gap_frequencies")
def _own_gap_frequencies(v, c):
    """No gap-marker frequency of one given entry stands in row 0 of another.

    On the list: no frequency of a gap marker (a column whose row 1 is
    zero) of one of the entries "tables" stands in row 0 of another of them."""
    rows = {k: np.asarray(v[k], dtype=float) for k in c["tables"]}
    out = []
    for k, a in rows.items():
        edges = set(a[0][a[1] == 0].tolist())
        hits = [j for j, b in rows.items() if j != k and edges & set(b[0].tolist())]
        if hits:
            out.append(f"entry {k}: a gap frequency stands in entries {hits}")
    return out


@check("digit_ladder")
def _digit_ladder(v, c):
    """Each value of a row is the one before times a ratio, to one unit of the sixth digit.

    On one row: each value of the columns 1 to "last" lies within one unit
    of its sixth significant digit of the value before times "ratio"."""
    a = np.asarray(v, dtype=float).ravel()[:c["last"] + 1]
    off = [j for j in range(1, len(a)) if abs(a[j] - a[j - 1] * c["ratio"]) > digit_unit(a[j], 6) * (1 + 1e-9)]
    return [f"columns {off[:8]} off the ladder of ratio {c['ratio']!r}"] if off else []
