"""Fe I photoionization cross sections, the tables of the fine grid: what the
descriptions print of each table (its catalogue row, wider steps and every
printed column, gathered from every place that prints it and checked
against the others) and what they state about row 1 (medians, factors
between neighbours, stretches between stated values, stretches lying low,
stored differences of row 0). The model of both rows is described in
`sources/fe_i/sigma/fine.py`.
"""
from __future__ import annotations

import functools
import math
import re
from decimal import Decimal

from tables.checks import sig_digits
from tables.sources.fe_i.printed import sigma_columns as C
from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.printed.sigma_tables import SECTIONS
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i import ion as fe_i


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


def _units(nu: float, first: float) -> int:
    return int(((Decimal(repr(nu)) - Decimal(repr(first))) / UNIT).to_integral_value())


def catalogue_n(k: int) -> int:
    return catalogue()[k]["n"]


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


# Entries whose values by number of significant digits are stated: entry ->
# ({digits: values} of row 0, the same of row 1).
ROW_DIGITS = {7: S.DIGITS_7}

# The ranges whose descriptions name no table for their lowest and highest
# median (the terms 11 to 21): the two tables that take them.
UNNAMED_MEDIANS = {11: (14, 17)}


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


RUN_LEVEL = 4e-17
BAND_LO = 3e-18        # the lower edge of the band that ends at RUN_LEVEL

# The medians of column ranges are stated to three digits (7.70e-18).
RANGE_MEDIAN_DIGITS = 3


def range_medians(k: int) -> list[tuple[int, int, float]]:
    """The stated medians of column ranges: (first, last column, median)."""
    return [(*key, v) for key, v in S.MEDIANS.get(k, {}).items() if key != "all"]
