"""The optics area: absorption coefficient, line widths and optical depth."""
import math
import re

import numpy as np
import pytest

import quorel
from quorel.optics import absorption_coefficient as ac, doppler_line_width, natural_line_width, optical_depth


def factor(n, g_j, g_i, nu_ij, A_ji):
    # A_ji in cm-1 becomes au-1 by dividing by the length of one cm in au
    b = ((A_ji / 6.684587e-14) * g_j) / g_i
    return ((2.99792458e10 ** 2 * b) / (nu_ij ** 2 * 25.132741228718345)) * n


H = np.array([0.0, 1e-12, 3.5e-10, 2e-9])
ARGS = dict(g_j=3.0, g_i=1.0, nu_ij=2.46e15, A_ji=6.265e8)


def test_alpha_nu_E_bit_exact_and_unit():
    k = factor(1e3, **ARGS)
    assert ac.alpha_nu_E(1e3, H_E=H, **ARGS).tolist() == [h * k for h in H]
    # c^2 A (g_j/g_i) n / (8 pi nu^2) in cm-1, then over 6.684587e-14 au per cm
    per_cm = 2.99792458e10 ** 2 * 6.265e8 * 3.0 * 1e3 / (8 * math.pi * 2.46e15 ** 2)
    assert ac.alpha_nu_E(1e3, H_E=[1.0], **ARGS)[0] == pytest.approx(per_cm / 6.684587e-14, rel=1e-12)


def test_alpha_nu_XE_rows_equal_alpha_nu_E():
    n_X = np.array([1.0, 7.5e2, 3e6])
    M = ac.alpha_nu_XE(n_X, H_E=H, **ARGS)
    assert M.shape == (3, 4) and M.flags.writeable
    for x, n in enumerate(n_X):
        assert M[x].tolist() == ac.alpha_nu_E(n, H_E=H, **ARGS).tolist()
    assert ac.alpha_nu_XE(np.empty(0), H_E=H, **ARGS).shape == (0, 4)
    assert ac.alpha_nu_XE(n_X, H_E=np.empty(0), **ARGS).shape == (3, 0)


def test_alpha_nu_degenerate():
    with np.errstate(all="ignore"):
        a = ac.alpha_nu_E(1.0, 1.0, 1.0, 0.0, 1.0, [0.0, 1.0])
        b = ac.alpha_nu_E(1.0, 1.0, 0.0, 1.0, 1.0, [0.0, 1.0])
    for r in (a, b):
        assert math.isnan(r[0]) and math.isinf(r[1])


def test_doppler_line_width():
    T = np.array([0.0, 100.0, 1e4, 2.7e7])
    D = 1.00784 * 9.3827e8
    got = doppler_line_width.Delta_nu_D_X(T, 1.00784, 2.46e15)
    assert got.tolist() == [math.sqrt(t * 1.7234666524e-4 / D) * 2.46e15 for t in T]
    assert got[0] == 0.0
    with np.errstate(all="ignore"):
        assert math.isnan(doppler_line_width.Delta_nu_D_X([-1.0], 1.0, 1.0)[0])


def test_natural_line_width():
    assert natural_line_width.Delta_nu_L(6.265e8) == 6.265e8 / 6.283185307179586
    assert natural_line_width.Delta_nu_L(A_ji=0.0) == 0.0


def test_optical_depth():
    x = np.array([0.1, 0.2, 0.4, 0.8])
    alpha = np.array([1.0, 2.0, 4.0, 3.0])
    expected = 0.0
    for i in range(3):
        expected = ((alpha[i + 1] + alpha[i]) * 0.5) * (x[i + 1] - x[i]) + expected
    assert optical_depth.tau(x, alpha) == expected
    assert optical_depth.tau(np.append(x, 9.0), alpha) == expected  # surplus coordinates ignored
    assert optical_depth.tau(x[:1], alpha[:1]) == 0.0
    XE = np.column_stack([alpha, 2 * alpha, np.zeros(4)])
    assert optical_depth.tau_E(x, XE).tolist() == [expected, optical_depth.tau(x, 2 * alpha), 0.0]
    assert optical_depth.tau_E(x[:1], XE[:1]).tolist() == [0.0, 0.0, 0.0]
    assert optical_depth.tau_E(x, np.empty((4, 0))).shape == (0,)


