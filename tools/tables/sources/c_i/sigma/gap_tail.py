"""C I photoionization cross sections, the gapped tables: the tail.

Columns 0 to a of every table lie on the e^0.02 grid of one exact end
frequency (`pi.ladder`), each rounded to six digits or moved to a neighbour
on the lattice where the stated ratios of neighbours ask for it; their
cross sections follow the Kramers law from one sigma nu^3
(`pi.kramers_product`), rounded to three digits, chosen so that the stated
spread of sigma nu^3 (or its value, or the factors between neighbours)
holds. Printed columns stand as printed.
"""
from __future__ import annotations

import math

from tables import shapes
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import layout as L
from tables.sources.c_i.sigma.gap_plan import BAND_TABLES, JUNCTION_RULE_TABLES, RATIO_TABLES, Plan, _r3, _r6


def tail_bounds(pl: Plan) -> dict:
    """What the descriptions of a table state of its tail, every statement
    kept: bounds of the ratio of neighbouring frequencies ("ratio"), of
    sigma nu^3 ("product", or "inverse_cube" one value within a unit of
    each sigma's last digit), its largest spread ("spread") or its spread to
    two digits ("varies"), and of the cross-section factor per column
    ("factor")."""
    k = pl.first
    ratio = list(P.TAIL_NEIGHBOUR_RATIO)
    out = {"spread": 2 * P.TAIL_SIGMA_NU3_SPREAD_89_105}

    def narrow(lo, hi):
        ratio[0], ratio[1] = max(ratio[0], lo), min(ratio[1], hi)

    ends = {m: e for e in P.TAILS_89_105 for m in e[0]}
    if k in RATIO_TABLES:
        nu3 = P.TABLES_40_89[(k,)]["nu3"] / 100
        narrow(P.TAIL_RATIO * (1 - 1e-5), P.TAIL_RATIO * (1 + 1e-5))
        out = {"varies": (nu3, 2)}
    if k in ends:
        r, product = ends[k][4], ends[k][8]
        if r:
            narrow(*r)
        if product:
            out["product" if len(product) == 2 else "inverse_cube"] = product
    if k in BAND_TABLES:
        # The 7d 3Po table also follows the rounded junction rule of the
        # highest terms; with its printed columns no rounding keeps the
        # quotients of the other four tables, and the wider bounds of the
        # shared layout hold.
        if k not in JUNCTION_RULE_TABLES:
            narrow(*P.RUN_QUOTIENTS_123_138)
        out["spread"] = min(out.get("spread", 1.0), 0.01)
    if k in P.TAIL_SIGMA_STEP_6D:
        out["factor"] = P.TAIL_SIGMA_STEP_6D[k]
    out["ratio"] = tuple(ratio)
    return out


def _spread(p: list[float]) -> float:
    return max(p) / min(p) - 1.0


