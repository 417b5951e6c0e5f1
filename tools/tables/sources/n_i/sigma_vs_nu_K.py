"""N I photoionization cross sections: `quorel::element::n_i::sigma_vs_nu_K`.

59 entries, one per term: a table for each of the terms 0 to 32 (114 to 666
columns, 13878 in all), an empty table for the terms 33 to 58. Row 0 is the
photon frequency in s-1 (six digits, strictly ascending from the term's
ionization threshold), row 1 the cross section in cm2 (three digits).

Transcribed (tables/sources/n_i/printed/sigma_vs_nu_K.py): the catalogue of the 33
tables (N, ends, first, last, largest and smallest cross sections, the three
highest peaks, the notes on each course), the exact values printed for most
of them and the columns printed in full.
Modelled: each table as a smooth background with narrow resonances on it.
- Background: log-log PCHIP through the cross sections the catalogue fixes
  (the threshold value, the end of a stated strict fall, the smallest value
  where it is no narrow dip, the last value): falling above the threshold
  (Kramers-like) for the excited terms, rising for the three terms of the
  ground configuration, level for 3s 2P.
- Resonances: Lorentzian profiles added to the background, autoionizing
  states of Rydberg series converging to excited N II terms: the three
  highest at the stated frequencies (for the excited terms in the three
  common bands near 2.78e15, 3.28e15 and 4.63e15 s-1), the others weaker
  than the third, placed log-uniformly, their number chosen to give each
  table its count of local maxima (15 for the ground term, 104 for 5p 2Do,
  growing with N between them). Stated dips are window resonances; the
  ground term's seven narrow resonances with their dips form a Rydberg-like
  series converging near 4.92e15 s-1 (built column by column).
- Grid: dense around every resonance (relative steps from 1.8e-5), sparse on
  the smooth background (one wide stretch above the threshold or the fall),
  filled to N columns by splitting the widest gaps; frequencies rounded to
  six digits, steps of at least 4e10 s-1.
- Entries 27 and 30 (4f D and 5p 4Do, whose resonances coincide) share 106
  frequencies (two with equal cross sections); every other pair of tables
  shares none.
What the notes say of single tables is data, `sigma/notes.py` (NOTES), read
by one plan step and one rule writer per kind of note.
"""
from __future__ import annotations

import heapq
import itertools
import math

import numpy as np

from tables import checks, rng, shapes
from tables.checks.cross_sections import highest_peaks, local_maxima
from tables.sources.n_i.printed import ion as PN
from tables.samplers import photoionization
from tables.sources.n_i.printed import sigma_vs_nu_K as S
from tables.sources.n_i import ion as n_i
from tables.sources.n_i.sigma.notes import (NOTE_KINDS, NOTES, REPEATED_AFTER_FALL, at, freq_rule, interval4,
                                             note_constraints, r3, r4, r6, within4)

NAME = "n_i.sigma_vs_nu_K"
GETTER = f"{n_i.GET}.sigma_vs_nu_K"
E = n_i.E_K
# The tables of the second half of the build order, with rules of their own.
SECOND = set(S.BUILD_ORDER[S.FIRST_HALF_BUILDS:])


class Draw:
    """The draws the model makes, from the table's own seeded stream."""

    def __init__(self, name: str):
        self.r = rng.stream(name)

    def uniform(self, a, b, n=None):
        if n is None:
            return self.r.uniform(a, b)
        return np.array([self.r.uniform(a, b) for _ in range(n)])

    def random(self):
        return self.r.random()

    def normal(self, mu, sd):
        return self.r.gauss(mu, sd)

    def integers(self, a, b):
        return self.r.randrange(a, b)

    def shuffle(self, seq):
        self.r.shuffle(seq)

    def choice(self, seq, n=None, replace=True):
        seq = list(seq)
        if n is None:
            return self.r.choice(seq)
        return np.array(self.r.sample(seq, n))


def threshold(k):
    """The ionization threshold frequency of term k."""
    return photoionization.threshold(S.I, E[k])


def top3(f, s):
    return highest_peaks(np.array([f, s]), 3, S.PEAK_SEPARATION)


CAT = S.CATALOGUE
# The entries whose count of local maxima is stated (the ends of the range).
STATED_MAXIMA = {k: n for n, k in S.LOCAL_MAXIMA_RANGE}
N_SMALLEST, N_LARGEST = min(r[2] for r in CAT), max(r[2] for r in CAT)


