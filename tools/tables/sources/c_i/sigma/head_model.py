"""C I photoionization cross sections: the row model of the tables of
entries 0 to 38, a photoionization continuum with autoionizing resonances
on it from the tail's end down to the threshold.

`frequencies(p, r)` and `cross_sections(p, nu, r)` fill what a plan of
`sources/c_i/sigma/head.py` leaves free (its head, pinned columns and cross sections,
links, counts of peaks), drawing from the stream r.
- Background: a power law in frequency through the tail end and the last
  column (log-log linear with a mild bend), the smooth continuum of the
  outer electron.
- Resonances: narrow peaks on the background, each a Lorentzian in log
  sigma falling to the valleys between them; the strong ones (at or above
  1e-16 cm2) stand in the bands where series converging to the excited
  C II 2s2p2 terms crowd (near 3.38e15, 2.96e15 and 2.27e15 s-1). Between
  two peaks the cross section falls strictly to one valley and rises
  strictly again, so the local maxima are exactly the peaks placed.
- Weak peaks rise up to tenfold above the background, the strong ones to
  below the table's largest; the valleys lie under the background (window
  resonances) by a factor drawn per valley.
- Grid: dense and irregular over the resonances (log-normal steps in log
  frequency, denser in the resonance bands, at most 3 % each, never closer
  than the table's closest pair, which stands once at its stated distance),
  sparse towards the threshold (steps of one to nine per cent growing
  towards the end, the widest step and the count below 1.3e15 s-1 where
  stated), all frequencies rounded to six digits and cross sections to
  three; peaks, valleys and pinned columns are joined by strictly monotone
  stretches on the three-digit lattice.
"""
from __future__ import annotations

import functools
import math

from tables import shapes
from tables.checks.rows import places
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi

STRONG = P.STRONG_PEAK_14_26  # cm2: the peaks counted apart
BANDS = [(3.30e15, 3.42e15), (2.90e15, 3.00e15), (2.21e15, 2.34e15)]
EDGE = P.BELOW_FREQUENCY_14_26  # s-1: the counts of columns below this frequency
STRICT = 1.025  # the least factor per column between a peak and its valley


# Frequencies carry six digits, cross sections three; a strictly monotone
# stretch of cross sections steps by at least the next lattice value.
r6 = functools.partial(shapes.round_sig, digits=6)
r3 = functools.partial(shapes.round_sig, digits=3)
below3 = functools.partial(pi.lattice_below, digits=3)
above3 = functools.partial(pi.lattice_above, digits=3)


# ------------------------------------------------------------ the frequencies
def _density(nu: float, coarse: float = math.inf) -> float:
    """Columns per unit of log frequency, relative: dense over the resonances,
    sparse over a smooth continuum above `coarse`."""
    if nu > coarse:
        return 0.12
    out = 1.0 + (3.0 if 2.0e15 < nu < 5.0e15 else 0.0)
    for (lo, hi), w in zip(BANDS, (8.0, 4.0, 4.0)):
        mid, half = 0.5 * (lo + hi), 0.5 * (hi - lo)
        out += w * math.exp(-(((nu - mid) / half) ** 2))
    return out


def _floor6(x: float) -> float:
    u = pi.digit_unit(x, 6)
    return r6(math.floor(x / u + 1e-9) * u)


def _ceil6(x: float) -> float:
    u = pi.digit_unit(x, 6)
    return r6(math.ceil(x / u - 1e-9) * u)


