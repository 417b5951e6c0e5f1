"""O I photoionization cross sections: the tables of the ground configuration and the 3So, 5So, 3P and 5P series.

Builds the tables of these entries and states their rules; the record
`sources/o_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.

Physical model. Each table samples the photoionization cross section of one
term from just below its threshold to far above it. Below about 1e16 s-1 the
cross section is a smooth background (a Kramers-like fall from the
threshold) broken by autoionizing resonances: Rydberg series of narrow
peaks converging on the excited O II 2Do and 2Po limits (near 3.6e15 and
4.0e15 s-1 above the 4So-core thresholds), which the tables sample densely.
Above that every table ends in the geometric tail sigma ~ nu^-3 built in
`_o_i_sigma_tails`; the flat steps of the 7s-9s, 6p-8p tables stand as
printed (`_o_i_sigma_steps`).

Construction. Row 0 keeps every printed, step and tail column and fills the
gaps between them with frequencies on the seven-digit lattice, driven by the
rules of the list: columns at band edges and at the threshold, the listed
wide steps and the common frequencies stand first; sparse starts open on the
shared distances and run in even steps but for their stated narrowest and
widest. The distances of a series are laid out from its most bound table
(the first with flat steps, whose columns stand where its groups put them):
the tables after it take the distances of the table before them, the
tables before it those of the table after them, the 3P tables between
the ground term and 6p those of both ends, each 5P table and the 3s-6s
5So tables those of the triplet table beside them as well (7s and 8s 5So
move free columns onto them once built); the fixed columns of a table
stand where its neighbours' distances leave room for them, and its wide
steps where they step over the fewest of those distances. Then columns are
traded within their gaps until the fine steps, the wide steps and the
coincident columns come out as stated (and a table lends columns where the
one after it is short). Row 1 keeps every printed cross
section: a background interpolated (log-log) through the printed values
that are not peaks, the printed peaks as narrow resonances on it, further
single-column resonances where a stretch states more local maxima, the
stated falls and rises strict, rounded to four digits.
"""
from __future__ import annotations

import copy
import functools
import math
import re

import numpy as np

from tables import checks, rng, shapes
from tables.checks_photo import coincident
from tables.checks_rows import places
from tables.printed import o_i_sigma_3P as P3, o_i_sigma_3So as S3, o_i_sigma_5P as P5
from tables.printed import o_i_sigma_5So as S5, o_i_sigma_ground as G
from tables.printed import o_i_sigma_vs_nu_K as L
from tables.sources import _o_i_sigma_rules as rules
from tables.sources import _o_i_sigma_steps as steps
from tables.sources import _o_i_sigma_tails as tails

ENTRIES: tuple[int, ...] = (0, 1, 2, 4, 8, 15, 23, 31, 39, 46, 3, 7, 14, 22, 30, 38, 6, 12, 21, 29, 37, 45, 5, 11, 20, 28, 36, 44)

GET = rules.GET
SERIES = (G, S3, S5, P3, P5)
MODULE = {k: mod for mod in SERIES for k in mod.ENTRIES}
N = {k: L.TERMS[k][3] for k in ENTRIES}


def _r7(x: float) -> float:
    return shapes.round_sig(float(x), 7)


def _r4(x: float) -> float:
    return shapes.round_sig(float(x), 4)


# ---------------------------------------------------------------------------
# What stands: printed columns, flat steps, tails, first and last frequency.

@functools.cache
def fixed(k: int) -> dict[int, list]:
    """Column -> [frequency or None, cross section or None] of everything that stands in entry k."""
    mod, n = MODULE[k], N[k]
    out: dict[int, list] = {}

    def put(j, nu=None, s=None):
        cell = out.setdefault(j % n, [None, None])
        for i, v in ((0, nu), (1, s)):
            if v is not None:
                if cell[i] is not None and cell[i] != v:
                    raise ValueError(f"entry {k} column {j}: {cell[i]!r} and {v!r}")
                cell[i] = v

    for j, (nu, s) in mod.COLUMNS.get(k, {}).items():
        put(j, nu, s)
    first, last, _ = L.INDEX[k]
    put(0, first)
    put(n - 1, last)
    for j, (nu, s) in steps.STEPS.get(k, ([], {}))[1].items():
        put(j, nu, s)
    if k in tails.TAILS:
        t = tails.TAILS[k][0]
        for m, (nu, s) in enumerate(zip(*tails.tail(k))):
            put(t + m, nu, s)
    for table in (getattr(mod, "MAXIMUM", {}), getattr(mod, "MINIMUM", {})):
        if k in table:
            j, nu, s = table[k]
            put(j, nu, s)
    if mod is G and k == 0:              # the lowest value of each stretch
        for j, s in G.STRETCH_LOWEST.items():
            put(j, None, s)
    if mod in (S5, P5):                  # the first frequency above the threshold
        below, nu = mod.THRESHOLD[k][4], mod.THRESHOLD[k][5]
        put(below, nu)
    join = getattr(mod, "TAIL_JOIN", {}).get(k, 1.0)
    if join != 1.0 and tails.TAILS[k][0] - 1 not in out:
        # the stated step into the tail fixes the column before it
        t = tails.TAILS[k][0]
        put(t - 1, _r7(out[t][0] / join))
    return out


# ---------------------------------------------------------------------------
# Row 0.
#
# A table's row 0 below its tail is a set of distances above the table's
# reference frequency; a table of a series takes most of them from the
# table before it (shifted by the difference of the references: the
# resonances converging on the same O II limits stand at the same distance
# above each threshold), and adds its own. The rules of the list fix where
# columns must stand (printed columns, the columns at band edges and at the
# threshold, the listed wide steps, the common frequencies of two tables)
# and bound the steps between; the builder fills the gaps between fixed
# columns, then trades columns within a gap until the counted figures (fine
# steps, wide steps, coincident columns) come out exact.

FINE = 1.001                      # a step under this factor is a fine one
LN_FINE = math.log(FINE)
LN_COARSE = math.log(1.0012)      # the least coarse step the builder makes
LN_LEAST = math.log(1.00002)      # the least step it makes (above the narrowest of a table, set apart)
LN_MOST = math.log(1.2)           # the widest step where no rule bounds them

