"""C I photoionization cross sections, the gapped tables: what is fixed of
each table before it is modelled (its plan).

A plan holds the printed columns of one distinct table (`Plan.pins`), its
layout (the tail's last column, the ladder columns after it, the zero
windows) and what its descriptions state of it (largest values, peaks,
smallest and median steps, the mesh points next to the threshold, the rise
to the threshold). Which printed block tells what of which table is data
(`BLOCKS`, `LADDERS`, `COLUMNS` and the tables after them), read by the
general readers below.
"""
from __future__ import annotations

import functools
import re

from tables import shapes
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import layout as L
from tables.sources.c_i import ion as c_i

ENTRIES: tuple[int, ...] = tuple(range(87, 158))
GETTER = f"{c_i.GET}.sigma_vs_nu_K"
NAME = "c_i.sigma_vs_nu_K"

# The catalogue rows of these entries: {first entry: (members, N, first, last, last sigma, gaps)}.
CATALOGUE = {row[0][0]: row for row in P.CATALOGUE if row[0][0] in ENTRIES}


def _f(text: str) -> float:
    return float(text.strip().replace("−", "-"))


def _pair(text: str) -> tuple[float, float]:
    a, b = text.strip().strip("()").split(",")
    return _f(a), _f(b)


def _cols(text: str) -> tuple[int, int]:
    a, b = re.split(r"[–-]", text.strip())
    return int(a), int(b)


def _r6(x: float) -> float:
    return shapes.round_sig(x, L.NU_DIGITS)


def _r3(x: float) -> float:
    return shapes.round_sig(x, L.SIGMA_DIGITS)


# Where the tables of the 40-89 catalogue hold their closest neighbours in ratio.
SMALLEST_RATIO_AT = 4.62e15


def mesh_m(h: float) -> float:
    """The (real) index m of the threshold mesh at height h above the threshold column."""
    return (pi.n_star(h, P.MESH_D, P.MESH_D) - 1.0) / P.MESH_EPSILON


class Plan:
    """What is fixed of one table before it is modelled."""

    def __init__(self, first: int):
        members, n, nu0, last, s_last, gaps = CATALOGUE[first]
        self.first, self.members, self.N, self.gaps = first, list(members), n, gaps
        self.pins: dict[int, list] = {}  # column: [nu or None, sigma or None]
        self.pin(0, nu0, None)
        self.pin(n - 1, last, s_last)
        self.a = None            # last column of the tail
        self.ladder: dict[int, int] = {}  # columns after the tail: rung n
        self.upper = None        # the upper edge of the first gap (it stands twice)
        self.zeros = [None] * gaps           # first zero column of each gap
        self.edges = [None] * gaps           # (nu_a, nu_b) of each gap
        self.mesh: list[int] = []            # m of the last columns, from the threshold column up
        self.mesh_all = self.gaps == P.TRIPLET_GAPS  # the whole last segment on the mesh
        self.mesh_exact = False              # `mesh` lists every column on the mesh
        self.largest = None                  # (sigma, column or None, nu or None)
        self.peaks: list[tuple] = []         # further printed peaks (sigma, column or None, nu, segment)
        self.seg_tops: dict[tuple, list] = {}  # segment: the columns of its printed largest value
        self.smallest_first = True           # column 0 holds the smallest non-zero cross section
        self.small_steps: set[int] = set()   # columns c whose step to c + 1 is the smallest
        self.steps_at: list[tuple] = []      # (frequency, step): a step that starts at that frequency
        self.widest = None                   # the widest step inside a segment
        self.spread = 1.5                    # the log-normal spread of the free steps
        self.median = None                   # ((lo, hi), relative, steps) of the median step
        self.rising = None                   # the cross section rises over this many last columns
        self.growing = None                  # the frequency steps widen over this many last steps
        self.spikes: list[tuple] = []        # (nu, sigma, (sigma before, sigma after)) printed without column
        self.peak_factors = None             # the largest over its two neighbours, as printed
        self.tail_units = 1.2                # tail frequencies within this many units of the grid of its end
        self.avoid_m: set[int] = set()       # mesh points another table holds
        self.bands_only = None               # only in the resonance bands does sigma exceed this

    def pin(self, col: int, nu, sigma):
        """Fix column `col` (from the end where negative) to the printed nu and
        sigma (None: not printed); two printed values of one place must agree."""
        col %= self.N
        old = self.pins.setdefault(col, [None, None])
        for i, v in enumerate((nu, sigma)):
            if v is None:
                continue
            if old[i] is not None and old[i] != v:
                raise ValueError(f"entry {self.first} column {col}: {old[i]} and {v} printed")
            old[i] = v

    def gap(self, g: int, zero, nu_a, nu_b, s_a=None, s_b=None):
        """Gap g from nu_a down to nu_b; where its first zero column `zero` is
        known, the four columns of its zero window fixed."""
        if zero is not None:
            self.zeros[g] = zero
        self.edges[g] = (nu_a, nu_b)
        if zero is not None:
            for c, (nu, sigma) in enumerate(pi.zero_window(nu_a, nu_b, s_a, s_b), zero - 1):
                self.pin(c, nu, sigma)

    def ladder_to(self, a: int, rungs: list):
        """Tail to column a, then the columns at the rungs `rungs` (the last
        the upper edge of the first gap)."""
        self.a = a
        for i, n in enumerate(rungs):
            self.ladder[a + 1 + i] = n
        self.upper = a + len(rungs)
        self.zeros[0] = self.upper + 2