@pytest.mark.parametrize("call, names", [
    (lambda: optical_depth.tau([0.0, 1.0], [1.0, 2.0, 3.0]), ("x_X", "alpha_nu_X")),
    (lambda: optical_depth.tau_E([0.0, 1.0], np.ones((3, 2))), ("x_X", "alpha_nu_XE")),
])
def test_short_coordinates_raise(call, names):
    with pytest.raises(ValueError) as e:
        call()
    assert all(n in str(e.value) for n in names)


DOCS = {
    "absorption_coefficient.alpha_nu_E": (
        ["n", "g_j", "g_i", "nu_ij", "A_ji", "H_E"],
        "Absorption coefficients.\n\n:param n: Element number density in cm-3.\n"
        ":param g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in 1.\n"
        ":param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in s-1.\n"
        ":param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n"),
    "absorption_coefficient.alpha_nu_XE": (
        ["n_X", "g_j", "g_i", "nu_ij", "A_ji", "H_E"],
        "Absorption coefficients.\n\n:param n_X: Element number densities in cm-3.\n"
        ":param g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in 1.\n"
        ":param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in s-1.\n"
        ":param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n"),
    "doppler_line_width.Delta_nu_D_X": (
        ["T_X", "m_i", "nu_ij"],
        "Doppler line widths.\n\n:param T_X: Temperatures in K.\n:param m_i: Mass in Da.\n"
        ":param nu_ij: Line center frequency in s-1.\n:return: Line width in s-1.\n"),
    "natural_line_width.Delta_nu_L": (
        ["A_ji"],
        "Natural (Lorentz) line width.\n\n:param A_ji: Spontaneous emission rate in s-1.\n"
        ":return: Line width in s-1.\n"),
    "optical_depth.tau": (
        ["x_X", "alpha_nu_X"],
        "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n"
        ":param alpha_nu_X: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n"),
    "optical_depth.tau_E": (
        ["x_X", "alpha_nu_XE"],
        "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n"
        ":param alpha_nu_XE: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n"),
}


@pytest.mark.parametrize("path", DOCS)
def test_docstring_and_keywords(path):
    keywords, text = DOCS[path]
    topic, name = path.split(".")
    header, blank, body = getattr(getattr(quorel.optics, topic), name).__doc__.split("\n", 2)
    assert blank == "" and body in (text, text + "\n")
    assert re.match(r"(\w+)\(", header).group(1) == name
    assert re.findall(r"(?:\(|, )(\w+): ", header.split(" -> ")[0]) == keywords


def test_call_headers_and_submodule_docstrings():
    mat = 'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, n]"]'
    assert f"alpha_nu_XE: {mat})" in optical_depth.tau_E.__doc__.split("\n")[0]
    assert ac.alpha_nu_XE.__doc__.split("\n")[0].endswith(
        '-> typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, n]"]')
    assert optical_depth.tau_E.__doc__.split("\n")[0].endswith(
        '-> typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, 1]"]')
    assert quorel.optics.__doc__ is None
    assert ac.__doc__ == "Absorption coefficient.\n"
    assert doppler_line_width.__doc__ == "Doppler line width.\n"
    assert natural_line_width.__doc__ == "Natural line width.\n"
    assert optical_depth.__doc__ == "Optical depth.\n"
    assert [k for k in vars(ac) if not k.startswith("__")] == ["alpha_nu_E", "alpha_nu_XE"]
    assert [k for k in vars(optical_depth) if not k.startswith("__")] == ["tau", "tau_E"]
