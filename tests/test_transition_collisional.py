"""Collisional excitation, de-excitation and ionization rates."""
import math

import numpy as np
import pytest

import transition_reference as ref
from quorel.population import boltzmann_distribution as bd
from quorel.transition import collisional_deexcitation as cd
from quorel.transition import collisional_excitation as ce
from quorel.transition import collisional_ionization as ci

EMPTY = np.zeros((2, 0))


def table(T, U):
    return np.array([T, U], dtype=float)


@pytest.fixture
def ion():
    """Four terms: pairs with a full table, a one-column table and no data."""
    g = np.array([2.0, 4.0, 6.0, 2.0])
    E = np.array([0.0, 1.3, 3.7, 9.1])
    full = table([1e3, 5e3, 1e4, 3e4, 1e5], [0.21, 0.35, 0.48, 0.52, 0.60])
    f = [[EMPTY] * 4 for _ in range(4)]
    f[0][1] = full
    f[0][2] = table([2e4], [1.7])
    f[1][2] = table([3e3, 4e4], [2.0, 0.9])
    f[2][3] = full * np.array([[1.0], [3.0]])
    return g, E, f


def ref_excitation_KK(T, N_e, g, E, f):
    K = len(g)
    R = np.zeros((K, K))
    for i in range(K - 1):
        for j in range(i + 1, K):
            R[i, j] = ref.excitation(T, N_e, g[i], E[j] - E[i], f[i][j])
    return R


@pytest.mark.parametrize("T", [5e2, 1e3, 2e3, 1e4, 2.5e4, 3e4, 1e5, 3e5])
def test_excitation_matches_reference_in_every_form(ion, T):
    g, E, f = ion
    N_e = 3.7e11
    # The module's exp, log10 and powers are the vector library's, the
    # reference's the C library's; every form gives the pair's bits of R_ij.
    R = ce.R_KK(T, N_e, g, E, f)
    assert np.allclose(R, ref_excitation_KK(T, N_e, g, E, f), rtol=1e-14, atol=0)
    assert np.all(R[np.tril_indices(4)] == 0)
    for i in range(3):
        for j in range(i + 1, 4):
            assert ce.R_ij(T, N_e, g[i], E[j] - E[i], f[i][j]) == R[i, j]
    (Z,) = ce.R_ZKK(T, N_e, [g], [E], [f])
    assert np.array_equal(Z, R)
    X = ce.R_XZKK(np.array([T, 2 * T]), np.array([N_e, N_e / 2, 99.0]), [g, g], [E, E], [f, f])
    assert len(X) == 2 and all(len(x) == 2 for x in X)
    assert np.array_equal(X[0][1], R)
    assert np.array_equal(X[1][0], ce.R_KK(2 * T, N_e / 2, g, E, f))
    assert np.allclose(X[1][0], ref_excitation_KK(2 * T, N_e / 2, g, E, f), rtol=1e-14, atol=0)


def test_collision_strength_outside_and_at_the_table():
    t = table([1e3, 1e4, 1e5], [0.2, 0.4, 0.8])
    scale = ce.R_ij(1e4, 1.0, 1.0, 0.0, EMPTY)  # collision strength 1.0 without data
    assert scale > 0
    assert math.isclose(ce.R_ij(1e4, 1.0, 1.0, 0.0, t) / scale, 0.4, rel_tol=1e-14)
    for T, U in [(10.0, 0.2), (999.0, 0.2), (1e5, 0.8), (1e7, 0.8)]:
        assert ce.R_ij(T, 1.0, 1.0, 0.0, t) == ce.R_ij(T, 1.0, 1.0, 0.0, EMPTY) * U
    assert math.isclose(ce.R_ij(1e3, 1.0, 1.0, 0.0, t) / ce.R_ij(1e3, 1.0, 1.0, 0.0, EMPTY), 0.2, rel_tol=1e-14)
    one = table([5e3], [0.7])
    for T in (10.0, 5e3, 1e6):
        assert ce.R_ij(T, 1.0, 1.0, 0.0, one) == ce.R_ij(T, 1.0, 1.0, 0.0, EMPTY) * 0.7


