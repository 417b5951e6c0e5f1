"""Oscillator-strength matrices: the unprinted absorption oscillator
strengths of an ion whose table fixes the positions (which lower term i
reaches which upper term j), a few printed values and the counts of values
per class (C I and C II).

The values are modelled in four steps:

1. A physical estimate per entry. The outer electron of each term is read
   from its member name (shell n, orbital l, multiplicity, parity). An
   allowed line between terms of one multiplicity is strong when both terms
   share the shell (2s2 2p2 - 2s 2p3, 3s - 3p, 3p - 3d: f ~ 0.3) and falls
   like (n_i / n_j)^3 along a Rydberg series, more steeply from an excited
   lower term (3s - 4p: f ~ 0.02); an intercombination line (the
   multiplicities differ) is weak. Within a multiplet the lines between
   fine-structure levels share the multiplet's strength by the LS relative
   line strengths (`ls_share`: (2L + 1)(2J' + 1) {L S J; J' 1 L'}^2 of the
   absorption f from level J; a whole upper term takes the whole share, an
   upper level of a whole lower term its statistical share). A multiplet
   with a printed line takes the strength its strongest printed line
   implies; any other draws a seeded log-normal scatter once, which stands
   for the spread of the sources. A line whose share LS coupling does not
   fix (intercombination lines, groups of levels) scatters once more on its
   own.
2. Exact class counts. Whole multiplets (or lines LS does not tie) are
   moved by the least factors that bring the counts of strong and weak
   values to those the table fixes (`_settle`); then the entries are ranked
   by their estimate and the strongest, the middle and the weakest ones are
   put in the value classes (printed values counted first), a value beyond
   its class taking the class bound.
3. Rounding to three significant digits.
4. The stated number of distinct values: equal values are parted, or
   unique values joined to their nearest neighbour within the same class,
   the smallest change first, until the count holds. Printed values are
   never touched.
"""
from __future__ import annotations

import math
from dataclasses import dataclass
from typing import Mapping, Sequence

import numpy as np

from tables import checks, layout, shapes, term_names
from tables.term_names import Term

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


def levels(name: str, digits: str = "J"):
    """(2S + 1, L, [J, ...]) of the final term of a member name and the
    levels it stands for: the digits after the term are J (`digits="J"`,
    C I: 3P0) or the weight 2J + 1 (`"g"`, C II: 4Fo4); a name listing
    several levels of one term (`..._4Do2_4Do4_4Do6`) stands for them all;
    no digits: the whole term (J None)."""
    tokens = name.split("_")
    found = []
    while tokens and (t := term_names.term_token(tokens[-1])) is not None and not t.letter:
        if found and (t.mult, t.L) != found[0][:2]:
            break
        found.append((t.mult, t.L, t.digits or None))
        tokens.pop()
        if not t.digits:
            break
    if not found:
        return None
    mult, L = found[0][0], found[0][1]
    if found[0][2] is None:
        return mult, L, None
    js = [int(x) if digits == "J" else (int(x) - 1) / 2 for _, _, x in found]
    return mult, L, sorted(js)


def six_j(a, b, c, d, e, f) -> float:
    """The Wigner 6j symbol {a b c; d e f} (arguments integers or halves),
    by Racah's formula."""
    def tri(x, y, z):
        return (x + y + z) % 1 == 0 and abs(x - y) <= z <= x + y

    if not (tri(a, b, c) and tri(a, e, f) and tri(d, b, f) and tri(d, e, c)):
        return 0.0
    fac = lambda x: math.factorial(int(round(x)))  # noqa: E731

    def delta(x, y, z):
        return math.sqrt(fac(x + y - z) * fac(x - y + z) * fac(-x + y + z) / fac(x + y + z + 1))

    lo = max(a + b + c, a + e + f, d + b + f, d + e + c)
    hi = min(a + b + d + e, a + c + d + f, b + c + e + f)
    total = 0.0
    for t in range(int(round(lo)), int(round(hi)) + 1):
        total += (-1) ** t * fac(t + 1) / (fac(t - a - b - c) * fac(t - a - e - f) * fac(t - d - b - f)
                                           * fac(t - d - e - c) * fac(a + b + d + e - t) * fac(a + c + d + f - t)
                                           * fac(b + c + e + f - t))
    return delta(a, b, c) * delta(a, e, f) * delta(d, b, f) * delta(d, e, c) * total