def _candidates(cands, count: int = 400):
    """Points across the common part of the intervals, from its middle out
    (the intervals dropped from the end while they leave none)."""
    while cands:
        lo, hi = max(c[0] for c in cands), min(c[1] for c in cands)
        if lo <= hi:
            mid, half = 0.5 * (lo + hi), 0.5 * (hi - lo)
            out = [mid]
            for i in range(1, count // 2 + 1):
                x = half * i / (count // 2)
                out += [mid - x, mid + x]
            return out
        cands = cands[:-1]
    return []


def _tail_path(pl: Plan, base: float, lo_r: float, hi_r: float, rel) -> list | None:
    """Tail frequencies 0 to a from the exact end frequency `base`: each the
    rounded grid value or a neighbour on the lattice within `units` of the
    grid of the stored end (or `rel` relative), the printed ones as printed,
    every ratio of neighbours within [lo_r, hi_r]; None when no choice does."""
    a = pl.a
    exact = [pi.ladder(base, a - j, P.TAIL_STEP) for j in range(a + 1)]
    end = pl.pins.get(a, [None])[0] or _r6(base)
    grid = [pi.ladder(end, a - j, P.TAIL_STEP) for j in range(a + 1)]
    choices = []
    for j in range(a + 1):
        if pl.pins.get(j, [None])[0] is not None:
            choices.append([pl.pins[j][0]])
            continue
        u = pi.digit_unit(exact[j], L.NU_DIGITS)
        tol = min(pl.tail_units * u, rel * grid[j]) if rel else pl.tail_units * u
        near = {_r6(exact[j] + d * u) for d in (-1, 0, 1)}
        choices.append(sorted((v for v in near if abs(v - grid[j]) <= tol and abs(v - exact[j]) <= 1.2 * u),
                              key=lambda v: abs(v - exact[j])))
    back = [{v: None for v in choices[0]}]
    for j in range(1, a + 1):
        back.append({v: next(w for w in back[-1] if lo_r <= v / w <= hi_r)
                     for v in choices[j] if any(lo_r <= v / w <= hi_r for w in back[-1])})
        if not back[-1]:
            return None
    v = next(iter(back[-1]))
    path = [v]
    for j in range(a, 0, -1):
        v = back[j][v]
        path.append(v)
    return path[::-1]


# The two 6d tables state the single steps between neighbouring tail
# frequencies table by table (six digits) as the span of the stored ratios:
# both its ends are reached. The other tables state where their ratios lie,
# bounds of the rounding.
TAIL_RATIO_ENDS = {e[0][0]: e[4] for e in P.TAILS_89_105 if e[0][0] in P.TAIL_SIGMA_STEP_6D}


def _reach_ends(pl: Plan, row: list, targets, reached, trials, what: str):
    """Move free tail values until every stated end is reached: for each end
    of `targets` that `row` does not reach yet, the first of `trials(row,
    target)` (copies of row with one or two values moved by a unit, each
    reaching that end and in bounds) that keeps every end reached so far;
    `row` changed in place."""
    for target in targets:
        if reached(row, target):
            continue
        kept = [t for t in targets if t != target and reached(row, t)]
        trial = next((t for t in trials(row, target) if all(reached(t, e) for e in kept)), None)
        if trial is None:
            raise ValueError(f"entry {pl.first}: no tail {what} {target}")
        row[:] = trial


# The moves of one or two neighbouring values by one unit each.
_MOVES = (((0, -1),), ((0, 1),), ((0, -1), (1, -1)), ((0, 1), (1, 1)), ((0, 1), (1, -1)), ((0, -1), (1, 1)))


def _reach_ratio_ends(pl: Plan, nu, lo_r: float, hi_r: float, rel):
    """Move one or two neighbouring free tail frequencies by one unit of the
    sixth digit, each kept where the tail's path may stand (and near the
    ladder of column 0 where the tail is anchored there), until the smallest
    and the largest ratio of neighbours written to six digits are the stated
    ends."""
    a = pl.a
    head = list(nu[:a + 1])
    end = pl.pins.get(a, [None])[0] or head[a]
    units = next((e[5] for e in P.TAILS_89_105 if pl.first in e[0]), None)
    first_units = units[0] if units and units[1] == "first" else None
    half = 5e-7
    hits = {lo_r: lambda x: lo_r <= x < lo_r + half, hi_r: lambda x: hi_r - half < x <= hi_r}

    def fits(j, v):
        u = pi.digit_unit(head[j], L.NU_DIGITS)
        grid = pi.ladder(end, a - j, P.TAIL_STEP)
        tol = min(pl.tail_units * u, rel * grid) if rel else pl.tail_units * u
        if abs(v - grid) > tol:
            return False
        return first_units is None or abs(v - pi.ladder(head[0], -j, P.TAIL_STEP)) < first_units * u

    def reached(row, target):
        return any(hits[target](row[q + 1] / row[q]) for q in range(a))

    def trials(row, target):
        for j in range(1, a):
            for moves in _MOVES:
                moves = [(j + q, d) for q, d in moves]
                if any(q >= a or pl.pins.get(q, [None])[0] is not None for q, _ in moves):
                    continue
                t = list(row)
                for q, d in moves:
                    t[q] = _r6(t[q] + d * pi.digit_unit(t[q], L.NU_DIGITS))
                if all(fits(q, t[q]) for q, _ in moves) and all(lo_r <= t[q + 1] / t[q] <= hi_r for q in range(a)) \
                        and reached(t, target):
                    yield t

    _reach_ends(pl, head, (lo_r, hi_r), reached, trials, "frequency reaches the ratio")
    nu[:a + 1] = head


def _reach_factor_ends(pl: Plan, nu, row, bounds):
    """Move single free tail cross sections by one unit of the third digit
    until the smallest and the largest factor between neighbours, written to
    three decimals, are the stated ends; the spread of sigma nu^3 and the
    factor bounds kept."""
    a = pl.a
    lo, hi = bounds["factor"]

    def ok(t):
        p = [x * v ** 3 for x, v in zip(t, nu)]
        f = [y / x for x, y in zip(t, t[1:])]
        return (("spread" not in bounds or _spread(p) <= bounds["spread"])
                and all(lo <= x <= hi for x in f))

    def hit(x, target):
        return target <= x < target + 5e-4 if target == lo else target - 5e-4 < x <= target

    def reached(t, target):
        return any(hit(y / x, target) for x, y in zip(t, t[1:]))

    def trials(row, target):
        for j in range(1, a - 1):
            if any(pl.pins.get(q, [None, None])[1] is not None for q in (j, j + 1)):
                continue
            for d0, d1 in ((0, 1), (0, -1), (1, 0), (-1, 0), (1, -1), (-1, 1)):
                t = list(row)
                t[j] = _r3(t[j] + d0 * pi.digit_unit(t[j], L.SIGMA_DIGITS))
                t[j + 1] = _r3(t[j + 1] + d1 * pi.digit_unit(t[j + 1], L.SIGMA_DIGITS))
                if hit(t[j + 1] / t[j], target) and ok(t):
                    yield t

    _reach_ends(pl, row, (lo, hi), reached, trials, "cross section reaches the factor")


def _tail(pl: Plan, nu, s, r):
    """Columns 0 to a: frequencies rounded from one exact end frequency on
    the e^0.02 grid, cross sections rounded from one sigma nu^3, each chosen
    where the printed columns admit it so that the tail's stated ratios and
    spreads hold (a printed column off them stands as printed)."""
    bounds = tail_bounds(pl)
    order = [pl.a, 0] + list(range(1, pl.a))
    _tail_frequencies(pl, nu, bounds, order)
    s[:pl.a + 1] = _tail_sigmas(pl, nu, bounds, order, r)


def _tail_frequencies(pl: Plan, nu, bounds: dict, order: list[int]):
    """Row 0 of the tail: the first exact end frequency (from the middle of
    the common interval of the printed ones out) whose rounded grid keeps
    every ratio of neighbours inside the stated bounds."""
    a = pl.a
    cands = []
    for j in order:
        v = pl.pins.get(j, [None])[0]
        if v is not None:
            f = math.exp(P.TAIL_STEP * (a - j))
            u = pi.digit_unit(v, L.NU_DIGITS) * 0.4999
            cands.append(((v - u) / f, (v + u) / f))
    lo_r, hi_r = bounds["ratio"]
    # the highest terms state the tail within a relative tolerance of the rule
    rel = P.TAIL_TOLERANCE_132_157[0] if pl.first in JUNCTION_RULE_TABLES else None
    best = None
    for base in _candidates(cands):
        row = _tail_path(pl, base, lo_r, hi_r, rel)
        if row is not None:
            best = row
            break
    if best is None:
        raise ValueError(f"entry {pl.first}: no tail meets its printed columns and ratios")
    nu[:a + 1] = best
    if pl.first in TAIL_RATIO_ENDS:
        _reach_ratio_ends(pl, nu, lo_r, hi_r, rel)


def _tail_sigmas(pl: Plan, nu, bounds: dict, order: list[int], r) -> list[float]:
    """Row 1 of the tail: the Kramers law from the first sigma nu^3 (from
    the middle of the common interval of the printed ones out) whose rounded
    values meet the stated spread, value and factors; then moved by a unit
    where the stated spread or factor ends ask for it."""
    a = pl.a
    cands = []
    for j in order:
        v = pl.pins.get(j, [None, None])[1]
        if v is not None:
            u = pi.digit_unit(v, L.SIGMA_DIGITS) * 0.4999
            cands.append(((v - u) * nu[j] ** 3, (v + u) * nu[j] ** 3))
    if "inverse_cube" in bounds:
        value = bounds["inverse_cube"][0]
        cands = cands + [(value * 0.996, value * 1.004)]
    prods = _candidates(cands)
    if not prods:
        # No printed tail cross section: the tail's end near 1e-19 cm2.
        prods = [math.exp(r.uniform(math.log(2e-20), math.log(1.5e-19))) * nu[a] ** 3]
    chosen = None
    for prod in prods:
        row = [_r3(pi.kramers_product(prod, nu[j])) for j in range(a + 1)]
        for j in range(a + 1):
            if pl.pins.get(j, [None, None])[1] is not None:
                row[j] = pl.pins[j][1]
        if _tail_holds(row, nu, bounds):
            chosen = row
            break
        chosen = chosen or row
    if "varies" in bounds:
        _spread_as_printed(pl, nu, chosen, *bounds["varies"])
    if "factor" in bounds:
        _reach_factor_ends(pl, nu, chosen, bounds)
    return chosen


def _tail_holds(row, nu, bounds: dict) -> bool:
    """Whether the tail cross sections `row` meet every stated bound."""
    p = [x * v ** 3 for x, v in zip(row, nu)]
    ok = "spread" not in bounds or _spread(p) <= bounds["spread"]
    if "varies" in bounds:
        ok = ok and shapes.round_sig(_spread(p), bounds["varies"][1]) == bounds["varies"][0]
    if bounds.get("product"):
        ok = ok and bounds["product"][0] <= min(p) and max(p) <= bounds["product"][1]
    if "factor" in bounds:
        ok = ok and all(bounds["factor"][0] <= y / x <= bounds["factor"][1] for x, y in zip(row, row[1:]))
    if "inverse_cube" in bounds:
        value = bounds["inverse_cube"][0]
        ok = ok and all(abs(x - value / v ** 3) <= pi.digit_unit(value / v ** 3, L.SIGMA_DIGITS)
                        for x, v in zip(row, nu))
    return ok


def _spread_as_printed(pl: Plan, nu, chosen: list[float], want: float, digits: int):
    """The spread of sigma nu^3 as printed: one tail value rounded the other way."""
    a = pl.a
    p = [x * v ** 3 for x, v in zip(chosen, nu)]
    for j in sorted(range(1, a), key=lambda j: abs(j - a / 2)):
        if shapes.round_sig(_spread(p), digits) == want or pl.pins.get(j, [None, None])[1] is not None:
            continue
        u = pi.digit_unit(chosen[j], L.SIGMA_DIGITS)
        for x in (chosen[j] - u, chosen[j] + u):
            x = _r3(x)
            q = p[:j] + [x * nu[j] ** 3] + p[j + 1:]
            if chosen[j - 1] < x < chosen[j + 1] and shapes.round_sig(_spread(q), digits) == want:
                chosen[j], p = x, q
                break
