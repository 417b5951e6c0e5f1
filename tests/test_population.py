"""LTE populations (Boltzmann, Saha) and the NLTE balance equation."""
import math
import re

import numpy as np
import pytest

import quorel
from quorel.population import balance_equation as be
from quorel.population import boltzmann_distribution as bd
from quorel.population import saha_ionization_equation as si

K_B = 8.617333262e-5
H = 4.135667696e-15
C = 2.99792458e10


def doc(f):
    """The docstring without the signature line that pybind11 puts in front."""
    head, sep, rest = f.__doc__.partition("\n\n")
    assert sep and rest.endswith("\n")
    return rest[:-1]


def keywords(f):
    signature = f.__doc__.partition("\n")[0]
    return re.findall(r"[(,] ?(\w+):", signature)


def exp(x):
    """math.exp with IEEE overflow to inf instead of OverflowError."""
    try:
        return math.exp(x)
    except OverflowError:
        return math.inf


# Reference computations in plain Python floats, in the documented order of
# operations, so the library must match them to the last bit.
def ref_n_K(T, g, E):
    S = 0.0
    for gk, Ek in zip(g, E):
        S += gk * math.exp(-Ek / (T * K_B))
    return [gk * math.exp(-Ek / (T * K_B)) / S for gk, Ek in zip(g, E)]


def ref_U(T, g_ZK, E_ZK):
    out = []
    for g, E in zip(g_ZK, E_ZK):
        s = 0.0
        for gk, Ek in zip(g, E):
            s += gk * math.exp(-Ek / (T * K_B))
        out.append(s)
    return out


def ref_Phi(T, I_Z, g_ZK, E_ZK):
    m_e = 510998.95 / (C * C)
    lam = math.sqrt((H * H) / (((m_e * 6.283185307179586) * K_B) * T))
    U = ref_U(T, g_ZK, E_ZK)
    n = len(I_Z)
    Phi = [0.0] * n
    for z in range(n - 1):
        if len(g_ZK[z]):
            Phi[z] = exp(I_Z[z] / (K_B * T)) * (((U[z] / U[z + 1]) * math.pow(lam, 3)) * 0.5)
    return Phi


def ref_Pi(T, N_e, I_Z, g_ZK, E_ZK):
    Phi = ref_Phi(T, I_Z, g_ZK, E_ZK)
    n = len(I_Z)
    out = []
    for z in range(n):
        p = 1.0
        for j in range(z, n - 1):
            p *= Phi[j] * N_e
        out.append(p)
    return out


# Carbon-like chain of three stages with a few terms each (energies in eV).
I3 = np.array([11.26, 24.38, 47.89])
G3 = [np.array([1.0, 3.0, 5.0, 5.0]), np.array([2.0, 4.0]), np.array([1.0, 3.0, 5.0])]
E3 = [np.array([0.0, 0.002, 0.0054, 1.26]), np.array([0.0, 0.0079]), np.array([0.0, 6.49, 6.50])]


# --- Boltzmann distribution --------------------------------------------------

@pytest.mark.parametrize("T", [300.0, 5e3, 1e4, 1e6])
def test_n_K_matches_documented_order(T):
    g, E = [2.0, 2.0, 4.0, 2.0], [0.0, 10.19880, 10.19885, 12.0875]
    n = bd.n_K(T=T, g_K=g, E_K=E)
    assert n.tolist() == ref_n_K(T, g, E)
    assert math.isclose(n.sum(), 1.0, rel_tol=1e-15)


def test_n_K_edge_cases():
    assert bd.n_K(1e4, [], []).shape == (0,)
    assert bd.n_K(1e4, [7.0], [3.0]).tolist() == [1.0]
    # E_K longer than g_K: only the first entries are read.
    assert bd.n_K(1e4, [2.0, 2.0], [0.0, 1.0, 5.0]).tolist() == ref_n_K(1e4, [2.0, 2.0], [0.0, 1.0])


def test_n_ZK_and_n_XZK():
    g = [np.array([2.0, 6.0]), np.array([]), np.array([1.0])]
    E = [np.array([0.0, 1.5]), np.array([]), np.array([0.0])]
    n = bd.n_ZK(T=8e3, g_ZK=g, E_ZK=E)
    assert [v.tolist() for v in n] == [ref_n_K(8e3, [2.0, 6.0], [0.0, 1.5]), [], [1.0]]
    nx = bd.n_XZK(T_X=np.array([8e3, 2e4]), g_ZK=g, E_ZK=E)
    assert len(nx) == 2 and all(len(p) == 3 for p in nx)
    assert nx[0][0].tolist() == n[0].tolist()
    assert nx[1][0].tolist() == ref_n_K(2e4, [2.0, 6.0], [0.0, 1.5])
    assert bd.n_XZK(np.array([]), g, E) == []


