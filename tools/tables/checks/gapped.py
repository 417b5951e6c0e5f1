"""Kinds about photoionization tables with gaps: the frequency mesh next to
the threshold, the steps inside the segments between the gaps, and the
Kramers law of a tail.

A table is a (2, N) array, row 0 the frequencies falling from column 0 to
the threshold column N - 1, row 1 the cross sections, 0 in the two columns
of each gap. A segment step joins two neighbouring columns that both hold a
non-zero cross section and different frequencies.
"""
from __future__ import annotations

import math

import numpy as np

from tables.checks import check, longest_run
from tables.shapes import digit_unit, round_sig


@check("threshold_mesh")
def _threshold_mesh(v, c):
    """On one table: every column from "first" on whose height above the last
    column is below "D" lies at D (1 - (1 + m "eps")^-2) for a whole m >= 0,
    within one unit of its sixth significant digit; with "held", the m of the
    last columns, read from the last column up, are exactly those."""
    nu = np.asarray(v, dtype=float)[0]
    last, D, eps = nu[-1], c["D"], c["eps"]
    out, ms = [], []
    for j in range(c.get("first", 0) % nu.size, nu.size):
        h = nu[j] - last
        if h >= D:
            continue
        m = round(((1.0 - h / D) ** -0.5 - 1.0) / eps)
        if abs(last + D * (1.0 - (1.0 + m * eps) ** -2) - nu[j]) > digit_unit(nu[j], 6):
            out.append(f"column {j} off the mesh")
        ms.append(m)
    if "held" in c and ms[::-1][:len(c["held"])] != list(c["held"]):
        out.append(f"mesh points next to the threshold {ms[::-1][:len(c['held'])]}, expected {c['held']}")
    return out[:5]


def _segment_steps(a: np.ndarray, first: int, relative: bool, distinct: bool = False):
    nu, s = a
    j = np.arange(first, nu.size - 1)
    keep = nu[j] != nu[j + 1]
    if not distinct:
        keep &= (s[j] > 0) & (s[j + 1] > 0)
    j = j[keep]
    if distinct:
        # the step from each distinct frequency to the next one down
        nxt = np.array([nu[np.flatnonzero(nu < nu[i])[0]] for i in j]) if j.size else np.array([])
        return j, (nu[j] / nxt if relative else nu[j] - nxt)
    return j, (nu[j] / nu[j + 1] if relative else nu[j] - nu[j + 1])


@check("segment_steps")
def _segment_steps_check(v, c):
    """On one table: the segment steps from column "first" on (with
    "distinct", the steps between consecutive distinct frequencies instead;
    with "relative", the ratio of the higher frequency over the lower): each
    at least "min" and at most "max"; the smallest is "smallest" and stands
    exactly at the columns "smallest_at" (the column it starts from); the
    median lies within "median" [lo, hi]; the widest starts at a frequency
    within "widest_from" [lo, hi]; "sig": [digits, smallest, median, widest]
    (None leaves one free), those rounded to the digits."""
    j, d = _segment_steps(np.asarray(v, dtype=float), c.get("first", 0), c.get("relative", False),
                          c.get("distinct", False))
    out = []
    if "sig" in c:
        digits, *want = c["sig"]
        got = [float(d.min()), float(np.median(d)), float(d.max())]
        for name, w, g in zip(("smallest", "median", "widest"), want, got):
            if w is not None and round_sig(g, digits) != w:
                out.append(f"{name} step {g!r} is not {w!r} to {digits} digits")
    if "min" in c and d.min() < c["min"]:
        out.append(f"step {d.min()!r} below {c['min']!r} at column {int(j[np.argmin(d)])}")
    if "max" in c and d.max() > c["max"]:
        out.append(f"step {d.max()!r} above {c['max']!r} at column {int(j[np.argmax(d)])}")
    if "smallest" in c:
        at = sorted(int(x) for x in j[d == d.min()])
        if d.min() != c["smallest"] or ("smallest_at" in c and at != sorted(c["smallest_at"])):
            out.append(f"smallest step {d.min()!r} at {at}, expected {c['smallest']!r} at {c.get('smallest_at')}")
    if "median" in c:
        med = float(np.median(d))
        if not c["median"][0] <= med <= c["median"][1]:
            out.append(f"median step {med!r} outside {c['median']}")
    if "widest_from" in c:
        start = float(np.asarray(v, dtype=float)[0, j[np.argmax(d)]])
        if not c["widest_from"][0] <= start <= c["widest_from"][1]:
            out.append(f"widest step starts at {start!r}, outside {c['widest_from']}")
    return out


