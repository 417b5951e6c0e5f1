"""Fe I photoionization cross sections, the tables of the fine grid: row 0
placed on the mesh (`row0`): the plan's wider steps dealt into the
stretches between printed columns (`_fill`), moved until the stated band
counts, shared places and stored differences hold (`_tune`,
`_tune_group`, `_tune_stored`; `_fewest_moves` where only the places of
stored differences are stated), and the offset chosen where every printed
frequency is hit.
"""
from __future__ import annotations

import functools
import math
from decimal import Decimal

import numpy as np

from tables import rng
from tables.checks.cross_sections import BASE, matched_wider, shifted_steps, wider_places
from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.fine_printed import (
    ROW_DIGITS, UNIT, _units, catalogue, catalogue_n, printed, stored_steps)
from tables.sources.fe_i.sigma.fine_plan import (
    COPIES, FOLLOWS, GROUPS, MESH, MESH_LEADER, WIDE_EDGE, WIDE_RANGES, WINDOWS, _allowed, _band_cost, _bands,
    _choice, _counted_wider, _follower, _own_columns, _placed, _step_misses, _wide_free, inherited, ladder,
    ladder_digits, missed_steps, offset_range, step_plan)


def _move_step(plan, sz, i: int, j: int, x: int) -> bool:
    """The wider step of x units at i moved to the regular place j, where
    the plan allows it there (else sz stays as it was)."""
    sz[i] = BASE
    if not _allowed(plan, sz, j, x):
        sz[i] = x
        return False
    sz[j] = x
    return True


@functools.cache
def _later(k: int) -> np.ndarray:
    """The steps of the group entry k follows, each row one member moved
    back by one of the shifts (0 past its end)."""
    group, shifts, _ = FOLLOWS[k]
    return shifted_steps([row0(o)[2] for o in group], shifts, catalogue_n(k) - 1)


@functools.cache
def _ahead(k: int) -> frozenset:
    """(column, size) where a member of a followed group stands one or two
    columns after a fixed step of the entry following it: the places it
    takes first for steps of that size."""
    out = set()
    for f, (group, shifts, _) in FOLLOWS.items():
        if k in group:
            out.update((c + d, u) for c, u in step_plan(f)["fixed"].items() for d in shifts)
    return frozenset(out)


def matches(k: int, sizes) -> int:
    """The wider steps of entry k that match a step of the same size of its
    group one or two columns later."""
    return matched_wider(sizes, _later(k))


def leading(k: int) -> tuple[int, ...]:
    """The step sizes of entry k as the tables that take its steps see
    them: before the moves that only its own stated stored differences
    after named columns ask for (those are its own, not the mesh's)."""
    return _row0(k, True, False)[2]


def template(k: int, grouped: bool = True):
    """The step sizes entry k prefers (the mesh leader's, its group's first,
    or, when "grouped", the group's it follows, moved back), or None."""
    if k in FOLLOWS and grouped:
        later = _later(k)
        return np.where((later == 7).any(axis=0), 7, later.max(axis=0)).tolist()
    for g in GROUPS:
        if k in g[1:]:
            return leading(g[0])
    if k not in MESH or k == MESH_LEADER:
        return None
    return leading(MESH_LEADER)


def _shared(k):
    """For the last member of a group that shares a stated number of
    places: the places (column, size) where all the others take a wider
    step, and the columns after which they all take one; else None."""
    g = next((g for g in G.SHARED_PLACES if g[-1] == k), None)
    if g is None:
        return None
    held = [wider_places(row0(o)[2]) for o in g[:-1]]
    return set.intersection(*held), set.intersection(*[{j for j, _ in h} for h in held])