def _dense(nu: list, c1: int, c2: int, least: float, coarse: float, r):
    """Columns c1 + 1 .. c2 - 1 between the fixed nu[c1] > nu[c2]: log-normal
    steps, shorter where the resonances crowd, none below `least`."""
    g = c2 - c1
    if g == 1:
        return
    f1, f2 = nu[c1], nu[c2]
    span = f1 - f2
    if span < g * least * 1.05:
        raise ValueError(f"no room for {g} steps between {f1} and {f2}")
    # Steps in log frequency, log-normal over the density, found on the
    # columns' own positions (a few rounds, each placing them anew).
    total = math.log(f1 / f2)
    noise = [r.lognormvariate(0.0, 1.3) for _ in range(g)]
    steps = [total / g] * g
    for _ in range(6):
        x, mids = math.log(f1), []
        for s in steps:
            mids.append(math.exp(x - 0.5 * s))
            x -= s
        steps = [n / _density(m, coarse) for n, m in zip(noise, mids)]
        for _ in range(4):
            scale = total / sum(steps)
            steps = [min(max(s * scale, 1.2 * least / m), 0.1 if m > coarse else 0.03) for s, m in zip(steps, mids)]
        scale = total / sum(steps)
        steps = [s * scale for s in steps]
    x = math.log(f1)
    for j in range(1, g):
        x -= steps[j - 1]
        nu[c1 + j] = r6(math.exp(x))
    # Rounding may bring neighbours closer than `least`: push down, then up.
    for j in range(c1 + 1, c2):
        if nu[j - 1] - nu[j] < least * 1.2:
            nu[j] = _floor6(nu[j - 1] - least * 1.2)
    for j in range(c2 - 1, c1, -1):
        if nu[j] - nu[j + 1] < least * 1.2:
            nu[j] = _ceil6(nu[j + 1] + least * 1.2)
    if any(nu[j - 1] - nu[j] < least for j in range(c1 + 1, c2 + 1)):
        raise ValueError(f"steps between columns {c1} and {c2} too close")


def _sparse(p, nu: list, top: int, r):
    """Columns top .. N - 1 towards the threshold: ratios growing towards the
    end, the fixed links at their printed ratios, pinned columns kept."""
    N = p.N
    fixed = sorted(c for c in range(top, N) if nu[c] is not None)
    weight = {j: (1.0 + p.profile * (j - top) / max(1, N - 1 - top)) * r.uniform(0.85, 1.15)
              for j in range(top, N - 1)}

    def link(j):  # nu_j from nu_(j+1) on a fixed ratio
        ratio, digits = p.links[j]
        v = r6(nu[j + 1] * ratio)
        for d in (0, 1, -1, 2, -2):
            x = r6(v + d * pi.digit_unit(v, 6))
            if shapes.round_sig(x / nu[j + 1], digits) == ratio:
                return x
        raise ValueError(f"no frequency at column {j} for the ratio {ratio}")

    lows = fixed[::-1]
    for hi_c, lo_c in zip(lows[1:] + [None], lows):
        # from lo_c upward to hi_c (fixed) or to the top
        first = top if hi_c is None else hi_c
        free = [j for j in range(first, lo_c) if j not in p.links]
        fixed_log = sum(math.log(p.links[j][0]) for j in range(first, lo_c) if j in p.links)
        if hi_c is None:
            x = math.log(p.start_ratio) / weight[top] if top in weight else 0.0
        else:
            total = math.log(nu[hi_c] / nu[lo_c]) - fixed_log
            x = total / sum(weight[j] for j in free) if free else 0.0
        for j in range(lo_c - 1, first - 1, -1):
            if j == hi_c:
                break
            nu[j] = link(j) if j in p.links else r6(nu[j + 1] * math.exp(weight[j] * x))


def frequencies(p, r) -> list[float]:
    N = p.N
    nu: list = [None] * N
    for j, (v, _) in enumerate(p.head):
        nu[j] = v
    for c, v in p.nu.items():
        nu[c] = v
    top = N - 1 - p.sparse
    if p.below:
        c = N - p.below - 1
        nu[c] = r6(EDGE * (1.0 + r.uniform(0.002, 0.008)))
        nu[c + 1] = r6(EDGE * (1.0 - r.uniform(0.002, 0.008)))
        top = min(top, c)
    _sparse(p, nu, top, r)
    h = len(p.head) - 1
    if top - 1 > h and nu[top - 1] is None:
        nu[top - 1] = r6(nu[top] * r.uniform(1.003, 1.008))
    fixed = [c for c in range(h, top + 1) if nu[c] is not None]
    least = p.closest if p.closest_at != -1 else 3e10
    for c1, c2 in zip(fixed, fixed[1:]):
        _dense(nu, c1, c2, least * 1.1, p.coarse, r)
    if p.closest_at is None:
        pinned = set(p.nu) | set(range(h + 1))
        cands = [j for j in range(h + 2, top - 2) if nu[j] >= 1e15 and j not in pinned and j + 1 not in pinned
                 and nu[j] - nu[j + 2] >= 2.5 * p.closest]
        j = cands[r.randrange(len(cands))]
        nu[j + 1] = r6(nu[j] - p.closest)
    return nu


# ---------------------------------------------------------- the cross sections
DIRECTIONS = {"P": "ud", "V": "du", "U": "uu", "D": "dd"}


