"""Fe I photoionization cross sections, the tables of the fine grid: the
model of row 1 (`row1`): the printed and stated columns, a background at
the table's median with its low stretches, resonances planted until the
peak count holds, the bounds the sentences state, then `_shape`'s moves.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng
from tables.shapes import round_sig
from tables.checks.cross_sections import median_peaks
from tables.samplers.photoionization import digit_unit
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.fine_printed import (
    RUN_LEVEL, catalogue, low_regions, median_target, printed, range_medians, ratios, spans_between)
from tables.sources.fe_i.sigma.fine_shape import _shape, _sig, sig6


def _level_walk(r, n_cols: int) -> np.ndarray:
    """A slowly wandering level in log (a few broad undulations)."""
    x = np.arange(n_cols) / n_cols
    y = np.zeros(n_cols)
    for m in range(1, 6):
        y += r.gauss(0.0, 0.25 / m) * np.sin(2 * math.pi * (m * x + r.random()))
    return y


# Columns set to a factor of another so that a stated column between them
# has its larger neighbour where stated: entry -> {column: (other, factor)}.
LARGER_NEIGHBOURS = {11: {232: (230, 0.6)}}


def _set_median(s, target, keep):
    """s with its middle value (odd length) set to target, where the values
    next to it in rank leave room and it is no printed column."""
    order = np.argsort(s, kind="stable")
    mid = len(s) // 2
    j = int(order[mid])
    if len(s) % 2 == 0 or j in keep or not s[order[mid - 1]] < target < s[order[mid + 1]]:
        return None
    out = s.copy()
    out[j] = target
    return out


def row1(k: int, nus: list[float]) -> list[float]:
    """Row 1 of entry k on its row 0: background, resonances, printed columns."""
    e = catalogue()[k]
    r = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.sigma")
    where = {nu: j for j, nu in enumerate(nus)}
    pins = _row1_pins(k, r, e, where)
    c_max, c_min = where[e["largest_nu"]], where[e["smallest_nu"]]
    stated = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.stated")
    floor, ceiling, barred = _stated_bounds(k, stated, pins, e)
    jitter = np.array([1.0 + 0.08 * stated.random() for _ in range(e["n"])])
    target, digits, lo, hi = median_target(k)
    if target is None:
        target = math.exp(r.uniform(math.log(lo) + 0.1, math.log(hi) - 0.1))
    base = _background(k, r, e, target)
    s, factors = _planted(k, r, e, pins, base, barred, (floor, ceiling, jitter), (target, digits))
    keep = set(pins) | {c_max, c_min}
    for j in factors:
        keep.update((j - 1, j, j + 1))
    s = _shape(k, r, s, keep, set(factors), set(pins) | {c_max, c_min})
    if any(st[0] == "distinct_neighbours" for st in said.of(k)):
        _part_neighbours(s, set(pins) | {c_max, c_min})
    if int(np.argmax(s)) != c_max or int(np.argmin(s)) != c_min or (s == s[c_min]).sum() != 1:
        raise ValueError(f"entry {k}: extremes off their columns")
    return [float(x) for x in s]


def _row1_pins(k: int, r, e: dict, where: dict) -> dict[int, float]:
    """The columns of row 1 held before the model: the printed ones, the
    neighbours of a stated factor, the stated resonances above 1e-15 cm2,
    a stated fall, the stated larger neighbour and the largest value of a
    stretch between stated extremes."""
    p = printed()[k]
    pins = {c: s for c, (_, s) in p["col"].items() if s is not None}
    for nu, s in p["free"]:
        pins[where[nu]] = s
    for hi_c, lo_c, factor in ratios(k):
        # the stated factor, the unknown side modelled from the printed one
        if hi_c in pins and lo_c not in pins:
            pins[lo_c] = round_sig(pins[hi_c] / factor, 6)
        elif lo_c in pins and hi_c not in pins:
            pins[hi_c] = round_sig(pins[lo_c] * factor, 6)
    for c in S.FEATURES.get(k, {}).get("above_1e-15", []):
        # the stated resonances above 1e-15 cm2, below the table's largest
        if c not in pins:
            pins[c] = round_sig(r.uniform(1.05e-15, 0.9 * e['largest']), 6)
    fall = S.FEATURES.get(k, {}).get("falls_to_col")
    if fall is not None:
        # a fall without a break from the column of the rise to the stated
        # column, on down to the level of the table
        c0 = max(j for j in range(1, fall) if j in pins)
        top = pins[c0]
        low = 2.0 * median_target(k)[2]
        step = (low / top) ** (1.0 / (fall - c0))
        for j in range(c0 + 1, fall + 1):
            pins[j] = round_sig(top * step ** (j - c0), 6)
    for c, (of, factor) in LARGER_NEIGHBOURS.get(k, {}).items():
        # a stated column whose larger neighbour is the one before it
        pins[c] = round_sig(pins[of] * factor, 6)
    for c1, c2, lo, hi in spans_between(k):
        # the stated extremes of the stretch, the largest at a free column
        free_c = [j for j in range(c1 + 3, c2 - 1) if j not in pins and j - 1 not in pins and j + 1 not in pins]
        pins[free_c[len(free_c) // 2]] = hi
    return pins


def _background(k: int, r, e: dict, target: float) -> np.ndarray:
    """The background of row 1: a level at the median (rising through the
    medians of stated column ranges), wandering slowly and scattered from
    column to column (correlated where local maxima are counted), sinking
    towards the stated low stretches and lifted over a stated first run
    above RUN_LEVEL."""
    n_cols = e["n"]
    level = target
    parts = range_medians(k)
    if parts:
        # a level rising with frequency through the medians of the stated
        # column ranges (each at the middle of its range)
        mids = [(c1 + c2) / 2 for c1, c2, _ in parts]
        level = np.exp(np.interp(np.arange(n_cols), mids, [math.log(v) for _, _, v in parts]))
    rho = 0.55 if k in S.LOCAL_MAXIMA else 0.0
    noise = np.zeros(n_cols)
    for j in range(n_cols):
        noise[j] = rho * (noise[j - 1] if j else 0.0) + r.gauss(0.0, 0.12 * math.sqrt(1 - rho * rho))
    base = level * np.exp(_level_walk(r, n_cols) + noise)
    base = np.clip(base, e["smallest"] * 1.5, max(e["largest"] / 8.0, 3 * target))
    for c1, c2, low in low_regions(k):
        # a stretch where the background lies near the stated band edge,
        # reached over a ramp of 25 columns on either side
        x = np.arange(n_cols)
        depth = np.clip(np.minimum(x - c1 + 25, c2 + 25 - x) / 25.0, 0.0, 1.0)
        base = np.exp(np.log(base) * (1 - depth) + np.log(low * np.exp(noise)) * depth)
    if k in S.FIRST_RUN_ABOVE_4E17:
        # the stated first run above RUN_LEVEL: the background there above it,
        # the column after it below
        c1, c2 = S.FIRST_RUN_ABOVE_4E17[k]
        lift = np.array([RUN_LEVEL * (1.15 + 0.5 * r.random()) for _ in range(c2 - c1 + 1)])
        base[c1:c2 + 1] = np.maximum(base[c1:c2 + 1], lift)
        base[c2 + 1] = min(base[c2 + 1], 0.6 * RUN_LEVEL)
    return base


def _built(k: int, e: dict, base, factors: dict, pins: dict, bounds) -> np.ndarray:
    """Row 1 from the background and the planted resonances (`factors`),
    rounded, within the stated stretches and bounds, the printed columns as
    printed and the spikes no description names calmed."""
    floor, ceiling, jitter = bounds
    s = base.copy()
    for j, f in factors.items():
        s[j] = base[j] * f
    s = sig6(s)
    s[s <= e["smallest"]] = sig6([e["smallest"] * 1.000011])[0]
    for c1, c2, lo_v, hi_v in spans_between(k):
        s[c1:c2] = sig6(np.clip(s[c1:c2], lo_v * 1.02, hi_v / 1.02))
    # a value beyond a stated bound is put back inside it, a little way
    # in, so that the held values do not pile up on the bound
    with np.errstate(invalid="ignore"):     # no bound: 0 * inf
        mid = np.where(np.isfinite(ceiling), np.sqrt(floor * ceiling), np.inf)
    lift = np.minimum(floor * jitter, mid)
    drop = np.maximum(ceiling / jitter, np.where(np.isfinite(mid), mid, 0.0))
    s = sig6(np.where(s < floor, lift, np.where(s > ceiling, drop, s)))
    for c, v in pins.items():
        s[c] = v
    _calm_spikes(k, s, pins)
    return s


def _planted(k: int, r, e: dict, pins: dict, base, barred: set, bounds, median) -> tuple[np.ndarray, dict]:
    """Resonances planted on the background (ten to 160 times it, away from
    the printed columns) and taken away until the row has its stated count
    of peaks over the local median; the background scaled until the median
    of the row rounds to its target. Returns the row and the planted
    factors."""
    target, digits = median
    n_cols = e["n"]
    near = set()
    for c in pins:
        near.update(range(c - 2, c + 3))
    spots = [j for j in range(2, n_cols - 2) if j not in near and j not in barred]
    r.shuffle(spots)
    factors = {}
    want = e["peaks"]
    for _ in range(200):
        s = _built(k, e, base, factors, pins, bounds)
        got = median_peaks(s)
        m = float(np.median(s))
        if len(got) == want and _sig(m, digits) != _sig(target, digits):
            if digits > 3 and abs(m / target - 1) < 2e-3:
                s = _set_median(s, target, set(pins))
                if s is not None and len(median_peaks(s)) == want:
                    return s, factors
            base *= target / m
            continue
        if len(got) == want:
            return s, factors
        if len(got) > want:
            planted = [j for j in factors if j in got]
            if not planted:
                raise ValueError(f"entry {k}: the printed columns alone make {len(got)} peaks")
            for j in r.sample(planted, min(len(planted), len(got) - want)):
                del factors[j]
        else:
            for _ in range(want - len(got)):
                while spots:
                    j = spots.pop()
                    if all(abs(j - q) > 3 for q in factors):
                        factors[j] = min(10 ** r.uniform(1.4, 2.2), 0.5 * e["largest"] / base[j])
                        break
    raise ValueError(f"entry {k}: no peak count {want}")


def _runs(cols) -> list[list[int]]:
    """Sorted columns split into runs of neighbours."""
    out = []
    for c in sorted(cols):
        if out and c == out[-1][-1] + 1:
            out[-1].append(c)
        else:
            out.append([c])
    return out


class _Bounds:
    """The per-column bounds the statements set on row 1 (floor, ceiling),
    the columns where no resonance is planted (`barred`) and the columns
    they fix (added to `pins`)."""

    def __init__(self, r, pins, e):
        self.r, self.pins, self.n = r, pins, e["n"]
        self.floor, self.ceiling, self.barred = np.zeros(self.n), np.full(self.n, np.inf), set()
        self.low = max(e["smallest"] * 1.2, 0.0)


def _stated_bounds(k, r, pins, e) -> tuple[np.ndarray, np.ndarray, set]:
    """The columns the statements of the descriptions fix, added to pins,
    and the bounds they set on the other columns: (floor, ceiling) per
    column. A broad stretch above a level rises to its top and falls from
    it; the columns of a set above a level stand just above it (a run of
    them highest in its middle), those of a set below it well below it;
    every column outside such a set stays on its side of the level, and
    every column off the named largest ones below the least of them. No
    resonance is planted where a stretch holds no value above a level
    (the third value: those columns)."""
    b = _Bounds(r, pins, e)
    for st in sorted(said.of(k), key=lambda st: st[0] != "within"):
        if st[0] in _BY_FORM:
            _BY_FORM[st[0]](b, st)
    return b.floor, b.ceiling, b.barred


def _within(b: _Bounds, st) -> None:
    """A stretch within stated bounds (a margin inside them, narrower where
    they lie close); above a lower bound alone it rises to its printed top
    and falls from it."""
    pins, first, last = b.pins, st[1], st[2]
    lo, hi = said.bounds(st)
    m = 1.02 if lo is None or hi is None else min(1.02, (hi / lo) ** 0.25)
    if lo is not None:
        b.floor[first:last + 1] = np.maximum(b.floor[first:last + 1], lo * m)
        tops = [c for c in range(first, last + 1) if c in pins]
        if tops and hi is None:
            top = max(tops, key=lambda c: pins[c])
            reach = max(top - first, last - top) + 1
            for c in range(first, last + 1):
                if c not in pins:
                    w = abs(c - top) / reach
                    v = lo * 1.1 * (pins[top] / (lo * 1.1)) ** (1 - w) * b.r.uniform(0.97, 1.03)
                    pins[c] = round_sig(max(v, lo * 1.05), 6)
    if hi is not None:
        b.ceiling[first:last + 1] = np.minimum(b.ceiling[first:last + 1], hi / m)


def _beyond(b: _Bounds, st) -> None:
    """A set of columns beyond a level: they stand just above it (a run of
    them highest in its middle) or well below it, every other column on
    the other side."""
    pins, r = b.pins, b.r
    level, side, cols = st[1:]
    inside = np.zeros(b.n, dtype=bool)
    inside[list(cols)] = True
    if side == "above":
        b.ceiling[~inside] = np.minimum(b.ceiling[~inside], level / 1.02)
        for run in _runs(cols):
            mid = (run[0] + run[-1]) / 2
            for c in run:
                if c not in pins:
                    bump = 1.0 - abs(c - mid) / (len(run) / 2 + 0.5)
                    pins[c] = round_sig(level * (1.1 + 0.8 * bump) * r.uniform(1.0, 1.1), 6)
    else:
        b.floor[~inside] = np.maximum(b.floor[~inside], level * 1.02)
        for c in cols:
            if c not in pins:
                pins[c] = round_sig(math.exp(r.uniform(math.log(max(b.low, level / 8)), math.log(level / 1.4))), 6)


def _none_beyond(b: _Bounds, st) -> None:
    """A stretch with no value beyond a level: held on its side, and no
    resonance planted there when the level is an upper one."""
    level, side, count, first, last = st[1:]
    if count != 0:
        return
    span = slice(first, None if last is None else last + 1)
    if side == "above":
        b.ceiling[span] = np.minimum(b.ceiling[span], level / 1.02)
        b.barred.update(range(b.n)[span])
    else:
        b.floor[span] = np.maximum(b.floor[span], level * 1.02)


def _named_extremes(b: _Bounds, st) -> None:
    """The named largest (smallest) values: every other column below the
    least (above the most) of them."""
    cols = list(st[1])
    off = np.ones(b.n, dtype=bool)
    off[cols] = False
    if st[0] == "largest":
        least = min(b.pins[c] for c in cols)
        b.ceiling[off] = np.minimum(b.ceiling[off], least / 1.03)
    else:
        most = max(b.pins[c] for c in cols)
        b.floor[off] = np.maximum(b.floor[off], most * 1.03)


def _ordered(b: _Bounds, st) -> None:
    """An ordered stretch: the columns between its printed ones on the
    power law through them."""
    pins = b.pins
    first, last, _ = st[1:]
    ends = [c for c in range(first, last + 1) if c in pins]
    for a, z in zip(ends, ends[1:]):
        for c in range(a + 1, z):
            pins[c] = round_sig(pins[a] * (pins[z] / pins[a]) ** ((c - a) / (z - a)), 6)


# What each form of statement does to the bounds of row 1.
_BY_FORM = {"within": _within, "beyond": _beyond, "count": _none_beyond, "largest": _named_extremes,
            "smallest": _named_extremes, "order": _ordered}


def _part_neighbours(s, fixed) -> None:
    """No two neighbours equal: of an equal pair the free one moved by a unit
    of the sixth digit, away from both of its neighbours."""
    for j in range(1, len(s)):
        if s[j] != s[j - 1]:
            continue
        c = j if j not in fixed else j - 1
        if c in fixed:
            raise ValueError(f"equal printed neighbours at {j - 1} and {j}")
        unit = digit_unit(s[c], 6)
        near = {s[c - 1] if c else None, s[c + 1] if c + 1 < len(s) else None}
        s[c] = next(y for y in (round_sig(s[c] + m * unit, 6) for m in (1, -1, 2, -2, 3, -3)) if y not in near)


def _calm_spikes(k, s, pins) -> None:
    """Where the descriptions name every column more than a factor above both
    neighbours, any other such column is brought under the factor: a free
    one lowered, beside a fixed one a free neighbour raised."""
    for st in said.of(k):
        if st[0] != "spikes":
            continue
        factor, named = st[1], set(st[2])
        for j in range(1, len(s) - 1):
            if j in named or not (s[j] > factor * s[j - 1] and s[j] > factor * s[j + 1]):
                continue
            if j not in pins:
                s[j] = sig6([0.95 * factor * max(s[j - 1], s[j + 1])])[0]
                continue
            side = next((x for x in (j + 1, j - 1) if x not in pins), None)
            if side is not None:
                s[side] = sig6([s[j] / (0.5 * factor)])[0]
