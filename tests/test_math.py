"""The math area: interpolation, distributions, trapezoidal rule, Voigt function and profile."""
import math
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

import quorel
from quorel.math import (cauchy_lorentz_distribution as cauchy, interp1d_linear, interp1d_log10x,
                         interp1d_log10xy, interp1d_log10y, interp1d_nearest,
                         maxwell_boltzmann_distribution as maxwell, normal_distribution as normal,
                         trapezoid, voigt_function, voigt_function_tasitsiomi as tasitsiomi,
                         voigt_profile)

RANGED = [interp1d_linear, interp1d_log10x, interp1d_log10y, interp1d_log10xy]
ALL = RANGED + [interp1d_nearest]
OUTSIDE = {interp1d_linear: 0.0, interp1d_log10x: 0.0, interp1d_log10y: 1.0, interp1d_log10xy: 1.0}
ids = lambda mod: mod.__name__.rsplit(".", 1)[1]  # noqa: E731


def rng(seed):
    return np.random.default_rng(seed)


# --------------------------------------------------------------------------- interpolation

def ref_interp(mod, x_Y, y_Y, x):
    """The interpolation as its formula is fixed, for strictly ascending positive tables."""
    logx = mod in (interp1d_log10x, interp1d_log10xy)
    logy = mod in (interp1d_log10y, interp1d_log10xy)
    X = [math.log10(v) for v in x_Y] if logx else list(x_Y)
    Y = [math.log10(v) for v in y_Y] if logy else list(y_Y)
    x = math.log10(x) if logx else x
    n = len(X)
    if n < 2 or x < X[0] or x > X[-1]:
        r = 0.0
    else:
        d = min(range(n), key=lambda k: (abs(X[k] - x), k))
        i = d - 1 if x < X[d] else d
        i = n - 2 if i == n - 1 else i
        r = ((x - X[i]) * Y[i + 1] + (X[i + 1] - x) * Y[i]) / (X[i + 1] - X[i])
    return 10.0 ** r if logy else r


@pytest.mark.parametrize("mod", RANGED, ids=ids)
def test_interp_against_formula(mod):
    g = rng(1)
    x_Y = np.sort(g.uniform(1.0, 100.0, 40))
    y_Y = g.uniform(0.5, 50.0, 40)
    x = np.concatenate([g.uniform(0.5, 110.0, 200), x_Y, [x_Y[0], x_Y[-1]]])
    expected = [ref_interp(mod, x_Y, y_Y, v) for v in x]
    got = [mod.f(x_Y, y_Y, v) for v in x]
    assert mod.f_X(x_Y, y_Y, x).tolist() == got  # one point or many: the same bits
    if mod is interp1d_linear:
        assert got == expected
    else:
        # The module's log10 and 10^x are the vector library's (the same on
        # every path and CPU), the reference's the C library's: both within
        # an ulp of the true values, which the narrowest interval of the
        # table (knots 8e-4 apart in log10 x) magnifies to about 1e-14.
        assert np.allclose(got, expected, rtol=1e-13, atol=0)


@pytest.mark.parametrize("mod", RANGED, ids=ids)
def test_interp_ends_knots_and_out_of_range(mod):
    x_Y = np.array([1.0, 2.0, 4.0, 8.0])
    y_Y = np.array([3.0, 5.0, 2.0, 7.0])
    assert mod.f_X(x_Y, y_Y, x_Y) == pytest.approx(y_Y, rel=1e-14)
    out = OUTSIDE[mod]
    assert mod.f_X(x_Y, y_Y, [0.5, 8.5, 1e9]).tolist() == [out] * 3
    # a single pair, or descending abscissae, put every point out of range
    assert mod.f_X([2.0], [9.0], [1.0, 2.0, 3.0]).tolist() == [out] * 3
    assert mod.f_X(x_Y[::-1].copy(), y_Y, [1.0, 3.0, 8.0]).tolist() == [out] * 3
    assert math.isnan(mod.f(x_Y, y_Y, math.nan))