def test_excitation_placement_and_small_ions(ion):
    g, E, f = ion
    R = ce.R_KK(1e4, 1e10, g, E, f)
    upper = np.triu_indices(4, 1)
    assert np.all(np.tril(R) == 0) and np.all(R[upper] > 0)
    D = cd.R_KK(1e4, R, g, E)
    assert np.all(np.triu(D) == 0) and np.all(D.T[upper] > 0)
    assert ce.R_KK(1e4, 1e10, np.array([1.0]), np.array([0.0]), [[EMPTY]]).tolist() == [[0.0]]
    assert ce.R_KK(1e4, 1e10, np.zeros(0), np.zeros(0), []).shape == (0, 0)
    assert cd.R_KK(1e4, np.zeros((0, 0)), np.array([1.0]), np.array([0.0])).tolist() == [[0.0]]
    assert ce.R_ZKK(1e4, 1e10, [], [], []) == []
    assert ce.R_XZKK(np.zeros(0), np.zeros(0), [g], [E], [f]) == []


@pytest.mark.parametrize("T", [3e3, 1e4, 6e4])
def test_detailed_balance_with_boltzmann_populations(ion, T):
    g, E, f = ion
    up = ce.R_KK(T, 1e12, g, E, f)
    down = cd.R_KK(T, up, g, E)
    n = bd.n_K(T, g, E)
    for i in range(3):
        for j in range(i + 1, 4):
            assert math.isclose(n[i] * up[i, j], n[j] * down[j, i], rel_tol=1e-13)


def test_deexcitation_matches_reference_in_every_form(ion):
    g, E, f = ion
    rng = np.random.default_rng(5)
    R = rng.uniform(0.0, 10.0, (4, 4))
    expected = np.zeros((4, 4))
    reference = np.zeros((4, 4))
    for i in range(3):
        for j in range(i + 1, 4):
            expected[j, i] = cd.R_x_z_ji(8e3, R[i, j], g[i], g[j], E[j] - E[i])
            reference[j, i] = ref.deexcitation(8e3, R[i, j], g[i], g[j], E[j] - E[i])
    # the vector library's exp against the C library's; the forms agree to the bit
    assert np.allclose(expected, reference, rtol=1e-14, atol=0)
    assert np.array_equal(cd.R_KK(8e3, R, g, E), expected)
    assert np.array_equal(cd.R_ZKK(8e3, [R], [g], [E])[0], expected)
    X = cd.R_XZKK(np.array([8e3]), [[R], [R * 2]], [g], [E])
    assert len(X) == 1 and np.array_equal(X[0][0], expected)
    assert cd.R_x_z_ji(1e4, 6.0, 2.0, 3.0, 0.0) == 6.0 * 2.0 / 3.0


def test_swapped_terms_give_growing_upward_rates():
    g = np.array([1.0, 1.0])
    low = ce.R_KK(1e4, 1.0, g, np.array([0.0, 2.0]), [[EMPTY, EMPTY]])[0, 1]
    high = ce.R_KK(1e4, 1.0, g, np.array([2.0, 0.0]), [[EMPTY, EMPTY]])[0, 1]
    assert high / low == pytest.approx(math.exp(2 * 2.0 / (1e4 * ref.K_B)))


