"""The parity rule of oscillator-strength matrices and the band rule of
cross-section tables, fed with small tables that meet them and with faulty
ones."""
import numpy as np
import pytest

from tables import checks
from tables.sources.c_i.sigma import kinds as c_i_kinds  # noqa: F401  (registers the C I table's own kinds)

checks.load()
KINDS = checks.KINDS

# Four terms, even, odd, odd, even: the pairs of opposite parity are (0, 1),
# (0, 2), (1, 3), (2, 3); three of them hold data.
PARITIES = ["even", "odd", "odd", "even"]
F = np.zeros((4, 4))
F[0, 1], F[0, 2], F[1, 3] = 0.3, 0.01, 0.2


@pytest.mark.parametrize("cell, params, fails", [
    (None, {}, False),
    (None, {"empty": 1}, False),
    (None, {"empty": 0}, True),
    ((2, 3), {"empty": 0}, False),          # the last opposite pair filled
    ((1, 2), {}, True),                     # odd to odd
    ((0, 3), {"empty": 1}, True),           # even to even
])
def test_opposite_parity(cell, params, fails):
    f = F.copy()
    if cell:
        f[cell] = 0.05
    assert bool(KINDS["opposite_parity"](f, {"parities": PARITIES, **params})) == fails


# A table of falling frequencies with strong values near 3.4e15 and 2.3e15.
NU = [3.6e15, 3.5e15, 3.4e15, 3.0e15, 2.9e15, 2.3e15, 2.2e15]
SIGMA = [1e-18, 5e-17, 2e-15, 4e-17, 9e-17, 3e-16, 1e-18]


@pytest.mark.parametrize("bands, fails", [
    ([(3.3e15, 3.45e15), (2.25e15, 2.35e15)], False),
    ([(3.3e15, 3.45e15), (2.85e15, 3.05e15)], True),     # 9e-17 stays below the level
    ([(3.45e15, 3.55e15)], True),
    ([(2.3e15, 2.3e15)], False),                          # a band of one frequency, its ends included
])
def test_band_reaches(bands, fails):
    assert bool(KINDS["band_reaches"](np.array([NU, SIGMA]), {"bands": bands, "above": 1e-16})) == fails
