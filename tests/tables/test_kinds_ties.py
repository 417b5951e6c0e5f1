"""The rule kinds for rows with equal neighbours: shape classes that skip
equal steps, step factors and spreads at their quoted precision, runs of
equal values, and counts of values by significant figures."""
import pytest

from tables import checks
from tables.checks.rows import tie_class


@pytest.mark.parametrize("row, cls", [
    ([3.0, 2.0, 2.0, 1.0], "fall"),          # an equal step is neither a rise nor a fall
    ([1.0, 1.0, 2.0], "rise"),
    ([1.0, 2.0, 2.0, 1.5], "max"),
    ([0.161, 0.153, 0.129, 0.129, 0.13], "min"),
    ([0.799, 0.835, 0.829, 0.821, 0.82, 0.823, 0.812], "multi"),
    ([2.0, 2.0], "flat"),
])
def test_tie_class(row, cls):
    assert tie_class(row) == cls


def run(kind, value, **c):
    checks.load()
    return checks.KINDS[kind](value, {"kind": kind, **c})


def test_tie_shape_counts_strict_and_members():
    rows = [[3.0, 2.0, 1.0], [3.0, 3.0, 1.0], [1.0, 2.0, 1.0]]
    pairs = [[0, 1], [0, 2], [1, 2]]
    assert not run("tie_shape_class", rows, pairs=pairs, counts={"fall": 2, "max": 1}, strict={"fall": 1},
                   members={"max": [[1, 2]]})
    assert run("tie_shape_class", rows, pairs=pairs, counts={"fall": 2, "turning": 1}, strict={"fall": 2})
    assert run("tie_shape_class", rows, pairs=pairs, counts={"fall": 3})


def test_factors_and_spreads_at_their_precision():
    # 0.0685 / 0.0967 = 0.7084 reads as 0.71; 4.55e-05 / 2.26e-05 = 2.0133 as 2.01
    assert not run("step_factor", [[0.0967, 0.0685, 0.0659]], cols=[0, 1], min=0.71, sig=2)
    assert run("step_factor", [[0.0967, 0.0685, 0.0659]], cols=[0, 1], min=0.71)
    assert run("step_factor", [[1.0, 1.5, 1.0]], cols=[0, 1], later=1.19)
    assert not run("step_factor_extremes", [[1.0, 1.38], [1.0, 1.69], [1.0, 1.5]], cols=[0, 1], min=1.38, max=1.69)
    assert run("step_factor_extremes", [[1.0, 1.5]], cols=[0, 1], max=1.69)
    assert not run("spread", [[0.262, 7.23]], max=27.6, min=27.6, sig=3)
    assert run("spread", [[0.262, 7.23]], max=27.0)


def test_reaches_runs_and_figures():
    assert not run("reaches", [[1.0, 20.0]], max_at_least=20.0)
    assert run("reaches", [[1.0, 19.9]], max_at_least=20.0)
    assert run("reaches", [[5e-4, 1.0]], min_below=5e-4)
    assert not run("longest_run", [[1.0, 1.0, 2.0, 2.0, 2.0]], max=3)
    assert run("longest_run", [[1.0, 1.0, 1.0, 1.0]], max=3)
    assert not run("turns", [[0.799, 0.835, 0.835, 0.82, 0.823]], max=2)
    assert run("turns", [[0.799, 0.835, 0.829, 0.82, 0.823, 0.812]], max=2)
    assert not run("sig_figure_counts", [[16.0, 7.0, 0.0305, 1.25]], counts={1: 1, 2: 1, 3: 2})
    assert run("sig_figure_counts", [[16.0, 7.0]], counts={2: 2})
