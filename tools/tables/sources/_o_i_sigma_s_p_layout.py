"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: the
layout of row 0.

A table's row 0 below its tail is a set of distances above the table's reference frequency;
a table of a series takes most of them from the table before it (shifted by the difference
of the references: the resonances converging on the same O II limits stand at the same
distance above each threshold), and adds its own. The rules of the list fix where columns
must stand (printed columns, the columns at band edges and at the threshold, the listed wide
steps, the common frequencies of two tables) and bound the steps between; `Layout` places
those columns and bounds, the fill (`_o_i_sigma_s_p_fill`) lays out the gaps between them.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng, shapes
from tables.printed import o_i_sigma_vs_nu_K as L
from tables.sources._o_i_sigma_s_p_rules import rules_of
from tables.sources._o_i_sigma_s_p_series import (FEW_WIDE, LN_LEAST, LN_MOST, MODULE, N, OPENING_SIZE, REF, fixed,
                                                  neighbour_distances, openings, r7)


def _span(c: dict, n: int) -> tuple[int, int]:
    """Steps p -> p + 1 for p in [first, last) that a rule on row 0 looks at."""
    first, last = c.get("span", [0, n - 1])
    return first, last


def _ratio_anchor(x: float, value: float, digits: int) -> tuple[float, float]:
    """Two seven-digit frequencies near x whose ratio rounds to value at the digits given."""
    u = shapes.unit7(x)
    half = 0.5 * 10.0 ** (math.floor(math.log10(value)) - digits + 1)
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