REF = rules.REFERENCES
# Series whose tables trade for their coincident columns before their fine steps.
COINCIDENT_FIRST = (S3,)
PREVIOUS = {k: v for mod in SERIES for k, v in getattr(mod, "SHARED_WITH", {}).items()}


# The table of a series whose layout is most bound (the first with flat steps, the ground
# term, for 5So the 6s table and for 5P the 8p one, each with its stated count beside the
# triplet table of the same n): the series' distances
# are laid out from it, the tables before it taking theirs from the table after them, the
# ones after it from the table before.
ROOT = {S3: 31, P3: 29, S5: 22, P5: 44}
# The stream a table's layouts are drawn from where the first does not come out as stated.
STREAM = {38: 2}
# Roots that lay their free columns on the distances of another bound table of the chain (no
# count between them; the tables between take from both): the 3P series runs from the ground
# term to 6p.
HINTS = {29: (0,), 21: (0,), 12: (0,)}


def _triplets(pairs) -> dict[int, tuple]:
    """Quintet table -> (the triplet table of its configuration, how many of the quintet's
    columns before its tail coincide with the triplet's, both aligned at their first columns:
    the two stated of each series as stated, the others between them; the columns counted)."""
    out = {}
    for quintet, triplet in pairs:
        least, most = min(quintet.TRIPLET_COINCIDENT.values()), max(quintet.TRIPLET_COINCIDENT.values())
        for q, t in zip(quintet.ENTRIES, triplet.ENTRIES):
            out[q] = (t, quintet.TRIPLET_COINCIDENT.get(q, (least, most)), tails.TAILS[q][0])
    return out


# The 5P tables take distances from the 3P table beside them too.
CROSS = _triplets(((P5, P3),))
# The 5So tables beside the 3So table of the same n: 3s to 6s (up to the root) take its
# distances while they are laid out; 7s and 8s, bound by their own fine steps and by the
# columns they share with 6s and 7s, move free columns onto them once built.
BESIDE = _triplets(((S5, S3),))
COUNT_BESIDE = tuple(S5.ENTRIES[:S5.ENTRIES.index(ROOT[S5]) + 1])


def _spec(pairs: dict, k: int):
    """(count, of, term of k, term of its partner) of a link in `pairs` (CROSS or BESIDE)."""
    t, count, of = pairs[k]
    return count, of, L.INDEX[k][0], L.INDEX[t][0]


def _reverse(b: int) -> bool:
    """Whether the table before b takes its distances from b (rather than b from it)."""
    if MODULE[b] is G:
        return True
    mod = MODULE[b]
    return mod in ROOT and mod.ENTRIES.index(b) <= mod.ENTRIES.index(ROOT[mod])


def _sources(k: int) -> list[tuple[int, bool]]:
    """The tables entry k takes its distances from: (table, how): True where k is the table
    before, False where it is the one after, "cross" for the triplet table beside a quintet,
    None for a table whose distances it only leans on."""
    out = [(PREVIOUS[k][0], False)] if k in PREVIOUS and not _reverse(k) else []
    out += [(b, True) for b in ENTRIES if b in PREVIOUS and PREVIOUS[b][0] == k and _reverse(b)]
    out += [(CROSS[k][0], "cross")] if k in CROSS else []
    out += [(BESIDE[k][0], "beside")] if k in COUNT_BESIDE else []
    return out + [(j, None) for j in HINTS.get(k, ())]


def _order() -> list[int]:
    out: list[int] = []
    while len(out) < len(ENTRIES):
        for k in ENTRIES:
            if k not in out and all(j in out for j, _ in _sources(k)):
                out.append(k)
    return out


class _Link:
    """The distances of a neighbouring table that a row is built to meet. Forward: the first
    `of` columns of the row are counted against every column of the table before. Reverse:
    the first `of` columns of the table after are counted against the row (the unit of the
    seventh digit is taken on their frequencies)."""

    def __init__(self, k: int, other: int, nu, reverse: bool, counted: bool = True, spec=None):
        nu = np.asarray(nu, dtype=float)
        self.reverse = reverse
        b = other if reverse else k
        # spec: (count, of, own reference, other reference); count a number or (least, most)
        self.count, of, self.own, self.ref = spec or (PREVIOUS[b][1], PREVIOUS[b][2], REF[k], REF[other])
        self.count = self.count if counted else None
        self.nu = nu
        self.dist = np.sort((nu[:of] if reverse else nu) - self.ref)
        self.of = N[k] if reverse else of
        self.shift = self.ref - self.own if reverse else 0.0


def _neighbour_distances(links) -> tuple:
    """The distances of a table's neighbours as frequencies of the table, worked out once for
    every layout tried: all of them (sorted), those on the seven-digit lattice, and how many
    neighbours each of those meets (a distance of several neighbours is worth more than one of
    a single neighbour)."""
    if not links:
        return None, None, {}
    near = np.unique(np.concatenate([ln.own + ln.dist for ln in links]))
    shifted = np.unique([_r7(ln.own + x) for ln in links for x in ln.dist if ln.own + x > 0])
    weight = dict(zip(shifted.tolist(), sum(coincident(shifted - ln.own, ln.dist, shifted + ln.shift).astype(int)
                                            for ln in links).tolist()))
    return near, shifted, weight


@functools.cache
def _rules_of(k: int) -> tuple[dict, ...]:
    return tuple(c for c in _own_rules() if _entries_of(c) == {k} and c.get("at", "").startswith(f"[{k}], 0"))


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
                a = _r7(a)
                b = _r7(a + k * u)
                if b > a and shapes.round_sig(b / a, digits) == value:
                    return a, b
    raise ValueError(f"no seven-digit pair near {x!r} with ratio {value!r}")