def test_nearest_positions_ties_and_nan():
    x_Y = [1.0, 2.0, 4.0]
    y_Y = [10.0, 20.0, 40.0]
    pts = [-5.0, 1.0, 1.5, 2.9, 3.0, 3.1, 4.0, 99.0, math.nan]
    expected = [10.0, 10.0, 10.0, 20.0, 20.0, 40.0, 40.0, 40.0, 10.0]
    assert [interp1d_nearest.f(x_Y, y_Y, p) for p in pts] == expected
    assert interp1d_nearest.f_X(x_Y, y_Y, pts).tolist() == expected
    assert interp1d_nearest.f_X([2.0], [7.0], [-1.0, 5.0]).tolist() == [7.0, 7.0]


@pytest.mark.parametrize("mod", ALL, ids=ids)
@pytest.mark.parametrize("x_Y", [
    [0.0, 1.0, 2.0, 3.0],                     # plain
    [1.0, 2.0, 2.0, 2.0, 3.0, 3.0],           # repeated abscissae
    [0.0, 1.0, 2.0, 3.0, 4e17],               # distances that round alike near 2e17
    [5.0, 1.0, 3.0, 2.0],                     # unordered: the linear scan
    np.sort(rng(5).integers(0, 12, 60)).astype(float).tolist(),  # many runs of ties
], ids=["plain", "repeated", "rounding", "unordered", "runs"])
def test_interp_vector_form_matches_scalar_form(mod, x_Y):
    # The vector form searches ascending tables by bisection; every point must
    # land where the scalar linear scan puts it.
    y_Y = np.arange(1.0, len(x_Y) + 1.0)
    pts = sorted(set(x_Y)) + np.arange(-1.0, 13.0, 0.25).tolist() + [-1.0, 0.5, 1.5, 2.0, 2.5, 2.9999, 3.5, 1e17, 2e17, -2e17, 3e17,
                              math.inf, -math.inf, math.nan]
    vec = mod.f_X(x_Y, y_Y, pts)
    sca = [mod.f(x_Y, y_Y, p) for p in pts]
    np.testing.assert_array_equal(vec, sca)


def test_nearest_tie_of_rounded_distances_takes_lowest_index():
    # 1e17 minus 0, 1, 2 or 3 all round to 1e17: the first abscissa wins.
    assert interp1d_nearest.f_X([0.0, 1.0, 2.0, 3.0], [10.0, 11.0, 12.0, 13.0], [1e17]).tolist() == [10.0]


@pytest.mark.parametrize("mod", ALL, ids=ids)
def test_interp_table_errors(mod):
    with pytest.raises(ValueError, match="x_Y"):
        mod.f([], [], 1.0)
    with pytest.raises(ValueError, match="x_Y"):
        mod.f_X([], [], [1.0])
    for call in (lambda: mod.f([1.0, 2.0, 3.0], [1.0, 2.0], 1.5),
                 lambda: mod.f_X([1.0, 2.0, 3.0], [1.0, 2.0], [1.5])):
        with pytest.raises(ValueError) as e:
            call()
        assert "y_Y" in str(e.value) and "x_Y" in str(e.value)
    # surplus ordinates are ignored; an empty x_X gives an empty result
    assert mod.f_X([1.0, 2.0], [3.0, 4.0, 99.0], [1.0]) == pytest.approx([3.0])
    empty = mod.f_X([1.0, 2.0], [3.0, 4.0], np.empty(0))
    assert empty.shape == (0,) and empty.dtype == np.float64


@pytest.mark.parametrize("mod", RANGED, ids=ids)
def test_interp_repeated_abscissae_use_interval_of_nonzero_width(mod):
    x_Y = [1.0, 2.0, 2.0, 4.0]
    y_Y = [1.0, 5.0, 7.0, 9.0]
    pts = np.linspace(1.0, 4.0, 61)
    assert np.isfinite(mod.f_X(x_Y, y_Y, pts)).all()
    assert np.isfinite([mod.f(x_Y, y_Y, p) for p in pts]).all()
    # from the repeated abscissa upward the interval above is used, below it the one below
    assert mod.f(x_Y, y_Y, 2.0) == pytest.approx(7.0, rel=1e-14)
    assert mod.f(x_Y, y_Y, 1.9999999) == pytest.approx(5.0, rel=1e-6)
    # repeated at the end: the interval below; one abscissa repeated: its first ordinate
    assert mod.f([1.0, 2.0, 2.0], [1.0, 5.0, 7.0], 2.0) == pytest.approx(5.0, rel=1e-14)
    assert mod.f_X([3.0, 3.0], [6.0, 8.0], [3.0]) == pytest.approx([6.0], rel=1e-14)


