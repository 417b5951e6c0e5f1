"""Photon spectrum of HD 189733 at 1 au, 4 to 3000 A (1117 columns).

Printed: the grid, the telling columns, the eight bands of 101-911 A (straight
lines in wavelength between their printed ends, held to six significant
digits) with their edge columns, the plateaus of 930-1160 A and the
Lyman-alpha column. Modelled: the X-ray spectrum of 5-99 A (a coronal rise to
15 A, then a scattered fall) and the coarse far- and near-ultraviolet
continuum of 1170-2990 A (a chromospheric plateau with emission lines, then
the steep photospheric rise to the peak at 2920 A), placed so that the
integrated energies of the table hold.
"""
from __future__ import annotations

import math
from functools import lru_cache

import numpy as np

from tables import rng
from tables.samplers import spectrum as st

NAME = "hd_189733_brannoch"
N = 1117

WAVELENGTHS = [float(x) for x in range(4, 913)] + [float(x) for x in range(930, 3001, 10)]

# (first A, last A, value at first, value at last) of each band.
BANDS = [
    (101, 199, 1.80985e8, 3.567e8),
    (201, 299, 3.66843e8, 5.45756e8),
    (301, 399, 5.29447e8, 7.0186e8),
    (401, 499, 6.29291e7, 7.83106e7),
    (501, 599, 3.40921e8, 4.07616e8),
    (601, 699, 2.10532e8, 2.44865e8),
    (701, 799, 6.40754e8, 7.30339e8),
    (801, 911, 1.75374e9, 1.99459e9),
]
# Mean energy irradiance of each band (erg cm-2 s-1 A-1, about), by first A.
BAND_ENERGY = {101: "0.0356", 201: "0.0363", 301: "0.0349", 401: "0.00312", 501: "0.0135",
               601: "0.00696", 701: "0.0182", 801: "0.0435"}
EDGES = {200: 3.61359e8, 300: 5.38844e8, 400: 4.22141e8, 500: 1.93446e8,
         600: 3.21278e8, 700: 4.18546e8, 800: 1.1794e9}

# Printed values by wavelength.
PRINTED = {4: 1.40703e6, 15: 2.22259e8, 99: 5.95218e7, 100: 1.04721e8, 912: 1.37424e9,
           1210: 1.8e9, 1220: 1.649e11, 1230: 3e8, 2900: 1.7734e12, 2920: 2.1185e12,
           3000: 9.027e11}
PRINTED.update({w: 6e8 for w in range(930, 1021, 10)})
PRINTED.update({w: 7e8 for w in range(1030, 1161, 10)})

# Integrated energies (erg cm-2 s-1) as printed.
BELOW_100 = "5.489"
FROM_912_TO_2000 = "38.73"
FROM_912_TO_3000 = "1.86e3"
TOTAL = "1.89e3"

# The coarse values of 930-3000 A run from 1e8 to the maximum.
COARSE_MIN = 1e8


def band_line(a, b, fa, fb, w):
    return st.round_sig(fa + (fb - fa) * (w - a) / (b - a), 6)


def allowed_digits(w):
    """Significant digits the coarse values carry at wavelength w."""
    if w <= 2170:
        return 1, 2
    if w <= 2570:
        return 2, 3
    if w <= 2890:
        return 3, 4
    return 4, 5


def coarse(x, w):
    """The whole multiple of 1e8 nearest to x with the digits allowed at w."""
    lo, hi = allowed_digits(w)
    x = max(x, 1e8)
    best = None
    for n in range(lo, hi + 1):
        base = st.round_sig(x, n)
        e = math.floor(math.log10(base)) - (n - 1)
        for k in range(-2, 3):
            c = st.round_sig(base + k * 10.0 ** e, n)
            c = float(round(c / 1e8) * 100000000)
            if c >= 1e8 and lo <= st.sig_digits(c) <= hi and (best is None or abs(c - x) < abs(best - x)):
                best = c
    if best is None:
        raise ValueError(f"no coarse value near {x} at {w}")
    return best


def xray(r):
    """Modelled 5-99 A: log10 of the photon irradiance before scaling."""
    nodes = [(4, 6.148), (6, 6.9), (8, 7.4), (10, 7.8), (12, 8.05), (15, 8.347),
             (18, 8.1), (25, 8.05), (35, 8.0), (50, 7.95), (70, 7.9), (99, 7.775)]
    xs, ys = zip(*nodes)
    out = {}
    for w in range(5, 99):
        if w == 15:
            continue
        out[w] = float(np.interp(w, xs, ys)) + r.gauss(0.0, 0.07 if w < 25 else 0.11)
    # The rise from 4 to 15 A is monotonic; the scatter shows on the fall.
    rise = sorted(out[w] for w in range(5, 15))
    out.update(zip(range(5, 15), rise))
    return out