def target_maxima(k):
    """The count of local maxima the model aims at: the stated ends for the
    smallest and the largest table, in between growing with N."""
    if k in STATED_MAXIMA:
        return STATED_MAXIMA[k]
    lo, hi = S.LOCAL_MAXIMA_RANGE
    n = CAT[k][2]
    return int(round(lo[0] + 1 + (n - N_SMALLEST) * (hi[0] - lo[0] - 2) / (N_LARGEST - N_SMALLEST)))


class Plan:
    """What the printed values fix of one table, and what the model adds to
    them entry by entry (`special`)."""

    def __init__(self, k, rng):
        self.k = k
        row = CAT[k]
        ex = S.EXACT.get(k, (None,) * 6)
        self.N = row[2]
        self.f0 = ex[0] if ex[0] is not None else r6(threshold(k))
        self.f1 = ex[1] if ex[1] is not None else within4(row[4], rng)
        self.s0, self.s1 = row[5], S.LAST_SIGMA[k]
        self.smax = row[6]
        band = None
        if k in S.BAND_ENTRIES:
            band = [b for b in S.BANDS if b[0] <= row[7] <= b[1]][0]
        self.fmax = ex[5] if ex[5] is not None else within4(row[7], rng, *(band or (None, None)))
        self.smin, fm = S.SMALLEST[k]
        for c, (fc, sc) in S.COLUMNS_PRINTED.get(k, {}).items():
            if sc == self.smin and r4(fc) == fm:
                fm = fc
        if r6(fm) == fm and fm != r4(fm):
            self.fmin = fm
        else:
            at_first = fm == r4(self.f0) and self.smin == self.s0
            at_last = self.smin == self.s1 and fm == r4(self.f1)
            self.fmin = self.f0 if at_first else (self.f1 if at_last else within4(fm, rng))
        # the three highest peaks: exact frequencies inside their bands, heights below the largest
        self.peaks = []
        for p in S.PEAKS.get(k, ()):
            if p == row[7]:
                self.peaks.append((self.fmax, self.smax))
            else:
                b = [b for b in S.BANDS if b[0] <= p <= b[1]] if k in S.BAND_ENTRIES else [(None, None)]
                self.peaks.append((within4(p, rng, *b[0]), None))
        self.falls = S.FALLS_STRICTLY.get(k)
        self.cols = dict(S.COLUMNS_PRINTED.get(k, {}))   # column -> (f, s)
        self.cols.setdefault(0, (self.f0, self.s0))
        self.cols.setdefault(self.N - 1, (self.f1, self.s1))
        self.fixed = {}          # frequency -> value, placed wherever their order puts them
        self.forced = set()      # frequencies that must be on the grid (value from the model)
        self.res = []            # extra resonances (centre, value, relative width)
        self.dips = []           # (frequency, value)
        self.minor_region = None
        self.target = target_maxima(k)
        self.fall_span = None
        self.bg = []
        self.no_events = []
        self.gaps = []
        self.sparse = []
        self.cap = None
        self.extra_peaks = []
        self.after_max = False
        self.climb = 0
        self.min_is_dip = False


CURVE_SAMPLES = 4096


def loglog(points):
    """Log-log PCHIP through (frequency, cross section) points, held flat
    beyond the first and the last."""
    pts = sorted(points)
    if len(pts) == 1:
        return lambda f: np.full_like(np.asarray(f, float), pts[0][1])
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    # sampled densely once, then read log-log linearly between the samples
    lx = np.linspace(math.log(xs[0]), math.log(xs[-1]), CURVE_SAMPLES)
    ly = np.log(shapes.loglog_pchip(xs, ys, np.exp(lx)))

    def curve(v):
        v = np.asarray(v, dtype=float)
        return np.exp(np.interp(np.log(v), lx, ly))
    return curve


def min_step(f):
    """The narrowest step of the grid at frequency f."""
    return max(S.STEP_RANGE[0], S.SECOND_HALF_SMALLEST_STEP[0] * f)


def build(pl, rng, n_minor):
    """One candidate table of a plan with n_minor weak resonances: the
    background through the stated values, the resonances on it, the points
    that resolve them, and background points filling the columns between
    the anchored ones; the frequencies and values of the plan kept as
    they are."""
    cols = dict(pl.cols)          # column anchors: col -> (f, s or None)
    fall, f_start, s_start = _fall(pl, rng, cols)
    B = _background(pl, f_start, s_start)
    res = _resonances(pl, rng, n_minor, B, f_start)
    ev = _events(pl, res, cols)
    grid = _fill(pl, rng, cols, ev)
    f, s, fixed_mask = _evaluate(pl, grid, res, B, fall, f_start)
    return f, s, res, fixed_mask


