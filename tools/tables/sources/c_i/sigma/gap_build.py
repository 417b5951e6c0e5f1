"""C I photoionization cross sections, the gapped tables: the columns
after the tail and the build of each table.

From its plan (`sources/c_i/sigma/gap_plan.py`) a table is built in one seeded
stream: the tail (`sources/c_i/sigma/gap_tail.py`), the ladder columns and the
doubled upper edge of the first gap, the zero windows (edges inside the
total-energy windows where none is printed, segment lengths in the shares
of a printed table of the same kind), the threshold mesh of the last
segment, the free frequencies of every stretch, then row 1 (`_cross_sections`).
"""
from __future__ import annotations

import bisect
import functools
import math

from tables import rng, shapes
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import layout as L
from tables.sources.c_i.sigma.gap_plan import (HEIGHTS_APART, NAME, OWN_COLUMNS, Plan, _f, _r3, _r6, mesh_m,
                                                plans)
from tables.sources.c_i.sigma.gap_tail import _tail


def _segments(pl: Plan) -> list[tuple[int, int]]:
    """(first, last) column of each segment after the first."""
    out = []
    for g in range(pl.gaps):
        lo = pl.zeros[g] + 2
        hi = pl.zeros[g + 1] - 1 if g + 1 < pl.gaps else pl.N - 1
        out.append((lo, hi))
    return out


# Segment lengths of a printed table of each kind, the shares by which the
# columns of an unprinted map are allotted.
_SHARES = {P.TRIPLET_GAPS: [67, 60, 56, 104, 158, 209, 240, 177, 126],
           P.SINGLET_GAPS: [106, 84, 190, 149, 215, 198, 282]}


def _place_zeros(pl: Plan, r):
    """Zero columns of the gaps where no printed value places them: segment lengths in the
    shares of a printed table of the same kind."""
    if all(z is not None for z in pl.zeros):
        return
    free = pl.N - pl.zeros[0] - 2 * pl.gaps
    w = [x * r.uniform(0.85, 1.15) for x in _SHARES[pl.gaps]]
    lengths = [max(8, round(free * x / sum(w))) for x in w]
    lengths[-1] += free - sum(lengths)
    z = pl.zeros[0]
    for g in range(1, pl.gaps):
        z += 2 + lengths[g - 1]
        pl.zeros[g] = z
    for g in range(1, pl.gaps):
        nu_a, nu_b = pl.edges[g]
        pl.gap(g, pl.zeros[g], nu_a, nu_b)


