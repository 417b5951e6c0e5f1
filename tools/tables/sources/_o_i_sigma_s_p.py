"""O I photoionization cross sections: the tables of the ground configuration and the 3So, 5So, 3P and 5P series.

Builds the tables of these entries and states their rules; the record
`sources/o_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.
Nothing is built yet.
"""
from __future__ import annotations

import functools

ENTRIES: tuple[int, ...] = (0, 1, 2, 4, 8, 15, 23, 31, 39, 46, 3, 7, 14, 22, 30, 38, 6, 12, 21, 29, 37, 45, 5, 11, 20, 28, 36, 44)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {}


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return []