@check("product_range")
def _product_range(v, c):
    """On one table: row 1 times the cube of row 0 over the columns "span"
    ([first, last]) lies within ["min", "max"]; with "spread" the largest
    product over the smallest is at most 1 + "spread", with "varies"
    [value, digits] that factor less one, rounded to the digits, is the
    value."""
    a = np.asarray(v, dtype=float)
    lo, hi = c["span"]
    p = a[1, lo:hi + 1] * a[0, lo:hi + 1] ** 3
    out = []
    if p.min() < c.get("min", -math.inf) or p.max() > c.get("max", math.inf):
        out.append(f"sigma nu^3 from {p.min()!r} to {p.max()!r}, outside [{c.get('min')}, {c.get('max')}]")
    if "spread" in c and p.max() / p.min() > 1.0 + c["spread"]:
        out.append(f"sigma nu^3 spreads by {p.max() / p.min() - 1.0!r} > {c['spread']!r}")
    if "varies" in c:
        value, digits = c["varies"]
        got = round_sig(p.max() / p.min() - 1.0, digits)
        if got != value:
            out.append(f"sigma nu^3 varies by {got!r}, not {value!r}")
    return out


@check("peak_bands")
def _peak_bands(v, c):
    """On one table: every column whose cross section exceeds "above" stands
    at a frequency inside one of "bands" ([lo, hi] each), and no run of such
    neighbouring columns is longer than "max_run" columns."""
    nu, s = np.asarray(v, dtype=float)
    hot = np.flatnonzero(s > c["above"])
    out = []
    outside = [int(j) for j in hot if not any(lo <= nu[j] <= hi for lo, hi in c["bands"])]
    if outside:
        out.append(f"columns {outside[:8]} above {c['above']} outside the bands")
    best = longest_run(s > c["above"])
    if "max_run" in c and best > c["max_run"]:
        out.append(f"a run of {best} columns above {c['above']}")
    return out


@check("segment_factor")
def _segment_factor(v, c):
    """On one table: the cross sections of neighbouring columns that are both
    non-zero differ by a factor of at most "max"."""
    s = np.asarray(v, dtype=float)[1]
    a, b = s[:-1], s[1:]
    keep = (a > 0) & (b > 0)
    f = np.maximum(a[keep], b[keep]) / np.minimum(a[keep], b[keep])
    return [] if f.size == 0 or f.max() <= c["max"] else [f"neighbours differ by {f.max()!r} > {c['max']!r}"]


@check("column_bounds")
def _column_bounds(v, c):
    """On one row: the value of each column named in "bounds" ([column, lo,
    hi] each, lo or hi None for no bound) lies within [lo, hi]."""
    a = np.asarray(v, dtype=float).ravel()
    bad = [(col, float(a[col])) for col, lo, hi in c["bounds"]
           if (lo is not None and a[col] < lo) or (hi is not None and a[col] > hi)]
    return [f"columns out of bounds: {bad[:5]}"] if bad else []


@check("own_columns")
def _own_columns(v, c):
    """On the list: no column (frequency and cross section together) of entry
    "entry" stands in any of the entries "others"."""
    mine = set(map(tuple, np.asarray(v[c["entry"]], dtype=float).T.tolist()))
    hits = [k for k in c["others"] if mine & set(map(tuple, np.asarray(v[k], dtype=float).T.tolist()))]
    return [f"entry {c['entry']} shares a column with entries {hits}"] if hits else []


@check("heights_apart")
def _heights_apart(v, c):
    """On the list: above the height "above" over its own last column, no
    column of one of the two "tables" lies within "near" of the height of a
    column of the other."""
    a, b = (np.asarray(v[k], dtype=float)[0] for k in c["tables"])
    ha, hb = a - a[-1], np.sort(b - b[-1])
    ha = ha[ha > c["above"]]
    i = np.clip(np.searchsorted(hb, ha), 1, hb.size - 1)
    d = np.minimum(np.abs(hb[i] - ha), np.abs(hb[i - 1] - ha))
    near = int(np.count_nonzero(d <= c["near"]))
    return [f"{near} columns lie within {c['near']} of a height of the other table"] if near else []


@check("gap_layout")
def _gap_layout(v, c):
    """On one table: row 1 is zero in exactly "gaps" gaps (default 0), each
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
    """On one table: the run of steps from column "first" on, each ln(nu_j /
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
    """On the list: no frequency of a gap marker (a column whose row 1 is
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
    """On one row: each value of the columns 1 to "last" lies within one unit
    of its sixth significant digit of the value before times "ratio"."""
    a = np.asarray(v, dtype=float).ravel()[:c["last"] + 1]
    off = [j for j in range(1, len(a)) if abs(a[j] - a[j - 1] * c["ratio"]) > digit_unit(a[j], 6) * (1 + 1e-9)]
    return [f"columns {off[:8]} off the ladder of ratio {c['ratio']!r}"] if off else []
