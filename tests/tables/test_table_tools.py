"""The shared parts of the table generator: shape primitives, layouts,
header writing and the constraint kinds (fed with faulty values here, so a
check that never fails would show)."""
import importlib
import math
import re
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[2]

from tables import checks, emit, layout, rng, shapes  # noqa: E402


def test_grid_rule_and_seam():
    g = shapes.T_GRID
    assert len(g) == 189 and g[0] == 1e4 and g[188] == 1e8 and g[138] == 1e7
    assert g[123:] == shapes.log_grid("6.70", "0.02", 66, 3)
    assert (g[122], g[123]) == (5e6, 5.01e6)
    assert 1e5 not in g and 1e6 not in g


def test_round_sig_and_lattice():
    assert shapes.round_sig(1.23456e-19, 3) == 1.23e-19
    assert repr(shapes.round_sig(1.0996e-18, 3)) == "1.1e-18"
    v = shapes.sig_values(9.97, 10.2, 3)
    assert v == [9.97, 9.98, 9.99, 10.0, 10.1, 10.2]


@pytest.mark.parametrize("lo, hi, digits", [
    (2.5e15, 2.501e15, 5), (9.9e-19, 1.02e-18, 4), (3e-26, 3.2e-26, 3), (0.95, 1.05, 2), (7e22, 9e23, 2),
])
def test_lattice_is_every_decimal_of_the_digits(lo, hi, digits):
    # against reading every decimal m e k of the digits around the range
    ks = range(math.floor(math.log10(lo)) - digits, math.floor(math.log10(hi)) + 1)
    want = sorted({v for k in ks for m in range(10 ** (digits - 1), 10 ** digits)
                   if lo <= (v := float(f"{m}e{k}")) <= hi})
    assert shapes.sig_values(lo, hi, digits) == want


def test_pchip_reproduces_anchors_and_stays_monotone():
    xa = [0.0, 1.0, 2.0, 4.0, 5.0]
    ya = [0.0, 0.1, 2.0, 2.1, 5.0]
    x = np.linspace(0, 5, 501)
    y = shapes.pchip(xa, ya, x)
    assert np.allclose(shapes.pchip(xa, ya, xa), ya)
    assert np.all(np.diff(y) >= -1e-12)
    assert np.allclose(shapes.pchip([1, 2, 3], [2, 4, 6], [1.5, 2.5]), [3, 5])


ORDERS = [(0, 4, "strictly_ascending"), (4, 6, "constant"), (6, 9, "descending")]


@pytest.mark.parametrize("jitter", [0.0, 0.05])
def test_fit_row_keeps_anchors_and_shape(jitter):
    x = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
    anchors = {0: 1.0, 4: 2.5, 6: 2.5, 9: 1.2}
    row = shapes.fit_row(x, anchors, ORDERS, 2, rng=rng.stream("test"), jitter=jitter)
    assert all(row[c] == v for c, v in anchors.items())
    assert shapes.follows(row, ORDERS)
    assert all(checks.sig_digits(v) <= 2 for v in row)
    assert row == shapes.fit_row(x, anchors, ORDERS, 2, rng=rng.stream("test"), jitter=jitter)


def test_fit_row_crowded_strict_stretch():
    # five strict steps between 1.05 and 1.10 at three digits: exactly room
    row = shapes.fit_row(list(range(1, 7)), {0: 1.05, 5: 1.1}, [(0, 5, "strictly_ascending")], 3)
    assert row == [1.05, 1.06, 1.07, 1.08, 1.09, 1.1]
    with pytest.raises(ValueError, match="no room"):
        shapes.fit_row(list(range(1, 8)), {0: 1.05, 6: 1.1}, [(0, 6, "strictly_ascending")], 3)


@pytest.mark.parametrize("anchors, orders, match", [
    ({0: 1.0, 3: 2.0}, [(0, 3, "descending")], "ascend in a descending"),
    ({0: 1.0, 3: 2.0}, [(0, 1, "ascending"), (1, 3, "descending")], "mix directions"),
    ({0: 1.0, 3: 2.0}, [(0, 2, "ascending")], "without an order"),
    ({0: 1.0, 2: 2.0}, [(0, 3, "ascending")], "first and the last"),
    ({0: 1.0, 3: 1.234}, [(0, 3, "ascending")], "not a positive"),
    ({0: 1.0, 3: 2.0}, [(0, 3, "constant")], "unequal anchors"),
])
def test_fit_row_refuses_impossible_shapes(anchors, orders, match):
    with pytest.raises(ValueError, match=match):
        shapes.fit_row([1, 2, 3, 4], anchors, orders, 3)


