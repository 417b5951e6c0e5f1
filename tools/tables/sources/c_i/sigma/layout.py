"""C I photoionization cross sections: the frequency layout of the tables.

The layout that every C I table is built on, read from the printed values
(tables/sources/c_i/printed/sigma_vs_nu_K.py) and shared by the builders of the
three families of tables.

Layout of a table, from column 0 (the highest frequency) down to the last
column near the threshold (I - E_k) / h:
- Tail: columns 0 to a lie on the grid nu_j = nu_a e^(0.02 (a - j)), each
  value rounded to six digits from the exact factor, with the Kramers law
  sigma_j = sigma_a (nu_a / nu_j)^3 rounded to three. `TAIL_ENDS` gives a
  and nu_a for every table whose tail end is printed.
- Ladder: in the gapped tables the columns from the tail's end down to the
  first gap stand at heights 5.19302e15 + n 1.5955e14 s-1 above the last
  column (`ladder_height`).
- Gaps: zero windows (nu_a, s_a), (nu_a, 0), (nu_b, 0), (nu_b, s_b)
  (`photoionization.zero_window`); the column before the first gap stands
  twice.
- Threshold mesh: heights D (1 - (1 + m eps)^-2) above the last column
  (`mesh_height`), shared by every gapped table and by the low-frequency
  rungs of entries 40 to 89.
"""
from __future__ import annotations

from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.c_i import ion as c_i

NU_DIGITS = P.FREQUENCY_DIGITS
SIGMA_DIGITS = P.SIGMA_DIGITS


def threshold(k: int) -> float:
    """The threshold frequency (I - E_k) / h of term k in s-1."""
    return photoionization.threshold(P.I, c_i.E_K[k])


def tail(nu_a: float, sigma_a: float, a: int) -> tuple[list[float], list[float]]:
    """Columns 0 to a of a tail ending at (nu_a, sigma_a): frequencies rounded
    from nu_a e^(0.02 (a - j)), cross sections from the Kramers law on them."""
    return photoionization.head(nu_a, sigma_a, a + 1, P.TAIL_STEP, NU_DIGITS, SIGMA_DIGITS)


def ladder_height(n: int) -> float:
    """The height above the last column of rung n of the ladder before the first gap."""
    return P.LADDER_BASE + n * P.LADDER_STEP_89_105


def mesh_height(m: int) -> float:
    """The height above the last column of point m of the threshold mesh:
    a Rydberg mesh of limit D (and constant D) above the threshold column,
    its effective quantum number 1 + m eps."""
    return photoionization.nu_at_n_star(1.0 + m * P.MESH_EPSILON, P.MESH_D, P.MESH_D)


def _tail_ends() -> dict[int, tuple[int, float]]:
    """{first entry of a table: (a, nu_a)} where the tail's last column is printed."""
    ends = {}
    for row in P.ROWS["14-26"][0][2:]:
        if row[4].startswith("a = "):
            a, nu = row[4][4:].split("; ")[:2]
            ends[int(row[0])] = (int(a), float(nu))
    for entries, cols in P.COLUMNS_27_40.items():
        a = P.TAIL_LAST_27_40[(39, 40, 41) if set(entries) & {39, 40, 41} else None]
        ends[entries[0]] = (a, cols[a][0])
    for entries, a, _, nu_a, *_ in P.TAILS_89_105:
        ends[entries[0]] = (a, nu_a)
    # The junction column of the highest entries is the tail's last column.
    for row in P.ROWS["132-157"][0][2:]:
        if row[5]:
            ends[int(row[0])] = (int(row[5]), float(row[6]))
    return ends


TAIL_ENDS = _tail_ends()


def _pairs(rows, upper, lower):
    return [(float(r[upper]), float(r[lower])) for r in rows]


# The printed tables of gap edges, one row a gap: (block, table, first
# entry, cells of the upper and the lower edge).
GAP_EDGE_TABLES = (("85-89", 3, 87, 1, 2), ("85-89", 4, 89, 1, 2), ("6p 1D2, 6p 1S0", 1, 96, 2, 3),
                   ("6p 1D2, 6p 1S0", 3, 97, 2, 3), ("6d 1Do2, 6d 3Fo", 3, 98, 2, 3), ("6d 1Do2, 6d 3Fo", 4, 99, 2, 3))


def _gap_edges() -> dict[int, list[tuple[float, float]]]:
    """{first entry of a table: [(nu_a, nu_b) of each gap, high to low]} where
    the gap edges are printed."""
    edges = {k: _pairs(P.ROWS[block][t][2:], upper, lower) for block, t, k, upper, lower in GAP_EDGE_TABLES}
    # Columns: "79, 80: nu_a → nu_b" per table of the 8s and 7d terms, in
    # the order of the column block headed "term (entries)".
    rows = P.ROWS["123-138"][3][2:]
    for i, name in enumerate(P.ROWS["123-138"][2][1][1:], 1):
        cells = [r[i].split(": ")[1].split(" → ") for r in rows if "→" in r[i]]
        edges[int(name.split("(")[1].split(",")[0].rstrip(")"))] = [(float(a), float(b)) for a, b in cells]
    for entries, pairs in P.GAP_PAIRS_HIGH.items():
        edges[entries[0]] = list(pairs)
    return edges


GAP_EDGES = _gap_edges()


def lower_edge_windows(gaps: int) -> list[tuple[float, float]]:
    """The total-energy windows (eV) of the lower gap edges of a table with
    `gaps` gaps, high to low: the triplet tables have two more."""
    windows = list(P.GAP_LOWER_EDGE_TOTAL)
    if gaps == P.TRIPLET_GAPS:
        windows[2:2] = P.TRIPLET_ONLY_EDGES[:1]
        windows += P.TRIPLET_ONLY_EDGES[1:]
    return windows


def lower_edge_intervals(entries) -> list[tuple[float, float]]:
    """For a table held by `entries`, the frequencies (s-1) at which the lower
    edge of each gap lands inside its total-energy window for every level
    that holds the table: [(lowest, highest)] high to low, empty where the
    levels leave no common frequency."""
    gaps = P.SINGLET_GAPS if _singlet(entries[0]) else P.TRIPLET_GAPS
    out = []
    for lo, hi in lower_edge_windows(gaps):
        a = max((lo - c_i.E_K[k]) / P.H for k in entries)
        b = min((hi - c_i.E_K[k]) / P.H for k in entries)
        out.append((a, b))
    return out


def _singlet(k: int) -> bool:
    """Whether the member of entry k names a singlet term (its last field begins with 1)."""
    return c_i.STRUCTURE[k].rsplit("_", 1)[1].startswith("1")
