"""Fe I photoionization cross sections, the tables of the coarse grid: the
model of row 1 (see `sources/fe_i/sigma/coarse.py`): the shape statements of each
table as record data (`features`), the background through the printed
values and the steps that put the resonances, bands and stretches on it
(`_model`, one candidate row).
"""
from __future__ import annotations

import copy
import functools
import math

import numpy as np

from tables.checks.cross_sections import median_peaks
from tables.sources.fe_i.printed import sigma_coarse as TALLY
from tables.sources.fe_i.printed import sigma_grid as GRID
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.coarse_grid import (CATALOGUE, ENTRIES, _column, _in_range, _sig,
                                                    printed, row0, section_entries)
from tables.sources.fe_i.sigma.coarse_tune import (HIGHEST_SPIKE_ENTRY, _break_runs, _cap_spikes,
                                                    _equal_pairs, _no_band_peak, _order_strictly, _orders, _plant_run,
                                                    _smooth, _tune_count, _tune_peaks, _tune_steep)


# Tables whose largest cross section is no peak of the median rule (a broad
# hump).
NOT_PEAK_LARGEST = {41, 53, 62, 88, 91, 93, 113, 117, 118, 119, 124, 134}
# Local maxima that several tables share at one column (the tables where the
# descriptions count them; one of the eighteen quintets has none at 544,
# two none at 199, six of the twenty triplets none at 90 or 92).
QUINTETS_WITHOUT = {544: [48], 199: [46, 48]}
TRIPLETS_WITHOUT = {90: [134, 137, 113, 38, 69, 156], 92: [137, 113, 38, 118, 131, 156]}
TRIPLETS = [104, 133, 143, 134, 137, 59, 69, 129, 60, 85, 116, 38, 79, 112, 113, 138, 63, 118, 131, 156]
COLUMN_MAXIMA = {**{c: [k for k in TALLY.QUINTETS if k not in ks] for c, ks in QUINTETS_WITHOUT.items()}}
COLUMN_MAXIMA_TRIPLETS = {c: [k for k in TRIPLETS if k not in ks] for c, ks in TRIPLETS_WITHOUT.items()}
# The one-column resonances and the local maxima that a pair of tables
# shares, by entry.
SHARED_SPIKE_COLUMNS = {84: TALLY.SHARED_PEAKS_84_86, 86: TALLY.SHARED_PEAKS_84_86}
SHARED_MAXIMA_COLUMNS = {42: TALLY.SHARED_PEAKS_42_52, 52: TALLY.SHARED_PEAKS_42_52}
# The column of the steepest neighbour step, the factor of the ramps into
# and out of its resonances, the resonances far above the column before
# them (columns, factor) and the small peaks of the leading columns
# (columns, factor over both neighbours, last column), by entry.
STEEPEST = {49: TALLY.STEEPEST_49}
RAMPS = {49: 90.0}
RISES = {71: TALLY.RISES_71}
SMALL_PEAKS = {149: TALLY.PEAKS_149}
# The description whose tables hold runs of more than two equal values only
# where it lists them.
LISTED_RUNS = "Fe I photoionization tables of twenty-seven terms"
# The flat stretches that hold a table's pairs of equal neighbours, and their bounds.
FLAT = {101: (817, None, 1.098e-18, 1.158e-18), 110: (816, None, 1.773e-18, 1.846e-18)}
FEATURES: dict = {}
# The peak count of the table its range's description names as having the
# most; the other tables without a stated count have fewer (at least one,
# the model draws two or more).
PEAK_COUNTS = {102: 14}
FEWER_PEAKS = (1, 13)
MODELLED_PEAKS = (2, 13)
# The most tenfold neighbour steps of the fifteen excited terms (entry 84's).
STEEPEST_TENFOLD = TALLY.STEEP_STEPS[84][1]


