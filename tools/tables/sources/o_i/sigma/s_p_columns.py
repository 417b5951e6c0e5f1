"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: the
columns of row 0 that stand, and how a column is placed among them.

Frequencies stand on the seven-digit lattice; a step is judged by the logarithm of its
ratio, and a stated step ratio by its rounding to the stated digits.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng, shapes
from tables.samplers import photoionization
from tables.sources.o_i.sigma.s_p_rules import rules_of
from tables.sources.o_i.sigma.s_p_series import LN_LEAST, LN_MOST, N, fixed, neighbour_distances, r7


def _ratio_anchor(x: float, value: float, digits: int) -> tuple[float, float]:
    """Two seven-digit frequencies near x whose ratio rounds to value at the digits given."""
    u = shapes.unit7(x)
    half = 0.5 * photoionization.digit_unit(value, digits)
    t = value - 1.0
    k0 = max(1, round(t * x / u))
    for dk in range(0, 200):
        for k in {k0 + dk, max(1, k0 - dk)}:
            lo, hi = k * u / (t + half * 0.9), k * u / (t - half * 0.9)
            for a in (max(lo, min(hi, x)), lo, hi):
                a = r7(a)
                b = r7(a + k * u)
                if b > a and shapes.round_sig(b / a, digits) == value:
                    return a, b
    raise ValueError(f"no seven-digit pair near {x!r} with ratio {value!r}")



