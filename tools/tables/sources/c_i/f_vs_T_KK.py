"""C I effective collision strengths: `quorel::element::c_i::f_vs_T_KK`.

1026 tables of 2 x 11 on two temperature grids:
- grid A, every pair i < j among the terms 0 to 37 (703 tables), stored in
  the order i ascending, then j ascending;
- grid B, 323 pairs from a term i <= 37 to a term 38 <= j <= 58, per initial
  term the final set of `b_finals`, stored in the same order.

Transcribed: both grids, the telling rows and the single values printed for
them (PRINTED_A, PRINTED_B, PRINTED_POINTS). Modelled: every other row 1, as
a smooth broken power law in log T (grid A) or that law times a Boltzmann
threshold factor exp(-theta / T) (grid B), rounded to three significant
digits and redrawn until it meets every rule of its block (CONSTRAINTS).
Amplitudes and shapes follow the kind of transition: dipole-allowed pairs
(parity change, same spin) are strong and grow with T, forbidden ones are
weaker and flatten or fall, intercombination pairs are weakest and fall at
high T, the quintet 5So term most of all. The level pairs of one term pair
share one row by (2J + 1)(2J' + 1) (samplers.collision), the printed
member's where the family has one, and one shape class; FORBIDDEN names the
combinations whose rules refuse it. The ground term 3P to 1S0 and 1D2 -
1S0 stand at the published strengths at 10^4 K (PUBLISHED_A).
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import rng
from tables.checks.rows import shape_class
from tables.samplers import collision
from tables.sources.c_i import ion as c_i

NAME = "c_i.f_vs_T_KK"
GETTER = f"{c_i.ION.get}.f_vs_T_KK"
K = c_i.ION.K

GRID_A = [1000.0, 2500.0, 5000.0, 10000.0, 20000.0, 30000.0, 40000.0, 50000.0, 100000.0, 200000.0, 500000.0]
GRID_B = [1000.0, 1780.0, 3160.0, 5620.0, 10000.0, 17780.0, 31622.0, 56230.0, 100000.0, 177830.0, 316230.0]

# Term symbols (the member names without "LS_He_") of the terms 0 to 58;
# "o" marks odd parity, the leading digit is 2S + 1.
TERMS = [name.removeprefix("LS_He_") for name in c_i.STRUCTURE[:59]]

# Final sets of the grid-B tables.
T12 = [39, 40, 41, 42, 43, 44, 45, 49, 50, 51, 53, 55]
S5 = [38, 46, 47, 48, 58]
B_GROUPS = [
    ([0, 1, 2, 6, 7, 8, 10, 12, 13, 15, 16, 17, 18, 21, 26, 27, 28], T12),
    ([14], T12 + [52, 54]),
    ([29, 35], T12 + [56, 57]),
    ([36, 37], T12 + [52, 54, 56, 57]),
    ([3, 4, 9, 11, 19, 20, 22, 33, 34], S5),
    ([5, 23, 24, 25, 30, 31, 32], []),
]


def b_finals(i: int) -> list[int]:
    for initials, finals in B_GROUPS:
        if i in initials:
            return sorted(finals)
    return []


PAIRS_A = [(i, j) for i in range(38) for j in range(i + 1, 38)]
PAIRS_B = [(i, j) for i in range(38) for j in b_finals(i)]
PAIRS_B_SET = frozenset(PAIRS_B)

# Blocks of grid A with rules of their own: the lower terms 1 to 7
# ("low"), the pairs (7, 36) to (18, 32) ("mid"), the end of the block from
# (18, 32) on ("high"); the rest (row 0 and row 1 up to column 29) obeys only
# the rules of the whole grid. (7, 36) and (18, 32) belong to two blocks.
BLOCK_LOW = [(i, j) for i in range(1, 8) for j in range(i + 1, 38)
             if not (i == 1 and j <= 29) and (i, j) != (7, 37)]
BLOCK_MID = [(7, 36), (7, 37)] + [(i, j) for i in range(8, 19) for j in range(i + 1, 38)
                                  if i < 18 or j <= 32]
BLOCK_HIGH = [(18, j) for j in range(32, 38)] + [(i, j) for i in range(19, 37) for j in range(i + 1, 38)]
LOW_SET, MID_SET, HIGH_SET = frozenset(BLOCK_LOW), frozenset(BLOCK_MID), frozenset(BLOCK_HIGH)
BLOCK_REST = [p for p in PAIRS_A if p not in LOW_SET | MID_SET | HIGH_SET]
assert (len(PAIRS_A), len(PAIRS_B)) == (703, 323)
assert (len(BLOCK_LOW), len(BLOCK_MID), len(BLOCK_HIGH), len(BLOCK_REST)) == (202, 261, 177, 65)

# Printed rows 1, exactly as printed.
PRINTED_A = {
    (0, 1): [0.0357, 0.17, 0.319, 0.424, 0.473, 0.488, 0.495, 0.5, 0.506, 0.488, 0.4],
    (1, 30): [0.0105, 0.0124, 0.0144, 0.0189, 0.0299, 0.0432, 0.0583, 0.0751, 0.174, 0.382, 0.865],
    (2, 3): [0.132, 0.339, 0.614, 0.982, 1.38, 1.58, 1.68, 1.75, 1.8, 1.64, 1.2],
    (4, 5): [3.4e-07, 2.06e-06, 8.48e-06, 2.7e-05, 6.25e-05, 8.48e-05, 9.64e-05, 0.000102, 9.77e-05,
             7.63e-05, 4.65e-05],
    (5, 6): [0.019, 0.0129, 0.00979, 0.00781, 0.00627, 0.00544, 0.00489, 0.00449, 0.00343, 0.00268, 0.00182],
    (7, 13): [2.11, 4.88, 8.14, 13.3, 22.5, 30.8, 38.5, 45.6, 74.8, 114.0, 181.0],
    (7, 36): [0.126, 0.196, 0.259, 0.334, 0.427, 0.493, 0.548, 0.595, 0.767, 0.956, 1.18],
    (8, 14): [4.62, 10.2, 16.5, 26.2, 43.0, 58.3, 72.4, 85.4, 139.0, 212.0, 340.0],
    (8, 19): [1.29, 1.86, 2.11, 2.08, 1.81, 1.58, 1.4, 1.26, 0.861, 0.556, 0.287],
    (10, 20): [0.00455, 0.00772, 0.00927, 0.00916, 0.00785, 0.0069, 0.00621, 0.00568, 0.00409, 0.0028, 0.00168],
    (14, 23): [0.213, 0.256, 0.258, 0.237, 0.21, 0.203, 0.204, 0.21, 0.255, 0.321, 0.405],
    (16, 29): [0.841, 1.86, 3.49, 6.72, 12.7, 17.7, 21.8, 25.2, 35.4, 42.0, 41.0],
    (18, 32): [0.337, 0.473, 0.552, 0.575, 0.53, 0.479, 0.438, 0.405, 0.32, 0.266, 0.241],
    (19, 33): [6.18, 13.9, 27.5, 53.5, 96.8, 130.0, 156.0, 176.0, 234.0, 267.0, 251.0],
    (20, 21): [0.0437, 0.0531, 0.0502, 0.0442, 0.0369, 0.0318, 0.0279, 0.025, 0.0167, 0.0105, 0.00522],
    (28, 29): [0.492, 1.0, 1.36, 1.5, 1.37, 1.23, 1.13, 1.07, 0.945, 0.933, 1.07],
    (36, 37): [0.287, 0.758, 1.2, 1.48, 1.56, 1.53, 1.48, 1.42, 1.21, 0.976, 0.692],
}
PRINTED_B = {
    (0, 39): [1.68e-14, 6.24e-09, 6.37e-06, 0.000248, 0.00154, 0.00394, 0.00772, 0.0127, 0.0175, 0.0189, 0.0155],
    (0, 42): [8.23e-15, 2.49e-09, 2.28e-06, 8.3e-05, 0.000491, 0.00112, 0.00173, 0.00228, 0.00272, 0.00274,
              0.00221],
    (22, 38): [1.3e-10, 5.61e-05, 0.0623, 2.54, 16.1, 40.7, 76.1, 127.0, 186.0, 215.0, 181.0],
    (28, 41): [5.78e-10, 0.00021, 0.212, 8.18, 50.3, 125.0, 234.0, 386.0, 564.0, 652.0, 555.0],
    (37, 57): [1.09e-09, 5.94e-05, 0.0207, 0.438, 1.92, 3.83, 5.92, 8.15, 9.95, 10.2, 8.26],
}
# Single printed values: (i, j, column) -> value. The global maximum 652 at
# 177830 K is shared by the three tables from 3d 3Fo4 to 4p 3D1, 3D2, 3D3.
PRINTED_POINTS = {(28, 39, 9): 652.0, (28, 40, 9): 652.0}

# Shape classes named in the rules of the low block.
LOW_NAMED = {
    "fall": [(3, 6), (3, 7), (3, 8), (5, 6), (5, 7), (5, 8)],
    "min": [(2, 7), (2, 8), (6, 8)],
    "multi": [(2, 6), (2, 11), (3, 20), (4, 15), (4, 29), (4, 32), (5, 9), (5, 15)],
}
LOW_COUNTS = {"rise": 62, "max": 123, "fall": 6, "min": 3, "multi": 8}
MID_RISE = 75
HIGH_LAST, HIGH_LAST_ASCENDING, HIGH_INTERIOR = 15, 10, 162

# Bounds of the value ranges, attained only at the named places.
A_MIN, A_MAX = 3.4e-07, 340.0
LOW_MAX, MID_MIN, HIGH_MIN, HIGH_MAX = 181.0, 0.00168, 0.00522, 267.0
HIGH_FIRST_MIN, HIGH_FIRST_MAX = 0.014, 7.2
B_MIN, B_MAX, B_FIRST_MAX = 8.23e-15, 652.0, 1.95e-08
A_RATIO, MID_RATIO = 6.1, 2.75
B_RISE = (5.2e4, 4.4e5)
B_PEAK_FACTOR = (5e9, 2e13)
B_PEAK_COLS = [7, 8, 9]

# Modelled tables that carry a stated extreme of their block: the smallest
# and the largest 1000-K value of the high block and the largest 1000-K
# value of grid B.
HIGH_FIRST_AT = {(20, 35): HIGH_FIRST_MIN, (19, 22): HIGH_FIRST_MAX}
B_FIRST_AT = {(35, 45): B_FIRST_MAX}


# -- transition kinds ------------------------------------------------------

def _spin(k):
    return TERMS[k].rsplit("_", 1)[1][0]


def _odd(k):
    return "o" in TERMS[k].rsplit("_", 1)[1]


def kind(i: int, j: int) -> str:
    if _spin(i) != _spin(j):
        return "quintet" if "5" in (_spin(i), _spin(j)) else "intercombination"
    return "allowed" if _odd(i) != _odd(j) else "forbidden"


# log10 of the strength at 10^4 K (grid A) or at the maximum (grid B):
# ranges by kind, for lower terms of the ground configuration (0 to 4) and
# for excited lower terms.
LEVEL_A = {
    ("allowed", True): (-1.5, 0.2), ("allowed", False): (-0.3, 1.5),
    ("forbidden", True): (-2.0, -0.3), ("forbidden", False): (-1.2, 0.4),
    ("intercombination", True): (-3.0, -1.2), ("intercombination", False): (-2.0, -0.4),
    ("quintet", True): (-4.5, -2.5), ("quintet", False): (-3.0, -1.5),
}
# The fine-structure lines within the ground term 3P: electron exchange
# makes them as strong as the printed 3P0 - 3P1 rather than weak like other
# forbidden pairs (the level at 10^4 K is the sibling's times a factor from
# the range given). Lines from the levels of one term to another term share
# the term pair's strength by statistical weight (samplers.collision).
GROUND_SIBLINGS = {
    (0, 2): ((0, 1), 0.4, 0.9),
    (1, 2): ((0, 1), 1.5, 3.0),
}
# Published strengths at 10^4 K where the rules leave them free: the ground
# term 3P to 1S0, shared by 2J + 1 (0.252 for the term), and 1D2 - 1S0.
PUBLISHED_A = {(0, 4): 0.028, (1, 4): 0.084, (2, 4): 0.14, (3, 4): 0.277}
LEVEL_B = {
    ("allowed", True): (-2.3, -1.0), ("allowed", False): (0.5, 2.5),
    ("forbidden", True): (-3.0, -1.5), ("forbidden", False): (-0.5, 1.3),
}


# -- models ----------------------------------------------------------------

def _slopes(cls, r, k):
    """Slope sequence and breaks (in u = log10 T - 3) of a shape class;
    k is the transition kind (allowed pairs peak late, the others early)."""
    U = math.log10(GRID_A[-1] / GRID_A[0])
    if cls == "rise":
        s = [r.uniform(0.07, 0.55), r.uniform(0.12, 0.75)]
        return s, [r.uniform(0.6, 2.1)]
    if cls == "fall":
        return [-r.uniform(0.12, 0.55), -r.uniform(0.12, 0.55)], [r.uniform(0.6, 2.1)]
    if cls == "max":
        lo, hi = {"allowed": (1.4, 2.45), "forbidden": (0.7, 2.0)}.get(k, (0.35, 1.6))
        return [r.uniform(0.12, 0.9), -r.uniform(0.1, 0.7)], [r.uniform(lo, hi)]
    if cls == "min":
        return [-r.uniform(0.12, 0.6), r.uniform(0.12, 0.6)], [r.uniform(0.8, 1.9)]
    if cls in ("multi", "rfr", "rfr_last"):
        up = cls != "multi" or r.random() < 0.5
        s1, s2, s3 = r.uniform(0.15, 0.8), -r.uniform(0.15, 0.6), r.uniform(0.15, 0.7)
        if cls == "rfr_last":
            s3 = r.uniform(0.45, 0.9)
        b1 = r.uniform(0.4, 1.1)
        b2 = r.uniform(b1 + 0.5, min(b1 + 1.3, U - 0.35))
        return ([s1, s2, s3] if up else [-s1, -s2, -s3]), [b1, b2]
    raise ValueError(cls)


def _range_a(pair):
    if pair in PUBLISHED_A:
        return (math.log10(PUBLISHED_A[pair]),) * 2
    if pair in GROUND_SIBLINGS:
        sibling, a, b = GROUND_SIBLINGS[pair]
        return tuple(math.log10(PRINTED_A[sibling][3] * x) for x in (a, b))
    return LEVEL_A[(kind(*pair), pair[0] <= 4)]


def _range_b(pair):
    return LEVEL_B[("allowed" if _odd(pair[0]) != _odd(pair[1]) else "forbidden", pair[0] <= 4)]


@functools.lru_cache(maxsize=None)
def _shared():
    """{pair: (term pair, weight)} of the level pairs of both grids."""
    names = ["LS_He_" + t for t in TERMS]
    return {**collision.level_weights(names, PAIRS_A), **collision.level_weights(names, PAIRS_B)}


@functools.lru_cache(maxsize=None)
def _levels():
    """log10 of the level of every pair that shares its term pair with
    others: grid A at 10^4 K, grid B at the maximum."""
    shared = _shared()
    out = collision.family_levels({p: shared[p] for p in PAIRS_A if p in shared}, PRINTED_A, 3, _range_a,
                                  NAME + "/A")
    out.update(collision.family_levels({p: shared[p] for p in PAIRS_B if p in shared}, PRINTED_B, None,
                                       _range_b, NAME + "/B"))
    return out


def _model_a(pair, cls, r, shared=True):
    u = np.log10(np.asarray(GRID_A) / GRID_A[0])
    s, b = _slopes(cls, r, kind(*pair))
    y = collision.broken_power(u, s, b, r.uniform(0.12, 0.45))
    level = _levels().get(pair) if shared else None
    y = y - y[3] + (r.uniform(*_range_a(pair)) if level is None else level)
    return 10.0 ** y


def _model_b(pair, r, shared=True):
    T = np.asarray(GRID_B)
    u = np.log10(T / T[0])
    peak_col = r.choices(B_PEAK_COLS, weights=[2, 3, 4])[0]
    theta = r.uniform(2.0e4, 2.9e4)
    s = [r.uniform(-1.5, 0.8), -r.uniform(0.5, 1.5)]
    # Place the corner so that the slope vanishes near the chosen column.
    b = [u[peak_col] + r.uniform(-0.15, 0.15)]
    y = collision.threshold(T, theta) + collision.broken_power(u, s, b, r.uniform(0.15, 0.4))
    level = _levels().get(pair) if shared else None
    y = y - y.max() + (r.uniform(*_range_b(pair)) if level is None else level)
    return 10.0 ** y


def _units():
    """The pairs of grid A in families: the level pairs of one term pair
    (which share one row, samplers.collision) and every other pair alone,
    in the order of their first pair."""
    shared = _shared()
    out: dict = {}
    for p in PAIRS_A:
        out.setdefault(shared[p][0] if p in shared else p, []).append(p)
    return list(out.values())


def _block_counts(ps):
    return (sum(p in LOW_SET for p in ps), sum(p in MID_SET for p in ps), sum(p in HIGH_SET for p in ps))


def _classes():
    """The wanted (shape class, place of the maximum) of every modelled
    grid-A table. The level pairs of one term pair take one class (they
    share one row); a pair whose class a rule names keeps it. Within each
    block the stated counts are met by giving the rising shapes to whole
    families of allowed transitions first, then by draw."""
    want = {}
    r = rng.stream(NAME + "/classes")
    named = {p: cls for cls, ps in LOW_NAMED.items() for p in ps}
    for p, cls in named.items():
        if p not in PRINTED_A:
            want[p] = (cls, None)

    def where(row):
        am = int(np.argmax(row))
        return "last" if am == len(row) - 1 else "interior"

    # Families with a printed member take its class; families with named
    # members the class most of them are named with, where their other
    # members lie outside the blocks with counted classes.
    free_units = []
    blocks = LOW_SET | MID_SET | HIGH_SET
    for u in _units():
        shown = [p for p in u if p in PRINTED_A]
        free = [p for p in u if p not in PRINTED_A and p not in named]
        told = [named[p] for p in u if p in named]
        if not free:
            continue
        if shown:
            row = PRINTED_A[shown[0]]
            for p in free:
                want[p] = (shape_class(row), where(row) if p in HIGH_SET else None)
        elif told and not any(p in blocks for p in free):
            for p in free:
                want[p] = (max(told, key=told.count), None)
        else:
            free_units.append(free)

    def rising(p):
        return p in want and want[p][0] == "rise"

    need_low = LOW_COUNTS["rise"] - sum(shape_class(PRINTED_A[p]) == "rise" for p in BLOCK_LOW if p in PRINTED_A) \
        - sum(rising(p) for p in BLOCK_LOW)
    need_mid = MID_RISE - sum(shape_class(PRINTED_A[p]) == "rise" for p in BLOCK_MID if p in PRINTED_A) \
        - sum(rising(p) for p in BLOCK_MID)

    def order(units):
        allowed = [u for u in units if kind(*u[0]) == "allowed"]
        other = [u for u in units if kind(*u[0]) != "allowed"]
        r.shuffle(allowed)
        r.shuffle(other)
        return allowed + other

    # High block: the stated numbers have their maximum at 500000 K (some of
    # them never falling), all others inside the grid; whole families where
    # the counts leave room.
    high = [u for u in free_units if _block_counts(u)[2] and not any(p in HIGH_FIRST_AT for p in u)]
    taken = set()
    for cls, n in (("rise", HIGH_LAST_ASCENDING), ("rfr_last", HIGH_LAST - HIGH_LAST_ASCENDING)):
        cands = order(high) if cls == "rise" else r.sample(high, len(high))
        for u in cands:
            if id(u) in taken:
                continue
            lo, mid, hi = _block_counts(u)
            if hi > n or lo or (cls == "rise" and mid > need_mid) or (cls != "rise" and mid):
                continue
            taken.add(id(u))
            n -= hi
            for p in u:
                want[p] = (cls, "last") if p in HIGH_SET else ("rise", None)
            if cls == "rise":
                need_mid -= mid
            if n == 0:
                break
        if n:
            raise RuntimeError(f"{NAME}: no families left for the class {cls} of the high block")
    rest_high = [u for u in high if id(u) not in taken]
    for u in r.sample(rest_high, 6):
        taken.add(id(u))
        for p in u:
            want[p] = ("rfr", "interior" if p in HIGH_SET else None)
    for u in free_units:
        if _block_counts(u)[2] and id(u) not in taken:
            taken.add(id(u))
            for p in u:
                want[p] = ("max", "interior" if p in HIGH_SET else None)

    # Low and mid blocks: the stated numbers rise, the rest rises first and
    # turns (a few of the mid block twice).
    for u in order([u for u in free_units if id(u) not in taken]):
        lo, mid, _ = _block_counts(u)
        if (lo or mid) and lo <= need_low and mid <= need_mid:
            taken.add(id(u))
            need_low -= lo
            need_mid -= mid
            for p in u:
                want[p] = ("rise", None)
    if need_low or need_mid:
        raise RuntimeError(f"{NAME}: the rising counts leave {need_low} (low) and {need_mid} (mid) over")
    rest = [u for u in free_units if id(u) not in taken]
    mid_rest = [u for u in rest if _block_counts(u)[1] and not _block_counts(u)[0]]
    turning = {id(u) for u in r.sample(mid_rest, 9)}
    for u in rest:
        for p in u:
            # The rest of grid A: allowed pairs rise, the others turn over.
            if not any(_block_counts(u)) and kind(*p) == "allowed":
                want[p] = ("rise", None)
            else:
                want[p] = ("rfr", None) if id(u) in turning else ("max", None)
    return want


@functools.lru_cache(maxsize=None)
def tables() -> dict:
    """Row 1 of every table: {(i, j): list of 11 floats}. A modelled row is
    drawn until it has the wanted shape class (and place of its maximum)
    and the rules of CONSTRAINTS accept it (samplers.collision.draw)."""
    want = _classes()
    fixed = {}
    for (i, j, c), v in PRINTED_POINTS.items():
        fixed.setdefault((i, j), {})[c] = v

    def model(pair, r, shared=True):
        if pair in PAIRS_B_SET:
            raw = _model_b(pair, r, shared)
            for c, v in fixed.get(pair, {}).items():
                raw = raw * (v / raw[c])
            return raw * (B_FIRST_AT[pair] / raw[0]) if pair in B_FIRST_AT else raw
        raw = _model_a(pair, want[pair][0], r, shared)
        return raw * (HIGH_FIRST_AT[pair] / raw[0]) if pair in HIGH_FIRST_AT else raw

    def wanted(pair, row):
        if pair in PAIRS_B_SET:
            return all(int(row.argmax()) == c for c in fixed.get(pair, {}))
        cls, where = want[pair]
        am = int(row.argmax())
        if shape_class(row) != ("multi" if cls in ("rfr", "rfr_last") else cls):
            return False
        return not ((where == "last" and am != len(row) - 1) or (where == "interior" and not 0 < am < len(row) - 1))

    # Where the block rules leave a row no room at its family's level, it
    # draws its own level as an unsplit pair would (FELL_BACK lists them).
    # The level pairs of one term pair share one row (samplers.collision);
    # a member whose rules refuse the family's row draws its own (LEFT).
    return collision.draw(PAIRS_A + PAIRS_B, {**PRINTED_A, **PRINTED_B}, CONSTRAINTS, model, NAME,
                          fixed=fixed, wanted=wanted, tries=2000,
                          fallback=lambda pair, r: model(pair, r, shared=False), fell_back=FELL_BACK,
                          shared=_shared(), pinned=set(HIGH_FIRST_AT) | set(B_FIRST_AT), left=LEFT)


FELL_BACK: list = []
LEFT: dict = {}

# The (split term, partner) combinations whose levels cannot share one row
# by 2J + 1, with the rule that forbids it; every other combination does.
_3P, _3S_3PO, _3P_3D = "LS_He_2s2_2p2_3P", "LS_He_2s2_2p_3s_3Po", "LS_He_2s2_2p_3p_3D"
_NAMED = "the shape classes of the lower terms 1 to 7 name exactly their rows of each class"
_NAMED_3S = (_NAMED + ": (2, 6) among the multi rows, (2, 7) and (2, 8) among the min rows, so 3P - 3s 3Po "
             "takes the min shape but for (2, 6)")
_PRINTED_7_13 = "the printed (7, 13) and (8, 14) stand 1.86 to 2.19 apart, not as 15 : 35"
_LOW_MAX = "the largest value of the lower terms 1 to 7, 181, stands at (7, 13) alone: (7, 14) cannot be 7/5 of it"
_A_MAX = ("the largest value of grid A (and of the pairs (7, 36) to (18, 32)), 340, stands at (8, 14) alone: "
          "(18, 30) and (18, 31) cannot be 25/3 and 35/3 of the printed (16, 29)")
_652 = "the printed single values: (28, 39), (28, 40) and (28, 41) all hold 652 at 177830 K"
FORBIDDEN = {
    (_3P, 6): _NAMED_3S,
    (_3S_3PO, 2): _NAMED_3S,
    (_3S_3PO, 13): _PRINTED_7_13,
    (_3P_3D, 8): _PRINTED_7_13,
    (_3S_3PO, 14): _LOW_MAX,
    (_3P_3D, 7): _LOW_MAX,
    ("LS_He_2s2_2p_3p_3P", 30): _A_MAX,
    ("LS_He_2s2_2p_3p_3P", 31): _A_MAX,
    ("LS_He_2s2_2p_3d_3Do", 18): _A_MAX,
    ("LS_He_2s2_2p_3d_3Po", 20): "the smallest 1000-K value of the rows 18 to 36, 0.014, stands at (20, 35) alone: "
                                 "(20, 36) and (20, 37) cannot be 3/5 and 1/5 of it",
    ("LS_He_2s2_2p_3d_3Fo", 39): _652,
    ("LS_He_2s2_2p_3d_3Fo", 40): _652,
    ("LS_He_2s2_2p_4p_3D", 28): _652,
}


# -- rules -------------------------------------------------------------------

def _p(ps):
    return [list(p) for p in ps]


def _constraints():
    out = [
        {"kind": "entry_shapes", "get": GETTER, "dims": [K, K], "cells": _p(PAIRS_A + PAIRS_B),
         "shape": [2, 11], "other": [2, 0]},
        {"kind": "equal", "get": GETTER, "pairs": _p(PAIRS_A), "row": 0, "value": GRID_A},
        {"kind": "equal", "get": GETTER, "pairs": _p(PAIRS_B), "row": 0, "value": GRID_B},
        {"kind": "readonly", "get": GETTER},
    ]
    for (i, j), v in {**PRINTED_A, **PRINTED_B}.items():
        out.append({"kind": "equal", "get": GETTER, "at": f"[{i}][{j}], 1, :", "value": v})
    for (i, j, c), v in PRINTED_POINTS.items():
        out.append({"kind": "equal", "get": GETTER, "at": f"[{i}][{j}], 1, {c}", "value": v})
    every = _p(PAIRS_A + PAIRS_B)
    out += [
        {"kind": "sig_digits", "get": GETTER, "pairs": every, "max": 3},
        {"kind": "distinct_rows", "get": GETTER, "pairs": every},
        # Grid A as a whole.
        {"kind": "range", "get": GETTER, "pairs": _p(PAIRS_A), "min": A_MIN, "max": A_MAX,
         "min_at": [[4, 5, 0]], "max_at": [[8, 14, 10]]},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": _p(PAIRS_A), "max": A_RATIO},
        # Lower terms 1 to 7.
        {"kind": "range", "get": GETTER, "pairs": _p(BLOCK_LOW), "min": A_MIN, "max": LOW_MAX,
         "min_at": [[4, 5, 0]], "max_at": [[7, 13, 10]]},
        {"kind": "shape_class", "get": GETTER, "pairs": _p(BLOCK_LOW), "counts": LOW_COUNTS,
         "members": {k: _p(v) for k, v in LOW_NAMED.items()}},
        # Pairs (7, 36) to (18, 32).
        {"kind": "range", "get": GETTER, "pairs": _p(BLOCK_MID), "min": MID_MIN, "max": A_MAX,
         "min_at": [[10, 20, 10]], "max_at": [[8, 14, 10]]},
        {"kind": "neighbour_ratio", "get": GETTER, "pairs": _p(BLOCK_MID), "max": MID_RATIO, "strict": True},
        {"kind": "order", "get": GETTER, "pairs": _p(BLOCK_MID), "span": [0, 1], "value": "strictly_ascending"},
        {"kind": "shape_class", "get": GETTER, "pairs": _p(BLOCK_MID),
         "counts": {"rise": MID_RISE, "max": None, "multi": None}},
        # Row 18 from column 32 on and rows 19 to 36.
        {"kind": "range", "get": GETTER, "pairs": _p(BLOCK_HIGH), "min": HIGH_MIN, "max": HIGH_MAX,
         "min_at": [[20, 21, 10]], "max_at": [[19, 33, 9]]},
        {"kind": "range", "get": GETTER, "pairs": _p(BLOCK_HIGH), "span": [0, 0],
         "min": HIGH_FIRST_MIN, "max": HIGH_FIRST_MAX,
         "min_at": [[*p, 0] for p, v in HIGH_FIRST_AT.items() if v == HIGH_FIRST_MIN],
         "max_at": [[*p, 0] for p, v in HIGH_FIRST_AT.items() if v == HIGH_FIRST_MAX]},
        {"kind": "argmax", "get": GETTER, "pairs": _p(BLOCK_HIGH),
         "counts": {"first": 0, "interior": HIGH_INTERIOR, "last": HIGH_LAST},
         "last_ascending": HIGH_LAST_ASCENDING},
        # Grid B.
        {"kind": "range", "get": GETTER, "pairs": _p(PAIRS_B), "min": B_MIN, "max": B_MAX,
         "min_at": [[0, 42, 0]], "max_at": [[28, 39, 9], [28, 40, 9], [28, 41, 9]]},
        {"kind": "range", "get": GETTER, "pairs": _p(PAIRS_B), "span": [0, 0], "min": B_MIN, "max": B_FIRST_MAX,
         "min_at": [[0, 42, 0]], "max_at": [[*p, 0] for p in B_FIRST_AT]},
        {"kind": "threshold", "get": GETTER, "pairs": _p(PAIRS_B), "first": [B_MIN, B_FIRST_MAX],
         "rise": list(B_RISE), "peak_cols": B_PEAK_COLS, "peak_factor": list(B_PEAK_FACTOR)},
    ]
    return out


CONSTRAINTS = _constraints()


def headers():
    t = tables()
    entries = [(p, GRID_A, t[p]) for p in PAIRS_A] + [(p, GRID_B, t[p]) for p in PAIRS_B]
    return collision.header(c_i.ION, "C I effective collision strengths: the 703 tables among the terms 0 to 37\n"
                            "on the first grid, then the 323 tables to the terms 38 to 58 on the second,\n"
                            "each in the order i ascending, then j ascending.",
                            entries)
