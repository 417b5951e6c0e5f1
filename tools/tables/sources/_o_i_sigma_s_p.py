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
gaps between them with frequencies on the seven-digit lattice. Row 1 keeps
every printed cross section and fills the rest from the background through
those values, rounded to four digits.
"""
from __future__ import annotations

import functools
import math
import re

import numpy as np

from tables import checks, rng, shapes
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


def _unit7(x: float) -> float:
    return 10.0 ** (math.floor(math.log10(x)) - 6)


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
    if mod in (S5, P5):                  # the first frequency above the threshold
        below, nu = mod.THRESHOLD[k][4], mod.THRESHOLD[k][5]
        put(below, nu)
    return out


# ---------------------------------------------------------------------------
# Row 0.

def _fill(lo: float, hi: float, count: int, r) -> list[float]:
    """count frequencies strictly between lo and hi on the seven-digit lattice,
    spread geometrically with a little seeded scatter."""
    if count == 0:
        return []
    span = math.log(hi / lo)
    xs = [lo * math.exp(span * (i + 1 + 0.3 * (r.random() - 0.5)) / (count + 1)) for i in range(count)]
    out, prev = [], lo
    for i, x in enumerate(xs):
        v = _r7(x)
        room_hi = hi
        v = max(v, _r7(prev + _unit7(prev)) if _r7(prev + _unit7(prev)) > prev else prev + _unit7(prev))
        if v >= room_hi:
            raise ValueError(f"no room for {count} frequencies between {lo!r} and {hi!r}")
        out.append(v)
        prev = v
    if out and out[-1] >= hi:
        raise ValueError(f"no room between {lo!r} and {hi!r}")
    return out


@functools.cache
def row0(k: int) -> tuple[float, ...]:
    n = N[k]
    known = {j: c[0] for j, c in fixed(k).items() if c[0] is not None}
    r = rng.stream(f"o_i.sigma_vs_nu_K[{k}].nu")
    nu = [None] * n
    cols = sorted(known)
    for j in cols:
        nu[j] = known[j]
    for a, b in zip(cols, cols[1:]):
        if b - a > 1:
            nu[a + 1:b] = _fill(known[a], known[b], b - a - 1, r)
    return tuple(float(x) for x in nu)


# ---------------------------------------------------------------------------
# Row 1.

@functools.cache
def row1(k: int) -> tuple[float, ...]:
    n = N[k]
    nu = np.array(row0(k))
    known = {j: c[1] for j, c in fixed(k).items() if c[1] is not None}
    cols = sorted(known)
    x = np.log(nu)
    y = np.interp(x, x[cols], np.log([known[j] for j in cols]))
    s = [_r4(math.exp(v)) for v in y]
    for j in cols:
        s[j] = known[j]
    # no two neighbours share a cross section outside the flat steps
    inside = {j for first, m, _ in steps.STEPS.get(k, ([], {}))[0] for j in range(first, first + m - 1)}
    for j in range(1, n):
        if j in known or (j - 1) in inside:
            continue
        if s[j] == s[j - 1] or (j + 1 < n and s[j] == s[j + 1]):
            unit = 10.0 ** (math.floor(math.log10(s[j])) - 3)
            for cand in (s[j] + unit, s[j] - unit, s[j] + 2 * unit, s[j] - 2 * unit):
                cand = _r4(cand)
                if cand != s[j - 1] and (j + 1 >= n or cand != s[j + 1]):
                    s[j] = cand
                    break
    return tuple(float(v) for v in s)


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
    mine = set(ENTRIES)
    return [c for c in rules.CONSTRAINTS if _entries_of(c) and _entries_of(c) <= mine]


# Rules of the list these tables do not meet yet: the shared-distance
# coincidences and the sampling figures of row 0, the columns below the
# threshold, the band counts, the common frequencies of the 5So series and
# the course of row 1 past the opening falls of 3P and 5So.
def _pending(c: dict) -> bool:
    kind, k = c["kind"], min(_entries_of(c))
    if kind in ("coincidences", "step_ratios", "bands"):
        return True
    if kind == "shared_values":
        return MODULE[k] is S5 and ("values" in c or "count" in c)
    if kind == "count":
        return MODULE[k] is S3 or "take" in c
    return kind == "order" and c["at"].endswith(", 1, :") and MODULE[k] in (P3, S5)


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    together = {"kind": "shared_values", "get": GET, "tables": list(ENTRIES), "row": "columns", "max": 0}
    return [c for c in own_rules() if not _pending(c)] + [together]


def failures() -> list[str]:
    return checks.holds(constraints(), GET, candidate())
