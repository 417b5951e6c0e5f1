"""O I photoionization, 3Do, 5Do, 3F and 5F tables: the frame of row 0.

The entries and the order they are built in, the columns the rules fix in a
row (printed columns, flat steps, tails), the band edges, and the
log-uniform ladder by column through those fixed points; with the figures
of each table that the layout of its stretches reads (its crowded stretch,
its closest neighbours, the 5Do table of the same n).
"""
from __future__ import annotations

import ast
import bisect
import functools
import math
import re

import numpy as np

from tables import shapes
from tables.checks import sig_digits
from tables.checks.cross_sections import coincident as _coincident
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.samplers import photoionization
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma import steps
from tables.sources.o_i.sigma import tails


ENTRIES: tuple[int, ...] = (10, 13, 17, 25, 33, 41, 48, 9, 16, 24, 32, 40, 47, 19, 27, 35, 43, 50, 18, 26, 34, 42, 49)
GET = tails.GET
SERIES = (D3, D5, F3, F5)
N = {k: L.TERMS[k][3] for k in ENTRIES}
# 3Do tables with a broad peak (2Do 3s): (first column, last column, its
# floor), the columns of its peaks of 5e-17 or more, and the band of its
# 4So-core maxima (first column, last column, the printed column).
BROAD_PEAK = {13: (D3.ENTRY_13_BROAD, D3.ENTRY_13_PEAKS, D3.ENTRY_13_BAND)}
# 5F tables described column by column: the columns of their peaks (at least
# three times above both neighbours) and dips (ten times below), the rise to
# and the fall from the maximum, the counts of frequencies below 1e14, to
# 1e15 and above, and the count of distinct frequencies.
DETAILED = {49: {"peaks": F5.ENTRY_49_PEAKS, "dips": F5.ENTRY_49_DEEP, "rise": F5.ENTRY_49_RISE,
                 "fall": F5.ENTRY_49_FALL, "decades": F5.ENTRY_49_DECADES, "distinct": F5.ENTRY_49_DISTINCT}}
# Tables of a series in the order they are built: each follows the distances
# of the one it is compared with.
FOLLOWS = {k: v for mod in SERIES for k, v in mod.SHARED_WITH.items()}
BUILD_ORDER = [k for mod in SERIES for k in mod.ENTRIES]


@functools.cache
def own_rules() -> tuple[dict, ...]:
    mine = set(ENTRIES)
    return tuple(c for c in rules.CONSTRAINTS if rules.entries_of(c) and rules.entries_of(c) <= mine)


def rule_at(c: dict):
    """(entry, row, columns) of a rule written on one row of one table, else None."""
    return _parse_at(c.get("at", ""))


@functools.cache
def _parse_at(at: str):
    m = re.fullmatch(r"\[(\d+)\], (\d), (.+)", at)
    if not m:
        return None
    k, row = int(m[1]), int(m[2])
    cols = m[3]
    if cols == ":":
        return k, row, None
    m = re.fullmatch(r"(\d+):(\d+)", cols)
    if m:
        return k, row, tuple(range(int(m[1]), int(m[2])))
    js = ast.literal_eval(cols)
    return k, row, (js,) if isinstance(js, int) else tuple(js)


@functools.cache
def fixed_values(k: int, row: int) -> dict[int, float]:
    """Every value rules fix in row `row` of entry k, with the flat steps and the tail."""
    n = N[k]
    out = {}
    for c in own_rules() + tuple(neighbours()):
        a = rule_at(c)
        if c["kind"] != "equal" or a is None or a[0] != k or a[1] != row:
            continue
        vals = c["value"] if isinstance(c["value"], list) else [c["value"]]
        for j, v in zip(a[2], vals):
            out[j % n] = float(v)
    for j, col in steps.STEPS.get(k, ([], {}))[1].items():
        out[j] = col[row]
    if k in tails.TAILS:
        t = tails.TAILS[k][0]
        for j, v in enumerate(tails.tail(k)[row]):
            out[t + j] = v
    return {j: v for j, v in sorted(out.items()) if v == v}


def log_ladder(knots, n: int) -> list[float]:
    """Log-uniform by column between the knots."""
    x = [0.0] * n
    pos = [p for p, _, _ in knots]
    for j in range(n):
        i = bisect.bisect_right(pos, j) - 1
        p0, v0, _ = knots[i]
        if p0 == j:
            x[j] = v0
            continue
        p1, v1, _ = knots[i + 1]
        x[j] = photoionization.between(v0, v1, j - p0, p1 - p0)
    return x


def round_row0(x: list[float], fixed: set[int]) -> list[float]:
    out = [shapes.round_sig(v, 7) if j not in fixed else v for j, v in enumerate(x)]
    return out


def on(v: float, d: np.ndarray, r: float) -> bool:
    """Whether the frequency v, at v - r above the reference r, lies at one
    of the sorted distances d."""
    return bool(_coincident(np.array([v - r]), d, np.array([v]))[0])