def test_fit_row_with_model_follows_model_shape():
    x = [1.0, 2.0, 3.0, 4.0, 5.0]
    row = shapes.fit_row(x, {0: 1.0, 4: 0.008}, [(0, 4, "strictly_descending")], 3,
                         model=lambda v: np.asarray(v) ** -3.0)
    assert row == [1.0, 0.125, 0.037, 0.0156, 0.008]


def test_layout_shares_equal_abscissae():
    items = layout.tables_KK_items("t", [((0, 1), [1, 2], [3, 4]), ((1, 0), [1, 2], [5, 6]),
                                         ((2, 2), [7], [8])])
    got = {i.name: list(i.values) for i in items if hasattr(i, "values")}
    assert got["t_x"] == [1.0, 2.0, 7.0] and got["t_x_off"] == [0, 0, 2]
    assert got["t_y"] == [3.0, 4.0, 5.0, 6.0, 8.0] and got["t_y_off"] == [0, 2, 4]
    assert got["t_n"] == [2, 2, 1] and got["t_i"] == [0, 1, 2] and got["t_j"] == [1, 0, 2]
    # the layout binds the seven arrays at the lengths counted here
    assert (items[-1].name, items[-1].ctype) == ("t", "common::PairTables<3, 3, 5>")


def test_header_rendering():
    h = emit.Header("x.hpp", "a::b", [emit.Enum("E", ["A", "B"]), emit.Strings("N", ["A", 'q"']),
                                      emit.IntArray("I", [1, 2]), emit.Array("D", [0.1, 3.0, 1e-300])])
    text = h.render()
    assert "enum class E : int {\n    A = 0,\n    B = 1,\n};" in text
    assert 'inline constexpr const char* N[] = {\n    "A", "q\\"",\n};' in text
    assert "inline constexpr int I[] = {\n    1, 2,\n};" in text
    assert "0.1, 3.0, 1e-300," in text
    with pytest.raises(ValueError):
        emit.Header("x.hpp", "a", [emit.Enum("E", ["A", "A"])]).render()