def _background(p, nu: list, s_h: float, c_h: int, r):
    """The smooth continuum: log-log linear from the head's end to the last
    column, bent by a sine in log frequency."""
    x0, x1 = math.log(nu[c_h]), math.log(nu[-1])
    y0, y1 = math.log(s_h), math.log(p.sigma_last * r.uniform(0.7, 0.95))
    bend = r.uniform(-0.4, 0.4)

    def b(v):
        t = (math.log(v) - x0) / (x1 - x0)
        return math.exp(y0 + (y1 - y0) * t + bend * math.sin(math.pi * t))
    return b


def _keys(p, nu: list, r) -> tuple[dict, int]:
    """The turning points and pinned values of row 1, from the head's end to
    the last column: {column: [value or None, kind]}."""
    c_h = max(j for j, (_, s) in enumerate(p.head) if s is not None)
    # The continuum rises from the head's end (from a valley where the head
    # ends falling, as below the K edge).
    keys = {c_h: [p.head[c_h][1], "U" if p.head[c_h][1] > p.head[c_h - 1][1] else "V"]}
    for c, (v, kind) in p.keys.items():
        if c < len(p.head):
            continue
        keys[c] = [v, kind]
    p.calm = p.N - 3
    if p.rise is not None:
        c = p.N - 1 - p.rise
        valleys = [j for j in range(c - 3, c + 1) if keys.get(j, [0, ""])[1] == "V"]
        if not valleys:
            keys[c] = [None, "V"]
        p.calm = min(valleys + [c])
    # The missing turns between keys that do not join.
    cols = sorted(keys)
    for a, b in zip(cols, cols[1:]):
        out, into = DIRECTIONS[keys[a][1]][1], DIRECTIONS[keys[b][1]][0]
        if out != into:
            if b - a < 2:
                raise ValueError(f"no room for a turn between columns {a} and {b}")
            keys[r.randrange(a + 1, b)] = [None, "P" if out == "u" else "V"]
    return keys, c_h


def _insert(p, keys: dict, nu: list, strong: bool, r) -> bool:
    """One more peak (with its valley) in a stretch between keys; a strong
    one inside the resonance bands where they have room."""
    if strong and _insert_in(p, keys, nu, True, r):
        return True
    return _insert_in(p, keys, nu, False, r)


def _insert_in(p, keys: dict, nu: list, strong: bool, r) -> bool:
    cols = sorted(keys)
    room = []
    for a, b in zip(cols, cols[1:]):
        if b - a < 6 or a >= p.calm:
            continue
        lo, hi = a + 2, b - 2
        while lo <= hi and nu[lo] > p.coarse:
            lo += 1  # no resonance on the smooth continuum
        if strong:
            inside = [j for j in range(lo, hi + 1) if any(x <= nu[j] <= y for x, y in BANDS)]
            if len(inside) < 3:
                continue
            room.append((a, b, inside))
        else:
            room.append((a, b, list(range(lo, hi + 1))))
    if not room:
        return False
    cum = p.cumulative
    weights = [cum[c[-1] + 1] - cum[c[0]] for _, _, c in room]
    a, b, inside = room[_pick(weights, r)]
    up = DIRECTIONS[keys[a][1]][1] == "u"
    for _ in range(50):
        x = inside[r.randrange(len(inside))]
        if up and a + 2 <= x <= b - 4:
            keys[x] = [None, "P"]
            keys[r.randrange(x + 2, b - 1)] = [None, "V"]
            return True
        if not up and a + 4 <= x <= b - 2:
            keys[x] = [None, "P"]
            keys[r.randrange(a + 2, x - 1)] = [None, "V"]
            return True
    return False


def _pick(weights, r) -> int:
    t = r.random() * sum(weights)
    acc = 0.0
    for i, w in enumerate(weights):
        acc += w
        if t < acc:
            return i
    return len(weights) - 1