def segments(knots, n: int):
    """Runs of free columns between neighbouring knots: (first, last, lo, lo_open, hi, hi_open)."""
    out = []
    for (p0, v0, c0), (p1, v1, c1) in zip(knots, knots[1:]):
        first, last = math.floor(p0) + 1, math.ceil(p1) - 1
        if first <= last:
            out.append((first, last, v0, c0, v1, c1))
    return out


def inside(v, lo, lo_open, hi, hi_open) -> bool:
    return (v > lo if lo_open else v >= lo) and (v < hi if hi_open else v < hi)


# The 5Do tables come as close as 1.5e-5 of their frequency, but the crowded
# stretch of 8d keeps no step under 5.6e10 (its shortest) and its group leaves
# no columns from 3.613288e15 to 3.647052e15: there its closest neighbours are
# at most 1.56e-5 of their frequency apart.
CLOSEST_5DO = {47: 1.56e-5}


def closest_5do(k: int) -> tuple[float, float]:
    """The smallest relative step of a 5Do table between distinct frequencies: [lo, hi]."""
    return D5.CLOSEST - 5e-7, CLOSEST_5DO.get(k, D5.CLOSEST + 5e-7)


# The closest neighbours of a table: (smallest step over the frequency, where
# (s-1), the frequency difference in units of the 7th digit, or None for the
# 8-digit ratio alone). 3F and 5F state the smallest ratio to eight digits,
# 3Do a range of smallest steps, 5Do the smallest.
def closest(k: int):
    if k in F3.SMALLEST_RATIO:
        return F3.SMALLEST_RATIO[k], (6.38e15, 6.55e15)
    if k in F5.SMALLEST_RATIO:
        lo, hi, _ = F5.CROWDED[k]
        return F5.SMALLEST_RATIO[k], (lo, hi)
    if k in D3.ENTRIES:
        return 1.0 + sum(D3.SMALLEST_STEP) / 2, (3.6e15, 3.7e15)
    return 1.0 + D5.CLOSEST, (3.6e15, 3.7e15)


def floor(k: int) -> float:
    """No step between distinct free frequencies is narrower than this ratio."""
    ratio, _ = closest(k)
    if k in D5.ENTRIES or k in F5.ENTRIES:
        # and no step in the crowded stretch shorter than its shortest
        first = (F5.CROWDED if k in F5.CROWDED else D5.CROWDED)[k][0]
        least = 1.0 + shortest(k)[0] / first
        return max(least, 1.0 + D5.CLOSEST - 4e-7 if k in D5.ENTRIES else ratio + 2e-8)
    return ratio + (2e-8 if k in F3.SMALLEST_RATIO else -1e-6)


def shortest(k: int) -> tuple[float, float]:
    """The shortest step between distinct frequencies of the crowded stretch
    of a quintet d or f table: the stated bounds (two digits)."""
    if k in D5.ENTRIES:
        return D5.CROWDED_SHORTEST
    v = CROWDED_SHORTEST.get(k, CROWDED_SHORTEST["others"])
    return (v, v) if isinstance(v, float) else v


# The shortest step of each 5F crowded stretch (s-1): stated for 4f and the
# others, and in 8f's detailed spacing (its smallest between columns 58 and 240).
CROWDED_SHORTEST = {**F5.CROWDED_SHORTEST,
                    49: float(re.search(r"smallest step ([\d.e]+)\)", F5.ENTRY_49_SPACING[3][2])[1])}


# Steps of the crowded stretch counted as long ones (s-1).
CROWDED_LONG = D5.CROWDED_STEP


def crowded_span(k: int):
    """The first and last column of the crowded stretch of a quintet d or f table."""
    table, mod = (F5.CROWDED, F5) if k in F5.CROWDED else (D5.CROWDED, D5)
    if k not in table:
        return None
    j = N[k] - 1 - mod.AFTER_CROWDED[k][0]
    return j - table[k][2] + 1, j


# The long steps of each crowded stretch: all but 8 or 9 of the 5Do steps are
# shorter than 1e13 s-1, all but 3 to 6 of the 5F ones.
LONG_STEPS = {**{k: (8, 9) for k in D5.CROWDED}, **{k: (3, 6) for k in F5.CROWDED}}


def long_at(x, span) -> np.ndarray:
    """The columns that open a step of at least CROWDED_LONG within span."""
    first, last = span
    return np.flatnonzero(np.diff(np.asarray(x[first:last + 1])) >= CROWDED_LONG) + first


def long_steps(k: int, x) -> int:
    """The steps of the crowded stretch of at least CROWDED_LONG."""
    return len(long_at(x, crowded_span(k)))


def shifted_5do(k: int, built) -> np.ndarray:
    """The frequencies of the 5Do table of the same n as a 5F table, at their
    distances above the 5F table's reference."""
    d5 = QUINTET_D[k][0]
    return np.sort(np.asarray(built[d5]) - rules.REFERENCES[d5] + rules.REFERENCES[k])


