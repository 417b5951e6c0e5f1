"""The kinds about named columns of a row (fed with faulty rows, so a check
that never fails would show), and the stated sentences of the Fe I
photoionization descriptions as rules of the record."""
import numpy as np
import pytest

from tables import checks


@pytest.mark.parametrize("kind, value, params, fails", [
    ("largest_at", [1.0, 5.0, 3.0, 4.0], {"indices": [1, 3]}, False),
    ("largest_at", [1.0, 5.0, 3.0, 4.0], {"indices": [3, 1]}, True),
    ("largest_at", [1.0, 5.0, 3.0, 4.0], {"indices": [1, 2]}, True),
    ("largest_at", [5.0, 5.0, 1.0], {"indices": [0]}, True),
    ("steps_after", [1.35592e15, 1.35789e15, 1.35954e15], {"columns": [0], "value": 1.97e12}, False),
    ("steps_after", [1.35592e15, 1.3579e15, 1.35954e15], {"columns": [0], "value": 1.97e12}, True),
    ("steps_after", [1.35592e15, 1.3579e15, 1.35954e15], {"columns": [0, 1], "value": 1.98e12}, True),
    ("steps_after", [1.35592e15, 1.3579e15, 1.35954e15], {"columns": [1], "value": 1.64e12}, False),
    ("smallest_at", [3.0, 1.0, 2.0, 0.5], {"indices": [3, 1]}, False),
    ("smallest_at", [3.0, 1.0, 2.0, 0.5], {"indices": [1, 3]}, True),
])
def test_column_kinds(kind, value, params, fails):
    checks.load()
    assert bool(checks.KINDS[kind](np.asarray(value), params)) == fails


def test_every_sentence_is_a_rule_of_the_record():
    from tables.sources.fe_i.printed.sigma_sentences import SENTENCES
    from tables.sources.fe_i.sigma import sentences as said
    from tables.sources.fe_i import sigma_vs_nu_K as record
    held = {repr(c) for c in record.CONSTRAINTS}
    entries = sorted({s[1] for s in SENTENCES})
    rules = [c for k in entries for c in said.rules(k)]
    assert len(rules) >= len(SENTENCES)
    assert all(repr(c) in held for c in rules)