@pytest.mark.parametrize("call, names", [
    (lambda g, E, f: ce.R_KK(1e4, 1.0, g, E[:3], f), "E_K"),
    (lambda g, E, f: ce.R_KK(1e4, 1.0, g, E, f[:2]), "f_vs_T_KK"),
    (lambda g, E, f: ce.R_KK(1e4, 1.0, g, E, [row[:3] for row in f]), "f_vs_T_KK"),
    (lambda g, E, f: ce.R_ZKK(1e4, 1.0, [g, g], [E], [f, f]), "E_ZK"),
    (lambda g, E, f: ce.R_ZKK(1e4, 1.0, [g, g], [E, E], [f]), "f_vs_T_ZKK"),
    (lambda g, E, f: ce.R_XZKK(np.array([1e4, 2e4]), np.array([1.0]), [g], [E], [f]), "N_e_X"),
    (lambda g, E, f: cd.R_KK(1e4, np.zeros((4, 3)), g, E), "R_KK"),
    (lambda g, E, f: cd.R_KK(1e4, np.zeros((4, 4)), g, E[:2]), "E_K"),
    (lambda g, E, f: cd.R_ZKK(1e4, [], [g], [E]), "R_ZKK"),
    (lambda g, E, f: cd.R_ZKK(1e4, [np.zeros((4, 4))], [g], []), "E_ZK"),
    (lambda g, E, f: ce.R_ZKK(1e4, 1.0, [g], [E], [[row[:3] for row in f]]), "f_vs_T_ZKK"),
    (lambda g, E, f: ce.R_XZKK(np.array([1e4]), np.array([1.0]), [g], [E[:3]], [f]), "E_ZK"),
    (lambda g, E, f: cd.R_XZKK(np.array([1e4, 2e4]), [[np.zeros((4, 4))]], [g], [E]), "R_XZKK"),
    (lambda g, E, f: cd.R_XZKK(np.array([1e4]), [[]], [g], [E]), "R_XZKK"),
    (lambda g, E, f: cd.R_XZKK(np.array([1e4]), [[np.zeros((3, 3))]], [g], [E]), "R_XZKK"),
    (lambda g, E, f: cd.R_ZKK(1e4, [np.zeros((4, 4))], [g], [E[:3]]), "E_ZK"),
])
def test_inconsistent_shapes_raise(ion, call, names):
    with pytest.raises(ValueError, match=names):
        call(*ion)


# --- collisional ionization ---

V = np.linspace(10.0, 3000.0, 7)
SIGMA = table(V, 1e-16 * (V / 10.0) ** 0.3)
VF = np.linspace(1.0, 2500.0, 11)
F = table(VF, 1e-3 * np.exp(-VF / 800.0))


@pytest.mark.parametrize("sigma, f, v_ij", [
    (SIGMA, F, 300.0),     # both tables cover the grid
    (SIGMA, F, 0.5),       # lower limit below both tables: those grid points contribute 0
    (F * [[1], [1e-13]], SIGMA * [[1], [1e13]], 20.0),
    (SIGMA, F, 2499.0),
])
def test_ionization_matches_reference(sigma, f, v_ij):
    expected = ref.ionization(sigma, f, v_ij, 2e9)
    assert expected > 0
    assert ci.R_ik(sigma, f, v_ij, 2e9) == expected
    assert ci.R_K([sigma, sigma], f, np.array([v_ij, v_ij, 7.0]), 2e9).tolist() == [expected, expected]


@pytest.mark.parametrize("sigma, f, v_ij", [
    (EMPTY, F, 100.0),
    (SIGMA, EMPTY, 100.0),
    (table([100.0], [1e-16]), table([200.0], [1e-3]), 50.0),   # one column each: one grid point
    (SIGMA, F, 2500.0),    # lower limit at the upper limit of the grid
    (SIGMA, F, 4000.0),    # and above it: no negative integral
    (SIGMA, table([5000.0, 6000.0], [1.0, 2.0]), 10.0),   # no overlap in velocity: only zeros
])
def test_ionization_without_an_integral_is_zero(sigma, f, v_ij):
    assert ci.R_ik(sigma, f, v_ij, 1e10) == 0.0


def test_ionization_stage_lists():
    v = np.array([100.0, 200.0])
    R_ZK = ci.R_ZK([[SIGMA, SIGMA], [SIGMA]], F, [v, np.zeros(0)], 1e10)
    assert len(R_ZK) == 2 and len(R_ZK[1]) == 0
    assert R_ZK[0].tolist() == [ci.R_ik(SIGMA, F, 100.0, 1e10), ci.R_ik(SIGMA, F, 200.0, 1e10)]
    (last,) = ci.R_ZK([[SIGMA, SIGMA]], F, [], 1e10)
    assert len(last) == 0
    assert ci.R_ZK([], F, [], 1e10) == []
    X = ci.R_XZK([[SIGMA, SIGMA], [SIGMA]], F, [v], np.array([1e10, 3e10, 5e10]))
    assert len(X) == 3 and all(len(x) == 2 and len(x[1]) == 0 for x in X)
    assert np.array_equal(X[0][0], R_ZK[0])
    assert X[2][0].tolist() == [ci.R_ik(SIGMA, F, 100.0, 5e10), ci.R_ik(SIGMA, F, 200.0, 5e10)]


