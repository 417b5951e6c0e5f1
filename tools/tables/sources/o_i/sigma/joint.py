"""O I photoionization cross sections: the crowded stretches of the 5F, 5Do
and 8f 3F tables laid together.

Entry 49 (8f 5F) runs through columns 58 to 240 in runs of nearly even steps
shrinking towards the top, yet most of those columns must also stand at the
distances (above each table's reference) of the 7f 5F, 8d 5Do and 8f 3F
tables, whose columns stand at the distances of the 6f and 7d tables, and so
on down both quintet series: the exact coincidence counts join them. Laid
table by table, each after the one it follows, the tables offer no evenly
spaced distances there. So they are laid together, from the top:

1. entry 49's window is laid first, as runs (`RUNS`: between fixed
   columns, groups of a given count and step; a group without a step takes
   the rest of the span evenly);
2. each stage of `STAGES` then re-lays the free columns of one table inside
   the same window (shifted by the table's reference less entry 49's), so
   that the tables already laid find, exactly, their stated count of
   columns at its distances; it keeps what the rules fix: printed columns
   and values, flat steps, the tail, values shared with other tables, the
   ends of long steps (1e13 s-1 or more), its closest pair, the number of
   columns below each band edge. A stage is a 0/1 program over candidate
   frequencies in whole units of 1e9 s-1 (the seventh digit there): the
   columns as the series builder laid them, those within the coincidence
   tolerance of the distances served, and a filler grid; no two chosen
   closer than the stage's shortest step, no gap of 9e12 without one, no
   frequency another table holds. Its objective first keeps the table's own
   coincidences with the tables not yet laid (those are laid after it and
   serve it in turn), then its columns where they were.

The stages are solved by CP-SAT (ortools, pinned in pyproject.toml: one
worker, a fixed seed, a deterministic time limit; each stage must end
proven optimal). The solved positions are generated data
(`joint_solved.py`, written by running the solver, `joint_solve.py`), which
the builder applies (`joint_relaid.py`) to the rows it laid after checking that they are the rows
the positions were solved from. Solving stays out of the build: it takes
tens of seconds, and a solver's search may take other paths under another
build of it or other CPU features, so that only committed positions make
every regeneration byte-identical everywhere; every O I rule, which the
generator checks before it writes, verifies them.

    cd tools && python -m tables.sources.o_i.sigma.joint_solve     # solve and write the positions
"""
from __future__ import annotations

import re

import numpy as np

from tables.shapes import unit7
from tables.sources.o_i import sigma_vs_nu_K as record
from tables.sources.o_i.sigma.joint_relaid import U     # the unit of the candidate frequencies (s-1)
REFERENCE_ENTRY = 49    # the frame of the window: the table laid first
# The window (entry 49's frame, s-1): the free columns lie strictly inside it.
WINDOW = (3.2105e15, 3.6085e15)
SHORTEST_GAP = 9000     # no stretch of this many units without a column
FILLER = 37             # units between the filler candidates
LONG = 1e13             # a step this wide or wider stays where it is

# Entry 49's window as runs: (first column, last column, groups), each group
# (count of steps, step in units or None: the groups without a step share the
# rest of the span evenly). The ends are columns the rules fix or `LAID`.
RUNS = {
    49: [
        (62, 67, [(5, None)]),
        (68, 88, [(1, None), (9, 1800), (1, 36300), (9, 1500)]),
        (89, 94, [(4, 860), (1, None)]),
        (94, 111, [(16, 800), (1, None)]),
        (111, 123, [(1, None), (3, 750), (1, None), (3, 720), (1, None), (3, 700)]),
        (123, 134, [(10, 560), (1, None)]),
        (134, 147, [(1, None), (4, 500), (1, None), (4, 480), (1, None), (2, 460)]),
        (147, 158, [(1, None), (4, 350), (1, None), (5, 320)]),
        (158, 176, [(1, None), (5, 280), (1, None), (5, 240), (1, None), (5, 200)]),
        (176, 189, [(13, 130)]),
        (189, 201, [(12, 130)]),
        (201, 215, [(1, None), (6, 120), (1, None), (6, 110)]),
        (215, 223, [(1, 300), (1, None), (6, 100)]),
        (223, 240, [(1, None), (5, 95), (4, 83), (1, 82), (4, 83), (1, 300), (1, None)]),
    ],
}
# The ends of runs that no rule fixes (units): the first column of the
# crowded stretch, the last columns below 3.5e15 and 3.6e15 (band edges),
# and the ends of the longest run, 13 and 12 steps of 130 around the maximum.
LAID = {49: {62: 3320222, 94: 3499500, 176: 3593657, 201: 3596907, 215: 3599850}}

