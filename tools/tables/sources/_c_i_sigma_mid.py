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
- Frequencies. The head runs on the grid nu_j = nu_a e^(0.02 (a - j)) up
  from the run's last column a, rounded to six digits from the exact factor
  (`layout.tail`). Below the run the fine mesh fills every stretch between
  two fixed columns: most steps are fine (a share of them exactly at the
  table's median ratio, a share below and a share above it), the rest of the
  stretch's span goes to a few coarse steps, heavier towards low frequency,
  and a zone of coarse steps (each above 1 %) leads into the low-frequency
  ladder. The low end stands at the ladder distances above the lowest
  frequency (the shared rungs D (1 - (1 + m eps)^-2), `layout.mesh_height`,
  at their printed values where printed).
- Cross sections. The head follows the Kramers law sigma_a (nu_a / nu)^3 on
  the stored frequencies. Below it a smooth background runs log-log through
  the printed background columns (head end, fine-mesh start, low-end
  columns, the last column), with a slow random modulation of a few per cent
  and small random resonances (at most a few times the background);
  the stated resonances stand at their printed columns as narrow
  Lorentz-like features over a few columns, their tops and neighbours as
  printed. Near threshold the background rises without noise to the last
  column. Cross sections are rounded to three digits.
Entries 50, 51, 59, 61, 63 and 86 stay empty.
"""
from __future__ import annotations

import functools
import math
import re

import numpy as np

from tables import rng, shapes
from tables.printed import c_i_sigma_mid as M
from tables.printed import c_i_sigma_vs_nu_K as P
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
        for col, (nu, s) in info.get("band_2_28e15", {}).items():
            p.pin(col, nu, s, resonant=True)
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
            p.pin(col, None, s, resonant=True)
            p.pin(col - 1, None, M.DIP_BESIDE_42[0], resonant=True)
            p.pin(col + 1, None, M.DIP_BESIDE_42[1], resonant=True)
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
COARSE_CAP = 0.075    # largest log step of a coarse step inside the fine mesh
FINE_ROLES = (0.38, 0.34, 0.28)   # shares of fine steps below, at and above the median
DEFAULT_MEDIAN = 1.00033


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


def _fine_steps(n: int, span: float, m: float, r) -> tuple[list[float], list[str]]:
    """n log steps adding up to `span`: fine ones around the median step m
    (a share exactly at it), the rest of the span in a few coarse ones."""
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
    while True:
        coarse = min(coarse, n - 1)
        idx = r.sample(range(n - 1), coarse)
        rest = span - sum(s for i, s in enumerate(steps) if i not in idx)
        w = [r.lognormvariate(0.0, 0.7) for _ in idx]
        big = [rest * x / sum(w) for x in w]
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
    q = p.run[0] / p.nu_first
    return [p.fixed.get(c, shapes.round_sig(p.nu_first * q ** (c / p.a), NU)) for c in range(p.a + 1)]


def head_cross_sections(p: Plan, nu: list[float], s_a: float) -> list[float]:
    """Row 1 over the run: the Kramers law s_a (nu_a / nu)^3, each value
    rounded to three digits or moved by one unit of its third digit, so that
    the spread of sigma nu^3 over the run takes its printed figure (or stays
    below its bound); printed columns as printed."""
    a = p.a
    x = np.asarray(nu)
    exact = s_a * (nu[a] / x) ** 3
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
            # Coarse steps above the low end, widening towards it, the last one
            # wider than the ladder step below it.
            # Above a widening ladder the step into it is wider (as a
            # difference) than the ladder's top step, which ends the widening.
            d = fixed[top + 1] - fixed[top + 2]
            first = math.log(1.0 + 1.03 * d / fixed[top + 1]) if _growing(p) else math.log(ZONE) * 1.6
            first = min(first, 0.8 * math.log(_widest(p, fixed)))
            zone_steps = [max(first * 0.8 ** t, math.log(ZONE) * 1.15) for t in range(tail_zone)]
            while sum(zone_steps) > 0.6 * span:
                zone_steps.pop()
            zone_steps = zone_steps[::-1]
        rest = span - sum(zone_steps)
        steps, roles = _fine_steps(k - len(zone_steps), rest, m, r)
        steps, roles = steps + zone_steps, roles + ["zone"] * len(zone_steps)
        if zone_steps:
            roles[-1] = "zone"
        row[i:j + 1] = _walk(fixed[i], fixed[j], steps, roles, m)
    row[-1] = fixed[cols[-1]]
    return row, extra


def row_low(p: Plan, fixed: dict[int, float], top: int) -> float:
    """The ratio of the highest step of the low end."""
    return fixed[top + 1] / fixed[top + 2]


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


def _rising(p: Plan) -> tuple[int, int]:
    """The columns (first, last) over which the cross section rises at every
    column towards the lowest frequency."""
    if "rising_from" in p.info:
        return p.info["rising_from"]
    count = p.info.get("rising") or (P.RISING_LAST_27_40[0] + 6 if p.key[0] == 39 else 12)
    return p.n - count, p.n - 1


def cross_sections(p: Plan, nu: list[float], extra: dict[int, float], r) -> list[float]:
    """Row 1 of the table of plan p on its frequencies nu, with the printed
    cross sections `extra` at the columns chosen for them."""
    n = p.n
    x = np.asarray(nu)
    s_a = p.run[1] or shapes.round_sig(p.s_first * (p.nu_first / p.run[0]) ** 3, SIGMA)
    head = head_cross_sections(p, nu[:p.a + 1], s_a)
    sigma = dict(p.sigma)
    sigma.update(extra)
    resonant = p.resonant | set(extra)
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
                if j in sigma or not p.a < j < n:
                    break       # a printed neighbour bounds the feature
                row[j] = max(row[j], row[j] + (top - row[j]) / (1.0 + (d / 0.5) ** 2))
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


def _below(v: float) -> float:
    """The three-digit value a little below v."""
    return shapes.round_sig(v * 0.985, SIGMA) if shapes.round_sig(v * 0.985, SIGMA) < v else v - 10.0 ** (
        math.floor(math.log10(v)) - SIGMA + 1)


def _above(v: float) -> float:
    return shapes.round_sig(v * 1.02 + 10.0 ** (math.floor(math.log10(v)) - SIGMA + 1), SIGMA)


@functools.cache
def distinct_tables() -> dict[tuple[int, ...], tuple[tuple[float, ...], tuple[float, ...]]]:
    """Row 0 and row 1 of every distinct table, by the entries that hold it."""
    out = {}
    for key, p in plans().items():
        r = rng.stream(f"{NAME}{list(key)}")
        nu, extra = frequencies(p, r)
        out[key] = (tuple(nu), tuple(cross_sections(p, nu, extra, r)))
    return out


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
        out += head_rules(p) + mesh_rules(p) + low_end_rules(p) + value_rules(p)
    out += threshold_rules()
    return out


def _part(k: int) -> str:
    """The group of printed rows that describes entry k."""
    return next(g for g in ("40-42", "43-47", "48-54", "55-62", "63-71", "72-75", "76-84", "85-89")
                if int(g[:2]) <= k <= int(g[3:]) or (k == 39 and g == "40-42"))


# The head's grid: tolerance of column c against nu0 e^(-0.02 c) as printed
# for each group (relative, or in units of the seventh digit).
HEAD_GRID = {"40-42": {"units": 10 * P.TAIL_UNITS_27_40}, "43-47": {"tol": 6e-6}, "48-54": {"tol": 6e-6},
             "55-62": {"tol": 1e-5}, "63-71": {"tol": 1e-5}, "72-75": {"tol": 7e-6}, "76-84": {"tol": 6e-6},
             "85-89": {"units": 25}}
RATIO_TOLERANCE = 1e-5   # every neighbour ratio of the head within this of e^0.02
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
         "law": "position", **HEAD_GRID[_part(k)]},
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
                    "sig": _digits(v), "min": v, "max": v})
    if "to_fine_mesh" in p.info:
        v = p.info["to_fine_mesh"]
        out.append({"kind": "step_factor", "get": G, "at": _at(k, "0, :"), "cols": [p.fine, p.fine - 1],
                    "sig": _digits(v), "min": v, "max": v})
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


def _digits(x: float) -> int:
    return len(repr(float(x)).split("e")[0].replace(".", "").lstrip("0"))


def mesh_rules(p: Plan) -> list[dict]:
    """The fine mesh: its median ratio of neighbours, its closest and its
    widest neighbours."""
    G, k, info = GETTER, p.key[0], p.info
    out = []
    if "median" in info:
        out.append({"kind": "median_ratio", "get": G, "at": _at(k, "0, :"), "first": p.fine, "sig": 6,
                    "value": info["median"]})
    if "smallest" in info:
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"),
                    "narrowest": [info["smallest"], _digits(info["smallest"])]})
    elif 48 <= k <= 54:
        lo, hi = M.SMALLEST_RATIO_48_54
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "fine": [lo - 5e-8, 0]})
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "fine": [hi + 5e-8, 1]})
    widest, where = _widest_printed(p)
    if widest is not None:
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "widest": [widest, _digits(widest)]})
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, "0, :"), "where": where})
    return out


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
                    "than": 1.0 / 1.01, "count": wide})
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
