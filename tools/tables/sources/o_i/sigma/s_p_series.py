"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: what
stands in each table and how the tables of a series lean on each other.

What stands: every printed column, the flat steps, the tail (`sources/o_i/sigma/tails.py`, sigma ~
nu^-3 on the e^0.02 ladder), the first and last frequency, the first frequency above the
threshold of the quintet tables, the lowest value of each stretch where the stretches are
stated, and the column before the tail where the step into it is stated.

How the tables lean on each other. The resonances converging on the same O II limits stand
at the same distance above each table's reference frequency, so a table takes most of its
row 0 from its neighbours in the series (shifted by the difference of the references). The
data below say which table takes from which: the series' most bound table (ROOT), the
tables it lays its free columns beside (HINTS), the triplet table beside each quintet
(CROSS, BESIDE), and the stated count of coincident columns of each pair (the printed
modules' SHARED_WITH and TRIPLET_COINCIDENT).
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import shapes
from tables.checks.cross_sections import coincident
from tables.sources.o_i.printed import sigma_3P as P3
from tables.sources.o_i.printed import sigma_3So as S3
from tables.sources.o_i.printed import sigma_5P as P5
from tables.sources.o_i.printed import sigma_5So as S5
from tables.sources.o_i.printed import sigma_ground as G
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma import steps
from tables.sources.o_i.sigma import tails

ENTRIES: tuple[int, ...] = (0, 1, 2, 4, 8, 15, 23, 31, 39, 46, 3, 7, 14, 22, 30, 38, 6, 12, 21, 29, 37, 45, 5, 11, 20, 28, 36, 44)

GET = rules.GET
SERIES = (G, S3, S5, P3, P5)
MODULE = {k: mod for mod in SERIES for k in mod.ENTRIES}
N = {k: L.TERMS[k][3] for k in ENTRIES}


def r7(x: float) -> float:
    """x on the seven-digit lattice of row 0."""
    return shapes.round_sig(float(x), 7)


def r4(x: float) -> float:
    """x on the four-digit lattice of row 1."""
    return shapes.round_sig(float(x), 4)


# The tables whose row 1 is stated stretch by stretch: entry -> its stretches, each
# (first column, last column, local maxima, lowest peak, highest peak); the largest cross
# sections of the table (columns, largest first); the lowest value of each stretch
# (column -> value); the strict fall the row opens with (first, last column).
STRETCHED = {k: {"maxima": G.LOCAL_MAXIMA, "largest": G.LARGEST, "lowest": G.STRETCH_LOWEST, "fall": fall}
             for k, fall in G.STRICT_FALL.items()}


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
    for j, s in STRETCHED.get(k, {}).get("lowest", {}).items():   # the lowest value of each stretch
        put(j, None, s)
    if mod in (S5, P5):                  # the first frequency above the threshold
        below, nu = mod.THRESHOLD[k][4], mod.THRESHOLD[k][5]
        put(below, nu)
    join = getattr(mod, "TAIL_JOIN", {}).get(k, 1.0)
    if join != 1.0 and tails.TAILS[k][0] - 1 not in out:
        # the stated step into the tail fixes the column before it
        t = tails.TAILS[k][0]
        put(t - 1, r7(out[t][0] / join))
    return out


# ---------------------------------------------------------------------------
# Steps and the tables a row leans on.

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
# Dense bands whose steps stay within 1 % but for the stated few without a bound on the others.
FEW_WIDE = (3, 7)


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


def link_terms(pairs: dict, k: int):
    """(count, of, term of k, term of its partner) of a link in `pairs` (CROSS or BESIDE)."""
    t, count, of = pairs[k]
    return count, of, L.INDEX[k][0], L.INDEX[t][0]


def takes_back(b: int) -> bool:
    """Whether the table before b takes its distances from b (rather than b from it)."""
    if MODULE[b] is G:
        return True
    mod = MODULE[b]
    return mod in ROOT and mod.ENTRIES.index(b) <= mod.ENTRIES.index(ROOT[mod])


def sources(k: int) -> list[tuple[int, bool]]:
    """The tables entry k takes its distances from: (table, how): True where k is the table
    before, False where it is the one after, "cross" for the triplet table beside a quintet,
    None for a table whose distances it only leans on."""
    out = [(PREVIOUS[k][0], False)] if k in PREVIOUS and not takes_back(k) else []
    out += [(b, True) for b in ENTRIES if b in PREVIOUS and PREVIOUS[b][0] == k and takes_back(b)]
    out += [(CROSS[k][0], "cross")] if k in CROSS else []
    out += [(BESIDE[k][0], "beside")] if k in COUNT_BESIDE else []
    return out + [(j, None) for j in HINTS.get(k, ())]


def build_order() -> list[int]:
    out: list[int] = []
    while len(out) < len(ENTRIES):
        for k in ENTRIES:
            if k not in out and all(j in out for j, _ in sources(k)):
                out.append(k)
    return out


class Link:
    """The distances of a neighbouring table that a row is built to meet. Forward: the first
    `of` columns of the row are counted against every column of the table before. Reverse:
    the first `of` columns of the table after are counted against the row (the unit of the
    seventh digit is taken on their frequencies)."""

    def __init__(self, k: int, other: int, nu, reverse: bool, counted: bool = True, terms=None):
        nu = np.asarray(nu, dtype=float)
        self.reverse = reverse
        b = other if reverse else k
        # terms: (count, of, own reference, other reference); count a number or (least, most)
        self.count, of, self.own, self.ref = terms or (PREVIOUS[b][1], PREVIOUS[b][2], REF[k], REF[other])
        self.count = self.count if counted else None
        self.nu = nu
        self.dist = np.sort((nu[:of] if reverse else nu) - self.ref)
        self.of = N[k] if reverse else of
        self.shift = self.ref - self.own if reverse else 0.0


def neighbour_distances(links) -> tuple:
    """The distances of a table's neighbours as frequencies of the table, worked out once for
    every layout tried: all of them (sorted), those on the seven-digit lattice, and how many
    neighbours each of those meets (a distance of several neighbours is worth more than one of
    a single neighbour)."""
    if not links:
        return None, None, {}
    near = np.unique(np.concatenate([ln.own + ln.dist for ln in links]))
    shifted = np.unique([r7(ln.own + x) for ln in links for x in ln.dist if ln.own + x > 0])
    weight = dict(zip(shifted.tolist(), sum(coincident(shifted - ln.own, ln.dist, shifted + ln.shift).astype(int)
                                            for ln in links).tolist()))
    return near, shifted, weight


# How row 0 opens: the least and most size (s-1) of the opening steps of a 5So and a 5P
# sparse start, and the bound above which a step of a dense band is a wide one.
OPENING_SIZE = {S5: S5.OPENING_STEPS[1], P5: P5.OPENING_STEP_SIZE}
BAND_WIDE = math.nextafter(1.01, 2.0)      # a step larger than 1 %


def openings() -> dict[int, int]:
    """Entry -> the steps of nearly even size its sparse start opens with: at least the fewest
    stated for 4s-8s 5So, as stated for 7p and 8p 5P."""
    out = {k: S5.OPENING_STEPS[0][0] for k in S5.ENTRIES[1:]}
    out.update(P5.OPENING_STEPS)
    return out
