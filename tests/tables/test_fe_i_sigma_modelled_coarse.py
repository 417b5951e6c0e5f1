"""The Fe I coarse-grid photoionization tables as their family module builds
them: every rule the module states holds on the built tables (as a list with
every other entry empty), the rules of the grid and of the peaks catch the
faults they are written against, and the printed values the module reads
agree where they are printed twice."""
import numpy as np
import pytest

from tables import checks
from tables.checks.cross_sections import decimal_grid, median_peaks, round_int, spike_ratio, spike_ratios
from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.sigma import coarse as M


@pytest.fixture(scope="module")
def full():
    out = [np.zeros((2, 0)) for _ in range(G.K)]
    for k, (a, b) in M.tables().items():
        out[k] = np.array([a, b])
    return out


def rules_of(kind):
    return [c for c in M.constraints() if c["kind"] == kind]


def test_every_rule_holds_on_the_built_tables(full):
    assert sorted(M.tables()) == sorted(G.COARSE)
    assert checks.holds(M.constraints(), M.GETTER, full) == []


def test_tables_are_deterministic_and_on_the_stated_digits(full):
    again = M.tables.__wrapped__()
    assert again == M.tables()
    assert sum(len(r0) for r0, _ in again.values()) == G.COARSE_COLUMNS


@pytest.mark.parametrize("k, column, value", [
    (91, 580, 2.73749e15),      # a departure from the rule of the eight
    (57, 58, 6.74291e14),
    (38, 88, 1.00133e15),       # the first value written to 1e10 s-1
    (90, 191, 1.00003e15),
    (145, 213, 1.00326e15),
])
def test_row0_holds_the_printed_frequencies(k, column, value):
    assert M.row0(k)[column] == value


@pytest.mark.parametrize("v, digits, want", [
    (123456750, 7, 123456800),      # a tie goes to the even digit
    (123456650, 7, 123456600),
    (123456651, 7, 123456700),
    (999999950000000, 6, 1000000000000000),
    (100, 6, 100),
])
def test_round_int(v, digits, want):
    assert round_int(v, digits) == want


def test_the_rule_of_eight_needs_both_roundings():
    # one rounding to six digits gives 2.73748e15 at entry 91, column 580, as
    # the rule does; the departure is a stored value of its own
    a = int(G.A_K[91])
    assert decimal_grid(a, M.STEP, 581)[580] == 2.73748e15
    once = decimal_grid(a, M.STEP, 760, (6,))
    assert once != decimal_grid(a, M.STEP, 760)


def rule_for(kind, k, row):
    return next(c for c in rules_of(kind) if c["at"].startswith(f"[{k}], {row}"))


@pytest.mark.parametrize("kind, k, row, column, value", [
    ("decimal_grid", 57, 0, 400, 1.79941e15),   # one unit of the sixth digit off the rule
    ("decimal_grid", 91, 0, 580, 2.73748e15),   # the departure put back on the rule
    ("stored_steps", 90, 0, 191, 1.00004e15),   # the step across 1e15 s-1 widened to 3.296e12
    ("median_peaks", 68, 1, 300, 3.4e-17),      # one resonance more in entry 68
    ("range", 48, 1, 17, 9.0e-26),              # the smallest value raised: it leaves its column
    ("grid_mismatch", 117, 0, 300, 1.81587e15),  # one column more or less off the progression
    ("short_values", 102, 0, 5, 3.8237e14),     # one more value with five digits
    ("factor_steps", 131, 1, 125, 3.656e-17),   # its one step by more than a hundred softened
    ("neighbour_ratio", 38, 1, 400, 1e-16),     # a spike in a smooth table
    ("extremes", 46, 1, 5, 1e-20),              # a leading column above its stretch
    ("longest_stretch", 117, 1, 217, 2.0e-17),  # the broad hump of entry 117 broken in two
    ("order", 149, 1, 650, 1e-16),              # a resonance inside the stretch where entry 149 falls
    ("long_runs", 90, 1, 461, 1.928e-18),       # entry 90's run of five made a run of six
])
def test_rules_catch_a_changed_value(full, kind, k, row, column, value):
    c = rule_for(kind, k, row)
    assert checks.holds([c], M.GETTER, full) == []
    changed = [np.array(x, copy=True) for x in full]
    assert changed[k][row, column] != value
    changed[k][row, column] = value
    assert checks.holds([c], M.GETTER, changed)


@pytest.mark.parametrize("row, want", [
    ([1.0] * 20 + [30.0] + [1.0] * 20, [20]),
    ([1.0] * 20 + [9.0] + [1.0] * 20, []),              # below ten times the median
    ([1.0] * 20 + [30.0, 30.0] + [1.0] * 20, [20]),     # a flat top counts once, at its first column
    ([30.0] + [1.0] * 40, []),                          # the first column is never a peak
    ([1.0, 2.0, 30.0, 1.0], [2]),                       # four columns: median 1.5
    ([10.0, 20.0, 30.0, 1.0], []),                      # four columns: median 15
])
def test_median_peaks(row, want):
    assert median_peaks(row) == want


