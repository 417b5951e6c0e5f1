"""Cooling-rate approximation: operation order inside the table's range."""
import numpy as np

from quorel.math import interp1d_log10xy
from quorel.thermodynamics import cooling_rate_approximation as cra


def test_approximation_order_is_N_A_times_Lambda_then_N_e():
    # Inside the table the result is (N_A * Lambda) * N_e with Lambda the
    # log-log interpolation itself, to the last bit; outside it is 0.
    rng = np.random.default_rng(12)
    table = np.array([np.logspace(4.0, 8.0, 189), 10.0 ** rng.uniform(-24.0, -21.0, 189)])
    T = 10.0 ** rng.uniform(3.9, 8.1, 500)
    N_e, N_A = 10.0 ** rng.uniform(0.0, 12.0, 500), 10.0 ** rng.uniform(-3.0, 6.0, 500)
    L = cra.L_X(Lambda_vs_T=table, T_X=T, N_e_X=N_e, N_A_X=N_A)
    Lam = interp1d_log10xy.f_X(table[0], table[1], T)
    inside = (T >= table[0, 0]) & (T <= table[0, -1])
    assert inside.any() and (~inside).any()
    assert np.array_equal(L[inside], (N_A[inside] * Lam[inside]) * N_e[inside])
    assert not np.array_equal(L[inside], (N_A[inside] * N_e[inside]) * Lam[inside])
    assert (L[~inside] == 0.0).all()
