"""Kinds about lists of photoionization tables: rules that compare one
table of the list with another (among them a quantity of one table over the
same quantity of its partner, the triplet and the quintet term of one
configuration, say), and the laws of a table's high-frequency tail.

A list of tables is a getter's result as it stands (no "at"): entry k is a
(2, N) array, row 0 the frequencies and row 1 the cross sections.

Shared distances. Tables of one series often place their columns at the
same distances above a reference frequency of their own. Column j of entry
b coincides with entry a when some column i of a lies at the same distance
above a's reference, to within "units" units (default 5) of the 7th
significant digit of nu_b[j]:
|(nu_b[j] - r_b) - (nu_a[i] - r_a)| <= units * 10^(e - 6), e the decimal
exponent of nu_b[j].

Tail laws. A tail starts at column t ("first", negative counts from the
end) and runs to the last column; column j of it lies m = j - t steps of
the constant ratio e^"step" (default 0.02) above nu_t. Each law is judged
on its own, so a table under several descriptions states each one:
"position" (nu_j within relative "tol" of nu_t e^(step m), or within
"units" units of its 7th digit), "cube" (sigma_j is sigma_t (nu_t/nu_j)^3
on the stored frequency, rounded to "digits" significant digits, or within
"slack" units of that digit), "e" (sigma_j is sigma_t e^(-3 step m) rounded
likewise), "inverse_cube" (sigma_j is "value" / nu_j^3 rounded likewise),
"product" (sigma_j nu_j^3 within relative "tol" of the first column's) and
"factor" (sigma_j / sigma_(j-1) within ["min", "max"]). Columns in "except"
are left to other rules; "columns" limits a law to the columns named.
"""
from __future__ import annotations

import itertools
import math

import numpy as np

from tables import shapes
from tables.checks import check, count_within, written_digits


def coincident(d, a, nu, units: float = 5.0) -> np.ndarray:
    """Which distances d (of the frequencies nu) lie within `units` units of
    the 7th digit of nu of some distance in the sorted array a."""
    pos = np.searchsorted(a, d)
    lo, hi = np.clip(pos - 1, 0, a.size - 1), np.clip(pos, 0, a.size - 1)
    near = np.minimum(np.abs(a[lo] - d), np.abs(a[hi] - d))
    return near <= units * shapes.unit7(np.asarray(nu))


def _row(tables, k: int, row: int) -> np.ndarray:
    return np.asarray(tables[k], dtype=float)[row]


@check("coincidences")
def _coincidences(v, c):
    """On the list: the number of the first "of" columns of entry "entry" that
    lie at the distance above their reference of some column of entry "other"
    above its own ("references" [r_entry, r_other]), within "units" (default
    5) units of the 7th digit, is "count" (or lies within ["min", "max"])."""
    r_b, r_a = c["references"]
    b = _row(v, c["entry"], 0)[: c["of"]]
    a = np.sort(_row(v, c["other"], 0) - r_a)
    got = int(np.count_nonzero(coincident(b - r_b, a, b, c.get("units", 5))))
    return count_within(got, c, f"columns coinciding of {b.size}")


def _common(v, c, i: int, j: int) -> set:
    row = c.get("row", 0)
    if row == "columns":
        cols = [set(map(tuple, np.asarray(v[k], dtype=float).T.tolist())) for k in (i, j)]
    else:
        cols = [set(_row(v, k, row).tolist()) for k in (i, j)]
    return cols[0] & cols[1]


@check("shared_values")
def _shared_values(v, c):
    """On the list: values of row "row" (0, 1, or "columns" for whole columns)
    held by two of "tables": at most "max" or exactly "count" for every pair,
    and with "values" the values shared by any pair are exactly those."""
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
    """On one table: the tail from column "first" to the end follows "law"
    ("position", "cube", "e", "inverse_cube", "product" or "factor") on the
    ladder of ratio e^"step", columns in "except" left out."""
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


@check("flat_steps")
def _flat_steps(v, c):
    """On one table: the repeated frequencies form exactly the flat steps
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


@check("bands", rowwise=True)
def _bands(v, c):
    """Values counted in the bands that "edges" cut (below the first edge,
    then each lower edge included, the last band open above): the counts
    are "counts" (None leaves a band free)."""
    a = np.asarray(v, dtype=float).ravel()
    got = np.bincount(np.searchsorted(np.asarray(c["edges"], dtype=float), a, side="right"),
                      minlength=len(c["edges"]) + 1).tolist()
    want = c["counts"]
    if len(want) != len(got) or any(w is not None and w != g for w, g in zip(want, got)):
        return [f"band counts {got}, expected {want}"]
    return []


@check("step_ratios", rowwise=True)
def _step_ratios(v, c):
    """Ratios of neighbouring values of a row (a repeat, ratio 1, is no step
    between distinct values): "fine" [below, count] counts the steps between
    distinct values under that factor, "narrowest" [value, digits] is the
    smallest such step rounded, "widest" [value, digits] the largest step
    rounded, and "wide" [at_least, [[from, to, factor], ...]] lists every step
    of at least that factor with its factor to the digits written."""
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


def _quantity(table: np.ndarray, what) -> float:
    """"largest": the largest cross section; [row, column]: that value (negative
    columns count from the end)."""
    if what == "largest":
        return float(table[1].max())
    row, column = what
    return float(table[row, column])


@check("paired_ratio")
def _paired_ratio(v, c):
    """On the list: for each pair [a, b] of "partners", the quantity "what" of entry a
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
