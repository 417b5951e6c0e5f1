"""Cold, hot, thin and dense gas: finite physical input gives no NaN anywhere,
and infinities only where a true value exceeds the double range (the
recombination rates of very cold gas); detailed balance keeps its limits."""
import math

import numpy as np
import pytest

import quorel
from quorel.population import balance_equation as be
from quorel.population import boltzmann_distribution as bd
from quorel.population import saha_ionization_equation as saha
from quorel.thermodynamics import cooling_function, cooling_rate, cooling_rate_approximation, heating_rate
from quorel.transition import (collisional_deexcitation, collisional_excitation, collisional_ionization,
                               photoexcitation_lorentz, photoionization, radiative_recombination,
                               spontaneous_emission, three_body_recombination)

K_B = 8.617333262e-5

# A coarse grid over the whole range: every point a (T, N_e) pair.
T_GRID = [10.0, 30.0, 100.0, 178.0, 300.0, 1e3, 1e4, 1e5, 1e6, 1e8]
N_E_GRID = [1.0, 1e10, 1e20]
T_X = np.repeat(T_GRID, len(N_E_GRID))
N_E_X = np.tile(N_E_GRID, len(T_GRID))
X_X = np.zeros(len(T_X))


def ions_with_data():
    """The ions the module carries data for, grouped into elements (stages in
    ascending charge): read from the module, so that ions added later are
    swept too."""
    elements = {}
    for name, ion in vars(quorel.element).items():
        if type(ion) is type(quorel) and hasattr(ion, "E_K") and hasattr(ion, "g_K"):
            elements.setdefault(name.split("_")[0], []).append(ion)
    return {k: sorted(v, key=lambda ion: ion.i()) for k, v in sorted(elements.items())}


ELEMENTS = ions_with_data()


def stage_data(ion):
    g, E = np.array(ion.g_K()), np.array(ion.E_K())
    K = len(g)
    f_vs_T = ion.f_vs_T_KK() if hasattr(ion, "f_vs_T_KK") else None
    if f_vs_T is None or len(f_vs_T) < K:  # no collision data: every pair gets the default strength
        f_vs_T = [[np.zeros((2, 0))] * K for _ in range(K)]
    if hasattr(ion, "f_KK"):
        f = np.array(ion.f_KK())
    else:
        f = np.array(ion.oscillator_strengths_doppler.f_KK())
    if f.shape != (K, K):
        f = np.zeros((K, K))
    sigma = ion.sigma_vs_nu_K() if hasattr(ion, "sigma_vs_nu_K") else []
    if len(sigma) < K:
        sigma = [np.zeros((2, 0))] * K
    return g, E, f_vs_T, f, sigma


def no_nan(value, what):
    a = np.asarray(value, dtype=float)
    assert not np.isnan(a).any(), what


def all_finite(value, what):
    a = np.asarray(value, dtype=float)
    assert np.isfinite(a).all(), what


def walk(nested, check, what):
    if isinstance(nested, (list, tuple)):
        for k, item in enumerate(nested):
            walk(item, check, f"{what}[{k}]")
    else:
        check(nested, what)


