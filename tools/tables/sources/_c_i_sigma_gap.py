"""C I photoionization cross sections: the tables of entries 87 to 157 (the gapped layout).

Every table of these entries runs from about 100 eV down to its term's
threshold and is laid out on the shared frequency layout of
`_c_i_sigma_layout`:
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
Printed columns are kept as printed (tables/printed/c_i_sigma_vs_nu_K.py):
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
"""
from __future__ import annotations

import bisect
import functools
import math
import re

from tables import rng, shapes
from tables.printed import c_i_sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources import _c_i_sigma_layout as L
from tables.sources import c_i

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


def _unit(x: float, digits: int) -> float:
    """One unit of the last of `digits` significant digits of x."""
    return 10.0 ** (math.floor(math.log10(abs(x))) - digits + 1)


# Where entries 87 and 89 hold their closest neighbours in ratio.
SMALLEST_RATIO_AT = 4.62e15


def mesh_m(h: float) -> float:
    """The (real) index m of the threshold mesh at height h above the threshold column."""
    return ((1.0 - h / P.MESH_D) ** -0.5 - 1.0) / P.MESH_EPSILON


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
        col %= self.N
        old = self.pins.setdefault(col, [None, None])
        for i, v in enumerate((nu, sigma)):
            if v is None:
                continue
            if old[i] is not None and old[i] != v:
                raise ValueError(f"entry {self.first} column {col}: {old[i]} and {v} printed")
            old[i] = v

    def gap(self, g: int, zero, nu_a, nu_b, s_a=None, s_b=None):
        if zero is not None:
            self.zeros[g] = zero
        self.edges[g] = (nu_a, nu_b)
        if zero is not None:
            for c, (nu, sigma) in enumerate(pi.zero_window(nu_a, nu_b, s_a, s_b), zero - 1):
                self.pin(c, nu, sigma)


def _telling(plan: Plan, rows, col=0, nu=1, sigma=2):
    for r in rows:
        plan.pin(int(r[col]), _f(r[nu]), _f(r[sigma]))


def _segment_map(plan: Plan, rows):
    """Rows "a–b | part | count | nu first .. last | sigma first .. last | largest (col)"."""
    g = 0
    for r in rows:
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


def _next_to_threshold(first: Plan, second: Plan, rows):
    """Rows "height | column, nu, sigma of one table | the same of another" ("–": not held)."""
    for r in rows:
        for plan, i in ((first, 1), (second, 4)):
            if r[i] != "–":
                plan.pin(int(r[i]), _f(r[i + 1]), _f(r[i + 2]))


def _ladder_plan(plan: Plan, a: int, rungs: list[int]):
    """Tail to column a, then the columns at the rungs `rungs` (the last the
    upper edge of the first gap)."""
    plan.a = a
    for i, n in enumerate(rungs):
        plan.ladder[a + 1 + i] = n
    plan.upper = a + len(rungs)
    plan.zeros[0] = plan.upper + 2


# The median steps of the five 8s and 7d tables span the stated 7.1e11 to
# 8.4e11 s-1: the 8s 3Po table takes the upper end, the 7d 1Fo table the
# lower (each written to two digits).
MEDIAN_ENDS_123_138 = {123: (P.STEP_MEDIAN_123_138[1] - 5e9, P.STEP_MEDIAN_123_138[1]),
                       131: (P.STEP_MEDIAN_123_138[0], P.STEP_MEDIAN_123_138[0] + 5e9)}


