"""Fe I photoionization cross sections: the tables of the coarse grid (78 tables).

Builds the tables of these entries and states their rules; the record
`sources/fe_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.

Printed (tables/printed/fe_i_sigma_*.py): the catalogue of every table (N,
first and last column, largest and smallest cross section with their
frequency or column, peak counts, columns below the threshold), the telling
columns of every description, the exact row-0 rule of eight tables with its
departures, and the tallies and shapes of the running text
(fe_i_sigma_coarse.py).

Physical model.
- Row 0: one column per point of an even grid of 3.2897971e12 s-1 (about a
  millirydberg) from an offset of the table's own, each point computed
  exactly in decimal and rounded to seven and then to six significant digits
  (ties to even). Eight tables carry their printed offsets and departures;
  the offsets of the other seventy (OFFSETS, nine digits) were chosen, among
  those that reproduce every printed frequency of the table, to meet the
  stated grid tallies: how often a plain rounded progression from the first
  value misses, its least-squares line, the values written with fewer
  digits, the step across 1e15 s-1, the groups of 3.28e12/3.30e12 steps, the
  frequencies two tables share and the distances between related grids.
- Row 1: the photoionization background of the term, a power law in
  frequency between background knots (the ends and every printed value that
  is neither a resonance nor a dip: within a factor 3 above or 10 below the
  trend of the printed values), with a gentle ripple of a few per cent; on
  it the autoionizing resonances, narrow Lorentzian-like peaks one to three
  columns wide, ten to a few hundred times the background: at the printed
  resonance columns, at the columns several tables share (resonances of one
  series above a common first frequency fall into one column), and at drawn
  columns until the table has its stated number of peaks (a peak: above the
  column before, not below the one after, and at least ten times the median
  of the 41 columns around it). Where a largest value is stated to be no
  such peak it tops a broad hump. Smooth tables carry their resonances as
  ramps within the stated factor between neighbours; stated stretches are
  monotone, calm, flat or bounded; a stated broad peak keeps its level over
  its stated columns, between flanks below it; a smooth stretch of which
  only the local maxima are stated rises and falls once between each two;
  resonances stand only in the stretches a description gives them; in the
  nine-term family no one-column peak stands more than the stated factor
  (about 1800) above its larger neighbour, one table reaching it; tables
  whose first nineteen columns lie below a threshold jump at column 19. The printed columns hold their
  values bit for bit, the largest and smallest cross section stand at their
  printed columns alone, and everything is written to four significant
  digits. The columns the sentences of the descriptions give
  (tables/printed/fe_i_sigma_sentences.py) are printed columns like the
  others, their frequencies among those every offset reproduces.
"""
from __future__ import annotations

import copy
import functools
import math
import re

import numpy as np

from tables import rng
from tables.samplers.photoionization import threshold
from tables.shapes import round_sig
from tables.checks_coarse_grid import decimal_grid, median_peaks, spike_ratio, whole
from tables.printed import fe_i_sigma_coarse as TALLY
from tables.printed import fe_i_sigma_columns as COL
from tables.printed import fe_i_sigma_grid as GRID
from tables.printed import fe_i_sigma_tables as TAB
from tables.printed.fe_i_sigma_grid import COARSE
from tables.sources import _fe_i_sigma_sentences as said
from tables.sources import fe_i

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


# ---------------------------------------------------------------------- row 1
# Tables whose largest cross section is no peak of the median rule (a broad
# hump).
NOT_PEAK_LARGEST = {41, 53, 62, 88, 91, 93, 113, 117, 118, 119, 124, 134}
# Local maxima that several tables share at one column (the tables where the
# descriptions count them; one of the eighteen quintets has none at 544,
# two none at 199, six of the twenty triplets none at 90 or 92).
QUINTETS_WITHOUT = {544: [48], 199: [46, 48]}
TRIPLETS_WITHOUT = {90: [134, 137, 113, 38, 69, 156], 92: [137, 113, 38, 118, 131, 156]}
TRIPLETS = [104, 133, 143, 134, 137, 59, 69, 129, 60, 85, 116, 38, 79, 112, 113, 138, 63, 118, 131, 156]
COLUMN_MAXIMA = {**{c: [k for k in TALLY.QUINTETS if k not in ks] for c, ks in QUINTETS_WITHOUT.items()}}
COLUMN_MAXIMA_TRIPLETS = {c: [k for k in TRIPLETS if k not in ks] for c, ks in TRIPLETS_WITHOUT.items()}
# The one-column resonances and the local maxima that a pair of tables
# shares, by entry.
SHARED_SPIKE_COLUMNS = {84: TALLY.SHARED_PEAKS_84_86, 86: TALLY.SHARED_PEAKS_84_86}
SHARED_MAXIMA_COLUMNS = {42: TALLY.SHARED_PEAKS_42_52, 52: TALLY.SHARED_PEAKS_42_52}
# The column of the steepest neighbour step, the factor of the ramps into
# and out of its resonances, the resonances far above the column before
# them (columns, factor) and the small peaks of the leading columns
# (columns, factor over both neighbours, last column), by entry.
STEEPEST = {49: TALLY.STEEPEST_49}
RAMPS = {49: 90.0}
RISES = {71: TALLY.RISES_71}
SMALL_PEAKS = {149: TALLY.PEAKS_149}
# The description whose tables hold runs of more than two equal values only
# where it lists them.
LISTED_RUNS = "Fe I photoionization tables of twenty-seven terms"
# The flat stretches that hold a table's pairs of equal neighbours, and their bounds.
FLAT = {101: (817, None, 1.098e-18, 1.158e-18), 110: (816, None, 1.773e-18, 1.846e-18)}
FEATURES: dict = {}
# The peak count of the table its range's description names as having the
# most; the other tables without a stated count have fewer (at least one,
# the model draws two or more).
PEAK_COUNTS = {102: 14}
FEWER_PEAKS = (1, 13)
MODELLED_PEAKS = (2, 13)
# The most tenfold neighbour steps of the fifteen excited terms (entry 84's).
STEEPEST_TENFOLD = TALLY.STEEP_STEPS[84][1]


def _pins(k: int) -> dict[int, float]:
    """Every printed cross section of entry k by column, the equal runs included."""
    pins = dict(printed()[k]["sigma"])
    if k in TALLY.EXCEEDS:                          # a bound the text states, no value
        pins.pop(TALLY.EXCEEDS[k][0], None)
    extra = {**TALLY.TEXT_COLUMNS.get(k, {}), **TALLY.SHAPE_COLUMNS.get(k, {}), **said.values(k, 1)}
    for x, v in TALLY.TEXT_FREQUENCIES.get(k, []):
        extra[_column(k, x)] = v
    for c, v in extra.items():
        if pins.setdefault(c, v) != v:
            raise ValueError(f"entry {k}: column {c} printed as {pins[c]} and {v}")
    for a, b, v in TALLY.EQUAL_RUNS.get(k, []):
        for c in range(a, b + 1):
            if pins.setdefault(c, v) != v:
                raise ValueError(f"entry {k}: column {c} printed as {pins[c]} and in a run of {v}")
    return pins


def _knots(x: np.ndarray, pins: dict[int, float], n: int) -> list[int]:
    """The printed columns the background passes through: the ends and every
    printed value within a factor 3 above or 10 below the trend of the others
    (a power law in frequency) and within a factor 4 of the line through the nearest other
    knots more than three columns away (so that the columns of one printed
    resonance do not hold each other up)."""
    knots = sorted(pins)
    if 0 not in pins or n - 1 not in pins:
        raise ValueError("the ends of a table are printed")
    while len(knots) > 4:                           # off the table's overall trend: a resonance or a dip
        inner = knots[1:-1]
        fit = np.polyfit(x[knots], np.log([pins[c] for c in knots]), 1)
        # resonances stand above the background, dips below it: a value more
        # than 3 times above the trend or 10 times below it is no knot
        dev = {c: math.log(pins[c]) - np.polyval(fit, x[c]) for c in inner}
        dev = {c: d / math.log(3.0) if d > 0 else -d / math.log(10.0) for c, d in dev.items()}
        worst = max(inner, key=lambda c: dev[c])
        if dev[worst] <= 1.0:
            break
        knots.remove(worst)
    while True:
        worst, at = math.log(4.0), None
        for i in range(1, len(knots) - 1):
            c = knots[i]
            a = next((q for q in reversed(knots[:i]) if c - q > 3), knots[0])
            b = next((q for q in knots[i + 1:] if q - c > 3), knots[-1])
            t = (x[c] - x[a]) / (x[b] - x[a])
            dev = abs(math.log(pins[c]) - ((1 - t) * math.log(pins[a]) + t * math.log(pins[b])))
            if dev > worst:
                worst, at = dev, i
        if at is None:
            return knots
        del knots[at]


