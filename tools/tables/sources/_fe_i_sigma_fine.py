"""Fe I photoionization cross sections: the tables of the fine grid (40 tables).

Builds the tables of these entries and states their rules; the record
`sources/fe_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.

Transcribed (tables/printed/fe_i_sigma_*.py): the catalogue of each table
(N, first and last columns, largest and smallest cross sections with their
frequencies, peak counts), its wider steps by size and the places of the
widest, the first wider step, and every column the descriptions print.

Modelled:
- Row 0, the R-matrix mesh: every frequency is the table's offset a plus a
  whole number of mesh units u = 3.2897764e11 s-1 (about 1e-4 Ry), rounded
  once to six digits. The regular step is 5 units; the wider steps (6 to 30
  units) lie where the mesh was refined around the resonances of each term's
  series, at the stated places, the others spread over the table and denser
  towards high frequencies, in the stated numbers per band (upper third,
  Rydberg bands, halves, 8 units and more above 12 eV). The offset lies where
  every printed frequency is hit exactly (among those, where the stated
  stored differences come out); the unit counts between printed columns
  follow from their frequencies. Terms of one multiplicity share one mesh:
  where two tables take the same steps over a stretch they are copied (with
  the stated number of steps differing in a window between two stretches,
  at the same units), the twelve quintet and septet tables take the places
  of the first of them where their own rules leave the choice, the last
  member of each group is moved to the stated number of shared places, and
  term 24 takes the places of terms 26, 27 and 31 one or two columns
  earlier (they take its fixed steps one or two columns later) as often as
  stated. The stored digits of row 0 come out as stated where counted.
- Row 1, the cross section: a threshold background (a slowly wandering
  level in log, scattered by a few per cent from column to column) with the
  many narrow autoionizing resonances of Fe I on it, one or two columns wide.
  As many resonances stand at least ten times above the median of the 41
  columns around them as each table's count says, the largest value among
  them; the printed columns are kept as printed, the smallest value at its
  column; where a stretch lies low (below a stated band edge) the background
  sinks there over a ramp. The level sets the table's median (rising
  through the medians of column ranges where stated); values near a band
  edge are moved across it until the stated band counts, local maxima,
  repeats, runs above a level and counts by digits hold. Six digits.
- What the sentences of the descriptions state (tables/printed/
  fe_i_sigma_sentences.py, read through _fe_i_sigma_sentences.py): their
  single columns are kept as printed, a stretch stated above a level rises
  to its top and falls from it, the columns of a set stated beyond a level
  lie just beyond it and every other column on its own side, the columns
  off the named largest (smallest) values below (above) the least (most)
  of them, stated bounds hold the background and any value drawn beyond
  them is put back a little way inside; stated steps in mesh units are
  fixed places of the mesh, stated stored differences weigh in the choice
  of the offset and of the step places, wider steps counted by band of
  columns are placed in those bands; columns over a stated factor above
  both neighbours are only those named, and where no two neighbours may be
  equal an equal pair is parted by a unit of the sixth digit.
"""
from __future__ import annotations

import collections
import functools
import math
import re
from decimal import ROUND_HALF_EVEN, Decimal

import numpy as np

from tables import checks, rng
from tables.shapes import round_sig
from tables.checks import sig_digits
from tables.checks_coarse_grid import median_peaks
from tables.checks_cross_sections import local_maxima
from tables.checks_unit_grid import BASE, matched_wider, runs_above, shifted_steps, wider_places
from tables.printed import fe_i_sigma_columns as C
from tables.printed import fe_i_sigma_grid as G
from tables.printed import fe_i_sigma_steps as S
from tables.printed.fe_i_sigma_tables import SECTIONS
from tables.sources import _fe_i_sigma_sentences as said
from tables.sources import fe_i

ENTRIES: tuple[int, ...] = tuple(G.FINE)
GETTER = f"{fe_i.GET}.sigma_vs_nu_K"
UNIT = Decimal("3.2897764e11")
DIGITS = 6

# The per-range descriptions of the catalogue: (catalogue, wider steps,
# thresholds) tables of each fine range, in print order.
_RANGE_TITLES = ["Fine-grid tables of terms 0 to 10", "Fine-grid tables of terms 11 to 21",
                 "Fine-grid tables of terms 22 to 31", "Fine-grid tables of terms 32 to 37, 75 and 144"]
_KEYS = ("term", "term k", "k", "entry")


def _section(title):
    return next(s for s in SECTIONS if s["title"] == title)


def _key(header):
    return next((j for j, x in enumerate(header) if x.lower() in _KEYS), None)


def _col(header, *starts):
    return next((j for j, x in enumerate(header) if x.lower().startswith(starts)), None)


def r6(x) -> float:
    """x rounded once to six significant digits (exact decimal, ties to even)."""
    d = x if isinstance(x, Decimal) else Decimal(repr(float(x)))
    return float(d.quantize(Decimal(1).scaleb(d.adjusted() - DIGITS + 1), rounding=ROUND_HALF_EVEN))


def _half(nu: float) -> Decimal:
    """Half a unit of the sixth digit of a stored frequency."""
    return Decimal(1).scaleb(Decimal(repr(nu)).adjusted() - DIGITS + 1) / 2


_STEP = re.compile(r"(\d+)u \([\d.e]+ s-1\) (?:from|after) column (\d+) \(([\d.e]+)(?:\) to column \d+ \(| to )([\d.e]+)")
_PAIR = re.compile(r"^(\d+) \(([\d.e+-]+), ([\d.e+-]+)\)$")


@functools.cache
def catalogue() -> dict:
    """Per entry: N, the first and last columns, the largest and smallest
    cross sections with their frequencies, the peak count, the wider steps
    by size, the widest steps with their columns, the first wider step
    and the wider steps of the upper third (where printed)."""
    out = {}
    for title in _RANGE_TITLES:
        cat, wide, thr = _section(title)["tables"][:3]
        for r in cat["rows"]:
            out[r[0]] = {"n": r[2], "first": r[3], "last": r[4], "s_first": r[5], "s_last": r[6],
                         "largest": r[7], "largest_nu": r[8]}
        h = [x.lower() for x in wide["header"]]
        for r in wide["rows"]:
            e = out[r[0]]
            e["wider"] = r[1]
            e["sizes"] = {int(x[:-1]): r[j] for j, x in enumerate(h) if re.fullmatch(r"\d+u", x) and r[j]}
            e["at"], e["pins"] = {}, {}
            for j, x in enumerate(h):
                if x.startswith("steps of 10u") and r[j] != "none":
                    for m in _STEP.finditer(r[j]):
                        units, c = int(m[1]), int(m[2])
                        e["sizes"][units] = e["sizes"].get(units, 0) + 1
                        e["at"][c] = units
                        e["pins"][c], e["pins"][c + 1] = float(m[3]), float(m[4])
                elif x.startswith("first wider"):
                    m = re.match(r"(\d+)(?: \((\d+)u\))?", str(r[j]))
                    e["first_wider"] = int(m[1])
                    if m[2]:
                        e["at"][int(m[1])] = int(m[2])
                elif x.startswith("wider steps in the upper third"):
                    e["upper_third"] = r[j]
        for r in thr["rows"]:
            out[r[0]].update(smallest=r[6], smallest_nu=r[7], peaks=r[8])
    for k, (units, c) in G.WIDEST_11_21.items():
        out[k]["at"][c] = units
    return out


def _put(out, k, c, nu, s) -> None:
    """A printed frequency and cross section of entry k at column c (None:
    printed without its column, or that half not printed), checked against
    what other places print there."""
    if k not in out:
        return
    if c is None:
        out[k]["free"].add((nu, s))
        return
    old = out[k]["col"].get(c, (None, None))
    for x, y in zip(old, (nu, s)):
        if x is not None and y is not None and x != y:
            raise ValueError(f"entry {k} column {c}: printed as {x!r} and as {y!r}")
    out[k]["col"][c] = (nu if nu is not None else old[0], s if s is not None else old[1])


# The stated columns of S.FEATURES: key -> (column, the neighbours' values
# follow the column's own).
_FEATURE_COLUMNS = {"col_99": 99, "col_2029": 2029}
_FEATURE_SINGLE = {"col_50": 50, "col_1162": 1162}


def _catalogue_columns(put) -> None:
    """The first and last columns, the wider steps' ends and the extremes of the catalogue."""
    for k, e in catalogue().items():
        put(k, 0, e["first"], e["s_first"])
        put(k, e["n"] - 1, e["last"], e["s_last"])
        for c, nu in e["pins"].items():
            put(k, c, nu, None)
        put(k, None, e["largest_nu"], e["largest"])
        put(k, None, e["smallest_nu"], e["smallest"])


def _table_columns(put) -> None:
    """The columns the tables of the descriptions print: rows with a column,
    a frequency and a cross section, and cells "c (nu, sigma)"."""
    for s in SECTIONS:
        for t in s["tables"]:
            h = t["header"]
            key = _key(h)
            c = _col(h, "column")
            f = next((j for j, x in enumerate(h) if re.search(r"freq|ν|^nu|^row 0", x.lower())), None)
            g = next((j for j, x in enumerate(h) if re.search(r"cross|σ|^sigma|^row 1", x.lower())), None)
            for r in t["rows"]:
                k = r[key] if key is not None else t.get("entry")
                if not isinstance(k, int):
                    continue
                if c is not None and f is not None and g is not None and isinstance(r[f], float):
                    cc = r[c] if isinstance(r[c], int) else int(re.match(r"\d+", str(r[c]))[0])
                    put(k, cc, r[f], r[g] if isinstance(r[g], float) else None)
                for x in r:
                    m = _PAIR.match(x) if isinstance(x, str) else None
                    if m:
                        put(k, int(m[1]), float(m[2]), float(m[3]))


def _listed_columns(put) -> None:
    """The columns of the transcribed lists (fe_i_sigma_columns, the grid's
    frequencies)."""
    for _, k, c, nu, s in C.COLUMNS:
        put(k, c, nu, s)
    for _, k, c, s in C.COLUMN_SIGMAS:
        put(k, c, None, s)
    for _, k, c, nu in C.COLUMN_FREQUENCIES:
        put(k, c, nu, None)
    for (k, c), nu in G.FREQUENCIES_11_21.items():
        put(k, c, nu, None)


def _feature_columns(put) -> None:
    """The columns the stated features give (a column with its neighbours,
    single columns, a dip between its neighbours, the smallest value), the
    stated repeats and the columns of the sentences."""
    for k, f in S.FEATURES.items():
        for key, c in _FEATURE_COLUMNS.items():
            if key in f:
                x = f[key]
                if len(x) == 4:
                    put(k, c, x[0], x[1])
                    put(k, c - 1, None, x[2])
                    put(k, c + 1, None, x[3])
                else:
                    put(k, c, None, x[0])
                    put(k, c - 1, None, x[1])
                    put(k, c + 1, None, x[2])
        for key, c in _FEATURE_SINGLE.items():
            if key in f:
                put(k, c, None, f[key])
        if "col_231" in f:
            put(k, 231, None, f["col_231"][0])
        if "col_100_dip" in f:
            dip, left, right = f["col_100_dip"]
            put(k, 99, None, left)
            put(k, 100, None, dip)
            put(k, 101, None, right)
        if "smallest" in f:
            put(k, f["smallest"][0], None, f["smallest"][1])
    for k, values in S.REPEATS.items():
        for v, cols in values.items():
            for c in cols:
                put(k, c, None, v)
    for k in ENTRIES:
        for c, s in said.values(k, 1).items():
            put(k, c, None, s)