def test_interp_linear_repeated_abscissae_values():
    got = interp1d_linear.f_X([1.0, 2.0, 2.0, 4.0], [1.0, 5.0, 7.0, 9.0], [1.5, 2.0, 2.5, 3.0, 4.0])
    assert got.tolist() == [3.0, 7.0, 7.5, 8.0, 9.0]


@pytest.mark.parametrize("mod", [interp1d_log10y, interp1d_log10xy], ids=ids)
def test_log_y_zero_ordinate_at_knots(mod):
    # log10(0) is minus infinity; a weight of exactly 0 must not turn it into NaN
    x_Y = [1.0, 2.0, 4.0]
    y_Y = [0.0, 3.0, 0.0]
    assert mod.f(x_Y, y_Y, 1.0) == 0.0
    assert mod.f(x_Y, y_Y, 2.0) == pytest.approx(3.0, rel=1e-14)
    assert mod.f_X(x_Y, y_Y, [2.0, 4.0]) == pytest.approx([3.0, 0.0], rel=1e-14)
    assert mod.f_X(x_Y, y_Y, [1.5, 3.0]).tolist() == [0.0, 0.0]


# --------------------------------------------------------------------------- trapezoid

@pytest.mark.parametrize("call, expected", [
    (lambda: trapezoid.F_dx([1.0, 1.0, 1.0], 0.5), 1.0),
    (lambda: trapezoid.F([1.0, 3.0], [0.0, 2.0]), 4.0),
    (lambda: trapezoid.F_dx(np.empty(0), 2.0), 0.0),
    (lambda: trapezoid.F_dx([5.0], 2.0), 0.0),
    (lambda: trapezoid.F([5.0], [1.0]), 0.0),
    (lambda: trapezoid.F(np.empty(0), np.empty(0)), 0.0),
    (lambda: trapezoid.F([1.0, 3.0], [0.0, 2.0, 100.0]), 4.0),          # surplus points ignored
    (lambda: trapezoid.F([1.0, 3.0, 5.0], [0.0, 2.0, 2.0]), 4.0),       # equal points add nothing
    (lambda: trapezoid.F([1.0, 3.0], [2.0, 0.0]), -4.0),                # descending: negative
    (lambda: trapezoid.F_dx([1.0, 3.0], -2.0), -4.0),
    (lambda: trapezoid.F(x_X=[0.0, 2.0], y_X=[1.0, 3.0]), 4.0),         # keywords in any order
], ids=lambda v: "" if callable(v) else str(v))
def test_trapezoid_values(call, expected):
    assert call() == expected


def test_trapezoid_bit_exact_sequential_sum():
    g = rng(2)
    y = g.uniform(-1.0, 1.0, 5001) * 10.0 ** g.integers(-8, 8, 5001)
    x = np.cumsum(g.uniform(0.0, 1.0, 5001))
    s_dx = s_x = 0.0
    for i in range(len(y) - 1):
        s_dx = ((y[i + 1] + y[i]) * 0.5) * 0.37 + s_dx
        s_x = ((y[i + 1] + y[i]) * 0.5) * (x[i + 1] - x[i]) + s_x
    assert trapezoid.F_dx(y, 0.37) == s_dx
    assert trapezoid.F(y, x) == s_x


def test_trapezoid_short_points_raise():
    with pytest.raises(ValueError) as e:
        trapezoid.F([1.0, 2.0, 3.0], [0.0, 1.0])
    assert "x_X" in str(e.value) and "y_X" in str(e.value)


# --------------------------------------------------------------------------- distributions

def test_distributions_bit_exact():
    g = rng(3)
    x = g.normal(0.0, 3.0, 300)
    x_0, gamma, sigma = 0.7, 1.3, 2.1
    assert cauchy.P_X(x, x_0, gamma).tolist() == [
        (gamma / ((v - x_0) ** 2 + gamma ** 2)) * 0.3183098861837907 for v in x]
    c = 1.0 / (sigma * 2.506628274631001)
    assert normal.P_X(x, x_0, sigma).tolist() == [
        math.exp(((v - x_0) / sigma) ** 2 * -0.5) * c for v in x]
    v = g.uniform(0.0, 1e-2, 300)
    T = g.uniform(1e3, 1e5, 300)
    m = 3.7
    assert maxwell.P_v_X(v, T, m).tolist() == [
        math.exp((vi ** 2 * -m) / (Ti * 1.7234666524e-4)) * (m / (Ti * 5.414430173886833e-4)) ** 1.5
        for vi, Ti in zip(v, T)]


