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
so that the rates out of the levels of one term to another are alike. The
members of a family share one row (`draw` with `shared`): the log mean of
its printed members over their weights, or one draw for the family, times
each member's weight. A member whose rules refuse that row draws its own
at the family's level (one draw per term pair, or the value that a printed
member implies, `family_levels`).

Sampling. `draw` rounds every candidate to the table's digits and accepts
it when it has the wanted shape and meets every rowwise rule that selects
its pair (checks.accepts), and, where a "distinct_rows" rule selects it,
when it is proportional to no row drawn or printed before it. Each table
draws from its own seeded stream, so the tables do not move each other.
"""
from __future__ import annotations

import math
from typing import Callable, Mapping, Sequence

import numpy as np

from tables import checks, layout, rng, shapes, term_names
from tables.checks.rows import centred_log, proportional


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


def level_of(name: str, digits: str = "J"):
    """(term, J, weight of the level within its term) of a member name whose
    final term carries its level (`..._3Po1`: J with `digits="J"`, the
    weight 2J + 1 with `"g"`, as C II writes `..._4Po4`); a name without a
    level is a whole term: (name, None, 1.0)."""
    t = term_names.final_term(name)
    if t is None or t.letter or not t.digits:
        return name, None, 1.0
    g = 2 * int(t.digits) + 1 if digits == "J" else int(t.digits)
    return f"{name.rpartition('_')[0]}_{t.term}", (g - 1) / 2, g / (t.mult * (2 * t.L + 1))


def level_weights(names: Sequence[str], pairs, digits: str = "J") -> dict:
    """For each pair (i, j) joining levels of two different terms: (the term
    pair, the share (2J+1)(2J'+1)/(g g') of the term pair's strength)."""
    lv = [level_of(n, digits) for n in names]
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


def _nudged(row, digits: int):
    """The row as it stands, then with one column moved by one unit of its
    last digit (middle columns first, up before down): the smallest changes
    that part two rows of equal weight."""
    yield row
    n = len(row)
    for c in sorted(range(n), key=lambda c: (abs(c - (n - 1) / 2), c)):
        for sign in (1, -1):
            v = row[c]
            unit = shapes.digit_unit(v, digits)
            out = row.copy()
            out[c] = shapes.round_sig(v + sign * unit, digits)
            yield out


def rejecting(rules, pair, row) -> list[dict]:
    """The rowwise rules selecting `pair` that a candidate row breaks."""
    return [c for c in rules if not checks.accepts([c], pair, row)]


def draw(pairs, printed: Mapping, rules, model: Callable, name: str, digits: int = 3,
         fixed: Mapping | None = None, wanted: Callable | None = None, tries: int = 20000,
         fallback: Callable | None = None, fell_back: list | None = None,
         shared: Mapping | None = None, pinned=(), family_tries: int = 400,
         left: dict | None = None) -> dict:
    """Row 1 of every pair: printed rows as printed; every other one drawn
    from `model(pair, stream)` (a positive row), rounded to `digits`, the
    `fixed` columns ({pair: {column: value}}) set, until `wanted(pair, row)`
    (its shape) holds and the rules accept it. Where the rules leave the
    model no room within `tries` draws, `fallback(pair, stream)` draws
    instead (its pairs are appended to `fell_back`).

    With `shared` ({pair: (family, weight)}, as from `level_weights`) the
    level pairs of one term pair share one row: the family's row for weight
    1 is the log mean of its printed members over their weights, or else a
    draw of `model` for one member (the first of `pinned`, whose stated
    values the model sets, or the first unprinted one) over its weight, and
    every unprinted member is that row times its weight, rounded (one unit
    of the last digit moved where it would equal another row). A family
    draw stands when every member is accepted; after `family_tries` draws
    (and as many of `fallback` for that member, where given) the one
    accepting most members stands, and the members it leaves out
    are drawn on their own, as above, and recorded in `left` ({pair: the
    rules that refused the family's row, "wanted" for the shape})."""
    fixed = fixed or {}
    shared = shared or {}
    distinct = [c for c in rules if c["kind"] == "distinct_rows"]
    in_distinct = {tuple(p) for c in distinct for p in c["pairs"]}
    seen = [centred_log(np.array(v)) for p, v in printed.items() if p in in_distinct]
    members: dict = {}
    for p in pairs:
        if p in shared:
            members.setdefault(shared[p][0], []).append(p)

    def member_row(pair, raw, others):
        base = np.array([shapes.round_sig(x, digits) for x in raw])
        for c, v in fixed.get(pair, {}).items():
            base[c] = v
        for k, row in enumerate(_nudged(base, digits)):
            if (wanted is not None and not wanted(pair, row)) or not checks.accepts(rules, pair, row):
                # Only a tie that the rounding made is worth parting.
                if k == 0 and not (np.diff(row) == 0).any():
                    return None
                continue
            if pair in in_distinct and proportional(centred_log(row), others):
                continue
            return row
        return None

    def family(fam):
        ps = members[fam]
        free = [p for p in ps if p not in printed]
        w = {p: shared[p][1] for p in ps}
        shown = [p for p in ps if p in printed]
        if shown:
            logs = [np.log(np.asarray(printed[p], dtype=float) / w[p]) for p in shown]
            fixed_base = np.exp(np.mean(logs, axis=0))
            rep = None
        else:
            rep = next((p for p in free if p in pinned), free[0])
        r = rng.stream(f"{name}/family/{fam[0]}/{fam[1]}/rows")
        best, best_base = {}, None
        for k in range(1 if shown else 2 * family_tries if fallback else family_tries):
            draw_rep = model if k < family_tries else fallback
            base = fixed_base if shown else np.asarray(draw_rep(rep, r), dtype=float) / w[rep]
            got, others = {}, list(seen)
            for p in ([rep] if rep else []) + [q for q in free if q != rep]:
                row = member_row(p, base * w[p], others)
                if row is None:
                    if p == rep:
                        break
                    continue
                got[p] = row
                if p in in_distinct:
                    others.append(centred_log(row))
            if rep is not None and rep not in got:
                continue
            if best_base is None or len(got) > len(best):
                best, best_base = got, base
            if len(got) == len(free):
                break
        if best_base is None:
            best_base = base
        if left is not None:
            for p in free:
                if p not in best:
                    row = np.array([shapes.round_sig(x, digits) for x in best_base * w[p]])
                    why = ([] if wanted is None or wanted(p, row) else ["wanted"]) + rejecting(rules, p, row)
                    left[p] = why or ["distinct_rows"]
        return best

    out, drawn = {}, set()
    for pair in pairs:
        if pair in printed:
            out[pair] = list(printed[pair])
            continue
        if pair in out:
            continue
        fam = shared[pair][0] if pair in shared else None
        if fam is not None and len(members[fam]) >= 2 and fam not in drawn:
            drawn.add(fam)
            for p, row in family(fam).items():
                out[p] = row.tolist()
                if p in in_distinct:
                    seen.append(centred_log(row))
            if pair in out:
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


def header(ion, summary: str, entries) -> list:
    """The collision-strength data header of an ion (a tables.ions.Ion):
    entries [(pair, grid, row 1)] in their stored order, each a table of the
    pair's entry [i][j]."""
    return [ion.data_header("f_vs_T_KK", summary=summary,
                            items=layout.tables_KK_items("f_vs_T_KK", entries, "Entry [i][j] of every table."))]