def _fall(pl, rng, cols):
    """The stated strict fall above the threshold as a curve through its
    values (the anchor at its end column set in `cols`), and the point where
    the background takes over from it."""
    fall_pts = [(pl.f0, pl.s0)]
    f_start, s_start = pl.f0, pl.s0
    if pl.falls:
        c, v = pl.falls
        if c in cols:
            fc = cols[c][0]
        else:
            fc = r6(pl.f0 * math.exp(rng.uniform(0.015, 0.03) * c + 0.02)) if not pl.fall_span else pl.fall_span
            cols[c] = (fc, v)
        fall_pts += [(f, s) for cc, (f, s) in cols.items() if 0 < cc <= c and s is not None]
        fall_pts += [(f, s) for f, s in pl.fixed.items() if f < fc]
        f_start, s_start = fc, v
    return loglog(fall_pts), f_start, s_start


def _background(pl, f_start, s_start):
    """The smooth background from the end of the fall to the last column,
    through the plan's points and just below the smallest value where that
    is no dip."""
    ctrl = [(f_start, s_start)] + list(pl.bg) + [(pl.f1, pl.s1)]
    if pl.fmin not in (pl.f0, pl.f1) and not pl.min_is_dip:
        lowest = min(s for _, s in ctrl)
        cmin = min(1.25, (1 + lowest / pl.smin) / 2)
        if not any(abs(f - pl.fmin) < 0.02 * f for f, _ in ctrl):
            ctrl.append((pl.fmin, pl.smin * cmin))
    return loglog(ctrl)


def _resonances(pl, rng, n_minor, B, f_start):
    """The resonances on the background, (centre, amplitude above it,
    relative half width, offsets of the points resolving it, fixed centre
    value or None): the three highest peaks and the plan's own, then
    n_minor weak ones placed log-uniformly."""
    res = []
    others = [f for f, h in pl.peaks if h is None]
    hs = sorted(rng.uniform(0.3, 0.85, len(others)) * pl.smax, reverse=True)
    top = [(f, h if h is not None else r3(hs.pop(0))) for f, h in pl.peaks] + list(pl.extra_peaks)
    cap = pl.cap if pl.cap else 0.8 * min([h for _, h in top] or [pl.smax])
    for n, (f, h) in enumerate(top):
        w = max(rng.uniform(1e-4, 6e-4), 1.2e11 / f)
        if n == 0 and f > 1.6e15:
            w = rng.uniform(4.2e-5, 6.4e-5)
        offs = [-6, -3, -1.4, -0.5, 0, 0.5, 1.4, 3, 6]
        if pl.after_max and f == pl.fmax:
            offs = [o for o in offs if o <= 0]
        res.append((f, h - B(f), w, offs, h))
    for f, h, w in pl.res:
        res.append((f, h - B(f), w, [-1.5, -0.6, 0, 0.6, 1.5], h))
    region = pl.minor_region or (f_start * 1.002, pl.f1 * 0.998)
    tries = 0
    while len([r for r in res if r[4] is None]) < n_minor and tries < 20000:
        tries += 1
        c = r6(math.exp(rng.uniform(math.log(region[0]), math.log(region[1]))))
        if any(abs(c - r[0]) < 0.004 * r[0] for r in res):
            continue
        if any(a <= c <= b for a, b in pl.no_events + pl.sparse + pl.gaps):
            continue
        if pl.falls and c < f_start * 1.01:
            continue
        a = math.exp(rng.normal(0.3, 0.9))
        if B(c) * (1 + a) > cap:
            a = cap / B(c) * rng.uniform(0.3, 0.95) - 1
            if a < 0.3:
                continue
        w = max(rng.uniform(1e-4, 3e-3), 1.2e11 / c)
        offs = [-1.2, 0, 1.2] if rng.random() < 0.5 else [-2.5, -0.8, 0, 0.8, 2.5]
        res.append((c, B(c) * a, w, offs, None))
    return res


def _events(pl, res, cols):
    """The frequencies the resonances and the plan put on the grid, {f:
    value or None}, none closer to its neighbour than the narrowest step
    (of two too close the one without a value goes)."""
    ev = {}
    for c, A, w, offs, hc in res:
        for o in offs:
            ev[r6(c * (1 + o * w))] = None
        if hc is not None:
            ev[r6(c)] = hc
    ev.update(pl.fixed)
    ev.update(pl.dips)
    if pl.fmin not in (pl.f0, pl.f1):
        ev[pl.fmin] = pl.smin
    for f in pl.forced:
        ev.setdefault(f, None)
    for c, (f, s) in cols.items():
        ev.pop(f, None)
    anchored = set(f for f, _ in cols.values())
    pts_all = sorted(set(ev) | anchored)
    changed = True
    while changed:
        changed = False
        for a, b in zip(pts_all, pts_all[1:]):
            if b - a < min_step(b) * 1.001:
                for x in (b, a):
                    if x not in anchored and ev.get(x) is None and x not in pl.forced:
                        pts_all.remove(x); ev.pop(x, None); changed = True; break
                else:
                    raise ValueError(f'entry {pl.k}: fixed points too close {a} {b}')
                if changed: break
    return ev