@pytest.mark.parametrize("call, names", [
    (lambda: ci.R_K([SIGMA, SIGMA], F, np.array([1.0]), 1.0), "v_K"),
    (lambda: ci.R_ZK([[SIGMA], [SIGMA], [SIGMA]], F, [np.array([1.0])], 1.0), "v_ZK"),
    (lambda: ci.R_ZK([[SIGMA, SIGMA], [SIGMA]], F, [np.array([1.0])], 1.0), "v_ZK"),
    (lambda: ci.R_XZK([[SIGMA, SIGMA], [SIGMA]], F, [np.array([1.0])], np.ones(2)), "v_ZK"),
])
def test_ionization_inconsistent_shapes_raise(call, names):
    with pytest.raises(ValueError, match=names):
        call()


def test_ionization_with_repeated_and_exactly_hit_velocities():
    grid = ref.linspaced(9, 100.0, 900.0)
    v = np.array([grid[0], grid[1], grid[1], grid[3], grid[4], grid[4], grid[4], 777.0, grid[8]])
    f = table(v, np.linspace(1e-3, 2e-3, 9))
    sigma = table([50.0, 400.0, 400.0, 900.0], [1e-16, 2e-16, 2e-16, 3e-16])
    for v_ij in (100.0, 60.0, 400.0):
        assert ci.R_ik(sigma, f, v_ij, 1e10) == ref.ionization(sigma, f, v_ij, 1e10)


def test_tables_as_nested_sequences_of_any_array_like(ion):
    """Lists, tuples, strided views, other dtypes and plain lists of numbers."""
    g, E, f = ion
    expected = ce.R_KK(2e4, 1e9, g, E, f)
    variants = [
        tuple(tuple(t for t in row) for row in f),
        [[np.asfortranarray(t) for t in row] for row in f],
        [[np.repeat(t, 2, axis=1)[:, ::2] for t in row] for row in f],
        [[t.tolist() for t in row] for row in f],
        [[t.astype(">f8") for t in row] for row in f],
        (row for row in f),
    ]
    for variant in variants:
        assert np.array_equal(ce.R_KK(2e4, 1e9, g, E, variant), expected)
    f32 = [[t.astype(np.float32) for t in row] for row in f]
    assert np.array_equal(ce.R_KK(2e4, 1e9, g, E, f32),
                          ce.R_KK(2e4, 1e9, g, E, [[t.astype(np.float64) for t in row] for row in f32]))
    ints = [[EMPTY] * 2, [EMPTY, np.array([[1000, 100000], [1, 2]])]]
    floats = [[EMPTY] * 2, [EMPTY, np.array([[1000.0, 100000.0], [1.0, 2.0]])]]
    assert np.array_equal(ce.R_KK(2e4, 1e9, g[:2], E[:2], [[EMPTY, floats[1][1]]]),
                          ce.R_KK(2e4, 1e9, g[:2], E[:2], [[EMPTY, ints[1][1]]]))
    with pytest.raises(TypeError):
        ce.R_KK(2e4, 1e9, g, E, [[np.zeros((3, 2))] * 4] * 3)
    with pytest.raises(TypeError):
        ce.R_KK(2e4, 1e9, g, E, "tables")


def test_nan_temperature_gives_nan_rates(ion):
    g, E, f = ion
    R = ce.R_KK(math.nan, 1e10, g, E, f)
    assert np.all(np.isnan(R[np.triu_indices(4, 1)]))
    assert math.isnan(ce.R_ij(math.nan, 1e10, 1.0, 1.0, table([2e4], [1.7])))
