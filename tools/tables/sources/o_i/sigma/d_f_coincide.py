"""O I photoionization, 3Do, 5Do, 3F and 5F tables: the columns shared with
neighbouring tables.

A table takes its free columns at the distances (above its reference
frequency) of the table before it in its series, as many as stated; a 5F
table then as many at those of the 5Do table of the same n, and exactly the
stated count of frequencies of its 3F partner. Each move keeps the step
windows, the bands and the coincidences already counted.
"""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.checks.cross_sections import coincident as _coincident
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.sigma import d_f_knots as KN
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import rules


def against_5do(k, x, fixed, knots, floor, keep, avoid, built) -> list[float]:
    """A 5F table after its own series: as many columns before its tail at
    distances of the 5Do table of the same n as stated, each move keeping
    whether the column coincides with the table before it in its series."""
    if k not in LD.QUINTET_D:
        return x
    shifted = LD.shifted_5do(k, built)
    target = LD.QUINTET_D[k][1]
    # the next 5F table meets both this one's distances and those of the next 5Do table
    d5 = D5.ENTRIES[D5.ENTRIES.index(LD.QUINTET_D[k][0]) + 1:][:1]
    r_k = rules.REFERENCES[k]
    prefer = [np.sort(np.asarray(built[d]) - rules.REFERENCES[d] + r_k) for d in d5]
    accept = None if k in F5.QUINTET_D_COINCIDENT else LD.QUINTET_D_RANGE
    of = LD.before_tail(k)
    x = tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep, (0, of), prefer)
    if prefer and (not accept or accept[0] <= int(_count(x, shifted, of, r_k).sum()) <= accept[1]):
        # free columns onto the next 5Do table's distances where that keeps every count
        x = tune(k, x, prefer[0], of, of, fixed, knots, floor, avoid, list(keep) + [shifted], (0, of))
    for _ in range(20 if keep else 0):
        got = int(_count(x, shifted, of, r_k).sum())
        own = keep[0]
        if got == target:
            break
        # short of the count: a few columns move onto these distances even off
        # the series' own, which other free columns then take up again
        step = got + max(1, (target - got) // 3) if got < target else target
        x = tune(k, x, shifted, of, step, fixed, knots, floor, avoid, (), (0, of), prefer)
        x = tune(k, x, own, of, LD.FOLLOWS[k][1], fixed, knots, floor, avoid, [shifted], (0, of))
        x = tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep, (0, of), prefer)
    if keep:
        x = tune(k, x, keep[0], of, LD.FOLLOWS[k][1], fixed, knots, floor, avoid, [shifted])
    return tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep, accept, prefer)


def polish(k, x, shifted, fixed, knots, keep: bool) -> list[float]:
    """A 3Do table after its coinciding columns are set: the stated count of
    steps of more than 5 % and the share of fine steps, each met by moving
    free columns that keep whether they coincide, their band and windows."""
    (_, c1), (steps_, _, _, _, _), (_, _, late), other = D3.SPARSE[k]
    t = D3.TAIL[k][0]
    r_k = rules.REFERENCES[k]
    windows = guarded(k)
    edges = [v for p, v, c in knots if not c]
    lo_share, hi_share, below = D3.FINE_SHARE
    free = [j for j in range(c1 + 2, t - 1) if j not in fixed]

    shifted_d = None if shifted is None else shifted - r_k

    def hit(v):
        return shifted_d is not None and LD.on(v, shifted_d, r_k)

    def move(j, v) -> bool:
        v = shapes.round_sig(v, 7)
        if not x[j - 1] * (1 + 6.3e-6) < v < x[j + 1] / (1 + 6.3e-6) or (keep and hit(v) != hit(x[j])):
            return False
        if _crosses(v, x[j], edges):
            return False
        old = x[j]
        x[j] = v
        if not windows_hold(windows, x, j, old=old):
            x[j] = old
            return False
        return True

    def wide(j):
        return x[j + 1] / x[j] > 1.05

    excess = sum(wide(j) for j in range(c1, t)) - (steps_ + len(late) + other)
    for j in free:
        if excess <= 0:
            break
        if (wide(j - 1) or wide(j)) and x[j + 1] / x[j - 1] < 1.05 ** 2 and move(j, math.sqrt(x[j - 1] * x[j + 1])):
            excess = sum(wide(i) for i in range(c1, t)) - (steps_ + len(late) + other)
    steps = [(j, x[j + 1] / x[j] - 1) for j in range(0, t) if x[j + 1] != x[j]]
    fine = sum(d < below for _, d in steps)
    want = min(max(fine, math.ceil(len(steps) * lo_share) + 3), math.floor(len(steps) * hi_share) - 3)
    for j in free:
        if fine == want:
            break
        a, b = x[j] / x[j - 1] - 1, x[j + 1] / x[j] - 1
        span = x[j + 1] / x[j - 1]
        if fine < want and a >= below and b >= below and span > (1 + below) * 1.0013:
            if move(j, x[j - 1] * 1.0012) and x[j + 1] / x[j] - 1 >= below and not wide(j):
                fine += 1
        elif fine > want and a < below and b < below and span > (1 + below) * 1.0001:
            if move(j, x[j - 1] * (1 + below) * 1.00002) and x[j + 1] / x[j] - 1 < below:
                fine -= 1
    return x


