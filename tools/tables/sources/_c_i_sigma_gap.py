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
  effective quantum number of the outer electron.
Printed columns are kept as printed (tables/printed/c_i_sigma_vs_nu_K.py):
first, last, tail, doubled and gap columns, segment ends, the largest
cross sections and the threshold runs. The unprinted values are modelled: the
frequencies inside a segment on a fine mesh, denser around the resonances,
and the cross section as a background that rises towards the threshold as a
power of the frequency, times narrow autoionizing resonances (Lorentz
profiles) whose strongest members stand near 3.38e15, 2.96e15 and 2.28e15
s-1 (photoexcitation of the 2p electron of the C II core). Entries 103, 106,
107, 108, 109, 111-120, 122 and 127 have no printed column beyond their
catalogue row; their gap edges are placed inside the total-energy windows
of every level that holds the table, and entry 114, whose tail ends high on
the ladder, takes every rung below it, so that its first zero column is 80.
Entry 100 holds the 7s 3Po table of 102 and 104, entry 121 the 8s 3Po table
of 123 and 126.
"""
from __future__ import annotations

import bisect
import functools
import math
import re

from tables import rng, shapes
from tables.printed import c_i_sigma_vs_nu_K as P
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
        self.largest = None                  # (sigma, column or None, nu or None)
        self.peaks: list[tuple] = []         # further printed peaks (sigma, column or None, nu)
        self.smallest_first = True           # column 0 holds the smallest non-zero cross section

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
            self.pin(zero - 1, nu_a, s_a)
            self.pin(zero, nu_a, 0.0)
            self.pin(zero + 1, nu_b, 0.0)
            self.pin(zero + 2, nu_b, s_b)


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
        m = re.match(r"(\S+) \((\d+)", r[5])
        if m and b - a > 1:
            top = int(m[2])
            plan.pin(top, None, _f(m[1]))
            plan.peaks.append((_f(m[1]), top, None, a, b))


def _ladder_plan(plan: Plan, a: int, rungs: list[int]):
    """Tail to column a, then the columns at the rungs `rungs` (the last the
    upper edge of the first gap)."""
    plan.a = a
    for i, n in enumerate(rungs):
        plan.ladder[a + 1 + i] = n
    plan.upper = a + len(rungs)
    plan.zeros[0] = plan.upper + 2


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
    # Entries without a Part of their own: the tail's last column on the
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
    part = P.ROWS["5d 3Po, 6p 1P1"]
    _segment_map(out[89], part[2][2:])
    _segment_map(out[90], part[3][2:])
    _telling(out[89], part[4][2:])
    _telling(out[90], part[5][2:])
    for r in part[6][2:]:
        for k, i in ((89, 1), (90, 4)):
            if r[i] != "–":
                out[k].pin(int(r[i]), _f(r[i + 1]), _f(r[i + 2]))
    # 6p 3D.
    part = P.ROWS["6p 3D"]
    _segment_map(out[91], part[1][2:])
    _telling(out[91], part[2][2:])
    _telling(out[91], part[3][2:])
    # 6p 3S1 and 6p 3P.
    part = P.ROWS["6p 3S1, 6p 3P"]
    _segment_map(out[92], part[2][2:])
    _segment_map(out[95], part[3][2:])
    for r in part[4][2:]:
        out[int(r[0])].pin(int(r[1]), _f(r[2]), _f(r[3]))
    _telling(out[92], part[5][2:])
    _telling(out[95], part[6][2:])
    for r in part[7][2:]:
        for k, i in ((92, 1), (95, 4)):
            if r[i] != "–":
                out[k].pin(int(r[i]), _f(r[i + 1]), _f(r[i + 2]))
    out[92].smallest_first = False
    # 6p 1D2 and 6p 1S0.
    part = P.ROWS["6p 1D2, 6p 1S0"]
    for t, k in ((1, 96), (3, 97)):
        for g, r in enumerate(part[t][2:]):
            out[k].gap(g, int(r[1].split(",")[0]), _f(r[2]), _f(r[3]))
    _telling(out[96], part[2][2:])
    _telling(out[97], part[4][2:])
    for r in part[5][2:]:
        out[int(r[0])].mesh = [int(x) for x in r[2].split(",")]
    # 6d 1Do2 and 6d 3Fo.
    part = P.ROWS["6d 1Do2, 6d 3Fo"]
    for t, k in ((3, 98), (4, 99)):
        for g, r in enumerate(part[t][2:]):
            out[k].gap(g, int(r[1].split(",")[0]), _f(r[2]), _f(r[3]), _f(r[4]), _f(r[5]))
    for r in part[5][2:]:
        heights = re.findall(r"[\d.]+e\d+|0\.0", r[0])
        for k, i, h in ((98, 1, heights[0]), (99, 2, heights[-1])):
            if r[i] != "–":
                out[k].pin(int(r[i]), _r6(CATALOGUE[k][3] + _f(h)), None)
    _telling(out[98], part[6][2:])
    _telling(out[99], part[7][2:])
    # 7s 3Po.
    part = P.ROWS["7s 3Po"]
    pl = out[104]
    g = 0
    for r in part[1][2:]:
        a, b = _cols(r[0].replace("-", "–"))
        if r[1].startswith("gap"):
            pl.gap(g, a, _f(r[3]), _f(r[4]))
            g += 1
        else:
            pl.pin(a, _f(r[3]), None)
            pl.pin(b, _f(r[4]), None)
    for r in part[2][2:]:
        for cell in r[1:]:
            c, s = cell.split(": ")
            pl.pin(int(c), None, _f(s))
    _telling(pl, part[3][2:])
    # 8s, 7d terms (123-138).
    part = P.ROWS["123-138"]
    names = part[2][1][1:]
    first = {"8s 3Po (123, 126)": 123, "7d 3Do (124, 128, 129)": 124, "8s 1Po (130)": 130, "7d 1Fo (131)": 131,
             "7d 3Po (134, 137, 138)": 134}
    for i, name in enumerate(names, 1):
        pl = out[first[name]]
        for r in part[2][2:]:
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
        for r in part[3][2:]:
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
    out[144].pin(-2, P.ENTRY_144["last_two"][0], P.ENTRY_144["last_sigmas"][0])
    for c, nu in P.ENTRY_152_AROUND_759:
        out[152].pin(c, nu, None)
    for entries, a, nu0, nu_a, _, _, s0, s_a, _ in P.TAILS_89_105:
        out[entries[0]].pin(0, nu0, s0)
        out[entries[0]].pin(a, nu_a, s_a)
    # The threshold mesh points held next to the threshold column; entry
    # 87 holds the twelve rungs above its last column and the point after.
    for k, held in P.MESH_HELD.items():
        out[k].mesh = list(held)
    out[87].mesh = list(range(len(P.RUNGS) + 2))
    # Every other table: the tail to column 77, the upper edge of the first gap.
    for pl in out.values():
        if pl.a is None:
            _ladder_plan(pl, 77, [])
        pl.printed = {c: tuple(v) for c, v in pl.pins.items()}
        pl.printed_largest = pl.largest
    return {k: pl for k, pl in out.items() if k == pl.first}


# ------------------------------------------------------------------ building
def _interval(cands):
    """The middle of the common part of the intervals, dropping the later ones
    while they leave none (the printed values then stand on their own)."""
    while cands:
        lo, hi = max(c[0] for c in cands), min(c[1] for c in cands)
        if lo <= hi:
            return 0.5 * (lo + hi)
        cands = cands[:-1]
    return None


def _tail(pl: Plan, nu, s, r):
    """Columns 0 to a: frequencies rounded from one exact end frequency on
    the e^0.02 grid, cross sections rounded from one sigma nu^3 (where the
    printed columns admit one; a printed column off it stands as printed)."""
    a = pl.a
    order = [a, 0] + list(range(1, a))
    cands = []
    for j in order:
        v = pl.pins.get(j, [None])[0]
        if v is not None:
            f = math.exp(P.TAIL_STEP * (a - j))
            u = _unit(v, L.NU_DIGITS) * 0.4999
            cands.append(((v - u) / f, (v + u) / f))
    base = _interval(cands)
    for j in range(a + 1):
        nu[j] = _r6(base * math.exp(P.TAIL_STEP * (a - j)))
    cands = []
    for j in order:
        v = pl.pins.get(j, [None, None])[1]
        if v is not None:
            u = _unit(v, L.SIGMA_DIGITS) * 0.4999
            cands.append(((v - u) * nu[j] ** 3, (v + u) * nu[j] ** 3))
    prod = _interval(cands)
    if prod is None:
        # No printed tail cross section: the tail's end near 1e-19 cm2.
        prod = math.exp(r.uniform(math.log(2e-20), math.log(1.5e-19))) * nu[a] ** 3
    for j in range(a + 1):
        s[j] = _r3(prod / nu[j] ** 3)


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
    """Zero columns of the gaps that no Part places: segment lengths in the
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
    """Gap edges of a table that no Part gives: lower edges inside the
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


def _fill_nu(hi: float, lo: float, n: int, r) -> list[float]:
    """n frequencies strictly between hi and lo (descending), on the six-digit
    lattice: log-spaced steps with a spread, finer in clusters."""
    if n <= 0:
        return []
    w = [r.uniform(0.25, 1.75) for _ in range(n + 1)]
    # clusters of fine steps around resonances
    for _ in range(max(1, n // 25)):
        c = r.randrange(n + 1)
        for d in range(-3, 4):
            if 0 <= c + d <= n:
                w[c + d] *= 0.15 + 0.1 * abs(d)
    total = math.log(hi / lo)
    acc, out = 0.0, []
    scale = total / sum(w)
    for x in w[:-1]:
        acc += x * scale
        out.append(_r6(hi * math.exp(-acc)))
    # repair: strictly between hi and lo, strictly descending on the lattice
    for i in range(n):
        top = hi if i == 0 else out[i - 1]
        if out[i] >= top:
            out[i] = _r6(top - _unit(top, L.NU_DIGITS))
    for i in range(n - 1, -1, -1):
        bottom = lo if i == n - 1 else out[i + 1]
        if out[i] <= bottom:
            out[i] = _r6(bottom + _unit(bottom, L.NU_DIGITS))
    seq = [hi] + out + [lo]
    if any(b >= a for a, b in zip(seq, seq[1:])):
        raise ValueError(f"no room for {n} frequencies between {hi} and {lo}")
    return out


def _mesh_columns(pl: Plan, seg: tuple[int, int], r) -> dict[int, float]:
    """Frequencies of the last segment's columns on the threshold mesh: the
    printed points kept, the others drawn among the points between them."""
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
    elif pl.mesh and pl.first in (96, 97):
        first = min(fixed)
    else:
        count = max(N - min(fixed) + 4, round((N - lo_col) * r.uniform(0.3, 0.45)))
        first = N - count
        if first not in fixed:
            fixed[first] = max(fixed.values()) + count - len(fixed) + r.randrange(40, 120)
    cols = sorted(c for c in fixed if c >= first)
    for ca, cb in zip(cols, cols[1:]):
        n = cb - ca - 1
        if n:
            pool = range(fixed[cb] + 1, fixed[ca])
            if len(pool) < n:
                raise ValueError(f"entry {pl.first}: no room on the mesh between columns {ca} and {cb}")
            for c, m in zip(range(ca + 1, cb), sorted(r.sample(pool, n), reverse=True)):
                fixed[c] = m
    out = {c: _r6(last + L.mesh_height(m)) for c, m in fixed.items() if c >= first}
    if not pl.mesh_all and first - 1 not in pl.pins:
        # the column above the mesh stands at or above the height D
        out[first - 1] = _r6(last + P.MESH_D * r.uniform(1.002, 1.02))
    return out


def _background(nu_hi, s_hi, nu_lo, s_lo):
    p = math.log(s_lo / s_hi) / math.log(nu_hi / nu_lo)
    return lambda v: s_hi * (nu_hi / v) ** p


def build(pl: Plan) -> tuple[tuple[float, ...], tuple[float, ...]]:
    r = rng.stream(f"{NAME}[{pl.first}]")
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
    for sigma, c, v, *_ in pl.peaks:
        if c is None:
            _place(nu, v)
    # free frequencies
    known = [c for c in range(N) if nu[c] is not None]
    for c0, c1 in zip(known, known[1:]):
        if c1 > c0 + 1:
            nu[c0 + 1:c1] = _fill_nu(nu[c0], nu[c1], c1 - c0 - 1, r)
    _cross_sections(pl, nu, s, segs, r)
    return tuple(float(v) for v in nu), tuple(float(v) for v in s)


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


def _cross_sections(pl: Plan, nu, s, segs, r):
    """Background through the known cross sections of each segment, times
    narrow resonances; the printed values kept."""
    N = pl.N
    s0 = s[0]
    top = pl.largest
    s_top, c_top = top[0], top[1]
    s[c_top] = s_top
    if nu[c_top] is None or nu[c_top] != top[2]:
        raise ValueError(f"entry {pl.first}: largest value off its frequency")
    ceiling = s_top * 0.6
    floor = s0 * 1.3 if pl.smallest_first else 1e-22
    bounds = [(0, pl.upper + 1)] + segs
    for lo, hi in bounds[1:]:
        anchors = [c for c in range(lo, hi + 1) if s[c] is not None]
        if lo not in anchors or hi not in anchors:
            # segment ends: the background of the whole table
            bg = _background(nu[pl.upper], s[pl.upper], nu[N - 1], s[N - 1])
            for c in (lo, hi):
                if s[c] is None:
                    s[c] = _r3(bg(nu[c]) * math.exp(r.uniform(-0.3, 0.3)))
            anchors = [c for c in range(lo, hi + 1) if s[c] is not None]
        smooth = set(range(hi - 30, hi + 1)) if hi == N - 1 else set()
        for c0, c1 in zip(anchors, anchors[1:]):
            if c1 == c0 + 1:
                continue
            a0, a1 = s[c0] if s[c0] < s_top else s_top * 0.3, s[c1] if s[c1] < s_top else s_top * 0.3
            f = _background(nu[c0], a0, nu[c1], a1)
            n = c1 - c0 - 1
            res = [1.0] * n
            for _ in range(max(1, n // 12)):
                i = r.randrange(n)
                amp = math.exp(r.uniform(0.0, math.log(40.0)))
                width = r.uniform(0.6, 2.5)
                for d in range(-8, 9):
                    if 0 <= i + d < n:
                        res[i + d] *= 1.0 + amp / (1.0 + (d / width) ** 2)
            for i, c in enumerate(range(c0 + 1, c1)):
                if s[c] is not None:
                    continue
                v = f(nu[c]) * (1.0 if c in smooth else res[i] * math.exp(r.uniform(-0.08, 0.08)))
                s[c] = _r3(min(max(v, floor), ceiling))
    # the last segment rises smoothly to the threshold
    lo, hi = segs[-1]
    for c in range(N - 2, max(lo, N - 30) - 1, -1):
        if s[c] >= s[c + 1] and c not in pl.pins:
            s[c] = _r3(s[c + 1] * 0.93)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for pl in plans().values():
        table = build(pl)
        out.update({m: table for m in pl.members})
    return dict(sorted(out.items()))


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
        for z, (lo, hi) in zip(pl.zeros, L.lower_edge_intervals(pl.members)):
            out.append({"kind": "range", "get": GETTER, "at": f"[{k}], 0, {z + 1}", "min": lo, "max": hi})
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
    groups = [pl.members for pl in plans().values() if len(pl.members) > 1]
    out.append({"kind": "table_groups", "get": GETTER, "tables": sorted(tables()), "groups": groups, "rows": True})
    return out