def _place_free(out) -> None:
    """A cross section printed at its column and again with its frequency
    joins that column; the other column-less pairs stay free."""
    for k, p in out.items():
        known = {nu for nu, _ in p["col"].values()}
        free = []
        for nu, s in sorted(x for x in p["free"] if x[0] not in known):
            same = [c for c, (f, g) in p["col"].items() if f is None and g == s]
            if len(same) == 1:
                p["col"][same[0]] = (nu, s)
            else:
                free.append((nu, s))
        p["free"] = free


@functools.cache
def printed() -> dict:
    """Entry -> {"col": {column: (frequency or None, cross section or None)},
    "free": [(frequency, cross section)] printed without a column}."""
    out = {k: {"col": {}, "free": set()} for k in ENTRIES}
    put = functools.partial(_put, out)
    for step in (_catalogue_columns, _table_columns, _listed_columns, _feature_columns):
        step(put)
    _place_free(out)
    return out


# --------------------------------------------------------------------------
# Row 0

def _units(nu: float, first: float) -> int:
    return int(((Decimal(repr(nu)) - Decimal(repr(first))) / UNIT).to_integral_value())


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


def catalogue_n(k: int) -> int:
    return catalogue()[k]["n"]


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
def _later(k: int) -> np.ndarray:
    """The steps of the group entry k follows, each row one member moved
    back by one of the shifts (0 past its end)."""
    group, shifts, _ = FOLLOWS[k]
    return shifted_steps([row0(o)[2] for o in group], shifts, catalogue_n(k) - 1)


@functools.cache
def _ahead(k: int) -> frozenset:
    """(column, size) where a member of a followed group stands one or two
    columns after a fixed step of the entry following it: the places it
    takes first for steps of that size."""
    out = set()
    for f, (group, shifts, _) in FOLLOWS.items():
        if k in group:
            out.update((c + d, u) for c, u in step_plan(f)["fixed"].items() for d in shifts)
    return frozenset(out)


def matches(k: int, sizes) -> int:
    """The wider steps of entry k that match a step of the same size of its
    group one or two columns later."""
    return matched_wider(sizes, _later(k))


def template(k: int, grouped: bool = True):
    """The step sizes entry k prefers (the mesh leader's, its group's first,
    or, when "grouped", the group's it follows, moved back), or None."""
    if k in FOLLOWS and grouped:
        later = _later(k)
        return np.where((later == 7).any(axis=0), 7, later.max(axis=0)).tolist()
    for g in GROUPS:
        if k in g[1:]:
            return row0(g[0])[2]
    if k not in MESH or k == MESH_LEADER:
        return None
    return row0(MESH_LEADER)[2]


def _tune_group(r, k, plan, sizes, cols, still):
    """The last member of a group: its wider steps moved on or off the
    places the others hold until the group shares the stated number."""
    g = next((g for g in G.SHARED_PLACES if g[-1] == k), None)
    if g is None:
        return sizes
    held = [wider_places(row0(o)[2]) for o in g[:-1]]
    others = set.intersection(*held)
    # where a step leaves the shared places it goes, if it can, to a place
    # one of the others holds (the mesh stays one)
    some = set.union(*held)
    want = G.SHARED_PLACES[g]
    systems = band_systems(k, sum(sizes))
    sz = np.asarray(sizes)
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False
    for _ in range(3000):
        got = len(wider_places(sz) & others)
        if got == want:
            break
        on = got < want
        # a step off the shared places moved onto one (or the other way)
        src = [j for j in np.flatnonzero((sz > BASE) & movable) if ((j, int(sz[j])) in others) != on]
        if not src:
            break
        i = src[r.randrange(len(src))]
        x = int(sz[i])
        dst = [j for j in np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable)
               if ((j, x) in others) == on]
        if not on:
            dst = [j for j in dst if (j, x) in some] or dst
        if not dst:
            continue
        j = dst[r.randrange(len(dst))]
        sz[i] = BASE
        if not _allowed(plan, sz, j, x):
            sz[i] = x
            continue
        sz[j] = x
        if systems and _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])):
            sz[i], sz[j] = x, BASE
    # a wider step where the others all have one, of another size, is
    # shared by column number and not by size: moved off those columns
    columns = set.intersection(*[{j for j, _ in h} for h in held])
    for i in [j for j in sorted(columns) if sz[j] > BASE and (j, int(sz[j])) not in others and movable[j]]:
        x = int(sz[i])
        dst = [j for j in np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable) if j not in columns]
        dst = [j for j in dst if (j, x) in some] or dst
        r.shuffle(dst)
        sz[i] = BASE
        for j in dst:
            if _allowed(plan, sz, j, x):
                sz[j] = x
                if not systems or not _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])):
                    break
                sz[j] = BASE
        else:
            sz[i] = x
    return [int(x) for x in sz]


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


def _fill(r, k, plan, sizes, cols, ns, copied, grouped=True):
    """The wider steps of the pool into the stretches between printed
    columns, each stretch getting the units its frequencies ask for."""
    pool = dict(catalogue()[k]["sizes"])
    for j, u in enumerate(sizes):
        if u > BASE:
            pool[u] -= 1
    if any(v < 0 for v in pool.values()):
        raise ValueError(f"entry {k}: more fixed wider steps than counted: {pool}")
    segs = _segments(k, plan, sizes, cols, ns, copied, pool)
    _deal(r, k, plan, sizes, segs, pool)
    tpl, ahead = template(k, grouped), sorted(_ahead(k))
    for sg in segs:
        kinds = _forced_steps(k, plan, sizes, sg, copied)
        for u in kinds:
            _place_step(r, k, plan, sizes, sg, u, tpl, ahead)
    return sizes


def _segments(k, plan, sizes, cols, ns, copied, pool) -> list[dict]:
    """The stretches between printed columns: their columns, the columns
    free for a wider step, the units beyond regular steps they need and
    their unit counts at both ends."""
    segs = []
    for (c1, n1), (c2, n2) in zip(zip(cols, ns), zip(cols[1:], ns[1:])):
        extra = n2 - n1 - sum(sizes[c1:c2])
        free = [j for j in range(c1, c2) if j not in copied and (
            any(_allowed(plan, sizes, j, u) for u in pool) or j in plan["forced"])]
        if extra < 0:
            raise ValueError(f"entry {k}: columns {c1}-{c2} too close for their frequencies")
        segs.append({"c": (c1, c2), "free": free, "extra": extra, "n": (n1, n2)})
    return segs


def _deal(r, k, plan, sizes, segs, pool) -> None:
    """The pool's steps dealt to the stretches: those of 8 units and more
    drawn (as many below the wide-step edge as dealt there), each stretch's
    remaining units as steps of 6 and 7 units, until the pool's counts come
    out and every stretch has room for its steps."""
    e = catalogue()[k]
    big = sorted((u for u, m in pool.items() if u >= 8 for _ in range(m)), reverse=True)
    for _ in range(300):
        for sg in segs:
            sg["steps"] = []
        if not _deal_wide(r, k, plan, sizes, segs, big, e):
            continue
        six, seven = pool.get(6, 0), pool.get(7, 0)
        for sg in segs:
            rest = sg["extra"] - sum(x - BASE for x in sg["steps"])
            sg["six"], sg["seven"] = rest % 2, rest // 2
        have6 = sum(sg["six"] for sg in segs)
        if have6 > six or (six - have6) % 2:
            continue
        while have6 < six:
            room = [sg for sg in segs if sg["seven"] > 0]
            if not room:
                break
            sg = room[_choice(r, [sg["seven"] for sg in room])]
            sg["seven"] -= 1
            sg["six"] += 2
            have6 += 2
        if have6 == six and sum(sg["seven"] for sg in segs) == seven:
            if all(len(sg["steps"]) + sg["six"] + sg["seven"] <= len(sg["free"]) for sg in segs):
                return
    raise ValueError(f"entry {k}: the wider steps do not fit the printed columns")


def _deal_wide(r, k, plan, sizes, segs, big, e) -> bool:
    """The steps of 8 units and more (`big`) drawn into stretches with room,
    weighted towards high frequencies; False where one finds none."""
    low = wide_below().get(k) if _wide_free(k) else None
    edge = (WIDE_EDGE - e["first"]) / float(UNIT)
    fixed_low = sum(1 for j, x in enumerate(sizes) if x >= 8 and sum(sizes[:j]) < edge)
    for u in big:
        room = [sg for sg in segs if sg["extra"] - sum(x - BASE for x in sg["steps"]) >= u - BASE
                and any(_allowed(plan, sizes, j, u) for j in sg["free"])]
        if low is not None:
            placed_low = fixed_low + sum(1 for sg in segs for x in sg["steps"] if x >= 8 and sg["n"][1] <= edge)
            want_low = placed_low < low
            side = [sg for sg in room if (sg["n"][0] < edge) if want_low] if want_low else \
                [sg for sg in room if sg["n"][1] > edge]
            room = side or room
        if not room:
            return False
        w = [1.0 + (sg["c"][0] / e["n"]) ** 2 * 4 for sg in room]
        room[_choice(r, w)]["steps"].append(u)
    return True


def _forced_steps(k, plan, sizes, sg, copied) -> list[int]:
    """The steps dealt to stretch sg, the rarer sizes first (fewer places
    admit them), after those of its forced columns are placed there."""
    kinds = sg["steps"] + [6] * sg["six"] + [7] * sg["seven"]
    must = [j for j in plan["forced"] if sg["c"][0] <= j < sg["c"][1] and j not in copied]
    kinds.sort(key=lambda u: (u == 7, -u))
    for j in must:
        pref = [plan["single"]] if plan["single"] and j in plan["adjacent"] + [c + 1 for c in plan["adjacent"]] else []
        common = sorted(set(kinds), key=lambda u: (u != 7, u != 6, u))
        u = next((u for u in pref + common if u in kinds and _allowed(plan, sizes, j, u)), None)
        if u is None:
            raise ValueError(f"entry {k}: no size for the wider step after column {j}")
        sizes[j] = u
        kinds.remove(u)
    return kinds


def _place_step(r, k, plan, sizes, sg, u, tpl, ahead) -> None:
    """One step of u units into stretch sg: at a place a followed group
    takes after a fixed step, else where the template has one of that size,
    else drawn, weighted towards high frequencies."""
    e = catalogue()[k]
    fl, fl_set = sg["free"], set(sg["free"])
    near = [c for c, x in ahead if x == u and c in fl_set and sizes[c] == BASE and _allowed(plan, sizes, c, u)]
    if near:
        sizes[near[r.randrange(len(near))]] = u
        return
    if tpl is not None:
        same = [j for j in fl if j < len(tpl) and tpl[j] == u and sizes[j] == BASE]
        r.shuffle(same)
        j = next((j for j in same if _allowed(plan, sizes, j, u)), None)
        if j is not None:
            sizes[j] = u
            return
    cw = np.cumsum([1.0 + 3.0 * (j / e["n"]) ** 2 for j in fl]) if fl else np.zeros(0)
    for _ in range(80):
        j = fl[min(int(np.searchsorted(cw, r.random() * cw[-1], side="right")), len(fl) - 1)]
        if sizes[j] == BASE and _allowed(plan, sizes, j, u):
            sizes[j] = u
            return
    cand = [j for j in fl if sizes[j] == BASE and _allowed(plan, sizes, j, u)]
    if not cand:
        raise ValueError(f"entry {k}: no place for a step of {u} units in {sg['c']}")
    w = [1.0 + 3.0 * (j / e["n"]) ** 2 for j in cand]
    sizes[cand[_choice(r, w)]] = u


def _choice(r, w) -> int:
    x = r.random() * sum(w)
    for i, v in enumerate(w):
        x -= v
        if x <= 0:
            return i
    return len(w) - 1


