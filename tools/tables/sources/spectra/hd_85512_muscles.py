"""HD 85512 photon spectrum at 1 au, 5 to 3040 A (3041 columns, whole numbers).

Printed: the grid with its seams (904 A twice, no 916-920 A, 921-929 A twice
with the step back), the edge columns, the flat stretches, the band of
921-1169 A with its steps and low columns, and the telling columns.
Modelled:
- 5-99 A: a coronal X-ray spectrum with scatter and eleven dips, scaled to
  give 5.210e-6 W m-2 over columns 0-95.
- 101-904 A: eight bands of flat energy irradiance (values proportional to
  the wavelength, to 10 photons), the listed columns at one hundredth of
  their band's line; the constants of the bands pinned by printed values
  are the centres of their intervals; the others lie where both their
  E_q / lambda and their energy irradiance keep the three stated digits,
  placed in those windows by one parameter that gives 9.159e-5 W m-2 over
  columns 95-908.
- 921-1169 A: the printed line; the two unlisted steps of 40 per A come
  after 962 and 1124 A.
- 1170-3040 A: a noisy far-ultraviolet spectrum of emission lines with 69
  dips, then the rising near-ultraviolet continuum with Mg II, scaled to
  give 2.620e-6 W m-2 over 1170-2000 A and 2.661e-5 W m-2 over 2000-3040 A,
  the latter aimed so that the sums over 921-3040 A and over the whole table
  (the step back counting with its negative width) round to the stated
  values too.
"""
from __future__ import annotations

import numpy as np

from tables import rng
from tables.samplers import spectrum as st
from tables.samplers.spectrum import (HC_1E14, band_constant, integral, lines, loglog, sig_interval,
                                    smooth_noise, tune)

N = 3041

LAMBDA = np.concatenate([np.arange(5.0, 905.0), np.arange(904.0, 916.0), np.arange(921.0, 930.0),
                         np.arange(921.0, 3041.0)])


def col(x: float, second: bool = False) -> int:
    """Column of a wavelength (the second occurrence of 904 or 921-929 A on
    request)."""
    where = np.flatnonzero(LAMBDA == x)
    return int(where[-1] if second else where[0])


LOW_DIPS = [7, 26, 35, 47, 54, 58, 73, 75, 77, 87, 94]
FIRST = {5: 13350.0, 7: 180.0, 20: 335170.0, 99: 32260.0}
EDGES = {100: 420410.0, 200: 1943120.0, 300: 3672480.0, 400: 3617230.0, 500: 820720.0,
         600: 1437110.0, 700: 1980630.0, 800: 3886380.0}
# (first A, last A, E_q / lambda about, low columns at a hundredth, pinned
# regular values, pinned low values)
BANDS = [
    (101, 199, 9.43e3, [104, 118, 121, 135, 138, 152, 169, 183, 186], {101: 952290.0}, {}),
    (201, 299, 1.01e4, list(range(216, 221)) + list(range(274, 280)), {}, {}),
    (301, 399, 1.51e4, [302, 309, 317, 332, 340, 347, 355, 362, 370, 385], {}, {}),
    (401, 499, 933.0, [401, 493, 496, 499], {402: 375240.0}, {401: 3743.0}),
    (501, 599, 2.59e3, [505, 522, 530, 539, 547, 564, 572, 581, 589], {}, {}),
    (601, 699, 2.14e3, [609, 617, 625, 638, 646, 659, 667, 675, 688, 696], {}, {}),
    (701, 799, 3.75e3, [708, 719, 730, 743, 754, 765, 776, 778, 789], {}, {}),
    (801, 904, 6.33e3, [808, 811, 814, 817, 852, 855, 858, 861, 893, 896, 899, 902],
     {898: 5687570.0, 900: 5700230.0, 903: 5719240.0, 904: 5725570.0}, {899: 56939.0}),
]
# Energy irradiance of the regular columns of each band (W m-2 nm-1, about,
# three digits), by the band's first wavelength.
ENERGY = {101: 1.87e-6, 201: 2.01e-6, 301: 3.00e-6, 401: 1.85e-7, 501: 5.14e-7,
          601: 4.25e-7, 701: 7.46e-7, 801: 1.26e-6}
