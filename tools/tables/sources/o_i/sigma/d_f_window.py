"""O I photoionization, 5F tables: the window of the 8f table between its
coarse run and its tail.

Its widening steps (on geometric ladders through the distances of the 5Do
tables of n = 8 and 7, with 7f on the same distances and the free columns of
8d's coarse run moved onto them) and its closing steps after the crowded
stretch (ten shrinking smoothly, then ten wider through shared distances).
"""
from __future__ import annotations

import itertools
import math

import numpy as np

from tables import shapes
from tables.checks.cross_sections import coincident as _coincident
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.samplers import photoionization
from tables.sources.o_i.sigma import d_f_knots as KN
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma.d_f_ladder import CLOSING_STEP, WIDENED, WIDENING_RATIOS, WIDENING_SPAN

# The table that takes the distances of the widened one (WIDENED, 8f) one for
# one over the widening steps (7f, the table it follows).
FOLLOWER = F5.SHARED_WITH[WIDENED][0]


def closing_steps(x: dict[int, float], sets: list[np.ndarray]) -> dict[int, float]:
    """The widened table after its crowded stretch (x: its fixed columns): the first ten
    steps shrinking smoothly from the first step after the stretch to CLOSING_STEP,
    then ten wider steps, at the distances of `sets` where they can be."""
    n = LD.N[WIDENED]
    a = LD.crowded_span(WIDENED)[1]
    b = a + 10
    d1, d10 = x[a + 1] - x[a], CLOSING_STEP
    total = x[b] - x[a + 1]

    def run(g: float) -> list[float]:
        return [d10 + (d1 - d10) * (g ** i - g ** 9) / (1 - g ** 9) for i in range(1, 10)]
    lo, hi = 1e-3, 1 - 1e-9                      # steps 2..10 as one smooth shrinking run
    for _ in range(200):
        g = 0.5 * (lo + hi)
        lo, hi = (g, hi) if sum(run(g)) < total else (lo, g)
    out, v = {}, x[a + 1]
    for i, d in enumerate(run(g)[:-1]):
        v += d
        out[a + 2 + i] = shapes.round_sig(v, 7)
    # the wider steps: through as many distances as keep each step above the
    # widest of the even run and below the last, stated one
    last = n - 2
    if last not in x:
        last_v = LD.step_below(x[n - 1], F5.NO_TAIL[WIDENED][0], 8)
    else:
        last_v = x[last]
    out[last] = last_v
    wmin, wmax = d1 * 1.01, (x[n - 1] - last_v) * 0.99
    pts = [x[b]] + sorted({shapes.round_sig(v, 7) for d in sets for v in d if x[b] + wmin <= v <= last_v - wmin})
    nu = np.asarray(pts)
    r_k = rules.REFERENCES[WIDENED]
    score = sum(_coincident(nu - r_k, np.sort(d) - r_k, nu).astype(int) for d in sets)

    def band(j: int, v: float) -> bool:          # each column in its band of frequencies
        return all((j < c) == (v < e) for c, e in KN.band_edges(WIDENED))

    def reach(u, v, k, j0=None):
        return k * wmin <= v - u <= k * wmax and (j0 is None or all(
            band(j0 + i, shapes.round_sig(u + (v - u) * i / k, 7)) for i in range(1, k)))
    best, back = {(b, 0): 0}, {}
    for j in range(b + 1, last):
        for i in range(1, len(pts)):
            if not band(j, pts[i]):
                continue
            came = [(c, st) for st, c in best.items() if st[0] < j and pts[st[1]] < pts[i]
                    and reach(pts[st[1]], pts[i], j - st[0], st[0])]
            if came:
                c, st = max(came)
                best[(j, i)], back[(j, i)] = c + int(score[i]), st
    end = max((c, st) for st, c in best.items() if reach(pts[st[1]], last_v, last - st[0], st[0]))[1]
    chosen = [(last, last_v)]
    while True:
        chosen.append((end[0], pts[end[1]]))
        if end not in back:
            break
        end = back[end]
    chosen.sort()
    for (j0, u), (j1, v) in zip(chosen, chosen[1:]):
        if j0 != b:
            out[j0] = u
        for j in range(j0 + 1, j1):
            out[j] = shapes.round_sig(u + (v - u) * (j - j0) / (j1 - j0), 7)
    return out