def ls_share(lower: str, upper: str, digits: str = "J", floor: float = 0.05) -> float:
    """The share of its multiplet's absorption oscillator strength that the
    line lower -> upper carries in LS coupling: from level J to level J'
    (2L + 1)(2J' + 1) {L S J; J' 1 L'}^2; to a whole upper term 1; from a
    whole lower term to level J' its statistical share (2J' + 1) / ((2S + 1)
    (2L' + 1)); a group of lower levels weighs its levels by 2J + 1, a group
    of upper levels adds theirs. A line between terms of different
    multiplicity keeps the whole share, one that LS coupling forbids but the
    table lists `floor`."""
    a, b = levels(lower, digits), levels(upper, digits)
    if a is None or b is None or a[0] != b[0] or b[2] is None:
        return 1.0
    S, L, L2 = (a[0] - 1) / 2, a[1], b[1]
    if a[2] is None:
        return sum(2 * J2 + 1 for J2 in b[2]) / ((2 * S + 1) * (2 * L2 + 1))
    share = sum((2 * J + 1) * (2 * L + 1) * (2 * J2 + 1) * six_j(L, S, J, J2, 1, L2) ** 2
                for J in a[2] for J2 in b[2]) / sum(2 * J + 1 for J in a[2])
    return share if share > 1e-12 else floor


def governed(lower: str, upper: str, digits: str = "J") -> bool:
    """Whether LS coupling fixes the share of the line lower -> upper within
    its multiplet: one multiplicity, a level on at least one side, and a
    line that LS coupling allows."""
    a, b = levels(lower, digits), levels(upper, digits)
    if a is None or b is None or a[0] != b[0] or (a[2] is None and b[2] is None):
        return False
    return ls_share(lower, upper, digits, floor=0.0) > 0.0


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
    """v rounded to three digits and kept within [lo, hi] (a value beyond a
    bound takes the bound: the least change)."""
    return min(max(shapes.round_sig(v, 3), lo), hi)


def multiplet(name: str) -> str:
    """The LS term of a member name: the name without its level number
    (`LS_He_2s2_2p_3s_3Po1` -> `LS_He_2s2_2p_3s_3Po`, a group of its levels
    `..._4Do2_4Do4_4Do6` -> `..._4Do`); other names stand for themselves."""
    tokens = name.split("_")
    k = len(tokens)
    while k > 1 and (t := term_names.term_token(tokens[k - 1])) is not None and not t.letter and t.digits:
        k -= 1
    if k == len(tokens):
        return name
    return "_".join(tokens[:k] + [term_names.term_token(tokens[k]).term])