def _fill(pl, rng, cols, ev):
    """The grid {f: value or None}: between neighbouring column anchors the
    event points that fit (weak-resonance points dropped at random where
    too many), then points splitting the widest gaps in ln nu that are no
    stated gap or sparse stretch, until the columns between are filled."""
    def open_gap(lo, hi):
        return not any(x <= lo and hi <= y for x, y in pl.gaps + pl.sparse) and hi - lo > 3 * min_step(hi)

    anchors = sorted(cols.items())
    grid = {}
    for (ca, (fa, sa)), (cb, (fb, sb)) in zip(anchors, anchors[1:]):
        grid[fa] = sa
        inside = sorted(f for f in ev if fa < f < fb and not any(a < f < b for a, b in pl.gaps))
        need = cb - ca - 1
        if pl.falls and ca < pl.falls[0]:
            inside = [f for f in inside if ev[f] is not None]
        if len(inside) > need:
            movable = [f for f in inside if ev[f] is None and f not in pl.forced]
            rng.shuffle(movable)
            for f in movable[:len(inside) - need]:
                inside.remove(f)
            if len(inside) > need:
                raise ValueError(f'entry {pl.k}: segment {ca}-{cb} overfull')
        pts = sorted([fa, fb] + inside)
        heap = [(-math.log(hi / lo), lo, hi) for lo, hi in zip(pts, pts[1:]) if open_gap(lo, hi)]
        heapq.heapify(heap)
        added = []
        while len(pts) - 2 + len(added) < need:
            if not heap:
                raise ValueError(f'entry {pl.k}: no room in {ca}-{cb}')
            _, a, b = heapq.heappop(heap)
            f = r6(math.exp(math.log(a) + math.log(b / a) * rng.uniform(0.35, 0.65)))
            if not a < f < b:
                heapq.heappush(heap, (-math.log(b / a), a, b))
                continue
            added.append(f)
            for lo, hi in ((a, f), (f, b)):
                if open_gap(lo, hi):
                    heapq.heappush(heap, (-math.log(hi / lo), lo, hi))
        for f in sorted(pts + added)[1:-1]:
            grid[f] = ev.get(f)
        grid[fb] = sb
    return grid


def _evaluate(pl, grid, res, B, fall, f_start):
    """Row 1 on the grid: the fixed values, the fall up to its end, the
    background plus the Lorentz resonances elsewhere, and the climbing end;
    with the mask of the values that stay."""
    f = np.array(sorted(grid))
    s = np.empty(len(f))
    fixed_mask = np.zeros(len(f), bool)
    rc = np.array([r[0] for r in res]).reshape(1, -1)
    rA = np.array([r[1] for r in res]).reshape(1, -1)
    rw = np.array([r[2] for r in res]).reshape(1, -1)
    model = B(f) + (rA * photoionization.lorentz((f.reshape(-1, 1) - rc) / (rw * rc))).sum(axis=1)
    for i, x in enumerate(f):
        if grid[x] is not None:
            s[i] = grid[x]
            fixed_mask[i] = True
        elif pl.falls and x <= f_start:
            s[i] = r3(float(fall(x)))
        else:
            s[i] = r3(float(model[i]))
    if pl.climb:
        n = pl.climb
        base = s[-n - 1]
        for j in range(1, n):
            s[-n - 1 + j] = r3(base * (pl.s1 / base) ** (j / n) * 0.9)
        fixed_mask[-n - 1:] = True
    return f, s, fixed_mask

