"""Population area: the NLTE step against NumPy, and the per-point loops.

The per-point cases compare one call over 1,000 points (quorel) with 1,000
single-point calls from Python (reference): a ratio at or below 1 means the
point loop adds nothing to the cost of a point.
"""
import io
import os
import subprocess
import sys
import textwrap
from pathlib import Path

import numpy as np

from quorel.population import balance_equation as be
from quorel.population import boltzmann_distribution as bd
from quorel.population import saha_ionization_equation as si


def element(rng, sizes):
    R_ij = [np.triu(rng.uniform(0.1, 2.0, (n, n)), 1) for n in sizes]
    R_ji = [np.tril(rng.uniform(0.1, 2.0, (n, n)), -1) for n in sizes]
    R_ik = [rng.uniform(0.1, 2.0, n) for n in sizes[:-1]] + [np.array([])]
    R_ki = [rng.uniform(0.1, 2.0, n) for n in sizes[:-1]] + [np.array([])]
    n = [rng.uniform(0.0, 1.0, n) for n in sizes]
    return n, R_ij, R_ji, R_ik, R_ki


def numpy_step(n, R_ij, R_ji, R_ik, R_ki, dt):
    sizes = [len(v) for v in n]
    K = sum(sizes)
    S = np.zeros((K, K))
    o = 0
    for z, m in enumerate(sizes):
        S[o:o + m, o:o + m] = R_ij[z] + R_ji[z]
        if z + 1 < len(sizes):
            S[o:o + m, o + m] = R_ik[z]
            S[o + m, o:o + m] = R_ki[z]
        o += m
    Q = S.T.copy()
    Q[np.diag_indices(K)] = -(S.sum(axis=1) - np.diag(S))
    p = np.linalg.inv(np.eye(K) - Q * dt) @ np.concatenate(n)
    return np.split(p, np.cumsum(sizes)[:-1])


def numpy_step_X(n, R_ij, R_ji, R_ik, R_ki, dt):
    """numpy_step for every point at once: the rate matrices stacked, one
    stacked inverse and one stacked product."""
    X = len(n)
    sizes = [len(v) for v in n[0]]
    K = sum(sizes)
    S = np.zeros((X, K, K))
    o = 0
    for z, m in enumerate(sizes):
        S[:, o:o + m, o:o + m] = np.stack([a[z] for a in R_ij]) + np.stack([b[z] for b in R_ji])
        if z + 1 < len(sizes):
            S[:, o:o + m, o + m] = np.stack([a[z] for a in R_ik])
            S[:, o + m, o:o + m] = np.stack([a[z] for a in R_ki])
        o += m
    Q = np.swapaxes(S, 1, 2).copy()
    d = np.arange(K)
    Q[:, d, d] = -(S.sum(axis=2) - S[:, d, d])
    p = np.concatenate([np.stack([v[z] for v in n]) for z in range(len(sizes))], axis=1)
    p = (np.linalg.inv(np.eye(K) - Q * dt) @ p[:, :, None])[:, :, 0]
    return [np.split(row, np.cumsum(sizes)[:-1]) for row in p]


def minor_faults_per_call(sizes, calls=20):
    """Minor page faults per step of an element of the given stage sizes,
    in a fresh interpreter (in this one the heap is already grown by the
    references and the count says little)."""
    script = textwrap.dedent(f"""
        import resource, sys, numpy as np
        sys.path.insert(0, {str(Path(__file__).resolve().parent)!r})
        import bench_population as b
        big = b.element(np.random.default_rng(0), {sizes!r})
        b.be.n_t_plus_Delta_t_ZK(*big, 1e-3)
        before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
        for _ in range({calls}):
            b.be.n_t_plus_Delta_t_ZK(*big, 1e-3)
        print((resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before) / {calls})
    """)
    out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, check=True)
    return float(out.stdout.strip())


def path_difference(sizes, Delta_t=1e-3):
    """The largest difference between the step's two LU paths (the one the
    module chooses on this CPU and the baseline), relative to the largest
    population, each run in a fresh interpreter."""
    script = textwrap.dedent(f"""
        import sys, numpy as np
        sys.path.insert(0, {str(Path(__file__).resolve().parent)!r})
        import bench_population as b
        big = b.element(np.random.default_rng(0), {sizes!r})
        np.save(sys.stdout.buffer, np.concatenate(b.be.n_t_plus_Delta_t_ZK(*big, {Delta_t!r})))
    """)
    runs = []
    for path in ("baseline", None):
        env = {k: v for k, v in os.environ.items() if k != "QUOREL_BALANCE_PATH"}
        if path:
            env["QUOREL_BALANCE_PATH"] = path
        out = subprocess.run([sys.executable, "-c", script], capture_output=True, check=True, env=env)
        runs.append(np.load(io.BytesIO(out.stdout)))
    return np.abs(runs[1] - runs[0]).max() / np.abs(runs[0]).max()


def rel_diff(ours, theirs):
    return max(np.abs(a - b).max() / np.abs(b).max() for a, b in zip(ours, theirs))


