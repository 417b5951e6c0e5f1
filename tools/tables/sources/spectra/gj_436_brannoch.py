"""GJ 436 extreme-ultraviolet photon spectrum at 1 au, 5.49944 to 912.4995 A.

Printed: the grid, the telling columns, the band limits and steps. Modelled:
a coronal X-ray continuum with scatter below 100 A, three bands of flat
energy irradiance (photon irradiance proportional to wavelength, three
digits, the rounding chosen column by column so that the ratio to the
wavelength stays within 0.6 % across each band), the proportional band from
401.4995 A and a rising continuum towards the Lyman edge. The scatter below
100 A is scaled so that the whole table integrates to 8.618e-4 W m-2.

The 908 columns are also the first part of gj_436_brannoch_2, which reads
them from this star's data header.
"""
from __future__ import annotations

import numpy as np

from tables import rng
from tables.samplers import spectrum as st
from tables.samplers.spectrum import integral, loglog, round_decimals, round_sig_array, scatter, tune

N = 908

THREE_DIGIT = list(range(6, 25)) + [27, 28, 31, 35, 39, 58]
PINNED = {0: 85151.36068, 5: 729224.0548, 6: 1240000.0, 13: 2840000.0, 35: 1080000.0,
          38: 741691.3871, 39: 1230000.0, 40: 876667.9061, 94: 288631.1506,
          95: 14400000.0, 194: 28600000.0, 195: 25200000.0, 294: 37600000.0,
          295: 33300000.0, 394: 44300000.0, 395: 892456.0667, 396: 870385.2692,
          455: 998287.6225, 456: 1000000.0, 906: 4980000.0, 907: 15400000.0}
# Three bands of flat energy irradiance: (first column, last column).
BANDS = [(95, 194), (195, 294), (295, 394)]
PROPORTIONAL = (396, 455)
TOTAL = 8.618e-4


def wavelengths() -> np.ndarray:
    out = []
    for j in range(N):
        frac = ".49944" if j <= 94 else ".4994" if j <= 122 else ".4995"
        out.append(float(f"{j + 5}{frac}"))
    return np.array(out)


def banded(lam, first: float, last: float, unit: float, spread: float) -> np.ndarray:
    """Values on multiples of unit from first to last, rising by one or two
    units per column, whose ratio to lam stays within a window of relative
    width spread: the path nearest the proportional line (dynamic
    programming over the candidate multiples), for the best window."""
    r0, r1 = first / lam[0], last / lam[-1]
    best = None
    for lo in np.linspace(max(r0, r1) / (1 + spread), min(r0, r1), 60):
        hi = lo * (1 + spread)
        mid = 0.5 * (lo + hi)
        cand = [np.arange(np.ceil(lo * x / unit), np.floor(hi * x / unit) + 1) * unit for x in lam]
        cand[0] = np.array([first]) if lo * lam[0] <= first <= hi * lam[0] else np.array([])
        cand[-1] = np.array([last]) if lo * lam[-1] <= last <= hi * lam[-1] else np.array([])
        if any(c.size == 0 for c in cand):
            continue
        cost = {v: 0.0 for v in cand[0]}
        back = [dict()]
        for j in range(1, len(lam)):
            new, b = {}, {}
            for v in cand[j]:
                for step in (unit, 2 * unit):
                    p = v - step
                    if p in cost:
                        cst = cost[p] + (v / lam[j] - mid) ** 2
                        if v not in new or cst < new[v]:
                            new[v], b[v] = cst, p
            cost = new
            back.append(b)
            if not cost:
                break
        if last in cost and (best is None or cost[last] < best[0]):
            path = [last]
            for j in range(len(lam) - 1, 0, -1):
                path.append(back[j][path[-1]])
            best = (cost[last], np.array(path[::-1]))
    if best is None:
        raise ValueError("no banded rounding within the spread")
    return best[1]