def widening(built, movable: list[tuple[int, float, float]]) -> dict[int, dict[int, float]]:
    """The widened table's columns strictly between columns 10 and 44, and
    those of 7f (the table it follows) over the same distances, as
    {entry: {column: frequency}}.

    The stretch opens at the smallest stated ratio and closes at the largest;
    between them the columns run on geometric ladders through as many
    distances of the 5Do tables of n = 8 (and 7, for 7f) as keep every ratio
    within the bounds and every step wider than the one before (a search over
    the candidate distances, each state keeping its best counts for every
    last step). 7f takes the same distances one for one: it has two columns
    fewer there, so it passes over two columns near the bottom, where the
    offset of its reference keeps its own ratios within its coarse run."""
    a, b = WIDENING_SPAN
    lo, hi = WIDENING_RATIOS
    pins = LD.fixed_values(WIDENED, 0)
    v_a, v_b = pins[a], pins[b]
    first = shapes.round_sig(v_a * lo, 7)          # the smallest ratio, at the first step
    last = shapes.round_sig(v_b / hi, 7)           # the largest, at the last
    r_w = rules.REFERENCES[WIDENED]

    def frame(k: int) -> np.ndarray:
        return np.sort(np.asarray(built[k]) - rules.REFERENCES[k] + r_w)
    d8, d7, f6 = frame(LD.QUINTET_D[WIDENED][0]), frame(LD.QUINTET_D[FOLLOWER][0]), frame(LD.FOLLOWS[FOLLOWER][0])

    def on(v: float, s: np.ndarray) -> bool:
        return LD.on(v, s - r_w, r_w)
    # 8d's free columns move onto this table's columns afterwards (`onto_widening`):
    # points across their intervals count as its distances
    r8 = rules.REFERENCES[LD.QUINTET_D[WIDENED][0]]
    across = [shapes.round_sig(photoionization.between(u, w, t, 15) - r8 + r_w, 7) for _, u, w in movable for t in range(1, 15)]
    d8 = np.sort(np.concatenate([d8, across])) if across else d8
    cands = sorted({shapes.round_sig(v, 7) for s in (d8, d7) for v in s if first * lo < v < last / lo})
    pts = [first] + cands + [last]
    score = [0] + [2 * on(v, d8) + on(v, d7) - 3 * on(v, f6) for v in cands] + [0]
    inner = [(c, e) for c, e in KN.band_edges(WIDENED) if v_a < e < v_b]    # the band edges within the stretch

    def band_ok(j: int, v: float) -> bool:
        return all((j < c) == (v < e) for c, e in inner)
    g_lo, g_hi = math.log(lo) + 1e-5, math.log(hi) - 1e-5
    shift = rules.REFERENCES[FOLLOWER] - r_w
    steps_lo, steps_hi = F5.COARSE_STEPS

    def pass_over(v: float) -> float:
        # the largest ratio of two 8f steps from v over which a 7f step stays in its coarse run
        return math.sqrt((steps_hi * 0.999 * (v + shift) - shift) / v)
    # state (column, point) -> [(score, last step, back)], the best score for each last step
    j_first, j_last = a + 1, b - 1
    front = {(j_first, 0): [(0, first - v_a, None)]}
    for j in range(j_first + 1, j_last + 1):
        for i in range(1, len(pts)):
            if (j == j_last) != (i == len(pts) - 1) or not band_ok(j, pts[i]):
                continue
            opts = []
            for (j0, i0), states in front.items():
                if j0 >= j or pts[i0] >= pts[i]:
                    continue
                g = math.log(pts[i] / pts[i0]) / (j - j0)
                if j0 < a + 4 and g > math.log(pass_over(pts[i0])):
                    continue
                # the ladder rises: only the columns beside an edge can fall on its wrong side
                if not g_lo <= g <= g_hi or not all(band_ok(j0 + t, pts[i0] * math.exp(g * t))
                                                    for c, _ in inner for t in (c - j0 - 1, c - j0)
                                                    if 0 < t < j - j0):
                    continue
                out_step, in_step = pts[i0] * math.expm1(g), pts[i] * -math.expm1(-g)
                opts += [(c + score[i], in_step, (j0, i0, n)) for n, (c, st, _) in enumerate(states)
                         if out_step > st * 1.0002]
            opts.sort(key=lambda o: (-o[0], o[1]))
            kept = []
            for o in opts:
                if not kept or o[1] < kept[-1][1]:
                    kept.append(o)
            if kept:
                front[(j, i)] = kept
    x = _on_ladders(front, pts, (j_last, len(pts) - 1), a, b, v_b)
    return {WIDENED: x, FOLLOWER: _follower_columns(x, v_a + shift, shift)}