@functools.cache
def plans() -> dict[int, Plan]:
    """{first entry: Plan} of every distinct table of these entries."""
    out = {}
    for k in CATALOGUE:
        pl = Plan(k)
        out.update({m: pl for m in pl.members})
    ends = L.TAIL_ENDS
    # The layout of the top of each table: tail end, rungs after it.
    for k, (a, nu_a) in ends.items():
        if k in out:
            out[k].pin(a, nu_a, None)
            _ladder_plan(out[k], a, [])
    # Entry 87 (and 89): head to column 77, doubled, first gap at 79.
    _ladder_plan(out[87], 77, [])
    for c, (nu, s) in enumerate(P.ENTRY_87_FIRST_GAP[1], P.ENTRY_87_FIRST_GAP[0]):
        out[87].pin(c, nu, s)
    # Extra columns after the tail (rung indices from their heights).
    _ladder_plan(out[91], 76, [None])
    _ladder_plan(out[92], 70, [7, 6, 5, 2, 1, 0])
    _ladder_plan(out[95], 75, [1, 0])
    _ladder_plan(out[96], 74, [2])
    _ladder_plan(out[140], 70, [7, 6, 5, 2, 1, 0])
    _ladder_plan(out[141], 76, [None])
    _ladder_plan(out[143], 74, [None])
    for k, cols in P.TO_FIRST_GAP.items():
        for c, (nu, s) in cols.items():
            out[k].pin(c, nu, s)
    for i, nu in enumerate(P.ENTRY_140["after_junction"]):
        out[140].pin(71 + i, nu, None)
    out[141].pin(77, *P.ENTRY_141["column_77"])
    out[143].pin(74, None, P.ENTRY_143["junction_sigma"])
    out[143].pin(75, *P.ENTRY_143["column_75"])
    # Entries of which only the catalogue is printed: the tail's last column on the
    # ladder where the first frequency allows (118 ends below its threshold
    # and its tail end stands off the ladder).
    for k, a, rungs in ((103, 77, []), (108, 77, []), (109, 77, []), (111, 77, []), (112, 77, []),
                        (113, 77, []), (114, 70, [7, 6, 5, 4, 3, 2, 1, 0]), (115, 76, [1]), (116, 77, []),
                        (117, 74, [4, 2]), (118, 77, []), (119, 77, []), (120, 77, [])):
        _ladder_plan(out[k], a, rungs)

    # Printed first columns, largest values, tails of the catalogue of 89-105.
    _, header, *rows = P.ROWS["89-105 layout"][1]
    for r in rows:
        k = int(r[0])
        if k not in out:
            continue
        pl = out[k]
        pl.pin(0, _f(r[3]), _f(r[5]))
        m = re.match(r"(\S+) \((\d+), (\S+)\)", r[7])
        pl.largest = (_f(m[1]), int(m[2]), _f(m[3]))
    for r in P.ROWS["85-89"][0][2:]:
        k = int(r[0])
        if k in out:
            pl = out[k]
            pl.pin(0, *_pair(r[3]))
            m = re.match(r"(\S+) at (\S+) \(column (\d+)\)", r[5])
            pl.largest = (_f(m[1]), int(m[3]), _f(m[2]))
    for r in P.ROWS["85-89"][2][2:]:
        k = int(r[0])
        if k in out:
            for cell in r[1:]:
                m = re.match(r"(\S+), (\S+), column (\d+)", cell)
                out[k].pin(int(m[3]), _f(m[2]), _f(m[1]))
                out[k].peaks.append((_f(m[1]), int(m[3]), _f(m[2]), None, None))
    for t, k in ((3, 87), (4, 89)):
        for g, r in enumerate(P.ROWS["85-89"][t][2:]):
            z = int(r[0].split(",")[0])
            out[k].gap(g, z, _f(r[1]), _f(r[2]), _f(r[3].split(" ")[0]), _f(r[4]))
    # 5d 3Po and 6p 1P1.
    cells = P.ROWS["5d 3Po, 6p 1P1"]
    _segment_map(out[89], cells[2][2:])
    _segment_map(out[90], cells[3][2:])
    _telling(out[89], cells[4][2:])
    _telling(out[90], cells[5][2:])
    _next_to_threshold(out[89], out[90], cells[6][2:])
    # 6p 3D.
    cells = P.ROWS["6p 3D"]
    _segment_map(out[91], cells[1][2:])
    _telling(out[91], cells[2][2:])
    _telling(out[91], cells[3][2:])
    # 6p 3S1 and 6p 3P.
    cells = P.ROWS["6p 3S1, 6p 3P"]
    _segment_map(out[92], cells[2][2:])
    _segment_map(out[95], cells[3][2:])
    for r in cells[4][2:]:
        out[int(r[0])].pin(int(r[1]), _f(r[2]), _f(r[3]))
    _telling(out[92], cells[5][2:])
    _telling(out[95], cells[6][2:])
    _next_to_threshold(out[92], out[95], cells[7][2:])
    out[92].smallest_first = False
    # 6p 1D2 and 6p 1S0.
    cells = P.ROWS["6p 1D2, 6p 1S0"]
    for t, k in ((1, 96), (3, 97)):
        for g, r in enumerate(cells[t][2:]):
            out[k].gap(g, int(r[1].split(",")[0]), _f(r[2]), _f(r[3]))
    _telling(out[96], cells[2][2:])
    _telling(out[97], cells[4][2:])
    for r in cells[5][2:]:
        out[int(r[0])].mesh = [int(x) for x in r[2].split(",")]
        out[int(r[0])].mesh_exact = True
    # 6d 1Do2 and 6d 3Fo.
    cells = P.ROWS["6d 1Do2, 6d 3Fo"]
    for t, k in ((3, 98), (4, 99)):
        for g, r in enumerate(cells[t][2:]):
            out[k].gap(g, int(r[1].split(",")[0]), _f(r[2]), _f(r[3]), _f(r[4]), _f(r[5]))
    for r in cells[5][2:]:
        heights = re.findall(r"[\d.]+e\d+|0\.0", r[0])
        for k, i, h in ((98, 1, heights[0]), (99, 2, heights[-1])):
            if r[i] != "–":
                out[k].pin(int(r[i]), _r6(CATALOGUE[k][3] + _f(h)), None)
    _telling(out[98], cells[6][2:])
    _telling(out[99], cells[7][2:])
    # 7s 3Po.
    cells = P.ROWS["7s 3Po"]
    pl = out[104]
    g = 0
    for r in cells[1][2:]:
        a, b = _cols(r[0].replace("-", "–"))
        if r[1].startswith("gap"):
            pl.gap(g, a, _f(r[3]), _f(r[4]))
            g += 1
        else:
            pl.pin(a, _f(r[3]), None)
            pl.pin(b, _f(r[4]), None)
    for r in cells[2][2:]:
        for cell in r[1:]:
            c, s = cell.split(": ")
            pl.pin(int(c), None, _f(s))
    _telling(pl, cells[3][2:])
    # 8s, 7d terms (123-138).
    cells = P.ROWS["123-138"]
    names = cells[2][1][1:]
    first = {"8s 3Po (123, 126)": 123, "7d 3Do (124, 128, 129)": 124, "8s 1Po (130)": 130, "7d 1Fo (131)": 131,
             "7d 3Po (134, 137, 138)": 134}
    for i, name in enumerate(names, 1):
        pl = out[first[name]]
        for r in cells[2][2:]:
            cell = r[i]
            if r[0] == "77 and 78":
                nu, s = _pair(cell)
                pl.pin(77, nu, s)
                pl.pin(78, nu, s)
            elif r[0].isdigit():
                pl.pin(int(r[0]), *_pair(cell))
            else:
                c, col = cell.split(": ")
                nu, s = _pair(col)
                pl.pin(int(c), nu, s)
                if r[0].startswith("largest"):
                    pl.largest = (s, int(c), nu)
        g = 0
        for r in cells[3][2:]:
            if r[i] == "none":
                continue
            cols, freqs = r[i].split(": ")
            nu_a, nu_b = (_f(x) for x in freqs.split("→"))
            pl.gap(g, int(cols.split(",")[0]), nu_a, nu_b)
            g += 1
    # The highest terms (132-157).
    for r in P.ROWS["132-157"][0][2:]:
        k = int(r[0])
        if k not in out or "," not in r[4]:
            continue
        pl = out[k]
        pl.pin(0, *_pair(r[4]))
        m = re.match(r"(\S+) at (\S+)", r[9])
        pl.largest = (_f(m[1]), None, _f(m[2]))
    for entries, pairs in P.GAP_PAIRS_HIGH.items():
        pl = out[entries[0]]
        for g, (nu_a, nu_b) in enumerate(pairs):
            pl.gap(g, pl.zeros[g] if g == 0 else None, nu_a, nu_b)
    out[140].smallest_first = False
    s, nu, beside = P.ENTRY_140["smallest"]
    out[140].spikes.append((nu, s, beside))
    s, nu, beside = P.ENTRY_144["spike"]
    out[144].spikes.append((nu, s, beside))
    for k, e in ((141, P.ENTRY_141), (143, P.ENTRY_143), (144, P.ENTRY_144)):
        out[k].peak_factors = e["peak_over_neighbours"]
    # Entry 144's last step, twice and a bit the one before it: the column
    # before its last two at the mesh point that gives that factor.
    pl = out[144]
    last, before = CATALOGUE[144][3], P.ENTRY_144["last_two"][0]
    m = next(m for m in range(3, 40) if shapes.round_sig(
        (before - last) / (_r6(last + L.mesh_height(m)) - before), 3) == P.ENTRY_144["last_step_over_previous"])
    pl.pin(-3, _r6(last + L.mesh_height(m)), None)
    # The 7s 3Po table ends with the largest value of its last segment.
    pl = out[104]
    pl.peaks.append((pl.pins[pl.N - 1][1], pl.N - 1, None, pl.zeros[-1] + 2, pl.N - 1))
    pl.seg_tops[(pl.zeros[-1] + 2, pl.N - 1)] = [pl.N - 1]
    out[144].pin(-2, P.ENTRY_144["last_two"][0], P.ENTRY_144["last_sigmas"][0])
    for c, nu in P.ENTRY_152_AROUND_759:
        out[152].pin(c, nu, None)
    for entries, a, nu0, nu_a, _, units, s0, s_a, _ in P.TAILS_89_105:
        out[entries[0]].pin(0, nu0, s0)
        out[entries[0]].pin(a, nu_a, s_a)
        if units and units[1] == "last":
            out[entries[0]].tail_units = 0.95 * units[0]
    # The threshold mesh points held next to the threshold column; entry
    # 87 holds the twelve rungs above its last column and the point after.
    for k, held in P.MESH_HELD.items():
        out[k].mesh = list(held)
    out[87].mesh = list(range(len(P.RUNGS) + 2))
    # The smallest steps inside the segments: 1.3e11 s-1 at the printed
    # columns; in entries 87 and 89 the smallest ratio of neighbours.
    for name, pair in (("5d 3Po, 6p 1P1", (89, 90)), ("6p 3S1, 6p 3P", (92, 95))):
        row = next(r for r in P.ROWS[name][1][2:] if r[0].startswith("smallest step"))
        for k, cell in zip(pair, row[1:]):
            out[k].small_steps = {int(a) for a, _ in re.findall(r"(\d+)–(\d+)", cell)}
    out[91].small_steps = {a for a, _ in P.SMALLEST_STEP_91[1]}
    for k in (87, 89):
        row = P.TABLES_40_89[(k,)]
        if out[k].N - 2 not in out[k].pins:
            out[k].pin(-2, _r6(CATALOGUE[k][3] * row["last_ratio"]), None)
        ratio = P.TABLES_40_89[(k,)]["smallest"]
        out[k].steps_at.append((SMALLEST_RATIO_AT, _r6(SMALLEST_RATIO_AT * (1 - 1 / ratio))))
        out[k].median = ((P.TABLES_40_89[(k,)]["median"] - 5e-6, P.TABLES_40_89[(k,)]["median"] + 5e-6), True,
                         lambda pl, nu: distinct_steps(nu, pl.a, True))
    for k, (c, nu, sigma, n) in P.RISING_TO_THRESHOLD.items():
        out[k].pin(c, nu, sigma)
        out[k].rising = n
    for k in (87, 89):
        out[k].rising = P.TABLES_40_89[(k,)]["rising"]
        out[k].growing = P.TABLES_40_89[(k,)]["growing"]
    for k in (98, 99):
        out[k].rising = P.RISING_LAST_COLUMNS_6D
    # The five tables of the 8s and 7d terms: median and widest steps.
    for name, k in (("8s 3Po", 123), ("7d 3Do", 124), ("8s 1Po", 130), ("7d 1Fo", 131), ("7d 3Po", 134)):
        pl = out[k]
        pl.widest = P.WIDEST_STEP_123_138[name]
        pl.steps_at.append((_r6(sum(P.WIDEST_STEP_START_123_138) / 2), pl.widest))
        pl.median = (MEDIAN_ENDS_123_138.get(k, P.STEP_MEDIAN_123_138), False,
                     lambda pl, nu: segment_steps(pl, nu, False))
        pl.bands_only = P.PEAK_LEVEL_123_138
    # Every other table: the tail to column 77, the upper edge of the first gap.
    for pl in out.values():
        if pl.a is None:
            _ladder_plan(pl, 77, [])
        pl.printed = {c: tuple(v) for c, v in pl.pins.items()}
        pl.printed_largest = pl.largest
    return {k: pl for k, pl in out.items() if k == pl.first}


# ------------------------------------------------------------------ building
def tail_bounds(pl: Plan) -> dict:
    """What the descriptions of a table state of its tail, every statement
    kept: bounds of the ratio of neighbouring frequencies ("ratio"), of
    sigma nu^3 ("product", or "inverse_cube" one value within a unit of
    each sigma's last digit), its largest spread ("spread") or its spread to
    two digits ("varies"), and of the cross-section factor per column
    ("factor")."""
    k = pl.first
    ratio = list(P.TAIL_NEIGHBOUR_RATIO)
    out = {"spread": 2 * P.TAIL_SIGMA_NU3_SPREAD_89_105}

    def narrow(lo, hi):
        ratio[0], ratio[1] = max(ratio[0], lo), min(ratio[1], hi)

    ends = {m: e for e in P.TAILS_89_105 for m in e[0]}
    if k in (87, 89):
        nu3 = P.TABLES_40_89[(k,)]["nu3"] / 100
        narrow(P.TAIL_RATIO * (1 - 1e-5), P.TAIL_RATIO * (1 + 1e-5))
        out = {"varies": (nu3, 2)}
    if k in ends:
        r, product = ends[k][4], ends[k][8]
        if r:
            narrow(*r)
        if product:
            out["product" if len(product) == 2 else "inverse_cube"] = product
    if k in TERMS_123_138:
        # The 7d 3Po table also follows the rounded junction rule of the
        # highest terms; with its printed columns no rounding keeps the
        # quotients of the other four tables, and the wider bounds of the
        # shared layout hold.
        if 138 not in pl.members:
            narrow(*P.RUN_QUOTIENTS_123_138)
        out["spread"] = min(out.get("spread", 1.0), 0.01)
    if k in P.TAIL_SIGMA_STEP_6D:
        out["factor"] = P.TAIL_SIGMA_STEP_6D[k]
    out["ratio"] = tuple(ratio)
    return out


