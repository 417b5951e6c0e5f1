"""The spectrum area: the photon/energy pair of every star, its registration
and docstrings, and the integration rules the spectrum data checks use."""
import sys
from pathlib import Path

import numpy as np
import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))

from tables import checks_spectrum as cs  # noqa: E402


@pytest.mark.parametrize("x, y, lo, hi, want", [
    ([1.0, 2.0, 3.0], [1.0, 1.0, 3.0], -np.inf, np.inf, 3.0),
    # a repeated abscissa is a vertical stroke: it adds nothing
    ([1.0, 2.0, 2.0, 3.0], [1.0, 1.0, 5.0, 5.0], -np.inf, np.inf, 6.0),
    # a step back counts with its negative width
    ([1.0, 3.0, 2.0, 3.0], [1.0, 1.0, 1.0, 1.0], -np.inf, np.inf, 2.0),
    # band limits cut the trapezoids linearly
    ([0.0, 2.0], [0.0, 2.0], 1.0, np.inf, 1.5),
    ([0.0, 2.0, 4.0], [0.0, 2.0, 2.0], 1.0, 3.0, 3.5),
    ([0.0, 1.0], [1.0, 1.0], 2.0, 3.0, 0.0),
])
def test_trapezoid_rule_of_the_checks(x, y, lo, hi, want):
    assert cs.trapezoid(x, y, lo, hi) == pytest.approx(want)


def test_bins_cut_at_the_limit():
    assert cs.bins([10.0, 20.0, 30.0], [1.0, 2.0, 4.0], 10.0, hi=32.0) == pytest.approx(10 + 20 + 4 * 7)


def test_counts_of_the_checks():
    a = [5.0, 0.1, 5.0, 5.0, 5.0, 0.2, 9.0, 9.0, 1.0]
    assert cs._dips(a, 0.1) == [1, 5]
    assert [n for _, n in cs._runs(a)] == [1, 1, 3, 1, 2, 1]
    assert cs.round_sig(0.00086184, 4) == 8.618e-4