def tune_maxima(pl, f, s, fixed_mask, rng):
    """Bring the count of local maxima to the plan's by small wiggles of
    unfixed background points (weak unresolved resonances)."""
    s = s.copy()
    protect = set(np.flatnonzero(fixed_mask)) | {0, len(s) - 1}
    if pl.falls:
        protect |= set(range(pl.falls[0] + 2))
    for _ in range(400):
        lm = local_maxima(s)
        d = pl.target - len(lm)
        if d == 0:
            return s
        lmset = set(lm)
        cand = [i for i in range(2, len(s) - 2) if i not in protect]
        i = int(rng.choice(cand))
        t = s.copy()
        if d > 0:
            if {i - 1, i, i + 1} & lmset: continue
            t[i] = r3(max(s[i - 1], s[i + 1]) * rng.uniform(1.03, 1.15))
        else:
            if i not in lmset: continue
            t[i] = r3(min(s[i - 1], s[i + 1]) * rng.uniform(0.9, 0.97))
        if t[i] >= pl.smax or t[i] <= pl.smin: continue
        if len(local_maxima(t)) == len(lm) + (1 if d > 0 else -1) and top3(f, t) == top3(f, s):
            s = t
    return s


# Additions to single plans made when all tables are built together (the
# frequencies the overlapping pair shares).
HOOKS = {}


def special(pl, rng):
    """What the notes of entry k add to its plan: the shallow minimum that
    ends a stated fall and the sparse stretch after it (or above the
    threshold), then the entry's notes (`NOTES`) in their order."""
    if pl.k in HOOKS:
        pl = HOOKS[pl.k](pl, rng)
    if pl.falls:
        c, v = pl.falls
        known = [cc for cc in pl.cols if 0 < cc <= c]
        cl = max(known) if known else 0
        fl = pl.cols[cl][0]
        if c in pl.cols:
            fc = pl.cols[c][0]
        else:
            fc = r6(fl * math.exp(rng.uniform(0.02, 0.035) * (c - cl)))
        pl.fall_span = fc
        start = fc
        if pl.k in REPEATED_AFTER_FALL:
            # the column after the fall repeats its last value
            start = r6(fc * 1.012)
            pl.cols[REPEATED_AFTER_FALL[pl.k]] = (start, v)
        # the fall ends in a shallow minimum; a sparse stretch of smooth background follows
        b = r6(start * rng.uniform(1.16, 1.3))
        vb = r3(v * rng.uniform(1.3, 2.0))
        pl.sparse.append((start, b)); pl.fixed[b] = vb; pl.bg.append((b, vb))
    else:
        a = r6(pl.f0 * rng.uniform(1.01, 1.03)); b = r6(a * rng.uniform(1.16, 1.4))
        pl.sparse.append((a, b)); pl.forced |= {a, b}
    for kind, *args in NOTES.get(pl.k, ()):
        if NOTE_KINDS[kind][0]:
            NOTE_KINDS[kind][0](pl, rng, *args)
    return pl


def make(k):
    """One table that meets its rules: (plan, frequencies, cross sections),
    or None. The count of minor resonances follows the count of local maxima
    from draw to draw."""
    rng = Draw(f"{NAME}[{k}]")
    if k in BUILT_BY_COLUMNS:
        p = BUILT_BY_COLUMNS[k](rng)
        f = np.array([x for x, _ in p]); s = np.array([y for _, y in p])
        pl = Plan(k, rng)
        return None if failures(k, f, s, pl) else (pl, f, s)
    n_minor = max(0, target_maxima(k) - 3)
    for attempt in range(60):
        pl = special(Plan(k, rng), rng)
        try:
            f, s, res, fm = build(pl, rng, n_minor)
        except ValueError:
            n_minor = max(0, n_minor - 2); continue
        s = tune_maxima(pl, f, s, fm, rng)
        fails = failures(k, f, s, pl)
        nm = len(local_maxima(s))
        if not fails:
            return pl, f, s
        if nm != pl.target:
            n_minor += pl.target - nm
    return None



