"""The rules of the O I photoionization list, as data: each names a known
kind, and those that the printed columns, the flat steps and the built
tails can answer hold for them (caps on shared frequencies included)."""
import pytest

from tables import checks
from tables.sources.o_i.sigma import rules as R


def test_every_rule_names_a_known_kind_of_the_getter():
    checks.load()
    assert {c["kind"] for c in R.CONSTRAINTS} <= set(checks.KINDS)
    assert {c["get"] for c in R.CONSTRAINTS} == {R.GET}


def test_printed_and_built_columns_meet_their_rules():
    assert R.printed_failures() == []


def test_printed_columns_break_no_cap_on_shared_frequencies():
    caps = [c for c in R.CONSTRAINTS if c["kind"] == "shared_values" and "max" in c]
    assert checks.holds(caps, R.GET, R.printed_candidate()) == []


def test_references_of_the_shared_distances():
    # the first table of a chain places its first column at its reference or
    # one of the smallest shared distances above it
    for k, r in R.REFERENCES.items():
        first = R.L.INDEX[k][0]
        assert any(abs(first - r - d) <= 5e7 for d in R.L.REFERENCE_OFFSETS), k


def test_known_columns_break_no_range_order_or_digits():
    assert R.known_failures() == []


@pytest.mark.parametrize("k, row, col, value", [
    (46, 1, 217, 3.6e-29),         # below the smallest cross section of the list
    (4, 1, 525, 6.552e-17),        # the maximum no longer where it stands
    (8, 0, 2, 3.830355e14),        # a repeat in a strictly ascending table
    (4, 1, 20, 9.6712e-18),        # five digits
    (4, 0, 2, 9.93e14),            # column 2 above the threshold, where five columns lie below it
    (4, 0, 860, 4.8572e16),        # a tail step off its ratio window
])
def test_known_columns_catch_a_wrong_value(monkeypatch, k, row, col, value):
    base = R.printed_candidate()
    base[k][row, col] = value
    monkeypatch.setattr(R, "printed_candidate", lambda: base)
    assert R.known_failures()
