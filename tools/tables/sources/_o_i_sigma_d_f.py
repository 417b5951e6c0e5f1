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
  between its fixed columns. Frequencies carry seven significant digits.
- Row 1 (cross sections). A background through the printed cross sections,
  log-linear in log frequency, falling like a Kramers continuum above the
  threshold, with narrow autoionizing resonances (Lorentzian, in the crowded
  stretch between 2.9e15 and 4.1e15 s-1) on top; the largest cross section is
  its printed column's alone, the stated falls and rises are strict, and no
  two neighbours share a value outside the flat steps. Four significant digits.
"""
from __future__ import annotations

import ast
import bisect
import functools
import math
import re

import numpy as np

from tables import checks, rng, shapes
from tables.printed import o_i_sigma_3Do as D3, o_i_sigma_3F as F3
from tables.printed import o_i_sigma_5Do as D5, o_i_sigma_5F as F5
from tables.printed import o_i_sigma_vs_nu_K as L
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
    js = ast.literal_eval(cols)
    return k, row, (js,) if isinstance(js, int) else tuple(js)


@functools.cache
def _pins(k: int, row: int) -> dict[int, float]:
    """Every value rules fix in row `row` of entry k, with the flat steps and the tail."""
    n = N[k]
    out = {}
    for c in _own_rules():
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


def _edges(k: int) -> list[tuple[int, float]]:
    """(c, E): columns 0 .. c-1 lie below the frequency E, column c at or above it."""
    out = []
    for c in _own_rules():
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


def _unit7(x: float) -> float:
    return 10.0 ** (math.floor(math.log10(x)) - 6)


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
    for c in _own_rules():
        a = _at(c)
        if (c["kind"] == "bands" and a and a[0] == k and a[1] == 0 and a[2] is None and None in c["counts"]
                and fill is not None):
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


def _coincident(d: np.ndarray, a: np.ndarray, nu: np.ndarray, units: float = 5.0) -> np.ndarray:
    """Which distances d (of frequencies nu) lie within `units` units of their 7th digit of a distance in a."""
    pos = np.searchsorted(a, d)
    lo, hi = np.clip(pos - 1, 0, a.size - 1), np.clip(pos, 0, a.size - 1)
    near = np.minimum(np.abs(a[lo] - d), np.abs(a[hi] - d))
    return near <= units * 10.0 ** (np.floor(np.log10(nu)) - 6)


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


def _window_rules(k: int) -> list[dict]:
    """The step windows of row 0 of entry k before its tail."""
    t = tails.TAILS.get(k, (N[k],))[0]
    return [c for c in _own_rules() if c["kind"] == "range" and c.get("take") == "ratios"
            and _at(c) and _at(c)[:2] == (k, 0) and c["span"][0] < t]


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
    return ratio + (2e-8 if k in F3.SMALLEST_RATIO or k in F5.SMALLEST_RATIO else -1e-6)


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
        u = _unit7(pins[j])
        X = round(pins[j] / u - 59)
        out[j - 1] = X * u
        assert shapes.round_sig(pins[j] / out[j - 1], 8) == ratio
        return out
    # the pair's lower frequency is D units over the step: pick D, then the column there
    exact = k in F3.SMALLEST_RATIO or k in F5.SMALLEST_RATIO
    r_lo, r_hi = ((ratio - 1.0 - 4e-9, ratio - 1.0 + 4e-9) if exact else
                  (D3.SMALLEST_STEP if k in D3.ENTRIES else (D5.CLOSEST * 0.97, D5.CLOSEST * 1.03)))
    blocked = set(pins) | set(out)
    u = _unit7(lo)
    mid = math.sqrt(lo * hi) / u
    tries = []
    for D in range(20, 130):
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


def _row0(k: int, other: np.ndarray | None, refs=None, of=None, target=None, partner=None) -> list[float]:
    n = N[k]
    pins = _pins(k, 0)
    knots = _knots(k, _ladder(_knots(k), n))
    ladder = _ladder(knots, n)
    extra = {}
    if k in F3.LARGEST_STEP:           # the widest step of a 3F table, between two stated frequencies
        a, b, _ = F3.LARGEST_STEP[k]
        j = next((j for j, v in pins.items() if v == a), None)
        j = int(np.searchsorted(np.asarray(ladder), a)) if j is None else j
        extra.update({j: a, j + 1: b})
        knots = _knots(k, _ladder(_knots(k, extra=extra), n), extra=extra)
        ladder = _ladder(knots, n)
    extra.update(_pair(k, ladder, {**pins, **extra, **{math.ceil(p): v for p, v, c in knots if not c},
                                   **{math.floor(p): v for p, v, c in knots if not c}}))
    fixed = set(pins) | set(extra)
    knots = _knots(k, extra=extra)
    ladder = _ladder(knots, n)
    x = _round_row0(_ladder(_knots(k, ladder, extra=extra), n), fixed)
    knots = _knots(k, ladder, every_edge=True, extra=extra)
    floor = _floor(k)
    if other is None:
        return x
    r_k, r_o = refs
    shifted = np.sort(np.asarray(other) - r_o + r_k)
    windows = _window_rules(k)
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
        arr = np.asarray(trial)
        ok = all(not checks.KINDS["range"](checks.pick([arr, arr], {**c, "at": "[0], :"}), c) for c in windows
                 if c["span"][0] <= last and c["span"][1] >= first)
        ok = ok and all(b >= a * floor for a, b in zip(trial[first - 1:last + 2], trial[first:last + 2]))
        if ok:
            x = trial
    if partner is not None:
        fixed |= _share(k, x, partner, fixed, knots, floor)
    return _tune(k, x, shifted, of, target, fixed, knots, floor, set(partner) if partner is not None else set())


def _share(k, x, partner, fixed, knots, floor) -> set[int]:
    """Give entry k exactly as many frequencies of its 3F partner as stated:
    free columns set onto (or moved off) the partner's frequencies."""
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
            v = x[j] + d * _unit7(x[j])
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
        i = int(np.searchsorted(part, x[j]))
        for v in sorted(part[max(0, i - 2):i + 2], key=lambda v: abs(v - x[j])):
            if (x[j - 1] * floor <= v <= x[j + 1] / floor and not any(min(v, x[j]) < e <= max(v, x[j]) for e in edges)
                    and j not in placed):
                x[j] = float(v)
                placed.add(j)
                got += 1
                break
    if got != want:
        raise RuntimeError(f"O I entry {k}: {got} frequencies shared with entry {f3}, not {want}")
    return placed | {j for j in free if x[j] in have}


