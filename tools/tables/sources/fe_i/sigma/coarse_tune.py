"""Fe I photoionization cross sections, the tables of the coarse grid: the
tuning steps of row 1 (smoothing, the counts of steep steps, of values
beyond a level and of peaks over the local median, strict orders, runs of
equal values and the cap on one-column spikes) that the model
(`sources/fe_i/sigma/coarse_model.py`) applies to a candidate row.
"""
from __future__ import annotations

import math

import numpy as np

from tables.checks.cross_sections import median_peaks, spike_ratio
from tables.samplers.photoionization import digit_unit
from tables.sources.fe_i.printed import sigma_coarse as TALLY
from tables.sources.fe_i.sigma.coarse_grid import SIGMA_DIGITS, _sig


def _orders(f) -> list:
    """The ordered stretches of the row: the stated ones and those of the model's smooth stretches."""
    return f.get("orders", []) + f.get("model_orders", [])


# The table of the nine-term family whose highest one-column peak stands
# TALLY.HIGHEST_SPIKE times above its larger neighbour (the others stay lower).
HIGHEST_SPIKE_ENTRY = 145


def _cap_spikes(out: list, held: set, highest: bool, r) -> None:
    """No column more than 0.95 x TALLY.HIGHEST_SPIKE times the larger of its
    neighbours (a modelled peak lowered, or a modelled neighbour raised); in
    the `highest` table the highest such peak stands at that factor."""
    top, n = TALLY.HIGHEST_SPIKE, len(out)
    for j in range(1, n - 1):
        if spike_ratio(out, j) > 0.95 * top:
            if j not in held:
                out[j] = _sig(max(out[j - 1], out[j + 1]) * top * r.uniform(0.4, 0.9))
            else:
                for i in (j - 1, j + 1):
                    if i not in held:
                        out[i] = max(out[i], _sig(out[j] / (top * r.uniform(0.4, 0.9))))
    if highest:
        j = max((j for j in range(1, n - 1) if j not in held), key=lambda j: spike_ratio(out, j))
        out[j] = _sig(max(out[j - 1], out[j + 1]) * top)


def _smooth(row, q: float, fixed: set) -> None:
    """Bring modelled columns within a factor q of both neighbours (ramps into
    and out of printed peaks and dips), sweeping until nothing moves."""
    n = row.size
    free = [j for j in range(n) if j not in fixed]
    for _ in range(200):
        moved = False
        for j in free + free[::-1]:
            nb = [row[i] for i in (j - 1, j + 1) if 0 <= i < n]
            lo, hi = max(nb) / q, min(nb) * q
            v = math.sqrt(lo * hi) if lo > hi else min(max(row[j], lo), hi)
            if v != row[j]:
                row[j], moved = v, True
        if not moved:
            return


def _tune_steep(row, factor: float, count: int, fixed: set, r, at_most: bool = False) -> None:
    """Bring the number of neighbour steps by more than `factor` to `count`:
    soften the steps no printed value makes, or sharpen a resonance's flank."""
    n = row.size
    for _ in range(200):
        q = row[1:] / row[:-1]
        steep = [j for j in range(n - 1) if max(q[j], 1 / q[j]) > factor]
        if len(steep) == count or (at_most and len(steep) < count):
            return
        if len(steep) > count:
            free = [j for j in steep if (j if q[j] > 1 else j + 1) not in fixed]
            if not free:
                return
            j = r.choice(free)
            lo = j if q[j] > 1 else j + 1
            row[lo] = max(row[j], row[j + 1]) / (0.7 * factor)
        else:
            cand = [j for j in range(1, n - 1) if j not in fixed and j - 1 not in fixed and j + 1 not in fixed
                    and row[j] < row[j - 1] and row[j] < row[j + 1] * 3]
            j = r.choice(cand)
            row[j] = min(row[j - 1], row[j + 1]) / (1.5 * factor)