# 921-1169 A: rises by 50 per A but by 40 after these wavelengths.
STEPS_40 = [941, 962, 1064, 1104, 1124, 1145]
FUV = {1170: 35360.0, 1214: 387360.0, 1215: 23207060.0, 1216: 116188270.0, 1217: 74270.0,
       1584: 30.0, 1690: 0.0, 1985: 20.0, 2070: 10.0, 2796: 46108630.0, 2797: 40308070.0,
       2803: 25560390.0, 2804: 37735780.0, 3040: 23995390.0}
FUV_DIPS = 69

X_RAY = 5.210e-6     # columns 0-95
EUV = 9.159e-5       # columns 95-908
BELOW_912 = 9.680e-5  # columns 0-908
BAND_921 = 2.270e-7  # columns 921-1170
FUV_BAND = 2.620e-6  # columns 1170-2000
NUV_BAND = 2.661e-5  # columns 2000-3040
LONG = 2.946e-5      # columns 921-3040
TOTAL = 1.269e-4


def tens(v):
    """Whole numbers: to 10 photons at and above 100, to 1 below."""
    v = np.asarray(v, dtype=float)
    return np.where(v >= 100.0, np.round(v / 10.0) * 10.0, np.round(v))


def cols_integral(e, first, last):
    return integral(LAMBDA[first:last + 1], e[first:last + 1])


