"""The NLTE steady state of one element by implicit time steps that grow.

One implicit (backward Euler) step p -> (I - Delta_t Q)^-1 p damps every
relaxation mode of rate lam by 1 / (1 + Delta_t lam) and keeps the steady
state, so a step far longer than the slowest relaxation time lands on it. The
step starts at Delta_t x largest rate = 1e6 and grows by a factor 1e4 per
step: a handful of steps, whatever the spread of the rates. Such long steps no
longer keep the population sum (docs/caveats.md shows the drift), so after every
step each group of terms linked by rates is renormalised to its own initial
sum, which exact steps keep (an element whose last stage neither ionizes nor
recombines holds two groups: one renormalisation of the whole would move
population between them).

A point has converged when the residual is at most tol and the last step
moved no population by more than tol of itself. The residual of a term is
|net flow| / max(outflow, inflow); terms with no flow at all (no population
and no rate in, or a stage cut off from the others) are skipped, and a NaN or
infinite residual counts as not converged. The residual alone is not enough:
in a stiff system a slow exchange (between stages, say) can be far from its
balance while every term's fast flows balance to 1e-11.

`steady_state_X` steps every spatial point at once with the `_XZK` form of
the balance equation; `steady_state` is the one-point case."""
import numpy as np

from quorel.population import balance_equation as be


def generator(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK):
    """Q (column i: the flows out of term i) of one point."""
    return be.Q_KK(be.S_KK(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK))


def residual(Q_KK, p_K):
    """Largest |net flow| / max(outflow, inflow) over the terms with any flow;
    inf when a population or a flow is not finite. The sums are NumPy's own,
    not BLAS's, so that the result does not depend on a thread count."""
    flows = Q_KK * p_K                      # flows[i, j]: from term j into term i
    out = -np.diag(flows)
    net = np.abs(flows.sum(axis=1))
    np.fill_diagonal(flows, 0.0)
    inflow = flows.sum(axis=1)
    scale = np.maximum(out, inflow)
    if not (np.isfinite(net).all() and np.isfinite(scale).all()):
        return np.inf
    has = scale > 0
    return float((net[has] / scale[has]).max()) if has.any() else 0.0


def groups(Q_KK):
    """Label of each term's group: the terms linked to it by rates, in or out,
    directly or through others (the group's first term). No flow leaves a
    group, so each keeps its sum."""
    linked = (Q_KK != 0) | (Q_KK.T != 0)
    label = np.full(len(Q_KK), -1)
    for first in range(len(Q_KK)):
        if label[first] < 0:
            label[first], todo = first, [first]
            while todo:
                new = np.flatnonzero(linked[todo.pop()] & (label < 0))
                label[new] = first
                todo += new.tolist()
    return label


def _split(p_K, lengths):
    bounds = np.cumsum([0, *lengths])
    return [p_K[a:b].copy() for a, b in zip(bounds[:-1], bounds[1:])]


def steady_state_X(n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, tol=1e-10, start=1e6, growth=1e4, max_steps=40):
    """Steps every point from n_XZK until each point has converged.

    The first step is start over the largest rate of all points, each next one
    growth times longer; a point leaves the loop once converged. A step that
    gives a population that is not finite, or a sum that is not positive, is
    undone and the step shrunk back by growth. Returns the populations shaped
    like n_XZK, each group of linked terms renormalised to its initial sum,
    the residual of each point and the number of steps taken."""
    X = len(n_XZK)
    lengths = [[len(n) for n in n_ZK] for n_ZK in n_XZK]
    p = [be.p_K(n_ZK) for n_ZK in n_XZK]
    Q = [generator(R_ij_XZKK[x], R_ji_XZKK[x], R_ik_XZK[x], R_ki_XZK[x]) for x in range(X)]
    group_K = [groups(Q_KK) for Q_KK in Q]
    totals = [np.bincount(g, p_K, len(p_K)) for g, p_K in zip(group_K, p)]
    r = np.array([residual(Q[x], p[x]) for x in range(X)])
    moved = np.full(X, np.inf)
    largest = max((float(np.max(-np.diag(Q_KK))) for Q_KK in Q if Q_KK.size), default=0.0)
    Delta_t = start / largest if largest > 0 else 1.0
    steps, grow = 0, True
    while steps < max_steps:
        todo = [x for x in range(X) if not (r[x] <= tol and moved[x] <= tol)]
        if not todo:
            break
        stepped = be.n_t_plus_Delta_t_XZK(
            np.zeros(len(todo)), [_split(p[x], lengths[x]) for x in todo],
            [R_ij_XZKK[x] for x in todo], [R_ji_XZKK[x] for x in todo],
            [R_ik_XZK[x] for x in todo], [R_ki_XZK[x] for x in todo], Delta_t)
        steps += 1
        bad = False
        for x, n_ZK in zip(todo, stepped):
            p_K, g = be.p_K(n_ZK), group_K[x]
            s = np.bincount(g, p_K, len(p_K))
            held = totals[x] > 0
            if not (np.isfinite(p_K).all() and (s[held] > 0).all()):
                bad = True
                continue
            scale = np.ones_like(s)
            scale[held] = totals[x][held] / s[held]
            p_K *= scale[g]
            moved[x] = float(np.max(np.abs(p_K - p[x]) / np.maximum(p_K, 1e-300), initial=0.0))
            p[x] = p_K
            r[x] = residual(Q[x], p[x])
        if bad:
            Delta_t /= growth
            grow = False
        elif grow:
            Delta_t *= growth
    return [_split(p[x], lengths[x]) for x in range(X)], r, steps


def steady_state(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, **options):
    """steady_state_X for one point: (populations shaped like n_ZK, residual, steps)."""
    (n,), (r,), steps = steady_state_X([n_ZK], [R_ij_ZKK], [R_ji_ZKK], [R_ik_ZK], [R_ki_ZK], **options)
    return n, float(r), steps