def test_distribution_edges():
    assert cauchy.P_X([2.0], 2.0, 0.5).tolist() == [(0.5 / 0.25) * 0.3183098861837907]
    with np.errstate(all="ignore"):
        p = cauchy.P_X([1.0, 2.0], 2.0, 0.0)
    assert p[0] == 0.0 and math.isnan(p[1])
    # the normal density at its centre is exactly the stored normalisation
    assert normal.P_X([1.5], 1.5, 2.0).tolist() == [1.0 / (2.0 * 2.506628274631001)]
    assert np.isnan(normal.P_X([0.0, 1.0], 0.0, 0.0)).all()
    assert (normal.P_X([0.0, 1.0], 0.0, -1.0) < 0.0).all()
    for f in (lambda e: cauchy.P_X(e, 0.0, 1.0), lambda e: normal.P_X(e, 0.0, 1.0),
              lambda e: maxwell.P_v_X(e, e, 1.0)):
        assert f(np.empty(0)).shape == (0,)


def test_maxwell_lengths():
    T = [100.0, 200.0]
    full = maxwell.P_v_X([0.0, 0.5, 99.0], T, 2.0)
    assert full.shape == (2,)
    assert full[0] == (2.0 / (100.0 * 5.414430173886833e-4)) ** 1.5  # v = 0: the factor alone
    with pytest.raises(ValueError) as e:
        maxwell.P_v_X([0.5], T, 2.0)
    assert "v_X" in str(e.value) and "T_X" in str(e.value)


# --------------------------------------------------------------------------- Voigt

def ref_tasitsiomi(u, a):
    s = u ** 2
    z = (s - 0.855) / (s + 3.42)
    p = ((5.674 * z - 9.207) * z + 4.421) * z + 0.1117
    q = 0.0 if z <= 0 else p * ((z * (1 + 21.0 / s)) * (a / (3.141592653589793 * (1 + s))))
    return (math.exp(-s) / 1.772453850905516 + q) * 1.772453850905516


def test_tasitsiomi_bit_exact_and_centre():
    u = np.concatenate([rng(4).uniform(-10.0, 10.0, 400), [0.9246, 0.9248, -3.0]])
    assert tasitsiomi.H_X(u, 0.03).tolist() == [ref_tasitsiomi(v, 0.03) for v in u]
    assert tasitsiomi.H_X([0.0, -0.0], 5.0).tolist() == [1.0, 1.0]
    inner = np.array([0.1, -0.5, 0.92])
    np.testing.assert_allclose(tasitsiomi.H_X(inner, 0.5), np.exp(-inner ** 2), rtol=1e-15)
    assert tasitsiomi.H_X(np.empty(0), 1.0).shape == (0,)


def ref_voigt(u_X, a, Y):
    """The numerical Voigt function as its algorithm is fixed (points spanning [-6, 6])."""
    lo, hi = min(u_X), max(u_X)
    if Y == 1:
        y = [hi]
    else:
        step = (hi - lo) / (Y - 1)
        if abs(hi) < abs(lo):
            y = [lo] + [hi - (Y - 1 - l) * step for l in range(1, Y)]
        else:
            y = [lo + l * step for l in range(Y - 1)] + [hi]
    H = []
    for u in u_X:
        row = [math.exp(-(t * t)) / ((u - t) * (u - t) + a * a) for t in y]
        S = 0.0
        for l in range(1, Y):
            S = ((row[l] + row[l - 1]) * 0.5) * (y[l] - y[l - 1]) + S
        H.append((a / 3.141592653589793) * S)
    return H


@pytest.mark.parametrize("u_X", [[-8.0, -1.0, 0.3, 7.0, 0.31], [-6.0, 0.0, 2.5, 9.5, 1.0, 3.0, -2.0, 4.0, 5.5]],
                         ids=["from-low-end", "from-high-end"])
def test_voigt_function_bit_exact(u_X):
    assert voigt_function.H_X(u_X, 0.4, 57).tolist() == ref_voigt(u_X, 0.4, 57)


