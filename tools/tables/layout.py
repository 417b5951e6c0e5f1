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


def tables_KK_items(prefix: str, entries: Iterable[tuple[tuple[int, int], Sequence[float], Sequence[float]]],
                    comment: str = "") -> list:
    entries = list(entries)
    x, y, n, x_off, y_off = _rows([(e[1], e[2]) for e in entries])
    return [
        IntArray(f"{prefix}_i", [e[0][0] for e in entries], comment),
        IntArray(f"{prefix}_j", [e[0][1] for e in entries]),
        IntArray(f"{prefix}_n", n),
        IntArray(f"{prefix}_x_off", x_off),
        IntArray(f"{prefix}_y_off", y_off),
        Array(f"{prefix}_x", x),
        Array(f"{prefix}_y", y),
        Layout(prefix, f"common::PairTables<{len(entries)}, {len(x)}, {len(y)}>",
               [f"{prefix}_{k}" for k in ("i", "j", "n", "x_off", "y_off", "x", "y")]),
    ]


def tables_K_items(prefix: str, entries: Iterable[tuple[int, Sequence[float], Sequence[float]]],
                   comment: str = "") -> list:
    entries = list(entries)
    x, y, n, x_off, y_off = _rows([(e[1], e[2]) for e in entries])
    return [
        IntArray(f"{prefix}_k", [e[0] for e in entries], comment),
        IntArray(f"{prefix}_n", n),
        IntArray(f"{prefix}_x_off", x_off),
        IntArray(f"{prefix}_y_off", y_off),
        Array(f"{prefix}_x", x),
        Array(f"{prefix}_y", y),
        Layout(prefix, f"common::TermTables<{len(entries)}, {len(x)}, {len(y)}>",
               [f"{prefix}_{k}" for k in ("k", "n", "x_off", "y_off", "x", "y")]),
    ]