def _tune_count(out: list, v: float, count, span, only: bool, pins: dict, c_big: int, above: bool, r) -> None:
    """Exactly `count` values at or above (or below) v, all inside `span`:
    modelled values outside move across v, and inside the span the modelled
    local maxima (minima) nearest to v move across it until the count holds."""
    n = len(out)
    a, b = span if span else (0, n - 1)
    hit = (lambda x: x >= v) if above else (lambda x: x < v)
    for j in range(n):
        if only and not a <= j <= b and j not in pins and hit(out[j]):
            out[j] = _sig(v * (r.uniform(0.3, 0.9) if above else r.uniform(1.1, 2.0)))
    if count is None:
        return
    free = [j for j in range(max(a, 1), min(b, n - 2) + 1) if j not in pins and j != c_big]
    is_free = set(free)
    peak = set(median_peaks(out))
    for _ in range(4 * n):
        inside = [j for j in range(a, b + 1) if hit(out[j])]
        if len(inside) == count:
            return
        if len(inside) > count:                     # shoulders first, then the weakest peaks
            cand = sorted((j for j in inside if j in is_free), key=lambda j: (j in peak, abs(math.log(out[j] / v))))
            if not cand:
                return
            j = cand[0]
            out[j] = _sig(v * (r.uniform(0.5, 0.95) if above else r.uniform(1.05, 1.5)))
        elif above:                                 # widen a resonance that already stands above v
            cand = [j for j in free if not hit(out[j]) and any(hit(out[i]) and out[i] > 1.3 * v for i in (j - 1, j + 1))]
            if not cand:
                cand = [j for j in free if j in peak and not hit(out[j])]
            if not cand:
                cand = sorted((j for j in free if not hit(out[j])), key=lambda j: -out[j])[:20]
            if not cand:
                return
            j = r.choice(cand)
            top = max(out[i] for i in (j - 1, j, j + 1))
            out[j] = _sig(min(v * r.uniform(1.05, 1.5), 0.9 * top) if top > v else v * r.uniform(1.05, 1.8))
        else:                                       # deepen a dip of the row
            cand = [j for j in free if not hit(out[j]) and out[j] < out[j - 1] and out[j] <= out[j + 1]]
            cand = cand or [j for j in free if not hit(out[j])]
            if not cand:
                return
            j = min(cand, key=lambda j: abs(math.log(out[j] / v)))
            out[j] = _sig(v * r.uniform(0.6, 0.95))


def _plant_run(out: list, length: int, pins: dict, lows: set, r) -> None:
    """Three equal neighbouring values, once, where the row is smooth."""
    if any(out[j] == out[j - 1] == out[j - 2] for j in range(2, len(out))):
        return
    cand = [j for j in range(5, len(out) - 5) if not any(i in pins for i in range(j - 1, j + length + 1))
            and max(out[j:j + length]) < 1.05 * min(out[j:j + length])]
    j = r.choice(cand)
    for i in range(j + 1, j + length):
        out[i] = out[j]


def _order_strictly(out: list, f: dict, pins: dict) -> None:
    """Make every ordered stretch strict after rounding, one unit of the last digit at a time."""
    for a, b, order in _orders(f):
        down = order.endswith("descending")
        for j in range(a + 1, b + 1):
            if j in pins:
                continue
            prev = out[j - 1]
            while (out[j] >= prev) if down else (out[j] <= prev):
                unit = digit_unit(out[j], SIGMA_DIGITS)
                out[j] = _sig(out[j] + (-unit if down else unit))
        for j in range(b - 1, a - 1, -1):           # and before a printed column
            if j in pins:
                continue
            nxt = out[j + 1]
            while (out[j] <= nxt) if down else (out[j] >= nxt):
                unit = digit_unit(out[j], SIGMA_DIGITS)
                out[j] = _sig(out[j] + (unit if down else -unit))


def _break_runs(out: list, longest: int, pins: dict) -> None:
    """No more than `longest` equal values in a row (a modelled value moves by one unit)."""
    run = 1
    for j in range(1, len(out)):
        run = run + 1 if out[j] == out[j - 1] else 1
        if run > longest and j not in pins:
            out[j] = _sig(out[j] * (1 + 10.0 ** -(SIGMA_DIGITS - 1)))
            run = 1