def series_table(rng):
    """The ground term's table, column by column from its printed
    structure: a smooth rise to a first resonance, a Rydberg-like series of
    seven narrow resonances (each peak followed at the next column by its
    dip) converging near 4.92e15 s-1, and a sparse, gently undulating tail
    that holds the widest step of all tables."""
    pts = []   # (f, s)
    C = S.COLUMNS_PRINTED[GROUND]
    for c in range(8):
        pts.append(C[c])
    # first resonance: rising flank, peak 4.33e-17 at 4.372e15, falling flank
    pts += [(4.36312e15, 2.61e-17), (4.36611e15, 3.12e-17), (4.36905e15, 3.83e-17), (4.37188e15, 4.33e-17),
            (4.37497e15, 3.31e-17), (4.37884e15, 2.42e-17)]
    series = [  # peak f, peak s, dip f, dip s
        (4.55983e15, 3.89e-17, 4.56071e15, 5.87e-18),
        (4.71962e15, 4.12e-17, 4.72048e15, 5.66e-18),
        (4.80014e15, 4.36e-17, 4.80097e15, 5.55e-18),
        (4.84123e15, 4.78e-17, 4.84206e15, 5.42e-18),
        (4.87335e15, 4.51e-17, 4.87410e15, 5.28e-18),
        (4.89907e15, 4.27e-17, 4.89978e15, 5.71e-18),
        (4.91683e15, 4.05e-17, 4.91751e15, 5.60e-18),
    ]
    # between the first resonance and P1: a smooth background that falls from the flank
    def seg(a, b, n, s0, s1):
        fs = np.exp(np.linspace(np.log(a), np.log(b), n + 2))[1:-1]
        ss = np.exp(np.linspace(np.log(s0), np.log(s1), n + 2))[1:-1]
        return [(r6(f), r3(s)) for f, s in zip(fs, ss)]
    prev_f, prev_s = 4.37884e15, 2.42e-17
    counts_between = [10, 4, 2, 0, 9, 8, 5]   # background points before each resonance's flank
    for n, (pf, ps, df, ds) in enumerate(series):
        pre1 = r6(pf - 2.6e11) if n != 3 else r6(pf - 1.2e11)
        pre0 = r6(pf - 9.5e11)
        nb = counts_between[n]
        if nb:
            pts += seg(prev_f, pre0 * 0.9995, nb, prev_s, 1.55e-17 if n else 1.6e-17)
            prev_s = 1.55e-17
        pts += [(pre0, r3(prev_s * 1.12)), (pre1, r3(ps * 0.62)), (pf, ps), (df, ds)]
        post = r6(df + 1.4e11)
        pts.append((post, r3(1.2e-17)))
        prev_f, prev_s = post, 1.25e-17
    # up to 4.921e15: three more background points after the last dip
    pts += seg(prev_f, 4.9209e15, 3, prev_s, 1.5e-17)[:3]
    # the tail: 24 columns above 4.921e15, gently undulating between 1.09e-17 and 1.62e-17
    lo_f = list(np.linspace(4.9238e15, 5.2e15, 12))
    hi_f = list(np.linspace(6.298e15, 6.52e15, 10)) + [C[112][0], C[113][0]]
    vals = [1.47e-17, 1.62e-17, 1.51e-17, 1.55e-17, 1.42e-17, 1.46e-17, 1.33e-17, 1.38e-17, 1.21e-17,
            1.27e-17, 1.15e-17, 1.19e-17, 1.09e-17, 1.11e-17, 1.13e-17, 1.18e-17, 1.22e-17, 1.25e-17,
            1.29e-17, 1.31e-17, 1.34e-17, 1.3e-17, C[112][1], C[113][1]]
    fs = [r6(x) for x in lo_f] + [r6(x) for x in hi_f[:-2]] + hi_f[-2:]
    pts += list(zip(fs, vals))
    return pts


# The ground term's table is built column by column from its printed structure.
GROUND = 0
BUILT_BY_COLUMNS = {GROUND: series_table}


def build_all():
    """Every table: the second of the overlapping pair first, then the first
    on the frequencies they share (their common resonances at the same
    places), then the others."""
    tables, plans = {}, {}
    a, b = S.OVERLAP_PAIR
    lo, hi = S.OVERLAP_RANGE

    def carrier(pl, rng):
        pl.fixed[S.OVERLAP_FIRST[0]] = S.OVERLAP_FIRST[2]
        pl.forced.add(hi)
        return pl
    HOOKS[b] = carrier
    pl, f, s = make(b)
    tables[b] = (f, s); plans[b] = pl
    rng = Draw(f"{NAME}.shared")
    peaks_b = {r4(x): x for x in f[local_maxima(s)]}
    cand = [x for x in f if 1.8e15 <= x < hi]
    adopted = {peaks_b[x] for x in S.PEAKS[a] if x in peaks_b}
    cand = [x for x in cand if x not in adopted]
    shared = set(rng.choice(cand, S.OVERLAP_COMMON - 2 - len(adopted), replace=False).tolist())
    shared |= {lo, hi} | adopted
    s_b = dict(zip(f, s))
    smooth = sorted(x for x in shared if x > 1.8e15 and x not in peaks_b.values())
    equal = list(rng.choice(smooth, S.OVERLAP_EQUAL_SIGMA, replace=False))

    def follower(pl, rng):
        pl.fixed[S.OVERLAP_FIRST[0]] = S.OVERLAP_FIRST[1]
        pl.forced |= shared
        # the resonances the two terms share sit at the same frequencies
        pl.peaks = [(peaks_b.get(r4(x), x), h) for x, h in pl.peaks]
        pl.fmax = peaks_b.get(r4(pl.fmax), pl.fmax)
        for x in equal:
            pl.fixed[x] = s_b[x]
        return pl
    HOOKS[a] = follower
    for k in range(S.FILLED):
        if k in tables: continue
        r = make(k)
        if r is None:
            raise RuntimeError(f'entry {k}')
        pl, f, s = r
        tables[k] = (f, s); plans[k] = pl
    return tables, plans, shared


