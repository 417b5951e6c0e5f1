"""The joint layout of the O I 5F, 5Do and 8f 3F crowded stretches: its
committed positions belong to the rows the series lay, move only columns
inside the window, make entry 49's runs hold, and are an optimum of the
solver's model."""
import numpy as np
import pytest

from tables import checks
from tables.sources.o_i.sigma import d_f as F
from tables.sources.o_i.sigma import joint as J
from tables.sources.o_i.sigma import joint_relaid
from tables.sources.o_i.sigma import joint_solve as solver
from tables.sources.o_i.sigma import joint_solved as solved
from tables.sources.o_i.sigma import rules


def _runs(row):
    checks.load()
    (rule,) = [c for c in rules.CONSTRAINTS if c["kind"] == "even_step_runs"]
    return checks.KINDS["even_step_runs"](np.asarray(row), rule)


def test_the_runs_hold_once_the_stretches_are_laid_together():
    assert _runs(F.rows0()[J.REFERENCE_ENTRY]) == []
    assert _runs(F.laid_rows0()[J.REFERENCE_ENTRY]) != []


def test_positions_solved_from_other_rows_are_refused():
    rows = {k: list(x) for k, x in F.laid_rows0().items()}
    rows[9][100] += 1e9
    with pytest.raises(RuntimeError, match="rerun"):
        joint_relaid.relaid(rows)


def test_only_columns_of_the_runs_or_inside_the_window_move():
    laid, new = F.laid_rows0(), F.rows0()
    assert set(solved.COLUMNS) <= set(J.RUNS) | {s["table"] for s in J.STAGES}
    for k, x in laid.items():
        lo, hi = (w + solver._shift(k) for w in J.WINDOW)
        moved = [j for j in range(len(x)) if new[k][j] != x[j]]
        if k in J.RUNS:
            assert all(any(a <= j <= b for a, b, _ in J.RUNS[k]) for j in moved)
        else:
            assert all(lo < x[j] < hi and lo < new[k][j] < hi for j in moved), k
        assert np.all(np.diff(new[k]) >= 0), k


@pytest.mark.parametrize("plan, laid", [
    ([(0, 3, [(2, 10)])], {}),                       # two steps for a span of three
    ([(0, 3, [(3, 40)])], {}),                       # three fixed steps overshooting the span
    ([(0, 3, [(2, 60), (1, None)])], {}),           # no room left for the even step
    ([(0, 3, [(3, None)])], {3: 50}),                # an end laid below the start
])
def test_a_run_plan_that_does_not_fit_its_span_is_refused(plan, laid):
    with pytest.raises(ValueError):
        J.lay_runs(np.array([100.0, 130.0, 160.0, 190.0, 220.0]) * J.U, plan, laid)


def test_a_run_plan_closes_its_span_exactly():
    x = J.lay_runs(np.array([100.0, 0.0, 0.0, 0.0, 0.0, 200.0]) * J.U, [(0, 5, [(2, 30), (3, None)])], {})
    assert list(np.diff(x / J.U)) == [30, 30, 13, 14, 13]


def test_a_stage_solved_again_reaches_the_committed_optimum():
    rows, T = solver.inputs()
    stage = J.STAGES[-1]
    P = stage["table"]
    for k, cols in solved.COLUMNS.items():
        if k != P:
            for j, u in cols.items():
                T[k][0][j] = u * J.U
    free, _ = solver._fixed(P, T[P][0], T)
    again = solver.solve_stage(stage, T)
    committed = {j: solved.COLUMNS[P].get(j, round(rows[P][j] / J.U)) * J.U for j in free}
    kept = [sum(v == T[P][0][j] for j, v in pos.items()) for pos in (again, committed)]
    assert sorted(again) == sorted(free) and kept[0] == kept[1]