def _ripple(r, n: int, amplitude: float) -> np.ndarray:
    """A smooth multiplicative ripple: a random walk smoothed over ~15 columns."""
    w = np.cumsum([r.gauss(0.0, 1.0) for _ in range(n)])
    w = np.convolve(w - np.linspace(w[0], w[-1], n), np.ones(15) / 15, mode="same")
    w /= max(np.abs(w).max(), 1e-12)
    return np.exp(amplitude * w)


def _sig(x: float) -> float:
    return round_sig(x, SIGMA_DIGITS)


def _by_entry(columns: dict) -> dict:
    """{column: entries} turned into {entry: [columns]} (columns in order)."""
    out: dict = {}
    for c, ks in columns.items():
        for k in ks:
            out.setdefault(k, []).append(c)
    return out


def _each(entries, value) -> dict:
    """The same value for every entry of `entries`."""
    return {k: value for k in entries}


@functools.cache
def _feature_sources() -> tuple:
    """Where each shape statement of an entry comes from, in the order the
    model reads them: (feature, how it joins the others, {entry: value});
    "extend" adds to a list, "set" replaces, "default" sets once."""
    return (
        ("spikes", "extend", _by_entry(TALLY.SHARED_SPIKES)),
        ("spikes", "extend", _each(TALLY.SPIKE_51, [51])),
        ("spikes", "extend", SHARED_SPIKE_COLUMNS),
        ("maxima", "extend", SHARED_MAXIMA_COLUMNS),
        ("maxima", "extend", _by_entry(COLUMN_MAXIMA)),
        ("no_spike", "set", _each(TALLY.NO_SPIKE, True)),
        ("smooth", "set", TALLY.SMOOTH_FACTOR),
        ("jump", "default", _each(TALLY.JUMP_AT_19, (10.0, None))),
        ("equal_pairs", "set", TALLY.EQUAL_NEIGHBOURS),
        ("max_run", "set", _each(GRID.NINE_TERMS, 3)),
        # runs of more than two equal values stand only where that description lists them
        ("long_runs", "set", {k: [[a, b] for a, b, _ in TALLY.EQUAL_RUNS.get(k, [])]
                              for k in section_entries(LISTED_RUNS)}),
        ("maxima", "extend", _by_entry(COLUMN_MAXIMA_TRIPLETS)),
        ("passes", "extend", _by_entry(dict(list(QUINTETS_WITHOUT.items()) + list(TRIPLETS_WITHOUT.items())))),
        ("bands", "extend", {k: _stated_bands(k) for k in ENTRIES if _stated_bands(k)}),
        ("flat", "set", {k: (a, CATALOGUE[k][0] - 1 if b is None else b) for k, (a, b, _, _) in FLAT.items()}),
        ("steep", "set", TALLY.STEEP_STEPS),
        ("smooth", "set", {k: v[0] for k, v in TALLY.STEEP_STEPS.items() if v[1] == 0}),
        ("smooth", "set", TALLY.NEIGHBOUR_FACTOR),
        ("steepest", "set", STEEPEST),
        ("ramp", "set", RAMPS),
        ("rises", "set", RISES),
        ("spikes", "extend", {k: cols for k, (cols, _) in RISES.items()}),
        ("second", "set", TALLY.SECOND_LARGEST),
        ("second_smallest", "set", TALLY.SECOND_SMALLEST),
        ("jump_factor", "set", TALLY.JUMP_FACTORS),
    )


@functools.cache
def _late_sources() -> tuple:
    """The statements the model reads after the description's shapes."""
    return (
        ("exceeds", "set", TALLY.EXCEEDS),
        ("run3", "set", _each(TALLY.THREE_EQUAL, True)),
        ("band_peak", "set", {k: k in ks for s, ks in TALLY.BAND_PEAK_TABLES.items() for k in _in_range(s)}),
        ("small_peaks", "set", SMALL_PEAKS),
    )


def _join(f: dict, k: int, sources) -> None:
    """The statements of `sources` about entry k joined into f."""
    for key, how, table in sources:
        if k not in table:
            continue
        if how == "extend":
            f.setdefault(key, []).extend(table[k])
        elif how == "default":
            f.setdefault(key, table[k])
        else:
            f[key] = table[k]


def _stated_bands(k: int) -> list:
    """The bands (first, last, low, high, both bounds reached) the tallies
    give entry k's stretches, and the band of its flat stretch."""
    n, out = CATALOGUE[k][0], []
    for a, b, lo, hi in TALLY.BETWEEN.get(k, []):
        out.append((a, b, lo, hi, True))
    if k in TALLY.AT_LEAST_AFTER:
        a, lo = TALLY.AT_LEAST_AFTER[k]
        out.append((a, n - 1, lo, None, True))
    if k in TALLY.AT_MOST_BEFORE:
        b, hi = TALLY.AT_MOST_BEFORE[k]
        out.append((0, b, None, hi, True))
    if k in FLAT:
        a, b, lo, hi = FLAT[k]
        out.append((a, n - 1 if b is None else b, lo, hi, False))
    return out


def _hump(f: dict, k: int) -> None:
    """A broad hump at or above TALLY.HUMP_LEVEL, a gentle stretch after it
    and the band of the upper frequencies, where the tallies state them."""
    if k not in TALLY.HUMPS:
        return
    n = CATALOGUE[k][0]
    a, b = (_column(k, x) for x in TALLY.HUMPS[k])
    f["hump"] = (a, b)
    f.setdefault("bands", []).append((a, b, TALLY.HUMP_LEVEL, None, False))
    g = _column(k, TALLY.GENTLE_FROM[k])
    f["gentle"] = (g, n - 1, TALLY.GENTLE_FACTOR)
    x, lo, hi = TALLY.UPPER_BAND
    f.setdefault("bands", []).append((int(np.searchsorted(row0(k), x)), n - 1, lo, hi, False))


@functools.cache
def _features(k: int) -> dict:
    f = {key: (list(v) if isinstance(v, list) else v) for key, v in FEATURES.get(k, {}).items()}
    _join(f, k, _feature_sources())
    for key, v in TALLY.SHAPES.get(k, {}).items():
        f[key] = f.get(key, []) + list(v)
    for key, v in {**TALLY.EIGHT_SHAPES.get(k, {}), **TALLY.SEPTET_SHAPES.get(k, {})}.items():
        f[key] = f.get(key, []) + list(v) if isinstance(v, list) else v
    _join(f, k, _late_sources())
    _hump(f, k)
    f["spikes"] = sorted(set(f.get("spikes", [])) | set(f.get("spikes100", [])))
    f["maxima"] = sorted(set(f.get("maxima", [])) - set(f["spikes"]))
    return f


def features(k: int) -> dict:
    """The shape statements of entry k that the model builds in (FEATURES,
    with the spikes, shared local maxima and runs of the tallies): a fresh
    copy of each, for the model to change."""
    return copy.deepcopy(_features(k))


def _orders(f) -> list:
    """The ordered stretches of the row: the stated ones and those of the model's smooth stretches."""
    return f.get("orders", []) + f.get("model_orders", [])


def _lows(f) -> set:
    """Columns the features keep from resonances (bands, ordered and flat stretches)."""
    out = set()
    for a, b, _, hi, _ in f.get("bands", []):
        if hi is not None:
            out |= set(range(a, b + 1))
    for a, b, _ in _orders(f) + f.get("calm", []) + ([f["gentle"]] if "gentle" in f else []):
        out |= set(range(a, b + 1))
    if "small_peaks" in f:
        out |= set(range(0, f["small_peaks"][2] + 2))
    return out


class _Draft:
    """One candidate row 1 of an entry while the model builds it: the
    printed values it holds (`pins`, which the bands may add to), the
    statements it follows (`f`), the background `bg`, the row, the columns
    later steps leave alone (`fixed`), the ceiling of new resonances (`cap`)
    and the columns where none may stand (`blocked`)."""

    def __init__(self, k: int, r):
        self.k, self.r = k, r
        self.info, self.pins, self.f = printed()[k], dict(_pins(k)), features(k)
        self.nu = np.asarray(row0(k))
        self.n, self.x = self.nu.size, np.log(self.nu)
        (self.c_big, self.v_big), self.small = self.info["largest"], self.info["smallest"]
        self.bg = self.row = self.cap = None
        self.fixed, self.blocked, self.ramp, self.spans = set(), set(), None, None


def _model(k: int, r) -> list[float]:
    """One candidate row 1 of entry k (see the module docstring)."""
    d = _Draft(k, r)
    for step in (_background, _hold_bands, _shape_background, _broad_peaks, _narrow_peaks, _ramps_and_counts,
                 _band_peak, _stated_resonances, _tune_row, _keep_bounds):
        step(d)
    return _written(d)