def protected(pl):
    """The frequencies of a plan that stay where they are."""
    p = set(pl.fixed) | set(pl.forced) | {pl.f0, pl.f1, pl.fmax, pl.fmin}
    p |= {f for f, _ in pl.peaks} | {f for f, _ in pl.dips} | {f for f, _ in pl.extra_peaks}
    p |= {v[0] for v in pl.cols.values()}
    return p

def deconflict(tables, plans, shared):
    """Move a free frequency that two tables share by chance by a unit of its
    sixth digit, so that only entries 27 and 30 share frequencies."""
    for a, b in itertools.combinations(range(33), 2):
        fa, fb = tables[a][0], tables[b][0]
        allowed = shared if (a, b) == tuple(S.OVERLAP_PAIR) else set()
        common = (set(fa.tolist()) & set(fb.tolist())) - allowed
        for x in sorted(common):
            for k in (b, a):
                if k in BUILT_BY_COLUMNS or x in protected(plans[k]): continue
                f, s = tables[k]
                i = int(np.searchsorted(f, x))
                unit = shapes.digit_unit(x, 6)
                for d in (1, -1, 2, -2):
                    y = r6(x + d * unit)
                    room = f[i - 1] + min_step(y) < y < f[i + 1] - min_step(f[i + 1])
                    if room and all(y not in set(tables[j][0].tolist()) for j in range(S.FILLED) if j != k):
                        f = f.copy()
                        f[i] = y
                        tables[k] = (f, s)
                        break
                else:
                    continue
                break
            else:
                raise RuntimeError(f'cannot separate {a} {b} at {x}')



EMPTY = np.zeros((2, 0))


def failures(k, f, s, pl) -> list[str]:
    """What the rules of table k find wrong with the candidate (f, s), put in
    place of entry k: the one test of the candidates and of the built module."""
    checks.load()
    tables = [EMPTY] * PN.K
    tables[k] = np.array([f, s])
    try:
        rules = _entry_constraints(k, f, s, pl)
    except (StopIteration, ValueError, IndexError) as e:
        return [f"a stated place is missing: {e!r}"]
    out = []
    for c in rules:
        out += checks.KINDS[c["kind"]](checks.pick(tables, c), c)
    return out


# ---------------------------------------------------------------- the tables
def _build():
    tables, plans, shared = build_all()
    deconflict(tables, plans, shared)
    for k, (f, s) in tables.items():
        fails = failures(k, f, s, plans[k])
        if fails:
            raise RuntimeError(f"{NAME}[{k}]: {fails}")
    return tables, plans



def headers():
    return photoionization.header(
        n_i.ION, NAME,
        [(k, [float(x) for x in TABLES[k][0]], [float(x) for x in TABLES[k][1]]) for k in S.BUILD_ORDER],
        "N I photoionization cross sections: frequency in s-1 (row 0) and cross\n"
        "section in cm2 (row 1) of the terms 0 to 32, in the order of their symmetry\n"
        "groups (doublets, then quartets; S, P, D, F; even before odd).",
        "Term of every table.")


