"""The examples a modeller starts from: the steady-state recipe against an
independent solve, the photoionized-gas picture, and a grid spread over Dask
worker processes."""
import runpy
import sys
from pathlib import Path

import numpy as np
import pytest

from quorel.element import c_i, c_ii, c_iii, fe_i, fe_ii, fe_iii, h_i, h_ii, o_i, o_ii
from quorel.population import balance_equation as be

import photoionized_gas as pg  # examples/, on pytest's pythonpath
from caveats import milne, read_ascending
from steady_state import residual, steady_state, steady_state_X

EXAMPLES = Path(__file__).resolve().parents[1] / "examples"


def null_space_solve(Q, p0):
    """Steady state of dp/dt = Q p with NumPy alone, by state reduction
    (Grassmann-Taksar-Heyman: no subtraction, so small populations keep their
    digits), one group of terms linked by rates at a time, each group keeping
    its initial sum."""
    S = Q.T.copy()
    np.fill_diagonal(S, 0.0)                     # S[i, j]: rate from i to j
    linked = (S > 0) | (S.T > 0)
    p = np.zeros_like(p0)
    left = set(range(len(p0)))
    while left:
        group, todo = set(), [min(left)]
        while todo:
            k = todo.pop()
            if k not in group:
                group.add(k)
                todo += [j for j in np.flatnonzero(linked[k]) if j not in group]
        left -= group
        idx = np.array(sorted(group))
        A = S[np.ix_(idx, idx)].copy()
        for k in range(len(idx) - 1, 0, -1):
            A[:k, :k] += np.outer(A[:k, k], A[k, :k]) / A[k, :k].sum()
        x = np.zeros(len(idx))
        x[0] = 1.0
        for k in range(1, len(idx)):
            x[k] = (x[:k] @ A[:k, k]) / A[k, :k].sum()
        p[idx] = x / x.sum() * p0[idx].sum()
    return p


POINTS = ((3e3, 1e6), (1e4, 1e10), (3e4, 1e14))     # K, cm-3


@pytest.mark.parametrize("ions", [(h_i, h_ii), (c_i, c_ii, c_iii), (o_i, o_ii), (fe_i, fe_ii, fe_iii)],
                         ids=["H", "C", "O", "Fe"])
def test_steady_state_matches_an_independent_null_space_solve(ions):
    element = pg.Element(*ions)
    F = pg.star_at(pg.AU_PLANET)
    T_X, N_e_X = zip(*POINTS)
    n_XZK, r_X, steps = element.steady_state_X(T_X, N_e_X, F)
    assert steps <= 20 and (r_X <= 1e-10).all()
    for (T, N_e), n_ZK in zip(POINTS, n_XZK):
        n0 = element.lte(T, N_e)
        R = element.rates(T, N_e, F)
        Q = be.Q_KK(be.S_KK(*R))
        p, p0 = be.p_K(n_ZK), be.p_K(n0)
        assert [len(n) for n in n_ZK] == [len(n) for n in n0]
        assert residual(Q, p) <= 1e-10
        ref = null_space_solve(Q, p0)
        assert np.abs(p - ref).max() <= 1e-10 * p0.sum()
        # The loop stops once the last step moved no population by more than
        # tol = 1e-10 of itself; the distance left to the steady state may be
        # a few times that (C III at 30,000 K and 1e14 cm-3: 1.1e-10).
        big = ref > 1e-30 * p0.sum()
        assert (np.abs(p - ref)[big] <= 1e-9 * ref[big]).all()
        # The one-point form is the same recipe.
        n1, r1, _ = steady_state(n0, *R)
        assert r1 <= 1e-10 and np.abs(be.p_K(n1) - ref).max() <= 1e-10 * p0.sum()


