"""C I photoionization cross sections: the tables of entries 39 to 86.

Builds the tables of these entries and states their rules; the record
`sources/c_i_sigma_vs_nu_K.py` gathers them with the other families into the getter.

Printed and kept bit for bit (tables/printed/c_i_sigma_vs_nu_K.py and
tables/printed/c_i_sigma_mid.py): N, the first and the last column, the
end of the geometric run and the columns after it, the first column of the
fine mesh, the tops of the stated peaks with the values beside them, the
dips, the closest neighbours and the widest steps, and the low-frequency
columns on the shared ladder of distances above the lowest frequency.

Modelled, one table per distinct term table (the levels of one term hold
copies of it):
- Frequencies. The run of 72 to 78 head columns lies on the e^-0.02 grid
  between its printed first and last columns, rounded to six digits. Below
  it the fine mesh fills every stretch between two fixed columns: most steps
  are fine (a share exactly at the table's median ratio, a share below and a
  share above it), the rest of the stretch's span goes to a few coarse
  steps (a quarter of the steps where that share is stated), and a zone of
  coarse steps (each above 1 %) leads into the low-frequency end, its last
  step wide enough to end the widening of the steps below it. The low end
  stands at the printed distances above the lowest frequency: the rungs of
  the shared threshold mesh D (1 - (1 + m eps)^-2) and the columns printed
  above them (entries 43 to 46 print only the widest step there: the rungs
  below it are chosen so that both its frequencies stand on the ladder;
  entry 47 keeps off it). Where a table prints no closest pair, one pair of columns
  three units of the sixth digit apart gives its narrowest ratio.
- Cross sections. The run follows the Kramers law sigma_a (nu_a / nu)^3,
  each value rounded to three digits or moved by one unit of the third so
  that the spread of sigma nu^3 takes its printed figure. Below it a smooth
  background runs log-log through the printed background columns (run end,
  fine-mesh start, the low end, the last column), with a slow random
  modulation of a few per cent and a few dozen small resonances and dips
  (at most a few times the background). The printed resonances stand at
  their printed columns with their tops and neighbours as printed, as
  Lorentz profiles in frequency leaning to low frequency (as Fano profiles
  of positive q do); where the largest peak stays above half its height over
  printed columns, those columns are set just above half of it and their
  outer neighbours at a quarter. Over the last columns the background rises
  without noise to the last column, and the column before that rise stands
  higher than its first. Cross sections carry three digits.
Each table is drawn from its own seeded stream and accepted when every rule
that judges it alone holds (`constraints`); entries 50, 51, 59, 61, 63 and
86 stay empty.
"""
from __future__ import annotations

import functools
import math
import re

import numpy as np

from tables import checks, rng, shapes
from tables.printed import c_i_sigma_mid as M
from tables.printed import c_i_sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources import _c_i_sigma_head as head_family
from tables.sources import _c_i_sigma_layout as L
from tables.sources import c_i

ENTRIES: tuple[int, ...] = tuple(range(39, 87))
GETTER = f"{c_i.GET}.sigma_vs_nu_K"
NAME = "c_i.sigma_vs_nu_K.mid"

NU, SIGMA = P.FREQUENCY_DIGITS, P.SIGMA_DIGITS
CATALOGUE = {tuple(row[0]): row for row in P.CATALOGUE if set(row[0]) <= set(ENTRIES)}
KEYS = sorted(CATALOGUE)
_NUMBER = re.compile(r"\d+(?:\.\d+)?(?:e[-+]?\d+)?")
_ORDINALS = ["first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth",
             "eleventh", "twelfth"]


def _nums(cell: str) -> list[float]:
    return [float(x) for x in _NUMBER.findall(cell)]


def key_of(k: int) -> tuple[int, ...]:
    """The entries that hold the table of entry k."""
    return next(key for key in KEYS if k in key)


def _by_entry(d: dict, key: tuple[int, ...]):
    """The value of `d` under the key that names an entry of `key`."""
    return next((v for ks, v in d.items() if ks and set(ks) & set(key)), None)


def _label_key(label: str) -> tuple[int, ...]:
    return key_of(int(_nums(label)[0]))


def _rows(group: str, caption: str):
    return next(t[2:] for t in P.ROWS[group] if t[0].startswith(caption))


def _rungs(text: str) -> list[int]:
    """Rung numbers from "rungs 1 to 5, then 7, 10, 11 and 12" or
    "first to seventh, ninth, twelfth"."""
    text = re.sub(r"\(.*?\)", "", text).split("then 3")[0].split(", then 3")[0]
    for i, word in reversed(list(enumerate(_ORDINALS, 1))):
        text = text.replace(word, str(i))
    out = []
    for a, b in re.findall(r"(\d+) to (\d+)", text):
        out += range(int(a), int(b) + 1)
    text = re.sub(r"\d+ to \d+", "", text)
    out += [int(x) for x in re.findall(r"\b(\d+)\b", text)]
    return sorted(out)


class Plan:
    """What is fixed of one distinct table before it is modelled."""

    def __init__(self, key):
        entries, n, nu_first, nu_last, s_last, _ = CATALOGUE[key]
        self.key, self.n = key, n
        self.nu_last, self.s_last = nu_last, s_last
        self.nu_first = nu_first
        self.s_first = None
        self.a = None                     # last column of the geometric run
        self.run = None                   # (frequency, cross section or None) of column a
        self.run_height = None            # its distance above the last column, where printed
        self.fine = None                  # first column of the fine mesh
        self.fixed: dict[int, float] = {}     # column -> frequency
        self.sigma: dict[int, float] = {}     # column -> cross section (printed)
        self.resonant: set[int] = set()       # columns of printed resonance features
        self.floating: list[tuple[float, float]] = []  # (frequency, cross section), column free
        self.low: list[float] = []        # frequencies above the last column, upward
        self.printed: set[int] = set()    # columns whose frequency is printed
        self.heights: list[float] = []    # printed distances of the low end above the last column
        self.info = _by_entry(P.TABLES_40_89, key) or {}
        self.largest = None               # (cross section, frequency) of the largest value

    def pin(self, col: int, nu=None, s=None, resonant=False, printed=True):
        col = int(col) % self.n
        if nu is not None and printed:
            self.printed.add(col)
        if nu is not None:
            if self.fixed.get(col, nu) != nu:
                raise ValueError(f"{self.key}: column {col} printed as {self.fixed[col]} and {nu}")
            self.fixed[col] = nu
        if s is not None:
            if self.sigma.get(col, s) != s:
                raise ValueError(f"{self.key}: cross section of column {col} printed as {self.sigma[col]} and {s}")
            self.sigma[col] = s
        if resonant:
            self.resonant.add(col)

    def head(self, a, nu, s=None):
        self.a, self.run = int(a), (nu, s)
        self.pin(a, nu, s)

    def rung_columns(self, rungs, above=()):
        """The low end: the rungs of the shared ladder (numbered from 1), then
        further columns at printed distances above the lowest frequency."""
        for h in [P.RUNGS[m - 1] for m in rungs] + list(above):
            self.low.append(shapes.round_sig(self.nu_last + h, NU))
            self.heights.append(h)


