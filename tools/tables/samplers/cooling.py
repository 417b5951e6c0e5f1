"""Cooling-efficiency rows on the shared temperature grid.

Physical model. The cooling efficiency Lambda(T) of an ion is a sum over
its collisionally excited lines and recombination, each a power of T times
a Boltzmann factor, so between the temperatures where the sources print it
log Lambda runs smoothly and monotonically in log T: the row follows the
shape-preserving cubic (PCHIP) through the printed columns in log-log space,
or a model curve the record gives corrected to pass through them, with a
seeded log-normal scatter of relative width `jitter` for the scatter of the
sources. It is rounded to the stated digits and repaired onto the stated
rising, plateau and falling stretches (shapes.fit_row); the printed columns
stay bit for bit.

Sampling. The row is accepted when every rule of the record on its
Lambda_vs_T holds for the table [T_GRID, row] (checks.holds); otherwise the
stream draws the scatter again.
"""
from __future__ import annotations

from tables import checks, rng, shapes


def row(ion, anchors, orders, rules, jitter: float = 0.003, digits: int = 3, model=None, tries: int = 100):
    """Row 1 of `ion`'s Lambda_vs_T (ion: a tables.ions.Ion)."""
    r = rng.stream(f"{ion.name}.Lambda_vs_T")
    get = f"{ion.get}.Lambda_vs_T"
    for _ in range(tries):
        values = shapes.fit_row(shapes.T_GRID, anchors, orders, digits=digits, rng=r, jitter=jitter, model=model)
        failures = checks.holds(rules, get, [shapes.T_GRID, values])
        if not failures:
            return values
    raise RuntimeError(f"{get}: no row meets its rules: {failures[:3]}")