def _values(p, keys: dict, strong_cols: set, nu: list, b, r):
    """Heights of the placed peaks, then depths of the valleys."""
    cols = sorted(keys)
    top = p.largest[1] if p.largest else math.inf
    for i, c in enumerate(cols):
        v, kind = keys[c]
        if kind != "P" or v is not None:
            continue
        if c in strong_cols:
            v = r3(math.exp(r.uniform(math.log(1.15 * STRONG), math.log(0.85 * min(top, 6 * STRONG)))))
        else:
            # A weak peak rises up to tenfold above the continuum, staying
            # clear of the strong ones.
            base = b(nu[c])
            hi = max(1.1, min(10.0, 0.8 * min(top, STRONG) / base))
            v = base * math.exp(r.uniform(math.log(min(1.3, hi / 1.05)), math.log(hi)))
        for j in (i - 1, i + 1):
            if 0 <= j < len(cols) and keys[cols[j]][0] is not None:
                v = max(v, keys[cols[j]][0] * STRICT ** (abs(cols[j] - c) + 1))
        if c not in strong_cols:
            v = min(v, 0.9 * STRONG, 0.9 * top)
        keys[c][0] = r3(v)
    for i, c in enumerate(cols):
        v, kind = keys[c]
        if v is not None:
            continue
        v = b(nu[c]) * r.uniform(0.35, 0.9)
        for j in (i - 1, i + 1):
            if 0 <= j < len(cols):
                v = min(v, keys[cols[j]][0] / STRICT ** (abs(cols[j] - c) + 1))
        keys[c][0] = r3(max(v, p.floor * 1.2))


def _segment(s: list, a: int, b: int, kinds: tuple[str, str], r):
    """Columns a + 1 .. b - 1 between the keys s[a] and s[b]: from a peak a
    Lorentzian in log sigma down to the valley, otherwise log-linear; then
    strictly monotone on the three-digit lattice."""
    va, vb = math.log(s[a]), math.log(s[b])
    d = b - a
    w = r.uniform(0.2, 0.45)

    def lorentz(t):  # the profile of half width w, 1 at t = 0 and 0 at t = 1
        return (pi.lorentz(t / w) - pi.lorentz(1.0 / w)) / (1.0 - pi.lorentz(1.0 / w))
    for shape in ("profile", "linear"):
        for j in range(a + 1, b):
            t = (j - a) / d
            if shape == "profile" and kinds[0] == "P" and kinds[1] != "P":
                y = vb + (va - vb) * lorentz(t)
            elif shape == "profile" and kinds[1] == "P" and kinds[0] != "P":
                y = va + (vb - va) * lorentz(1.0 - t)
            else:
                y = va + (vb - va) * t
            s[j] = r3(math.exp(y))
        down = s[b] < s[a]
        if down:
            for j in range(a + 1, b):
                s[j] = min(s[j], below3(s[j - 1]))
            for j in range(b - 1, a, -1):
                s[j] = max(s[j], above3(s[j + 1]))
        else:
            for j in range(a + 1, b):
                s[j] = max(s[j], above3(s[j - 1]))
            for j in range(b - 1, a, -1):
                s[j] = min(s[j], below3(s[j + 1]))
        steps = [s[j + 1] - s[j] for j in range(a, b)]
        if all(x < 0 for x in steps) if down else all(x > 0 for x in steps):
            return
    raise ValueError(f"no strict stretch between columns {a} and {b}")


def cross_sections(p, nu: list, r) -> list[float]:
    keys, c_h = _keys(p, nu, r)
    p.cumulative = [0.0]
    for v in nu:
        p.cumulative.append(p.cumulative[-1] + _density(v, p.coarse))
    b = _background(p, nu, keys[c_h][0], c_h, r)
    strong_cols = {c for c, (v, k) in keys.items() if k == "P" and v is not None and v >= STRONG}
    n_peaks = sum(k == "P" for _, k in keys.values())
    n_peaks += len(places([s for _, s in p.head[:c_h + 1]], "peaks"))
    while len(strong_cols) < p.strong:
        before = set(keys)
        if not _insert(p, keys, nu, True, r):
            raise ValueError(f"{p.first}: no room for a strong peak")
        strong_cols |= {c for c in set(keys) - before if keys[c][1] == "P"}
        n_peaks += 1
    while n_peaks < p.peaks:
        if not _insert(p, keys, nu, False, r):
            raise ValueError(f"{p.first}: no room for peak {n_peaks + 1}")
        n_peaks += 1
    _values(p, keys, strong_cols, nu, b, r)
    s: list = [None] * p.N
    for j, (_, v) in enumerate(p.head[:c_h + 1]):
        s[j] = v
    for c, (v, _) in keys.items():
        s[c] = v
    cols = sorted(keys)
    for a, c in zip(cols, cols[1:]):
        _segment(s, a, c, (keys[a][1], keys[c][1]), r)
    return s
