"""Transition rates against vectorised NumPy references of the same formulas.

The collisional cases also time filling a NumPy array of the result's shape
(np.full): the floor that writing the result sets, printed beside the ratio."""
import numpy as np

import quorel

from quorel.transition import collisional_deexcitation as cd
from quorel.transition import collisional_excitation as ce
from quorel.transition import photoionization as pi

K_B = 8.617333262e-5
C_ZEV = 8.62913210858377e-6
C_NM = 2.99792458e17
C_PHOT = 1.5091901796421518e29


def excitation_stacked(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK):
    """One (X, K, K) array of excitation rates per ion."""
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
    return per_ion


def excitation_reference(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK):
    per_ion = excitation_stacked(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK)
    return [[M[x] for M in per_ion] for x in range(len(T_X))]


def deexcitation_reference(T_X, R_stacked, g_ZK, E_ZK):
    """Detailed balance on one (X, K, K) array of upward rates per ion (what a
    NumPy caller would hold); lists of views as quorel returns them."""
    per_ion = []
    for R, g, E in zip(R_stacked, g_ZK, E_ZK):
        K = len(g)
        iu, ju = np.triu_indices(K, 1)
        D = np.zeros((len(T_X), K, K))
        D[:, ju, iu] = ((np.exp((E[ju] - E[iu])[None, :] / (T_X[:, None] * K_B)) * R[:, iu, ju]) * g[iu]) / g[ju]
        per_ion.append(D)
    return [[D[x] for D in per_ion] for x in range(len(T_X))]


def max_rel_diff(q, r):
    return max(np.max(np.abs(a - b) / np.maximum(np.abs(b), 1e-300)) for qa, rb in zip(q, r) for a, b in zip(qa, rb))


def collisional_cases():
    """C I with its own collision strengths: excitation at 10, 100 and 1000
    points over 5e2-2e5 K, and excitation and de-excitation at 1000 points
    over 3e3-3e4 K and 5e2-2e5 K."""
    c_i = quorel.element.c_i
    g, E, f = c_i.g_K(), c_i.E_K(), c_i.f_vs_T_KK()
    K = len(g)
    out = []
    for X, (T_lo, T_hi) in ((10, (5e2, 2e5)), (100, (5e2, 2e5)), (1000, (3e3, 3e4)), (1000, (5e2, 2e5))):
        T_X = np.geomspace(T_lo, T_hi, X)
        N_e_X = np.geomspace(1e8, 1e12, X)
        args = (T_X, N_e_X, [g], [E], [f])
        size = f"C I, K={K}, X={X}, T {T_lo:.0e}-{T_hi:.0e} K"
        fill = lambda X=X: np.full((X, K, K), 1.0)
        q, r = ce.R_XZKK(*args), excitation_reference(*args)
        out.append({
            "function": "collisional_excitation.R_XZKK",
            "size": size,
            "quorel": lambda args=args: ce.R_XZKK(*args),
            "reference": lambda args=args: excitation_reference(*args),
            "floor": fill,
            "note": f"max rel diff {max_rel_diff(q, r):.1e}",
        })
        if X == 1000:
            up, stacked = q, excitation_stacked(*args)
            down_args = (T_X, up, [g], [E])
            diff = max_rel_diff(cd.R_XZKK(*down_args), deexcitation_reference(T_X, stacked, [g], [E]))
            out.append({
                "function": "collisional_deexcitation.R_XZKK",
                "size": size,
                "quorel": lambda down_args=down_args: cd.R_XZKK(*down_args),
                "reference": lambda T_X=T_X, stacked=stacked: deexcitation_reference(T_X, stacked, [g], [E]),
                "floor": fill,
                "note": f"max rel diff {diff:.1e}",
            })
        del q, r
    return out