def _pins(k: int) -> dict[int, float]:
    """Every printed cross section of entry k by column, the equal runs included."""
    pins = dict(printed()[k]["sigma"])
    if k in TALLY.EXCEEDS:                          # a bound the text states, no value
        pins.pop(TALLY.EXCEEDS[k][0], None)
    extra = {**TALLY.TEXT_COLUMNS.get(k, {}), **TALLY.SHAPE_COLUMNS.get(k, {}), **said.values(k, 1)}
    for x, v in TALLY.TEXT_FREQUENCIES.get(k, []):
        extra[_column(k, x)] = v
    for c, v in extra.items():
        if pins.setdefault(c, v) != v:
            raise ValueError(f"entry {k}: column {c} printed as {pins[c]} and {v}")
    for a, b, v in TALLY.EQUAL_RUNS.get(k, []):
        for c in range(a, b + 1):
            if pins.setdefault(c, v) != v:
                raise ValueError(f"entry {k}: column {c} printed as {pins[c]} and in a run of {v}")
    return pins


def _knots(x: np.ndarray, pins: dict[int, float], n: int) -> list[int]:
    """The printed columns the background passes through: the ends and every
    printed value within a factor 3 above or 10 below the trend of the others
    (a power law in frequency) and within a factor 4 of the line through the nearest other
    knots more than three columns away (so that the columns of one printed
    resonance do not hold each other up)."""
    knots = sorted(pins)
    if 0 not in pins or n - 1 not in pins:
        raise ValueError("the ends of a table are printed")
    while len(knots) > 4:                           # off the table's overall trend: a resonance or a dip
        inner = knots[1:-1]
        fit = np.polyfit(x[knots], np.log([pins[c] for c in knots]), 1)
        # resonances stand above the background, dips below it: a value more
        # than 3 times above the trend or 10 times below it is no knot
        dev = {c: math.log(pins[c]) - np.polyval(fit, x[c]) for c in inner}
        dev = {c: d / math.log(3.0) if d > 0 else -d / math.log(10.0) for c, d in dev.items()}
        worst = max(inner, key=lambda c: dev[c])
        if dev[worst] <= 1.0:
            break
        knots.remove(worst)
    while True:
        worst, at = math.log(4.0), None
        for i in range(1, len(knots) - 1):
            c = knots[i]
            a = next((q for q in reversed(knots[:i]) if c - q > 3), knots[0])
            b = next((q for q in knots[i + 1:] if q - c > 3), knots[-1])
            t = (x[c] - x[a]) / (x[b] - x[a])
            dev = abs(math.log(pins[c]) - ((1 - t) * math.log(pins[a]) + t * math.log(pins[b])))
            if dev > worst:
                worst, at = dev, i
        if at is None:
            return knots
        del knots[at]


def _ripple(r, n: int, amplitude: float) -> np.ndarray:
    """A smooth multiplicative ripple: a random walk smoothed over ~15 columns."""
    w = np.cumsum([r.gauss(0.0, 1.0) for _ in range(n)])
    w = np.convolve(w - np.linspace(w[0], w[-1], n), np.ones(15) / 15, mode="same")
    w /= max(np.abs(w).max(), 1e-12)
    return np.exp(amplitude * w)


def _by_entry(columns: dict) -> dict:
    """{column: entries} turned into {entry: [columns]} (columns in order)."""
    out: dict = {}
    for c, ks in columns.items():
        for k in ks:
            out.setdefault(k, []).append(c)
    return out


def _each(entries, value) -> dict:
    """The same value for every entry of `entries`."""
    return {k: value for k in entries}


