"""Photoexcitation, photoionization, spontaneous emission and recombination."""
import math

import numpy as np
import pytest

import transition_reference as ref
from quorel.population import saha_ionization_equation as si
from quorel.transition import photoexcitation_lorentz as pe
from quorel.transition import photoionization as pi
from quorel.transition import radiative_recombination as rr
from quorel.transition import spontaneous_emission as se
from quorel.transition import three_body_recombination as tb

EMPTY = np.zeros((2, 0))
C = 2.99792458e17
HC = 1239.84197596064

# A smooth spectrum from 50 nm to 1000 nm, W m-2 nm-1.
LAM = np.geomspace(50.0, 1000.0, 300)
SPECTRUM = np.array([LAM, 1e-3 * (LAM / 100.0) ** 1.5 * np.exp(-LAM / 700.0)])


@pytest.fixture
def ion():
    g = np.array([2.0, 6.0, 4.0, 10.0])
    E = np.array([0.0, 2.1, 8.3, 30.0])       # lines from 41 nm (outside the spectrum) to 590 nm
    f = np.array([[0.0, 0.3, 0.05, 0.2],
                  [0.0, 0.0, 0.7, 0.01],
                  [0.0, 0.0, 0.0, 0.4],
                  [0.0, 0.0, 0.0, 0.0]])
    return g, E, f


# --- spontaneous emission ---

def test_spontaneous_emission_matches_reference_in_every_form(ion):
    g, E, f = ion
    expected = np.zeros((4, 4))
    for i in range(3):
        for j in range(i + 1, 4):
            expected[j, i] = ref.spontaneous(f[i, j], g[i], g[j], E[j] - E[i])
            assert se.R_ji(f[i, j], g[i], g[j], E[j] - E[i]) == expected[j, i]
    A = se.R_KK(f, g, E)
    assert np.array_equal(A, expected)
    assert np.all(np.triu(A) == 0)
    assert np.array_equal(se.R_ZKK([f, f], [g, g], [E, E])[1], expected)
    X = se.R_XZKK(np.zeros(3), [f], [g], [E])
    assert len(X) == 3 and all(np.array_equal(x[0], expected) for x in X)
    X[0][0][1, 0] = -1.0
    assert X[1][0][1, 0] == expected[1, 0]
    assert se.R_XZKK(np.zeros(0), [f], [g], [E]) == []


def test_spontaneous_emission_edges():
    assert se.R_ji(0.0, 1.0, 3.0, 2.0) == 0.0
    assert se.R_ji(0.4, 1.0, 3.0, 0.0) == 0.0
    # a one-term ion: its oscillator strengths come as a 0 x 0 matrix
    assert se.R_KK(np.zeros((0, 0)), np.array([1.0]), np.array([0.0])).tolist() == [[0.0]]
    assert se.R_KK(np.zeros((0, 0)), np.zeros(0), np.zeros(0)).shape == (0, 0)


# --- photoexcitation ---

def ref_photoexcitation_KK(g, E, A, spectrum, tau):
    K = len(g)
    R = np.zeros((K, K))
    for i in range(K - 1):
        for j in range(i + 1, K):
            R[i, j] = ref.photoexcitation(g[i], g[j], E[j] - E[i], A[j, i], spectrum, tau)
    return R


@pytest.mark.parametrize("tau", [0.0, 1.0, 2.5])
def test_photoexcitation_fed_with_spontaneous_emission(ion, tau):
    g, E, f = ion
    A = se.R_KK(f, g, E)
    expected = ref_photoexcitation_KK(g, E, A, SPECTRUM, tau)
    R = pe.R_KK(g, E, A, SPECTRUM, tau)
    assert np.array_equal(R, expected)
    assert np.all(np.tril(R) == 0)
    assert R[0, 1] > 0 and R[2, 3] > 0    # 590 nm and 57 nm lie in the spectrum
    assert R[0, 3] == 0.0 and R[1, 3] == 0.0    # 41 nm and 44 nm do not
    for i in range(3):
        for j in range(i + 1, 4):
            assert pe.R_ij(g[i], g[j], E[j] - E[i], A[j, i], SPECTRUM, tau) == expected[i, j]
    assert np.array_equal(pe.R_ZKK([g, g], [E, E], [A, A], SPECTRUM, tau)[1], expected)
    X = pe.R_XZKK(np.zeros(2), [g], [E], [A], SPECTRUM, np.array([tau, 0.0, 7.0]))
    assert len(X) == 2
    assert np.array_equal(X[0][0], expected)
    assert np.array_equal(X[1][0], ref_photoexcitation_KK(g, E, A, SPECTRUM, 0.0))