def _count(x, shifted, of, r_k):
    nu = np.asarray(x[:of])
    return _coincident(nu - r_k, shifted - r_k, nu)


def _windows_hold(windows, x, j) -> bool:
    """Whether the step windows over column j hold after it moved."""
    for c in windows:
        first, last = c["span"]
        if not first <= j <= last:
            continue
        for i in (j, j + 1):
            if first < i <= last and not c.get("min", 0.0) <= x[i] / x[i - 1] <= c.get("max", math.inf):
                return False
    return True


def _tune(k, x, shifted, of, target, fixed, knots, floor, avoid) -> list[float]:
    """Move free coinciding columns off the distances (or onto them) until
    exactly `target` of the first `of` columns coincide."""
    r_k = rules.REFERENCES[k]
    windows = _window_rules(k)
    hit = _count(x, shifted, of, r_k)
    got = int(hit.sum())
    free = [j for j in range(1, of) if j not in fixed]
    edges = [v for p, v, c in knots if not c]
    if got > target:
        cands = [j for j in free if hit[j]]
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
                    if _coincident(np.array([v - r_k]), shifted - r_k, np.array([v]))[0]:
                        continue
                    old = x[j]
                    x[j] = v
                    if not _windows_hold(windows, x, j):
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
            i = np.searchsorted(shifted, x[j])
            for v in sorted(shifted[max(0, i - 2):i + 2], key=lambda v: abs(v - x[j])):
                v = shapes.round_sig(v, 7)
                if (lo * floor <= v <= hi / floor and v not in avoid
                        and not any(min(v, x[j]) < e <= max(v, x[j]) for e in edges)):
                    old = x[j]
                    x[j] = v
                    if not _windows_hold(windows, x, j):
                        x[j] = old
                        continue
                    got += 1
                    break
    if got != target:
        raise RuntimeError(f"O I entry {k}: {got} coinciding columns, not {target}")
    return x


