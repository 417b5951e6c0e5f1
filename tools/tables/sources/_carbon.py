"""Modelling shared by the carbon ions: the unprinted oscillator strengths.

An oscillator-strength table of C I or C II has its positions fixed (which
lower term i reaches which upper term j) and a few printed values; the
other values are modelled here in four steps:

1. A physical estimate per entry. The outer electron of each term is read
   from its member name (shell n, orbital l, multiplicity, parity). An
   allowed line between terms of one multiplicity is strong when both terms
   share the shell (2s2 2p2 - 2s 2p3, 3s - 3p, 3p - 3d: f ~ 0.3) and falls
   like (n_i / n_j)^3 along a Rydberg series, more steeply from an excited
   lower term (3s - 4p: f ~ 0.02); an intercombination line (the multiplicities differ) is weak.
   A seeded log-normal scatter stands for the spread of the fine-structure
   components and of the sources.
2. Exact class counts. The entries are ranked by their estimate and the
   strongest, the middle and the weakest ones are put in the value classes
   whose sizes the table fixes (printed values counted first), each value
   kept inside its class.
3. Rounding to three significant digits.
4. The stated number of distinct values: equal values are parted, or
   unique values joined to their nearest neighbour within the same class,
   until the count holds. Printed values are never touched.
"""
from __future__ import annotations

import math
import re
from dataclasses import dataclass
from typing import Mapping, Sequence

from tables import emit, layout, shapes
from tables.ions import Term

def estimate(lo: Term, up: Term, intercombination: float) -> float:
    """The order of magnitude of the absorption oscillator strength lo -> up."""
    if lo.mult is not None and up.mult is not None and lo.mult != up.mult:
        return intercombination * (min(lo.n, up.n) / max(lo.n, up.n)) ** 1.5
    if up.n == lo.n:
        return 0.3
    if up.n > lo.n:
        ratio = (lo.n / up.n) ** 3
        return 0.3 * ratio if lo.n <= 2 else 0.05 * ratio * ((up.n - lo.n) ** -1.5)
    # An upper term of a lower shell (3p -> 2s 2p3): core-excited, weak.
    return 0.02 * (up.n / lo.n) ** 2


@dataclass
class Classes:
    """The value classes of a table: `strong` values at least strong_from
    (and at most strong_to), `weak` values below weak_below (and above
    floor), the rest between; `strong` and `weak` are the total counts,
    printed values included."""

    strong_from: float
    strong_to: float
    weak_below: float
    floor: float
    strong: int
    weak: int

    def of(self, v: float) -> str:
        if v >= self.strong_from:
            return "strong"
        return "weak" if v < self.weak_below else "middle"

    def bounds(self, cls: str) -> tuple[float, float]:
        """The smallest and largest three-digit value of a class."""
        if cls == "strong":
            return self.strong_from, self.strong_to
        if cls == "weak":
            return shapes.sig_values(self.floor, self.weak_below, 3)[1], shapes.round_sig(
                self.weak_below * 0.999, 3)
        return self.weak_below, shapes.round_sig(self.strong_from * 0.999, 3)


def _into(v: float, lo: float, hi: float, rng) -> float:
    """v rounded to three digits and kept within [lo, hi]; a value beyond a
    bound lands within a factor of two inside it."""
    if v < lo:
        v = lo * math.exp(rng.uniform(0.0, math.log(min(2.0, hi / lo))))
    elif v > hi:
        v = hi / math.exp(rng.uniform(0.0, math.log(min(2.0, hi / lo))))
    return min(max(shapes.round_sig(v, 3), lo), hi)


def multiplet(name: str) -> str:
    """The LS term of a member name: the name without its level number
    (`LS_He_2s2_2p_3s_3Po1` -> `LS_He_2s2_2p_3s_3Po`); other names stand for
    themselves."""
    return re.sub(r"(_\d[SPDFGHIKL]o?)\d+$", r"\1", name)


