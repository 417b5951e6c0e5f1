"""LTE is a steady state of the library's own rates: collisional excitation
and de-excitation, collisional ionization with three-body recombination, and
photoionization under the Planck field of the local temperature with radiative
recombination leave the Saha-Boltzmann populations of an element unchanged
by a balance step."""
import functools

import numpy as np
import pytest

import quorel
from quorel import element, transition
from quorel.math import maxwell_boltzmann_distribution
from quorel.population import balance_equation as be
from quorel.population import boltzmann_distribution as bd
from quorel.population import saha_ionization_equation as si

K_B = 8.617333262e-5     # eV K-1
HC = 1239.84197596064    # eV nm
M_E = 9.1093837015e-28   # g

ELEMENTS = {"H": ["h_i", "h_ii"], "O": ["o_i", "o_ii"], "C": ["c_i", "c_ii", "c_iii"],
            "Fe": ["fe_i", "fe_ii", "fe_iii"]}


def planck_F_lambda_vs_lambda(T):
    """4 pi B_lambda(T) in the spectrum format: row 0 wavelength in nm
    (ascending), row 1 W m-2 nm-1; from where B_lambda drops below e^-600 of
    its scale, so that every value is a positive double."""
    lam = np.geomspace(HC / (600.0 * K_B * T), 1e6, 3000)
    h, c = 6.62607015e-34, 2.99792458e8
    B = 2.0 * h * c**2 / (lam * 1e-9) ** 5 / np.expm1(HC / (lam * K_B * T)) * 1e-9
    return np.array([lam, 4.0 * np.pi * B])


def hydrogenic_sigma_vs_nu_K(ion):
    """Kramers cross sections, cm2 against Hz, for an ion without tables."""
    tables = []
    for E in ion.E_K():
        chi = ion.I() - E
        if chi <= 0.0:           # the last stage is not ionized further
            tables.append(np.zeros((2, 0)))
            continue
        nu0 = chi / 4.135667696e-15
        nu = np.geomspace(nu0, 30.0 * nu0, 1000)   # the rate integrates on as many points, evenly spaced
        tables.append(np.array([nu, 7.91e-18 * np.sqrt(13.6 / chi) * (nu0 / nu) ** 3]))
    return tables


def sigma_vs_nu_K(ion):
    K = len(ion.g_K())
    if not hasattr(ion, "sigma_vs_nu_K"):
        return hydrogenic_sigma_vs_nu_K(ion)
    tables = ion.sigma_vs_nu_K()
    return tables if len(tables) == K else [np.zeros((2, 0))] * K   # Fe II: no data for its 89 terms


@functools.lru_cache(maxsize=None)
def stages(name):
    ions = [getattr(element, n) for n in ELEMENTS[name]]
    g = [ion.g_K() for ion in ions]
    E = [ion.E_K() for ion in ions]
    I = np.array([ion.I() for ion in ions])
    return g, E, I, [ion.f_vs_T_KK() for ion in ions], [sigma_vs_nu_K(ion) for ion in ions]


def rates(name, T, N_e):
    g, E, I, f_vs_T, sigma = stages(name)
    up = transition.collisional_excitation.R_ZKK(T, N_e, g, E, f_vs_T)
    down = transition.collisional_deexcitation.R_ZKK(T, up, g, E)
    # the ions hold no collisional ionization cross sections: any positive table
    v = np.geomspace(1.0, 1e5, 200)   # km s-1
    f_vs_v = np.vstack([v, maxwell_boltzmann_distribution.P_v_X(v, np.full(len(v), T), M_E)])
    sigma_vs_v = [[np.array([[1.0, 1e5], [1e-16, 1e-18]])] * len(g_K) for g_K in g]
    v_ZK = [593.1 * np.sqrt(np.maximum(I_z - E_K, 1e-6)) for I_z, E_K in zip(I, E)]
    C_ik = transition.collisional_ionization.R_ZK(sigma_vs_v, f_vs_v, v_ZK, N_e)
    C_ki = transition.three_body_recombination.R_ZK(C_ik, T, I, g, E)
    P_ik = transition.photoionization.R_ZK(sigma, planck_F_lambda_vs_lambda(T), 0.0)
    P_ki = transition.radiative_recombination.R_ZK(P_ik, T, I, g, E)
    R_ik = [c + p for c, p in zip(C_ik, P_ik)]
    R_ki = [(c + p) * N_e for c, p in zip(C_ki, P_ki)]
    return up, down, R_ik, R_ki


@pytest.mark.parametrize("name", sorted(ELEMENTS))
@pytest.mark.parametrize("T, N_e", [(3e3, 1e2), (3e3, 1e14), (1e4, 1e8), (1e4, 1e14), (3e4, 1e2), (3e4, 1e10)])
def test_lte_populations_are_a_steady_state(name, T, N_e):
    g, E, I, _, _ = stages(name)
    n = si.n_ZK(bd.n_ZK(T, g, E), T, N_e, I, g, E)
    up, down, R_ik, R_ki = rates(name, T, N_e)
    assert all(r.min() > 0.0 for r in R_ik[:-1])  # every term is ionized
    fastest = be.S_KK(up, down, R_ik, R_ki).max()
    p = np.concatenate(n)
    for Delta_t in (1.0 / fastest, 1e6 / fastest):
        step = np.concatenate(be.n_t_plus_Delta_t_ZK(n, up, down, R_ik, R_ki, Delta_t))
        np.testing.assert_allclose(step, p, rtol=1e-10, atol=0.0)


def test_each_term_recombines_as_fast_as_it_ionizes_in_lte():
    # O I / O II at 10,000 K: the flow from O II's ground term into each O I
    # term equals the flow out of that term
    T, N_e = 1e4, 1e10
    g, E, I, _, sigma = stages("O")
    n = si.n_ZK(bd.n_ZK(T, g, E), T, N_e, I, g, E)
    R_ik = transition.photoionization.R_ZK(sigma, quorel.spectrum.sun_vornay.F_lambda_vs_lambda(), 0.0)
    R_ki = transition.radiative_recombination.R_ZK(R_ik, T, I, g, E)
    np.testing.assert_allclose(n[1][0] * N_e * R_ki[0], n[0] * R_ik[0], rtol=1e-12)