@functools.cache
def rows0() -> dict[int, list[float]]:
    out = {}
    for k in BUILD_ORDER:
        if k in FOLLOWS:
            other, target, of = FOLLOWS[k]
            partner = out[F3.ENTRIES[F5.ENTRIES.index(k)]] if k in F5.ENTRIES else None
            out[k] = _row0(k, np.asarray(out[other]), (rules.REFERENCES[k], rules.REFERENCES[other]), of, target,
                           partner)
        else:
            out[k] = _row0(k, None)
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


# Pinned cross sections that are resonance peaks or window dips, not the background.
PEAKS = {49: F5.ENTRY_49_PEAKS + F5.ENTRY_49_DEEP + [160, 205], 13: [464] + list(range(596, 601))}
# Where the autoionizing resonances crowd (s-1): converging on the O II 2Do and 2Po limits.
CROWDED = (2.9e15, 4.1e15)


def _row1(k: int, x: list[float]) -> list[float]:
    n = N[k]
    nu = np.asarray(x)
    pins = _pins(k, 1)
    top, bottom = _extreme(k, "max"), _extreme(k, "min")
    skip = set(PEAKS.get(k, [])) | {top[0]} | ({bottom[0]} if bottom and bottom[0] != n - 1 else set())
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
    mod = np.ones(n)
    crowd = np.flatnonzero((nu >= CROWDED[0]) & (nu < CROWDED[1]) & ~ordered)
    others = np.flatnonzero(~((nu >= CROWDED[0]) & (nu < CROWDED[1])) & ~ordered)
    for group, count, amp in ((crowd, max(1, crowd.size // 6), (0.3, 30.0)), (others, max(1, others.size // 12), (0.05, 1.5))):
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
    y = [shapes.round_sig(v, 4) for v in y]
    for j, v in pins.items():
        y[j] = v
    return _repair(k, y, pins, top, bottom)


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
    return list(_own_rules()) + [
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
        out += [{"kind": "range", **ratios, "span": [0, c1], "max": 1.0 + D3.LEADING_STEP},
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
        out.append(_above_threshold(k, t, *(above["4So"] if k != 13 else (above[13] - 5e11, above[13] + 5e11))))
        j, _, top = D3.MAXIMUM[k]
        if k != 13:          # a narrow peak: three columns away below a tenth of it
            out.append({"kind": "range", "at": f"[{k}], 1, [{j - D3.PEAK_WIDTH[0]}, {j + D3.PEAK_WIDTH[0]}]",
                        "max": top * D3.PEAK_WIDTH[1]})
    for k, n in D3.DISTINCT.items():
        out.append({"kind": "distinct", "at": f"[{k}], 0, :", "count": n})
    first, last, floor = D3.ENTRY_13_BROAD
    out += [{"kind": "peaks_at_least", "at": "[13], 1, :", "than": 5e-17, "count": len(D3.ENTRY_13_PEAKS)},
            {"kind": "range", "at": f"[13], 1, {first}:{last + 1}", "min": floor}]
    out += [{"kind": "places", "at": "[13], 1, :", "where": "peaks", "index": j} for j in D3.ENTRY_13_PEAKS]
    return out


def stated() -> list[dict]:
    """The rules of these entries that the printed modules state beyond the list's own."""
    return [{"get": GET, **r} for r in _d3_rules()]