def photon_row() -> np.ndarray:
    r = rng.stream("hd_85512_muscles")
    e = np.zeros(N)

    # 5-99 A
    x = LAMBDA[0:95]
    xr = loglog(x, [(5.0, 1.3e4), (9.0, 4.0e4), (14.0, 1.2e5), (20.0, 2.2e5), (30.0, 1.3e5),
                    (50.0, 8.0e4), (70.0, 5.0e4), (99.0, 4.0e4)]) * smooth_noise(r, x.size, 0.12, 2.0)
    xr = np.minimum(xr, 3.0e5)
    dips = [w - 5 for w in LOW_DIPS]
    depth = {j: 10.0 ** (-1.15 - 0.6 * r.random()) for j in dips}
    fixed_x = [w - 5 for w in FIRST]

    def x_ray(k):
        v = xr * k
        for w, val in FIRST.items():
            v[w - 5] = val
        v = np.minimum(v, 3.3e5)
        v[15] = FIRST[20]
        for j in dips:
            if j not in fixed_x:
                v[j] = min(v[j - 1], v[j + 1] if j + 1 < 95 else 420410.0) * depth[j]
        return tens(v)

    def x_ray_energy(k):
        t = e.copy()
        t[0:95] = x_ray(k)
        t[95] = EDGES[100]
        return cols_integral(t, 0, 95)

    e[0:95] = x_ray(tune(x_ray_energy, X_RAY, 4, 0.3, 3.0))

    # 100-904 A: edges and bands
    for w, v in EDGES.items():
        e[col(w)] = v
    pinned_c = {}
    for a, b, about, lows, reg, low in BANDS:
        if reg or low:
            pins = [(col(w), v) for w, v in reg.items()]
            lo, hi = band_constant(LAMBDA, pins, 0, unit=10.0)
            for w, v in low.items():
                l2, h2 = band_constant(LAMBDA, [(col(w), v)], 0, unit=1.0, scale=0.01)
                lo, hi = max(lo, l2), min(hi, h2)
            pinned_c[a] = 0.5 * (lo + hi)

    # A band without printed values takes its constant from the window in
    # which both its E_q / lambda and its energy irradiance keep their three
    # stated digits (a little inside it, for the rounding of the stored
    # values); one parameter in [0, 1] places them all for the integral.
    free_window = {}
    for a, b, about, _, _, _ in BANDS:
        if a not in pinned_c:
            lo_r, hi_r = sig_interval(about, 3)
            lo_f, hi_f = (x / (10.0 * HC_1E14) for x in sig_interval(ENERGY[a], 3))
            lo, hi = max(lo_r, lo_f), min(hi_r, hi_f)
            free_window[a] = (lo * (1 + 1e-4), hi * (1 - 1e-4))

    def band_fill(t, k):
        for a, b, about, lows, _, _ in BANDS:
            if a in pinned_c:
                c = pinned_c[a]
            else:
                lo, hi = free_window[a]
                c = lo + k * (hi - lo)
            for w in range(a, b + 1):
                line = c * w
                for j in ([col(w), col(w, True)] if w == 904 else [col(w)]):
                    t[j] = np.round(line / 100.0) if w in lows else np.round(line / 10.0) * 10.0
        return t

    def flat(t):
        t[col(904, True):col(905) + 7] = 5725570.0
        t[col(912):col(915) + 1] = 4525570.0
        t[col(921):col(929) + 1] = 45820.0
        return t

    def euv_energy(k):
        return cols_integral(flat(band_fill(e.copy(), k)), 95, 908)

    e = flat(band_fill(e, tune(euv_energy, EUV, 4, 0.001, 1.0)))

    # 921-1169 A, second pass
    v = 45820.0
    start = col(921, True)
    for w in range(921, 1170):
        line = v
        if w % 2 == 1 and 983 <= w <= 1023:
            e[start + w - 921] = line / (100.0 if w == 985 else 1000.0 if w == 1005 else 10.0)
        else:
            e[start + w - 921] = line
        v += 40.0 if w in STEPS_40 else 50.0

    # 1170-3040 A
    c1170 = col(1170)
    x = LAMBDA[c1170:]
    cont = loglog(x, [(1170.0, 3.0e4), (1300.0, 1.0e4), (1500.0, 6.0e3), (1700.0, 1.0e4),
                      (1900.0, 2.5e4), (2000.0, 5.0e4), (2200.0, 3.0e5), (2400.0, 1.2e6),
                      (2600.0, 4.0e6), (2800.0, 8.0e6), (3000.0, 1.8e7), (3040.0, 2.1e7)])
    cont = cont * smooth_noise(r, x.size, 0.15, 1.5)
    cont += lines(x, [(1175.0, 1.0, 2.0e5), (1206.5, 1.0, 3.0e5), (1211.0, 1.5, 1.0e5),
                      (1238.8, 1.0, 1.5e5), (1242.8, 1.0, 8.0e4), (1334.5, 1.0, 3.0e5),
                      (1335.7, 1.0, 4.0e5), (1393.8, 1.0, 2.0e5), (1402.8, 1.0, 1.0e5),
                      (1548.2, 1.0, 5.0e5), (1550.8, 1.0, 3.0e5), (1640.4, 1.2, 1.2e5),
                      (2852.0, 2.0, -2.0e6)])
    cont = np.maximum(cont, 200.0)
    pinned = {c1170 + w - 1170: v for w, v in FUV.items()}
    # dips: the printed four and the rest spread over 1230-2700 A
    pool = [j for j in range(col(1230), col(2700))
            if all(abs(j - p) > 2 for p in pinned)]
    extra = []
    while len(extra) < FUV_DIPS - 4:
        j = pool[int(r.random() * len(pool))]
        if all(abs(j - q) > 2 for q in extra):
            extra.append(j)
    fuv_depth = {j: 10.0 ** (-1.2 - 0.8 * r.random()) for j in extra}
    fuv_cols = [j for j in range(c1170, col(2000) + 1) if j not in pinned]
    nuv_cols = [j for j in range(col(2000) + 1, N) if j not in pinned]

    def tail(kf, kn):
        t = e.copy()
        base = cont.copy()
        t[c1170:] = base
        t[fuv_cols] *= kf
        t[nuv_cols] *= kn
        t[nuv_cols] = np.minimum(t[nuv_cols], 3.3e7)
        for j, v in pinned.items():
            t[j] = v
        for j in sorted(extra):
            t[j] = max(min(t[j - 1], t[j + 1]) * fuv_depth[j], 40.0)
        t[c1170 + 1:] = tens(t[c1170 + 1:])
        for j, v in pinned.items():
            t[j] = v
        return t

    kf = tune(lambda k: cols_integral(tail(k, 1.0), c1170, col(2000)), FUV_BAND, 4, 0.05, 5.0)
    fixed = cols_integral(tail(kf, 1.0), start, c1170) + cols_integral(tail(kf, 1.0), c1170, col(2000))
    front = cols_integral(tail(kf, 1.0), 0, start)  # 5 A to the second 921 A, the step back included
    # the near-ultraviolet band aimed so that both sums round right
    lo_n, hi_n = sig_interval(NUV_BAND, 4)
    lo_l, hi_l = sig_interval(LONG, 4)
    lo_t, hi_t = sig_interval(TOTAL, 4)
    lo = max(lo_n, lo_l - fixed, lo_t - front - fixed)
    hi = min(hi_n, hi_l - fixed, hi_t - front - fixed)
    if not lo < hi:
        raise ValueError("the stated integrals of HD 85512 cannot all be met")
    kn = tune(lambda k: cols_integral(tail(kf, k), col(2000), N - 1), NUV_BAND, 4, 0.1, 10.0,
              aim=0.5 * (lo + hi))
    return tail(kf, kn), sorted(extra)


