"""Transition rates against vectorised NumPy references of the same formulas."""
import numpy as np

import quorel

from quorel.transition import collisional_excitation as ce
from quorel.transition import photoionization as pi

K_B = 8.617333262e-5
C_ZEV = 8.62913210858377e-6
C_NM = 2.99792458e17
C_PHOT = 1.5091901796421518e29


def excitation_reference(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK):
    log_T = np.log10(T_X)
    per_ion = []
    for g, E, f in zip(g_ZK, E_ZK, f_vs_T_ZKK):
        K = len(g)
        iu, ju = np.triu_indices(K, 1)
        U = np.ones((len(T_X), len(iu)))
        for p, (i, j) in enumerate(zip(iu.tolist(), ju.tolist())):
            t = f[i][j]
            if t.shape[1]:
                # np.interp holds the end values outside the table, as the
                # collision strengths are held.
                U[:, p] = 10.0 ** np.interp(log_T, np.log10(t[0]), np.log10(t[1]))
        R = (np.exp(-(E[ju] - E[iu])[None, :] / (T_X[:, None] * K_B))
             * ((T_X[:, None] ** -0.5 * (N_e_X[:, None] * C_ZEV)) / g[iu][None, :]) * U)
        M = np.zeros((len(T_X), K, K))
        M[:, iu, ju] = R
        per_ion.append(M)
    return [[M[x] for M in per_ion] for x in range(len(T_X))]


def excitation_cases():
    """C I with its own collision strengths, at 10, 100 and 1000 points."""
    c_i = quorel.element.c_i
    g, E, f = c_i.g_K(), c_i.E_K(), c_i.f_vs_T_KK()
    out = []
    for X in (10, 100, 1000):
        T_X = np.geomspace(5e2, 2e5, X)
        N_e_X = np.geomspace(1e8, 1e12, X)
        args = (T_X, N_e_X, [g], [E], [f])
        q, r = ce.R_XZKK(*args), excitation_reference(*args)
        diff = max(np.max(np.abs(a[0] - b[0]) / np.maximum(np.abs(b[0]), 1e-300)) for a, b in zip(q, r))
        del q, r
        out.append({
            "function": "collisional_excitation.R_XZKK",
            "size": f"C I, K={len(g)}, X={X}",
            "quorel": lambda args=args: ce.R_XZKK(*args),
            "reference": lambda args=args: excitation_reference(*args),
            "note": f"max rel diff {diff:.1e}",
        })
    return out


def photoionization_case():
    rng = np.random.default_rng(2000)
    lam = np.sort(rng.uniform(1.0, 1200.0, 2000))
    spectrum = np.array([lam, 10.0 ** rng.uniform(-6.0, -2.0, 2000)])
    tables = []
    for _ in range(158):
        n = int(rng.integers(900, 1100))
        nu = (C_NM / rng.uniform(100.0, 300.0)) * np.geomspace(1.0, 20.0, n)
        tables.append(np.array([nu, 1e-18 * (nu[0] / nu) ** rng.uniform(1.0, 3.0)]))

    def reference(sigma_vs_nu_K, F_lambda_vs_lambda, tau):
        l_lam, l_F = np.log10(F_lambda_vs_lambda[0]), np.log10(F_lambda_vs_lambda[1])
        nu_spec = C_NM / F_lambda_vs_lambda[0]
        lo_s, hi_s = nu_spec.min(), nu_spec.max()
        out = np.zeros(len(sigma_vs_nu_K))
        for k, t in enumerate(sigma_vs_nu_K):
            N = t.shape[1]
            if N == 0:
                continue
            lo, hi = max(lo_s, t[0].min()), min(hi_s, t[0].max())
            if lo > hi:
                continue
            nu = np.linspace(lo, hi, N)
            F = 10.0 ** np.interp(np.log10(C_NM / nu), l_lam, l_F, left=-np.inf, right=-np.inf)
            s = 10.0 ** np.interp(np.log10(nu), np.log10(t[0]), np.log10(t[1]), left=-np.inf, right=-np.inf)
            y = ((s * C_PHOT) * (F * (C_NM / nu ** 2))) / nu
            out[k] = np.trapezoid(y, dx=(hi - lo) / (N - 1)) * np.exp(-tau)
        return out

    q, r = pi.R_K(tables, spectrum, 0.3), reference(tables, spectrum, 0.3)
    diff = np.max(np.abs(q - r) / np.abs(r))
    return {
        "function": "photoionization.R_K",
        "size": "158 tables x ~1000, spectrum 2000",
        "quorel": lambda: pi.R_K(tables, spectrum, 0.3),
        "reference": lambda: reference(tables, spectrum, 0.3),
        "note": f"max rel diff {diff:.1e}",
    }


def cases():
    return excitation_cases() + [photoionization_case()]