@pytest.mark.parametrize("kind, value, params, fails", [
    ("order", [1, 2, 2, 1], {"orders": [[0, 2, "ascending"], [2, 3, "descending"]]}, False),
    ("order", [1, 2, 2, 1], {"orders": [[0, 2, "strictly_ascending"]]}, True),
    ("order", [1, 2, 3], {"value": "strictly_ascending"}, False),
    ("log_grid", [5010000.0, 5250000.0], {"start": "6.70", "step": "0.02", "digits": 3}, False),
    ("log_grid", [5010000.0, 5240000.0], {"start": "6.70", "step": "0.02", "digits": 3}, True),
    ("nonzero", [[0, 1], [0, 0]], {"cells": [[0, 1]]}, False),
    ("nonzero", [[0, 1], [2, 0]], {"cells": [[0, 1]]}, True),
    ("nonzero", [[0, 0], [0, 0]], {"cells": [[0, 1]]}, True),
    ("entry_shapes", [[np.zeros((2, 0)), np.zeros((2, 3))]], {"dims": [1, 2], "cells": [[0, 1]],
                                                               "shape": [2, 3], "other": [2, 0]}, False),
    ("entry_shapes", [[np.zeros((2, 3)), np.zeros((2, 3))]], {"dims": [1, 2], "cells": [[0, 1]],
                                                               "shape": [2, 3], "other": [2, 0]}, True),
    ("entry_shapes", [[np.zeros((2, 0))]], {"dims": [1, 2], "shape": [2, 3], "other": [2, 0]}, True),
    ("entry_shapes", [[np.zeros((2, 0))] * 2, [np.zeros((2, 0))]], {"dims": [2, 2], "other": [2, 0]}, True),
    ("sig_digits", [1.23, 4.5e-19], {"max": 3}, False),
    ("sig_digits", [1.234], {"max": 3}, True),
    ("sig_digits", [6e8, 1.8e9], {"min": 1, "max": 2}, False),
    ("sig_digits", [3e10], {"min": 2, "max": 3}, True),
    ("range", [1.0, np.nan], {"min": 0.0}, True),
    ("range", [[1.0, 2.0], [2.0, 3.0]], {"pairs": [[0, 1], [0, 2]], "max": 3.0, "max_at": [[0, 2, 1]]}, False),
    # the bound held at a place not listed
    ("range", [[1.0, 3.0], [2.0, 3.0]], {"pairs": [[0, 1], [0, 2]], "max": 3.0, "max_at": [[0, 2, 1]]}, True),
    ("whole", [6e8, 1.649e11], {"of": 1e8}, False),
    ("whole", [1.23e9], {"of": 1e8}, True),
    ("whole", [70.0, 70.5, 550.0], {"count": 2}, False),
    ("count", [1.0, 3.0, 6.0, 5.0], {"op": ">", "than": 2.0, "count": 3}, False),
    ("distinct", [0.128, 0.128, 1e-6], {"count": 2}, False),
    ("distinct", [0.128, 0.128, 1e-6], {"count": 3}, True),
    ("sum", [1.0, 2.0], {"value": 3.0}, False),
    ("sum", [1.0, 2.0], {"value": 4.0}, True),
    ("equal_rows", [[1.0, 2.0], [1.0, 3.0], [1.0, 2.0]], {"rows": [0, 2]}, False),
    ("equal_rows", [[1.0, 2.0], [1.0, 3.0]], {"rows": [0, 1], "except": [[1, 1]]}, False),
    ("equal_rows", [[1.0, 2.0], [1.0, 3.0]], {"rows": [0, 1]}, True),
    ("places", [1.0, 20.0, 1.0, 5.0, 1.0], {"where": "peaks", "factor": 10.0, "indices": [1]}, False),
    ("places", [1.0, 20.0, 1.0, 50.0, 1.0], {"where": "peaks", "factor": 10.0, "indices": [1]}, True),
    ("places", [1.0, 2.0, 1.5, 3.0, 2.0], {"where": "falls", "indices": [1, 3]}, False),
    ("places", [1.0, 2.0, 2.0], {"where": "falls", "indices": [1]}, True),
    ("places", [1.0, 0.01, 1.0, 0.5, 1.0], {"where": "dips", "factor": 0.1, "count": 1}, False),
    ("neighbour_ratio", [1.0, 8.0, 16.0, 24.0], {"signed": True, "where": 0, "max": 8.5}, False),
    ("neighbour_ratio", [1.0, 2.0, 16.0], {"signed": True, "where": 0}, True),
    ("neighbour_ratio", [4.0, 2.0, 3.0], {"max": 2.0}, False),
    ("neighbour_ratio", [4.0, 2.0, 3.0], {"max": 2.0, "strict": True}, True),
    ("shape_class", [[1, 2, 1], [1, 2, 3]], {"pairs": [[0, 1], [0, 2]], "counts": {"max": 1, "rise": 1}}, False),
    ("shape_class", [[1, 2, 1], [1, 2, 3]], {"pairs": [[0, 1], [0, 2]], "counts": {"max": 2}}, True),
    ("argmax", [[1, 2, 1], [1, 2, 3]], {"pairs": [[0, 1], [0, 2]], "counts": {"first": 0, "interior": 1, "last": 1}}, False),
    ("threshold", [[1e-12, 1e-8, 1e-3, 1e-4]], {"first": [0, 1e-10], "rise": [1e3, 1e5], "peak_cols": [2],
                                                 "peak_factor": [1e8, 1e10]}, False),
    ("threshold", [[1e-12, 1e-8, 1e-3, 2e-3]], {"first": [0, 1e-10], "rise": [1e3, 1e5], "peak_cols": [2],
                                                 "peak_factor": [1e8, 1e10]}, True),
    ("distinct_rows", [[1.0, 2.0], [2.0, 4.0]], {}, True),
    ("distinct_rows", [[1.0, 2.0], [2.0, 5.0]], {}, False),
    ("decimals", [8.247, 1664.179, 13390.0], {"max": 3}, False),
    ("decimals", [8.2471], {"max": 3}, True),
    ("steps", [1.0, 2.0, 3.0, 5.0], {"values": [1.0, 2.0]}, False),
    ("steps", [8.0, 8.247, 8.714, 8.714, 9.143, 20.0], {"min": 0.0, "shortest_at": 0, "longest_at": 4}, False),
    ("steps", [8.0, 8.5, 8.6, 9.0], {"shortest_at": 0}, True),
    ("pair_gaps", [0.0, 1.0, 1.5, 4.0], {"gaps": [[0, 1], [1, 3], [0, 2]], "smallest_at": [0, 1]}, False),
    ("pair_gaps", [0.0, 1.0, 1.5, 4.0], {"gaps": [[0, 1], [1, 2]], "smallest_at": [0, 1]}, True),
    ("pair_gaps", [0.0, 1.0, 0.5], {"gaps": [[0, 1], [1, 2]]}, True),
    ("pair_gaps", [0.0, 1.0, 3.0], {"gaps": [[0, 1], [1, 2]], "smallest_at": [0, 1], "min": 1.5}, True),
    ("runs", [1.0, 1.0, 2.0, 1.0], {"contiguous": True}, True),
    ("runs", [1.0, 1.0, 2.0, 2.0, 2.0], {"lengths": {"2": 1, "3": 1}}, False),
])
def test_check_kinds(kind, value, params, fails):
    checks.load()
    if "pairs" in params:
        value = np.asarray(value, dtype=float)
    assert bool(checks.KINDS[kind](value, params)) == fails