# ------------------------------------------------------------------ readers
# Each reads one printed table (its title, its header, then its rows) into
# the plans `out` ({entry: Plan}).
def _columns(out, table, k: int):
    """Rows "column | nu | sigma" of table k."""
    for r in table[2:]:
        out[k].pin(int(r[0]), _f(r[1]), _f(r[2]))


def _segment_map(out, table, k: int):
    """Rows "a–b | part | count | nu first .. last | sigma first .. last | largest (col)" of table k."""
    plan, g = out[k], 0
    for r in table[2:]:
        a, b = _cols(r[0])
        nus = [_f(x) for x in r[3].split("..")]
        if r[1].startswith("gap"):
            plan.gap(g, a, nus[0], nus[1])
            g += 1
            continue
        sig = [_f(x) for x in r[4].split("..")]
        plan.pin(a, nus[0], sig[0])
        plan.pin(b, nus[1], sig[1])
        m = re.match(r"(\S+) \(([\d and]+)\)", r[5])
        if m and b - a > 1:
            tops = [int(x) for x in m[2].split(" and ")]
            for top in tops:
                plan.pin(top, None, _f(m[1]))
            plan.peaks.append((_f(m[1]), tops[0], None, a, b))
            plan.seg_tops[(a, b)] = tops


def _segment_list(out, table, k: int):
    """Rows "a-b | part | count | nu first | nu last" of table k."""
    plan, g = out[k], 0
    for r in table[2:]:
        a, b = _cols(r[0].replace("-", "–"))
        if r[1].startswith("gap"):
            plan.gap(g, a, _f(r[3]), _f(r[4]))
            g += 1
        else:
            plan.pin(a, _f(r[3]), None)
            plan.pin(b, _f(r[4]), None)


def _edge_sigmas(out, table, k: int):
    """Rows "gap | column: sigma before | column: sigma after" of table k."""
    for r in table[2:]:
        for cell in r[1:]:
            c, s = cell.split(": ")
            out[k].pin(int(c), None, _f(s))


def _next_to_threshold(out, table, first: int, second: int):
    """Rows "height | column, nu, sigma of one table | the same of another" ("–": not held)."""
    for r in table[2:]:
        for k, i in ((first, 1), (second, 4)):
            if r[i] != "–":
                out[k].pin(int(r[i]), _f(r[i + 1]), _f(r[i + 2]))


def _entry_columns(out, table):
    """Rows "entry | column | nu | sigma | ..."."""
    for r in table[2:]:
        out[int(r[0])].pin(int(r[1]), _f(r[2]), _f(r[3]))


def _gap_rows(out, table, k: int, fields: tuple):
    """One row per gap of table k, high to low; `fields` the cells of the
    first zero column, the upper and lower edge and the cross sections
    before and after (None: not given)."""
    zero, nu_a, nu_b, s_a, s_b = fields
    for g, r in enumerate(table[2:]):
        sigmas = [None if i is None else _f(r[i].split(" ")[0]) for i in (s_a, s_b)]
        out[k].gap(g, int(r[zero].split(",")[0]), _f(r[nu_a]), _f(r[nu_b]), *sigmas)


def _mesh_runs(out, table):
    """Rows "entry | columns | m": every mesh point of the threshold run."""
    for r in table[2:]:
        out[int(r[0])].mesh = [int(x) for x in r[2].split(",")]
        out[int(r[0])].mesh_exact = True


