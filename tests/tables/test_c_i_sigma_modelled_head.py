"""The C I photoionization tables of entries 0 to 38: every rule of the
family holds on the built tables, and the rules catch a table that breaks
one of them."""
import numpy as np
import pytest

from tables import checks
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.sources.c_i.sigma import head as H


@pytest.fixture(scope="module")
def built():
    t = H.tables()
    return [np.array(t[k], dtype=float) if k in t else np.zeros((2, 0)) for k in range(158)]


@pytest.fixture(scope="module")
def rules():
    return H.constraints()


def test_every_rule_holds(built, rules):
    assert checks.holds(rules, H.GETTER, built) == []


def test_column_total_of_entries_27_to_40_is_the_catalogue_sum():
    # The total is kept apart from the printed columns of those entries.
    n = {k: row[1] for row in P.CATALOGUE for k in row[0]}
    assert P.TOTAL_COLUMNS_27_40 == sum(n[k] for k in range(27, 41))
    assert isinstance(P.COLUMNS_27_40, dict)


def test_owns_every_filled_entry_of_its_range():
    assert sorted(H.tables()) == [k for k in H.ENTRIES if k not in (50, 51)]


def _swap(a, c):
    a[:, [c, c + 1]] = a[:, [c + 1, c]]


def _seventh_digit(a, c):
    a[0, c] *= 1 + 3e-7


def _zero(a, c):
    a[1, c] = 0.0


def _fourth_digit(a, c):
    a[1, c] *= 1.0004


def _third_digit(a, c):
    a[1, c] = float(f"{a[1, c] * 1.012:.2e}")


def _flatten_next_peak(a, c):
    """The first peak at or after column c levelled with its higher neighbour."""
    s = a[1]
    j = next(j for j in range(c, s.size - 1) if s[j - 1] < s[j] > s[j + 1])
    s[j] = max(s[j - 1], s[j + 1])


def _move_frequency(a, c):
    a[0, c] = float(f"{0.5 * (a[0, c] + a[0, c + 1]):.5e}")


def _weaken_strong_peak(a, c):
    """The first single-column peak at or above 1e-16 cm2 after column c,
    other than the largest, lowered just below that level."""
    s = a[1]
    j = next(j for j in range(c, s.size - 1) if max(s[j - 1], s[j + 1]) < 9.9e-17 and 1e-16 <= s[j] < s.max())
    s[j] = 9.9e-17


@pytest.mark.parametrize("k, c, fault, kinds", [
    (0, 300, _swap, "order"), (23, 500, _swap, "order"),
    (12, 1000, _seventh_digit, "sig_digits"), (38, 900, _fourth_digit, "sig_digits"),
    (5, 60, _zero, "range"),
    (13, 700, _third_digit, "equal"),                # one member of a group differs
    (1, 13, _third_digit, "equal"),                  # a printed column of the ground table
    (15, 30, _third_digit, ("tail", "product_spread")),   # a tail value off the Kramers law
    (20, 400, _flatten_next_peak, "places"), (26, 400, _flatten_next_peak, "places"),
    (12, 100, _weaken_strong_peak, "peaks_at_least"),
    (22, 1020, _move_frequency, "range"),            # a last step outside its factors
    (35, 1104, _move_frequency, "range"),            # a step of the sparse end under 1 %
])
def test_rules_catch_a_broken_table(built, rules, k, c, fault, kinds):
    broken = list(built)
    broken[k] = built[k].copy()
    fault(broken[k], c)
    kinds = kinds if isinstance(kinds, tuple) else (kinds,)
    # Only the rules of the kinds that must catch the fault are run.
    failures = checks.holds([r for r in rules if r["kind"] in kinds], H.GETTER, broken)
    assert any(f.startswith(kinds) for f in failures), failures
