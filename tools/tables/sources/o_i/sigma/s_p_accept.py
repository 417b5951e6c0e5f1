"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: row 0
traded until it meets its counted figures.

The figures a row is accepted on: the fine steps of a span, its wide steps, and the columns
that coincide with the distances of each neighbouring table (exact counts, or ranges).
Columns are traded within their gaps, one at a time, until each figure comes out exact: the
first figure that is off improves while the ones before it stay, and no step leaves its
window.
"""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.checks.cross_sections import coincident
from tables.sources.o_i.sigma.s_p_fill import Filled
from tables.sources.o_i.sigma.s_p_series import COINCIDENT_FIRST, FINE, MODULE, r7


class Row(Filled):
    """Row 0 of one entry while it is built: laid out, filled, then traded."""

    def _coincident(self, v, link=None):
        """Whether each value stands at a distance of the link (of any link where none is named)."""
        v = np.asarray(v, dtype=float)
        if link is None:
            out = np.zeros(v.shape, dtype=bool)
            for ln in self.counted:
                out |= self._coincident(v, ln)
            return out
        return coincident(v - link.own, link.dist, v + link.shift)

    def _hits(self, v, link):
        """How many counted columns of the link each value meets: a column of the table after
        repeated in a flat step is met twice."""
        v = np.asarray(v, dtype=float)
        if not link.reverse:
            return self._coincident(v, link).astype(int)
        d = v - link.own
        tol = 5 * shapes.unit7(np.asarray(v + link.shift))
        return np.searchsorted(link.dist, d + tol, side="right") - np.searchsorted(link.dist, d - tol, side="left")

    def counts(self, nu, moved=None):
        """How far each counted figure is off; `moved` = (have, old, new) judges the coincident
        columns from the counts before one column moved from old to new."""
        r = nu[1:] / nu[:-1]
        out = []
        for first, last, target in self.fine:
            q = r[first:last]
            out.append(int(np.count_nonzero((q > 1.0) & (q < FINE))) - target)
        for first, last, thr, target in self.wide:
            got = int(np.count_nonzero(r[first:last] >= thr))
            out.append(off_by(got, target[:2] if isinstance(target, tuple) else target))
        base = len(out)
        for i, ln in enumerate(self.counted):
            of = min(ln.of, self.n)
            if moved is not None and not isinstance(ln.count, tuple):
                have, old, new = moved
                inside = of >= self.n or new < nu[of]
                hit = self._hits(np.array([old, new]), ln) if inside else (0, 0)
                out.append(have[base + i] - int(hit[0]) + int(hit[1]))
            else:
                # (a frequency written twice in a flat step meets the columns of the table after once)
                vals = np.unique(nu[:of]) if ln.reverse else nu[:of]
                out.append(off_by(int(self._hits(vals, ln).sum()), ln.count))
        return out

    def _bounds_ok(self, nu, a, b):
        q = np.log(nu[a + 1:b + 1] / nu[a:b])
        return bool((q >= self.lo[a:b].max()).all() and (q <= self.hi[a:b].min()).all())

    def _moved(self, i, w):
        """The row with free column i taken out and w put in its gap, or None where a step of
        the gap would leave its bounds."""
        a, b = self.gap[i]
        nu = self.nu
        if not nu[a] < w < nu[b]:
            return None
        lo, hi = self.limits[(a, b)]
        left, right = nu[i - 1], nu[i + 1]
        if left < w < right:
            if not (lo <= math.log(w / left) <= hi and lo <= math.log(right / w) <= hi):
                return None
            out = nu.copy()
            out[i] = w
            return out
        if math.log(right / left) > hi:
            return None
        p = int(np.searchsorted(nu, w))
        if nu[p] == w or nu[p - 1] == w:
            return None
        lw = nu[p - 1] if p - 1 != i else left
        rw = nu[p] if p != i else right
        if not (lo <= math.log(w / lw) <= hi and lo <= math.log(rw / w) <= hi):
            return None
        out = nu.copy()
        if p > i:
            out[i:p - 1] = nu[i + 1:p]
            out[p - 1] = w
        else:
            out[p + 1:i + 1] = nu[p:i]
            out[p] = w
        return out

    def _gap(self, i):
        return self.gap[i]

    def _link(self, which):
        return self.counted[which - len(self.fine) - len(self.wide)]

    def trade(self, tries: int = 150):
        """Trade columns within their gaps until the counted figures are exact: the first
        figure that is off improves while the ones before it stay exact."""
        free = np.flatnonzero(self.free)
        if free.size == 0:
            return
        neutral = 0
        stuck: set[int] = set()       # figures no trade helped since the last neutral move
        for _ in range(4000):
            have = self.counts(self.nu)
            if not any(have):
                return
            progressed = False
            order = list(range(len(have)))
            m = len(self.counted)
            if m and (MODULE[self.k] in COINCIDENT_FIRST or any(ln.reverse for ln in self.counted)):
                order = order[-m:] + order[:-m]
            self.before = {x: order[:i] for i, x in enumerate(order)}
            for which in [x for x in order if have[x] and x not in stuck]:
                if which < len(self.fine):
                    q = self.nu[1:] / self.nu[:-1]
                    left, right = q[free - 1] < FINE, q[free] < FINE
                    pool = free[~left & ~right] if have[which] < 0 else free[left | right]
                    short = [ln for i, ln in enumerate(self.counted) if have[len(have) - len(self.counted) + i] <= 0
                             and not isinstance(ln.count, tuple)]
                    if short:
                        # keep the columns at the distances of a neighbour where they are short
                        keep = np.zeros(pool.size, dtype=bool)
                        for ln in short:
                            keep |= self._coincident(self.nu[pool], ln)
                        own = pool[~keep]
                        pool = own if own.size > 10 else pool
                else:
                    hit = self._coincident(self.nu[free], self._link(which))
                    pool = free[hit] if have[which] > 0 else free[~hit]
                if pool.size and self._improve(pool, have, which, tries):
                    progressed = True
                    break
                stuck.add(which)
            if progressed:
                continue
            which = next(x for x in range(len(have)) if have[x])
            # no trade helps: move a column from the foot of a cluster of fine steps next to a
            # neighbour elsewhere (the figures stay; two coarse steps meet)
            if which >= len(self.fine) or have[which] > 0 or neutral > 400:
                return
            moved = sum(self._neutral(free, have) for _ in range(6))
            if not moved:
                return
            neutral += moved
            stuck.clear()

    def _neutral(self, free, have) -> bool:
        q = self.nu[1:] / self.nu[:-1]
        pool = free[(q[free - 1] >= FINE) & (q[free] < FINE)]
        for _ in range(60 if pool.size else 0):
            i = int(pool[self.r.randrange(pool.size)])
            a, b = self._gap(i)
            p = self.r.randrange(a, b)
            if p in (i - 1, i) or q[p] < 1.0025:
                continue
            trial = self._moved(i, r7(self.nu[p] * (1.0 + 10 ** self.r.uniform(-4.1, -3.15))))
            if trial is not None and self.counts(trial) == have:
                self.nu = trial
                return True
        return False

    def _improve(self, pool, have, which, tries) -> bool:
        """One trade that brings count `which` nearer its figure, the counts before it unchanged
        and the total off no larger: the best of the first few found."""
        best, found = None, 0
        for _ in range(tries):
            i = int(pool[self.r.randrange(pool.size)])
            w = self._proposal(i, have, which)
            if w is None:
                continue
            trial = self._moved(i, w)
            if trial is None:
                continue
            got = self.counts(trial, (have, self.nu[i], w))
            total = sum(map(abs, got))
            if abs(got[which]) < abs(have[which]) and total <= sum(map(abs, have)) \
                    and all(got[x] == have[x] for x in self.before[which]):
                if best is None or total < best[0]:
                    best = (total, trial)
                found += 1
                if found >= 4 or total < sum(map(abs, have)) - 1:
                    break
        if best is None:
            return False
        self.nu = best[1]
        return True

    def apart(self, others, allowed):
        """Free columns holding a frequency of another table of the series move off it by a few
        units, where the counted figures stay as they are."""
        taken = set().union(*map(set, others)) if others else set()
        taken |= {v for v, _ in getattr(MODULE[self.k], "COMMON", [])}
        have = self.counts(self.nu)
        for i in np.flatnonzero(self.free):
            v = self.nu[i]
            if v not in taken or v in allowed:
                continue
            for du in (3, -3, 7, -7, 12, -12):
                trial = self._moved(int(i), r7(v + du * shapes.unit7(v)))
                if trial is not None and self.counts(trial) == have and trial[i] not in taken:
                    self.nu = trial
                    break

    def _proposal(self, i, have, which):
        """A new frequency for the trade of column i, aimed at count `which`."""
        nu = self.nu
        a, b = self._gap(i)
        n_fine, n_wide = len(self.fine), len(self.wide)
        local = self.r.random() < 0.5
        left, right = nu[i - 1], nu[i + 1]
        if which >= n_fine + n_wide:          # coincident columns
            if have[which] > 0:               # one too many: nudge it off
                u = shapes.unit7(nu[i])
                return r7(nu[i] + self.r.choice((-1, 1)) * self.r.randint(8, 40) * u)
            ln = self._link(which)
            dist = ln.dist
            lo_v, hi_v = (left, right) if local else (nu[a], nu[b])
            pos = np.searchsorted(dist, np.array([lo_v, hi_v]) - ln.own)
            if pos[1] <= pos[0]:
                return None
            return r7(ln.own + dist[self.r.randrange(pos[0], pos[1])])
        # a move of the column next to a neighbour (a fine step and a coarse one) or into the
        # middle of a step (two coarse steps), between its own neighbours or elsewhere in its gap
        if not local:
            p = self.r.randrange(a, b)
            if p in (i - 1, i):
                return None
            left, right = nu[p], nu[p + 1]
        whole = right / left
        if have[which] < 0:
            if self.links and self.r.random() < 0.5:
                # a column of a neighbour at a fine step from a neighbour
                ln = self.links[self.r.randrange(len(self.links))]
                dist = ln.dist
                pos = np.searchsorted(dist, np.array([left, right]) - ln.own)
                if pos[1] > pos[0]:
                    w = r7(ln.own + dist[self.r.randrange(pos[0], pos[1])])
                    if min(w / left, right / w) < FINE and max(w / left, right / w) >= 1.0012:
                        return w
            d = 1.0 + 10 ** self.r.uniform(-4.1, -3.15)
            if whole < d * 1.0012:
                return None
            return r7(left * d) if self.r.random() < 0.5 else r7(right / d)
        if whole < 1.00245:
            # a fine step elsewhere split in two, where the column leaves two fine steps
            # that join into a coarse one
            if local or whole < math.exp(2.5 * self.least) or nu[i + 1] / nu[i - 1] < FINE:
                return None
        return r7(left * whole ** self.r.uniform(0.4, 0.6))


def off_by(got: int, want) -> int:
    """How far a count is off its figure (a number, or a range (least, most))."""
    if isinstance(want, tuple):
        return min(0, got - want[0]) + max(0, got - want[1])
    return got - want