def test_photoexcitation_attenuation_and_zero_rates():
    r0 = pe.R_ij(2.0, 4.0, 3.0, 1e8, SPECTRUM, 0.0)
    assert r0 > 0
    assert math.isclose(pe.R_ij(2.0, 4.0, 3.0, 1e8, SPECTRUM, 1.0), r0 / math.e, rel_tol=1e-15)
    assert pe.R_ij(2.0, 4.0, 3.0, 0.0, SPECTRUM, 0.0) == 0.0


@pytest.mark.parametrize("E_ij", [HC / 20.0, HC / 49.999, HC / 1000.001, HC / 5000.0, 0.0, -1.0])
def test_photoexcitation_outside_the_spectrum_is_zero(E_ij):
    r = pe.R_ij(2.0, 4.0, E_ij, 1e8, SPECTRUM, 0.0)
    assert r == 0.0
    assert pe.R_KK(np.array([2.0, 4.0]), np.array([0.0, E_ij]), np.full((2, 2), 1e8), SPECTRUM, 0.0)[0, 1] == 0.0


def test_photoexcitation_at_the_spectrum_edges():
    for lam, F in [(50.0, SPECTRUM[1, 0]), (1000.0, SPECTRUM[1, -1])]:
        r = pe.R_ij(1.0, 1.0, HC / lam, 1.0, SPECTRUM, 0.0)
        expected = math.pow(HC / (HC / lam), 5.0) * 6.681326651529935e-22 * F
        assert math.isclose(r, expected, rel_tol=1e-12)
    for spectrum in (EMPTY, SPECTRUM[:, :1]):
        assert pe.R_ij(1.0, 1.0, HC / 50.0, 1.0, spectrum, 0.0) == 0.0


@pytest.mark.parametrize("call, names", [
    (lambda g, E, A: pe.R_KK(g, E[:3], A, SPECTRUM, 0.0), "E_K"),
    (lambda g, E, A: pe.R_KK(g, E, A[:3], SPECTRUM, 0.0), "A_KK"),
    (lambda g, E, A: pe.R_ZKK([g, g], [E, E], [A], SPECTRUM, 0.0), "A_ZKK"),
    (lambda g, E, A: pe.R_ZKK([g, g], [E], [A, A], SPECTRUM, 0.0), "E_ZK"),
    (lambda g, E, A: pe.R_XZKK(np.zeros(3), [g], [E], [A], SPECTRUM, np.zeros(2)), "tau_X"),
    (lambda g, E, A: se.R_KK(A[:, :3], g, E), "f_KK"),
    (lambda g, E, A: se.R_KK(A, g, E[:1]), "E_K"),
    (lambda g, E, A: se.R_ZKK([A], [g, g], [E, E]), "f_ZKK"),
    (lambda g, E, A: se.R_XZKK(np.zeros(1), [A, A], [g, g], [E]), "E_ZK"),
    (lambda g, E, A: se.R_ZKK([A[:2, :2]], [g], [E]), "f_ZKK"),
    (lambda g, E, A: pe.R_ZKK([g], [E], [A[:2, :2]], SPECTRUM, 0.0), "A_ZKK"),
    (lambda g, E, A: pe.R_XZKK(np.zeros(1), [g], [E[:2]], [A], SPECTRUM, np.zeros(1)), "E_ZK"),
])
def test_inconsistent_shapes_raise(ion, call, names):
    g, E, f = ion
    with pytest.raises(ValueError, match=names):
        call(g, E, se.R_KK(f, g, E))


# --- photoionization ---

NU = np.linspace(C / 120.0, C / 40.0, 40)            # 40 nm to 120 nm: reaches past the spectrum's 50 nm
SIGMA = np.array([NU, 1e-18 * (NU[0] / NU) ** 2.5])