class Layout:
    """The layout of row 0 of one entry before its gaps are filled: the columns that stand
    (`pins`: the printed ones, and those the rules place: at band edges and at the threshold,
    the opening and sparse steps, the listed wide steps, the frequencies shared with another
    table, the exact narrowest and widest steps) and the window of every step (`lo`, `hi`,
    as logarithms), with the counted figures the row must meet (`fine`, `wide`)."""

    wide_size = 0.03     # the log size of an unbounded wide step of a dense band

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
        self._plan()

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

    def _plan(self):
        """The fixed columns and the bounds of every step, rule by rule: the bounds first, then
        the columns at band edges and at the threshold, the opening and sparse steps, the listed
        steps and shared frequencies, the exact narrowest and widest steps, the wide steps."""
        chains = self._listed_wide() + self._common() + self._finest()
        self._step_windows()
        self._extreme_bounds()
        self._window_ends()
        self._edges(chains)
        self._opening()
        self._sparse_starts()
        for ch in sorted(chains):
            if not all(v in self.pins.values() for v in ch):
                self._place(ch)
        self._extremes()
        self._wide_pairs()

    def _listed_wide(self) -> list[list[float]]:
        """The listed wide steps, as chains of frequencies (a step ending where the next begins
        joins it); the other steps of their span stay below the bound."""
        chains = []
        for c in rules_of(self.k):
            if c["kind"] == "step_ratios" and "wide" in c:
                at_least, listed = c["wide"]
                first, last = _span(c, self.n)
                self.hi[first:last] = np.minimum(self.hi[first:last], math.log(at_least) - 1e-6)
                for a, b, _ in listed:
                    for ch in chains:
                        if ch[-1] == a:
                            ch.append(b)
                            break
                    else:
                        chains.append([a, b])
        return chains

    def _common(self) -> list[list[float]]:
        """The frequencies this table has in common with another of its series."""
        return [[v] for v, pair in getattr(MODULE[self.k], "COMMON", []) if self.k in pair]

    def _finest(self) -> list[list[float]]:
        """The finest step of a dense band, where it stands (its other steps kept wider)."""
        self.min_diff = []
        lay = getattr(MODULE[self.k], "LAYOUT", {}).get(self.k, {})
        if "band" not in lay:
            return []
        first, last, _, _, finest, where = lay["band"]
        self.min_diff.append((first, last, finest))
        return [[where, r7(where + finest)]]

    def _step_windows(self):
        """The windows of the steps of a span and its counts of wide steps."""
        for c in rules_of(self.k):
            if c["kind"] == "range" and c.get("take") == "ratios":
                first, last = c["span"]
                if "min" in c:
                    self.lo[first:last] = np.maximum(self.lo[first:last], math.log(c["min"]) + 1e-6)
                if "max" in c:
                    self.hi[first:last] = np.minimum(self.hi[first:last], math.log(c["max"]) - 1e-6)
            if c["kind"] == "count" and c.get("take") == "ratios":
                first, last = c["span"]
                self.wide.append((first, last, c["than"], c["count"]))
                self.hi[first:last] = np.minimum(self.hi[first:last], math.log(c["than"]) - 1e-6)
            if c["kind"] == "count_between" and c.get("take") == "ratios":
                self._wide_between(c)

    def _wide_between(self, c: dict):
        """As many wide steps as the fixed neighbours take, within the stated number: a dense
        band with few wide steps places the fewest, the others the most allowed and bound the rest."""
        first, last = c["span"]
        forced = sum(1 for j in range(first, last) if j in self.pins and j + 1 in self.pins
                     and self.pins[j + 1] / self.pins[j] >= c["lo"])
        if self.k in FEW_WIDE:
            self.wide.append((first, last, c["lo"], (c["min"], c["max"], min(max(forced, c["min"]), c["max"]))))
        else:
            self.wide.append((first, last, c["lo"], (c["min"], c["max"], c["max"])))
            self._wide_size(first, last, c["max"] - forced)
            self.hi[first:last] = np.minimum(self.hi[first:last], math.log(c["lo"]) - 1e-6)

    def _extreme_bounds(self):
        """The narrowest and widest step of a span bound the others."""
        for c in rules_of(self.k):
            if c["kind"] != "step_ratios":
                continue
            first, last = _span(c, self.n)
            if "widest" in c and last - first > 1:
                half = 0.5 * 10.0 ** (1 - c["widest"][1])
                self.hi[first:last] = np.minimum(self.hi[first:last], math.log(c["widest"][0] - 1.2 * half))
            if "narrowest" in c and c["narrowest"][1] <= 5:
                half = 0.5 * 10.0 ** (1 - c["narrowest"][1])
                self.lo[first:last] = np.maximum(self.lo[first:last], math.log(c["narrowest"][0] + 1.5 * half))

    def _window_ends(self):
        """Where a bound on the steps begins and ends a column stands."""
        for c in rules_of(self.k):
            if c["kind"] == "range" and c.get("take") == "ratios" and "min" in c:
                for j in c["span"]:
                    if j not in self.pins:
                        x = self._nominal(j)
                        self.pins[j] = x[j]

    def _edges(self, chains):
        """Columns at the threshold and at band edges."""
        for c in rules_of(self.k):
            if c["kind"] == "count" and c.get("op") == "<" and "take" not in c and 0 < c["count"]:
                self._edge(c["count"], c["than"], chains)
            if c["kind"] == "bands":
                first = c.get("span", [0, self.n - 1])[0]
                for e, count in zip(c["edges"], np.cumsum(c["counts"][:-1])):
                    if 0 < count < c["span"][1] - first + 1:
                        self._edge(first + int(count), e, chains)

    def _opening(self):
        """The opening steps on the shared distances, then as even."""
        k = self.k
        if k not in openings():
            return
        lo_d, hi_d = OPENING_SIZE[MODULE[k]]
        ref = REF[k]
        start = next(i for i, d in enumerate(L.SHARED_DISTANCES) if abs(ref + d - self.pins[0]) < 1e9)
        x = self.pins[0]
        for j in range(1, openings()[k] + 1):
            i = start + j
            want = ref + L.SHARED_DISTANCES[i] if i < len(L.SHARED_DISTANCES) else \
                x + self.r.uniform(0.9, 1.05) * (lo_d + hi_d) / 2
            if j not in self.pins:
                self.pins[j] = r7(want)
            x = self.pins[j]

    def _sparse_starts(self):
        """Sparse starts: every column placed now, with their extreme steps."""
        rules = rules_of(self.k)
        for c in rules:
            if c["kind"] == "range" and c.get("take") == "ratios" and "min" in c and c["span"][0] == 0:
                first, last = c["span"]
                ext = {}
                for d in rules:
                    if d["kind"] == "step_ratios" and d.get("span") == [first, last]:
                        for key in ("narrowest", "widest"):
                            if key in d:
                                ext[key] = d[key]
                self._sparse(first, last, ext)

    def _extremes(self):
        """The exact narrowest and widest steps inside a span; the spans' counts of fine steps."""
        rules, n = rules_of(self.k), self.n
        for c in rules:
            if c["kind"] != "step_ratios":
                continue
            first, last = _span(c, n)
            if "widest" in c and last - first > 1:
                value = c["widest"][0]
                if not self._stands(first, last, value, c["widest"][1]):
                    self._place(list(self._exact(first, last, value, c["widest"][1])))
            if "narrowest" in c and last - first > 1 and not any(
                    d.get("narrowest") == c["narrowest"] and d.get("span", [0, n])[1] - d.get("span", [0, n])[0] == 1
                    for d in rules if d["kind"] == "step_ratios"):
                if not self._stands(first, last, *c["narrowest"]):
                    self._place(list(self._exact(first, last, *c["narrowest"])))
            if "fine" in c:
                self.fine.append((first, last, c["fine"][1]))

    def _wide_pairs(self):
        """The wide steps of a span, as pairs of columns: first those of the neighbours at the
        same distances, then new ones where they step over the fewest of the neighbours' columns."""
        for first, last, thr, count in self.wide:
            count = count[2] if isinstance(count, tuple) else count
            r = np.log(np.array([self.pins[j + 1] / self.pins[j] for j in range(first, last)
                                 if j in self.pins and j + 1 in self.pins]))
            need = count - int(np.count_nonzero(r >= math.log(thr)))
            # (a bound near 1 % is a dense band's: the lowest of the neighbours' wider steps
            # may be left out where the band's first columns have no room for them)
            shifted = self._shifted_wide(first, last, thr)
            for pair in shifted if thr > 1.02 else sorted(shifted)[self.skip:]:
                if need <= 0:
                    break
                if any(v in self.pins.values() for v in pair):   # the same step from two neighbours
                    continue
                try:
                    self._place(pair)
                except ValueError:
                    continue
                need -= 1
            for _ in range(need):
                self._new_wide(first, last, thr)

    def _new_wide(self, first, last, thr):
        """One wide step of no set size in a gap of the span with room for it."""
        avoid = set()
        while True:
            try:
                pair, gap = self._exact(first, last, None, None, avoid, True, thr)
            except ValueError:       # no gap left with room: the count is traded for
                return
            try:
                self._place(list(pair))
                return
            except ValueError:
                avoid.add(gap)

    def _wide_size(self, first, last, m):
        """The size of the m wide steps still to place in a span whose other steps are bounded:
        what leaves its coarse steps at about 0.6 % beside its stated fine steps."""
        if m <= 0 or first not in self.pins or last not in self.pins:
            return
        fine = [c["fine"][1] for c in rules_of(self.k) if c["kind"] == "step_ratios" and "fine" in c
                and c.get("span") == [first, last]]
        pinned = [math.log(self.pins[j + 1] / self.pins[j]) for j in range(first, last)
                  if j in self.pins and j + 1 in self.pins]
        f = fine[0] if fine else 0
        coarse = (last - first) - f - m - len(pinned)
        rest = math.log(self.pins[last] / self.pins[first]) - sum(pinned) - 3e-4 * f - self.coarse * coarse
        self.wide_size = min(max(rest / m, 0.012), 0.08) if self.coarse > 0 else -self.coarse

    def _sparse(self, first, last, ext):
        """Every column of a sparse stretch: even steps between the fixed columns, but for its
        narrowest and widest step where the stretch names them."""
        cols = [j for j in sorted(self.pins) if first <= j <= last]
        want = {key: v for key, v in ext.items() if not self._stands(first, last, *v)}
        for a, b in zip(cols, cols[1:]):
            if b - a < 2:
                continue
            span = math.log(self.pins[b] / self.pins[a])
            steps = [span / (b - a)] * (b - a)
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
