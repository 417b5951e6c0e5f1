"""Fe I photoionization cross sections, the tables of the fine grid: the plan
of row 0's steps in mesh units. What the descriptions fix of each table's
steps (`step_plan`: fixed steps, forbidden and forced places, neighbouring
wider steps, band counts), which tables copy another's steps (COPIES,
WINDOWS), share a mesh (MESH, GROUPS) or follow a group (FOLLOWS), and the
mesh ladder r6(a + n u) itself (`ladder`, `offset_range`; r6 rounds once to
six significant digits, ties to even).
"""
from __future__ import annotations

import functools
from decimal import Decimal

import numpy as np

from tables.shapes import round_sig
from tables.checks.cross_sections import BASE
from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.fine_printed import DIGITS, UNIT, _half, _units, catalogue, catalogue_n, printed


def offset_range(k: int, pins: dict) -> tuple[Decimal, Decimal]:
    """The open interval of offsets a where r6(a + n u) hits every printed
    frequency ({unit count: frequency})."""
    lo, hi = Decimal("-Infinity"), Decimal("Infinity")
    for n, nu in pins.items():
        d, h = Decimal(repr(nu)), _half(nu)
        lo, hi = max(lo, d - h - n * UNIT), min(hi, d + h - n * UNIT)
    if not lo < hi:
        raise ValueError(f"entry {k}: no offset hits every printed frequency")
    return lo, hi


def ladder(a: Decimal, n) -> np.ndarray:
    """r6(a + n u) for whole unit counts n, in exact integer arithmetic
    (a and u are whole multiples of 1000 s-1; ties to even)."""
    x = int(a) + np.asarray(n, dtype=np.int64) * int(UNIT)
    digits = np.floor(np.log10(x.astype(float))).astype(np.int64) + 1
    q = 10 ** (digits - DIGITS)
    lo = x // q
    rem = x - lo * q
    up = (2 * rem > q) | ((2 * rem == q) & (lo % 2 == 1))
    return ((lo + up) * q).astype(float)


# Tables whose steps over a stretch are those of another table:
# follower -> (leader, [(first step, last step + 1), ...]).
COPIES = {34: (37, [(0, G.TERM_34_FOLLOWS_37[0][1])]),
          23: (18, [(0, G.SAME_STEPS[(18, 23)])]),
          36: (23, [(0, S.SAME_23_36[0][1])]),
          30: (36, [(0, G.SAME_STEPS[(30, 36)])]),
          29: (15, [(0, G.SAME_STEPS_BUT_SEVEN[1][0]), (G.SAME_STEPS_BUT_SEVEN[1][1], catalogue_n(15) - 1)])}

# Between its copied stretches a follower takes the leader's steps but for
# this many, the units of the stretch the same: follower -> (first step,
# last step + 1, steps that differ).
WINDOWS = {29: (*G.SAME_STEPS_BUT_SEVEN[1], 7)}

# Followers whose copied steps are stated with the range of the distance
# between the two grids (the leader's frequencies that much lower).
COPY_OFFSETS = {36: S.SAME_23_36[1], 29: G.SAME_STEPS_BUT_SEVEN[2]}
ORDER = sorted(G.FINE, key=lambda k: (k in COPIES, k in COPIES and COPIES[k][0] in COPIES, k))

# The tables on one mesh (their wider steps mostly at the same columns) take
# the steps of the first of them where their own rules leave the choice.
MESH = tuple(G.HALF_MRY_TERMS)
MESH_LEADER = 18

# Groups of one multiplicity that share a stated number of wider-step places:
# off the mesh the later members take the first one's places; in every
# group the last member's free steps are then moved on or off the places
# the others share until the group shares the stated number.
GROUPS = {g: n for g, n in G.SHARED_PLACES.items() if not set(g) & set(MESH)}

# An entry whose wider steps mostly follow those of a group one or two
# columns later: entry -> (the group, the shifts, how many of its wider
# steps match one of the same size there).
FOLLOWS = {24: ((26, 27, 31), (1, 2), G.TERM_24_MATCHES[0])}


@functools.cache
def step_plan(k: int) -> dict:
    """The plan of entry k (_base_plan) with no wider step where it could
    only be shared by column and not by size (_split_places)."""
    plan = _base_plan(k)
    avoid = _split_places(k) - set(plan["fixed"])
    if not avoid:
        return plan
    return {**plan, "forbid": {**plan["forbid"], 0: plan["forbid"][0] | avoid},
            "forced": [c for c in plan["forced"] if c not in avoid]}