def _background(d: _Draft) -> None:
    """The background through its knots, with a gentle ripple, and the low
    irregular leading columns of a table that jumps at column 19."""
    r, f, pins = d.r, d.f, d.pins
    knots = [c for c in _knots(d.x, {c: v for c, v in pins.items() if c != d.c_big}, d.n)]
    d.bg = bg = np.exp(np.interp(d.x, d.x[knots], np.log([pins[c] for c in knots])))
    bg *= _ripple(r, d.n, r.uniform(0.02, 0.05 if "smooth" in f else 0.06))
    if "jump" in f:                                 # low, irregular leading columns
        lo, hi = f.get("lead", (bg[19] * 1e-3, bg[19] / 15.0))
        for j in range(19):
            if j not in pins:
                bg[j] = math.exp(r.uniform(math.log(lo), math.log(hi)))


def _hold_bands(d: _Draft) -> None:
    """Every stated band holds the background (a slow walk inside a flat
    one); a band whose bounds are both reached gets them at a drawn column."""
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    for a, b, lo, hi, exact in f.get("bands", []):
        span = [j for j in range(a, b + 1) if j not in pins]
        if (a, b) == f.get("flat"):                 # a slow walk inside the band
            w = np.cumsum([r.gauss(0.0, 0.15) for _ in span])
            w = (w - w.min()) / max(w.max() - w.min(), 1e-9)
            for j, t in zip(span, w):
                bg[j] = lo * (hi / lo) ** (0.1 + 0.8 * t)
        for j in span:
            if lo is not None:
                bg[j] = max(bg[j], lo * r.uniform(1.001, 1.05))
            if hi is not None:
                bg[j] = min(bg[j], hi / r.uniform(1.001, 1.05))
        if exact and span:
            for bound in (lo, hi):
                if bound is not None and not any(pins.get(j) == bound for j in range(a, b + 1)):
                    ok = [j for j in span if j not in pins and all(
                        (l2 is None or l2 <= bound) and (h2 is None or bound <= h2)
                        for a2, b2, l2, h2, _ in f["bands"] if a2 <= j <= b2)]
                    j = r.choice(ok)
                    pins[j] = bg[j] = bound


def _shape_background(d: _Draft) -> None:
    """The stated stretches of the background: valleys of a smooth stretch,
    monotone and calm stretches, the ends of a hump, small peaks and broad
    peaks at a level."""
    _valleys(d)
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    for a, b, order in _orders(f):                  # monotone between its printed columns
        held = sorted({a, b} | {j for j in pins if a <= j <= b})
        for p, q in zip(held, held[1:]):
            lp, lq = math.log(pins.get(p, bg[p])), math.log(pins.get(q, bg[q]))
            for j in range(p + 1, q):
                t = (j - p) / (q - p)
                bg[j] = math.exp(lp + (lq - lp) * t ** r.uniform(0.8, 1.25))
    for a, b, rise in f.get("calm", []):            # no column more than `rise` above the one before
        for j in range(a + 1, b + 1):
            if j not in pins and bg[j] > bg[j - 1] * rise:
                bg[j] = bg[j - 1] * rise * 0.98
    if "hump" in f:                                 # the broad hump and where it ends
        a, b = f["hump"]
        for j in (a - 1, b + 1):
            if j not in pins:
                bg[j] = min(bg[j], TALLY.HUMP_LEVEL * r.uniform(0.5, 0.9))
    _small_peaks(d)
    for level, a, b in f.get("runs", []):           # a broad peak at or above the level over a to b
        top = max(pins.get(j, bg[j]) for j in range(a, b + 1))
        c = max(range(a, b + 1), key=lambda j: pins.get(j, bg[j]))
        width = 1.05 * max(c - a, b - c) / math.log(top / level)
        for j in range(a, b + 1):
            if j not in pins:
                bg[j] = max(bg[j], top * math.exp(-abs(j - c) / width), level * r.uniform(1.01, 1.2))


def _valleys(d: _Draft) -> None:
    """The valleys between the stated local maxima of a smooth stretch."""
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    if "model_orders" not in f:
        return
    pieces = f["model_orders"]
    for (a, m, o1), (m2, b, o2) in zip(pieces, pieces[1:]):
        if m == m2 and m not in pins and o1.endswith("descending") and not o2.endswith("descending"):
            bg[m] = min(pins.get(a, bg[a]), pins.get(b, bg[b])) * r.uniform(0.55, 0.8)
    a, b, o = pieces[0]
    if a not in pins and not o.endswith("descending") and bg[a] >= pins.get(b, bg[b]):
        bg[a] = pins.get(b, bg[b]) * r.uniform(0.6, 0.8)


def _small_peaks(d: _Draft) -> None:
    """Narrow peaks a few times their neighbours, and no other, over the
    leading columns where the tallies state them."""
    r, f, pins, bg = d.r, d.f, d.pins, d.bg
    if "small_peaks" not in f:
        return
    cols, factor, last = f["small_peaks"]
    for j in range(1, last + 2):
        if j not in pins and j not in cols:
            bg[j] = min(bg[j], max(bg[j - 1], bg[j + 1]) * 1.5)
    for c in cols:
        if c not in pins:
            bg[c] = max(bg[c - 1], bg[c + 1]) * r.uniform(1.3, 2.5) * factor
        for j in (c - 1, c + 1):
            if j not in pins and j not in cols:
                bg[j] = min(bg[j], bg[c] / (factor * r.uniform(1.2, 2.0)))


def _broad_peaks(d: _Draft) -> None:
    """The row from the background: a broad hump around a largest value
    that is no resonance, the feet of a broad peak, where a hump ends, a
    column above a stated bound, and the printed values."""
    r, f, pins, n = d.r, d.f, d.pins, d.n
    d.row = row = d.bg.copy()
    if d.k in NOT_PEAK_LARGEST:                     # a broad hump around the largest value
        width = r.uniform(6.0, 9.0)
        hump = d.v_big * np.exp(-np.abs(np.arange(n) - d.c_big) / width)
        if "feet" in f:                             # the peak stands between its feet
            hump[:f["feet"][0]] = hump[f["feet"][1] + 1:] = 0.0
        row = d.row = np.maximum(row, hump * np.exp(-0.002 * np.abs(np.arange(n) - d.c_big)))
    d.fixed = fixed = set(pins) | {d.c_big}
    if "feet" in f:                                 # the broad peak rises from one foot and falls to the other
        for foot, side in zip(f["feet"], (-1, 1)):
            for step in (1, 2, 3):
                j = foot + side * step
                if j not in pins:
                    row[j] = min(row[j], pins[foot] * r.uniform(0.3, 0.9))
    if "hump" in f:
        for j in (f["hump"][0] - 1, f["hump"][1] + 1):
            if j not in pins:
                row[j] = min(row[j], TALLY.HUMP_LEVEL * r.uniform(0.5, 0.9))
                fixed.add(j)
    if "exceeds" in f:
        c, v = f["exceeds"]
        row[c] = max(row[c], v * r.uniform(1.05, 1.3))
        fixed.add(c)
    for c, v in pins.items():
        row[c] = v
    row[d.c_big] = d.v_big


def _narrow_peaks(d: _Draft) -> None:
    """One-column resonances and steep rises, the jump at column 19, the
    flanks of broad peaks, narrow peaks and shared local maxima; the
    smallest value alone at its column."""
    r, f, pins, row, fixed = d.r, d.f, d.pins, d.row, d.fixed
    for c in f.get("spikes", []):                   # one-column resonances
        lo, hi = (150.0, 400.0) if c in f.get("spikes100", []) else (15.0, 60.0)
        if c not in pins:
            row[c] = min(max(row[c - 1], row[c + 1]) * r.uniform(lo, hi), 0.7 * d.v_big)
        for j in (c - 1, c + 1):
            if j not in pins:
                row[j] = min(row[j], row[c] / r.uniform(lo, hi))
        fixed |= {c - 1, c, c + 1}
    if "rises" in f:                                # resonances far above the column before them
        cols, factor = f["rises"]
        for c in cols:
            if c - 1 not in pins:
                row[c - 1] = row[c] / (factor * r.uniform(1.2, 2.0))
    if "jump_factor" in f:                          # the stated rise from column 18 to 19
        row[18] = row[19] / f["jump_factor"]
        fixed |= {18, 19}
    for level, a, b in f.get("runs", []):           # the flanks where the broad peak ends
        for step in (1, 2, 3):
            for j in (a - step, b + step):
                if j not in pins:
                    v = level * r.uniform(0.4, 0.8) * 0.35 ** (step - 1)
                    row[j] = v if step == 1 else min(max(row[j], v), level * 0.9)
                fixed.add(j)
    for c in f.get("narrow", []):                   # peaks one column wide: over twice both neighbours
        if c not in pins:
            row[c] = max(row[c], max(row[c - 1], row[c + 1]) * r.uniform(2.5, 4.0))
        for j in (c - 1, c + 1):
            if j not in pins:
                row[j] = min(row[j], row[c] / r.uniform(2.5, 4.0))
        fixed |= {c - 1, c, c + 1}
    for c in f.get("maxima", []):                   # local maxima shared with other tables
        if c not in pins:
            row[c] = max(row[c - 1], row[c + 1]) * r.uniform(1.05, 1.4)
        fixed |= {c - 1, c, c + 1}
    if d.small is not None:                         # the smallest value stands alone
        c_s, v_s = d.small
        for j in range(d.n):
            if j != c_s and j not in pins and row[j] <= v_s * 1.02:
                row[j] = v_s * (1.03 + 0.01 * r.random() + 0.002 * abs(j - c_s))
        row[c_s] = v_s