@functools.cache
def _feature_sources() -> tuple:
    """Where each shape statement of an entry comes from, in the order the
    model reads them: (feature, how it joins the others, {entry: value});
    "extend" adds to a list, "set" replaces, "default" sets once."""
    return (
        ("spikes", "extend", _by_entry(TALLY.SHARED_SPIKES)),
        ("spikes", "extend", _each(TALLY.SPIKE_51, [51])),
        ("spikes", "extend", SHARED_SPIKE_COLUMNS),
        ("maxima", "extend", SHARED_MAXIMA_COLUMNS),
        ("maxima", "extend", _by_entry(COLUMN_MAXIMA)),
        ("no_spike", "set", _each(TALLY.NO_SPIKE, True)),
        ("smooth", "set", TALLY.SMOOTH_FACTOR),
        ("jump", "default", _each(TALLY.JUMP_AT_19, (10.0, None))),
        ("equal_pairs", "set", TALLY.EQUAL_NEIGHBOURS),
        ("max_run", "set", _each(GRID.NINE_TERMS, 3)),
        # runs of more than two equal values stand only where that description lists them
        ("long_runs", "set", {k: [[a, b] for a, b, _ in TALLY.EQUAL_RUNS.get(k, [])]
                              for k in section_entries(LISTED_RUNS)}),
        ("maxima", "extend", _by_entry(COLUMN_MAXIMA_TRIPLETS)),
        ("passes", "extend", _by_entry(dict(list(QUINTETS_WITHOUT.items()) + list(TRIPLETS_WITHOUT.items())))),
        ("bands", "extend", {k: _stated_bands(k) for k in ENTRIES if _stated_bands(k)}),
        ("flat", "set", {k: (a, CATALOGUE[k][0] - 1 if b is None else b) for k, (a, b, _, _) in FLAT.items()}),
        ("steep", "set", TALLY.STEEP_STEPS),
        ("smooth", "set", {k: v[0] for k, v in TALLY.STEEP_STEPS.items() if v[1] == 0}),
        ("smooth", "set", TALLY.NEIGHBOUR_FACTOR),
        ("steepest", "set", STEEPEST),
        ("ramp", "set", RAMPS),
        ("rises", "set", RISES),
        ("spikes", "extend", {k: cols for k, (cols, _) in RISES.items()}),
        ("second", "set", TALLY.SECOND_LARGEST),
        ("second_smallest", "set", TALLY.SECOND_SMALLEST),
        ("jump_factor", "set", TALLY.JUMP_FACTORS),
    )


@functools.cache
def _late_sources() -> tuple:
    """The statements the model reads after the description's shapes."""
    return (
        ("exceeds", "set", TALLY.EXCEEDS),
        ("run3", "set", _each(TALLY.THREE_EQUAL, True)),
        ("band_peak", "set", {k: k in ks for s, ks in TALLY.BAND_PEAK_TABLES.items() for k in _in_range(s)}),
        ("small_peaks", "set", SMALL_PEAKS),
    )


def _join(f: dict, k: int, sources) -> None:
    """The statements of `sources` about entry k joined into f."""
    for key, how, table in sources:
        if k not in table:
            continue
        if how == "extend":
            f.setdefault(key, []).extend(table[k])
        elif how == "default":
            f.setdefault(key, table[k])
        else:
            f[key] = table[k]


def _stated_bands(k: int) -> list:
    """The bands (first, last, low, high, both bounds reached) the tallies
    give entry k's stretches, and the band of its flat stretch."""
    n, out = CATALOGUE[k][0], []
    for a, b, lo, hi in TALLY.BETWEEN.get(k, []):
        out.append((a, b, lo, hi, True))
    if k in TALLY.AT_LEAST_AFTER:
        a, lo = TALLY.AT_LEAST_AFTER[k]
        out.append((a, n - 1, lo, None, True))
    if k in TALLY.AT_MOST_BEFORE:
        b, hi = TALLY.AT_MOST_BEFORE[k]
        out.append((0, b, None, hi, True))
    if k in FLAT:
        a, b, lo, hi = FLAT[k]
        out.append((a, n - 1 if b is None else b, lo, hi, False))
    return out


def _hump(f: dict, k: int) -> None:
    """A broad hump at or above TALLY.HUMP_LEVEL, a gentle stretch after it
    and the band of the upper frequencies, where the tallies state them."""
    if k not in TALLY.HUMPS:
        return
    n = CATALOGUE[k][0]
    a, b = (_column(k, x) for x in TALLY.HUMPS[k])
    f["hump"] = (a, b)
    f.setdefault("bands", []).append((a, b, TALLY.HUMP_LEVEL, None, False))
    g = _column(k, TALLY.GENTLE_FROM[k])
    f["gentle"] = (g, n - 1, TALLY.GENTLE_FACTOR)
    x, lo, hi = TALLY.UPPER_BAND
    f.setdefault("bands", []).append((int(np.searchsorted(row0(k), x)), n - 1, lo, hi, False))


