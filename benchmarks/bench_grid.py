"""The photoionized-gas grid of examples/photoionized_gas.py: 1000 O I/O II
points from the tables to their steady state, against the balance steps it
runs.

quorel: Element(o_i, o_ii).steady_state_X over 1000 points (T from 3000 to
30,000 K, N_e from 1e4 to 1e16 cm-3, under HD 189733 at 0.031 au): the
tables read, the rates of every point built, every step taken. reference:
the same balance steps (n_t_plus_Delta_t_XZK) alone, replayed with the
inputs recorded in one run. The ratio is what reading the tables, building
the rates and the residuals and renormalisations between the steps add to
the steps. Two layouts: 32 temperatures by 32 densities (recombination
computed at each temperature) and 1000 distinct temperatures (recombination
tabulated in T and interpolated).
"""
import sys
from pathlib import Path

import numpy as np

from quorel.element import o_i, o_ii

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "examples"))
import photoionized_gas as pg  # noqa: E402
from steady_state import be  # noqa: E402


def recorded_steps(T_X, N_e_X, F):
    """The arguments of every balance step that the grid runs."""
    calls, step = [], be.n_t_plus_Delta_t_XZK

    def record(*args):
        calls.append(args)
        return step(*args)

    be.n_t_plus_Delta_t_XZK = record
    try:
        pg.Element(o_i, o_ii).steady_state_X(T_X, N_e_X, F)
    finally:
        be.n_t_plus_Delta_t_XZK = step
    return calls


def cases():
    F = pg.star_at(pg.AU_PLANET)
    side = np.geomspace(3e3, 3e4, 32), np.geomspace(1e4, 1e16, 32)
    T, N_e = (a.ravel()[:1000] for a in np.meshgrid(*side, indexing="ij"))
    rng = np.random.default_rng(0)
    layouts = {"32 T x 32 N_e (first 1000)": (T, N_e),
               "1000 distinct T": (np.geomspace(3e3, 3e4, 1000), rng.permutation(np.geomspace(1e4, 1e16, 1000)))}
    out = []
    for size, (T_X, N_e_X) in layouts.items():
        calls = recorded_steps(T_X, N_e_X, F)
        out.append({
            "function": "Element(o_i, o_ii).steady_state_X",
            "size": size,
            "quorel": lambda T_X=T_X, N_e_X=N_e_X: pg.Element(o_i, o_ii).steady_state_X(T_X, N_e_X, F),
            "reference": lambda calls=calls: [be.n_t_plus_Delta_t_XZK(*args) for args in calls],
            "note": f"reference: its {len(calls)} balance steps alone",
        })
    return out