def _tune_group(r, k, plan, sizes, cols, still):
    """The last member of a group: its wider steps moved on or off the
    places the others hold until the group shares the stated number."""
    g = next((g for g in G.SHARED_PLACES if g[-1] == k), None)
    if g is None:
        return sizes
    held = [wider_places(row0(o)[2]) for o in g[:-1]]
    others, columns = _shared(k)
    # where a step leaves the shared places it goes, if it can, to a place
    # one of the others holds (the mesh stays one)
    some = set.union(*held)
    want = G.SHARED_PLACES[g]
    systems = band_systems(k, sum(sizes))
    sz = np.asarray(sizes)
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False
    for _ in range(3000):
        got = len(wider_places(sz) & others)
        if got == want:
            break
        on = got < want
        # a step off the shared places moved onto one (or the other way)
        src = [j for j in np.flatnonzero((sz > BASE) & movable) if ((j, int(sz[j])) in others) != on]
        if not src:
            break
        i = src[r.randrange(len(src))]
        x = int(sz[i])
        dst = [j for j in np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable)
               if ((j, x) in others) == on]
        if not on:
            dst = [j for j in dst if (j, x) in some] or dst
        if not dst:
            continue
        j = dst[r.randrange(len(dst))]
        if not _move_step(plan, sz, i, j, x):
            continue
        if systems and _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])):
            sz[i], sz[j] = x, BASE
    # a wider step where the others all have one, of another size, is
    # shared by column number and not by size: moved off those columns
    for i in [j for j in sorted(columns) if sz[j] > BASE and (j, int(sz[j])) not in others and movable[j]]:
        x = int(sz[i])
        dst = [j for j in np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable) if j not in columns]
        dst = [j for j in dst if (j, x) in some] or dst
        r.shuffle(dst)
        sz[i] = BASE
        for j in dst:
            if _allowed(plan, sz, j, x):
                sz[j] = x
                if not systems or not _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])):
                    break
                sz[j] = BASE
        else:
            sz[i] = x
    return [int(x) for x in sz]


def _fill(r, k, plan, sizes, cols, ns, copied, grouped=True):
    """The wider steps of the pool into the stretches between printed
    columns, each stretch getting the units its frequencies ask for."""
    pool = dict(catalogue()[k]["sizes"])
    for j, u in enumerate(sizes):
        if u > BASE:
            pool[u] -= 1
    if any(v < 0 for v in pool.values()):
        raise ValueError(f"entry {k}: more fixed wider steps than counted: {pool}")
    segs = _segments(k, plan, sizes, cols, ns, copied, pool)
    _deal(r, k, plan, sizes, segs, pool)
    tpl, ahead = template(k, grouped), sorted(_ahead(k))
    for sg in segs:
        kinds = _forced_steps(k, plan, sizes, sg, copied)
        for u in kinds:
            _place_step(r, k, plan, sizes, sg, u, tpl, ahead)
    return sizes


def _segments(k, plan, sizes, cols, ns, copied, pool) -> list[dict]:
    """The stretches between printed columns: their columns, the columns
    free for a wider step, the units beyond regular steps they need and
    their unit counts at both ends."""
    segs = []
    for (c1, n1), (c2, n2) in zip(zip(cols, ns), zip(cols[1:], ns[1:])):
        extra = n2 - n1 - sum(sizes[c1:c2])
        free = [j for j in range(c1, c2) if j not in copied and (
            any(_allowed(plan, sizes, j, u) for u in pool) or j in plan["forced"])]
        if extra < 0:
            raise ValueError(f"entry {k}: columns {c1}-{c2} too close for their frequencies")
        segs.append({"c": (c1, c2), "free": free, "extra": extra, "n": (n1, n2)})
    return segs


