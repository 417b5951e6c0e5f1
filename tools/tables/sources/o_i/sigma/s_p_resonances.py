"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: row 1,
the background and its resonances.

Row 1 keeps every printed cross section: a background interpolated (log-log) through the
printed values that are not peaks, the printed peaks as narrow resonances on it, further
single-column resonances where a stretch states more local maxima, the stated falls and
rises strict, rounded to four digits.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng
from tables.checks.rows import places
from tables.samplers import photoionization
from tables.sources.o_i.sigma import steps
from tables.sources.o_i.sigma.s_p_row0 import row0
from tables.sources.o_i.sigma.s_p_rules import own_rules
from tables.sources.o_i.sigma.s_p_series import STRETCHED, fixed, r4


def _below(x: float) -> float:
    """A four-digit value just below x, on the lattice of the row's digits."""
    return photoionization.lattice_below(x, 4)


def _above(x: float) -> float:
    """A four-digit value just above x."""
    return photoionization.lattice_above(x, 4)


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
            v = r4(max(low, max(s[c - 1], s[c + 1]) * r.uniform(1.3, 3.0)))
            if v >= top or v <= 1.01 * max(s[c - 1], s[c + 1]):
                continue
            s[c] = v
        else:
            c = got[r.randrange(len(got))]
            if c in known:
                continue
            lo_n, hi_n = sorted((s[c - 1], s[c + 1]))
            for v in (r4(math.sqrt(lo_n * hi_n)), _above(lo_n), _below(hi_n), _below(lo_n)):
                if v not in (lo_n, hi_n) and (lo_n < v < hi_n or v < lo_n):
                    s[c] = v
                    break


@functools.cache
def row1(k: int) -> tuple[float, ...]:
    """The background through the printed cross sections (log-log between them), rounded to
    four digits; the stated falls and rises of the row kept strict, and no two neighbours
    equal outside the flat steps; then the resonances: the lowest value of each stretch
    kept, the stated local maxima of each stretch within their heights."""
    known = {j: c[1] for j, c in fixed(k).items() if c[1] is not None}
    printed = _printed_peaks(k, known)
    s = _background(row0(k), known, printed)
    ordered = _strict_orders(k, s, known)
    _apart(k, s, known, ordered)
    r = rng.stream(f"o_i.sigma_vs_nu_K[{k}].sigma")
    floors = []
    for c in own_rules():     # no free column of a stretch below the stretch's lowest value
        if c["kind"] == "range" and c["at"] == f"[{k}], 1, :" and "span" in c and "min_at" in c:
            first, last = c["span"]
            floors.append((first, last, c["min"]))
            for j in range(first, last + 1):
                if j not in known and s[j] <= c["min"]:
                    s[j] = max(_above(c["min"]), r4(c["min"] * r.uniform(1.002, 1.04)))
    for c in own_rules():     # the stated local maxima of each stretch, within their heights
        if c["kind"] == "peak_heights" and c["at"] == f"[{k}], 1, :":
            _peaks(s, known, ordered, c["span"], c["count"], r, (c["lowest"], c["highest"]))
    if k in STRETCHED:
        _peak_windows(s, known, ordered, r, floors, printed, STRETCHED[k])
    return tuple(float(v) for v in s)


def _background(nu, known: dict[int, float], printed: set[int]) -> list[float]:
    """The background at every column, log-log through the printed values that are not
    peaks, rounded to four digits; the printed values where they stand."""
    nu = np.array(nu)
    cols = sorted(known)
    # the background runs below the resonances: printed values above both printed
    # neighbours are peaks standing on it, not points of it
    low = [j for i, j in enumerate(cols) if not (0 < i < len(cols) - 1 and known[j] > known[cols[i - 1]]
                                                   and known[j] > known[cols[i + 1]]) and j not in printed]
    x = np.log(nu)
    y = np.interp(x, x[low], np.log([known[j] for j in low]))
    s = [r4(math.exp(v)) for v in y]
    for j in cols:
        s[j] = known[j]
    return s


def _strict_orders(k: int, s: list[float], known: dict[int, float]) -> set[int]:
    """The stated falls and rises of row 1 made strict; the columns they hold."""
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
    return ordered


def _apart(k: int, s: list[float], known: dict[int, float], ordered: set[int]):
    """No two neighbours equal outside the flat steps: a free column moves by a unit or two
    of its fourth digit, within the printed range of the row."""
    n = len(s)
    top, bottom = max(known.values()), min(known.values())
    inside = {j for first, m, _ in steps.STEPS.get(k, ([], {}))[0] for j in range(first, first + m - 1)}
    for j in range(1, n):
        if j in known or j in ordered or (j - 1) in inside:
            continue
        if s[j] == s[j - 1] or (j + 1 < n and s[j] == s[j + 1]):
            for cand in (_above(s[j]), _below(s[j]), _above(_above(s[j])), _below(_below(s[j]))):
                if cand != s[j - 1] and (j + 1 >= n or cand != s[j + 1]) and bottom < cand < top:
                    s[j] = cand
                    break


def _printed_peaks(k: int, known: dict[int, float]) -> set[int]:
    """The printed columns of a table that are narrow peaks (not points of its background):
    where its stretches are stated, its largest cross sections and the highest peak of each
    stretch; `known` its printed cross sections by column."""
    st = STRETCHED.get(k)
    if st is None:
        return set()
    tops = {hi for *_, hi in st["maxima"]}
    return set(st["largest"]) | {j for j, v in known.items() if v in tops}


def _peak_windows(s, known, ordered, r, floors, printed, st):
    """The peaks of a table stated stretch by stretch (`st`, as in STRETCHED) in their windows:
    every printed peak above both neighbours, the free peaks of a stretch between its stated
    lowest and highest peak (and below the least of the table's largest cross sections, so the
    largest stay the printed ones), the lowest of them exactly the stated one, as many peaks as
    stated; `floors` the (first, last, lowest value) of each stretch, `printed` the printed peaks."""
    top = min(known[j] for j in st["largest"])
    fixed_ = set(known) | ordered

    def above_floor(i, v):      # no free column down to the lowest value of its stretch
        for first, last, low in floors:
            if first <= i <= last and v <= low:
                return _above(low)
        return v

    for j in sorted(printed):          # neighbours below the printed peaks
        for i in (j - 1, j + 1):
            if i not in fixed_ and s[i] >= s[j]:
                s[i] = above_floor(i, r4(s[j] * r.uniform(0.2, 0.6)))
    for first, last, count, lowest, highest in st["maxima"]:
        cap = min(highest, top)
        for _ in range(6):
            peaks = [first + p for p in places(s[first:last + 1], "peaks")]
            for j in peaks:
                if j in fixed_:
                    continue
                if not lowest <= s[j] < cap:
                    v = r4(lowest * math.exp(r.uniform(0.05, 0.9) * math.log(cap / lowest)))
                    if lowest <= v < cap and v > max(s[j - 1], s[j + 1]):
                        s[j] = v
                    else:                   # laid back between its neighbours
                        s[j] = above_floor(j, r4(math.sqrt(s[j - 1] * s[j + 1])) if s[j - 1] != s[j + 1]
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
                            s[i] = above_floor(i, r4(lowest * r.uniform(0.5, 0.9)))
                    s[j] = lowest
                    break
    for first, last, low in floors:
        for i in range(first, last + 1):
            if i not in fixed_:
                s[i] = above_floor(i, s[i])