def _first_columns(plans):
    groups = ["40-42", "43-47", "48-54", "55-62", "63-71", "72-75", "76-84", "85-89"]
    for g in groups:
        for row in P.ROWS[g][0][2:]:
            first = row[3]
            if first.startswith("none") or int(row[0]) not in ENTRIES:
                continue
            nu, s = _nums(first)[:2]
            p = plans[key_of(int(row[0]))]
            if p.nu_first != nu:
                raise ValueError(f"entry {row[0]}: first frequency {nu} against the catalogue's {p.nu_first}")
            p.s_first = s
            p.pin(0, nu, s)
            nu_l, s_l = _nums(row[4])[:2]
            if (nu_l, s_l) != (p.nu_last, p.s_last):
                raise ValueError(f"entry {row[0]}: last column {(nu_l, s_l)} against the catalogue")
            p.pin(-1, nu_l, s_l)
            p.largest = tuple(_nums(row[5])[:2])


def _heads(plans):
    for label, run, last, nxt, fine in _rows("40-42", "Head."):
        p = plans[_label_key(label)]
        p.head(_nums(run)[1], *_nums(last)[:2])
        nu, s, col = _nums(nxt)
        p.pin(int(col), nu, s)
        nu, col = _nums(fine)
        p.fine = int(col)
        p.pin(int(col), nu)
    for label, run, end, nxt, fine in _rows("43-47", "Frequency grid."):
        p = plans[_label_key(label)]
        p.head(_nums(run)[1], _nums(end)[0])
        p.pin(p.a + 1, _nums(nxt)[0])
        if "coarse_column" in p.info:
            p.pin(p.a + 2, p.info["coarse_column"])
        nu, col = _nums(fine)
        p.fine = int(col)
        p.pin(int(col), nu)
    for g in ("48-54", "55-62"):
        for label, c77, c78, _ in _rows(g, "High-frequency head."):
            p = plans[_label_key(label)]
            p.head(77, *_nums(c77)[:2])
            p.fine = 78
            p.pin(78, *_nums(c78)[:2])
    for label, run, last, above, between, fine in _rows("63-71", "Head."):
        p = plans[_label_key(label)]
        p.head(_nums(run)[1], *_nums(last)[:2])
        p.run_height = _nums(above)[0]
        if between.startswith("columns"):
            first, last_col, *rest = _nums(between.split("(")[0])
            for col, nu in zip(range(int(first), int(last_col) + 1), rest):
                p.pin(col, nu)
        elif between.startswith("column"):
            col, nu = _nums(between.split("(")[0])[:2]
            p.pin(int(col), nu)
        nu, col = _nums(fine)
        p.fine = int(col)
        p.pin(int(col), nu)
    for label, run, last, after, fine in _rows("72-75", "Head."):
        p = plans[_label_key(label)]
        p.head(_nums(run)[1], *_nums(last)[:2])
        if after != "none":
            col, nu, s = _nums(after.split("(")[0])[:3]
            p.pin(int(col), nu, s)
        col, nu = _nums(fine)
        p.fine = int(col)
        p.pin(int(col), nu)
    for (label, run, last, nxt), key in zip(_rows("76-84", "Head."), [k for k in KEYS if 76 <= k[0] <= 84]):
        p = plans[key]
        p.head(_nums(run)[1], *_nums(last)[:2])
        nu, s, col = _nums(nxt)
        p.fine = int(col)
        p.pin(int(col), nu, s)
    p = plans[(85,)]
    p.head(77, p.info["column_77"])
    p.fine = 78
    p.pin(78, p.info["column_78"])


def _peaks(plans):
    tables = [("48-54", "Peaks."), ("55-62", "Peaks."), ("63-71", "Largest and smallest values."),
              ("72-75", "Peaks."), ("85-89", "Each table has its three highest peaks")]
    for g, caption in tables:
        for label, *cells in _rows(g, caption):
            if int(_nums(label)[0]) not in ENTRIES:
                continue
            p = plans[_label_key(label)]
            for cell in cells:
                s, nu, col = _nums(cell)[:3]
                p.pin(int(col), nu, s, resonant=True)


def _particulars(plans):
    for key, p in plans.items():
        info = p.info
        if "largest" in info:
            s, nu, col = info["largest"]
            p.pin(col, nu, s, resonant=True)
            if "beside" in info:
                p.pin(col - 1, None, info["beside"][0], resonant=True)
                p.pin(col + 1, None, info["beside"][1], resonant=True)
        elif "beside" in info:
            col = max((c for c in p.resonant), key=lambda c: p.sigma.get(c, 0.0))
            p.pin(col - 1, None, info["beside"][0], resonant=True)
            p.pin(col + 1, None, info["beside"][1], resonant=True)
        if "largest_column" in info and info["largest_column"] not in p.resonant:
            raise ValueError(f"{key}: largest column {info['largest_column']} is no printed peak")
        for name in ("broad_peak", "second_peak"):
            if name in info:
                s, nu, col = info[name]
                p.pin(col, nu, s, resonant=True)
        if "single" in info:
            col, nu, s = info["single"]
            p.pin(col, nu, s, resonant=True)
        if "dip" in info:
            col, nu, s, beside = info["dip"]
            p.pin(col, nu, s, resonant=True)
            p.pin(col - 1, None, beside[0], resonant=True)
            p.pin(col + 1, None, beside[1], resonant=True)
        for col, s in info.get("broad_top", {}).items():
            p.pin(col, None, s, resonant=True)
        band = info.get("band_2_28e15", {})
        for col, (nu, s) in band.items():
            p.pin(col, nu, s, resonant=True)
        # The band falls apart into its printed columns alone: the
        # low-frequency wing of a strong printed top (the side the profiles
        # lean to) stays just below 1e-16 where it is not printed itself.
        for col, (_, s) in band.items():
            if s >= 3.0 * M.ABOVE_1E16 and col + 1 not in band and col + 1 not in p.sigma:
                p.pin(col + 1, None, shapes.round_sig(0.92 * M.ABOVE_1E16, SIGMA), resonant=True)
        for col, (nu, s) in info.get("end", {}).items():
            p.pin(col, nu, s)
        for col, nu in info.get("fine_mesh_first", {}).items():
            p.pin(col, nu)
        if "widest" in info and info["widest"][1] is not None:
            c1, c2 = info["widest"][1]
            if "widest_frequencies" in info:
                p.pin(c1, info["widest_frequencies"][0])
                p.pin(c2, info["widest_frequencies"][1])
        if "third_peak" in info:
            s, nu = info["third_peak"]
            p.floating.append((nu, s))
        if "beside_2_28e15" in info:
            col = next(c for c in p.resonant if 2.2e15 < p.fixed.get(c, 0) < 2.35e15)
            p.pin(col - 1, None, info["beside_2_28e15"][0], resonant=True)
            p.pin(col + 1, None, info["beside_2_28e15"][1], resonant=True)
        for col, nu in (_by_entry(P.FREQUENCY_AT_40_84, key) or {}).items():
            p.pin(col, nu)
        if key[0] == 42:
            s, col = P.SMALLEST_NOT_FIRST[42]
            p.pin(col, M.DIP_FREQUENCY_42, s, resonant=True)
            p.pin(col - 1, None, M.DIP_BESIDE_42[0], resonant=True)
            p.pin(col + 1, None, M.DIP_BESIDE_42[1], resonant=True)
    for p in plans.values():
        # The largest value stands at its printed column and frequency.
        s, nu = p.largest
        col = next(c for c in p.resonant if p.sigma.get(c) == s)
        p.pin(col, nu, s)
    p = plans[(39, 40, 41)]
    for col, (nu, s) in _by_entry(P.COLUMNS_27_40, p.key).items():
        p.pin(col, nu, s)
    for col, s in _by_entry(P.SIGMA_AT_27_40, p.key).items():
        p.pin(col, None, s, resonant=True)
    for col, nu in _by_entry(P.FREQUENCY_AT_27_40, p.key).items():
        p.pin(col, nu)


