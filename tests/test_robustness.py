"""A short seeded run of odd and bad arguments through every physics
function: each call returns or raises TypeError, ValueError or MemoryError,
and the process never dies."""
import os
import subprocess
import sys
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[1]


@pytest.mark.parametrize("seed", [1, 2])
def test_odd_arguments(seed, tmp_path):
    log = tmp_path / "calls.log"
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(
        [str(ROOT / "tools")] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]))
    r = subprocess.run([sys.executable, "-m", "robustness.oddargs", str(seed), "4000", str(log)],
                       capture_output=True, text=True, env=env, timeout=600)
    if r.returncode < 0:
        last = log.read_text().splitlines()[-1:] if log.exists() else []
        pytest.fail(f"died with signal {-r.returncode} in {last}")
    assert r.returncode == 0, r.stdout[-4000:] + r.stderr[-2000:]


def misaligned(a):
    """A copy of `a` that NumPy does not flag aligned: a view into a byte
    buffer one byte past an 8-byte boundary."""
    a = np.asarray(a, dtype=float)
    v = np.frombuffer(bytearray(a.nbytes + 1), dtype=float, count=a.size, offset=1).reshape(a.shape)
    v[...] = a
    assert not v.flags.aligned
    return v


_x = np.linspace(1.0, 9.0, 17)
_y = np.linspace(2.0, 5.0, 17) ** 2
_q = np.array([0.5, 1.0, 2.3, 4.0, 8.9, 9.0, 9.5])
_INTERP = [(f"math.interp1d_{v}.{f}", (_x, _y, _q) if f == "f_X" else (_x, _y, 2.3))
           for v in ("linear", "log10x", "log10xy", "log10y", "nearest") for f in ("f", "f_X")]


@pytest.mark.parametrize("path, args", _INTERP + [
    ("math.cauchy_lorentz_distribution.P_X", (_q, 0.1, 2.0)),
    ("math.maxwell_boltzmann_distribution.P_v_X", (_q, _q * 1000.0, 1.0)),
    ("math.normal_distribution.P_X", (_q, 0.1, 2.0)),
    ("math.trapezoid.F_dx", (_y, 0.5)),
    ("math.trapezoid.F", (_y, _x)),
    ("math.voigt_function_tasitsiomi.H_X", (_q, 0.01)),
    ("math.voigt_function.H_X", (_q, 0.01, 50)),
    ("math.voigt_profile.V_E", (_q, 2.0)),
    ("optics.absorption_coefficient.alpha_nu_E", (1e5, 2.0, 4.0, 2e15, 1e8, _q)),
    ("optics.absorption_coefficient.alpha_nu_XE", (_x, 2.0, 4.0, 2e15, 1e8, _q)),
    ("optics.doppler_line_width.Delta_nu_D_X", (_q * 1000.0, 1.0, 2e15)),
    ("optics.optical_depth.tau", (_x, _y)),
])
def test_misaligned_arrays_give_the_aligned_result(path, args):
    import quorel
    fn = quorel
    for part in path.split("."):
        fn = getattr(fn, part)
    odd = [misaligned(a) if isinstance(a, np.ndarray) else a for a in args]
    np.testing.assert_array_equal(fn(*odd), fn(*args))


_g, _E, _M = np.ones(3), np.arange(3.0), np.ones((3, 3))
_S = np.array([[100.0, 200.0], [1.0, 1.0]])


# Every shape error reads "<function>: <argument> must <requirement>", the
# function being the one called (not a helper it reaches), the argument named
# as passed, with the index of a list entry.
@pytest.mark.parametrize("call, message", [
    (lambda q: q.math.interp1d_log10xy.f(np.array([]), np.array([]), 1.0), "f: x_Y must have at least one entry"),
    (lambda q: q.math.trapezoid.F(np.ones(3), np.ones(2)), "F: x_X must have at least as many entries as y_X"),
    (lambda q: q.math.voigt_function.H_X(np.ones(2), 0.1, -1), "H_X: Y must be non-negative"),
    (lambda q: q.population.saha_ionization_equation.N_Z(1e4, 1e10, np.ones(2), [_g, _g], [_E, _E[:2]]),
     "N_Z: E_ZK[1] must have at least as many entries as g_ZK[1]"),
    (lambda q: q.thermodynamics.cooling_function.Lambda(_g, _M, _E[:2]),
     "Lambda: E_K must have at least as many entries as n_K"),
    (lambda q: q.thermodynamics.heating_rate.H_ZX(np.zeros(1), [[_g]], [[_M[:2, :2]]], [_E]),
     "H_ZX: R_XZKK[0][0] must have at least as many rows and columns as n_XZK[0][0] has entries"),
    (lambda q: q.transition.photoexcitation_lorentz.R_ZKK([_g], [_E], [_M[:2, :2]], _S, 0.0),
     "R_ZKK: A_ZKK[0] must have at least as many rows and columns as g_ZK[0] has entries"),
    (lambda q: q.transition.collisional_excitation.R_KK(1e4, 1e10, _g, _E, [[_S] * 3]),
     "R_KK: f_vs_T_KK must have an entry for every term of g_K but the last"),
    (lambda q: q.transition.three_body_recombination.R_XZK([[np.ones(3)]], np.array([1e4]), np.ones(3), [_g] * 3,
                                                           [_E] * 3),
     "R_XZK: R_XZK[0] must have an entry for every stage of I_Z but the last"),
])
def test_shape_errors_name_function_argument_and_requirement(call, message):
    import quorel
    with pytest.raises(ValueError) as error:
        call(quorel)
    assert str(error.value) == message