@functools.cache
def _split_places(k: int) -> frozenset:
    """Columns where every other member of entry k's group has a fixed wider
    step, not all of one size: a wider step of k there would be shared by
    column number and not by size, so k takes none (nor the table whose
    steps k copies, over the copied stretch)."""
    out = set()
    for g in G.SHARED_PLACES:
        if k in g:
            fixed = [_base_plan(o)["fixed"] for o in g if o != k]
            cols = set.intersection(*[{c for c, u in f.items() if u > BASE} for f in fixed])
            out |= {c for c in cols if len({f[c] for f in fixed}) > 1}
    for f, (leader, spans) in COPIES.items():
        if leader == k:
            out |= {c for c in _split_places(f) if any(a <= c < b for a, b in spans)}
    return frozenset(out)


@functools.cache
def _base_plan(k: int) -> dict:
    """What the descriptions fix about the steps of entry k: "fixed"
    {column: units} (5 for a step that must stay regular), "forbid" {units
    (0: every wider size): columns where that size may not stand},
    "forced" columns that take a wider step of the pool, "single" (None, a
    size, or 0 for all wider steps: those stand alone but at "adjacent"),
    "bands" [(size or 0, column cut, count up to it, count after it)]."""
    e, st = catalogue()[k], S.STEPS.get(k, {})
    n_steps = e["n"] - 1
    fixed = dict(e["at"])
    forbid: dict[int, set] = {0: set(range(e.get("first_wider", 0)))}
    forced = set()
    if e.get("first_wider") is not None and e["first_wider"] not in fixed:
        forced.add(e["first_wider"])
    if k in G.ENDS_ON_WIDER:
        fixed[n_steps - 1] = G.ENDS_ON_WIDER[k]
    for u, cols in st.get("after", {}).items():
        fixed.update({c: u for c in cols})
        forbid.setdefault(u, set()).update(set(range(n_steps)) - set(cols))
    for stated in said.of(k):
        if stated[0] == "units":
            fixed.update({c: stated[1] for c in stated[2]})
    for u, cols in st.get("first", {}).items():
        fixed.update({c: u for c in cols})
        forbid.setdefault(u, set()).update(set(range(max(cols))) - set(cols))
    for u, c in st.get("last", {}).items():
        fixed[c] = u
        forbid.setdefault(u, set()).update(range(c + 1, n_steps))
    for c, u in st.get("first_places", []):
        fixed[c] = u
    if "first_places" in st:
        forbid[0].update(set(range(st["first_places"][-1][0])) - {c for c, _ in st["first_places"]})
    if "last_larger" in st:
        forced.add(st["last_larger"])
        forbid[0].update(range(st["last_larger"] + 1, n_steps))
    for group, cols in G.SHARED_7U.items():
        if k in group:
            fixed.update({c: 7 for c in cols})
    for group, cols in G.SHARED_6U.items():
        if k in group:
            fixed.update({c: 6 for c in cols})
    if k in G.FIFTEEN_FINE:
        pair = G.FIRST_7U_PAIR.get(k, G.FIRST_7U_PAIR["thirteen tables"])
        early = [G.EXTRA_EARLY_7U[k]] if k in G.EXTRA_EARLY_7U else []
        fixed.update({c: 7 for c in early + list(pair)})
        forbid.setdefault(7, set()).update(set(range(pair[1])) - set(early) - set(pair))
    pair, cols, nxt = S.SHARED_FIRST_21
    if k in pair:
        fixed.update({c: 7 for c in cols if c not in fixed})
        forbid[0].update(set(range(nxt[k])) - set(cols))
        forced.add(nxt[k])
    single = st.get("single", 0 if "pairs" in st else None)
    adjacent = sorted(set(st.get("pairs", [])) | {c + i for c in st.get("triples", []) for i in (0, 1)})
    for c in adjacent:
        forced.update({c, c + 1})
    bands = []
    if "split" in st:
        bands.append(st["split"])
    forced -= set(fixed)
    return {"fixed": fixed, "forbid": forbid, "forced": sorted(forced), "single": single, "adjacent": adjacent,
            "bands": bands}


def _allowed(plan, sizes, j: int, u: int) -> bool:
    if j in plan["fixed"] or j in plan["forbid"][0] or j in plan["forbid"].get(u, ()):
        return False
    single = plan["single"]
    if single is not None and (single == 0 or single == u):
        for q in (j - 1, j + 1):
            if 0 <= q < len(sizes) and sizes[q] > BASE and (single == 0 or sizes[q] == u):
                if min(q, j) not in plan["adjacent"]:
                    return False
    return True


def _choice(r, w) -> int:
    x = r.random() * sum(w)
    for i, v in enumerate(w):
        x -= v
        if x <= 0:
            return i
    return len(w) - 1


# Steps of 8 units and more: how many of each range start below 12 eV.
WIDE_EDGE = 2.9e15
WIDE_RANGES = {"terms 11-21": tuple(range(11, 22)), "terms 22-31": tuple(range(22, 32))}


