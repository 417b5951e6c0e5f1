"""Effective collision strengths on a temperature grid.

Physical model. An effective collision strength Omega(T) is a Maxwellian
average of a collision strength that varies slowly with energy, so log
Omega is smooth in log T: a broken power law, slope s_k between the breaks
b_k, the corners rounded over a width (`broken_power`). Excitation to a
term far above the lower one is held back at low T by the Boltzmann factor
of the electrons that can reach it, exp(-theta / T) (`threshold`), and
peaks where the mean electron energy passes the threshold region. The
level (the value at a reference temperature) follows the kind of
transition: dipole-allowed pairs (parity change, same spin) are strong and
grow with T, forbidden ones are weaker, intercombination pairs weakest.

Fine structure. Where a term is split into levels, the collision strength
of the term pair is shared among its level pairs in proportion to the
statistical weights: Omega(S L J, S' L' J') = Omega(S L, S' L')
(2J + 1)(2J' + 1) / ((2S + 1)(2L + 1)(2S' + 1)(2L' + 1)) (`level_weights`),
so that the rates out of the levels of one term to another are alike. A
modelled row takes the level of its family (one draw per term pair, or the
value that a printed member of the family implies) times its weight; the
shape of each row is still its own.

Sampling. `draw` rounds every candidate to the table's digits and accepts
it when it has the wanted shape and meets every rowwise rule that selects
its pair (checks.accepts), and, where a "distinct_rows" rule selects it,
when it is proportional to no row drawn or printed before it. Each table
draws from its own seeded stream, so the tables do not move each other.
"""
from __future__ import annotations

import math
import re
from typing import Callable, Mapping, Sequence

import numpy as np

from tables import checks, ions, rng, shapes
from tables.checks_rows import centred_log, proportional


def broken_power(u, slopes, breaks, width):
    """log10 of a smooth broken power law: slope slopes[k] (dex per dex)
    between breaks[k-1] and breaks[k], the corners rounded over `width`."""
    u = np.asarray(u, dtype=float)
    y = 0.5 * (slopes[0] + slopes[-1]) * u
    for k, b in enumerate(breaks):
        x = (u - b) / width
        # log(cosh(x)), written to stay finite for large |x|
        lc = np.abs(x) + np.log1p(np.exp(-2.0 * np.abs(x))) - math.log(2.0)
        y = y + 0.5 * (slopes[k + 1] - slopes[k]) * width * lc
    return y


def threshold(T, theta: float):
    """log10 of the Boltzmann factor exp(-theta / T)."""
    return -theta * math.log10(math.e) / np.asarray(T, dtype=float)


_LEVEL = re.compile(r"^(.*_)(\d)([SPDFGHIKL])(o?)(\d+)$")


def level_of(name: str):
    """(term, J, weight of the level within its term) of a member name whose
    final term carries its level J (`..._3Po1`); a name without J is a whole
    term: (name, None, 1.0)."""
    m = _LEVEL.match(name)
    if m is None:
        return name, None, 1.0
    J = int(m[5])
    g_term = int(m[2]) * (2 * ions.LETTERS.index(m[3]) + 1)
    return f"{m[1]}{m[2]}{m[3]}{m[4]}", J, (2 * J + 1) / g_term


def level_weights(names: Sequence[str], pairs) -> dict:
    """For each pair (i, j) joining levels of two different terms: (the term
    pair, the share (2J+1)(2J'+1)/(g g') of the term pair's strength)."""
    lv = [level_of(n) for n in names]
    out = {}
    for i, j in pairs:
        if lv[i][0] != lv[j][0]:
            out[(i, j)] = ((lv[i][0], lv[j][0]), lv[i][2] * lv[j][2])
    return out


def family_levels(weights: Mapping, printed: Mapping, column: int | None, level_range: Callable,
                  name: str) -> dict:
    """log10 of the level at `column` (None: at the maximum) of the pairs of
    `weights` in families of two or more: the family's term strength times
    the pair's share. A family with printed members takes the geometric mean
    of the strengths they imply; any other draws its strength log-uniformly,
    from a stream of its own, where every member's level lies within its
    `level_range(pair)` (log10 bounds; the middle where no strength fits
    them all)."""
    families: dict = {}
    for pair, (fam, w) in weights.items():
        families.setdefault(fam, []).append((pair, w))
    out = {}
    for fam, members in families.items():
        if len(members) < 2:
            continue
        at = (lambda row: max(row)) if column is None else (lambda row: row[column])
        shown = [math.log10(at(printed[p]) / w) for p, w in members if p in printed]
        if shown:
            strength = sum(shown) / len(shown)
        else:
            lo = max(level_range(p)[0] - math.log10(w) for p, w in members)
            hi = min(level_range(p)[1] - math.log10(w) for p, w in members)
            r = rng.stream(f"{name}/family/{fam[0]}/{fam[1]}")
            strength = r.uniform(lo, hi) if lo < hi else 0.5 * (lo + hi)
        for p, w in members:
            out[p] = strength + math.log10(w)
    return out


def draw(pairs, printed: Mapping, rules, model: Callable, name: str, digits: int = 3,
         fixed: Mapping | None = None, wanted: Callable | None = None, tries: int = 20000,
         fallback: Callable | None = None, fell_back: list | None = None) -> dict:
    """Row 1 of every pair: printed rows as printed; every other one drawn
    from `model(pair, stream)` (a positive row), rounded to `digits`, the
    `fixed` columns ({pair: {column: value}}) set, until `wanted(pair, row)`
    (its shape) holds and the rules accept it. Where the rules leave the
    model no room within `tries` draws, `fallback(pair, stream)` draws
    instead (its pairs are appended to `fell_back`)."""
    fixed = fixed or {}
    distinct = [c for c in rules if c["kind"] == "distinct_rows"]
    in_distinct = {tuple(p) for c in distinct for p in c["pairs"]}
    seen = [centred_log(np.array(v)) for p, v in printed.items() if p in in_distinct]
    out = {}
    for pair in pairs:
        if pair in printed:
            out[pair] = list(printed[pair])
            continue
        r = rng.stream(f"{name}[{pair[0]}][{pair[1]}]")
        for k in range(2 * tries if fallback else tries):
            if k == tries and fell_back is not None:
                fell_back.append(pair)
            row = np.array([shapes.round_sig(x, digits) for x in (model if k < tries else fallback)(pair, r)])
            for c, v in fixed.get(pair, {}).items():
                row[c] = v
            if wanted is not None and not wanted(pair, row):
                continue
            if not checks.accepts(rules, pair, row):
                continue
            if pair in in_distinct and proportional(centred_log(row), seen):
                continue
            break
        else:
            raise RuntimeError(f"{name}: no row for {pair}")
        if pair in in_distinct:
            seen.append(centred_log(row))
        out[pair] = row.tolist()
    return out
