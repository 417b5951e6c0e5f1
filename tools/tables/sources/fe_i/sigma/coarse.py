"""Fe I photoionization cross sections: the tables of the coarse grid (78 tables).

Builds the tables of these entries and states their rules; the record
`sources/fe_i/sigma_vs_nu_K.py` gathers them with the other families into the getter.
The family's parts: `sources/fe_i/sigma/coarse_grid.py` (the printed values of each
table and its row 0), `sources/fe_i/sigma/coarse_model.py` (the shape statements of
each table as data and the model of row 1), `sources/fe_i/sigma/coarse_tune.py` (the
tuning steps of row 1) and `sources/fe_i/sigma/coarse_rules.py` (the rules); this
module draws each row 1 from the model until it meets its rules.

Printed (printed/sigma_*.py): the catalogue of every table (N,
first and last column, largest and smallest cross section with their
frequency or column, peak counts, columns below the threshold), the telling
columns of every description, the exact row-0 rule of eight tables with its
departures, and the tallies and shapes of the running text
(printed/sigma_coarse.py).

Physical model.
- Row 0: one column per point of an even grid of 3.2897971e12 s-1 (about a
  millirydberg) from an offset of the table's own, each point computed
  exactly in decimal and rounded to seven and then to six significant digits
  (ties to even). Eight tables carry their printed offsets and departures;
  the offsets of the other seventy (OFFSETS, nine digits) were chosen, among
  those that reproduce every printed frequency of the table, to meet the
  stated grid tallies: how often a plain rounded progression from the first
  value misses, its least-squares line, the values written with fewer
  digits, the step across 1e15 s-1, the groups of 3.28e12/3.30e12 steps, the
  frequencies two tables share and the distances between related grids.
- Row 1: the photoionization background of the term, a power law in
  frequency between background knots (the ends and every printed value that
  is neither a resonance nor a dip: within a factor 3 above or 10 below the
  trend of the printed values), with a gentle ripple of a few per cent; on
  it the autoionizing resonances, narrow Lorentzian-like peaks one to three
  columns wide, ten to a few hundred times the background: at the printed
  resonance columns, at the columns several tables share (resonances of one
  series above a common first frequency fall into one column), and at drawn
  columns until the table has its stated number of peaks (a peak: above the
  column before, not below the one after, and at least ten times the median
  of the 41 columns around it). Where a largest value is stated to be no
  such peak it tops a broad hump. Smooth tables carry their resonances as
  ramps within the stated factor between neighbours; stated stretches are
  monotone, calm, flat or bounded; a stated broad peak keeps its level over
  its stated columns, between flanks below it; a smooth stretch of which
  only the local maxima are stated rises and falls once between each two;
  resonances stand only in the stretches a description gives them; in the
  nine-term family no one-column peak stands more than the stated factor
  (about 1800) above its larger neighbour, one table reaching it; tables
  whose first nineteen columns lie below a threshold jump at column 19. The printed columns hold their
  values bit for bit, the largest and smallest cross section stand at their
  printed columns alone, and everything is written to four significant
  digits. The columns the sentences of the descriptions give
  (tables/sources/fe_i/printed/sigma_sentences.py) are printed columns like the
  others, their frequencies among those every offset reproduces.
"""
from __future__ import annotations

import functools

from tables.samplers import photoionization
from tables.sources.fe_i.sigma.coarse_grid import (  # noqa: F401  (the family's names)
    CATALOGUE, ENTRIES, FOREIGN_PAIRS, GETTER, NAME, STEP, offset, printed, printed_frequencies, row0)
from tables.sources.fe_i.sigma.coarse_model import QUINTETS_WITHOUT, _model, features  # noqa: F401
from tables.sources.fe_i.sigma.coarse_rules import constraints


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES: the first
    candidate of the model (`photoionization.sample`, at most 50 tries) that
    meets every rule of the entry."""
    rules = constraints()
    return {k: (row0(k), tuple(photoionization.sample(NAME, k, row0(k), lambda nu, r, k=k: _model(k, r), rules,
                                                       GETTER, tries=50)))
            for k in ENTRIES}