@pytest.mark.parametrize("call, name", [
    (lambda: bd.n_K(1e4, [1.0, 2.0], [0.0]), "E_K"),
    (lambda: bd.n_ZK(1e4, [np.ones(2)], []), "E_ZK"),
    (lambda: bd.n_ZK(1e4, [np.ones(2)], [np.zeros(1)]), "E_ZK"),
    (lambda: bd.n_XZK(np.ones(2), [np.ones(2)], [np.zeros(1)]), "E_ZK"),
])
def test_boltzmann_short_arguments(call, name):
    with pytest.raises(ValueError, match=name):
        call()


# --- Saha chain -------------------------------------------------------------

@pytest.mark.parametrize("T, N_e", [(8e3, 1e12), (2e4, 1e10), (1e5, 1e8)])
def test_saha_chain_matches_documented_order(T, N_e):
    assert si.Sigma_Z(T=T, g_ZK=G3, E_ZK=E3).tolist() == ref_U(T, G3, E3)
    assert si.Phi_Z(T=T, I_Z=I3, g_ZK=G3, E_ZK=E3).tolist() == ref_Phi(T, I3, G3, E3)
    Pi = ref_Pi(T, N_e, I3, G3, E3)
    assert si.Pi_Z(T=T, N_e=N_e, I_Z=I3, g_ZK=G3, E_ZK=E3).tolist() == Pi
    s = (Pi[0] + Pi[1]) + Pi[2]
    assert si.Sigma_Pi(T=T, N_e=N_e, I_Z=I3, g_ZK=G3, E_ZK=E3) == s
    N = si.N_Z(T=T, N_e=N_e, I_Z=I3, g_ZK=G3, E_ZK=E3)
    assert N.tolist() == [p / s for p in Pi]
    n0 = bd.n_ZK(T, G3, E3)
    n = si.n_ZK(n_ZK=n0, T=T, N_e=N_e, I_Z=I3, g_ZK=G3, E_ZK=E3)
    assert [v.tolist() for v in n] == [(v * Nz).tolist() for v, Nz in zip(n0, N)]
    assert math.isclose(sum(v.sum() for v in n), 1.0, rel_tol=1e-14)


def test_saha_one_stage_and_empty():
    g, E = [np.array([2.0, 4.0])], [np.array([0.0, 1.0])]
    one = np.array([13.6])
    assert si.Phi_Z(1e4, one, g, E).tolist() == [0.0]
    assert si.Pi_Z(1e4, 1e12, one, g, E).tolist() == [1.0]
    assert si.Sigma_Pi(1e4, 1e12, one, g, E) == 1.0
    assert si.N_Z(1e4, 1e12, one, g, E).tolist() == [1.0]
    n0 = [np.array([0.25, 0.75])]
    assert si.n_ZK(n0, 1e4, 1e12, one, g, E)[0].tolist() == [0.25, 0.75]
    empty = np.array([])
    assert si.Phi_Z(1e4, empty, [], []).shape == (0,)
    assert si.Sigma_Pi(1e4, 1e12, empty, [], []) == 0.0
    assert si.N_Z(1e4, 1e12, empty, [], []).shape == (0,)


def test_saha_two_stages():
    I, g, E = np.array([13.6, 0.0]), [np.array([2.0]), np.array([1.0])], [np.array([0.0]), np.array([0.0])]
    T, N_e = 1.2e4, 3e13
    Phi = si.Phi_Z(T, I, g, E)
    assert Phi[1] == 0.0
    a = N_e * Phi[0]
    N = si.N_Z(T, N_e, I, g, E)
    assert N[0] == pytest.approx(a / (a + 1), rel=1e-15)
    assert N[1] == pytest.approx(1 / (a + 1), rel=1e-15)


def test_saha_stage_without_terms():
    g = [np.array([1.0]), np.array([]), np.array([2.0]), np.array([1.0])]
    E = [np.array([0.0]), np.array([]), np.array([0.0]), np.array([0.0])]
    I = np.array([5.0, 10.0, 15.0, 0.0])
    Phi = si.Phi_Z(2e4, I, g, E)
    assert Phi[1] == 0.0 and Phi[3] == 0.0 and Phi[0] > 0.0 and Phi[2] > 0.0
    N = si.N_Z(2e4, 1e12, I, g, E)
    assert N[0] == 0.0 and N[1] == 0.0
    assert N[2] + N[3] == pytest.approx(1.0, rel=1e-15)


def test_saha_n_ZK_takes_stage_count_from_I_Z():
    n0 = bd.n_ZK(1e4, G3, E3) + [np.array([9.0])]
    assert len(si.n_ZK(n0, 1e4, 1e12, I3, G3, E3)) == 3