@functools.cache
def _features(k: int) -> dict:
    f = {key: (list(v) if isinstance(v, list) else v) for key, v in FEATURES.get(k, {}).items()}
    _join(f, k, _feature_sources())
    for key, v in TALLY.SHAPES.get(k, {}).items():
        f[key] = f.get(key, []) + list(v)
    for key, v in {**TALLY.EIGHT_SHAPES.get(k, {}), **TALLY.SEPTET_SHAPES.get(k, {})}.items():
        f[key] = f.get(key, []) + list(v) if isinstance(v, list) else v
    _join(f, k, _late_sources())
    _hump(f, k)
    f["spikes"] = sorted(set(f.get("spikes", [])) | set(f.get("spikes100", [])))
    f["maxima"] = sorted(set(f.get("maxima", [])) - set(f["spikes"]))
    return f


def features(k: int) -> dict:
    """The shape statements of entry k that the model builds in (FEATURES,
    with the spikes, shared local maxima and runs of the tallies): a fresh
    copy of each, for the model to change."""
    return copy.deepcopy(_features(k))


def _lows(f) -> set:
    """Columns the features keep from resonances (bands, ordered and flat stretches)."""
    out = set()
    for a, b, _, hi, _ in f.get("bands", []):
        if hi is not None:
            out |= set(range(a, b + 1))
    for a, b, _ in _orders(f) + f.get("calm", []) + ([f["gentle"]] if "gentle" in f else []):
        out |= set(range(a, b + 1))
    if "small_peaks" in f:
        out |= set(range(0, f["small_peaks"][2] + 2))
    return out


class _Draft:
    """One candidate row 1 of an entry while the model builds it: the
    printed values it holds (`pins`, which the bands may add to), the
    statements it follows (`f`), the background `bg`, the row, the columns
    later steps leave alone (`fixed`), the ceiling of new resonances (`cap`)
    and the columns where none may stand (`blocked`)."""

    def __init__(self, k: int, r):
        self.k, self.r = k, r
        self.info, self.pins, self.f = printed()[k], dict(_pins(k)), features(k)
        self.nu = np.asarray(row0(k))
        self.n, self.x = self.nu.size, np.log(self.nu)
        (self.c_big, self.v_big), self.small = self.info["largest"], self.info["smallest"]
        self.bg = self.row = self.cap = None
        self.fixed, self.blocked, self.ramp, self.spans = set(), set(), None, None


def _model(k: int, r) -> list[float]:
    """One candidate row 1 of entry k (see the module docstring)."""
    d = _Draft(k, r)
    for step in (_background, _hold_bands, _shape_background, _broad_peaks, _narrow_peaks, _ramps_and_counts,
                 _band_peak, _stated_resonances, _tune_row, _keep_bounds):
        step(d)
    return _written(d)


def _background(d: _Draft) -> None:
    """The background through its knots, with a gentle ripple, and the low
    irregular leading columns of a table that jumps at column 19."""
    r, f, pins = d.r, d.f, d.pins
    knots = [c for c in _knots(d.x, {c: v for c, v in pins.items() if c != d.c_big}, d.n)]
    d.bg = bg = np.exp(np.interp(d.x, d.x[knots], np.log([pins[c] for c in knots])))
    bg *= _ripple(r, d.n, r.uniform(0.02, 0.05 if "smooth" in f else 0.06))
    if "jump" in f:                                 # low, irregular leading columns
        lo, hi = f.get("lead", (bg[19] * 1e-3, bg[19] / 15.0))
        for j in range(19):
            if j not in pins:
                bg[j] = math.exp(r.uniform(math.log(lo), math.log(hi)))


def _hold_bands(d: _Draft) -> None:
    """Every stated band holds the background (a slow walk inside a flat
    one); a band whose bounds are both reached gets them at a drawn column."""
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    for a, b, lo, hi, exact in f.get("bands", []):
        span = [j for j in range(a, b + 1) if j not in pins]
        if (a, b) == f.get("flat"):                 # a slow walk inside the band
            w = np.cumsum([r.gauss(0.0, 0.15) for _ in span])
            w = (w - w.min()) / max(w.max() - w.min(), 1e-9)
            for j, t in zip(span, w):
                bg[j] = lo * (hi / lo) ** (0.1 + 0.8 * t)
        for j in span:
            if lo is not None:
                bg[j] = max(bg[j], lo * r.uniform(1.001, 1.05))
            if hi is not None:
                bg[j] = min(bg[j], hi / r.uniform(1.001, 1.05))
        if exact and span:
            for bound in (lo, hi):
                if bound is not None and not any(pins.get(j) == bound for j in range(a, b + 1)):
                    ok = [j for j in span if j not in pins and all(
                        (l2 is None or l2 <= bound) and (h2 is None or bound <= h2)
                        for a2, b2, l2, h2, _ in f["bands"] if a2 <= j <= b2)]
                    j = r.choice(ok)
                    pins[j] = bg[j] = bound


