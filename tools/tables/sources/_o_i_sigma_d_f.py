"""O I photoionization cross sections: the tables of the 3Do, 5Do, 3F and 5F series.

Builds the tables of these entries and states their rules; the record
`sources/o_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.

Transcribed: every printed column (tables/printed/o_i_sigma_{3Do,5Do,3F,5F}.py),
the flat steps (`_o_i_sigma_steps`) and the constant-factor tails built
through their printed columns (`_o_i_sigma_tails`).

Modelled, series by series:
- Row 0 (frequencies). A table of a series samples the same distances above
  a reference frequency of its own as the table before it in the series (the
  resonances of a Rydberg series converging on the O II 2Do and 2Po limits
  move with the threshold): between its fixed columns (printed columns, flat
  steps, tail, the columns where a band of frequencies begins) a table takes
  its columns at the distances of the table before it, as many as its count
  of coinciding columns asks, and the others on a log-uniform ladder between
  its neighbours. The first table of a series has the log-uniform ladder
  between its fixed columns. Fixed besides the printed columns: the columns
  where each stated band of frequencies begins, the closest pair of
  neighbours at the stated ratio, the 3Do middle sparse stretch (its first
  step the narrowest stated, its last the widest) and its other steps of
  more than 5 per cent (gaps between resonance clusters at shared distances
  above 3.7e15 s-1), the crowded stretch of the quintet d and f tables at its
  stated columns, and the columns printed by value where the ladder reaches
  them. A 3Do table then moves free columns to the stated share of fine
  steps. A 5F table then takes as many columns at the distances of the 5Do
  table of the same n as stated (4f and 8f; those between within their
  counts), each moved column keeping whether it coincides with the table
  before it in its series; it favours the distances of the next 5Do table,
  so the next 5F table finds columns at the distances of both. A 5F table
  runs from its coarse run through narrowing steps into its cluster (steps
  shrinking within the stated spacing through the printed peak and dip),
  the stated steps, the wide step and narrowing steps of 1e13 s-1 or more
  into its crowded stretch. A quintet d or f crowded stretch keeps no step
  under its stated shortest and opens long steps (1e13 s-1 or more) between
  resonance clusters, at the distances of the table before it where it can,
  to the stated count. Entry 49's widening steps (columns 10 to 44) open
  at the smallest stated ratio and close at the largest, on geometric
  ladders through the distances of 8d and 7d 5Do where every step stays
  wider than the one before; 7f takes the same distances one for one, and
  the free columns of 8d's coarse run move onto them. Entry 49 ends in ten
  steps shrinking smoothly from the first step after its crowded stretch to
  the stated one, then ten wider steps through as many distances of 7f and
  8d 5Do as fit. Frequencies carry seven significant digits.
- Row 1 (cross sections). A background through the printed cross sections,
  log-linear in log frequency, falling like a Kramers continuum above the
  threshold, with narrow autoionizing resonances (Lorentzian, in the crowded
  stretch between 2.9e15 and 4.1e15 s-1) on top; the largest cross section is
  its printed column's alone, the stated falls and rises are strict, and no
  two neighbours share a value outside the flat steps. The stated peaks stand
  out as stated (4So-core 3Do peaks narrow, 3F peaks by their factor over
  the larger neighbour, entry 49's ten peaks and two dips); entry 49 has no
  other resonances. Beyond its first minimum a 3F table changes between
  neighbours by at most its stated factor, reached once. Four significant
  digits.
"""
from __future__ import annotations

import ast
import bisect
import functools
import itertools
import math
import re

import numpy as np

from tables import rng, shapes
from tables.checks import sig_digits
from tables.checks_photo import coincident as _coincident
from tables.printed import o_i_sigma_3Do as D3, o_i_sigma_3F as F3
from tables.printed import o_i_sigma_5Do as D5, o_i_sigma_5F as F5
from tables.printed import o_i_sigma_vs_nu_K as L
from tables.sources import _o_i_sigma_joint as joint
from tables.sources import _o_i_sigma_rules as rules
from tables.sources import _o_i_sigma_steps as steps
from tables.sources import _o_i_sigma_tails as tails

ENTRIES: tuple[int, ...] = (10, 13, 17, 25, 33, 41, 48, 9, 16, 24, 32, 40, 47, 19, 27, 35, 43, 50, 18, 26, 34, 42, 49)
GET = tails.GET
SERIES = (D3, D5, F3, F5)
N = {k: L.TERMS[k][3] for k in ENTRIES}
# Tables of a series in the order they are built: each follows the distances
# of the one it is compared with.
FOLLOWS = {k: v for mod in SERIES for k, v in mod.SHARED_WITH.items()}
BUILD_ORDER = [k for mod in SERIES for k in mod.ENTRIES]


@functools.cache
def _own_rules() -> tuple[dict, ...]:
    mine = set(ENTRIES)
    return tuple(c for c in rules.CONSTRAINTS if rules.entries_of(c) and rules.entries_of(c) <= mine)


def _at(c: dict):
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
def _pins(k: int, row: int) -> dict[int, float]:
    """Every value rules fix in row `row` of entry k, with the flat steps and the tail."""
    n = N[k]
    out = {}
    for c in _own_rules() + tuple(_neighbours()):
        a = _at(c)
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


@functools.cache
def _edges(k: int) -> list[tuple[int, float]]:
    """(c, E): columns 0 .. c-1 lie below the frequency E, column c at or above it."""
    out = []
    for c in _own_rules() + tuple(stated()):
        a = _at(c)
        if a is None or a[0] != k or a[1] != 0 or a[2] is not None:
            continue
        if c["kind"] == "bands" and None not in c["counts"]:
            total = 0
            for e, count in zip(c["edges"], c["counts"]):
                total += count
                out.append((total, float(e)))
        elif c["kind"] == "count" and c["op"] == "<":
            out.append((c["count"], float(c["than"])))
    return sorted(set(out))


@functools.cache
def _free_bands(k: int) -> tuple[dict, ...]:
    """The band rules of row 0 of entry k whose first column is free (a
    count of None below the band)."""
    out = []
    for c in _own_rules():
        a = _at(c)
        if c["kind"] == "bands" and a and a[0] == k and a[1] == 0 and a[2] is None and None in c["counts"]:
            out.append(c)
    return tuple(out)


def _knots(k: int, fill: list[float] | None = None, every_edge: bool = False,
           extra: dict[int, float] | None = None) -> list[tuple[float, float, bool]]:
    """The fixed points of row 0: (position, value, is a column); a band edge
    sits half a column before its first column."""
    pins = {**_pins(k, 0), **(extra or {})}
    out = [(float(j), v, True) for j, v in pins.items()]
    # a band edge is held only where the ladder through the columns misses it
    edges = [(c, e) for c, e in _edges(k) if 0 < c < N[k]]
    held = set(edges) if every_edge else set()
    while True:
        ladder = _ladder(sorted(out + [(c - 0.5, e, False) for c, e in held]), N[k])
        missed = {(c, e) for c, e in edges if not ladder[c - 1] < e <= ladder[c]} - held
        if not missed:
            break
        held |= missed
    out += [(c - 0.5, e, False) for c, e in sorted(held)]
    for c in _window_rules(k):
        first, last = c["span"]
        if last == first + 1 and "min" not in c and last not in pins and first in pins:
            # the step after a sparse start: half the window
            out.append((float(last), shapes.round_sig(pins[first] * (1.0 + (c["max"] - 1.0) / 2), 7), True))
    for c in _free_bands(k) if fill is not None else ():
        # a band of given count whose first column is free: where the ladder puts it
        count = c["counts"][c["counts"].index(None) + 1]
        lo = int(np.searchsorted(np.asarray(fill), c["edges"][0]))
        below = max([j + 1 for j, v in pins.items() if v < c["edges"][0]], default=0)
        above = min([j for j, v in pins.items() if v >= c["edges"][1]], default=len(fill))
        # room above the band for steps of a few per cent up to the next fixed column
        room = math.ceil(math.log(pins[above] / c["edges"][1]) / math.log(1.04)) if above < len(fill) else 0
        lo = min(max(lo, below), above - count - room)
        out += [(lo - 0.5, float(c["edges"][0]), False), (lo + count - 0.5, float(c["edges"][1]), False)]
    return sorted(out)


def _ladder(knots, n: int) -> list[float]:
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
        x[j] = v0 * (v1 / v0) ** ((j - p0) / (p1 - p0))
    return x


def _round_row0(x: list[float], fixed: set[int]) -> list[float]:
    out = [shapes.round_sig(v, 7) if j not in fixed else v for j, v in enumerate(x)]
    return out


def _on(v: float, d: np.ndarray, r: float) -> bool:
    """Whether the frequency v, at v - r above the reference r, lies at one
    of the sorted distances d."""
    return bool(_coincident(np.array([v - r]), d, np.array([v]))[0])


def _segments(knots, n: int):
    """Runs of free columns between neighbouring knots: (first, last, lo, lo_open, hi, hi_open)."""
    out = []
    for (p0, v0, c0), (p1, v1, c1) in zip(knots, knots[1:]):
        first, last = math.floor(p0) + 1, math.ceil(p1) - 1
        if first <= last:
            out.append((first, last, v0, c0, v1, c1))
    return out


def _inside(v, lo, lo_open, hi, hi_open) -> bool:
    return (v > lo if lo_open else v >= lo) and (v < hi if hi_open else v < hi)


@functools.cache
def _window_rules(k: int) -> list[dict]:
    """The step windows of row 0 of entry k before its tail."""
    t = tails.TAILS.get(k, (N[k],))[0]
    return [c for c in _own_rules() + tuple(stated()) if c["kind"] == "range" and c.get("take") == "ratios"
            and _at(c) and _at(c)[:2] == (k, 0) and c["span"][0] < t]


# Where a 3Do table steps by more than 5 % outside its sparse stretches: the
# gaps between resonance clusters, at the same distances above the reference
# frequency in every table of the series (s-1 above it, lower and upper end).
WIDE_GAPS = [(d, d + 0.053 * (d + 3e14)) for d in (3.75e15, 4.0e15, 4.25e15, 4.5e15, 4.75e15, 5.45e15, 5.7e15,
                                                   7.3e15, 7.8e15, 8.4e15, 8.95e15, 6.2e15)]


def _wide_steps(k: int, knots, ladder, extra) -> dict[int, float]:
    """The steps of more than 5 % a 3Do table takes outside its three sparse
    stretches, as many as stated, at the first of WIDE_GAPS that fit."""
    (_, c1), (steps_, _, _, _, _), (_, _, late), other = D3.SPARSE[k]
    t = D3.TAIL[k][0]
    x = np.asarray(ladder)
    have = int(np.count_nonzero(x[c1 + 1:t + 1] / x[c1:t] > 1.05))
    need = steps_ + len(late) + other - have
    r = rules.REFERENCES[k]
    fixed = sorted([(p, v) for p, v, _ in knots] + [(float(j), v) for j, v in extra.items()])
    out = {}
    for lo, hi in WIDE_GAPS:
        if len(out) == 2 * need:
            break
        a, b = shapes.round_sig(r + lo, 7), shapes.round_sig(r + hi, 7)
        j = int(np.searchsorted(x, a))
        below = max((v for p, v in fixed if p < j), default=0.0)
        above = min((v for p, v in fixed if p > j + 1), default=math.inf)
        inside = [p for p, v in fixed if j - 1 <= p <= j + 2]
        if below * 1.001 < a and b * 1.001 < above and not inside and j + 1 < t and not 3.5e15 <= a < 3.7e15:
            out.update({j: a, j + 1: b})
            fixed = sorted(fixed + [(float(j), a), (float(j + 1), b)])
    assert len(out) == 2 * need, (k, need)
    return out


def _middle(k: int) -> dict[int, float]:
    """The middle sparse stretch of a 3Do table: its first step the narrowest
    stated, its last the widest, those between equal."""
    if k not in D3.SPARSE:
        return {}
    _, (steps_, first, last, f_lo, f_hi), _, _ = D3.SPARSE[k]
    a, b = D3.COLUMNS[k][first][0], D3.COLUMNS[k][last][0]

    def fits(v, f):
        return shapes.round_sig(v, 5) == f

    if steps_ == 2:
        lo = max(a * (f_lo - 5e-5), b / (f_hi + 5e-5))
        hi = min(a * (f_lo + 5e-5), b / (f_hi - 5e-5))
        x = shapes.round_sig((lo + hi) / 2, 7)
        assert fits(x / a, f_lo) and fits(b / x, f_hi)
        return {first + 1: x}
    printed = {j: v[0] for j, v in D3.COLUMNS[k].items() if first < j < last and v[0] is not None}
    x1 = printed.get(first + 1, shapes.round_sig(a * f_lo, 7))
    xl = printed.get(last - 1, shapes.round_sig(b / f_hi, 7))
    inner = (xl / x1) ** (1.0 / (steps_ - 2))
    out = {first + 1: x1, last - 1: xl}
    for i in range(1, steps_ - 2):
        out[first + 1 + i] = shapes.round_sig(x1 * inner ** i, 7)
    assert all(out[j] == v for j, v in printed.items())
    vals = [a] + [out[j] for j in range(first + 1, last)] + [b]
    r = [q / p for p, q in zip(vals, vals[1:])]
    assert fits(r[0], f_lo) and fits(r[-1], f_hi) and all(f_lo < q < f_hi for q in r[1:-1]), k
    return out