def _height_columns(out, table, first: int, second: int):
    """Rows "height above the threshold column | column of one table | of another"."""
    for r in table[2:]:
        heights = re.findall(r"[\d.]+e\d+|0\.0", r[0])
        for k, i, h in ((first, 1, heights[0]), (second, 2, heights[-1])):
            if r[i] != "–":
                out[k].pin(int(r[i]), _r6(CATALOGUE[k][3] + _f(h)), None)


def _catalogue(out, table, first: tuple, largest: int, pattern: str):
    """Catalogue rows "entry | ... | column 0 | ... | largest | ...": column 0
    from the cells `first` (a frequency and a cross section, or one cell
    holding both; rows without it skipped), the largest value from cell
    `largest` read by `pattern` (groups s, nu and, where it is printed, c)."""
    for r in table[2:]:
        k = int(r[0])
        if k not in out or (len(first) == 1 and "," not in r[first[0]]):
            continue
        nu, s = _pair(r[first[0]]) if len(first) == 1 else (_f(r[first[0]]), _f(r[first[1]]))
        out[k].pin(0, nu, s)
        m = re.match(pattern, r[largest])
        out[k].largest = (_f(m["s"]), int(m["c"]) if "c" in m.groupdict() else None, _f(m["nu"]))


def _printed_peaks(out, table):
    """Rows "entry | sigma, nu, column ...": the highest peaks."""
    for r in table[2:]:
        k = int(r[0])
        if k in out:
            for cell in r[1:]:
                m = re.match(r"(\S+), (\S+), column (\d+)", cell)
                out[k].pin(int(m[3]), _f(m[2]), _f(m[1]))
                out[k].peaks.append((_f(m[1]), int(m[3]), _f(m[2]), None, None))


def _band_columns(out, table):
    """Columns "row name | (nu, sigma) per table", each table headed "term (entries)"."""
    for i, name in enumerate(table[1][1:], 1):
        pl = out[int(re.search(r"\((\d+)", name)[1])]
        for r in table[2:]:
            cell = r[i]
            if " and " in r[0]:
                nu, s = _pair(cell)
                for c in r[0].split(" and "):
                    pl.pin(int(c), nu, s)
            elif r[0].isdigit():
                pl.pin(int(r[0]), *_pair(cell))
            else:
                c, col = cell.split(": ")
                nu, s = _pair(col)
                pl.pin(int(c), nu, s)
                if r[0].startswith("largest"):
                    pl.largest = (s, int(c), nu)


def _band_gaps(out, table, names: tuple):
    """Gaps "zero columns: nu_a → nu_b" per table ("none": fewer gaps), the
    tables in the order of the column block headed by `names`."""
    for i, name in enumerate(names[1:], 1):
        pl, g = out[int(re.search(r"\((\d+)", name)[1])], 0
        for r in table[2:]:
            if r[i] == "none":
                continue
            cols, freqs = r[i].split(": ")
            nu_a, nu_b = (_f(x) for x in freqs.split("→"))
            pl.gap(g, int(cols.split(",")[0]), nu_a, nu_b)
            g += 1


# ------------------------------------------------------------------ what is printed of which table
# The printed tables read into the plans, in order: (block, ((table, reader, arguments), ...)).
BLOCKS = (
    ("89-105 layout", ((1, _catalogue, ((3, 5), 7, r"(?P<s>\S+) \((?P<c>\d+), (?P<nu>\S+)\)")),)),
    ("85-89", ((0, _catalogue, ((3,), 5, r"(?P<s>\S+) at (?P<nu>\S+) \(column (?P<c>\d+)\)")),
               (2, _printed_peaks, ()),
               (3, _gap_rows, (87, (0, 1, 2, 3, 4))),
               (4, _gap_rows, (89, (0, 1, 2, 3, 4))))),
    ("5d 3Po, 6p 1P1", ((2, _segment_map, (89,)),
                        (3, _segment_map, (90,)),
                        (4, _columns, (89,)),
                        (5, _columns, (90,)),
                        (6, _next_to_threshold, (89, 90)))),
    ("6p 3D", ((1, _segment_map, (91,)), (2, _columns, (91,)), (3, _columns, (91,)))),
    ("6p 3S1, 6p 3P", ((2, _segment_map, (92,)),
                       (3, _segment_map, (95,)),
                       (4, _entry_columns, ()),
                       (5, _columns, (92,)),
                       (6, _columns, (95,)),
                       (7, _next_to_threshold, (92, 95)))),
    ("6p 1D2, 6p 1S0", ((1, _gap_rows, (96, (1, 2, 3, None, None))),
                        (3, _gap_rows, (97, (1, 2, 3, None, None))),
                        (2, _columns, (96,)),
                        (4, _columns, (97,)),
                        (5, _mesh_runs, ()))),
    ("6d 1Do2, 6d 3Fo", ((3, _gap_rows, (98, (1, 2, 3, 4, 5))),
                         (4, _gap_rows, (99, (1, 2, 3, 4, 5))),
                         (5, _height_columns, (98, 99)),
                         (6, _columns, (98,)),
                         (7, _columns, (99,)))),
    ("7s 3Po", ((1, _segment_list, (104,)), (2, _edge_sigmas, (104,)), (3, _columns, (104,)))),
    ("123-138", ((2, _band_columns, ()), (3, _band_gaps, (P.ROWS["123-138"][2][1],)))),
    ("132-157", ((0, _catalogue, ((4,), 9, r"(?P<s>\S+) at (?P<nu>\S+)")),)),
)

