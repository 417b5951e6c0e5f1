"""Photon spectrum of KELT-9 at 1 au by Brannoch, 306 to 10286 A (1000
columns).

Printed: the grid (306 + 10 k A with 923.4 A between 916 and 926 A) and the
telling columns. Modelled, to six significant digits:
- 326-626 A, the steep Wien tail of the hot photosphere: the logarithmic
  step between neighbours falls off linearly from the printed first steps,
  crossing log10(2.5) at 496 A, so that the rise meets 852763.50013 at
  626 A;
- 636-906 A, the Lyman continuum: the rise flattens towards the Lyman edge,
  its logarithmic steps again falling off exponentially, with the fall-off
  chosen so that 306-912 A carries 4.58 erg cm-2 s-1;
- 936-10286 A: the line-blanketed ultraviolet, the Balmer jump at 3646 A,
  the peak at 4036 A and the Paschen side, with hydrogen lines; the
  ultraviolet and the visible are scaled (the visible around its peak) so
  that 1000-3000 A and the whole table carry their figures.
"""
from __future__ import annotations

import math
from functools import lru_cache

import numpy as np

from tables import rng
from tables.samplers import spectrum as st

NAME = "kelt_9_brannoch"
N = 1000

WAVELENGTHS = [306.0 + 10 * k for k in range(62)] + [923.4] + [306.0 + 10 * k for k in range(62, 999)]
assert len(WAVELENGTHS) == N and WAVELENGTHS[-1] == 10286.0

PRINTED = {0: 2.76525e-08, 1: 2.26776e-07, 2: 1.41961e-06, 32: 852763.50013, 33: 1.3557e6,
           60: 3.83008e9, 61: 7.93364e9, 62: 1.80592e10, 63: 2.33568e10, 66: 8.32159e10,
           67: 7.58398e10, 374: 4.10906e15, 999: 7.41808e14}
MAXIMUM = 374

BELOW_912 = "4.58"
FROM_1000_TO_3000 = "1.61e7"
TOTAL = "6.19e7"

# log10 photon irradiance from 966 A on (the continuum envelope).
NODES = [(966, 10.88), (1000, 11.3), (1100, 12.5), (1200, 13.8), (1300, 14.4), (1500, 14.78), (2000, 15.0),
         (2500, 15.1), (3000, 15.15), (3640, 15.2), (3660, 15.42), (3700, 15.5), (3850, 15.58),
         (4036, 15.6137), (4500, 15.55), (5000, 15.47), (6000, 15.36), (7000, 15.24),
         (8000, 15.12), (9000, 15.0), (10286, 14.8703)]
# Absorption lines (A, half-width, log10 depth) of hydrogen and the metals.
LINES = [(1026, 5, -0.3), (1216, 10, -0.35), (1550, 5, -0.1), (1670, 5, -0.08), (2800, 5, -0.1),
         (3836, 5, -0.2), (3890, 5, -0.25), (3970, 5, -0.3), (4102, 5, -0.35), (4341, 5, -0.3),
         (4861, 5, -0.25), (6563, 5, -0.2), (8600, 5, -0.05), (8750, 5, -0.07), (9015, 5, -0.08),
         (9546, 5, -0.09), (10049, 5, -0.1)]


def _steps(first, count, total, tau):
    """count logarithmic steps c + (first - c) e^(-(k - 1)/tau), k = 1..count,
    summing to total (c solved)."""
    e = [math.exp(-(k - 1) / tau) for k in range(1, count + 1)]
    c = (total - first * sum(e)) / (count - sum(e))
    return [c + (first - c) * x for x in e]


# Wien tail, 326 to 626 A: logarithmic steps falling linearly from 0.45 to
# just above log10(2.5) at the step into 496 A, then linearly on to what the
# printed value at 626 A leaves (the factor stays below 2.5 from 496 A on).
_STEP_AT_496 = 0.3985


def _wien_steps():
    head = [0.45 + (_STEP_AT_496 - 0.45) * k / 16 for k in range(17)]  # 326->336 ... 486->496
    rest = math.log10(PRINTED[32]) - math.log10(PRINTED[2]) - sum(head)
    # 13 steps from 0.397 falling linearly to x: 13 (0.397 + x) / 2 = rest
    x = 2 * rest / 13 - 0.397
    return head + [0.397 + (x - 0.397) * k / 12 for k in range(13)]


def rise(tau_lyc):
    """log10 of row 1 in columns 0-60 (anchors exact)."""
    y = [math.log10(PRINTED[0]), math.log10(PRINTED[1]), math.log10(PRINTED[2])]
    for s in _wien_steps():
        y.append(y[-1] + s)
    y[32] = math.log10(PRINTED[32])
    y.append(math.log10(PRINTED[33]))
    for s in _steps(0.19, 27, math.log10(PRINTED[60]) - y[33], tau_lyc):
        y.append(y[-1] + s)
    y[60] = math.log10(PRINTED[60])
    return y


