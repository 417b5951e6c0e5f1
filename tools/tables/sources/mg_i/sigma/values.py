"""Mg I photoionization cross sections: row 1 of one table.

The head holds the Kramers series (see the builder). Below it the
background runs log-log between the printed cross sections (the threshold
value, the junction, the printed peaks and minima); where a stretch is
said to rise or fall monotonically towards the threshold it does so
smoothly, from a minimum where one is stated. On the background stand the
narrow autoionizing resonances of the Rydberg series, resolved in one
column each: as many as the table's stated count of local maxima (columns above
both neighbours) asks,
placed where the mesh is densest (the series crowd below their limits),
each 1.3 to 20 times the background and kept below the stated ceilings.
Where a median of the mesh is stated, the background is scaled to it and
the middle values set to it. Values are kept above column 0's where that
is the smallest and inside every stated range.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng, shapes
from tables.checks.cross_sections import near_threshold
from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.mg_i.sigma.layout import BROAD_RISE, GROUPS, SERIES_PEAKS, Layout


def r4(x: float) -> float:
    return shapes.round_sig(x, 4)


def _group(k: int) -> int:
    return P.EQUAL_TABLES[0] if k in P.EQUAL_TABLES else k


def _spread(k: int, spans, falling: bool = False) -> int | None:
    """A value for table k within the stated span of its group: the first
    table of the group takes one end (the fewest, or with `falling` the
    most), the last the other, those between in proportion."""
    for (a, b), (lo, hi) in spans:
        ks = [x for x in P.N_COLUMNS if a <= x <= b]
        if k in ks:
            step = round((hi - lo) * ks.index(k) / (len(ks) - 1))
            return hi - step if falling else lo + step
    return None


def rise_last(k: int) -> int | None:
    """The number of last columns over which row 1 rises (to the threshold
    column), stated or chosen within the stated span of its group."""
    return P.RISE_LAST.get(k) or _spread(k, P.RISE_LAST_SPANS)


def local_maxima(k: int) -> int | None:
    """The number of local maxima outside the head, stated or chosen."""
    return P.LOCAL_MAXIMA.get(k) or _spread(k, P.LOCAL_MAXIMA_SPANS, falling=True)


def peaks_by_size(k: int) -> int:
    """A table of the counted-peaks group: the columns above both
    neighbours between the head and the last column, stated for the fewest
    and the most, the others in proportion to their size
    between the two."""
    ends = dict(P.PEAKS_1_20)
    if k in ends:
        return ends[k]
    lo = min(ends.values())
    return lo + 7 + round((P.N_COLUMNS[k] - 701) * 55 / 678)


def peak_count(k: int) -> int | None:
    """The stated or chosen number of local maxima outside the head."""
    return peaks_by_size(k) if k in GROUPS["counted_peaks"] else local_maxima(k)


def stretches(L: Layout) -> list[tuple[int, int, str]]:
    """The monotone stretches of row 1: (first, last, "rise" or "fall")."""
    k = _group(L.k)
    out = []
    if k in P.RISES:
        out.append((*P.RISES[k], "rise"))
    if k in P.FALLS:
        out.append((*P.FALLS[k], "fall"))
    if k in BROAD_RISE:
        a, m, b = BROAD_RISE[k]
        out += [(a, m, "rise"), (m, b, "fall")]
    n = rise_last(L.k)
    if n:
        last = L.n - 1 if L.k in P.RISE_LAST else L.threshold
        out.append((last - n + 1, last, "rise"))
    return out


def _peaks(s: list[float], first: int, last: int) -> list[int]:
    """Columns above both neighbours."""
    return [c for c in range(max(first, 1), min(last, len(s) - 2) + 1) if s[c] > s[c - 1] and s[c] > s[c + 1]]


def _peaks_at(s: list[float], cols) -> list[int]:
    return [c for c in cols if 0 < c < len(s) - 1 and s[c] > s[c - 1] and s[c] > s[c + 1]]


def cross_sections(L: Layout, nu: list[float], head_sigma: list[float]) -> list[float]:
    """Row 1 of a table: the stated values, the background through them,
    scaled to the stated medians and kept inside the stated bounds, then
    the resonances and the stated shapes laid on it."""
    r = rng.stream(f"mg_i.sigma_vs_nu_K[{L.k}].sigma")
    k, n = L.k, L.n
    sig, pinned, mono = _stated(L, head_sigma)
    x = np.array(nu, dtype=float)
    _background(L, sig, x)
    free = [c for c in range(n) if c not in pinned and sig[c] > 0]
    in_mono = {c for a, b, _ in mono for c in range(a, b + 1)}
    med, series = P.MESH_MEDIANS.get(k), P.SERIES_MEDIANS.get(k)
    mesh_free = [c for c in free if c > L.head_end and c not in in_mono]
    _scale_to_medians(L, sig, mesh_free, med, series)
    ranges = P.DESCRIBED_RANGES.get(_group(k), [])
    _bound(L, sig, free, in_mono, ranges)
    edges = _stretch_edges(sig, mono, pinned, in_mono)
    if med:
        _snap_median(L, sig, [c for c in mesh_free if c not in edges], med)
    # Resonances raise columns above the medians only, which keeps them.
    keep = [(0, n - 1, med)] if med else []
    if series:
        keep.append(series)
    tops = P.TOP_PEAKS.get(k, [])
    _stated_tops(L, sig, tops, pinned, in_mono, edges)
    _resonances(L, sig, x, tops, pinned | in_mono, edges, ranges, keep, r)
    _near_threshold_extremes(L, sig, x, pinned)
    _broad_maximum(L, sig, pinned)
    _neighbour_factors(L, sig, pinned)
    if k in P.DIPS:
        _dips(k, sig, pinned | in_mono)
    return [float(v) for v in sig]


def _stated(L: Layout, head_sigma: list[float]):
    """The stated values of row 1 (the head, the printed columns, the
    minimum a monotone stretch starts from: the column before a stated
    minimum stands higher, the stretch's first column is its minimum), the
    columns they pin and the monotone stretches."""
    sig: list[float | None] = [None] * L.n
    sig[:len(head_sigma)] = head_sigma
    for c, v in L.sigma.items():
        sig[c] = v
    pinned = set(L.sigma) | set(range(len(head_sigma)))
    mono = stretches(L)
    for a, b, way in mono:
        if sig[a] is None:
            inner = [sig[c] for c in range(a + 1, b + 1) if sig[c] is not None and sig[c] > 0]
            sig[a] = r4(0.55 * (inner[0] if way == "rise" else inner[-1]))
            pinned.add(a)
    return sig, pinned, mono


def _background(L: Layout, sig, x):
    """The background: the power law between the known positive values up
    to the threshold column; a column after the last one repeats the one
    before it."""
    known = [c for c in range(L.n) if sig[c] is not None and sig[c] > 0 and c <= L.threshold]
    for a, b in zip(known, known[1:]):
        for c in range(a + 1, b):
            if sig[c] is None:
                sig[c] = pi.power_law(x[a], sig[a], x[b], sig[b], x[c], via="logs")
    for c in range(L.n):
        if sig[c] is None:
            sig[c] = sig[c - 1]


def _scale_to_medians(L: Layout, sig, mesh_free, med, series):
    """Where the median of the mesh is stated, the free background is
    scaled to it; the background of a dense series of windows is scaled to
    its stated median."""
    if med:
        vals = [sig[c] for c in range(L.head_end + 1, L.n) if sig[c] > 0]
        f = med / float(np.median(vals))
        for c in mesh_free:
            sig[c] *= f
    if series:
        a, b, m = series
        cols = [c for c in mesh_free if a <= c <= b]
        for _ in range(40):
            f = m / float(np.median([sig[c] for c in range(a, b + 1)]))
            if abs(f - 1) < 1e-3:
                break
            for c in cols:
                sig[c] *= f


def _bound(L: Layout, sig, free, in_mono, ranges):
    """Ceilings and floors of the free columns: half the largest value
    (below the lowest of a series' peaks inside it), the stated ranges, and
    above column 0's value, the mesh's smallest or the table's smallest;
    every value rounded."""
    k, top = L.k, L.largest[1]
    ceiling = {}
    if k in SERIES_PEAKS:
        a, b, _, lowest, _ = SERIES_PEAKS[k]
        ceiling = {c: 0.95 * lowest for c in range(a, b + 1)}
    floor = None if k in P.SMALLEST else 1.02 * sig[0]
    mesh_floor = None
    if k in P.MESH_SMALLEST:
        mesh_floor = 1.02 * L.sigma[P.MESH_SMALLEST[k]]
    for c in free:
        if c in in_mono:
            sig[c] = r4(min(sig[c], 0.5 * top))
            continue
        v = sig[c]
        hi, lo = ceiling.get(c, 0.5 * top), floor
        if mesh_floor and c > L.head_end:
            lo = max(lo or 0.0, mesh_floor)
        for a, b, rlo, rhi in ranges:
            if a <= c <= b:
                if rhi is not None:
                    hi = min(hi, 0.97 * rhi)
                if rlo is not None:
                    lo = max(lo or 0.0, 1.03 * rlo)
        if lo is not None:
            v = max(v, lo)
        v = min(v, hi)
        if k in P.SMALLEST and c != P.SMALLEST[k]:
            v = max(v, 1.05 * L.sigma[P.SMALLEST[k]])
        sig[c] = r4(v)


def _stretch_edges(sig, mono, pinned, in_mono) -> set[int]:
    """The column before a monotone stretch lies on the other side of its
    first value; the columns so set."""
    edges = set()
    for a, b, way in mono:
        if a - 1 >= 0 and a - 1 not in pinned and (a - 1) not in in_mono:
            v = max(sig[a - 1], 1.6 * sig[a]) if way == "rise" else min(sig[a - 1], sig[a] / 1.6)
            sig[a - 1] = r4(v)
            edges.add(a - 1)
    return edges


def _stated_tops(L: Layout, sig, tops, pinned, in_mono, edges):
    """Stated peaks stand above both neighbours (a neighbour set lower joins
    `edges`); no modelled peak reaches the lowest stated one: it is levelled
    with its higher neighbour."""
    for c in tops:
        for o in (c - 1, c + 1):
            if o not in pinned and o not in in_mono and sig[o] >= sig[c]:
                sig[o] = r4(sig[c] / 2.5)
                edges.add(o)
    if tops:
        low = min(sig[c] for c in tops)
        for c in range(L.head_end + 2, L.n - 1):
            if c not in pinned and c not in edges and sig[c] >= low and sig[c - 1] < sig[c] > sig[c + 1]:
                sig[c] = max(sig[c - 1], sig[c + 1])


def _resonances(L: Layout, sig, x, tops, fixed, edges, ranges, keep, r):
    """The narrow resonances: a dense series' stated peaks, the narrow peak
    of the band, then single-column spikes up to the stated count of local
    maxima (below the stated peaks)."""
    k, top = L.k, L.largest[1]
    if k in SERIES_PEAKS:
        _series_peaks(sig, fixed | edges, keep, r, SERIES_PEAKS[k])
    band = _band_peak(L, sig, x, fixed | edges, top, r)
    if band is not None:
        edges.add(band)
    target, first, last = _maxima_target(L)
    if target is not None:
        cap = 0.9 * min(sig[c] for c in tops) if tops else top
        _spikes(L, sig, target, first, last, fixed | edges, ranges, min(top, 2 * cap), keep, r)


def _near_threshold_extremes(L: Layout, sig, x, pinned):
    """Next to the threshold the cross sections keep within the stated
    extremes, and the lowest free column takes the smallest."""
    near = P.NEAR_THRESHOLD_RANGES.get(L.k)
    if not near:
        return
    ev, places, lo, hi = near
    cols = np.flatnonzero(near_threshold(x, P.H_EV_S, ev, places))
    free_near = [int(c) for c in cols if c not in pinned]
    for c in free_near:
        sig[c] = min(max(sig[c], lo), hi)
    if free_near and min(sig[c] for c in cols) > lo:
        sig[min(free_near, key=lambda c: sig[c])] = lo


def _broad_maximum(L: Layout, sig, pinned):
    """A broad maximum: its columns rise above half the largest value
    towards its printed top columns and fall from them."""
    if L.k not in P.BROAD_MAXIMUM:
        return
    top = L.largest[1]
    a, b = P.BROAD_MAXIMUM[L.k]
    tops = [c for c in range(a, b + 1) if c in pinned]
    for c in range(a, b + 1):
        if c in pinned:
            continue
        d = (tops[0] - c) if c < tops[0] else (c - tops[-1])
        edge = sig[tops[0]] if c < tops[0] else sig[tops[-1]]
        sig[c] = r4(min(edge * 0.97 ** d, max(sig[c], top * (0.5 + 0.06 * (len(range(a, b + 1)) - d)))))


def _neighbour_factors(L: Layout, sig, pinned):
    """A stated single-column peak stands its stated factors over its
    neighbours. Where a lowered neighbour would leave a new maximum beside
    it, that column is lowered below its inner neighbour too, outward
    until no new maximum stands."""
    n = L.n
    for c, factors in P.PEAK_NEIGHBOURS.get(L.k, {}).items():
        for d, f in zip((-1, 1), factors):
            if c + d in pinned:
                continue
            sig[c + d] = r4(sig[c] / f)
            o = c + 2 * d
            while 0 < o < n - 1 and o not in pinned and sig[o] > sig[o - 1] and sig[o] >= sig[o + 1]:
                sig[o] = r4(0.995 * sig[o - d])
                o += d


def _dips(k: int, sig, fixed):
    """Narrow windows of a table's mesh below a level, as stated: each a V
    of values under the level laid over columns below the stated median,
    where no peak stands; the peak each one raises at its upper edge is
    given back by levelling a modelled spike above the median with its
    neighbours, so that the count of peaks and the median of the row stay
    as they are."""
    first, last, level, count, shortest, longest = P.DIPS[k]
    series = P.SERIES_MEDIANS.get(k)
    below, above = (0.9 * series[2], 1.1 * series[2]) if series else (level, level)
    n = len(sig)

    def peaks():
        return sum(1 for c in range(1, n - 1) if sig[c] > sig[c - 1] and sig[c] > sig[c + 1])

    def runs():
        out, start = [], None
        for c in range(first, last + 2):
            if c <= last and sig[c] < level:
                start = c if start is None else start
            elif start is not None:
                out.append((start, c - 1))
                start = None
        return out

    want = peaks()
    have = runs()
    lengths = [m for m in (shortest, longest) if all(b - a + 1 != m for a, b in have)]
    cycle = [2, 5, 3, 7, 4, 2, 6, 3, 8, 4, 2, 5]
    while len(lengths) < count - len(have):
        lengths.append(cycle[len(lengths) % len(cycle)])
    slots = np.linspace(first + 4, last - 4, len(lengths) + 2)[1:-1]
    used = set()
    for m, at in zip(lengths, slots):
        for c in sorted(range(first + 2, last - m - 1), key=lambda c: abs(c - at)):
            span = range(c - 2, c + m + 2)
            if any(j in fixed or j in used for j in span) or any(sig[j] < level for j in span):
                continue
            if any(sig[j] >= below for j in range(c, c + m)):
                continue
            if any(sig[j] > sig[j - 1] and sig[j] > sig[j + 1] for j in range(c - 1, c + m + 1)):
                continue
            for i, j in enumerate(range(c, c + m)):
                d = min(i, m - 1 - i)
                sig[j] = r4(level * 0.4 * 0.55 ** d * (1.0 + 0.01 * (i > (m - 1) / 2)))
            used |= set(span)
            break
        else:
            raise ValueError(f"table {k}: no room for a dip of {m} columns")
    # give back the peaks the dips raised
    for p in range(first, last + 1):
        if peaks() <= want:
            break
        if p in fixed or p in used or not (sig[p] > sig[p - 1] and sig[p] > sig[p + 1]):
            continue
        v = r4(math.sqrt(sig[p - 1] * sig[p + 1]))
        if sig[p] < above or v < above:
            continue
        old, before = sig[p], peaks()
        sig[p] = v
        if peaks() != before - 1:
            sig[p] = old
    if peaks() != want:
        raise ValueError(f"table {k}: the dips leave {peaks()} peaks, not {want}")


def _snap_median(L, sig, cols, med):
    """Set the free values nearest the median to it until it is the median:
    at most half the values below it and at most half above."""
    mesh = [c for c in range(L.head_end + 1, L.n) if sig[c] > 0]
    n = len(mesh)
    free = set(cols)
    below = sorted((c for c in mesh if sig[c] < med and c in free), key=lambda c: -sig[c])
    above = sorted((c for c in mesh if sig[c] > med and c in free), key=lambda c: sig[c])
    n_below = sum(1 for c in mesh if sig[c] < med)
    n_above = sum(1 for c in mesh if sig[c] > med)
    limit = (n - 1) // 2 if n % 2 else n // 2 - 1
    for c in below[:max(0, n_below - limit)]:
        sig[c] = med
    for c in above[:max(0, n_above - limit)]:
        sig[c] = med
    got = float(np.median([sig[c] for c in mesh]))
    if got != med:
        raise ValueError(f"table {L.k}: median {got!r}, not {med!r}")


def _series_peaks(sig, fixed, keep, r, peaks):
    """A dense series' peaks (first and last column, count, lowest and
    highest): between the printed lowest and highest, the lowest one at the
    printed value."""
    a, b, count, lowest, highest = peaks
    have = [c for c in _peaks_at(sig, range(a, b + 1)) if sig[c] >= lowest]
    cols = [c for c in range(a + 2, b - 1)
            if all(c + d not in fixed for d in (-2, -1, 0, 1, 2)) and _above(sig, c, keep)]
    r.shuffle(cols)
    used = list(have)
    for c in cols:
        if len(used) >= count:
            break
        if any(abs(c - u) < 4 for u in used):
            continue
        v = lowest if len(used) == len(have) else r4(lowest * (highest / lowest) ** r.uniform(0.05, 0.9))
        sig[c] = v
        used.append(c)


# A narrow peak: a column above this many times both its neighbours.
NARROW_FACTOR = 5.0


def _band_peak(L, sig, x, fixed, top, r):
    """Tables from 50 on: the narrow resonance between the two bands' edges
    (2.40e15 to 2.43e15 s-1), unless a printed peak stands there."""
    if L.k not in GROUPS["window_ratios"]:
        return None
    lo, hi = P.NARROW_PEAK_BAND
    cols = [c for c in range(2, L.n - 2) if lo <= x[c] <= hi
            and all(c + d not in fixed and sig[c + d] > 0 for d in (-1, 0, 1))]
    if lo <= x[L.largest[0]] <= hi:
        return None
    c = cols[len(cols) // 2]
    v = max(sig[c - 1], sig[c + 1]) * r.uniform(8.0, 40.0)
    sig[c] = r4(min(v, 0.5 * top))
    return c


def _maxima_target(L: Layout):
    """(count, first, last column) of the stated local maxima."""
    if L.k in GROUPS["counted_peaks"]:
        return peaks_by_size(L.k), L.head_end + 1, L.n - 2
    n = local_maxima(L.k)
    if n is None:
        return None, 0, 0
    return n, L.head_end + 1, L.n - 1


def _above(sig, c, keep) -> bool:
    return all(sig[c] > m for a, b, m in keep if a <= c <= b)


def _spikes(L, sig, target, first, last, fixed, ranges, top, keep, r):
    """Single-column resonances until the span holds `target` local maxima."""
    have = len(_peaks(sig, first, last))
    if have > target:
        raise ValueError(f"table {L.k}: {have} local maxima before any resonance, more than {target}")
    cols = [c for c in range(first + 2, last - 1)
            if all(c + d not in fixed and sig[c + d] > 0 for d in (-2, -1, 0, 1, 2))
            and _above(sig, c, keep)]
    # Resonances crowd where the mesh is dense: draw columns weighted by the
    # inverse of their step.
    used = set()
    order = list(cols)
    r.shuffle(order)
    for c in order:
        if have >= target:
            break
        if any(abs(c - u) < 3 for u in used):
            continue
        hi = 0.5 * top
        for a, b, _, rhi in ranges:
            if a <= c <= b and rhi is not None:
                hi = min(hi, 0.97 * rhi)
        base = max(sig[c - 1], sig[c + 1])
        v = r4(min(base * math.exp(r.uniform(math.log(1.3), math.log(20.0))), hi))
        if v <= base:
            continue
        old = sig[c]
        near = range(max(c - 1, first), min(c + 1, last) + 1)
        before = len(_peaks_at(sig, near))
        sig[c] = v
        now = len(_peaks_at(sig, near))
        if now == before + 1:
            have += 1
            used.add(c)
        else:
            sig[c] = old
    if have != target:
        raise ValueError(f"table {L.k}: {have} local maxima, not {target}")