# The 5Do tables come as close as 1.5e-5 of their frequency, but the crowded
# stretch of 8d keeps no step under 5.6e10 (its shortest) and its group leaves
# no columns from 3.613288e15 to 3.647052e15: there its closest neighbours are
# at most 1.56e-5 of their frequency apart.
CLOSEST_5DO = {47: 1.56e-5}


def _closest_5do(k: int) -> tuple[float, float]:
    """The smallest relative step of a 5Do table between distinct frequencies: [lo, hi]."""
    return D5.CLOSEST - 5e-7, CLOSEST_5DO.get(k, D5.CLOSEST + 5e-7)


# The closest neighbours of a table: (smallest step over the frequency, where
# (s-1), the frequency difference in units of the 7th digit, or None for the
# 8-digit ratio alone). 3F and 5F state the smallest ratio to eight digits,
# 3Do a range of smallest steps, 5Do the smallest.
def _closest(k: int):
    if k in F3.SMALLEST_RATIO:
        return F3.SMALLEST_RATIO[k], (6.38e15, 6.55e15)
    if k in F5.SMALLEST_RATIO:
        lo, hi, _ = F5.CROWDED[k]
        return F5.SMALLEST_RATIO[k], (lo, hi)
    if k in D3.ENTRIES:
        return 1.0 + sum(D3.SMALLEST_STEP) / 2, (3.6e15, 3.7e15)
    return 1.0 + D5.CLOSEST, (3.6e15, 3.7e15)


def _floor(k: int) -> float:
    """No step between distinct free frequencies is narrower than this ratio."""
    ratio, _ = _closest(k)
    if k in D5.ENTRIES or k in F5.ENTRIES:
        # and no step in the crowded stretch shorter than its shortest
        first = (F5.CROWDED if k in F5.CROWDED else D5.CROWDED)[k][0]
        least = 1.0 + _shortest(k)[0] / first
        return max(least, 1.0 + D5.CLOSEST - 4e-7 if k in D5.ENTRIES else ratio + 2e-8)
    return ratio + (2e-8 if k in F3.SMALLEST_RATIO else -1e-6)


def _shortest(k: int) -> tuple[float, float]:
    """The shortest step between distinct frequencies of the crowded stretch
    of a quintet d or f table: the stated bounds (two digits)."""
    if k in D5.ENTRIES:
        return D5.CROWDED_SHORTEST
    v = SHORTEST_49 if k == 49 else F5.CROWDED_SHORTEST.get(k, F5.CROWDED_SHORTEST["others"])
    return (v, v) if isinstance(v, float) else v


# Entry 49 in detail: its smallest step between columns 58 and 240 (s-1).
SHORTEST_49 = float(re.search(r"smallest step ([\d.e]+)\)", F5.ENTRY_49_SPACING[3][2])[1])
# Entry 49 in detail: its last twenty steps, ten nearly even ones shrinking
# to the stated step, then ten wider ones.
END_49 = float(re.search(r"to ([\d.e]+), then ten wider", F5.ENTRY_49_SPACING[4][2])[1])
TOP_49 = float(re.search(r"up to ([\d.e]+)", F5.ENTRY_49_SPACING[4][2])[1])


def _end_49(x: dict[int, float], sets: list[np.ndarray]) -> dict[int, float]:
    """Entry 49 after its crowded stretch (x: its fixed columns): the first ten
    steps shrinking smoothly from the first step after the stretch to END_49,
    then ten wider steps, at the distances of `sets` where they can be."""
    n = N[49]
    a = _crowded_span(49)[1]
    b = a + 10
    d1, d10 = x[a + 1] - x[a], END_49
    total = x[b] - x[a + 1]

    def run(g: float) -> list[float]:
        return [d10 + (d1 - d10) * (g ** i - g ** 9) / (1 - g ** 9) for i in range(1, 10)]
    lo, hi = 1e-3, 1 - 1e-9                      # steps 2..10 as one smooth shrinking run
    for _ in range(200):
        g = 0.5 * (lo + hi)
        lo, hi = (g, hi) if sum(run(g)) < total else (lo, g)
    out, v = {}, x[a + 1]
    for i, d in enumerate(run(g)[:-1]):
        v += d
        out[a + 2 + i] = shapes.round_sig(v, 7)
    # the wider steps: through as many distances as keep each step above the
    # widest of the even run and below the last, stated one
    last = n - 2
    if last not in x:
        last_v = _step_below(x[n - 1], F5.NO_TAIL[49][0], 8)
    else:
        last_v = x[last]
    out[last] = last_v
    wmin, wmax = d1 * 1.01, (x[n - 1] - last_v) * 0.99
    pts = [x[b]] + sorted({shapes.round_sig(v, 7) for d in sets for v in d if x[b] + wmin <= v <= last_v - wmin})
    nu = np.asarray(pts)
    r_k = rules.REFERENCES[49]
    score = sum(_coincident(nu - r_k, np.sort(d) - r_k, nu).astype(int) for d in sets)

    def band(j: int, v: float) -> bool:          # each column in its band of frequencies
        return all((j < c) == (v < e) for c, e in _edges(49))

    def reach(u, v, k, j0=None):
        return k * wmin <= v - u <= k * wmax and (j0 is None or all(
            band(j0 + i, shapes.round_sig(u + (v - u) * i / k, 7)) for i in range(1, k)))
    best, back = {(b, 0): 0}, {}
    for j in range(b + 1, last):
        for i in range(1, len(pts)):
            if not band(j, pts[i]):
                continue
            came = [(c, st) for st, c in best.items() if st[0] < j and pts[st[1]] < pts[i]
                    and reach(pts[st[1]], pts[i], j - st[0], st[0])]
            if came:
                c, st = max(came)
                best[(j, i)], back[(j, i)] = c + int(score[i]), st
    end = max((c, st) for st, c in best.items() if reach(pts[st[1]], last_v, last - st[0], st[0]))[1]
    chosen = [(last, last_v)]
    while True:
        chosen.append((end[0], pts[end[1]]))
        if end not in back:
            break
        end = back[end]
    chosen.sort()
    for (j0, u), (j1, v) in zip(chosen, chosen[1:]):
        if j0 != b:
            out[j0] = u
        for j in range(j0 + 1, j1):
            out[j] = shapes.round_sig(u + (v - u) * (j - j0) / (j1 - j0), 7)
    return out


# Entry 49 in detail: its widening steps over columns 10 to 44, successive
# frequencies standing in ratios within the stated bounds.
WIDE_49 = F5.ENTRY_49_SPACING[1][:2]
RATIOS_49 = tuple(float(v) for v in re.search(r"ratios between ([\d.]+) and ([\d.]+)",
                                              F5.ENTRY_49_SPACING[1][2]).groups())


def _widening_49(built, movable: list[tuple[int, float, float]]) -> dict[int, dict[int, float]]:
    """Entry 49's columns strictly between columns 10 and 44, and those of 7f
    (entry 42) over the same distances, as {entry: {column: frequency}}.

    The stretch opens at the smallest stated ratio and closes at the largest;
    between them the columns run on geometric ladders through as many
    distances of the 5Do tables of n = 8 (and 7, for 7f) as keep every ratio
    within the bounds and every step wider than the one before (a search over
    the candidate distances, each state keeping its best counts for every
    last step). 7f takes the same distances one for one: it has two columns
    fewer there, so it passes over two columns near the bottom, where the
    offset of its reference keeps its own ratios within its coarse run."""
    a, b = WIDE_49
    lo, hi = RATIOS_49
    pins = _pins(49, 0)
    v_a, v_b = pins[a], pins[b]
    first = shapes.round_sig(v_a * lo, 7)          # the smallest ratio, at the first step
    last = shapes.round_sig(v_b / hi, 7)           # the largest, at the last
    r49 = rules.REFERENCES[49]

    def frame(k: int) -> np.ndarray:
        return np.sort(np.asarray(built[k]) - rules.REFERENCES[k] + r49)
    d8, d7, f6 = frame(QUINTET_D[49][0]), frame(QUINTET_D[42][0]), frame(FOLLOWS[42][0])

    def on(v: float, s: np.ndarray) -> bool:
        return _on(v, s - r49, r49)
    # 8d's free columns move onto this table's columns afterwards (`_onto_widening`):
    # points across their intervals count as its distances
    r8 = rules.REFERENCES[QUINTET_D[49][0]]
    across = [shapes.round_sig((u * (w / u) ** (t / 15)) - r8 + r49, 7) for _, u, w in movable for t in range(1, 15)]
    d8 = np.sort(np.concatenate([d8, across])) if across else d8
    cands = sorted({shapes.round_sig(v, 7) for s in (d8, d7) for v in s if first * lo < v < last / lo})
    pts = [first] + cands + [last]
    score = [0] + [2 * on(v, d8) + on(v, d7) - 3 * on(v, f6) for v in cands] + [0]
    inner = [(c, e) for c, e in _edges(49) if v_a < e < v_b]    # the band edges within the stretch

    def band_ok(j: int, v: float) -> bool:
        return all((j < c) == (v < e) for c, e in inner)
    g_lo, g_hi = math.log(lo) + 1e-5, math.log(hi) - 1e-5
    shift = rules.REFERENCES[42] - r49
    steps_lo, steps_hi = F5.COARSE_STEPS

    def pass_over(v: float) -> float:
        # the largest ratio of two 8f steps from v over which a 7f step stays in its coarse run
        return math.sqrt((steps_hi * 0.999 * (v + shift) - shift) / v)
    # state (column, point) -> [(score, last step, back)], the best score for each last step
    j_first, j_last = a + 1, b - 1
    front = {(j_first, 0): [(0, first - v_a, None)]}
    for j in range(j_first + 1, j_last + 1):
        for i in range(1, len(pts)):
            if (j == j_last) != (i == len(pts) - 1) or not band_ok(j, pts[i]):
                continue
            opts = []
            for (j0, i0), states in front.items():
                if j0 >= j or pts[i0] >= pts[i]:
                    continue
                g = math.log(pts[i] / pts[i0]) / (j - j0)
                if j0 < a + 4 and g > math.log(pass_over(pts[i0])):
                    continue
                # the ladder rises: only the columns beside an edge can fall on its wrong side
                if not g_lo <= g <= g_hi or not all(band_ok(j0 + t, pts[i0] * math.exp(g * t))
                                                    for c, _ in inner for t in (c - j0 - 1, c - j0)
                                                    if 0 < t < j - j0):
                    continue
                out_step, in_step = pts[i0] * math.expm1(g), pts[i] * -math.expm1(-g)
                opts += [(c + score[i], in_step, (j0, i0, n)) for n, (c, st, _) in enumerate(states)
                         if out_step > st * 1.0002]
            opts.sort(key=lambda o: (-o[0], o[1]))
            kept = []
            for o in opts:
                if not kept or o[1] < kept[-1][1]:
                    kept.append(o)
            if kept:
                front[(j, i)] = kept
    chosen, st = [(j_last, len(pts) - 1)], front[(j_last, len(pts) - 1)][0][2]
    while st is not None:
        chosen.append(st[:2])
        st = front[st[:2]][st[2]][2]
    chosen.reverse()
    x = {}
    for (j0, i0), (j1, i1) in zip(chosen, chosen[1:] + [(b, None)]):
        u, v = pts[i0], (pts[i1] if i1 is not None else v_b)
        if j0 != a:
            x[j0] = u
        for t in range(1, j1 - j0):
            x[j0 + t] = shapes.round_sig(u * (v / u) ** (t / (j1 - j0)), 7)
    # 7f: one column per column of 8f, passing over two near the bottom
    p42 = _pins(42, 0)
    top = F5.COARSE_END[42][0]                       # 7f's printed column after the stretch
    start = top - (b - a - 2)                        # 7f's column on 8f's column a
    inner = list(range(a + 1, b))
    for skip in itertools.combinations(inner[:8], 2):
        cols = [j for j in inner if j not in skip]
        y = [shapes.round_sig(v_a + shift, 7)] + [shapes.round_sig(x[j] + shift, 7) for j in cols] \
            + [p42[top]]
        if all(steps_lo <= q / p <= steps_hi for p, q in zip(y, y[1:])):
            break
    else:
        raise RuntimeError("O I entry 42: no columns over entry 49's widening steps")
    return {49: x, 42: dict(zip(range(start, top), y[:-1]))}


