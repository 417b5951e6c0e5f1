"""A call with arguments of the wrong types raises TypeError whose text
stays short whatever the size of the arguments: pybind11's first line, then
the signature in short type names and the types that were passed."""
import numpy as np
import pytest

from quorel.population import balance_equation as be
from quorel.transition import collisional_excitation as ce

HEAD = "R_XZKK(): incompatible function arguments. The following argument types are supported:"


def large_mistyped_call(**kwargs):
    tables = [[[np.ones((2, 10))] * 160] * 160]
    return ce.R_XZKK(1.0, np.ones(1000), [np.ones(160)], [np.ones(160)], tables, **kwargs)


def test_a_large_mistyped_call_gives_a_short_type_error():
    with pytest.raises(TypeError) as info:
        large_mistyped_call()
    text = str(info.value)
    lines = text.splitlines()
    assert lines[0] == HEAD
    assert len(text) - len(HEAD) < 1000
    assert lines[1].startswith("    1. R_XZKK(T_X: float64[m, 1], N_e_X: float64[m, 1], g_ZK: Sequence[float64[m, 1]]")
    assert lines[-1].startswith("Invoked with types: T_X=float, N_e_X=numpy.ndarray[float64, (1000,)], "
                                "g_ZK=list[1 x numpy.ndarray[float64, (160,)]]")


def test_a_call_missing_an_argument_gives_a_short_type_error():
    # fails before any argument is converted: pybind11's own message, cut
    with pytest.raises(TypeError) as info:
        ce.R_XZKK(1.0, np.ones(1000), [np.ones(160)], [np.ones(160)] * 400)
    text = str(info.value)
    assert text.splitlines()[0] == HEAD and len(text) - len(HEAD) < 1000
    assert text.splitlines()[-1] == ("Invoked with types: float, numpy.ndarray[float64, (1000,)], "
                                     "list[1 x numpy.ndarray[float64, (160,)]], "
                                     "list[400 x numpy.ndarray[float64, (160,)]]")


def test_keyword_arguments_are_named_with_their_types():
    with pytest.raises(TypeError) as info:
        ce.R_XZKK(T_X="hot", N_e_X=np.ones(3), g_ZK=[np.ones(5000)] * 50, E_ZK=[], f_vs_T_ZKK=[])
    text = str(info.value)
    assert text.splitlines()[0] == HEAD and len(text) < 1200
    assert "Invoked with types: T_X=str, N_e_X=numpy.ndarray[float64, (3,)], g_ZK=list[50 x" in text
    assert text.endswith("E_ZK=list[0], f_vs_T_ZKK=list[0]")


def test_small_calls_and_other_errors():
    with pytest.raises(TypeError) as info:
        be.Q_KK("a")
    assert str(info.value) == ("Q_KK(): incompatible function arguments. The following argument types are supported:\n"
                               "    1. Q_KK(S_KK: float64[m, n]) -> float64[m, n]\n\nInvoked with types: S_KK=str")
    # a short message of pybind11's own is left as it is
    with pytest.raises(TypeError) as info:
        be.Q_KK(np.eye(2), np.eye(2))
    assert str(info.value).startswith("Q_KK(): incompatible function arguments.")
    assert "Invoked with: array([[1., 0.]," in str(info.value)
    # an error raised by the function itself is not touched
    with pytest.raises(ValueError, match="^Q_KK: S_KK must be square$"):
        be.Q_KK(np.zeros((2, 3)))
