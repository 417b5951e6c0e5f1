"""The examples' photoionized-gas route in detailed balance: under a Planck
field LTE is the steady state of its whole rate set; photoionization is the
exact integral of the cut tables; every H I line decays; collisions alone
lead to Saha-Boltzmann; every point's steady state is its own; bad input is
refused."""
import numpy as np
import pytest

import quorel.element as ions
from quorel import transition
from quorel.population import balance_equation as be

import photoionized_gas as pg  # examples/, on pytest's pythonpath
from steady_state import steady_state, steady_state_X

ELEMENTS = {"O": ("o_i", "o_ii"), "C": ("c_i", "c_ii", "c_iii"), "N": ("n_i", "n_ii"), "H": ("h_i", "h_ii"),
            "Mg": ("mg_i", "mg_ii", "mg_iii"), "Fe": ("fe_i", "fe_ii", "fe_iii")}
_made = {}


def element(name):
    if name not in _made:
        _made[name] = pg.Element(*(getattr(ions, n) for n in ELEMENTS[name]))
    return _made[name]


def grid_12_by_10():
    T, N_e = np.meshgrid(np.geomspace(3e3, 3e4, 12), np.geomspace(1e2, 1e16, 10), indexing="ij")
    return T.ravel(), N_e.ravel()


def worst(a, b):
    """Largest |a - b| / max(a, b) over the entries where either is not 0."""
    a, b = np.asarray(a), np.asarray(b)
    scale = np.maximum(a, b)
    has = scale > 0
    return float((np.abs(a - b)[has] / scale[has]).max(initial=0.0))


@pytest.mark.parametrize("name", sorted(ELEMENTS))
def test_lte_is_the_steady_state_of_the_whole_rate_set_under_a_planck_field(name):
    e = element(name)
    for T in (6000.0, 1e4):
        F = pg.planck_field(T)
        N_e_X = np.array([1e2, 1e8, 1e14])
        R_ij, R_ji, _, _ = e.rates(T, N_e_X, F)
        _, _, C_ik, C_ki = e.collisions_X(T, N_e_X)
        P_ik, alpha = e.photoionization(F), e.recombination(T, F)
        n_X = e.lte(T, N_e_X)
        for x, (N_e, n) in enumerate(zip(N_e_X, n_X)):
            for z, n_z in enumerate(n):
                i, j = np.triu_indices(len(n_z), 1)
                up, down = n_z[:, None] * R_ij[x][z], (n_z[:, None] * R_ji[x][z]).T
                assert worst(up[i, j], down[i, j]) <= 1e-4, (T, N_e, z, "lines")
            for z in range(len(n) - 1):
                k = n[z + 1][0]
                assert worst(n[z] * P_ik[z], k * N_e * alpha[z]) <= 1e-3, (T, N_e, z, "radiative")
                assert worst(n[z] * C_ik[x][z], k * C_ki[x][z]) <= 1e-12, (T, N_e, z, "collisional")
                assert (C_ik[x][z] > 0).all()
        n_NLTE, r, _ = e.steady_state_X(T, N_e_X, F)
        assert (r <= 1e-10).all()
        for a, b in zip(n_NLTE, n_X):
            assert worst(be.p_K(a), be.p_K(b)) <= 1e-3, T


def read(t, x):
    """The log-log reading of an ascending table at x, 0 on an interval that
    touches a zero: apart from the examples' own."""
    nu, s = t
    i = np.clip(np.searchsorted(nu, x, side="right") - 1, 0, len(nu) - 2)
    a, b, sa, sb = nu[i], nu[i + 1], s[i], s[i + 1]
    with np.errstate(all="ignore"):
        v = sa * (x / a) ** (np.log(sb / sa) / np.log(b / a))
    return np.where((sa > 0) & (sb > 0) & (b > a), v, 0.0)


def gauss_legendre(t, F):
    """The photoionization integral of table t under F by 12-point
    Gauss-Legendre on every interval between the frequencies of the table
    and of the spectrum."""
    if t.shape[1] < 2:
        return 0.0
    nu_F = 2.99792458e17 / F[0, ::-1]
    G = F[1, ::-1] * 2.99792458e17 / nu_F**3 * 1.5091901796421518e29
    lo, hi = max(t[0, 0], nu_F[0]), min(t[0, -1], nu_F[-1])
    if not lo < hi:
        return 0.0
    inner = np.concatenate([t[0], nu_F])
    edges = np.unique(np.concatenate([[lo, hi], inner[(inner > lo) & (inner < hi)]]))
    x, w = np.polynomial.legendre.leggauss(12)
    a, b = edges[:-1], edges[1:]
    q = ((a + b)[:, None] + (b - a)[:, None] * x).ravel() / 2
    y = (read(t, q) * read(np.vstack([nu_F, G]), q)).reshape(len(a), -1)
    return float((y * w * ((b - a) / 2)[:, None]).sum())


