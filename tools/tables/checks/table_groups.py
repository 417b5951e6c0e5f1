"""Kinds about the tables of one list taken together: which entries hold
equal tables and which may not.

A list of tables is a getter's result as it stands (no "at"): entry k is a
(2, N) array, row 0 the frequencies and row 1 the cross sections; an entry
with no columns holds no table.
"""
from __future__ import annotations

import numpy as np

from tables.checks import check


@check("table_groups")
def _table_groups(v, c):
    """On the list: the members of each of "groups" hold tables equal bit for
    bit in both rows; no two non-empty tables of "tables" outside one group
    are equal, and with "rows" neither their row 0 nor their row 1 is equal."""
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