def before_tail(k: int) -> int:
    """The columns before the tail of a 5F table, as its coincidences count them."""
    if k in F5.SHARED_WITH:
        return F5.SHARED_WITH[k][2]
    return F5.TAIL[k][0]


def _quintet_d() -> dict[int, tuple[int, int]]:
    """5F entry -> (the 5Do table of the same n, its coinciding columns): the
    counts stated for 4f and 8f, those between rising evenly."""
    f = F5.ENTRIES
    lo, hi = F5.QUINTET_D_COINCIDENT[f[0]], F5.QUINTET_D_COINCIDENT[f[-1]]
    return {k: (D5.ENTRIES[i + 1], F5.QUINTET_D_COINCIDENT.get(k, round(lo + (hi - lo) * i / (len(f) - 1))))
            for i, k in enumerate(f)}


QUINTET_D = _quintet_d()
# Between 4f and 8f the counts lie within theirs.
QUINTET_D_RANGE = (min(F5.QUINTET_D_COINCIDENT.values()), max(F5.QUINTET_D_COINCIDENT.values()))


# The sparse starts that run through the shared distances (printed/
# sigma_vs_nu_K.SHARED_DISTANCES, by index) from their first column: 6d
# from the second skipping 4.1832e13, 5.7044e13 and 7.1819e13, 7d from the
# third skipping 6.4485e13 and 7.9049e13, 8d from the fourth to 7.1819e13;
# 6f from the second to 5.7044e13, skipping 6.4485e13; 7f and 8f from the
# third and fourth without a gap. Each run goes as far as the coarse steps
# (1.060 or 1.053 at least) allow.
SPARSE_DISTANCES = {32: [1, 2, 3, 4, 5, 7, 9, 11], 40: [2, 3, 4, 5, 6, 7, 8, 10, 12],
                    47: [3, 4, 5, 6, 7, 8, 9, 10], 34: [1, 2, 3, 4, 5, 6, 7, 8, 10],
                    42: [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13], 49: [3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]}


def sparse_distances(k: int) -> list[float]:
    return [L.SHARED_DISTANCES[i] for i in SPARSE_DISTANCES.get(k, [])]


def late(k: int) -> int:
    """The late column of a 5Do table: the one before its printed column in
    the first of the ranges that follow it, else three before its tail."""
    lo, hi = D5.LATE_NEXT[0]
    at = [j for j, (nu, _) in D5.COLUMNS[k].items() if nu is not None and lo <= nu <= hi]
    return at[0] - 1 if at else D5.TAIL[k][0] - 3


def crowded(k: int) -> dict[int, float]:
    """The first and last column of the crowded stretch of a quintet d or f
    table, at their stated frequencies."""
    span = crowded_span(k)
    if span is None:
        return {}
    first, last, _ = (F5.CROWDED if k in F5.CROWDED else D5.CROWDED)[k]
    return {span[1]: last, span[0]: first}


# Cross sections of the printed columns given by value, at the columns the
# frequency ladder gives them (filled as row 0 is built).
VALUE_SIGMA: dict[int, dict[int, float]] = {}


def step_below(nu: float, ratio: float, digits: int) -> float:
    """The seven-digit frequency below nu at the step `ratio` (to `digits` digits)."""
    u = shapes.unit7(nu / ratio)
    v = round(nu / ratio / u)
    while shapes.round_sig(nu / (v * u), digits) != ratio:
        v += 1 if nu / (v * u) > ratio else -1
    return float(v * u)


def half(v: float, digits: int | None = None) -> float:
    """Half a unit of the last digit v is written with (or of its digit
    number `digits`)."""
    return 0.5 * photoionization.digit_unit(v, digits or sig_digits(v))


def neighbours() -> list[dict]:
    """The printed neighbours of the largest cross section of entries 49 and 50."""
    return [{"kind": "equal", "at": f"[{k}], 1, [{mod.MAXIMUM[k][0] - 1}, {mod.MAXIMUM[k][0] + 1}]",
             "value": list(v), "get": GET} for mod in (F3, F5) for k, v in mod.MAXIMUM_NEIGHBOURS.items()]


# The 5F table whose window the layout widens (8f), and the figures of its
# detailed spacing that its rules state.
WIDENED = 49
# Its last twenty steps, from its detailed spacing: ten nearly even ones
# shrinking to the stated step, then ten wider ones up to the last.
CLOSING_STEP = float(re.search(r"to ([\d.e]+), then ten wider", F5.ENTRY_49_SPACING[4][2])[1])
CLOSING_TOP = float(re.search(r"up to ([\d.e]+)", F5.ENTRY_49_SPACING[4][2])[1])
# Its widening steps over columns 10 to 44, successive
# frequencies standing in ratios within the stated bounds.
WIDENING_SPAN = F5.ENTRY_49_SPACING[1][:2]
WIDENING_RATIOS = tuple(float(v) for v in re.search(r"ratios between ([\d.]+) and ([\d.]+)",
                                                    F5.ENTRY_49_SPACING[1][2]).groups())