@pytest.mark.parametrize("element", sorted(ELEMENTS))
def test_sweep_over_real_tables(element):
    ions = ELEMENTS[element]
    data = [stage_data(ion) for ion in ions]
    g_ZK = [d[0] for d in data]
    E_ZK = [d[1] for d in data]
    f_vs_T_ZKK = [d[2] for d in data]
    f_ZKK = [d[3] for d in data]
    sigma_ZK = [d[4] for d in data]
    I_Z = np.array([ion.I() for ion in ions])
    spectrum = quorel.spectrum.sun_vornay.F_lambda_vs_lambda()
    X = len(T_X)

    # populations
    n_XZK = bd.n_XZK(T_X, g_ZK, E_ZK)
    walk(n_XZK, all_finite, "Boltzmann populations")
    for T, N_e in zip(T_X, N_E_X):
        N_Z = saha.N_Z(T, N_e, I_Z, g_ZK, E_ZK)
        all_finite(N_Z, f"stage fractions at T={T}, N_e={N_e}")
        assert math.isclose(N_Z.sum(), 1.0, rel_tol=1e-12)
    lte_XZK = saha.n_XZK(n_XZK, T_X, N_E_X, I_Z, g_ZK, E_ZK)
    walk(lte_XZK, all_finite, "LTE populations")

    # bound-bound rates
    up = collisional_excitation.R_XZKK(T_X, N_E_X, g_ZK, E_ZK, f_vs_T_ZKK)
    down = collisional_deexcitation.R_XZKK(T_X, up, g_ZK, E_ZK)
    A = spontaneous_emission.R_XZKK(X_X, f_ZKK, g_ZK, E_ZK)
    photo = photoexcitation_lorentz.R_XZKK(X_X, g_ZK, E_ZK, A[0], spectrum, X_X)
    for name, rates in [("excitation", up), ("de-excitation", down), ("emission", A), ("photoexcitation", photo)]:
        walk(rates, all_finite, name)

    # ionization and recombination
    R_ik = photoionization.R_XZK(X_X, sigma_ZK, spectrum, X_X)
    walk(R_ik, all_finite, "photoionization")
    R_ki = radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    walk(R_ki, no_nan, "radiative recombination")
    sigma_vs_v_ZK = [[np.array([[1e2, 1e4], [1e-16, 1e-17]])] * len(g) for g in g_ZK]
    v_ZK = [np.full(len(g), 1e3) for g in g_ZK]
    for T in T_GRID:
        v = np.geomspace(1.0, 1e5, 60)
        f_vs_v = np.vstack([v, quorel.math.maxwell_boltzmann_distribution.P_v_X(v, np.full(len(v), T), 9.109e-28)])
        C_ik = collisional_ionization.R_XZK(sigma_vs_v_ZK, f_vs_v, v_ZK, np.array(N_E_GRID))
        walk(C_ik, all_finite, f"collisional ionization at T={T}")
        walk(three_body_recombination.R_XZK(C_ik, np.full(len(N_E_GRID), T), I_Z, g_ZK, E_ZK), no_nan,
             f"three-body recombination at T={T}")

    # energy balance per ion
    both = [[u + d for u, d in zip(ux, dx)] for ux, dx in zip(up, down)]
    for z in range(len(ions)):
        n_XK = [lte_XZK[x][z] for x in range(X)]
        R_XKK = [both[x][z] for x in range(X)]
        for f in (cooling_rate.L_X, heating_rate.H_X, cooling_function.Lambda_X):
            all_finite(f(X_X, n_XK, R_XKK, E_ZK[z]), f"{f.__name__} of stage {z}")
        all_finite(cooling_rate_approximation.L_X(ions[z].Lambda_vs_T(), T_X, N_E_X, np.ones(X)),
                   f"cooling approximation of stage {z}")

    # one balance step of the whole element, wherever its input is finite
    R_ij = [[u + p for u, p in zip(ux, px)] for ux, px in zip(up, photo)]
    R_ji = [[d + a for d, a in zip(dx, ax)] for dx, ax in zip(down, A)]
    with np.errstate(over="ignore"):    # the densest points overflow here and are left out below
        R_ki_N_e = [[r * N_e for r in rx] for rx, N_e in zip(R_ki, N_E_X)]
    finite = [x for x in range(X) if all(np.isfinite(r).all() for r in R_ki_N_e[x])]
    assert finite, "no point with finite recombination rates"
    n_next = be.n_t_plus_Delta_t_XZK(X_X[finite], [lte_XZK[x] for x in finite], [R_ij[x] for x in finite],
                                     [R_ji[x] for x in finite], [R_ik[x] for x in finite],
                                     [R_ki_N_e[x] for x in finite], 1.0)
    walk(n_next, all_finite, "balance step")
    # each stage alone, with its bound-bound rates only, at every point
    for z in range(len(ions)):
        empty = [np.zeros(len(g_ZK[z]))]
        step = be.n_t_plus_Delta_t_XZK(X_X, [[n_XZK[x][z]] for x in range(X)], [[R_ij[x][z]] for x in range(X)],
                                       [[R_ji[x][z]] for x in range(X)], [empty] * X, [empty] * X, 1.0)
        walk(step, all_finite, f"balance step of stage {z}")