def test_saha_n_XZK_is_n_ZK_per_point():
    T_X, N_e_X = np.array([6e3, 1.5e4, 4e4]), np.array([1e13, 1e11, 1e9])
    n_XZK = [bd.n_ZK(T, G3, E3) for T in T_X]
    out = si.n_XZK(n_XZK=n_XZK, T_X=T_X, N_e_X=N_e_X, I_Z=I3, g_ZK=G3, E_ZK=E3)
    assert len(out) == 3
    for x in range(3):
        ref = si.n_ZK(n_XZK[x], T_X[x], N_e_X[x], I3, G3, E3)
        assert [v.tolist() for v in out[x]] == [v.tolist() for v in ref]
    # Longer N_e_X and n_XZK are accepted; the points come from T_X.
    assert len(si.n_XZK(n_XZK, T_X[:2], N_e_X, I3, G3, E3)) == 2
    assert si.n_XZK([], np.array([]), np.array([]), I3, G3, E3) == []


# Low temperatures: exp(I / kT) overflows, the chain must still give proper
# fractions that sum to 1.
H_I = np.array([13.598434599702, 0.0])
H_G = [np.array([2.0, 8.0]), np.array([1.0])]
H_E = [np.array([0.0, 10.19880]), np.array([0.0])]


@pytest.mark.parametrize("T", [50.0, 100.0, 150.0, 300.0, 1e3])
def test_saha_low_temperature_stays_normalised(T):
    N = si.N_Z(T, 1e10, H_I, H_G, H_E)
    assert np.isfinite(N).all()
    assert N.tolist() == [1.0, 0.0] or N[0] == pytest.approx(1.0, abs=1e-12)
    n = si.n_ZK(bd.n_ZK(T, H_G, H_E), T, 1e10, H_I, H_G, H_E)
    assert math.isclose(sum(v.sum() for v in n), 1.0, rel_tol=1e-14)
    nx = si.n_XZK([bd.n_ZK(T, H_G, H_E)], np.array([T]), np.array([1e10]), H_I, H_G, H_E)
    assert np.isfinite(nx[0][0]).all()


def test_saha_overflowing_chain_keeps_nontrivial_fractions():
    # Stage 1 -> 2 needs so much energy that Pi_0 and Pi_1 overflow, while
    # stages 0 and 1 share the element about evenly.
    T, N_e = 500.0, 1e10
    g = [np.array([1.0]), np.array([1.0]), np.array([1.0])]
    E = [np.array([0.0]), np.array([0.0]), np.array([0.0])]
    lam = math.sqrt((H * H) / ((((510998.95 / (C * C)) * 6.283185307179586) * K_B) * T))
    # Choose I_0 so that N_e Phi_0 = 1: then N_0 = N_1 = 1/2 and N_2 = 0.
    I_0 = -K_B * T * math.log(N_e * lam ** 3 * 0.5)
    I = np.array([I_0, 40.0, 0.0])
    assert not np.isfinite(ref_Pi(T, N_e, I, g, E)[0])
    N = si.N_Z(T, N_e, I, g, E)
    assert N[0] == pytest.approx(0.5, rel=1e-11)
    assert N[1] == pytest.approx(0.5, rel=1e-11)
    assert N[2] == 0.0
    assert si.Pi_Z(T, N_e, I, g, E)[1] == np.inf  # the true ratio exceeds the double range


def test_saha_zero_stage_below_overflow_gives_zero_not_nan():
    g = [np.array([]), np.array([1.0]), np.array([1.0])]
    E = [np.array([]), np.array([0.0]), np.array([0.0])]
    I = np.array([5.0, 40.0, 0.0])
    Pi = si.Pi_Z(500.0, 1e10, I, g, E)
    assert Pi[0] == 0.0 and Pi[2] == 1.0
    assert si.N_Z(500.0, 1e10, I, g, E).tolist() == [0.0, 1.0, 0.0]


def test_phi_finite_where_only_the_exponential_overflows():
    T = 13.598434599702 / (K_B * 720.0)  # I / kT = 720 > 709.78
    Phi = si.Phi_Z(T, H_I, H_G, H_E)
    assert np.isfinite(Phi[0])
    U = ref_U(T, H_G, H_E)
    lam = math.sqrt((H * H) / ((((510998.95 / (C * C)) * 6.283185307179586) * K_B) * T))
    log_phi = 13.598434599702 / (K_B * T) + math.log(U[0] / U[1] * lam ** 3 * 0.5)
    assert math.log(Phi[0]) == pytest.approx(log_phi, rel=1e-14)


def test_saha_long_chain():
    # 27 stages at a temperature where the products run out of range.
    I = np.concatenate([np.linspace(8.0, 9000.0, 26), [0.0]])
    g = [np.array([2.0, 4.0]) for _ in range(27)]
    E = [np.array([0.0, 3.0]) for _ in range(27)]
    for T in (3e3, 1e5, 1e6, 1e7):
        N = si.N_Z(T, 1e5, I, g, E)
        assert np.isfinite(N).all() and (N >= 0).all()
        assert N.sum() == pytest.approx(1.0, rel=1e-13)