# The columns after the tail where a table's layout is not the default
# (tail to column 77, then the doubled upper edge of the first gap): {first
# entry: (last column of the tail, rungs of the ladder columns after it, the
# last the upper edge of the first gap; None where its height is not a
# rung)}. The tables of which only the catalogue is printed take the tail's
# last column on the ladder where the first frequency allows (118 ends below
# its threshold and its tail end stands off the ladder).
LADDERS = {87: (77, []), 91: (76, [None]), 92: (70, [7, 6, 5, 2, 1, 0]), 95: (75, [1, 0]), 96: (74, [2]),
           140: (70, [7, 6, 5, 2, 1, 0]), 141: (76, [None]), 143: (74, [None]),
           103: (77, []), 108: (77, []), 109: (77, []), 111: (77, []), 112: (77, []), 113: (77, []),
           114: (70, [7, 6, 5, 4, 3, 2, 1, 0]), 115: (76, [1]), 116: (77, []), 117: (74, [4, 2]), 118: (77, []),
           119: (77, []), 120: (77, [])}


def _single_columns() -> list[tuple]:
    """(entry, column, nu, sigma) of the columns the descriptions print one
    by one (None: that value not printed)."""
    start, cols = P.ENTRY_87_FIRST_GAP
    out = [(87, c, nu, s) for c, (nu, s) in enumerate(cols, start)]
    out += [(k, c, nu, s) for k, cols in P.TO_FIRST_GAP.items() for c, (nu, s) in cols.items()]
    out += [(140, P.ENTRY_140["junction"] + 1 + i, nu, None) for i, nu in enumerate(P.ENTRY_140["after_junction"])]
    out += [(141, 77, *P.ENTRY_141["column_77"]), (143, 74, None, P.ENTRY_143["junction_sigma"]),
            (143, 75, *P.ENTRY_143["column_75"]),
            (144, -2, P.ENTRY_144["last_two"][0], P.ENTRY_144["last_sigmas"][0])]
    out += [(152, c, nu, None) for c, nu in P.ENTRY_152_AROUND_759]
    return out


# Tables whose column 0 does not hold the smallest non-zero cross section.
SMALLEST_NOT_FIRST = (92, 140)
# Printed columns that stand at a frequency rather than a column, with the
# cross sections beside them: (entry, (sigma, nu, (sigma before, after))).
SPIKES = ((140, P.ENTRY_140["smallest"]), (144, P.ENTRY_144["spike"]))
# The largest value over its two neighbours, as printed.
PEAK_FACTORS = {141: P.ENTRY_141["peak_over_neighbours"], 143: P.ENTRY_143["peak_over_neighbours"],
                144: P.ENTRY_144["peak_over_neighbours"]}