def _deal(r, k, plan, sizes, segs, pool) -> None:
    """The pool's steps dealt to the stretches: those of 8 units and more
    drawn (as many below the wide-step edge as dealt there), each stretch's
    remaining units as steps of 6 and 7 units, until the pool's counts come
    out and every stretch has room for its steps."""
    e = catalogue()[k]
    big = sorted((u for u, m in pool.items() if u >= 8 for _ in range(m)), reverse=True)
    for _ in range(300):
        for sg in segs:
            sg["steps"] = []
        if not _deal_wide(r, k, plan, sizes, segs, big, e):
            continue
        six, seven = pool.get(6, 0), pool.get(7, 0)
        for sg in segs:
            rest = sg["extra"] - sum(x - BASE for x in sg["steps"])
            sg["six"], sg["seven"] = rest % 2, rest // 2
        have6 = sum(sg["six"] for sg in segs)
        if have6 > six or (six - have6) % 2:
            continue
        while have6 < six:
            room = [sg for sg in segs if sg["seven"] > 0]
            if not room:
                break
            sg = room[_choice(r, [sg["seven"] for sg in room])]
            sg["seven"] -= 1
            sg["six"] += 2
            have6 += 2
        if have6 == six and sum(sg["seven"] for sg in segs) == seven:
            if all(len(sg["steps"]) + sg["six"] + sg["seven"] <= len(sg["free"]) for sg in segs):
                return
    raise ValueError(f"entry {k}: the wider steps do not fit the printed columns")


def _deal_wide(r, k, plan, sizes, segs, big, e) -> bool:
    """The steps of 8 units and more (`big`) drawn into stretches with room,
    weighted towards high frequencies; False where one finds none."""
    low = wide_below().get(k) if _wide_free(k) else None
    edge = (WIDE_EDGE - e["first"]) / float(UNIT)
    fixed_low = sum(1 for j, x in enumerate(sizes) if x >= 8 and sum(sizes[:j]) < edge)
    for u in big:
        room = [sg for sg in segs if sg["extra"] - sum(x - BASE for x in sg["steps"]) >= u - BASE
                and any(_allowed(plan, sizes, j, u) for j in sg["free"])]
        if low is not None:
            placed_low = fixed_low + sum(1 for sg in segs for x in sg["steps"] if x >= 8 and sg["n"][1] <= edge)
            want_low = placed_low < low
            side = [sg for sg in room if (sg["n"][0] < edge) if want_low] if want_low else \
                [sg for sg in room if sg["n"][1] > edge]
            room = side or room
        if not room:
            return False
        w = [1.0 + (sg["c"][0] / e["n"]) ** 2 * 4 for sg in room]
        room[_choice(r, w)]["steps"].append(u)
    return True


def _forced_steps(k, plan, sizes, sg, copied) -> list[int]:
    """The steps dealt to stretch sg, the rarer sizes first (fewer places
    admit them), after those of its forced columns are placed there."""
    kinds = sg["steps"] + [6] * sg["six"] + [7] * sg["seven"]
    must = [j for j in plan["forced"] if sg["c"][0] <= j < sg["c"][1] and j not in copied]
    kinds.sort(key=lambda u: (u == 7, -u))
    for j in must:
        pref = [plan["single"]] if plan["single"] and j in plan["adjacent"] + [c + 1 for c in plan["adjacent"]] else []
        common = sorted(set(kinds), key=lambda u: (u != 7, u != 6, u))
        u = next((u for u in pref + common if u in kinds and _allowed(plan, sizes, j, u)), None)
        if u is None:
            raise ValueError(f"entry {k}: no size for the wider step after column {j}")
        sizes[j] = u
        kinds.remove(u)
    return kinds


def _place_step(r, k, plan, sizes, sg, u, tpl, ahead) -> None:
    """One step of u units into stretch sg: at a place a followed group
    takes after a fixed step, else where the template has one of that size,
    else drawn, weighted towards high frequencies."""
    e = catalogue()[k]
    fl, fl_set = sg["free"], set(sg["free"])
    near = [c for c, x in ahead if x == u and c in fl_set and sizes[c] == BASE and _allowed(plan, sizes, c, u)]
    if near:
        sizes[near[r.randrange(len(near))]] = u
        return
    if tpl is not None:
        same = [j for j in fl if j < len(tpl) and tpl[j] == u and sizes[j] == BASE]
        r.shuffle(same)
        j = next((j for j in same if _allowed(plan, sizes, j, u)), None)
        if j is not None:
            sizes[j] = u
            return
    cw = np.cumsum([1.0 + 3.0 * (j / e["n"]) ** 2 for j in fl]) if fl else np.zeros(0)
    for _ in range(80):
        j = fl[min(int(np.searchsorted(cw, r.random() * cw[-1], side="right")), len(fl) - 1)]
        if sizes[j] == BASE and _allowed(plan, sizes, j, u):
            sizes[j] = u
            return
    cand = [j for j in fl if sizes[j] == BASE and _allowed(plan, sizes, j, u)]
    if not cand:
        raise ValueError(f"entry {k}: no place for a step of {u} units in {sg['c']}")
    w = [1.0 + 3.0 * (j / e["n"]) ** 2 for j in cand]
    sizes[cand[_choice(r, w)]] = u