def _low_ends(plans):
    for key, (rungs, above) in M.LOW_END.items():
        p = plans[key]
        info = p.info
        extra = [info[name] for name in ("rung_after_nine", "rung_after_ten", "rung_after_twelve") if name in info]
        p.rung_columns(range(1, rungs + 1), list(above) + extra + list(info.get("next_rungs", ())))
        # Where the last steps widen over more steps than the printed rungs
        # make, the ladder goes on with its next rungs.
        while len(p.heights) < info.get("growing", 0):
            p.rung_columns([P.RUNGS.index(p.heights[-1]) + 2])
    for label, taken, above in _rows("63-71", "Low-frequency end."):
        plans[_label_key(label)].rung_columns(_rungs(taken), _nums(above))
    for label, cols, taken, above in _rows("72-75", "Low-frequency end."):
        p = plans[_label_key(label)]
        then = _nums(taken.split("then")[1]) if "then" in taken else []
        p.rung_columns(_rungs(taken), then + _nums(above))
        if int(_nums(cols)[0]) != p.n - 1 - len(_rungs(taken)) - len(then):
            raise ValueError(f"{key}: low-end columns {cols} do not match the rungs")
    # Entries 43 to 46 print only their widest step among the last ten
    # columns; the rungs below it are chosen so that both its frequencies
    # stand on the ladder.
    p = plans[(43, 44, 45)]
    hi, lo = p.info["widest_frequencies"]
    p.rung_columns([1, 2, 3, 4, 5, 6, 8], [lo - p.nu_last, hi - p.nu_last])
    p = plans[(46,)]
    hi, lo = p.info["widest_frequencies"]
    p.rung_columns([1, 2, 3], [lo - p.nu_last, hi - p.nu_last])
    # Entry 47 keeps off the ladder: its last step falls below the threshold.
    p = plans[(47,)]
    hi, lo = p.info["widest_frequencies"]
    before = p.info["before_last"]
    p.low = [before, shapes.round_sig(before * 1.05, NU), shapes.round_sig(before * 1.12, NU), lo, hi]
    for p in plans.values():
        for i, nu in enumerate(p.low):
            col = p.n - 2 - i
            # A printed column stands where it is printed, within the rung tolerance.
            if abs(p.fixed.get(col, nu) - nu) <= P.RUNG_TOLERANCE_40_89:
                p.low[i] = p.fixed.get(col, nu)
            p.pin(col, p.low[i], printed=col in p.printed)


@functools.cache
def plans() -> dict[tuple[int, ...], Plan]:
    """The fixed part of every distinct table, by the entries that hold it."""
    out = {key: Plan(key) for key in KEYS}
    _first_columns(out)
    _heads(out)
    _peaks(out)
    _particulars(out)
    _low_ends(out)
    return out


# ------------------------------------------------------------------ model

ZONE = 1.012          # every step of the coarse zone before the low end exceeds this ratio
COARSE_MEAN = 0.012   # mean log step of the coarse steps of a stretch
COARSE_SHARE_BOOST = 1.2
# Half widths of a printed resonance relative to its frequency, on its high-
# and its low-frequency side (the profiles lean to low frequency, as Fano
# profiles of positive q do).
RESONANCE_WIDTH = {-1: 1e-4, 1: 3e-4}
COARSE_FLOOR = math.log(1.0012)   # the smallest coarse step where their share is stated
COARSE_CAP = 0.075    # largest log step of a coarse step inside the fine mesh
FINE_ROLES = (0.38, 0.34, 0.28)   # shares of fine steps below, at and above the median
DEFAULT_MEDIAN = 1.00033
RISING_DEFAULT = 12   # columns of rise to the lowest frequency where none is printed


def _ratio_target(p: Plan) -> float:
    return p.info.get("median", DEFAULT_MEDIAN)


def _closest_target(p: Plan) -> float | None:
    """The smallest ratio of neighbours the table must show where no
    printed pair of columns holds it."""
    if _by_entry(P.FREQUENCY_AT_40_84, p.key) or "fine_mesh_first" in p.info:
        return None
    if "smallest" in p.info:
        return p.info["smallest"]
    if 48 <= p.key[0] <= 54:
        return round(M.SMALLEST_RATIO_48_54[0] + 1e-7, 7)
    return None


def _free_column(p: Plan, nu: float, fixed: dict[int, float], width: int = 1) -> int:
    """The column where frequency nu falls between the fixed columns
    (interpolated in log frequency), with `width` free columns there."""
    cols = sorted(fixed)
    for lo, hi in zip(cols, cols[1:]):
        if fixed[lo] > nu > fixed[hi]:
            t = math.log(fixed[lo] / nu) / math.log(fixed[lo] / fixed[hi])
            col = lo + max(1, min(hi - lo - width, round(t * (hi - lo))))
            if hi - lo > width:
                return col
    raise ValueError(f"{p.key}: no room for a column at {nu}")


def _closest_pair(p: Plan, r, fixed) -> None:
    target = _closest_target(p)
    if target is None:
        return
    digits = len(repr(target)) - 2
    for _ in range(10000):
        hi = shapes.round_sig(r.uniform(3.5e15, 4.6e15), NU)
        unit = 10.0 ** (math.floor(math.log10(hi)) - NU + 1)
        for d in (3, 4, 2):
            lo = shapes.round_sig(hi - d * unit, NU)
            if round(hi / lo, digits) == target:
                col = _free_column(p, hi, fixed, 2)
                fixed[col], fixed[col + 1] = hi, lo
                return
    raise ValueError(f"{p.key}: no pair of columns in the ratio {target}")


