"""The solver of the joint layout of `joint.py`: lays entry 49's runs, solves
the stages one after the other with CP-SAT and writes the positions into
`joint_solved.py`. Run on its own, never by the build:

    cd tools && python -m tables.sources.o_i.sigma.joint_solve
"""
from __future__ import annotations

import os
import time

import numpy as np
from ortools.sat.python import cp_model

from tables import shapes
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.sources.o_i.sigma import d_f as DF
from tables.sources.o_i.sigma import d_f_knots as KN
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import joint as J
from tables.sources.o_i.sigma import joint_relaid
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma import s_p as SP

HERE = os.path.dirname(os.path.abspath(__file__))
SOLVED = os.path.join(HERE, "joint_solved.py")


def _builder_fixed(k: int) -> dict[int, float]:
    """The columns of row 0 the series builder holds (printed, flat steps, tail)."""
    return LD.fixed_values(k, 0)


def _band_edges(k: int) -> list[tuple[int, float]]:
    """(c, E): columns 0 .. c-1 of entry k lie below the frequency E."""
    return KN.band_edges(k)


def _shift(k: int) -> float:
    return rules.REFERENCES[k] - rules.REFERENCES[J.REFERENCE_ENTRY]


def _fixed(P: int, x: np.ndarray, T: list[np.ndarray]) -> tuple[list[int], list[int]]:
    """(free columns, fixed columns) of table P: inside the window, all but
    what the rules hold (printed columns and values, flat steps, tail, values
    another table shares), the ends of long and of zero steps and the closest
    pair; outside it, every column."""
    lo, hi = (w + _shift(P) for w in J.WINDOW)
    inside = [j for j in range(x.size) if lo < x[j] < hi]
    held = J.stated_values(P)
    pins = set(_builder_fixed(P)) | {j for j in range(x.size) if x[j] in held}
    others = set().union(*(set(T[k][0].tolist()) for k in range(len(T)) if k != P))
    pins |= {j for j in range(x.size) if x[j] in others}
    d = np.diff(x)
    for j in inside:
        for i in (j - 1, j):
            if 0 <= i < d.size and (d[i] >= J.LONG or d[i] == 0):
                pins |= {i, i + 1}
    rising = [j for j in range(d.size) if d[j] > 0]
    closest = min(rising, key=lambda j: d[j] / x[j])
    pins |= {closest, closest + 1}
    free = [j for j in inside if j not in pins]
    taken = set(free)
    return free, [j for j in range(x.size) if j not in taken]


def _segments(free: list[int]) -> list[tuple[int, int]]:
    out, start, taken = [], None, set(free)
    for j in free:
        if j - 1 not in taken:
            start = j
        if j + 1 not in taken:
            out.append((start, j))
    return out


def _around(q: float, t: float) -> set[int]:
    return set(range(int(np.ceil(q - t + 0.01)), int(np.floor(q + t - 0.01)) + 1))


def _candidates(P, x, segs, stage, T) -> list[tuple[int, int]]:
    """(segment, units) of every candidate frequency of table P."""
    keys = []
    for si, (a, b) in enumerate(segs):
        lo = int(round(x[a - 1] / J.U)) + stage["shortest"]
        hi = int(round(x[b + 1] / J.U)) - stage["shortest"]
        pts = set(range(lo, hi + 1, J.FILLER)) | {int(round(v / J.U)) for v in x[a:b + 1]}
        if "share" in stage:
            partner = T[stage["share"][0]][0]
            pts |= {int(round(v / J.U)) for v in partner if lo <= v / J.U <= hi}
        for E, _ in stage["serves"]:
            c = J.coincidence_rule(E, P)
            r_e, r_p = c["references"]
            for e in T[E][0][:c["of"]]:
                q, t = (e - r_e + r_p) / J.U, 5 * shapes.unit7(e) / J.U
                if lo - t <= q <= hi + t:
                    pts |= _around(q, t)
        for E, Q in stage.get("own", []):
            c = J.coincidence_rule(E, Q)
            r_e, r_q = c["references"]
            for v in T[Q][0]:
                q = (v - r_q + r_e) / J.U
                if lo - 6 <= q <= hi + 6:
                    pts |= _around(q, 5.0)
        keys += [(si, u) for u in sorted(pts) if lo <= u <= hi]
    return keys