def _on_ladders(front, pts, end, a: int, b: int, v_b: float) -> dict[int, float]:
    """The columns strictly between a and b of the best path of the search
    ending in state `end`: its points, and geometric ladders between them."""
    chosen, st = [end], front[end][0][2]
    while st is not None:
        chosen.append(st[:2])
        st = front[st[:2]][st[2]][2]
    chosen.reverse()
    x = {}
    for (j0, i0), (j1, i1) in zip(chosen, chosen[1:] + [(b, None)]):
        u, v = pts[i0], (pts[i1] if i1 is not None else v_b)
        if j0 != a:
            x[j0] = u
        for t in range(1, j1 - j0):
            x[j0 + t] = shapes.round_sig(photoionization.between(u, v, t, j1 - j0), 7)
    return x


def _follower_columns(x: dict[int, float], start_v: float, shift: float) -> dict[int, float]:
    """7f over the widening steps: one column per column of 8f (`x`, moved
    by `shift`, the offset of its reference), passing over two near the
    bottom so that every step stays within its coarse run."""
    a, b = WIDENING_SPAN
    steps_lo, steps_hi = F5.COARSE_STEPS
    p_f = LD.fixed_values(FOLLOWER, 0)
    top = F5.COARSE_END[FOLLOWER][0]                       # 7f's printed column after the stretch
    start = top - (b - a - 2)                        # 7f's column on 8f's column a
    inner = list(range(a + 1, b))
    for skip in itertools.combinations(inner[:8], 2):
        cols = [j for j in inner if j not in skip]
        y = [shapes.round_sig(start_v, 7)] + [shapes.round_sig(x[j] + shift, 7) for j in cols] \
            + [p_f[top]]
        if all(steps_lo <= q / p <= steps_hi for p, q in zip(y, y[1:])):
            break
    else:
        raise RuntimeError(f"O I entry {FOLLOWER}: no columns over entry {WIDENED}'s widening steps")
    return dict(zip(range(start, top), y[:-1]))


def movable_5do(built) -> list[tuple[int, float, float]]:
    """The free columns of 8d 5Do's coarse run (neither printed nor at a
    distance of 7d), each with the interval its frequency may take between
    its neighbours within the coarse run's step bounds."""
    k = LD.QUINTET_D[WIDENED][0]
    x = built[k]
    r_k = rules.REFERENCES[k]
    before = D5.SHARED_WITH[k][0]
    own = np.sort(np.asarray(built[before]) - rules.REFERENCES[before] + r_k)
    pins = LD.fixed_values(k, 0)
    lo, hi = D5.COARSE_STEPS
    out = []
    for j in range(1, D5.COARSE_END[k][0]):
        if j in pins or LD.on(x[j], own - r_k, r_k):
            continue
        a, b = max(x[j - 1] * lo, x[j + 1] / hi), min(x[j - 1] * hi, x[j + 1] / lo)
        if a < b:
            out.append((j, a, b))
    return out


def onto_widening(built, movable: list[tuple[int, float, float]], columns: dict[int, float]) -> list[float]:
    """Row 0 of 8d 5Do (the 5Do table of the widened table's n) with its free
    columns of the coarse run moved onto the ladder columns of its widening
    steps, at the same distances: its columns at the distances of 7d stay,
    and every step stays within the coarse run's bounds."""
    k = LD.QUINTET_D[WIDENED][0]
    x = list(built[k])
    r_k, r_w = rules.REFERENCES[k], rules.REFERENCES[WIDENED]
    lo, hi = D5.COARSE_STEPS

    def on(v: float, s: np.ndarray) -> bool:
        return LD.on(v, s - r_k, r_k)
    targets = np.sort([shapes.round_sig(v - r_w + r_k, 7) for v in columns.values()])
    for j, a, b in movable:
        if on(x[j], targets):
            continue
        for v in sorted(targets[(targets >= a) & (targets <= b)], key=lambda v: abs(math.log(v / x[j]))):
            if lo <= v / x[j - 1] <= hi and lo <= x[j + 1] / v <= hi:
                x[j] = float(v)
                break
    return x