def photoionization_reference_K(sigma_vs_nu_K, F_lambda_vs_lambda, tau):
    """The rates of a list of cross-section tables, each read in ascending
    order of frequency, under one spectrum."""
    l_lam, l_F = np.log10(F_lambda_vs_lambda[0]), np.log10(F_lambda_vs_lambda[1])
    nu_spec = C_NM / F_lambda_vs_lambda[0]
    lo_s, hi_s = nu_spec.min(), nu_spec.max()
    out = np.zeros(len(sigma_vs_nu_K))
    with np.errstate(divide="ignore", invalid="ignore"):
        for k, t in enumerate(sigma_vs_nu_K):
            N = t.shape[1]
            if N == 0:
                continue
            lo, hi = max(lo_s, t[0].min()), min(hi_s, t[0].max())
            if lo > hi or N < 2:
                continue
            if t[0, 0] > t[0, -1]:
                t = t[:, ::-1]
            t = t[:, np.argsort(t[0], kind="stable")]
            nu = np.linspace(lo, hi, N)
            F = 10.0 ** np.interp(np.log10(C_NM / nu), l_lam, l_F, left=-np.inf, right=-np.inf)
            s = 10.0 ** np.interp(np.log10(nu), np.log10(t[0]), np.log10(t[1]), left=-np.inf, right=-np.inf)
            y = ((np.nan_to_num(s) * C_PHOT) * (F * (C_NM / nu ** 2))) / nu
            out[k] = np.trapezoid(y, dx=(hi - lo) / (N - 1)) * np.exp(-tau)
    return out


def photoionization_reference_XZK(sigma_vs_nu_ZK, F_lambda_vs_lambda, tau_X):
    I = [photoionization_reference_K(s, F_lambda_vs_lambda, 0.0) for s in sigma_vs_nu_ZK[:-1]]
    a = np.exp(-tau_X)
    return [[I_z * a[x] for I_z in I] + [np.zeros(0)] for x in range(len(tau_X))]


def photoionization_synthetic_case():
    rng = np.random.default_rng(2000)
    lam = np.sort(rng.uniform(1.0, 1200.0, 2000))
    spectrum = np.array([lam, 10.0 ** rng.uniform(-6.0, -2.0, 2000)])
    tables = []
    for _ in range(158):
        n = int(rng.integers(900, 1100))
        nu = (C_NM / rng.uniform(100.0, 300.0)) * np.geomspace(1.0, 20.0, n)
        tables.append(np.array([nu, 1e-18 * (nu[0] / nu) ** rng.uniform(1.0, 3.0)]))
    q, r = pi.R_K(tables, spectrum, 0.3), photoionization_reference_K(tables, spectrum, 0.3)
    diff = np.max(np.abs(q - r) / np.abs(r))
    return {
        "function": "photoionization.R_K",
        "size": "158 tables x ~1000, spectrum 2000",
        "quorel": lambda: pi.R_K(tables, spectrum, 0.3),
        "reference": lambda: photoionization_reference_K(tables, spectrum, 0.3),
        "note": f"max rel diff {diff:.1e}",
    }


def photoionization_ion_cases():
    """The Fe I and C I tables (the neutral stage; the ion's next stage gets
    an empty vector) under the widest spectrum and HD 189733, at 1 and 1000
    points."""
    out = []
    for ion in ("fe_i", "c_i"):
        tables = getattr(quorel.element, ion).sigma_vs_nu_K()
        ZK = [tables, []]
        for star in ("wasp_80_trevik_brannoch", "hd_189733_brannoch"):
            F = getattr(quorel.spectrum, star).F_lambda_vs_lambda()
            for X in (1, 1000):
                x_X, tau_X = np.zeros(X), np.linspace(0.0, 3.0, X)
                q, r = pi.R_XZK(x_X, ZK, F, tau_X), photoionization_reference_XZK(ZK, F, tau_X)
                diff = max(np.max(np.abs(a[0] - b[0]) / np.maximum(np.abs(b[0]), 1e-300)) for a, b in zip(q, r))
                out.append({
                    "function": "photoionization.R_XZK",
                    "size": f"{ion.replace('_', ' ').title().replace(' I', ' I')}, {star}, X={X}",
                    "quorel": lambda args=(x_X, ZK, F, tau_X): pi.R_XZK(*args),
                    "reference": lambda args=(ZK, F, tau_X): photoionization_reference_XZK(*args),
                    "note": f"{sum(t.shape[1] for t in tables)} columns; max rel diff {diff:.1e}",
                })
    return out


def cases():
    return collisional_cases() + [photoionization_synthetic_case()] + photoionization_ion_cases()