def share(k, x, partner, fixed, knots, floor, prefer=()) -> set[int]:
    """Give entry k exactly as many frequencies of its 3F partner as stated:
    free columns set onto (or moved off) the partner's frequencies, those at
    a distance of a set in `prefer` first (so they count among its
    coinciding columns)."""
    r_k = rules.REFERENCES[k]
    windows = guarded(k)
    prefer_d = [s - r_k for s in prefer]

    def misses(v) -> int:
        return sum(not LD.on(v, d, r_k) for d in prefer_d)

    f3 = F3.ENTRIES[F5.ENTRIES.index(k)]
    want = F3.COMMON_WITH_5F[f3]
    lo_nu, hi_nu = F3.COMMON_50_49_RANGE if want > 1 else (3.3e15, 3.8e15)
    have = set(partner)
    edges = [v for p, v, c in knots if not c]
    n = len(x)
    free = [j for j in range(1, n - 1) if j not in fixed]
    common = [j for j in range(n) if x[j] in have]
    got = len({x[j] for j in common})
    placed = set()
    for j in [j for j in common if j in free]:
        if got <= want:
            break
        for d in (3, -3, 7, -7):
            v = x[j] + d * shapes.unit7(x[j])
            if x[j - 1] * floor <= v <= x[j + 1] / floor and v not in have:
                x[j] = v
                got -= 1
                break
    cands = [j for j in free if lo_nu <= x[j] <= hi_nu and x[j] not in have]
    part = np.asarray(sorted(have))
    step = max(1, len(cands) // max(1, want - got + 1))
    for j in cands[::step] + cands:
        if got >= want:
            break
        i0, i1 = np.searchsorted(part, [x[j - 1] * floor, x[j + 1] / floor])
        for v in sorted(part[max(0, i0 - 1):i1 + 1], key=lambda v: (misses(v), abs(v - x[j]))):
            if (x[j - 1] * floor <= v <= x[j + 1] / floor and not _crosses(v, x[j], edges)
                    and j not in placed):
                old, x[j] = x[j], float(v)
                if not windows_hold(windows, x, j, old=old):
                    x[j] = old
                    continue
                placed.add(j)
                got += 1
                break
    if got != want:
        raise RuntimeError(f"O I entry {k}: {got} frequencies shared with entry {f3}, not {want}")
    return placed | {j for j in free if x[j] in have}


def _count(x, shifted, of, r_k):
    nu = np.asarray(x[:of])
    return _coincident(nu - r_k, shifted - r_k, nu)


def windows_hold(windows, x, j, before=None, old=None) -> bool:
    """Whether the step windows over column j hold after it moved (from `old`:
    then also as many steps of at least a window's "gap" as before)."""
    for c in windows:
        first, last = c["span"]
        if not first <= j <= last:
            continue
        if "gap" in c:
            if old is not None:
                x[j], was = old, x[j]
                off = off_count(c, x)
                x[j] = was
                if off_count(c, x) > off:
                    return False
            continue
        if "wide" in c:
            if before is not None and sum(x[i] / x[i - 1] > c["wide"] for i in (j, j + 1)) != before:
                return False
            continue
        if "min_step" in c:
            if any(first < i <= last and x[i] - x[i - 1] < c["min_step"] for i in (j, j + 1)):
                return False
            continue
        for i in (j, j + 1):
            if first < i <= last and not c.get("min", 0.0) <= x[i] / x[i - 1] <= c.get("max", math.inf):
                return False
    return True


def guarded(k: int) -> list[dict]:
    """The step windows a moved column of entry k keeps: its stated ones and,
    after the crowded stretch of a 5F table, no step beyond the widest stated."""
    windows = list(KN.window_rules(k))
    if k in F5.AFTER_CROWDED:
        after, _, widest = F5.AFTER_CROWDED[k]
        windows.append({"span": [LD.N[k] - 1 - after, LD.N[k] - 1], "max": widest + 5e-5})
    if LD.crowded_span(k):       # the long steps of the crowded stretch in their stated count
        first, last = LD.crowded_span(k)
        windows.append({"span": [first, last], "gap": LD.CROWDED_LONG, "count": LD.LONG_STEPS[k]})
        # and only long steps after it (and before it, from the 5Do cluster)
        windows.append({"span": [last, LD.N[k] - 1], "min_step": LD.CROWDED_LONG})
        if k in D5.CROWDED:
            windows.append({"span": [D5.COARSE_END[k][0], first - 1], "min_step": LD.CROWDED_LONG})
    return windows


def off_count(c: dict, x) -> int:
    """How far the count of steps of at least c["gap"] over c["span"] lies
    outside c["count"] [lo, hi]."""
    first, last = c["span"]
    n = int(np.count_nonzero(np.diff(np.asarray(x[first:last + 1])) >= c["gap"]))
    lo, hi = c["count"]
    return max(lo - n, n - hi, 0)


def _crosses(v: float, old: float, edges) -> bool:
    """Whether a column moved from `old` to v passes a band edge."""
    return any(min(v, old) < e <= max(v, old) for e in edges)


def _try_move(x, j: int, v: float, windows) -> bool:
    """Column j moved to v where its step windows still hold (and it makes
    or loses no step of more than 5 %); else left where it was."""
    old = x[j]
    wide = sum(x[i] / x[i - 1] > 1.05 for i in (j, j + 1))
    x[j] = v
    if not windows_hold(windows, x, j, wide, old):
        x[j] = old
        return False
    return True


def _move_off(x, j: int, floor: float, avoid, edges, windows, ok) -> bool:
    """Column j moved off its distance: part of the way towards a neighbour
    (half first), within the floor, where `ok(v, old)` accepts the move."""
    for f in (0.5, 0.3, 0.7, 0.15, 0.85):
        lo, hi = x[j - 1], x[j + 1]
        for nb in (hi, lo):
            v = shapes.round_sig(x[j] * (nb / x[j]) ** f, 7)
            if not (lo * floor <= v <= hi / floor) or v in avoid or _crosses(v, x[j], edges):
                continue
            if not ok(v, x[j]):
                continue
            if _try_move(x, j, v, windows):
                return True
    return False


def _move_onto(x, j: int, shifted, floor: float, avoid, edges, windows, kept, misses) -> bool:
    """Column j moved onto one of the distances `shifted` between its
    neighbours (the favoured and the nearest first), within the floor."""
    lo, hi = x[j - 1], x[j + 1]
    i0, i1 = np.searchsorted(shifted, [lo * floor, hi / floor])
    for v in sorted(shifted[max(0, i0 - 1):i1 + 1], key=lambda v: (misses(v), abs(v - x[j]))):
        v = shapes.round_sig(v, 7)
        if (lo * floor <= v <= hi / floor and v not in avoid and kept(v, x[j])
                and not _crosses(v, x[j], edges)):
            if _try_move(x, j, v, windows):
                return True
    return False


def tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep=(), accept=None, prefer=()) -> list[float]:
    """Move free coinciding columns off the distances (or onto them) until
    exactly `target` of the first `of` columns coincide (or, short of it, a
    count within `accept`); a move keeps whether the column coincides with
    each of the distance sets in `keep`, and favours the distances of the
    sets in `prefer` (moving onto them, keeping the columns on them)."""
    r_k = rules.REFERENCES[k]
    keep_d, prefer_d, shifted_d = [s - r_k for s in keep], [s - r_k for s in prefer], shifted - r_k

    def kept(v, old) -> bool:
        return all(LD.on(v, d, r_k) == LD.on(old, d, r_k) for d in keep_d)

    def misses(v) -> int:
        return sum(not LD.on(v, d, r_k) for d in prefer_d)

    def leaves(v, old) -> bool:      # off the distances, keeping whether it coincides with `keep`
        return not LD.on(v, shifted_d, r_k) and kept(v, old)
    windows = guarded(k)
    if k in D3.SPARSE:        # no step of more than 5 % made or lost
        windows.append({"span": [1, of], "wide": 1.05})
    hit = _count(x, shifted, of, r_k)
    got = int(hit.sum())
    free = [j for j in range(1, of) if j not in fixed]
    edges = [v for p, v, c in knots if not c]
    if got > target:
        cands = [j for j in free if hit[j]]
        spare = [j for j in cands if misses(x[j])]      # off the favoured distances first
        cands = spare if len(spare) >= got - target else cands
        step = len(cands) / (got - target)
        order = [cands[int(i * step)] for i in range(got - target)]
        order += [j for j in cands if j not in order]
        for j in order:
            if got == target:
                break
            if _move_off(x, j, floor, avoid, edges, windows, leaves):
                got -= 1
    elif got < target:
        for j in [j for j in free if not hit[j]]:
            if got == target:
                break
            if _move_onto(x, j, shifted, floor, avoid, edges, windows, kept, misses):
                got += 1
    if got != target and not (accept and accept[0] <= got <= accept[1]):
        raise RuntimeError(f"O I entry {k}: {got} coinciding columns, not {target}")
    return x
