"""C I photoionization cross sections: the row model of the tables of
entries 39 to 86, filling what a plan of `sources/c_i/sigma/mid.py` leaves free.

- Frequencies. The run of 72 to 78 head columns lies on the e^-0.02 grid
  between its printed first and last columns, rounded to six digits. Below
  it the fine mesh fills every stretch between two fixed columns: most steps
  are fine (a share exactly at the table's median ratio, a share below and a
  share above it), the rest of the stretch's span goes to a few coarse
  steps (a quarter of the steps where that share is stated), and a zone of
  coarse steps (each above 1 %) leads into the low-frequency end, its last
  step wide enough to end the widening of the steps below it. The low end
  stands at the printed distances above the lowest frequency: the rungs of
  the shared threshold mesh D (1 - (1 + m eps)^-2) and the columns printed
  above them (entries 43 to 46 print only the widest step there: the rungs
  below it are chosen so that both its frequencies stand on the ladder;
  entry 47 keeps off it). Where a table prints no closest pair, one pair of columns
  three units of the sixth digit apart gives its narrowest ratio.
- Cross sections. The run follows the Kramers law sigma_a (nu_a / nu)^3,
  each value rounded to three digits or moved by one unit of the third so
  that the spread of sigma nu^3 takes its printed figure. Below it a smooth
  background runs log-log through the printed background columns (run end,
  fine-mesh start, the low end, the last column), with a slow random
  modulation of a few per cent and a few dozen small resonances and dips
  (at most a few times the background). The printed resonances stand at
  their printed columns with their tops and neighbours as printed, as
  Lorentz profiles in frequency leaning to low frequency (as Fano profiles
  of positive q do); where the largest peak stays above half its height over
  printed columns, those columns are set just above half of it and their
  outer neighbours at a quarter. Over the last columns the background rises
  without noise to the last column, and the column before that rise stands
  higher than its first. Cross sections carry three digits.
- A table that must share no frequency with a table of the head family
  (`avoiding`) has each free column that does moved by a unit or two of
  its sixth digit.
"""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import head as head_family

NU, SIGMA = P.FREQUENCY_DIGITS, P.SIGMA_DIGITS


ZONE = 1.012          # every step of the coarse zone before the low end exceeds this ratio
COARSE_MEAN = 0.012   # mean log step of the coarse steps of a stretch
COARSE_SHARE_BOOST = 1.2
# Half widths of a printed resonance relative to its frequency, on its high-
# and its low-frequency side (the profiles lean to low frequency, as Fano
# profiles of positive q do).
RESONANCE_WIDTH = {-1: 1e-4, 1: 3e-4}
COARSE_FLOOR = math.log(1.0012)   # the smallest coarse step where their share is stated
COARSE_CAP = 0.075    # largest log step of a coarse step inside the fine mesh
FINE_ROLES = (0.38, 0.34, 0.28)   # shares of fine steps below, at and above the median
DEFAULT_MEDIAN = 1.00033
RISING_DEFAULT = 12   # columns of rise to the lowest frequency where none is printed


def _ratio_target(p) -> float:
    return p.info.get("median", DEFAULT_MEDIAN)


def _closest_target(p) -> float | None:
    """The smallest ratio of neighbours the table must show where no
    printed pair of columns holds it."""
    if p.frequency_at or "fine_mesh_first" in p.info:
        return None
    if "smallest" in p.info:
        return p.info["smallest"]
    if p.smallest_ratio:
        return round(p.smallest_ratio[0] + 1e-7, 7)
    return None


def _free_column(p, nu: float, fixed: dict[int, float], width: int = 1) -> int:
    """The column where frequency nu falls between the fixed columns
    (interpolated in log frequency), with `width` free columns there."""
    cols = sorted(fixed)
    for lo, hi in zip(cols, cols[1:]):
        if fixed[lo] > nu > fixed[hi]:
            t = math.log(fixed[lo] / nu) / math.log(fixed[lo] / fixed[hi])
            col = lo + max(1, min(hi - lo - width, round(t * (hi - lo))))
            if hi - lo > width:
                return col
    raise ValueError(f"{p.key}: no room for a column at {nu}")