def _equal_pairs(out: list, f: dict, pins: dict, r) -> None:
    """Exactly f["equal_pairs"] pairs of equal neighbours: made or broken in the flat stretch."""
    a, b = f["flat"]
    want = f["equal_pairs"]
    for _ in range(4 * len(out)):
        eq = [j for j in range(1, len(out)) if out[j] == out[j - 1]]
        if len(eq) == want:
            return
        if len(eq) > want:
            j = next((j for j in reversed(eq) if j not in pins and a < j <= b), None)
            if j is None:
                j = next(j for j in eq if j not in pins)
            up = _sig(out[j] * (1 + 10.0 ** -(SIGMA_DIGITS - 1)))
            if j + 1 < len(out) and up == out[j + 1]:
                up = _sig(out[j] * (1 - 10.0 ** -(SIGMA_DIGITS - 1)))
            out[j] = up
        else:
            cand = [j for j in range(a + 1, b + 1) if j not in pins and out[j] != out[j - 1]
                    and (j + 1 >= len(out) or out[j + 1] != out[j - 1])]
            j = r.choice(cand)
            out[j] = out[j - 1]


def _no_band_peak(row, band, held: set, r) -> None:
    """No median-rule peak between the band's columns: printed peaks there
    become broad ones (their surroundings lifted to a tenth of them), other
    local peaks are levelled."""
    n = row.size
    for _ in range(40):
        inside = [c for c in median_peaks(row) if band[0] <= c <= band[-1]]
        if not inside:
            return
        c = max(inside, key=lambda j: row[j])
        if c in held:
            window = [j for j in range(max(0, c - 20), min(n, c + 21)) if j not in held]
            for j in sorted(window, key=lambda j: row[j])[:22]:
                row[j] = max(row[j], row[c] / r.uniform(6.5, 9.0))
        else:
            row[c] = min(row[c - 1], row[c + 1]) * 0.99


def _tune_peaks(row, bg, fixed: set, keep: set, target: int, cap: float, r, blocked=(), ramp=None,
                spans=None) -> None:
    """Bring the number of median-rule peaks of `row` to `target`: flatten
    peaks that no printed value makes (first those outside the column
    `spans`, where given), lift the surroundings of printed values that need
    not be peaks (their 41-column median reaches a tenth of them), and add
    resonances at free columns where peaks are missing."""
    n = row.size
    placed = set(fixed) | set(blocked)
    free = [c for c in range(3, n - 3) if c not in placed]
    r.shuffle(free)
    for _ in range(800):
        got = median_peaks(row)
        stray = [c for c in got if c not in fixed and not any(a <= c <= b for a, b in spans)] if spans else []
        if stray:
            c = stray[0]
            row[c] = min(row[c - 1], row[c + 1]) * 0.99
            continue
        if len(got) == target:
            return
        if len(got) > target:
            loose = [c for c in got if c not in fixed]
            if loose:
                c = loose[r.randrange(len(loose))]
                row[c] = min(row[c - 1], row[c + 1]) * 0.99 if c + 1 not in fixed else row[c - 1] * 0.99
                continue
            spare = [c for c in got if c not in keep]
            if not spare:
                return
            c = min(spare, key=lambda j: row[j] / np.median(row[max(0, j - 20): j + 21]))
            window = [j for j in range(max(0, c - 20), min(n, c + 21)) if j not in fixed and j not in blocked]
            for j in sorted(window, key=lambda j: row[j]):
                if np.median(row[max(0, c - 20): c + 21]) * 10.0 > row[c]:
                    break
                row[j] = min(max(row[j], row[c] / 10.0 * r.uniform(1.05, 1.3)), cap[j])
            continue
        while free and any(abs(free[-1] - p) <= 2 for p in placed):
            free.pop()
        if not free:
            return
        c = free.pop()
        h = min(bg[c] * math.exp(r.uniform(math.log(15.0), math.log(300.0))), cap[c] * r.uniform(0.3, 1.0))
        row[c] = max(h, 12.0 * np.median(row[max(0, c - 20): c + 21]))
        if row[c] > cap[c]:
            row[c] = bg[c]
            continue
        if ramp:                                    # a resonance that rises and falls in steps
            q = 0.8 * ramp
            for d in (-1, 1):
                j = c + d
                while 0 < j < n - 1 and j not in fixed and row[j - d] / row[j] > q:
                    row[j] = min(row[j - d] / q, cap[j])
                    placed.add(j)
                    j += d
        elif r.random() < 0.4:                      # a resonance two or three columns wide
            for d in (-1, 1):
                if c + d not in fixed and c + d not in blocked and r.random() < 0.6:
                    row[c + d] = min(max(row[c + d], row[c] * r.uniform(0.15, 0.5)), cap[c + d])
        placed |= {c - 1, c, c + 1}