@pytest.mark.parametrize("call, name", [
    (lambda: si.Phi_Z(1e4, I3, G3[:2], E3), "g_ZK"),
    (lambda: si.N_Z(1e4, 1e12, I3, G3, E3[:2]), "E_ZK"),
    (lambda: si.Sigma_Z(1e4, G3, [E3[0], E3[1][:1], E3[2]]), "E_ZK"),
    (lambda: si.n_ZK(bd.n_ZK(1e4, G3, E3)[:2], 1e4, 1e12, I3, G3, E3), "n_ZK"),
    (lambda: si.n_XZK([bd.n_ZK(1e4, G3, E3)], np.array([1e4, 2e4]), np.array([1e12, 1e12]), I3, G3, E3), "n_XZK"),
    (lambda: si.n_XZK([bd.n_ZK(1e4, G3, E3)] * 2, np.array([1e4, 2e4]), np.array([1e12]), I3, G3, E3), "N_e_X"),
    (lambda: si.n_XZK([bd.n_ZK(1e4, G3, E3)[:2]], np.array([1e4]), np.array([1e12]), I3, G3, E3), "n_XZK"),
])
def test_saha_short_arguments(call, name):
    with pytest.raises(ValueError, match=name):
        call()


# --- Balance equation -------------------------------------------------------

def random_element(rng, sizes):
    R_ij = [np.triu(rng.uniform(0.1, 2.0, (n, n)), 1) for n in sizes]
    R_ji = [np.tril(rng.uniform(0.1, 2.0, (n, n)), -1) for n in sizes]
    R_ik = [rng.uniform(0.1, 2.0, n) for n in sizes[:-1]] + [np.array([])]
    R_ki = [rng.uniform(0.1, 2.0, n) for n in sizes[:-1]] + [np.array([])]
    n = [rng.uniform(0.0, 1.0, n) for n in sizes]
    return n, R_ij, R_ji, R_ik, R_ki


def test_S_KK_two_stages_couplings():
    rng = np.random.default_rng(1)
    _, R_ij, R_ji, R_ik, R_ki = random_element(rng, [3, 2])
    # The last stage's coupling entries are never read.
    R_ik[1], R_ki[1] = np.array([99.0, 99.0]), np.array([99.0, 99.0])
    S = be.S_KK(R_ij_ZKK=R_ij, R_ji_ZKK=R_ji, R_ik_ZK=R_ik, R_ki_ZK=R_ki)
    ref = np.zeros((5, 5))
    ref[:3, :3] = R_ij[0] + R_ji[0]
    ref[3:, 3:] = R_ij[1] + R_ji[1]
    ref[:3, 3] = R_ik[0]
    ref[3, :3] = R_ki[0]
    assert np.array_equal(S, ref)


def test_S_KK_single_stage():
    rng = np.random.default_rng(2)
    _, R_ij, R_ji, R_ik, R_ki = random_element(rng, [4])
    assert np.array_equal(be.S_KK(R_ij, R_ji, R_ik, R_ki), R_ij[0] + R_ji[0])


def test_Q_KK_generator():
    rng = np.random.default_rng(3)
    S = rng.uniform(0.0, 5.0, (6, 6))
    Q = be.Q_KK(S_KK=S)
    off = ~np.eye(6, dtype=bool)
    assert np.array_equal(Q[off], S.T[off])
    for i in range(6):
        s = 0.0
        for k in range(6):
            s += S[i, k]
        assert Q[i, i] == -(s - S[i, i])
    assert np.abs(Q.sum(axis=0)).max() < 1e-14 * S.sum()


def test_P_KK_and_step():
    rng = np.random.default_rng(4)
    Q = be.Q_KK(rng.uniform(0.0, 1.0, (5, 5)))
    P = be.P_KK(Q_KK=Q, Delta_t=0.7)
    np.testing.assert_allclose(P, np.linalg.inv(np.eye(5) - 0.7 * Q), rtol=1e-12)
    assert np.array_equal(be.P_KK(Q, 0.0), np.eye(5))
    p = rng.uniform(0.0, 1.0, 5)
    np.testing.assert_allclose(be.p_t_plus_Delta_t_K(p_K=p, P_KK=P), P @ p, rtol=1e-14)
    assert be.P_KK(np.zeros((0, 0)), 1.0).shape == (0, 0)


def test_p_K():
    assert be.p_K(n_ZK=[]).shape == (0,)
    assert be.p_K([np.array([1.0, 2.0]), np.array([]), np.array([3.0])]).tolist() == [1.0, 2.0, 3.0]