def _layout(m, X, keys, segs, x, P, stage, forbidden):
    """Each segment keeps its count of columns, the count below each band
    edge and no gap wider than the shortest-gap limit; no two columns closer
    than the stage's shortest step; no frequency another table holds."""
    for k in keys:
        if k[1] in forbidden:
            m.Add(X[k] == 0)
    for si, (a, b) in enumerate(segs):
        ks = [k for k in keys if k[0] == si]
        us = [k[1] for k in ks]
        m.Add(sum(X[k] for k in ks) == b - a + 1)
        i0 = 0
        for i1 in range(len(us)):
            while us[i1] - us[i0] >= stage["shortest"]:
                i0 += 1
            if i1 > i0:
                m.AddAtMostOne([X[ks[t]] for t in range(i0, i1 + 1)])
        lo, hi = int(round(x[a - 1] / J.U)), int(round(x[b + 1] / J.U))
        for t in range(lo, hi - J.SHORTEST_GAP, 1000):
            m.AddBoolOr([X[k] for k in ks if t < k[1] <= t + J.SHORTEST_GAP])
        for c, e in _band_edges(P):
            if a <= c <= b + 1:
                m.Add(sum(X[k] for k in ks if k[1] * J.U < e) == c - a)


def _hits(m, X, keys, fixed_d, targets, tols):
    """The 0/1 terms of the targets (distances in P's frame) that a column
    of P meets: 1 where a fixed column meets one already."""
    out = []
    for q, t in zip(targets, tols):
        p = np.searchsorted(fixed_d, q)
        if fixed_d.size and min(abs(fixed_d[max(p - 1, 0)] - q), abs(fixed_d[min(p, fixed_d.size - 1)] - q)) <= t:
            out.append(1)
            continue
        close = [X[k] for k in keys if abs(k[1] * J.U - q) <= t]
        if not close:
            out.append(0)
            continue
        y = m.NewBoolVar("")
        m.Add(y <= sum(close))
        for v in close:
            m.Add(y >= v)
        out.append(y)
    return out


def _served(m, X, keys, x, fixed, P, stage, T):
    """The exact counts of the tables laid before, at the distances of P."""
    fx = np.sort(x[fixed])
    for E, _ in stage["serves"]:
        c = J.coincidence_rule(E, P)
        r_e, r_p = c["references"]
        e = T[E][0][:c["of"]]
        ys = _hits(m, X, keys, fx, e - r_e + r_p, 5 * shapes.unit7(e))
        lo, hi = J.bounds(c)
        m.Add(sum(ys) >= lo)
        m.Add(sum(ys) <= hi)


def _own_terms(X, keys, E, Q, T):
    """The candidates of table E that stand at a distance of table Q."""
    c = J.coincidence_rule(E, Q)
    r_e, r_q = c["references"]
    a = np.sort(T[Q][0] - r_q)
    v = np.array([k[1] * J.U for k in keys])
    hit = J.near(v - r_e, a, v)
    return c, [X[k] for k, h in zip(keys, hit) if h]


def _owned(m, X, keys, x, fixed, P, stage, T):
    """P's own coincidence counts against tables that stay as they are."""
    for E, Q in stage.get("own", []):
        c, terms = _own_terms(X, keys, E, Q, T)
        r_e, r_q = c["references"]
        fx = np.array([x[j] for j in fixed if j < c["of"]])
        base = int(np.count_nonzero(J.near(fx - r_e, np.sort(T[Q][0] - r_q), fx)))
        lo, hi = J.bounds(c)
        m.Add(base + sum(terms) >= lo)
        m.Add(base + sum(terms) <= hi)


def _shared(m, X, keys, x, fixed, stage, T):
    """The exact count of frequencies P shares with its partner."""
    E = stage["share"][0]
    want = J.shared_rule(stage["share"])["count"]
    ev = {int(round(v / J.U)) for v in T[E][0]}
    base = len(ev & {int(round(v / J.U)) for v in x[fixed]})
    m.Add(base + sum(X[k] for k in keys if k[1] in ev) == want)


def _solver(cp_model):
    s = cp_model.CpSolver()
    for name, value in J.SOLVER.items():
        setattr(s.parameters, name, value)
    return s