class Columns:
    """The columns of row 0 of one entry that stand (`pins`) and the window of every step
    (`lo`, `hi`, as logarithms), with the ways to place a column or a run of columns among
    them: at an edge, a chain of given frequencies, an exact step ratio, a sparse stretch in
    even steps, a wide step where it steps over the fewest columns of the neighbours."""

    def __init__(self, k: int, links=(), coarse: float = 6e-3, skip: int = 0, stream: int = 0, near=None):
        self.links = list(links)
        self.skip = skip
        self.coarse = coarse      # the mean log size of the bounded coarse steps of a dense band
        self.counted = [ln for ln in self.links if ln.count is not None]
        self.k, self.n = k, N[k]
        # the distances of the neighbours, as frequencies of this table
        self._near, self.shifted, self.weight = near or neighbour_distances(self.links)
        self.r = rng.stream(f"o_i.sigma_vs_nu_K[{k}].nu" + (f"#{stream}" if stream else ""))
        self.pins = {j: c[0] for j, c in fixed(k).items() if c[0] is not None}
        least = [c["narrowest"][0] for c in rules_of(k)
                 if c["kind"] == "step_ratios" and "narrowest" in c and c["narrowest"][1] >= 7]
        self.least = math.log(min(least) + 2e-6) if least else LN_LEAST
        self.lo = np.full(self.n - 1, self.least)
        self.hi = np.full(self.n - 1, LN_MOST)
        self.fine: list[tuple[int, int, int]] = []
        # (first, last, bound, count): the steps of a span at or above the bound, and how many
        # (a number, or a range [least, most] with the number to place first)
        self.wide: list[tuple] = []

    def _bracket(self, c: int):
        cols = sorted(self.pins)
        a = max(j for j in cols if j < c)
        b = min(j for j in cols if j > c)
        return a, b

    def _nominal(self, c: int) -> dict[int, float]:
        """Where the columns between the fixed ones around c would stand: steps bounded from
        below at a set share of their window, the others even."""
        a, b = self._bracket(c)
        lo, hi = self.lo[a:b], self.hi[a:b]
        bound = lo > self.least + 1e-9
        want = np.where(bound, np.minimum(lo + 0.4 * (hi - lo), math.log(1.1)), 0.0)
        span = math.log(self.pins[b] / self.pins[a])
        rest = span - want.sum()
        free = int(np.count_nonzero(~bound))
        if free:
            want[~bound] = rest / free
        else:
            want *= span / want.sum()
        x = self.pins[a] * np.exp(np.concatenate([[0.0], np.cumsum(want)]))
        return {a + i: r7(v) for i, v in enumerate(x)}

    def _pseudo(self, c: int, edge: float):
        """Column c is the first at or above edge."""
        if c in self.pins:
            return
        x = self._nominal(c)
        s = math.log(x[c] / x[c - 1])
        if self.lo[c - 1] > self.least + 1e-9:     # sparse steps: the nominal layout moved to the edge
            if not x[c - 1] < edge <= x[c]:
                a, b = self._bracket(c)
                f = edge * math.exp(self.r.uniform(0.2, 0.6) * s) / x[c]
                left, right = math.log(x[c] * f / x[a]), math.log(x[b] / (x[c] * f))
                if (c - a) * self.lo[a:c].max() <= left <= (c - a) * self.hi[a:c].min() and \
                        (b - c) * self.lo[c:b].max() <= right <= (b - c) * self.hi[c:b].min():
                    self.pins[c] = r7(x[c] * f)
                    return
            self.pins[c] = x[c]
            return
        if c - 1 not in self.pins:
            v = r7(edge * math.exp(-self.r.uniform(0.05, 0.3) * s) - shapes.unit7(edge))
            if c - 2 in self.pins:         # a step from the column before that its bounds allow
                v = min(v, r7(self.pins[c - 2] * math.exp(self.hi[c - 2] - 1e-4)))
            self.pins[c - 1] = v
        self.pins[c] = min(max(x[c], r7(edge * math.exp(0.05 * s) + shapes.unit7(edge))),
                           r7(edge * math.exp(0.3 * s) + shapes.unit7(edge)))

    def _edge(self, c: int, edge: float, chains):
        """Column c is the first at or above edge; a chain stepping over the edge puts its upper value there."""
        for ch in chains:
            for i in range(1, len(ch)):
                if ch[i - 1] < edge <= ch[i]:
                    for m, v in enumerate(ch):
                        self.pins[c - i + m] = v
                    return
        self._pseudo(c, edge)

    def _place(self, chain: list[float]):
        where = {}
        for j, v in self.pins.items():
            where.setdefault(v, []).append(j)
        if any(v in where for v in chain):      # next to the members that stand
            for _ in chain:
                for i, v in enumerate(chain):
                    if v in where:
                        continue
                    if i > 0 and chain[i - 1] in where:
                        where[v] = [max(where[chain[i - 1]]) + 1]
                    elif i + 1 < len(chain) and chain[i + 1] in where:
                        where[v] = [min(where[chain[i + 1]]) - 1]
                    else:
                        continue
                    if where[v][0] in self.pins:
                        raise ValueError(f"entry {self.k}: column {where[v][0]} of {v!r} stands already")
                    self.pins[where[v][0]] = v
            return
        cols = sorted(self.pins)
        vals = [self.pins[j] for j in cols]
        i = int(np.searchsorted(vals, chain[0]))
        a, b = cols[i - 1], cols[i]
        va, vb = self.pins[a], self.pins[b]
        if not (va < chain[0] and chain[-1] < vb):
            raise ValueError(f"entry {self.k}: {chain} crosses a fixed column")
        m = len(chain)
        room = b - a - m
        lg, rg = math.log(chain[0] / va), math.log(vb / chain[-1])     # the room on either side
        left, right = lg, rg
        if self.links:   # as many columns on either side as the neighbours hold there
            near = self._near
            n_left = int(np.count_nonzero((near > va) & (near < chain[0])))
            n_right = int(np.count_nonzero((near > chain[-1]) & (near < vb)))
            if n_left + n_right:
                left, right = n_left + 0.5, n_right + 0.5
        c = a + 1 + min(room - 1, max(0, round(room * left / (left + right)))) if room > 0 else a + 1
        if self.links and room > 0:    # each side wide enough for its steps
            hi = self.hi[a:b].min()
            first = a + math.ceil(lg / hi)
            last = b - m + 1 - math.ceil(rg / hi)
            if first > last:
                raise ValueError(f"entry {self.k}: {chain} leaves steps too wide between columns {a} and {b}")
            c = min(max(c, first), last)
        if room < 1:
            raise ValueError(f"entry {self.k}: no room for {chain} between columns {a} and {b}")
        for i, v in enumerate(chain):
            self.pins[c + i] = v

    def _sparse(self, first, last, ext):
        """Every column of a sparse stretch: even steps between the fixed columns, but for its
        narrowest and widest step where the stretch names them."""
        cols = [j for j in sorted(self.pins) if first <= j <= last]
        want = {key: v for key, v in ext.items() if not self._stands(first, last, *v)}
        for a, b in zip(cols, cols[1:]):
            if b - a < 2:
                continue
            span = math.log(self.pins[b] / self.pins[a])
            lo, hi = self.lo[a:b].max(), self.hi[a:b].min()
            special = {}
            for key, (value, digits) in list(want.items()):
                free = [p for p in range(b - a) if p not in special]
                if len(free) < 2:
                    continue
                rest = (span - sum(math.log(ext[x][0]) for x in special.values()) - math.log(value)) / (len(free) - 1)
                if lo + 1e-4 <= rest <= hi - 1e-4:
                    special[free[len(free) // 2 - (key == "narrowest")]] = key
                    del want[key]
            others = [p for p in range(b - a) if p not in special]
            rest = (span - sum(math.log(ext[x][0]) for x in special.values())) / len(others)
            x = self.pins[a]
            for p in range(b - a - 1):
                if p in special:
                    u, v = _ratio_anchor(x, *ext[special[p]])
                    if a + p > a:
                        self.pins[a + p] = u
                    x = v
                elif p + 1 in special:
                    x = x * math.exp(rest)
                    continue
                else:
                    x = r7(x * math.exp(rest))
                self.pins[a + p + 1] = r7(x)
            if b - a - 1 in special:          # the special step ends at the fixed column: move the one before
                value, digits = ext[special[b - a - 1]]
                self.pins[b - 1] = r7(self.pins[b] / value)
            for j in range(a + 1, b):
                self.pins.setdefault(j, r7(self.pins[a] * math.exp(rest * (j - a))))

    def _stands(self, first, last, value, digits) -> bool:
        """Whether two fixed neighbours inside the span already step by the value."""
        return any(shapes.round_sig(self.pins[j + 1] / self.pins[j], digits) == value
                   for j in range(first, last) if j in self.pins and j + 1 in self.pins)

    def _shifted_wide(self, first, last, thr):
        """The wide steps of the neighbours, at the same distances above the reference, where
        they fall inside the span between free columns; with several neighbours, the steps
        over the fewest of their columns first."""
        if not self.links:
            return []
        lo_v = self.pins.get(first, self.pins[min(self.pins)])
        hi_v = self.pins.get(last, max(self.pins.values()))
        out = []
        for ln in self.links:
            a, ra, rb = ln.nu, ln.ref, ln.own
            for x, y in zip(a[:-1], a[1:]):
                if y / x >= thr:
                    u, v = r7(rb + x - ra), r7(rb + y - ra)
                    if lo_v < u and v < hi_v and thr <= v / u < 1.2 and u not in self.pins.values():
                        out.append([u, v])
        if len(self.links) > 1:
            near = self._near
            out.sort(key=lambda p: int(np.count_nonzero((near > p[0]) & (near < p[1]))))
        return out

    def _exact(self, first, last, value, digits, avoid=(), where=False, thr=1.04):
        """A pair of neighbours with the exact ratio, inside the widest gap of the span."""
        cols = [j for j in sorted(self.pins) if first <= j <= last]
        if cols[0] > first:
            cols.insert(0, max(j for j in self.pins if j < first))
        if cols[-1] < last:
            cols.append(min(j for j in self.pins if j > last))
        gaps = [(math.log(self.pins[b] / self.pins[a]) - math.log(value or 1.1) if b - a > 2 else 0.0, a, b)
                for a, b in zip(cols, cols[1:]) if (a, b) not in avoid]
        if not gaps:
            raise ValueError(f"entry {self.k}: no gap left for a step in columns {first}-{last}")
        g, a, b = max(gaps)
        # a wide step of no set size: a little wider than its bound where that is small
        wide = (0.045, 0.09) if thr > 1.02 else (0.9 * self.wide_size, 1.1 * self.wide_size)
        if value is None and self.links:
            # where it steps over the fewest columns of the neighbours
            size = math.exp(self.r.uniform(*wide))
            best = None
            for _, a, b in gaps:
                g = math.log(self.pins[b] / self.pins[a] / size)
                if b - a <= 3 or g <= 0:
                    continue
                for _ in range(6):
                    x = r7(self.pins[a] * math.exp(g * self.r.uniform(0.1, 0.9)))
                    over = int(np.count_nonzero((self._near > x) & (self._near < x * size)))
                    if best is None or over < best[0]:
                        best = (over, x, a, b)
            if best is not None:
                _, x, a, b = best
                return ((x, r7(x * size)), (a, b)) if where else (x, r7(x * size))
        if value is None:
            value = math.exp(self.r.uniform(*wide))
            g = math.log(self.pins[b] / self.pins[a] / value)
            x = r7(self.pins[a] * math.exp(g * self.r.uniform(0.2, 0.8)))
            return ((x, r7(x * value)), (a, b)) if where else (x, r7(x * value))
        x = self.pins[a] * math.exp(g * self.r.uniform(0.3, 0.7))
        return _ratio_anchor(x, value, digits)
