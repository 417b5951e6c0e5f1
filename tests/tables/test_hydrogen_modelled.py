"""Hydrogen's modelled table values against the curve they are modelled on:
the log-log PCHIP through the printed values, rounded to three digits and
repaired to the table's shape, never pushed off the curve by the repair."""
import numpy as np
import pytest

from quorel.element import h_i, h_ii

from tables import shapes
from tables.sources.h_i import ion as src_h_i
from tables.sources.h_ii import ion as src_h_ii

# Rounding to three digits moves a value by at most 0.0022 in log10, the
# seeded scatter by about 0.004; a repair that leaves the curve goes beyond.
TOLERANCE = 0.01


def _rows():
    yield "h_i.Lambda_vs_T", shapes.T_GRID, src_h_i.LAMBDA_ANCHORS, h_i.Lambda_vs_T()[1]
    yield "h_ii.Lambda_vs_T", shapes.T_GRID, src_h_ii.LAMBDA_ANCHORS, h_ii.Lambda_vs_T()[1]
    t = h_i.f_vs_T_KK()
    for i, j in src_h_i.OMEGA_PAIRS:
        yield (f"h_i.f_vs_T_KK[{i}][{j}]", src_h_i.OMEGA_T, src_h_i.omega_anchors((i, j)),
               t[i][j][1])


ROWS = list(_rows())


@pytest.mark.parametrize("x, anchors, row", [r[1:] for r in ROWS], ids=[r[0] for r in ROWS])
def test_modelled_values_follow_the_curve(x, anchors, row):
    cols = sorted(anchors)
    curve = shapes.loglog_pchip([x[c] for c in cols], [anchors[c] for c in cols], x)
    off = np.abs(np.log10(np.asarray(row) / curve))
    worst = int(off.argmax())
    assert off[worst] <= TOLERANCE, f"column {worst}: {row[worst]!r} against {curve[worst]:.4g}"
