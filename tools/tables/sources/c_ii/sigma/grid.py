"""C II photoionization cross sections: the frequency grids of the tables
(clusters of close frequencies resolving the resonances, the geometric run
after a short head) and the resonance profile on a background, with the
digit and energy helpers of the record (`c_ii_sigma_vs_nu_K`)."""
from __future__ import annotations

import math

from tables import shapes
from tables.sources.c_ii.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization

H = P.H


def r6(x: float) -> float:
    return shapes.round_sig(x, 6)


def r3(x: float) -> float:
    return shapes.round_sig(x, 3)


def nu_of(ev: float) -> float:
    return ev / H


def ev_of(nu: float) -> float:
    return nu * H


# ------------------------------------------------------------------ helpers
def log_steps_descending(nu_hi, nu_lo, n, rng, fine=(4e-5, 2e-3), wide_max=0.3):
    """n frequencies from nu_hi down to nu_lo (both included), in clusters of
    close points (steps widening from the cluster's start) separated by
    single wider steps; strictly descending after rounding to six digits."""
    if n <= 2:
        return [nu_hi, nu_lo][:n]
    total = math.log(nu_hi / nu_lo)
    m = n - 1
    n_wide = min(m, max(1, math.ceil(total / wide_max), round(m / rng.uniform(8, 14))))
    wide_at = set(rng.sample(range(m), n_wide))
    steps, base, j = [], 0.0, 0
    for i in range(m):
        if i in wide_at:
            steps.append(None)
            base, j = math.exp(rng.uniform(math.log(fine[0]), math.log(fine[1]))), 0
        else:
            if base == 0.0:
                base = math.exp(rng.uniform(math.log(fine[0]), math.log(fine[1])))
            steps.append(base * 1.25 ** j * rng.uniform(0.8, 1.25))
            j += 1
    fixed = sum(x for x in steps if x is not None)
    n_fine = m - n_wide
    floor = 3e-5
    if fixed > 0.5 * total:
        # squeeze the fine steps towards the floor, never below it
        room = 0.5 * total - floor * n_fine
        if room <= 0:
            steps = [total / m if x is not None else None for x in steps]
        else:
            alpha = room / (fixed - floor * n_fine)
            steps = [floor + (x - floor) * alpha if x is not None else None for x in steps]
        fixed = sum(x for x in steps if x is not None)
    w = [rng.uniform(0.5, 1.5) for _ in range(n_wide)]
    wide = iter(x * (total - fixed) / sum(w) for x in w)
    steps = [next(wide) if x is None else x for x in steps]
    out, acc = [nu_hi], 0.0
    for x in steps[:-1]:
        acc += x
        out.append(r6(nu_hi * math.exp(-acc)))
    out.append(nu_lo)
    return out


def profile(nus, bg, rng, n_res, amp=(0.3, 20.0)):
    """Background times a sum of Lorentzian resonances, each centred on a
    grid point and about as wide as a few neighbouring steps."""
    idx = sorted(rng.sample(range(1, len(nus) - 1), min(n_res, max(0, len(nus) - 2))))
    sig = [bg(v) for v in nus]
    for c in idx:
        lo, hi = max(c - 2, 0), min(c + 2, len(nus) - 1)
        width = max(abs(nus[lo] - nus[hi]) / 3.0, nus[c] * 2e-5)
        A = math.exp(rng.uniform(math.log(amp[0]), math.log(amp[1])))
        for k in range(max(0, c - 30), min(len(nus), c + 31)):
            x = (nus[k] - nus[c]) / width
            sig[k] += photoionization.lorentz(x, bg(nus[k]) * A)
    return sig


def run_steps(span, rng, R_range=(22, 35), bounds=(0.047, 0.090), change=0.05, pin=None):
    """R ln-steps summing to span, each within `change` of the one before and
    inside bounds; R from R_range. With pin ("R", n) the run has n steps, with
    pin ("first", x) its first step is x, the run widening from x when x is
    the lower bound and narrowing from it when the upper."""
    if pin and pin[0] == "R":
        R_range = (pin[1], pin[1])
    for _ in range(2000):
        R = rng.randint(*R_range)
        q = rng.uniform(1 - change, 1 + change)
        if pin and pin[0] == "first":
            x, lo, hi = pin[1], 1.0, 1.0 + change
            if x == bounds[1]:
                lo, hi = 1.0 - change, 1.0
            total = lambda q: sum(x * q ** j for j in range(R))  # noqa: E731
            if not total(lo) <= span <= total(hi):
                continue
            for _ in range(60):
                q = 0.5 * (lo + hi)
                lo, hi = (q, hi) if total(q) < span else (lo, q)
            steps = [x * q ** j for j in range(R)]
            if min(steps) >= bounds[0] - 1e-12 and max(steps) <= bounds[1] + 1e-12:
                return steps
            continue
        s1 = span / sum(q ** j for j in range(R))
        steps = [s1 * q ** j for j in range(R)]
        if min(steps) >= bounds[0] * 1.02 and max(steps) <= bounds[1] * 0.98:
            return steps
    raise ValueError(f"no run fits a span of {span}")


def descend(nu, steps):
    out = []
    for s in steps:
        nu = nu * math.exp(-s)
        out.append(r6(nu))
    return out


def sub_grid(nu_hi, nu_lo, n, rng, end_cluster=None, exact=False):
    """n frequencies from nu_hi to nu_lo, both included, in clusters; with
    end_cluster = (m, u) the last m of them close in steps of about u."""
    if n <= 2:
        return [nu_hi, nu_lo][:n]
    if end_cluster:
        m, u = end_cluster
        nu_c = r6(nu_lo * math.exp(m * u))
        if nu_c < nu_hi * 0.95 and n - m >= 3:
            jit = 0.0 if exact else 0.3
            tail = [r6(nu_lo * math.exp(u * ((m - 1 - j) + jit * rng.uniform(-1, 1) * (j < m - 1))))
                    for j in range(m)]
            return log_steps_descending(nu_hi, nu_c, n - m, rng) + tail
    return log_steps_descending(nu_hi, nu_lo, n, rng)
