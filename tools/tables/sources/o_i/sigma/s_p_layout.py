"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: the
layout of row 0.

A table's row 0 below its tail is a set of distances above the table's reference frequency;
a table of a series takes most of them from the table before it (shifted by the difference
of the references: the resonances converging on the same O II limits stand at the same
distance above each threshold), and adds its own. The rules of the list fix where columns
must stand (printed columns, the columns at band edges and at the threshold, the listed wide
steps, the common frequencies of two tables) and bound the steps between; `Layout` places
those columns and bounds, the fill (`sources/o_i/sigma/s_p_fill.py`) lays out the gaps between them.
"""
from __future__ import annotations

import math

import numpy as np

from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.sources.o_i.sigma.s_p_columns import Columns
from tables.sources.o_i.sigma.s_p_rules import rules_of
from tables.sources.o_i.sigma.s_p_series import FEW_WIDE, MODULE, OPENING_SIZE, REF, openings, r7


def _span(c: dict, n: int) -> tuple[int, int]:
    """Steps p -> p + 1 for p in [first, last) that a rule on row 0 looks at."""
    first, last = c.get("span", [0, n - 1])
    return first, last


class Layout(Columns):
    """The layout of row 0 of one entry before its gaps are filled: the columns that stand
    (`pins`: the printed ones, and those the rules place: at band edges and at the threshold,
    the opening and sparse steps, the listed wide steps, the frequencies shared with another
    table, the exact narrowest and widest steps) and the window of every step (`lo`, `hi`,
    as logarithms), with the counted figures the row must meet (`fine`, `wide`)."""

    wide_size = 0.03     # the log size of an unbounded wide step of a dense band

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self._plan()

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