# The stages, top-down: the table re-laid, its shortest new step (units: at
# or above the stated shortest step of its crowded stretch, 8.1e10 to 8.2e10
# for 5F, 5.9e10 for 4f, 5.6e10 for 5Do; well above the closest pair of 3F),
# the coincidence rules (entry, other) it serves as "other" with an exact
# count, its own coincidence rules with tables laid before it, the tables not
# yet laid whose distances it keeps where it can, and the shared-value rule
# (tables) whose count it keeps.
STAGES = (
    {"table": 42, "shortest": 82, "serves": [(49, 42)], "keep": [34, 40]},
    {"table": 47, "shortest": 57, "serves": [(49, 47)], "keep": [40]},
    {"table": 34, "shortest": 82, "serves": [(42, 34)], "keep": [26, 32]},
    {"table": 40, "shortest": 57, "serves": [(47, 40), (42, 40)], "keep": [32]},
    {"table": 32, "shortest": 57, "serves": [(40, 32), (34, 32)], "keep": [24]},
    {"table": 26, "shortest": 82, "serves": [(34, 26)], "keep": [18, 24]},
    {"table": 24, "shortest": 57, "serves": [(32, 24), (26, 24)], "keep": [16]},
    {"table": 18, "shortest": 60, "serves": [(26, 18)], "keep": [16]},
    {"table": 16, "shortest": 57, "serves": [(24, 16), (18, 16)], "keep": [9]},
    {"table": 9, "shortest": 57, "serves": [(16, 9)], "keep": []},
    {"table": 50, "shortest": 80, "serves": [], "own": [(50, 43)], "share": (49, 50)},
)
SOLVER = {"num_workers": 1, "random_seed": 1, "max_deterministic_time": 60.0}


# ---- laying the runs -------------------------------------------------------

def lay_runs(x: np.ndarray, plan, laid: dict[int, int]) -> np.ndarray:
    """Row `x` with each span of `plan` laid by its groups between its ends
    (whole units; the even share of the groups without a step carried as a
    remainder, so the span closes exactly)."""
    x = x.copy()
    ends = {**{j: int(round(x[j] / U)) for j in range(x.size)}, **laid}
    for a, b, groups in plan:
        va, vb = ends[a], ends[b]
        if sum(c for c, _ in groups) != b - a:
            raise ValueError(f"the groups of columns {a}-{b} count {sum(c for c, _ in groups)} steps")
        fixed = sum(c * s for c, s in groups if s is not None)
        share = [c for c, s in groups if s is None]
        even = (vb - va - fixed) / sum(share) if share else 0.0
        if (share and even <= 0) or (not share and fixed != vb - va):
            raise ValueError(f"the groups of columns {a}-{b} do not fit {vb - va} units")
        v, j, acc = va, a, 0.0
        for count, step in groups:
            for _ in range(count):
                if step is None:
                    acc += even
                    step_now = int(round(acc))
                    acc -= step_now
                else:
                    step_now = step
                v += step_now
                j += 1
                x[j] = v * U
        if v != vb:
            raise ValueError(f"the groups of columns {a}-{b} end at {v}, not {vb}")
    return x


# ---- the rules a stage reads -------------------------------------------------

def _record_rules() -> list[dict]:
    return record.CONSTRAINTS


def coincidence_rule(entry: int, other: int) -> dict:
    found = [c for c in _record_rules() if c["kind"] == "coincidences"
             and c["entry"] == entry and c["other"] == other]
    if len(found) != 1:
        raise LookupError(f"{len(found)} coincidence rules of entry {entry} against {other}")
    return found[0]


def bounds(c: dict) -> tuple[int, int]:
    return (c["count"], c["count"]) if "count" in c else (c.get("min", 0), c.get("max", c["of"]))


def shared_rule(tables: tuple[int, int]) -> dict:
    found = [c for c in _record_rules() if c["kind"] == "shared_values" and c["tables"] == list(tables)]
    if len(found) != 1 or "count" not in found[0]:
        raise LookupError(f"no shared-value count of tables {tables}")
    return found[0]


def _numbers(v, out: set) -> None:
    if isinstance(v, (list, tuple)):
        for u in v:
            _numbers(u, out)
    elif isinstance(v, (int, float)) and v > 1e12:
        out.add(float(v))


def stated_values(k: int) -> set[float]:
    """Every frequency a rule on entry k states by value."""
    out: set[float] = set()
    at = re.compile(rf"\[\[?{k}\]")
    for c in _record_rules():
        if at.match(c.get("at", "")) or c.get("entry") == k:
            for key in ("value", "values", "columns"):
                if key in c:
                    _numbers(c[key], out)
    return out


def near(d: np.ndarray, a: np.ndarray, nu: np.ndarray, units: float = 5.0) -> np.ndarray:
    """Which distances d (of frequencies nu) lie within `units` of the seventh
    digit of some distance of the sorted a (the coincidence of the rules)."""
    pos = np.searchsorted(a, d)
    lo, hi = np.clip(pos - 1, 0, a.size - 1), np.clip(pos, 0, a.size - 1)
    return np.minimum(np.abs(a[lo] - d), np.abs(a[hi] - d)) <= units * unit7(nu)