@pytest.mark.parametrize("name", sorted(ELEMENTS))
def test_photoionization_is_the_exact_integral_of_the_cut_tables(name):
    e = element(name)
    F = pg.star_at(pg.AU_PLANET)
    R = np.concatenate(e.photoionization(F)[:-1])
    ref = np.array([gauss_legendre(t, F) for t in e.tables])
    assert worst(R, ref) <= 1e-6
    # Against the module's own trapezoid on a grid fine enough for the ground
    # terms, their tables read apart from the examples' code.
    for k in e.bounds[:-1]:
        t = e.tables[k]
        if t.shape[1] < 2:
            continue
        nu = np.linspace(t[0, 0], min(t[0, -1], 2.99792458e17 / F[0, 0]), 1_000_000)
        fine = transition.photoionization.R_ik(np.vstack([nu, np.maximum(read(t, nu), 1e-300)]), F, 0.0)
        assert R[k] == pytest.approx(fine, rel=1e-3)


def test_every_hydrogen_line_decays():
    e = element("H")
    A = e.A_ZKK[0]
    assert A.sum(axis=1)[1:].min() >= 1e3
    stark, doppler = ions.h_i.oscillator_strengths_stark.f_KK(), ions.h_i.oscillator_strengths_doppler.f_KK()
    union = pg.f_KK(ions.h_i)
    i, j = np.triu_indices(19, 1)
    assert (union[i, j] > 0).all()                         # every pair, n = 1 to 19
    both = (stark != 0) & (doppler != 0)                   # Lyman alpha, read once with its one f
    assert both.sum() == 1 and union[both] == stark[both] == doppler[both]


def exp1(x):
    """The exponential integral E1(x) = e^-x times the integral of e^-t / (x + t)
    over t > 0, by 60-point Gauss-Laguerre: exact to 1e-12 for x >= 1."""
    t, w = np.polynomial.laguerre.laggauss(60)
    return np.exp(-x) * (w / (np.asarray(x)[..., None] + t)).sum(axis=-1)


def test_collisional_ionization_follows_lotz_through_the_library():
    h = element("H").collisional_ionization_X(1e4)[0][0]
    assert h[0] == pytest.approx(7.5e-16, rel=0.2)         # H 1s, Voronov's fit at 10,000 K
    # The simplified form (b = 0) has a closed-form Maxwellian rate:
    # sqrt(8 kT / pi m) a q E1(P / kT) / (P kT).
    o = element("O")
    m = 510998.95 / 2.99792458e10**2
    for T in (3e3, 1e4, 3e4):
        c = o.collisional_ionization_X(T)[0][0]
        kT = pg.K_B * T
        q = np.array([pg.outer_electrons(ions.o_i.STRUCTURE(k).name) for k in range(len(c))])
        exact = np.sqrt(8 * kT / (np.pi * m)) * 4.5e-14 * q / (o.P * kT) * exp1(o.P / kT)
        assert worst(c, exact) <= 1e-3, T
    assert q[0] == 4 and q[3] == 1                         # 2p4 3P and 2p3 4So 3s 5So


@pytest.mark.parametrize("name", sorted(ELEMENTS))
def test_collisions_alone_lead_to_saha_boltzmann(name):
    e = element(name)
    T_X, N_e_X = grid_12_by_10()
    lte = e.lte_X(T_X, N_e_X)
    n, r, _ = steady_state_X(lte, *e.collisions_X(T_X, N_e_X))
    assert (r <= 1e-10).all()
    for a, b in zip(n, lte):
        a, b = be.p_K(a), be.p_K(b)
        big = b > 1e-20
        assert (np.abs(a - b)[big] <= 1e-6 * b[big]).all()
    # From the ground term of the neutral alone, at the densest points.
    dense = N_e_X == N_e_X.max()
    start = [[np.eye(1, len(s[0]))[0]] + [np.zeros(len(m)) for m in s[1:]] for s in lte]
    n, r, _ = steady_state_X([start[x] for x in np.flatnonzero(dense)],
                             *(list(np.array(R, dtype=object)[dense]) for R in e.collisions_X(T_X, N_e_X)))
    assert (r <= 1e-10).all()
    for a, x in zip(n, np.flatnonzero(dense)):
        b = be.p_K(lte[x])
        big = b > 1e-20
        assert (np.abs(be.p_K(a) - b)[big] <= 1e-6 * b[big]).all()