def _closest_pair(p, r, fixed) -> None:
    target = _closest_target(p)
    if target is None:
        return
    digits = len(repr(target)) - 2
    for _ in range(10000):
        hi = shapes.round_sig(r.uniform(3.5e15, 4.6e15), NU)
        unit = pi.digit_unit(hi, NU)
        for d in (3, 4, 2):
            lo = shapes.round_sig(hi - d * unit, NU)
            if round(hi / lo, digits) == target:
                col = _free_column(p, hi, fixed, 2)
                fixed[col], fixed[col + 1] = hi, lo
                return
    raise ValueError(f"{p.key}: no pair of columns in the ratio {target}")


def _fine_steps(n: int, span: float, m: float, r, share: float | None = None) -> tuple[list[float], list[str]]:
    """n log steps adding up to `span`: fine ones around the median step m
    (a share exactly at it), the rest of the span in a few coarse ones (with
    `share`, that share of the steps, each above COARSE_FLOOR)."""
    roles = []
    for _ in range(n):
        x = r.random()
        roles.append("below" if x < FINE_ROLES[0] else "at" if x < FINE_ROLES[0] + FINE_ROLES[1] else "above")
    size = {"below": lambda: r.uniform(0.45, 0.95) * m, "at": lambda: m, "above": lambda: r.uniform(1.05, 2.2) * m}
    steps = [size[x]() for x in roles]
    if sum(steps) >= span or n < 3:
        scale = span / sum(steps)
        return [s * scale for s in steps], ["free"] * n
    coarse = max(1, math.ceil((span - sum(steps)) / COARSE_MEAN))
    floor = 0.0
    if share is not None:
        coarse, floor = max(math.ceil((span - sum(steps)) / COARSE_CAP), round(share * n)), COARSE_FLOOR
    while True:
        coarse = max(1, min(coarse, n - 1))
        idx = r.sample(range(n - 1), coarse)
        rest = span - sum(s for i, s in enumerate(steps) if i not in idx)
        if rest < floor * coarse and coarse > 1:
            coarse = int(rest / floor)
            continue
        w = [r.lognormvariate(0.0, 0.7) for _ in idx]
        big = [floor + (rest - floor * coarse) * x / sum(w) for x in w]
        if max(big) <= COARSE_CAP or coarse == n - 1:
            break
        coarse = math.ceil(coarse * 1.3)
    for i, b in zip(idx, big):
        steps[i], roles[i] = b, "coarse"
    # The last step of a stretch takes the rounding of the others.
    if roles[-1] == "at":
        roles[-1] = "above"
    return steps, roles


def _walk(nu_i: float, nu_j: float, steps, roles, m: float) -> list[float]:
    """The frequencies from nu_i down to nu_j (both included) on the given
    log steps, each rounded to six digits; a step "at" the median is set on
    the lattice point that keeps its ratio at the median's digits."""
    target = round(math.exp(m), 5)
    out = [nu_i]
    for s, role in zip(steps[:-1], roles[:-1]):
        cur = out[-1]
        nxt = shapes.round_sig(cur * math.exp(-s), NU)
        if role == "at":
            unit = pi.digit_unit(nxt, NU)
            for cand in (nxt, nxt + unit, nxt - unit, nxt + 2 * unit, nxt - 2 * unit):
                cand = shapes.round_sig(cand, NU)
                if round(cur / cand, 5) == target:
                    nxt = cand
                    break
        out.append(nxt)
    out.append(nu_j)
    if not all(a > b for a, b in zip(out, out[1:])):
        raise ValueError(f"stretch from {nu_i} to {nu_j} does not fall")
    return out