def test_check_readonly():
    ro = np.zeros(2)
    ro.flags.writeable = False
    assert checks.KINDS["readonly"]([[ro, ro]], {}) == []
    assert checks.KINDS["readonly"]([[ro, np.zeros(2)]], {}) != []
    assert checks.KINDS["readonly"](np.zeros(2), {"value": False}) == []


def test_selectors():
    nested = [[np.arange(6.0).reshape(2, 3), np.arange(6.0, 12.0).reshape(2, 3)]]
    assert checks.select(nested, "[0][0], 1, [0, 2]").tolist() == [3.0, 5.0]
    assert checks.pick(nested, {"pairs": [[0, 1], [0, 0]], "span": [1, 2]}).tolist() == [[10, 11], [4, 5]]
    assert checks.pick(nested, {"pairs": [[0, 1]], "row": 0, "take": "steps"}).tolist() == [[1, 1]]
    f = np.zeros((3, 3))
    f[0, 2], f[0, 1], f[1, 2] = 0.5, 0.25, 1e-6
    assert checks.pick(f, {"entries": "nonzero", "exclude": [[0, 2]]}).tolist() == [0.25, 1e-6]
    assert checks.pick(f, {"entries": [[1, 2], [0, 1]]}).tolist() == [1e-6, 0.25]
    assert checks.pick(np.arange(5.0), {"at": "1:4", "take": "ratios"}).tolist() == [2.0, 1.5]


@pytest.mark.parametrize("text", ["__import__('os')", "np.r_[0:2]", "1, a", "0.5"])
def test_index_text_is_parsed_not_run(text):
    with pytest.raises(ValueError):
        checks.select(np.zeros((3, 3)), text)


def test_rowwise_rules_decide_a_candidate():
    rules = [{"kind": "range", "get": "-", "pairs": [[0, 1], [0, 2]], "min": 1.0, "max": 9.0,
              "max_at": [[0, 2, 1]]},
             {"kind": "neighbour_ratio", "get": "-", "pairs": [[0, 1]], "max": 3.0},
             {"kind": "shape_class", "get": "-", "pairs": [[0, 1]], "counts": {"rise": 1}}]  # not rowwise
    assert checks.accepts(rules, (0, 1), [1.0, 2.0, 1.5])
    assert not checks.accepts(rules, (0, 1), [1.0, 4.0])        # factor 4 between neighbours
    assert not checks.accepts(rules, (0, 1), [9.0, 9.0])        # the maximum belongs to [0][2]
    assert checks.accepts(rules, (0, 2), [1.0, 9.0])
    assert checks.accepts(rules, (5, 5), [100.0])               # no rule selects the pair


