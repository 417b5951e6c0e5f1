"""Shared photoionization building blocks: the digit lattice that rounded rows stand
on, the two written forms of a ladder between stored ends, the Lorentz
profile of given height, drawing a table until its rules hold, and the list
as a record builds it from its builders."""
from types import SimpleNamespace

import numpy as np
import pytest

from tables.samplers import photoionization as pi


@pytest.mark.parametrize("x, digits, unit, below, above", [
    (1.23e-18, 3, 1e-20, 1.22e-18, 1.24e-18),          # on the lattice: the neighbours
    (1.2345e-18, 3, 1e-20, 1.23e-18, 1.24e-18),        # between two points
    (1e-17, 3, 1e-19, 9.95e-18, 1.01e-17),             # a power of ten: half a unit of its own digit down
    (9.99e-18, 3, 1e-20, 9.98e-18, 1e-17),             # the last point before a decade
    (4.16333e15, 6, 1e10, 4.16332e15, 4.16334e15),     # six-digit frequencies
])
def test_digit_lattice(x, digits, unit, below, above):
    assert pi.digit_unit(x, digits) == pytest.approx(unit, rel=1e-12)
    assert pi.lattice_below(x, digits) == below < x
    assert pi.lattice_above(x, digits) == above > x


def test_ladder_between_ends_in_both_written_forms():
    nu_0, nu_a, a = 2.60156e16, 5.57725e15, 77
    plain = [pi.between(nu_0, nu_a, j, a) for j in range(a + 1)]
    weighted = [pi.between(nu_0, nu_a, j, a, weighted=True) for j in range(a + 1)]
    assert weighted[0] == nu_0 and weighted[-1] == pytest.approx(nu_a, rel=1e-15)
    assert weighted == pytest.approx(plain, rel=1e-14)          # one point, two operation orders
    ratios = np.array(weighted[1:]) / np.array(weighted[:-1])
    assert np.ptp(ratios) < 1e-14 and ratios[0] == pytest.approx(np.exp(-0.02), rel=1e-4)


@pytest.mark.parametrize("x, height, value", [(0.0, 3.0, 3.0), (1.0, 3.0, 1.5), (-2.0, 5.0, 1.0), (3.0, 1.0, 0.1)])
def test_lorentz_of_given_height(x, height, value):
    assert pi.lorentz(x, height) == pytest.approx(value, rel=1e-15)
    assert pi.lorentz(np.array([x, -x]), height) == pytest.approx([value, value])


def test_draw_returns_the_first_table_that_meets_its_rules():
    rows = iter([([3.0, 2.0, 1.0], [2e-18, 1e-18, 3e-18]), ([3.0, 2.0, 1.0], [1e-18, 2e-18, 3e-18]),
                 ([3.0, 2.0, 1.0], [1e-18, 1.5e-18, 3e-18])])
    rules = [{"kind": "order", "get": "g", "at": "[5], 1, :", "value": "strictly_ascending"}]
    nu, row = pi.draw("t[5, 6]", lambda: next(rows), rules, "g", (5, 6), tries=3)
    assert row == [1e-18, 2e-18, 3e-18]                           # the second draw, not the third


def test_draw_refuses_when_no_draw_meets_the_rules():
    made = []

    def make():
        made.append(1)
        return [3.0, 2.0], [2e-18, 1e-18]

    rules = [{"kind": "order", "get": "g", "at": "[6], 1, :", "value": "strictly_ascending"}]
    with pytest.raises(RuntimeError, match=r"t\[6\]: no draw meets its rules"):
        pi.draw("t[6]", make, rules, "g", (6,), tries=4)
    assert len(made) == 4


def test_entry_list_holds_every_entry():
    out = pi.entry_list({1: ((3.0, 2.0), (1e-18, 2e-18))}, 3)
    assert [a.shape for a in out] == [(2, 0), (2, 2), (2, 0)] and out[1][1, 1] == 2e-18


def _family(tables, entries=None):
    fam = SimpleNamespace(tables=lambda: tables)
    if entries is not None:
        fam.ENTRIES = entries
    return fam


@pytest.mark.parametrize("families, fails", [
    ([_family({0: "a", 1: "b"}, (0, 1)), _family({2: "c"})], False),
    ([_family({0: "a"}), _family({0: "b"})], True),               # one entry from two builders
    ([_family({0: "a", 5: "b"}, (0, 1))], True),                  # an entry outside the builder's own
])
def test_gather_takes_each_entry_from_one_builder(families, fails):
    if fails:
        with pytest.raises(ValueError, match="outside its family or twice"):
            pi.gather(families)
    else:
        assert pi.gather(families) == {0: "a", 1: "b", 2: "c"}
