"""The C I photoionization layout: the printed first frequencies lie on the
tail grid of their printed tail ends, and the layout helpers reproduce the
printed mesh, ladder and gap markers."""
import math

import pytest

from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.c_i.sigma import layout as L

FIRST = {k: row[2] for row in P.CATALOGUE for k in row[0]}
ROW = {k: row for row in P.CATALOGUE for k in row[0]}


def _unit(v):
    return 10.0 ** (math.floor(math.log10(v)) - 5)


@pytest.mark.parametrize("k", sorted(L.TAIL_ENDS))
def test_first_frequency_on_the_tail_grid(k):
    a, nu_a = L.TAIL_ENDS[k]
    nu, sigma = L.tail(nu_a, 1e-19, a)
    assert len(nu) == a + 1 and nu[-1] == nu_a
    assert all(x > y for x, y in zip(nu, nu[1:])) and all(x < y for x, y in zip(sigma, sigma[1:]))
    assert abs(nu_a * math.exp(0.02 * a) - FIRST[k]) <= _unit(FIRST[k])
    assert abs(nu[0] - FIRST[k]) <= _unit(FIRST[k])


def test_tail_ends_read_both_ways():
    # A tail of T columns ends at column T - 1; the junction column of the
    # highest entries is that same last column.
    for entries, a, *_ in P.TAILS_89_105:
        assert L.TAIL_ENDS[entries[0]][0] == a
    assert L.TAIL_ENDS[140][0] == P.ENTRY_140["junction"] == P.ENTRY_140["tail_last"] + 1
    assert L.TAIL_ENDS[141][0] == P.ENTRY_141["junction"] and L.TAIL_ENDS[143][0] == P.ENTRY_143["junction"]


def test_mesh_ladder_and_gaps():
    assert all(abs(L.mesh_height(m) - h) <= 1e9 for m, h in enumerate(P.MESH_POINTS))
    for k, (height, n) in P.UPPER_EDGE_HEIGHT.items():
        assert abs(L.ladder_height(n) - height) <= P.LADDER_TOLERANCE_89_105
    assert photoionization.zero_window(5.48401e15, 5.28811e15, 3.86e-20, 2.87e-20) == P.ENTRY_87_FIRST_GAP[1][2:6]
    assert L.threshold(140) == pytest.approx(P.ENTRY_140["threshold"], rel=1e-5)


@pytest.mark.parametrize("k", sorted(L.GAP_EDGES))
def test_printed_gap_edges_in_the_total_energy_windows_of_every_level(k):
    entries, _, _, last, _, gaps = ROW[k]
    edges = L.GAP_EDGES[k]
    assert len(edges) == gaps and all(a > b > last for a, b in edges)
    assert all(b1 > a2 for (_, b1), (a2, _) in zip(edges, edges[1:]))
    windows = L.lower_edge_windows(gaps)
    for level in entries:
        totals = [P.H * b + L.c_i.E_K[level] for _, b in edges]
        assert all(lo <= t <= hi for t, (lo, hi) in zip(totals, windows)), (level, totals)


@pytest.mark.parametrize("row", [r for r in P.CATALOGUE if r[5]], ids=lambda r: str(r[0][0]))
def test_every_gapped_table_has_room_for_its_gap_edges(row):
    entries, gaps = row[0], row[5]
    intervals = L.lower_edge_intervals(entries)
    assert len(intervals) == gaps and all(a < b for a, b in intervals)
    assert all(b1 < a0 for (a0, _), (_, b1) in zip(intervals, intervals[1:]))
    for (a, b), (_, nu_b) in zip(intervals, L.GAP_EDGES.get(entries[0], [])):
        assert a <= nu_b <= b
