"""The NLTE steady state of one element by implicit time steps that grow.

One implicit (backward Euler) step p -> (I - Delta_t Q)^-1 p damps every
relaxation mode of rate lam by 1 / (1 + Delta_t lam) and keeps the steady
state, so a step far longer than the slowest relaxation time lands on it.
Each point's step starts at 1e6 over its own largest rate (rounded down to a
power of ten, so that points of one decade share their balance calls) and
grows by a factor 1e4 per step, up to 1e23 over that rate: a handful of
steps, whatever the spread of the rates, and a point's steps depend on its
own rates alone. Such long steps no longer keep the population sum
(docs/caveats.md shows the drift), so after every step each group of terms
linked by rates is renormalised to its own initial sum, which exact steps
keep (an element whose last stage neither ionizes nor recombines holds two
groups: one renormalisation of the whole would move population between
them). Before that, four sweeps of local balance give the small populations
the digits that a long step's nearly singular solve leaves them without
(`balanced_X`). A step that stands still above tol (the rounding floor of a
step that long) makes the point's next steps shorter.

A point has converged when the residual is at most tol and the last step
moved no population by more than tol of itself. The residual of a term is
|net flow| / max(outflow, inflow); terms with no flow at all (no population
and no rate in, or a stage cut off from the others) are skipped, and a NaN or
infinite residual counts as not converged. The residual alone is not enough:
in a stiff system a slow exchange (between stages, say) can be far from its
balance while every term's fast flows balance to 1e-11.

`steady_state_X` steps every spatial point at once with the `_XZK` form of
the balance equation, the residuals and renormalisations of all points
together; `steady_state` is the one-point case.

    python3 examples/steady_state.py

shows the recipe on a chain of three terms whose steady state is known."""
import numpy as np

from quorel.population import balance_equation as be


def generator(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK):
    """Q (column i: the flows out of term i) of one point."""
    return be.Q_KK(be.S_KK(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK))


def residual_X(Q_XKK, p_XK):
    """Largest |net flow| / max(outflow, inflow) over the terms with any flow,
    at every point; inf where a population or a flow is not finite. The sums
    are NumPy's own (einsum), not BLAS's, so that the result does not depend
    on a thread count."""
    net = np.einsum("xij,xj->xi", Q_XKK, p_XK)      # flows into term i less the flows out
    out = -np.diagonal(Q_XKK, axis1=1, axis2=2) * p_XK
    scale = np.maximum(out, net + out)               # net + out is the inflow
    net = np.abs(net)
    finite = np.isfinite(net).all(axis=1) & np.isfinite(scale).all(axis=1)
    with np.errstate(divide="ignore", invalid="ignore"):
        ratio = np.where(scale > 0, net / scale, 0.0)
    return np.where(finite, ratio.max(axis=1, initial=0.0), np.inf)


def balanced_X(Q_XKK, p_XK):
    """One sweep of local balance at every point: each term with any outflow
    takes the population at which its outflow meets its inflow from the
    others, n_i = sum_j!=i Q_ij n_j / -Q_ii; the others keep theirs. A long
    implicit step solves a nearly singular system, so it gives each
    population to the rounding of the largest ones only; a term holding
    1e-17 of its group may be off by 1e-9 of itself, and no longer step
    brings its residual under tol. Its inflow, though, comes from the large
    populations and carries their digits, so the sweep gives it its own. At
    the steady state the sweep changes nothing, and it never makes a
    population negative."""
    d = -np.diagonal(Q_XKK, axis1=1, axis2=2)
    inflow = np.einsum("xij,xj->xi", Q_XKK, p_XK) + d * p_XK
    with np.errstate(divide="ignore", invalid="ignore"):
        return np.where(d > 0, inflow / d, p_XK)


def residual(Q_KK, p_K):
    """residual_X of one point."""
    return float(residual_X(Q_KK[None], np.asarray(p_K)[None])[0])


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


def groups_X(Q_XKK):
    """groups of every point, found once for each pattern of links: the
    points of one element share theirs unless a rate is 0 at some of them."""
    linked = (Q_XKK != 0) | (Q_XKK.transpose(0, 2, 1) != 0)
    found, label = {}, np.empty(Q_XKK.shape[:2], int)
    for x, pattern in enumerate(np.packbits(linked.reshape(len(Q_XKK), -1), axis=1)):
        key = pattern.tobytes()
        if key not in found:
            found[key] = groups(Q_XKK[x])
        label[x] = found[key]
    return label


def _split(p_K, bounds):
    """The stages of p_K: views of it."""
    return [p_K[a:b] for a, b in zip(bounds[:-1], bounds[1:])]


def first_steps(largest_X, start):
    """Each point's first step: start over the point's largest rate, rounded
    down to a power of ten, so that points whose largest rates share a
    decade take the same steps (and one balance call) while each point's
    steps follow its own rates alone. 1 s for a point without any rate."""
    with np.errstate(divide="ignore"):
        e = np.floor(np.log10(start / largest_X))
    return np.where(largest_X > 0, 10.0 ** np.where(largest_X > 0, e, 0.0), 1.0)