def model(cells: Sequence[tuple[int, int]], printed: Mapping[tuple[int, int], float],
          estimates: Mapping[tuple[int, int], float], locked: Mapping[tuple[int, int], tuple[float, float]],
          classes: Classes, distinct: int, rng, multiplets: Sequence[str],
          scatter: float = 0.3, component: float = 0.15) -> dict[tuple[int, int], float]:
    """Final values of every cell: printed ones as printed, `locked` ones
    log-uniform within their own (open) range, the others from their
    estimate, in the class counts and with `distinct` distinct values. The
    scatter is drawn once per pair of LS terms (`multiplets[k]` names the
    term of position k), so the lines of one multiplet stay alike, and once
    more, smaller, per line."""
    values: dict[tuple[int, int], float] = dict(printed)
    free = [c for c in cells if c not in printed and c not in locked]
    ln10 = math.log(10)
    shared: dict[tuple[str, str], float] = {}
    raw = {}
    for c in free:
        key = (multiplets[c[0]], multiplets[c[1]])
        if key not in shared:
            shared[key] = rng.gauss(0.0, scatter * ln10)
        raw[c] = estimates[c] * math.exp(shared[key] + rng.gauss(0.0, component * ln10))
    for c in cells:
        if c in locked:
            lo, hi = locked[c]
            v = shapes.round_sig(math.exp(rng.uniform(math.log(lo), math.log(hi))), 3)
            values[c] = min(max(v, shapes.sig_values(lo, hi, 3)[1]), shapes.sig_values(lo, hi, 3)[-2])
    fixed = [values[c] for c in values]
    need_strong = classes.strong - sum(1 for v in fixed if classes.of(v) == "strong")
    need_weak = classes.weak - sum(1 for v in fixed if classes.of(v) == "weak")
    if need_strong < 0 or need_weak < 0 or need_strong + need_weak > len(free):
        raise ValueError("the class counts leave no room for the modelled entries")
    ranked = sorted(free, key=lambda c: raw[c], reverse=True)
    cls = {c: "strong" for c in ranked[:need_strong]}
    cls.update({c: "weak" for c in ranked[len(ranked) - need_weak:]})
    for c in ranked:
        cls.setdefault(c, "middle")
        values[c] = _into(raw[c], *classes.bounds(cls[c]), rng)
    _distinct(values, free, cls, classes, distinct, rng)
    return values


def _distinct(values, free, cls, classes, target, rng):
    """Join or part modelled values until `target` distinct values remain."""
    order = list(free)
    rng.shuffle(order)
    while True:
        counts: dict[float, int] = {}
        for v in values.values():
            counts[v] = counts.get(v, 0) + 1
        have = len(counts)
        if have == target:
            return
        if have > target:
            # Join: a unique modelled value takes its nearest neighbour of the
            # same class.
            for c in order:
                v = values[c]
                if counts[v] != 1:
                    continue
                near = [u for u in counts if u != v and classes.of(u) == cls[c]]
                if near:
                    values[c] = min(near, key=lambda u: abs(math.log(u / v)))
                    break
            else:
                raise ValueError("no value left to join")
        else:
            # Part: a repeated modelled value moves to the nearest unused
            # three-digit value of its class.
            for c in order:
                v = values[c]
                if counts[v] < 2:
                    continue
                lo, hi = classes.bounds(cls[c])
                grid = [u for u in shapes.sig_values(max(lo, v / 1.2), min(hi, v * 1.2), 3)
                        if u not in counts]
                if grid:
                    values[c] = min(grid, key=lambda u: abs(math.log(u / v)))
                    break
            else:
                raise ValueError("no value left to part")


# ------------------------------------------------- headers and constraints

def f_header(ion, writes, entries: int):
    """The oscillator-strength data header of a carbon ion record."""
    return emit.Header(path=f"include/quorel/element/{ion.name}/f_kk.hpp", namespace=f"quorel::element::{ion.name}::data",
                       summary=f"{ion.label} oscillator strengths (lower term i, upper term j) in store order:\n"
                               f"{len(writes)} stores of {entries} entries, a pair stored twice keeps its later value.",
                       items=layout.matrix_items("f_KK", writes))


def f_constraints(get: str, K: int, cells, printed, f_min: float, f_max: float, distinct: int,
                  counts, extra=()):
    """The oscillator strengths: positions, printed values, upward only,
    stated extremes, distinct values and counts (op, than, count), then any
    ion-specific checks, three digits for the modelled values, read-only."""
    F = f"{get}.f_KK"
    shown = sorted(printed)
    nonzero = {"get": F, "entries": "nonzero"}
    return [
        {"kind": "shape", "get": F, "value": [K, K]},
        {"kind": "nonzero", "get": F, "cells": [list(c) for c in cells]},
        {"kind": "equal", "get": F, "entries": [list(c) for c in shown], "value": [printed[c] for c in shown]},
        {"kind": "upward", "get": F, "energies": f"{get}.E_K"},
        {"kind": "range", "get": F, "min": 0.0},
        {"kind": "extremes", **nonzero, "min": f_min, "max": f_max},
        {"kind": "distinct", **nonzero, "count": distinct},
        *({"kind": "count", **nonzero, "op": op, "than": than, "count": n} for op, than, n in counts),
        *extra,
        {"kind": "sig_digits", **nonzero, "exclude": [list(c) for c in shown], "max": 3},
        {"kind": "readonly", "get": F},
    ]