# Long grids are integrated in blocks: each row's sum stays one sum in order.
@pytest.mark.parametrize("Y, a", [(1025, 0.4), (1026, 0.4), (3001, -0.7)])
def test_voigt_function_bit_exact_on_long_grids(Y, a):
    u_X = [-6.5, 0.2, 6.0, -1.5, 3.25]
    assert voigt_function.H_X(u_X, a, Y).tolist() == ref_voigt(u_X, a, Y)


def test_voigt_function_grid_and_default():
    # H(1, 0.5) = 0.39123402145213615 (real part of the Faddeeva function)
    alone = voigt_function.H_X([0.5], 1.0)
    assert alone[0] == pytest.approx(0.39123402145213615, rel=1e-5)
    # the grid always covers [-6, 6], so narrow neighbours do not change a value
    assert voigt_function.H_X([0.5, 0.6, -2.0], 1.0)[0] == alone[0]
    assert voigt_function.H_X([0.5], 1.0, 1000).tolist() == alone.tolist()
    assert voigt_function.H_X([0.5], 1.0, Y=np.int64(1000)).tolist() == alone.tolist()
    assert voigt_function.H_X(u_X=[0.5], a=1.0, Y=2).shape == (1,)


def test_voigt_function_degenerate():
    assert voigt_function.H_X([0.1, 2.0], 1.0, 0).tolist() == [0.0, 0.0]
    assert voigt_function.H_X([0.1, 2.0], 1.0, 1).tolist() == [0.0, 0.0]
    assert voigt_function.H_X(np.empty(0), 1.0).shape == (0,)
    # a NaN point is NaN and leaves the others as they are alone
    h = voigt_function.H_X([math.nan, 0.5], 1.0)
    assert math.isnan(h[0]) and h[1] == voigt_function.H_X([0.5], 1.0)[0]
    with pytest.raises(ValueError, match="Y"):
        voigt_function.H_X([0.1], 1.0, -1)
    with pytest.raises(TypeError):
        voigt_function.H_X([0.1], 1.0, 10.0)


def test_voigt_profile():
    H = np.array([0.0, 0.25, 1.0])
    d = math.sqrt(6.283185307179586) * 0.8
    assert voigt_profile.V_E(H, 0.8).tolist() == [h / d for h in H]
    with np.errstate(all="ignore"):
        v = voigt_profile.V_E(H, 0.0)
    assert math.isnan(v[0]) and np.isinf(v[1:]).all()
    assert voigt_profile.V_E(np.empty(0), 1.0).shape == (0,)


# --------------------------------------------------------------------------- registration

LIN_F = ("Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
         ":param x: x point to interpolate.\n:return: Interpolated y.\n")
LIN_FX = LIN_F.replace(":param x: x point", ":param x_X: x points")
NEAR_F = LIN_F.replace("Linear", "Nearest-neighbor")
NEAR_FX = LIN_FX.replace("Linear", "Nearest-neighbor")
V = '"[m, 1]"'
DOCS = {
    "cauchy_lorentz_distribution.P_X": (
        ["x_X", "x_0", "gamma"],
        "Cauchy-Lorentz distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n"
        ":param gamma: Scale parameter.\n:return: Distribution.\n"),
    **{f"{t}.f": (["x_Y", "y_Y", "x"], LIN_F) for t in
       ["interp1d_linear", "interp1d_log10x", "interp1d_log10xy", "interp1d_log10y"]},
    **{f"{t}.f_X": (["x_Y", "y_Y", "x_X"], LIN_FX) for t in
       ["interp1d_linear", "interp1d_log10x", "interp1d_log10xy", "interp1d_log10y"]},
    "interp1d_nearest.f": (["x_Y", "y_Y", "x"], NEAR_F),
    "interp1d_nearest.f_X": (["x_Y", "y_Y", "x_X"], NEAR_FX),
    "maxwell_boltzmann_distribution.P_v_X": (
        ["v_X", "T_X", "m"],
        "Maxwell-Boltzmann velocity distribution.\n\n:param v_X: Velocities.\n"
        ":param T_X: Temperatures.\n:param m: Mass.\n:return: Distribution.\n"),
    "normal_distribution.P_X": (
        ["x_X", "x_0", "sigma"],
        "Normal distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n"
        ":param sigma: Standard deviation.\n:return: Distribution.\n"),
    "trapezoid.F_dx": (
        ["y_X", "dx"],
        "Trapezoidal integration.\n\n:param y_X: Input array.\n"
        ":param dx: Spacing between sample points.\n:return: Definite integral.\n"),
    "trapezoid.F": (
        ["y_X", "x_X"],
        "Trapezoidal integration.\n\n:param y_X: Input array.\n"
        ":param x_X: Sample points corresponding to y values.\n:return: Definite integral.\n"),
    "voigt_function_tasitsiomi.H_X": (
        ["u_X", "a"],
        "Voigt function Tasitsiomi approximation.\n\n:param u_X: u points.\n"
        ":param a: Normalized scaled parameter.\n:return: Distribution.\n"),
    "voigt_function.H_X": (
        ["u_X", "a", "Y"],
        "Voigt function.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n"
        ":param Y: Number of integration points.\n:return: Distribution.\n"),
    "voigt_profile.V_E": (
        ["H_E", "sigma"],
        "Voigt profile.\n\n:param H_E: Voigt function.\n:param sigma: Standard deviation.\n"
        ":return: Distribution.\n"),
}