def _ramps_and_counts(d: _Draft) -> None:
    """Ramps within the stated factor between neighbours, the stated counts
    above and below a value, the ceiling of new resonances and the columns
    they keep away from, and the direction of the last step."""
    r, f, pins, row, n = d.r, d.f, d.pins, d.row, d.n
    ramp = min(f.get("ramp") or f.get("smooth") or math.inf, 9.0 if f.get("no_spike") else math.inf)
    d.ramp = ramp = None if ramp == math.inf else ramp
    if ramp:
        _smooth(row, 0.8 * ramp, set(pins) | {d.c_big})
    if "gentle" in f:
        a, b, factor = f["gentle"]
        _smooth(row, 0.9 * factor, set(pins) | {d.c_big} | set(range(0, a)) | set(range(b + 1, n)))
    d.target = d.info["peaks"]
    if d.target is None:
        d.target = f.get("peaks") or PEAK_COUNTS.get(d.k) or r.randint(*MODELLED_PEAKS)
    _tune_counts(d, row)
    d.cap = cap = np.full(n, 0.8 * d.v_big)
    for a, b, v in f.get("caps", []):
        cap[a:b + 1] = np.minimum(cap[a:b + 1], 0.9 * v)
    d.blocked = _lows(f) | d.fixed
    for v, count, span, only in f.get("above", []):
        a, b = span if span else (0, n - 1)
        outside = [j for j in range(n) if not a <= j <= b]
        if only:
            cap[outside] = np.minimum(cap[outside], 0.9 * v)
        else:
            d.blocked |= set(range(a, b + 1))
    if "exceeds" in f:                              # the first column above a bound
        c, v = f["exceeds"]
        cap[:c] = np.minimum(cap[:c], 0.9 * v)
        for j in range(c):
            if j not in pins:
                row[j] = min(row[j], 0.9 * v)
    if d.k in GRID.RULE_ORDER:                      # the direction of the last step
        up = d.k in TALLY.LAST_RISES
        if n - 2 not in pins:
            row[n - 2] = row[n - 1] * (r.uniform(0.9, 0.99) if up else r.uniform(1.01, 1.1))
        d.fixed.add(n - 2)


def _tune_counts(d: _Draft, row) -> None:
    """The stated counts of values above and below a value, on `row`."""
    for key, above in (("above", True), ("below", False)):
        for v, count, span, only in d.f.get(key, []):
            _tune_count(row, v, count, span, only, d.pins, d.c_big, above, d.r)


def _band_peak(d: _Draft) -> None:
    """A resonance between the band's frequencies (TALLY.BAND_PEAK) where
    the description gives one, none there where it gives none."""
    r, f, row, cap, fixed = d.r, d.f, d.row, d.cap, d.fixed
    if "band_peak" not in f:
        return
    lo, hi = TALLY.BAND_PEAK
    band = [j for j in range(d.n) if lo <= d.nu[j] <= hi]
    have = any(band[0] <= j <= band[-1] for j in median_peaks(row))
    if f["band_peak"] and not have:
        c = r.choice([j for j in band[2:-2] if not any(abs(j - p) <= 2 for p in fixed)])
        row[c] = min(20.0 * np.median(row[max(0, c - 20): c + 21]) * r.uniform(1.0, 5.0), cap[c])
        fixed |= {c - 1, c, c + 1}
    elif not f["band_peak"]:
        cap[band] = np.minimum(cap[band], 5.0 * np.median(row[band]))
        _no_band_peak(row, band, set(d.pins) | {d.c_big}, r)
        d.blocked |= set(range(band[0] - 20, band[-1] + 21))


def _stated_resonances(d: _Draft) -> None:
    """Resonances only in the stretches the description gives them, at the
    columns it names."""
    r, f, pins, row, cap = d.r, d.f, d.pins, d.row, d.cap
    d.spans = spans = f.get("peak_spans")
    if not spans:
        return
    d.blocked |= {j for j in range(d.n) if not any(a <= j <= b for a, b in spans)}
    for c in f["resonances"]:
        if c not in pins:
            med = np.median(row[max(0, c - 20): c + 21])
            row[c] = min(max(row[c], med * r.uniform(20.0, 80.0)), cap[c])
        for j in (c - 1, c + 1):
            if j not in pins:
                row[j] = min(row[j], row[c] * r.uniform(0.2, 0.6))
        d.fixed |= {c - 1, c, c + 1}


def _tune_row(d: _Draft) -> None:
    """The peak count, ramps again, the count of steep steps and the shared
    columns that hold no local maximum."""
    r, f, pins, row, fixed = d.r, d.f, d.pins, d.row, d.fixed
    _tune_peaks(row, d.bg, fixed, set() if d.k in NOT_PEAK_LARGEST else {d.c_big}, d.target, d.cap, r,
                blocked=d.blocked, ramp=d.ramp, spans=d.spans)
    if d.ramp:
        _smooth(row, 0.8 * d.ramp, set(pins) | {d.c_big})
    if "steep" in f and f["steep"][1]:
        _tune_steep(row, *f["steep"], fixed, r)
    elif d.k in GRID.FIFTEEN_EXCITED:               # no more tenfold steps than the stated most
        _tune_steep(row, 10.0, STEEPEST_TENFOLD - 2, fixed, r, at_most=True)
    for c in f.get("passes", []):                   # no local maximum at the shared column
        if c not in pins and c not in f["spikes"]:
            row[c] = math.sqrt(row[c - 1] * row[c + 1]) if row[c - 1] != row[c + 1] else row[c - 1] * 0.99


def _keep_bounds(d: _Draft) -> None:
    """What the tuning moved stays in its band; the largest values inside
    their band; the stated extremes of a stretch."""
    r, f, pins, row, n = d.r, d.f, d.pins, d.row, d.n
    for a, b, lo, hi, _ in f.get("bands", []):
        for j in range(a, b + 1):
            if j not in pins:
                row[j] = min(max(row[j], lo * 1.001 if lo else 0.0), hi / 1.001 if hi else math.inf)
    if "top" in f:                                  # the largest values inside their band
        count, a, b = f["top"]
        inside = set(range(a, b + 1))
        level = max([v for c, v in pins.items() if c not in inside] + [v for _, _, v in f.get("caps", [])])
        for j in range(n):
            if j not in inside and j not in pins:
                row[j] = min(row[j], level / 1.05)
        high, now = [j for j in inside if row[j] > level], set(median_peaks(row))
        for j in sorted((j for j in inside if j not in pins and row[j] <= level and row[j] > row[j - 1]
                         and row[j] >= row[j + 1]), key=lambda j: (j not in now, -row[j]))[:max(0, count - len(high))]:
            row[j] = level * r.uniform(1.2, 2.4)
    for key, bound in (("caps", min), ("floors", max)):     # the stated extremes of a stretch
        for a, b, v in f.get(key, []):
            for j in range(a, b + 1):
                if j not in pins:
                    row[j] = bound(row[j], v / 1.001 if key == "caps" else v * 1.001)


def _written(d: _Draft) -> list[float]:
    """The row written to four digits: the printed values and the largest
    as printed, the second largest and smallest where stated, equal pairs,
    the counts, orders and runs after rounding, and the spikes capped."""
    r, f, pins, n, v_big, c_big = d.r, d.f, d.pins, d.n, d.v_big, d.c_big
    out = [_sig(v) for v in d.row]
    for c, v in pins.items():
        out[c] = v
    out[c_big] = v_big
    top = f.get("second", v_big)
    for j in range(n):
        if out[j] >= top and j != c_big and j not in pins:
            out[j] = _sig(top * r.uniform(0.9, 0.98))
    if "second" in f and f["second"] not in pins.values():
        j = max((j for j in range(n) if j != c_big and j not in pins), key=lambda j: out[j])
        out[j] = f["second"]
    if "second_smallest" in f:
        for j in range(n):
            if out[j] <= f["second_smallest"] and j not in pins:
                out[j] = _sig(f["second_smallest"] * r.uniform(1.02, 1.1))
        if f["second_smallest"] not in pins.values():
            j = min((j for j in range(n) if j not in pins), key=lambda j: out[j])
            out[j] = f["second_smallest"]
    for a, b in f.get("equal", []):
        out[b] = out[a]
    if "exceeds" in f:
        c, v = f["exceeds"]
        out[c] = max(out[c], _sig(v * r.uniform(1.05, 1.3)))
    _tune_counts(d, out)
    _order_strictly(out, f, pins)
    if "run3" in f:
        _plant_run(out, 3, pins, _lows(f), r)
    if "equal_pairs" in f:
        _equal_pairs(out, f, pins, r)
    elif "max_run" in f:
        _break_runs(out, f["max_run"], pins)
    if "long_runs" in f:
        _break_runs(out, 2, pins)
    if d.k in GRID.NINE_TERMS:
        _cap_spikes(out, set(pins) | {c_big}, d.k == HIGHEST_SPIKE_ENTRY, r)
    return out