def _fine_steps(n: int, span: float, m: float, r, share: float | None = None) -> tuple[list[float], list[str]]:
    """n log steps adding up to `span`: fine ones around the median step m
    (a share exactly at it), the rest of the span in a few coarse ones (with
    `share`, that share of the steps, each above COARSE_FLOOR)."""
    roles = []
    for _ in range(n):
        x = r.random()
        roles.append("below" if x < FINE_ROLES[0] else "at" if x < FINE_ROLES[0] + FINE_ROLES[1] else "above")
    size = {"below": lambda: r.uniform(0.45, 0.95) * m, "at": lambda: m, "above": lambda: r.uniform(1.05, 2.2) * m}
    steps = [size[x]() for x in roles]
    if sum(steps) >= span or n < 3:
        scale = span / sum(steps)
        return [s * scale for s in steps], ["free"] * n
    coarse = max(1, math.ceil((span - sum(steps)) / COARSE_MEAN))
    floor = 0.0
    if share is not None:
        coarse, floor = max(math.ceil((span - sum(steps)) / COARSE_CAP), round(share * n)), COARSE_FLOOR
    while True:
        coarse = max(1, min(coarse, n - 1))
        idx = r.sample(range(n - 1), coarse)
        rest = span - sum(s for i, s in enumerate(steps) if i not in idx)
        if rest < floor * coarse and coarse > 1:
            coarse = int(rest / floor)
            continue
        w = [r.lognormvariate(0.0, 0.7) for _ in idx]
        big = [floor + (rest - floor * coarse) * x / sum(w) for x in w]
        if max(big) <= COARSE_CAP or coarse == n - 1:
            break
        coarse = math.ceil(coarse * 1.3)
    for i, b in zip(idx, big):
        steps[i], roles[i] = b, "coarse"
    # The last step of a stretch takes the rounding of the others.
    if roles[-1] == "at":
        roles[-1] = "above"
    return steps, roles


def _walk(nu_i: float, nu_j: float, steps, roles, m: float) -> list[float]:
    """The frequencies from nu_i down to nu_j (both included) on the given
    log steps, each rounded to six digits; a step "at" the median is set on
    the lattice point that keeps its ratio at the median's digits."""
    target = round(math.exp(m), 5)
    out = [nu_i]
    for s, role in zip(steps[:-1], roles[:-1]):
        cur = out[-1]
        nxt = shapes.round_sig(cur * math.exp(-s), NU)
        if role == "at":
            unit = 10.0 ** (math.floor(math.log10(nxt)) - NU + 1)
            for cand in (nxt, nxt + unit, nxt - unit, nxt + 2 * unit, nxt - 2 * unit):
                cand = shapes.round_sig(cand, NU)
                if round(cur / cand, 5) == target:
                    nxt = cand
                    break
        out.append(nxt)
    out.append(nu_j)
    if not all(a > b for a, b in zip(out, out[1:])):
        raise ValueError(f"stretch from {nu_i} to {nu_j} does not fall")
    return out


def head_frequencies(p: Plan) -> list[float]:
    """Columns 0 to a of the run on the e^-0.02 grid between the printed first
    and last columns: nu_0 (nu_a / nu_0)^(c / a), rounded to six digits (the
    two printed ends lie on one grid to a fraction of their sixth digit, so
    every column keeps within it of the grid from either end); printed
    columns as printed."""
    return [p.fixed.get(c, shapes.round_sig(pi.between(p.nu_first, p.run[0], c, p.a), NU)) for c in range(p.a + 1)]


def head_cross_sections(p: Plan, nu: list[float], s_a: float) -> list[float]:
    """Row 1 over the run: the Kramers law s_a (nu_a / nu)^3, each value
    rounded to three digits or moved by one unit of its third digit, so that
    the spread of sigma nu^3 over the run takes its printed figure (or stays
    below its bound); printed columns as printed."""
    a = p.a
    x = np.asarray(nu)
    exact = pi.kramers(s_a, nu[a], x)
    options = []
    for c in range(a + 1):
        if c in p.sigma or c == 0:
            options.append([p.sigma.get(c, p.s_first)])
            continue
        v = shapes.round_sig(exact[c], SIGMA)
        unit = 10.0 ** (math.floor(math.log10(v)) - SIGMA + 1)
        options.append([v, shapes.round_sig(v - unit, SIGMA), shapes.round_sig(v + unit, SIGMA)])
    prod = [[o * x[c] ** 3 for o in opts] for c, opts in enumerate(options)]
    lo, hi = _spread_window(p)
    cands = sorted((q, c, i) for c, qs in enumerate(prod) for i, q in enumerate(qs))
    best = None
    for q_min, c_min, i_min in cands:
        for q_max, c_max, i_max in cands:
            if q_max < q_min or c_max == c_min:
                continue
            spread = (q_max - q_min) / q_min
            if not lo <= spread < hi:
                continue
            pick = []
            for c, qs in enumerate(prod):
                inside = [i for i, q in enumerate(qs) if q_min <= q <= q_max]
                if c == c_min:
                    inside = [i_min]
                elif c == c_max:
                    inside = [i_max]
                if not inside:
                    break
                pick.append(inside[0])
            else:
                row = [options[c][i] for c, i in enumerate(pick)]
                if all(u < w for u, w in zip(row, row[1:])):
                    best = row
                    break
        if best is not None:
            break
    if best is None:
        raise ValueError(f"{p.key}: no head meets its spread of sigma nu^3")
    return best


def _spread_window(p: Plan) -> tuple[float, float]:
    """The spread of sigma nu^3 over the run as a window [lo, hi)."""
    if "nu3" in p.info:
        t = p.info["nu3"] / 100
        return t - 0.00005, t + 0.00005
    return 0.0, M.HEAD_SIGMA_NU3_SPREAD_43_47 if 43 <= p.key[0] <= 47 else P.HEAD_SIGMA_NU3_SPREAD_40_89


def frequencies(p: Plan, r) -> tuple[list[float], dict[int, float]]:
    """Row 0 of the table of plan p, and the cross sections printed at a
    frequency whose column it chose."""
    n = p.n
    head = head_frequencies(p)
    fixed = dict(p.fixed)
    for c in range(1, p.a):
        fixed[c] = head[c]
    extra = {}
    for nu, s in p.floating:
        col = _free_column(p, nu, fixed)
        fixed[col], extra[col] = nu, s
    _closest_pair(p, r, fixed)
    m = math.log(_ratio_target(p))
    top = n - 2 - len(p.low)      # the column above the low end
    zone = r.randint(6, 10)
    cols = sorted(fixed)
    row = [0.0] * n
    for i, j in zip(cols, cols[1:]):
        row[i] = fixed[i]
        if j - i == 1:
            continue
        span = math.log(fixed[i] / fixed[j])
        k = j - i
        tail_zone = max(0, min(k - 2, zone - (top + 1 - j))) if j <= top + 1 and j > top + 1 - zone else 0
        zone_steps = []
        if tail_zone:
            # Coarse steps above the low end, widening towards it; above a
            # widening ladder the step into it is wider (as a difference)
            # than the ladder's top step, which ends the widening.
            d = fixed[top + 1] - fixed[top + 2]
            first = math.log(1.0 + 1.03 * d / fixed[top + 1]) if _growing(p) else math.log(ZONE) * 1.6
            first = min(first, 0.8 * math.log(_widest(p, fixed)))
            zone_steps = [first] + [max(first * 0.8 ** t * r.uniform(0.85, 1.2), math.log(ZONE) * r.uniform(1.1, 1.5))
                                    for t in range(1, tail_zone)]
            while sum(zone_steps) > 0.6 * span:
                zone_steps.pop()
            zone_steps = zone_steps[::-1]
        rest = span - sum(zone_steps)
        steps, roles = _fine_steps(k - len(zone_steps), rest, m, r, _coarse_share(p, fixed[j]))
        steps, roles = steps + zone_steps, roles + ["zone"] * len(zone_steps)
        if zone_steps:
            roles[-1] = "zone"
        row[i:j + 1] = _walk(fixed[i], fixed[j], steps, roles, m)
    row[-1] = fixed[cols[-1]]
    return row, extra