def resolve(path):
    topic, name = path.split(".")
    return getattr(getattr(quorel.math, topic), name)


@pytest.mark.parametrize("path", DOCS)
def test_docstring_and_keywords(path):
    keywords, text = DOCS[path]
    header, blank, body = resolve(path).__doc__.split("\n", 2)
    assert blank == "" and body in (text, text + "\n")
    name, params = re.match(r"(\w+)\((.*)\) -> ", header).groups()
    assert name == path.split(".")[1]
    assert re.findall(r"(?:^|, )(\w+): ", params) == keywords


def test_call_headers():
    vec = 'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, 1]"]'
    out = 'typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, 1]"]'
    flt = "typing.SupportsFloat | typing.SupportsIndex"
    assert voigt_function.H_X.__doc__.split("\n")[0] == (
        f"H_X(u_X: {vec}, a: {flt}, Y: typing.SupportsInt | typing.SupportsIndex = 1000) -> {out}")
    assert interp1d_log10xy.f.__doc__.split("\n")[0] == f"f(x_Y: {vec}, y_Y: {vec}, x: {flt}) -> float"
    assert trapezoid.F_dx.__doc__.split("\n")[0] == f"F_dx(y_X: {vec}, dx: {flt}) -> float"


def test_submodule_docstrings_and_contents():
    assert quorel.math.__doc__ is None
    for topic, names in [("cauchy_lorentz_distribution", ["P_X"]), ("trapezoid", ["F_dx", "F"]),
                         ("voigt_function", ["H_X"]), ("interp1d_nearest", ["f", "f_X"])]:
        mod = getattr(quorel.math, topic)
        assert mod.__doc__ is None
        assert [k for k in vars(mod) if not k.startswith("__")] == names


def test_wrong_keyword_and_shape_raise_type_error():
    with pytest.raises(TypeError):
        trapezoid.F(y=[1.0, 2.0], x_X=[0.0, 1.0])
    with pytest.raises(TypeError):
        interp1d_linear.f_X([1.0, 2.0], [1.0, 2.0], np.ones((2, 2)))
    with pytest.raises(TypeError):
        normal.P_X(np.ones((3, 2)), 0.0, 1.0)
    # a two-dimensional argument with one column is a vector
    assert normal.P_X(np.zeros((3, 1)), 0.0, 1.0).shape == (3,)


@pytest.mark.parametrize("call", [
    lambda a: interp1d_linear.f_X(a, a, a),
    lambda a: interp1d_log10xy.f_X(a, a, a),
    lambda a: interp1d_nearest.f_X(a, a, a),
    lambda a: cauchy.P_X(a, 0.0, 1.0),
    lambda a: normal.P_X(a, 0.0, 1.0),
    lambda a: maxwell.P_v_X(a, a, 1.0),
    lambda a: tasitsiomi.H_X(a, 1.0),
    lambda a: voigt_function.H_X(a, 1.0, 10),
    lambda a: voigt_profile.V_E(a, 1.0),
])
def test_results_are_new_writable_arrays(call):
    a = np.array([1.0, 2.0, 3.0])
    r = call(a)
    assert isinstance(r, np.ndarray) and r.dtype == np.float64 and r.flags.writeable
    assert not np.shares_memory(r, a)
    r[:] = -1.0
    assert a.tolist() == [1.0, 2.0, 3.0]


# --------------------------------------------------------------------------- C++ consumer