def head_frequencies(p) -> list[float]:
    """Columns 0 to a of the run on the e^-0.02 grid between the printed first
    and last columns: nu_0 (nu_a / nu_0)^(c / a), rounded to six digits (the
    two printed ends lie on one grid to a fraction of their sixth digit, so
    every column keeps within it of the grid from either end); printed
    columns as printed."""
    return [p.fixed.get(c, shapes.round_sig(pi.between(p.nu_first, p.run[0], c, p.a), NU)) for c in range(p.a + 1)]


def head_cross_sections(p, nu: list[float], s_a: float) -> list[float]:
    """Row 1 over the run: the Kramers law s_a (nu_a / nu)^3, each value
    rounded to three digits or moved by one unit of its third digit, so that
    the spread of sigma nu^3 over the run takes its printed figure (or stays
    below its bound); printed columns as printed."""
    a = p.a
    x = np.asarray(nu)
    exact = pi.kramers(s_a, nu[a], x)
    options = []
    for c in range(a + 1):
        if c in p.sigma or c == 0:
            options.append([p.sigma.get(c, p.s_first)])
            continue
        v = shapes.round_sig(exact[c], SIGMA)
        unit = pi.digit_unit(v, SIGMA)
        options.append([v, shapes.round_sig(v - unit, SIGMA), shapes.round_sig(v + unit, SIGMA)])
    prod = [[o * x[c] ** 3 for o in opts] for c, opts in enumerate(options)]
    lo, hi = _spread_window(p)
    cands = sorted((q, c, i) for c, qs in enumerate(prod) for i, q in enumerate(qs))
    best = None
    for q_min, c_min, i_min in cands:
        for q_max, c_max, i_max in cands:
            if q_max < q_min or c_max == c_min:
                continue
            spread = (q_max - q_min) / q_min
            if not lo <= spread < hi:
                continue
            pick = []
            for c, qs in enumerate(prod):
                inside = [i for i, q in enumerate(qs) if q_min <= q <= q_max]
                if c == c_min:
                    inside = [i_min]
                elif c == c_max:
                    inside = [i_max]
                if not inside:
                    break
                pick.append(inside[0])
            else:
                row = [options[c][i] for c, i in enumerate(pick)]
                if all(u < w for u, w in zip(row, row[1:])):
                    best = row
                    break
        if best is not None:
            break
    if best is None:
        raise ValueError(f"{p.key}: no head meets its spread of sigma nu^3")
    return best


def _spread_window(p) -> tuple[float, float]:
    """The spread of sigma nu^3 over the run as a window [lo, hi)."""
    if "nu3" in p.info:
        t = p.info["nu3"] / 100
        return t - 0.00005, t + 0.00005
    return 0.0, p.spread_max