def model(cells: Sequence[tuple[int, int]], printed: Mapping[tuple[int, int], float],
          estimates: Mapping[tuple[int, int], float], locked: Mapping[tuple[int, int], tuple[float, float]],
          classes: Classes, distinct: int, rng, multiplets: Sequence[str],
          scatter: float = 0.3, component: float = 0.15, names: Sequence[str] | None = None,
          digits: str = "J") -> dict[tuple[int, int], float]:
    """Final values of every cell: printed ones as printed, `locked` ones
    log-uniform within their own (open) range, the others from their
    estimate, in the class counts and with `distinct` distinct values. The
    scatter is drawn once per pair of LS terms (`multiplets[k]` names the
    term of position k), so the lines of one multiplet stay alike, and once
    more, smaller, per line; with the member `names`, the lines of one
    multiplet follow the LS relative line strengths (ls_share)."""
    values: dict[tuple[int, int], float] = dict(printed)
    free = [c for c in cells if c not in printed and c not in locked]
    ln10 = math.log(10)
    shared: dict[tuple[str, str], float] = {}
    # The multiplet strength that the printed lines of a multiplet imply
    # (value / LS share of its strongest printed line, the log mean of
    # equally strong ones): their siblings take it.
    shown: dict[tuple[str, str], list[float]] = {}
    strongest: dict[tuple[str, str], float] = {}
    for c, v in sorted(printed.items()):
        if names is not None and governed(names[c[0]], names[c[1]], digits) and v > 0:
            key, share = (multiplets[c[0]], multiplets[c[1]]), ls_share(names[c[0]], names[c[1]], digits)
            if share > strongest.get(key, 0.0) * (1 + 1e-9):
                strongest[key], shown[key] = share, []
            if share >= strongest[key] * (1 - 1e-9):
                shown[key].append(math.log(v / share))
    raw = {}
    for c in free:
        key = (multiplets[c[0]], multiplets[c[1]])
        share = ls_share(names[c[0]], names[c[1]], digits) if names is not None else 1.0
        ls = names is not None and governed(names[c[0]], names[c[1]], digits)
        if ls and key in shown:
            raw[c] = share * math.exp(sum(shown[key]) / len(shown[key]))
            continue
        if key not in shared:
            shared[key] = rng.gauss(0.0, scatter * ln10)
        # A line whose share LS coupling fixes takes the multiplet's draw
        # alone; the others scatter once more on their own.
        raw[c] = estimates[c] * share * math.exp(shared[key] + (0.0 if ls else rng.gauss(0.0, component * ln10)))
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
    units: dict = {}
    for c in free:
        ls = names is not None and governed(names[c[0]], names[c[1]], digits)
        key = (multiplets[c[0]], multiplets[c[1]])
        units.setdefault(("multiplet", key) if ls and key not in shown else ("line", c), []).append(c)
    _settle(raw, list(units.values()), classes, need_strong, need_weak, rng)
    ranked = sorted(free, key=lambda c: raw[c], reverse=True)
    cls = {c: "strong" for c in ranked[:need_strong]}
    cls.update({c: "weak" for c in ranked[len(ranked) - need_weak:]})
    for c in ranked:
        cls.setdefault(c, "middle")
        values[c] = _into(raw[c], *classes.bounds(cls[c]), rng)
    _distinct(values, free, cls, classes, distinct, rng)
    return values


def _settle(raw, units, classes, need_strong: int, need_weak: int, rng):
    """Scale whole units (the lines of a multiplet together, or a line
    alone) by the least factors that bring the counts of strong and weak
    values to those the table states, so that the class bounds need move no
    line of a multiplet apart from its siblings. A move lifts or lowers one
    unit across the nearest class edge (by a seeded margin of up to 30 %, so
    that the moved lines do not crowd at the edge); the move that mends the
    counts most, then the smallest, goes first."""
    edges = [math.log(classes.weak_below), math.log(classes.strong_from)]
    top, bottom = math.log(classes.strong_to), math.log(classes.floor)

    def counts(logs):
        return sum(x >= edges[1] for x in logs), sum(x < edges[0] for x in logs)

    logs = {c: math.log(raw[c]) for u in units for c in u}

    def error(s, w):
        return abs(s - need_strong) + abs(w - need_weak)

    s, w = counts(logs.values())
    for _ in range(4 * len(logs)):
        now = error(s, w)
        if now == 0:
            break
        best = None
        for k, u in enumerate(units):
            xs = [logs[c] for c in u]
            s0, w0 = counts(xs)
            steps = set()
            for e in edges:
                below = [e - x for x in xs if x < e]
                above = [e - x for x in xs if x >= e]
                if below:
                    steps.add(min(below) + 1e-4)      # lift the highest line below the edge across
                if above:
                    steps.add(max(above) - 1e-4)      # lower the lowest line above it across
            for d in steps:
                moved = [x + d for x in xs]
                if max(moved) > top or min(moved) < bottom:
                    continue
                s1, w1 = counts(moved)
                e1 = error(s - s0 + s1, w - w0 + w1)
                if e1 >= now:
                    continue
                cand = (e1, abs(d), k, d)
                if best is None or cand[:3] < best[:3]:
                    best = cand
        if best is None:
            break
        _, _, k, d = best
        margin = rng.uniform(0.0, math.log(1.3))
        xs = [logs[c] + d + (margin if d > 0 else -margin) for c in units[k]]
        s0, w0 = counts([logs[c] for c in units[k]])
        s1, w1 = counts([logs[c] + d for c in units[k]])
        if counts(xs) == (s1, w1) and max(xs) <= top and min(xs) >= bottom:
            d += margin if d > 0 else -margin
        for c in units[k]:
            logs[c] += d
        s, w = counts(logs.values())
    for c, x in logs.items():
        raw[c] = math.exp(x)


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
            # Join: of the unique modelled values, the one closest to another
            # value of its class takes it (the smallest change).
            ladder = sorted(counts)
            best = None
            for c in order:
                v = values[c]
                if counts[v] != 1:
                    continue
                k = ladder.index(v)
                for u in ladder[max(k - 1, 0):k] + ladder[k + 1:k + 2]:
                    if classes.of(u) == cls[c] and (best is None or abs(math.log(u / v)) < best[0]):
                        best = (abs(math.log(u / v)), c, u)
            if best is None:
                raise ValueError("no value left to join")
            values[best[1]] = best[2]
        else:
            # Part: of the repeated modelled values, the one closest to an
            # unused three-digit value of its class moves there.
            best = None
            for c in order:
                v = values[c]
                if counts[v] < 2:
                    continue
                lo, hi = classes.bounds(cls[c])
                grid = [u for u in shapes.sig_values(max(lo, v / 1.2), min(hi, v * 1.2), 3)
                        if u not in counts]
                if grid:
                    u = min(grid, key=lambda u: abs(math.log(u / v)))
                    if best is None or abs(math.log(u / v)) < best[0]:
                        best = (abs(math.log(u / v)), c, u)
            if best is None:
                raise ValueError("no value left to part")
            values[best[1]] = best[2]