def test_readme_lists_every_kind():
    text = (ROOT / "tools/tables/README.md").read_text().split("### Constraint kinds", 1)[1]
    listed = re.findall(r"^\| `([a-z_]+)` \| (.*) \|$", text, re.M)
    assert dict(listed) == checks.kind_list()


def one_line_model(doc):
    """The first line of a docstring when it is a one-line model: one sentence
    of at most 100 characters ending in a period, then a blank line."""
    lines = (doc or "").split("\n")
    first = lines[0]
    if (len(lines) > 2 and lines[1].strip() == "" and first == first.strip() and first.endswith(".")
            and ". " not in first and len(first) <= 100):
        return first
    return None


def test_every_shared_kind_has_a_one_line_model_and_an_example():
    # The docstring of a shared kind opens with its model on one line and ends
    # with an example: one real rule of it.
    for kind, listed in checks.kind_list().items():
        doc = checks.KINDS[kind].__doc__
        assert one_line_model(doc) == listed, kind
        assert f'Example:\n        {{"kind": "{kind}"' in doc, kind


@pytest.mark.parametrize("ion", ["c_i", "c_ii", "fe_i", "mg_i", "o_i"])
def test_a_local_kind_opens_with_a_one_line_model(ion):
    module = importlib.import_module(f"tables.sources.{ion}.sigma.kinds")
    own = [k for k, fn in checks.KINDS.items() if fn.__module__ == module.__name__]
    assert own
    for kind in own:
        assert one_line_model(checks.KINDS[kind].__doc__), kind


# -- the samplers ---------------------------------------------------------------

from tables.samplers import collision, oscillator, photoionization as pi  # noqa: E402


@pytest.mark.parametrize("lower, upper, digits, share", [
    # 3P -> 3D from each level: LS relative strengths summing to 1
    ("X_3P0", "X_3D1", "J", 1.0), ("X_3P1", "X_3D1", "J", 0.25), ("X_3P1", "X_3D2", "J", 0.75),
    ("X_3P2", "X_3D1", "J", 0.01), ("X_3P2", "X_3D2", "J", 0.15), ("X_3P2", "X_3D3", "J", 0.84),
    ("X_3P0", "X_3D2", "J", 0.05),                  # LS-forbidden but listed: the floor
    ("X_2S", "X_2Po2", "g", 1 / 3), ("X_2S", "X_2Po4", "g", 2 / 3),   # digits as weights 2J + 1
    ("X_4Do2_4Do4", "X_4Fo4", "g", None),           # a group of lower levels: weighted mean
    ("X_3P1", "X_1D2", "J", 1.0),                   # intercombination: the whole share
    ("X_3P1", "X_3Do", "J", 1.0),                   # a whole upper term
])
def test_ls_shares(lower, upper, digits, share):
    got = oscillator.ls_share(lower, upper, digits)
    if share is None:
        parts = [oscillator.ls_share(f"X_4Do{g}", upper, "g") for g in (2, 4)]
        share = (2 * parts[0] + 4 * parts[1]) / 6
    assert got == pytest.approx(share, rel=1e-12)


def test_six_j():
    assert oscillator.six_j(1, 1, 1, 1, 1, 1) == pytest.approx(1 / 6)
    assert oscillator.six_j(2, 2, 2, 2, 2, 2) == pytest.approx(-3 / 70)
    assert oscillator.six_j(1, 1, 3, 1, 1, 1) == 0.0       # no triangle


def test_collision_levels_share_by_weight():
    names = ["X_3P0", "X_3P1", "X_3P2", "X_1S0", "X_3Po1", "X_3Po2"]
    w = collision.level_weights(names, [(0, 3), (1, 3), (2, 3), (0, 1), (1, 4), (2, 5)])
    assert (0, 1) not in w                                  # within one term
    assert [w[(J, 3)][1] for J in range(3)] == pytest.approx([1 / 9, 3 / 9, 5 / 9])
    assert w[(1, 4)][1] == pytest.approx(3 / 9 * 3 / 9)
    levels = collision.family_levels(w, {(2, 3): [0.0, 5.0]}, 1, lambda p: (-9, 9), "t")
    assert [10 ** levels[(J, 3)] for J in range(3)] == pytest.approx([1.0, 3.0, 5.0])