class _Row:
    """Row 0 of one entry while it is built."""

    wide_size = 0.03     # the log size of an unbounded wide step of a dense band

    def __init__(self, k: int, links=(), coarse: float = 6e-3, skip: int = 0, stream: int = 0, near=None):
        self.links = list(links)
        self.skip = skip
        self.coarse = coarse      # the mean log size of the bounded coarse steps of a dense band
        self.counted = [ln for ln in self.links if ln.count is not None]
        self.k, self.n = k, N[k]
        # the distances of the neighbours, as frequencies of this table
        self._near, self.shifted, self.weight = near or _neighbour_distances(self.links)
        self.r = rng.stream(f"o_i.sigma_vs_nu_K[{k}].nu" + (f"#{stream}" if stream else ""))
        self.pins = {j: c[0] for j, c in fixed(k).items() if c[0] is not None}
        least = [c["narrowest"][0] for c in _rules_of(k)
                 if c["kind"] == "step_ratios" and "narrowest" in c and c["narrowest"][1] >= 7]
        self.least = math.log(min(least) + 2e-6) if least else LN_LEAST
        self.lo = np.full(self.n - 1, self.least)
        self.hi = np.full(self.n - 1, LN_MOST)
        self.fine: list[tuple[int, int, int]] = []
        # (first, last, bound, count): the steps of a span at or above the bound, and how many
        # (a number, or a range [least, most] with the number to place first)
        self.wide: list[tuple] = []
        self._plan()

    # -- planning -----------------------------------------------------------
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
        return {a + i: _r7(v) for i, v in enumerate(x)}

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
                    self.pins[c] = _r7(x[c] * f)
                    return
            self.pins[c] = x[c]
            return
        if c - 1 not in self.pins:
            v = _r7(edge * math.exp(-self.r.uniform(0.05, 0.3) * s) - shapes.unit7(edge))
            if c - 2 in self.pins:         # a step from the column before that its bounds allow
                v = min(v, _r7(self.pins[c - 2] * math.exp(self.hi[c - 2] - 1e-4)))
            self.pins[c - 1] = v
        self.pins[c] = min(max(x[c], _r7(edge * math.exp(0.05 * s) + shapes.unit7(edge))),
                           _r7(edge * math.exp(0.3 * s) + shapes.unit7(edge)))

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
        k, n = self.k, self.n
        rules = _rules_of(k)
        chains = []
        for c in rules:
            if c["kind"] == "step_ratios" and "wide" in c:
                at_least, listed = c["wide"]
                first, last = _span(c, n)
                self.hi[first:last] = np.minimum(self.hi[first:last], math.log(at_least) - 1e-6)
                for a, b, _ in listed:
                    for ch in chains:
                        if ch[-1] == a:
                            ch.append(b)
                            break
                    else:
                        chains.append([a, b])
        for mod in (S5,):
            for v, pair in mod.COMMON:
                if k in pair:
                    chains.append([v])
        self.min_diff = []
        if MODULE[k] in (S5, P5):          # the finest step of the dense band, where it stands
            first, last, _, _, finest, where = MODULE[k].LAYOUT[k]["band"]
            chains.append([where, _r7(where + finest)])
            self.min_diff.append((first, last, finest))
        for c in rules:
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
                # as many wide steps as the fixed neighbours take, within the stated number
                first, last = c["span"]
                forced = sum(1 for j in range(first, last) if j in self.pins and j + 1 in self.pins
                             and self.pins[j + 1] / self.pins[j] >= c["lo"])
                if k in FEW_WIDE:
                    self.wide.append((first, last, c["lo"], (c["min"], c["max"], min(max(forced, c["min"]), c["max"]))))
                else:       # the most wide steps allowed, the others bounded
                    self.wide.append((first, last, c["lo"], (c["min"], c["max"], c["max"])))
                    self._wide_size(first, last, c["max"] - forced)
                    self.hi[first:last] = np.minimum(self.hi[first:last], math.log(c["lo"]) - 1e-6)
        for c in rules:        # the narrowest and widest step of a span bound the others
            if c["kind"] != "step_ratios":
                continue
            first, last = _span(c, n)
            if "widest" in c and last - first > 1:
                half = 0.5 * 10.0 ** (1 - c["widest"][1])
                self.hi[first:last] = np.minimum(self.hi[first:last], math.log(c["widest"][0] - 1.2 * half))
            if "narrowest" in c and c["narrowest"][1] <= 5:
                half = 0.5 * 10.0 ** (1 - c["narrowest"][1])
                self.lo[first:last] = np.maximum(self.lo[first:last], math.log(c["narrowest"][0] + 1.5 * half))
        for c in rules:        # where a bound on the steps begins and ends a column stands
            if c["kind"] == "range" and c.get("take") == "ratios" and "min" in c:
                for j in c["span"]:
                    if j not in self.pins:
                        x = self._nominal(j)
                        self.pins[j] = x[j]
        for c in rules:        # columns at the threshold and at band edges
            if c["kind"] == "count" and c.get("op") == "<" and "take" not in c and 0 < c["count"]:
                self._edge(c["count"], c["than"], chains)
            if c["kind"] == "bands":
                first = c.get("span", [0, n - 1])[0]
                for e, count in zip(c["edges"], np.cumsum(c["counts"][:-1])):
                    if 0 < count < c["span"][1] - first + 1:
                        self._edge(first + int(count), e, chains)
        if k in _openings():   # the opening steps on the shared distances, then as even
            lo_d, hi_d = _OPENING_SIZE[MODULE[k]]
            ref = REF[k]
            start = next(i for i, d in enumerate(L.SHARED_DISTANCES) if abs(ref + d - self.pins[0]) < 1e9)
            x = self.pins[0]
            for j in range(1, _openings()[k] + 1):
                i = start + j
                want = ref + L.SHARED_DISTANCES[i] if i < len(L.SHARED_DISTANCES) else \
                    x + self.r.uniform(0.9, 1.05) * (lo_d + hi_d) / 2
                if j not in self.pins:
                    self.pins[j] = _r7(want)
                x = self.pins[j]
        for c in rules:        # sparse starts: every column placed now, with their extreme steps
            if c["kind"] == "range" and c.get("take") == "ratios" and "min" in c and c["span"][0] == 0:
                first, last = c["span"]
                ext = {}
                for d in rules:
                    if d["kind"] == "step_ratios" and d.get("span") == [first, last]:
                        for key in ("narrowest", "widest"):
                            if key in d:
                                ext[key] = d[key]
                self._sparse(first, last, ext)
        for ch in sorted(chains):
            if not all(v in self.pins.values() for v in ch):
                self._place(ch)
        for c in rules:        # exact narrowest and widest steps inside a span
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
        for first, last, thr, count in self.wide:   # the wide steps of a span, as pairs of columns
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
                avoid = set()
                while True:
                    try:
                        pair, gap = self._exact(first, last, None, None, avoid, True, thr)
                    except ValueError:       # no gap left with room: the count is traded for
                        break
                    try:
                        self._place(list(pair))
                        break
                    except ValueError:
                        avoid.add(gap)

    def _wide_size(self, first, last, m):
        """The size of the m wide steps still to place in a span whose other steps are bounded:
        what leaves its coarse steps at about 0.6 % beside its stated fine steps."""
        if m <= 0 or first not in self.pins or last not in self.pins:
            return
        fine = [c["fine"][1] for c in _rules_of(self.k) if c["kind"] == "step_ratios" and "fine" in c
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
                    x = _r7(x * math.exp(rest))
                self.pins[a + p + 1] = _r7(x)
            if b - a - 1 in special:          # the special step ends at the fixed column: move the one before
                value, digits = ext[special[b - a - 1]]
                self.pins[b - 1] = _r7(self.pins[b] / value)
            for j in range(a + 1, b):
                self.pins.setdefault(j, _r7(self.pins[a] * math.exp(rest * (j - a))))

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
                    u, v = _r7(rb + x - ra), _r7(rb + y - ra)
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
                    x = _r7(self.pins[a] * math.exp(g * self.r.uniform(0.1, 0.9)))
                    over = int(np.count_nonzero((self._near > x) & (self._near < x * size)))
                    if best is None or over < best[0]:
                        best = (over, x, a, b)
            if best is not None:
                _, x, a, b = best
                return ((x, _r7(x * size)), (a, b)) if where else (x, _r7(x * size))
        if value is None:
            value = math.exp(self.r.uniform(*wide))
            g = math.log(self.pins[b] / self.pins[a] / value)
            x = _r7(self.pins[a] * math.exp(g * self.r.uniform(0.2, 0.8)))
            return ((x, _r7(x * value)), (a, b)) if where else (x, _r7(x * value))
        x = self.pins[a] * math.exp(g * self.r.uniform(0.3, 0.7))
        return _ratio_anchor(x, value, digits)

    # -- building -----------------------------------------------------------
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
        out = [_r7(v) for v in x]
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
            return [_r7(A * math.exp(q * (i + 1 + self.r.uniform(-0.15, 0.15)))) for i in range(m)]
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
            w = _r7(x[i] * math.exp(steps[i] * self.r.uniform(0.4, 0.6)))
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
            x.insert(i + 1, _r7(x[i] * math.exp(steps[i] * self.r.uniform(0.4, 0.6))))
        q = np.log(np.array(x[1:]) / np.array(x[:-1]))
        if (q < lo).any() or (q > hi).any():       # even steps where the values taken do not fit
            even = span / (m + 1)
            x = [A] + [_r7(A * math.exp(even * (i + 1))) for i in range(m)] + [B]
        return x[1:-1]

    # -- trading columns ----------------------------------------------------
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
            out.append(_off(got, target[:2] if isinstance(target, tuple) else target))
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
                out.append(_off(int(self._hits(vals, ln).sum()), ln.count))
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
            trial = self._moved(i, _r7(self.nu[p] * (1.0 + 10 ** self.r.uniform(-4.1, -3.15))))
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
                trial = self._moved(int(i), _r7(v + du * shapes.unit7(v)))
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
                return _r7(nu[i] + self.r.choice((-1, 1)) * self.r.randint(8, 40) * u)
            ln = self._link(which)
            dist = ln.dist
            lo_v, hi_v = (left, right) if local else (nu[a], nu[b])
            pos = np.searchsorted(dist, np.array([lo_v, hi_v]) - ln.own)
            if pos[1] <= pos[0]:
                return None
            return _r7(ln.own + dist[self.r.randrange(pos[0], pos[1])])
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
                    w = _r7(ln.own + dist[self.r.randrange(pos[0], pos[1])])
                    if min(w / left, right / w) < FINE and max(w / left, right / w) >= 1.0012:
                        return w
            d = 1.0 + 10 ** self.r.uniform(-4.1, -3.15)
            if whole < d * 1.0012:
                return None
            return _r7(left * d) if self.r.random() < 0.5 else _r7(right / d)
        if whole < 1.00245:
            # a fine step elsewhere split in two, where the column leaves two fine steps
            # that join into a coarse one
            if local or whole < math.exp(2.5 * self.least) or nu[i + 1] / nu[i - 1] < FINE:
                return None
        return _r7(left * whole ** self.r.uniform(0.4, 0.6))


def _layouts_tried(k: int):
    """The layouts of a table tried in turn until one comes out exact: for a dense band with
    its steps bounded, the sizes of COARSE; for the others the same layout from other streams."""
    if MODULE[k] is S5:
        return [(c, s, STREAM.get(k, 0)) for c, s in COARSE]
    return [(6e-3, 0, i) for i in range(4)]


def _off(got: int, want) -> int:
    """How far a count is off its figure (a number, or a range (least, most))."""
    if isinstance(want, tuple):
        return min(0, got - want[0]) + max(0, got - want[1])
    return got - want


# Mean sizes of the coarse steps of a bounded dense band, tried in turn (a negative one: its
# wide steps of that log size instead), with the lowest wider steps of its neighbours skipped.
COARSE = ((6e-3, 0), (-0.07, 1)) + tuple((c, s) for s in (1, 2, 4) for c in (-0.05, 5e-3, -0.04))


def _allowed_common(k: int) -> set[float]:
    return {v for v, pair in getattr(MODULE[k], "COMMON", []) if k in pair}


def _coincident_mask(b_nu, r_b, a_nu, r_a) -> np.ndarray:
    b_nu = np.asarray(b_nu)
    return coincident(b_nu - r_b, np.sort(np.asarray(a_nu) - r_a), b_nu)


def _coincident_count(b_nu, of, r_b, a_nu, r_a) -> int:
    return int(np.count_nonzero(_coincident_mask(np.asarray(b_nu[:of]), r_b, a_nu, r_a)))


def _lend(rows: dict, a: int, b: int, tries: int = 2000):
    """Where table b has too few columns at the distances of table a, free columns of a that
    stand at none of the distances of a's own table before move to the distances of b's
    columns, as long as every counted figure of a, and the coincident columns of the other
    tables built on a, stay as they are."""
    A, B = rows[a], rows[b]
    _, target, of = PREVIOUS[b]
    ra, rb = REF[a], REF[b]
    # the other pairs of built tables with a in them, a the table before or after
    users = [j for j in rows if j != b and PREVIOUS.get(j, (None,))[0] == a]
    after = PREVIOUS[a][0] if a in PREVIOUS and PREVIOUS[a][0] in rows else None
    have_a = A.counts(A.nu)
    keep = {j: _coincident_count(rows[j].nu, PREVIOUS[j][2], REF[j], A.nu, ra) for j in users}
    if after is not None:
        keep_after = _coincident_count(A.nu, PREVIOUS[a][2], ra, rows[after].nu, REF[after])
    got = _coincident_count(B.nu, of, rb, A.nu, ra)
    stale = True
    for _ in range(tries):
        if got >= target:
            return
        if stale:
            lack = np.flatnonzero(~_coincident_mask(B.nu[:of], rb, A.nu, ra))
            movable = A.free & ~(A._coincident(A.nu) if A.counted else np.zeros(A.n, dtype=bool))
            stale = False
        if lack.size == 0:
            return
        t = _r7(ra + (B.nu[int(lack[B.r.randrange(lack.size)])] - rb))
        p = int(np.searchsorted(A.nu, t))
        if p <= 0 or p >= A.n or A.nu[p] == t:
            continue
        gap = A.gap.get(p) or A.gap.get(p - 1)
        if gap is None:
            continue
        cand = np.flatnonzero(movable[gap[0] + 1:gap[1]]) + gap[0] + 1
        if cand.size == 0:
            continue
        i = int(cand[B.r.randrange(cand.size)])
        trial = A._moved(i, t)
        if trial is None or A.counts(trial, (have_a, A.nu[i], t) if A.counted else None) != have_a:
            continue
        if any(_coincident_count(rows[u].nu, PREVIOUS[u][2], REF[u], trial, ra) != keep[u] for u in users):
            continue
        if after is not None and _coincident_count(trial, PREVIOUS[a][2], ra, rows[after].nu, REF[after]) != keep_after:
            continue
        g = _coincident_count(B.nu, of, rb, trial, ra)
        if g > got:
            A.nu, got, stale = trial, g, True


@functools.cache
def _built() -> dict[int, tuple[float, ...]]:
    rows: dict[int, _Row] = {}
    paired = {"cross": CROSS, "beside": BESIDE}
    for k in _order():
        links = [_Link(k, j, rows[j].nu, False, spec=_spec(paired[rev], k)) if rev in paired else
                 _Link(k, j, rows[j].nu, rev is not False, rev is not None) for j, rev in _sources(k)]
        near = _neighbour_distances(links)
        tried = _layouts_tried(k)
        lends = k in PREVIOUS and not _reverse(k)      # the table before lends where this one is short
        best = None
        for coarse, skip, stream in tried:
            try:
                row = _Row(k, links, coarse, skip, stream, near)
                row.build()
            except ValueError:          # this layout leaves no room for its columns: the next one
                if best is None and (coarse, skip, stream) == tried[-1]:
                    raise
                continue
            for _ in range(3):   # a stalled trade starts again from where it stands
                row.trade()
                if not any(row.counts(row.nu)):
                    break
            row.apart([rows[j].nu for j in rows if MODULE[j] is MODULE[k]], _allowed_common(k))
            trial = {**rows, k: row}
            if lends:
                a, target, of = PREVIOUS[k]
                trial[a] = copy.copy(rows[a])    # _lend only rebinds its row 0
                _lend(trial, a, k)
            if MODULE[k] is S5:
                _narrow(trial, k)
            have = row.counts(row.nu)
            if lends:       # the columns at the distances of the table before, as it now stands
                have[-1] = _coincident_count(row.nu, of, REF[k], trial[a].nu, REF[a]) - target
            off = sum(map(abs, have))
            if best is None or off < best[0]:
                best = (off, trial)
            if not off:
                break
        rows = best[1]
    for q, (t, want, of) in BESIDE.items():
        _beside(rows, q, t, want, of)
    return {k: tuple(float(x) for x in rows[k].nu) for k in ENTRIES}


def _pair_counts(rows: dict, k: int, nu, but=None) -> list[int]:
    """The coincident columns of every counted pair of tables with k in it (but the pair `but`),
    and of k beside its triplet table, k's row taken as nu."""
    out = []
    for b, (a, _, of) in PREVIOUS.items():
        if k in (a, b) and a in rows and b in rows and (b, a) != but:
            nb = nu if b == k else rows[b].nu
            na = nu if a == k else rows[a].nu
            out.append(_coincident_count(nb, of, REF[b], na, REF[a]))
    if k in BESIDE and (k, BESIDE[k][0]) != but:
        t, _, of = BESIDE[k]
        out.append(_coincident_count(nu, of, nu[0], rows[t].nu, rows[t].nu[0]))
    return out


def _narrow(rows: dict, q: int):
    """Where table q has more wide steps in a span than allowed, a free column moves into the
    middle of one of them, its fine steps and every pair's coincident columns as they are."""
    row = rows[q]
    nf = len(row.fine)
    taken = set().union(*(set(rows[j].nu.tolist()) for j in rows if j != q))
    pairs = _pair_counts(rows, q, row.nu)
    have = row.counts(row.nu)
    for w_i, (first, last, thr, _) in enumerate(row.wide):
        at = nf + w_i
        while have[at] > 0:
            r = row.nu[1:] / row.nu[:-1]
            wide = [j for j in range(first, last) if r[j] >= thr and (j + 1 in row.gap or j in row.gap)]
            done = False
            for j in wide:
                # a free end of the step drawn in to just under the bound, or a free column of
                # the gap moved into its middle
                a, b = row.gap.get(j + 1) or row.gap[j]
                f = math.exp(row.limits[(a, b)][1])
                tries = [(j + 1, _r7(row.nu[j] * f) - shapes.unit7(row.nu[j])), (j, _r7(row.nu[j + 1] / f) + shapes.unit7(row.nu[j]))]
                mid = _r7(math.sqrt(row.nu[j] * row.nu[j + 1]))
                tries += [(i, mid) for i in range(a + 1, b)]
                for i, w in tries:
                    if not row.free[i] or w in taken:
                        continue
                    trial = row._moved(i, w)
                    if trial is None or _pair_counts(rows, q, trial) != pairs:
                        continue
                    got = row.counts(trial)
                    if got[at] < have[at] and got[:at] + got[at + 1:] == have[:at] + have[at + 1:]:
                        row.nu, have, done = trial, got, True
                        break
                if done:
                    break
            if not done:
                return


def _beside(rows: dict, q: int, p: int, want, of: int):
    """Quintet table q beside the triplet table p, both aligned at their first columns: free
    columns of q before its tail (column `of`) that stand at none of p's distances move to the
    nearest of them within their gaps, one at a time, until as many coincide as stated (the
    fewest of a range): the fine and wide steps of q, the coincident columns of each other pair
    with q in it and the frequencies q shares with the other tables stay as they are."""
    row = rows[q]
    target = want[0] if isinstance(want, tuple) else want
    rq, rp, pnu = row.nu[0], rows[p].nu[0], rows[p].nu
    near = np.unique([_r7(rq + (x - rp)) for x in pnu if rq + (x - rp) > 0])
    taken = set().union(*(set(rows[j].nu.tolist()) for j in rows if j != q))
    own = len(row.fine) + len(row.wide)
    have = row.counts(row.nu)[:own]
    pairs = _pair_counts(rows, q, row.nu, (q, p))
    got = _coincident_count(row.nu, of, rq, pnu, rp)
    while got < target:
        hit = _coincident_mask(row.nu[:of], rq, pnu, rp)
        moves = []
        for i in np.flatnonzero(row.free[:of] & ~hit):
            v = row.nu[i]
            at = int(np.searchsorted(near, v))
            moves += [(abs(math.log(w / v)), int(i), float(w)) for w in near[max(0, at - 1):at + 1] if w not in taken]
        for _, i, w in sorted(moves):
            trial = row._moved(i, w)
            if trial is None or row.counts(trial)[:own] != have or _pair_counts(rows, q, trial, (q, p)) != pairs:
                continue
            g = _coincident_count(trial, of, rq, pnu, rp)
            if g > got:
                row.nu, got = trial, g
                break
        else:
            return


def row0(k: int) -> tuple[float, ...]:
    return _built()[k]


# ---------------------------------------------------------------------------
# Row 1.

def _unit4(x: float) -> float:
    return 10.0 ** (math.floor(math.log10(x)) - 3)


def _below(x: float) -> float:
    """The four-digit value next below x."""
    v = _r4(x - _unit4(x))
    return v if v < x else _r4(x - 2 * _unit4(x))


def _above(x: float) -> float:
    v = _r4(x + _unit4(x))
    return v if v > x else _r4(x + 2 * _unit4(x))


def _peaks(s, known, ordered, span, count, r, heights=None):
    """Narrow resonance peaks on the background of a stretch: free columns raised above both
    neighbours (or peaks of free columns laid back between their neighbours) until the
    stretch holds `count` local maxima, their heights inside `heights` where given."""
    first, last = span
    low, top = heights if heights else (0.0, max(known.values()))
    for _ in range(20 * (last - first)):
        got = [first + p for p in places(s[first:last + 1], "peaks")]
        if len(got) == count:
            return
        if len(got) < count:
            c = r.randrange(first + 2, last - 1)
            if c in known or c in ordered or any(abs(c - g) < 2 for g in got):
                continue
            v = _r4(max(low, max(s[c - 1], s[c + 1]) * r.uniform(1.3, 3.0)))
            if v >= top or v <= 1.01 * max(s[c - 1], s[c + 1]):
                continue
            s[c] = v
        else:
            c = got[r.randrange(len(got))]
            if c in known:
                continue
            lo_n, hi_n = sorted((s[c - 1], s[c + 1]))
            for v in (_r4(math.sqrt(lo_n * hi_n)), _above(lo_n), _below(hi_n), _below(lo_n)):
                if v not in (lo_n, hi_n) and (lo_n < v < hi_n or v < lo_n):
                    s[c] = v
                    break


@functools.cache
def row1(k: int) -> tuple[float, ...]:
    """The background through the printed cross sections (log-log between them), rounded to
    four digits; the stated falls and rises of the row kept strict, and no two neighbours
    equal outside the flat steps."""
    n = N[k]
    nu = np.array(row0(k))
    known = {j: c[1] for j, c in fixed(k).items() if c[1] is not None}
    cols = sorted(known)
    printed = _printed_peaks(k, known)
    # the background runs below the resonances: printed values above both printed
    # neighbours are peaks standing on it, not points of it
    low = [j for i, j in enumerate(cols) if not (0 < i < len(cols) - 1 and known[j] > known[cols[i - 1]]
                                                   and known[j] > known[cols[i + 1]]) and j not in printed]
    x = np.log(nu)
    y = np.interp(x, x[low], np.log([known[j] for j in low]))
    s = [_r4(math.exp(v)) for v in y]
    for j in cols:
        s[j] = known[j]
    top, bottom = max(known.values()), min(known.values())
    ordered = set()
    for c in own_rules():
        if c["kind"] == "order" and c["at"] == f"[{k}], 1, :":
            for first, last, kind in c["orders"]:
                for p in range(first + 1, last + 1):
                    ordered.add(p)
                    if p in known:
                        continue
                    if kind == "strictly_descending" and s[p] >= s[p - 1]:
                        s[p] = _below(s[p - 1])
                    if kind == "strictly_ascending" and s[p] <= s[p - 1]:
                        s[p] = _above(s[p - 1])
                if kind == "strictly_descending":      # back from the end where a pin stands low
                    for p in range(last - 1, first, -1):
                        if p not in known and s[p] <= s[p + 1]:
                            s[p] = _above(s[p + 1])
    inside = {j for first, m, _ in steps.STEPS.get(k, ([], {}))[0] for j in range(first, first + m - 1)}
    for j in range(1, n):
        if j in known or j in ordered or (j - 1) in inside:
            continue
        if s[j] == s[j - 1] or (j + 1 < n and s[j] == s[j + 1]):
            for cand in (_above(s[j]), _below(s[j]), _above(_above(s[j])), _below(_below(s[j]))):
                if cand != s[j - 1] and (j + 1 >= n or cand != s[j + 1]) and bottom < cand < top:
                    s[j] = cand
                    break
    r = rng.stream(f"o_i.sigma_vs_nu_K[{k}].sigma")
    floors = []
    for c in own_rules():     # no free column of a stretch below the stretch's lowest value
        if c["kind"] == "range" and c["at"] == f"[{k}], 1, :" and "span" in c and "min_at" in c:
            first, last = c["span"]
            floors.append((first, last, c["min"]))
            for j in range(first, last + 1):
                if j not in known and s[j] <= c["min"]:
                    s[j] = max(_above(c["min"]), _r4(c["min"] * r.uniform(1.002, 1.04)))
    for c in own_rules():     # the stated local maxima of each stretch, within their heights
        if c["kind"] == "peak_heights" and c["at"] == f"[{k}], 1, :":
            _peaks(s, known, ordered, c["span"], c["count"], r, (c["lowest"], c["highest"]))
    if k == 0:
        _peak_windows(s, known, ordered, r, floors, printed)
    return tuple(float(v) for v in s)


def _printed_peaks(k: int, known: dict[int, float]) -> set[int]:
    """The printed columns of a table that are narrow peaks (not points of its background):
    the ground term's largest cross sections and the highest peak of each of its stretches;
    `known` its printed cross sections by column."""
    if k != 0:
        return set()
    tops = {hi for *_, hi in G.LOCAL_MAXIMA}
    return set(G.LARGEST) | {j for j, v in known.items() if v in tops}


def _peak_windows(s, known, ordered, r, floors, printed):
    """The ground term's peaks in their windows: every printed peak above both neighbours, the
    free peaks of a stretch between its stated lowest and highest peak (and below the eighth
    largest cross section of the table, so the largest stay the printed ones), the lowest of
    them exactly the stated one, as many peaks as stated; `floors` the (first, last, lowest
    value) of each stretch, `printed` the printed peaks."""
    top = min(known[j] for j in G.LARGEST)
    fixed_ = set(known) | ordered

    def above_floor(i, v):      # no free column down to the lowest value of its stretch
        for first, last, low in floors:
            if first <= i <= last and v <= low:
                return _above(low)
        return v

    for j in sorted(printed):          # neighbours below the printed peaks
        for i in (j - 1, j + 1):
            if i not in fixed_ and s[i] >= s[j]:
                s[i] = above_floor(i, _r4(s[j] * r.uniform(0.2, 0.6)))
    for first, last, count, lowest, highest in G.LOCAL_MAXIMA:
        cap = min(highest, top)
        for _ in range(6):
            peaks = [first + p for p in places(s[first:last + 1], "peaks")]
            for j in peaks:
                if j in fixed_:
                    continue
                if not lowest <= s[j] < cap:
                    v = _r4(lowest * math.exp(r.uniform(0.05, 0.9) * math.log(cap / lowest)))
                    if lowest <= v < cap and v > max(s[j - 1], s[j + 1]):
                        s[j] = v
                    else:                   # laid back between its neighbours
                        s[j] = above_floor(j, _r4(math.sqrt(s[j - 1] * s[j + 1])) if s[j - 1] != s[j + 1]
                                           else _below(s[j - 1]))
            _peaks(s, known, ordered, [first, last], count, r, (lowest, cap))
            peaks = [first + p for p in places(s[first:last + 1], "peaks")]
            vals = [s[j] for j in peaks]
            if len(peaks) == count and min(vals) >= lowest and all(s[j] < cap for j in peaks if j not in fixed_):
                break
        if lowest in (s[j] for j in peaks):
            continue
        free = [j for j in peaks if j not in fixed_]
        # the lowest peak exactly at its stated height: a free peak whose neighbours lie below it
        for j in sorted(free, key=lambda j: s[j]):
            if max(s[j - 1], s[j + 1]) < lowest:
                s[j] = lowest
                break
        else:
            for j in sorted(free, key=lambda j: s[j]):
                if all(i not in fixed_ for i in (j - 1, j + 1)):
                    for i in (j - 1, j + 1):
                        if s[i] >= lowest:
                            s[i] = above_floor(i, _r4(lowest * r.uniform(0.5, 0.9)))
                    s[j] = lowest
                    break
    for first, last, low in floors:
        for i in range(first, last + 1):
            if i not in fixed_:
                s[i] = above_floor(i, s[i])


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {k: (row0(k), row1(k)) for k in ENTRIES}


def candidate() -> list[np.ndarray]:
    """The whole list with these entries filled and the others empty."""
    out = [np.zeros((2, 0)) for _ in range(L.K)]
    for k, (a, b) in tables().items():
        out[k] = np.array([a, b])
    return out


# ---------------------------------------------------------------------------
# Rules.

def _entries_of(c: dict) -> set[int]:
    if "tables" in c:
        return set(c["tables"])
    if "entry" in c:
        return {c["entry"], c["other"]}
    m = re.match(r"\[(\d+)\]", c.get("at", ""))
    return {int(m.group(1))} if m else set()


def own_rules() -> list[dict]:
    """Every rule of the list that speaks of these entries only."""
    return list(_own_rules())


@functools.cache
def _own_rules() -> tuple[dict, ...]:
    mine = set(ENTRIES)
    return tuple(c for c in rules.CONSTRAINTS if _entries_of(c) and _entries_of(c) <= mine) + tuple(_layouts())


def _layouts() -> list[dict]:
    """How row 0 opens and where it is densest: the sparse start of the 3P tables (its
    narrowest and widest step), of the 5So and 5P tables (its widest step), and the dense
    band of the 5So and 5P tables (its fine steps and its finest step); and the step into
    the tail of the ground and 3P tables."""
    out = []
    for mod in (G, P3):
        for k, join in sorted(mod.TAIL_JOIN.items()):
            t = tails.TAILS[k][0]
            if join != 1.0:
                out.append({"kind": "step_ratios", "get": GET, "at": f"[{k}], 0, :", "span": [t - 1, t],
                            "widest": [join, 5]})
    for k, lay in P3.LAYOUT.items():
        last, lo, hi = lay["sparse"]
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [0, last],
                    "narrowest": [lo, 5], "widest": [hi, 5]})
    for mod in (S5, P5):
        for k, lay in mod.LAYOUT.items():
            first, last = lay["sparse"]
            out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                        "widest": [shapes.round_sig(1.0 + mod.SPARSE_WIDEST[k] / 100.0, 4), 4]})
            first, last, fine, count, finest, where = lay["band"]
            out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last], "fine": [FINE, fine]})
            # the finest step between distinct frequencies: a flat step inside the band is
            # left out, and the finest stands on the side of it that holds its frequency
            parts = [[first, last]]
            for g, m, _ in steps.STEPS.get(k, ([], {}))[0]:
                if first <= g <= last:
                    parts = [[first, g], [g + m - 1, last]]
                    below = where < steps.STEPS[k][1][g][0]
                    parts = parts if below else parts[::-1]
            out.append({"kind": "extremes", "at": f"[{k}], 0, :", "span": parts[0], "take": "steps", "min": finest})
            out += [{"kind": "range", "at": f"[{k}], 0, :", "span": part, "take": "steps", "min": finest}
                    for part in parts[1:]]
    least, most = S5.BAND_WIDE_STEPS    # a few steps of the 5So dense bands wider than 1 %
    for k, lay in S5.LAYOUT.items():
        first, last = lay["band"][:2]
        out.append({"kind": "count_between", "at": f"[{k}], 0, :", "span": [first, last], "take": "ratios",
                    "lo": BAND_WIDE, "hi": 2.0, "min": least, "max": most})
    for k, m in _openings().items():
        lo, hi = _OPENING_SIZE[MODULE[k]]
        out.append({"kind": "range", "at": f"[{k}], 0, :", "span": [0, m], "take": "steps", "min": lo, "max": hi})
    out += _ground_detail() + _beside_triplets()
    return [{"get": GET, **r} for r in out]