def _shape_background(d: _Draft) -> None:
    """The stated stretches of the background: valleys of a smooth stretch,
    monotone and calm stretches, the ends of a hump, small peaks and broad
    peaks at a level."""
    _valleys(d)
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    for a, b, order in _orders(f):                  # monotone between its printed columns
        held = sorted({a, b} | {j for j in pins if a <= j <= b})
        for p, q in zip(held, held[1:]):
            lp, lq = math.log(pins.get(p, bg[p])), math.log(pins.get(q, bg[q]))
            for j in range(p + 1, q):
                t = (j - p) / (q - p)
                bg[j] = math.exp(lp + (lq - lp) * t ** r.uniform(0.8, 1.25))
    for a, b, rise in f.get("calm", []):            # no column more than `rise` above the one before
        for j in range(a + 1, b + 1):
            if j not in pins and bg[j] > bg[j - 1] * rise:
                bg[j] = bg[j - 1] * rise * 0.98
    if "hump" in f:                                 # the broad hump and where it ends
        a, b = f["hump"]
        for j in (a - 1, b + 1):
            if j not in pins:
                bg[j] = min(bg[j], TALLY.HUMP_LEVEL * r.uniform(0.5, 0.9))
    _small_peaks(d)
    for level, a, b in f.get("runs", []):           # a broad peak at or above the level over a to b
        top = max(pins.get(j, bg[j]) for j in range(a, b + 1))
        c = max(range(a, b + 1), key=lambda j: pins.get(j, bg[j]))
        width = 1.05 * max(c - a, b - c) / math.log(top / level)
        for j in range(a, b + 1):
            if j not in pins:
                bg[j] = max(bg[j], top * math.exp(-abs(j - c) / width), level * r.uniform(1.01, 1.2))


def _valleys(d: _Draft) -> None:
    """The valleys between the stated local maxima of a smooth stretch."""
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    if "model_orders" not in f:
        return
    segments = f["model_orders"]
    for (a, m, o1), (m2, b, o2) in zip(segments, segments[1:]):
        if m == m2 and m not in pins and o1.endswith("descending") and not o2.endswith("descending"):
            bg[m] = min(pins.get(a, bg[a]), pins.get(b, bg[b])) * r.uniform(0.55, 0.8)
    a, b, o = segments[0]
    if a not in pins and not o.endswith("descending") and bg[a] >= pins.get(b, bg[b]):
        bg[a] = pins.get(b, bg[b]) * r.uniform(0.6, 0.8)


def _small_peaks(d: _Draft) -> None:
    """Narrow peaks a few times their neighbours, and no other, over the
    leading columns where the tallies state them."""
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    if "small_peaks" not in f:
        return
    cols, factor, last = f["small_peaks"]
    for j in range(1, last + 2):
        if j not in pins and j not in cols:
            bg[j] = min(bg[j], max(bg[j - 1], bg[j + 1]) * 1.5)
    for c in cols:
        if c not in pins:
            bg[c] = max(bg[c - 1], bg[c + 1]) * r.uniform(1.3, 2.5) * factor
        for j in (c - 1, c + 1):
            if j not in pins and j not in cols:
                bg[j] = min(bg[j], bg[c] / (factor * r.uniform(1.2, 2.0)))