# Detailed balance multiplies by exp(E / kT), which overflows in cold gas.
@pytest.mark.parametrize("T, R_ij, E", [
    (100.0, 0.0, 10.2),    # the upward rate underflowed to 0: 0, not 0 inf
    (10.0, 1e-300, 0.7),   # exp(812) overflows, the product is representable
    (2.0, 5e-324, 0.25),   # a denormal upward rate, exp(1451)
    (1e4, 1e-3, 10.2),     # nothing overflows: the plain formula, bit for bit
    (178.0, 5e-324, 10.2),
])
def test_deexcitation_where_exp_overflows(T, R_ij, E):
    g_i, g_j = 2.0, 8.0
    got = collisional_deexcitation.R_x_z_ji(T, R_ij, g_i, g_j, E)
    x = E / (T * K_B)
    if R_ij == 0.0:
        assert got == 0.0
    elif x < 709.0:
        assert got == ((math.exp(x) * R_ij) * g_i) / g_j
    else:
        assert math.isfinite(got)
        assert math.isclose(math.log(got), x + math.log(R_ij) + math.log(g_i / g_j), rel_tol=1e-15)


def test_cold_hydrogen_step_and_heating_stay_finite():
    h = quorel.element.h_i
    g, E, f_vs_T = h.g_K(), h.E_K(), h.f_vs_T_KK()
    up = collisional_excitation.R_KK(100.0, 1e10, g, E, f_vs_T)
    down = collisional_deexcitation.R_KK(100.0, up, g, E)
    assert np.isfinite(down).all()
    n = bd.n_K(100.0, g, E)
    step = be.n_t_plus_Delta_t_ZK([n], [up], [down], [np.zeros(len(g))], [np.zeros(len(g))], 1.0)
    assert np.isfinite(step[0]).all() and math.isclose(step[0].sum(), 1.0, rel_tol=1e-12)
    assert math.isfinite(heating_rate.H(n, down, E))


def test_recombination_where_the_saha_ratio_overflows():
    g_ZK = [np.array([2.0]), np.array([1.0])]
    E_ZK = [np.array([0.0]), np.array([0.0])]
    I_Z = np.array([13.6, 0.0])
    T = 20.0  # Phi_0 = exp(13.6 / kT) lambda^3 / 4 is beyond the double range
    assert math.isinf(saha.Phi_Z(T, I_Z, g_ZK, E_ZK)[0])
    R = radiative_recombination.R_ZK([np.array([0.0, 1e-300, 1.0])], T, I_Z, g_ZK, E_ZK)[0]
    assert R[0] == 0.0 and math.isinf(R[2])
    x = 13.6 / (K_B * T)
    lam = math.sqrt(4.135667696e-15 ** 2 / (((510998.95 / 2.99792458e10 ** 2) * 6.283185307179586) * K_B * T))
    log_expected = x + math.log(2.0 / 1.0 * lam ** 3 * 0.5) + math.log(1e-300)
    if log_expected < 709.0:
        assert math.isclose(math.log(R[1]), log_expected, rel_tol=1e-13)
    else:
        assert math.isinf(R[1])
    # where Phi is finite, the plain product
    Phi = saha.Phi_Z(1e4, I_Z, g_ZK, E_ZK)[0]
    assert radiative_recombination.R_ZK([np.array([0.25])], 1e4, I_Z, g_ZK, E_ZK)[0][0] == 0.25 * Phi


# A last stage without terms has a partition function of 0: its Saha factor is
# infinite and the stage fractions take their limit.
@pytest.mark.parametrize("g_ZK, I_Z, fractions", [
    ([[2.0], []], [13.6, 0.0], [1.0, 0.0]),
    ([[2.0], [1.0], []], [13.6, 20.0, 0.0], None),  # the first two stages share as in a two-stage chain
    ([[], [1.0], []], [13.6, 20.0, 0.0], [0.0, 1.0, 0.0]),  # a stage without terms below still cuts
])
def test_saha_with_an_infinite_factor(g_ZK, I_Z, fractions):
    g = [np.array(v) for v in g_ZK]
    E = [np.zeros(len(v)) for v in g_ZK]
    I = np.array(I_Z)
    T, N_e = 1e4, 1e10
    N = saha.N_Z(T, N_e, I, g, E)
    if fractions is None:
        fractions = list(saha.N_Z(T, N_e, I[:2], g[:2], E[:2])) + [0.0]
        assert N[0] > 0.0
    np.testing.assert_allclose(N, fractions, rtol=1e-13, atol=0.0)
    assert not np.isnan(saha.n_ZK([np.ones(len(v)) for v in g], T, N_e, I, g, E)[0]).any()
    assert saha.Sigma_Pi(T, N_e, I, g, E) == math.inf