def _placed(k: int) -> dict[int, int]:
    """{column: units} of the steps of entry k that the descriptions place:
    its own fixed ones and those of the table it copies, over the copied
    stretches."""
    out = dict(step_plan(k)["fixed"])
    if k in COPIES:
        leader, spans = COPIES[k]
        out.update({c: u for c, u in _placed(leader).items() if any(a <= c < b for a, b in spans)})
    return out


def _own_columns(k: int) -> list[int]:
    """The steps of entry k that it neither copies nor takes in a window."""
    leader, spans = COPIES[k]
    taken = [(a, b) for a, b in spans] + ([WINDOWS[k][:2]] if k in WINDOWS else [])
    return [j for j in range(catalogue_n(k) - 1) if not any(a <= j < b for a, b in taken)]


def _counted_wider(k: int) -> bool:
    """Whether the descriptions count the wider steps of entry k by band of
    columns: its steps then move, and its steps of 8 units and more keep to
    their side of WIDE_EDGE as the printed columns around them place them."""
    return any(st[0] == "wider_bands" for st in said.of(k))


def _wide_free(k: int) -> int:
    """The steps of 8 units and more of entry k that no description places."""
    e = catalogue()[k]
    return sum(m for u, m in e["sizes"].items() if u >= 8) - sum(1 for u in _placed(k).values() if u >= 8)


def _bands(system, sizes, cum) -> np.ndarray:
    """Band of every step (-1 for steps the system does not count)."""
    u, by, edges, _ = system
    x = np.arange(len(sizes)) if by == "col" else cum[:-1]
    band = np.searchsorted(np.asarray(edges, dtype=float), x, side="right")
    hit = (sizes > BASE) if u == 0 else (sizes >= -u) if u < 0 else (sizes == u)
    return np.where(hit, band, -1), band


def _band_cost(systems, sizes, cum) -> int:
    cost = 0
    for sy in systems:
        b, _ = _bands(sy, sizes, cum)
        got = np.bincount(b[b >= 0], minlength=len(sy[3]))
        cost += int(np.abs(got - np.asarray(sy[3])).sum())
    return cost


def ladder_digits(nus) -> dict[int, int]:
    """{significant digits: values} of a row of whole frequencies of six digits."""
    x = np.asarray(nus, dtype=float).astype(np.int64)
    q = 10 ** (np.floor(np.log10(x.astype(float))).astype(np.int64) - DIGITS + 1)
    mant = x // q
    zeros = sum((mant % 10 ** i == 0).astype(int) for i in range(1, DIGITS))
    d, m = np.unique(DIGITS - zeros, return_counts=True)
    return dict(zip(d.tolist(), m.tolist()))


def missed_steps(k, nus) -> list[int]:
    """The columns after which row 0 `nus` misses the stored difference
    stated there (to the digits stated)."""
    d = np.diff(np.asarray(nus, dtype=float))
    return [c for st in said.of(k) if st[0] == "steps" for c in st[2]
            if round_sig(d[c], st[3] if len(st) > 3 else 3) != st[1]]


def _step_misses(k, nus) -> int:
    """The stored differences stated after named columns (to the digits
    stated) that row 0 `nus` misses."""
    return len(missed_steps(k, nus))


def inherited(k: int, limit: int | None = None) -> tuple[dict[int, int], list[int]]:
    """Unit counts that the tables copying entry k's steps print: {column:
    units} and unit counts without a column, within the copied stretch."""
    cols, free = {}, []
    for f, (leader, spans) in COPIES.items():
        if leader != k:
            continue
        # the stretches (and the windows between them, whose units agree at
        # their ends) end at the last copied step
        end = spans[-1][1] if limit is None else min(spans[-1][1], limit)
        stretches = [(a, min(b, end)) for a, b in spans if a <= end]
        e, p = catalogue()[f], printed()[f]
        for c, (nu, _) in p["col"].items():
            if nu is not None and any(a <= c <= b for a, b in stretches):
                cols[c] = _units(nu, e["first"])
            elif nu is not None and end < c <= end + 3:
                # a column just past the copied stretch, reached by regular steps
                cols[end] = _units(nu, e["first"]) - BASE * (c - end)
        for nu, _ in p["free"]:
            n = _units(nu, e["first"])
            if n < BASE * stretches[0][1]:
                free.append(n)
        more_cols, more_free = inherited(f, end)
        cols.update(more_cols)
        free += more_free
    return cols, free


def _follower(k: int) -> bool:
    """Whether entry k places its steps after the final rows of others (the
    last member of a group, or an entry that follows a group)."""
    return k in FOLLOWS or any(g[-1] == k for g in G.SHARED_PLACES)