@pytest.mark.parametrize("sigma", [
    SIGMA,
    SIGMA[:, :2],
    np.array([np.linspace(C / 900.0, C / 200.0, 15), np.full(15, 3e-18)]),   # wholly inside the spectrum
    np.array([np.linspace(C / 2000.0, C / 600.0, 9), np.full(9, 3e-18)]),    # past the red end
])
@pytest.mark.parametrize("tau", [0.0, 0.7])
def test_photoionization_matches_reference(sigma, tau):
    expected = ref.photoionization(sigma, SPECTRUM, tau)
    assert expected > 0
    rate = pi.R_ik(sigma, SPECTRUM, tau)
    assert ref.close(rate, expected)
    assert pi.R_K([sigma, sigma], SPECTRUM, tau).tolist() == [rate, rate]


def test_photoionization_two_columns_spans_the_overlap():
    sigma = SIGMA[:, [0, -1]]
    lo, hi = sigma[0, 0], C / 50.0
    y = [ref.loglog_or_zero(list(sigma[0]), list(sigma[1]), v) * 1.5091901796421518e29
         * ref.loglog_or_zero(list(SPECTRUM[0]), list(SPECTRUM[1]), C / v) * (C / v ** 2) / v for v in (lo, hi)]
    assert math.isclose(pi.R_ik(sigma, SPECTRUM, 0.3), math.exp(-0.3) * (y[0] + y[1]) / 2 * (hi - lo), rel_tol=1e-12)


def test_photoionization_descending_table_reads_like_the_ascending_one():
    ascending = pi.R_ik(SIGMA, SPECTRUM, 0.0)
    assert ascending > 0
    assert math.isclose(pi.R_ik(SIGMA[:, ::-1], SPECTRUM, 0.0), ascending, rel_tol=1e-12)


@pytest.mark.parametrize("sigma, spectrum", [
    (EMPTY, SPECTRUM),
    (SIGMA[:, :1], SPECTRUM),                                       # one column: no interval
    (np.array([[C / 20.0, C / 10.0], [1e-18, 1e-18]]), SPECTRUM),  # wholly outside (blue)
    (np.array([[C / 9000.0, C / 5000.0], [1e-18, 1e-18]]), SPECTRUM),  # wholly outside (red)
    (SIGMA, EMPTY),
])
def test_photoionization_without_overlap_is_zero(sigma, spectrum):
    assert pi.R_ik(sigma, spectrum, 0.0) == 0.0


def test_photoionization_edge_points_get_no_invented_irradiance():
    # A cross section of 1 cm2 where the spectrum is ~1e-4: a spurious
    # irradiance of 1.0 at an edge point would dominate the integral.
    sigma = np.array([[C / 1000.0, C / 50.0], [1.0, 1.0]])
    y_scale = max(SPECTRUM[1]) * 1.5091901796421518e29 * C / (C / 1000.0) ** 3
    assert 0.0 < pi.R_ik(sigma, SPECTRUM, 0.0) <= y_scale * (C / 50.0 - C / 1000.0)


def test_photoionization_stage_lists():
    R_ZK = pi.R_ZK([[SIGMA, EMPTY, SIGMA[:, :2]], [SIGMA]], SPECTRUM, 0.5)
    assert len(R_ZK) == 2 and len(R_ZK[1]) == 0
    assert R_ZK[0].tolist() == [pi.R_ik(SIGMA, SPECTRUM, 0.5), 0.0, pi.R_ik(SIGMA[:, :2], SPECTRUM, 0.5)]
    (last,) = pi.R_ZK([[SIGMA]], SPECTRUM, 0.0)
    assert len(last) == 0
    assert pi.R_ZK([], SPECTRUM, 0.0) == []
    X = pi.R_XZK(np.zeros(2), [[SIGMA], [SIGMA]], SPECTRUM, np.array([0.5, 0.0, 9.0]))
    assert len(X) == 2 and all(len(x) == 2 and len(x[1]) == 0 for x in X)
    assert X[0][0].tolist() == [R_ZK[0][0]]
    assert X[1][0].tolist() == [pi.R_ik(SIGMA, SPECTRUM, 0.0)]
    with pytest.raises(ValueError, match="tau_X"):
        pi.R_XZK(np.zeros(3), [[SIGMA]], SPECTRUM, np.zeros(2))