E_Q, EXTRA_DIPS = photon_row()


def headers():
    return [st.header(__name__, "HD 85512 photon spectrum at 1 au: wavelength in A, photons s-1 cm-2 A-1.",
                      LAMBDA, E_Q)]


E, F = st.getters(__name__)
_c921 = col(921, True)
_telling = {0: 13350.0, 2: 180.0, 94: 32260.0, 95: 420410.0, 96: 952290.0, 395: 3617230.0,
            396: 3743.0, 397: 375240.0, 898: 5719240.0, 899: 5725570.0, 900: 5725570.0,
            901: 5725570.0, 907: 5725570.0, 908: 4525570.0, 911: 4525570.0, 912: 45820.0,
            920: 45820.0, 921: 45820.0, 922: 45870.0, 1169: 58160.0, 1170: 35360.0,
            1215: 23207060.0, 1216: 116188270.0, 1690: 0.0, 3040: 23995390.0}
_telling.update({col(w): v for w, v in EDGES.items()})
_telling.update({col(w): v for w, v in FUV.items()})
_telling.update({col(w): v for w, v in FIRST.items()})
_band_regular = {a: [col(w) for w in range(a, b + 1) if w not in lows]
                 for a, b, _, lows, _, _ in BANDS}
_line_921 = [_c921 + w - 921 for w in range(921, 1170) if not (w % 2 and 983 <= w <= 1023)]
CONSTRAINTS = [
    {"kind": "shape", "get": E, "value": [2, N]},
    {"kind": "equal", "get": E, "at": "0, :", "value": LAMBDA.tolist()},
    {"kind": "distinct", "get": E, "at": "0, :", "count": 3031},
    {"kind": "steps", "get": E, "at": "0, 921:", "values": [1.0]},
    {"kind": "steps", "get": E, "at": "0, :", "values": [-8.0, 0.0, 1.0, 6.0]},
    {"kind": "count", "get": E, "at": "0, :", "op": "==", "than": 904.0, "count": 2},
    {"kind": "count", "get": E, "at": "0, :", "op": "==", "than": 921.0, "count": 2},
    {"kind": "finite", "get": E},
    {"kind": "whole", "get": E, "at": "1, :"},
    {"kind": "sig_digits", "get": E, "at": "1, :", "max": 8},
    {"kind": "count", "get": E, "at": "1, :", "op": "==", "than": 0.0, "count": 1},
    {"kind": "count", "get": E, "at": "1, :", "op": "<", "than": 10.0, "count": 1},
    {"kind": "count", "get": E, "at": "1, :", "op": "==", "than": 10.0, "count": 1},
    {"kind": "extremes", "get": E, "at": "1, :", "max": 116188270.0},
    {"kind": "count", "get": E, "at": "1, :", "op": ">=", "than": 37735780.0, "count": 4},
    {"kind": "extremes", "get": E, "at": "1, 0:95", "min": 180.0, "max": 335170.0},
    {"kind": "places", "where": "dips", "get": E, "at": "1, 0:96", "factor": 0.1,
     "indices": [w - 5 for w in LOW_DIPS]},
    {"kind": "places", "where": "dips", "get": E, "at": "1, 1169:", "factor": 0.1, "count": FUV_DIPS},
    {"kind": "places", "where": "dips", "get": E, "at": "1, 1169:", "factor": 0.1,
     "indices": sorted([w - 1169 for w in (1584, 1690, 1985, 2070)] + [j - 1169 for j in EXTRA_DIPS])},
    {"kind": "equal", "get": E, "at": "1, 901:908", "value": [5725570.0] * 7},
    {"kind": "equal", "get": E, "at": "1, 908:912", "value": [4525570.0] * 4},
    {"kind": "equal", "get": E, "at": "1, 912:921", "value": [45820.0] * 9},
    {"kind": "steps", "get": E, "at": f"1, {_line_921}", "values": [40.0, 50.0, 100.0]},
    {"kind": "ratio_spread", "get": E, "at": f":, {_line_921}", "max": 0.001},
] + [
    {"kind": "steps", "get": E, "at": f"1, [{_c921 + w - 921}, {_c921 + w + 1 - 921}]", "values": [40.0]}
    for w in (941, 1064, 1104, 1145)
] + [
    {"kind": "equal", "get": E, "at": f"1, {[_c921 + w - 921 for w in (983, 985, 1005)]}",
     "value": [4890.0, 490.0, 50.0]},
    {"kind": "trapezoid", "get": F, "cols": [0, 95], "value": X_RAY, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [95, 908], "value": EUV, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [0, 908], "value": BELOW_912, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [921, 1170], "value": BAND_921, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [1170, 2000], "value": FUV_BAND, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [2000, 3040], "value": NUV_BAND, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [921, 3040], "value": LONG, "sig": 4},
    {"kind": "trapezoid", "get": F, "value": TOTAL, "sig": 4},
    {"kind": "equal", "get": F, "at": "0, [0, 3040]", "value": [0.5, 304.0]},
    {"kind": "equal", "get": F, "at": "1, [0, 1216, 1690]",
     "value": [5.303810438587639e-07, 1.898040358476983e-05, 0.0]},
    {"kind": "conversion_differs", "get": E, "what": "grouping", "min": 0.25, "max": 0.45},
] + st.printed_at(E, _telling) + [
    {"kind": "ratio_spread", "get": E, "at": f":, {cols}", "max": 0.0004}
    for cols in _band_regular.values()
] + [
    {"kind": "ratio_digits", "get": E, "at": f":, {_band_regular[a]}", "sig": 3, "value": about}
    for a, _, about, _, _, _ in BANDS
] + [
    {"kind": "range", "get": F, "at": f"1, {_band_regular[a]}", "min": lo, "max": hi}
    for a, (lo, hi) in ((a, sig_interval(ENERGY[a], 3)) for a, *_ in BANDS)
] + [
    # each edge column between 200 and 800 A lies between the lines of the
    # bands on either side, taken at its own wavelength
    {"kind": "range", "get": E, "at": f"1, {col(w)}", "min": min(lines), "max": max(lines)}
    for w, lines in ((w, [BANDS[k][2] * w for k in (w // 100 - 2, w // 100 - 1)])
                     for w in range(200, 801, 100))
] + [
    {"kind": "line_fraction", "get": E, "line": _band_regular[a], "cols": [col(w) for w in lows],
     "fraction": 0.01, "rtol": 1e-3}
    for a, _, _, lows, _, _ in BANDS
] + [
    {"kind": "line_fraction", "get": E, "line": _line_921, "cols": [_c921 + w - 921 for w in ws],
     "fraction": f, "rtol": 1e-3}
    for ws, f in (([w for w in range(983, 1024, 2) if w not in (985, 1005)], 0.1),
                  ([985], 0.01), ([1005], 0.001))
]