@pytest.mark.parametrize("sizes", [[1], [4], [3, 2], [5, 1, 3, 1]])
def test_step_conserves_population_and_shape(sizes):
    rng = np.random.default_rng(len(sizes))
    n, R_ij, R_ji, R_ik, R_ki = random_element(rng, sizes)
    out = be.n_t_plus_Delta_t_ZK(n_ZK=n, R_ij_ZKK=R_ij, R_ji_ZKK=R_ji, R_ik_ZK=R_ik, R_ki_ZK=R_ki, Delta_t=0.5)
    assert [len(v) for v in out] == sizes
    total = sum(v.sum() for v in n)
    assert sum(v.sum() for v in out) == pytest.approx(total, rel=1e-13)
    # The chain of building blocks, up to the rounding of the step's LU path
    # (bit for bit on the baseline path: see the test below).
    P = be.P_KK(be.Q_KK(be.S_KK(R_ij, R_ji, R_ik, R_ki)), 0.5)
    np.testing.assert_allclose(np.concatenate(out), be.p_t_plus_Delta_t_K(be.p_K(n), P), rtol=1e-14, atol=0)
    # No time passes: nothing changes.
    same = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 0.0)
    assert all(np.array_equal(a, b) for a, b in zip(same, n))


@pytest.mark.baseline_path
@pytest.mark.parametrize("sizes", [[1], [4], [3, 2], [5, 1, 3, 1], [60, 30, 1]])
def test_step_on_the_baseline_path_is_the_chain_of_building_blocks(sizes):
    # P_KK always takes the baseline's LU and inverse; so does the step on
    # that path, and then the two give the same bits.
    rng = np.random.default_rng(len(sizes))
    n, R_ij, R_ji, R_ik, R_ki = random_element(rng, sizes)
    out = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 0.5)
    P = be.P_KK(be.Q_KK(be.S_KK(R_ij, R_ji, R_ik, R_ki)), 0.5)
    assert np.array_equal(np.concatenate(out), be.p_t_plus_Delta_t_K(be.p_K(n), P))


def test_steps_of_other_sizes_and_failed_steps_leave_no_trace():
    # the work memory a step keeps between calls is invisible: a step gives
    # the same bits whatever ran before it, a large step, a small one or one
    # that failed half way
    rng = np.random.default_rng(21)
    big, small = random_element(rng, [60, 20, 1]), random_element(rng, [4, 2])
    first = be.n_t_plus_Delta_t_ZK(*big, 0.3)
    be.n_t_plus_Delta_t_ZK(*small, 0.3)
    with pytest.raises(ValueError):
        be.n_t_plus_Delta_t_ZK(small[0][:1], *small[1:], 0.3)
    again = be.n_t_plus_Delta_t_ZK(*big, 0.3)
    assert all(np.array_equal(a, b) for a, b in zip(first, again))
    chain = be.p_t_plus_Delta_t_K(be.p_K(small[0]), be.P_KK(be.Q_KK(be.S_KK(*small[1:])), 0.3))
    assert np.array_equal(np.concatenate(be.n_t_plus_Delta_t_ZK(*small, 0.3)), chain)


def test_step_relaxes_to_detailed_balance():
    # Two levels: a long step drives the populations to n1/n0 = a/b.
    a, b = 2.0, 6.0
    R_ij, R_ji = [np.array([[0.0, a], [0.0, 0.0]])], [np.array([[0.0, 0.0], [b, 0.0]])]
    out = be.n_t_plus_Delta_t_ZK([np.array([1.0, 0.0])], R_ij, R_ji, [np.array([])], [np.array([])], 1e9)
    np.testing.assert_allclose(out[0], [0.75, 0.25], rtol=1e-8)


def test_step_per_point():
    rng = np.random.default_rng(7)
    points = [random_element(rng, [3, 2]) for _ in range(3)]
    args = [list(col) for col in zip(*points)]
    out = be.n_t_plus_Delta_t_XZK(x_X=np.zeros(3), n_t_XZK=args[0], R_ij_XZKK=args[1], R_ji_XZKK=args[2],
                                  R_ik_XZK=args[3], R_ki_XZK=args[4], Delta_t=2.0)
    assert len(out) == 3
    for x in range(3):
        ref = be.n_t_plus_Delta_t_ZK(*points[x], 2.0)
        assert all(np.array_equal(a, b) for a, b in zip(out[x], ref))
    assert be.n_t_plus_Delta_t_XZK(np.zeros(2), *args, 2.0) != []  # longer lists are fine
    assert be.n_t_plus_Delta_t_XZK(np.array([]), [], [], [], [], [], 1.0) == []


def test_S_KK_couplings_go_to_the_first_term_of_the_next_stage_whatever_the_list_lengths():
    rng = np.random.default_rng(11)
    n, R_ij, R_ji, R_ik, R_ki = random_element(rng, [3, 2, 2])
    S = be.S_KK(R_ij, R_ji, R_ik, R_ki)
    # longer entries: their surplus is not read
    longer = [np.append(r, [50.0, 60.0]) for r in R_ik[:2]] + [np.ones(7)]
    assert np.array_equal(be.S_KK(R_ij, R_ji, longer, [np.append(r, 70.0) for r in R_ki[:2]] + [R_ki[2]]), S)
    # a 3-term stage with a 1-entry ionization list would have put the rate
    # over the stage's own 0 -> 1 excitation
    R_ij[0][0, 1] = 1.0
    with pytest.raises(ValueError, match=r"^S_KK: R_ik_ZK\[0\] must have an entry for each of the 3 terms of stage 0, "
                                         r"not 1 "):
        be.S_KK(R_ij, R_ji, [np.array([7.0]), R_ik[1], R_ik[2]], R_ki)