# The last step over the one before it: {entry: its statement, with the
# last two frequencies, the last step and the factor}.
LAST_STEP_FACTORS = {144: P.ENTRY_144}
# The tables whose last frequency lies below their level's threshold, by the
# stated relative distance, their smallest value at a spike.
ENDS_BELOW_THRESHOLD = {140: P.ENTRY_140}
# The tables whose tail end stands off the ladder (it ends below its threshold).
TAIL_END_OFF_LADDER = (118,)
# Tables that end with the largest value of their last segment.
ENDS_ON_SEGMENT_TOP = (104,)
# The threshold mesh points held next to the threshold column; entry 87
# holds the twelve rungs above its last column and the point after.
MESH_HELD = {**P.MESH_HELD, 87: tuple(range(len(P.RUNGS) + 2))}
# The tables of the 40-89 catalogue in this family (tail ratio, median and
# smallest ratio of neighbours, the widening last steps).
RATIO_TABLES = tuple(k for k in CATALOGUE if (k,) in P.TABLES_40_89)
# The blocks that describe two tables side by side, their statistics (the
# smallest steps, the distinct frequencies) in one row each of table 1; the
# tables whose smallest steps are printed as column pairs.
PAIR_BLOCKS = (("5d 3Po, 6p 1P1", (89, 90)), ("6p 3S1, 6p 3P", (92, 95)))
SMALL_STEP_PAIRS = {91: P.SMALLEST_STEP_91[1]}


def _statistic(name: str) -> dict[int, str]:
    """{first entry: its cell} of the statistics row `name` of the pair blocks."""
    out = {}
    for block, pair in PAIR_BLOCKS:
        row = next(r for r in P.ROWS[block][1][2:] if r[0].startswith(name))
        out.update(zip(pair, row[1:]))
    return out


# The stated counts of distinct frequencies: {first entry: count}.
DISTINCT_COUNTS = {k: int(v) for k, v in _statistic("distinct frequencies").items()} | {
    91: P.DISTINCT_FREQUENCIES_91}
# The tables rising over a stated count of last columns: {first entry: count}.
RISING = {k: P.RISING_LAST_COLUMNS_6D for k in P.TAIL_SIGMA_STEP_6D}
# The tables of the 8s and 7d terms: their median and widest steps and
# resonance bands are stated.
BAND_TABLES = {121: "8s 3Po", 124: "7d 3Do", 130: "8s 1Po", 131: "7d 1Fo", 134: "7d 3Po"}
# The tables whose junction starts the tail rule of the highest terms, and
# with them the 7d 3Po table, whose tail follows the same rounded rule.
JUNCTION_TABLES = (135, 139, 140, 141, 142, 143, 144, 145, 146, 148, 149, 150, 151, 152, 153)
JUNCTION_RULE_TABLES = JUNCTION_TABLES + (134,)
# The two 6d tables: above a height (over their threshold columns) no column
# of the one lies near the height of a column of the other.
HEIGHTS_APART = (98, 99)
# Tables no column of which (frequency and cross section together) stands in another table.
OWN_COLUMNS = (92, 95)
# The median steps of those five tables span the stated 7.1e11 to 8.4e11
# s-1: the 8s 3Po table takes the upper end, the 7d 1Fo table the lower
# (each written to two digits).
MEDIAN_ENDS = {121: (P.STEP_MEDIAN_123_138[1] - 5e9, P.STEP_MEDIAN_123_138[1]),
               131: (P.STEP_MEDIAN_123_138[0], P.STEP_MEDIAN_123_138[0] + 5e9)}


@functools.cache
def plans() -> dict[int, Plan]:
    """{first entry: Plan} of every distinct table of these entries."""
    out = {}
    for k in CATALOGUE:
        pl = Plan(k)
        out.update({m: pl for m in pl.members})
    _layout_tops(out)
    for block, reads in BLOCKS:
        for t, read, args in reads:
            read(out, P.ROWS[block][t], *args)
    for entries, pairs in P.GAP_PAIRS_HIGH.items():
        pl = out[entries[0]]
        for g, (nu_a, nu_b) in enumerate(pairs):
            pl.gap(g, pl.zeros[g] if g == 0 else None, nu_a, nu_b)
    _single_statements(out)
    _step_statements(out)
    # Every other table: the tail to column 77, the upper edge of the first gap.
    for pl in out.values():
        if pl.a is None:
            pl.ladder_to(77, [])
        pl.printed = {c: tuple(v) for c, v in pl.pins.items()}
        pl.printed_largest = pl.largest
    return {k: pl for k, pl in out.items() if k == pl.first}


def _layout_tops(out):
    """The top of each table: the tail's printed end, the ladder after it,
    the columns printed one by one."""
    for k, (a, nu_a) in L.TAIL_ENDS.items():
        if k in out:
            out[k].pin(a, nu_a, None)
            out[k].ladder_to(a, [])
    for k, (a, rungs) in LADDERS.items():
        out[k].ladder_to(a, rungs)
    for k, c, nu, s in _single_columns():
        out[k].pin(c, nu, s)


