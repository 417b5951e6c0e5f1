"""The rules and check kinds the spectrum data checks use, on small cases."""
import numpy as np
import pytest

from tables import checks
from tables.checks import spectrum as cs
from tables.checks.rows import places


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
    assert places(a, "dips", 0.1) == [1, 5]
    assert [n for _, n in cs._runs(a)] == [1, 1, 3, 1, 2, 1]
    assert cs.round_sig(0.00086184, 4) == 8.618e-4


def test_decimals_read_the_shortest_form():
    assert [cs.decimals(x) for x in (0.1 * 3, 45.300000000000004, 18.62, 912.0)] == [17, 15, 2, 0]


def test_low_columns_are_checked_against_their_band_line():
    checks.load()
    # a band of E_q = 100 lambda whose low columns sit at a tenth, not at the
    # stated hundredth: their spread among themselves says nothing of it
    lam = np.arange(101.0, 111.0)
    eq = 100.0 * lam
    lows = [2, 5, 9]
    eq[lows] /= 10.0
    t = np.vstack([lam, eq])
    line = [j for j in range(10) if j not in lows]
    assert checks.KINDS["ratio_spread"](t[:, lows], {"max": 0.01}) == []
    assert checks.KINDS["line_fraction"](t, {"line": line, "cols": lows, "fraction": 0.1, "rtol": 1e-3}) == []
    assert checks.KINDS["line_fraction"](t, {"line": line, "cols": lows, "fraction": 0.01, "rtol": 1e-3})
