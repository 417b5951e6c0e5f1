"""C I effective collision strengths: quorel.element.c_i.f_vs_T_KK."""
import copy

import numpy as np
import pytest

import quorel

from tables import checks
from tables.sources.c_i import f_vs_T_KK as src

c_i = quorel.element.c_i
GRID_A = [1000, 2500, 5000, 10000, 20000, 30000, 40000, 50000, 100000, 200000, 500000]
GRID_B = [1000, 1780, 3160, 5620, 10000, 17780, 31622, 56230, 100000, 177830, 316230]


@pytest.fixture(scope="module")
def f():
    return c_i.f_vs_T_KK()


def test_list_of_158_lists_of_158_arrays(f):
    assert isinstance(f, list) and len(f) == 158
    assert all(isinstance(row, list) and len(row) == 158 for row in f)
    assert all(isinstance(a, np.ndarray) and a.dtype == np.float64 for row in f for a in row)


def test_entry_set_and_grids(f):
    filled = {(i, j): a for i, row in enumerate(f) for j, a in enumerate(row) if a.shape[1]}
    assert all(a.shape == (2, 0) for row in f for a in row if not a.shape[1])
    assert all(a.shape == (2, 11) for a in filled.values())
    assert len(filled) == 1026
    assert all(i < j and i <= 37 and j <= 58 for i, j in filled)
    on_a = [p for p, a in filled.items() if list(a[0]) == GRID_A]
    on_b = [p for p, a in filled.items() if list(a[0]) == GRID_B]
    assert len(on_a) == 703 and len(on_b) == 323
    assert all(j <= 37 for _, j in on_a) and all(j >= 38 for _, j in on_b)
    # Rows 0 ascend strictly and rows 1 are positive and finite: ready for the
    # log-log interpolation of the rates.
    assert all((np.diff(a[0]) > 0).all() and (a[1] > 0).all() and np.isfinite(a[1]).all()
               for a in filled.values())


@pytest.mark.parametrize("i, j, columns", [
    # empty: the diagonal, below it, beyond the terms with data, pairs without data
    (0, 0, 0), (1, 0, 0), (37, 36, 0), (157, 157, 0), (38, 39, 0), (0, 59, 0), (5, 38, 0),
    (0, 38, 0), (3, 39, 0), (13, 52, 0), (35, 52, 0), (28, 56, 0), (36, 7, 0), (32, 18, 0),
    (7, 7, 0), (29, 28, 0), (19, 19, 0), (36, 19, 0), (58, 58, 0), (23, 39, 0), (32, 58, 0),
    # filled, at the borders of the blocks and the extra final terms
    (14, 52, 11), (29, 56, 11), (3, 38, 11), (0, 39, 11), (36, 54, 11), (37, 57, 11),
    (7, 36, 11), (7, 37, 11), (18, 31, 11), (18, 32, 11), (18, 37, 11), (8, 28, 11),
    (8, 29, 11), (36, 37, 11), (34, 58, 11), (0, 37, 11),
])
def test_entries(f, i, j, columns):
    assert f[i][j].shape == (2, columns)


def _at(table, T):
    return table[1, list(table[0]).index(T)]


def test_ground_levels_share_their_term_strength_by_weight(f):
    # From 3P0, 3P1, 3P2 to any other term the collision strengths go as
    # 2J + 1 = 1 : 3 : 5 (at 10000 K on the first grid, at the peak on the
    # second), up to the rounding to three digits.
    for j in range(3, 59):
        if not f[0][j].shape[1]:
            continue
        v = [_at(f[J][j], 10000.0) if j <= 37 else f[J][j][1].max() for J in range(3)]
        np.testing.assert_allclose([v[1] / v[0], v[2] / v[0]], [3.0, 5.0], rtol=0.02, err_msg=f"to term {j}")


def test_rates_out_of_the_ground_levels_alike(f):
    # Collisional excitation out of each level of 3P to the higher terms at
    # 10000 K: about equal per atom in the level.
    E, g = c_i.E_K(), c_i.g_K()
    kT = 8.617333262e-5 * 1e4
    out = [sum(_at(f[J][j], 10000.0) * np.exp(-(E[j] - E[J]) / kT) / g[J]
               for j in range(3, 59) if f[J][j].shape[1]) for J in range(3)]
    np.testing.assert_allclose(np.array(out) / out[1], 1.0, rtol=0.02)


def test_fine_structure_lines_of_the_ground_term_comparable(f):
    # Within 3P (3P0 - 3P1 printed) the three lines lie within a small factor.
    fine = [_at(f[i][j], 10000.0) for i, j in [(0, 1), (0, 2), (1, 2)]]
    assert max(fine) / min(fine) < 5


@pytest.mark.parametrize("i, j", [(0, 1), (28, 41), (0, 0), (157, 157)])
def test_arrays_are_read_only(f, i, j):
    a = f[i][j]
    assert not a.flags.writeable
    with pytest.raises(ValueError):
        a[...] = 0.0
    if a.size:
        with pytest.raises(ValueError):
            a[1, 0] = 1.0


