"""Photoionization reads a cross-section table by the order of its frequency
row as a whole: a stray end column or an overlapping gap does not turn a
descending table into an ascending one."""
import numpy as np
import pytest

import transition_reference as ref
from quorel.transition import photoionization as pi

C = 2.99792458e17
# A smooth spectrum from 50 nm to 1000 nm, W m-2 nm-1.
LAM = np.geomspace(50.0, 1000.0, 300)
SPECTRUM = np.array([LAM, 1e-3 * (LAM / 100.0) ** 1.5 * np.exp(-LAM / 700.0)])

# Descending like the stored tables: from 60 nm down in frequency to 900 nm.
NU = np.geomspace(C / 60.0, C / 900.0, 120)
DESCENDING = np.array([NU, 1e-18 * (NU[-1] / NU) ** 2.5])
# Its last column copied from another table: above column 0.
STRAY_ABOVE = np.column_stack([DESCENDING, [C / 58.0, 3e-21]])
# An ascending table whose last column lies below its column 0.
STRAY_BELOW = np.column_stack([DESCENDING[:, ::-1], [C / 905.0, 1e-18]])


def _double_gap(table):
    """Zero two adjacent gaps below column 40, the second starting again at the
    first one's upper edge, so that the frequency rises once."""
    nu, s = table[0].tolist(), table[1].tolist()
    f1, f2, f4 = nu[40], nu[46], nu[47]
    cols = list(zip(nu[:41], s[:41])) + [(f1, s[40]), (f1, 0.0), (f2, 0.0), (f1, 0.0), (f4, 0.0)]
    cols += list(zip(nu[47:], s[47:]))
    return np.array(cols).T


@pytest.mark.parametrize("table, body", [
    (STRAY_ABOVE, DESCENDING),
    (STRAY_BELOW, DESCENDING[:, ::-1]),
])
def test_a_stray_end_column_keeps_the_reading_direction(table, body):
    without = pi.R_ik(body, SPECTRUM, 0.0)
    with_stray = pi.R_ik(table, SPECTRUM, 0.0)
    assert ref.close(with_stray, ref.photoionization(table, SPECTRUM, 0.0))
    assert with_stray == pytest.approx(without, rel=0.03)
    R = pi.R_K([table, body], SPECTRUM, 0.4)
    assert R.tolist() == [pi.R_ik(table, SPECTRUM, 0.4), pi.R_ik(body, SPECTRUM, 0.4)]
    assert ref.close(R[0], ref.photoionization(table, SPECTRUM, 0.4))
    assert ref.close(R[1], ref.photoionization(body, SPECTRUM, 0.4))


def test_overlapping_gaps_read_as_zero_between_their_edges():
    table = _double_gap(DESCENDING)
    assert np.count_nonzero(np.diff(table[0]) > 0) == 1
    rate = pi.R_ik(table, SPECTRUM, 0.0)
    assert ref.close(rate, ref.photoionization(table, SPECTRUM, 0.0))
    # The gap spans a few columns of small cross section: the rest of the rate stays.
    assert rate == pytest.approx(pi.R_ik(DESCENDING, SPECTRUM, 0.0), rel=0.03)