def _growing(p: Plan) -> int | None:
    """The number of last steps that widen one after another, where printed."""
    return p.info.get("growing")


def _widest(p: Plan, fixed: dict[int, float]) -> float:
    """The widest ratio of neighbours of the table: printed, or the widest
    step among its fixed low-end columns."""
    if "widest" in p.info:
        return p.info["widest"][0]
    if "last_ratio" in p.info:
        return p.info["last_ratio"]
    low = [fixed[c] for c in range(p.n - 2 - len(p.low), p.n)]
    return max(a / b for a, b in zip(low, low[1:]))


def _coarse_share(p: Plan, nu: float) -> float | None:
    """The share of coarse steps of a stretch ending at nu, where one is
    printed: a quarter of the steps down to 1e15 s-1 in entries 43 to 47."""
    lo, share = M.COARSE_SHARE_43_47
    # Stretches between close printed columns hold fine steps only, so the
    # others take somewhat more than the share.
    return share * COARSE_SHARE_BOOST if 43 <= p.key[0] <= 47 and nu >= lo else None


def _rising(p: Plan) -> tuple[int, int]:
    """The columns (first, last) over which the cross section rises at every
    column towards the lowest frequency."""
    if "rising_from" in p.info:
        return p.info["rising_from"]
    count = p.info.get("rising", RISING_DEFAULT)
    return p.n - count, p.n - 1


def cross_sections(p: Plan, nu: list[float], extra: dict[int, float], r) -> list[float]:
    """Row 1 of the table of plan p on its frequencies nu, with the printed
    cross sections `extra` at the columns chosen for them."""
    n = p.n
    x = np.asarray(nu)
    s_a = p.run[1] or shapes.round_sig(pi.kramers(p.s_first, p.nu_first, p.run[0]), SIGMA)
    head = head_cross_sections(p, nu[:p.a + 1], s_a)
    sigma = dict(p.sigma)
    sigma.update(extra)
    resonant = p.resonant | set(extra)
    shaped = _above_half(p)
    # Background: log-log through the printed background columns below the head.
    anchors = {c: v for c, v in sigma.items() if c >= p.a and c not in resonant}
    anchors[p.a] = s_a
    cols = sorted(anchors)
    bg = np.ones(n)
    bg[p.a:] = shapes.loglog_pchip(x[cols][::-1], [anchors[c] for c in cols][::-1], x[p.a:][::-1])[::-1]
    first, last = _rising(p)
    quiet = min(first - 1, n - 2 - len(p.low))
    # A slow modulation of a few per cent and small resonances over the fine mesh.
    walk, mod = 0.0, np.ones(n)
    for c in range(p.fine, quiet):
        walk = 0.97 * walk + r.gauss(0.0, 0.012)
        mod[c] = math.exp(walk)
    near = {c + d for c in resonant for d in range(-6, 7)}
    for _ in range(r.randint(25, 45)):
        c = r.randrange(p.fine + 2, quiet - 2)
        if c in near:
            continue
        if r.random() < 0.2:
            mod[c] *= r.uniform(0.4, 0.8)          # a one-column dip
        else:
            h, w = r.uniform(0.5, 3.0), r.uniform(0.4, 1.5)
            for d in range(-3, 4):
                if p.fine < c + d < quiet:
                    mod[c + d] *= 1.0 + h / (1.0 + (d / w) ** 2)
    row = bg * mod
    # The printed resonances: narrow Lorentz-like features over a few columns.
    for c in sorted(resonant, key=lambda c: sigma[c]):
        top = sigma[c]
        if top <= row[c]:
            continue
        for side in (-1, 1):
            for d in (1, 2, 3):
                j = c + side * d
                if j in sigma or j in shaped or not p.a < j < n:
                    break       # a printed neighbour bounds the feature
                e = (x[j] - x[c]) / (RESONANCE_WIDTH[side] * x[c])
                row[j] = max(row[j], row[j] + (top - row[j]) / (1.0 + e * e))
    for c, v in shaped.items():
        row[c] = v
    out = [shapes.round_sig(v, SIGMA) for v in row]
    out[:p.a + 1] = head
    for c, v in sigma.items():
        out[c] = v
    # Towards the threshold the cross section rises at every column, and the
    # column before that run stands higher than its first.
    for c in range(last - 1, first - 1, -1):
        if out[c] >= out[c + 1] and c not in sigma:
            out[c] = _below(out[c + 1])
    if first - 1 not in sigma and out[first - 1] < out[first]:
        out[first - 1] = _above(out[first])
    return out


def _above_half(p: Plan) -> dict[int, float]:
    """Cross sections that keep the largest value's peak above half its height
    over exactly its printed columns: a little above half inside them, half
    of half just outside."""
    if "above_half" not in p.info:
        return {}
    c1, c2 = p.info["above_half"]
    top = max(p.sigma.values())
    out = {c: 0.55 * top for c in range(c1, c2 + 1) if c not in p.sigma}
    out.update({c: 0.25 * top for c in (c1 - 1, c2 + 1) if c not in p.sigma})
    return out


def _below(v: float) -> float:
    """The three-digit value a little below v."""
    return shapes.round_sig(v * 0.985, SIGMA) if shapes.round_sig(v * 0.985, SIGMA) < v else v - 10.0 ** (
        math.floor(math.log10(v)) - SIGMA + 1)


def _above(v: float) -> float:
    """The three-digit value a little above v."""
    return shapes.round_sig(v * 1.02 + 10.0 ** (math.floor(math.log10(v)) - SIGMA + 1), SIGMA)


@functools.cache
def distinct_tables() -> dict[tuple[int, ...], tuple[tuple[float, ...], tuple[float, ...]]]:
    """Row 0 and row 1 of every distinct table, by the entries that hold it."""
    rules = constraints()
    out = {}
    for key, p in plans().items():
        mine = [c for c in rules if _selects(c, key)]
        r = rng.stream(f"{NAME}{list(key)}")
        for _ in range(TRIES):
            nu, extra = frequencies(p, r)
            nu = _avoiding(nu, key, p)
            row = cross_sections(p, nu, extra, r)
            failures = checks.holds(mine, GETTER, {e: np.array([nu, row]) for e in key})
            if not failures:
                break
        else:
            raise RuntimeError(f"{NAME}{list(key)}: no draw meets its rules: {failures[:3]}")
        out[key] = (tuple(nu), tuple(row))
    return out