def steady_state_X(n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, tol=1e-10, start=1e6, growth=1e4,
                   ceiling=1e23, sweeps=4, max_steps=40):
    """Steps every point from n_XZK until each point has converged.

    The points share the stages and terms of one element. Each point's
    first step is start over its own largest rate (first_steps), each next
    one growth times longer, up to ceiling over that rate: there the
    slowest exchanges of a stiff element (its ionization balance at low
    density, 1e-19 of its fastest line) relax by orders of magnitude per
    step, while the solve still resolves them (a step of 1e26 over the
    largest rate leaves residuals of 1e-7 that no further step removes). A
    point leaves the loop once converged. A point whose step gives a
    population that is not finite, or a group sum that is not positive,
    keeps its populations, and its next step is shrunk back by growth and
    grows no more. Returns the populations shaped like n_XZK, each group of
    linked terms renormalised to its initial sum, the residual of each point
    and the number of steps taken. A point's result depends on its own
    populations and rates only, never on the other points of the call."""
    X = len(n_XZK)
    lengths = [len(n) for n in n_XZK[0]] if X else []
    if any([len(n) for n in n_ZK] != lengths for n_ZK in n_XZK):
        raise ValueError("the points of n_XZK differ in their stages or terms")
    bounds = np.cumsum([0, *lengths])
    K = int(bounds[-1])
    p = np.array([be.p_K(n_ZK) for n_ZK in n_XZK]).reshape(X, K)
    Q = np.array([generator(R_ij_XZKK[x], R_ji_XZKK[x], R_ik_XZK[x], R_ki_XZK[x]) for x in range(X)]).reshape(X, K, K)
    # Each point's group labels, offset so that one bincount sums every
    # group of every point.
    label = groups_X(Q) + K * np.arange(X)[:, None] if X else np.zeros((0, K), int)
    totals = np.bincount(label.ravel(), p.ravel(), X * K).reshape(X, K)
    r = residual_X(Q, p)
    moved = np.full(X, np.inf)
    largest = np.max(-np.diagonal(Q, axis1=1, axis2=2), axis=1, initial=0.0)
    Delta_t = first_steps(largest, start)
    longest = np.where(largest > 0, ceiling / np.where(largest > 0, largest, 1.0), np.inf)
    grow = np.ones(X, bool)
    steps = 0
    while steps < max_steps:
        todo = np.flatnonzero(~((r <= tol) & (moved <= tol)))
        if not len(todo):
            break
        q = np.empty((len(todo), K))
        for step in np.unique(Delta_t[todo]):
            at = np.flatnonzero(Delta_t[todo] == step)
            stepped = be.n_t_plus_Delta_t_XZK(
                np.zeros(len(at)), [_split(p[x], bounds) for x in todo[at]],
                [R_ij_XZKK[x] for x in todo[at]], [R_ji_XZKK[x] for x in todo[at]],
                [R_ik_XZK[x] for x in todo[at]], [R_ki_XZK[x] for x in todo[at]], float(step))
            q[at] = np.array([np.concatenate(n_ZK) for n_ZK in stepped]).reshape(len(at), K)
        steps += 1
        Q_todo = Q if len(todo) == X else Q[todo]
        for _ in range(sweeps):
            q = balanced_X(Q_todo, q)
        g = label[todo] - K * todo[:, None]
        s = np.bincount((g + K * np.arange(len(todo))[:, None]).ravel(), q.ravel(), len(todo) * K).reshape(-1, K)
        held = totals[todo] > 0
        good = np.isfinite(q).all(axis=1) & ((s > 0) | ~held).all(axis=1)
        with np.errstate(divide="ignore", invalid="ignore"):
            scale = np.where(held, totals[todo] / s, 1.0)
        q *= np.take_along_axis(scale, g, axis=1)
        keep = todo[good]
        moved[keep] = np.max(np.abs(q[good] - p[keep]) / np.maximum(q[good], 1e-300), axis=1, initial=0.0)
        p[keep] = q[good]
        r[keep] = residual_X(Q_todo, q)[good]
        # A point whose step gave no finite populations, or that stands still
        # above tol (the rounding floor of a step that long), steps shorter.
        failed = np.concatenate([todo[~good], keep[(moved[keep] <= tol) & ~(r[keep] <= tol)]])
        Delta_t[failed] /= growth
        grow[failed] = False
        longer = keep[grow[keep] & (Delta_t[keep] * growth <= longest[keep])]
        Delta_t[longer] *= growth
    return [_split(p[x].copy(), bounds) for x in range(X)], r, steps


def steady_state(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, **options):
    """steady_state_X for one point: (populations shaped like n_ZK, residual, steps)."""
    (n,), (r,), steps = steady_state_X([n_ZK], [R_ij_ZKK], [R_ji_ZKK], [R_ik_ZK], [R_ki_ZK], **options)
    return n, float(r), steps


if __name__ == "__main__":
    # A chain of three terms, 0 <-> 1 <-> 2, whose steady state is known: each
    # pair in balance, n_1 / n_0 = 2 / 1 and n_2 / n_1 = 3 / 7. The same rates
    # scaled from 1e-3 to 1e9 s-1 take as many steps: the first step is set by
    # the largest rate and the steps grow from there.
    up, down = np.diag([2.0, 3.0], 1), np.diag([1.0, 7.0], -1)
    exact = np.cumprod([1.0, 2.0, 3.0 / 7.0])
    exact /= exact.sum()
    none = [np.empty(0)]
    print(f"three terms 0 <-> 1 <-> 2 from all in term 0; exact steady state {np.round(exact, 6).tolist()}")
    for scale in (1e-3, 1.0, 1e9):
        (n,), r, steps = steady_state([np.array([1.0, 0.0, 0.0])], [scale * up], [scale * down], none, none)
        print(f"rates x {scale:g}: {steps} steps, residual {r:.0e}, populations {np.round(n, 6).tolist()}, "
              f"largest error {np.abs(n - exact).max():.0e}")
