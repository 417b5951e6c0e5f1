"""O I photoionization cross sections: the tables of the ground configuration and the 3So, 5So, 3P and 5P series.

Builds the tables of these entries and states their rules; the record
`sources/o_i/sigma_vs_nu_K.py` gathers them with the other families into the getter.

Physical model. Each table samples the photoionization cross section of one
term from just below its threshold to far above it. Below about 1e16 s-1 the
cross section is a smooth background (a Kramers-like fall from the
threshold) broken by autoionizing resonances: Rydberg series of narrow
peaks converging on the excited O II 2Do and 2Po limits (near 3.6e15 and
4.0e15 s-1 above the 4So-core thresholds), which the tables sample densely.
Above that every table ends in the geometric tail sigma ~ nu^-3 built in
`sources/o_i/sigma/tails.py`; the flat steps of the 7s-9s, 6p-8p tables stand as
printed (`sources/o_i/sigma/steps.py`).

Construction. Row 0 keeps every printed, step and tail column and fills the
gaps between them with frequencies on the seven-digit lattice, driven by the
rules of the list: columns at band edges and at the threshold, the listed
wide steps and the common frequencies stand first; sparse starts open on the
shared distances and run in even steps but for their stated narrowest and
widest. The distances of a series are laid out from its most bound table
(the first with flat steps, whose columns stand where its groups put them):
the tables after it take the distances of the table before them, the
tables before it those of the table after them, the 3P tables between
the ground term and 6p those of both ends, each 5P table and the 3s-6s
5So tables those of the triplet table beside them as well (7s and 8s 5So
move free columns onto them once built); the fixed columns of a table
stand where its neighbours' distances leave room for them, and its wide
steps where they step over the fewest of those distances. Then columns are
traded within their gaps until the fine steps, the wide steps and the
coincident columns come out as stated (and a table lends columns where the
one after it is short). Row 1 keeps every printed cross
section: a background interpolated (log-log) through the printed values
that are not peaks, the printed peaks as narrow resonances on it, further
single-column resonances where a stretch states more local maxima, the
stated falls and rises strict, rounded to four digits.

The modules, by what they do: `sources/o_i/sigma/s_p_series.py` what stands in each table and which
tables a table leans on; `sources/o_i/sigma/s_p_rules.py` the rules; `sources/o_i/sigma/s_p_layout.py` the
columns and step windows of row 0 that the rules fix; `sources/o_i/sigma/s_p_fill.py` the gaps
between them; `sources/o_i/sigma/s_p_accept.py` the trades until the counted figures come out exact;
`sources/o_i/sigma/s_p_row0.py` every table's row 0 in the order of its series, with the trades
between tables; `sources/o_i/sigma/s_p_resonances.py` row 1.
"""
from __future__ import annotations

import functools

import numpy as np

from tables import checks
from tables.sources.o_i.printed import sigma_ground as G
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.sources.o_i.sigma.s_p_resonances import row1
from tables.sources.o_i.sigma.s_p_row0 import row0
from tables.sources.o_i.sigma.s_p_rules import constraints, own_rules
from tables.sources.o_i.sigma.s_p_series import ENTRIES, GET, N, fixed

__all__ = ["ENTRIES", "GET", "N", "G", "checks", "fixed", "own_rules", "constraints", "row0", "row1", "tables",
           "candidate", "failures"]

@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {k: (row0(k), row1(k)) for k in ENTRIES}


def candidate() -> list[np.ndarray]:
    """The whole list with these entries filled and the others empty."""
    out = [np.zeros((2, 0)) for _ in range(L.K)]
    for k, (a, b) in tables().items():
        out[k] = np.array([a, b])
    return out


def failures() -> list[str]:
    return checks.holds(constraints(), GET, candidate())