def band_systems(k: int, n_units: int) -> list:
    """The counts of wider steps the descriptions give by band: (size or 0,
    "col" or "units" (where a step starts), band edges, target counts)."""
    e, plan = catalogue()[k], step_plan(k)
    out = []
    if "upper_third" in e:
        out.append((0, "units", [2.0 * n_units / 3.0], [e["wider"] - e["upper_third"], e["upper_third"]]))
    for u, c, lo, hi in plan["bands"]:
        out.append((u, "col", [c + 1], [lo, hi]))
    if k in S.RY_BANDS:
        edges = [(x * G.RY - e["first"]) / float(UNIT) for x in (0.6, 0.9)]
        out.append((0, "units", edges, list(S.RY_BANDS[k])))
    if k in S.HALVES:
        c, lo, hi = S.HALVES[k]
        out.append((0, "col", [c], [lo, hi]))
    for st in said.of(k):
        if st[0] == "wider_bands":
            # counted from a column on: the fixed wider steps before it join
            # the first band
            first, edges, counts = st[1:]
            before = sum(1 for c, u in plan["fixed"].items() if c < first and u > BASE)
            out.append((0, "col", list(edges), [counts[0] + before, *counts[1:]]))
    if (_wide_free(k) or _counted_wider(k)) and k in wide_below():
        below = wide_below()[k]
        n8 = sum(m for u, m in e["sizes"].items() if u >= 8)
        out.append((-8, "units", [(WIDE_EDGE - e["first"]) / float(UNIT)], [below, n8 - below]))
    return out


@functools.cache
def wide_below() -> dict[int, int]:
    """Entry -> its steps of 8 units and more below WIDE_EDGE: the fixed ones
    that stand there, the rest of the range's share dealt out in term order
    to the tables with such steps free to move."""
    out = {}
    for name, terms in WIDE_RANGES.items():
        above, total = G.STEPS_8U_ABOVE_12EV[name]
        room = {}
        for k in terms:
            fixed = [c for c, u in _placed(k).items() if u >= 8]
            room[k] = _wide_free(k)
            if not room[k] and not _counted_wider(k):
                # every such step placed: counted where the built table has them
                nus = _row0(k, not _follower(k))[0]
                out[k] = sum(1 for c in fixed if nus[c] < WIDE_EDGE)
            else:
                # where a fixed step stands: between the printed columns around it
                known = sorted((c, nu) for c, (nu, _) in printed()[k]["col"].items() if nu is not None)
                xs, ys = [c for c, _ in known], [nu for _, nu in known]
                out[k] = sum(1 for c in fixed if np.interp(c, xs, ys) < WIDE_EDGE)
            if room[k] and k in COPIES and not any(np.interp(c, xs, ys) < WIDE_EDGE for c in _own_columns(k)):
                # the steps it does not copy all lie above the edge
                room[k] = 0
        left = total - above - sum(out[k] for k in terms)
        while left > 0 and any(room.values()):
            for k in terms:
                if left and room[k]:
                    out[k] += 1
                    room[k] -= 1
                    left -= 1
    return out


