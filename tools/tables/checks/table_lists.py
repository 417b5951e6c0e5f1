"""Kinds about a whole list of two-row tables (one entry per term): the size
of every entry, the extremes over all of them, and rows that must not recur
from one entry in another."""
from __future__ import annotations

import numpy as np

from tables.checks import check


def _tables(v) -> list[np.ndarray]:
    return [np.asarray(t, dtype=float) for t in v]


@check("list_sizes")
def _list_sizes(v, c):
    """A list of two-row tables: "sizes" the columns of every entry in order
    (0 for an empty table), "distinct" the number of distinct sizes of the
    non-empty ones."""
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
    """Over the non-empty tables of a list (or those of "members"), row
    "row": the smallest value is "min" and the largest "max", each held by
    the entries "min_in" / "max_in" alone."""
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
    """No row "row" of a non-empty table recurs in another entry, whole or
    shifted: no two are equal, and (with "window") no "window" neighbouring
    values of one occur in a row of another in the same order."""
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
