"""Fe I photoionization cross sections, the tables of the coarse grid: what the
descriptions print of each table (gathered from every place that prints it
and checked against the others), its row 0 on the decimal grid, and the
ranges and descriptions the tables belong to. The model of both rows is
described in `sources/fe_i/sigma/coarse.py`.
"""
from __future__ import annotations

import functools
import re

import numpy as np

from tables.samplers.photoionization import threshold
from tables.shapes import round_sig
from tables.checks.cross_sections import decimal_grid, whole
from tables.sources.fe_i.printed import sigma_coarse as TALLY
from tables.sources.fe_i.printed import sigma_columns as COL
from tables.sources.fe_i.printed import sigma_grid as GRID
from tables.sources.fe_i.printed import sigma_tables as TAB
from tables.sources.fe_i.printed.sigma_grid import COARSE
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i import ion as fe_i

ENTRIES: tuple[int, ...] = tuple(COARSE)
NAME = "fe_i.sigma_vs_nu_K"
GETTER = f"{fe_i.GET}.sigma_vs_nu_K"

STEP = 32897971 * 10 ** 5            # the grid step, s-1 (exact)
DIGITS = tuple(GRID.RULE_DIGITS)     # rounded to 7, then to 6 significant digits
SIGMA_DIGITS = GRID.COARSE_DIGITS[1]
E15 = 1e15                           # where the stored resolution changes

# The grid offsets (s-1) of the tables outside the eight whose offset is printed.
OFFSETS = {38: 711824183000000, 39: 595828551000000, 40: 695187178000000, 41: 596585674000000, 42: 509205120000000,
           44: 473629422000000, 45: 521985449000000, 46: 519763709000000, 48: 525143508000000, 49: 453790578000000,
           52: 279475648000000, 53: 544972299000000, 58: 459966494000000, 59: 440458327000000, 60: 408023449000000,
           61: 429301364000000, 62: 420554308000000, 63: 396556415000000, 67: 447371778000000, 68: 406138211000000,
           69: 391805449000000, 70: 491294395000000, 71: 437877500000000, 74: 333498378000000, 79: 458510443000000,
           84: 432293796000000, 85: 345569537000000, 86: 419003161000000, 87: 407970868000000, 88: 337214210000000,
           90: 371682153000000, 92: 375341825000000, 93: 366167804000000, 94: 378443190000000, 95: 370884145000000,
           97: 361610182000000, 99: 358251535000000, 100: 341225422000000, 101: 307069735000000,
           102: 365919190000000, 103: 374118811000000, 104: 399462464000000, 109: 353480458000000,
           110: 326546154000000, 112: 372057535000000, 113: 331032438000000, 114: 206844131000000,
           116: 214254638000000, 117: 828920870000000, 118: 334290551000000, 121: 261606579000000,
           122: 273244333000000, 124: 274720453000000, 125: 336323190000000, 126: 261439420000000,
           127: 272671378000000, 129: 206210378000000, 131: 268903587000000, 132: 274772356000000,
           133: 334934436000000, 134: 201856608000000, 137: 336088435000000, 138: 321647422000000,
           139: 283609854000000, 143: 303599532000000, 145: 302538633000000, 146: 284267081000000,
           148: 648511970000000, 151: 215849725000000, 156: 241886667000000}


def offset(k: int) -> int:
    return whole(GRID.A_K[k]) if k in GRID.A_K else OFFSETS[k]


def departures(k: int) -> dict[int, float]:
    return dict(GRID.DEPARTURES.get(k, {}))


# ---------------------------------------------------------------- printed values
_NUM = re.compile(r"\d+(?:\.\d+)?(?:e[+-]?\d+)?")
_KEYS = ("term", "k", "entry", "term k")


def _numbers(cell) -> list:
    """The numbers of a cell: floats, and plain integers (column numbers) as int."""
    if isinstance(cell, (int, float)) and not isinstance(cell, bool):
        return [cell]
    out = []
    for m in _NUM.findall(str(cell)):
        out.append(float(m) if ("." in m or "e" in m) else int(m))
    return out


def _kind(x) -> str:
    if isinstance(x, int):
        return "column"
    return "nu" if x > 1e10 else "sigma"


class Printed:
    """What the descriptions print of one table: pinned frequencies and cross
    sections by column, and the extremes (value, frequency, column)."""

    def __init__(self):
        self.nu: dict[int, set] = {}
        self.sigma: dict[int, set] = {}
        self.loose: set = set()                 # (nu, sigma) printed without a column
        self.largest: list = []                 # (value, nu or None, column or None)
        self.smallest: list = []
        self.peaks: list = []                   # stated peak counts