TRIES = 20

# Tables of other families whose frequencies a table of this one must not
# hold: the 3p 1D table (entry 19) and entry 74, the two tables of 1103
# columns, share no frequency.
AVOIDS = {74: 19}


def _avoiding(nu: list[float], key: tuple[int, ...], p: Plan) -> list[float]:
    """Row 0 with every free column that holds a frequency of the table it
    must avoid moved by one or two units of its sixth digit, to a value that
    keeps the row strictly falling and is not avoided either."""
    others = [AVOIDS[k] for k in key if k in AVOIDS]
    if not others:
        return nu
    avoided = {x for k in others for x in head_family.tables()[k][0]}
    out = list(nu)
    for c, x in enumerate(out):
        if x not in avoided or c in p.fixed or c < p.a:
            continue
        unit = 10.0 ** (math.floor(math.log10(x)) - 5)
        for step in (1, -1, 2, -2):
            y = shapes.round_sig(x + step * unit, 6)
            if y in avoided or (c > 0 and not y < out[c - 1]) or (c + 1 < len(out) and not y > out[c + 1]):
                continue
            out[c] = y
            break
        else:
            raise RuntimeError(f"{NAME}{list(key)}: no free value near column {c}")
    return out
LIST_KINDS = {"own_rows", "unique_ends"}   # rules that compare a table with the rest of the list


def _selects(c: dict, key: tuple[int, ...]) -> bool:
    """Whether rule c judges the table of `key` alone."""
    if c["kind"] in LIST_KINDS:
        return False
    at = c.get("at", "").replace(" ", "")
    return any(at.startswith(f"[{e}]") for e in key) or ("tables" in c and set(c["tables"]) <= set(key))


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    return {k: t for key, t in distinct_tables().items() for k in key}


# ------------------------------------------------------------------ rules

TINY = 5e-324   # the smallest positive double: a bound that zero fails


def _at(k: int, rest: str) -> str:
    return f"[{k}], {rest}"


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    G = GETTER
    out = []
    for key, p in plans().items():
        k = key[0]
        out += [{"kind": "shape", "get": G, "at": f"[{e}]", "value": [2, p.n]} for e in key]
        if len(key) > 1:
            out.append({"kind": "equal_tables", "get": G, "tables": list(key)})
        cols = sorted(p.printed)
        out += [
            {"kind": "equal", "get": G, "at": _at(k, ":, 0"), "value": [p.nu_first, p.s_first]},
            {"kind": "equal", "get": G, "at": _at(k, ":, -1"), "value": [p.nu_last, p.s_last]},
            {"kind": "equal", "get": G, "at": _at(k, f"0, {cols}"), "value": [p.fixed[c] for c in cols]},
            {"kind": "equal", "get": G, "at": _at(k, f"1, {sorted(p.sigma)}"),
             "value": [p.sigma[c] for c in sorted(p.sigma)]},
            {"kind": "order", "get": G, "at": _at(k, "0, :"), "value": "strictly_descending"},
            *([{"kind": "holds_columns", "get": G, "at": f"[{k}]", "columns": [list(x) for x in p.floating]}]
              if p.floating else []),
            {"kind": "sig_digits", "get": G, "at": _at(k, "0, :"), "max": NU},
            {"kind": "sig_digits", "get": G, "at": _at(k, "1, :"), "max": SIGMA},
            {"kind": "range", "get": G, "at": _at(k, ":, :"), "min": TINY},
        ]
        lo, hi = P.LAST_OVER_THRESHOLD
        out += [{"kind": "range", "get": G, "at": _at(e, "0, -1"), "min": lo * L.threshold(e),
                 "max": hi * L.threshold(e)} for e in key]
    out.append({"kind": "own_rows", "get": G, "tables": [key[0] for key in KEYS]})
    for p in plans().values():
        out += (family_rules(p) + head_rules(p) + mesh_rules(p) + low_end_rules(p) + value_rules(p)
                + particular_rules(p))
    out += threshold_rules()
    return out


def family_rules(p: Plan) -> list[dict]:
    """The bounds every table of entries 40 to 89 keeps: its first and its
    lowest frequency, where its run ends, its largest value, and the
    narrowest and the widest step of its fine mesh."""
    G, k = GETTER, p.key[0]
    out = [
        {"kind": "range", "get": G, "at": _at(k, "0, 0"), "min": P.FIRST_FREQUENCY_40_89[0],
         "max": P.FIRST_FREQUENCY_40_89[1]},
        {"kind": "range", "get": G, "at": _at(k, "0, -1"), "min": P.LOWEST_FREQUENCY_40_89[0],
         "max": P.LOWEST_FREQUENCY_40_89[1]},
        {"kind": "range", "get": G, "at": _at(k, f"0, {p.a}"), "min": P.HEAD_END_40_89[0],
         "max": P.HEAD_END_40_89[1]},
        {"kind": "range", "get": G, "at": _at(k, "1, :"), "max": P.LARGEST_SIGMA_40_89[1]},
        {"kind": "reaches", "get": G, "at": _at(k, "1, :"), "max_at_least": P.LARGEST_SIGMA_40_89[0]},
        {"kind": "step_ratios", "get": G, "at": _at(k, f"0, {p.n - 1}:{p.fine - 1}:-1"),
         "fine": [1.0 + P.FINE_SMALLEST_STEP_40_89[0], 0]},
        {"kind": "neighbour_ratio", "get": G, "at": _at(k, f"0, {p.fine}:"), "max": 1.0 + P.FINE_LARGEST_STEP_40_89[1]},
    ]
    if k != 39:
        return out
    # Most steps below the run smaller than 1 % (at least half of them).
    return out + [{"kind": "step_share", "get": G, "at": f"[{k}]", "lo": p.nu_last, "hi": p.fixed[p.fine],
                   "below": M.WIDE_STEP_27_40, "min": 0.5, "max": 1.0}]


# "About three steps in four" read as a share within this of three quarters.
ABOUT = 0.05