# The table of the nine-term family whose highest one-column peak stands
# TALLY.HIGHEST_SPIKE times above its larger neighbour (the others stay lower).
HIGHEST_SPIKE_ENTRY = 145


def _cap_spikes(out: list, held: set, highest: bool, r) -> None:
    """No column more than 0.95 x TALLY.HIGHEST_SPIKE times the larger of its
    neighbours (a modelled peak lowered, or a modelled neighbour raised); in
    the `highest` table the highest such peak stands at that factor."""
    top, n = TALLY.HIGHEST_SPIKE, len(out)
    for j in range(1, n - 1):
        if spike_ratio(out, j) > 0.95 * top:
            if j not in held:
                out[j] = _sig(max(out[j - 1], out[j + 1]) * top * r.uniform(0.4, 0.9))
            else:
                for i in (j - 1, j + 1):
                    if i not in held:
                        out[i] = max(out[i], _sig(out[j] / (top * r.uniform(0.4, 0.9))))
    if highest:
        j = max((j for j in range(1, n - 1) if j not in held), key=lambda j: spike_ratio(out, j))
        out[j] = _sig(max(out[j - 1], out[j + 1]) * top)


def _smooth(row, q: float, fixed: set) -> None:
    """Bring modelled columns within a factor q of both neighbours (ramps into
    and out of printed peaks and dips), sweeping until nothing moves."""
    n = row.size
    free = [j for j in range(n) if j not in fixed]
    for _ in range(200):
        moved = False
        for j in free + free[::-1]:
            nb = [row[i] for i in (j - 1, j + 1) if 0 <= i < n]
            lo, hi = max(nb) / q, min(nb) * q
            v = math.sqrt(lo * hi) if lo > hi else min(max(row[j], lo), hi)
            if v != row[j]:
                row[j], moved = v, True
        if not moved:
            return


def _tune_steep(row, factor: float, count: int, fixed: set, r, at_most: bool = False) -> None:
    """Bring the number of neighbour steps by more than `factor` to `count`:
    soften the steps no printed value makes, or sharpen a resonance's flank."""
    n = row.size
    for _ in range(200):
        q = row[1:] / row[:-1]
        steep = [j for j in range(n - 1) if max(q[j], 1 / q[j]) > factor]
        if len(steep) == count or (at_most and len(steep) < count):
            return
        if len(steep) > count:
            free = [j for j in steep if (j if q[j] > 1 else j + 1) not in fixed]
            if not free:
                return
            j = r.choice(free)
            lo = j if q[j] > 1 else j + 1
            row[lo] = max(row[j], row[j + 1]) / (0.7 * factor)
        else:
            cand = [j for j in range(1, n - 1) if j not in fixed and j - 1 not in fixed and j + 1 not in fixed
                    and row[j] < row[j - 1] and row[j] < row[j + 1] * 3]
            j = r.choice(cand)
            row[j] = min(row[j - 1], row[j + 1]) / (1.5 * factor)


def _tune_count(out: list, v: float, count, span, only: bool, pins: dict, c_big: int, above: bool, r) -> None:
    """Exactly `count` values at or above (or below) v, all inside `span`:
    modelled values outside move across v, and inside the span the modelled
    local maxima (minima) nearest to v move across it until the count holds."""
    n = len(out)
    a, b = span if span else (0, n - 1)
    hit = (lambda x: x >= v) if above else (lambda x: x < v)
    for j in range(n):
        if only and not a <= j <= b and j not in pins and hit(out[j]):
            out[j] = _sig(v * (r.uniform(0.3, 0.9) if above else r.uniform(1.1, 2.0)))
    if count is None:
        return
    free = [j for j in range(max(a, 1), min(b, n - 2) + 1) if j not in pins and j != c_big]
    is_free = set(free)
    peak = set(median_peaks(out))
    for _ in range(4 * n):
        inside = [j for j in range(a, b + 1) if hit(out[j])]
        if len(inside) == count:
            return
        if len(inside) > count:                     # shoulders first, then the weakest peaks
            cand = sorted((j for j in inside if j in is_free), key=lambda j: (j in peak, abs(math.log(out[j] / v))))
            if not cand:
                return
            j = cand[0]
            out[j] = _sig(v * (r.uniform(0.5, 0.95) if above else r.uniform(1.05, 1.5)))
        elif above:                                 # widen a resonance that already stands above v
            cand = [j for j in free if not hit(out[j]) and any(hit(out[i]) and out[i] > 1.3 * v for i in (j - 1, j + 1))]
            if not cand:
                cand = [j for j in free if j in peak and not hit(out[j])]
            if not cand:
                cand = sorted((j for j in free if not hit(out[j])), key=lambda j: -out[j])[:20]
            if not cand:
                return
            j = r.choice(cand)
            top = max(out[i] for i in (j - 1, j, j + 1))
            out[j] = _sig(min(v * r.uniform(1.05, 1.5), 0.9 * top) if top > v else v * r.uniform(1.05, 1.8))
        else:                                       # deepen a dip of the row
            cand = [j for j in free if not hit(out[j]) and out[j] < out[j - 1] and out[j] <= out[j + 1]]
            cand = cand or [j for j in free if not hit(out[j])]
            if not cand:
                return
            j = min(cand, key=lambda j: abs(math.log(out[j] / v)))
            out[j] = _sig(v * r.uniform(0.6, 0.95))


def _plant_run(out: list, length: int, pins: dict, lows: set, r) -> None:
    """Three equal neighbouring values, once, where the row is smooth."""
    if any(out[j] == out[j - 1] == out[j - 2] for j in range(2, len(out))):
        return
    cand = [j for j in range(5, len(out) - 5) if not any(i in pins for i in range(j - 1, j + length + 1))
            and max(out[j:j + length]) < 1.05 * min(out[j:j + length])]
    j = r.choice(cand)
    for i in range(j + 1, j + length):
        out[i] = out[j]


def _order_strictly(out: list, f: dict, pins: dict) -> None:
    """Make every ordered stretch strict after rounding, one unit of the last digit at a time."""
    for a, b, order in _orders(f):
        down = order.endswith("descending")
        for j in range(a + 1, b + 1):
            if j in pins:
                continue
            prev = out[j - 1]
            while (out[j] >= prev) if down else (out[j] <= prev):
                unit = 10.0 ** (math.floor(math.log10(out[j])) - SIGMA_DIGITS + 1)
                out[j] = _sig(out[j] + (-unit if down else unit))
        for j in range(b - 1, a - 1, -1):           # and before a printed column
            if j in pins:
                continue
            nxt = out[j + 1]
            while (out[j] <= nxt) if down else (out[j] >= nxt):
                unit = 10.0 ** (math.floor(math.log10(out[j])) - SIGMA_DIGITS + 1)
                out[j] = _sig(out[j] + (unit if down else -unit))


def _break_runs(out: list, longest: int, pins: dict) -> None:
    """No more than `longest` equal values in a row (a modelled value moves by one unit)."""
    run = 1
    for j in range(1, len(out)):
        run = run + 1 if out[j] == out[j - 1] else 1
        if run > longest and j not in pins:
            out[j] = _sig(out[j] * (1 + 10.0 ** -(SIGMA_DIGITS - 1)))
            run = 1


def _equal_pairs(out: list, f: dict, pins: dict, r) -> None:
    """Exactly f["equal_pairs"] pairs of equal neighbours: made or broken in the flat stretch."""
    a, b = f["flat"]
    want = f["equal_pairs"]
    for _ in range(4 * len(out)):
        eq = [j for j in range(1, len(out)) if out[j] == out[j - 1]]
        if len(eq) == want:
            return
        if len(eq) > want:
            j = next((j for j in reversed(eq) if j not in pins and a < j <= b), None)
            if j is None:
                j = next(j for j in eq if j not in pins)
            up = _sig(out[j] * (1 + 10.0 ** -(SIGMA_DIGITS - 1)))
            if j + 1 < len(out) and up == out[j + 1]:
                up = _sig(out[j] * (1 - 10.0 ** -(SIGMA_DIGITS - 1)))
            out[j] = up
        else:
            cand = [j for j in range(a + 1, b + 1) if j not in pins and out[j] != out[j - 1]
                    and (j + 1 >= len(out) or out[j + 1] != out[j - 1])]
            j = r.choice(cand)
            out[j] = out[j - 1]


