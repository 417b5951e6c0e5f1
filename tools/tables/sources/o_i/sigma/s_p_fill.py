"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: the
gaps of row 0 filled.

Between the columns that stand, a gap of a sparse stretch is laid out in even steps; a gap
of a dense stretch takes the distances of the neighbouring tables that fall inside it (the
resonances of a series stand at the same distances above each reference frequency), and
where there are none, clusters of fine steps (resonances sampled closely) joined by coarse
ones. Every step stays within its window.
"""
from __future__ import annotations

import math

import numpy as np

from tables.sources.o_i.sigma.s_p_layout import Layout
from tables.sources.o_i.sigma.s_p_series import LN_COARSE, LN_FINE, r7


class Filled(Layout):
    """Row 0 of one entry with every gap filled (`nu`), the free columns marked (`free`) with
    the gap of each (`gap`) and the window of each gap's steps (`limits`)."""

    def segments(self):
        cols = sorted(self.pins)
        return [(a, b) for a, b in zip(cols, cols[1:]) if b - a > 1]

    def build(self):
        n = self.n
        nu = np.zeros(n)
        for j, v in self.pins.items():
            nu[j] = v
        self.free = np.zeros(n, dtype=bool)
        shifted = self.shifted
        self.limits = {}
        for a, b in self.segments():
            lo = self.lo[a:b].max()
            for first, last, d in self.min_diff:
                if first <= a and b <= last:
                    lo = max(lo, math.log1p(1.05 * d / nu[a]))
            self.limits[(a, b)] = (lo, self.hi[a:b].min())
        for a, b in self.segments():
            m = b - a - 1
            lo, hi = self.limits[(a, b)]
            vals = []
            if shifted is not None:
                vals = [float(v) for v in shifted[(shifted > nu[a]) & (shifted < nu[b])]]
            vals = self._fit(nu[a], nu[b], m, lo, hi, vals)
            nu[a + 1:b] = vals
            self.free[a + 1:b] = True
        self.nu = nu
        self.gap = {}
        for a, b in self.segments():
            for i in range(a + 1, b):
                self.gap[i] = (a, b)
        return nu

    def share(self) -> float:
        """The share of fine steps the table asks for."""
        if not self.fine:
            return 0.55
        return max(t / max(1, last - first) for first, last, t in self.fine)

    def _clusters(self, A, B, m, lo, hi):
        """m frequencies between A and B in clusters of fine steps (resonances sampled closely)
        joined by coarse steps, as many fine steps as the table's share asks and the steps allow."""
        span, steps = math.log(B / A), m + 1
        if lo >= LN_FINE:
            return []
        f = int(round(self.share() * steps))
        while f > 0:
            fine = [math.log(1.0 + 10 ** self.r.uniform(-4.1, -3.2)) for _ in range(f)]
            coarse = (span - sum(fine)) / (steps - f) if steps > f else 0.0
            if steps > f and max(LN_COARSE * 1.2, lo) <= coarse <= hi * 0.8:
                break
            f -= 1
        else:
            return []
        c = steps - f
        # clusters: the fine steps split among the coarse ones at random
        cuts = sorted(self.r.randrange(0, c) for _ in range(f))
        seq = []
        for i in range(c):
            w = coarse * self.r.uniform(0.7, 1.3)
            seq.append(w)
            seq += [fine.pop() for _ in range(cuts.count(i))]
        seq = np.array(seq)
        co = np.array([x >= LN_FINE for x in seq])
        seq[co] *= (span - seq[~co].sum()) / seq[co].sum()
        x = A * np.exp(np.cumsum(seq)[:-1])
        out = [r7(v) for v in x]
        if len(set(out)) != m or not all(A < v < B for v in out):
            return []
        return out

    def _fit(self, A, B, m, lo, hi, vals):
        """m frequencies strictly between A and B, from vals where they fit, steps within [lo, hi]."""
        span = math.log(B / A)
        if (m + 1) * lo > span or (m + 1) * hi < span:
            raise ValueError(f"entry {self.k}: {m} columns do not fit between {A!r} and {B!r}")
        if lo > self.least + 1e-9:          # a sparse stretch: even steps
            q = span / (m + 1)
            return [r7(A * math.exp(q * (i + 1 + self.r.uniform(-0.15, 0.15)))) for i in range(m)]
        if not vals and m > 2:
            vals = self._clusters(A, B, m, lo, hi)
        x = [A] + [v for v in vals] + [B]
        # drop values too close to a neighbour
        w = self.weight
        keep = [A]
        for v in x[1:-1]:
            if len(keep) > 1 and math.log(v / keep[-1]) < lo and w.get(v, 0) > w.get(keep[-1], 0) \
                    and math.log(v / keep[-2]) >= lo:
                keep[-1] = v
                continue
            if math.log(v / keep[-1]) >= lo and math.log(B / v) >= lo:
                keep.append(v)
        keep.append(B)
        x = keep
        while len(x) - 2 > m:       # drop the value closing the smallest merged step
            merged = [math.log(x[i + 1] / x[i - 1]) for i in range(1, len(x) - 1)]
            ok = [i for i in range(len(merged)) if merged[i] <= hi]
            i = min(ok, key=lambda i: (w.get(x[i + 1], 0), merged[i])) + 1 if ok else 1
            del x[i]
        while len(x) - 2 < m:       # split the widest step
            steps = [math.log(x[i + 1] / x[i]) for i in range(len(x) - 1)]
            i = int(np.argmax(steps))
            w = r7(x[i] * math.exp(steps[i] * self.r.uniform(0.4, 0.6)))
            if not x[i] < w < x[i + 1]:
                raise ValueError(f"entry {self.k}: no room between {x[i]!r} and {x[i + 1]!r}")
            x.insert(i + 1, w)
        for _ in range(10 * m + 10):  # steps beyond hi: take a column from the smallest merged step
            steps = [math.log(x[i + 1] / x[i]) for i in range(len(x) - 1)]
            i = int(np.argmax(steps))
            if steps[i] <= hi:
                break
            merged = [(math.log(x[j + 1] / x[j - 1]), j) for j in range(1, len(x) - 1) if j not in (i, i + 1)]
            if not merged:
                break
            _, j = min(merged)
            del x[j]
            i = i - 1 if j < i else i
            x.insert(i + 1, r7(x[i] * math.exp(steps[i] * self.r.uniform(0.4, 0.6))))
        q = np.log(np.array(x[1:]) / np.array(x[:-1]))
        if (q < lo).any() or (q > hi).any():       # even steps where the values taken do not fit
            even = span / (m + 1)
            x = [A] + [r7(A * math.exp(even * (i + 1))) for i in range(m)] + [B]
        return x[1:-1]