def particular_rules(p: Plan) -> list[dict]:
    """What single groups of tables state beyond the shared rules: the share
    of coarse steps, the bands of the largest values, where the largest peak
    stays above half its height, the last step, and the steps of more than
    1 % before the lowest frequency."""
    G, k, info, n = GETTER, p.key[0], p.info, p.n
    out = []
    if 43 <= k <= 47:
        lo, share = M.COARSE_SHARE_43_47
        out.append({"kind": "step_share", "get": G, "at": f"[{k}]", "lo": lo, "hi": p.fixed[p.fine],
                    "below": 1.0 + M.COARSE_STEP_43_47, "min": 1.0 - share - ABOUT, "max": 1.0 - share + ABOUT})
    if k in M.UNIQUE_ENDS:
        out.append({"kind": "unique_ends", "get": G, "tables": [k], "same": {str(k): list(p.key)}})
    for (first, last), (bands, most) in M.BANDS_ABOVE_1E16.items():
        if first <= k <= last:
            single = [info["single"][0]] if "single" in info else []
            out.append({"kind": "bands_above", "get": G, "at": f"[{k}]", "above": M.ABOVE_1E16, "bands": bands,
                        "most": most, "columns": single})
    if "band_2_28e15" in info:
        # Above 1e-16 cm2 between 2.26e15 and 2.30e15 s-1: the printed columns alone.
        cols = sorted(info["band_2_28e15"])
        out.append({"kind": "count", "get": G, "at": _at(k, f"1, {cols[0] - 30}:{cols[-1] + 31}"), "op": ">",
                    "than": M.ABOVE_1E16, "count": len(cols)})
    if "above_half" in info:
        c1, c2 = info["above_half"]
        half = max(p.sigma.values()) / 2
        out.append({"kind": "count", "get": G, "at": _at(k, f"1, {c1 - 20}:{c2 + 21}"), "op": ">=", "than": half,
                    "count": c2 - c1 + 1})
        out.append({"kind": "count", "get": G, "at": _at(k, f"1, {c1}:{c2 + 1}"), "op": ">=", "than": half,
                    "count": c2 - c1 + 1})
    if "last_ratio" in info:
        v = info["last_ratio"]
        out.append({"kind": "step_factor", "get": G, "at": _at(k, "0, :"), "cols": [n - 1, n - 2],
                    "sig": checks.written_digits(v), "min": v, "max": v})
    if k == 47:
        pct = info["before_last_above_threshold"]
        thr = L.threshold(k)
        out.append({"kind": "equal", "get": G, "at": _at(k, "0, -2"), "value": info["before_last"]})
        out.append({"kind": "range", "get": G, "at": _at(k, "0, -2"), "min": thr * (1 + (pct - 0.05) / 100),
                    "max": thr * (1 + (pct + 0.05) / 100)})
    if k == 39:
        lo, hi = P.WIDE_LAST_STEPS_27_40
        out.append({"kind": "last_run", "get": G, "at": _at(k, "0, :"), "step": "beyond", "factor": M.WIDE_STEP_27_40,
                    "min": lo, "max": hi})
        lo, hi = P.RISING_LAST_27_40
        out.append({"kind": "last_run", "get": G, "at": _at(k, "1, :"), "step": "rise", "min": lo - 1, "max": hi - 1})
        out.append({"kind": "count", "get": G, "at": _at(k, "1, :"), "op": ">=", "than": M.SECOND_BELOW_39_40,
                    "count": 1})
        for row in P.ROWS["27-40"][0][2:]:
            e = int(row[0])
            if e in p.key:
                ev = float(row[5])
                half = 0.5 * 10.0 ** -(len(row[5].split(".")[1]))
                thr = L.threshold(e)
                out.append({"kind": "range", "get": G, "at": _at(e, "0, -1"), "min": thr + (ev - half) / P.H,
                            "max": thr + (ev + half) / P.H})
        lo, hi = P.ABOVE_THRESHOLD_EV_27_40
        out += [{"kind": "range", "get": G, "at": _at(e, "0, -1"), "min": L.threshold(e) + lo / P.H,
                 "max": L.threshold(e) + hi / P.H} for e in (39, 40)]
        lo, hi = P.ABOVE_THRESHOLD_PERCENT_27_40
        out += [{"kind": "range", "get": G, "at": _at(e, "0, -1"), "min": L.threshold(e) * (1 + lo / 100),
                 "max": L.threshold(e) * (1 + hi / 100)} for e in (39, 40)]
    return out


def _part(k: int) -> str:
    """The group of printed rows that describes entry k."""
    return next(g for g in ("40-42", "43-47", "48-54", "55-62", "63-71", "72-75", "76-84", "85-89")
                if int(g[:2]) <= k <= int(g[3:]) or (k == 39 and g == "40-42"))


def _head_grid(k: int) -> dict:
    """The tolerance of the run's columns against nu0 e^(-0.02 c) for entry k
    (relative, or in units of the seventh digit as the tail kind counts)."""
    for (lo, hi), tol in M.HEAD_GRID_RELATIVE.items():
        if lo <= k <= hi:
            return {"tol": tol}
    for (lo, hi), units in M.HEAD_GRID_UNITS.items():
        if lo <= k <= hi:
            return {"units": 10 * units}
    return {"units": 10 * P.TAIL_UNITS_27_40}


RATIO_TOLERANCE = M.HEAD_RATIO_TOLERANCE
# Distances of the low end above the lowest frequency: tolerance by group.
RUNG_TOLERANCE = {"48-54": P.RUNG_TOLERANCE_85_89, "55-62": P.RUNG_TOLERANCE_85_89,
                  "85-89": P.RUNG_TOLERANCE_85_89}


def head_rules(p: Plan) -> list[dict]:
    """The geometric run: on the e^-0.02 grid from column 0, each ratio of
    neighbours e^0.02, the cross section rising under the inverse-cube law,
    the step that ends it, and where it ends on the ladder above the lowest
    frequency."""
    G, k, a = GETTER, p.key[0], p.a
    up = P.TAIL_RATIO_UP
    out = [
        {"kind": "tail", "get": G, "at": _at(k, f":, 0:{a + 1}"), "first": 0, "step": -P.TAIL_STEP,
         "law": "position", **_head_grid(k)},
        {"kind": "range", "get": G, "at": _at(k, f"0, 0:{a + 1}"), "take": "ratios",
         "min": 1.0 / (up + RATIO_TOLERANCE), "max": 1.0 / (up - RATIO_TOLERANCE)},
        {"kind": "order", "get": G, "at": _at(k, f"1, 0:{a + 1}"), "value": "strictly_ascending"},
    ]
    spread = {"kind": "cube_spread", "get": G, "at": f"[{k}]", "span": [0, a],
              "max": M.HEAD_SIGMA_NU3_SPREAD_43_47 if 43 <= k <= 47 else P.HEAD_SIGMA_NU3_SPREAD_40_89}
    if "nu3" in p.info:
        spread.update(percent=p.info["nu3"], digits=2)
    out.append(spread)
    if "head_break" in p.info:
        v = p.info["head_break"]
        out.append({"kind": "step_factor", "get": G, "at": _at(k, "0, :"), "cols": [a + 1, a],
                    "sig": checks.written_digits(v), "min": v, "max": v})
    if "to_fine_mesh" in p.info:
        v = p.info["to_fine_mesh"]
        out.append({"kind": "step_factor", "get": G, "at": _at(k, "0, :"), "cols": [p.fine, p.fine - 1],
                    "sig": checks.written_digits(v), "min": v, "max": v})
    if k not in P.NO_LADDER:
        cols = list(range(a, p.fine))
        out.append({"kind": "heights", "get": G, "at": f"[{k}]", "cols": cols,
                    "heights": [_ladder(p.fixed[c] - p.nu_last) for c in cols], "tol": P.LADDER_TOLERANCE_40_89})
        if p.run_height is not None:
            out[-1]["heights"][0] = p.run_height
        start = p.info.get("fine_mesh_start", P.FINE_MESH_START)
        if abs(p.fixed[p.fine] - p.nu_last - start) <= P.LADDER_TOLERANCE_40_89:
            out.append({"kind": "heights", "get": G, "at": f"[{k}]", "cols": [p.fine], "heights": [start],
                        "tol": P.LADDER_TOLERANCE_40_89})
    return out