def photon_row(lam) -> np.ndarray:
    r = rng.stream("gj_436_brannoch")
    e = np.zeros(N)
    # 5.5-10.5 A: rising X-ray continuum, ten digits.
    rise = loglog(lam[0:6], [(lam[0], PINNED[0]), (lam[5], PINNED[5])]) * scatter(r, 6, 0.03)
    e[0:6] = np.maximum.accumulate(round_sig_array(rise, 10))
    # 11.5-99.5 A: coronal lines and continuum with scatter.
    x = lam[6:95]
    cont = loglog(x, [(11.5, 1.5e6), (18.5, 2.1e6), (30.0, 1.8e6), (45.0, 1.3e6),
                      (70.0, 9.0e5), (99.5, 5.0e5)]) * scatter(r, x.size, 0.08)
    e[6:95] = np.clip(cont, 3.1e5, 2.7e6)
    # The three flat-energy bands.
    for a, b in BANDS:
        e[a:b + 1] = banded(lam[a:b + 1], PINNED[a], PINNED[b], 1e5, 0.0058)
    # The exactly proportional band after the drop at 400.4995 A.
    c = PINNED[PROPORTIONAL[0]] / lam[PROPORTIONAL[0]]
    e[PROPORTIONAL[0]:PROPORTIONAL[1] + 1] = round_decimals(c * lam[PROPORTIONAL[0]:PROPORTIONAL[1] + 1], 4)
    # 461.5-911.5 A: never decreasing towards the Lyman edge, three digits.
    x = lam[456:907]
    rising = loglog(x, [(461.4995, 1.0e6), (700.0, 2.0e6), (850.0, 3.4e6), (911.4995, 4.98e6)])
    e[456:907] = np.maximum.accumulate(round_sig_array(rising * scatter(r, x.size, 0.01), 3))
    e[456:907] = np.minimum(e[456:907], PINNED[906])
    for j, v in PINNED.items():
        e[j] = v

    # Scale the free columns below 100 A so that the whole table gives TOTAL.
    free = [j for j in range(7, 95) if j not in PINNED]

    def build(k):
        out = e.copy()
        for j in free:
            v = min(max(e[j] * k, 2.9e5), 2.83e6)
            out[j] = round_sig_array([v], 3 if j in THREE_DIGIT else 10)[0]
        return out

    k = tune(lambda k: integral(lam, build(k)), TOTAL, 4)
    return build(k)


LAMBDA = wavelengths()
E_Q = photon_row(LAMBDA)


def headers():
    return [st.header(__name__, "GJ 436 photon spectrum at 1 au: wavelength in A, photons s-1 cm-2 A-1.", LAMBDA, E_Q)]


E, F = st.getters(__name__)
CONSTRAINTS = [
    {"kind": "shape", "get": E, "value": [2, N]},
    {"kind": "equal", "get": E, "at": "0, :", "value": LAMBDA.tolist()},
    {"kind": "order", "get": E, "at": "0, :", "value": "strictly_ascending"},
    {"kind": "steps", "get": E, "at": "0, :", "min": 0.9999, "max": 1.0002},
    {"kind": "finite", "get": E},
    {"kind": "range", "get": E, "at": "1, :", "min": 1e-300},
] + st.printed_at(E, PINNED) + [
    {"kind": "extremes", "get": E, "at": "1, :", "min": 85151.36068, "max": 44300000.0},
    {"kind": "order", "get": E, "at": "1, 0:6", "value": "strictly_ascending"},
    {"kind": "extremes", "get": E, "at": "1, 6:95", "min": 288631.1506, "max": 2840000.0},
    {"kind": "sig_digits", "get": E, "at": f"1, {THREE_DIGIT}", "max": 3},
    {"kind": "sig_digits", "get": E, "at": f"1, {[j for j in range(6, 95) if j not in THREE_DIGIT]}",
     "min": 8, "max": 10},
    {"kind": "sig_digits", "get": E, "at": "1, 95:395", "max": 3},
    {"kind": "sig_digits", "get": E, "at": "1, 456:907", "max": 3},
    {"kind": "order", "get": E, "at": "1, 456:907", "value": "ascending"},
    {"kind": "ratio_spread", "get": E, "at": ":, 396:456", "max": 1e-9},
    {"kind": "trapezoid", "get": F, "value": TOTAL, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [95, 394], "of": {}, "value": 0.87, "sig": 2},
    {"kind": "conversion_differs", "get": E, "what": "grouping", "min": 0.25, "max": 0.45},
] + [
    c for a, b in BANDS for c in (
        {"kind": "order", "get": E, "at": f"1, {a}:{b + 1}", "value": "strictly_ascending"},
        {"kind": "steps", "get": E, "at": f"1, {a}:{b + 1}", "values": [1e5, 2e5]},
        {"kind": "ratio_spread", "get": E, "at": f":, {a}:{b + 1}", "max": 0.006},
    )
]