def test_spike_ratios_are_those_the_builder_caps():
    # the builder caps its peaks column by column, the list rule judges the
    # row at once: the two must agree to the last bit, a larger right-hand
    # neighbour and a flat pair included
    row = [1.0, 3.0, 0.7, 2.2, 2.2, 9.1, 0.3, 0.1]
    assert spike_ratios(row).tolist() == [spike_ratio(row, j) for j in range(1, len(row) - 1)]
    assert spike_ratio(row, 5) == 9.1 / 2.2


def test_offsets_reproduce_every_printed_frequency():
    for k in G.COARSE:
        r = M.row0(k)
        assert {c: r[c] for c in M.printed_frequencies(k)} == M.printed_frequencies(k), k


def test_misattributed_column_less_pairs_stay_out():
    # the running text prints entry 57's and entry 84's ends among the
    # columns of entries 119 and 42; read as theirs they would sit off the grid
    for k, values in M.FOREIGN_PAIRS.items():
        assert not values & set(M.row0(k))


def test_shared_frequencies_follow_the_grids(full):
    rules = [c for c in rules_of("shared_values") if c.get("count")]
    assert {tuple(c["tables"]): c["count"] for c in rules} == {(147, 139): 437, (149, 146): 607}
    moved = list(full)
    moved[139] = full[139] + np.array([[1e9], [0.0]])      # one unit of the sixth digit below 1e15 s-1
    assert checks.holds(rules, M.GETTER, full) == []
    assert checks.holds(rules, M.GETTER, moved)


def test_shared_local_maxima_are_counted_over_their_tables(full):
    rules = rules_of("column_maxima")
    assert checks.holds(rules, M.GETTER, full) == []
    c = next(c for c in rules if c["column"] == 544)
    k = next(k for k in c["tables"] if k not in M.QUINTETS_WITHOUT[544])
    flat = [np.array(x, copy=True) for x in full]
    flat[k][1, 544] = flat[k][1, 543]                  # no longer above the column before
    assert checks.holds([c], M.GETTER, flat)


def _off_grid(t):       # entry 38's column 300 one unit of the sixth digit higher
    t[38][0, 300] += 1e10


def _wide_peak(t):      # entry 102's largest peak widened to seven columns at half height
    a = t[102][1]
    j = int(np.argmax(a))
    a[j - 3:j + 4] = np.maximum(a[j - 3:j + 4], 0.6 * a[j])


def _monotone_end(t):   # entry 148 falling at every one of its last 100 columns
    t[148][1, -100:] = np.geomspace(2e-17, 5e-18, 100)


def _high_spike(t):     # a one-column peak 3000 times its neighbours in entry 62
    t[62][1, 400] = 3000.0 * max(t[62][1, 399], t[62][1, 401])


@pytest.mark.parametrize("kind, change", [
    ("common_step_fit", _off_grid),
    ("peak_widths", _wide_peak),
    ("never_monotone", _monotone_end),
    ("highest_spike", _high_spike),
])
def test_list_rules_catch_a_changed_table(full, kind, change):
    rules = rules_of(kind)
    assert rules and checks.holds(rules, M.GETTER, full) == []
    changed = [np.array(x, copy=True) for x in full]
    change(changed)
    assert checks.holds(rules, M.GETTER, changed)


@pytest.mark.parametrize("kind, k, column, change", [
    ("places", 147, 96, lambda v: 2.5e-16),         # entry 147's second one-column peak widened
    ("places", 147, 700, lambda v: 1.3 * v),        # a new local maximum on entry 147's smooth upper part
    ("order", 128, 700, lambda v: 1.5 * v),         # entry 128 rising inside its stated fall
    ("order", 141, 600, lambda v: 0.5 * v),         # entry 141 falling inside its stated rise
    ("order", 91, 198, lambda v: 0.2 * v),          # entry 91's broad peak broken on its rise
    ("longest_stretch", 119, 222, lambda v: 3.0 * v),   # entry 119's run above half its largest value lengthened
    ("median_peaks", 92, 300, lambda v: 50.0 * v),  # a resonance before entry 92's dense band
    ("median_peaks", 95, 720, lambda v: 50.0 * v),  # a peak between entry 95's two groups
    ("largest_within", 87, 100, lambda v: 9e-16),   # one of entry 87's five largest values outside its band
])
def test_shape_rules_catch_a_changed_value(full, kind, k, column, change):
    mine = [c for c in rules_of(kind) if c["at"].startswith(f"[{k}], 1")]
    assert mine and checks.holds(mine, M.GETTER, full) == []
    changed = [np.array(x, copy=True) for x in full]
    changed[k][1, column] = float(f"{change(changed[k][1, column]):.3e}")
    assert checks.holds(mine, M.GETTER, changed)