def _ladder(height: float) -> float:
    """The point of the head's ladder (5.19302e15 + m 1.59548e14, m 0 to 8)
    nearest a printed distance above the lowest frequency."""
    m = round((height - P.LADDER_BASE) / P.LADDER_STEP_40_89)
    if not P.LADDER_N[0] <= m <= P.LADDER_N[1]:
        raise ValueError(f"distance {height} off the ladder")
    return P.LADDER_BASE + m * P.LADDER_STEP_40_89


def mesh_rules(p: Plan) -> list[dict]:
    """The fine mesh: its median ratio of neighbours, its closest and its
    widest neighbours."""
    G, k, info = GETTER, p.key[0], p.info
    out = []
    if "median" in info:
        out.append({"kind": "median_ratio", "get": G, "at": _at(k, "0, :"), "first": p.fine, "sig": 6,
                    "value": info["median"]})
    pair = _closest_printed(p)
    if "smallest" in info:
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"),
                    "narrowest": [info["smallest"], checks.written_digits(info["smallest"])]})
    elif pair:
        ratio = shapes.round_sig(pair[0] / pair[1], 8)
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "narrowest": [ratio, 8]})
    elif 48 <= k <= 54:
        lo, hi = M.SMALLEST_RATIO_48_54
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "fine": [lo - 5e-8, 0]})
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "fine": [hi + 5e-8, 1]})
    widest, where = _widest_printed(p)
    if widest is not None:
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "widest": [widest, checks.written_digits(widest)]})
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, "0, :"), "where": where})
    return out


def _closest_printed(p: Plan) -> tuple[float, float] | None:
    """The printed closest neighbours of the table (two adjacent columns)."""
    cols = _by_entry(P.FREQUENCY_AT_40_84, p.key) or {}
    pairs = [(cols[c], cols[c + 1]) for c in sorted(cols) if c + 1 in cols]
    return min(pairs, key=lambda ab: ab[0] / ab[1]) if pairs else None


def _widest_printed(p: Plan):
    """The widest ratio of neighbours as printed and the step (its first
    column) where it stands."""
    info = p.info
    if "widest" in info:
        v, cols = info["widest"]
        if cols is None:
            hi = info["widest_frequencies"][0]
            cols = (next(c for c, nu in p.fixed.items() if nu == hi), None)
        return v, cols[0]
    if "last_ratio" in info:
        return info["last_ratio"], p.n - 2
    return None, None


def low_end_rules(p: Plan) -> list[dict]:
    """The columns next above the lowest frequency on the shared ladder, the
    widening of the last steps and the rise of the cross section towards the
    threshold."""
    G, k, info, n = GETTER, p.key[0], p.info, p.n
    out = []
    if p.heights:
        heights = p.heights if not 43 <= k <= 46 else p.heights[:1]
        out.append({"kind": "heights", "get": G, "at": f"[{k}]", "cols": [n - 2 - i for i in range(len(heights))],
                    "heights": heights, "tol": RUNG_TOLERANCE.get(_part(k), P.RUNG_TOLERANCE_40_89)})
    if "growing" in info:
        out.append({"kind": "widening", "get": G, "at": _at(k, "0, :"), "count": info["growing"]})
    first, last = _rising(p)
    orders = [[first - 1, first, "descending"], [first, last, "strictly_ascending"]]
    if last < n - 1:
        orders.append([last, n - 1, "strictly_descending"])
    if "rising" in info or "rising_from" in info:
        out.append({"kind": "order", "get": G, "at": _at(k, "1, :"), "orders": orders})
    if k == 39:
        # Each of the last steps above 1 %: at least the shortest such run.
        wide = P.WIDE_LAST_STEPS_27_40[0]
        out.append({"kind": "count", "get": G, "at": _at(k, f"0, {-wide - 1}:"), "take": "ratios", "op": "<",
                    "than": 1.0 / M.WIDE_STEP_27_40, "count": wide})
    return out


def value_rules(p: Plan) -> list[dict]:
    """Where the largest and the smallest cross section stand, and the
    highest peaks."""
    G, k, info = GETTER, p.key[0], p.info
    out = []
    top = max(p.sigma, key=p.sigma.get)
    if "largest" in info or "largest_column" in info or any(s > 1e-16 for s in p.sigma.values()):
        out.append({"kind": "range", "get": G, "at": _at(k, "1, :"), "max": p.sigma[top], "max_at": [[top]]})
    low = P.SMALLEST_NOT_FIRST.get(k)
    small = [low[1]] if low else [0]
    out.append({"kind": "range", "get": G, "at": _at(k, "1, :"), "min": p.sigma[small[0]], "min_at": [small]})
    peaks = sorted(p.fixed[c] for c in p.resonant if c in p.fixed and _is_top(p, c)) + [nu for nu, _ in p.floating]
    if len(peaks) == 3:
        out.append({"kind": "highest_peaks", "get": G, "at": f"[{k}]", "sig": NU,
                    "values": sorted(peaks, reverse=True)})
    return out


def _is_top(p: Plan, c: int) -> bool:
    """Whether the printed resonance column c tops one of the table's printed peaks."""
    return (p.sigma.get(c, 0.0) > 1e-16 and c in p.fixed
            and all(p.sigma.get(c + d, 0.0) < p.sigma[c] for d in (-1, 1)))


def _threshold_percent() -> dict[int, tuple[float, int]]:
    """{entry: (per cent above the threshold, its decimals)} as printed."""
    out = {}
    for g in ("40-42", "48-54", "55-62", "63-71", "72-75", "76-84", "85-89"):
        t = next(t for t in P.ROWS[g] if t[0].startswith("Threshold"))
        for row in t[2:]:
            cell = row[-1].split()[0]
            if int(row[0]) in ENTRIES:
                out[int(row[0])] = (float(cell), len(cell.split(".")[1]) if "." in cell else 0)
    for k, v in P.ABOVE_THRESHOLD_43_62.items():
        cell = repr(v)
        out.setdefault(k, (v, len(cell.split(".")[1])))
    return out


def threshold_rules() -> list[dict]:
    """The lowest frequency of each entry against its level's threshold: the
    distance printed for it, and the window every table of these entries
    keeps."""
    out = []
    lo, hi = P.ABOVE_THRESHOLD_PERCENT_40_89
    for k, (pct, d) in sorted(_threshold_percent().items()):
        thr, half = L.threshold(k), 0.5 * 10.0 ** -d
        out.append({"kind": "range", "get": GETTER, "at": _at(k, "0, -1"),
                    "min": thr * (1 + (pct - half) / 100), "max": thr * (1 + (pct + half) / 100)})
        if k not in P.BELOW_THRESHOLD_PERCENT:
            out.append({"kind": "range", "get": GETTER, "at": _at(k, "0, -1"),
                        "min": thr * (1 + lo / 100), "max": thr * (1 + hi / 100)})
    return out