def _beside_triplets() -> list[dict]:
    """Each quintet table beside the triplet table of the same configuration: its largest
    cross section the stated times the triplet's, its last frequency lower, its columns
    before the tail at the triplet's distances (both aligned at their first columns) and
    (5P) its tail beginning within the stated share of where the triplet's begins."""
    out = []
    for quintet, triplet in ((S5, S3), (P5, P3)):
        pairs = [list(p) for p in zip(quintet.ENTRIES, triplet.ENTRIES)]
        lo, hi = quintet.TRIPLET_MAX_RATIO
        out.append({"kind": "paired_ratio", "partners": pairs, "what": "largest", "min": lo, "max": hi})
        out.append({"kind": "paired_ratio", "partners": pairs, "what": [0, -1], "max": 1.0})
    for q, (t, count, of) in {**BESIDE, **CROSS}.items():   # before the tail at the triplet's distances
        bound = {"count": count} if not isinstance(count, tuple) else {"min": count[0], "max": count[1]}
        out.append({"kind": "coincidences", "entry": q, "other": t, "of": of,
                    "references": [L.INDEX[q][0], L.INDEX[t][0]], **bound})
    pairs = [list(p) for p in zip(P5.ENTRIES, P3.ENTRIES)]
    share = P5.TRIPLET_TAIL_START
    out.append({"kind": "paired_ratio", "partners": pairs, "what": [0, None], "min": 1.0 - share, "max": 1.0 + share,
                "columns": {k: tails.TAILS[k][0] for p in pairs for k in p}})
    return out