@pytest.mark.parametrize("name", ["C", "O", "H"])
def test_each_points_steady_state_is_its_own(name):
    e = element(name)
    F = pg.star_at(pg.AU_PLANET)
    T_X, N_e_X = grid_12_by_10()
    n_X, r_X, _ = e.steady_state_X(T_X, N_e_X, F)
    assert (r_X <= 1e-10).all()
    R_ik = e.photoionization(F)
    for T, N_e, n in zip(T_X, N_e_X, n_X):
        one, r, _ = steady_state(e.lte(T, N_e), *e.rates(T, N_e, F, R_ik))
        assert r <= 1e-10, (T, N_e)
        a, b = be.p_K(one), be.p_K(n)
        big = b > 1e-20 * b.sum()
        assert (np.abs(a - b)[big] <= 1e-8 * b[big]).all(), (T, N_e)


def test_element_takes_consecutive_stages_of_one_element():
    for stages, got in (((), "got none"), ((ions.o_ii, ions.o_i), "got o_ii, o_i"),
                        ((ions.o_i, ions.h_ii), "got o_i, h_ii"), ((ions.c_i, ions.c_iii), "got c_i, c_iii")):
        with pytest.raises(ValueError, match=got):
            pg.Element(*stages)
    assert len(pg.Element(ions.c_ii, ions.c_iii).g_ZK) == 2


@pytest.mark.parametrize("T, N_e, message", [
    ([1e4, 2e4], [1e6, 1e7, 1e8], r"T of shape \(2,\) and N_e of shape \(3,\) do not broadcast"),
    ([1e4, np.nan], 1e6, r"T must be finite and positive: T\[1\] = nan"),
    ([1e4, 2e4, -5.0], 1e6, r"T\[2\] = -5.0"),
    (0.0, 1e6, r"T\[0\] = 0.0"),
    (1e4, [1e6, -1.0], r"N_e must be finite and positive: N_e\[1\] = -1.0"),
    (1e4, np.inf, r"N_e\[0\] = inf"),
])
def test_bad_points_are_refused(T, N_e, message):
    e = element("O")
    F = pg.star_at(pg.AU_PLANET)
    for call in (lambda: e.lte(T, N_e), lambda: e.lte_X(T, N_e), lambda: e.rates(T, N_e, F),
                 lambda: e.rates_X(T, N_e, F), lambda: e.steady_state_X(T, N_e, F)):
        with pytest.raises(ValueError, match=message):
            call()


def test_points_broadcast_and_empty_points_give_empty_results():
    e = element("O")
    F = pg.star_at(pg.AU_PLANET)
    N_e_X = [1e6, 1e10, 1e14]
    by_list = e.steady_state_X([1e4] * 3, N_e_X, F)
    by_scalar = e.steady_state_X(1e4, N_e_X, F)
    assert all(np.array_equal(be.p_K(a), be.p_K(b)) for a, b in zip(by_list[0], by_scalar[0]))
    assert len(e.lte(1e4, N_e_X)) == 3 and len(e.lte(1e4, 1e6)) == 2          # three points; one point's stages
    assert len(e.rates(1e4, N_e_X, F)[0]) == 3 and len(e.rates(1e4, 1e6, F)[0]) == 2
    n, r, steps = e.steady_state_X([], [], F)
    assert n == [] and len(r) == 0 and steps == 0
    assert e.lte_X([], []) == [] and all(R == [] for R in e.rates_X([], [], F))


def test_planck_field_reaches_every_line_of_the_shipped_ions():
    F = pg.planck_field(1e4)
    longest = 0.0
    for name in ELEMENTS:
        for E in element(name).E_ZK:
            dE = (E[None, :] - E[:, None])[np.triu_indices(len(E), 1)]
            if len(dE):
                longest = max(longest, 1239.84197596064 / dE[dE > 0].min())
    assert 1e7 < longest < F[0, -1]                       # Mg I's lines in the centimetre range