def _spread(p: list[float]) -> float:
    return max(p) / min(p) - 1.0


def _candidates(cands, count: int = 400):
    """Points across the common part of the intervals, from its middle out
    (the intervals dropped from the end while they leave none)."""
    while cands:
        lo, hi = max(c[0] for c in cands), min(c[1] for c in cands)
        if lo <= hi:
            mid, half = 0.5 * (lo + hi), 0.5 * (hi - lo)
            out = [mid]
            for i in range(1, count // 2 + 1):
                x = half * i / (count // 2)
                out += [mid - x, mid + x]
            return out
        cands = cands[:-1]
    return []


def _tail_path(pl: Plan, base: float, lo_r: float, hi_r: float, rel) -> list | None:
    """Tail frequencies 0 to a from the exact end frequency `base`: each the
    rounded grid value or a neighbour on the lattice within `units` of the
    grid of the stored end (or `rel` relative), the printed ones as printed,
    every ratio of neighbours within [lo_r, hi_r]; None when no choice does."""
    a = pl.a
    exact = [pi.ladder(base, a - j, P.TAIL_STEP) for j in range(a + 1)]
    end = pl.pins.get(a, [None])[0] or _r6(base)
    grid = [pi.ladder(end, a - j, P.TAIL_STEP) for j in range(a + 1)]
    choices = []
    for j in range(a + 1):
        if pl.pins.get(j, [None])[0] is not None:
            choices.append([pl.pins[j][0]])
            continue
        u = _unit(exact[j], L.NU_DIGITS)
        tol = min(pl.tail_units * u, rel * grid[j]) if rel else pl.tail_units * u
        near = {_r6(exact[j] + d * u) for d in (-1, 0, 1)}
        choices.append(sorted((v for v in near if abs(v - grid[j]) <= tol and abs(v - exact[j]) <= 1.2 * u),
                              key=lambda v: abs(v - exact[j])))
    back = [{v: None for v in choices[0]}]
    for j in range(1, a + 1):
        back.append({v: next(w for w in back[-1] if lo_r <= v / w <= hi_r)
                     for v in choices[j] if any(lo_r <= v / w <= hi_r for w in back[-1])})
        if not back[-1]:
            return None
    v = next(iter(back[-1]))
    path = [v]
    for j in range(a, 0, -1):
        v = back[j][v]
        path.append(v)
    return path[::-1]


# The two 6d tables state the single steps between neighbouring tail
# frequencies table by table (six digits) as the span of the stored ratios:
# both its ends are reached. The other tables state where their ratios lie,
# bounds of the rounding.
TAIL_RATIO_ENDS = {e[0][0]: e[4] for e in P.TAILS_89_105 if e[0][0] in P.TAIL_SIGMA_STEP_6D}


def _reach_ratio_ends(pl: Plan, nu, lo_r: float, hi_r: float, rel):
    """Move one or two neighbouring free tail frequencies by one unit of the
    sixth digit, each kept where the tail's path may stand (and near the
    ladder of column 0 where the tail is anchored there), until the smallest
    and the largest ratio of neighbours written to six digits are the stated
    ends."""
    a = pl.a
    end = pl.pins.get(a, [None])[0] or nu[a]
    units = next((e[5] for e in P.TAILS_89_105 if pl.first in e[0]), None)
    first_units = units[0] if units and units[1] == "first" else None
    half = 5e-7
    ends = ((lo_r, lambda x: lo_r <= x < lo_r + half), (hi_r, lambda x: hi_r - half < x <= hi_r))

    def fits(j, v):
        u = _unit(nu[j], L.NU_DIGITS)
        grid = end * math.exp(P.TAIL_STEP * (a - j))
        tol = min(pl.tail_units * u, rel * grid) if rel else pl.tail_units * u
        if abs(v - grid) > tol:
            return False
        return first_units is None or abs(v - pi.ladder(nu[0], -j, P.TAIL_STEP)) < first_units * u

    def reached(row, hit):
        return any(hit(row[q + 1] / row[q]) for q in range(a))

    for target, hit in ends:
        if reached(nu, hit):
            continue
        done = False
        for j in range(1, a):
            for moves in (((j, -1),), ((j, 1),), ((j, -1), (j + 1, -1)), ((j, 1), (j + 1, 1)),
                          ((j, 1), (j + 1, -1)), ((j, -1), (j + 1, 1))):
                if any(q >= a or pl.pins.get(q, [None])[0] is not None for q, _ in moves):
                    continue
                row = list(nu[:a + 1])
                for q, d in moves:
                    row[q] = _r6(row[q] + d * _unit(row[q], L.NU_DIGITS))
                if not all(fits(q, row[q]) for q, _ in moves):
                    continue
                rs = [row[q + 1] / row[q] for q in range(a)]
                if not all(lo_r <= x <= hi_r for x in rs) or not reached(row, hit):
                    continue
                if all(reached(row, h) for t, h in ends if reached(nu, h)):
                    nu[:a + 1] = row
                    done = True
                    break
            if done:
                break
        if not done:
            raise ValueError(f"entry {pl.first}: no tail frequency reaches the ratio {target}")


def _reach_factor_ends(pl: Plan, nu, row, bounds):
    """Move single free tail cross sections by one unit of the third digit
    until the smallest and the largest factor between neighbours, written to
    three decimals, are the stated ends; the spread of sigma nu^3 and the
    factor bounds kept."""
    a = pl.a
    lo, hi = bounds["factor"]

    def ok(t):
        p = [x * v ** 3 for x, v in zip(t, nu)]
        f = [y / x for x, y in zip(t, t[1:])]
        return (("spread" not in bounds or _spread(p) <= bounds["spread"])
                and all(lo <= x <= hi for x in f))

    def hit(x, target):
        return target <= x < target + 5e-4 if target == lo else target - 5e-4 < x <= target

    for target in (lo, hi):
        if any(hit(y / x, target) for x, y in zip(row, row[1:])):
            continue
        found = False
        for j in range(1, a - 1):
            if any(pl.pins.get(q, [None, None])[1] is not None for q in (j, j + 1)):
                continue
            for d0, d1 in ((0, 1), (0, -1), (1, 0), (-1, 0), (1, -1), (-1, 1)):
                t = list(row)
                t[j] = _r3(t[j] + d0 * _unit(t[j], L.SIGMA_DIGITS))
                t[j + 1] = _r3(t[j + 1] + d1 * _unit(t[j + 1], L.SIGMA_DIGITS))
                if not hit(t[j + 1] / t[j], target) or not ok(t):
                    continue
                if all(any(hit(y / x, e) for x, y in zip(t, t[1:])) for e in (lo, hi) if e != target and
                       any(hit(y / x, e) for x, y in zip(row, row[1:]))):
                    row[j], row[j + 1] = t[j], t[j + 1]
                    found = True
                    break
            if found:
                break
        if not found:
            raise ValueError(f"entry {pl.first}: no tail cross section reaches the factor {target}")


def _tail(pl: Plan, nu, s, r):
    """Columns 0 to a: frequencies rounded from one exact end frequency on
    the e^0.02 grid, cross sections rounded from one sigma nu^3, each chosen
    where the printed columns admit it so that the tail's stated ratios and
    spreads hold (a printed column off them stands as printed)."""
    a = pl.a
    bounds = tail_bounds(pl)
    order = [a, 0] + list(range(1, a))
    cands = []
    for j in order:
        v = pl.pins.get(j, [None])[0]
        if v is not None:
            f = math.exp(P.TAIL_STEP * (a - j))
            u = _unit(v, L.NU_DIGITS) * 0.4999
            cands.append(((v - u) / f, (v + u) / f))
    lo_r, hi_r = bounds["ratio"]
    # the highest terms state the tail within a relative tolerance of the rule
    rel = P.TAIL_TOLERANCE_132_157[0] if pl.first in HIGHEST or 138 in pl.members else None
    best = None
    for base in _candidates(cands):
        row = _tail_path(pl, base, lo_r, hi_r, rel)
        if row is not None:
            best = row
            break
    if best is None:
        raise ValueError(f"entry {pl.first}: no tail meets its printed columns and ratios")
    nu[:a + 1] = best
    if pl.first in TAIL_RATIO_ENDS:
        _reach_ratio_ends(pl, nu, lo_r, hi_r, rel)
    cands = []
    for j in order:
        v = pl.pins.get(j, [None, None])[1]
        if v is not None:
            u = _unit(v, L.SIGMA_DIGITS) * 0.4999
            cands.append(((v - u) * nu[j] ** 3, (v + u) * nu[j] ** 3))
    if "inverse_cube" in bounds:
        value = bounds["inverse_cube"][0]
        cands = cands + [(value * 0.996, value * 1.004)]
    prods = _candidates(cands)
    if not prods:
        # No printed tail cross section: the tail's end near 1e-19 cm2.
        prods = [math.exp(r.uniform(math.log(2e-20), math.log(1.5e-19))) * nu[a] ** 3]
    chosen = None
    for prod in prods:
        row = [_r3(pi.kramers_product(prod, nu[j])) for j in range(a + 1)]
        for j in range(a + 1):
            if pl.pins.get(j, [None, None])[1] is not None:
                row[j] = pl.pins[j][1]
        p = [x * v ** 3 for x, v in zip(row, nu)]
        ok = "spread" not in bounds or _spread(p) <= bounds["spread"]
        if "varies" in bounds:
            ok = ok and shapes.round_sig(_spread(p), bounds["varies"][1]) == bounds["varies"][0]
        if bounds.get("product"):
            ok = ok and bounds["product"][0] <= min(p) and max(p) <= bounds["product"][1]
        if "factor" in bounds:
            ok = ok and all(bounds["factor"][0] <= y / x <= bounds["factor"][1] for x, y in zip(row, row[1:]))
        if "inverse_cube" in bounds:
            ok = ok and all(abs(x - value / v ** 3) <= _unit(value / v ** 3, L.SIGMA_DIGITS) for x, v in zip(row, nu))
        if ok:
            chosen = row
            break
        chosen = chosen or row
    if "varies" in bounds:
        # the spread of sigma nu^3 as printed: one tail value rounded the other way
        want, digits = bounds["varies"]
        p = [x * v ** 3 for x, v in zip(chosen, nu)]
        for j in sorted(range(1, a), key=lambda j: abs(j - a / 2)):
            if shapes.round_sig(_spread(p), digits) == want or pl.pins.get(j, [None, None])[1] is not None:
                continue
            u = _unit(chosen[j], L.SIGMA_DIGITS)
            for x in (chosen[j] - u, chosen[j] + u):
                x = _r3(x)
                q = p[:j] + [x * nu[j] ** 3] + p[j + 1:]
                if chosen[j - 1] < x < chosen[j + 1] and shapes.round_sig(_spread(q), digits) == want:
                    chosen[j], p = x, q
                    break
    if "factor" in bounds:
        _reach_factor_ends(pl, nu, chosen, bounds)
    s[:a + 1] = chosen


def _segments(pl: Plan) -> list[tuple[int, int]]:
    """(first, last) column of each segment after the first."""
    out = []
    for g in range(pl.gaps):
        lo = pl.zeros[g] + 2
        hi = pl.zeros[g + 1] - 1 if g + 1 < pl.gaps else pl.N - 1
        out.append((lo, hi))
    return out


# Segment lengths of a printed table of each kind, the shares by which the
# columns of an unprinted map are allotted.
_SHARES = {P.TRIPLET_GAPS: [67, 60, 56, 104, 158, 209, 240, 177, 126],
           P.SINGLET_GAPS: [106, 84, 190, 149, 215, 198, 282]}


def _place_zeros(pl: Plan, r):
    """Zero columns of the gaps where no printed value places them: segment lengths in the
    shares of a printed table of the same kind."""
    if all(z is not None for z in pl.zeros):
        return
    free = pl.N - pl.zeros[0] - 2 * pl.gaps
    w = [x * r.uniform(0.85, 1.15) for x in _SHARES[pl.gaps]]
    lengths = [max(8, round(free * x / sum(w))) for x in w]
    lengths[-1] += free - sum(lengths)
    z = pl.zeros[0]
    for g in range(1, pl.gaps):
        z += 2 + lengths[g - 1]
        pl.zeros[g] = z
    for g in range(1, pl.gaps):
        nu_a, nu_b = pl.edges[g]
        pl.gap(g, pl.zeros[g], nu_a, nu_b)


def _choose_edges(pl: Plan, r):
    """Gap edges of a table where none is printed: lower edges inside the
    total-energy windows of every member level (the last triplet edge on the
    threshold mesh), upper edges at the heights of the printed tables."""
    if all(e is not None and e[1] is not None for e in pl.edges):
        return
    last = pl.pins[pl.N - 1][0]
    intervals = L.lower_edge_intervals(pl.members)
    heights = P.ROWS["89-105 layout"][0][2:]
    if pl.gaps == P.SINGLET_GAPS:
        heights = [h for h in heights if h[0] != "–"]
    for g in range(pl.gaps):
        if pl.edges[g] is not None and pl.edges[g][1] is not None:
            continue
        lo, hi = intervals[g]
        if g == pl.gaps - 1 and pl.mesh_all:
            ms = [m for m in range(300, 600) if lo < _r6(last + L.mesh_height(m)) < hi]
            nu_b = _r6(last + L.mesh_height(ms[len(ms) // 2]))
        else:
            nu_b = _r6(lo + (hi - lo) * r.uniform(0.3, 0.7))
        if g == 0:
            nu_a = pl.pins[pl.upper][0] if pl.upper in pl.pins else None
        else:
            u_lo, u_hi = (_f(x) for x in heights[g][2].split(" to "))
            nu_a = _r6(last + u_lo + (u_hi - u_lo) * r.uniform(0.2, 0.8))
            nu_a = max(nu_a, _r6(nu_b * 1.002))
        pl.edges[g] = (nu_a, nu_b)


# Within a segment no two neighbouring frequencies lie closer than this,
# nor closer in ratio than RATIO_FLOOR.
MIN_STEP = 1.3e11
RATIO_FLOOR = 3.04e-5


def _fill_nu(hi: float, lo: float, n: int, r, spread: float, widest: float) -> list[float]:
    """n frequencies strictly between hi and lo (descending), on the six-digit
    lattice: steps above the smallest of the segments by amounts spread
    log-normally (most steps fine, a few wide), none above `widest`."""
    if n <= 0:
        return []
    floor = max(MIN_STEP + 2 * _unit(hi, L.NU_DIGITS), RATIO_FLOOR * hi + _unit(hi, L.NU_DIGITS))
    room = hi - lo - (n + 1) * floor
    if room < 0:
        raise ValueError(f"no room for {n} frequencies between {hi} and {lo}")
    for _ in range(50):
        w = [math.exp(spread * r.gauss(0.0, 1.0)) for _ in range(n + 1)]
        scale = room / sum(w)
        steps = [floor + x * scale for x in w]
        if max(steps) <= widest or spread == 0.0:
            break
        spread *= 0.9
    out, v = [], hi
    for x in steps[:-1]:
        v -= x
        out.append(_r6(v))
    seq = [hi] + out + [lo]
    if any(a - b < MIN_STEP + 0.5 * _unit(a, L.NU_DIGITS) for a, b in zip(seq, seq[1:])):
        raise ValueError(f"steps below the smallest between {hi} and {lo}")
    return out


def _mesh_columns(pl: Plan, seg: tuple[int, int], r) -> dict[int, float]:
    """Frequencies of the last segment's columns on the threshold mesh: the
    printed points kept, the others drawn among the points between them (no
    hole wider than the table's widest step, no step below the smallest)."""
    lo_col, N = seg[0], pl.N
    last = pl.pins[N - 1][0]
    fixed = {N - 1 - i: m for i, m in enumerate(pl.mesh)}
    fixed[N - 1] = 0
    for c in range(lo_col, N):
        v = pl.pins.get(c, [None])[0]
        if v is None or v - last >= P.MESH_D:
            continue
        m = round(mesh_m(v - last))
        if abs(_r6(last + L.mesh_height(m)) - v) <= _unit(v, L.NU_DIGITS) and fixed.get(c, m) == m:
            fixed[c] = m
        elif c in fixed:
            raise ValueError(f"entry {pl.first} column {c}: {v} is off the mesh")
    if N - 2 not in fixed and N - 2 not in pl.pins:
        fixed[N - 2] = 1
    if pl.mesh_all:
        fixed[lo_col] = round(mesh_m(pl.edges[-1][1] - last))
        first = lo_col
    elif pl.mesh_exact:
        first = min(fixed)
    else:
        count = max(N - min(fixed) + 4, round((N - lo_col) * r.uniform(0.3, 0.45)))
        first = N - count
        if first not in fixed:
            fixed[first] = max(max(fixed.values()) + count, r.randrange(380, 480))
    for c in sorted(pl.small_steps):
        if c in fixed and c + 1 not in fixed:
            fixed[c + 1] = fixed[c] - 1
    # printed columns given by frequency that lie on the mesh: their point
    # takes the column its place among the drawn points gives
    at = [round(mesh_m(v - last)) for v, *_ in pl.spikes if v - last < P.MESH_D]
    avoid = set(pl.avoid_m)
    cols = sorted(c for c in fixed if c >= first)
    cap = pl.widest * 0.95 if pl.widest else 1.2e14
    for _ in range(500):
        ms = dict(fixed)
        for ca, cb in zip(cols, cols[1:]):
            n = cb - ca - 1
            if n:
                pool = range(ms[cb] + 1, ms[ca])
                if len(pool) < n:
                    raise ValueError(f"entry {pl.first}: no room on the mesh between columns {ca} and {cb}")
                need = [m for m in at if ms[cb] < m < ms[ca]]
                rest = [m for m in pool if m not in need and m not in avoid]
                for c, m in zip(range(ca + 1, cb), sorted(need + r.sample(rest, n - len(need)), reverse=True)):
                    ms[c] = m
        out = {c: _r6(last + L.mesh_height(m)) for c, m in ms.items() if c >= first}
        steps = {c: out[c] - out[c + 1] for c in range(first, N - 1)}
        wide = [c for c, x in steps.items() if x > cap and not (c in fixed and c + 1 in fixed)]
        close = [c for c, x in steps.items() if x < MIN_STEP
                 or (pl.small_steps and x < MIN_STEP + 1e9 and c not in pl.small_steps)]
        widths = [steps[c] for c in range(N - 2 - pl.growing, N - 1)] if pl.growing else []
        grows = not widths or (widths[0] >= widths[1] and all(a < b for a, b in zip(widths[1:], widths[2:])))
        if not wide and not close and grows:
            break
    else:
        raise ValueError(f"entry {pl.first}: no draw of mesh points keeps the steps in bounds")
    for c in pl.small_steps:
        if c in steps and steps[c] != MIN_STEP:
            raise ValueError(f"entry {pl.first}: the smallest step at column {c} is off the mesh")
    if not pl.mesh_all and first - 1 not in pl.pins:
        # the column above the mesh stands at or above the height D
        out[first - 1] = _r6(last + P.MESH_D * r.uniform(1.002, 1.02))
    return out


def _background(nu_hi, s_hi, nu_lo, s_lo):
    p = math.log(s_lo / s_hi) / math.log(nu_hi / nu_lo)
    return lambda v: s_hi * (nu_hi / v) ** p


def _settle(pl: Plan, r) -> tuple[list, list]:
    """The columns that the layout fixes before the free ones are drawn."""
    N = pl.N
    nu, s = [None] * N, [None] * N
    _tail(pl, nu, s, r)
    last = pl.pins[N - 1][0]
    for c, n in pl.ladder.items():
        if n is not None:
            nu[c] = _r6(last + L.ladder_height(n))
    _choose_edges(pl, r)
    _place_zeros(pl, r)
    for c, (v, x) in pl.pins.items():
        if v is not None:
            nu[c] = v
        if x is not None:
            s[c] = x
    # the columns after the tail continue its rise, a little off the law
    for c in range(pl.a + 1, pl.upper + 1):
        if nu[c] is not None and s[c] is None:
            s[c] = _r3(s[c - 1] * (nu[c - 1] / nu[c]) ** 3 * r.uniform(0.97, 1.05))
    # the upper edge of the first gap stands twice
    up = pl.upper
    for row in (nu, s):
        if row[up] is None:
            row[up] = row[up + 1]
        if row[up + 1] is None:
            row[up + 1] = row[up]
    z0 = pl.zeros[0]
    nu[z0], s[z0] = nu[up], 0.0
    if nu[z0 + 1] is None:
        nu[z0 + 1] = pl.edges[0][1]
    s[z0 + 1] = 0.0
    if nu[z0 + 2] is None:
        nu[z0 + 2] = nu[z0 + 1]
    segs = _segments(pl)
    for c, v in _mesh_columns(pl, segs[-1], r).items():
        if nu[c] is None:
            nu[c] = v
        elif abs(nu[c] - v) > _unit(v, L.NU_DIGITS):
            raise ValueError(f"entry {pl.first} column {c}: {nu[c]} is off the mesh ({v})")
    # the largest cross section: its printed frequency (or one in the band
    # of the strongest resonance) takes a column of its stretch
    if pl.largest is None:
        band = P.LARGEST_AT_132_157
        pl.largest = (_r3(math.exp(r.uniform(math.log(3e-15), math.log(2e-14)))), None,
                      _r6(r.uniform(*band)))
    if pl.largest[1] is None:
        pl.largest = (pl.largest[0], _place(nu, pl.largest[2]), pl.largest[2])
    pl.peaks = [(x, c if c is not None else _place(nu, v), v, *rest) for x, c, v, *rest in pl.peaks]
    # printed columns that stand at a frequency rather than a column, with
    # the cross sections beside them
    for v, x, (before, after) in pl.spikes:
        c = _place(nu, v)
        for j, y in ((c - 1, before), (c, x), (c + 1, after)):
            if s[j] is not None and s[j] != y:
                raise ValueError(f"entry {pl.first}: the column at {v} meets a printed one")
            s[j] = y
    # printed steps that stand at a frequency rather than a column
    for v, step in pl.steps_at:
        c = _place(nu, v)
        if nu[c + 1] is not None:
            raise ValueError(f"entry {pl.first}: the step from {v} meets a fixed column")
        nu[c + 1] = _r6(v - step)
    return nu, s


def _frequencies(pl: Plan, fixed: list, r, spread: float) -> list[float]:
    """Row 0: the fixed columns, the free ones drawn stretch by stretch; a
    printed smallest step follows the column it starts from."""
    nu = list(fixed)
    widest = pl.widest * 0.95 if pl.widest else math.inf
    c = 0
    while c < pl.N - 1:
        if nu[c + 1] is not None:
            c += 1
            continue
        c1 = next(j for j in range(c + 1, pl.N) if nu[j] is not None)
        nu[c + 1:c1] = _fill_nu(nu[c], nu[c1], c1 - c - 1, r, spread, widest)
        # a printed smallest step inside the stretch: the rest follows it
        for j in range(c, c1 - 1):
            if j in pl.small_steps:
                nu[j + 1] = nu[j] - MIN_STEP
                nu[j + 2:c1] = _fill_nu(nu[j + 1], nu[c1], c1 - j - 2, r, spread, widest)
        c = c1
    return nu


def build(pl: Plan) -> tuple[tuple[float, ...], tuple[float, ...]]:
    r = rng.stream(f"{NAME}[{pl.first}]")
    fixed, s = _settle(pl, r)
    nu = _frequencies(pl, fixed, r, pl.spread)
    if pl.median is not None:
        nu = _tune_median(pl, fixed, nu)
    _cross_sections(pl, nu, s, _segments(pl), r)
    return tuple(float(v) for v in nu), tuple(float(v) for v in s)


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


def _median(x: list[float]) -> float:
    x = sorted(x)
    n = len(x)
    return x[n // 2] if n % 2 else 0.5 * (x[n // 2 - 1] + x[n // 2])


def _tune_median(pl: Plan, fixed, nu):
    """Draw the free frequencies again with the spread of steps that puts
    their median where the table's is printed."""
    lo_s, hi_s = 0.0, 3.0
    (lo, hi), relative, steps_of = pl.median
    for i in range(40):
        spread = 0.5 * (lo_s + hi_s)
        trial = _frequencies(pl, fixed, rng.stream(f"{NAME}[{pl.first}] steps {i}"), spread)
        m = _median(steps_of(pl, trial))
        if lo <= m <= hi:
            return trial
        if m > hi:
            lo_s = spread
        else:
            hi_s = spread
    raise ValueError(f"entry {pl.first}: no spread of steps meets the median {pl.median[0]}")


def _place(nu, v: float) -> int:
    """Put frequency v in the free column of its stretch that its logarithm
    points to; its column."""
    if v in nu:
        return nu.index(v)
    known = [c for c in range(len(nu)) if nu[c] is not None]
    for c0, c1 in zip(known, known[1:]):
        if nu[c0] > v > nu[c1]:
            if c1 == c0 + 1:
                break
            x = math.log(nu[c0] / v) / math.log(nu[c0] / nu[c1])
            c = min(c1 - 1, max(c0 + 1, c0 + round(x * (c1 - c0))))
            nu[c] = v
            return c
    raise ValueError(f"no free column for the frequency {v}")


# Bands of frequency (s-1) of the strong autoionizing resonances: the
# photoexcitation of the 2p electron of the C II core, near 3.51e15,
# 3.38e15 to 3.40e15, 2.96e15 and 2.28e15 s-1.
RESONANCE_BANDS = [(3.46e15, 3.56e15), (3.37e15, 3.41e15), (2.92e15, 3.00e15), (2.25e15, 2.31e15)]


# Neighbouring free cross sections differ by at most this factor.
NEIGHBOUR_FACTOR = 100.0


def _cross_sections(pl: Plan, nu, s, segs, r):
    """Row 1: through the known values of each segment (its peaks left out) a
    background that rises towards lower frequency as a power of it, times
    narrow Lorentz resonances; the largest value and the printed peaks with
    Lorentz wings one to three columns wide; a smooth rise over the last
    columns to the threshold. No free value reaches the largest value of
    its segment, and free neighbours differ by at most NEIGHBOUR_FACTOR."""
    N = pl.N
    s_top, c_top = pl.largest[0], pl.largest[1]
    s[c_top] = s_top
    if pl.peak_factors:
        for j, f in zip((c_top - 1, c_top + 1), pl.peak_factors):
            digits = len(repr(f).replace(".", "").rstrip("0"))
            s[j] = next(v for v in (_r3(s_top / f * (1 + d * 1e-3)) for d in range(-20, 21))
                        if shapes.round_sig(s_top / v, digits) == f)
    floor = s[0] * 1.3 if pl.smallest_first else 2e-22
    peaks = [(s_top, c_top)] + [(x, c) for x, c, *_ in pl.peaks]
    peak_cols = {c for _, c in peaks} | {j for tops in pl.seg_tops.values() for j in tops}
    cap = 0.6 * s_top
    major = [x for x, c, v, lo, hi in pl.peaks if lo is None]
    if major:
        cap = min(cap, 0.5 * min(major))
    seg_cap = {}
    for x, c, _, lo, hi in pl.peaks:
        if lo is not None:
            for j in range(lo, hi + 1):
                seg_cap[j] = 0.9 * x
    free = [s[c] is None for c in range(N)]

    def ceiling(c):
        top = min(seg_cap.get(c, cap), cap)
        if pl.bands_only and not any(lo <= nu[c] <= hi for lo, hi in RESONANCE_BANDS):
            top = min(top, 0.9 * pl.bands_only)
        return top

    bg_all = _background(nu[pl.upper], s[pl.upper], nu[N - 1], s[N - 1])
    for lo, hi in segs:
        for c in (lo, hi):
            if s[c] is None:
                s[c] = _r3(min(max(bg_all(nu[c]) * math.exp(r.uniform(-0.3, 0.3)), floor), ceiling(c)))
        anchors = [c for c in range(lo, hi + 1) if s[c] is not None and (c not in peak_cols or c in (lo, hi))]
        for c0, c1 in zip(anchors, anchors[1:]):
            n = c1 - c0 - 1
            if n <= 0:
                continue
            f = _background(nu[c0], min(s[c0], cap), nu[c1], min(s[c1], cap))
            res = [1.0] * n
            for _ in range(max(1, n // 12)):
                i = r.randrange(n)
                amp = math.exp(r.uniform(0.0, math.log(40.0)))
                width = r.uniform(0.6, 2.5)
                for d in range(-8, 9):
                    if 0 <= i + d < n:
                        res[i + d] *= 1.0 + amp / (1.0 + (d / width) ** 2)
            for i, c in enumerate(range(c0 + 1, c1)):
                if s[c] is None:
                    v = f(nu[c]) * res[i] * math.exp(r.uniform(-0.08, 0.08))
                    s[c] = _r3(min(max(v, floor), ceiling(c)))
    # Tables whose strong values stand in the resonance bands: each band
    # holds a resonance above that level, the strongest of them the largest.
    if pl.bands_only:
        for lo, hi in RESONANCE_BANDS:
            inside = [c for c in range(N) if lo <= nu[c] <= hi and s[c] and s[c] > 0.0]
            if any(s[c] > pl.bands_only for c in inside):
                continue
            cands = [c for c in inside if free[c] and all(0 <= q < N and s[q] and s[q] > 0.0 for q in (c - 1, c + 1))]
            c = max(cands, key=lambda q: (s[q], -q))
            x = _r3(min(pl.bands_only * math.exp(r.uniform(math.log(1.5), math.log(8.0))), ceiling(c)))
            s[c] = x
            peaks.append((x, c))
    # Lorentz wings of the peaks over the free columns beside them
    for x, c in peaks:
        w = r.uniform(0.3, 0.45) if pl.bands_only else r.uniform(0.35, 0.7)
        for side in (-1, 1):
            prev = x
            for d in range(1, 12):
                j = c + side * d
                if not 0 <= j < N or not free[j] or s[j] == 0.0:
                    break
                v = _r3(min(x / (1.0 + (d / w) ** 2), prev * 0.95, ceiling(j)))
                if v <= s[j]:
                    break
                s[j] = prev = v
    # no free value more than NEIGHBOUR_FACTOR below a neighbour
    for order in (range(1, N), range(N - 2, -1, -1)):
        for j in order:
            if free[j] and s[j] > 0.0:
                for q in (j - 1, j + 1):
                    if 0 <= q < N and s[q] > 0.0 and s[q] > NEIGHBOUR_FACTOR * s[j]:
                        s[j] = _r3(s[q] / NEIGHBOUR_FACTOR * 1.01)
    # the rise over the last columns to the threshold
    rise = pl.rising or r.randrange(12, 30)
    first = N - rise
    known = [c for c in range(first, N) if not free[c]]
    if first not in known:
        known.insert(0, first)
        s[first] = _r3(min(s[first], s[known[1]] * 0.9))
    for c0, c1 in zip(known, known[1:]):
        for c in range(c0 + 1, c1):
            x = math.log(nu[c0] / nu[c]) / math.log(nu[c0] / nu[c1])
            s[c] = _r3(s[c0] * (s[c1] / s[c0]) ** x)
        for c in range(c0 + 1, c1):
            if s[c] <= s[c - 1]:
                s[c] = _r3(s[c - 1] + _unit(s[c - 1], L.SIGMA_DIGITS))
    if free[first - 1] and s[first - 1] < s[first]:
        s[first - 1] = _r3(s[first] * r.uniform(1.05, 1.4))


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    a, b = HEIGHTS_APART
    for pl in sorted(plans().values(), key=lambda pl: pl.first != b):
        if pl.first == a:
            # above the height the mesh points of the other table are not this one's
            theirs = out[b][0]
            pl.avoid_m = {round(mesh_m(v - theirs[-1])) for v in theirs
                          if P.HEIGHT_APART_6D[0] < v - theirs[-1] < P.MESH_D}
        table = build(pl)
        out.update({m: table for m in pl.members})
    for k in OWN_COLUMNS:
        out[k] = _own_columns(plans()[k], out[k], [t for q, t in out.items() if q != k])
    a, b = HEIGHTS_APART
    out[a] = _apart(plans()[a], out[a], out[b])
    return dict(sorted(out.items()))


# The two 6d tables: above a height (over their threshold columns) no column
# of the one lies near the height of a column of the other.
HEIGHTS_APART = (98, 99)


def _apart(pl: Plan, table, other):
    """The table with each free column above the height that lies within the
    distance of a height of the other table moved along the lattice."""
    above, near = P.HEIGHT_APART_6D
    nu, s = list(table[0]), list(table[1])
    theirs = sorted(v - other[0][-1] for v in other[0])
    last = nu[-1]

    def clash(v):
        i = bisect.bisect_left(theirs, v - last - near)
        return i < len(theirs) and theirs[i] <= v - last + near

    for j in range(1, pl.N - 1):
        if nu[j] - last <= above or not clash(nu[j]):
            continue
        if j in pl.printed or nu[j] in (nu[j - 1], nu[j + 1]):
            raise ValueError(f"entry {pl.first}: column {j} lies near a column of the other table")
        u = _unit(nu[j], L.NU_DIGITS)
        for d in (1, -1, 2, -2, 3, -3, 4, -4, 5, -5):
            v = _r6(nu[j] + d * u)
            if nu[j - 1] - v >= MIN_STEP and v - nu[j + 1] >= MIN_STEP and not clash(v):
                nu[j] = v
                break
        else:
            raise ValueError(f"entry {pl.first}: column {j} cannot leave the heights of the other table")
    return tuple(nu), tuple(s)


# Tables no column of which (frequency and cross section together) stands in another table.
OWN_COLUMNS = (92, 95)


def _own_columns(pl: Plan, table, others):
    """The table with each free column that another table also holds moved
    by one unit of its cross section's last digit."""
    taken = {col for t in others for col in zip(*t)}
    nu, s = list(table[0]), list(table[1])
    for j in range(1, pl.N - 1):
        if (nu[j], s[j]) in taken and s[j] > 0.0 and j not in pl.printed:
            u = _unit(s[j], L.SIGMA_DIGITS)
            s[j] = next(v for v in (_r3(s[j] + u), _r3(s[j] - u)) if (nu[j], v) not in taken)
    return tuple(nu), tuple(s)


def _orders(pl: Plan) -> list[list]:
    """Row 0 as stretches: strictly falling but at the doubled column and at
    the gap edges, where two neighbours share a frequency."""
    same = [pl.upper] + [z - 1 for z in pl.zeros] + [z + 1 for z in pl.zeros]
    out, first = [], 0
    for j in sorted(same):
        if j > first:
            out.append([first, j, "strictly_descending"])
        out.append([j, j + 1, "constant"])
        first = j + 1
    out.append([first, pl.N - 1, "strictly_descending"])
    return out


def _pins(k: int, cols: dict[int, tuple]) -> list[dict]:
    out = []
    for row in (0, 1):
        got = sorted((c, v[row]) for c, v in cols.items() if v[row] is not None)
        if got:
            out.append({"kind": "equal", "get": GETTER, "at": f"[{k}], {row}, [{', '.join(str(c) for c, _ in got)}]",
                        "value": [v for _, v in got]})
    return out


def _rule(kind: str, at: str, **kw) -> dict:
    return {"kind": kind, "get": GETTER, "at": at, **kw}


def _threshold_range(m: int, lo: float, hi: float) -> dict:
    """The last frequency between lo and hi times the threshold of level m."""
    t = L.threshold(m)
    return _rule("range", f"[{m}], 0, -1", min=lo * t, max=hi * t)


# The tables of the 89-105 layout (their catalogue, ladder, gap heights, mesh and thresholds).
LAYOUT_89_105 = (89, 90, 91, 92, 95, 96, 97, 98, 99, 100)
# The tables of the 8s and 7d terms.
TERMS_123_138 = {121: "8s 3Po", 124: "7d 3Do", 130: "8s 1Po", 131: "7d 1Fo", 134: "7d 3Po"}
# The tables whose junction starts the tail rule of the highest terms.
HIGHEST = (135, 139, 140, 141, 142, 143, 144, 145, 146, 148, 149, 150, 151, 152, 153)


def _layout_rules(pl: Plan) -> list[dict]:
    """The shared layout: the ladder between the tail and the first gap, the
    threshold mesh of the last segment, a segment step never below the
    smallest, the rise to the threshold column."""
    k, N = pl.first, pl.N
    nu, sigma = tables()[k]
    last = nu[-1]
    out = []
    # ladder: every column from the tail's end to the upper edge of the first
    # gap at its rung (118 ends below its threshold: its tail end stands off)
    bounds = []
    for c in range(pl.a, pl.upper + 1):
        n = (nu[c] - last - P.LADDER_BASE) / P.LADDER_STEP_89_105
        if k != 118 and (c > pl.a or abs(n - round(n)) * P.LADDER_STEP_89_105 < P.LADDER_TOLERANCE_89_105):
            h = L.ladder_height(round(n))
            bounds.append([c, last + h - P.LADDER_TOLERANCE_89_105, last + h + P.LADDER_TOLERANCE_89_105])
    if bounds:
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=bounds))
    mesh = {"D": P.MESH_D, "eps": P.MESH_EPSILON, "first": pl.zeros[-1] + 2}
    if pl.mesh:
        mesh["held"] = list(pl.mesh)
    out.append(_rule("threshold_mesh", f"[{k}]", **mesh))
    out.append(_rule("segment_steps", f"[{k}]", first=pl.zeros[0] + 2, min=MIN_STEP))
    out.append(_rule("order", f"[{k}], 1, :", span=[0, pl.a], value="strictly_ascending"))
    if pl.rising:
        r0 = N - pl.rising
        out.append(_rule("order", f"[{k}], 1, :", orders=[[r0 - 1, r0, "descending"],
                                                          [r0, N - 1, "strictly_ascending"]]))
    return out


def _tail_rules(k: int, a: int, first_units=None, last_units=None, ratios=None, product=None, spread=None):
    out = []
    if first_units is not None:
        out.append(_rule("tail", f"[{k}]", first=0, law="position", step=-P.TAIL_STEP, units=10 * first_units,
                         columns=list(range(1, a + 1))))
    if last_units is not None:
        out.append(_rule("tail", f"[{k}], :, {a}::-1", first=0, law="position", step=P.TAIL_STEP,
                         units=10 * last_units))
    if ratios is not None:
        out.append(_rule("range", f"[{k}], 0, :", span=[0, a], take="ratios", min=ratios[0], max=ratios[1]))
    if product is not None or spread is not None:
        kw = {"min": product[0], "max": product[-1]} if product else {}
        if spread is not None:
            kw["spread"] = spread
        out.append(_rule("product_range", f"[{k}]", span=[0, a], **kw))
    return out


def _part_rules(pl: Plan) -> list[dict]:
    k, N = pl.first, pl.N
    nu, sigma = tables()[k]
    out = []
    # the printed largest value of each segment, held there alone
    for x, c, _, lo, hi in pl.peaks:
        if lo is not None:
            out.append(_rule("range", f"[{k}], 1, {lo}:{hi + 1}", max=x,
                             max_at=[[j - lo] for j in pl.seg_tops[(lo, hi)]]))
    if pl.smallest_first:
        out.append(_rule("count", f"[{k}], 1, :", op="<", than=sigma[0], count=2 * pl.gaps))
    if pl.small_steps:
        out.append(_rule("segment_steps", f"[{k}]", first=pl.zeros[0] + 2, smallest=MIN_STEP,
                         smallest_at=sorted(pl.small_steps)))
    if k in (87, 89):
        row = P.TABLES_40_89[(k,)]
        out += _tail_rules(k, pl.a, first_units=2.5)
        out.append(_rule("product_range", f"[{k}]", span=[0, pl.a], varies=list(tail_bounds(pl)["varies"])))
        out.append(_rule("range", f"[{k}], 0, :", span=[0, pl.a], take="ratios",
                         min=P.TAIL_RATIO * (1 - 1e-5), max=P.TAIL_RATIO * (1 + 1e-5)))
        out.append(_rule("segment_steps", f"[{k}]", first=pl.a, distinct=True, relative=True,
                         sig=[6, None, row["median"], None]))
        out.append(_rule("segment_steps", f"[{k}]", first=pl.a, distinct=True, relative=True,
                         sig=[8, row["smallest"], None, None]))
        # the steps widen over the last ones, the last the widest ratio
        g = row["growing"]
        out.append(_rule("order", f"[{k}], 0, :", span=[N - g - 2, N - 1], take="steps",
                         orders=[[0, 1, "ascending"], [1, g, "strictly_descending"]]))
        out.append(_rule("segment_steps", f"[{k}]", first=pl.a, distinct=True, relative=True,
                         sig=[6, None, None, row["last_ratio"]]))
        out.append(_rule("segment_steps", f"[{k}]", first=N - 2, distinct=True, relative=True,
                         sig=[6, None, None, row["last_ratio"]]))
        at = sorted((x[2] for x in pl.peaks if x[3] is None), reverse=True)
        out.append(_rule("highest_peaks", f"[{k}]", n=3, separation=0.03, sig=6, values=at))
        brk = row["head_break"]
        out.append(_rule("range", f"[{k}], 0, :", span=[pl.zeros[0], pl.zeros[0] + 1], take="ratios",
                         min=1 / (brk + 5e-5), max=1 / (brk - 5e-5)))
        rungs = list(P.RUNGS) + [row["rung_after_twelve"]]
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[
            [N - 2 - i, nu[-1] + h - P.RUNG_TOLERANCE_85_89, nu[-1] + h + P.RUNG_TOLERANCE_85_89]
            for i, h in enumerate(rungs)]))
        lo, hi = row["above_half"]
        out.append(_rule("count", f"[{k}], 1, :", op=">", than=pl.largest[0] / 2, count=hi - lo + 1))
        for r in P.ROWS["85-89"][1][2:]:
            if int(r[0]) == k:
                pct = _f(r[4].rstrip(" %"))
                out.append(_threshold_range(k, 1 + (pct - 5e-4) / 100, 1 + (pct + 5e-4) / 100))
    if k in LAYOUT_89_105:
        out += _rules_89_105(pl, nu)
    if k in TERMS_123_138:
        out += _rules_123_138(pl, nu)
    if k in HIGHEST:
        out += _rules_132_157(pl, nu)
    return out


def _rules_89_105(pl: Plan, nu) -> list[dict]:
    k, N = pl.first, pl.N
    last = nu[-1]
    out = []
    ends = {m: e for e in P.TAILS_89_105 for m in e[0]}
    if k in ends:
        a, units, product = ends[k][1], ends[k][5], ends[k][8]
        anchor = units[1] if units else None
        bounds = tail_bounds(pl)
        out += _tail_rules(k, a, first_units=units[0] if anchor == "first" else None,
                           last_units=units[0] if anchor == "last" else P.TAIL_UNITS_89_105,
                           ratios=bounds["ratio"], product=bounds.get("product"), spread=bounds.get("spread"))
        if "inverse_cube" in bounds:
            out.append(_rule("tail", f"[{k}], :, {a}::-1", first=0, law="inverse_cube", step=P.TAIL_STEP,
                             value=bounds["inverse_cube"][0], digits=P.SIGMA_DIGITS, slack=1))
    if k in P.TAIL_SIGMA_STEP_6D:
        lo, hi = P.TAIL_SIGMA_STEP_6D[k]
        out.append(_rule("tail", f"[{k}], :, :{pl.a + 1}", first=0, law="factor", min=lo, max=hi))
        # ... the stated factors are the smallest and the largest, to three decimals
        out.append(_rule("extremes", f"[{k}], 1, :{pl.a + 1}", take="ratios", min=lo, max=hi, sig=4))
    if k in TAIL_RATIO_ENDS:
        lo, hi = TAIL_RATIO_ENDS[k]
        out.append(_rule("extremes", f"[{k}], 0, :{pl.a + 1}", take="ratios", min=lo, max=hi, sig=6))
    # gap heights above the threshold column, row by row of the printed ranges
    rows = P.ROWS["89-105 layout"][0][2:]
    if pl.gaps == P.SINGLET_GAPS:
        rows = [r for r in rows if r[0] != "–"]
    bounds = []
    for z, r in zip(pl.zeros, rows):
        for col, cell in ((z, r[2]), (z + 1, r[3])):
            lo, hi = (_f(x) for x in cell.split(" to "))
            bounds.append([col, last + lo - 5e10, last + hi + 5e10])
    out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=bounds))
    # the last step (where the printed last two columns give another, they stand)
    printed_step = [pl.printed.get(c, (None,))[0] for c in (N - 2, N - 1)]
    if None in printed_step or printed_step[0] - printed_step[1] in P.LAST_STEPS:
        out.append(_rule("steps", f"[{k}], 0, :", span=[N - 2, N - 1], values=[-x for x in P.LAST_STEPS]))
    if pl.gaps == P.TRIPLET_GAPS:
        # the whole last segment below the height D, its lower gap edge at these points
        lo, hi = (L.mesh_height(m) for m in P.TRIPLET_LAST_GAP_M)
        z = pl.zeros[-1] + 1
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[[z, last + lo - 1e10, last + hi + 1e10]]))
    for r in P.ROWS["89-105 layout"][2][2:]:
        m = int(r[0])
        if m in pl.members:
            if m in P.THRESHOLD_OFFSET:
                t = L.threshold(m)
                off = P.THRESHOLD_OFFSET[m]
                out.append(_rule("range", f"[{m}], 0, -1", min=t + 0.5 * off, max=t + 1.5 * off))
            else:
                pct = _f(r[3].rstrip(" %"))
                out.append(_threshold_range(m, 1 + (pct - 5e-3) / 100, 1 + (pct + 5e-3) / 100))
    counts = {89: "5d 3Po, 6p 1P1", 90: "5d 3Po, 6p 1P1", 92: "6p 3S1, 6p 3P", 95: "6p 3S1, 6p 3P"}
    if k in counts:
        row = next(r for r in P.ROWS[counts[k]][1][2:] if r[0] == "distinct frequencies")
        out.append(_rule("distinct", f"[{k}], 0, :", count=int(row[1 if k in (89, 92) else 2])))
    if k == 91:
        out.append(_rule("distinct", f"[{k}], 0, :", count=P.DISTINCT_FREQUENCIES_91))
    steps = next((P.STEPS_NEXT_TO_THRESHOLD[m] for m in pl.members if m in P.STEPS_NEXT_TO_THRESHOLD), None)
    if steps:
        (c0, _), (c1, _) = steps
        out.append(_rule("order", f"[{k}], 0, :", span=[c0, c1 + 1], take="steps", value="strictly_descending"))
    if k == HEIGHTS_APART[0]:
        above, near = P.HEIGHT_APART_6D
        out.append({"kind": "heights_apart", "get": GETTER, "tables": list(HEIGHTS_APART), "above": above,
                    "near": near})
    if k in (92, 95):
        # no column of these tables stands in any other table
        out.append({"kind": "own_columns", "get": GETTER, "entry": k,
                    "others": [q for q in sorted(set(tables()) - set(pl.members)) if q == _first(q)]})
    return out