def test_iron_photoionization_needs_zeros_for_fe_ii():
    # Fe II holds one empty cross-section table for its 89 terms: its
    # photoionization list is one entry long and must be given in full
    ions = [quorel.element.fe_i, quorel.element.fe_ii, quorel.element.fe_iii]
    sigma = [ion.sigma_vs_nu_K() for ion in ions]
    F = quorel.spectrum.sun_vornay.F_lambda_vs_lambda()
    R_ik = quorel.transition.photoionization.R_ZK(sigma, F, 0.0)
    assert [len(r) for r in R_ik] == [239, 1, 0]
    sizes = [len(ion.g_K()) for ion in ions]
    blocks = [np.zeros((k, k)) for k in sizes]
    R_ki = [np.zeros(k) for k in sizes[:2]] + [np.zeros(0)]
    with pytest.raises(ValueError, match=r"^S_KK: R_ik_ZK\[1\] must have an entry for each of the 89 terms of stage 1, "
                                         r"not 1 "):
        be.S_KK(blocks, blocks, R_ik, R_ki)
    R_ik[1] = np.zeros(sizes[1])
    S = be.S_KK(blocks, blocks, R_ik, R_ki)
    assert np.array_equal(S[:239, 239], R_ik[0]) and not S[239:, 239 + 89].any()


def bad_shapes():
    rng = np.random.default_rng(9)
    n, R_ij, R_ji, R_ik, R_ki = random_element(rng, [3, 2])
    step = "n_t_plus_Delta_t_ZK"
    short = ("must have an entry for each of the 3 terms of stage 0, not {} "
             "(every stage but the last needs one rate per term)")
    return [
        (lambda: be.Q_KK(np.zeros((2, 3))), "Q_KK: S_KK must be square"),
        (lambda: be.P_KK(np.zeros((3, 2)), 1.0), "P_KK: Q_KK must be square"),
        (lambda: be.p_t_plus_Delta_t_K(np.ones(2), np.eye(3)),
         "p_t_plus_Delta_t_K: p_K must have at least as many entries as P_KK has columns"),
        (lambda: be.S_KK(R_ij, R_ji[:1], R_ik, R_ki), "S_KK: R_ji_ZKK must have at least as many entries as R_ij_ZKK"),
        (lambda: be.S_KK(R_ij, R_ji, R_ik[:1], R_ki), "S_KK: R_ik_ZK must have at least as many entries as R_ij_ZKK"),
        (lambda: be.S_KK(R_ij, R_ji, [], []), "S_KK: R_ik_ZK must have at least as many entries as R_ij_ZKK"),
        (lambda: be.S_KK(R_ij, R_ji, R_ik + [np.array([])], R_ki[:1]),
         "S_KK: R_ki_ZK must have at least as many entries as R_ij_ZKK"),
        (lambda: be.S_KK(R_ij, R_ji, R_ik + [np.array([]), np.array([])], R_ki),
         "S_KK: R_ki_ZK must have an entry for every entry of R_ik_ZK but the last"),
        (lambda: be.S_KK([np.zeros((3, 2)), R_ij[1]], R_ji, R_ik, R_ki), "S_KK: R_ij_ZKK[0] must be square"),
        (lambda: be.S_KK(R_ij, [R_ji[0], np.zeros((2, 3))], R_ik, R_ki), "S_KK: R_ji_ZKK[1] must be square"),
        (lambda: be.S_KK(R_ij, [np.zeros((2, 2)), R_ji[1]], R_ik, R_ki),
         "S_KK: R_ji_ZKK[0] must have at least as many rows as R_ij_ZKK[0]"),
        # Coupling lists shorter than their stage would overwrite its own rates.
        (lambda: be.S_KK(R_ij, R_ji, [np.ones(2), R_ik[1]], R_ki), "S_KK: R_ik_ZK[0] " + short.format(2)),
        (lambda: be.S_KK(R_ij, R_ji, R_ik, [np.zeros(0), R_ki[1]]), "S_KK: R_ki_ZK[0] " + short.format(0)),
        (lambda: be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, [np.ones(1), R_ik[1]], R_ki, 1.0),
         f"{step}: R_ik_ZK[0] " + short.format(1)),
        (lambda: be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, [np.ones(2), R_ki[1]], 1.0),
         f"{step}: R_ki_ZK[0] " + short.format(2)),
        # Coupling rates of a stage with no term after it.
        (lambda: be.S_KK(R_ij[:1], R_ji[:1], R_ik, R_ki),
         "S_KK: R_ik_ZK[0] must be empty, as R_ij_ZKK has no stage after stage 0"),
        (lambda: be.S_KK(R_ij[:1], R_ji[:1], [np.array([]), R_ik[1]], R_ki),
         "S_KK: R_ki_ZK[0] must be empty, as R_ij_ZKK has no stage after stage 0"),
        (lambda: be.S_KK([R_ij[0], np.zeros((0, 0))], [R_ji[0], np.zeros((0, 0))], R_ik, R_ki),
         "S_KK: R_ij_ZKK must have a term after stage 0 to couple the rates of R_ik_ZK[0] and R_ki_ZK[0] to"),
        (lambda: be.n_t_plus_Delta_t_ZK(n[:1], R_ij, R_ji, R_ik, R_ki, 1.0),
         f"{step}: n_ZK must hold one entry per term of R_ij_ZKK"),
        (lambda: be.n_t_plus_Delta_t_ZK(n + [np.ones(1)], R_ij, R_ji, R_ik, R_ki, 1.0),
         f"{step}: n_ZK must hold one entry per term of R_ij_ZKK"),
        (lambda: be.n_t_plus_Delta_t_XZK(np.zeros(2), [n], [R_ij], [R_ji], [R_ik], [R_ki], 1.0),
         "n_t_plus_Delta_t_XZK: n_t_XZK must have at least as many entries as x_X"),
        (lambda: be.n_t_plus_Delta_t_XZK(np.zeros(2), [n] * 2, [R_ij] * 2, [R_ji], [R_ik] * 2, [R_ki] * 2, 1.0),
         "n_t_plus_Delta_t_XZK: R_ji_XZKK must have at least as many entries as x_X"),
        # An error at one point names the point form's list with the point.
        (lambda: be.n_t_plus_Delta_t_XZK(np.zeros(2), [n] * 2, [R_ij] * 2, [R_ji] * 2,
                                         [R_ik, [np.ones(1), R_ik[1]]], [R_ki] * 2, 1.0),
         "n_t_plus_Delta_t_XZK: R_ik_XZK[1][0] " + short.format(1)),
        (lambda: be.n_t_plus_Delta_t_XZK(np.zeros(2), [n, n[:1]], [R_ij] * 2, [R_ji] * 2, [R_ik] * 2, [R_ki] * 2, 1.0),
         "n_t_plus_Delta_t_XZK: n_t_XZK[1] must hold one entry per term of R_ij_XZKK[1]"),
    ]


