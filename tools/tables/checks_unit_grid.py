"""Kinds about frequency ladders built of whole units (row 0 of a table
whose steps are whole multiples of one mesh unit) and about the medians of
cross-section rows (row 1); the peaks over the local median are the kind
`median_peaks` of checks_coarse_grid, which both Fe I grids share."""
from __future__ import annotations

import numpy as np

from tables.checks import check


def unit_steps(row, unit: float) -> np.ndarray:
    """The steps of a ladder in whole units (each step over the unit, rounded)."""
    return np.rint(np.diff(np.asarray(row, dtype=float)) / unit).astype(int)


def _sig(x: float, digits: int) -> float:
    return float(f"{x:.{digits - 1}e}")


@check("unit_steps", rowwise=True)
def _unit_steps(v, c):
    """A ladder of whole units "unit": every value within "tolerance" of the
    first plus a whole number of units, every step within "step_tolerance"
    of whole units; "counts" {units: steps} (a size not named must not
    occur unless "others" allows it), "after" {units: [columns]} the steps after
    those columns (exactly those of the size when "complete"), "first_wider"
    the first step above "base" (default 5) units, "upper_third" the number
    of steps above base that start in the upper third of the range,
    "last" the size of the last step, "shortest" the least size."""
    a = np.asarray(v, dtype=float).ravel()
    u = c["unit"]
    base = c.get("base", 5)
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
    wider = np.flatnonzero(s > base)
    if "first_wider" in c and (not len(wider) or int(wider[0]) != c["first_wider"]):
        out.append(f"first wider step after {wider[:1].tolist()}, expected {c['first_wider']}")
    if "upper_third" in c:
        cut = a[0] + 2.0 * (a[-1] - a[0]) / 3.0
        m = int((a[:-1][wider] >= cut).sum())
        if m != c["upper_third"]:
            out.append(f"{m} wider steps in the upper third, expected {c['upper_third']}")
    if "last" in c and int(s[-1]) != c["last"]:
        out.append(f"last step of {int(s[-1])} units, expected {c['last']}")
    if "shortest" in c and int(s.min()) != c["shortest"]:
        out.append(f"shortest step of {int(s.min())} units, expected {c['shortest']}")
    return out


@check("median", rowwise=True)
def _median(v, c):
    """The median of a row within ["min", "max"] (inclusive), or rounded to
    "sig" digits equal to "value"."""
    m = float(np.median(np.asarray(v, dtype=float)))
    out = []
    if "value" in c and _sig(m, c["sig"]) != c["value"]:
        out.append(f"median {m:.6g}, expected {c['value']}")
    if not c.get("min", m) <= m <= c.get("max", m):
        out.append(f"median {m:.6g} outside [{c.get('min')}, {c.get('max')}]")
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