def _layouts(t):
    """The same table in the layouts a caller may hand over: read in place
    (C or Fortran order, every other column, rows swapped twice) or converted
    first (reversed columns, integers, nested lists, a byte-swapped copy, an
    unaligned buffer)."""
    raw = np.empty(t.size * 8 + 1, np.uint8)
    unaligned = np.frombuffer(raw[1:].data, np.float64).reshape(t.shape)
    unaligned[...] = t
    wide = np.zeros((2, 2 * t.shape[1]))
    wide[:, ::2] = t
    return [np.ascontiguousarray(t), np.asfortranarray(t), wide[:, ::2], np.ascontiguousarray(t[::-1])[::-1],
            t[:, ::-1][:, ::-1], t.tolist(), t.astype(np.float64).astype(">f8"), unaligned]


def test_photoionization_reads_every_table_layout_alike():
    sigma = np.array([np.round(NU), np.round(1e-18 * (NU[0] / NU) ** 2.5, 30)])
    expected = pi.R_ik(sigma, SPECTRUM, 0.2)
    assert expected > 0
    for t in _layouts(sigma):
        assert pi.R_K([t, EMPTY, t], SPECTRUM, 0.2).tolist() == [expected, 0.0, expected]
        assert pi.R_K((t,), SPECTRUM, 0.2).tolist() == [expected]
        assert pi.R_ZK([[t], [t]], SPECTRUM, 0.2)[0].tolist() == [expected]
        assert pi.R_XZK(np.zeros(1), [[t, t], []], SPECTRUM, np.array([0.2]))[0][0].tolist() == [expected] * 2
    ints = np.array([[1e15, 2e15, 3e15], [1, 2, 3]], dtype=np.int64)
    assert pi.R_K([ints], SPECTRUM, 0.0).tolist() == [pi.R_ik(ints.astype(float), SPECTRUM, 0.0)]
    for bad in ([np.zeros((3, 4))], [np.zeros(4)], [[SIGMA]], "tables"):
        with pytest.raises(TypeError):
            pi.R_K(bad, SPECTRUM, 0.0)


# --- recombination ---

G = [np.array([1.0, 3.0, 5.0]), np.array([2.0, 6.0]), np.array([1.0])]
E = [np.array([0.0, 1.2, 2.5]), np.array([0.0, 4.0]), np.array([0.0])]
I = np.array([11.26, 24.38, 47.89])


K_B = 8.617333262e-5


def lte_ratio(T, I_z, g, E, g1, E1):
    """n*_k / (n*_{z+1,0} N_e) of a term (g, E) of stage z and the first term
    (g1, E1) of stage z+1, in logarithms."""
    lam = math.sqrt(4.135667696e-15 ** 2 / (((510998.95 / 2.99792458e10 ** 2) * 6.283185307179586) * K_B * T))
    return math.exp(I_z / (K_B * T) + math.log(lam ** 3 * 0.5) + math.log(g / g1) - (E - E1) / (K_B * T))


@pytest.mark.parametrize("topic", [rr, tb])
def test_recombination_is_ionization_times_the_lte_ratio_of_each_term(topic):
    # the balance equation links every term of stage z with the first term of
    # stage z+1: the recombination rate times that ratio's inverse balances
    # the ionization rate in LTE, term by term
    R = [np.array([1e-3, 2e-3, 4e-4]), np.array([5e-4, 6e-5]), np.array([9.0, 9.0])]
    for T in (6e3, 3e4):
        out = topic.R_ZK(R, T, I, G, E)
        assert len(out) == 3 and len(out[2]) == 0    # the last stage stays empty
        for z in range(2):
            expected = [r * lte_ratio(T, I[z], G[z][k], E[z][k], G[z + 1][0], E[z + 1][0]) for k, r in enumerate(R[z])]
            np.testing.assert_allclose(out[z], expected, rtol=1e-13)
        N_e = 1e12
        n = si.n_ZK([g * np.exp(-e / (K_B * T)) / (g * np.exp(-e / (K_B * T))).sum() for g, e in zip(G, E)],
                    T, N_e, I, G, E)
        for z in range(2):
            np.testing.assert_allclose(out[z] * N_e * n[z + 1][0], R[z] * n[z], rtol=1e-12)
    T_X = np.array([6e3, 3e4])
    out = topic.R_XZK([R, R[:2]], T_X, I, G, E)
    assert len(out) == 2
    for x, T in enumerate(T_X):
        for a, b in zip(out[x], topic.R_ZK(R, T, I, G, E)):
            assert np.array_equal(a, b)


