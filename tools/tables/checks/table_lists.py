"""Kinds about a whole list of two-row tables (a getter returning one table
per entry): the sizes of its entries, which entries hold equal tables (bit
for bit, in groups), rows that recur in another entry, the extremes over the
list, and the columns a table holds by value.
"""
from __future__ import annotations

import itertools

import numpy as np

from tables.checks import check

def _tables(v) -> list[np.ndarray]:
    return [np.asarray(t, dtype=float) for t in v]


@check("list_sizes")
def _list_sizes(v, c):
    """The tables of a list have given numbers of columns.

    A list of two-row tables: "sizes" the columns of every entry in order
    (0 for an empty table), "distinct" the number of distinct sizes of the
    non-empty ones.

    Example:
        {"kind": "list_sizes", "get": "quorel.element.fe_i.sigma_vs_nu_K", "sizes": [1165, 1294],
         "distinct": 96}
    """
    ts = _tables(v)
    got = [t.shape[-1] if t.ndim == 2 and t.shape[0] == 2 else None for t in ts]
    out = []
    if "sizes" in c and got != list(c["sizes"]):
        bad = [k for k, (a, b) in enumerate(zip(got, c["sizes"])) if a != b]
        out.append(f"{len(got)} entries, sizes differ at {bad[:10]}" if len(got) == len(c["sizes"])
                   else f"{len(got)} entries, expected {len(c['sizes'])}")
    if "distinct" in c and len({n for n in got if n}) != c["distinct"]:
        out.append(f"{len({n for n in got if n})} distinct sizes, expected {c['distinct']}")
    return out


@check("list_extremes")
def _list_extremes(v, c):
    """The smallest and largest value over a list's tables are given values, held by given entries.

    Over the non-empty tables of a list (or those of "members"), row
    "row": the smallest value is "min" and the largest "max", each held by
    the entries "min_in" / "max_in" alone.

    Example:
        {"kind": "list_extremes", "get": "quorel.element.fe_i.sigma_vs_nu_K", "row": 0,
         "members": [0, 1], "min": 401364000000000.0, "max": 3867090000000000.0, "min_in": [75]}
    """
    ts = _tables(v)
    keys = c.get("members", [k for k, t in enumerate(ts) if t.size])
    out = []
    for key, pick in (("min", np.min), ("max", np.max)):
        if key not in c:
            continue
        x = {k: float(pick(ts[k][c["row"]])) for k in keys}
        best = pick(list(x.values()))
        if best != c[key]:
            out.append(f"{key} {best!r}, expected {c[key]!r}")
        held = sorted(k for k, y in x.items() if y == c[key])
        if f"{key}_in" in c and held != sorted(c[f"{key}_in"]):
            out.append(f"{key} held by {held}, expected {sorted(c[key + '_in'])}")
    return out


@check("rows_unshared")
def _rows_unshared(v, c):
    """No row of a table recurs in another entry of the list, whole or shifted.

    No row "row" of a non-empty table recurs in another entry, whole or
    shifted: no two are equal, and (with "window") no "window" neighbouring
    values of one occur in a row of another in the same order.

    Example:
        {"kind": "rows_unshared", "get": "quorel.element.fe_i.sigma_vs_nu_K", "row": 1, "window": 50}
    """
    ts = [(k, t[c["row"]].tolist()) for k, t in enumerate(_tables(v)) if t.size]
    w = c.get("window")
    seen: dict[tuple, int] = {}
    out = []
    for k, vals in ts if w else []:    # Python floats: their tuples hash far faster than NumPy scalars
        runs = {tuple(vals[j:j + w]) for j in range(len(vals) - w + 1)}
        for run in runs:
            other = seen.get(run)
            if other is not None and other != k:
                out.append(f"entries {other} and {k} share a run of {w} values")
                break
            seen[run] = k
        if len(out) >= 5:
            break
    whole = {}
    for k, vals in ts:
        key = tuple(vals)
        if key in whole:
            out.append(f"entries {whole[key]} and {k} hold the same row")
        whole.setdefault(key, k)
    return out


def _table(v, k: int) -> np.ndarray:
    return np.asarray(v[k], dtype=float)


@check("equal_tables")
def _equal_tables(v, c):
    """Named entries of a list hold equal tables, value for value.

    On the list: the entries "tables" hold equal tables, value for value
    in both rows (the first against each other).

    Example:
        {"kind": "equal_tables", "get": "quorel.element.c_i.sigma_vs_nu_K", "tables": [39, 40, 41]}
    """
    first, *rest = c["tables"]
    a = _table(v, first)
    out = []
    for k in rest:
        b = _table(v, k)
        if a.shape != b.shape or not np.array_equal(a, b):
            out.append(f"entry {k} differs from entry {first}")
    return out


@check("own_rows")
def _own_rows(v, c):
    """No two named entries of a list hold the same row 0 or the same row 1.

    On the list: no two of the entries "tables" hold the same row 0 or the
    same row 1 (each entry stands for its table).

    Example:
        {"kind": "own_rows", "get": "quorel.element.c_i.sigma_vs_nu_K", "tables": [39, 42]}
    """
    rows = {k: [_table(v, k)[r] for r in (0, 1)] for k in c["tables"]}
    out = []
    for i, j in itertools.combinations(c["tables"], 2):
        for r in (0, 1):
            if rows[i][r].shape == rows[j][r].shape and np.array_equal(rows[i][r], rows[j][r]):
                out.append(f"entries {i} and {j} share row {r}")
    return out[:10]


@check("holds_columns")
def _holds_columns(v, c):
    """Given columns stand in one table.

    On one table: each of "columns" ([frequency, cross section]) stands as
    a column of it.

    Example:
        {"kind": "holds_columns", "get": "quorel.element.o_i.sigma_vs_nu_K", "at": "[9]",
         "columns": [[2931980000000000.0, 4.74e-20]]}
    """
    t = np.asarray(v, dtype=float)
    have = set(zip(t[0].tolist(), t[1].tolist()))
    missing = [list(x) for x in c["columns"] if tuple(x) not in have]
    return [f"no column {missing[:3]}"] if missing else []


@check("table_groups")
def _table_groups(v, c):
    """Named groups of a list hold equal tables, and no other two tables are equal.

    On the list: the members of each of "groups" hold tables equal bit for
    bit in both rows; no two non-empty tables of "tables" outside one group
    are equal, and with "rows" neither their row 0 nor their row 1 is equal.

    Example:
        {"kind": "table_groups", "get": "quorel.element.c_ii.sigma_vs_nu_K", "tables": [0, 1],
         "groups": [[1, 2, 3], [6, 7]], "rows": true}
    """
    out = []
    arrays = {k: np.asarray(v[k], dtype=float) for k in c["tables"]}
    group_of = {}
    for g in c["groups"]:
        for k in g:
            group_of[k] = g[0]
            if arrays[k].shape != arrays[g[0]].shape or arrays[k].tobytes() != arrays[g[0]].tobytes():
                out.append(f"entry {k} differs from entry {g[0]} of its group")
    seen: dict[bytes, int] = {}
    rows = [{}, {}]
    for k, a in arrays.items():
        if a.size == 0:
            continue
        own = group_of.get(k, k)
        for key, store, what in [(a.tobytes(), seen, "table")] + (
                [(a[0].tobytes(), rows[0], "row 0"), (a[1].tobytes(), rows[1], "row 1")] if c.get("rows") else []):
            other = store.setdefault(key, k)
            if other != k and group_of.get(other, other) != own:
                out.append(f"entries {other} and {k} hold an equal {what}")
    return out