def _movable_8d(built) -> list[tuple[int, float, float]]:
    """The free columns of 8d 5Do's coarse run (neither printed nor at a
    distance of 7d), each with the interval its frequency may take between
    its neighbours within the coarse run's step bounds."""
    k = QUINTET_D[49][0]
    x = built[k]
    r_k = rules.REFERENCES[k]
    before = D5.SHARED_WITH[k][0]
    own = np.sort(np.asarray(built[before]) - rules.REFERENCES[before] + r_k)
    pins = _pins(k, 0)
    lo, hi = D5.COARSE_STEPS
    out = []
    for j in range(1, D5.COARSE_END[k][0]):
        if j in pins or _on(x[j], own - r_k, r_k):
            continue
        a, b = max(x[j - 1] * lo, x[j + 1] / hi), min(x[j - 1] * hi, x[j + 1] / lo)
        if a < b:
            out.append((j, a, b))
    return out


def _onto_widening(built, movable: list[tuple[int, float, float]], columns: dict[int, float]) -> list[float]:
    """Row 0 of 8d 5Do (the 5Do table of entry 49's n) with its free columns
    of the coarse run moved onto the ladder columns of entry 49's widening
    steps, at the same distances: its columns at the distances of 7d stay,
    and every step stays within the coarse run's bounds."""
    k = QUINTET_D[49][0]
    x = list(built[k])
    r_k, r49 = rules.REFERENCES[k], rules.REFERENCES[49]
    lo, hi = D5.COARSE_STEPS

    def on(v: float, s: np.ndarray) -> bool:
        return _on(v, s - r_k, r_k)
    targets = np.sort([shapes.round_sig(v - r49 + r_k, 7) for v in columns.values()])
    for j, a, b in movable:
        if on(x[j], targets):
            continue
        for v in sorted(targets[(targets >= a) & (targets <= b)], key=lambda v: abs(math.log(v / x[j]))):
            if lo <= v / x[j - 1] <= hi and lo <= x[j + 1] / v <= hi:
                x[j] = float(v)
                break
    return x


# Steps of the crowded stretch counted as long ones (s-1).
CROWDED_LONG = D5.CROWDED_STEP


def _pair(k: int, ladder: list[float], pins: dict[int, float]) -> dict[int, float]:
    """Two neighbouring columns at the table's smallest step: (X, X + D) units of
    the 7th digit whose ratio rounds to the stated one."""
    ratio, (lo, hi) = _closest(k)
    out = {}
    if k in F3.CLOSEST_PAIR:
        a, b = F3.CLOSEST_PAIR[k]
        j = int(np.searchsorted(np.asarray(ladder), a))
        out.update({j: a, j + 1: b})
    if k == 18:           # 5F 4f: its closest pair ends at the last column of the crowded stretch
        j = next(j for j, v in pins.items() if v == F5.CROWDED[k][1])
        u = shapes.unit7(pins[j])
        X = round(pins[j] / u - 59)
        out[j - 1] = X * u
        assert shapes.round_sig(pins[j] / out[j - 1], 8) == ratio
        return out
    # the pair's lower frequency is D units over the step: pick D, then the column there
    exact = k in F3.SMALLEST_RATIO or k in F5.SMALLEST_RATIO
    r_lo, r_hi = ((ratio - 1.0 - 4e-9, ratio - 1.0 + 4e-9) if exact else
                  (D3.SMALLEST_STEP if k in D3.ENTRIES else _closest_5do(k)))
    blocked = set(pins) | set(out)
    u = shapes.unit7(lo)
    mid = math.sqrt(lo * hi) / u
    tries = []
    # a quintet d or f table: the pair is also the crowded stretch's shortest step
    d_lo, d_hi = (math.ceil(_shortest(k)[0] / u), math.floor(_shortest(k)[1] / u)) \
        if k in D5.ENTRIES or k in F5.ENTRIES else (20, 129)
    for D in range(d_lo, d_hi + 1):
        x_lo, x_hi = math.ceil(D / r_hi), math.floor(D / r_lo)
        first, last = max(x_lo, math.ceil(lo / u)), min(x_hi, math.floor(hi / u))
        for X in range(first, last + 1, max(1, (last - first) // 40)):
            tries.append((abs(math.log(X / mid)), D, X))
    # first against a fixed column: its free neighbour below or above at the step
    own = _pins(k, 0)
    true_pins = {j: v for j, v in pins.items() if j in own}
    for j, v in sorted(true_pins.items()):
        if not lo <= v < hi:
            continue
        for nb, w in ((j - 1, v / ratio), (j + 1, v * ratio)):
            if nb in blocked or not 0 < nb < len(ladder) - 1:
                continue
            w = shapes.round_sig(w, 7)
            a, b = sorted((v, w))
            if exact and shapes.round_sig(b / a, 8) != ratio or not exact and not r_lo <= b / a - 1 <= r_hi:
                continue
            if not d_lo <= round((b - a) / u) <= d_hi:
                continue
            if (nb < j and ladder[nb - 1] * 1.00005 < w) or (nb > j and ladder[nb + 1] > w * 1.00005):
                out[nb] = float(w)
                return out
    for _, D, X in sorted(tries):
        a, b = X * u, (X + D) * u
        if exact and shapes.round_sig(b / a, 8) != ratio:
            continue
        j = int(np.searchsorted(np.asarray(ladder), a))
        if {j, j + 1} & blocked or not ladder[j - 1] * 1.00005 < a or not ladder[j + 2] > b * 1.00005:
            continue
        out.update({j: float(a), j + 1: float(b)})
        return out
    raise RuntimeError(f"O I entry {k}: no pair at the step {ratio}")


def _knots_and_ladder(k: int, extra: dict[int, float]):
    """The knots and the ladder of entry k through its fixed columns `extra`."""
    n = N[k]
    knots = _knots(k, _ladder(_knots(k, extra=extra), n), extra=extra)
    return knots, _ladder(knots, n)


def _row0(k: int, other: np.ndarray | None, refs=None, of=None, target=None, partner=None,
          built=None, widening=None) -> list[float]:
    """Row 0 of entry k; `built` holds the rows built before it, `widening`
    the columns of entry 49's widening steps (for 7f and 8f)."""
    n = N[k]
    pins = _pins(k, 0)
    knots = _knots(k, _ladder(_knots(k), n))
    ladder = _ladder(knots, n)
    extra = _middle(k)
    if extra:
        knots, ladder = _knots_and_ladder(k, extra)
    if k in D3.SPARSE:
        extra.update(_wide_steps(k, knots, ladder, extra))
        knots, ladder = _knots_and_ladder(k, extra)
    for mod in (D5, F5):               # the first distances above the reference
        for j, d in enumerate(mod.FIRST_DISTANCES.get(k, []) or _sparse_distances(k)):
            if j not in pins:
                extra[j] = shapes.round_sig(rules.REFERENCES[k] + d, 7)
    if k in F5.TAIL:                   # the step into the tail, to eight digits
        t, _, into = F5.TAIL[k]
        extra[t - 1] = _step_below(pins[t], into, 8)
    if extra:
        knots, ladder = _knots_and_ladder(k, extra)
    crowded = {j: v for j, v in _crowded(k).items() if j not in pins}
    if k in D5.ENTRIES:
        crowded.update(_late_pins(k, pins))
        crowded.update(_cluster(k, pins))
    if k in F5.ENTRIES:
        crowded.update(_cluster_5f(k)[0])
    table = F5 if k in F5.CROWDED else D5
    if k in table.CROWDED:             # the first step after the crowded stretch
        j = _crowded_span(k)[1]
        step = table.AFTER_CROWDED[k][1] or sum(D5.AFTER_FIRST_STEP) / 2
        if j + 1 not in pins:
            crowded[j + 1] = shapes.round_sig(table.CROWDED[k][1] + step, 7)
        if k == 18:                    # its widest step after the stretch: the one before the step into the tail
            t = F5.TAIL[k][0]
            crowded[t - 2] = _step_below(extra[t - 1], F5.AFTER_CROWDED[k][2], 5)
    if k in F3.PEAK_SPACING:           # the neighbours of the 3F peak, at the stated distance
        j, nu, _ = F3.MAXIMUM[k]
        d = F3.PEAK_SPACING[k]
        for i, v in ((j - 1, nu - d), (j + 1, nu + d)):
            if i not in pins:
                crowded[i] = shapes.round_sig(v, 7)
    if crowded:
        extra.update(crowded)
        knots, ladder = _knots_and_ladder(k, extra)
    for run in _printed_pairs(k):      # printed columns given by value: where the ladder reaches them
        j = _place(run, knots, ladder, {**pins, **extra})
        for i, (nu, sigma) in enumerate(run):
            extra[j + i] = nu
            if sigma is not None:
                VALUE_SIGMA.setdefault(k, {})[j + i] = sigma
        knots, ladder = _knots_and_ladder(k, extra)
    if k in F3.LARGEST_STEP:           # the widest step of a 3F table, between two stated frequencies
        a, b, _ = F3.LARGEST_STEP[k]
        j = next((j for j, v in pins.items() if v == a), None)
        j = int(np.searchsorted(np.asarray(ladder), a)) if j is None else j
        extra.update({j: a, j + 1: b})
        knots, ladder = _knots_and_ladder(k, extra)
    if k == 49:                        # its last twenty steps
        extra.update(_end_49({**extra, **pins}, [np.asarray(other) - refs[1] + refs[0], _shifted_5do(k, built)]))
    if widening is not None:           # entry 49's widening steps, 7f on its distances
        extra.update(widening[k])
    if widening is not None:
        knots, ladder = _knots_and_ladder(k, extra)
    extra.update(_pair(k, ladder, {**{math.ceil(p): v for p, v, c in knots if not c},
                                   **{math.floor(p): v for p, v, c in knots if not c}, **pins, **extra}))
    fixed = set(pins) | set(extra)
    knots = _knots(k, extra=extra)
    ladder = _ladder(knots, n)
    x = _round_row0(_ladder(_knots(k, ladder, extra=extra), n), fixed)
    if _crowded_span(k) and _long_steps(k, x) < LONG_STEPS[k][0]:
        # the long steps of the table before it, at the same distances, first
        same = []
        if other is not None and _crowded_span(FOLLOWS[k][0]):
            o = np.asarray(other)
            same = [float(o[i] - refs[1] + refs[0]) for i in _long_at(o, _crowded_span(FOLLOWS[k][0]))]
        extra.update(_gaps(k, x, fixed, _knots(k, ladder, every_edge=True, extra=extra),
                           LONG_STEPS[k][0] - _long_steps(k, x), same))
        fixed = set(pins) | set(extra)
        knots = _knots(k, extra=extra)
        ladder = _ladder(knots, n)
        x = _round_row0(_ladder(_knots(k, ladder, extra=extra), n), fixed)
    knots = _knots(k, ladder, every_edge=True, extra=extra)
    floor = _floor(k)
    if other is None:
        x = _polish(k, x, None, fixed, knots, keep=True) if k in D3.SPARSE else x
        return _against_5do(k, x, fixed, knots, floor, [], set(), built)
    r_k, r_o = refs
    shifted = np.sort(np.asarray(other) - r_o + r_k)
    windows = _guarded(k)
    gap = next((c for c in windows if "gap" in c), None)
    for first, last, lo, lo_open, hi, hi_open in _segments(knots, n):
        if first >= of:
            continue
        last = min(last, of - 1)
        m = last - first + 1
        cand = sorted({shapes.round_sig(v, 7) for v in shifted[(shifted > lo * 0.999) & (shifted < hi * 1.001)]})
        cand = [v for v in cand if _inside(v, lo * floor, True, hi / floor, True) and (lo_open or v >= lo)]
        thin = []
        for v in cand:                  # no two closer than the floor
            if not thin or v >= thin[-1] * floor:
                thin.append(v)
        cand = thin
        if not cand:
            continue
        if len(cand) >= m:
            vals = [cand[min(len(cand) - 1, int((i + 0.5) * len(cand) / m))] for i in range(m)]
        else:
            vals = list(cand)
            while len(vals) < m:        # split the widest gap (in log) with a column of the ladder
                ends = [lo] + vals + [hi]
                g = max(range(len(ends) - 1), key=lambda i: ends[i + 1] / ends[i])
                vals.insert(g, shapes.round_sig(math.sqrt(ends[g] * ends[g + 1]), 7))
        trial = list(x)
        trial[first:last + 1] = vals
        for j in range(first, last + 2):    # against a free neighbour across a band edge
            if trial[j] < trial[j - 1] * floor and j - 1 >= first and j <= last:
                mid = shapes.round_sig(math.sqrt(trial[j - 1] * trial[j + 1]), 7)
                if trial[j - 1] * floor <= mid <= trial[j + 1] / floor:
                    trial[j] = mid
            elif trial[j] < trial[j - 1] * floor and j == first and first - 1 not in fixed:
                mid = shapes.round_sig(math.sqrt(trial[j - 2] * trial[j]), 7)
                if trial[j - 2] * floor <= mid <= trial[j] / floor:
                    trial[j - 1] = mid
        local = [c for c in windows if c["span"][0] <= last + 1 and c["span"][1] >= first - 1]
        for _ in range(3):
            # a column breaking a step window goes back to the ladder
            bad = [j for j in range(first, last + 1) if not _windows_hold(local, trial, j)]
            if not bad:
                break
            for j in bad:
                trial[j] = x[j]
        ok = all(_windows_hold(local, trial, j) for j in range(first, last + 1))
        ok = ok and all(b >= a * floor for a, b in zip(trial[first - 1:last + 2], trial[first:last + 2]))
        if gap:                         # no farther from the count of long steps
            ok = ok and _off(gap, trial) <= _off(gap, x)
        if ok:
            x = trial
    quintet_d = [_shifted_5do(k, built)] if k in QUINTET_D else []
    if partner is not None:
        fixed |= _share(k, x, partner, fixed, knots, floor, [shifted] + quintet_d)
    avoid = set(partner) if partner is not None else set()
    x = _tune(k, x, shifted, of, target, fixed, knots, floor, avoid, prefer=quintet_d)
    if k in D3.SPARSE:
        x = _polish(k, x, shifted, fixed, knots, keep=False)
        x = _tune(k, x, shifted, of, target, fixed, knots, floor, avoid)
        x = _polish(k, x, shifted, fixed, knots, keep=True)
    return _against_5do(k, x, fixed, knots, floor, [shifted], avoid, built)


def _against_5do(k, x, fixed, knots, floor, keep, avoid, built) -> list[float]:
    """A 5F table after its own series: as many columns before its tail at
    distances of the 5Do table of the same n as stated, each move keeping
    whether the column coincides with the table before it in its series."""
    if k not in QUINTET_D:
        return x
    shifted = _shifted_5do(k, built)
    target = QUINTET_D[k][1]
    # the next 5F table meets both this one's distances and those of the next 5Do table
    d5 = D5.ENTRIES[D5.ENTRIES.index(QUINTET_D[k][0]) + 1:][:1]
    r_k = rules.REFERENCES[k]
    prefer = [np.sort(np.asarray(built[d]) - rules.REFERENCES[d] + r_k) for d in d5]
    accept = None if k in F5.QUINTET_D_COINCIDENT else QUINTET_D_RANGE
    of = _before_tail(k)
    x = _tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep, (0, of), prefer)
    if prefer and (not accept or accept[0] <= int(_count(x, shifted, of, r_k).sum()) <= accept[1]):
        # free columns onto the next 5Do table's distances where that keeps every count
        x = _tune(k, x, prefer[0], of, of, fixed, knots, floor, avoid, list(keep) + [shifted], (0, of))
    for _ in range(20 if keep else 0):
        got = int(_count(x, shifted, of, r_k).sum())
        own = keep[0]
        if got == target:
            break
        # short of the count: a few columns move onto these distances even off
        # the series' own, which other free columns then take up again
        step = got + max(1, (target - got) // 3) if got < target else target
        x = _tune(k, x, shifted, of, step, fixed, knots, floor, avoid, (), (0, of), prefer)
        x = _tune(k, x, own, of, FOLLOWS[k][1], fixed, knots, floor, avoid, [shifted], (0, of))
        x = _tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep, (0, of), prefer)
    if keep:
        x = _tune(k, x, keep[0], of, FOLLOWS[k][1], fixed, knots, floor, avoid, [shifted])
    return _tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep, accept, prefer)


