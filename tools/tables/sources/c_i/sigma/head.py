"""C I photoionization cross sections: the tables of entries 0 to 38.

Builds the tables of these entries and states their rules; the record
`sources/c_i/sigma_vs_nu_K.py` gathers them with the other families into the getter.

Transcribed (tables/sources/c_i/printed/sigma_vs_nu_K.py): the catalogue row of
every table (N, first and last frequency, last cross section), the quoted
columns of the ground term (the head, the repeated column, the shared
frequency at the K edge, the last six columns, the largest value), the ends
of entry 5, and for entries 12 to 38 the tail ends, the steps after the
tail, the largest cross sections with their columns and neighbours, the
last three columns, the widest steps, the closest pairs and the other
particular columns.

Modelled: each table is a photoionization continuum with autoionizing
resonances on it, from a high-frequency tail down to its threshold.
- Tail: columns 0 to a on the grid nu_a e^(0.02 (a - j)) with the Kramers
  law sigma_a (nu_a / nu_j)^3 (`layout.tail`; for entries 27 to 38 the
  grid runs log-linearly between the printed columns 0 and 77, so that
  both anchor it; for the tables known from their catalogue rows only, a
  = 77 below the first column). The ground term instead starts on a coarse
  grid of ratio 1.1809 towards its K edge at 7.3e16 s-1, the K-shell
  cross section rising as a power law to a repeated column and falling
  to the edge, where it drops at one frequency onto the L-shell continuum
  (sparse up to 1e16 s-1, without resonances).
The background, the resonances and the grid below the tail are the row
model of `sources/c_i/sigma/head_model.py`, which fills what each plan leaves free.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import head_model as model
from tables.sources.c_i.sigma import layout as L
from tables.sources.c_i import ion as c_i

NAME = "c_i.sigma_vs_nu_K.head"
GETTER = f"{c_i.GET}.sigma_vs_nu_K"
ENTRIES: tuple[int, ...] = tuple(range(0, 39))
STRONG = model.STRONG  # cm2: the peaks counted apart
EDGE = model.EDGE  # s-1: the counts of columns below this frequency
r3, r6 = model.r3, model.r6

CATALOGUE = {row[0][0]: row for row in P.CATALOGUE if row[0][0] in ENTRIES}
GROUND = 0  # the ground term's first entry (the terms stand in energy order)


def _cells(text: str) -> list[float]:
    return [float(x) for x in text.replace(";", " ").split()]


# ----------------------------------------------------------------- the plans
class Plan:
    """What the printed values fix of one table and what the model adds."""

    def __init__(self, first: int):
        row = CATALOGUE[first]
        self.first, self.members, self.N = first, row[0], row[1]
        self.nu_first, self.nu_last, self.sigma_last = row[2], row[3], row[4]
        self.head: list[tuple[float, float]] = []  # columns 0 .. h - 1, fixed
        self.nu: dict[int, float] = {}             # pinned frequencies
        self.links: dict[int, tuple[float, int]] = {}  # nu_c / nu_(c+1) = ratio to digits
        self.keys: dict[int, tuple[float, str]] = {}   # pinned cross sections: value, type
        self.sparse = 20          # steps in the sparse end
        self.below: int | None = None  # columns below EDGE
        self.closest = 3e10       # the closest neighbours
        self.closest_at: int | None = None  # its printed column, else placed
        self.peaks = max(40, self.N // 10)   # local maxima
        self.strong = 3           # of them at or above STRONG
        self.largest: tuple[int, float] | None = None
        self.rise: int | None = None  # strictly rising steps at the end
        self.profile = 1.5        # growth of the sparse steps towards the end
        self.start_ratio = 1.012  # the first step of the sparse end
        self.coarse = math.inf    # a smooth continuum above this frequency
        self.floor = 0.0          # every value above column 0's

    def pin(self, c: int, nu: float | None = None, sigma: float | None = None, kind: str | None = None):
        c %= self.N
        if nu is not None:
            self.nu[c] = nu
        if sigma is not None:
            self.keys[c] = (sigma, kind)


def _last_three(p: Plan, cells: str, kinds: str):
    v = _cells(cells.replace("/", " "))
    for i, k in enumerate(kinds):
        p.pin(p.N - 3 + i, v[2 * i], v[2 * i + 1], k)


def _tail_plan(p: Plan, a: int, nu_a: float, sigma_a: float, nu0: float, sigma0: float | None = None,
               between: bool = False):
    """The tail of columns 0 to a; `between`: its frequencies log-linear
    between the printed first column and column a (a grid whose ratio
    differs from e^0.02 by the rounding of the two ends), so that both ends
    can anchor it."""
    if between:
        nu = [r6(pi.between(nu0, nu_a, j, a, weighted=True)) for j in range(a)] + [nu_a]
        sigma = [r3(pi.kramers(sigma_a, nu_a, v)) for v in nu[:-1]] + [sigma_a]
    else:
        nu, sigma = L.tail(nu_a, sigma_a, a)
    nu[0] = nu0
    if sigma0 is not None:
        sigma[0] = sigma0
    p.head = list(zip(nu, sigma))
    p.floor = sigma[0]


def _post_tail(p: Plan, steps: list[float]):
    nu = p.head[-1][0]
    for s in steps:
        nu = r6(nu - s)
        p.head.append((nu, None))


def _steps_text(text: str) -> list[float]:
    out = []
    for part in text.replace(", then dense", "").split(", "):
        if part.startswith("five steps of "):
            out += [float(part.split()[-1])] * 5
        else:
            out.append(float(part))
    return out


# The printed rows, by entry: those with a tail end and telling columns (a
# level whose row reads "as term ..." holds another row's table), every row
# of them (levels included), and the rows of the tables printed by columns.
TAIL_ROWS = {int(r[0]): r for r in P.ROWS["14-26"][0][2:] if not r[3].startswith("as term ")}
TELLING = {int(r[0].split(",")[0]): r for r in P.ROWS["14-26"][1][2:]}
MEMBER_ROWS = {int(r[0]): r for r in P.ROWS["14-26"][0][2:]}
COLUMN_ROWS = {int(r[0]): r for r in P.ROWS["27-40"][0][2:]}

# Directions of the pinned cross sections of entries 12 to 26 (P peak,
# V valley, U on a rise, D on a fall; the last column U or D), read from the
# printed neighbours.
LAST_KINDS = {14: "UUU", 15: "UUU", 16: "PVU", 19: "UPD", 20: "UPD", 21: "UUU", 22: "UUU", 23: "UUU",
              26: "UUU"}
# Steps of the sparse end, enough to hold the widest step, the columns below
# 1.3e15 s-1 and the rising last columns.
SPARSE_STEPS = {14: 18, 15: 16, 16: 16, 19: 20, 20: 12, 21: 29, 22: 22, 23: 34, 26: 16}


def _plan_from_row(k: int) -> Plan:
    """The table of entry k from its printed row and telling columns."""
    p = Plan(_first_of(k))
    row, tell = TAIL_ROWS[k], TELLING[k]
    nu0, s0 = _cells(row[3])
    a_text = row[4].split("; ")
    a, nu_a, s_a = int(a_text[0][4:]), float(a_text[1]), float(a_text[2])
    _tail_plan(p, a, nu_a, s_a, nu0, s0)
    _post_tail(p, _steps_text(tell[1]))
    s_max, rest = row[5].split(" (")
    nu_max, col = rest.rstrip(")").split("; ")
    p.largest = (int(col), float(s_max))
    p.pin(int(col), float(nu_max), float(s_max), "P")
    peaks, strong = tell[2].split(" (")
    p.peaks, p.strong = int(peaks), int(strong.rstrip(")"))
    ratio, cols = tell[3].split(" (")
    c0 = int(cols.split(",")[0])
    p.links[c0] = (float(ratio), len(ratio.replace(".", "")))
    _last_three(p, tell[4], LAST_KINDS[k])
    p.sparse = SPARSE_STEPS[k]
    for c, (nu, s) in _by_group(P.COLUMNS_14_26, k, {}).items():
        if c < len(p.head):
            assert p.head[c][0] == nu
            p.head[c] = (nu, s)
            continue
        p.nu[c] = nu
        if s is not None:
            p.keys[c] = (s, None)
    p.closest = _by_group(P.CLOSEST_STEP_14_26, k, P.CLOSEST_STEP_14_26[None])
    p.below = _by_group(P.BELOW_1_3E15, k)
    p.rise = _by_group(P.RISING_LAST_STEPS_14_26, k)
    return p


def _plan_from_columns(first: int) -> Plan:
    """The table of `first` from its printed columns 0 to 2, 77 and the last."""
    p = Plan(first)
    group = next(g for g in P.COLUMNS_27_40 if first in g)
    cols = P.COLUMNS_27_40[group]
    a = P.TAIL_LAST_27_40[None]
    _tail_plan(p, a, *cols[a], *cols[0], between=True)
    for c in (1, 2):
        p.head[c] = cols[c]
    if 78 in cols:
        p.head.append(cols[78])
    else:
        _post_tail(p, [P.LADDER_STEP_89_105])
    for c, (nu, s) in cols.items():
        if c > len(p.head) - 1:
            p.pin(c, nu, s, "U")
    for c, nu in P.FREQUENCY_AT_27_40.get(group, {}).items():
        p.pin(c, nu)
    s_max, col, nu_max = COLUMN_ROWS[first][7].split(", ")
    c = int(col.split()[1])
    p.largest = (c, float(s_max))
    p.pin(c, float(nu_max), float(s_max), "P")
    for cc, s in P.SIGMA_AT_27_40.get(group, {}).items():
        p.pin(cc, sigma=s, kind="U" if cc < c else "D")
    r = rng.stream(f"{NAME}.plan[{first}]")
    p.peaks = p.N // 9 + r.randrange(-10, 10)
    p.strong = 2 + r.randrange(4)
    p.rise = 8 + r.randrange(12)
    p.sparse = 16 + r.randrange(12)
    return p


# The tables known from their catalogue rows only: (the tail end's cross
# section as a share of the last column's, the peaks at or above 1e-16 cm2).
OWN = {3: (0.35, 2), 4: (0.3, 1), 6: (0.2, 0), 9: (0.3, 1), 10: (0.5, 1), 11: (0.25, 2)}
# Those whose first column is printed with its cross section: (the column,
# the peaks, the strong peaks, the steps of the sparse end).
OWN_FIRST = {5: (P.ENTRY_5_ENDS[0], 6, 0, 10)}


def _plan_own(first: int) -> Plan:
    """A table known from its catalogue row (and its printed first column,
    where `OWN_FIRST` holds it): the tail of 77 steps below the first column,
    the rest drawn."""
    p = Plan(first)
    r = rng.stream(f"{NAME}.plan[{first}]")
    a = 77
    nu_a = r6(pi.ladder(p.nu_first, -a, P.TAIL_STEP))
    if first in OWN_FIRST:
        (nu0, s0), p.peaks, p.strong, p.sparse = OWN_FIRST[first]
        s_a = r3(pi.kramers(s0, nu0, nu_a))
        _tail_plan(p, a, nu_a, s_a, nu0, s0)
    else:
        share, strong = OWN[first]
        s_a = r3(p.sigma_last * share * r.uniform(0.8, 1.25))
        _tail_plan(p, a, nu_a, s_a, p.nu_first)
        p.peaks, p.strong = int(p.N / r.uniform(8.0, 11.0)), strong
        p.sparse = 14 + r.randrange(10)
    p.pin(-1, p.nu_last, p.sigma_last, "U")
    p.rise = 4 + r.randrange(6)
    p.closest_at = -1
    return p


# The ground table's model: the shrink per column of the log ratios above the
# K edge, the columns between its largest resonance and its printed last
# columns, its peaks (none at or above 1e-16 cm2), and the frequency above
# which its continuum is smooth and sparse (s-1).
GROUND_MODEL = {"ratio_shrink": 0.12, "largest_before_tail": 58, "peaks": 52, "coarse_above": 1.0e16}


def _plan_ground() -> Plan:
    """The ground table: its printed head down to the K edge, the K-shell
    rise to the repeated column and the fall onto the L-shell continuum at
    the shared frequency, then its printed last columns and largest value."""
    p = Plan(GROUND)
    head = list(P.GROUND_HEAD)
    (c12, c13), col = P.GROUND_REPEATED
    (c21, c22), nu_edge, (s_above, s_below) = P.GROUND_SHARED_FREQUENCY
    # Above the K edge: ratios shrinking from the head's towards the edge,
    # the cross section a power law up to the repeated column.
    nu5, s5 = head[-1]
    span = math.log(nu5 / col[0])
    w = [1.0 - GROUND_MODEL["ratio_shrink"] * j for j in range(c12 - len(head) + 1)]
    x = 0.0
    for wj in w[:-1]:
        x += span * wj / sum(w)
        head.append((r6(nu5 * math.exp(-x)), None))
    head += [col, col]
    power = math.log(col[1] / s5) / span
    head = [(nu, s if s is not None else r3(pi.background(nu, nu5, s5, power))) for nu, s in head]
    # The K-edge resonance falls to the edge (geometrically per column, the
    # form of `between`), where the cross section drops.
    n = c21 - c13
    for j in range(1, n):
        nu = r6(col[0] - (col[0] - nu_edge) * j / n)
        head.append((nu, r3(pi.between(col[1], s_above, j, n))))
    head += [(nu_edge, s_above), (nu_edge, s_below)]
    p.head = head
    p.floor = head[0][1]
    last = P.GROUND_TAIL
    for i, (nu, s) in enumerate(last):
        p.pin(p.N - len(last) + i, nu, s, "DDDDVU"[i])
    s_max, nu_max = P.GROUND_LARGEST
    # The largest resonance, near 3.9e15 s-1, some sixty columns before the end.
    c = p.N - len(last) - GROUND_MODEL["largest_before_tail"]
    p.largest = (c, s_max)
    p.pin(c, nu_max, s_max, "P")
    p.peaks, p.strong, p.sparse, p.rise = GROUND_MODEL["peaks"], 0, len(last) - 1, None
    p.coarse = GROUND_MODEL["coarse_above"]
    p.closest_at = -1
    return p


def _recentre_tail(p: Plan, lo: int, hi: int):
    """Where printed tail columns sit high on the Kramers law, raise the
    lowest of the free columns lo to hi - 1 by one unit of the third digit
    (still within one unit of the law) until sigma nu^3 of every tail column
    lies within half a per cent of its mean."""
    nu = [c[0] for c in p.head[:hi + 1]]
    t = [c[1] for c in p.head[:hi + 1]]
    law = t[hi] * nu[hi] ** 3
    for _ in range(hi):
        prod = [a * b ** 3 for a, b in zip(t, nu)]
        mean = sum(prod) / len(prod)
        if max(abs(x / mean - 1.0) for x in prod) <= P.TAIL_SIGMA_NU3_SPREAD_14_26:
            p.head[:hi + 1] = list(zip(nu, t))
            return
        free = []
        for c in range(lo, hi):
            want = pi.kramers_product(law, nu[c])
            up = r3(t[c] + pi.digit_unit(t[c], 3))
            if up - want <= pi.digit_unit(want, 3) * (1 + 1e-9) and up < t[c + 1]:
                free.append((prod[c], c, up))
        if not free:
            break
        _, c, up = min(free)
        t[c] = up
    raise ValueError(f"table {p.first}: no tail within the spread of its mean")


# Which tables follow which plan, by first entry: the ground table apart;
# those known from their catalogue rows (`OWN`, `OWN_FIRST`); those of the
# printed rows with tail ends and telling columns (planned from the entry
# that the row names); those of the printed columns 0 to 2, 77 and the last.
ROW_ENTRIES = tuple(TAIL_ROWS)
# The abrupt changes at printed close pairs: a peak falling onto the lower
# column, of this kind (a valley where it lies below the continuum).
CLOSE_PAIRS = {12: "D", 16: "V"}
# Tables whose largest value stands alone between printed cross sections,
# and the run of columns all above 1e-16 cm2 on either side of it: (first,
# last column) and the values modelled at its ends and in its middle.
LARGEST_BESIDE = {19: P.LARGEST_NEIGHBOURS_19}
STRONG_RUNS = {19: (P.ABOVE_1E16_19, (1.05e-16, 1.9e-16, 1.08e-16))}
# The kind of the one particular column printed for a table: the resonances
# near the end of 3s 3Po and 4s 3Po, the valley from which the 3d 1D table
# rises to its end with nearly equal steps.
PARTICULAR_KINDS = {21: "P", 23: "P", 22: "V"}
# The growth of the sparse steps towards the end, where not the default.
PROFILES = {22: 0.1}
# The factors that the last rising steps divide the frequency by: the first
# of them takes the smaller factor, the printed widest step the larger.
LAST_STEP_FACTORS = {22: P.LAST_STEP_FACTORS_22}
# A table planned from its row that also meets the rules of the tables after
# it rises over this many last columns.
RISE_WITH_COLUMNS = 12
# Tables whose sparse end begins this many columns above the printed widest step.
SPARSE_FROM_WIDEST = {38: 2}
# Pairs of tables that share no frequency (the two tables of 1103 columns).
NO_SHARED_FREQUENCY = ((19, 74),)


def plans() -> dict[int, Plan]:
    out = {GROUND: _plan_ground()}
    for k in sorted(OWN | OWN_FIRST):
        out[k] = _plan_own(k)
    for k in ROW_ENTRIES:
        p = _plan_from_row(k)
        out[p.first] = p
    _particulars(out)
    for group in P.COLUMNS_27_40:
        first = _first_of(group[0])
        if first == group[0]:
            out[first] = _plan_from_columns(first)
        elif first is not None:
            _more_columns(out[first], group)
    for group, c in P.WIDE_FROM_27_40.items():
        out[_first_of(group[0])].sparse = out[_first_of(group[0])].N - 1 - c
    for first, above in SPARSE_FROM_WIDEST.items():
        out[first].sparse = out[first].N - 1 - _by_group(P.WIDEST_STEP_27_40, first) + above
    return out


def _more_columns(p: Plan, group: tuple[int, ...]):
    """A table planned from its row whose later entries print more of it: the
    second and third columns of its tail and the columns on either side of
    its largest value; it also meets the rules of the tables after it."""
    for c in (1, 2):
        assert p.head[c][0] == P.COLUMNS_27_40[group][c][0]
        p.head[c] = P.COLUMNS_27_40[group][c]
    for c, s in P.SIGMA_AT_27_40[group].items():
        p.pin(c, sigma=s, kind="U" if c < p.largest[0] else "D")
    _recentre_tail(p, 3, int(TAIL_ROWS[p.first][4].split("; ")[0][4:]))
    p.rise = RISE_WITH_COLUMNS


def _by_group(d: dict, k: int, default=None):
    """The value of `d` (keyed by groups of entries) for the group holding k."""
    return next((v for g, v in d.items() if g and k in g), default)


def _particular(k: int) -> int:
    """The one particular column printed for the table of entry k."""
    (c,) = _by_group(P.COLUMNS_14_26, k)
    return c


def _particulars(out: dict[int, Plan]):
    """The directions of the particular columns of the tables planned from
    their rows."""
    for first, after in CLOSE_PAIRS.items():
        p = out[first]
        group = next(g for g in P.COLUMNS_14_26 if set(g) & set(p.members))
        hi, lo = sorted(c for c, (_, s) in P.COLUMNS_14_26[group].items() if s is not None)
        p.keys[hi], p.keys[lo] = (p.keys[hi][0], "P"), (p.keys[lo][0], after)
        # The printed closest pair.
        p.closest_at = next(c for c in sorted(P.COLUMNS_14_26[group]) if c + 1 in p.nu
                            and abs(p.nu[c] - p.nu[c + 1] - p.closest) < 1e6)
    for first, (lo, hi) in LARGEST_BESIDE.items():
        p = out[first]
        c = p.largest[0]
        p.keys[c - 1], p.keys[c + 1] = (lo, "U"), (hi, "D")
    for first, ((a, b), (s_a, s_mid, s_b)) in STRONG_RUNS.items():
        p = out[first]
        p.keys[a], p.keys[b] = (s_a, "U"), (s_b, "D")
        p.keys[(a + b) // 2] = (s_mid, "P")
    for k, kind in PARTICULAR_KINDS.items():
        c = _particular(k)
        out[k].keys[c] = (out[k].keys[c][0], kind)
    for k, profile in PROFILES.items():
        out[k].profile = profile
    for k, (lo, _) in LAST_STEP_FACTORS.items():
        p = out[k]
        p.links[p.N - 1 - _by_group(P.RISING_LAST_STEPS_14_26, k)] = (lo, len(repr(lo).replace(".", "")))


def build(p: Plan) -> tuple[tuple[float, ...], tuple[float, ...]]:
    r = rng.stream(f"{NAME}[{p.first}]")
    nu = model.frequencies(p, r)
    s = model.cross_sections(p, nu, r)
    return tuple(nu), tuple(s)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for first, p in plans().items():
        t = build(p)
        for k in p.members:
            if k in ENTRIES:
                out[k] = t
    return dict(sorted(out.items()))


# ------------------------------------------------------------------ the rules
def _at(k: int, rest: str = "") -> str:
    return f"[{k}]" + (f", {rest}" if rest else "")


def _first_of(k: int) -> int | None:
    """The first entry of the table that entry k holds (None outside these entries)."""
    return next((f for f, row in CATALOGUE.items() if k in row[0]), None)


def _pins() -> dict[int, dict[int, tuple[float, float]]]:
    """{first entry: {column: (frequency, cross section)}} of every printed
    column (a None where only one of the two is printed)."""
    out: dict[int, dict] = {}
    for first, row in CATALOGUE.items():
        out[first] = {0: (row[2], None), row[1] - 1: (row[3], row[4])}
    g = out[GROUND]
    g.update(dict(enumerate(P.GROUND_HEAD)))
    (c12, c13), col = P.GROUND_REPEATED
    g[c12] = g[c13] = col
    (c21, c22), nu, (s21, s22) = P.GROUND_SHARED_FREQUENCY
    g[c21], g[c22] = (nu, s21), (nu, s22)
    for i, col in enumerate(P.GROUND_TAIL):
        g[P.GROUND_N - len(P.GROUND_TAIL) + i] = col
    for k, (col, *_) in OWN_FIRST.items():
        out[k][0] = col
    for k, row in TAIL_ROWS.items():
        t = out[_first_of(k)]
        t[0] = tuple(_cells(row[3]))
        a, nu_a, s_a = row[4][4:].split("; ")
        t[int(a)] = (float(nu_a), float(s_a))
        s_max, rest = row[5].split(" (")
        nu_max, c = rest.rstrip(")").split("; ")
        t[int(c)] = (float(nu_max), float(s_max))
        v = _cells(TELLING[k][4].replace("/", " "))
        n = CATALOGUE[_first_of(k)][1]
        for i in range(3):
            t[n - 3 + i] = (v[2 * i], v[2 * i + 1])
        for c, col in _by_group(P.COLUMNS_14_26, k, {}).items():
            t[c] = col
    for k, (lo, hi) in LARGEST_BESIDE.items():
        c = next(c for c, (_, s) in out[k].items() if s == float(TAIL_ROWS[k][5].split()[0]))
        out[k][c - 1], out[k][c + 1] = (None, lo), (None, hi)
    for group, cols in P.COLUMNS_27_40.items():
        if _first_of(group[0]) in out:
            out[_first_of(group[0])].update(cols)
    for group, cols in P.SIGMA_AT_27_40.items():
        if _first_of(group[0]) in out:
            out[_first_of(group[0])].update({c: (None, s) for c, s in cols.items()})
    for group, cols in P.FREQUENCY_AT_27_40.items():
        if _first_of(group[0]) in out:
            out[_first_of(group[0])].update({c: (nu, None) for c, nu in cols.items()})
    for k, row in COLUMN_ROWS.items():
        if k in out:
            s_max, c, nu_max = row[7].split(", ")
            out[k][int(c.split()[1])] = (float(nu_max), float(s_max))
    return out


def _ground_order(n: int) -> list[list]:
    """Row 0 of the ground table: strictly falling but at the repeated column
    and the shared frequency of the K edge."""
    (c12, c13), _ = P.GROUND_REPEATED
    (c21, c22), _, _ = P.GROUND_SHARED_FREQUENCY
    return [[0, c12, "strictly_descending"], [c12, c13, "constant"], [c13, c21, "strictly_descending"],
            [c21, c22, "constant"], [c22, n - 1, "strictly_descending"]]


# Row 0 orders other than strictly falling, by first entry of the table.
ROW0_ORDERS = {GROUND: _ground_order(P.GROUND_N)}


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    t = tables()
    out = []
    pins = _pins()
    for first, row in CATALOGUE.items():
        members, n = row[0], row[1]
        for k in members:
            out += [
                {"kind": "shape", "get": GETTER, "at": _at(k), "value": [2, n]},
                {"kind": "sig_digits", "get": GETTER, "at": _at(k, "0"), "max": P.FREQUENCY_DIGITS},
                {"kind": "sig_digits", "get": GETTER, "at": _at(k, "1"), "max": P.SIGMA_DIGITS},
                # Positive: no zero, as in every table before the gapped ones.
                {"kind": "range", "get": GETTER, "at": _at(k, "1"), "min": float(np.nextafter(0.0, 1.0))},
                {"kind": "order", "get": GETTER, "at": _at(k, "0"),
                 **({"orders": ROW0_ORDERS[first]} if first in ROW0_ORDERS else {"value": "strictly_descending"})},
            ]
            # The printed columns, one rule per row.
            for r in (0, 1):
                cols = [(c, col[r]) for c, col in sorted(pins[first].items()) if col[r] is not None]
                where = ", ".join(str(c) for c, _ in cols)
                out.append({"kind": "equal", "get": GETTER, "at": _at(k, f"{r}, [{where}]"),
                            "value": [v for _, v in cols]})
            if k != first:
                out.append({"kind": "equal", "get": GETTER, "at": _at(k), "value": [list(x) for x in t[first]]})
            lo, hi = P.LAST_OVER_THRESHOLD
            if k in P.LAST_OVER_THRESHOLD_EXCEPT:
                _, f = P.LAST_OVER_THRESHOLD_EXCEPT[k]
                lo, hi = f - 0.005, f + 0.005
            th = L.threshold(k)
            out.append({"kind": "range", "get": GETTER, "at": _at(k, f"0, {n - 1}"), "min": lo * th, "max": hi * th})
    out += _row_rules(t) + _column_rules(t)
    # The ground table's largest cross section, in one column only.
    s_max, nu_max = P.GROUND_LARGEST
    c = t[GROUND][1].index(s_max)
    for k in CATALOGUE[GROUND][0]:
        out += [{"kind": "equal", "get": GETTER, "at": _at(k, f":, {c}"), "value": [nu_max, s_max]},
                {"kind": "range", "get": GETTER, "at": _at(k, "1"), "max": s_max, "max_at": [[c]]}]
    return out


def _ratio_range(k: int, c: int, lo: float, hi: float) -> dict:
    """nu_c / nu_(c+1) within [lo, hi]: the ratio of row 0 taken upward."""
    return {"kind": "range", "get": GETTER, "at": _at(k, f"0, {c}:{c + 2}"), "take": "ratios",
            "min": 1.0 / hi, "max": 1.0 / lo}


def _half(text: str) -> float:
    """Half a unit of the last digit of a printed decimal."""
    mant = text.split("e")[0]
    places = len(mant.split(".")[1]) if "." in mant else 0
    exp = int(text.split("e")[1]) if "e" in text else 0
    return 0.5 * 10.0 ** (exp - places)


def _closest(k: int, step: float) -> dict:
    """The closest neighbours of the table lie `step` apart."""
    return {"kind": "step_extremes", "get": GETTER, "at": _at(k), "largest": [-step - 1e6, -step + 1e6]}


def _row_rules(t) -> list[dict]:
    """The rules of the tables planned from their printed rows."""
    out = []
    for k, row in TAIL_ROWS.items():
        first = _first_of(k)
        n = CATALOGUE[first][1]
        a = int(row[4].split("; ")[0][4:])
        out += _tail_rules(first, a) + _telling_rules(k, first, t[first][1])
        # The steps after the tail, each close to its printed value.
        for i, step in enumerate(_steps_text(TELLING[k][1])):
            out.append({"kind": "range", "get": GETTER, "at": _at(first, f"0, {a + i}:{a + i + 2}"),
                        "take": "steps", "min": -step - P.POST_TAIL_TOLERANCE_14_26,
                        "max": -step + P.POST_TAIL_TOLERANCE_14_26})
        count = _by_group(P.BELOW_1_3E15, k)
        if count is not None:
            out.append({"kind": "count", "get": GETTER, "at": _at(first, "0"), "op": "<", "than": EDGE,
                        "count": count})
        steps = _by_group(P.RISING_LAST_STEPS_14_26, k)
        if steps is not None:
            out.append({"kind": "order", "get": GETTER, "at": _at(first, f"1, {n - 1 - steps}:"),
                        "value": "strictly_ascending"})
        # The threshold of every member with a printed row, and the last column above it.
        for m in (m for m in CATALOGUE[first][0] if m in MEMBER_ROWS):
            pct = MEMBER_ROWS[m][7].split("; ")[1].rstrip(" %")
            th = L.threshold(m)
            out.append({"kind": "range", "get": GETTER, "at": _at(m, f"0, {n - 1}"),
                        "min": th * (1 + (float(pct) - _half(pct)) / 100),
                        "max": th * (1 + (float(pct) + _half(pct)) / 100)})
    return out + _particular_rules()


def _tail_rules(first: int, a: int) -> list[dict]:
    """The tail: on the grid of its last column, Kramers to three digits,
    sigma nu^3 within half a per cent of its mean, rising."""
    return [
        {"kind": "tail", "get": GETTER, "at": _at(first, f":, {a}::-1"), "first": 0, "step": P.TAIL_STEP,
         "law": "position", "units": 10, "columns": list(range(1, a + 1))},
        {"kind": "tail", "get": GETTER, "at": _at(first, f":, {a}::-1"), "first": 0, "step": P.TAIL_STEP,
         "law": "cube", "digits": P.SIGMA_DIGITS, "slack": 1, "columns": list(range(1, a + 1))},
        {"kind": "product_spread", "get": GETTER, "at": _at(first, f":, 0:{a + 1}"),
         "tol": P.TAIL_SIGMA_NU3_SPREAD_14_26},
        {"kind": "order", "get": GETTER, "at": _at(first, f"1, 0:{a + 1}"), "value": "strictly_ascending"},
    ]


def _telling_rules(k: int, first: int, s) -> list[dict]:
    """The peaks, the largest and smallest value, the widest step and the
    closest neighbours that the row and telling columns of entry k state."""
    row, tell = TAIL_ROWS[k], TELLING[k]
    peaks, strong = tell[2].split(" (")
    ratio, cols = tell[3].split(" (")
    c_w = int(cols.split(",")[0])
    r_w = float(ratio)
    return [
        # Peaks, and of them those at or above 1e-16 cm2.
        {"kind": "places", "get": GETTER, "at": _at(first, "1"), "where": "peaks", "count": int(peaks)},
        {"kind": "peaks_at_least", "get": GETTER, "at": _at(first, "1"), "than": STRONG,
         "count": int(strong.rstrip(")"))},
        # The largest cross section, the smallest in column 0.
        {"kind": "range", "get": GETTER, "at": _at(first, "1"), "min": s[0], "min_at": [[0]],
         "max": float(row[5].split()[0]), "max_at": [[int(row[5].split("; ")[1].rstrip(")"))]]},
        # The widest step of row 0 and the closest neighbours.
        {"kind": "neighbour_ratio", "get": GETTER, "at": _at(first, "0"), "max": r_w, "sig": len(ratio) - 1,
         "where": c_w},
        _ratio_range(first, c_w, r_w - _half(ratio), r_w + _half(ratio)),
        _closest(first, _by_group(P.CLOSEST_STEP_14_26, k, P.CLOSEST_STEP_14_26[None])),
    ]


def _particular_rules() -> list[dict]:
    """The runs above 1e-16 cm2, the particular peaks and valleys, the tables
    that share no frequency and the factors of the last steps."""
    out = []
    for k, ((a, b), _) in STRONG_RUNS.items():
        out.append({"kind": "range", "get": GETTER, "at": _at(k, f"1, {a}:{b + 1}"),
                    "min": float(np.nextafter(STRONG, 1.0))})
    for k, kind in PARTICULAR_KINDS.items():
        if kind == "P":
            out.append({"kind": "places", "get": GETTER, "at": _at(k, "1"), "where": "peaks",
                        "index": _particular(k)})
        else:
            out.append({"kind": "order", "get": GETTER, "at": _at(k, f"1, {_particular(k)}:"),
                        "value": "strictly_ascending"})
    out += [{"kind": "shared_values", "get": GETTER, "tables": list(pair), "row": 0, "max": 0}
            for pair in NO_SHARED_FREQUENCY]
    for k, (lo, hi) in LAST_STEP_FACTORS.items():
        at = _at(k, f"0, {CATALOGUE[k][1] - 1 - _by_group(P.RISING_LAST_STEPS_14_26, k)}:")
        out.append({"kind": "range", "get": GETTER, "at": at, "take": "ratios",
                    "min": 1.0 / (hi + 5e-4), "max": 1.0 / (lo - 5e-4)})
        # ... and both factors are reached: the smallest and the largest step
        # written to four digits are the two factors.
        out += [{"kind": "count", "get": GETTER, "at": at, "take": "ratios", "op": ">=", "than": 1.0 / (lo + 5e-4),
                 "count": 1},
                {"kind": "count", "get": GETTER, "at": at, "take": "ratios", "op": "<=", "than": 1.0 / (hi - 5e-4),
                 "count": 1}]
    return out


def _run(values, test) -> int:
    """The length of the run at the end of `values` that passes `test`."""
    n = 0
    for x in reversed(values):
        if not test(x):
            break
        n += 1
    return n


def _column_rules(t) -> list[dict]:
    """The rules of the tables planned from their printed columns."""
    out = []
    h = P.H
    for k, row in COLUMN_ROWS.items():
        if k not in ENTRIES:
            continue
        first = next(f for f, r in CATALOGUE.items() if k in r[0])
        n = CATALOGUE[first][1]
        nu, s = t[first]
        # The last column's photon energy and its height above the threshold.
        e_last, above = row[4], row[5]
        th = L.threshold(k)
        out += [
            {"kind": "range", "get": GETTER, "at": _at(k, f"0, {n - 1}"),
             "min": (float(e_last) - _half(e_last)) / h, "max": (float(e_last) + _half(e_last)) / h},
            {"kind": "range", "get": GETTER, "at": _at(k, f"0, {n - 1}"),
             "min": th + (float(above) - _half(above)) / h, "max": th + (float(above) + _half(above)) / h},
        ]
        if k != first and k - 1 in COLUMN_ROWS:
            continue  # the table's own rules are stated once, on its first entry of this range
        grid = P.TAIL_LAST_27_40[None]
        # Entries 35 to 37: every step from this column on exceeds 1 %.
        wide_from = next((c for g, c in P.WIDE_FROM_27_40.items() if first in g), None)
        ratios = [a / b for a, b in zip(nu, nu[1:])]
        run = (n - 1 - wide_from) if wide_from else _run(ratios, lambda x: x > 1.0 + P.WIDE_STEP_27_40)
        rise = _run([b - a for a, b in zip(s, s[1:])], lambda x: x > 0)
        lo_run, hi_run = P.WIDE_LAST_STEPS_27_40
        lo_rise, hi_rise = P.RISING_LAST_27_40
        assert lo_run <= run <= hi_run and lo_rise <= rise + 1 <= hi_rise, (k, run, rise)
        c_max = int(row[7].split(", ")[1].split()[1])
        # Between the grid and the sparse end most steps stay under 1 %.
        dense = [a / b for a, b in zip(nu[grid + 1:n - 1 - run], nu[grid + 2:n - run])]
        wide = sum(x > 1.0 + P.WIDE_STEP_27_40 for x in dense)
        assert 2 * wide < len(dense), (k, wide)
        out += [
            # Columns 0 to 77 on the grid of column 0, the cross section rising.
            {"kind": "tail", "get": GETTER, "at": _at(k), "first": 0, "step": -P.TAIL_STEP, "law": "position",
             "units": 10 * P.TAIL_UNITS_27_40, "columns": list(range(1, grid + 1))},
            {"kind": "order", "get": GETTER, "at": _at(k, f"1, 0:{grid + 1}"), "value": "strictly_ascending"},
            # The smallest cross section in column 0, the largest in its column.
            {"kind": "range", "get": GETTER, "at": _at(k, "1"), "min": s[0], "min_at": [[0]],
             "max": float(row[7].split(", ")[0]), "max_at": [[c_max]]},
            _closest(k, P.CLOSEST_STEP_14_26[None]),
            {"kind": "count", "get": GETTER, "at": _at(k, f"0, {grid + 1}:{n - run}"), "take": "ratios",
             "op": "<", "than": 1.0 / (1.0 + P.WIDE_STEP_27_40), "count": wide},
            # The sparse end: its steps above 1 %, the one before it not; the
            # cross section rising over the last columns, falling before them.
            _ratio_range(k, n - 1 - run, 1.0 + P.WIDE_STEP_27_40, 10.0) | {"at": _at(k, f"0, {n - 1 - run}:")},
            _ratio_range(k, n - 2 - run, 1.0, 1.0 + P.WIDE_STEP_27_40),
            {"kind": "order", "get": GETTER, "at": _at(k, f"1, {n - 1 - rise}:"), "value": "strictly_ascending"},
            {"kind": "order", "get": GETTER, "at": _at(k, f"1, {n - 2 - rise}:{n - rise}"),
             "value": "strictly_descending"},
        ]
        # The widest step where it is printed.
        for group, c in P.WIDEST_STEP_27_40.items():
            if first in group:
                out.append({"kind": "neighbour_ratio", "get": GETTER, "at": _at(k, "0"),
                            "max": nu[c] / nu[c + 1] * (1 + 1e-12), "where": c})
    return out