def _broad_peaks(d: _Draft) -> None:
    """The row from the background: a broad hump around a largest value
    that is no resonance, the feet of a broad peak, where a hump ends, a
    column above a stated bound, and the printed values."""
    r, f, pins, n = d.r, d.f, d.pins, d.n
    d.row = row = d.bg.copy()
    if d.k in NOT_PEAK_LARGEST:                     # a broad hump around the largest value
        width = r.uniform(6.0, 9.0)
        hump = d.v_big * np.exp(-np.abs(np.arange(n) - d.c_big) / width)
        if "feet" in f:                             # the peak stands between its feet
            hump[:f["feet"][0]] = hump[f["feet"][1] + 1:] = 0.0
        row = d.row = np.maximum(row, hump * np.exp(-0.002 * np.abs(np.arange(n) - d.c_big)))
    d.fixed = fixed = set(pins) | {d.c_big}
    if "feet" in f:                                 # the broad peak rises from one foot and falls to the other
        for foot, side in zip(f["feet"], (-1, 1)):
            for step in (1, 2, 3):
                j = foot + side * step
                if j not in pins:
                    row[j] = min(row[j], pins[foot] * r.uniform(0.3, 0.9))
    if "hump" in f:
        for j in (f["hump"][0] - 1, f["hump"][1] + 1):
            if j not in pins:
                row[j] = min(row[j], TALLY.HUMP_LEVEL * r.uniform(0.5, 0.9))
                fixed.add(j)
    if "exceeds" in f:
        c, v = f["exceeds"]
        row[c] = max(row[c], v * r.uniform(1.05, 1.3))
        fixed.add(c)
    for c, v in pins.items():
        row[c] = v
    row[d.c_big] = d.v_big


def _narrow_peaks(d: _Draft) -> None:
    """One-column resonances and steep rises, the jump at column 19, the
    flanks of broad peaks, narrow peaks and shared local maxima; the
    smallest value alone at its column."""
    r, f, pins, row, fixed = d.r, d.f, d.pins, d.row, d.fixed
    for c in f.get("spikes", []):                   # one-column resonances
        lo, hi = (150.0, 400.0) if c in f.get("spikes100", []) else (15.0, 60.0)
        if c not in pins:
            row[c] = min(max(row[c - 1], row[c + 1]) * r.uniform(lo, hi), 0.7 * d.v_big)
        for j in (c - 1, c + 1):
            if j not in pins:
                row[j] = min(row[j], row[c] / r.uniform(lo, hi))
        fixed |= {c - 1, c, c + 1}
    if "rises" in f:                                # resonances far above the column before them
        cols, factor = f["rises"]
        for c in cols:
            if c - 1 not in pins:
                row[c - 1] = row[c] / (factor * r.uniform(1.2, 2.0))
    if "jump_factor" in f:                          # the stated rise from column 18 to 19
        row[18] = row[19] / f["jump_factor"]
        fixed |= {18, 19}
    for level, a, b in f.get("runs", []):           # the flanks where the broad peak ends
        for step in (1, 2, 3):
            for j in (a - step, b + step):
                if j not in pins:
                    v = level * r.uniform(0.4, 0.8) * 0.35 ** (step - 1)
                    row[j] = v if step == 1 else min(max(row[j], v), level * 0.9)
                fixed.add(j)
    for c in f.get("narrow", []):                   # peaks one column wide: over twice both neighbours
        if c not in pins:
            row[c] = max(row[c], max(row[c - 1], row[c + 1]) * r.uniform(2.5, 4.0))
        for j in (c - 1, c + 1):
            if j not in pins:
                row[j] = min(row[j], row[c] / r.uniform(2.5, 4.0))
        fixed |= {c - 1, c, c + 1}
    for c in f.get("maxima", []):                   # local maxima shared with other tables
        if c not in pins:
            row[c] = max(row[c - 1], row[c + 1]) * r.uniform(1.05, 1.4)
        fixed |= {c - 1, c, c + 1}
    if d.small is not None:                         # the smallest value stands alone
        c_s, v_s = d.small
        for j in range(d.n):
            if j != c_s and j not in pins and row[j] <= v_s * 1.02:
                row[j] = v_s * (1.03 + 0.01 * r.random() + 0.002 * abs(j - c_s))
        row[c_s] = v_s