ROOT = Path(__file__).resolve().parent.parent


def test_cpp_consumer_of_installed_headers(tmp_path):
    """The installed package is usable header-only from C++ without Python."""
    def run(*args):
        r = subprocess.run(args, capture_output=True, text=True)
        assert r.returncode == 0, r.stdout + r.stderr

    # The build tools that built the module: setup.sh installs them into the
    # environment beside the interpreter, which need not be on PATH.
    tools = os.pathsep.join([os.path.dirname(sys.executable), os.environ.get("PATH", "")])
    cmake, ninja = shutil.which("cmake", path=tools), shutil.which("ninja", path=tools)
    assert cmake is not None, "cmake is neither beside the interpreter nor on PATH"
    gen = ["-G", "Ninja", f"-DCMAKE_MAKE_PROGRAM={ninja}"] if ninja else []
    prefix = tmp_path / "prefix"
    run(cmake, "-S", str(ROOT), "-B", str(tmp_path / "lib"), *gen, "-DQUOREL_PYTHON=OFF")
    run(cmake, "--install", str(tmp_path / "lib"), "--prefix", str(prefix))
    assert (prefix / "include" / "quorel" / "math" / "trapezoid.hpp").is_file()
    run(cmake, "-S", str(ROOT / "tests" / "cpp_consumer"), "-B", str(tmp_path / "app"), *gen,
        f"-DCMAKE_PREFIX_PATH={prefix}")
    run(cmake, "--build", str(tmp_path / "app"))
    exe = tmp_path / "app" / "consumer"
    r = subprocess.run([str(exe)], capture_output=True, text=True)
    assert r.returncode == 0, r.stdout + r.stderr
    assert r.stdout.strip() == "4"


def test_table_arguments_in_any_array_form():
    # lists, integer arrays, strided views and one-column matrices all convert
    a = np.arange(1.0, 13.0)
    x, y = a[::3], a[::3] ** 2
    cx, cy = x.copy(), y.copy()
    assert trapezoid.F(y, x) == trapezoid.F(cy, cx) == trapezoid.F(cy.tolist(), np.arange(1, 13, 3))
    assert trapezoid.F_dx(y, 0.5) == trapezoid.F_dx(cy[:, None], 0.5)
    assert trapezoid.F(np.asfortranarray(cy[:, None]), cx[:, None]) == trapezoid.F(cy, cx)
    ro = cy.copy()
    ro.flags.writeable = False  # the tables of the element getters are read-only
    assert trapezoid.F(ro, cx) == trapezoid.F(cy, cx)
    assert trapezoid.F(cy.astype(">f8"), cx) == trapezoid.F(cy, cx)
    for mod in ALL:
        assert mod.f_X(x, y, a[1::2]).tolist() == mod.f_X(cx, cy, a[1::2].copy()).tolist()
        assert mod.f(x.tolist(), y, 4.0) == mod.f(cx, cy, 4.0)


def _adjacent_doubles(start, n):
    x = [start]
    for _ in range(n - 1):
        x.append(np.nextafter(x[-1], np.inf))
    return np.array(x)


@pytest.mark.parametrize("variant", ["interp1d_log10x", "interp1d_log10xy"])
@pytest.mark.parametrize("x_Y", [
    np.geomspace(1.0, 1e4, 400),
    # neighbouring doubles near 1e300 share their logarithms: the nearest
    # knot in log10 x is the first of a run of equal logarithms
    _adjacent_doubles(1e300, 400),
    np.repeat(np.geomspace(2.0, 3e3, 100), 4),
], ids=["geometric", "equal-logs", "repeated"])
def test_few_points_on_a_long_table_match_the_point_by_point_values(variant, x_Y):
    # few points against a long table take only the knots' logarithms they
    # need: the values must be the single-point function's, bit for bit
    fn = getattr(quorel.math, variant)
    rng = np.random.default_rng(7)
    y_Y = rng.uniform(0.5, 2.0, len(x_Y))
    x_X = np.concatenate([rng.choice(x_Y, 30), x_Y[[0, -1]], [x_Y[0] / 2, x_Y[-1] * 2, np.nan]])
    for points in (np.sort(x_X), x_X):
        want = np.array([fn.f(x_Y, y_Y, float(x)) for x in points])
        np.testing.assert_array_equal(fn.f_X(x_Y, y_Y, points), want)
