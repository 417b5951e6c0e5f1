"""Plain-float reference computations for the transition tests.

Each follows the documented order of operations with Python floats (whose
exp, pow and log10 are the C library's) and the library's log-log
interpolation. The rates that take no exponential or logarithm of their own
match them to the last bit; the module's exp and log10 are the vector
library's, and its photoionization integrand raises 10 once to the sum of
the two look-ups' logarithms (where the reference raises each and
multiplies), so those rates agree with these to a few ulps (close below).
"""
import math

import numpy as np
import pytest

from quorel.math import interp1d_log10xy

K_B = 8.617333262e-5


def outside(X, x):
    """The range test of the log-log interpolation, on the logarithms."""
    lX = [math.log10(v) for v in X]
    lx = math.log10(x)
    return len(X) < 2 or lx < lX[0] or lx > lX[-1]


def loglog(X, Y, x):
    """The library's own log-log interpolation, which the rates must reproduce."""
    return interp1d_log10xy.f(np.asarray(X, dtype=float), np.asarray(Y, dtype=float), x)


def loglog_or_zero(X, Y, x):
    return 0.0 if outside(X, x) else loglog(X, Y, x)


def linspaced(N, low, high):
    """Eigen's LinSpaced(N, low, high) for doubles."""
    if N == 1:
        return [high]
    size1 = N - 1
    step = (high - low) / size1
    if abs(high) < abs(low):
        return [low if i == 0 else high - (size1 - i) * step for i in range(N)]
    return [high if i == size1 else low + i * step for i in range(N)]


def trapezoid_dx(y, dx):
    s = 0.0
    for i in range(len(y) - 1):
        s = ((y[i + 1] + y[i]) * 0.5) * dx + s
    return s


def trapezoid(y, x):
    s = 0.0
    for i in range(len(y) - 1):
        s = ((y[i + 1] + y[i]) * 0.5) * (x[i + 1] - x[i]) + s
    return s


def upsilon(table, T):
    n = table.shape[1]
    if n == 0:
        return 1.0
    if T < table[0, 0]:
        return float(table[1, 0])
    if T >= table[0, n - 1]:
        return float(table[1, n - 1])
    return loglog(list(table[0]), list(table[1]), T)


def excitation(T, N_e, g_i, E_ij, table):
    return math.exp(-E_ij / (T * K_B)) * ((math.pow(T, -0.5) * (N_e * 8.62913210858377e-6)) / g_i) * upsilon(table, T)


def deexcitation(T, R_ij, g_i, g_j, E_ij):
    return ((math.exp(E_ij / (T * K_B)) * R_ij) * g_i) / g_j


def ionization(sigma, f, v_ij, N_e):
    if sigma.shape[1] == 0 or f.shape[1] == 0:
        return 0.0
    N = max(sigma.shape[1], f.shape[1])
    v_hi = min(max(f[0]), max(sigma[0]))
    if v_ij >= v_hi:
        return 0.0
    v = linspaced(N, v_ij, v_hi)
    y = [(vk * loglog_or_zero(list(sigma[0]), list(sigma[1]), vk)) * loglog_or_zero(list(f[0]), list(f[1]), vk)
         for vk in v]
    return trapezoid(y, v) * (N_e * 100000.0)


def photoexcitation(g_i, g_j, E_ij, A_ji, spectrum, tau):
    if E_ij <= 0.0:
        return 0.0
    lam = 1239.84197596064 / E_ij
    F = loglog_or_zero(list(spectrum[0]), list(spectrum[1]), lam)
    return ((math.pow(lam, 5.0) * ((A_ji * 6.681326651529935e-22 * g_j) / g_i)) * F) * math.exp(-tau)


def photoionization(sigma, spectrum, tau):
    c = 2.99792458e17
    N = sigma.shape[1]
    if N == 0 or spectrum.shape[1] == 0:
        return 0.0
    nu_spec = [c / lam for lam in spectrum[0]]
    nu_lo = max(min(nu_spec), min(sigma[0]))
    nu_hi = min(max(nu_spec), max(sigma[0]))
    if nu_lo > nu_hi:
        return 0.0
    X, Y = list(sigma[0]), list(sigma[1])
    down = sum(b < a for a, b in zip(X, X[1:]))
    up = sum(b > a for a, b in zip(X, X[1:]))
    if down > up or (down == up and X[0] > X[-1]):
        X, Y = X[::-1], Y[::-1]
    if not any(math.isnan(x) for x in X):  # columns in ascending order, ties in reading order
        order = sorted(range(N), key=lambda k: X[k])
        X, Y = [X[k] for k in order], [Y[k] for k in order]
    nu = linspaced(N, nu_lo, nu_hi)
    y = []
    for v in nu:
        F_nu = loglog_or_zero(list(spectrum[0]), list(spectrum[1]), c / v) * (c / math.pow(v, 2.0))
        y.append(((loglog_or_zero(X, Y, v) * 1.5091901796421518e29) * F_nu) / v)
    if N < 2:
        return 0.0 * math.exp(-tau)
    return trapezoid_dx(y, (nu_hi - nu_lo) / (N - 1)) * math.exp(-tau)


def spontaneous(f_ij, g_i, g_j, E_ij):
    # 43391988.531763464 is constants::spontaneous_emission_factor of
    # include/quorel/constants.hpp, the literal the rate was fixed with.
    return math.pow(E_ij, 2.0) * ((f_ij * 43391988.531763464 * g_i) / g_j)


def close(rate, expected, rel=1e-14):
    """The module's rate against the reference's, to a few ulps."""
    return rate == pytest.approx(expected, rel=rel, abs=0.0)

