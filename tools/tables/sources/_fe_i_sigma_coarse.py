"""Fe I photoionization cross sections: the tables of the coarse grid (78 tables).

Builds the tables of these entries and states their rules; the record
`sources/fe_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.

Printed (tables/printed/fe_i_sigma_*.py): the catalogue of every table (N,
first and last column, largest and smallest cross section with their
frequency or column, peak counts), the telling columns of every description,
the exact row-0 rule of eight tables with its departures, and the tallies of
the running text (fe_i_sigma_coarse.py).

Modelled.
- Row 0: one column per point of an even grid of 3.2897971e12 s-1 (about a
  millirydberg) from an offset of the table's own, each point computed
  exactly in decimal and rounded to seven and then to six significant digits
  (ties to even). Eight tables carry their printed offsets and departures;
  the offsets of the other seventy (OFFSETS) were chosen, among those that
  reproduce every printed frequency of the table, to meet the stated
  grid tallies: how often a plain rounded progression from the first value
  misses, the values written with fewer digits, the frequencies two tables
  share and the distances between the grids of related tables.
- Row 1: a smooth photoionization background, log-linear in log frequency
  between background knots (the first and last column and every printed
  value that is no resonance), with a gentle ripple, carrying narrow
  autoionizing resonances (one- to three-column Lorentzian-like peaks, ten
  to a few hundred times the background) at the printed resonance columns
  and at drawn columns, as many as the table's stated peak count asks (a
  peak: above the column before, not below the one after, and at least ten
  times the median of the 41 columns around it). The printed columns hold
  their values bit for bit, the largest and the smallest cross section stand
  at their printed columns alone, and everything is written to four
  significant digits.
"""
from __future__ import annotations

import functools
import math
import re

import numpy as np

from tables import rng
from tables.checks_coarse_grid import decimal_grid, median_peaks, round_int, whole
from tables.printed import fe_i_sigma_coarse as TALLY
from tables.printed import fe_i_sigma_columns as COL
from tables.printed import fe_i_sigma_grid as GRID
from tables.printed import fe_i_sigma_tables as TAB
from tables.printed.fe_i_sigma_grid import COARSE
from tables.sources import fe_i

ENTRIES: tuple[int, ...] = tuple(COARSE)
NAME = "fe_i.sigma_vs_nu_K"
GETTER = f"{fe_i.GET}.sigma_vs_nu_K"

STEP = 32897971 * 10 ** 5            # the grid step, s-1 (exact)
DIGITS = tuple(GRID.RULE_DIGITS)     # rounded to 7, then to 6 significant digits
SIGMA_DIGITS = GRID.COARSE_DIGITS[1]
E15 = 1e15                           # where the stored resolution changes

# The grid offsets (s-1) of the tables outside the eight whose offset is printed.
OFFSETS = {38: 711824183000000, 39: 595828551000000, 40: 695186812000000, 41: 596585674000000, 42: 509205120000000,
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
                  "largest": ext["largest"], "smallest": ext.get("smallest"),
                  "peaks": _one(k, "peak count", set(p.peaks)) if p.peaks else None}
    return out


# ---------------------------------------------------------------------- row 1
# Tables whose largest cross section is no peak of the median rule (a broad
# hump), and the peak count of tables whose description gives none.
NOT_PEAK_LARGEST = {41, 53, 62, 88, 91, 93, 113, 117, 118, 119, 124, 134}
MOST_PEAKS_102_128 = (102, 14)


def _pins(k: int) -> dict[int, float]:
    """Every printed cross section of entry k by column, the equal runs included."""
    pins = dict(printed()[k]["sigma"])
    for a, b, v in TALLY.EQUAL_RUNS.get(k, []):
        for c in range(a, b + 1):
            if pins.setdefault(c, v) != v:
                raise ValueError(f"entry {k}: column {c} printed as {pins[c]} and in a run of {v}")
    return pins


def _knots(x: np.ndarray, pins: dict[int, float], n: int) -> list[int]:
    """The printed columns the background passes through: the ends and every
    printed value within a factor 4 of the line through the nearest other
    knots more than three columns away (so that the columns of one printed
    resonance do not hold each other up)."""
    knots = sorted(pins)
    if 0 not in pins or n - 1 not in pins:
        raise ValueError("the ends of a table are printed")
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
    return float(f"{x:.{SIGMA_DIGITS - 1}e}")