def _tune(r, k, plan, sizes, cols, still):
    """Move wider steps to regular places within the stretches between
    printed columns (unit counts at those columns unchanged) until every
    band holds its stated number of wider steps."""
    sz = np.asarray(sizes)
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False
    # a band system none of whose steps can move is left to the later moves
    # (which keep it where it holds)
    systems = [sy for sy in band_systems(k, sum(sizes))
               if sy[0] >= 0 or ((sz >= -sy[0]) & movable).any()]
    if not systems:
        return sizes
    cum = np.concatenate([[0], np.cumsum(sz)])
    cost = _band_cost(systems, sz, cum)
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    for _ in range(4000):
        if cost == 0:
            return [int(x) for x in sz]
        bad = []
        for sy in systems:
            b, all_b = _bands(sy, sz, cum)
            got = np.bincount(b[b >= 0], minlength=len(sy[3]))
            if (got != np.asarray(sy[3])).any():
                bad.append((sy, b, all_b, got))
        sy, b, all_b, got = bad[r.randrange(len(bad))]
        want = np.asarray(sy[3])
        over, under = np.flatnonzero(got > want), np.flatnonzero(got < want)
        if not len(over) or not len(under):
            break
        # now and then through a band that holds its count already
        if r.random() < 0.3:
            bo = r.randrange(len(want))
        else:
            bo = int(over[r.randrange(len(over))])
        bu = r.randrange(len(want)) if r.random() < 0.3 else int(under[r.randrange(len(under))])
        if bo == bu:
            continue
        src = np.flatnonzero((b == bo) & movable)
        if not len(src):
            continue
        i = int(src[r.randrange(len(src))])
        x = int(sz[i])
        dst = np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable & (all_b == bu))
        if not len(dst):
            continue
        j = int(dst[r.randrange(len(dst))])
        if j == i or not _move_step(plan, sz, i, j, x):
            continue
        new_cum = np.concatenate([[0], np.cumsum(sz)])
        new = _band_cost(systems, sz, new_cum)
        if new <= cost:
            cost, cum = new, new_cum
        else:
            sz[i], sz[j] = x, BASE
    raise ValueError(f"entry {k}: no placing meets the band counts of the wider steps")


