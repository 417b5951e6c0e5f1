"""The NLTE steady state of one element by repeated implicit time steps.

One implicit step of a size that the rates allow keeps the population sum to
rounding; many such steps reach the steady state, where every term's inflow
balances its outflow. The step operator is built once, the steps repeated until
the residual below is small, and the populations renormalised at the end."""
import numpy as np

from quorel.population import balance_equation as be


def residual(Q_KK, p_K):
    """Largest imbalance of a term: |net flow| over outflow, max over terms with outflow."""
    out = -np.diag(Q_KK) * p_K
    net = np.abs(Q_KK @ p_K)
    has = out > 0
    return float((net[has] / out[has]).max()) if has.any() else 0.0


def steady_state(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, rate_times_step=1e11, tol=1e-10, max_steps=100_000):
    """Steps the balance equation from n_ZK until the residual is below tol.

    The step is rate_times_step over the largest rate. Returns the populations
    shaped like n_ZK, renormalised to their initial sum, the residual and the
    number of steps taken."""
    S = be.S_KK(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK)
    Q = be.Q_KK(S)
    P = be.P_KK(Q, rate_times_step / S.max())
    p = be.p_K(n_ZK)
    total = p.sum()
    steps, r = 0, residual(Q, p)
    while r > tol and steps < max_steps:
        p = be.p_t_plus_Delta_t_K(p, P)
        steps += 1
        if steps % 10 == 0:
            r = residual(Q, p)
    p *= total / p.sum()
    r = residual(Q, p)
    bounds = np.cumsum([0] + [len(n) for n in n_ZK])
    return [p[a:b] for a, b in zip(bounds[:-1], bounds[1:])], r, steps
