"""O I photoionization cross sections: the tables of the 3Do, 5Do, 3F and 5F series.

Builds the tables of these entries and states their rules; the record
`sources/o_i/sigma_vs_nu_K.py` gathers them with the other families into the getter.
This module lays out row 0 step by step and gathers the rows; the modules it
calls, by what they do:
- `sources/o_i/sigma/d_f_ladder.py`: the entries, the columns the rules fix, the band
  edges and the log-uniform ladder through them, and per-table figures;
- `sources/o_i/sigma/d_f_layout.py`: the columns each stated stretch fixes;
- `sources/o_i/sigma/d_f_window.py`: the window of 8f (widening and closing steps);
- `sources/o_i/sigma/d_f_coincide.py`: the columns shared with neighbouring tables;
- `sources/o_i/sigma/d_f_row1.py`: the cross sections;
- `sources/o_i/sigma/d_f_stated.py`: the rules the printed modules state;
- `sources/o_i/sigma/joint.py`: the crowded stretches of the 5F, 5Do and 8f 3F
  tables laid again, together (solved positions, committed).

Transcribed: every printed column (printed/sigma_{3Do,5Do,3F,5F}.py),
the flat steps (`sources/o_i/sigma/steps.py`) and the constant-factor tails built
through their printed columns (`sources/o_i/sigma/tails.py`).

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
  8d 5Do as fit. Last, the crowded stretches of the 5F, 5Do and 8f 3F
  tables are laid again, together: entry 49's columns 58 to 240 in its
  stated runs of nearly even steps, the other tables' free columns there at
  distances that keep every coincidence count and shared frequency.
  Frequencies carry seven significant digits.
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

import functools
import math

import numpy as np

from tables import shapes
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.sigma import d_f_coincide as CO
from tables.sources.o_i.sigma import d_f_knots as KN
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import d_f_layout as LY
from tables.sources.o_i.sigma import d_f_row1 as R1
from tables.sources.o_i.sigma import d_f_stated as ST
from tables.sources.o_i.sigma import d_f_window as WN
from tables.sources.o_i.sigma import joint_relaid
from tables.sources.o_i.sigma import rules

ENTRIES = LD.ENTRIES
GET = LD.GET
# 5F tables whose widest step after the crowded stretch is the one before
# the step into the tail (4f).
WIDEST_BEFORE_TAIL_STEP = (18,)


def _stated_columns(k: int, pins: dict[int, float]) -> dict[int, float]:
    """The columns of entry k that its stated stretches fix before any other:
    the 3Do middle sparse stretch and wide steps, the first distances above
    the reference, and the step into a 5F tail."""
    extra = LY.middle(k)
    if k in D3.SPARSE:
        knots, ladder = KN.knots_and_ladder(k, extra)
        extra.update(LY.wide_steps(k, knots, ladder, extra))
    for mod in (D5, F5):               # the first distances above the reference
        for j, d in enumerate(mod.FIRST_DISTANCES.get(k, []) or LD.sparse_distances(k)):
            if j not in pins:
                extra[j] = shapes.round_sig(rules.REFERENCES[k] + d, 7)
    if k in F5.TAIL:                   # the step into the tail, to eight digits
        t, _, into = F5.TAIL[k]
        extra[t - 1] = LD.step_below(pins[t], into, 8)
    return extra


def _stretch_columns(k: int, pins: dict[int, float], extra: dict[int, float]) -> dict[int, float]:
    """The columns the crowded stretch, the 5Do late columns and cluster, the
    5F cluster and the neighbours of a 3F peak fix."""
    crowded = {j: v for j, v in LD.crowded(k).items() if j not in pins}
    if k in D5.ENTRIES:
        crowded.update(LY.late_pins(k, pins))
        crowded.update(LY.cluster(k, pins))
    if k in F5.ENTRIES:
        crowded.update(LY.cluster_5f(k)[0])
    table = F5 if k in F5.CROWDED else D5
    if k in table.CROWDED:             # the first step after the crowded stretch
        j = LD.crowded_span(k)[1]
        step = table.AFTER_CROWDED[k][1] or sum(D5.AFTER_FIRST_STEP) / 2
        if j + 1 not in pins:
            crowded[j + 1] = shapes.round_sig(table.CROWDED[k][1] + step, 7)
        if k in WIDEST_BEFORE_TAIL_STEP:   # its widest step after the stretch: the one before the step into the tail
            t = F5.TAIL[k][0]
            crowded[t - 2] = LD.step_below(extra[t - 1], F5.AFTER_CROWDED[k][2], 5)
    if k in F3.PEAK_SPACING:           # the neighbours of the 3F peak, at the stated distance
        j, nu, _ = F3.MAXIMUM[k]
        d = F3.PEAK_SPACING[k]
        for i, v in ((j - 1, nu - d), (j + 1, nu + d)):
            if i not in pins:
                crowded[i] = shapes.round_sig(v, 7)
    return crowded


def _valued_columns(k: int, pins: dict[int, float], extra: dict[int, float], knots, ladder):
    """The printed columns given by value, where the ladder reaches them, and
    the widest step of a 3F table; returns the knots and ladder after them."""
    for run in LY.printed_pairs(k):   # printed columns given by value: where the ladder reaches them
        j = LY.place(run, knots, ladder, {**pins, **extra})
        for i, (nu, sigma) in enumerate(run):
            extra[j + i] = nu
            if sigma is not None:
                LD.VALUE_SIGMA.setdefault(k, {})[j + i] = sigma
        knots, ladder = KN.knots_and_ladder(k, extra)
    if k in F3.LARGEST_STEP:           # the widest step of a 3F table, between two stated frequencies
        a, b, _ = F3.LARGEST_STEP[k]
        j = next((j for j, v in pins.items() if v == a), None)
        j = int(np.searchsorted(np.asarray(ladder), a)) if j is None else j
        extra.update({j: a, j + 1: b})
        knots, ladder = KN.knots_and_ladder(k, extra)
    return knots, ladder


def _rounded(k: int, extra: dict[int, float], fixed: set[int]):
    """The ladder through the fixed columns, and row 0 on it in seven digits."""
    n = LD.N[k]
    ladder = LD.log_ladder(KN.fixed_points(k, extra=extra), n)
    return ladder, LD.round_row0(LD.log_ladder(KN.fixed_points(k, ladder, extra=extra), n), fixed)


def _with_long_steps(k, x, extra, fixed, ladder, other, refs):
    """Row 0 with the long steps its crowded stretch lacks: first those of the
    table before it, at the same distances. Returns (ladder, row, fixed)."""
    if not LD.crowded_span(k) or LD.long_steps(k, x) >= LD.LONG_STEPS[k][0]:
        return ladder, x, fixed
    same = []
    if other is not None and LD.crowded_span(LD.FOLLOWS[k][0]):
        o = np.asarray(other)
        same = [float(o[i] - refs[1] + refs[0]) for i in LD.long_at(o, LD.crowded_span(LD.FOLLOWS[k][0]))]
    extra.update(LY.gaps(k, x, fixed, KN.fixed_points(k, ladder, every_edge=True, extra=extra),
                          LD.LONG_STEPS[k][0] - LD.long_steps(k, x), same))
    fixed = set(LD.fixed_values(k, 0)) | set(extra)
    return (*_rounded(k, extra, fixed), fixed)


def _row0(k: int, other: np.ndarray | None, refs=None, of=None, target=None, partner=None,
          built=None, widening=None) -> list[float]:
    """Row 0 of entry k; `built` holds the rows built before it, `widening`
    its columns over the widening steps of 8f (for 7f and 8f)."""
    pins = LD.fixed_values(k, 0)
    extra = _stated_columns(k, pins)
    knots, ladder = KN.knots_and_ladder(k, extra)
    crowded = _stretch_columns(k, pins, extra)
    if crowded:
        extra.update(crowded)
        knots, ladder = KN.knots_and_ladder(k, extra)
    knots, ladder = _valued_columns(k, pins, extra, knots, ladder)
    if k == WN.WIDENED:                # its last twenty steps
        extra.update(WN.closing_steps({**extra, **pins},
                                       [np.asarray(other) - refs[1] + refs[0], LD.shifted_5do(k, built)]))
    if widening is not None:           # the widening steps of 8f, 7f on their distances
        extra.update(widening)
        knots, ladder = KN.knots_and_ladder(k, extra)
    extra.update(LY.pair(k, ladder, {**{math.ceil(p): v for p, v, c in knots if not c},
                                      **{math.floor(p): v for p, v, c in knots if not c}, **pins, **extra}))
    fixed = set(pins) | set(extra)
    ladder, x = _rounded(k, extra, fixed)
    ladder, x, fixed = _with_long_steps(k, x, extra, fixed, ladder, other, refs)
    knots = KN.fixed_points(k, ladder, every_edge=True, extra=extra)
    floor = LD.floor(k)
    if other is None:
        x = CO.polish(k, x, None, fixed, knots, keep=True) if k in D3.SPARSE else x
        return CO.against_5do(k, x, fixed, knots, floor, [], set(), built)
    r_k, r_o = refs
    shifted = np.sort(np.asarray(other) - r_o + r_k)
    x = _follow(k, x, shifted, of, fixed, knots, floor)
    return _coincide(k, x, shifted, of, target, partner, fixed, knots, floor, built)


def _follow(k, x, shifted, of, fixed, knots, floor) -> list[float]:
    """Row 0 with the free runs before column `of` taken at the distances of
    the table before it (`shifted`, at its own reference), as many as a run
    holds, a run keeping its windows, the floor and the count of long steps."""
    windows = CO.guarded(k)
    gap = next((c for c in windows if "gap" in c), None)
    for first, last, lo, lo_open, hi, hi_open in LD.segments(knots, LD.N[k]):
        if first >= of:
            continue
        last = min(last, of - 1)
        cand = _run_candidates(shifted, lo, lo_open, hi, floor)
        if not cand:
            continue
        trial = list(x)
        trial[first:last + 1] = _run_values(cand, last - first + 1, lo, hi)
        _ease_across_edges(trial, first, last, fixed, floor)
        local = [c for c in windows if c["span"][0] <= last + 1 and c["span"][1] >= first - 1]
        for _ in range(3):
            # a column breaking a step window goes back to the ladder
            bad = [j for j in range(first, last + 1) if not CO.windows_hold(local, trial, j)]
            if not bad:
                break
            for j in bad:
                trial[j] = x[j]
        ok = all(CO.windows_hold(local, trial, j) for j in range(first, last + 1))
        ok = ok and all(b >= a * floor for a, b in zip(trial[first - 1:last + 2], trial[first:last + 2]))
        if gap:                         # no farther from the count of long steps
            ok = ok and CO.off_count(gap, trial) <= CO.off_count(gap, x)
        if ok:
            x = trial
    return x


def _run_candidates(shifted, lo, lo_open, hi, floor) -> list[float]:
    """The distances of `shifted` inside a free run between lo and hi, in
    seven digits, no two closer than the floor."""
    cand = sorted({shapes.round_sig(v, 7) for v in shifted[(shifted > lo * 0.999) & (shifted < hi * 1.001)]})
    cand = [v for v in cand if LD.inside(v, lo * floor, True, hi / floor, True) and (lo_open or v >= lo)]
    thin = []
    for v in cand:                  # no two closer than the floor
        if not thin or v >= thin[-1] * floor:
            thin.append(v)
    return thin


def _run_values(cand: list[float], m: int, lo: float, hi: float) -> list[float]:
    """m columns of a free run from its candidates: evenly chosen among them,
    or all of them with the widest gaps split."""
    if len(cand) >= m:
        return [cand[min(len(cand) - 1, int((i + 0.5) * len(cand) / m))] for i in range(m)]
    vals = list(cand)
    while len(vals) < m:        # split the widest gap (in log) with a column of the ladder
        ends = [lo] + vals + [hi]
        g = max(range(len(ends) - 1), key=lambda i: ends[i + 1] / ends[i])
        vals.insert(g, shapes.round_sig(math.sqrt(ends[g] * ends[g + 1]), 7))
    return vals


def _ease_across_edges(trial: list[float], first: int, last: int, fixed: set[int], floor: float) -> None:
    """A column of a run closer than the floor to its neighbour (across a band
    edge) moves to the middle of its neighbours, where that keeps the floor."""
    for j in range(first, last + 2):    # against a free neighbour across a band edge
        if trial[j] < trial[j - 1] * floor and j - 1 >= first and j <= last:
            mid = shapes.round_sig(math.sqrt(trial[j - 1] * trial[j + 1]), 7)
            if trial[j - 1] * floor <= mid <= trial[j + 1] / floor:
                trial[j] = mid
        elif trial[j] < trial[j - 1] * floor and j == first and first - 1 not in fixed:
            mid = shapes.round_sig(math.sqrt(trial[j - 2] * trial[j]), 7)
            if trial[j - 2] * floor <= mid <= trial[j] / floor:
                trial[j - 1] = mid


def _coincide(k, x, shifted, of, target, partner, fixed, knots, floor, built) -> list[float]:
    """Row 0 with its coinciding columns in their stated counts: with its 3F
    partner and the table before it, a 3Do table's wide and fine steps, then
    the 5Do table of the same n."""
    quintet_d = [LD.shifted_5do(k, built)] if k in LD.QUINTET_D else []
    if partner is not None:
        fixed |= CO.share(k, x, partner, fixed, knots, floor, [shifted] + quintet_d)
    avoid = set(partner) if partner is not None else set()
    x = CO.tune(k, x, shifted, of, target, fixed, knots, floor, avoid, prefer=quintet_d)
    if k in D3.SPARSE:
        x = CO.polish(k, x, shifted, fixed, knots, keep=False)
        x = CO.tune(k, x, shifted, of, target, fixed, knots, floor, avoid)
        x = CO.polish(k, x, shifted, fixed, knots, keep=True)
    return CO.against_5do(k, x, fixed, knots, floor, [shifted], avoid, built)


@functools.cache
def rows0() -> dict[int, list[float]]:
    """Row 0 of every entry: as the series lay it, with the crowded stretches
    of the 5F, 5Do and 8f 3F tables then laid together (`sources/o_i/sigma/joint.py`)."""
    return joint_relaid.relaid(laid_rows0())


@functools.cache
def laid_rows0() -> dict[int, list[float]]:
    """Row 0 of every entry as the series lay it, each table after the one it follows."""
    out, widening = {}, None
    for k in LD.BUILD_ORDER:
        if k == WN.FOLLOWER:           # before 7f: the widening steps of 8f, and 8d 5Do onto them
            movable = WN.movable_5do(out)
            widening = WN.widening(out, movable)
            out[LD.QUINTET_D[WN.WIDENED][0]] = WN.onto_widening(out, movable, widening[WN.WIDENED])
        if k in LD.FOLLOWS:
            other, target, of = LD.FOLLOWS[k]
            partner = out[F3.ENTRIES[F5.ENTRIES.index(k)]] if k in F5.ENTRIES else None
            out[k] = _row0(k, np.asarray(out[other]), (rules.REFERENCES[k], rules.REFERENCES[other]), of, target,
                           partner, out, widening.get(k) if widening else None)
        else:
            out[k] = _row0(k, None, built=out)
    return out


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for k, x in rows0().items():
        out[k] = (tuple(float(v) for v in x), tuple(float(v) for v in R1.row1(k, x)))
    return dict(sorted(out.items()))


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return list(LD.own_rules()) + ST.stated() + [
        {"kind": "own_rows", "get": LD.GET, "tables": list(LD.ENTRIES)},
        {"kind": "shared_values", "get": LD.GET, "tables": list(LD.ENTRIES), "row": "columns", "max": 0},
    ]