def _split_extreme(nums):
    value = next((x for x in nums if _kind(x) == "sigma"), None)
    nu = next((x for x in nums if _kind(x) == "nu"), None)
    col = next((x for x in nums if _kind(x) == "column"), None)
    return value, nu, col


# Column-less pairs that the running text of one description prints for
# another entry's table (the first and last columns of entries 57 and 84).
FOREIGN_PAIRS = {119: {4.83482e14, 3.32587e15}, 42: {4.32294e14, 3.32732e15}}


@functools.cache
def _collect() -> dict[int, Printed]:
    out = {k: Printed() for k in ENTRIES}
    sizes = {}
    for sec in TAB.SECTIONS:
        for t in sec["tables"]:
            h = [str(x).lower() for x in t["header"]]
            key = next((j for j, x in enumerate(h) if x in _KEYS), None)
            jn = next((j for j, x in enumerate(h) if x in ("n", "columns n")), None)
            jc = next((j for j, x in enumerate(h) if x == "column"), None)
            for r in t["rows"]:
                k = r[key] if key is not None else t.get("entry")
                if k not in out:
                    continue
                p = out[k]
                if jn is not None:
                    sizes[k] = r[jn]
                col = None
                if jc is not None:
                    col = _numbers(r[jc])[0]
                last_extreme = None
                for j, (name, cell) in enumerate(zip(h, r)):
                    if j in (key, jn, jc) or cell in ("", None):
                        continue
                    nums = _numbers(cell)
                    if "largest" in name or "smallest" in name or "max" in name:
                        e = list(_split_extreme(nums))
                        (p.largest if ("largest" in name or "max" in name) else p.smallest).append(e)
                        last_extreme = e
                        continue
                    if name in ("its frequency (s-1)", "at frequency (s-1)") and last_extreme is not None:
                        last_extreme[1] = nums[0]
                        continue
                    if name.startswith("peaks"):
                        p.peaks.append(int(cell))
                        continue
                    if name == "column before" or name == "column after":
                        p.sigma.setdefault(col + (1 if name.endswith("after") else -1), set()).add(nums[0])
                        continue
                    if any(w in name for w in ("ev", "threshold", "multiplicity", "a_k", "remark", "shows")):
                        continue
                    where = col
                    if "first" in name or "column 0" in name:
                        where = 0
                    elif "last" in name:
                        where = sizes[k] - 1
                    if where is None:
                        continue
                    for x in nums:
                        if isinstance(x, float):
                            (p.nu if _kind(x) == "nu" else p.sigma).setdefault(where, set()).add(x)
    for title, k, c, nu, sg in COL.COLUMNS:
        if k in out:
            if c is None:
                if nu not in FOREIGN_PAIRS.get(k, ()):
                    out[k].loose.add((nu, sg))
            else:
                out[k].nu.setdefault(c, set()).add(nu)
                out[k].sigma.setdefault(c, set()).add(sg)
    for title, k, c, sg in COL.COLUMN_SIGMAS:
        if k in out:
            out[k].sigma.setdefault(c, set()).add(sg)
    for title, k, c, nu in COL.COLUMN_FREQUENCIES:
        if k in out:
            out[k].nu.setdefault(c, set()).add(nu)
    return out


def _catalogue() -> dict[int, tuple]:
    """entry -> (N, first nu, last nu, first sigma, last sigma, largest, its nu) of the range catalogues."""
    cat = {}
    for sec in TAB.SECTIONS:
        if sec["title"].startswith("Coarse-grid tables"):
            for t in sec["tables"]:
                if "N" in t["header"]:
                    for r in t["rows"]:
                        cat[r[0]] = tuple(r[2:9])
    return cat


CATALOGUE = _catalogue()


# ---------------------------------------------------------------------- row 0
@functools.cache
def row0(k: int) -> tuple[float, ...]:
    """The frequencies of entry k: the decimal grid from its offset, with its departures."""
    v = list(decimal_grid(offset(k), STEP, CATALOGUE[k][0], DIGITS))
    for c, x in departures(k).items():
        v[c] = whole(x)
    return tuple(float(x) for x in v)


def _column(k: int, nu: float, r=None) -> int:
    """The column of entry k that holds frequency nu (on row 0, or on `r`)."""
    r = row0(k) if r is None else r
    j = int(np.searchsorted(r, nu))
    if j >= len(r) or r[j] != nu:
        raise ValueError(f"entry {k}: printed frequency {nu!r} is not on its grid")
    return j