def _first(k: int) -> int:
    return next(pl.first for pl in plans().values() if k in pl.members)


def _rules_123_138(pl: Plan, nu) -> list[dict]:
    k, N = pl.first, pl.N
    name = TERMS_123_138[k]
    out = _tail_rules(k, 77, first_units=2, ratios=tail_bounds(pl)["ratio"], spread=tail_bounds(pl)["spread"])
    widest = P.WIDEST_STEP_123_138[name]
    out.append(_rule("segment_steps", f"[{k}]", first=pl.zeros[0] + 2, min=P.STEP_MIN_123_138,
                     median=list(MEDIAN_ENDS_123_138.get(k, P.STEP_MEDIAN_123_138)),
                     widest_from=list(P.WIDEST_STEP_START_123_138),
                     sig=[len(repr(widest).split("e")[0].replace(".", "")), None, None, widest]))
    out.append(_rule("peak_bands", f"[{k}]", above=P.PEAK_LEVEL_123_138, bands=RESONANCE_BANDS,
                     max_run=P.PEAK_WIDTH_MAX_123_138))
    # The strong values stand in peaks in all four bands.
    out.append(_rule("band_reaches", f"[{k}]", above=P.PEAK_LEVEL_123_138, bands=RESONANCE_BANDS))
    last = nu[-1]
    lows = P.GAP_LOWER_EDGE_EV_123_138
    if pl.gaps == P.SINGLET_GAPS:
        lows = lows[:2] + lows[3:-1]
    bounds = []
    for g, (z, e) in enumerate(zip(pl.zeros, lows), 1):
        number = g if pl.gaps == P.TRIPLET_GAPS else g + (g > 2)
        tol = next(v for (a, b), v in P.GAP_LOWER_EDGE_TOLERANCE_123_138.items() if a <= number <= b)
        bounds.append([z + 1, last + (e - tol) / P.H, last + (e + tol) / P.H])
    out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=bounds))
    for r in P.ROWS["123-138"][1][2:]:
        m = int(r[0])
        if m in pl.members:
            gap_mev = _f(r[6])
            e = P.I - c_i.E_K[m]
            out.append(_rule("range", f"[{m}], 0, -1", min=(e + (gap_mev - 0.005) / 1000) / P.H,
                             max=(e + (gap_mev + 0.005) / 1000) / P.H))
    return out