def _no_band_peak(row, band, held: set, r) -> None:
    """No median-rule peak between the band's columns: printed peaks there
    become broad ones (their surroundings lifted to a tenth of them), other
    local peaks are levelled."""
    n = row.size
    for _ in range(40):
        inside = [c for c in median_peaks(row) if band[0] <= c <= band[-1]]
        if not inside:
            return
        c = max(inside, key=lambda j: row[j])
        if c in held:
            window = [j for j in range(max(0, c - 20), min(n, c + 21)) if j not in held]
            for j in sorted(window, key=lambda j: row[j])[:22]:
                row[j] = max(row[j], row[c] / r.uniform(6.5, 9.0))
        else:
            row[c] = min(row[c - 1], row[c + 1]) * 0.99


def _tune_peaks(row, bg, fixed: set, keep: set, target: int, cap: float, r, blocked=(), ramp=None,
                spans=None) -> None:
    """Bring the number of median-rule peaks of `row` to `target`: flatten
    peaks that no printed value makes (first those outside the column
    `spans`, where given), lift the surroundings of printed values that need
    not be peaks (their 41-column median reaches a tenth of them), and add
    resonances at free columns where peaks are missing."""
    n = row.size
    placed = set(fixed) | set(blocked)
    free = [c for c in range(3, n - 3) if c not in placed]
    r.shuffle(free)
    for _ in range(800):
        got = median_peaks(row)
        stray = [c for c in got if c not in fixed and not any(a <= c <= b for a, b in spans)] if spans else []
        if stray:
            c = stray[0]
            row[c] = min(row[c - 1], row[c + 1]) * 0.99
            continue
        if len(got) == target:
            return
        if len(got) > target:
            loose = [c for c in got if c not in fixed]
            if loose:
                c = loose[r.randrange(len(loose))]
                row[c] = min(row[c - 1], row[c + 1]) * 0.99 if c + 1 not in fixed else row[c - 1] * 0.99
                continue
            spare = [c for c in got if c not in keep]
            if not spare:
                return
            c = min(spare, key=lambda j: row[j] / np.median(row[max(0, j - 20): j + 21]))
            window = [j for j in range(max(0, c - 20), min(n, c + 21)) if j not in fixed and j not in blocked]
            for j in sorted(window, key=lambda j: row[j]):
                if np.median(row[max(0, c - 20): c + 21]) * 10.0 > row[c]:
                    break
                row[j] = min(max(row[j], row[c] / 10.0 * r.uniform(1.05, 1.3)), cap[j])
            continue
        while free and any(abs(free[-1] - p) <= 2 for p in placed):
            free.pop()
        if not free:
            return
        c = free.pop()
        h = min(bg[c] * math.exp(r.uniform(math.log(15.0), math.log(300.0))), cap[c] * r.uniform(0.3, 1.0))
        row[c] = max(h, 12.0 * np.median(row[max(0, c - 20): c + 21]))
        if row[c] > cap[c]:
            row[c] = bg[c]
            continue
        if ramp:                                    # a resonance that rises and falls in steps
            q = 0.8 * ramp
            for d in (-1, 1):
                j = c + d
                while 0 < j < n - 1 and j not in fixed and row[j - d] / row[j] > q:
                    row[j] = min(row[j - d] / q, cap[j])
                    placed.add(j)
                    j += d
        elif r.random() < 0.4:                      # a resonance two or three columns wide
            for d in (-1, 1):
                if c + d not in fixed and c + d not in blocked and r.random() < 0.6:
                    row[c + d] = min(max(row[c + d], row[c] * r.uniform(0.15, 0.5)), cap[c + d])
        placed |= {c - 1, c, c + 1}


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    from tables import checks
    rules = constraints()
    out = {}
    for k in ENTRIES:
        r = rng.stream(f"{NAME}[{k}]")
        mine = [c for c in rules if c.get("at", "").replace(" ", "").startswith(f"[{k}]")]
        for _ in range(50):
            row = _model(k, r)
            cand = {k: np.array([row0(k), row])}
            failed = checks.holds(mine, GETTER, cand)
            if not failed:
                break
        else:
            raise RuntimeError(f"{NAME}[{k}]: no row meets its rules: {failed[:3]}")
        out[k] = (row0(k), tuple(row))
    return out


# ---------------------------------------------------------------------- rules
# The step across 1e15 s-1 (rounded to four digits): its bounds by range of
# terms and by description, and its value where one is stated.
ACROSS = {38: (3.285e12, 3.295e12), 69: (3.285e12, 3.295e12), 102: (3.286e12, 3.295e12),
          129: (3.284e12, 3.294e12)}
ACROSS_BY_DESCRIPTION = {
    "Fe I cross-section tables of fifteen excited terms": (3.286e12, 3.295e12),
    "Fe I photoionization tables of twenty-seven terms": (3.285e12, 3.294e12),
    "Photoionization tables of nine Fe I terms": (3.284e12, 3.295e12),
    "Fe I photoionization tables of terms 57, 91, 106, 119, 128, 141, 147 and 149": GRID.CROSSING_STEP_EIGHT,
}
ACROSS_VALUE = {145: 3.284e12, 114: 3.295e12, 103: 3.29e12, 156: 3.29e12, 102: 3.29e12, 90: 3.286e12}
STEPS_BELOW = [3.289e12, 3.29e12]
STEPS_ABOVE = [3.28e12, 3.29e12, 3.3e12]


def _range_of(k: int) -> int:
    return max(s for s in ACROSS if s <= k)


def _in_range(s: int) -> list[int]:
    """The entries of the range of terms that starts at term s."""
    return [k for k in ENTRIES if _range_of(k) == s]


@functools.cache
def across(k: int) -> tuple[float, float]:
    """The bounds of entry k's step across 1e15 s-1 that every description of it allows."""
    if k in ACROSS_VALUE:
        return ACROSS_VALUE[k], ACROSS_VALUE[k]
    lo, hi = ACROSS[_range_of(k)]
    for title, (a, b) in ACROSS_BY_DESCRIPTION.items():
        if k in section_entries(title):
            lo, hi = max(lo, a), min(hi, b)
    return lo, hi


def _at(k: int, row: int, cols) -> str:
    if isinstance(cols, (list, tuple)):
        cols = "[" + ", ".join(str(c) for c in cols) + "]"
    return f"[{k}], {row}, {cols}"


def _entry_rules(k: int) -> list[dict]:
    G, info, pins = GETTER, printed()[k], _pins(k)
    n = CATALOGUE[k][0]
    nu_cols = sorted(info["nu"])
    (c_big, v_big), small = info["largest"], info["smallest"]
    extremes = {"kind": "range", "get": G, "at": _at(k, 1, ":"), "min": GRID.COARSE_SIGMA[0],
                "max": v_big, "max_at": [[c_big]]}
    if small is not None:
        extremes.update(min=small[1], min_at=[[small[0]]])
    out = [
        {"kind": "shape", "get": G, "at": f"[{k}]", "value": [2, n]},
        {"kind": "equal", "get": G, "at": _at(k, 0, nu_cols), "value": [info["nu"][c] for c in nu_cols]},
        {"kind": "equal", "get": G, "at": _at(k, 1, sorted(pins)), "value": [pins[c] for c in sorted(pins)]},
        {"kind": "order", "get": G, "at": _at(k, 0, ":"), "value": "strictly_ascending"},
        {"kind": "range", "get": G, "at": _at(k, 0, ":"), "min": GRID.COARSE_FIRST[0], "max": GRID.COARSE_LAST[1]},
        {"kind": "sig_digits", "get": G, "at": _at(k, 0, ":"), "max": GRID.COARSE_DIGITS[0]},
        {"kind": "sig_digits", "get": G, "at": _at(k, 1, ":"), "max": SIGMA_DIGITS},
        extremes,
        {"kind": "decimal_grid", "get": G, "at": _at(k, 0, ":"), "offset": str(offset(k)), "step": str(STEP),
         "digits": list(DIGITS), "departures": {str(c): v for c, v in departures(k).items()}},
        {"kind": "stored_steps", "get": G, "at": _at(k, 0, ":"), "edge": E15, "below": STEPS_BELOW,
         "above": STEPS_ABOVE, "across": list(across(k))},
    ]
    peaks = {"kind": "median_peaks", "get": G, "at": _at(k, 1, ":"), "window": GRID.PEAK_WINDOW,
             "factor": GRID.PEAK_FACTOR, "largest": k not in NOT_PEAK_LARGEST}
    f = features(k)
    if "peak_spans" in f:
        peaks.update(within=[list(x) for x in f["peak_spans"]], include=list(f["resonances"]))
    if info["peaks"] is not None:
        peaks["count"] = info["peaks"]
    elif k in PEAK_COUNTS:
        peaks["count"] = PEAK_COUNTS[k]
    else:
        peaks.update(min=FEWER_PEAKS[0], max=FEWER_PEAKS[1])
    out.append(peaks)
    return out


