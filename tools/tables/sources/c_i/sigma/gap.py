"""C I photoionization cross sections: the tables of entries 87 to 157 (the gapped layout).

Every table of these entries runs from about 100 eV down to its term's
threshold and is laid out on the shared frequency layout of
`sources/c_i/sigma/layout.py`:
- a Kramers tail (sigma proportional to nu^-3) on the e^-0.02 grid, whose
  last column stands at a height 5.19302e15 + n 1.5955e14 s-1 above the
  threshold column, followed by further columns on that ladder down to the
  upper edge of the first gap, which stands twice;
- the tabulated segments, separated by gaps written as zero pairs; the lower
  gap edges sit at fixed total energies (the excitation thresholds of the
  C II core, below which the autoionizing series crowd), seven gaps for the
  singlet terms and nine for the triplets;
- the threshold mesh: next to the threshold the columns stand at the heights
  D (1 - (1 + m eps)^-2) above the threshold column, evenly spaced in the
  effective quantum number of the outer electron; the triplet tables hold
  their whole last segment on it, the singlet tables the part below D.
Printed columns are kept as printed (tables/sources/c_i/printed/sigma_vs_nu_K.py):
first, last, tail, doubled and gap columns, segment ends, the largest
cross sections with their neighbours, dips and spikes, the smallest steps
and the threshold runs. The unprinted values are modelled:
- the tail frequencies rounded from one exact end value (a neighbour on the
  lattice where the stated ratios of neighbours ask for it), the tail cross
  sections from one sigma nu^3 chosen so that its stated spread holds;
- inside the segments, frequencies on a fine irregular mesh: steps of at
  least 1.3e11 s-1 (and a ratio of 1.0000304) plus log-normally spread
  amounts, their spread tuned where a median step is stated; mesh points
  drawn without holes wider than the table's widest step;
- the cross section a background that rises towards the threshold as a
  power of the frequency, times narrow autoionizing resonances (Lorentz
  profiles), the strongest standing near 3.38e15, 2.96e15 and 2.28e15 s-1
  (photoexcitation of the 2p electron of the C II core) with wings of one
  to three columns, free neighbours within a factor of 100, and a smooth
  rise over the last columns to the threshold.
Entries 103, 106, 107, 108, 109, 111-120, 122 and 127 have no printed
column beyond their catalogue row; their gap edges are placed inside the
total-energy windows of every level that holds the table, their segments
share out the columns as a printed table of their kind does, and entry 114,
whose tail ends high on the ladder, takes every rung below it, so that its
first zero column is 80. Entry 100 holds the 7s 3Po table of 102 and 104,
entry 121 the 8s 3Po table of 123 and 126. Values are rounded to six
(frequency) and three (cross section) significant digits; one seeded stream
per table.

The family is built in four modules: `sources/c_i/sigma/gap_plan.py` (what is
printed of which table, as data read by general readers, into one plan per
table), `sources/c_i/sigma/gap_tail.py` (the tail), `sources/c_i/sigma/gap_build.py` (the
columns after it and row 1) and `sources/c_i/sigma/gap_rules.py` (the rules); this
module is the family's face to the record.
"""
from __future__ import annotations

from tables.sources.c_i.sigma.gap_build import tables
from tables.sources.c_i.sigma.gap_plan import (CATALOGUE, ENTRIES, GETTER, HEIGHTS_APART, NAME, OWN_COLUMNS, mesh_m,
                                                plans)
from tables.sources.c_i.sigma.gap_rules import constraints

__all__ = ["CATALOGUE", "ENTRIES", "GETTER", "HEIGHTS_APART", "NAME", "OWN_COLUMNS", "constraints", "mesh_m",
           "plans", "tables"]