def test_steady_state_skips_empty_terms_and_never_stops_on_nan():
    # Two stages; the second is cut off from the first and empty: its term has
    # no flow at all, which a plain net-over-outflow residual turns into 0/0.
    up, down = np.array([[0.0, 2.0], [0.0, 0.0]]), np.array([[0.0, 0.0], [1.0, 0.0]])
    rates = ([up, np.zeros((1, 1))], [down, np.zeros((1, 1))], [np.zeros(2), np.empty(0)], [np.zeros(2), np.empty(0)])
    n, r, steps = steady_state([np.array([1.0, 0.0]), np.array([0.0])], *rates)
    assert r <= 1e-10 and 0 < steps
    assert np.allclose(n[0], [1 / 3, 2 / 3], rtol=1e-14) and n[1][0] == 0.0
    # NaN rates give NaN populations: not converged, and the loop ends at its cap.
    bad = ([np.full((2, 2), np.nan)], [down], [np.empty(0)], [np.empty(0)])
    n, r, steps = steady_state([np.array([1.0, 0.0])], *bad, max_steps=5)
    assert r == np.inf and steps == 5


def test_steady_state_demonstration(capsys):
    runpy.run_path(str(EXAMPLES / "steady_state.py"), run_name="__main__")
    lines = capsys.readouterr().out.splitlines()[1:]
    assert len(lines) == 3
    # As many steps at every scale of the rates, and the exact steady state.
    assert len({line.split(": ")[1].split(",")[0] for line in lines}) == 1
    assert all(float(line.rsplit(" ", 1)[1]) <= 1e-15 for line in lines)


def test_photoionized_gas_picture(tmp_path, monkeypatch, capsys):
    pytest.importorskip("matplotlib")
    picture = tmp_path / "ionized.png"
    monkeypatch.setattr(sys, "argv", ["photoionized_gas.py", str(picture)])
    ns = runpy.run_path(str(EXAMPLES / "photoionized_gas.py"), run_name="__main__")
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert f"saved {picture}" in capsys.readouterr().out
    for name in ("O", "H"):
        nlte, lte, r = ns["results"][name]
        assert r <= 1e-10 and nlte.shape == lte.shape == (len(pg.T_values), len(pg.N_e_values))
        assert ((nlte >= 0) & (nlte <= 1)).all()
    for name in ("O", "H"):
        nlte, lte, _ = ns["results"][name]
        # Where photoionization dominates (cool gas, where Saha leaves almost
        # nothing ionized) the star keeps the gas more ionized than LTE.
        cool = pg.T_values.index(3000.0)
        assert (nlte[cool] > 10 * lte[cool]).all()


def test_dask_grid_is_bit_identical_to_the_serial_run(capsys):
    pytest.importorskip("distributed")
    import dask_grid

    populations, identical = dask_grid.main(["--points", "6", "--workers", "2", "--chunk", "2"])
    out = capsys.readouterr().out
    assert "6 points in 3 chunks of 2, 2 workers" in out
    assert identical and "bit-identical to the serial run: True" in out
    assert populations.shape == (6, len(o_i.g_K()) + len(o_ii.g_K()))


def test_steady_state_keeps_each_points_own_groups():
    # Two points of one four-term atom: a chain 0-1-2-3 at the first; at the
    # second the link 1-2 is 0, so that {0, 1} and {2, 3} each keep their own
    # sum (one set of groups for both points would renormalise the second as
    # one group and let the long steps move population between its halves).
    up = np.diag([2.0, 3.0, 5.0], 1)
    down = np.diag([1.0, 7.0, 4.0], -1)
    cut_up, cut_down = up.copy(), down.copy()
    cut_up[1, 2] = cut_down[2, 1] = 0.0
    none = [np.empty(0)]
    n0 = [[np.array([0.4, 0.1, 0.3, 0.2])]] * 2
    n, r, _ = steady_state_X(n0, [[up], [cut_up]], [[down], [cut_down]], [none, none], [none, none])
    assert (r <= 1e-10).all()
    chain = np.cumprod([1.0, 2.0 / 1.0, 3.0 / 7.0, 5.0 / 4.0])
    assert np.allclose(n[0][0], chain / chain.sum(), rtol=1e-10)
    assert np.allclose(n[1][0], [0.5 / 3, 1.0 / 3, 0.5 * 4 / 9, 0.5 * 5 / 9], rtol=1e-10)