def _choose_edges(pl: Plan, r):
    """Gap edges of a table where none is printed: lower edges inside the
    total-energy windows of every member level (the last triplet edge on the
    threshold mesh), upper edges at the heights of the printed tables."""
    if all(e is not None and e[1] is not None for e in pl.edges):
        return
    last = pl.pins[pl.N - 1][0]
    intervals = L.lower_edge_intervals(pl.members)
    heights = P.ROWS["89-105 layout"][0][2:]
    if pl.gaps == P.SINGLET_GAPS:
        heights = [h for h in heights if h[0] != "–"]
    for g in range(pl.gaps):
        if pl.edges[g] is not None and pl.edges[g][1] is not None:
            continue
        lo, hi = intervals[g]
        if g == pl.gaps - 1 and pl.mesh_all:
            ms = [m for m in range(300, 600) if lo < _r6(last + L.mesh_height(m)) < hi]
            nu_b = _r6(last + L.mesh_height(ms[len(ms) // 2]))
        else:
            nu_b = _r6(lo + (hi - lo) * r.uniform(0.3, 0.7))
        if g == 0:
            nu_a = pl.pins[pl.upper][0] if pl.upper in pl.pins else None
        else:
            u_lo, u_hi = (_f(x) for x in heights[g][2].split(" to "))
            nu_a = _r6(last + u_lo + (u_hi - u_lo) * r.uniform(0.2, 0.8))
            nu_a = max(nu_a, _r6(nu_b * 1.002))
        pl.edges[g] = (nu_a, nu_b)


# Within a segment no two neighbouring frequencies lie closer than this,
# nor closer in ratio than RATIO_FLOOR.
MIN_STEP = 1.3e11
RATIO_FLOOR = 3.04e-5


def _fill_nu(hi: float, lo: float, n: int, r, spread: float, widest: float) -> list[float]:
    """n frequencies strictly between hi and lo (descending), on the six-digit
    lattice: steps above the smallest of the segments by amounts spread
    log-normally (most steps fine, a few wide), none above `widest`."""
    if n <= 0:
        return []
    floor = max(MIN_STEP + 2 * pi.digit_unit(hi, L.NU_DIGITS), RATIO_FLOOR * hi + pi.digit_unit(hi, L.NU_DIGITS))
    room = hi - lo - (n + 1) * floor
    if room < 0:
        raise ValueError(f"no room for {n} frequencies between {hi} and {lo}")
    for _ in range(50):
        w = [math.exp(spread * r.gauss(0.0, 1.0)) for _ in range(n + 1)]
        scale = room / sum(w)
        steps = [floor + x * scale for x in w]
        if max(steps) <= widest or spread == 0.0:
            break
        spread *= 0.9
    out, v = [], hi
    for x in steps[:-1]:
        v -= x
        out.append(_r6(v))
    seq = [hi] + out + [lo]
    if any(a - b < MIN_STEP + 0.5 * pi.digit_unit(a, L.NU_DIGITS) for a, b in zip(seq, seq[1:])):
        raise ValueError(f"steps below the smallest between {hi} and {lo}")
    return out


def _fixed_mesh_points(pl: Plan, lo_col: int, last: float, r) -> tuple[dict[int, int], int]:
    """The mesh points the last segment's columns hold before the others are
    drawn ({column: m}: the held and printed ones, the first point above the
    threshold column, the lower gap edge of the triplets or a drawn top of
    the mesh, the point after each smallest step) and the first column on
    the mesh."""
    N = pl.N
    fixed = {N - 1 - i: m for i, m in enumerate(pl.mesh)}
    fixed[N - 1] = 0
    for c in range(lo_col, N):
        v = pl.pins.get(c, [None])[0]
        if v is None or v - last >= P.MESH_D:
            continue
        m = round(mesh_m(v - last))
        if abs(_r6(last + L.mesh_height(m)) - v) <= pi.digit_unit(v, L.NU_DIGITS) and fixed.get(c, m) == m:
            fixed[c] = m
        elif c in fixed:
            raise ValueError(f"entry {pl.first} column {c}: {v} is off the mesh")
    if N - 2 not in fixed and N - 2 not in pl.pins:
        fixed[N - 2] = 1
    if pl.mesh_all:
        fixed[lo_col] = round(mesh_m(pl.edges[-1][1] - last))
        first = lo_col
    elif pl.mesh_exact:
        first = min(fixed)
    else:
        count = max(N - min(fixed) + 4, round((N - lo_col) * r.uniform(0.3, 0.45)))
        first = N - count
        if first not in fixed:
            fixed[first] = max(max(fixed.values()) + count, r.randrange(380, 480))
    for c in sorted(pl.small_steps):
        if c in fixed and c + 1 not in fixed:
            fixed[c + 1] = fixed[c] - 1
    return fixed, first


def _mesh_columns(pl: Plan, seg: tuple[int, int], r) -> dict[int, float]:
    """Frequencies of the last segment's columns on the threshold mesh: the
    printed points kept, the others drawn among the points between them (no
    hole wider than the table's widest step, no step below the smallest)."""
    lo_col, N = seg[0], pl.N
    last = pl.pins[N - 1][0]
    fixed, first = _fixed_mesh_points(pl, lo_col, last, r)
    # printed columns given by frequency that lie on the mesh: their point
    # takes the column its place among the drawn points gives
    at = [round(mesh_m(v - last)) for v, *_ in pl.spikes if v - last < P.MESH_D]
    avoid = set(pl.avoid_m)
    cols = sorted(c for c in fixed if c >= first)
    cap = pl.widest * 0.95 if pl.widest else 1.2e14
    for _ in range(500):
        ms = dict(fixed)
        for ca, cb in zip(cols, cols[1:]):
            n = cb - ca - 1
            if n:
                pool = range(ms[cb] + 1, ms[ca])
                if len(pool) < n:
                    raise ValueError(f"entry {pl.first}: no room on the mesh between columns {ca} and {cb}")
                need = [m for m in at if ms[cb] < m < ms[ca]]
                rest = [m for m in pool if m not in need and m not in avoid]
                for c, m in zip(range(ca + 1, cb), sorted(need + r.sample(rest, n - len(need)), reverse=True)):
                    ms[c] = m
        out = {c: _r6(last + L.mesh_height(m)) for c, m in ms.items() if c >= first}
        steps = {c: out[c] - out[c + 1] for c in range(first, N - 1)}
        wide = [c for c, x in steps.items() if x > cap and not (c in fixed and c + 1 in fixed)]
        close = [c for c, x in steps.items() if x < MIN_STEP
                 or (pl.small_steps and x < MIN_STEP + 1e9 and c not in pl.small_steps)]
        widths = [steps[c] for c in range(N - 2 - pl.growing, N - 1)] if pl.growing else []
        grows = not widths or (widths[0] >= widths[1] and all(a < b for a, b in zip(widths[1:], widths[2:])))
        if not wide and not close and grows:
            break
    else:
        raise ValueError(f"entry {pl.first}: no draw of mesh points keeps the steps in bounds")
    for c in pl.small_steps:
        if c in steps and steps[c] != MIN_STEP:
            raise ValueError(f"entry {pl.first}: the smallest step at column {c} is off the mesh")
    if not pl.mesh_all and first - 1 not in pl.pins:
        # the column above the mesh stands at or above the height D
        out[first - 1] = _r6(last + P.MESH_D * r.uniform(1.002, 1.02))
    return out


def _background(nu_hi, s_hi, nu_lo, s_lo):
    p = math.log(s_lo / s_hi) / math.log(nu_hi / nu_lo)
    return lambda v: s_hi * (nu_hi / v) ** p


def _settle(pl: Plan, r) -> tuple[list, list]:
    """The columns that the layout fixes before the free ones are drawn."""
    N = pl.N
    nu, s = [None] * N, [None] * N
    _tail(pl, nu, s, r)
    last = pl.pins[N - 1][0]
    for c, n in pl.ladder.items():
        if n is not None:
            nu[c] = _r6(last + L.ladder_height(n))
    _choose_edges(pl, r)
    _place_zeros(pl, r)
    for c, (v, x) in pl.pins.items():
        if v is not None:
            nu[c] = v
        if x is not None:
            s[c] = x
    # the columns after the tail continue its rise, a little off the law
    for c in range(pl.a + 1, pl.upper + 1):
        if nu[c] is not None and s[c] is None:
            s[c] = _r3(s[c - 1] * (nu[c - 1] / nu[c]) ** 3 * r.uniform(0.97, 1.05))
    # the upper edge of the first gap stands twice
    up = pl.upper
    for row in (nu, s):
        if row[up] is None:
            row[up] = row[up + 1]
        if row[up + 1] is None:
            row[up + 1] = row[up]
    z0 = pl.zeros[0]
    nu[z0], s[z0] = nu[up], 0.0
    if nu[z0 + 1] is None:
        nu[z0 + 1] = pl.edges[0][1]
    s[z0 + 1] = 0.0
    if nu[z0 + 2] is None:
        nu[z0 + 2] = nu[z0 + 1]
    segs = _segments(pl)
    for c, v in _mesh_columns(pl, segs[-1], r).items():
        if nu[c] is None:
            nu[c] = v
        elif abs(nu[c] - v) > pi.digit_unit(v, L.NU_DIGITS):
            raise ValueError(f"entry {pl.first} column {c}: {nu[c]} is off the mesh ({v})")
    # the largest cross section: its printed frequency (or one in the band
    # of the strongest resonance) takes a column of its stretch
    if pl.largest is None:
        band = P.LARGEST_AT_132_157
        pl.largest = (_r3(math.exp(r.uniform(math.log(3e-15), math.log(2e-14)))), None,
                      _r6(r.uniform(*band)))
    if pl.largest[1] is None:
        pl.largest = (pl.largest[0], _place(nu, pl.largest[2]), pl.largest[2])
    pl.peaks = [(x, c if c is not None else _place(nu, v), v, *rest) for x, c, v, *rest in pl.peaks]
    # printed columns that stand at a frequency rather than a column, with
    # the cross sections beside them
    for v, x, (before, after) in pl.spikes:
        c = _place(nu, v)
        for j, y in ((c - 1, before), (c, x), (c + 1, after)):
            if s[j] is not None and s[j] != y:
                raise ValueError(f"entry {pl.first}: the column at {v} meets a printed one")
            s[j] = y
    # printed steps that stand at a frequency rather than a column
    for v, step in pl.steps_at:
        c = _place(nu, v)
        if nu[c + 1] is not None:
            raise ValueError(f"entry {pl.first}: the step from {v} meets a fixed column")
        nu[c + 1] = _r6(v - step)
    return nu, s


def _frequencies(pl: Plan, fixed: list, r, spread: float) -> list[float]:
    """Row 0: the fixed columns, the free ones drawn stretch by stretch; a
    printed smallest step follows the column it starts from."""
    nu = list(fixed)
    widest = pl.widest * 0.95 if pl.widest else math.inf
    c = 0
    while c < pl.N - 1:
        if nu[c + 1] is not None:
            c += 1
            continue
        c1 = next(j for j in range(c + 1, pl.N) if nu[j] is not None)
        nu[c + 1:c1] = _fill_nu(nu[c], nu[c1], c1 - c - 1, r, spread, widest)
        # a printed smallest step inside the stretch: the rest follows it
        for j in range(c, c1 - 1):
            if j in pl.small_steps:
                nu[j + 1] = nu[j] - MIN_STEP
                nu[j + 2:c1] = _fill_nu(nu[j + 1], nu[c1], c1 - j - 2, r, spread, widest)
        c = c1
    return nu


def build(pl: Plan) -> tuple[tuple[float, ...], tuple[float, ...]]:
    r = rng.stream(f"{NAME}[{pl.first}]")
    fixed, s = _settle(pl, r)
    nu = _frequencies(pl, fixed, r, pl.spread)
    if pl.median is not None:
        nu = _tune_median(pl, fixed, nu)
    _cross_sections(pl, nu, s, _segments(pl), r)
    return tuple(float(v) for v in nu), tuple(float(v) for v in s)


def _median(x: list[float]) -> float:
    x = sorted(x)
    n = len(x)
    return x[n // 2] if n % 2 else 0.5 * (x[n // 2 - 1] + x[n // 2])


def _tune_median(pl: Plan, fixed, nu):
    """Draw the free frequencies again with the spread of steps that puts
    their median where the table's is printed."""
    lo_s, hi_s = 0.0, 3.0
    (lo, hi), relative, steps_of = pl.median
    for i in range(40):
        spread = 0.5 * (lo_s + hi_s)
        trial = _frequencies(pl, fixed, rng.stream(f"{NAME}[{pl.first}] steps {i}"), spread)
        m = _median(steps_of(pl, trial))
        if lo <= m <= hi:
            return trial
        if m > hi:
            lo_s = spread
        else:
            hi_s = spread
    raise ValueError(f"entry {pl.first}: no spread of steps meets the median {pl.median[0]}")


def _place(nu, v: float) -> int:
    """Put frequency v in the free column of its stretch that its logarithm
    points to; its column."""
    if v in nu:
        return nu.index(v)
    known = [c for c in range(len(nu)) if nu[c] is not None]
    for c0, c1 in zip(known, known[1:]):
        if nu[c0] > v > nu[c1]:
            if c1 == c0 + 1:
                break
            x = math.log(nu[c0] / v) / math.log(nu[c0] / nu[c1])
            c = min(c1 - 1, max(c0 + 1, c0 + round(x * (c1 - c0))))
            nu[c] = v
            return c
    raise ValueError(f"no free column for the frequency {v}")


# Bands of frequency (s-1) of the strong autoionizing resonances: the
# photoexcitation of the 2p electron of the C II core, near 3.51e15,
# 3.38e15 to 3.40e15, 2.96e15 and 2.28e15 s-1.
RESONANCE_BANDS = [(3.46e15, 3.56e15), (3.37e15, 3.41e15), (2.92e15, 3.00e15), (2.25e15, 2.31e15)]


# Neighbouring free cross sections differ by at most this factor.
NEIGHBOUR_FACTOR = 100.0


def _cross_sections(pl: Plan, nu, s, segs, r):
    """Row 1: through the known values of each segment (its peaks left out) a
    background that rises towards lower frequency as a power of it, times
    narrow Lorentz resonances; the largest value and the printed peaks with
    Lorentz wings one to three columns wide; a smooth rise over the last
    columns to the threshold. No free value reaches the largest value of
    its segment, and free neighbours differ by at most NEIGHBOUR_FACTOR."""
    N = pl.N
    s_top, c_top = pl.largest[0], pl.largest[1]
    s[c_top] = s_top
    if pl.peak_factors:
        for j, f in zip((c_top - 1, c_top + 1), pl.peak_factors):
            digits = len(repr(f).replace(".", "").rstrip("0"))
            s[j] = next(v for v in (_r3(s_top / f * (1 + d * 1e-3)) for d in range(-20, 21))
                        if shapes.round_sig(s_top / v, digits) == f)
    peaks = [(s_top, c_top)] + [(x, c) for x, c, *_ in pl.peaks]
    free = [s[c] is None for c in range(N)]
    cap, ceiling = _ceiling(pl, nu, s_top)
    _segment_values(pl, nu, s, segs, peaks, cap, ceiling, r)
    if pl.bands_only:
        _band_peaks(pl, nu, s, free, peaks, ceiling, r)
    _wings(pl, s, free, peaks, ceiling, r)
    # no free value more than NEIGHBOUR_FACTOR below a neighbour
    for order in (range(1, N), range(N - 2, -1, -1)):
        for j in order:
            if free[j] and s[j] > 0.0:
                for q in (j - 1, j + 1):
                    if 0 <= q < N and s[q] > 0.0 and s[q] > NEIGHBOUR_FACTOR * s[j]:
                        s[j] = _r3(s[q] / NEIGHBOUR_FACTOR * 1.01)
    _rise(pl, nu, s, free, r)


def _ceiling(pl: Plan, nu, s_top: float):
    """The cap of the free values below the peaks and the ceiling of column
    c: below the printed largest value of its segment and, in the tables
    whose strong values stand in the resonance bands, below that level
    outside the bands."""
    cap = 0.6 * s_top
    major = [x for x, c, v, lo, hi in pl.peaks if lo is None]
    if major:
        cap = min(cap, 0.5 * min(major))
    seg_cap = {}
    for x, c, _, lo, hi in pl.peaks:
        if lo is not None:
            for j in range(lo, hi + 1):
                seg_cap[j] = 0.9 * x

    def ceiling(c):
        top = min(seg_cap.get(c, cap), cap)
        if pl.bands_only and not any(lo <= nu[c] <= hi for lo, hi in RESONANCE_BANDS):
            top = min(top, 0.9 * pl.bands_only)
        return top

    return cap, ceiling


def _segment_values(pl: Plan, nu, s, segs, peaks, cap: float, ceiling, r):
    """The free values of each segment: its ends on the table's background
    (a power law between the upper edge of the first gap and the threshold
    column), between known values a power law times narrow resonances."""
    N = pl.N
    floor = s[0] * 1.3 if pl.smallest_first else 2e-22
    peak_cols = {c for _, c in peaks} | {j for tops in pl.seg_tops.values() for j in tops}
    bg_all = _background(nu[pl.upper], s[pl.upper], nu[N - 1], s[N - 1])
    for lo, hi in segs:
        for c in (lo, hi):
            if s[c] is None:
                s[c] = _r3(min(max(bg_all(nu[c]) * math.exp(r.uniform(-0.3, 0.3)), floor), ceiling(c)))
        anchors = [c for c in range(lo, hi + 1) if s[c] is not None and (c not in peak_cols or c in (lo, hi))]
        for c0, c1 in zip(anchors, anchors[1:]):
            n = c1 - c0 - 1
            if n <= 0:
                continue
            f = _background(nu[c0], min(s[c0], cap), nu[c1], min(s[c1], cap))
            res = [1.0] * n
            for _ in range(max(1, n // 12)):
                i = r.randrange(n)
                amp = math.exp(r.uniform(0.0, math.log(40.0)))
                width = r.uniform(0.6, 2.5)
                for d in range(-8, 9):
                    if 0 <= i + d < n:
                        res[i + d] *= 1.0 + pi.lorentz(d / width, amp)
            for i, c in enumerate(range(c0 + 1, c1)):
                if s[c] is None:
                    v = f(nu[c]) * res[i] * math.exp(r.uniform(-0.08, 0.08))
                    s[c] = _r3(min(max(v, floor), ceiling(c)))


def _band_peaks(pl: Plan, nu, s, free, peaks, ceiling, r):
    """Tables whose strong values stand in the resonance bands: each band
    holds a resonance above that level, the strongest of them the largest."""
    N = pl.N
    for lo, hi in RESONANCE_BANDS:
        inside = [c for c in range(N) if lo <= nu[c] <= hi and s[c] and s[c] > 0.0]
        if any(s[c] > pl.bands_only for c in inside):
            continue
        cands = [c for c in inside if free[c] and all(0 <= q < N and s[q] and s[q] > 0.0 for q in (c - 1, c + 1))]
        c = max(cands, key=lambda q: (s[q], -q))
        x = _r3(min(pl.bands_only * math.exp(r.uniform(math.log(1.5), math.log(8.0))), ceiling(c)))
        s[c] = x
        peaks.append((x, c))


def _wings(pl: Plan, s, free, peaks, ceiling, r):
    """Lorentz wings of the peaks over the free columns beside them."""
    N = pl.N
    for x, c in peaks:
        w = r.uniform(0.3, 0.45) if pl.bands_only else r.uniform(0.35, 0.7)
        for side in (-1, 1):
            prev = x
            for d in range(1, 12):
                j = c + side * d
                if not 0 <= j < N or not free[j] or s[j] == 0.0:
                    break
                v = _r3(min(pi.lorentz(d / w, x), prev * 0.95, ceiling(j)))
                if v <= s[j]:
                    break
                s[j] = prev = v


def _rise(pl: Plan, nu, s, free, r):
    """The rise over the last columns to the threshold: interpolated in
    ln sigma against ln nu between the known values, strictly rising."""
    N = pl.N
    rise = pl.rising or r.randrange(12, 30)
    first = N - rise
    known = [c for c in range(first, N) if not free[c]]
    if first not in known:
        known.insert(0, first)
        s[first] = _r3(min(s[first], s[known[1]] * 0.9))
    for c0, c1 in zip(known, known[1:]):
        for c in range(c0 + 1, c1):
            s[c] = _r3(pi.power_law(nu[c0], s[c0], nu[c1], s[c1], nu[c]))
        for c in range(c0 + 1, c1):
            if s[c] <= s[c - 1]:
                s[c] = _r3(s[c - 1] + pi.digit_unit(s[c - 1], L.SIGMA_DIGITS))
    if free[first - 1] and s[first - 1] < s[first]:
        s[first - 1] = _r3(s[first] * r.uniform(1.05, 1.4))


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    a, b = HEIGHTS_APART
    for pl in sorted(plans().values(), key=lambda pl: pl.first != b):
        if pl.first == a:
            # above the height the mesh points of the other table are not this one's
            theirs = out[b][0]
            pl.avoid_m = {round(mesh_m(v - theirs[-1])) for v in theirs
                          if P.HEIGHT_APART_6D[0] < v - theirs[-1] < P.MESH_D}
        table = build(pl)
        out.update({m: table for m in pl.members})
    for k in OWN_COLUMNS:
        out[k] = _own_columns(plans()[k], out[k], [t for q, t in out.items() if q != k])
    a, b = HEIGHTS_APART
    out[a] = _apart(plans()[a], out[a], out[b])
    return dict(sorted(out.items()))


def _apart(pl: Plan, table, other):
    """The table with each free column above the height that lies within the
    distance of a height of the other table moved along the lattice."""
    above, near = P.HEIGHT_APART_6D
    nu, s = list(table[0]), list(table[1])
    theirs = sorted(v - other[0][-1] for v in other[0])
    last = nu[-1]

    def clash(v):
        i = bisect.bisect_left(theirs, v - last - near)
        return i < len(theirs) and theirs[i] <= v - last + near

    for j in range(1, pl.N - 1):
        if nu[j] - last <= above or not clash(nu[j]):
            continue
        if j in pl.printed or nu[j] in (nu[j - 1], nu[j + 1]):
            raise ValueError(f"entry {pl.first}: column {j} lies near a column of the other table")
        u = pi.digit_unit(nu[j], L.NU_DIGITS)
        for d in (1, -1, 2, -2, 3, -3, 4, -4, 5, -5):
            v = _r6(nu[j] + d * u)
            if nu[j - 1] - v >= MIN_STEP and v - nu[j + 1] >= MIN_STEP and not clash(v):
                nu[j] = v
                break
        else:
            raise ValueError(f"entry {pl.first}: column {j} cannot leave the heights of the other table")
    return tuple(nu), tuple(s)


def _own_columns(pl: Plan, table, others):
    """The table with each free column that another table also holds moved
    by one unit of its cross section's last digit."""
    taken = {col for t in others for col in zip(*t)}
    nu, s = list(table[0]), list(table[1])
    for j in range(1, pl.N - 1):
        if (nu[j], s[j]) in taken and s[j] > 0.0 and j not in pl.printed:
            u = pi.digit_unit(s[j], L.SIGMA_DIGITS)
            s[j] = next(v for v in (_r3(s[j] + u), _r3(s[j] - u)) if (nu[j], v) not in taken)
    return tuple(nu), tuple(s)