def _model(k: int, r) -> list[float]:
    """One candidate row 1 of entry k (see the module docstring)."""
    info, pins = printed()[k], _pins(k)
    nu = np.asarray(row0(k))
    n, x = nu.size, np.log(nu)
    (c_big, v_big), small = info["largest"], info["smallest"]
    knots = [c for c in _knots(x, {c: v for c, v in pins.items() if c != c_big}, n)]
    bg = np.exp(np.interp(x, x[knots], np.log([pins[c] for c in knots])))
    bg *= _ripple(r, n, r.uniform(0.02, 0.06))
    row = bg.copy()
    if k in NOT_PEAK_LARGEST:                       # a broad hump around the largest value
        width = r.uniform(6.0, 9.0)
        hump = v_big * np.exp(-np.abs(np.arange(n) - c_big) / width)
        row = np.maximum(row, hump * np.exp(-0.002 * np.abs(np.arange(n) - c_big)))
    placed = set(pins) | {c_big}
    for c, v in pins.items():
        row[c] = v
    row[c_big] = v_big
    if small is not None:                           # the smallest value stands alone
        c_s, v_s = small
        for j in range(n):
            if j != c_s and j not in pins and row[j] <= v_s * 1.02:
                row[j] = v_s * (1.03 + 0.01 * r.random() + 0.002 * abs(j - c_s))
        row[c_s] = v_s
    target = info["peaks"]
    if target is None:
        target = MOST_PEAKS_102_128[1] if k == MOST_PEAKS_102_128[0] else r.randint(2, MOST_PEAKS_102_128[1] - 1)
    fixed = set(pins) | {c_big}
    _tune_peaks(row, bg, fixed, set() if k in NOT_PEAK_LARGEST else {c_big}, target, 0.8 * v_big, r)
    out = [_sig(v) for v in row]
    for c, v in pins.items():
        out[c] = v
    out[c_big] = v_big
    for j in range(n):
        if out[j] >= v_big and j != c_big:
            out[j] = _sig(v_big * 0.98)
    return out


def _tune_peaks(row, bg, fixed: set, keep: set, target: int, cap: float, r) -> None:
    """Bring the number of median-rule peaks of `row` to `target`: flatten
    peaks that no printed value makes, lift the surroundings of printed
    values that need not be peaks (their 41-column median reaches a tenth of
    them), and add resonances at free columns where peaks are missing."""
    n = row.size
    placed = set(fixed)
    free = [c for c in range(3, n - 3)]
    r.shuffle(free)
    for _ in range(800):
        got = median_peaks(row)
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
            window = [j for j in range(max(0, c - 20), min(n, c + 21)) if j not in fixed]
            for j in sorted(window, key=lambda j: row[j]):
                if np.median(row[max(0, c - 20): c + 21]) * 10.0 > row[c]:
                    break
                row[j] = max(row[j], row[c] / 10.0 * r.uniform(1.05, 1.3))
            continue
        while free and any(abs(free[-1] - p) <= 2 for p in placed):
            free.pop()
        if not free:
            return
        c = free.pop()
        h = min(bg[c] * math.exp(r.uniform(math.log(15.0), math.log(300.0))), cap * r.uniform(0.3, 1.0))
        row[c] = max(h, 12.0 * np.median(row[max(0, c - 20): c + 21]))
        if r.random() < 0.4:                        # a resonance two or three columns wide
            for d in (-1, 1):
                if c + d not in fixed and r.random() < 0.6:
                    row[c + d] = max(row[c + d], row[c] * r.uniform(0.15, 0.5))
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
    if info["peaks"] is not None:
        peaks["count"] = info["peaks"]
    elif k == MOST_PEAKS_102_128[0]:
        peaks["count"] = MOST_PEAKS_102_128[1]
    else:
        peaks.update(min=1, max=MOST_PEAKS_102_128[1] - 1)
    out.append(peaks)
    return out


@functools.cache
def _constraints() -> tuple:
    out = []
    for k in ENTRIES:
        out += _entry_rules(k)
    return tuple(out)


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