def _pin_free(k, plan, sizes, n, cols, still):
    """Give the unit count n (a printed frequency without a column) to a
    column: the one whose count lies just below it, the wider steps of its
    stretch moved across it until the counts agree. Returns the column."""
    cum = np.concatenate([[0], np.cumsum(sizes)])
    c = int(np.searchsorted(cum, n, side="right")) - 1
    if cum[c] == n:
        return c
    lo = max(x for x in cols if x <= c)
    hi = min(x for x in cols if x > c)
    for c_try, d in ((c, n - cum[c]), (c + 1, n - cum[c + 1])):
        if c_try in cols or c_try == hi and d:
            continue
        trial = list(sizes)
        src = range(c_try, hi) if d > 0 else range(lo, c_try)
        dst = [j for j in (range(lo, c_try) if d > 0 else range(c_try, hi)) if trial[j] == BASE and j not in still]
        need = abs(int(d))
        for j in sorted(src, key=lambda j: abs(j - c_try)):
            if need == 0:
                break
            x = trial[j] - BASE
            if j in still or x <= 0 or x > need:
                continue
            trial[j] = BASE
            ok = [q for q in dst if trial[q] == BASE and _allowed(plan, trial, q, x + BASE)]
            if not ok:
                trial[j] = x + BASE
                continue
            trial[ok[len(ok) // 2]] = x + BASE
            need -= x
        if need == 0:
            sizes[:] = trial
            return c_try
    raise ValueError(f"entry {k}: no column for unit count {n}")


def _stored_cost(k, want, double, sizes, a, grouped=True) -> int:
    nus = ladder(a, np.concatenate([[0], np.cumsum(sizes)]))
    d = np.rint(np.diff(nus) / 1e9).astype(np.int64)
    vals, counts = np.unique(d, return_counts=True)
    got = dict(zip(vals.tolist(), counts.tolist()))
    cost = sum(abs(got.get(v, 0) - m) for v, m in want.items())
    if double is not None:
        low = d == 1640
        cost += abs(int((low[:-1] & low[1:]).sum()) - double)
    if k in FOLLOWS and grouped:
        cost += abs(matches(k, sizes) - FOLLOWS[k][2])
    cost += _step_misses(k, nus)
    if k in ROW_DIGITS:
        got = ladder_digits(nus)
        cost += sum(abs(got.get(d, 0) - m) for d, m in ROW_DIGITS[k][0].items()) + sum(
            m for d, m in got.items() if d not in ROW_DIGITS[k][0])
    return cost


def _stated_steps(k) -> bool:
    """Whether the descriptions state stored differences of entry k after
    named columns."""
    return any(st[0] == "steps" for st in said.of(k))


def _place_misses(k, sizes, a) -> int:
    """The stated stored differences after named columns that the ladder of
    these steps from offset a misses."""
    return _step_misses(k, ladder(a, np.concatenate([[0], np.cumsum(sizes)])))


def _fewest_moves(k, plan, sizes, cols, still, a, grouped=True):
    """Wider steps moved within their stretches until the stored differences
    stated after named columns come out, by as few moves as may be: for each
    missed place in turn, one move and then two across it, between the
    stated places around it (so that no other stated place moves), shortest
    moves first, each keeping the band counts and the places the last
    member of a group shares with the others."""
    stated = sorted({c for st in said.of(k) if st[0] == "steps" for c in st[2]})
    systems = band_systems(k, sum(sizes))
    shared = _shared(k) if grouped else None
    sz = np.asarray(sizes).copy()
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False

    def missed():
        return missed_steps(k, ladder(a, np.concatenate([[0], np.cumsum(sz)])))

    def crossing(c):
        """The moves (i, j, size) that change the unit count of column c
        alone among the stated places, shortest first."""
        lo = max((x for x in stated if x < c), default=-1) + 1
        hi = min((x for x in stated if x > c), default=len(sz))
        out = []
        for i in np.flatnonzero((sz > BASE) & movable):
            if not lo <= i < hi:
                continue
            side = (np.arange(len(sz)) >= c) != (i >= c)
            for j in np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable & side):
                if lo <= j < hi:
                    out.append((int(i), int(j), int(sz[i])))
        return sorted(out, key=lambda m: (abs(m[0] - m[1]), m))

    def move(m) -> bool:
        i, j, x = m
        if sz[i] != x or sz[j] != BASE:
            return False
        if shared and (((i, x) in shared[0]) != ((j, x) in shared[0]) or (i in shared[1]) != (j in shared[1])):
            return False
        if not _move_step(plan, sz, i, j, x):
            return False
        if systems and _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])):
            sz[i], sz[j] = x, BASE
            return False
        return True

    def back(m):
        i, j, x = m
        sz[i], sz[j] = x, BASE

    def mend_at(c) -> bool:
        now = len(missed())
        ms = crossing(c)
        for m in ms:
            if move(m):
                if len(missed()) < now:
                    return True
                back(m)
        for n, m in enumerate(ms):
            if not move(m):
                continue
            for m2 in ms[n + 1:]:
                if move(m2):
                    if len(missed()) < now:
                        return True
                    back(m2)
            back(m)
        return False

    # a place no move mends stays missed: the next offset may meet it, and
    # the rules name it where none does
    for c in missed():
        if c in missed():
            mend_at(c)
    return [int(x) for x in sz]