@pytest.mark.parametrize("case", range(len(bad_shapes())))
def test_balance_inconsistent_shapes(case):
    call, message = bad_shapes()[case]
    with pytest.raises(ValueError) as error:
        call()
    assert str(error.value) == message


# --- Registration -----------------------------------------------------------

POPULATION = {
    be: ("NLTE electrons population calculation using balance equation.\n", {
        "Q_KK": (["S_KK"],
                 "Builds single transitions rates matrix Q from S.\n\n"
                 ":param S_KK: Transitions rates matrix in s-1.\n"
                 ":return: Single transitions rates matrix in s-1.\n"),
        "P_KK": (["Q_KK", "Delta_t"],
                 "Calculates single transition operator using transition rates matrix.\n\n"
                 ":param Q_KK: Transition rates matrix in s-1.\n"
                 ":param Delta_t: Time difference in s.\n"
                 ":return: Transition operator in s-1.\n"),
        "p_t_plus_Delta_t_K": (["p_K", "P_KK"],
                               "Calculates current electrons populations single vector using previous\n"
                               "electrons populations single vector and single transition operator P.\n\n"
                               ":param p_K: Previous electrons population in 1.\n"
                               ":param P_KK: Transition operator in s-1.\n"
                               ":return: Single electrons population vector in 1.\n"),
        "p_K": (["n_ZK"],
                "Builds single electrons population vector p_t from set of n_t vectors.\n\n"
                ":param n_ZK: Previous electrons population in 1.\n"
                ":return: Single electrons population vector in 1.\n"),
        "S_KK": (["R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK"],
                 "Builds single transitions rates matrix S from set of R matrices.\n\n"
                 ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
                 ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
                 ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
                 ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
                 ":return: Single transitions rates matrix in s-1.\n"),
        "n_t_plus_Delta_t_ZK": (["n_ZK", "R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK", "Delta_t"],
                                "Calculates NLTE electrons population using balance equation.\n\n"
                                ":param n_ZK: Previous electrons population in 1.\n"
                                ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
                                ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
                                ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
                                ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
                                ":param Delta_t: Time difference in s.\n"
                                ":return: Electrons population in 1.\n"),
        "n_t_plus_Delta_t_XZK": (["x_X", "n_t_XZK", "R_ij_XZKK", "R_ji_XZKK", "R_ik_XZK", "R_ki_XZK", "Delta_t"],
                                 "Calculates NLTE electrons population using balance equation across all\n"
                                 "spatial points.\n\n"
                                 ":param x_X: Any vector with shape corresponding to spatial points.\n"
                                 ":param n_t_XZK: Previous electrons population.\n"
                                 ":param R_ij_XZKK: Excitation transitions rates.\n"
                                 ":param R_ji_XZKK: De-excitation transitions rates.\n"
                                 ":param R_ik_XZK: Ionization transitions rates.\n"
                                 ":param R_ki_XZK: Recombination transitions rates.\n"
                                 ":param Delta_t: Time difference in s.\n"
                                 ":return: Electrons population in 1.\n"),
    }),
    bd: ("LTE electrons population calculation.", {
        "n_K": (["T", "g_K", "E_K"],
                "Calculates LTE electrons population using Boltzmann distribution.\n\n"
                ":param T: Temperature in K.\n"
                ":param g_K: Statistical weights in 1.\n"
                ":param E_K: Energies in eV.\n"
                ":return: Electrons population in 1.\n"),
        "n_ZK": (["T", "g_ZK", "E_ZK"],
                 "Calculates LTE electrons population using Boltzmann distribution.\n\n"
                 ":param T: Temperature at coordinate x in K.\n"
                 ":param g: Statistical weights in 1.\n"
                 ":param E: Energies in eV.\n"
                 ":return: Electrons population at point x in 1.\n"),
        "n_XZK": (["T_X", "g_ZK", "E_ZK"],
                  "Calculates LTE electrons population using Boltzmann distribution.\n\n"
                  ":param T_X: Temperatures in K.\n"
                  ":param g_ZK: Statistical weights in 1.\n"
                  ":param E_ZK: Energies in eV.\n"
                  ":return: Electrons population in 1.\n"),
    }),
}