def uv_shape(r):
    """Modelled 1170-2990 A: log10 of the photon irradiance before scaling."""
    nodes = [(1170, 8.88), (1200, 9.05), (1240, 8.6), (1400, 8.75), (1600, 8.9), (1800, 9.05),
             (2000, 9.25), (2200, 9.75), (2400, 10.3), (2570, 10.8), (2700, 11.3),
             (2800, 11.55), (2890, 11.9), (2930, 12.25), (2990, 12.05)]
    xs, ys = zip(*nodes)
    lines = {1240: 0.3, 1300: 0.45, 1340: 0.6, 1400: 0.5, 1550: 0.7, 1640: 0.35, 1810: 0.3}
    out = {}
    for w in range(1170, 3000, 10):
        if w in PRINTED:
            continue
        noise = r.gauss(0.0, 0.06 if w < 2890 else 0.03)
        out[w] = float(np.interp(w, xs, ys)) + lines.get(w, 0.0) + noise
    return out


def _arrays(v):
    return np.array(WAVELENGTHS), np.array([v[int(w)] for w in WAVELENGTHS])


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    v = {int(w): PRINTED.get(int(w)) for w in WAVELENGTHS}
    for k, (a, b, fa, fb) in enumerate(BANDS):
        for w in range(a, b + 1):
            v[w] = band_line(a, b, fa, fb, w)
    v.update(EDGES)

    # X-ray segment: one scale factor puts the energy below 100 A on its figure.
    shape = xray(r)
    cap = 0.97 * PRINTED[15]

    def set_xray(s):
        for w, y in shape.items():
            v[w] = st.round_sig(min(10.0 ** y * s, cap), 6)

    st.solve_scale(set_xray, lambda: st.integral_erg(*_arrays(v), 4, 100), float(BELOW_100), 0.1, 10.0, 200)

    # Ultraviolet: the far-UV plateau (to 2000 A) and the near-UV rise are
    # each scaled to their integral, then nudged digit by digit.
    uv = uv_shape(r)
    far = [w for w in uv if w <= 2000]
    near = [w for w in uv if w > 2000]

    def set_uv(ws, s):
        for w in ws:
            x = 10.0 ** uv[w] * s
            if w < 2580:
                x = min(x, 9.0e10)
            if w < 2900:
                x = min(x, 9.9e11)
            else:
                x = min(x, 2.0e12)
            v[w] = coarse(x, w)

    def solve(ws, a, b, target):
        st.solve_scale(lambda s: set_uv(ws, s), lambda: st.integral_erg(*_arrays(v), a, b), target, 0.01, 100.0, 100)

    solve(far, 912, 2000, float(FROM_912_TO_2000))
    # The coarse values reach down to 1e8: the deepest far-UV column is put
    # there, and the others carry the integral.
    deepest = min(far, key=lambda w: (v[w], w))
    v[deepest] = COARSE_MIN
    nudge(v, [w for w in far if w != deepest], 912, 2000, FROM_912_TO_2000)
    solve(near, 912, 3000, 1862.5)
    nudge(v, near, 912, 3000, "1862.5", tol=1.5)
    w, y = _arrays(v)
    return [float(x) for x in w], [float(x) for x in y]


def nudge(v, ws, a, b, printed, tol=None):
    """Move single values by one unit of their last allowed digit, the most
    helpful first, until the integral from a to b reads as printed (or lies
    within tol of it)."""
    target = float(printed)
    lo_w, hi_w = (target - tol, target + tol) if tol else st.window(printed)
    mid = 0.5 * (lo_w + hi_w)

    def candidates(w, old):
        for k in (1, -1):
            try:
                e = math.floor(math.log10(old)) - (allowed_digits(w)[1] - 1)
                cand = coarse(old + k * 10.0 ** max(e, 8), w)
            except ValueError:
                continue
            if cand == old or (w < 2580 and cand >= 1e11) or (w < 2900 and cand >= 1e12) or cand >= PRINTED[2920]:
                continue
            yield cand

    cur = st.nudge_by(v, ws, lambda: st.integral_erg(*_arrays(v), a, b), mid, candidates,
                      lambda cur: lo_w <= cur < hi_w and abs(cur - mid) < 0.3 * (hi_w - lo_w), 200)
    if not lo_w <= cur < hi_w:
        raise ValueError(f"{NAME}: integral {a}-{b} A is {cur}, wanted {printed}")


GET_E, GET_F = st.getters(NAME)


