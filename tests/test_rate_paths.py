"""The rate kernels' two paths for their exponentials and logarithms.

The module takes the vector math of the object built for AVX-512 where the
CPU has AVX-512F besides AVX2 and FMA, of the one built for AVX2 and FMA
where it has those, and the baseline build's otherwise or when
QUOREL_KERNEL_PATH=baseline was set at the import (QUOREL_KERNEL_PATH=avx2
holds it at AVX2). Their exp and 10^x are the vector library's
deterministic functions on every path, so the rates built on them alone
(de-excitation from given upward rates) give the same bits on every path;
the baseline's log10 is the C library's, so the rates that take logarithms
(collision strengths, cross sections, spectra) agree between the baseline
and the wider paths to rounding, and to the bit between AVX2 and AVX-512.
Each path runs here in interpreters of its own (on a CPU without the wider
instructions some of them are the same). A rate depends on its
arguments alone: not on where an element falls in a run of the vector
functions (every length from 1 to well past a vector), on the alignment of
the arrays read, on the other points or terms of a call, on threads or on
what the heap holds; and a single-pair or single-table function gives the
bits of the matching entry of the matrix and list forms."""
import json
import subprocess
import sys
import textwrap
from pathlib import Path

import numpy as np
import pytest

from test_balance_paths import path_env

SCRIPT = textwrap.dedent("""
    import hashlib, json, sys, threading
    import numpy as np
    import quorel
    from quorel.math import interp1d_log10x, interp1d_log10xy, interp1d_log10y
    from quorel.transition import collisional_deexcitation as cd
    from quorel.transition import collisional_excitation as ce
    from quorel.transition import photoionization as pi

    c_i, fe_i = quorel.element.c_i, quorel.element.fe_i
    g, E, f = c_i.g_K(), c_i.E_K(), c_i.f_vs_T_KK()
    K = len(g)
    T_X = np.geomspace(5e2, 2e5, 24)
    N_e_X = np.geomspace(1e8, 1e12, 24)
    F = quorel.spectrum.hd_189733_brannoch.F_lambda_vs_lambda()
    fe, c = fe_i.sigma_vs_nu_K(), c_i.sigma_vs_nu_K()
    faults = []

    def rates():
        up = ce.R_XZKK(T_X, N_e_X, [g], [E], [f])
        down = cd.R_XZKK(T_X, up, [g], [E])
        return ([x[0] for x in up], [x[0] for x in down], pi.R_K(fe, F, 0.0), pi.R_K(c, F, 0.0))

    def digest(r):
        h = hashlib.sha256()
        for part in r:
            for a in (part if isinstance(part, list) else [part]):
                h.update(np.ascontiguousarray(a).tobytes())
        return h.hexdigest()

    # de-excitation alone, from upward rates every path is given alike
    rng_given = np.random.default_rng(9)
    given = [np.triu(rng_given.uniform(0.0, 1e-3, (K, K)), 1) for _ in range(24)]
    exp_only = cd.R_XZKK(T_X, [[m] for m in given], [g], [E])

    first = rates()
    np.savez(sys.argv[1], up=np.array(first[0]), down=np.array(first[1]), fe=first[2], c=first[3])
    up, down, R_fe, R_c = first
    # Every column height of a 158-term matrix is a run of the exponential
    # from 1 to 157 long; a pair alone, one point alone, or the points in
    # another order give the same bits.
    rng = np.random.default_rng(3)
    for x in rng.choice(len(T_X), 6, replace=False):
        T, N_e = T_X[x], N_e_X[x]
        alone = ce.R_KK(T, N_e, g, E, f)
        if not np.array_equal(alone, up[x]):
            faults.append(f"R_KK at point {x}")
        if not np.array_equal(cd.R_KK(T, alone, g, E), down[x]):
            faults.append(f"de-excitation R_KK at point {x}")
        for i, j in zip(*np.triu_indices(K, 1)):
            if rng.random() < 0.02:
                if ce.R_ij(T, N_e, g[i], E[j] - E[i], f[i][j]) != up[x][i, j]:
                    faults.append(f"R_ij {i} {j} at point {x}")
                if cd.R_x_z_ji(T, up[x][i, j], g[i], g[j], E[j] - E[i]) != down[x][j, i]:
                    faults.append(f"R_x_z_ji {i} {j} at point {x}")
    order = rng.permutation(len(T_X))
    shuffled = ce.R_XZKK(T_X[order], N_e_X[order], [g], [E], [f])
    if not all(np.array_equal(shuffled[k][0], up[x]) for k, x in enumerate(order)):
        faults.append("points in another order")
    # One table alone against the list; a stage list and the points.
    for tables, R in ((fe, R_fe), (c, R_c)):
        for k in rng.choice(len(tables), 12, replace=False):
            if pi.R_ik(tables[k], F, 0.0) != R[k]:
                faults.append(f"R_ik of table {k}")
        if not np.array_equal(pi.R_K(tables[::-1], F, 0.0), R[::-1]):
            faults.append("tables in another order")
        tau = np.array([0.0, 0.5, 2.0])
        per_point = pi.R_XZK(np.zeros(3), [tables, []], F, tau)
        if not all(np.array_equal(per_point[x][0], pi.R_ZK([tables, []], F, tau[x])[0]) for x in range(3)):
            faults.append("R_XZK against R_ZK")

    # Runs of every length from 1 to 70 and at two alignments (an array that
    # starts one double into its buffer): every entry as the point alone.
    x_Y = np.sort(rng.uniform(1.0, 100.0, 40))
    y_Y = rng.uniform(0.5, 50.0, 40)
    buffer = rng.uniform(0.5, 110.0, 80)
    for mod in (interp1d_log10x, interp1d_log10y, interp1d_log10xy):
        alone = np.array([mod.f(x_Y, y_Y, v) for v in buffer])
        for n in range(1, 71):
            for start in (0, 1):
                if not np.array_equal(mod.f_X(x_Y, y_Y, buffer[start:start + n]), alone[start:start + n]):
                    faults.append(f"{mod.__name__} f_X of {n} points from {start}")
    # a cross-section table of every length, and at another alignment
    for n in range(2, 71):
        nu = np.geomspace(2e15, 6e15, n)
        table = np.array([nu, 1e-18 * (nu[0] / nu) ** 2.5])
        wide = np.zeros((2, n + 1))
        wide[:, 1:] = table
        if pi.R_ik(table, F, 0.0) != pi.R_ik(wide[:, 1:], F, 0.0) or pi.R_K([table], F, 0.0)[0] != pi.R_ik(table, F, 0.0):
            faults.append(f"R_ik of {n} columns")

    # The heap stirred between calls: NumPy buffers of random sizes, some kept.
    kept = []
    for _ in range(4):
        for _ in range(5):
            kept.append(np.empty(int(rng.integers(1, 1 << 18))))
            if len(kept) > 8:
                kept.pop(int(rng.integers(len(kept))))
        if digest(rates()) != digest(first):
            faults.append("heap stirred")

    # Eight threads against the serial result.
    out = [None] * 8
    def run(t):
        out[t] = digest(rates())
    threads = [threading.Thread(target=run, args=(t,)) for t in range(8)]
    [t.start() for t in threads]
    [t.join() for t in threads]
    if set(out) != {digest(first)}:
        faults.append("threads")
    print(json.dumps(dict(digest=digest(first), exp_only=digest([[x[0] for x in exp_only]]), faults=faults)))
""")


