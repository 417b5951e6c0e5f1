"""The C I photoionization tables of entries 0 to 38: every rule of the
family holds on the built tables, and the rules catch a table that breaks
one of them."""
import sys
from pathlib import Path

import numpy as np
import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))

from tables import checks  # noqa: E402
from tables.sources import _c_i_sigma_head as H  # noqa: E402


@pytest.fixture(scope="module")
def built():
    t = H.tables()
    return [np.array(t[k], dtype=float) if k in t else np.zeros((2, 0)) for k in range(158)]


@pytest.fixture(scope="module")
def rules():
    return H.constraints()


def test_every_rule_holds(built, rules):
    assert checks.holds(rules, H.GETTER, built) == []


def test_owns_every_filled_entry_of_its_range():
    assert sorted(H.tables()) == [k for k in H.ENTRIES if k not in (50, 51)]


def _swap(a, k, c):
    a[:, [c, c + 1]] = a[:, [c + 1, c]]


def _seventh_digit(a, k, c):
    a[0, c] *= 1 + 3e-7


def _zero(a, k, c):
    a[1, c] = 0.0


def _fourth_digit(a, k, c):
    a[1, c] *= 1.0004


@pytest.mark.parametrize("k, c, fault", [
    (0, 300, _swap), (23, 500, _swap),              # row 0 out of order
    (12, 1000, _seventh_digit), (38, 900, _fourth_digit),   # digits
    (5, 60, _zero),                                  # a zero cross section
    (13, 700, _fourth_digit),                        # one member of a group differs
    (1, 13, _fourth_digit),                          # a printed column of the ground table
])
def test_rules_catch_a_broken_table(built, rules, k, c, fault):
    broken = list(built)
    broken[k] = built[k].copy()
    fault(broken[k], k, c)
    assert checks.holds(rules, H.GETTER, broken)