def cases():
    rng = np.random.default_rng(0)
    big = element(rng, [239, 89, 1])
    ours = be.n_t_plus_Delta_t_ZK(*big, 1e-3)
    theirs = numpy_step(*big, 1e-3)
    diff = rel_diff(ours, theirs)
    faults = minor_faults_per_call([239, 89, 1])
    paths = path_difference([239, 89, 1])

    # Fe I with the Fe II ground term: K = 240, one point and 100 points.
    fe = element(np.random.default_rng(1), [239, 1])
    diff_fe = rel_diff(be.n_t_plus_Delta_t_ZK(*fe, 1e-3), numpy_step(*fe, 1e-3))
    faults_fe = minor_faults_per_call([239, 1])
    paths_fe = path_difference([239, 1])
    # A step towards the steady state: Delta_t times the rates out of a term
    # about 1e5, where rounding in either path is amplified as much.
    paths_fe_stiff = path_difference([239, 1], 1e3)
    # Smaller elements, one point each: the step's fixed costs weigh more.
    mid = element(np.random.default_rng(2), [158, 1])
    low = element(np.random.default_rng(3), [89, 1])
    fe_points = [element(np.random.default_rng(100 + x), [239, 1]) for x in range(100)]
    fe_cols = [list(c) for c in zip(*fe_points)]
    x_100 = np.zeros(100)

    small = [element(rng, [10, 5, 1]) for _ in range(1000)]
    cols = [list(c) for c in zip(*small)]
    x_X = np.zeros(1000)
    ours = be.n_t_plus_Delta_t_XZK(x_X, *cols, 1e-3)
    theirs = numpy_step_X(*cols, 1e-3)
    diff_X = max(np.abs(a - b).max() / np.abs(b).max() for p, q in zip(ours, theirs) for a, b in zip(p, q))

    sizes = [158, 77, 45]
    g_ZK = [rng.integers(1, 10, n).astype(float) for n in sizes]
    E_ZK = [np.sort(rng.uniform(0.0, 10.0, n)) for n in sizes]
    for E in E_ZK:
        E[0] = 0.0
    I_Z = np.array([11.26, 24.38, 47.89])
    T_X = np.linspace(5e3, 5e4, 1000)
    N_e_X = np.logspace(8, 14, 1000)
    n_XZK = bd.n_XZK(T_X, g_ZK, E_ZK)

    return [
        {"function": "balance_equation.n_t_plus_Delta_t_ZK", "size": "K = 239 + 1 = 240",
         "quorel": lambda: be.n_t_plus_Delta_t_ZK(*fe, 1e-3),
         "reference": lambda: numpy_step(*fe, 1e-3),
         "note": f"max rel diff {diff_fe:.1e}; LU paths differ by {paths_fe:.1e} "
                 f"({paths_fe_stiff:.1e} at Delta_t = 1e3); {faults_fe:.0f} minor faults a call"},
        {"function": "balance_equation.n_t_plus_Delta_t_ZK", "size": "K = 158 + 1 = 159",
         "quorel": lambda: be.n_t_plus_Delta_t_ZK(*mid, 1e-3),
         "reference": lambda: numpy_step(*mid, 1e-3),
         "note": f"max rel diff {rel_diff(be.n_t_plus_Delta_t_ZK(*mid, 1e-3), numpy_step(*mid, 1e-3)):.1e}"},
        {"function": "balance_equation.n_t_plus_Delta_t_ZK", "size": "K = 89 + 1 = 90",
         "quorel": lambda: be.n_t_plus_Delta_t_ZK(*low, 1e-3),
         "reference": lambda: numpy_step(*low, 1e-3),
         "note": f"max rel diff {rel_diff(be.n_t_plus_Delta_t_ZK(*low, 1e-3), numpy_step(*low, 1e-3)):.1e}"},
        {"function": "balance_equation.n_t_plus_Delta_t_XZK", "size": "100 points, K = 239 + 1 = 240",
         "quorel": lambda: be.n_t_plus_Delta_t_XZK(x_100, *fe_cols, 1e-3),
         "reference": lambda: numpy_step_X(*fe_cols, 1e-3),
         "note": "vs NumPy stacked inverse"},
        {"function": "balance_equation.n_t_plus_Delta_t_ZK", "size": "K = 239 + 89 + 1 = 329",
         "quorel": lambda: be.n_t_plus_Delta_t_ZK(*big, 1e-3),
         "reference": lambda: numpy_step(*big, 1e-3),
         "note": f"max rel diff {diff:.1e}; LU paths differ by {paths:.1e}; {faults:.0f} minor faults a call"},
        {"function": "balance_equation.n_t_plus_Delta_t_XZK", "size": "1000 points, K = 10 + 5 + 1",
         "quorel": lambda: be.n_t_plus_Delta_t_XZK(x_X, *cols, 1e-3),
         "reference": lambda: numpy_step_X(*cols, 1e-3),
         "note": f"vs NumPy stacked solve; max rel diff {diff_X:.1e}"},
        {"function": "balance_equation.n_t_plus_Delta_t_XZK", "size": "1000 points, K = 10 + 5 + 1",
         "quorel": lambda: be.n_t_plus_Delta_t_XZK(x_X, *cols, 1e-3),
         "reference": lambda: [be.n_t_plus_Delta_t_ZK(*small[x], 1e-3) for x in range(1000)],
         "note": "vs 1000 single-point calls"},
        {"function": "saha_ionization_equation.n_XZK", "size": "1000 points, 158 + 77 + 45 terms",
         "quorel": lambda: si.n_XZK(n_XZK, T_X, N_e_X, I_Z, g_ZK, E_ZK),
         "reference": lambda: [si.n_ZK(n_XZK[x], T_X[x], N_e_X[x], I_Z, g_ZK, E_ZK) for x in range(1000)],
         "note": "vs 1000 single-point calls"},
    ]