def _polish(k, x, shifted, fixed, knots, keep: bool) -> list[float]:
    """A 3Do table after its coinciding columns are set: the stated count of
    steps of more than 5 % and the share of fine steps, each met by moving
    free columns that keep whether they coincide, their band and windows."""
    (_, c1), (steps_, _, _, _, _), (_, _, late), other = D3.SPARSE[k]
    t = D3.TAIL[k][0]
    r_k = rules.REFERENCES[k]
    windows = _guarded(k)
    edges = [v for p, v, c in knots if not c]
    lo_share, hi_share, below = D3.FINE_SHARE
    free = [j for j in range(c1 + 2, t - 1) if j not in fixed]

    shifted_d = None if shifted is None else shifted - r_k

    def hit(v):
        return shifted_d is not None and _on(v, shifted_d, r_k)

    def move(j, v) -> bool:
        v = shapes.round_sig(v, 7)
        if not x[j - 1] * (1 + 6.3e-6) < v < x[j + 1] / (1 + 6.3e-6) or (keep and hit(v) != hit(x[j])):
            return False
        if any(min(v, x[j]) < e <= max(v, x[j]) for e in edges):
            return False
        old = x[j]
        x[j] = v
        if not _windows_hold(windows, x, j, old=old):
            x[j] = old
            return False
        return True

    def wide(j):
        return x[j + 1] / x[j] > 1.05

    excess = sum(wide(j) for j in range(c1, t)) - (steps_ + len(late) + other)
    for j in free:
        if excess <= 0:
            break
        if (wide(j - 1) or wide(j)) and x[j + 1] / x[j - 1] < 1.05 ** 2 and move(j, math.sqrt(x[j - 1] * x[j + 1])):
            excess = sum(wide(i) for i in range(c1, t)) - (steps_ + len(late) + other)
    steps = [(j, x[j + 1] / x[j] - 1) for j in range(0, t) if x[j + 1] != x[j]]
    fine = sum(d < below for _, d in steps)
    want = min(max(fine, math.ceil(len(steps) * lo_share) + 3), math.floor(len(steps) * hi_share) - 3)
    for j in free:
        if fine == want:
            break
        a, b = x[j] / x[j - 1] - 1, x[j + 1] / x[j] - 1
        span = x[j + 1] / x[j - 1]
        if fine < want and a >= below and b >= below and span > (1 + below) * 1.0013:
            if move(j, x[j - 1] * 1.0012) and x[j + 1] / x[j] - 1 >= below and not wide(j):
                fine += 1
        elif fine > want and a < below and b < below and span > (1 + below) * 1.0001:
            if move(j, x[j - 1] * (1 + below) * 1.00002) and x[j + 1] / x[j] - 1 < below:
                fine -= 1
    return x