# Row-0 tallies of the descriptions.
NAIVE_MISMATCH = {38: GRID.NAIVE_MISMATCH_38_68, 129: GRID.NAIVE_MISMATCH_129_156}
SHORT_VALUES = {102: 97, 90: 105}            # values written with fewer than six digits
ALTERNATING = [(3.28e12,), (3.28e12, 3.3e12, 3.28e12), (3.28e12, 3.3e12, 3.28e12, 3.3e12, 3.28e12),
               (3.28e12, 3.3e12, 3.28e12, 3.3e12, 3.28e12, 3.3e12, 3.28e12)]
GROUP_OF_THREE = (3.28e12, 3.3e12, 3.28e12)
MILLIRYDBERG_PAIR = {90: True, 102: False}   # whether the entry has exactly one group of three
NEAR_THRESHOLD_EV = 0.4e-3                   # no column of 69-101 this close to its threshold
NEAR_THRESHOLD_RANGE = 69
# The ranges of terms (by first term) whose tables fit the common step to
# the stated units, None for all of them.
STEP_FITS = ((None, GRID.COARSE_FIT_UNITS), (38, GRID.COARSE_FIT_UNITS_38_68), (129, GRID.COARSE_FIT_UNITS_129_156))
# Tables that share no frequency: the last range without one member of each
# sharing pair (SHARED_PAIRS), the range of terms 102 to 128, and the two
# pairs across the sharing pairs.
UNSHARED = {"late_without": ((139, 146), (147, 149)), "pairs": ((139, 149), (146, 147))}
LATE_RANGE = 129
# Two tables whose grids stand the stated distance apart over the stated columns.
OFFSET_PAIR = (42, 52)
# The range of terms 102 to 128, whose descriptions state the spread of
# row 1 and the widths of the peaks, and the digits of the spreads stated
# for single tables (None: a bound, "less than").
MIDDLE_RANGE = 102
SPREAD_DIGITS = {113: None, 118: 3, 127: 2}
SHARED_PAIRS = {(147, 139): GRID.SHARED_FREQUENCIES[(147, 139)], (149, 146): GRID.SHARED_FREQUENCIES[(149, 146)]}


@functools.cache
def thresholds() -> dict[int, float]:
    """(I - E_K[k]) / h of every coarse entry, in s-1."""
    e = fe_i.energies()
    return {k: threshold(fe_i.I, e[k]) for k in ENTRIES}


def _below_counts() -> dict[int, int]:
    """Leading columns below the threshold, by entry, as the descriptions count them."""
    out = dict(TALLY.BELOW_THRESHOLD)
    for sec in TAB.SECTIONS:
        for t in sec["tables"]:
            if "Columns below threshold" in t["header"]:
                j = t["header"].index("Columns below threshold")
                for r in t["rows"]:
                    if out.setdefault(r[0], r[j]) != r[j]:
                        raise ValueError(f"entry {r[0]}: columns below threshold printed as {out[r[0]]} and {r[j]}")
    return out


def _row0_rules(k: int) -> list[dict]:
    G, at, out = GETTER, _at(k, 0, ":"), []
    start = _range_of(k)
    if start in NAIVE_MISMATCH:
        lo, hi = NAIVE_MISMATCH[start]
        out.append({"kind": "grid_mismatch", "get": G, "at": at, "step": str(GRID.COARSE_STEP), "min": lo, "max": hi})
    if k in GRID.SHARES:
        out.append({"kind": "grid_mismatch", "get": G, "at": at, "step": str(GRID.STEP_THREE), "share": GRID.SHARES[k]})
    if k in GRID.FIFTEEN_EXCITED:
        lo, hi = GRID.LEAST_SQUARES_MISSES
        out.append({"kind": "least_squares_misses", "get": G, "at": at, "min": lo, "max": hi,
                    "line": [GRID.COARSE_STEP, GRID.LINE_TOLERANCE]})
    if k in SHORT_VALUES:
        out.append({"kind": "short_values", "get": G, "at": at, "digits": 6, "count": SHORT_VALUES[k]})
    if k in MILLIRYDBERG_PAIR:
        rule = {"kind": "step_groups", "get": G, "at": at, "edge": E15, "regular": 3.29e12,
                "patterns": [ALTERNATING[2], GROUP_OF_THREE], "apart": [49, 51]}
        if MILLIRYDBERG_PAIR[k]:
            rule["once"] = GROUP_OF_THREE
        out.append(rule)
    if k in GRID.RULE_ORDER:
        lo, hi = GRID.ALTERNATING_RUNS
        out.append({"kind": "step_groups", "get": G, "at": at, "edge": E15, "regular": 3.29e12,
                    "patterns": ALTERNATING, "min": lo, "max": hi, "apart": list(GRID.ALTERNATING_RUN_SPACING)})
    below = _below_counts()
    if k in below:
        out.append({"kind": "count", "get": G, "at": at, "op": "<", "than": thresholds()[k], "count": below[k]})
        if _range_of(k) == NEAR_THRESHOLD_RANGE:
            d = NEAR_THRESHOLD_EV / GRID.H
            out += [{"kind": "count", "get": G, "at": at, "op": "<", "than": thresholds()[k] + s * d,
                     "count": below[k]} for s in (-1, 1)]
    return out


def _list_rules() -> list[dict]:
    G, out = GETTER, []
    for (a, b), n in SHARED_PAIRS.items():
        out.append({"kind": "shared_values", "get": G, "tables": [a, b], "row": 0, "count": n})
    late = _in_range(LATE_RANGE)
    pairs = [x for p in SHARED_PAIRS for x in p]
    groups = [[k for k in late if k not in but] for but in UNSHARED["late_without"]]
    groups += [list(p) for p in UNSHARED["pairs"]] + [_in_range(MIDDLE_RANGE)]
    out += [{"kind": "shared_values", "get": G, "tables": t, "row": 0, "max": 0} for t in groups]
    assert set(pairs) <= set(late)
    d, cols, tol = GRID.OFFSET_42_52
    out.append({"kind": "grid_offsets", "get": G, "tables": list(OFFSET_PAIR), "columns": cols, "min": d - tol,
                "max": d + tol})
    for (a, b), (lo, hi) in GRID.OFFSETS_122_124_127.items():
        first, second = (a, b) if CATALOGUE[a][1] > CATALOGUE[b][1] else (b, a)
        out.append({"kind": "grid_offsets", "get": G, "tables": [first, second], "min": lo, "max": hi})
    step = str(whole(GRID.COARSE_STEP))
    for start, units in STEP_FITS:
        tables = list(ENTRIES) if start is None else _in_range(start)
        out.append({"kind": "common_step_fit", "get": G, "tables": tables, "step": step, "max": units})
    for k, steps in GRID.START_STEPS_ABOVE_148.items():
        half = 0.0005 * GRID.STEP_THREE
        out.append({"kind": "grid_offsets", "get": G, "tables": [k, 148], "columns": 1,
                    "min": steps * GRID.STEP_THREE - half, "max": steps * GRID.STEP_THREE + half})
    return out


def _feature_rules(k: int) -> list[dict]:
    """The shape statements of entry k (see features) as rules on row 1."""
    f = features(k)
    return (_peak_rules(k, f) + _neighbour_rules(k, f) + _value_rules(k, f) + _stretch_rules(k, f)
            + _range_rules(k, f))