def _ramps_and_counts(d: _Draft) -> None:
    """Ramps within the stated factor between neighbours, the stated counts
    above and below a value, the ceiling of new resonances and the columns
    they keep away from, and the direction of the last step."""
    r, f, pins, row, n = d.r, d.f, d.pins, d.row, d.n
    ramp = min(f.get("ramp") or f.get("smooth") or math.inf, 9.0 if f.get("no_spike") else math.inf)
    d.ramp = ramp = None if ramp == math.inf else ramp
    if ramp:
        _smooth(row, 0.8 * ramp, set(pins) | {d.c_big})
    if "gentle" in f:
        a, b, factor = f["gentle"]
        _smooth(row, 0.9 * factor, set(pins) | {d.c_big} | set(range(0, a)) | set(range(b + 1, n)))
    d.target = d.info["peaks"]
    if d.target is None:
        d.target = f.get("peaks") or PEAK_COUNTS.get(d.k) or r.randint(*MODELLED_PEAKS)
    _tune_counts(d, row)
    d.cap = cap = np.full(n, 0.8 * d.v_big)
    for a, b, v in f.get("caps", []):
        cap[a:b + 1] = np.minimum(cap[a:b + 1], 0.9 * v)
    d.blocked = _lows(f) | d.fixed
    for v, count, span, only in f.get("above", []):
        a, b = span if span else (0, n - 1)
        outside = [j for j in range(n) if not a <= j <= b]
        if only:
            cap[outside] = np.minimum(cap[outside], 0.9 * v)
        else:
            d.blocked |= set(range(a, b + 1))
    if "exceeds" in f:                              # the first column above a bound
        c, v = f["exceeds"]
        cap[:c] = np.minimum(cap[:c], 0.9 * v)
        for j in range(c):
            if j not in pins:
                row[j] = min(row[j], 0.9 * v)
    if d.k in GRID.RULE_ORDER:                      # the direction of the last step
        up = d.k in TALLY.LAST_RISES
        if n - 2 not in pins:
            row[n - 2] = row[n - 1] * (r.uniform(0.9, 0.99) if up else r.uniform(1.01, 1.1))
        d.fixed.add(n - 2)


def _tune_counts(d: _Draft, row) -> None:
    """The stated counts of values above and below a value, on `row`."""
    for key, above in (("above", True), ("below", False)):
        for v, count, span, only in d.f.get(key, []):
            _tune_count(row, v, count, span, only, d.pins, d.c_big, above, d.r)


def _band_peak(d: _Draft) -> None:
    """A resonance between the band's frequencies (TALLY.BAND_PEAK) where
    the description gives one, none there where it gives none."""
    r, f, row, cap, fixed = d.r, d.f, d.row, d.cap, d.fixed
    if "band_peak" not in f:
        return
    lo, hi = TALLY.BAND_PEAK
    band = [j for j in range(d.n) if lo <= d.nu[j] <= hi]
    have = any(band[0] <= j <= band[-1] for j in median_peaks(row))
    if f["band_peak"] and not have:
        c = r.choice([j for j in band[2:-2] if not any(abs(j - p) <= 2 for p in fixed)])
        row[c] = min(20.0 * np.median(row[max(0, c - 20): c + 21]) * r.uniform(1.0, 5.0), cap[c])
        fixed |= {c - 1, c, c + 1}
    elif not f["band_peak"]:
        cap[band] = np.minimum(cap[band], 5.0 * np.median(row[band]))
        _no_band_peak(row, band, set(d.pins) | {d.c_big}, r)
        d.blocked |= set(range(band[0] - 20, band[-1] + 21))


def _stated_resonances(d: _Draft) -> None:
    """Resonances only in the stretches the description gives them, at the
    columns it names."""
    r, f, pins, row, cap = d.r, d.f, d.pins, d.row, d.cap
    d.spans = spans = f.get("peak_spans")
    if not spans:
        return
    d.blocked |= {j for j in range(d.n) if not any(a <= j <= b for a, b in spans)}
    for c in f["resonances"]:
        if c not in pins:
            med = np.median(row[max(0, c - 20): c + 21])
            row[c] = min(max(row[c], med * r.uniform(20.0, 80.0)), cap[c])
        for j in (c - 1, c + 1):
            if j not in pins:
                row[j] = min(row[j], row[c] * r.uniform(0.2, 0.6))
        d.fixed |= {c - 1, c, c + 1}