def _single_statements(out):
    """What the descriptions state of single tables: spikes, peak factors,
    the last steps, the tail columns of the catalogue, the mesh points held."""
    for k in SMALLEST_NOT_FIRST:
        out[k].smallest_first = False
    for k, (s, nu, beside) in SPIKES:
        out[k].spikes.append((nu, s, beside))
    for k, f in PEAK_FACTORS.items():
        out[k].peak_factors = f
    # The last step, the stated factor times the one before it: the column
    # before the last two at the mesh point that gives that factor.
    for k, e in LAST_STEP_FACTORS.items():
        before, f, last = e["last_two"][0], e["last_step_over_previous"], CATALOGUE[k][3]
        m = next(m for m in range(3, 40)
                 if shapes.round_sig((before - last) / (_r6(last + L.mesh_height(m)) - before), 3) == f)
        out[k].pin(-3, _r6(last + L.mesh_height(m)), None)
    for k in ENDS_ON_SEGMENT_TOP:
        pl = out[k]
        pl.peaks.append((pl.pins[pl.N - 1][1], pl.N - 1, None, pl.zeros[-1] + 2, pl.N - 1))
        pl.seg_tops[(pl.zeros[-1] + 2, pl.N - 1)] = [pl.N - 1]
    for entries, a, nu0, nu_a, _, units, s0, s_a, _ in P.TAILS_89_105:
        out[entries[0]].pin(0, nu0, s0)
        out[entries[0]].pin(a, nu_a, s_a)
        if units and units[1] == "last":
            out[entries[0]].tail_units = 0.95 * units[0]
    for k, held in MESH_HELD.items():
        out[k].mesh = list(held)


def _step_statements(out):
    """The stated steps: the smallest (1.3e11 s-1 at the printed columns; in
    the 40-89 tables the smallest ratio of neighbours), the medians, the
    widest, the rise and the widening steps next to the threshold."""
    for k, cell in _statistic("smallest step").items():
        out[k].small_steps = {int(a) for a, _ in re.findall(r"(\d+)–(\d+)", cell)}
    for k, pairs in SMALL_STEP_PAIRS.items():
        out[k].small_steps = {a for a, _ in pairs}
    for k in RATIO_TABLES:
        row = P.TABLES_40_89[(k,)]
        if out[k].N - 2 not in out[k].pins:
            out[k].pin(-2, _r6(CATALOGUE[k][3] * row["last_ratio"]), None)
        out[k].steps_at.append((SMALLEST_RATIO_AT, _r6(SMALLEST_RATIO_AT * (1 - 1 / row["smallest"]))))
        out[k].median = ((row["median"] - 5e-6, row["median"] + 5e-6), True,
                         lambda pl, nu: distinct_steps(nu, pl.a, True))
    for k, (c, nu, sigma, n) in P.RISING_TO_THRESHOLD.items():
        out[k].pin(c, nu, sigma)
        out[k].rising = n
    for k in RATIO_TABLES:
        out[k].rising = P.TABLES_40_89[(k,)]["rising"]
        out[k].growing = P.TABLES_40_89[(k,)]["growing"]
    for k, n in RISING.items():
        out[k].rising = n
    for k, name in BAND_TABLES.items():
        pl = out[k]
        pl.widest = P.WIDEST_STEP_123_138[name]
        pl.steps_at.append((_r6(sum(P.WIDEST_STEP_START_123_138) / 2), pl.widest))
        pl.median = (MEDIAN_ENDS.get(k, P.STEP_MEDIAN_123_138), False, lambda pl, nu: segment_steps(pl, nu, False))
        pl.bands_only = P.PEAK_LEVEL_123_138


def segment_steps(pl: Plan, nu, relative: bool) -> list[float]:
    """The steps between neighbouring columns after the first gap that both
    lie in one segment (ratios higher over lower with `relative`)."""
    inside = set()
    for z in pl.zeros:
        inside |= {z - 1, z, z + 1}
    cols = [j for j in range(pl.zeros[0] + 2, pl.N - 1) if j not in inside and nu[j] != nu[j + 1]]
    return [nu[j] / nu[j + 1] if relative else nu[j] - nu[j + 1] for j in cols]


def distinct_steps(nu, first: int, relative: bool) -> list[float]:
    """The steps between consecutive distinct frequencies from column `first` on."""
    v = sorted(set(nu[first:]), reverse=True)
    return [a / b if relative else a - b for a, b in zip(v, v[1:])]