def test_photoionization_head_and_resonances():
    nu, sigma = pi.head(8.437362e15, 2.27e-19, 75)
    assert nu[-1] == 8.437362e15 and all(a > b for a, b in zip(nu, nu[1:]))
    assert all(checks.sig_digits(v) <= pi.NU_DIGITS for v in nu)
    kramers = np.array(sigma) * np.array(nu) ** 3 / (2.27e-19 * 8.437362e15 ** 3)
    assert np.abs(kramers - 1).max() < 5e-4                 # sigma nu^3 constant to four digits
    limit, defect = 4.0e15, 0.3
    centre = limit - pi.RYDBERG_HZ / (5 - defect) ** 2
    f = pi.resonances([centre - 1e13, centre, centre + 1e13], limit, defect, 5, 5, 1e14, 0.0, rho=0.9)
    assert f[1] == pytest.approx(0.1) and f[0] > 0.9 and f[2] > 0.9   # a window at the resonance
    assert pi.effective_n(pi.at_effective_n([7.25], limit, 12), limit)[0] == pytest.approx(7.25)


def test_photoionization_sample_meets_its_rules():
    nu = [3e15, 2.5e15, 2e15, 1.8e15]

    def model(x, r):
        return pi.background(x, 1.8e15, 1e-17 * r.uniform(0.5, 2.0), 2.0)

    rules = [{"kind": "order", "get": "g", "at": "[3], 1, :", "value": "strictly_ascending"},
             {"kind": "range", "get": "g", "at": "[3], 1, 3", "min": 1e-19, "max": 1e-16}]
    row = pi.sample("t", 3, nu, model, rules, "g")
    assert 1e-19 <= row[-1] <= 1e-16 and row == sorted(row)
    with pytest.raises(RuntimeError):
        pi.sample("t", 3, nu, model, rules + [{"kind": "range", "get": "g", "at": "[3], 1, :", "min": 1.0}], "g",
                  tries=20)


@pytest.mark.parametrize("via", ["ratio", "logs"])
def test_photoionization_power_law_through_stated_columns(via):
    nu = [8e15, 4e15, 2e15, 1e15]
    row = pi.through(nu, {0: 1e-19, 3: 8e-18}, via)
    assert row[0] == 1e-19 and row[3] == 8e-18              # the stated columns as given
    slopes = np.diff(np.log(row)) / np.diff(np.log(nu))
    assert slopes == pytest.approx([-np.log(80) / np.log(8)] * 3)   # one power law between them
    peak = pi.through(nu, {0: 1e-19, 1: 4e-19, 3: 1e-19}, via)
    assert peak[1] == 4e-19 and peak[2] == pytest.approx(2e-19)     # a stated column bends the law
    assert pi.power_law(2e15, 1e-18, 2e15, 4e-18, 2e15, via) == pytest.approx(2e-18)  # one frequency: halfway
    with pytest.raises(ValueError):
        pi.power_law(2e15, 1e-18, 1e15, 4e-18, 1.5e15, "linear")
    with pytest.raises(ValueError):
        pi.through(nu, {0: 1e-19, 2: 8e-18}, via)                 # no law beyond the last stated column


def test_photoionization_sample_rounds_to_its_digits():
    row = pi.sample("t", 0, [2e15, 1e15], lambda x, r: [1.23456e-18, 2.34567e-18], [], "g", digits=3)
    assert row == [1.23e-18, 2.35e-18]