def _tune_row(d: _Draft) -> None:
    """The peak count, ramps again, the count of steep steps and the shared
    columns that hold no local maximum."""
    r, f, pins, row, fixed = d.r, d.f, d.pins, d.row, d.fixed
    _tune_peaks(row, d.bg, fixed, set() if d.k in NOT_PEAK_LARGEST else {d.c_big}, d.target, d.cap, r,
                blocked=d.blocked, ramp=d.ramp, spans=d.spans)
    if d.ramp:
        _smooth(row, 0.8 * d.ramp, set(pins) | {d.c_big})
    if "steep" in f and f["steep"][1]:
        _tune_steep(row, *f["steep"], fixed, r)
    elif d.k in GRID.FIFTEEN_EXCITED:               # no more tenfold steps than the stated most
        _tune_steep(row, 10.0, STEEPEST_TENFOLD - 2, fixed, r, at_most=True)
    for c in f.get("passes", []):                   # no local maximum at the shared column
        if c not in pins and c not in f["spikes"]:
            row[c] = math.sqrt(row[c - 1] * row[c + 1]) if row[c - 1] != row[c + 1] else row[c - 1] * 0.99


def _keep_bounds(d: _Draft) -> None:
    """What the tuning moved stays in its band; the largest values inside
    their band; the stated extremes of a stretch."""
    r, f, pins, row, n = d.r, d.f, d.pins, d.row, d.n
    for a, b, lo, hi, _ in f.get("bands", []):
        for j in range(a, b + 1):
            if j not in pins:
                row[j] = min(max(row[j], lo * 1.001 if lo else 0.0), hi / 1.001 if hi else math.inf)
    if "top" in f:                                  # the largest values inside their band
        count, a, b = f["top"]
        inside = set(range(a, b + 1))
        level = max([v for c, v in pins.items() if c not in inside] + [v for _, _, v in f.get("caps", [])])
        for j in range(n):
            if j not in inside and j not in pins:
                row[j] = min(row[j], level / 1.05)
        high, now = [j for j in inside if row[j] > level], set(median_peaks(row))
        for j in sorted((j for j in inside if j not in pins and row[j] <= level and row[j] > row[j - 1]
                         and row[j] >= row[j + 1]), key=lambda j: (j not in now, -row[j]))[:max(0, count - len(high))]:
            row[j] = level * r.uniform(1.2, 2.4)
    for key, bound in (("caps", min), ("floors", max)):     # the stated extremes of a stretch
        for a, b, v in f.get(key, []):
            for j in range(a, b + 1):
                if j not in pins:
                    row[j] = bound(row[j], v / 1.001 if key == "caps" else v * 1.001)


def _written(d: _Draft) -> list[float]:
    """The row written to four digits: the printed values and the largest
    as printed, the second largest and smallest where stated, equal pairs,
    the counts, orders and runs after rounding, and the spikes capped."""
    r, f, pins, n, v_big, c_big = d.r, d.f, d.pins, d.n, d.v_big, d.c_big
    out = [_sig(v) for v in d.row]
    for c, v in pins.items():
        out[c] = v
    out[c_big] = v_big
    top = f.get("second", v_big)
    for j in range(n):
        if out[j] >= top and j != c_big and j not in pins:
            out[j] = _sig(top * r.uniform(0.9, 0.98))
    if "second" in f and f["second"] not in pins.values():
        j = max((j for j in range(n) if j != c_big and j not in pins), key=lambda j: out[j])
        out[j] = f["second"]
    if "second_smallest" in f:
        for j in range(n):
            if out[j] <= f["second_smallest"] and j not in pins:
                out[j] = _sig(f["second_smallest"] * r.uniform(1.02, 1.1))
        if f["second_smallest"] not in pins.values():
            j = min((j for j in range(n) if j not in pins), key=lambda j: out[j])
            out[j] = f["second_smallest"]
    for a, b in f.get("equal", []):
        out[b] = out[a]
    if "exceeds" in f:
        c, v = f["exceeds"]
        out[c] = max(out[c], _sig(v * r.uniform(1.05, 1.3)))
    _tune_counts(d, out)
    _order_strictly(out, f, pins)
    if "run3" in f:
        _plant_run(out, 3, pins, _lows(f), r)
    if "equal_pairs" in f:
        _equal_pairs(out, f, pins, r)
    elif "max_run" in f:
        _break_runs(out, f["max_run"], pins)
    if "long_runs" in f:
        _break_runs(out, 2, pins)
    if d.k in GRID.NINE_TERMS:
        _cap_spikes(out, set(pins) | {c_big}, d.k == HIGHEST_SPIKE_ENTRY, r)
    return out