def _tune_stored(r, k, plan, sizes, cols, still, a, grouped=True, mend=True):
    """Move wider steps within their stretches (and bands) until the stored
    differences of row 0 take the stated values as often as stated (where
    only their places are stated, by the fewest moves, unless not "mend")."""
    want = {int(round(v / 1e9)): m for v, m in stored_steps(k).items()}
    if not want:
        return _fewest_moves(k, plan, sizes, cols, still, a, grouped) if mend and _stated_steps(k) else sizes
    double = S.DOUBLE_164.get(k)
    systems = band_systems(k, sum(sizes))
    sz = np.asarray(sizes)
    cost = _stored_cost(k, want, double, sz, a, grouped)
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False
    best, best_cost = sz.copy(), cost
    # stored differences stated at named places need a longer search
    rounds = 12000 if any(st[0] == "steps" for st in said.of(k)) else 6000
    for it in range(rounds):
        if cost == 0:
            break
        heat = 0.6 * (1.0 - it / rounds)
        src = np.flatnonzero((sz > BASE) & movable)
        follow = k in FOLLOWS and grouped and r.random() < 0.5
        if follow:
            # now and then a step off the places of the group it follows
            # onto one of them
            off = src[~(_later(k)[:, src] == sz[src]).any(axis=0)]
            src = off if len(off) else src
        i = int(src[r.randrange(len(src))])
        dst = np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable)
        x = int(sz[i])
        if follow:
            dst = dst[(_later(k)[:, dst] == x).any(axis=0)]
        if not len(dst):
            continue
        j = int(dst[r.randrange(len(dst))])
        if not _move_step(plan, sz, i, j, x):
            continue
        new = _stored_cost(k, want, double, sz, a, grouped)
        if (new <= cost or heat > 0 and r.random() < math.exp((cost - new) / heat)) and (
                not systems or _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])) == 0):
            cost = new
            if cost < best_cost:
                best, best_cost = sz.copy(), cost
        else:
            sz[i], sz[j] = x, BASE
    return [int(x) for x in best]


def _window(r, k, lead, sizes, c1: int, c2: int, m: int) -> list[int]:
    """The steps c1 to c2 of a follower: the leader's, but m of them of
    another size, the units of the stretch the same and the follower's
    counts by size not exceeded."""
    pool = dict(catalogue()[k]["sizes"])
    for j, u in enumerate(sizes):
        if u > BASE and not c1 <= j < c2:
            pool[u] = pool.get(u, 0) - 1
    old = list(lead[c1:c2])
    # the leader's rarer wider steps differ first; a wider step of the
    # leader becomes a regular one or one of the commonest size, a regular
    # one one of the two commonest wider sizes
    rare = [j for j, u in enumerate(old) if u > 7 or BASE < u < 7]
    choices = [[x for x in (BASE, 7) if x != u] if u > BASE else [6, 7] for u in old]
    rest = [j for j in range(len(old)) if j not in rare]
    for _ in range(200000):
        at = rare + r.sample(rest, m - len(rare))
        new = {j: r.choice(choices[j]) for j in at}
        if sum(new.values()) != sum(old[j] for j in at):
            continue
        out = old[:]
        for j, u in new.items():
            out[j] = u
        got = {}
        for u in out:
            if u > BASE:
                got[u] = got.get(u, 0) + 1
        if all(got[u] <= pool.get(u, 0) for u in got):
            return out
    raise ValueError(f"entry {k}: no {m} steps of columns {c1}-{c2} to differ from the leader's")


def row0(k: int) -> tuple[tuple[float, ...], Decimal, tuple[int, ...]]:
    """Row 0 of entry k, its offset and its step sizes in units."""
    return _row0(k, True)