def frequencies(p, r) -> tuple[list[float], dict[int, float]]:
    """Row 0 of the table of plan p, and the cross sections printed at a
    frequency whose column it chose."""
    n = p.n
    head = head_frequencies(p)
    fixed = dict(p.fixed)
    for c in range(1, p.a):
        fixed[c] = head[c]
    extra = {}
    for nu, s in p.floating:
        col = _free_column(p, nu, fixed)
        fixed[col], extra[col] = nu, s
    _closest_pair(p, r, fixed)
    m = math.log(_ratio_target(p))
    top = n - 2 - len(p.low)      # the column above the low end
    zone = r.randint(6, 10)
    cols = sorted(fixed)
    row = [0.0] * n
    for i, j in zip(cols, cols[1:]):
        row[i] = fixed[i]
        if j - i == 1:
            continue
        span = math.log(fixed[i] / fixed[j])
        k = j - i
        tail_zone = max(0, min(k - 2, zone - (top + 1 - j))) if j <= top + 1 and j > top + 1 - zone else 0
        zone_steps = []
        if tail_zone:
            # Coarse steps above the low end, widening towards it; above a
            # widening ladder the step into it is wider (as a difference)
            # than the ladder's top step, which ends the widening.
            d = fixed[top + 1] - fixed[top + 2]
            first = math.log(1.0 + 1.03 * d / fixed[top + 1]) if _growing(p) else math.log(ZONE) * 1.6
            first = min(first, 0.8 * math.log(_widest(p, fixed)))
            zone_steps = [first] + [max(first * 0.8 ** t * r.uniform(0.85, 1.2), math.log(ZONE) * r.uniform(1.1, 1.5))
                                    for t in range(1, tail_zone)]
            while sum(zone_steps) > 0.6 * span:
                zone_steps.pop()
            zone_steps = zone_steps[::-1]
        rest = span - sum(zone_steps)
        steps, roles = _fine_steps(k - len(zone_steps), rest, m, r, _coarse_share(p, fixed[j]))
        steps, roles = steps + zone_steps, roles + ["zone"] * len(zone_steps)
        if zone_steps:
            roles[-1] = "zone"
        row[i:j + 1] = _walk(fixed[i], fixed[j], steps, roles, m)
    row[-1] = fixed[cols[-1]]
    return row, extra


def _growing(p) -> int | None:
    """The number of last steps that widen one after another, where printed."""
    return p.info.get("growing")


def _widest(p, fixed: dict[int, float]) -> float:
    """The widest ratio of neighbours of the table: printed, or the widest
    step among its fixed low-end columns."""
    if "widest" in p.info:
        return p.info["widest"][0]
    if "last_ratio" in p.info:
        return p.info["last_ratio"]
    low = [fixed[c] for c in range(p.n - 2 - len(p.low), p.n)]
    return max(a / b for a, b in zip(low, low[1:]))


def _coarse_share(p, nu: float) -> float | None:
    """The share of coarse steps of a stretch ending at nu, where one is
    printed: a quarter of the steps down to 1e15 s-1 in entries 43 to 47."""
    if not p.coarse_share:
        return None
    lo, share = p.coarse_share
    # Stretches between close printed columns hold fine steps only, so the
    # others take somewhat more than the share.
    return share * COARSE_SHARE_BOOST if nu >= lo else None


def rising(p) -> tuple[int, int]:
    """The columns (first, last) over which the cross section rises at every
    column towards the lowest frequency."""
    if "rising_from" in p.info:
        return p.info["rising_from"]
    count = p.info.get("rising", RISING_DEFAULT)
    return p.n - count, p.n - 1


