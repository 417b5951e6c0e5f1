"""Stated figures of the spectrum tables that the data checks did not hold
to, and check kinds that passed for the wrong reason."""
import sys
from pathlib import Path

import numpy as np
import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))

import quorel  # noqa: E402

from tables import checks_spectrum as cs  # noqa: E402,F401
from tables.checks import KINDS  # noqa: E402


def round3(x):
    return float(f"{x:.2e}")


# HD 85512, bands from 101 A: (first A, last A, columns at a hundredth of the
# line, energy irradiance of the regular columns in W m-2 nm-1, about).
HD_85512_BANDS = [
    (101, 199, [104, 118, 121, 135, 138, 152, 169, 183, 186], 1.87e-6),
    (201, 299, list(range(216, 221)) + list(range(274, 280)), 2.01e-6),
    (301, 399, [302, 309, 317, 332, 340, 347, 355, 362, 370, 385], 3.00e-6),
    (401, 499, [401, 493, 496, 499], 1.85e-7),
    (501, 599, [505, 522, 530, 539, 547, 564, 572, 581, 589], 5.14e-7),
    (601, 699, [609, 617, 625, 638, 646, 659, 667, 675, 688, 696], 4.25e-7),
    (701, 799, [708, 719, 730, 743, 754, 765, 776, 778, 789], 7.46e-7),
    (801, 904, [808, 811, 814, 817, 852, 855, 858, 861, 893, 896, 899, 902], 1.26e-6),
]


@pytest.mark.parametrize("first, last, lows, energy", HD_85512_BANDS)
def test_hd_85512_band_energy_irradiance_to_its_three_digits(first, last, lows, energy):
    F = quorel.spectrum.hd_85512_muscles.F_lambda_vs_lambda()
    # columns 0-899 hold 5-904 A; the second 904 A (column 900) repeats column 899
    regular = [w - 5 for w in range(first, last + 1) if w not in lows]
    assert {round3(x) for x in F[1, regular]} == {energy}


def test_low_columns_are_checked_against_their_band_line():
    # a band of E_q = 100 lambda whose low columns sit at a tenth, not at the
    # stated hundredth: their spread among themselves says nothing of it
    lam = np.arange(101.0, 111.0)
    eq = 100.0 * lam
    lows = [2, 5, 9]
    eq[lows] /= 10.0
    t = np.vstack([lam, eq])
    line = [j for j in range(10) if j not in lows]
    assert KINDS["ratio_spread"](t[:, lows], {"max": 0.01}) == []
    assert KINDS["line_fraction"](t, {"line": line, "cols": lows, "fraction": 0.1, "rtol": 1e-3}) == []
    assert KINDS["line_fraction"](t, {"line": line, "cols": lows, "fraction": 0.01, "rtol": 1e-3})


def test_hd_189733_xray_rise_and_coarse_range():
    E = quorel.spectrum.hd_189733_brannoch.E_q_lambda_vs_lambda()
    # 4 to 15 A (columns 0-11) rise to the largest value below 100 A
    assert (np.diff(E[1, 0:12]) > 0).all() and E[1, 11] == 2.22259e8
    # the coarse values of 930-3000 A run from 1e8 to the peak at 2920 A
    coarse = E[1, 909:]
    assert coarse.min() == 1e8 and coarse.max() == 2.1185e12