@functools.cache
def _row0(k: int, grouped: bool, mend: bool = True) -> tuple[tuple[float, ...], Decimal, tuple[int, ...]]:
    """Row 0 of entry k; without "grouped" before its steps are moved to
    its group's count of shared places or onto the places of the group it
    follows (the frequencies of its fixed steps are those of the final row
    within a few units); without "mend" before the moves that only its own
    stated stored differences after named columns ask for."""
    e, p, plan = catalogue()[k], printed()[k], step_plan(k)
    r = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.grid")
    first, n_cols = e["first"], e["n"]
    col_nu = {c: nu for c, (nu, _) in p["col"].items() if nu is not None}
    ns = {c: _units(col_nu[c], first) for c in col_nu}
    more_cols, more_free = inherited(k)
    for c, n in more_cols.items():
        if ns.setdefault(c, n) != n:
            raise ValueError(f"entry {k}: column {c} printed for a table that copies its steps, at another height")
    cols = sorted(ns)
    sizes = [BASE] * (n_cols - 1)
    for j, u in plan["fixed"].items():
        sizes[j] = u
    copied = _copy_steps(r, k, sizes)
    sizes = _fill(r, k, plan, sizes, cols, [ns[c] for c in cols], copied, grouped)
    still = set(plan["fixed"]) | set(plan["forced"]) | copied
    sizes = _tune(r, k, plan, sizes, cols, still)
    for nu, n in [(nu, _units(nu, first)) for nu, _ in p["free"]] + [(None, n) for n in more_free]:
        c = _pin_free(k, plan, sizes, n, cols, still)
        if nu is not None:
            col_nu[c] = nu
        ns[c] = n
        cols = sorted(ns)
    sizes = _tune(r, k, plan, sizes, cols, still)
    if grouped:
        sizes = _tune_group(r, k, plan, sizes, cols, still)
    lo, hi = offset_range(k, {ns[c]: col_nu[c] for c in col_nu})
    a, sizes = _offset(r, k, plan, sizes, cols, still, (lo, hi), grouped, mend)
    sizes = _tune_stored(r, k, plan, sizes, cols, still, a, grouped, mend)
    nus = ladder(a, np.concatenate([[0], np.cumsum(sizes)]))
    bad = [c for c in col_nu if nus[c] != col_nu[c]]
    if bad:
        raise ValueError(f"entry {k}: printed frequencies missed at {bad}")
    return tuple(float(x) for x in nus), a, tuple(sizes)


def _copy_steps(r, k: int, sizes: list) -> set:
    """The steps entry k copies from its leader (and takes in a window
    between its copied stretches), set into sizes; returns their columns."""
    copied = set()
    if k not in COPIES:
        return copied
    leader, spans = COPIES[k]
    lead = row0(leader)[2]
    for a, b in spans:
        b = min(len(lead) if b is None else b, len(sizes))
        sizes[a:b] = lead[a:b]
        copied.update(range(a, b))
    if k in WINDOWS:
        c1, c2, m = WINDOWS[k]
        sizes[c1:c2] = _window(r, k, lead, sizes, c1, c2, m)
        copied.update(range(c1, c2))
    return copied


def _offset(r, k: int, plan, sizes, cols, still, interval, grouped, mend=True) -> tuple[Decimal, list]:
    """The offset of entry k's mesh: the middle of the interval that hits
    every printed frequency, or, where stored differences are stated, the
    offset inside it where they come nearest (where they are stated at
    named places, the first of the nearest four where the steps can be
    moved to meet every count and place, with those steps)."""
    lo, hi = interval
    a = ((lo + hi) / 2).quantize(Decimal(1000))     # the middle of the interval that hits every pin
    if not stored_steps(k) and not _stated_steps(k):
        return a, sizes
    want = {int(round(v / 1e9)): m for v, m in stored_steps(k).items()}
    double = S.DOUBLE_164.get(k)
    m = 240 if _stated_steps(k) else 24
    trial = [(lo + (hi - lo) * Decimal(i) / m).quantize(Decimal(1000)) for i in range(1, m)]
    trial = [x for x in trial if lo < x < hi]
    ranked = sorted(trial, key=lambda x: (_stored_cost(k, want, double, np.asarray(sizes), x, grouped), abs(x - a)))
    a = ranked[0]
    if m > 24:
        base = sizes
        ranked.sort(key=lambda x: _place_misses(k, base, x))
        for x in ranked[:4]:
            sizes = _tune_stored(r, k, plan, base, cols, still, x, grouped, mend)
            a = x
            if _stored_cost(k, want, double, np.asarray(sizes), x, grouped) == 0:
                break
    return a, sizes