def _constraints():
    w = WAVELENGTHS
    col = {int(x): j for j, x in enumerate(w)}
    out = [
        *st.frame(GET_E, GET_F, N, WAVELENGTHS),
        *st.positive(GET_E),
        {"kind": "extremes", "get": GET_E, "at": "1, :", "min": 1.40703e6, "max": 2.1185e12},
    ]
    out += st.printed_at(GET_E, PRINTED, col)
    out += st.printed_at(GET_E, EDGES, col)
    for a, b, fa, fb in BANDS:
        out.append({"kind": "equal", "get": GET_E, "at": f"1, {col[a]}:{col[b] + 1}",
                    "value": [band_line(a, b, fa, fb, x) for x in range(a, b + 1)]})
        # Energy irradiance (proportional to photons / wavelength) within 0.03 %.
        out.append({"kind": "ratio_spread", "get": GET_E, "at": f":, {col[a]}:{col[b] + 1}", "max": 3e-4})
        out.append({"kind": "sig_digits", "get": GET_E, "at": f"1, {col[a]}:{col[b] + 1}", "max": 6})
    for a, b, fa, fb in BANDS:
        # Every column of a band reads as the band's stated energy irradiance
        # (1 W m-2 nm-1 is 100 erg cm-2 s-1 A-1).
        lo, hi = st.window(BAND_ENERGY[a])
        out.append({"kind": "range", "get": GET_F, "at": f"1, {col[a]}:{col[b] + 1}",
                    "min": lo / 100.0, "max": hi / 100.0})
    for k, (e, y) in enumerate(sorted(EDGES.items())):
        # Each edge column lies between the lines of the bands on either side,
        # both taken at its own wavelength.
        lines = [fa + (fb - fa) * (e - a) / (b - a) for a, b, fa, fb in BANDS[k:k + 2]]
        out.append({"kind": "range", "get": GET_E, "at": f"1, {col[e]}", "min": min(lines),
                    "max": max(lines)})
    out += [
        # The irregular X-ray segment: rising to its largest value at 15 A,
        # six digits.
        {"kind": "order", "get": GET_E, "at": f"1, 0:{col[15] + 1}", "value": "strictly_ascending"},
        {"kind": "extremes", "get": GET_E, "at": "1, 0:96", "max": 2.22259e8},
        {"kind": "sig_digits", "get": GET_E, "at": "1, 0:97", "max": 6},
        # The coarse segment: whole multiples of 1e8 with their digits.
        {"kind": "whole", "get": GET_E, "at": f"1, {col[930]}:", "of": 1e8},
        {"kind": "extremes", "get": GET_E, "at": f"1, {col[930]}:", "min": COARSE_MIN, "max": PRINTED[2920]},
        # The peak at 2920 A is the only column of that value.
        {"kind": "count", "get": GET_E, "at": "1, :", "op": "==", "than": PRINTED[2920], "count": 1},
        {"kind": "sig_digits", "get": GET_E, "at": f"1, {col[930]}:{col[1220]}", "min": 1, "max": 2},
        {"kind": "sig_digits", "get": GET_E, "at": f"1, {col[1230]}:{col[2170] + 1}", "min": 1, "max": 2},
        {"kind": "sig_digits", "get": GET_E, "at": f"1, {col[2180]}:{col[2570] + 1}", "min": 2, "max": 3},
        {"kind": "sig_digits", "get": GET_E, "at": f"1, {col[2580]}:{col[2890] + 1}", "min": 3, "max": 4},
        {"kind": "sig_digits", "get": GET_E, "at": f"1, {col[2900]}:", "min": 4, "max": 5},
        # Lyman alpha is the only column below 2580 A that reaches 1e11;
        # 2900 A is the first above 1e12.
        {"kind": "count", "get": GET_E, "at": f"1, :{col[2580]}", "op": ">=", "than": 1e11, "count": 1},
        {"kind": "count", "get": GET_E, "at": f"1, :{col[2900]}", "op": ">", "than": 1e12, "count": 0},
        # Integrated energies, erg cm-2 s-1 (W m-2 for the two figures so printed).
        st.band(GET_F, BELOW_100, hi=100),
        st.band(GET_F, "19.71", lo=100, hi=912),
        st.band(GET_F, "0.02520", hi=912, unit="W"),
        st.band(GET_F, "27.02", lo=1210, hi=1230),
        st.band(GET_F, FROM_912_TO_2000, lo=912, hi=2000),
        st.band(GET_F, FROM_912_TO_3000, lo=912, hi=3000),
        st.band(GET_F, "1.89", unit="W"),
        # 5.98 erg cm-2 s-1 A-1 at the last column.
        {"kind": "range", "get": GET_F, "at": "1, -1", "min": 0.05975, "max": 0.05985},
    ]
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Photon spectrum of HD 189733 at 1 au: wavelength in A, then\n"
                           "spectral photon irradiance in photons s-1 cm-2 A-1, column by column.",
                           table)
