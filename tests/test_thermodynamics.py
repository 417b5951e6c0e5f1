"""Cooling and heating rates, the cooling function and the cooling-rate approximation."""
import re

import numpy as np
import pytest

import quorel
from quorel.math import interp1d_log10xy
from quorel.thermodynamics import cooling_function as cf
from quorel.thermodynamics import cooling_rate as cr
from quorel.thermodynamics import cooling_rate_approximation as cra
from quorel.thermodynamics import heating_rate as hr

ERG = 1.602176634e-12


def doc(f):
    head, sep, rest = f.__doc__.partition("\n\n")
    assert sep and rest.endswith("\n")
    return rest[:-1]


def keywords(f):
    return re.findall(r"[(,] ?(\w+):", f.__doc__.partition("\n")[0])


def ref_L(n, R, E):
    s = 0.0
    for i in range(1, len(n)):
        for k in range(i):
            s += (((E[i] - E[k]) * ERG) * R[k, i]) * n[k]
    return s


def ref_H(n, R, E):
    s = 0.0
    for i in range(1, len(n)):
        for k in range(i):
            s += (R[i, k] * ((E[i] - E[k]) * ERG)) * n[i]
    return s


def ion(rng, K):
    return rng.uniform(0.0, 1e3, K), rng.uniform(0.0, 1e6, (K, K)), np.sort(rng.uniform(0.0, 12.0, K))


def test_single_ion_matches_documented_order():
    n, R, E = ion(np.random.default_rng(1), 6)
    L, H = cr.L(n_K=n, R_KK=R, E_K=E), hr.H(n_K=n, R_KK=R, E_K=E)
    assert L == ref_L(n, R, E) and H == ref_H(n, R, E)
    assert cf.Lambda(n_K=n, R_KK=R, E_K=E) == L - H
    # The diagonal is never read.
    R0 = R.copy()
    np.fill_diagonal(R0, 0.0)
    assert cr.L(n, R0, E) == L and hr.H(n, R0, E) == H


def test_two_terms():
    a, b, n0, n1, E = 3.0, 7.0, 0.6, 0.4, 2.5
    n, R, Ek = np.array([n0, n1]), np.array([[0.0, a], [b, 0.0]]), np.array([0.0, E])
    assert cr.L(n, R, Ek) == E * ERG * a * n0
    assert hr.H(n, R, Ek) == b * (E * ERG) * n1
    assert cf.Lambda(n, R, Ek) == E * ERG * a * n0 - b * (E * ERG) * n1


@pytest.mark.parametrize("f", [cr.L, hr.H, cf.Lambda])
def test_one_or_no_term_is_zero(f):
    assert f(np.array([5.0]), np.array([[9.0]]), np.array([1.0])) == 0.0
    assert f(np.array([]), np.zeros((0, 0)), np.array([])) == 0.0


def test_longer_energies_and_larger_matrix_are_fine():
    n, R, E = ion(np.random.default_rng(2), 5)
    assert cr.L(n[:3], R, E) == ref_L(n[:3], R, E)


def test_point_forms():
    rng = np.random.default_rng(3)
    _, _, E = ion(rng, 4)
    data = [ion(rng, 4)[:2] for _ in range(3)]
    n_XK, R_XKK = [d[0] for d in data], [d[1] for d in data]
    L = cr.L_X(x_X=np.zeros(3), n_XK=n_XK, R_XKK=R_XKK, E_K=E)
    H = hr.H_X(x_X=np.zeros(3), n_XK=n_XK, R_XKK=R_XKK, E_K=E)
    assert L.tolist() == [ref_L(n, R, E) for n, R in data]
    assert H.tolist() == [ref_H(n, R, E) for n, R in data]
    assert np.array_equal(cf.Lambda_X(x_X=np.zeros(3), n_XK=n_XK, R_XKK=R_XKK, E_K=E), L - H)
    # Terms per point may differ; the values of x_X are not read.
    n_XK[1], R_XKK[1] = n_XK[1][:2], R_XKK[1][:2, :2]
    assert cr.L_X(np.full(3, np.nan), n_XK, R_XKK, E)[1] == ref_L(n_XK[1], R_XKK[1], E)
    for f in (cr.L_X, hr.H_X, cf.Lambda_X):
        assert f(np.array([]), [], [], E).shape == (0,)


def test_per_element_forms_swap_axes():
    rng = np.random.default_rng(4)
    sizes = [3, 1, 5]
    E_ZK = [ion(rng, K)[2] for K in sizes]
    n_XZK = [[ion(rng, K)[0] for K in sizes] for _ in range(2)]
    R_XZKK = [[ion(rng, K)[1] for K in sizes] for _ in range(2)]
    L = cr.L_ZX(x_X=np.zeros(2), n_XZK=n_XZK, R_XZKK=R_XZKK, E_ZK=E_ZK)
    H = hr.H_ZX(x_X=np.zeros(2), n_XZK=n_XZK, R_XZKK=R_XZKK, E_ZK=E_ZK)
    Lam = cf.Lambda_ZX(x_X=np.zeros(2), n_XZK=n_XZK, R_XZKK=R_XZKK, E_ZK=E_ZK)
    assert len(L) == 3 and all(v.shape == (2,) for v in L)
    for z in range(3):
        assert L[z].tolist() == [ref_L(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]) for x in range(2)]
        assert H[z].tolist() == [ref_H(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]) for x in range(2)]
        assert np.array_equal(Lam[z], L[z] - H[z])
    for f in (cr.L_ZX, hr.H_ZX, cf.Lambda_ZX):
        assert f(np.zeros(2), n_XZK, R_XZKK, []) == []
        assert [v.shape for v in f(np.array([]), [], [], E_ZK)] == [(0,)] * 3