# ------------------------------------------------- headers and constraints

def accepted(ion, writes, rules):
    """The stores `writes` ([(i, j, f), ...]) once every rule of the record
    on its f_KK holds for the matrix they build (a later store of a pair
    wins, as in C++)."""
    f = np.zeros((ion.K, ion.K))
    for i, j, v in writes:
        f[i, j] = v
    failures = checks.holds(rules, f"{ion.get}.f_KK", f)
    if failures:
        raise RuntimeError(f"{ion.name}.f_KK breaks its rules: {failures[:3]}")
    return writes


def f_header(ion, writes, entries: int):
    """The oscillator-strength data header of a carbon ion record."""
    return ion.data_header(
        "f_KK",
        summary=f"{ion.label} oscillator strengths (lower term i, upper term j) in store order:\n"
                f"{len(writes)} stores of {entries} entries, a pair stored twice keeps its later value.",
        items=layout.matrix_items("f_KK", writes))


def store_order(cells, final, twice, stream, same=()):
    """The data list of a matrix whose data store some entries twice, in
    store order: every entry in row order (an entry stored twice with its
    first value), then the second stores in row order. `twice` maps those
    entries to their later value; a first value is drawn from `stream`
    within about 0.15 dex of the later one at three digits and differs from
    it, but for the entries in `same`, whose two stores carry one value."""
    first = {}
    for c in sorted(twice):
        v = twice[c]
        while c not in same:
            u = shapes.round_sig(v * 10 ** stream.gauss(0.0, 0.15), 3)
            if u != v:
                first[c] = u
                break
        else:
            first[c] = v
    writes = [(i, j, first.get((i, j), final[(i, j)])) for i, j in cells]
    writes += [(i, j, twice[(i, j)]) for i, j in sorted(twice)]
    return writes


def f_constraints(get: str, K: int, cells, printed, f_min: float, f_max: float, distinct: int,
                  counts, extra=()):
    """The oscillator strengths: positions, printed values, upward only,
    stated extremes, distinct values (unless None) and counts (op, than, count), then any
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
        *([] if distinct is None else [{"kind": "distinct", **nonzero, "count": distinct}]),
        *({"kind": "count", **nonzero, "op": op, "than": than, "count": n} for op, than, n in counts),
        *extra,
        {"kind": "sig_digits", **nonzero, "exclude": [list(c) for c in shown], "max": 3},
        {"kind": "readonly", "get": F},
    ]