_SAHA_ARGS = ":param T: Temperature in K.\n:param N_e: Electron number density in cm-3.\n"
_SAHA_TAIL = ":param I_Z: Ionization energies in eV.\n:param g_ZK: Statistical weights in 1.\n:param E_ZK: Energies in eV.\n"
POPULATION[si] = ("LTE elements population calculation.\n", {
    "Sigma_Z": (["T", "g_ZK", "E_ZK"],
                "Saha equation helper function.\n\n:param T: Temperature in K.\n"
                ":param g_ZK: Statistical weights in 1.\n:param E_ZK: Energies in eV.\n"
                ":return: Helper quantities in 1.\n"),
    "Phi_Z": (["T", "I_Z", "g_ZK", "E_ZK"],
              "Elements population relations N_z / N_{z + 1}.\n\n:param T: Temperature in K.\n"
              + _SAHA_TAIL + ":return: Relative elements populations in cm3.\n"),
    "Pi_Z": (["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
             "Saha equation helper function.\n\n" + _SAHA_ARGS + _SAHA_TAIL + ":return: Helper quantities in 1.\n"),
    "Sigma_Pi": (["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
                 "Saha equation helper function.\n\n" + _SAHA_ARGS + _SAHA_TAIL + ":return: Helper quantity in 1.\n"),
    "N_Z": (["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
            "Calculates LTE elements population using Saha equation.\n\n" + _SAHA_ARGS + _SAHA_TAIL
            + ":return: Elements populations in 1.\n"),
    "n_ZK": (["n_ZK", "T", "N_e", "I_Z", "g_ZK", "E_ZK"],
             "Calculates LTE electrons population using Saha equation.\n\n"
             ":param n_ZK: Per element electrons populations in 1.\n" + _SAHA_ARGS + _SAHA_TAIL
             + ":return: Electrons populations in 1.\n"),
    "n_XZK": (["n_XZK", "T_X", "N_e_X", "I_Z", "g_ZK", "E_ZK"],
              "Calculates LTE electrons population using Saha equation.\n\n"
              ":param n_XZK: Per element electrons populations in 1.\n"
              ":param T_X: Temperature in K.\n:param N_e_X: Electron number density in cm-3.\n" + _SAHA_TAIL
              + ":return: Electrons populations in 1.\n"),
})


@pytest.mark.parametrize("topic", list(POPULATION), ids=lambda m: m.__name__)
def test_population_registration(topic):
    topic_doc, functions = POPULATION[topic]
    assert topic.__doc__ == topic_doc
    assert [k for k, v in vars(topic).items() if callable(v)] == list(functions)
    for name, (kw, text) in functions.items():
        f = getattr(topic, name)
        assert keywords(f) == kw, name
        assert doc(f) == text, name


def test_population_area_has_no_docstring():
    assert quorel.population.__doc__ is None


def test_wrong_argument_types_raise_type_error():
    with pytest.raises(TypeError):
        bd.n_K("hot", [1.0], [0.0])
    with pytest.raises(TypeError):
        be.Q_KK(np.zeros((2, 2, 2)))