@pytest.mark.parametrize("ions, tables", [((o_i, o_ii), None), ((c_i, c_ii), None),
                                          ((h_i, h_ii), pg.kramers_sigma_vs_nu_K())], ids=["O", "C", "H"])
def test_recombination_is_the_milne_integral_above_each_threshold(ions, tables):
    element = pg.Element(*ions)
    F = pg.star_at(pg.AU_PLANET)
    tables = ions[0].sigma_vs_nu_K() if tables is None else tables
    R_ki = element.recombination(1e4, F)[0]                     # cm3 s-1
    ref = milne(tables, *ions, 1e4)
    assert R_ki.sum() == pytest.approx(ref.sum(), rel=1e-3)
    big = ref > 1e-3 * ref.max()
    assert np.abs(R_ki[big] / ref[big] - 1).max() < 1e-2
    if ions[0] is h_i:
        # Case A at 10,000 K (Osterbrock & Ferland): 4.18e-13 cm3 s-1; the
        # Kramers cross sections, without Gaunt factors, give a little more.
        assert R_ki.sum() == pytest.approx(4.18e-13, rel=0.1)
    # Under a Planck field at T the field stimulates recombination at its LTE
    # value: the Milne integral with 1 / (1 - exp(-h nu / kT)).
    stimulated = element.recombination(1e4, pg.planck_field(1e4))[0]
    assert stimulated.sum() == pytest.approx(milne(tables, *ions, 1e4, stimulated=True).sum(), rel=1e-3)


def test_coefficients_tabulated_in_T_keep_to_the_direct_ones():
    element = pg.Element(o_i, o_ii)
    F = pg.star_at(pg.AU_PLANET)
    T_X = np.geomspace(3e3, 3e4, 200)                            # more temperatures than nodes: tabulated
    tabulated = element.recombination_X(T_X, F)
    collisional = element.collisional_ionization_X(T_X)
    for x in range(3, 200, 19):
        direct = element.recombination(T_X[x], F)[0]
        assert np.abs(tabulated[x][0] / direct - 1).max() <= 1e-3, T_X[x]
        direct = element.collisional_ionization_X(T_X[x])[0][0]
        assert np.abs(collisional[x][0] / direct - 1).max() <= 1e-3, T_X[x]


def test_photons_below_a_threshold_do_not_ionize():
    # O I's ground-term table begins below the threshold (91.1 nm): light
    # between 91.1 and 91.5 nm ionizes nothing, though the table spans it.
    F = np.array([[91.1, 91.5], [1.0, 1.0]])
    raw = read_ascending(o_i.sigma_vs_nu_K()[0])
    assert raw[0, 0] < 2.99792458e17 / 91.5
    from quorel import transition
    assert transition.photoionization.R_ik(raw, F, 0.0) > 0
    assert pg.Element(o_i, o_ii).photoionization(F)[0][0] == 0.0


@pytest.mark.parametrize("T", [6000.0, 1e4])
@pytest.mark.parametrize("ions", [(o_i, o_ii), (fe_i, fe_ii, fe_iii)], ids=["O I", "Fe I"])
def test_bound_bound_rates_keep_boltzmann_populations_under_a_planck_field(ions, T):
    element = pg.Element(*ions)
    R_ij, R_ji, _, _ = element.rates(T, 1.0, pg.planck_field(T))
    n = be.p_K([element.lte(T, 1.0)[0]])
    n = n / n.sum()
    up, down = n[:, None] * R_ij[0], (n[:, None] * R_ji[0]).T        # [i, j]: i -> j and j -> i, i < j
    i, j = np.triu_indices(len(n), 1)
    flows = np.maximum(up[i, j], down[i, j])
    has = flows > 0
    assert has.sum() > 100
    assert (np.abs(up[i, j] - down[i, j])[has] <= 1e-4 * flows[has]).all()