def rise_values(tau_lyc):
    y = rise(tau_lyc)
    return [PRINTED[j] if j in PRINTED else st.round_sig(10.0 ** y[j], 6) for j in range(61)]


def shape(r):
    out = {}
    for j in range(68, N):
        if j in PRINTED:
            continue
        w = WAVELENGTHS[j]
        y = st.log_interp(w, NODES) - abs(r.gauss(0.0, 0.02 if w > 3000 else 0.04))
        y = st.add_features(y, w, LINES)
        out[j] = y
    return out


@lru_cache(maxsize=None)
def table():
    r = rng.stream(NAME)
    row = [PRINTED.get(j) for j in range(N)]
    grid = np.array(WAVELENGTHS)

    # Lyman continuum: the fall-off that gives 306-912 A its figure.
    def apply_lyc(t):
        row[:61] = rise_values(t)

    st.solve_scale(apply_lyc, lambda: st.integral_erg(grid[:63], np.array(row[:63]), 306, 912),
                   float(BELOW_912), 0.5, 200.0)

    # 936 and 946 A between the printed 926 and 956 A, rising.
    a, b = math.log10(PRINTED[63]), math.log10(PRINTED[66])
    row[64] = st.round_sig(10.0 ** (a + 0.4 * (b - a)), 6)
    row[65] = st.round_sig(10.0 ** (a + 0.75 * (b - a)), 6)

    sh = shape(r)
    uv = [j for j in sh if WAVELENGTHS[j] <= 3010]
    vis = [j for j in sh if WAVELENGTHS[j] > 3010]
    peak = WAVELENGTHS[MAXIMUM]

    def set_uv(s):
        for j in uv:
            row[j] = st.round_sig(10.0 ** sh[j] * s, 6)

    def set_vis(s):
        # scaled fully from 1500 A away from the peak, not at the peak
        for j in vis:
            g = min(1.0, abs(WAVELENGTHS[j] - peak) / 1500.0)
            row[j] = st.round_sig(10.0 ** sh[j] * s ** g, 6)

    st.scale_in_turn([(set_uv, st.band_measure(grid, row, 1000, 3000), float(FROM_1000_TO_3000)),
                      (set_vis, st.band_measure(grid, row, 306, 10286), float(TOTAL))])
    if max(row[j] for j in vis) >= PRINTED[MAXIMUM]:
        raise ValueError(f"{NAME}: the continuum reaches the maximum")
    return list(WAVELENGTHS), [float(x) for x in row]


GET_E, GET_F = st.getters(NAME)


def _constraints():
    out = [
        *st.frame(GET_E, GET_F, N, WAVELENGTHS),
        {"kind": "steps", "get": GET_E, "at": "0, :", "values": [10.0, 923.4 - 916.0, 926.0 - 923.4]},
        {"kind": "whole", "get": GET_E, "at": "0, :62"},
        {"kind": "whole", "get": GET_E, "at": "0, 63:"},
        *st.positive(GET_E),
        {"kind": "extremes", "get": GET_E, "at": "1, :", "min": PRINTED[0], "max": PRINTED[MAXIMUM]},
    ]
    out += st.printed_at(GET_E, PRINTED)
    out += [
        # The monotonic rise over the first 67 columns, its neighbour factors
        # largest at the start and below 2.5 from 496 A on.
        {"kind": "order", "get": GET_E, "at": "1, 0:67", "value": "strictly_ascending"},
        {"kind": "neighbour_ratio", "get": GET_E, "at": "1, 0:67", "signed": True, "where": 0},
        {"kind": "neighbour_ratio", "get": GET_E, "at": "1, 19:67", "signed": True, "max": 2.5, "strict": True},
        {"kind": "places", "where": "peaks", "get": GET_E, "at": "1, :", "factor": 3.0, "count": 0},
        {"kind": "places", "where": "dips", "get": GET_E, "at": "1, :", "factor": 1.0 / 3.0, "count": 0},
        {"kind": "sig_digits", "get": GET_E, "at": "1, 33:", "max": 6},
        st.band(GET_F, BELOW_912, hi=912),
        st.band(GET_F, FROM_1000_TO_3000, lo=1000, hi=3000),
        st.band(GET_F, TOTAL),
    ]
    return out


CONSTRAINTS = _constraints()


def headers():
    return st.star_headers(NAME, "Photon spectrum of KELT-9 at 1 au by Brannoch: wavelength in A, then\n"
                           "spectral photon irradiance in photons s-1 cm-2 A-1, column by column.",
                           table)