PATHS = ["baseline", "avx2", "chosen"]


@pytest.fixture(scope="module")
def paths(tmp_path_factory):
    folder = tmp_path_factory.mktemp("paths")
    started = {path: subprocess.Popen([sys.executable, "-c", SCRIPT, str(folder / f"{path}.npz")],
                                      env=path_env(None, **({} if path == "chosen" else {"QUOREL_KERNEL_PATH": path})),
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
               for path in PATHS}
    out = {}
    for path, proc in started.items():
        stdout, stderr = proc.communicate()
        assert proc.returncode == 0, stderr
        out[path] = json.loads(stdout)
        out[path]["rates"] = dict(np.load(folder / f"{path}.npz"))
    return out


@pytest.mark.parametrize("path", PATHS)
def test_a_path_gives_every_rate_from_its_arguments_alone(paths, path):
    assert paths[path]["faults"] == []


def test_rates_without_logarithms_have_the_same_bits_on_every_path(paths):
    assert len({paths[path]["exp_only"] for path in PATHS}) == 1


def test_the_wide_paths_agree_to_the_bit_and_with_the_baseline_to_rounding(paths):
    assert paths["avx2"]["digest"] == paths["chosen"]["digest"]
    base, wide = paths["baseline"]["rates"], paths["chosen"]["rates"]
    # a log10 one ulp apart moves a collision strength through its table's
    # interpolation, and a photoionization rate through the steep cross
    # sections' (to about 1e-12, as against NumPy's own log10)
    for name, rtol in (("up", 1e-14), ("down", 1e-14), ("fe", 1e-11), ("c", 1e-11)):
        assert np.allclose(wide[name], base[name], rtol=rtol, atol=0), name