def band_systems(k: int, n_units: int) -> list:
    """The counts of wider steps the descriptions give by band: (size or 0,
    "col" or "units" (where a step starts), band edges, target counts)."""
    e, plan = catalogue()[k], step_plan(k)
    out = []
    if "upper_third" in e:
        out.append((0, "units", [2.0 * n_units / 3.0], [e["wider"] - e["upper_third"], e["upper_third"]]))
    for u, c, lo, hi in plan["bands"]:
        out.append((u, "col", [c + 1], [lo, hi]))
    if k in S.RY_BANDS:
        edges = [(x * G.RY - e["first"]) / float(UNIT) for x in (0.6, 0.9)]
        out.append((0, "units", edges, list(S.RY_BANDS[k])))
    if k in S.HALVES:
        c, lo, hi = S.HALVES[k]
        out.append((0, "col", [c], [lo, hi]))
    for st in said.of(k):
        if st[0] == "wider_bands":
            # counted from a column on: the fixed wider steps before it join
            # the first band
            first, edges, counts = st[1:]
            before = sum(1 for c, u in plan["fixed"].items() if c < first and u > BASE)
            out.append((0, "col", list(edges), [counts[0] + before, *counts[1:]]))
    if (_wide_free(k) or _counted_wider(k)) and k in wide_below():
        below = wide_below()[k]
        n8 = sum(m for u, m in e["sizes"].items() if u >= 8)
        out.append((-8, "units", [(WIDE_EDGE - e["first"]) / float(UNIT)], [below, n8 - below]))
    return out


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


@functools.cache
def wide_below() -> dict[int, int]:
    """Entry -> its steps of 8 units and more below WIDE_EDGE: the fixed ones
    that stand there, the rest of the range's share dealt out in term order
    to the tables with such steps free to move."""
    out = {}
    for name, terms in WIDE_RANGES.items():
        above, total = G.STEPS_8U_ABOVE_12EV[name]
        room = {}
        for k in terms:
            fixed = [c for c, u in _placed(k).items() if u >= 8]
            room[k] = _wide_free(k)
            if not room[k] and not _counted_wider(k):
                # every such step placed: counted where the built table has them
                nus = _row0(k, not _follower(k))[0]
                out[k] = sum(1 for c in fixed if nus[c] < WIDE_EDGE)
            else:
                # where a fixed step stands: between the printed columns around it
                known = sorted((c, nu) for c, (nu, _) in printed()[k]["col"].items() if nu is not None)
                xs, ys = [c for c, _ in known], [nu for _, nu in known]
                out[k] = sum(1 for c in fixed if np.interp(c, xs, ys) < WIDE_EDGE)
            if room[k] and k in COPIES and not any(np.interp(c, xs, ys) < WIDE_EDGE for c in _own_columns(k)):
                # the steps it does not copy all lie above the edge
                room[k] = 0
        left = total - above - sum(out[k] for k in terms)
        while left > 0 and any(room.values()):
            for k in terms:
                if left and room[k]:
                    out[k] += 1
                    room[k] -= 1
                    left -= 1
    return out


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


def _tune(r, k, plan, sizes, cols, still):
    """Move wider steps to regular places within the stretches between
    printed columns (unit counts at those columns unchanged) until every
    band holds its stated number of wider steps."""
    sz = np.asarray(sizes)
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False
    # a band system none of whose steps can move is left to the later moves
    # (which keep it where it holds)
    systems = [sy for sy in band_systems(k, sum(sizes))
               if sy[0] >= 0 or ((sz >= -sy[0]) & movable).any()]
    if not systems:
        return sizes
    cum = np.concatenate([[0], np.cumsum(sz)])
    cost = _band_cost(systems, sz, cum)
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    for _ in range(4000):
        if cost == 0:
            return [int(x) for x in sz]
        bad = []
        for sy in systems:
            b, all_b = _bands(sy, sz, cum)
            got = np.bincount(b[b >= 0], minlength=len(sy[3]))
            if (got != np.asarray(sy[3])).any():
                bad.append((sy, b, all_b, got))
        sy, b, all_b, got = bad[r.randrange(len(bad))]
        want = np.asarray(sy[3])
        over, under = np.flatnonzero(got > want), np.flatnonzero(got < want)
        if not len(over) or not len(under):
            break
        # now and then through a band that holds its count already
        if r.random() < 0.3:
            bo = r.randrange(len(want))
        else:
            bo = int(over[r.randrange(len(over))])
        bu = r.randrange(len(want)) if r.random() < 0.3 else int(under[r.randrange(len(under))])
        if bo == bu:
            continue
        src = np.flatnonzero((b == bo) & movable)
        if not len(src):
            continue
        i = int(src[r.randrange(len(src))])
        x = int(sz[i])
        dst = np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable & (all_b == bu))
        if not len(dst):
            continue
        j = int(dst[r.randrange(len(dst))])
        sz[i] = BASE
        if j == i or not _allowed(plan, sz, j, x):
            sz[i] = x
            continue
        sz[j] = x
        new_cum = np.concatenate([[0], np.cumsum(sz)])
        new = _band_cost(systems, sz, new_cum)
        if new <= cost:
            cost, cum = new, new_cum
        else:
            sz[i], sz[j] = x, BASE
    raise ValueError(f"entry {k}: no placing meets the band counts of the wider steps")


