"""O I photoionization, 3Do, 5Do, 3F and 5F tables: row 1, the cross sections.

A background through the printed cross sections, log-linear in log
frequency, with narrow autoionizing resonances (Lorentzian) on top; then the
stated peaks, dips, falls and rises and the largest factor between
neighbours, in four significant digits.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng, shapes
from tables.checks import sig_digits
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.samplers import photoionization
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import steps
from tables.sources.o_i.sigma import tails


def _below(v: float) -> float:
    return shapes.round_sig(v - photoionization.digit_unit(v, 4) * (0.1 if shapes.round_sig(v, 1) == v and str(v)[0] == "1" else 1.0), 4)


def _above(v: float) -> float:
    return shapes.round_sig(v + photoionization.digit_unit(v, 4), 4)


def _orders(k: int) -> list[tuple[int, int, str]]:
    out = []
    for c in LD.own_rules():
        a = LD.rule_at(c)
        if c["kind"] == "order" and a and a[:2] == (k, 1):
            out += [tuple(o) for o in c["orders"]]
    return out


def _extreme(k: int, key: str):
    for c in LD.own_rules():
        a = LD.rule_at(c)
        if c["kind"] == "range" and a and a[:2] == (k, 1) and f"{key}_at" in c:
            return c[f"{key}_at"][0][0], c[key]
    return None


# Pinned cross sections that are resonance peaks or window dips, not the background.
PEAKS = {49: F5.ENTRY_49_PEAKS + F5.ENTRY_49_DEEP + [160, 205], 13: [464] + list(range(596, 601))}
# Where the autoionizing resonances crowd (s-1): converging on the O II 2Do and 2Po limits.
CROWDED = (2.9e15, 4.1e15)


def row1(k: int, x: list[float]) -> list[float]:
    n = LD.N[k]
    nu = np.asarray(x)
    pins = {**LD.fixed_values(k, 1), **LD.VALUE_SIGMA.get(k, {})}
    top, bottom = _extreme(k, "max"), _extreme(k, "min")
    skip = (set(PEAKS.get(k, [])) | {top[0]} | ({bottom[0]} if bottom and bottom[0] != n - 1 else set())
            | set(LD.VALUE_SIGMA.get(k, {})))
    anchors = [(j, v) for j, v in pins.items() if j not in skip]
    lx = np.log(nu)
    aj = [j for j, _ in anchors]
    ax, ay = np.log([nu[j] for j in aj]), np.log([v for _, v in anchors])
    # several anchors may share a frequency (the flat steps): keep the mean of their logs
    ux, inv = np.unique(ax, return_inverse=True)
    uy = np.array([ay[inv == i].mean() for i in range(ux.size)])
    back = np.exp(np.interp(lx, ux, uy))
    ordered = np.zeros(n, bool)
    for first, last, _ in _orders(k):
        ordered[first:last + 1] = True
    if k in tails.TAILS:
        ordered[tails.TAILS[k][0]:] = True
    r = rng.stream(f"o_i.sigma_vs_nu_K.{k}")
    if k in LD.DETAILED:    # its peaks are stated one by one: no others on the background
        ordered[:] = True
    mod = np.ones(n)
    crowd = np.flatnonzero((nu >= CROWDED[0]) & (nu < CROWDED[1]) & ~ordered)
    others = np.flatnonzero(~((nu >= CROWDED[0]) & (nu < CROWDED[1])) & ~ordered)
    for group, count, amp in ((crowd, max(1, crowd.size // 6), (0.3, 30.0)),
                              (others, max(1, others.size // 12), (0.05, 1.5))):
        if group.size == 0:
            continue
        for _ in range(count):
            j = int(group[r.randrange(group.size)])
            spacing = max(abs(nu[min(j + 1, n - 1)] - nu[j]), abs(nu[j] - nu[max(j - 1, 0)]), 1.0)
            w = spacing * r.uniform(0.4, 1.5)
            a = math.exp(r.uniform(math.log(amp[0]), math.log(amp[1])))
            mod += photoionization.lorentz((nu - nu[j]) / w, a) * ~ordered
    y = back * mod
    # the largest cross section: a narrow resonance on its column alone
    jt, vt = top
    spacing = min(nu[jt + 1] - nu[jt], nu[jt] - nu[jt - 1])
    y += photoionization.lorentz((nu - nu[jt]) / (0.7 * spacing), vt - back[jt]) * ~ordered
    y = _shape(k, nu, y, pins, ordered, r)
    y = [shapes.round_sig(v, 4) for v in y]
    for j, v in pins.items():
        y[j] = v
    y = _repair(k, y, pins, top, bottom)
    return _factor_cap(k, y, pins, ordered) if k in NEIGHBOUR_FACTOR else y


# The largest factor between neighbouring cross sections beyond the first
# minimum: entry -> (factor, first column, last column) (3F: to the last
# column; 5F: between the first minimum and the final fall).
NEIGHBOUR_FACTOR = {
    **{k: (f, F3.FIRST_MINIMUM[k][0], L.TERMS[k][3] - 1) for k, f in F3.NEIGHBOUR_FACTOR.items()},
    **{k: (f, F5.FALL_TO[k][0], F5.FINAL_FALL_FROM[k]) for k, f in F5.NEIGHBOUR_FACTOR.items()},
}


def _factor_cap(k, y, pins, ordered) -> list[float]:
    """A 3F or 5F table beyond its first minimum: no two neighbours further
    apart than the stated factor, and one pair at it (where the printed
    columns do not reach it already). Each change moves a free column
    towards its left neighbour (or its right one), which keeps the stated
    falls and rises."""
    F, j0, last = NEIGHBOUR_FACTOR[k]
    sig = sig_digits(F)
    n = last + 1
    mod = F3 if k in F3.NEIGHBOUR_FACTOR else F5
    peak = mod.MAXIMUM[k][0]
    tail = tails.TAILS[k][0] if k in tails.TAILS else len(y)
    frozen = set(pins) | {peak - 1, peak, peak + 1} | set(range(tail, len(y))) | {last}
    if mod is F5:
        # the printed peaks keep their neighbours below them
        frozen |= {p + d for p in LD.DETAILED.get(k, {}).get("peaks", []) for d in (-1, 1)}
    for first, m, _ in steps.STEPS.get(k, ([], {}))[0]:
        frozen |= set(range(first, first + m))
    cap = F * 0.97

    def factor(a, b):
        return max(a / b, b / a)

    for _ in range(3):                   # forward, then backward
        for order in (range(j0 + 1, n), range(n - 1, j0, -1)):
            for j in order:
                a, b = y[j - 1], y[j]
                if factor(a, b) <= cap:
                    continue
                if j not in frozen and (order.step == 1 or j - 1 in frozen):
                    y[j] = shapes.round_sig(min(max(b, a / cap), a * cap), 4)
                elif j - 1 not in frozen:
                    y[j - 1] = shapes.round_sig(min(max(a, b / cap), b * cap), 4)
    got = max(factor(y[j - 1], y[j]) for j in range(j0 + 1, n))
    if shapes.round_sig(got, sig) != F:
        # a narrow window dip at the stated factor below a free column
        free = [j for j in range(j0 + 2, n - 2) if not {j - 1, j, j + 1} & frozen and not ordered[j - 1:j + 2].any()
                and (mod is F3 or y[j - 1] / F > min(y))]
        if not free:
            # every column of the span is bound to a monotone stretch: a pair the
            # cap moved takes the stated factor instead, in the same direction
            _widen_capped(k, y, frozen, j0, n, F, sig)
            return y
        j = free[len(free) // 2]
        v = shapes.round_sig(y[j - 1] / F, 4)
        while shapes.round_sig(y[j - 1] / v, sig) != F:
            v = shapes.round_sig(v * (1 + 1e-4 * (1 if y[j - 1] / v > F else -1)), 4)
        y[j] = v
        y[j + 1] = shapes.round_sig(min(max(y[j + 1], v * 1.5), v * cap), 4)
    return y


def _widen_capped(k, y, frozen, j0, n, F, sig):
    """Set one free column of a capped pair so that the pair's factor is F
    (to `sig` digits), keeping the directions of both its steps and every
    other factor of the span below F."""
    def factor(a, b):
        return max(a / b, b / a)

    order = sorted(range(j0 + 1, n - 1), key=lambda j: -factor(y[j - 1], y[j]))
    for j in order:
        if j in frozen:
            continue
        a, b, c = y[j - 1], y[j], y[j + 1]
        up = b > a
        v = shapes.round_sig(a * F if up else a / F, 4)
        for _ in range(50):
            if shapes.round_sig(factor(a, v), sig) == F:
                break
            v = shapes.round_sig(v * (1 + 1e-4 * (1 if (factor(a, v) < F) == up else -1)), 4)
        if shapes.round_sig(factor(a, v), sig) != F or (v > a) != up or (c > b) != (c > v) or c == v:
            continue
        if shapes.round_sig(factor(v, c), sig) > F or factor(v, c) > F:
            continue
        y[j] = v
        return
    raise RuntimeError(f"entry {k}: no pair takes the factor {F}")


def _excess_neighbour(top: float, excess: float) -> float:
    """A four-digit value that the peak `top` exceeds by `excess` (three digits)."""
    v = shapes.round_sig(top / excess, 4)
    while shapes.round_sig(top / v, 3) != excess:
        v = shapes.round_sig(v * (1.0 + 1e-4 * (1 if top / v > excess else -1)), 4)
    return v


def _shape(k, nu, y, pins, ordered, r) -> np.ndarray:
    """What the 3Do descriptions add to a row: the 4So-core maximum a narrow
    peak (three columns away below a tenth of it); in 2Do 3s a broad peak
    (1e-17 or more over columns 590-606) and no peak of 5e-17 or more but
    the three stated."""
    y = np.array(y, dtype=float)
    if k in D3.ENTRIES and k not in LD.BROAD_PEAK:
        j, _, top = D3.MAXIMUM[k]
        d, share = D3.PEAK_WIDTH
        for i in range(j - d, j + d + 1):
            if i != j and i not in pins and abs(i - j) >= d:
                y[i] = min(y[i], top * share * 0.7)
    if k in F3.MAXIMUM:       # beyond 1 % of the peak frequency nothing reaches column 0
        j, f, _ = F3.MAXIMUM[k]
        far = (nu < f * (1 - F3.PEAK_EXCLUSION)) | (nu > f * (1 + F3.PEAK_EXCLUSION))
        for i in np.flatnonzero(far):
            if i != 0 and i not in pins and y[i] >= 0.9 * pins[0]:
                y[i] = 0.9 * pins[0] * (1.0 - 0.2 * r.random())
    if k in F3.PEAK_EXCESS:   # the larger neighbour of the peak: the peak over it is the stated factor
        j, _, top = F3.MAXIMUM[k]
        if j - 1 not in pins:
            y[j - 1] = _excess_neighbour(top, F3.PEAK_EXCESS[k])
        if j + 1 not in pins:
            y[j + 1] = shapes.round_sig(y[j - 1] * 0.62, 4)
    if k in LD.DETAILED:
        _stated_peaks(LD.DETAILED[k], y, pins)
    if k in LD.BROAD_PEAK:
        _broad_peak(LD.BROAD_PEAK[k], y, pins, r)
    return y


def _stated_peaks(detail: dict, y: np.ndarray, pins: dict[int, float]) -> None:
    """The stated peaks three times and the dips ten times beyond both neighbours."""
    for j in detail["peaks"]:
        for i in (j - 1, j + 1):
            if i not in pins:
                y[i] = min(y[i], pins[j] / 3.6)
    for j in detail["dips"]:
        for i in (j - 1, j + 1):
            if i not in pins:
                y[i] = max(y[i], pins[j] * 12.0)


def _broad_peak(figures, y: np.ndarray, pins: dict[int, float], r) -> None:
    """A broad peak (1e-17 or more over its stated columns), the band of the
    4So-core maxima no higher than its printed column, and no peak of 5e-17
    or more beyond the first stated one but those stated."""
    (first, last, _), peaks, (a, b, c) = figures
    peak = sorted(j for j in range(first, last + 1) if j in pins)
    lo, hi = peak[0], peak[-1]
    for i in range(first, last + 1):
        if i in pins:
            continue
        if i < lo:        # rising to the peak from 1.2e-17
            y[i] = 1.2e-17 * (pins[lo] / 1.2e-17) ** ((i - first) / (lo - first))
        elif i > hi:
            y[i] = pins[hi] * (1.2e-17 / pins[hi]) ** ((i - hi) / (last - hi))
    # the band of the 4So-core maxima holds no more than its printed column:
    # the background there scaled down, easing back over ten columns each side
    q = 0.9 * pins[c] / max(y[i] for i in range(a, b + 1) if i != c)
    if q < 1.0:
        for i in range(a - 10, b + 11):
            if i in pins:
                continue
            ramp = 1.0 if a <= i <= b else 1.0 - (a - i if i < a else i - b) / 11.0
            y[i] = y[i] * q ** ramp
    rise = peaks[0]
    for i in range(rise + 1, len(y)):
        if i not in pins and not first <= i <= last and y[i] >= 4.9e-17:
            y[i] = 4.9e-17 * (1.0 - 0.3 * r.random())


def _repair(k, y, pins, top, bottom) -> list[float]:
    n = len(y)
    free = [j not in pins for j in range(n)]
    for j in range(n):
        if free[j] and j != top[0] and y[j] >= top[1]:
            y[j] = shapes.round_sig(top[1] * 0.6, 4)
        if bottom and free[j] and j != bottom[0] and y[j] <= bottom[1]:
            y[j] = shapes.round_sig(bottom[1] * 1.3, 4)
    for first, last, order in _orders(k):
        down = "descending" in order
        for j in range(first + 1, last + 1):
            if not free[j]:
                continue
            ok = y[j] < y[j - 1] if down else y[j] > y[j - 1]
            if not ok:
                y[j] = _below(y[j - 1]) if down else _above(y[j - 1])
        for j in range(last - 1, first - 1, -1):   # against a fixed value further on
            if not free[j]:
                continue
            ok = y[j] > y[j + 1] if down else y[j] < y[j + 1]
            if not ok:
                y[j] = _above(y[j + 1]) if down else _below(y[j + 1])
    inside = set()
    for first, m, _ in steps.STEPS.get(k, ([], {}))[0]:
        inside |= set(range(first, first + m - 1))
    for j in range(n - 1):
        if j in inside or y[j] != y[j + 1]:
            continue
        i = j + 1 if free[j + 1] else j
        if not free[i]:
            continue
        up = _above(y[i])
        y[i] = up if up != y[i - 1 if i == j + 1 else i + 1] and up < top[1] else _below(y[i])
    return y