@pytest.mark.parametrize("T", [3e3, 1e4, 3e4])
def test_recombination_between_one_term_stages_is_ionization_times_saha_ratio(T):
    # the ratio of two one-term stages is the Saha ratio itself, bit for bit
    g, e = [np.array([2.0]), np.array([1.0]), np.array([4.0])], [np.array([0.3]), np.array([0.0]), np.array([0.1])]
    I3 = np.array([13.6, 24.6, 0.0])
    R = [np.array([0.25, 3e-7, 0.0]), np.array([1e-300]), np.zeros(0)]
    phi = si.Phi_Z(T, I3, g, e)
    out = rr.R_ZK(R, T, I3, g, e)
    for z in range(2):
        assert out[z].tolist() == [r * phi[z] for r in R[z]]


def test_recombination_into_high_terms_of_cold_gas():
    # exp(I / kT) overflows and the Boltzmann weight of a term near the limit
    # underflows, while their product, the ratio, is an ordinary number
    T = 50.0
    g, e = [np.array([1.0, 3.0, 5.0]), np.array([2.0, 4.0])], [np.array([0.0, 10.0, 10.4]), np.array([0.0, 1.0])]
    I2 = np.array([10.5, 0.0])
    assert math.isinf(si.Phi_Z(T, I2, g, e)[0])
    R = [np.array([1e-310, 1e-3, 0.0]), np.zeros(0)]
    out = rr.R_ZK(R, T, I2, g, e)[0]
    assert out[2] == 0.0 and math.isinf(out[0])
    assert math.isclose(out[1], 1e-3 * lte_ratio(T, 10.5, 3.0, 10.0, 2.0, 0.0), rel_tol=1e-12)
    assert math.isfinite(out[1])
    # one-term stages alike: the ground weight of the lower stage underflows,
    # and its partition function with it
    T, g, e = 32.0, [np.array([2.0]), np.array([1.0])], [np.array([1.93]), np.array([0.0])]
    out = rr.R_ZK([np.array([1e-195]), np.zeros(0)], T, np.array([3.73, 0.0]), g, e)[0]
    assert math.isclose(out[0], 1e-195 * lte_ratio(T, 3.73, 2.0, 1.93, 1.0, 0.0), rel_tol=1e-12)


@pytest.mark.parametrize("topic", [rr, tb])
def test_recombination_edges(topic):
    assert topic.R_ZK([], 1e4, np.zeros(0), [], []) == []
    (only,) = topic.R_ZK([np.array([1.0, 2.0])], 1e4, I[:1], G[:1], E[:1])
    assert len(only) == 0
    # entry z is as long as R_ZK[z]; entries beyond the stages are ignored
    out = topic.R_ZK([np.array([1.0]), np.array([2.0, 3.0, 4.0]), np.ones(5), np.ones(2)], 1e4, I, G, E)
    assert [len(v) for v in out] == [1, 3, 0]
    # a stage without terms has Phi = 0
    out = topic.R_ZK([np.array([1.0, 2.0]), np.array([3.0])], 1e4, I[:2], [np.zeros(0), G[1]], [np.zeros(0), E[1]])
    assert out[0].tolist() == [0.0, 0.0]
    # below a stage without terms there is no term to pair with: the stage
    # ratio, infinite; so are rates listed past the terms of their stage
    out = topic.R_ZK([np.array([1.0, 0.0]), np.zeros(0)], 1e4, I[:2], [G[0], np.zeros(0)], [E[0], np.zeros(0)])
    assert math.isinf(out[0][0]) and out[0][1] == 0.0
    phi = si.Phi_Z(1e4, I, G, E)
    out = topic.R_ZK([np.ones(4), np.ones(2)], 1e4, I, G, E)
    assert out[0][3] == phi[0] and out[0][2] != phi[0]


