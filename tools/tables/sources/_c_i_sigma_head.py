"""C I photoionization cross sections: the tables of entries 0 to 38.

Builds the tables of these entries and states their rules; the record
`sources/c_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.
Nothing is built yet.
"""
from __future__ import annotations

import functools

ENTRIES: tuple[int, ...] = tuple(range(0, 39))


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {}


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return []