def _objective(m, X, keys, segs, x, P, stage, T, cp_model):
    """First the most of P's own coincidences with the tables not yet laid,
    then (hinted with the first optimum) those and the columns kept in place."""
    keep = {(si, int(round(v / J.U))) for si, (a, b) in enumerate(segs) for v in x[a:b + 1]}
    stay = [X[k] for k in keys if k in keep]
    if not stage.get("keep"):
        m.Maximize(sum(stay))
        return
    terms = [t for Q in stage["keep"] for t in _own_terms(X, keys, P, Q, T)[1]]
    m.Maximize(sum(terms))
    first = _solver(cp_model)
    if first.Solve(m) != cp_model.OPTIMAL:
        raise RuntimeError(f"joint layout: the first pass of table {P} is not proven optimal")
    for k in keys:
        m.AddHint(X[k], first.Value(X[k]))
    m.Maximize(sum(terms) + 2 * sum(stay))


def solve_stage(stage: dict, T: list[np.ndarray]) -> dict[int, float]:
    """The new positions {column: frequency} of the stage's table."""
    P = stage["table"]
    x = T[P][0]
    free, fixed = _fixed(P, x, T)
    segs = _segments(free)
    keys = _candidates(P, x, segs, stage, T)
    m = cp_model.CpModel()
    X = {k: m.NewBoolVar("") for k in keys}
    partner = stage.get("share", (None,))[0]
    forbidden = set()
    for k in range(len(T)):
        if k not in (P, partner):
            forbidden |= set(np.round(T[k][0] / J.U).astype(np.int64).tolist())
    _layout(m, X, keys, segs, x, P, stage, forbidden)
    _served(m, X, keys, x, fixed, P, stage, T)
    _owned(m, X, keys, x, fixed, P, stage, T)
    if "share" in stage:
        _shared(m, X, keys, x, fixed, stage, T)
    _objective(m, X, keys, segs, x, P, stage, T, cp_model)
    s = _solver(cp_model)
    status = s.Solve(m)
    if status != cp_model.OPTIMAL:
        raise RuntimeError(f"joint layout: table {P} ended {s.StatusName(status)}, not proven optimal")
    out = {}
    for si, (a, b) in enumerate(segs):
        units = sorted(k[1] for k in keys if k[0] == si and s.Value(X[k]))
        out.update({j: u * J.U for j, u in zip(range(a, b + 1), units)})
    print(f"table {P}: {len(free)} free columns in {len(segs)} segments, {len(keys)} candidates, "
          f"{s.StatusName(status)} in {s.deterministic_time:.1f} deterministic s", flush=True)
    return out


def inputs() -> tuple[dict[int, list[float]], list[np.ndarray]]:
    """The d/f rows as the series builder lays them, and row 0 of every entry."""
    rows = DF.laid_rows0()
    T = [None] * L.K
    for k, (nu, _) in SP.tables().items():
        T[k] = np.array([nu])
    for k, nu in rows.items():
        T[k] = np.array([nu], dtype=float)
    return rows, T


def solve(rows, T) -> dict[int, dict[int, int]]:
    """Every stage in order; the changed columns of each table, in units."""
    T = [t.copy() for t in T]
    for k, plan in J.RUNS.items():
        T[k][0] = J.lay_runs(T[k][0], plan, J.LAID.get(k, {}))
    for stage in J.STAGES:
        for j, v in solve_stage(stage, T).items():
            T[stage["table"]][0][j] = v
    out = {}
    for k, x in rows.items():
        changed = {j: int(round(T[k][0][j] / J.U)) for j in range(len(x)) if T[k][0][j] != x[j]}
        if changed:
            out[k] = changed
    return out


def write(changed: dict[int, dict[int, int]], digest: str, path: str = SOLVED) -> None:
    lines = ['"""The positions of the joint layout of the O I 5F, 5Do and 8f 3F crowded',
             "stretches, written by tools/tables/sources/o_i/sigma/joint_solve.py from the rows",
             'of the digest SOLVED_FROM: entry -> {column: frequency in units of 1e9 s-1}."""',
             "", f'SOLVED_FROM = "{digest}"', "", "COLUMNS = {"]
    for k in sorted(changed):
        items = [f"{j}: {u}" for j, u in sorted(changed[k].items())]
        lines.append(f"    {k}: {{")
        row = "       "
        for it in items:
            if len(row) + len(it) + 2 > 100:
                lines.append(row)
                row = "       "
            row += f" {it},"
        lines += [row, "    },"]
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main() -> None:
    t0 = time.time()
    rows, T = inputs()
    changed = solve(rows, T)
    write(changed, joint_relaid.fingerprint(rows))
    print(f"{sum(len(c) for c in changed.values())} frequencies of {len(changed)} tables moved "
          f"({time.time() - t0:.0f} s); written to {SOLVED}")


if __name__ == "__main__":
    main()
