"""The Mg I photoionization record's statements about single tables: each
names a table of the group whose rules and builders read it. A statement
keyed to a table outside that group would be dropped without a word (its
rule never written, or written without the model that meets it)."""
import pytest

from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.sources.mg_i.sigma import falls
from tables.sources.mg_i.sigma import grid
from tables.sources.mg_i import sigma_vs_nu_K as rec
from tables.sources.mg_i.sigma.layout import ENTRIES, GROUPS, STATED_FALLS


@pytest.mark.parametrize("what, entries, group", [
    ("columns below the ionization frequency", rec.BELOW_IONIZATION, "counted_peaks"),
    ("the fewest and the most peaks by size", [k for k, _ in P.PEAKS_1_20], "counted_peaks"),
    ("a widest log step of its own", rec.OWN_LOG_STEP, "coarse_windows"),
    ("the factor of the band's narrow peak", rec.BAND_PEAK_FACTOR, "window_ratios"),
    ("the smallest factor between neighbours", [falls.SMALLEST_RATIO_TABLE], "window_ratios"),
    ("the fewest and the most sparse columns", rec.SPARSE_EXTREMES, "sparse"),
    ("the most sparse columns in the mesh", grid.SPARSE_MOST, "sparse"),
    ("the widest step", [P.WIDEST_STEP[0]], "sparse"),
    ("peaks stated by their neighbours", P.PEAK_NEIGHBOURS, "sparse"),
    ("extremes next to the threshold", P.NEAR_THRESHOLD_RANGES, "sparse"),
    ("columns placed by their energy", P.COLUMN_EV, "sparse"),
    ("the least fall of the fall-bounds tables", [P.MESH_LEAST_18_24], "fall_bounds"),
    ("the least and the widest fall below the windows", P.MESH_STEP_EXTREMES_33_40.values(), "window_falls"),
    ("pairs off the series mesh", P.MESH_EXCEPT_41_50, "series_lattice"),
])
def test_statements_name_tables_of_their_group(what, entries, group):
    outside = sorted(set(entries) - set(GROUPS[group]))
    assert not outside, f"{what}: tables {outside} outside {group}"
    assert set(entries) <= set(ENTRIES), what


def test_stated_falls_have_a_mesh_start_and_a_dense_series():
    # The builder keeps the columns it sets above the mesh start; the
    # series it thins must lie inside the table.
    for k, f in STATED_FALLS.items():
        a, b = f["series"]
        assert k in P.MESH_START and P.MESH_START[k] < a < b < P.N_COLUMNS[k]
        assert f["series"] in f["steps"] and f["upper"] in f["steps"]