def cross_sections(p, nu: list[float], extra: dict[int, float], r) -> list[float]:
    """Row 1 of the table of plan p on its frequencies nu, with the printed
    cross sections `extra` at the columns chosen for them."""
    n = p.n
    x = np.asarray(nu)
    s_a = p.run[1] or shapes.round_sig(pi.kramers(p.s_first, p.nu_first, p.run[0]), SIGMA)
    head = head_cross_sections(p, nu[:p.a + 1], s_a)
    sigma = dict(p.sigma)
    sigma.update(extra)
    resonant = p.resonant | set(extra)
    shaped = _above_half(p)
    # Background: log-log through the printed background columns below the head.
    anchors = {c: v for c, v in sigma.items() if c >= p.a and c not in resonant}
    anchors[p.a] = s_a
    cols = sorted(anchors)
    bg = np.ones(n)
    bg[p.a:] = shapes.loglog_pchip(x[cols][::-1], [anchors[c] for c in cols][::-1], x[p.a:][::-1])[::-1]
    first, last = rising(p)
    quiet = min(first - 1, n - 2 - len(p.low))
    # A slow modulation of a few per cent and small resonances over the fine mesh.
    walk, mod = 0.0, np.ones(n)
    for c in range(p.fine, quiet):
        walk = 0.97 * walk + r.gauss(0.0, 0.012)
        mod[c] = math.exp(walk)
    near = {c + d for c in resonant for d in range(-6, 7)}
    for _ in range(r.randint(25, 45)):
        c = r.randrange(p.fine + 2, quiet - 2)
        if c in near:
            continue
        if r.random() < 0.2:
            mod[c] *= r.uniform(0.4, 0.8)          # a one-column dip
        else:
            h, w = r.uniform(0.5, 3.0), r.uniform(0.4, 1.5)
            for d in range(-3, 4):
                if p.fine < c + d < quiet:
                    mod[c + d] *= 1.0 + pi.lorentz(d / w, h)
    row = bg * mod
    # The printed resonances: narrow Lorentz-like features over a few columns.
    for c in sorted(resonant, key=lambda c: sigma[c]):
        top = sigma[c]
        if top <= row[c]:
            continue
        for side in (-1, 1):
            for d in (1, 2, 3):
                j = c + side * d
                if j in sigma or j in shaped or not p.a < j < n:
                    break       # a printed neighbour bounds the feature
                e = (x[j] - x[c]) / (RESONANCE_WIDTH[side] * x[c])
                row[j] = max(row[j], row[j] + pi.lorentz(e, top - row[j]))
    for c, v in shaped.items():
        row[c] = v
    out = [shapes.round_sig(v, SIGMA) for v in row]
    out[:p.a + 1] = head
    for c, v in sigma.items():
        out[c] = v
    # Towards the threshold the cross section rises at every column, and the
    # column before that run stands higher than its first.
    for c in range(last - 1, first - 1, -1):
        if out[c] >= out[c + 1] and c not in sigma:
            out[c] = _below(out[c + 1])
    if first - 1 not in sigma and out[first - 1] < out[first]:
        out[first - 1] = _above(out[first])
    return out


def _above_half(p) -> dict[int, float]:
    """Cross sections that keep the largest value's peak above half its height
    over exactly its printed columns: a little above half inside them, half
    of half just outside."""
    if "above_half" not in p.info:
        return {}
    c1, c2 = p.info["above_half"]
    top = max(p.sigma.values())
    out = {c: 0.55 * top for c in range(c1, c2 + 1) if c not in p.sigma}
    out.update({c: 0.25 * top for c in (c1 - 1, c2 + 1) if c not in p.sigma})
    return out


def _below(v: float) -> float:
    """The three-digit value a little below v."""
    y = shapes.round_sig(v * 0.985, SIGMA)
    return y if y < v else v - pi.digit_unit(v, SIGMA)


def _above(v: float) -> float:
    """The three-digit value a little above v."""
    return shapes.round_sig(v * 1.02 + pi.digit_unit(v, SIGMA), SIGMA)


# Tables of the head family whose frequencies a table of this one must not
# hold: the 3p 1D table (entry 19) and entry 74, the two tables of 1103
# columns, share no frequency.
AVOIDS = {b: a for a, b in head_family.NO_SHARED_FREQUENCY}


def avoiding(nu: list[float], p, name: str) -> list[float]:
    """Row 0 with every free column that holds a frequency of the table it
    must avoid moved by one or two units of its sixth digit, to a value that
    keeps the row strictly falling and is not avoided either."""
    others = [AVOIDS[k] for k in p.key if k in AVOIDS]
    if not others:
        return nu
    avoided = {x for k in others for x in head_family.tables()[k][0]}
    out = list(nu)
    for c, x in enumerate(out):
        if x not in avoided or c in p.fixed or c < p.a:
            continue
        unit = pi.digit_unit(x, 6)
        for step in (1, -1, 2, -2):
            y = shapes.round_sig(x + step * unit, 6)
            if y in avoided or (c > 0 and not y < out[c - 1]) or (c + 1 < len(out) and not y > out[c + 1]):
                continue
            out[c] = y
            break
        else:
            raise RuntimeError(f"{name}{list(p.key)}: no free value near column {c}")
    return out