def _peak_rules(k: int, f: dict) -> list[dict]:
    """Where the peaks, local maxima and broad peaks stand; the stated
    extremes and largest values of a stretch; the bands."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    for c in f["spikes"]:
        out.append({"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 10.0, "index": c})
    out += [{"kind": "places", "get": G, "at": row, "where": "peaks", "index": c} for c in f["maxima"]]
    out += [{"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 2.0, "index": c}
            for c in f.get("narrow", [])]
    out += [{"kind": "longest_stretch", "get": G, "at": row, "level": level, "first": a, "last": b}
            for level, a, b in f.get("runs", [])]
    for key, bound in (("caps", "max"), ("floors", "min")):
        out += [{"kind": "extremes", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), bound: v}
                for a, b, v in f.get(key, [])]
    if "top" in f:
        count, a, b = f["top"]
        out.append({"kind": "largest_within", "get": G, "at": row, "count": count, "first": a, "last": b})
    if "local_maxima_from" in f:                    # a smooth stretch and its local maxima
        a = f["local_maxima_from"]
        out.append({"kind": "places", "get": G, "at": _at(k, 1, f"{a}:"), "where": "peaks",
                    "indices": [c - a for c in f["maxima"] if c > a]})
    for a, b, lo, hi, exact in f.get("bands", []):
        bounds = {**({"min": lo} if lo is not None else {}), **({"max": hi} if hi is not None else {})}
        out.append({"kind": "extremes" if exact else "range", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), **bounds})
    if f.get("no_spike"):
        out.append({"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 10.0, "count": 0})
    return out


def _neighbour_rules(k: int, f: dict) -> list[dict]:
    """The factors between neighbours: smooth rows, the steepest step, the
    steep steps, the jump at column 19 and the steep rises."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    if "smooth" in f:
        out.append({"kind": "neighbour_ratio", "get": G, "at": row, "max": f["smooth"]})
    if "steepest" in f:
        out.append({"kind": "neighbour_ratio", "get": G, "at": row, "where": f["steepest"]})
    if "steep" in f:
        out.append({"kind": "factor_steps", "get": G, "at": row, "factor": f["steep"][0], "count": f["steep"][1]})
    if "jump" in f:
        lo = f.get("jump_factor", f["jump"][0])
        rule = {"kind": "step_factor", "get": G, "at": row, "cols": [18, 19], "min": 10.0}
        if "jump_factor" in f:
            sig = 2 if lo < 100 else 3
            rule = {**rule, "sig": sig, "min": lo, "max": lo}
        out.append(rule)
    if "rises" in f:
        cols, factor = f["rises"]
        out += [{"kind": "step_factor", "get": G, "at": row, "cols": [c - 1, c], "min": factor} for c in cols]
    return out


def _value_rules(k: int, f: dict) -> list[dict]:
    """Equal neighbours and runs, the second largest and smallest values,
    the ordered and calm stretches."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    if "equal_pairs" in f:
        out.append({"kind": "count", "get": G, "at": row, "take": "steps", "op": "==", "than": 0.0,
                    "count": f["equal_pairs"]})
    if "max_run" in f:
        out.append({"kind": "longest_run", "get": G, "at": row, "max": f["max_run"]})
    if "long_runs" in f:
        out.append({"kind": "long_runs", "get": G, "at": row, "runs": f["long_runs"]})
    for key, op in (("second", ">"), ("second_smallest", "<")):
        if key in f:
            out += [{"kind": "count", "get": G, "at": row, "op": op, "than": f[key], "count": 1},
                    {"kind": "count", "get": G, "at": row, "op": "==", "than": f[key], "count": 1}]
    if f.get("orders"):
        out.append({"kind": "order", "get": G, "at": row, "orders": [list(o) for o in f["orders"]]})
    for a, b, rise in f.get("calm", []):
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), "signed": True,
                    "max": rise})
    return out


def _stretch_rules(k: int, f: dict) -> list[dict]:
    """Counts above and below a value, within a stretch or over the row;
    the peaks a hundred times their neighbours, equal pairs, the column
    past a bound, the last step, runs of three and the small peaks."""
    G, out, row, n = GETTER, [], _at(k, 1, ":"), CATALOGUE[k][0]
    for key, op in (("above", ">="), ("below", "<")):
        for v, count, span, only in f.get(key, []):
            a, b = span if span else (0, n - 1)
            if count is not None:
                out.append({"kind": "count", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), "op": op, "than": v,
                            "count": count})
            if only and count is not None:
                out.append({"kind": "count", "get": G, "at": row, "op": op, "than": v, "count": count})
            elif only:
                bound = {"min": v} if key == "below" else {"max": v}
                out += [{"kind": "range", "get": G, "at": _at(k, 1, sl), **bound}
                        for sl, size in ((f"0:{a}", a), (f"{b + 1}:", n - b - 1)) if size > 0]
    for c in f.get("spikes100", []):
        out.append({"kind": "places", "get": G, "at": row, "where": "peaks", "factor": 100.0, "index": c})
    for a, b in f.get("equal", []):
        out.append({"kind": "order", "get": G, "at": _at(k, 1, f"{a}:{b + 1}"), "value": "constant"})
    if "exceeds" in f:
        c, v = f["exceeds"]
        out += [{"kind": "range", "get": G, "at": _at(k, 1, f"0:{c}"), "max": v},
                {"kind": "count", "get": G, "at": _at(k, 1, [c]), "op": ">", "than": v, "count": 1}]
    if k in GRID.RULE_ORDER:
        out.append({"kind": "order", "get": G, "at": _at(k, 1, f"{n - 2}:"),
                    "value": "strictly_ascending" if k in TALLY.LAST_RISES else "strictly_descending"})
    if "run3" in f:
        out.append({"kind": "longest_equal_run", "get": G, "at": row, "length": 3})
    if "small_peaks" in f:
        cols, factor, last = f["small_peaks"]
        out.append({"kind": "places", "get": G, "at": _at(k, 1, f"0:{last + 2}"), "where": "peaks",
                    "factor": factor, "indices": list(cols)})
    if "hump" in f:
        a, b = f["hump"]
        out.append({"kind": "longest_stretch", "get": G, "at": row, "level": TALLY.HUMP_LEVEL, "first": a, "last": b})
        g, end, factor = f["gentle"]
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, 1, f"{g}:"), "max": factor, "strict": True})
    return out


def _range_rules(k: int, f: dict) -> list[dict]:
    """What the descriptions of a range or a family of tables state: a
    spike in each, the first frequency's window above the threshold, a
    resonance in the band or none, the spread of the row and the most
    tenfold steps."""
    G, out, row = GETTER, [], _at(k, 1, ":")
    if k in section_entries(LISTED_RUNS) and k not in TALLY.NO_SPIKE:
        out.append({"kind": "spike_count", "get": G, "at": row, "factor": 10.0, "min": 1})
    for title, (lo, hi) in TALLY.FIRST_ENERGY_WINDOWS.items():
        if k in section_entries(title):
            th, half = thresholds()[k], 0.5 * 10.0 ** -len(repr(hi).split(".")[1])   # the bounds as printed
            out.append({"kind": "range", "get": G, "at": _at(k, 0, 0), "min": th + (lo - half) / GRID.H,
                        "max": th + (hi + half) / GRID.H})
    if "band_peak" in f:
        out.append({"kind": "band_peak", "get": G, "at": f"[{k}]", "band": list(TALLY.BAND_PEAK),
                    "present": f["band_peak"], "window": GRID.PEAK_WINDOW, "factor": GRID.PEAK_FACTOR})
    if _range_of(k) == MIDDLE_RANGE:
        lo, hi = TALLY.SPREAD_102_128
        out.append({"kind": "spread", "get": G, "at": row, "min": lo, "max": hi, "sig": 3})
    if k in GRID.FIFTEEN_EXCITED and k not in TALLY.STEEP_STEPS:
        out.append({"kind": "factor_steps", "get": G, "at": row, "factor": 10.0, "max": STEEPEST_TENFOLD})
    if k in TALLY.SPREAD:                           # "less than 103 times"; the two ends of 102-128's range
        v, sig = TALLY.SPREAD[k], SPREAD_DIGITS[k]
        out.append({"kind": "spread", "get": G, "at": row, "max": v} if sig is None else
                   {"kind": "spread", "get": G, "at": row, "min": v, "max": v, "sig": sig})
    return out


def _list_shape_rules() -> list[dict]:
    lo, hi, share = TALLY.EIGHT_BAND
    out = [{"kind": "band_share", "get": GETTER, "tables": list(GRID.RULE_ORDER), "lo": lo, "hi": hi, "share": share}]
    out.append({"kind": "highest_spike", "get": GETTER, "tables": list(GRID.NINE_TERMS), "sig": 2,
                "value": TALLY.HIGHEST_SPIKE})
    lo, hi, mode = TALLY.PEAK_WIDTHS_102_128
    out.append({"kind": "peak_widths", "get": GETTER, "tables": _in_range(MIDDLE_RANGE),
                "window": GRID.PEAK_WINDOW, "factor": GRID.PEAK_FACTOR, "min": lo, "max": hi, "mode": mode})
    out.append({"kind": "never_monotone", "get": GETTER, "tables": list(TALLY.HUMPS),
                "columns": TALLY.NOT_MONOTONE_LAST})
    for col, n in TALLY.QUINTET_MAXIMA.items():
        out.append({"kind": "column_maxima", "get": GETTER, "tables": list(TALLY.QUINTETS), "column": col, "count": n})
    for col, n in TALLY.TRIPLET_MAXIMA.items():
        out.append({"kind": "column_maxima", "get": GETTER, "tables": TRIPLETS, "column": col, "count": n})
    return out


@functools.cache
def _constraints() -> tuple:
    out = []
    for k in ENTRIES:
        out += _entry_rules(k) + _row0_rules(k) + _feature_rules(k) + said.rules(k)
    return tuple(out + _list_rules() + _list_shape_rules())


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    return list(_constraints())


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
