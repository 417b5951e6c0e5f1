"""O I photoionization cross sections: the tables of the 3Do, 5Do, 3F and 5F series.

Builds the tables of these entries and states their rules; the record
`sources/o_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.
Nothing is built yet.
"""
from __future__ import annotations

import functools

ENTRIES: tuple[int, ...] = (10, 13, 17, 25, 33, 41, 48, 9, 16, 24, 32, 40, 47, 19, 27, 35, 43, 50, 18, 26, 34, 42, 49)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {}


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return []