def _one(k, what, values):
    if len(values) != 1:
        raise ValueError(f"entry {k}: {what} printed as {sorted(values)}")
    return next(iter(values))


def printed_frequencies(k: int) -> dict[int, float]:
    """Every frequency printed for entry k, by column (a frequency printed
    without its column taken at the nearest point of the common step)."""
    p, n, nu0, nu1 = _collect()[k], *CATALOGUE[k][:3]
    approx = [nu0 + GRID.COARSE_STEP * c for c in range(n)]
    out = {c: set(v) for c, v in p.nu.items()}
    for c, x in ((0, nu0), (n - 1, nu1)):
        out.setdefault(c, set()).add(x)
    extra = [x for x, _ in p.loose] + [e[1] for e in p.largest + p.smallest if e[1] is not None]
    for x in extra + [CATALOGUE[k][6]]:
        out.setdefault(int(np.argmin(np.abs(np.asarray(approx) - x))), set()).add(x)
    for c, x in said.values(k, 0).items():
        out.setdefault(c, set()).add(x)
    return {c: _one(k, f"frequency of column {c}", v) for c, v in sorted(out.items())}


@functools.cache
def printed() -> dict[int, dict]:
    """entry -> {"nu": {col: nu}, "sigma": {col: sigma}, "largest": (col, value),
    "smallest": (col, value) or None, "peaks": count or None}, every printed
    value checked against the others that print the same place."""
    out = {}
    for k, p in _collect().items():
        n, nu0, nu1, s0, s1, big, big_nu = CATALOGUE[k]
        nu = {c: set(v) for c, v in p.nu.items()}
        sg = {c: set(v) for c, v in p.sigma.items()}
        for c, a, b in ((0, nu0, s0), (n - 1, nu1, s1)):
            nu.setdefault(c, set()).add(a)
            sg.setdefault(c, set()).add(b)
        for x, s in p.loose:
            sg.setdefault(_column(k, x), set()).add(s)
        if k in TALLY.SMALLEST_TEXT:
            c, v = TALLY.SMALLEST_TEXT[k]
            sg.setdefault(c, set()).add(v)
        ext = {}
        for what, found in (("largest", p.largest + [[big, big_nu, None]]), ("smallest", p.smallest)):
            cols, vals = set(), set()
            for value, x, c in found:
                if value is not None:
                    vals.add(value)
                if x is not None:
                    cols.add(_column(k, x))
                if c is not None:
                    cols.add(c)
            if vals:
                c, v = _one(k, what + " column", cols), _one(k, what, vals)
                sg.setdefault(c, set()).add(v)
                ext[what] = (c, v)
        out[k] = {"nu": {c: _one(k, f"frequency of column {c}", v) for c, v in sorted(nu.items())},
                  "sigma": {c: _one(k, f"cross section of column {c}", v) for c, v in sorted(sg.items())},
                  "largest": ext["largest"], "smallest": ext.get("smallest", TALLY.SMALLEST_TEXT.get(k)),
                  "peaks": _one(k, "peak count", set(p.peaks)) if p.peaks else None}
    return out


# ---------------------------------------------------------------------- ranges and descriptions
# The ranges of terms, by first term, with the bounds of their step across
# 1e15 s-1 (rounded to four digits).
ACROSS = {38: (3.285e12, 3.295e12), 69: (3.285e12, 3.295e12), 102: (3.286e12, 3.295e12),
          129: (3.284e12, 3.294e12)}


def _range_of(k: int) -> int:
    return max(s for s in ACROSS if s <= k)


def _in_range(s: int) -> list[int]:
    """The entries of the range of terms that starts at term s."""
    return [k for k in ENTRIES if _range_of(k) == s]


def section_entries(title: str) -> list[int]:
    """The coarse entries that the description titled `title` lists in its tables."""
    out = []
    for sec in TAB.SECTIONS:
        if sec["title"] == title:
            for t in sec["tables"]:
                h = [str(x).lower() for x in t["header"]]
                key = next((j for j, x in enumerate(h) if x in _KEYS), None)
                for r in t["rows"]:
                    k = r[key] if key is not None else t.get("entry")
                    if k in ENTRIES and k not in out:
                        out.append(k)
    return out


@functools.cache
def thresholds() -> dict[int, float]:
    """(I - E_K[k]) / h of every coarse entry, in s-1."""
    e = fe_i.energies()
    return {k: threshold(fe_i.I, e[k]) for k in ENTRIES}


def _sig(x: float) -> float:
    return round_sig(x, SIGMA_DIGITS)