_OPENING_SIZE = {S5: S5.OPENING_STEPS[1], P5: P5.OPENING_STEP_SIZE}
BAND_WIDE = math.nextafter(1.01, 2.0)      # a step larger than 1 %
# Dense bands whose steps stay within 1 % but for the stated few without a bound on the others.
FEW_WIDE = (3, 7)


def _openings() -> dict[int, int]:
    """Entry -> the steps of nearly even size its sparse start opens with: at least the fewest
    stated for 4s-8s 5So, as stated for 7p and 8p 5P."""
    out = {k: S5.OPENING_STEPS[0][0] for k in S5.ENTRIES[1:]}
    out.update(P5.OPENING_STEPS)
    return out


def _ground_detail() -> list[dict]:
    """The ground term row 1 stretch by stretch: its local maxima (above both neighbours), its
    lowest values, and the opening fall."""
    out = []
    for first, last, count, lowest, highest in G.LOCAL_MAXIMA:
        out.append({"kind": "peak_heights", "at": "[0], 1, :", "span": [first, last], "at_least": 0.0,
                    "count": count, "lowest": lowest, "highest": highest})
    out.append({"kind": "highest_at", "at": "[0], 1, :", "indices": G.LARGEST})
    for (first, last, *_), j in zip(G.LOCAL_MAXIMA, sorted(G.STRETCH_LOWEST)):
        out.append({"kind": "range", "at": "[0], 1, :", "span": [first, last], "min": G.STRETCH_LOWEST[j],
                    "min_at": [[j - first]]})
    first, last = G.STRICT_FALL[0]
    out.append({"kind": "order", "at": "[0], 1, :", "orders": [[first, last, "strictly_descending"]]})
    return out


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    together = {"kind": "shared_values", "get": GET, "tables": list(ENTRIES), "row": "columns", "max": 0}
    return own_rules() + [together]


def failures() -> list[str]:
    return checks.holds(constraints(), GET, candidate())
