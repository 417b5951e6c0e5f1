"""Fe I photoionization cross sections: the tables of the fine grid (40 tables).

Builds the tables of these entries and states their rules; the record
`sources/fe_i/sigma_vs_nu_K.py` gathers them with the other families into the getter.
The family's parts: `sources/fe_i/sigma/fine_printed.py` (what is printed and
stated of each table), `sources/fe_i/sigma/fine_plan.py` (the plan of row 0's
steps), `sources/fe_i/sigma/fine_mesh.py` (row 0 placed on the mesh),
`sources/fe_i/sigma/fine_row1.py` (the model of row 1), `sources/fe_i/sigma/fine_shape.py`
(the moves into its stated counts) and `sources/fe_i/sigma/fine_rules.py` (the
rules); this module builds both rows of every table.

Transcribed (printed/sigma_*.py): the catalogue of each table
(N, first and last columns, largest and smallest cross sections with their
frequencies, peak counts), its wider steps by size and the places of the
widest, the first wider step, and every column the descriptions print.

Modelled:
- Row 0, the R-matrix mesh: every frequency is the table's offset a plus a
  whole number of mesh units u = 3.2897764e11 s-1 (about 1e-4 Ry), rounded
  once to six digits. The regular step is 5 units; the wider steps (6 to 30
  units) lie where the mesh was refined around the resonances of each term's
  series, at the stated places, the others spread over the table and denser
  towards high frequencies, in the stated numbers per band (upper third,
  Rydberg bands, halves, 8 units and more above 12 eV). The offset lies where
  every printed frequency is hit exactly (among those, where the stated
  stored differences come out); the unit counts between printed columns
  follow from their frequencies. Terms of one multiplicity share one mesh:
  where two tables take the same steps over a stretch they are copied (with
  the stated number of steps differing in a window between two stretches,
  at the same units), the twelve quintet and septet tables take the places
  of the first of them where their own rules leave the choice, the last
  member of each group is moved to the stated number of shared places, and
  term 24 takes the places of terms 26, 27 and 31 one or two columns
  earlier (they take its fixed steps one or two columns later) as often as
  stated. The stored digits of row 0 come out as stated where counted.
- Row 1, the cross section: a threshold background (a slowly wandering
  level in log, scattered by a few per cent from column to column) with the
  many narrow autoionizing resonances of Fe I on it, one or two columns wide.
  As many resonances stand at least ten times above the median of the 41
  columns around them as each table's count says, the largest value among
  them; the printed columns are kept as printed, the smallest value at its
  column; where a stretch lies low (below a stated band edge) the background
  sinks there over a ramp. The level sets the table's median (rising
  through the medians of column ranges where stated); values near a band
  edge are moved across it until the stated band counts, local maxima,
  repeats, runs above a level and counts by digits hold. Six digits.
- What the sentences of the descriptions state (printed/
  sigma_sentences.py, read through sigma/sentences.py): their
  single columns are kept as printed, a stretch stated above a level rises
  to its top and falls from it, the columns of a set stated beyond a level
  lie just beyond it and every other column on its own side, the columns
  off the named largest (smallest) values below (above) the least (most)
  of them, stated bounds hold the background and any value drawn beyond
  them is put back a little way inside; stated steps in mesh units are
  fixed places of the mesh, stated stored differences weigh in the choice
  of the offset and of the step places (where only their places are
  stated, the offset that meets them, else the fewest steps moved; the
  tables that take the entry's steps take them as they stood before those
  moves), wider steps counted by band of columns are placed in those
  bands; columns over a stated factor above both neighbours are only those
  named, and where no two neighbours may be equal an equal pair is parted
  by a unit of the sixth digit.
"""
from __future__ import annotations

import functools

from tables.sources.fe_i.sigma.fine_mesh import row0
from tables.sources.fe_i.sigma.fine_printed import ENTRIES, GETTER, catalogue, printed  # noqa: F401
from tables.sources.fe_i.sigma.fine_row1 import row1
from tables.sources.fe_i.sigma.fine_rules import constraints  # noqa: F401


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for k in ENTRIES:
        nus, _, _ = row0(k)
        out[k] = (tuple(nus), tuple(row1(k, nus)))
    return out