def test_every_array_is_read_only(f):
    assert not any(a.flags.writeable for row in f for a in row)


def test_calls_are_equal_and_independent(f):
    g = c_i.f_vs_T_KK()
    assert all(np.array_equal(a, b) for ra, rb in zip(f, g) for a, b in zip(ra, rb))
    assert not np.shares_memory(f[0][1], g[0][1])
    assert not np.shares_memory(f[28][41], g[28][41])


def test_docstring_and_signature():
    doc = c_i.f_vs_T_KK.__doc__
    assert doc.startswith("f_vs_T_KK() -> list[list[")
    assert '"[2, n]"' in doc.splitlines()[0]
    # pybind11 puts one line break of its own after the docstring.
    assert doc.split("\n\n", 1)[1] == (
        "C I effective collision strengths by Lorquist+2013, Plome1994,\nDorvenko+2015.\n\n"
        "- Axis 0: Initial term (i-index).\n"
        "- Axis 1: Final term (j-index).\n"
        "- Axis 2: Bivariate data (row).\n"
        "  - Row 0: Temperature in K.\n"
        "  - Row 1: Effective collision strength in 1.\n"
        "- Axis 3: Bivariate pair index (column).\n") + "\n"
    with pytest.raises(TypeError):
        c_i.f_vs_T_KK(0)


# -- end to end: the collisional excitation rates of C I at 10,000 K ------------

def test_rate_matrix_at_10000_K(f):
    R_KK, g_K, E_K = quorel.transition.collisional_excitation.R_KK, c_i.g_K(), c_i.E_K()
    T, N_e = 10000.0, 1e10
    R = R_KK(T, N_e, g_K, E_K, f)
    K = len(g_K)
    assert R.shape == (K, K)
    assert (np.tril(R) == 0).all()
    # Both grids hold 10000 K, so every tabulated pair uses its stored value
    # there; a pair without data counts with a strength of 1.
    ups = np.ones((K, K))
    for i in range(K):
        for j in range(i + 1, K):
            if f[i][j].shape[1]:
                ups[i, j] = f[i][j][1, list(f[i][j][0]).index(T)]
    i, j = np.triu_indices(K, 1)
    dE = E_K[j] - E_K[i]
    want = np.exp(-dE / (T * 8.617333262e-5)) * (T ** -0.5 * (N_e * 8.62913210858377e-6)) / g_K[i] * ups[i, j]
    np.testing.assert_allclose(R[i, j], want, rtol=1e-12, atol=0)
    # The strongest table of the ion, 3d 3Fo4 - 4p 3D3, gives a rate far above
    # a neighbouring pair without data.
    assert R[28, 41] > 10 * R[28, 56]


# -- the checker: every kind of rule catches a fault in the built list ----------

@pytest.fixture(scope="module")
def plain(f):
    """The built list as writable copies, for breaking one rule at a time."""
    return [[np.array(a) for a in row] for row in f]


def _failures(lst, kind):
    checks.load()
    out = []
    for c in src.CONSTRAINTS:
        if c["kind"] == kind:
            out += checks.KINDS[kind](checks.pick(lst, c), c)
    return out


def _break(plain, mutate):
    lst = copy.deepcopy(plain)
    mutate(lst)
    return lst


MUTATIONS = {
    "entry_shapes": lambda L: L[40].__setitem__(41, np.array([GRID_B, np.ones(11)])),
    "equal": lambda L: L[0][1].__setitem__((1, 0), 0.0358),
    "sig_digits": lambda L: L[3][4].__setitem__((1, 2), L[3][4][1, 2] * 1.0001),
    "distinct_rows": lambda L: L[3][4].__setitem__(1, 2.0 * L[3][9][1]),
    "range": lambda L: L[2][30].__setitem__((1, 5), 200.0),
    "neighbour_ratio": lambda L: L[9][30].__setitem__((1, 0), L[9][30][1, 1] / 2.8),
    "shape_class": lambda L: L[3][6].__setitem__(1, L[3][6][1][::-1]),
    "order": lambda L: L[9][10].__setitem__((1, 0), L[9][10][1, 1] * 1.01),
    "argmax": lambda L: L[30][31].__setitem__((1, 0), 1.2 * L[30][31][1].max()),
    "threshold": lambda L: L[1][39].__setitem__((1, 10), 1.01 * L[1][39][1].max()),
}


def test_checker_passes_on_the_built_list(plain):
    for kind in MUTATIONS:
        assert _failures(plain, kind) == [], kind


@pytest.mark.parametrize("kind", sorted(MUTATIONS))
def test_checker_catches_a_broken_rule(plain, kind):
    assert _failures(_break(plain, MUTATIONS[kind]), kind)


@pytest.mark.parametrize("row, cls", [
    ([1, 2, 3], "rise"), ([3, 2, 1], "fall"), ([1, 3, 2], "max"), ([2, 1, 3], "min"),
    ([1, 3, 2, 4], "multi"), ([1, 2, 2, 3], "flat"),
])
def test_shape_classes(row, cls):
    from tables.checks.rows import shape_class
    assert shape_class(row) == cls