# ---------------------------------------------------------------- constraints
def _entry_constraints(k, f, s, pl):
    """The rules of table k; the columns the model chose for what the notes
    place (a tie, a dip after the largest value, ...) are read from (f, s)."""
    row = S.CATALOGUE[k]
    N = row[2]
    ex = S.EXACT.get(k, (None,) * 6)
    G = GETTER
    out = [
        {"kind": "shape", "get": G, "at": f"[{k}]", "value": [2, N]},
        {"kind": "equal", "get": G, "at": at(k, 0, 0), "value": pl.f0},
        freq_rule(k, N - 1, ex[1], row[4]),
        {"kind": "equal", "get": G, "at": at(k, 1, f"[0, {N - 1}]"), "value": [row[5], S.LAST_SIGMA[k]]},
        {"kind": "order", "get": G, "at": at(k, 0, ":"), "value": "strictly_ascending"},
        {"kind": "sig_digits", "get": G, "at": at(k, 0, ":"), "max": S.FREQUENCY_DIGITS},
        {"kind": "sig_digits", "get": G, "at": at(k, 1, ":"), "max": S.SIGMA_DIGITS},
        {"kind": "extremes", "get": G, "at": at(k, 1, ":"), "min": S.SMALLEST[k][0], "max": row[6]},
        {"kind": "count", "get": G, "at": at(k, 1, ":"), "op": "==", "than": row[6], "count": 1},
        {"kind": "count", "get": G, "at": at(k, 1, ":"), "op": "==", "than": S.SMALLEST[k][0], "count": 1},
        freq_rule(k, int(np.argmax(s)), ex[5], row[7]),
        freq_rule(k, int(np.argmin(s)), None, S.SMALLEST[k][1]),
    ]
    lo, hi = S.LOCAL_MAXIMA_RANGE
    if k in STATED_MAXIMA:
        out.append({"kind": "local_maxima", "get": G, "at": at(k, 1, ":"), "count": STATED_MAXIMA[k]})
    else:
        out.append({"kind": "local_maxima", "get": G, "at": at(k, 1, ":"), "min": lo[0] + 1, "max": hi[0] - 1})
    if k in S.PEAKS:
        rule = {"kind": "highest_peaks", "get": G, "at": f"[{k}]", "values": list(S.PEAKS[k]), "sig": 4,
                "separation": S.PEAK_SEPARATION}
        if k in S.BAND_ENTRIES:
            rule["bands"] = [list(b) for b in S.BANDS]
        out.append(rule)
    if k in S.FALLS_STRICTLY:
        c, v = S.FALLS_STRICTLY[k]
        out += [{"kind": "order", "get": G, "at": at(k, 1, f"0:{c + 1}"), "value": "strictly_descending"},
                {"kind": "equal", "get": G, "at": at(k, 1, c), "value": v}]
        if k in REPEATED_AFTER_FALL:
            r = REPEATED_AFTER_FALL[k]
            out += [{"kind": "order", "get": G, "at": at(k, 1, f"{c}:{r + 1}"), "value": "constant"},
                    {"kind": "order", "get": G, "at": at(k, 1, f"{r}:{r + 2}"), "value": "strictly_ascending"}]
        else:
            out.append({"kind": "order", "get": G, "at": at(k, 1, f"{c}:{c + 2}"), "value": "strictly_ascending"})
    if k in S.COLUMNS_PRINTED:
        cols = sorted(S.COLUMNS_PRINTED[k])
        out += [{"kind": "equal", "get": G, "at": at(k, r, cols), "value": [S.COLUMNS_PRINTED[k][c][r] for c in cols]}
                for r in (0, 1)]
    out.append({"kind": "step_extremes", "get": G, "at": f"[{k}]", "smallest": [S.STEP_RANGE[0], S.STEP_RANGE[1]],
                "largest": [S.STEP_RANGE[0], interval4(S.STEP_RANGE[1])[1]]})
    if k in SECOND:
        out.append({"kind": "step_extremes", "get": G, "at": f"[{k}]", "relative": True,
                    "smallest": list(S.SECOND_HALF_SMALLEST_STEP), "largest": list(S.SECOND_HALF_LARGEST_STEP)})
    return out + note_constraints(k, f, s)


def _constraints():
    G = GETTER
    out = [{"kind": "readonly", "get": G},
           {"kind": "shared_columns", "get": G, "tables": PN.K, "at_most": S.OTHER_PAIRS_COMMON_AT_MOST,
            "exactly": [[*S.OVERLAP_PAIR, S.OVERLAP_COMMON, S.OVERLAP_EQUAL_SIGMA]]},
           {"kind": "step_extremes", "get": G, "together": True,
            "smallest": [3.5e10, 4.5e10], "largest": list(interval4(S.STEP_RANGE[1]))}]
    for k in range(S.FILLED, PN.K):
        out.append({"kind": "shape", "get": G, "at": f"[{k}]", "value": [2, 0]})
    a, b = S.OVERLAP_RANGE
    out += [{"kind": "equal", "get": G, "at": at(k, 0, int(np.searchsorted(TABLES[k][0], x))), "value": x}
            for k in S.OVERLAP_PAIR for x in (a, b)]
    out += [{"kind": "equal", "get": G, "at": at(k, 1, int(np.searchsorted(TABLES[k][0], a))), "value": v}
            for k, v in zip(S.OVERLAP_PAIR, S.OVERLAP_FIRST[1:])]
    for k in range(S.FILLED):
        out += _entry_constraints(k, *TABLES[k], PLANS[k])
    return out


TABLES, PLANS = _build()
CONSTRAINTS = _constraints()
