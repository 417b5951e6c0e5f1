"""HD 73583 photon spectrum at 1 au, 5 to 11950 A (625 columns).

Printed: the grid, columns 0-18, the band ends and edge columns of 100 to
1200 A, five Lyman-alpha columns and the telling columns from 1230 A.
Modelled:
- 100-1200 A: bands of flat energy irradiance, each band's constant the
  centre of the interval that reproduces its printed ends; where the printed
  ends allow it, each value is the six-digit one nearest the line whose ratio
  to the wavelength keeps the band's six digits.
- 1203-1229 A: a Gaussian in energy irradiance fitted to the five printed
  columns, its width set so that the segment gives 1.800e-2 W m-2.
- 1230-11950 A: a photospheric spectrum rising from the far ultraviolet with
  strong absorption scatter up to 4000 A and a gentle optical continuum. The
  near-ultraviolet columns from 1720 to 3000 A are scaled to give 0.3320 W m-2
  over 1000-3000 A, the two columns around 10830 A to give 0.1408 W m-2 nm-1
  there, and the optical continuum to give 158.4 W m-2 over the whole table.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng
from tables.samplers import spectrum as st
from tables.samplers.spectrum import (band_constant, energy, integral, loglog, round_decimals, round_sig,
                                    round_sig_array, sig_interval, smooth_noise, tune)

N = 625

LAMBDA = np.concatenate([np.arange(5.0, 1201.0, 5.0), np.arange(1203.0, 1230.0, 1.0),
                         np.arange(1230.0, 4001.0, 10.0), np.arange(4050.0, 11951.0, 100.0)])
COL = {float(x): j for j, x in enumerate(LAMBDA)}

FIRST = [7.47613e6, 5.63688e7, 1.19362e8, 1.12032e8, 1.00776e8, 9.71294e7, 9.48048e7, 8.47774e7,
         7.76963e7, 7.25483e7, 6.9697e7, 7.82209e7, 8.63194e7, 7.01661e7, 5.88971e7, 4.87642e7,
         4.18532e7, 4.40162e7, 4.62512e7]
# Energy irradiance of each band (erg cm-2 s-1 A-1, about, three digits), by
# first column; 1 W m-2 nm-1 is 100 erg cm-2 s-1 A-1.
ENERGY = {20: 0.0214, 40: 0.0221, 60: 0.0236, 80: 0.00193, 100: 0.00751, 120: 0.00434,
          140: 0.0103, 160: 0.0226, 182: 0.00835}
BANDS = [(20, 38, 113166000.0, 210166000.0), (40, 58, 227692000.0, 327654000.0),
         (60, 78, 363090000.0, 470231000.0), (80, 98, 39357700.0, 48103800.0),
         (100, 118, 190995000.0, 225033000.0), (120, 138, 132049000.0, 151693000.0),
         (140, 158, 364867000.0, 411445000.0), (160, 180, 916896000.0, 1030800000.0),
         (182, 239, 384688000.0, 504508000.0)]
EDGES = {19: 8.41406e7, 39: 2.19505e8, 59: 3.47565e8, 79: 2.13796e8, 99: 1.32898e8,
         119: 1.69344e8, 139: 2.78481e8, 159: 7.12334e8, 181: 9.0571e8}
LYA = {1203.0: 7.07655e8, 1215.0: 1.08629e11, 1216.0: 1.09885e11, 1217.0: 1.04392e11,
       1229.0: 4.21915e8}
TELLING = {1230.0: 0.78899, 1240.0: 3.07482, 1700.0: 586452.47816, 1710.0: 1.33511e6,
           2250.0: 1.12855e9, 3050.0: 2.17442e11, 3060.0: 3.79972e10, 3070.0: 9.06039e11,
           3110.0: 1.60411e12, 3590.0: 3.2907e11, 3600.0: 1.33567e12, 3610.0: 1.43475e11,
           3960.0: 1.68487e12, 3970.0: 1.69051e11, 3980.0: 2.22708e12, 4000.0: 1.14118e12,
           4050.0: 2.85011e12, 7550.0: 8.79371e12, 11950.0: 7.36442e12}
LYA_BAND = 1.800e-2
UV_BAND = 0.3320  # 1000-3000 A
AT_10830 = 0.1408
TOTAL = 158.4


def band_values(lam, c: float) -> tuple[np.ndarray, bool]:
    """Six-digit values of the line c * lam; where possible the one nearest
    the line whose ratio to lam rounds to the six digits of c."""
    r = round_sig(c, 6)
    out, kept = [], True
    for x in lam:
        v0 = round_sig(c * x, 6)
        unit = 2 * (sig_interval(v0, 6)[1] - v0)
        cands = [v0 + k * unit for k in (0, -1, 1, -2, 2)]
        good = [v for v in cands if round_sig(v / x, 6) == r]
        kept &= bool(good)
        out.append(min(good, key=lambda v: abs(v - c * x)) if good else v0)
    return np.array(out), kept


def soft_cap(v, limit, frac=0.93):
    """Values kept below frac * limit: those above are folded back below it
    (so a capped stretch keeps its scatter instead of a flat top)."""
    top = frac * limit
    v = np.asarray(v, dtype=float)
    return np.where(v > top, top * (top / np.maximum(v, top)) ** 0.7, v)


def photon_row():
    r = rng.stream("hd_73583_mirelli")
    lam = LAMBDA
    e = np.zeros(N)
    e[0:19] = FIRST
    strict = []
    for a, b, va, vb in BANDS:
        lo, hi = band_constant(lam, [(a, va), (b, vb)], 6)
        vals, kept = band_values(lam[a:b + 1], 0.5 * (lo + hi))
        vals[0], vals[-1] = va, vb
        e[a:b + 1] = vals
        if kept and round_sig(va / lam[a], 6) == round_sig(vb / lam[b], 6):
            strict.append((a, b))
    for j, v in EDGES.items():
        e[j] = v

    # Lyman alpha: a Gaussian in energy irradiance (log-parabola fitted to
    # the printed columns), its width tuned for the segment's energy.
    x = np.array(list(LYA))
    y = np.log(np.array(list(LYA.values())) / x)
    p2, p1, p0 = np.polyfit(x - 1216.0, y, 2)
    mu = 1216.0 - p1 / (2 * p2)
    sigma = math.sqrt(-1 / (2 * p2))
    peak = p0 - p1 * p1 / (4 * p2)
    seg = np.arange(240, 267)

    def lya(k):
        v = np.exp(peak - (lam[seg] - mu) ** 2 / (2 * (sigma * k) ** 2)) * lam[seg]
        out = round_sig_array(v, 6)
        for xx, vv in LYA.items():
            out[COL[xx] - 240] = vv
        return out

    def lya_energy(k):
        t = e.copy()
        t[seg] = lya(k)
        return integral(lam[239:268], t[239:268], 1203.0, 1229.0)

    e[seg] = lya(tune(lya_energy, LYA_BAND, 4, 0.9, 1.1))

    # 1230-11950 A.
    x = lam[267:]
    cont = loglog(x, [(1230.0, 1.0), (1240.0, 3.0), (1400.0, 150.0), (1550.0, 1.5e4), (1700.0, 4.0e5),
                      (1710.0, 1.2e6), (2000.0, 6.0e7), (2250.0, 1.0e9), (2500.0, 1.5e10),
                      (2800.0, 1.2e11), (3000.0, 4.0e11), (3110.0, 1.2e12), (3500.0, 1.6e12),
                      (4000.0, 1.9e12), (4050.0, 2.85e12), (5000.0, 5.8e12), (6000.0, 7.6e12),
                      (7550.0, 8.5e12), (9000.0, 8.3e12), (10800.0, 7.7e12), (11950.0, 7.36e12)])
    uv = x <= 4000.0
    noise = np.where(uv, smooth_noise(r, x.size, 0.22, 1.5), smooth_noise(r, x.size, 0.012, 3.0))
    v = cont * noise
    # absorption: occasional deep columns below 4000 A
    for j in range(x.size):
        if 2300.0 <= x[j] <= 4000.0 and r.random() < 0.08:
            v[j] /= 3.0 + 5.0 * r.random()
    # the thresholds: nothing reaches 1e6 before 1710 A, 1e9 before 2250 A
    # and 1e12 before 3110 A
    for limit, upto in ((1e6, 1710.0), (1e9, 2250.0), (1e12, 3110.0)):
        v[x < upto] = soft_cap(v[x < upto], limit)
    v = np.maximum(v, 1.0)
    e[267:] = v
    for xx, vv in TELLING.items():
        e[COL[xx]] = vv
    fixed = set(COL[xx] for xx in TELLING)

    def finish(t):
        t = t.copy()
        # neighbours below 4000 A within a factor 20 (the printed 24 aside)
        for j in range(268, COL[4000.0] + 1):
            if j not in fixed:
                t[j] = min(max(t[j], t[j - 1] / 20.0), t[j - 1] * 20.0)
                if j + 1 in fixed:
                    t[j] = min(max(t[j], t[j + 1] / 20.0), t[j + 1] * 20.0)
        t[267:315] = round_decimals(t[267:315], 5)
        rest = [j for j in range(315, N) if j not in fixed]
        t[rest] = round_sig_array(t[rest], 6)
        return t

    # the two columns around 10830 A
    pair = [COL[10750.0], COL[10850.0]]
    base = e[pair].copy()

    def at_10830(k):
        t = e.copy()
        t[pair] = base * k
        f = energy(lam[pair], finish(t)[pair])[1]
        return f[0] + (f[1] - f[0]) * (10830.0 - lam[pair[0]]) / (lam[pair[1]] - lam[pair[0]])

    e[pair] = round_sig_array(base * tune(at_10830, AT_10830, 4, 0.8, 1.25), 6)
    fixed |= set(pair)

    # near ultraviolet 1720-3000 A for the 1000-3000 A band
    nuv = [j for j in range(COL[1720.0], COL[3000.0] + 1) if j not in fixed]
    nuv_base = e[nuv].copy()
    nuv_cap = np.where(lam[nuv] < 2250.0, 1e9, np.where(lam[nuv] < 3110.0, 1e12, np.inf))

    def uv_band(k):
        t = e.copy()
        t[nuv] = soft_cap(nuv_base * k, nuv_cap)
        return integral(lam, finish(t), 1000.0, 3000.0)

    e[nuv] = soft_cap(nuv_base * tune(uv_band, UV_BAND, 4, 0.5, 2.0), nuv_cap)

    # the optical stretch varies gently: neighbours within a factor 1.35,
    # except the dip at 4350 A, whose step to 4450 A is the largest (1.47)
    optical = range(COL[4050.0] + 1, N)
    opt_base = e[list(optical)].copy()

    def stretch(k):
        t = e.copy()
        for j, b in zip(optical, opt_base):
            if j in fixed:
                continue
            if lam[j] == 4350.0:
                t[j] = t[j - 1] / 1.3
            elif lam[j] == 4450.0:
                t[j] = t[j - 1] * 1.4702
            else:
                t[j] = min(max(soft_cap(b * k, 8.79371e12, 0.995), t[j - 1] / 1.35), t[j - 1] * 1.35)
        return t

    e = stretch(tune(lambda k: integral(lam, finish(stretch(k))), TOTAL, 4, 0.8, 1.25))
    return finish(e), strict


E_Q, STRICT = photon_row()


def headers():
    return [st.header(__name__, "HD 73583 photon spectrum at 1 au: wavelength in A, photons s-1 cm-2 A-1.",
                      LAMBDA, E_Q)]


E, F = st.getters(__name__)
_pinned = {j: v for j, v in enumerate(FIRST)}
_pinned.update(EDGES)
_pinned.update({a: va for a, _, va, _ in BANDS})
_pinned.update({b: vb for _, b, _, vb in BANDS})
_pinned.update({COL[x]: v for x, v in LYA.items()})
_pinned.update({COL[x]: v for x, v in TELLING.items()})
CONSTRAINTS = [
    {"kind": "shape", "get": E, "value": [2, N]},
    {"kind": "equal", "get": E, "at": "0, :", "value": LAMBDA.tolist()},
    {"kind": "order", "get": E, "at": "0, :", "value": "strictly_ascending"},
    {"kind": "steps", "get": E, "at": "0, 0:240", "values": [5.0]},
    {"kind": "steps", "get": E, "at": "0, 239:267", "values": [1.0, 3.0]},
    {"kind": "steps", "get": E, "at": "0, 266:545", "values": [1.0, 10.0]},
    {"kind": "steps", "get": E, "at": "0, 544:", "values": [50.0, 100.0]},
    {"kind": "finite", "get": E},
    {"kind": "extremes", "get": E, "at": "1, :", "min": 0.78899, "max": 8.79371e12},
    {"kind": "sig_digits", "get": E, "at": "1, 0:267", "max": 6},
    {"kind": "sig_digits", "get": E, "at": "1, 315:", "max": 6},
    {"kind": "decimals", "get": E, "at": "1, 267:315", "max": 5},
    {"kind": "count", "get": E, "at": "1, 267:315", "op": ">=", "than": 1e6, "count": 0},
    {"kind": "count", "get": E, "at": f"1, 267:{COL[2250.0]}", "op": ">=", "than": 1e9, "count": 0},
    {"kind": "count", "get": E, "at": f"1, 267:{COL[3110.0]}", "op": ">=", "than": 1e12, "count": 0},
    {"kind": "neighbour_ratio", "get": E, "at": "1, 267:545", "max": 24.0},
    {"kind": "neighbour_ratio", "get": E, "at": "1, 545:", "max": 1.47, "sig": 3, "where": 3},
    {"kind": "shape_class", "get": F, "at": "1, 240:267", "counts": {"max": 1}},
    # the three largest photon values of the segment are the printed ones
    {"kind": "count", "get": E, "at": "1, 240:267", "op": ">=", "than": 1.04392e11, "count": 3},
    {"kind": "trapezoid", "get": F, "hi": 91.2, "value": 0.01593, "sig": 4},
    {"kind": "trapezoid", "get": F, "lo": 120.3, "hi": 122.9, "value": LYA_BAND, "sig": 4},
    {"kind": "trapezoid", "get": F, "lo": 91.2, "hi": 300.0, "value": 0.3327, "sig": 4},
    {"kind": "trapezoid", "get": F, "lo": 100.0, "hi": 300.0, "value": UV_BAND, "sig": 4},
    {"kind": "trapezoid", "get": F, "value": TOTAL, "sig": 4},
    {"kind": "interp_at", "get": F, "x": 1083.0, "value": AT_10830, "sig": 4},
    {"kind": "conversion_differs", "get": E, "what": "grouping", "min": 0.25, "max": 0.45},
] + st.printed_at(E, _pinned) + [
    {"kind": "ratio_spread", "get": E, "at": f":, {a}:{b + 1}", "max": 1e-5} for a, b, _, _ in BANDS
] + [
    {"kind": "ratio_digits", "get": E, "at": f":, {a}:{b + 1}", "sig": 6} for a, b in STRICT
] + [
    {"kind": "range", "get": F, "at": f"1, {a}:{b + 1}", "min": lo / 100.0, "max": hi / 100.0}
    for a, b, _, _ in BANDS for lo, hi in [sig_interval(ENERGY[a], 3)]
]