@pytest.mark.parametrize("call, names", [
    (lambda: rr.R_ZK([np.ones(3)], 1e4, I, G, E), "R_ZK"),
    (lambda: rr.R_ZK([np.ones(3)] * 2, 1e4, I, G[:2], E[:2]), "g_ZK"),
    (lambda: rr.R_ZK([np.ones(3)] * 2, 1e4, I, G, E[:2]), "E_ZK"),
    (lambda: rr.R_ZK([np.ones(3)] * 2, 1e4, I, G, [E[0][:1], E[1], E[2]]), "E_ZK"),
    (lambda: tb.R_XZK([[np.ones(3)] * 2], np.array([1e4, 2e4]), I, G, E), "R_XZK"),
    (lambda: tb.R_XZK([[np.ones(3)] * 2, [np.ones(3)]], np.array([1e4, 2e4]), I, G, E), "R_XZK"),
])
def test_recombination_inconsistent_shapes_raise(call, names):
    with pytest.raises(ValueError, match=names):
        call()


def test_photoionization_over_a_spectrum_with_repeated_wavelengths():
    # Stored spectra repeat some wavelengths; grid points meet those, and
    # some fall exactly on tabulated wavelengths.
    lam = np.array([40.0, 45.0, 45.0, 50.0, 55.0, 55.0, 55.0, 60.0, 70.0, 70.0, 90.0, 120.0, 130.0])
    spectrum = np.array([lam, np.linspace(1e-4, 3e-4, len(lam))])
    for nu in (np.linspace(C / 130.0, C / 40.0, 37), C / lam[::-1], np.linspace(C / 125.0, C / 44.0, 200)):
        sigma = np.array([nu, 1e-18 * (nu[0] / nu) ** 2])
        assert ref.close(pi.R_ik(sigma, spectrum, 0.0), ref.photoionization(sigma, spectrum, 0.0))
        assert pi.R_ik(sigma[:, ::-1], spectrum, 0.0) > 0


def test_photoexcitation_over_a_spectrum_with_repeated_wavelengths():
    lam = np.array([40.0, 45.0, 45.0, 50.0, 55.0, 55.0, 55.0, 60.0, 70.0, 70.0, 90.0, 120.0])
    spectrum = np.array([lam, np.linspace(1e-4, 3e-4, len(lam))])
    E = np.concatenate([[0.0], np.sort(HC / np.array([41.0, 45.0, 47.5, 55.0, 56.0, 70.0, 100.0, 120.0]))])
    g = np.arange(1.0, 10.0)
    A = np.tril(np.full((9, 9), 1e7), -1)
    expected = ref_photoexcitation_KK(g, E, A, spectrum, 0.0)
    assert np.array_equal(pe.R_KK(g, E, A, spectrum, 0.0), expected)


@pytest.mark.parametrize("seed", range(4))
def test_rates_over_random_spectra_with_zeros_and_repeats(seed):
    rng = np.random.default_rng(seed)
    lam = np.sort(np.concatenate([rng.uniform(30.0, 400.0, 60), [100.0, 100.0, 250.0, 250.0, 250.0]]))
    F = rng.uniform(1e-5, 1e-3, len(lam))
    F[rng.choice(len(lam), 6, replace=False)] = 0.0
    spectrum = np.array([lam, F])
    E = np.concatenate([[0.0], np.sort(rng.uniform(3.0, 45.0, 7))])
    g = rng.integers(1, 9, 8).astype(float)
    A = np.tril(rng.uniform(1e5, 1e8, (8, 8)), -1)
    assert np.array_equal(pe.R_KK(g, E, A, spectrum, 0.2), ref_photoexcitation_KK(g, E, A, spectrum, 0.2))
    nu = np.sort(rng.uniform(C / 450.0, C / 25.0, 50))
    sigma = np.array([nu, rng.uniform(1e-19, 1e-17, 50)])
    assert ref.close(pi.R_ik(sigma, spectrum, 0.2), ref.photoionization(sigma, spectrum, 0.2))