def _pin_free(k, plan, sizes, n, cols, still):
    """Give the unit count n (a printed frequency without a column) to a
    column: the one whose count lies just below it, the wider steps of its
    stretch moved across it until the counts agree. Returns the column."""
    cum = np.concatenate([[0], np.cumsum(sizes)])
    c = int(np.searchsorted(cum, n, side="right")) - 1
    if cum[c] == n:
        return c
    lo = max(x for x in cols if x <= c)
    hi = min(x for x in cols if x > c)
    for c_try, d in ((c, n - cum[c]), (c + 1, n - cum[c + 1])):
        if c_try in cols or c_try == hi and d:
            continue
        trial = list(sizes)
        src = range(c_try, hi) if d > 0 else range(lo, c_try)
        dst = [j for j in (range(lo, c_try) if d > 0 else range(c_try, hi)) if trial[j] == BASE and j not in still]
        need = abs(int(d))
        for j in sorted(src, key=lambda j: abs(j - c_try)):
            if need == 0:
                break
            x = trial[j] - BASE
            if j in still or x <= 0 or x > need:
                continue
            trial[j] = BASE
            ok = [q for q in dst if trial[q] == BASE and _allowed(plan, trial, q, x + BASE)]
            if not ok:
                trial[j] = x + BASE
                continue
            trial[ok[len(ok) // 2]] = x + BASE
            need -= x
        if need == 0:
            sizes[:] = trial
            return c_try
    raise ValueError(f"entry {k}: no column for unit count {n}")


_STORED_TITLES = {28: "Table of term c3F (entry 28)", 35: "Table of term d3F (entry 35)"}


@functools.cache
def stored_steps(k: int) -> dict[float, int]:
    """The stated counts of the stored differences of row 0, by value."""
    if k in S.STORED_STEPS:
        return dict(S.STORED_STEPS[k])
    if k not in _STORED_TITLES:
        return {}
    out = {}
    for row in _section(_STORED_TITLES[k])["tables"][0]["rows"]:
        for m in re.finditer(r"([\d.]+e\d+) \((\d+)\)", row[1]):
            out[float(m[1])] = int(m[2])
    return out


def _stored_cost(k, want, double, sizes, a, grouped=True) -> int:
    nus = ladder(a, np.concatenate([[0], np.cumsum(sizes)]))
    d = np.rint(np.diff(nus) / 1e9).astype(np.int64)
    vals, counts = np.unique(d, return_counts=True)
    got = dict(zip(vals.tolist(), counts.tolist()))
    cost = sum(abs(got.get(v, 0) - m) for v, m in want.items())
    if double is not None:
        low = d == 1640
        cost += abs(int((low[:-1] & low[1:]).sum()) - double)
    if k in FOLLOWS and grouped:
        cost += abs(matches(k, sizes) - FOLLOWS[k][2])
    cost += _step_misses(k, nus)
    if k in ROW_DIGITS:
        got = ladder_digits(nus)
        cost += sum(abs(got.get(d, 0) - m) for d, m in ROW_DIGITS[k][0].items()) + sum(
            m for d, m in got.items() if d not in ROW_DIGITS[k][0])
    return cost


# Entries whose values by number of significant digits are stated: entry ->
# ({digits: values} of row 0, the same of row 1).
ROW_DIGITS = {7: S.DIGITS_7}


def ladder_digits(nus) -> dict[int, int]:
    """{significant digits: values} of a row of whole frequencies of six digits."""
    x = np.asarray(nus, dtype=float).astype(np.int64)
    q = 10 ** (np.floor(np.log10(x.astype(float))).astype(np.int64) - DIGITS + 1)
    mant = x // q
    zeros = sum((mant % 10 ** i == 0).astype(int) for i in range(1, DIGITS))
    d, m = np.unique(DIGITS - zeros, return_counts=True)
    return dict(zip(d.tolist(), m.tolist()))


def _step_misses(k, nus) -> int:
    """The stored differences stated after named columns (to the digits
    stated) that row 0 `nus` misses."""
    d = np.diff(np.asarray(nus, dtype=float))
    return sum(sum(1 for c in st[2] if round_sig(d[c], st[3] if len(st) > 3 else 3) != st[1])
               for st in said.of(k) if st[0] == "steps")


def _place_misses(k, sizes, a) -> int:
    """The stated stored differences after named columns that the ladder of
    these steps from offset a misses."""
    return _step_misses(k, ladder(a, np.concatenate([[0], np.cumsum(sizes)])))


def _tune_stored(r, k, plan, sizes, cols, still, a, grouped=True):
    """Move wider steps within their stretches (and bands) until the stored
    differences of row 0 take the stated values as often as stated."""
    want = {int(round(v / 1e9)): m for v, m in stored_steps(k).items()}
    if not want:
        return sizes
    double = S.DOUBLE_164.get(k)
    systems = band_systems(k, sum(sizes))
    sz = np.asarray(sizes)
    cost = _stored_cost(k, want, double, sz, a, grouped)
    span_of = np.searchsorted(np.asarray(cols), np.arange(len(sz)), side="right")
    movable = np.ones(len(sz), dtype=bool)
    movable[list(still)] = False
    best, best_cost = sz.copy(), cost
    # stored differences stated at named places need a longer search
    rounds = 12000 if any(st[0] == "steps" for st in said.of(k)) else 6000
    for it in range(rounds):
        if cost == 0:
            break
        heat = 0.6 * (1.0 - it / rounds)
        src = np.flatnonzero((sz > BASE) & movable)
        follow = k in FOLLOWS and grouped and r.random() < 0.5
        if follow:
            # now and then a step off the places of the group it follows
            # onto one of them
            off = src[~(_later(k)[:, src] == sz[src]).any(axis=0)]
            src = off if len(off) else src
        i = int(src[r.randrange(len(src))])
        dst = np.flatnonzero((span_of == span_of[i]) & (sz == BASE) & movable)
        x = int(sz[i])
        if follow:
            dst = dst[(_later(k)[:, dst] == x).any(axis=0)]
        if not len(dst):
            continue
        j = int(dst[r.randrange(len(dst))])
        sz[i] = BASE
        if not _allowed(plan, sz, j, x):
            sz[i] = x
            continue
        sz[j] = x
        new = _stored_cost(k, want, double, sz, a, grouped)
        if (new <= cost or heat > 0 and r.random() < math.exp((cost - new) / heat)) and (
                not systems or _band_cost(systems, sz, np.concatenate([[0], np.cumsum(sz)])) == 0):
            cost = new
            if cost < best_cost:
                best, best_cost = sz.copy(), cost
        else:
            sz[i], sz[j] = x, BASE
    return [int(x) for x in best]


def _window(r, k, lead, sizes, c1: int, c2: int, m: int) -> list[int]:
    """The steps c1 to c2 of a follower: the leader's, but m of them of
    another size, the units of the stretch the same and the follower's
    counts by size not exceeded."""
    pool = dict(catalogue()[k]["sizes"])
    for j, u in enumerate(sizes):
        if u > BASE and not c1 <= j < c2:
            pool[u] = pool.get(u, 0) - 1
    old = list(lead[c1:c2])
    # the leader's rarer wider steps differ first; a wider step of the
    # leader becomes a regular one or one of the commonest size, a regular
    # one one of the two commonest wider sizes
    rare = [j for j, u in enumerate(old) if u > 7 or BASE < u < 7]
    choices = [[x for x in (BASE, 7) if x != u] if u > BASE else [6, 7] for u in old]
    rest = [j for j in range(len(old)) if j not in rare]
    for _ in range(200000):
        at = rare + r.sample(rest, m - len(rare))
        new = {j: r.choice(choices[j]) for j in at}
        if sum(new.values()) != sum(old[j] for j in at):
            continue
        out = old[:]
        for j, u in new.items():
            out[j] = u
        got = {}
        for u in out:
            if u > BASE:
                got[u] = got.get(u, 0) + 1
        if all(got[u] <= pool.get(u, 0) for u in got):
            return out
    raise ValueError(f"entry {k}: no {m} steps of columns {c1}-{c2} to differ from the leader's")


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


def row0(k: int) -> tuple[tuple[float, ...], Decimal, tuple[int, ...]]:
    """Row 0 of entry k, its offset and its step sizes in units."""
    return _row0(k, True)


@functools.cache
def _row0(k: int, grouped: bool) -> tuple[tuple[float, ...], Decimal, tuple[int, ...]]:
    """Row 0 of entry k; without "grouped" before its steps are moved to
    its group's count of shared places or onto the places of the group it
    follows (the frequencies of its fixed steps are those of the final row
    within a few units)."""
    e, p, plan = catalogue()[k], printed()[k], step_plan(k)
    r = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.grid")
    first, n_cols = e["first"], e["n"]
    col_nu = {c: nu for c, (nu, _) in p["col"].items() if nu is not None}
    ns = {c: _units(col_nu[c], first) for c in col_nu}
    more_cols, more_free = inherited(k)
    for c, n in more_cols.items():
        if ns.setdefault(c, n) != n:
            raise ValueError(f"entry {k}: column {c} printed for a table that copies its steps, at another height")
    cols = sorted(ns)
    sizes = [BASE] * (n_cols - 1)
    for j, u in plan["fixed"].items():
        sizes[j] = u
    copied = set()
    if k in COPIES:
        leader, spans = COPIES[k]
        lead = row0(leader)[2]
        for a, b in spans:
            b = min(len(lead) if b is None else b, len(sizes))
            sizes[a:b] = lead[a:b]
            copied.update(range(a, b))
        if k in WINDOWS:
            c1, c2, m = WINDOWS[k]
            sizes[c1:c2] = _window(r, k, lead, sizes, c1, c2, m)
            copied.update(range(c1, c2))
    sizes = _fill(r, k, plan, sizes, cols, [ns[c] for c in cols], copied, grouped)
    still = set(plan["fixed"]) | set(plan["forced"]) | copied
    sizes = _tune(r, k, plan, sizes, cols, still)
    for nu, n in [(nu, _units(nu, first)) for nu, _ in p["free"]] + [(None, n) for n in more_free]:
        c = _pin_free(k, plan, sizes, n, cols, still)
        if nu is not None:
            col_nu[c] = nu
        ns[c] = n
        cols = sorted(ns)
    sizes = _tune(r, k, plan, sizes, cols, still)
    if grouped:
        sizes = _tune_group(r, k, plan, sizes, cols, still)
    pins = {ns[c]: col_nu[c] for c in col_nu}
    lo, hi = offset_range(k, pins)
    a = ((lo + hi) / 2).quantize(Decimal(1000))     # the middle of the interval that hits every pin
    if stored_steps(k):
        # the offset inside its interval where the stored steps come nearest
        want = {int(round(v / 1e9)): m for v, m in stored_steps(k).items()}
        m = 240 if any(st[0] == "steps" for st in said.of(k)) else 24
        trial = [(lo + (hi - lo) * Decimal(i) / m).quantize(Decimal(1000)) for i in range(1, m)]
        trial = [x for x in trial if lo < x < hi]
        ranked = sorted(trial, key=lambda x: (_stored_cost(k, want, S.DOUBLE_164.get(k), np.asarray(sizes), x, grouped), abs(x - a)))
        a = ranked[0]
        if m > 24:
            # the stored differences stated at named places: of the offsets
            # that come nearest, the first where the steps can be moved to
            # meet every count and place
            base = sizes
            ranked.sort(key=lambda x: _place_misses(k, base, x))
            for x in ranked[:4]:
                sizes = _tune_stored(r, k, plan, base, cols, still, x, grouped)
                a = x
                if _stored_cost(k, want, S.DOUBLE_164.get(k), np.asarray(sizes), x, grouped) == 0:
                    break
    sizes = _tune_stored(r, k, plan, sizes, cols, still, a, grouped)
    nus = ladder(a, np.concatenate([[0], np.cumsum(sizes)]))
    bad = [c for c in col_nu if nus[c] != col_nu[c]]
    if bad:
        raise ValueError(f"entry {k}: printed frequencies missed at {bad}")
    return tuple(float(x) for x in nus), a, tuple(sizes)


# --------------------------------------------------------------------------
# Row 1

def _level_walk(r, n_cols: int) -> np.ndarray:
    """A slowly wandering level in log (a few broad undulations)."""
    x = np.arange(n_cols) / n_cols
    y = np.zeros(n_cols)
    for m in range(1, 6):
        y += r.gauss(0.0, 0.25 / m) * np.sin(2 * math.pi * (m * x + r.random()))
    return y


# The ranges whose descriptions name no table for their lowest and highest
# median (the terms 11 to 21): the two tables that take them.
UNNAMED_MEDIANS = {11: (14, 17)}
# Columns set to a factor of another so that a stated column between them
# has its larger neighbour where stated: entry -> {column: (other, factor)}.
LARGER_NEIGHBOURS = {11: {232: (230, 0.6)}}


def median_target(k: int) -> tuple[float | None, int, float, float]:
    """(value or None, its digits, lowest, highest) of the median of row 1."""
    start = _range_of(k)
    (lo, k_lo), (hi, k_hi) = G.RANGE_MEDIANS[start]
    k_lo, k_hi = UNNAMED_MEDIANS.get(start, (k_lo, k_hi))
    named = {k_lo: lo, k_hi: hi}
    own = S.MEDIANS.get(k, {}).get("all")
    bounds = (lo - 0.5e-2 * 10 ** math.floor(math.log10(lo)), hi + 0.5e-2 * 10 ** math.floor(math.log10(hi)))
    if own is not None:
        return own, sig_digits(own), *bounds
    if k in named:
        return named[k], 3, *bounds
    return None, 3, *bounds


def _range_of(k: int) -> int:
    return next(s for s, v in G.RANGES.items() if s in G.RANGE_MEDIANS and
                (k in v["terms"] if len(v["terms"]) > 2 else v["terms"][0] <= k <= v["terms"][1]))


def sig6(a) -> np.ndarray:
    """Values rounded to six significant digits."""
    return np.array([round_sig(x, 6) for x in np.asarray(a, dtype=float)])


def _sig(x: float, digits: int) -> float:
    return round_sig(x, digits)


def _set_median(s, target, keep):
    """s with its middle value (odd length) set to target, where the values
    next to it in rank leave room and it is no printed column."""
    order = np.argsort(s, kind="stable")
    mid = len(s) // 2
    j = int(order[mid])
    if len(s) % 2 == 0 or j in keep or not s[order[mid - 1]] < target < s[order[mid + 1]]:
        return None
    out = s.copy()
    out[j] = target
    return out


def row1(k: int, nus: list[float]) -> list[float]:
    """Row 1 of entry k on its row 0: background, resonances, printed columns."""
    e = catalogue()[k]
    r = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.sigma")
    where = {nu: j for j, nu in enumerate(nus)}
    pins = _row1_pins(k, r, e, where)
    c_max, c_min = where[e["largest_nu"]], where[e["smallest_nu"]]
    stated = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.stated")
    floor, ceiling, barred = _stated_bounds(k, stated, pins, e)
    jitter = np.array([1.0 + 0.08 * stated.random() for _ in range(e["n"])])
    target, digits, lo, hi = median_target(k)
    if target is None:
        target = math.exp(r.uniform(math.log(lo) + 0.1, math.log(hi) - 0.1))
    base = _background(k, r, e, target)
    s, factors = _planted(k, r, e, pins, base, barred, (floor, ceiling, jitter), (target, digits))
    keep = set(pins) | {c_max, c_min}
    for j in factors:
        keep.update((j - 1, j, j + 1))
    s = _shape(k, r, s, keep, set(factors), set(pins) | {c_max, c_min})
    if any(st[0] == "distinct_neighbours" for st in said.of(k)):
        _part_neighbours(s, set(pins) | {c_max, c_min})
    if int(np.argmax(s)) != c_max or int(np.argmin(s)) != c_min or (s == s[c_min]).sum() != 1:
        raise ValueError(f"entry {k}: extremes off their columns")
    return [float(x) for x in s]


def _row1_pins(k: int, r, e: dict, where: dict) -> dict[int, float]:
    """The columns of row 1 held before the model: the printed ones, the
    neighbours of a stated factor, the stated resonances above 1e-15 cm2,
    a stated fall, the stated larger neighbour and the largest value of a
    stretch between stated extremes."""
    p = printed()[k]
    pins = {c: s for c, (_, s) in p["col"].items() if s is not None}
    for nu, s in p["free"]:
        pins[where[nu]] = s
    for hi_c, lo_c, factor in ratios(k):
        # the stated factor, the unknown side modelled from the printed one
        if hi_c in pins and lo_c not in pins:
            pins[lo_c] = round_sig(pins[hi_c] / factor, 6)
        elif lo_c in pins and hi_c not in pins:
            pins[hi_c] = round_sig(pins[lo_c] * factor, 6)
    for c in S.FEATURES.get(k, {}).get("above_1e-15", []):
        # the stated resonances above 1e-15 cm2, below the table's largest
        if c not in pins:
            pins[c] = round_sig(r.uniform(1.05e-15, 0.9 * e['largest']), 6)
    fall = S.FEATURES.get(k, {}).get("falls_to_col")
    if fall is not None:
        # a fall without a break from the column of the rise to the stated
        # column, on down to the level of the table
        c0 = max(j for j in range(1, fall) if j in pins)
        top = pins[c0]
        low = 2.0 * median_target(k)[2]
        step = (low / top) ** (1.0 / (fall - c0))
        for j in range(c0 + 1, fall + 1):
            pins[j] = round_sig(top * step ** (j - c0), 6)
    for c, (of, factor) in LARGER_NEIGHBOURS.get(k, {}).items():
        # a stated column whose larger neighbour is the one before it
        pins[c] = round_sig(pins[of] * factor, 6)
    for c1, c2, lo, hi in spans_between(k):
        # the stated extremes of the stretch, the largest at a free column
        free_c = [j for j in range(c1 + 3, c2 - 1) if j not in pins and j - 1 not in pins and j + 1 not in pins]
        pins[free_c[len(free_c) // 2]] = hi
    return pins


def _background(k: int, r, e: dict, target: float) -> np.ndarray:
    """The background of row 1: a level at the median (rising through the
    medians of stated column ranges), wandering slowly and scattered from
    column to column (correlated where local maxima are counted), sinking
    towards the stated low stretches and lifted over a stated first run
    above RUN_LEVEL."""
    n_cols = e["n"]
    level = target
    parts = range_medians(k)
    if parts:
        # a level rising with frequency through the medians of the stated
        # column ranges (each at the middle of its range)
        mids = [(c1 + c2) / 2 for c1, c2, _ in parts]
        level = np.exp(np.interp(np.arange(n_cols), mids, [math.log(v) for _, _, v in parts]))
    rho = 0.55 if k in S.LOCAL_MAXIMA else 0.0
    noise = np.zeros(n_cols)
    for j in range(n_cols):
        noise[j] = rho * (noise[j - 1] if j else 0.0) + r.gauss(0.0, 0.12 * math.sqrt(1 - rho * rho))
    base = level * np.exp(_level_walk(r, n_cols) + noise)
    base = np.clip(base, e["smallest"] * 1.5, max(e["largest"] / 8.0, 3 * target))
    for c1, c2, low in low_regions(k):
        # a stretch where the background lies near the stated band edge,
        # reached over a ramp of 25 columns on either side
        x = np.arange(n_cols)
        depth = np.clip(np.minimum(x - c1 + 25, c2 + 25 - x) / 25.0, 0.0, 1.0)
        base = np.exp(np.log(base) * (1 - depth) + np.log(low * np.exp(noise)) * depth)
    if k in S.FIRST_RUN_ABOVE_4E17:
        # the stated first run above RUN_LEVEL: the background there above it,
        # the column after it below
        c1, c2 = S.FIRST_RUN_ABOVE_4E17[k]
        lift = np.array([RUN_LEVEL * (1.15 + 0.5 * r.random()) for _ in range(c2 - c1 + 1)])
        base[c1:c2 + 1] = np.maximum(base[c1:c2 + 1], lift)
        base[c2 + 1] = min(base[c2 + 1], 0.6 * RUN_LEVEL)
    return base


def _built(k: int, e: dict, base, factors: dict, pins: dict, bounds) -> np.ndarray:
    """Row 1 from the background and the planted resonances (`factors`),
    rounded, within the stated stretches and bounds, the printed columns as
    printed and the spikes no description names calmed."""
    floor, ceiling, jitter = bounds
    s = base.copy()
    for j, f in factors.items():
        s[j] = base[j] * f
    s = sig6(s)
    s[s <= e["smallest"]] = sig6([e["smallest"] * 1.000011])[0]
    for c1, c2, lo_v, hi_v in spans_between(k):
        s[c1:c2] = sig6(np.clip(s[c1:c2], lo_v * 1.02, hi_v / 1.02))
    # a value beyond a stated bound is put back inside it, a little way
    # in, so that the held values do not pile up on the bound
    with np.errstate(invalid="ignore"):     # no bound: 0 * inf
        mid = np.where(np.isfinite(ceiling), np.sqrt(floor * ceiling), np.inf)
    lift = np.minimum(floor * jitter, mid)
    drop = np.maximum(ceiling / jitter, np.where(np.isfinite(mid), mid, 0.0))
    s = sig6(np.where(s < floor, lift, np.where(s > ceiling, drop, s)))
    for c, v in pins.items():
        s[c] = v
    _calm_spikes(k, s, pins)
    return s


def _planted(k: int, r, e: dict, pins: dict, base, barred: set, bounds, median) -> tuple[np.ndarray, dict]:
    """Resonances planted on the background (ten to 160 times it, away from
    the printed columns) and taken away until the row has its stated count
    of peaks over the local median; the background scaled until the median
    of the row rounds to its target. Returns the row and the planted
    factors."""
    target, digits = median
    n_cols = e["n"]
    near = set()
    for c in pins:
        near.update(range(c - 2, c + 3))
    spots = [j for j in range(2, n_cols - 2) if j not in near and j not in barred]
    r.shuffle(spots)
    factors = {}
    want = e["peaks"]
    for _ in range(200):
        s = _built(k, e, base, factors, pins, bounds)
        got = median_peaks(s)
        m = float(np.median(s))
        if len(got) == want and _sig(m, digits) != _sig(target, digits):
            if digits > 3 and abs(m / target - 1) < 2e-3:
                s = _set_median(s, target, set(pins))
                if s is not None and len(median_peaks(s)) == want:
                    return s, factors
            base *= target / m
            continue
        if len(got) == want:
            return s, factors
        if len(got) > want:
            planted = [j for j in factors if j in got]
            if not planted:
                raise ValueError(f"entry {k}: the printed columns alone make {len(got)} peaks")
            for j in r.sample(planted, min(len(planted), len(got) - want)):
                del factors[j]
        else:
            for _ in range(want - len(got)):
                while spots:
                    j = spots.pop()
                    if all(abs(j - q) > 3 for q in factors):
                        factors[j] = min(10 ** r.uniform(1.4, 2.2), 0.5 * e["largest"] / base[j])
                        break
    raise ValueError(f"entry {k}: no peak count {want}")


def _runs(cols) -> list[list[int]]:
    """Sorted columns split into runs of neighbours."""
    out = []
    for c in sorted(cols):
        if out and c == out[-1][-1] + 1:
            out[-1].append(c)
        else:
            out.append([c])
    return out


def _stated_bounds(k, r, pins, e) -> tuple[np.ndarray, np.ndarray, set]:
    """The columns the statements of the descriptions fix, added to pins,
    and the bounds they set on the other columns: (floor, ceiling) per
    column. A broad stretch above a level rises to its top and falls from
    it; the columns of a set above a level stand just above it (a run of
    them highest in its middle), those of a set below it well below it;
    every column outside such a set stays on its side of the level, and
    every column off the named largest ones below the least of them. No
    resonance is planted where a stretch holds no value above a level
    (the third value: those columns)."""
    n = e["n"]
    floor, ceiling, barred = np.zeros(n), np.full(n, np.inf), set()
    low = max(e["smallest"] * 1.2, 0.0)
    for st in sorted(said.of(k), key=lambda st: st[0] != "within"):
        form = st[0]
        if form == "within":
            first, last = st[1], st[2]
            lo, hi = said.bounds(st)
            # a margin inside the bounds, narrower where they lie close
            m = 1.02 if lo is None or hi is None else min(1.02, (hi / lo) ** 0.25)
            if lo is not None:
                floor[first:last + 1] = np.maximum(floor[first:last + 1], lo * m)
                tops = [c for c in range(first, last + 1) if c in pins]
                if tops and hi is None:
                    top = max(tops, key=lambda c: pins[c])
                    reach = max(top - first, last - top) + 1
                    for c in range(first, last + 1):
                        if c not in pins:
                            w = abs(c - top) / reach
                            v = lo * 1.1 * (pins[top] / (lo * 1.1)) ** (1 - w) * r.uniform(0.97, 1.03)
                            pins[c] = round_sig(max(v, lo * 1.05), 6)
            if hi is not None:
                ceiling[first:last + 1] = np.minimum(ceiling[first:last + 1], hi / m)
        elif form == "beyond":
            level, side, cols = st[1:]
            inside = np.zeros(n, dtype=bool)
            inside[list(cols)] = True
            if side == "above":
                ceiling[~inside] = np.minimum(ceiling[~inside], level / 1.02)
                for run in _runs(cols):
                    mid = (run[0] + run[-1]) / 2
                    for c in run:
                        if c not in pins:
                            bump = 1.0 - abs(c - mid) / (len(run) / 2 + 0.5)
                            pins[c] = round_sig(level * (1.1 + 0.8 * bump) * r.uniform(1.0, 1.1), 6)
            else:
                floor[~inside] = np.maximum(floor[~inside], level * 1.02)
                for c in cols:
                    if c not in pins:
                        pins[c] = round_sig(math.exp(r.uniform(math.log(max(low, level / 8)), math.log(level / 1.4))), 6)
        elif form == "count" and st[3] == 0:
            level, side, _, first, last = st[1:]
            span = slice(first, None if last is None else last + 1)
            if side == "above":
                ceiling[span] = np.minimum(ceiling[span], level / 1.02)
                barred.update(range(n)[span])
            else:
                floor[span] = np.maximum(floor[span], level * 1.02)
        elif form == "largest":
            cols = list(st[1])
            least = min(pins[c] for c in cols)
            off = np.ones(n, dtype=bool)
            off[cols] = False
            ceiling[off] = np.minimum(ceiling[off], least / 1.03)
        elif form == "smallest":
            cols = list(st[1])
            most = max(pins[c] for c in cols)
            off = np.ones(n, dtype=bool)
            off[cols] = False
            floor[off] = np.maximum(floor[off], most * 1.03)
        elif form == "order":
            first, last, _ = st[1:]
            ends = [c for c in range(first, last + 1) if c in pins]
            for a, b in zip(ends, ends[1:]):
                for c in range(a + 1, b):
                    pins[c] = round_sig(pins[a] * (pins[b] / pins[a]) ** ((c - a) / (b - a)), 6)
    return floor, ceiling, barred


def _part_neighbours(s, fixed) -> None:
    """No two neighbours equal: of an equal pair the free one moved by a unit
    of the sixth digit, away from both of its neighbours."""
    for j in range(1, len(s)):
        if s[j] != s[j - 1]:
            continue
        c = j if j not in fixed else j - 1
        if c in fixed:
            raise ValueError(f"equal printed neighbours at {j - 1} and {j}")
        unit = 10.0 ** (math.floor(math.log10(s[c])) - 5)
        near = {s[c - 1] if c else None, s[c + 1] if c + 1 < len(s) else None}
        s[c] = next(y for y in (round_sig(s[c] + m * unit, 6) for m in (1, -1, 2, -2, 3, -3)) if y not in near)


def _calm_spikes(k, s, pins) -> None:
    """Where the descriptions name every column more than a factor above both
    neighbours, any other such column is brought under the factor: a free
    one lowered, beside a fixed one a free neighbour raised."""
    for st in said.of(k):
        if st[0] != "spikes":
            continue
        factor, named = st[1], set(st[2])
        for j in range(1, len(s) - 1):
            if j in named or not (s[j] > factor * s[j - 1] and s[j] > factor * s[j + 1]):
                continue
            if j not in pins:
                s[j] = sig6([0.95 * factor * max(s[j - 1], s[j + 1])])[0]
                continue
            side = next((x for x in (j + 1, j - 1) if x not in pins), None)
            if side is not None:
                s[side] = sig6([s[j] / (0.5 * factor)])[0]


def ratios(k: int) -> list[tuple[int, int, int]]:
    """Stated factors between a column and its neighbour: (column, neighbour,
    factor as printed), the column the larger."""
    f = S.FEATURES.get(k, {})
    out = []
    if "col_2_over_neighbours" in f:
        a, b = f["col_2_over_neighbours"]
        out += [(2, 1, a), (2, 3, b)]
    if "dip_factors" in f:
        a, b = f["dip_factors"]
        c = f["smallest"][0]
        out += [(c - 1, c, a), (c + 1, c, b)]
    if "col_231" in f:
        out.append((231, 230, f["col_231"][1]))
    return out


def spans_between(k: int) -> list[tuple[int, int, float, float]]:
    """Stretches (first column, last + 1) whose values stay between two stated values."""
    f = S.FEATURES.get(k, {})
    out = []
    if "scatter_0_21" in f:
        out.append((0, 22, *f["scatter_0_21"]))
    if "cols_0_49" in f:
        out.append((0, 50, *f["cols_0_49"]))
    return out


def low_regions(k: int) -> list[tuple[int, int, float]]:
    """Stretches whose values the descriptions put mostly below a band edge:
    (first column, last column + 1, level of the background there)."""
    feat = S.FEATURES.get(k, {})
    out = [(c1, c2, math.sqrt(lo * hi)) for c1, c2, lo, hi in spans_between(k) if hi < 1e-18]
    for key, edge in (("below_1e-18", 1e-18), ("below_1e-19", 1e-19), ("below_1e-19_in_4_109", 1e-19)):
        x = feat.get(key)
        if x is None or isinstance(x, int):
            continue
        c1, c2 = (4, 109) if key.endswith("_in_4_109") else x[1:]
        share = x[0] / (c2 - c1 + 1)
        out.append((c1, c2 + 1, edge * math.exp(0.25 * (0.5 - share) * 4)))
    for st in said.of(k):
        # a long stretch held within stated bounds: the background there
        # near its lower bound (below its upper one where none is stated)
        if st[0] == "within" and st[2] - st[1] >= 10 and st[4] is not None:
            out.append((st[1], st[2] + 1, st[3] * 1.6 if st[3] is not None else st[4] / 1.4))
    for st in said.of(k):
        # a stretch where few values exceed a stated level: the background
        # there lies below it
        if st[0] == "count" and st[2] == "above" and st[3] and st[4]:
            last = catalogue_n(k) if st[5] is None else st[5] + 1
            if st[3] < 0.1 * (last - st[4]):
                out.append((st[4], last, 0.7 * st[1]))
    return out


# Tables whose values "above" a band edge include the edge itself, and
# those with counts stated in two bands of one system (the count inside
# [2.0e-18, 2.6e-17], -, inside [1e-16, 2.8e-16], two above it).
ABOVE_FROM_EDGE = {28}
BAND_PAIRS = {12: S.BAND_12}
# The ranges (by first term) whose tables end on a regular step.
REGULAR_END_RANGES = (32,)


def band_rules(k: int) -> list[dict]:
    """Counts of row 1 by value band, as "bands" rules."""
    sel = {"kind": "bands", "get": GETTER, "at": f"[{k}], 1, :"}
    out = []
    if k in S.DECADES:
        d = S.DECADES[k]
        edges = sorted(float(x) for x in d if not x.startswith("below"))
        below = next(x for x in d if x.startswith("below"))
        out.append({**sel, "edges": edges, "counts": [d[below]] + [d[x] for x in sorted(
            (x for x in d if x != below), key=float)]})
    for table, edge, side in ((S.ABOVE_1E16, 1e-16, 1), (S.BELOW_1E17, 1e-17, 0), (S.BELOW_1E18, 1e-18, 0),
                              (S.ABOVE_1E17, 1e-17, 1)):
        if k in table:
            # "exceed": strictly above the edge
            cut = edge if side == 0 or k in ABOVE_FROM_EDGE else float(np.nextafter(edge, 1.0))
            out.append({**sel, "edges": [cut], "counts": [table[k], None] if side == 0 else [None, table[k]]})
    if k in S.BAND_3E18_4E17:
        out.append({**sel, "edges": [BAND_LO, float(np.nextafter(RUN_LEVEL, 1.0))],
                    "counts": [None, S.BAND_3E18_4E17[k][0], None]})
    feat = S.FEATURES.get(k, {})
    for key, edge in (("below_1e-18", 1e-18), ("below_1e-19", 1e-19), ("below_1e-19_in_4_109", 1e-19)):
        if key not in feat:
            continue
        x = feat[key]
        if isinstance(x, int):
            out.append({**sel, "edges": [edge], "counts": [x, None]})
        elif key.endswith("_in_4_109"):
            out.append({**sel, "at": f"[{k}], 1, 4:110", "edges": [edge], "counts": [x[0], None]})
        else:
            n_in, c1, c2 = x
            out.append({**sel, "at": f"[{k}], 1, {c1}:{c2 + 1}", "edges": [edge], "counts": [n_in, None]})
            if c1:
                out.append({**sel, "at": f"[{k}], 1, :{c1}", "edges": [edge], "counts": [0, None]})
            out.append({**sel, "at": f"[{k}], 1, {c2 + 1}:", "edges": [edge], "counts": [0, None]})
    if "above_1e-15" in feat:
        out.append({**sel, "edges": [float(np.nextafter(1e-15, 1.0))], "counts": [None, len(feat["above_1e-15"])]})
        out.append({**sel, "at": f"[{k}], 1, {feat['above_1e-15']}", "edges": [float(np.nextafter(1e-15, 1.0))],
                    "counts": [0, len(feat["above_1e-15"])]})
    if k in BAND_PAIRS:
        n, _, m = BAND_PAIRS[k]
        out.append({**sel, "edges": [2.0e-18, float(np.nextafter(2.6e-17, 1.0))], "counts": [None, n, None]})
        out.append({**sel, "edges": [1e-16, float(np.nextafter(2.8e-16, 1.0))], "counts": [None, m, 2]})
    return out


def value_rules(k: int) -> list[dict]:
    """Local maxima, distinct values and equal neighbours of row 1."""
    sel = {"get": GETTER, "at": f"[{k}], 1, :"}
    n = catalogue_n(k)
    out = []
    if k in S.LOCAL_MAXIMA:
        out.append({"kind": "local_maxima", **sel, "count": S.LOCAL_MAXIMA[k]})
    if k in S.NO_REPEAT:
        out.append({"kind": "distinct", **sel, "count": n})
    if k in ROW_DIGITS:
        out.append({"kind": "sig_figure_counts", **sel, "counts": dict(ROW_DIGITS[k][1])})
    if k in S.RUNS_ABOVE_4E17:
        n, one = S.RUNS_ABOVE_4E17[k]
        rule = {"kind": "runs_above", **sel, "level": RUN_LEVEL, "count": n, "single": one}
        if k in S.FIRST_RUN_ABOVE_4E17:
            rule["first"] = list(S.FIRST_RUN_ABOVE_4E17[k])
        out.append(rule)
    if k in S.REPEATS:
        extra = sum(len(c) - 1 for c in S.REPEATS[k].values())
        count = DISTINCT_COUNTS.get(k, n - extra)
        out.append({"kind": "distinct", **sel, "count": count})
        out.append({"kind": "longest_run", **sel, "max": 1})
    return out


RUN_LEVEL = 4e-17
# The tables whose count of distinct values is stated with their repeats,
# and how many values they hold twice besides the stated repeats.
DISTINCT_COUNTS = {28: S.DISTINCT_28[0]}
PAIRED_VALUES = {28: S.DISTINCT_28[1]}
BAND_LO = 3e-18        # the lower edge of the band that ends at RUN_LEVEL


class _RunMoves:
    """The moves of `_fix_runs` on row s: a free column lifted above
    RUN_LEVEL (from between 1e-17 and it) or dropped back there, and the
    band below the level balanced across its lower edge; no move changes
    whether a column near it is a peak over the local median (`was_peak`,
    the row's peaks when the round began)."""

    def __init__(self, r, s, free, limit: float):
        self.r, self.s, self.limit = r, s, limit
        self.lo_edge, self.mid = BAND_LO, 1e-17
        self.med = float(np.median(s))
        self.free = set(free)
        self.n = len(s)
        self.was_peak = None

    def put(self, j, v) -> bool:
        s = self.s
        old = s[j]
        s[j] = v
        if any(_is_peak(s, q) != self.was_peak[q] for q in (j - 1, j, j + 1) if 0 <= q < self.n):
            s[j] = old
            return False
        return True

    def lift(self, j) -> bool:
        return self.put(j, sig6([RUN_LEVEL * self.r.uniform(1.02, min(1.6, self.limit / RUN_LEVEL * 0.9))])[0])

    def drop(self, j) -> bool:
        return self.put(j, sig6([self.r.uniform(1.2 * self.mid, 0.95 * RUN_LEVEL)])[0])

    def lift_one(self, j) -> bool:
        """Column j lifted, and the band below the level made whole again."""
        if not self.lift(j):
            return False
        self.balance(1)
        return True

    def balance(self, d) -> bool:
        """d columns left the band below the level (d < 0: entered it): as
        many brought in (taken out) across its lower edge, below the median."""
        r, s, lo_edge, top = self.r, self.s, self.lo_edge, min(self.med, self.mid)
        for _ in range(abs(d)):
            if d > 0:
                cand = [j for j in self.free if s[j] < lo_edge]
                pick = lambda j: self.put(j, sig6([r.uniform(lo_edge * 1.01, top * 0.98)])[0])
            else:
                cand = [j for j in self.free if lo_edge <= s[j] < top]
                pick = lambda j: self.put(j, sig6([lo_edge / r.uniform(1.01, 1.3)])[0])
            r.shuffle(cand)
            if not any(pick(j) for j in cand[:50]):
                return False
        return True

    def calm(self, j) -> bool:
        """Column j and its neighbours at or below the level, j above 1e-17."""
        s = self.s
        return s[j - 1] <= RUN_LEVEL and s[j + 1] <= RUN_LEVEL and self.mid < s[j] <= RUN_LEVEL


def _fix_runs(r, k, s, free, limit=1e-16):
    """Columns moved across RUN_LEVEL until the values above it form the
    stated runs (and the stated first run). A column lifted above the level
    comes from between 1e-17 and it, one lowered goes back there, so the
    counts above 1e-17 and 1e-16 stay; each move into or out of the band
    below the level is matched by one across its lower edge (3e-18), so the
    band keeps its count too. No move makes a peak over the local median."""
    n_runs, n_one = S.RUNS_ABOVE_4E17[k]
    first = S.FIRST_RUN_ABOVE_4E17.get(k)
    m = _RunMoves(r, s, free, limit)
    for _ in range(400):
        m.was_peak = _PeakMemo(s)
        runs = runs_above(s, RUN_LEVEL)
        one = sum(1 for a, b in runs if a == b)
        if first is not None and (not runs or runs[0] != first):
            _make_first_run(m, first)
            continue
        if len(runs) == n_runs and one == n_one:
            return True
        _mend_runs(m, runs, one, n_runs, n_one, first)
    return False


def _make_first_run(m: _RunMoves, first) -> None:
    """The stated first run above the level lifted into place, the column
    after it dropped, the band below balanced."""
    s, free, n = m.s, m.free, m.n
    c1, c2 = first
    moved = 0
    for j in range(c1, c2 + 1):
        if s[j] <= RUN_LEVEL and j in free and m.lift(j):
            moved += 1
    if c2 + 1 < n and s[c2 + 1] > RUN_LEVEL and c2 + 1 in free and m.drop(c2 + 1):
        moved -= 1
    m.balance(moved)


def _mend_runs(m: _RunMoves, runs, one: int, n_runs: int, n_one: int, first) -> None:
    """One move towards the stated runs: a new single column or run of two,
    a single column widened, or a long run cut to its first column."""
    r, s, free, n, mid = m.r, m.s, m.free, m.n, m.mid
    inner = [j for j in free if 2 < j < n - 3 and (first is None or j > first[1] + 2)]
    if one < n_one:
        # a new single column
        cand = [j for j in inner if m.calm(j) and s[j - 2] <= RUN_LEVEL and s[j + 2] <= RUN_LEVEL]
        r.shuffle(cand)
        if any(m.lift_one(j) for j in cand[:20]):
            return
    if len(runs) - one < n_runs - n_one:
        # a new run of two columns
        cand = [j for j in inner if m.calm(j) and mid < s[j + 1] <= RUN_LEVEL and s[j + 2] <= RUN_LEVEL
                and j + 1 in free and s[j - 2] <= RUN_LEVEL]
        r.shuffle(cand)
        for j in cand[:20]:
            if m.lift(j):
                if m.lift(j + 1):
                    m.balance(2)
                    break
                m.drop(j)
        return
    if one > n_one:
        # a single column widened into two
        cand = [b + q for a, b in runs if a == b for q in (-1, 1)
                if b + q in free and mid < s[b + q] <= RUN_LEVEL and s[b + 2 * q] <= RUN_LEVEL]
        r.shuffle(cand)
        if any(m.lift_one(j) for j in cand[:20]):
            return
    if len(runs) - one > n_runs - n_one:
        # a run of two or more cut to one end column
        cand = [(a, b) for a, b in runs if b > a and all(j in free for j in range(a + 1, b + 1))
                and (first is None or a > first[1])]
        r.shuffle(cand)
        for a, b in cand[:1]:
            for j in range(a + 1, b + 1):
                m.drop(j)
            m.balance(-(b - a))


class _PeakMemo(dict):
    """Whether each column is a peak over its local median, found when asked."""

    def __init__(self, s):
        super().__init__()
        self.s = s.copy()

    def __missing__(self, j):
        self[j] = v = _is_peak(self.s, j)
        return v


def _is_peak(s, j) -> bool:
    """Whether column j stands ten times over the median of the 41 around it."""
    return 0 < j < len(s) - 1 and s[j] > s[j - 1] and s[j] >= s[j + 1] and \
        s[j] >= 10.0 * np.median(s[max(0, j - 20):j + 21])


def _moved(x, edge, up, systems) -> tuple:
    """The bands of x once moved just across edge."""
    y = edge * 1.0001 if up else edge / 1.0001
    return tuple(int(np.searchsorted(edges, y, side="right")) for edges, _, _ in systems)


def _member(s, j, systems) -> tuple:
    return tuple(int(np.searchsorted(edges, s[j], side="right")) for edges, _, _ in systems)


def _judge(rules, s) -> list[str]:
    """Failures of row rules on one row (each on the columns it selects)."""
    checks.load()
    out = []
    for c in rules:
        at = c.get("at", ":")
        if at.endswith("]") and at.count("[") > 1:
            idx = [int(x) for x in at[at.rindex("[") + 1:-1].split(",")]
            out += checks.KINDS[c["kind"]](s[idx], c)
            continue
        c1, c2 = _span(at, len(s))
        out += checks.KINDS[c["kind"]](s[c1:c2], c)
    return out


def _span(at: str, n: int) -> tuple[int, int]:
    """The columns an "at" text "[k], 1, a:b" (or ":") selects."""
    part = at.split(",")[-1].strip()
    a, _, b = part.partition(":")
    return int(a or 0), int(b or n)


class _Shaping:
    """What `_shape` moves row 1 by: the row `s`, its free columns (and
    those no stated repeat holds, `unequal`), the planted resonances
    (`peaks`), the band systems (edges, counts, columns), the medians of
    the stated column ranges (`parts`: as the row has them, `targets`: as
    stated) and the stated count of local maxima."""

    def __init__(self, k, r, s, keep, peaks, pins, bands):
        self.k, self.r, self.s, self.peaks, self.pins = k, r, s, peaks, pins
        self.systems = [(np.asarray(c["edges"], dtype=float), c["counts"], _span(c["at"], len(s))) for c in bands
                        if not c["at"].endswith("]")]
        self.free = [j for j in range(len(s)) if j not in keep]
        # a value moved across a band edge stays on its side of the median of
        # its column range
        self.parts = [(c1, c2, float(np.median(s[c1:c2 + 1]))) for c1, c2, _ in range_medians(k)]
        # the band edges near the median of a column range are met by the
        # columns of the other ranges
        self.targets = range_medians(k)
        self.want_lm = S.LOCAL_MAXIMA.get(k)
        self.fixed_equal = {c for cols in S.REPEATS.get(k, {}).values() for c in cols}
        # the free columns that no stated repeat holds
        self.unequal = [j for j in self.free if j not in self.fixed_equal]


def _shape(k, r, s, keep, peaks=frozenset(), pins=frozenset()):
    """Row 1 moved, column by column, into the stated band counts, local
    maxima and repeats; the kept columns (printed, extremes, resonances)
    stay as they are."""
    # the stated rules of row 1 (equal neighbours are parted afterwards)
    stated = [c for c in said.rules(k) if ", 1, " in c["at"] and c["kind"] != "longest_run"]
    bands = band_rules(k) + [c for c in stated if c["kind"] == "bands"]
    rules = band_rules(k) + value_rules(k) + stated
    if not rules:
        return s
    rules += [median_rule(k), *range_median_rules(k), {"kind": "median_peaks", "count": catalogue()[k]["peaks"]}]
    sh = _Shaping(k, r, s, keep, peaks, pins, bands)
    checks.load()
    for _ in range(4):
        for _ in range(60):
            changed = _move_bands(sh)
            changed = _move_medians(sh) or changed
            changed = _move_maxima(sh) or changed
            if not changed:
                break
        if any(c["kind"] == "distinct" for c in rules):
            _part_repeats(sh)
        if k in S.RUNS_ABOVE_4E17:
            _fix_runs(r, k, s, sh.unequal)
        if k in ROW_DIGITS:
            _fix_digits(r, s, sh.unequal, ROW_DIGITS[k][1], sh.systems)
        if not _judge(rules, s):
            break
    bad = _judge(rules, s)
    if bad:
        raise ValueError(f"entry {k}: {bad[:3]}")
    return s


def _band_want(part, edges, counts, i):
    """How many values of `part` the band counts put below edge i, or None
    where they leave it open."""
    if all(x is not None for x in counts[:i + 1]):
        return sum(counts[:i + 1])
    if all(x is not None for x in counts[i + 1:]):
        return len(part) - sum(counts[i + 1:])
    if i == 0 and counts[1] is not None and len(edges) > 1:
        return int((part < edges[1]).sum()) - counts[1]
    return None


def _move_bands(sh: _Shaping) -> bool:
    """At each edge whose count below it is fixed, the values nearest the
    edge moved across it; whether anything was to move."""
    r, s, peaks, systems = sh.r, sh.s, sh.peaks, sh.systems
    changed = False
    med = float(np.median(s))
    for edges, counts, (c1, c2) in systems:
        part = s[c1:c2]
        for i, edge in enumerate(edges):
            below = int((part < edge).sum())
            want = _band_want(part, edges, counts, i)
            if want is None or below == want:
                continue
            changed = True
            up = below > want   # too many below: lift the highest of them
            cand = [j for j in sh.free + sorted(peaks) if c1 <= j < c2 and (s[j] < edge) == up
                    and not any(a <= j <= b and 0.5 < edge / m < 2 for a, b, m in sh.targets)]
            cand.sort(key=lambda j: abs(math.log(s[j] / edge)))
            need = abs(below - want)
            for j in cand:
                if need == 0:
                    break
                f = 1.0 + r.uniform(0.01, 0.25)
                old = s[j]
                s[j] = sig6([edge * f if up else edge / f])[0]
                if _member(s, j, systems) != _moved(old, edge, up, systems) or (
                        (s[j] < med) != (old < med)):
                    s[j] = sig6([edge * 1.001 if up else edge / 1.001])[0]
                if j not in peaks and _is_peak(s, j) or any(
                        a <= j <= b and (s[j] < m) != (old < m) for a, b, m in sh.parts):
                    s[j] = old
                    continue
                if (s[j] < edge) == up or j in peaks and not (
                        s[j] > s[j - 1] and s[j] >= s[j + 1] and
                        s[j] >= 10.5 * np.median(s[max(0, j - 20):j + 21])):
                    s[j] = old
                    continue
                need -= 1
    return changed


def _move_medians(sh: _Shaping) -> bool:
    """The values nearest the median of the row, and of each stated column
    range on its own columns, moved into its rounding interval; whether
    any median was off."""
    r, s, changed = sh.r, sh.s, False
    target, digits, _, _ = median_target(sh.k)
    if target is not None and _sig(float(np.median(s)), digits) != _sig(target, digits):
        changed = True
        _fix_median(r, s, target, digits, sh.free)
    for c1, c2, value in sh.targets:
        part = s[c1:c2 + 1]
        if _sig(float(np.median(part)), RANGE_MEDIAN_DIGITS) != value:
            changed = True
            _fix_median(r, part, value, RANGE_MEDIAN_DIGITS, [j - c1 for j in sh.free if c1 <= j <= c2],
                        guard=functools.partial(_keeps_shape, s, c1, sh.systems))
    return changed


def _move_maxima(sh: _Shaping) -> bool:
    """Free columns moved on or off a local maximum, one at a time, until
    the row has the stated count; a move that changes a peak, a band, an
    equal pair or more than that one local maximum nearby is undone.
    Whether the count was off."""
    if sh.want_lm is None:
        return False
    r, s, systems = sh.r, sh.s, sh.systems
    lm = set(local_maxima(s))
    d = len(lm) - sh.want_lm
    order = list(sh.free)
    r.shuffle(order)
    changed = bool(d)
    for j in order:
        if d == 0:
            break
        if j == 0 or j == len(s) - 1 or j in sh.fixed_equal:
            continue
        before = _member(s, j, systems)
        lo, hi = min(s[j - 1], s[j + 1]), max(s[j - 1], s[j + 1])
        old = s[j]
        if d > 0 and j in lm:
            new = sig6([lo + (hi - lo) * r.uniform(0.2, 0.8) if hi / lo > 1.001 else lo * 0.999])[0]
        elif d < 0 and j not in lm:
            new = sig6([hi * r.uniform(1.01, 1.2)])[0]
        else:
            continue
        s[j] = new
        if _is_peak(s, j) or _is_peak(s, j - 1) or _is_peak(s, j + 1):
            s[j] = old
            continue
        near = set(local_maxima(s[max(0, j - 3):j + 4]))
        base = set(x - max(0, j - 3) for x in lm if abs(x - j) <= 2)
        if _member(s, j, systems) != before or new in (s[j - 1], s[j + 1]) or \
                len({x for x in near if 0 < x < len(s[max(0, j - 3):j + 4]) - 1}) - \
                len({x for x in base}) != (-1 if d > 0 else 1):
            s[j] = old
            continue
        lm = set(local_maxima(s))
        d = len(lm) - sh.want_lm
    return changed


def _part_repeats(sh: _Shaping) -> None:
    """The stated repeats kept, every other repeated value moved by a unit
    of the sixth digit; then the stated number of values twice, where
    stated."""
    s = sh.s
    still = set(sh.pins) | sh.fixed_equal
    seen = {}
    for j in sorted(range(len(s)), key=lambda j: (j not in still, j)):
        x = float(s[j])
        if x in seen and j not in still:
            unit = 10.0 ** (math.floor(math.log10(x)) - 5)
            for m in (d * q for d in range(1, 400) for q in (1, -1)):
                y = round_sig(x + m * unit, 6)
                if y not in seen and y not in (s[j - 1], s[min(j + 1, len(s) - 1)]):
                    s[j] = x = y
                    break
        seen.setdefault(x, j)
    if sh.k in PAIRED_VALUES:
        _pair_values(sh.r, s, sh.free, sh.fixed_equal, PAIRED_VALUES[sh.k])


def _fix_median(r, s, target, digits, free, guard=None):
    """Move free values into the interval around target whose values round to
    it, until the middle of the sorted row lies there (only the moves that
    guard(column, old value), where given, lets stand)."""
    half = 0.5 * 10.0 ** (math.floor(math.log10(target)) - digits + 1)
    lo, hi = target - 0.8 * half, target + 0.8 * half
    n = len(s)
    mid = [(n - 1) // 2, n // 2]
    for _ in range(3):
        below, above = int((s < lo).sum()), int((s > hi).sum())
        need_down, need_up = below - mid[0], above - (n - 1 - mid[1])
        moved = False
        for need, side in ((need_down, -1), (need_up, 1)):
            if need <= 0:
                continue
            cand = [j for j in free if (s[j] < lo if side < 0 else s[j] > hi)]
            cand.sort(key=lambda j: abs(s[j] - target))
            done = 0
            for j in cand:
                if done == need:
                    break
                old = s[j]
                s[j] = round_sig(r.uniform(lo, hi), 6)
                if guard is not None and not guard(j, old):
                    s[j] = old
                    continue
                done += 1
                moved = True
        if not moved:
            break
    if digits > 3 and n % 2:
        order = np.argsort(s, kind="stable")
        j = int(order[n // 2])
        if j in set(free) and s[order[n // 2 - 1]] < target < s[order[n // 2 + 1]]:
            s[j] = target


def _fix_digits(r, s, free, want, systems):
    """Free values written with fewer digits (rounded) or one more (moved by
    a unit of their sixth digit) until the row holds the stated number of
    values of each count of digits; a change that moves a value across a
    band edge, makes it equal another value of the row or changes a peak
    or a local maximum near it is not made."""
    n = len(s)
    figs = {j: sig_digits(s[j]) for j in range(n)}
    got = collections.Counter(figs.values())
    seen = set(s.tolist())

    def shape_near(j):
        lo, hi = max(0, j - 2), min(n, j + 3)
        return _peaks_near(s, j), [q + lo for q in local_maxima(s[lo:hi]) if 0 < q + lo < n - 1 and 0 < q < hi - lo - 1]

    order = [j for j in free if 0 < j < n - 1]
    r.shuffle(order)
    for j in order:
        short = [d for d in sorted(want) if got[d] < want[d] and d < DIGITS]
        extra = [d for d in got if got[d] > want.get(d, 0) and d < DIGITS]
        if not short and not extra:
            return True
        x = float(s[j])
        if short and figs[j] > short[0]:
            y = round_sig(x, short[0])
        elif extra and figs[j] in extra:
            y = round_sig(x * (1 + r.choice((1, -1)) * 10.0 ** -(DIGITS - 1) * r.randint(1, 4)), DIGITS)
        else:
            continue
        if y in seen or sig_digits(y) == figs[j] or (short and figs[j] > short[0] and sig_digits(y) != short[0]):
            continue
        before = shape_near(j), _member(s, j, systems)
        s[j] = y
        if (shape_near(j), _member(s, j, systems)) != before or y in (s[j - 1], s[j + 1]):
            s[j] = x
            continue
        seen.discard(x)
        seen.add(y)
        got[figs[j]] -= 1
        figs[j] = sig_digits(y)
        got[figs[j]] += 1
    return False


def _peaks_near(s, j) -> list[int]:
    return [q for q in range(max(1, j - 20), min(len(s) - 1, j + 21)) if _is_peak(s, q)]


def _keeps_shape(s, c1, systems, j, old) -> bool:
    """Whether the value just set at column c1 + j (old before) leaves the
    peaks over the local median and the bands of the row as they were."""
    j += c1
    new = s[j]
    after, band = _peaks_near(s, j), _member(s, j, systems)
    s[j] = old
    before, was = _peaks_near(s, j), _member(s, j, systems)
    s[j] = new
    return after == before and band == was


def _pair_values(r, s, free, fixed_equal, want):
    """`want` values twice (besides the stated repeats): a free value set to
    one of nearly the same size elsewhere in the row."""
    counts = {}
    for x in s:
        counts[x] = counts.get(x, 0) + 1
    have = sum(1 for x, m in counts.items() if m == 2)
    pool = [j for j in free if 1 < j < len(s) - 2 and j not in fixed_equal and counts[s[j]] == 1]
    r.shuffle(pool)
    while have < want and len(pool) > 1:
        a = pool.pop()
        # a value of the same size from elsewhere in the row
        near = [j for j in pool if abs(j - a) > 2]
        if not near:
            break
        b = min(near, key=lambda j: abs(math.log(s[j] / s[a])))
        if abs(math.log(s[b] / s[a])) > 0.01 or s[b] in (s[a - 1], s[a + 1]):
            continue
        pool.remove(b)
        s[a] = s[b]
        have += 1


# --------------------------------------------------------------------------

@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for k in ENTRIES:
        nus, _, _ = row0(k)
        out[k] = (tuple(nus), tuple(row1(k, nus)))
    return out


# The medians of column ranges are stated to three digits (7.70e-18).
RANGE_MEDIAN_DIGITS = 3


def range_medians(k: int) -> list[tuple[int, int, float]]:
    """The stated medians of column ranges: (first, last column, median)."""
    return [(*key, v) for key, v in S.MEDIANS.get(k, {}).items() if key != "all"]


def range_median_rules(k: int) -> list[dict]:
    return [{"kind": "median", "get": GETTER, "at": f"[{k}], 1, {c1}:{c2 + 1}", "value": v,
             "sig": RANGE_MEDIAN_DIGITS}
            for c1, c2, v in range_medians(k)]


def median_rule(k: int) -> dict:
    value, digits, lo, hi = median_target(k)
    out = {"kind": "median", "get": GETTER, "at": f"[{k}], 1, :", "min": lo, "max": hi}
    return out if value is None else {**out, "value": value, "sig": digits}


def step_rules(k: int) -> list[dict]:
    """The rules of row 0 in mesh units: counts by size, the stated places,
    the first and last of a size, neighbouring wider steps, band counts."""
    e, st, plan = catalogue()[k], S.STEPS.get(k, {}), step_plan(k)
    sel = {"get": GETTER, "at": f"[{k}], 0, :", "unit": float(UNIT)}
    fixed = {u: sorted(c for c, x in plan["fixed"].items() if x == u) for u in sorted(set(plan["fixed"].values()))}
    main = {"kind": "unit_steps", **sel, "tolerance": G.FINE_TOLERANCE, "step_tolerance": 0.06,
            "counts": {BASE: e["n"] - 1 - e["wider"], **e["sizes"]}, "after": fixed, "shortest": BASE}
    if "first_wider" in e:
        main["first_wider"] = e["first_wider"]
    if "upper_third" in e:
        main["upper_third"] = e["upper_third"]
    if k in G.ENDS_ON_WIDER:
        main["end"] = G.ENDS_ON_WIDER[k]
    elif k in G.FIFTEEN_FINE or _range_of(k) in REGULAR_END_RANGES:
        main["end"] = BASE
    if "first" in st:
        main["first"] = st["first"]
    if "last" in st:
        main["final"] = st["last"]
    out = [main]
    if stored_steps(k):
        rule = {"kind": "step_values", "get": GETTER, "at": f"[{k}], 0, :",
                "counts": {v: m for v, m in sorted(stored_steps(k).items())}}
        if sum(stored_steps(k).values()) < e["n"] - 1:
            rule["others"] = True
        out.append(rule)
    if k in S.DOUBLE_164:
        out.append({"kind": "step_values", "get": GETTER, "at": f"[{k}], 0, :", "twice": [1.64e12, S.DOUBLE_164[k]],
                    "thrice": [1.64e12, 0]})
    if k in ROW_DIGITS:
        out.append({"kind": "sig_figure_counts", "get": GETTER, "at": f"[{k}], 0, :", "counts": dict(ROW_DIGITS[k][0])})
    if "after" in st:
        out.append({"kind": "unit_steps", **sel, "after": st["after"], "complete": True})
    if plan["single"] is not None:
        out.append({"kind": "unit_steps", **sel, "adjacent": plan["adjacent"], "single": plan["single"]})
    bands = []
    for u, c, lo, hi in plan["bands"]:
        bands.append([u, "columns", [c + 1], [lo, hi]])
    if k in S.RY_BANDS:
        bands.append([0, "frequencies", [0.6 * G.RY, 0.9 * G.RY], list(S.RY_BANDS[k])])
    if k in S.HALVES:
        c, lo, hi = S.HALVES[k]
        bands.append([0, "columns", [c], [lo, hi]])
    if bands:
        out.append({"kind": "unit_steps", **sel, "bands": bands})
    return out


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    out = [*({"kind": "wide_steps", "get": GETTER, "tables": list(terms), "unit": float(UNIT), "at_least": 8,
              "edge": WIDE_EDGE, "counts": [G.STEPS_8U_ABOVE_12EV[name][1] - G.STEPS_8U_ABOVE_12EV[name][0],
                                            G.STEPS_8U_ABOVE_12EV[name][0]]} for name, terms in WIDE_RANGES.items()),
           {"kind": "step_agreement", "get": GETTER, "tables": list(MESH), "unit": float(UNIT),
            "min": G.HALF_MRY_AGREEMENT[0], "max": G.HALF_MRY_AGREEMENT[1]},
           {"kind": "coinciding_runs", "get": GETTER, "tables": list(MESH), "max": G.COINCIDING_RUN_MAX},
           *({"kind": "step_matches", "get": GETTER, "entry": k, "tables": list(g), "shifts": list(d), "count": n,
              "unit": float(UNIT)} for k, (g, d, n) in FOLLOWS.items())]
    for g, n in G.SHARED_PLACES.items():
        out.append({"kind": "shared_places", "get": GETTER, "tables": list(g), "unit": float(UNIT), "count": n,
                    "by_column": True})
    for f, (leader, spans) in sorted(COPIES.items()):
        rule = {"kind": "same_steps", "get": GETTER, "tables": [f, leader], "steps": spans[-1][1], "unit": float(UNIT)}
        if f in WINDOWS:
            rule["differ"] = list(WINDOWS[f])
        if f in COPY_OFFSETS:
            rule["tables"], rule["offset"] = [leader, f], list(COPY_OFFSETS[f])
        if f in WINDOWS:
            rule["columns"] = [[a, b] for a, b in spans]
        out.append(rule)
    cat = catalogue()
    for k in ENTRIES:
        e, p = cat[k], printed()[k]
        t = f"[{k}]"
        nu_cols = sorted(c for c, (nu, _) in p["col"].items() if nu is not None)
        s_cols = sorted(c for c, (_, s) in p["col"].items() if s is not None)
        out += step_rules(k)
        out += [
            {"kind": "shape", "get": GETTER, "at": t, "value": [2, e["n"]]},
            {"kind": "order", "get": GETTER, "at": f"{t}, 0, :", "value": "strictly_ascending"},
            {"kind": "sig_digits", "get": GETTER, "at": t, "max": DIGITS},
            {"kind": "equal", "get": GETTER, "at": f"{t}, 0, {nu_cols}", "value": [p["col"][c][0] for c in nu_cols]},
            {"kind": "equal", "get": GETTER, "at": f"{t}, 1, {s_cols}", "value": [p["col"][c][1] for c in s_cols]},
            {"kind": "range", "get": GETTER, "at": f"{t}, 1, :", "min": e["smallest"], "max": e["largest"]},
            {"kind": "at_frequency", "get": GETTER, "at": t, "points": [list(x) for x in p["free"]]},
            {"kind": "median_peaks", "get": GETTER, "at": f"{t}, 1, :", "count": e["peaks"], "largest": True},
            median_rule(k),
            *range_median_rules(k),
            *({"kind": "order", "get": GETTER, "at": f"[{k}], 1, 1:{S.FEATURES[k]['falls_to_col'] + 1}",
               "value": "strictly_descending"} for _ in [0] if "falls_to_col" in S.FEATURES.get(k, {})),
            *({"kind": "step_factor", "get": GETTER, "at": f"[{k}], 1, :", "cols": [lo_c, hi_c],
               "sig": len(str(factor)), "min": float(factor), "max": float(factor)} for hi_c, lo_c, factor in ratios(k)),
            *({"kind": "extremes", "get": GETTER, "at": f"[{k}], 1, {c1}:{c2}", "min": lo, "max": hi}
              for c1, c2, lo, hi in spans_between(k)),
            *band_rules(k),
            *value_rules(k),
            *said.rules(k),
        ]
    return out