@pytest.mark.parametrize("f", [cr.L, hr.H, cf.Lambda])
@pytest.mark.parametrize("args, name", [
    ((np.ones(3), np.ones((3, 3)), np.ones(2)), "E_K"),
    ((np.ones(3), np.ones((2, 3)), np.ones(3)), "R_KK"),
    ((np.ones(3), np.ones((3, 2)), np.ones(3)), "R_KK"),
])
def test_single_ion_short_arguments(f, args, name):
    with pytest.raises(ValueError, match=name):
        f(*args)


@pytest.mark.parametrize("f", [cr.L_X, hr.H_X, cf.Lambda_X])
def test_point_short_arguments(f):
    n, R, E = np.ones(3), np.ones((3, 3)), np.ones(3)
    with pytest.raises(ValueError, match="x_X"):
        f(np.zeros(2), [n], [R, R], E)
    with pytest.raises(ValueError, match="x_X"):
        f(np.zeros(2), [n, n], [R], E)
    with pytest.raises(ValueError, match="E_K"):
        f(np.zeros(1), [n], [R], E[:2])


@pytest.mark.parametrize("f", [cr.L_ZX, hr.H_ZX, cf.Lambda_ZX])
def test_per_element_short_arguments(f):
    n, R, E = np.ones(3), np.ones((3, 3)), np.ones(3)
    with pytest.raises(ValueError, match="x_X"):
        f(np.zeros(2), [[n]], [[R], [R]], [E])
    with pytest.raises(ValueError, match="E_ZK"):
        f(np.zeros(1), [[n]], [[R]], [E, E])
    with pytest.raises(ValueError, match=r"R_XZKK\[0\]\[0\] must have at least as many rows and columns as n_XZK\[0\]\[0\]"):
        f(np.zeros(1), [[n]], [[R[:2, :2]]], [E])


# --- Registration -----------------------------------------------------------

def layout(kind, summary, result):
    params = {
        "ion": ":param n_K: Electrons population in 1.\nMust be sorted over energies!\n"
               ":param R_KK: Transitions rates in s-1.\nMust be sorted over energies!\n"
               ":param E_K: Energies of element z in eV.\nMust be sorted!\n",
        "point": ":param x_X: Any array with coordinates shape.\n"
                 ":param n_XK: Electrons population in 1.\nMust be sorted over energies!\n"
                 ":param R_XKK: Transitions rates in s-1.\nMust be sorted over energies!\n"
                 ":param E_K: Energies of element z in eV.\nMust be sorted!\n",
        "element": ":param x_X: Any array with coordinates shape.\n"
                   ":param n_XZK: Electrons population in 1.\nMust be sorted over energies!\n"
                   ":param R_XZKK: Transitions rates in s-1.\nMust be sorted over energies!\n"
                   ":param E_ZK: Energies of elements in eV.\nMust be sorted!\n",
    }[kind]
    return summary + "\n\n" + params + result + "\n"


KW = {"ion": ["n_K", "R_KK", "E_K"], "point": ["x_X", "n_XK", "R_XKK", "E_K"],
      "element": ["x_X", "n_XZK", "R_XZKK", "E_ZK"]}
ONE, MANY = ":return: {} rate in erg s-1 cm-3.", ":return: {} rates in erg s-1 cm-3."
TOPICS = {
    cf: ("Cooling function.\n", [("Lambda", "ion", ONE.format("Cooling")), ("Lambda_X", "point", MANY.format("Cooling")),
                                 ("Lambda_ZX", "element", MANY.format("Cooling"))]),
    cr: ("Cooling rate.\n", [("L", "ion", ONE.format("Cooling")), ("L_X", "point", MANY.format("Cooling")),
                             ("L_ZX", "element", MANY.format("Cooling"))]),
    hr: ("Heating rate.\n", [("H", "ion", ONE.format("Heating")), ("H_X", "point", MANY.format("Heating")),
                             ("H_ZX", "element", MANY.format("Cooling"))]),
}


@pytest.mark.parametrize("topic", list(TOPICS), ids=lambda m: m.__name__)
def test_thermodynamics_registration(topic):
    topic_doc, functions = TOPICS[topic]
    assert topic.__doc__ == topic_doc
    assert [k for k, v in vars(topic).items() if callable(v)] == [f[0] for f in functions]
    summary = topic_doc[:-1]
    for name, kind, result in functions:
        f = getattr(topic, name)
        assert keywords(f) == KW[kind], name
        assert doc(f) == layout(kind, summary, result), name