def _rules_132_157(pl: Plan, nu) -> list[dict]:
    k, N = pl.first, pl.N
    a = pl.a
    out = [_rule("tail", f"[{k}], :, {a}::-1", first=0, law="position", step=P.TAIL_STEP,
                 tol=P.TAIL_TOLERANCE_132_157[0]),
           _rule("tail", f"[{k}], :, {a}::-1", first=0, law="product", step=P.TAIL_STEP,
                 tol=P.TAIL_TOLERANCE_132_157[1]),
           # "about 600": the printed neighbours of a dip may stand a little further apart
           _rule("segment_factor", f"[{k}]", max=max([P.NEIGHBOUR_FACTOR_132_157] + [
               max(before, after) / x for _, x, (before, after) in pl.spikes]))]
    # above the threshold in every table but 140's, by up to the printed factor
    hi = P.LAST_OVER_THRESHOLD_132_157[1]
    for m in pl.members:
        if m != 140:
            out.append(_threshold_range(m, 1.0, hi + 5e-5))
    nu_row, sigma_row = tables()[k]
    for v, x, (before, after) in pl.spikes:
        c = nu_row.index(v)
        out.append(_rule("equal", f"[{k}], 1, [{c - 1}, {c}, {c + 1}]", value=[before, x, after]))
        out.append(_rule("equal", f"[{k}], 0, {c}", value=v))
    if k == 144:
        f, step = P.ENTRY_144["last_step_over_previous"], P.ENTRY_144["last_step"]
        before = P.ENTRY_144["last_two"][0]
        out.append(_rule("column_bounds", "[144], 0, :", bounds=[
            [N - 3, before + step / (f + 5e-3), before + step / (f - 5e-3)]]))
    if pl.peak_factors:
        c = pl.largest[1]
        for cols, f in zip(([c - 1, c], [c + 1, c]), pl.peak_factors):
            digits = len(repr(f).replace(".", "").rstrip("0"))
            out.append(_rule("step_factor", f"[{k}], 1, :", cols=cols, sig=digits, min=f, max=f))
    if k == 140:
        out.append(_rule("count", "[140], 1, :", op="<", than=P.ENTRY_140["smallest"][0], count=2 * pl.gaps))
        e = P.ENTRY_140
        t = L.threshold(140)
        out += [_rule("range", "[140], 0, -1", min=t * (1 - e["below_threshold"] * 1.05),
                      max=t * (1 - e["below_threshold"] * 0.95)),
                _rule("range", "[140], 0, :-1", min=t)]
    return out


