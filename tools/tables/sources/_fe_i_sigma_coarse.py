"""Fe I photoionization cross sections: the tables of the coarse grid (78 tables).

Builds the tables of these entries and states their rules; the record
`sources/fe_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.
Nothing is built yet.
"""
from __future__ import annotations

import functools

from tables.printed.fe_i_sigma_grid import COARSE

ENTRIES: tuple[int, ...] = tuple(COARSE)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {}


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return []