def _share(k, x, partner, fixed, knots, floor, prefer=()) -> set[int]:
    """Give entry k exactly as many frequencies of its 3F partner as stated:
    free columns set onto (or moved off) the partner's frequencies, those at
    a distance of a set in `prefer` first (so they count among its
    coinciding columns)."""
    r_k = rules.REFERENCES[k]
    windows = _guarded(k)
    prefer_d = [s - r_k for s in prefer]

    def misses(v) -> int:
        return sum(not _on(v, d, r_k) for d in prefer_d)

    f3 = F3.ENTRIES[F5.ENTRIES.index(k)]
    want = F3.COMMON_WITH_5F[f3]
    lo_nu, hi_nu = F3.COMMON_50_49_RANGE if want > 1 else (3.3e15, 3.8e15)
    have = set(partner)
    edges = [v for p, v, c in knots if not c]
    n = len(x)
    free = [j for j in range(1, n - 1) if j not in fixed]
    common = [j for j in range(n) if x[j] in have]
    got = len({x[j] for j in common})
    placed = set()
    for j in [j for j in common if j in free]:
        if got <= want:
            break
        for d in (3, -3, 7, -7):
            v = x[j] + d * shapes.unit7(x[j])
            if x[j - 1] * floor <= v <= x[j + 1] / floor and v not in have:
                x[j] = v
                got -= 1
                break
    cands = [j for j in free if lo_nu <= x[j] <= hi_nu and x[j] not in have]
    part = np.asarray(sorted(have))
    step = max(1, len(cands) // max(1, want - got + 1))
    for j in cands[::step] + cands:
        if got >= want:
            break
        i0, i1 = np.searchsorted(part, [x[j - 1] * floor, x[j + 1] / floor])
        for v in sorted(part[max(0, i0 - 1):i1 + 1], key=lambda v: (misses(v), abs(v - x[j]))):
            if (x[j - 1] * floor <= v <= x[j + 1] / floor and not any(min(v, x[j]) < e <= max(v, x[j]) for e in edges)
                    and j not in placed):
                old, x[j] = x[j], float(v)
                if not _windows_hold(windows, x, j, old=old):
                    x[j] = old
                    continue
                placed.add(j)
                got += 1
                break
    if got != want:
        raise RuntimeError(f"O I entry {k}: {got} frequencies shared with entry {f3}, not {want}")
    return placed | {j for j in free if x[j] in have}


def _count(x, shifted, of, r_k):
    nu = np.asarray(x[:of])
    return _coincident(nu - r_k, shifted - r_k, nu)


def _windows_hold(windows, x, j, before=None, old=None) -> bool:
    """Whether the step windows over column j hold after it moved (from `old`:
    then also as many steps of at least a window's "gap" as before)."""
    for c in windows:
        first, last = c["span"]
        if not first <= j <= last:
            continue
        if "gap" in c:
            if old is not None:
                x[j], was = old, x[j]
                off = _off(c, x)
                x[j] = was
                if _off(c, x) > off:
                    return False
            continue
        if "wide" in c:
            if before is not None and sum(x[i] / x[i - 1] > c["wide"] for i in (j, j + 1)) != before:
                return False
            continue
        if "min_step" in c:
            if any(first < i <= last and x[i] - x[i - 1] < c["min_step"] for i in (j, j + 1)):
                return False
            continue
        for i in (j, j + 1):
            if first < i <= last and not c.get("min", 0.0) <= x[i] / x[i - 1] <= c.get("max", math.inf):
                return False
    return True


def _guarded(k: int) -> list[dict]:
    """The step windows a moved column of entry k keeps: its stated ones and,
    after the crowded stretch of a 5F table, no step beyond the widest stated."""
    windows = list(_window_rules(k))
    if k in F5.AFTER_CROWDED:
        after, _, widest = F5.AFTER_CROWDED[k]
        windows.append({"span": [N[k] - 1 - after, N[k] - 1], "max": widest + 5e-5})
    if _crowded_span(k):       # the long steps of the crowded stretch in their stated count
        first, last = _crowded_span(k)
        windows.append({"span": [first, last], "gap": CROWDED_LONG, "count": LONG_STEPS[k]})
        # and only long steps after it (and before it, from the 5Do cluster)
        windows.append({"span": [last, N[k] - 1], "min_step": CROWDED_LONG})
        if k in D5.CROWDED:
            windows.append({"span": [D5.COARSE_END[k][0], first - 1], "min_step": CROWDED_LONG})
    return windows


def _off(c: dict, x) -> int:
    """How far the count of steps of at least c["gap"] over c["span"] lies
    outside c["count"] [lo, hi]."""
    first, last = c["span"]
    n = int(np.count_nonzero(np.diff(np.asarray(x[first:last + 1])) >= c["gap"]))
    lo, hi = c["count"]
    return max(lo - n, n - hi, 0)


def _crowded_span(k: int):
    """The first and last column of the crowded stretch of a quintet d or f table."""
    table, mod = (F5.CROWDED, F5) if k in F5.CROWDED else (D5.CROWDED, D5)
    if k not in table:
        return None
    j = N[k] - 1 - mod.AFTER_CROWDED[k][0]
    return j - table[k][2] + 1, j


# The long steps of each crowded stretch: all but 8 or 9 of the 5Do steps are
# shorter than 1e13 s-1, all but 3 to 6 of the 5F ones.
LONG_STEPS = {**{k: (8, 9) for k in D5.CROWDED}, **{k: (3, 6) for k in F5.CROWDED}}
# A long step opened between two resonance clusters (s-1).
GAP = 1.02e13


def _gaps(k: int, x, fixed, knots, need: int, same=()) -> dict[int, float]:
    """Two columns a long step apart in `need` free runs of the crowded
    stretch: first where a long step of the table before it begins (`same`,
    at the same distance), then in the runs that keep the widest steps beside
    them (a run ends at a fixed column or a band edge)."""
    first, last = _crowded_span(k)
    edges = sorted(p for p, _, c in knots if not c)
    fixed = set(fixed)
    out = {}
    for v in same:
        if len(out) == 2 * need:
            break
        a = shapes.round_sig(v, 7)
        b = shapes.round_sig(a + GAP, 7)
        j = int(np.searchsorted(np.asarray(x), a))
        if not first < j < last - 1 or {j - 1, j, j + 1, j + 2} & fixed or any(j - 1 < e < j + 2 for e in edges):
            continue
        # room on either side up to the next fixed column or band edge
        left = max([i for i in fixed if i < j] + [math.ceil(e) - 1 for e in edges if e < j], default=first)
        right = min([i for i in fixed if i > j + 1] + [math.floor(e) + 1 for e in edges if e > j + 1], default=last)
        lx, rx = {**dict(enumerate(x)), **out}[left], {**dict(enumerate(x)), **out}[right]
        if (a - lx) / (j - left) < 3e11 or (rx - b) / (right - j - 1) < 3e11 or x[j - 1] >= a or b >= rx:
            continue
        out.update({j: a, j + 1: b})
        fixed |= {j, j + 1}
    for _ in range(need - len(out) // 2):
        runs, j = [], first + 1
        while j < last:
            if j in fixed:
                j += 1
                continue
            i = j
            while i + 1 < last and i + 1 not in fixed and not any(i < e < i + 1 for e in edges):
                i += 1
            runs.append((j, i))
            j = i + 1
        lo_x = {**{j: x[j] for j in range(len(x))}, **out}
        best = max((r for r in runs if r[1] - r[0] >= 1),
                   key=lambda r: (lo_x[r[1] + 1] - lo_x[r[0] - 1] - GAP) / (r[1] - r[0] + 1))
        a0, a1 = best
        m = a1 - a0 + 1
        length = lo_x[a1 + 1] - lo_x[a0 - 1]
        j = a0 + (m - 2) // 2
        a = shapes.round_sig(lo_x[a0 - 1] + (length - GAP) * (j - a0 + 1) / m, 7)
        out.update({j: a, j + 1: shapes.round_sig(a + GAP, 7)})
        fixed |= {j, j + 1}
    return out


def _long_at(x, span) -> np.ndarray:
    """The columns that open a step of at least CROWDED_LONG within span."""
    first, last = span
    return np.flatnonzero(np.diff(np.asarray(x[first:last + 1])) >= CROWDED_LONG) + first


def _long_steps(k: int, x) -> int:
    """The steps of the crowded stretch of at least CROWDED_LONG."""
    return len(_long_at(x, _crowded_span(k)))


def _tune(k, x, shifted, of, target, fixed, knots, floor, avoid, keep=(), accept=None, prefer=()) -> list[float]:
    """Move free coinciding columns off the distances (or onto them) until
    exactly `target` of the first `of` columns coincide (or, short of it, a
    count within `accept`); a move keeps whether the column coincides with
    each of the distance sets in `keep`, and favours the distances of the
    sets in `prefer` (moving onto them, keeping the columns on them)."""
    r_k = rules.REFERENCES[k]
    keep_d, prefer_d, shifted_d = [s - r_k for s in keep], [s - r_k for s in prefer], shifted - r_k

    def kept(v, old) -> bool:
        return all(_on(v, d, r_k) == _on(old, d, r_k) for d in keep_d)

    def misses(v) -> int:
        return sum(not _on(v, d, r_k) for d in prefer_d)
    windows = _guarded(k)
    if k in D3.SPARSE:        # no step of more than 5 % made or lost
        windows.append({"span": [1, of], "wide": 1.05})
    hit = _count(x, shifted, of, r_k)
    got = int(hit.sum())
    free = [j for j in range(1, of) if j not in fixed]
    edges = [v for p, v, c in knots if not c]
    if got > target:
        cands = [j for j in free if hit[j]]
        spare = [j for j in cands if misses(x[j])]      # off the favoured distances first
        cands = spare if len(spare) >= got - target else cands
        step = len(cands) / (got - target)
        order = [cands[int(i * step)] for i in range(got - target)]
        order += [j for j in cands if j not in order]
        for j in order:
            if got == target:
                break
            for f in (0.5, 0.3, 0.7, 0.15, 0.85):
                lo, hi = x[j - 1], x[j + 1]
                for nb in (hi, lo):
                    v = shapes.round_sig(x[j] * (nb / x[j]) ** f, 7)
                    if not (lo * floor <= v <= hi / floor) or v in avoid or any(
                            min(v, x[j]) < e <= max(v, x[j]) for e in edges):
                        continue
                    if _on(v, shifted_d, r_k) or not kept(v, x[j]):
                        continue
                    old = x[j]
                    wide = sum(x[i] / x[i - 1] > 1.05 for i in (j, j + 1))
                    x[j] = v
                    if not _windows_hold(windows, x, j, wide, old):
                        x[j] = old
                        continue
                    got -= 1
                    break
                else:
                    continue
                break
    elif got < target:
        cands = [j for j in free if not hit[j]]
        for j in cands:
            if got == target:
                break
            lo, hi = x[j - 1], x[j + 1]
            i0, i1 = np.searchsorted(shifted, [lo * floor, hi / floor])
            for v in sorted(shifted[max(0, i0 - 1):i1 + 1], key=lambda v: (misses(v), abs(v - x[j]))):
                v = shapes.round_sig(v, 7)
                if (lo * floor <= v <= hi / floor and v not in avoid and kept(v, x[j])
                        and not any(min(v, x[j]) < e <= max(v, x[j]) for e in edges)):
                    old = x[j]
                    wide = sum(x[i] / x[i - 1] > 1.05 for i in (j, j + 1))
                    x[j] = v
                    if not _windows_hold(windows, x, j, wide, old):
                        x[j] = old
                        continue
                    got += 1
                    break
    if got != target and not (accept and accept[0] <= got <= accept[1]):
        raise RuntimeError(f"O I entry {k}: {got} coinciding columns, not {target}")
    return x


def _shifted_5do(k: int, built) -> np.ndarray:
    """The frequencies of the 5Do table of the same n as a 5F table, at their
    distances above the 5F table's reference."""
    d5 = QUINTET_D[k][0]
    return np.sort(np.asarray(built[d5]) - rules.REFERENCES[d5] + rules.REFERENCES[k])


def _before_tail(k: int) -> int:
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


@functools.cache
def rows0() -> dict[int, list[float]]:
    """Row 0 of every entry: as the series lay it, with the crowded stretches
    of the 5F, 5Do and 8f 3F tables then laid together (`_o_i_sigma_joint`)."""
    return joint.relaid(laid_rows0())


@functools.cache
def laid_rows0() -> dict[int, list[float]]:
    """Row 0 of every entry as the series lay it, each table after the one it follows."""
    out, widening = {}, None
    for k in BUILD_ORDER:
        if k == FOLLOWS[49][0]:        # before 7f: entry 49's widening steps, and 8d 5Do onto them
            movable = _movable_8d(out)
            widening = _widening_49(out, movable)
            out[QUINTET_D[49][0]] = _onto_widening(out, movable, widening[49])
        if k in FOLLOWS:
            other, target, of = FOLLOWS[k]
            partner = out[F3.ENTRIES[F5.ENTRIES.index(k)]] if k in F5.ENTRIES else None
            out[k] = _row0(k, np.asarray(out[other]), (rules.REFERENCES[k], rules.REFERENCES[other]), of, target,
                           partner, out, widening if k in (49, FOLLOWS[49][0]) else None)
        else:
            out[k] = _row0(k, None, built=out)
    return out


def _u4(v: float) -> float:
    return 10.0 ** (math.floor(math.log10(v)) - 3)


def _below(v: float) -> float:
    return shapes.round_sig(v - _u4(v) * (0.1 if shapes.round_sig(v, 1) == v and str(v)[0] == "1" else 1.0), 4)


def _above(v: float) -> float:
    return shapes.round_sig(v + _u4(v), 4)


def _orders(k: int) -> list[tuple[int, int, str]]:
    out = []
    for c in _own_rules():
        a = _at(c)
        if c["kind"] == "order" and a and a[:2] == (k, 1):
            out += [tuple(o) for o in c["orders"]]
    return out


def _extreme(k: int, key: str):
    for c in _own_rules():
        a = _at(c)
        if c["kind"] == "range" and a and a[:2] == (k, 1) and f"{key}_at" in c:
            return c[f"{key}_at"][0][0], c[key]
    return None


def _printed_pairs(k: int) -> list[list[tuple[float, float | None]]]:
    """Printed columns given by value, not by index: runs of neighbouring
    columns [(frequency, cross section or None), ...]."""
    out = []
    if k in D5.CLUSTER_MAXIMUM:
        out.append([D5.CLUSTER_MAXIMUM[k]])
    for table in (F5.CLUSTER_PEAK, F5.CROWDED_PEAK):
        if k in table:
            out.append(list(table[k]))
    if k in F5.WIDE_STEP:
        out.append([(F5.WIDE_STEP[k][1], None)])
    stood = _pins(k, 0)
    have = set(stood.values())
    return [run for run in out if not all(nu in have for nu, _ in run)]


def _place(run, knots, ladder, taken) -> int:
    """The first column of a run of printed neighbours given by value: where
    one of them already stands, else nearest where the ladder reaches it among
    the columns that keep row 0 in order with every fixed value and band edge."""
    for i, (nu, _) in enumerate(run):
        at = [j for j, v in taken.items() if v == nu]
        if at:
            return at[0] - i
    lo, hi = run[0][0], run[-1][0]
    m = len(run)

    def fits(j):
        if any(i in taken for i in range(j, j + m)):
            return False
        for p, v, _ in knots:
            if j - 0.5 <= p <= j + m - 1:
                return False
            if p < j and not (v < lo or (v == lo and p != int(p))):
                return False
            if p > j + m - 1 and not v > hi:
                return False
        return all(not (j <= i < j + m) for i in taken) and \
            all((v < lo) if i < j else (v > hi) for i, v in taken.items() if not j <= i < j + m)

    start = int(np.searchsorted(np.asarray(ladder), lo))
    for d in range(len(ladder)):
        for j in (start + d, start - d):
            if 1 <= j <= len(ladder) - m - 1 and fits(j):
                return j
    raise RuntimeError(f"no place for the printed columns {run}")


# The sparse starts that run through the shared distances (tables/printed
# o_i_sigma_vs_nu_K.SHARED_DISTANCES, by index) from their first column: 6d
# from the second skipping 4.1832e13, 5.7044e13 and 7.1819e13, 7d from the
# third skipping 6.4485e13 and 7.9049e13, 8d from the fourth to 7.1819e13;
# 6f from the second to 5.7044e13, skipping 6.4485e13; 7f and 8f from the
# third and fourth without a gap. Each run goes as far as the coarse steps
# (1.060 or 1.053 at least) allow.
SPARSE_DISTANCES = {32: [1, 2, 3, 4, 5, 7, 9, 11], 40: [2, 3, 4, 5, 6, 7, 8, 10, 12],
                    47: [3, 4, 5, 6, 7, 8, 9, 10], 34: [1, 2, 3, 4, 5, 6, 7, 8, 10],
                    42: [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13], 49: [3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]}


def _sparse_distances(k: int) -> list[float]:
    return [L.SHARED_DISTANCES[i] for i in SPARSE_DISTANCES.get(k, [])]


def _late(k: int) -> int:
    """The late column of a 5Do table: the one before its printed column in
    the first of the ranges that follow it, else three before its tail."""
    lo, hi = D5.LATE_NEXT[0]
    at = [j for j, (nu, _) in D5.COLUMNS[k].items() if nu is not None and lo <= nu <= hi]
    return at[0] - 1 if at else D5.TAIL[k][0] - 3


def _late_pins(k: int, pins) -> dict[int, float]:
    """The late column of a 5Do table, the one after it and the two before:
    a short step into it between long ones."""
    L = _late(k)
    (s_lo, s_hi), (l_lo, l_hi) = D5.LATE_STEPS
    out = {}
    long_, short = (l_lo + l_hi) / 2, (s_lo + s_hi) / 2
    late = pins.get(L) or shapes.round_sig(pins[L + 2] / long_ ** 2, 7)
    out[L] = late
    out[L + 1] = pins.get(L + 1) or shapes.round_sig(late * long_, 7)
    out[L - 1] = pins.get(L - 1) or shapes.round_sig(late / short, 7)
    out[L - 2] = pins.get(L - 2) or shapes.round_sig(out[L - 1] / long_, 7)
    return {j: v for j, v in out.items() if j not in pins}


def _cluster(k: int, pins) -> dict[int, float]:
    """The cluster of a 5Do table: seven to ten columns from the last of its
    coarse run, evenly apart (within the stated spacing) through its small
    local maximum; as few as leave the columns after it below 3.0e15 s-1
    steps of 1.2e13 s-1 or more. The column before the crowded stretch lies
    6.5e12 s-1 below its first."""
    c, _ = D5.COARSE_END[k]
    start = c + 1 if c + 1 in pins else c
    nu0, top = pins[start], D5.CLUSTER_MAXIMUM[k][0]
    lo, hi = D5.CLUSTER[1]
    edge, below = D5.BAND_EDGES[0], D5.BANDS[k][0]    # the columns below the first band edge
    (m_lo, m_hi) = D5.CLUSTER[0]
    for m in range(m_lo, m_hi + 1):
        q = max(1, round((top - nu0) / 1.75e13))
        while q < m and (top - nu0) / q > hi:
            q += 1
        for q in range(q, m):
            s = (top - nu0) / q
            end = nu0 + (c + m - 1 - start) * s
            left = below - (c + m)    # columns after the cluster below the edge
            if lo <= s <= hi and end < edge and (left == 0 or (edge - end) / left >= 1.2e13):
                out = {start + i: shapes.round_sig(nu0 + i * s, 7) for i in range(1, c + m - start)
                       if start + i not in pins}
                first = _crowded_span(k)[0]
                out[first - 1] = shapes.round_sig(D5.CROWDED[k][0] - BEFORE_CROWDED, 7)
                return out
    raise RuntimeError(f"O I entry {k}: no cluster below {edge:.1e}")


# The step into the first column of a 5Do crowded stretch (s-1).
BEFORE_CROWDED = 6.5e12


# The cluster of a 5F table: its steps shrink from the widest stated (6.438e12
# in 8f) to the peak, take 6.095e12 from the peak to the deep minimum, and
# shrink in three more steps to its last column; 7f takes one step of
# 1.195e13 where the others take two. Then steps of 1.148e13 and 2.74e13 and
# the wide step to its stated end.
CLUSTER_5F_FIRST = {49: float(re.search(r"even steps from ([\d.e]+) to", F5.ENTRY_49_SPACING[2][2])[1])}
CLUSTER_5F_DOUBLE = {42: 1.195e13}
CLUSTER_5F_AFTER = (1.148e13, 2.74e13)
# 8f takes two narrowing steps from its coarse run to the cluster, the others three.
CLUSTER_5F_LEAD = {49: 2}


@functools.cache
def _cluster_5f(k: int) -> tuple[dict[int, float], int, int]:
    """Row 0 of a 5F table from its coarse run's last column to the end of
    its wide step: the narrowing steps, the cluster through its printed peak
    and deep minimum, and the steps after it. The cluster holds four columns
    before its peak where the band below 3.0e15 leaves room, else three.
    Returns (the columns not printed, the cluster's first column, its columns)."""
    pins = _pins(k, 0)
    c, _ = F5.COARSE_END[k]
    (peak, _), (dip, _) = F5.CLUSTER_PEAK[k]
    wide, W = F5.WIDE_STEP[k]
    lo, hi = F5.CLUSTER_SPACING
    lead = CLUSTER_5F_LEAD.get(k, 3)
    last = W - wide - sum(CLUSTER_5F_AFTER)
    span = (last - dip) / 3               # three shrinking steps after the dip
    after = [span + (span - lo), span, lo] if k in CLUSTER_5F_FIRST else [span + 0.04e12, span, span - 0.04e12]
    edge, below = F5.BAND_EDGES[0], F5.BANDS[k][0]
    for q in (4, 3):
        top = CLUSTER_5F_FIRST.get(k, hi)
        steps = [top - i * (top - 6.15e12) / (q - 1) for i in range(q)]
        if k in CLUSTER_5F_DOUBLE:       # its first two steps as one
            if q != 4:
                continue
            steps = [CLUSTER_5F_DOUBLE[k]] + steps[2:]
        start = peak - sum(steps)
        cols = [start]
        for d in steps[:-1]:
            cols.append(cols[-1] + d)
        cols += [peak, dip]
        for d in after:
            cols.append(cols[-1] + d)
        cols += [cols[-1] + CLUSTER_5F_AFTER[0], W - wide, W]
        p0 = c + 1 if c + 1 in pins else c   # a printed column after the coarse run starts the narrowing steps
        lead_ = lead - (p0 - c)
        x0 = pins[p0]
        # narrowing steps from x0 to the cluster, each a factor g of the one before
        for g in np.linspace(0.95, 0.5, 91):
            w = [g ** i for i in range(lead_)]
            d = [(start - x0) * wi / sum(w) for wi in w]
            pre = [x0]
            for di in d[:-1]:
                pre.append(pre[-1] + di)
            vals = pre[1:] + cols
            if (p0 + 1 + sum(v < edge for v in vals) == below and d[-1] > steps[0]
                    and (p0 == c or d[0] < pins[p0] - pins[c])):
                break
        else:
            continue
        out = {p0 + 1 + i: shapes.round_sig(v, 7) for i, v in enumerate(vals)}
        # then narrowing steps of 1e13 or more, the last one into the crowded stretch shorter
        w_col, f_col = max(out), _crowded_span(k)[0]
        span_, n_ = F5.CROWDED[k][0] - W, f_col - w_col
        for g in np.linspace(0.95, 0.3, 131):
            d = [g ** i for i in range(n_)]
            d = [span_ * di / sum(d) for di in d]
            if d[-1] < CROWDED_LONG <= d[-2] * 0.999 and d[0] < wide:
                break
        else:
            raise RuntimeError(f"O I entry {k}: no narrowing steps into the crowded stretch")
        for i in range(1, n_):
            out[w_col + i] = shapes.round_sig(W + sum(d[:i]), 7)
        assert all(pins[j] == v for j, v in out.items() if j in pins), k
        first = c + lead
        return {j: v for j, v in out.items() if j not in pins}, first, len(steps) + 5
    raise RuntimeError(f"O I entry {k}: no cluster meets its band")


def _crowded(k: int) -> dict[int, float]:
    """The first and last column of the crowded stretch of a quintet d or f
    table, at their stated frequencies."""
    span = _crowded_span(k)
    if span is None:
        return {}
    first, last, _ = (F5.CROWDED if k in F5.CROWDED else D5.CROWDED)[k]
    return {span[1]: last, span[0]: first}


# Cross sections of the printed columns given by value, at the columns the
# frequency ladder gives them (filled as row 0 is built).
VALUE_SIGMA: dict[int, dict[int, float]] = {}
# Pinned cross sections that are resonance peaks or window dips, not the background.
PEAKS = {49: F5.ENTRY_49_PEAKS + F5.ENTRY_49_DEEP + [160, 205], 13: [464] + list(range(596, 601))}
# Where the autoionizing resonances crowd (s-1): converging on the O II 2Do and 2Po limits.
CROWDED = (2.9e15, 4.1e15)


def _row1(k: int, x: list[float]) -> list[float]:
    n = N[k]
    nu = np.asarray(x)
    pins = {**_pins(k, 1), **VALUE_SIGMA.get(k, {})}
    top, bottom = _extreme(k, "max"), _extreme(k, "min")
    skip = (set(PEAKS.get(k, [])) | {top[0]} | ({bottom[0]} if bottom and bottom[0] != n - 1 else set())
            | set(VALUE_SIGMA.get(k, {})))
    anchors = [(j, v) for j, v in pins.items() if j not in skip]
    lx = np.log(nu)
    aj = [j for j, _ in anchors]
    ax, ay = np.log([nu[j] for j in aj]), np.log([v for _, v in anchors])
    # several anchors may share a frequency (the flat steps): keep the mean of their logs
    ux, inv = np.unique(ax, return_inverse=True)
    uy = np.array([ay[inv == i].mean() for i in range(ux.size)])
    back = np.exp(np.interp(lx, ux, uy))
    ordered = np.zeros(n, bool)
    for first, last, _ in _orders(k):
        ordered[first:last + 1] = True
    if k in tails.TAILS:
        ordered[tails.TAILS[k][0]:] = True
    r = rng.stream(f"o_i.sigma_vs_nu_K.{k}")
    if k == 49:             # its peaks are stated one by one: no others on the background
        ordered[:] = True
    mod = np.ones(n)
    crowd = np.flatnonzero((nu >= CROWDED[0]) & (nu < CROWDED[1]) & ~ordered)
    others = np.flatnonzero(~((nu >= CROWDED[0]) & (nu < CROWDED[1])) & ~ordered)
    for group, count, amp in ((crowd, max(1, crowd.size // 6), (0.3, 30.0)),
                              (others, max(1, others.size // 12), (0.05, 1.5))):
        if group.size == 0:
            continue
        for _ in range(count):
            j = int(group[r.randrange(group.size)])
            spacing = max(abs(nu[min(j + 1, n - 1)] - nu[j]), abs(nu[j] - nu[max(j - 1, 0)]), 1.0)
            w = spacing * r.uniform(0.4, 1.5)
            a = math.exp(r.uniform(math.log(amp[0]), math.log(amp[1])))
            mod += a / (1.0 + ((nu - nu[j]) / w) ** 2) * ~ordered
    y = back * mod
    # the largest cross section: a narrow resonance on its column alone
    jt, vt = top
    spacing = min(nu[jt + 1] - nu[jt], nu[jt] - nu[jt - 1])
    y += (vt - back[jt]) / (1.0 + ((nu - nu[jt]) / (0.7 * spacing)) ** 2) * ~ordered
    y = _shape(k, nu, y, pins, ordered, r)
    y = [shapes.round_sig(v, 4) for v in y]
    for j, v in pins.items():
        y[j] = v
    y = _repair(k, y, pins, top, bottom)
    return _factor_cap(k, y, pins, ordered) if k in NEIGHBOUR_FACTOR else y


# The largest factor between neighbouring cross sections beyond the first
# minimum: entry -> (factor, first column, last column) (3F: to the last
# column; 5F: between the first minimum and the final fall).
NEIGHBOUR_FACTOR = {
    **{k: (f, F3.FIRST_MINIMUM[k][0], N[k] - 1) for k, f in F3.NEIGHBOUR_FACTOR.items()},
    **{k: (f, F5.FALL_TO[k][0], F5.FINAL_FALL_FROM[k]) for k, f in F5.NEIGHBOUR_FACTOR.items()},
}


def _factor_cap(k, y, pins, ordered) -> list[float]:
    """A 3F or 5F table beyond its first minimum: no two neighbours further
    apart than the stated factor, and one pair at it (where the printed
    columns do not reach it already). Each change moves a free column
    towards its left neighbour (or its right one), which keeps the stated
    falls and rises."""
    F, j0, last = NEIGHBOUR_FACTOR[k]
    sig = sig_digits(F)
    n = last + 1
    mod = F3 if k in F3.NEIGHBOUR_FACTOR else F5
    peak = mod.MAXIMUM[k][0]
    tail = tails.TAILS[k][0] if k in tails.TAILS else len(y)
    frozen = set(pins) | {peak - 1, peak, peak + 1} | set(range(tail, len(y))) | {last}
    if mod is F5:
        # the printed peaks keep their neighbours below them
        frozen |= {p + d for p in (F5.ENTRY_49_PEAKS if k == 49 else []) for d in (-1, 1)}
    for first, m, _ in steps.STEPS.get(k, ([], {}))[0]:
        frozen |= set(range(first, first + m))
    cap = F * 0.97

    def factor(a, b):
        return max(a / b, b / a)

    for _ in range(3):                   # forward, then backward
        for order in (range(j0 + 1, n), range(n - 1, j0, -1)):
            for j in order:
                a, b = y[j - 1], y[j]
                if factor(a, b) <= cap:
                    continue
                if j not in frozen and (order.step == 1 or j - 1 in frozen):
                    y[j] = shapes.round_sig(min(max(b, a / cap), a * cap), 4)
                elif j - 1 not in frozen:
                    y[j - 1] = shapes.round_sig(min(max(a, b / cap), b * cap), 4)
    got = max(factor(y[j - 1], y[j]) for j in range(j0 + 1, n))
    if shapes.round_sig(got, sig) != F:
        # a narrow window dip at the stated factor below a free column
        free = [j for j in range(j0 + 2, n - 2) if not {j - 1, j, j + 1} & frozen and not ordered[j - 1:j + 2].any()
                and (mod is F3 or y[j - 1] / F > min(y))]
        if not free:
            # every column of the span is bound to a monotone stretch: a pair the
            # cap moved takes the stated factor instead, in the same direction
            _widen_capped(k, y, frozen, j0, n, F, sig)
            return y
        j = free[len(free) // 2]
        v = shapes.round_sig(y[j - 1] / F, 4)
        while shapes.round_sig(y[j - 1] / v, sig) != F:
            v = shapes.round_sig(v * (1 + 1e-4 * (1 if y[j - 1] / v > F else -1)), 4)
        y[j] = v
        y[j + 1] = shapes.round_sig(min(max(y[j + 1], v * 1.5), v * cap), 4)
    return y


def _widen_capped(k, y, frozen, j0, n, F, sig):
    """Set one free column of a capped pair so that the pair's factor is F
    (to `sig` digits), keeping the directions of both its steps and every
    other factor of the span below F."""
    def factor(a, b):
        return max(a / b, b / a)

    order = sorted(range(j0 + 1, n - 1), key=lambda j: -factor(y[j - 1], y[j]))
    for j in order:
        if j in frozen:
            continue
        a, b, c = y[j - 1], y[j], y[j + 1]
        up = b > a
        v = shapes.round_sig(a * F if up else a / F, 4)
        for _ in range(50):
            if shapes.round_sig(factor(a, v), sig) == F:
                break
            v = shapes.round_sig(v * (1 + 1e-4 * (1 if (factor(a, v) < F) == up else -1)), 4)
        if shapes.round_sig(factor(a, v), sig) != F or (v > a) != up or (c > b) != (c > v) or c == v:
            continue
        if shapes.round_sig(factor(v, c), sig) > F or factor(v, c) > F:
            continue
        y[j] = v
        return
    raise RuntimeError(f"entry {k}: no pair takes the factor {F}")


def _step_below(nu: float, ratio: float, digits: int) -> float:
    """The seven-digit frequency below nu at the step `ratio` (to `digits` digits)."""
    u = shapes.unit7(nu / ratio)
    v = round(nu / ratio / u)
    while shapes.round_sig(nu / (v * u), digits) != ratio:
        v += 1 if nu / (v * u) > ratio else -1
    return float(v * u)


def _excess_neighbour(top: float, excess: float) -> float:
    """A four-digit value that the peak `top` exceeds by `excess` (three digits)."""
    v = shapes.round_sig(top / excess, 4)
    while shapes.round_sig(top / v, 3) != excess:
        v = shapes.round_sig(v * (1.0 + 1e-4 * (1 if top / v > excess else -1)), 4)
    return v


def _shape(k, nu, y, pins, ordered, r) -> np.ndarray:
    """What the 3Do descriptions add to a row: the 4So-core maximum a narrow
    peak (three columns away below a tenth of it); in 2Do 3s a broad peak
    (1e-17 or more over columns 590-606) and no peak of 5e-17 or more but
    the three stated."""
    y = np.array(y, dtype=float)
    if k in D3.ENTRIES and k != 13:
        j, _, top = D3.MAXIMUM[k]
        d, share = D3.PEAK_WIDTH
        for i in range(j - d, j + d + 1):
            if i != j and i not in pins and abs(i - j) >= d:
                y[i] = min(y[i], top * share * 0.7)
    if k in F3.MAXIMUM:       # beyond 1 % of the peak frequency nothing reaches column 0
        j, f, _ = F3.MAXIMUM[k]
        far = (nu < f * (1 - F3.PEAK_EXCLUSION)) | (nu > f * (1 + F3.PEAK_EXCLUSION))
        for i in np.flatnonzero(far):
            if i != 0 and i not in pins and y[i] >= 0.9 * pins[0]:
                y[i] = 0.9 * pins[0] * (1.0 - 0.2 * r.random())
    if k in F3.PEAK_EXCESS:   # the larger neighbour of the peak: the peak over it is the stated factor
        j, _, top = F3.MAXIMUM[k]
        if j - 1 not in pins:
            y[j - 1] = _excess_neighbour(top, F3.PEAK_EXCESS[k])
        if j + 1 not in pins:
            y[j + 1] = shapes.round_sig(y[j - 1] * 0.62, 4)
    if k == 49:             # the stated peaks three times and the dips ten times beyond both neighbours
        for j in F5.ENTRY_49_PEAKS:
            for i in (j - 1, j + 1):
                if i not in pins:
                    y[i] = min(y[i], pins[j] / 3.6)
        for j in F5.ENTRY_49_DEEP:
            for i in (j - 1, j + 1):
                if i not in pins:
                    y[i] = max(y[i], pins[j] * 12.0)
    if k == 13:
        first, last, floor = D3.ENTRY_13_BROAD
        peak = sorted(j for j in range(first, last + 1) if j in pins)
        lo, hi = peak[0], peak[-1]
        for i in range(first, last + 1):
            if i in pins:
                continue
            if i < lo:        # rising to the peak from 1.2e-17
                y[i] = 1.2e-17 * (pins[lo] / 1.2e-17) ** ((i - first) / (lo - first))
            elif i > hi:
                y[i] = pins[hi] * (1.2e-17 / pins[hi]) ** ((i - hi) / (last - hi))
        # the band of the 4So-core maxima holds no more than its printed column:
        # the background there scaled down, easing back over ten columns each side
        a, b, c = D3.ENTRY_13_BAND
        q = 0.9 * pins[c] / max(y[i] for i in range(a, b + 1) if i != c)
        if q < 1.0:
            for i in range(a - 10, b + 11):
                if i in pins:
                    continue
                ramp = 1.0 if a <= i <= b else 1.0 - (a - i if i < a else i - b) / 11.0
                y[i] = y[i] * q ** ramp
        rise = D3.ENTRY_13_PEAKS[0]
        for i in range(rise + 1, len(y)):
            if i not in pins and not first <= i <= last and y[i] >= 4.9e-17:
                y[i] = 4.9e-17 * (1.0 - 0.3 * r.random())
    return y


def _repair(k, y, pins, top, bottom) -> list[float]:
    n = len(y)
    free = [j not in pins for j in range(n)]
    for j in range(n):
        if free[j] and j != top[0] and y[j] >= top[1]:
            y[j] = shapes.round_sig(top[1] * 0.6, 4)
        if bottom and free[j] and j != bottom[0] and y[j] <= bottom[1]:
            y[j] = shapes.round_sig(bottom[1] * 1.3, 4)
    for first, last, order in _orders(k):
        down = "descending" in order
        for j in range(first + 1, last + 1):
            if not free[j]:
                continue
            ok = y[j] < y[j - 1] if down else y[j] > y[j - 1]
            if not ok:
                y[j] = _below(y[j - 1]) if down else _above(y[j - 1])
        for j in range(last - 1, first - 1, -1):   # against a fixed value further on
            if not free[j]:
                continue
            ok = y[j] > y[j + 1] if down else y[j] < y[j + 1]
            if not ok:
                y[j] = _above(y[j + 1]) if down else _below(y[j + 1])
    inside = set()
    for first, m, _ in steps.STEPS.get(k, ([], {}))[0]:
        inside |= set(range(first, first + m - 1))
    for j in range(n - 1):
        if j in inside or y[j] != y[j + 1]:
            continue
        i = j + 1 if free[j + 1] else j
        if not free[i]:
            continue
        up = _above(y[i])
        y[i] = up if up != y[i - 1 if i == j + 1 else i + 1] and up < top[1] else _below(y[i])
    return y


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for k, x in rows0().items():
        out[k] = (tuple(float(v) for v in x), tuple(float(v) for v in _row1(k, x)))
    return dict(sorted(out.items()))


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return list(_own_rules()) + stated() + [
        {"kind": "own_rows", "get": GET, "tables": list(ENTRIES)},
        {"kind": "shared_values", "get": GET, "tables": list(ENTRIES), "row": "columns", "max": 0},
    ]


def _above_threshold(k: int, j: int, lo: float, hi: float) -> dict:
    """Row 0 at column j lies lo to hi above the threshold (I - E_K)/h of entry k."""
    th = {**D3.THRESHOLD, **D5.THRESHOLD, **F3.THRESHOLD, **F5.THRESHOLD}[k][1]
    return {"kind": "range", "at": f"[{k}], 0, {j}", "min": th + lo, "max": th + hi}


def _d3_rules() -> list[dict]:
    """The 3Do tables: sparse stretches, fine steps, tail joins and peaks."""
    out = []
    for k, (lead, (steps_, first, last, f_lo, f_hi), (l_first, l_last, late), other) in D3.SPARSE.items():
        t = D3.TAIL[k][0]
        ratios = {"at": f"[{k}], 0, :", "take": "ratios"}
        c0, c1 = lead
        # the leading stretch: steps up to 15.3 %, the last of more than 5 % among the first 40 columns
        out += [{"kind": "range", **ratios, "span": [0, c1], "max": 1.0 + D3.LEADING_STEP + 5e-4},
                {"kind": "range", **ratios, "span": [c0, c1], "min": 1.05, "strict": True},
                {"kind": "range", **ratios, "span": [c1, 39], "max": 1.05}]
        # the middle stretch: steps of more than 5 %, none either side
        out += [{"kind": "range", **ratios, "span": [first, last], "min": 1.05},
                {"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                 "narrowest": [f_lo, 5], "widest": [f_hi, 5]},
                {"kind": "range", **ratios, "span": [first - 1, first], "max": 1.05},
                {"kind": "range", **ratios, "span": [last, last + 1], "max": 1.05}]
        assert last - first == steps_
        # the late large steps: every step of more than 10 % above 6e15
        c6 = sum(D3.BANDS[k][:4])
        nu = [D3.COLUMNS[k][j][0] for j in range(l_first, l_last + 1)]
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [c6, t],
                    "wide": [1.10, [[a, b, f] for a, b, f in zip(nu, nu[1:], late)]]})
        out.append({"kind": "count", **ratios, "span": [c1, t], "op": ">", "than": 1.05,
                    "count": steps_ + len(late) + other})
        lo, hi, below = D3.FINE_SHARE
        out.append({"kind": "distinct_steps", "at": f"[{k}], 0, :", "span": [0, t],
                    "smallest": list(D3.SMALLEST_STEP), "share": [below, lo, hi]})
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [t - 1, t], "widest": [D3.TAIL_JOIN[k], 5]})
        above = D3.TAIL_ABOVE_THRESHOLD
        lo, hi = above["4So"] if k != 13 else (above[13], above[13])
        out.append(_above_threshold(k, t, lo - 5e11, hi + 5e11))       # stated to four digits
        j, _, top = D3.MAXIMUM[k]
        if k != 13:          # a narrow peak: three columns away below a tenth of it
            out.append({"kind": "range", "at": f"[{k}], 1, [{j - D3.PEAK_WIDTH[0]}, {j + D3.PEAK_WIDTH[0]}]",
                        "max": top * D3.PEAK_WIDTH[1]})
    for k, n in D3.DISTINCT.items():
        out.append({"kind": "distinct", "at": f"[{k}], 0, :", "count": n})
    out += _d3_groups()
    first, last, floor = D3.ENTRY_13_BROAD
    out += [{"kind": "peaks_at_least", "at": "[13], 1, :", "than": 5e-17, "count": len(D3.ENTRY_13_PEAKS)},
            {"kind": "range", "at": f"[13], 1, {first}:{last + 1}", "min": floor}]
    out += [{"kind": "places", "at": "[13], 1, :", "where": "peaks", "index": j} for j in D3.ENTRY_13_PEAKS]
    a, b, c = D3.ENTRY_13_BAND
    out.append({"kind": "range", "at": f"[13], 1, {a}:{b + 1}", "max": D3.COLUMNS[13][c][1], "max_at": [[c - a]]})
    return out



def _d3_groups() -> list[dict]:
    """The groups of equal neighbours of the 3Do tables: nu_1 of each at its
    stated distance above the threshold (five digits) and nu_2 / nu_1 within
    the stated bounds (in 5d narrow but group 2)."""
    out = []
    narrow, wide = D3.GROUP_RATIO[25], D3.GROUP_RATIO["others"]
    for k, groups in D3.GROUPS.items():
        th = D3.THRESHOLD[k][1]
        firsts = [g[0] for g in groups]
        out.append({"kind": "column_bounds", "at": f"[{k}], 0, :",
                    "bounds": [[j, th + lo - _half(lo, 5), th + hi + _half(hi, 5)]
                               for j, (lo, hi) in zip(firsts, D3.GROUP_OFFSETS)]})
        if k == 25:      # at most 1.0043, group 2 at 1.0893
            bounds = [[narrow[1] - 5e-5, narrow[1] + 5e-5] if i == 1 else [1.0, narrow[0] + 5e-5]
                      for i in range(len(groups))]
        else:
            bounds = [[wide[0] - 5e-5, wide[1] + 5e-5]] * len(groups)
        out.append({"kind": "column_bounds", "at": f"[{k}], 0, :", "take": "ratios",   # into column j + 2
                    "bounds": [[j + 1, lo, hi] for j, (lo, hi) in zip(firsts, bounds)]})
    return out


def _cluster_5f_rules() -> list[dict]:
    """The 5F tables from the coarse run to the wide step: steps narrowing
    into a cluster of 8 or 9 columns whose steps shrink within the stated
    spacing (7f: one double step), then the stated steps and the wide one."""
    out = []
    lo, hi = F5.CLUSTER_SPACING
    for k in F5.ENTRIES:
        c, _ = F5.COARSE_END[k]
        _, first, m = _cluster_5f(k)
        last = first + m - 1
        at = f"[{k}], 0, :"
        plain = first + (1 if k in CLUSTER_5F_DOUBLE else 0)
        wide = F5.WIDE_STEP[k][0]
        sizes = [*CLUSTER_5F_AFTER, wide]
        out += [{"kind": "order", "at": at, "span": [c, last], "take": "steps", "value": "strictly_descending"},
                {"kind": "range", "at": at, "span": [plain, last], "take": "steps", "min": lo, "max": hi},
                {"kind": "column_bounds", "at": at, "take": "steps",      # the steps into last + 1 .. last + 3
                 "bounds": [[last + i, d - _half(d), d + _half(d)] for i, d in enumerate(sizes)]}]
        if k in CLUSTER_5F_DOUBLE:
            d = CLUSTER_5F_DOUBLE[k]
            out.append({"kind": "column_bounds", "at": at, "take": "steps",
                        "bounds": [[first, d - _half(d), d + _half(d)]]})
        if k in CLUSTER_5F_FIRST:       # 8f: from 6.438e12 to 5.853e12
            ends = [CLUSTER_5F_FIRST[k], lo]
            out.append({"kind": "column_bounds", "at": at, "take": "steps",     # into first + 1 and last
                        "bounds": [[j, d - _half(d), d + _half(d)] for j, d in zip((first, last - 1), ends)]})
    return out


def _crowded_rules() -> list[dict]:
    """The crowded stretch of the quintet d and f tables: it begins at the
    first column less than 1e13 above its left neighbour after the cluster
    (5F: after the wide step) and ends at the last such column; its long
    steps in their stated count, its shortest step between distinct
    frequencies."""
    out = []
    for k in [*D5.CROWDED, *F5.CROWDED]:
        first, last = _crowded_span(k)
        at = f"[{k}], 0, :"
        if k in F5.CROWDED:
            _, start, m = _cluster_5f(k)
            start += m + 2                 # the end of the wide step
        else:
            start = D5.COARSE_END[k][0]
        out += [{"kind": "range", "at": at, "span": [start, first - 1], "take": "steps", "min": CROWDED_LONG},
                {"kind": "column_bounds", "at": at, "take": "steps", "bounds": [[first - 1, 0.0, CROWDED_LONG]]},
                {"kind": "range", "at": at, "span": [last, N[k] - 1], "take": "steps", "min": CROWDED_LONG}]
        lo, hi = _shortest(k)
        group = steps.STEPS.get(k, ([], {}))[0]
        if k in D5.CROWDED and group and group[-1][0] + group[-1][1] - 1 < last:
            # 5d: the columns after its group, to the end of the stretch, at the shortest steps
            out.append({"kind": "range", "at": at, "span": [group[-1][0] + group[-1][1] - 1, last], "take": "steps",
                        "min": lo - _half(lo), "max": hi + _half(hi)})
        out += [{"kind": "count_between", "at": at, "span": [first, last], "take": "steps", "lo": CROWDED_LONG,
                 "hi": 1e30, "min": LONG_STEPS[k][0], "max": LONG_STEPS[k][1]},
                {"kind": "distinct_steps", "at": at, "span": [first, last], "absolute": True,
                 "smallest": [lo - _half(lo), hi + _half(hi)]}]
    return out


def _half(v: float, digits: int | None = None) -> float:
    """Half a unit of the last digit v is written with (or of its digit
    number `digits`)."""
    return 0.5 * 10.0 ** (math.floor(math.log10(v)) - (digits or sig_digits(v)) + 1)


def _neighbours() -> list[dict]:
    """The printed neighbours of the largest cross section of entries 49 and 50."""
    return [{"kind": "equal", "at": f"[{k}], 1, [{mod.MAXIMUM[k][0] - 1}, {mod.MAXIMUM[k][0] + 1}]",
             "value": list(v), "get": GET} for mod in (F3, F5) for k, v in mod.MAXIMUM_NEIGHBOURS.items()]


def _quintet_rules() -> list[dict]:
    """The 3F, 5Do and 5F tables: columns printed by value, the steps into and
    at the end of the tails, the first distances, and entry 49 in detail."""
    out = []
    for k in F3.ENTRIES + D5.ENTRIES + F5.ENTRIES:
        pairs = [c for run in _printed_pairs(k) for c in run]
        table = F5.CROWDED if k in F5.CROWDED else D5.CROWDED
        if k in table:
            pairs += [(nu, None) for nu in table[k][:2] if nu not in _pins(k, 0).values()]
        if any(s is not None for _, s in pairs):
            out.append({"kind": "holds_columns", "at": f"[{k}]",
                        "columns": [list(c) for c in pairs if c[1] is not None]})
        if any(s is None for _, s in pairs):
            out.append({"kind": "holds_values", "at": f"[{k}], 0, :", "values": [nu for nu, s in pairs if s is None]})
    for k, t in ((k, v[0]) for k, v in F3.TAIL.items()):
        out += [{"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [t - 1, t], "widest": [F3.TAIL_JOIN[k], 8]},
                _above_threshold(k, t, F3.TAIL_ABOVE_THRESHOLD[0] - 5e10, F3.TAIL_ABOVE_THRESHOLD[1] + 5e10)]
    out += _neighbours()
    for k, (t, _, into) in F5.TAIL.items():
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [t - 1, t], "widest": [into, 8]})
    for k, (ratio, factor) in F5.NO_TAIL.items():
        n = N[k]
        out += [{"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [n - 2, n - 1], "widest": [ratio, 8]},
                {"kind": "range", "at": f"[{k}], 1, :", "span": [n - 2, n - 1], "take": "ratios",
                 "min": factor - 5e-6, "max": factor + 5e-6}]
    for k, ratio in D5.NO_TAIL_LAST_STEP.items():
        n = N[k]
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [n - 2, n - 1], "widest": [ratio, 4]})
    for mod in (D5, F5):             # the first distances above the reference, stated to five digits
        for k, ds in [*mod.FIRST_DISTANCES.items(), *((k, _sparse_distances(k)) for k in mod.ENTRIES
                                                       if k in SPARSE_DISTANCES)]:
            r = rules.REFERENCES[k]
            for j, d in enumerate(ds):
                half = _half(d, 5) if d else 0.5
                out.append({"kind": "range", "at": f"[{k}], 0, {j}", "min": r + d - half, "max": r + d + half})
    for mod in (D5, F5):             # the crowded stretch: its ends, the columns after it and the first step after
        for k, (first, last, count) in mod.CROWDED.items():
            after, step = mod.AFTER_CROWDED[k][:2]
            step = step or D5.AFTER_FIRST_STEP
            lo_s, hi_s = (step, step) if isinstance(step, float) else step
            half = _half(lo_s, 4)
            j = N[k] - 1 - after
            out += [{"kind": "equal", "at": f"[{k}], 0, [{j - count + 1}, {j}]", "value": [first, last]},
                    {"kind": "range", "at": f"[{k}], 0, :", "span": [j, j + 1], "take": "steps",
                     "min": lo_s - half, "max": hi_s + half}]
    for k, (c, _) in D5.COARSE_END.items():   # the cluster after the coarse run
        out.append({"kind": "range", "at": f"[{k}], 0, :", "span": [c, c + D5.CLUSTER[0][0] - 1], "take": "steps",
                    "min": D5.CLUSTER[1][0], "max": D5.CLUSTER[1][1]})
    (short_lo, short_hi), (long_lo, long_hi) = D5.LATE_STEPS
    for k in D5.ENTRIES:                # the late columns of the 5Do tables and the steps around them
        late = _late(k)
        ratios = {"at": f"[{k}], 0, :", "take": "ratios"}
        out += [{"kind": "range", "at": f"[{k}], 0, {late}", "min": D5.LATE_COLUMN[0], "max": D5.LATE_COLUMN[1]},
                {"kind": "bands", "at": f"[{k}], 0, :", "edges": [D5.LATE_COLUMN[0], D5.LATE_COLUMN[1] + 1.0],
                 "counts": [None, 1, None]},
                {"kind": "range", **ratios, "span": [late - 1, late], "min": short_lo, "max": short_hi},
                {"kind": "range", **ratios, "span": [late - 2, late - 1], "min": long_lo, "max": long_hi},
                {"kind": "range", **ratios, "span": [late, late + 1], "min": long_lo, "max": long_hi}]
        out += [{"kind": "range", "at": f"[{k}], 0, {late + 1 + i}", "min": lo, "max": hi}
                for i, (lo, hi) in enumerate(D5.LATE_NEXT)]
        j = N[k] - 1 - D5.AFTER_CROWDED[k][0]
        out.append({"kind": "range", **ratios, "span": [j, N[k] - 1], "max": D5.WIDEST_AFTER[1] + 5e-4})
    for k, ratio in F5.SMALLEST_RATIO.items():
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "narrowest": [ratio, 8]})
    out += _cluster_5f_rules() + _crowded_rules()
    for k, (after, _, widest) in F5.AFTER_CROWDED.items():   # the widest step after the crowded stretch
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [N[k] - 1 - after, N[k] - 1],
                    "widest": [widest, 5]})
    for k, (j, nu, _) in F3.MAXIMUM.items():   # beyond 1 % of the peak frequency column 0 holds the largest
        out.append({"kind": "largest_outside", "at": f"[{k}]", "lo": nu * (1 - F3.PEAK_EXCLUSION),
                    "hi": nu * (1 + F3.PEAK_EXCLUSION), "column": 0})
    for k in D5.ENTRIES:
        out.append({"kind": "distinct_steps", "at": f"[{k}], 0, :",
                    "smallest": list(_closest_5do(k))})
    for k, (f, first, last) in NEIGHBOUR_FACTOR.items():   # beyond the first minimum: the largest factor between neighbours
        out.append({"kind": "neighbour_ratio", "at": f"[{k}], 1, :", "span": [first, last],
                    "sig": sig_digits(f), "value": f})
    for k, (j, nu, top) in F3.MAXIMUM.items():   # the peak: its neighbours' distance and how far it stands out
        d = F3.PEAK_SPACING[k]
        half = _half(d, 2)
        out += [{"kind": "range", "at": f"[{k}], 0, :", "span": [j - 1, j + 1], "take": "steps",
                 "min": d - half, "max": d + half},
                {"kind": "peak_excess", "at": f"[{k}], 1, :", "column": j, "sig": 3, "value": F3.PEAK_EXCESS[k]}]
    lo, mid, hi = F5.ENTRY_49_DECADES
    out += [{"kind": "bands", "at": "[49], 0, :", "edges": [1e14, 1e15], "counts": [lo, mid, hi]},
            {"kind": "distinct", "at": "[49], 0, :", "count": F5.ENTRY_49_DISTINCT},
            {"kind": "places", "at": "[49], 1, :", "where": "peaks", "factor": 3.0, "indices": F5.ENTRY_49_PEAKS},
            {"kind": "order", "at": "[49], 1, :", "orders": [[*F5.ENTRY_49_RISE, "strictly_ascending"],
                                                           [*F5.ENTRY_49_FALL, "strictly_descending"]]}]
    out += [{"kind": "places", "at": "[49], 1, :", "where": "dips", "factor": 0.1, "index": j}
            for j in F5.ENTRY_49_DEEP]
    # its last twenty steps: ten shrinking from the first after the crowded
    # stretch to END_49, then ten wider ones up to the last
    n = N[49]
    a = _crowded_span(49)[1]
    first, top = F5.AFTER_CROWDED[49][1], TOP_49
    out += [{"kind": "order", "at": "[49], 0, :", "span": [a, a + 10], "take": "steps",
             "value": "strictly_descending"},
            {"kind": "column_bounds", "at": "[49], 0, :", "take": "steps",   # into a + 1, a + 10 and n - 1
             "bounds": [[j - 1, d - _half(d), d + _half(d)]
                        for j, d in zip((a + 1, a + 10, n - 1), (first, END_49, top))]},
            {"kind": "range", "at": "[49], 0, :", "span": [a + 10, n - 1], "take": "steps",
             "min": first + _half(first), "max": top + _half(top)}]
    lo, hi = RATIOS_49                              # the widening steps
    out += [{"kind": "order", "at": "[49], 0, :", "span": list(WIDE_49), "take": "steps",
             "value": "strictly_ascending"},
            {"kind": "range", "at": "[49], 0, :", "span": list(WIDE_49), "take": "ratios",
             "min": lo - _half(lo), "max": hi + _half(hi)},
            {"kind": "extremes", "at": "[49], 0, :", "span": list(WIDE_49), "take": "ratios",
             "min": lo, "max": hi, "sig": 5}]
    return out


@functools.cache
def _stated() -> tuple[dict, ...]:
    return tuple({"get": GET, **r} for r in _d3_rules() + _quintet_rules())


def stated() -> list[dict]:
    """The rules of these entries that the printed modules state beyond the list's own."""
    return list(_stated())