def _list_rules() -> list[dict]:
    """Rules that compare the tables of these entries."""
    return []


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    tables()  # the plans settle the columns they leave free while the tables are built
    out = []
    lo_first, hi_first = P.FIRST_FREQUENCY_OTHERS
    for pl in plans().values():
        k, N = pl.first, pl.N
        at0, at1 = f"[{k}], 0, :", f"[{k}], 1, :"
        zeros = sorted(z + d for z in pl.zeros for d in (0, 1))
        out += [
            {"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, N]},
            {"kind": "order", "get": GETTER, "at": at0, "orders": _orders(pl)},
            {"kind": "sig_digits", "get": GETTER, "at": at0, "max": P.FREQUENCY_DIGITS},
            {"kind": "sig_digits", "get": GETTER, "at": at1, "max": P.SIGMA_DIGITS},
            {"kind": "range", "get": GETTER, "at": f"[{k}], 0, 0", "min": lo_first, "max": hi_first},
            {"kind": "range", "get": GETTER, "at": at1, "min": 0.0},
            {"kind": "count", "get": GETTER, "at": at1, "op": "==", "than": 0.0, "count": 2 * pl.gaps},
            {"kind": "equal", "get": GETTER, "at": f"[{k}], 1, {zeros}", "value": [0.0] * len(zeros)},
            # the upper edge of the first gap stands twice in both rows
            {"kind": "runs", "get": GETTER, "at": f"[{k}], 1, {pl.upper}:{pl.upper + 2}", "lengths": {2: 1}},
        ]
        out += _pins(k, pl.printed)
        # the lower gap edges at the fixed total energies, for every member level
        out.append(_rule("column_bounds", f"[{k}], 0, :", bounds=[
            [z + 1, lo, hi] for z, (lo, hi) in zip(pl.zeros, L.lower_edge_intervals(pl.members))]))
        if pl.printed_largest is not None:
            s_top, c_top, nu_top = pl.largest
            out += [{"kind": "range", "get": GETTER, "at": at1, "max": s_top, "max_at": [[c_top]]},
                    {"kind": "equal", "get": GETTER, "at": f"[{k}], :, {c_top}", "value": [nu_top, s_top]}]
        # the last frequency near the threshold of every level holding the table
        ratio = P.LAST_OVER_THRESHOLD_EXCEPT.get(k, (None, None))[1]
        for m in pl.members:
            t = L.threshold(m)
            lo, hi = (ratio * 0.99, ratio * 1.01) if ratio else P.LAST_OVER_THRESHOLD
            out.append({"kind": "range", "get": GETTER, "at": f"[{m}], 0, -1", "min": lo * t, "max": hi * t})
        out += _layout_rules(pl) + _part_rules(pl)
    out += _list_rules()
    groups = [pl.members for pl in plans().values() if len(pl.members) > 1]
    out.append({"kind": "table_groups", "get": GETTER, "tables": sorted(tables()), "groups": groups, "rows": True})
    return out