def test_thermodynamics_area_has_no_docstring():
    assert quorel.thermodynamics.__doc__ is None


# --- Cooling-rate approximation ---------------------------------------------

TABLE = np.array([np.logspace(4.0, 8.0, 9), np.logspace(-22.0, -21.0, 9) * np.linspace(1.0, 3.0, 9)])


def test_approximation_at_tabulated_temperatures():
    T = TABLE[0].copy()
    N_e, N_A = np.linspace(1.0, 9.0, 9) * 1e3, np.linspace(2.0, 4.0, 9)
    L = cra.L_X(Lambda_vs_T=TABLE, T_X=T, N_e_X=N_e, N_A_X=N_A)
    np.testing.assert_allclose(L, N_A * TABLE[1] * N_e, rtol=1e-13)


def test_approximation_interpolates_in_log_log():
    T = np.sqrt(TABLE[0, 2] * TABLE[0, 3])  # midway in log10 T
    L = cra.L_X(TABLE, np.array([T]), np.array([1.0]), np.array([1.0]))
    assert L[0] == pytest.approx(np.sqrt(TABLE[1, 2] * TABLE[1, 3]), rel=1e-13)


def test_approximation_is_zero_outside_the_table():
    T = np.array([9.99e3, 1e4, 1e8, 1.01e8, 1.0])
    L = cra.L_X(TABLE, T, np.full(5, 1e4), np.full(5, 2.0))
    assert L[0] == 0.0 and L[3] == 0.0 and L[4] == 0.0
    assert L[1] > 0.0 and L[2] > 0.0
    # A table without an interval has no temperature inside it.
    assert cra.L_X(TABLE[:, :1], T, np.ones(5), np.ones(5)).tolist() == [0.0] * 5
    assert cra.L_X(np.zeros((2, 0)), T, np.ones(5), np.ones(5)).tolist() == [0.0] * 5


def test_approximation_lengths():
    T = TABLE[0, :4]
    # Points come from N_e_X; longer T_X and N_A_X and extra table rows are fine.
    extra = np.vstack([TABLE, np.full(9, np.nan)])
    assert cra.L_X(extra, T, np.ones(2), np.ones(3)).shape == (2,)
    assert cra.L_X(TABLE, T, np.array([]), np.array([])).shape == (0,)
    with pytest.raises(ValueError, match="T_X"):
        cra.L_X(TABLE, T[:1], np.ones(2), np.ones(2))
    with pytest.raises(ValueError, match="N_A_X"):
        cra.L_X(TABLE, T, np.ones(2), np.ones(1))
    with pytest.raises(ValueError, match="Lambda_vs_T"):
        cra.L_X(TABLE[:1], T, np.ones(2), np.ones(2))


def test_approximation_registration():
    assert cra.__doc__ == "Cooling rate approximation.\n"
    assert [k for k, v in vars(cra).items() if callable(v)] == ["L_X"]
    assert keywords(cra.L_X) == ["Lambda_vs_T", "T_X", "N_e_X", "N_A_X"]
    assert keywords(cr.L_X) == ["x_X", "n_XK", "R_XKK", "E_K"]
    assert doc(cra.L_X) == (
        "Cooling rate approximation.\n\n"
        ":param Lambda_vs_T: Cooling efficiency.\n"
        "Axis 0: Bivariate data (row).\n"
        "  0: Temperature in K.\n"
        "  1: Cooling efficiency in erg s-1 cm3.\n"
        "Axis 1: Bivariate pair index (column).\n"
        ":param T_X: Temperatures in K.\n"
        ":param N_e_X: Electron number densities in cm-3.\n"
        ":param N_A_X: Element number densities in cm-3.\n"
        ":return: Cooling rates in erg s-1 cm-3.\n")


def test_approximation_order_is_N_A_times_Lambda_then_N_e():
    # Inside the table the result is (N_A * Lambda) * N_e with Lambda the
    # log-log interpolation itself, to the last bit; outside it is 0.
    rng = np.random.default_rng(12)
    table = np.array([np.logspace(4.0, 8.0, 189), 10.0 ** rng.uniform(-24.0, -21.0, 189)])
    T = 10.0 ** rng.uniform(3.9, 8.1, 500)
    N_e, N_A = 10.0 ** rng.uniform(0.0, 12.0, 500), 10.0 ** rng.uniform(-3.0, 6.0, 500)
    L = cra.L_X(Lambda_vs_T=table, T_X=T, N_e_X=N_e, N_A_X=N_A)
    Lam = interp1d_log10xy.f_X(table[0], table[1], T)
    inside = (T >= table[0, 0]) & (T <= table[0, -1])
    assert inside.any() and (~inside).any()
    assert np.array_equal(L[inside], (N_A[inside] * Lam[inside]) * N_e[inside])
    assert not np.array_equal(L[inside], (N_A[inside] * N_e[inside]) * Lam[inside])
    assert (L[~inside] == 0.0).all()