@pytest.mark.parametrize("edges", [
    [(6e15, 5e15), (4e15, 3.5e15)],
    [(6e15, 5e15), (5e15, 4.5e15)],    # touching windows: the second starts at the edge the first ends on
])
def test_zero_windows_write_what_the_window_rule_reads(edges):
    # A table of segments separated by zero windows, each written by
    # zero_window at the columns zero_window_columns names.
    nu, sigma, firsts = [7e15], [1e-19], []
    for nu_a, nu_b in edges:
        if nu[-1] != nu_a:
            nu.append(nu_a), sigma.append(2e-19)
        firsts.append(len(nu) - 1)
        cols = pi.zero_window(nu_a, nu_b, sigma[-1], 3e-19)
        nu[-1:], sigma[-1:] = [v for v, _ in cols], [x for _, x in cols]
    nu.append(3e15), sigma.append(4e-19)
    table = np.array([nu, sigma])
    for f in firsts:
        zeros, shared = pi.zero_window_columns(f)
        assert [table[1, c] for c in zeros] == [0.0, 0.0]
        assert all(table[0, c] == table[0, c + 1] for c in shared)
    checks.load()
    assert checks.KINDS["zero_windows"](table, {"first": firsts}) == []
    # one window fewer declared: its zeros and shared edges stand outside the rule's windows
    assert checks.KINDS["zero_windows"](table, {"first": firsts[:-1]})


@pytest.mark.parametrize("nu_a, nu_b", [(5e15, 5e15), (4e15, 5e15)])
def test_zero_window_runs_downwards(nu_a, nu_b):
    with pytest.raises(ValueError):
        pi.zero_window(nu_a, nu_b)


def test_lorentz_of_a_given_height_half_width_and_arrays():
    # the height at the centre, half of it one half width away, the unit profile scaled
    assert pi.lorentz(0.0, 3.0) == 3.0
    assert pi.lorentz(np.array([-2.0, 2.0]) / 2.0, 3.0).tolist() == [1.5, 1.5]
    x = np.linspace(-5.0, 5.0, 11)
    assert np.allclose(pi.lorentz(x, 7.0), 7.0 * pi.lorentz(x), rtol=1e-15)


def test_oscillator_stores_accepted_only_under_their_rules():
    from tables import ions
    ion = ions.Ion(name="x", label="X", terms=["LS_1", "LS_2"])
    rules = [{"kind": "sig_digits", "get": "quorel.element.x.f_KK", "entries": "nonzero", "max": 3},
             {"kind": "readonly", "get": "quorel.element.x.f_KK"}]      # left to the built module
    assert oscillator.accepted(ion, [(0, 1, 0.5), (0, 1, 0.123)], rules) == [(0, 1, 0.5), (0, 1, 0.123)]
    with pytest.raises(RuntimeError, match="sig_digits"):
        oscillator.accepted(ion, [(0, 1, 0.123), (0, 1, 0.1234)], rules)   # the later store counts


def test_data_headers_follow_from_the_getters():
    from tables import ions
    ion = ions.Ion(name="x", label="X", terms=["LS_1", "LS_2"], getters=[
        ions.Getter("Lambda_vs_T", "", "Lambda"), ions.Getter("f_vs_T_KK", "", "f_vs_T_KK"),
        ions.Getter("E_K", "", "E_K"), ions.Getter("g_K", "", "g_K"), ions.Getter("f_KK", "", None),
        ions.Getter("sigma_vs_nu_K", "", "sigma_vs_nu_K")])
    h = ion.data_header("f_vs_T_KK", summary="s", items=[emit.Array("a", [1.0])])
    assert (h.path, h.namespace) == ("include/quorel/element/x/f_vs_t_kk.hpp", "quorel::element::x::data")
    assert ion.data_header("g_K").path == ion.data_header("E_K").path == "include/quorel/element/x/terms.hpp"
    assert ion.data_paths() == [f"include/quorel/element/x/{s}.hpp"
                                for s in ("f_vs_t_kk", "lambda_vs_t", "sigma_vs_nu_k", "terms")]
    ion_header = ions.ion_headers(ion)[1]
    assert [i for i in ion_header.includes if i.startswith("quorel/element/x/")] == [
        "quorel/element/x/f_vs_t_kk.hpp", "quorel/element/x/lambda_vs_t.hpp", "quorel/element/x/sigma_vs_nu_k.hpp",
        "quorel/element/x/structure.hpp", "quorel/element/x/terms.hpp"]
    for getter in ("f_KK", "n_K"):                 # no data, and not listed
        with pytest.raises(ValueError, match=getter):
            ion.data_header(getter)
