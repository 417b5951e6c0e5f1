"""Layouts of the generated arrays that the C++ builders of
include/quorel/element/common.hpp read in loops.

    vector_items("E_K", values)                    -> E_K[K]
    matrix_items("f_KK", [(i, j, v), ...])         -> f_KK_i, f_KK_j, f_KK_v; f_KK
    tables_KK_items("f_vs_T_KK", [((i, j), x, y)]) -> _i, _j, _n, _x_off, _y_off, _x, _y; f_vs_T_KK
    tables_K_items("sigma_vs_nu_K", [(k, x, y)])   -> _k, _n, _x_off, _y_off, _x, _y; sigma_vs_nu_K

The arrays are namespace-scope static data, never a function's frame; the
layout struct named by the prefix (common::MatrixEntries, PairTables,
TermTables of include/quorel/element/common/layout.hpp) binds them by name
and fixes their lengths, so the compiler refuses an array of another length
and the builders take the one struct. Entries keep the order given (a later
store of one pair wins in C++). Equal abscissa rows are stored once and
shared through the offsets, so a table whose entries share one temperature
grid holds that grid once. A large table goes in a header of its own: pass
these items to one emit.Header.
"""
from __future__ import annotations

from typing import Iterable, Sequence

from tables.emit import Array, IntArray, Layout


def vector_items(name: str, values: Sequence[float], comment: str = "") -> list:
    return [Array(name, [float(v) for v in values], comment)]


def matrix_items(prefix: str, entries: Iterable[tuple[int, int, float]], comment: str = "") -> list:
    entries = list(entries)
    return [
        IntArray(f"{prefix}_i", [e[0] for e in entries], comment),
        IntArray(f"{prefix}_j", [e[1] for e in entries]),
        Array(f"{prefix}_v", [float(e[2]) for e in entries]),
        Layout(prefix, f"common::MatrixEntries<{len(entries)}>", [f"{prefix}_{k}" for k in "ijv"]),
    ]


def _rows(entries):
    """Flat x and y with offsets; identical x rows are shared."""
    x, y, n, x_off, y_off = [], [], [], [], []
    seen: dict[tuple, int] = {}
    for xs, ys in entries:
        xs = tuple(float(v) for v in xs)
        ys = [float(v) for v in ys]
        if len(xs) != len(ys) or not xs:
            raise ValueError("a table needs two rows of equal, non-zero length")
        if xs not in seen:
            seen[xs] = len(x)
            x.extend(xs)
        x_off.append(seen[xs])
        y_off.append(len(y))
        y.extend(ys)
        n.append(len(xs))
    return x, y, n, x_off, y_off


def _tables_items(prefix: str, keys: list[tuple[str, list[int]]], pairs: list, layout: str,
                  comment: str) -> list:
    """The arrays of per-entry (x, y) tables after their key arrays `keys`
    ((suffix, values), in order), and the `common::<layout>` over them."""
    x, y, n, x_off, y_off = _rows(pairs)
    ints = keys + [("n", n), ("x_off", x_off), ("y_off", y_off)]
    items = [IntArray(f"{prefix}_{name}", vals, comment if i == 0 else "")
             for i, (name, vals) in enumerate(ints)]
    return items + [
        Array(f"{prefix}_x", x),
        Array(f"{prefix}_y", y),
        Layout(prefix, f"common::{layout}<{len(pairs)}, {len(x)}, {len(y)}>",
               [f"{prefix}_{name}" for name, _ in ints] + [f"{prefix}_x", f"{prefix}_y"]),
    ]


def tables_KK_items(prefix: str, entries: Iterable[tuple[tuple[int, int], Sequence[float], Sequence[float]]],
                    comment: str = "") -> list:
    entries = list(entries)
    return _tables_items(prefix, [("i", [e[0][0] for e in entries]), ("j", [e[0][1] for e in entries])],
                         [(e[1], e[2]) for e in entries], "PairTables", comment)


def tables_K_items(prefix: str, entries: Iterable[tuple[int, Sequence[float], Sequence[float]]],
                   comment: str = "") -> list:
    entries = list(entries)
    return _tables_items(prefix, [("k", [e[0] for e in entries])],
                         [(e[1], e[2]) for e in entries], "TermTables", comment)
