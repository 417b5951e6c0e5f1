"""C I photoionization cross sections: the tables of entries 39 to 86.

Builds the tables of these entries and states their rules; the record
`sources/c_i/sigma_vs_nu_K.py` gathers them with the other families into the getter.

Printed and kept bit for bit (tables/sources/c_i/printed/sigma_vs_nu_K.py and
tables/sources/c_i/printed/sigma_mid.py): N, the first and the last column, the
end of the geometric run and the columns after it, the first column of the
fine mesh, the tops of the stated peaks with the values beside them, the
dips, the closest neighbours and the widest steps, and the low-frequency
columns on the shared ladder of distances above the lowest frequency.

Modelled, one table per distinct term table (the levels of one term hold
copies of it): the frequencies and cross sections are the row model of
`sources/c_i/sigma/mid_model.py`, which fills what each plan leaves free.
Each table is drawn from its own seeded stream and accepted when every rule
that judges it alone holds (`constraints`); entries 50, 51, 59, 61, 63 and
86 stay empty.
"""
from __future__ import annotations

import functools
import re

from tables import checks, rng, shapes
from tables.sources.c_i.printed import sigma_mid as M
from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.c_i.sigma import layout as L
from tables.sources.c_i.sigma import mid_model as model
from tables.sources.c_i import ion as c_i

ENTRIES: tuple[int, ...] = tuple(range(39, 87))
GETTER = f"{c_i.GET}.sigma_vs_nu_K"
NAME = "c_i.sigma_vs_nu_K.mid"

NU, SIGMA = P.FREQUENCY_DIGITS, P.SIGMA_DIGITS
CATALOGUE = {tuple(row[0]): row for row in P.CATALOGUE if set(row[0]) <= set(ENTRIES)}
KEYS = sorted(CATALOGUE)
# The groups of the printed description and the entries each describes
# (entry 39 with entries 40 to 42), and what single groups state for their
# tables: the bound of the spread of sigma nu^3 over the head where it is
# not the shared one, the share of coarse steps in the fine mesh (down to a
# frequency), the window of the smallest ratio of neighbours.
GROUPS = {"40-42": range(39, 43), "43-47": range(43, 48), "48-54": range(48, 55), "55-62": range(55, 63),
          "63-71": range(63, 72), "72-75": range(72, 76), "76-84": range(76, 85), "85-89": range(85, 90)}
HEAD_SPREAD = {"43-47": M.HEAD_SIGMA_NU3_SPREAD_43_47}
COARSE_SHARES = {"43-47": M.COARSE_SHARE_43_47}
SMALLEST_RATIOS = {"48-54": M.SMALLEST_RATIO_48_54}
# The tables that print only their widest step among the low-end columns,
# and the rungs below it chosen so that both its frequencies stand on the
# ladder; the factors of the two columns over the one before the last of a
# table off the ladder.
WIDEST_ON_LADDER = {(43, 44, 45): (1, 2, 3, 4, 5, 6, 8), (46,): (1, 2, 3)}
OFF_LADDER_FACTORS = (1.05, 1.12)
# One-column dips printed as the smallest value of a table: (frequency,
# cross sections beside it).
DIPS = {42: (M.DIP_FREQUENCY_42, M.DIP_BESIDE_42)}
# Entries also described with the tables of entries 27 to 40, whose rules
# their tables meet.
WITH_HEAD_ROWS = {int(r[0]) for r in P.ROWS["27-40"][0][2:]}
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
        self.group = _part(key[0])        # the printed group that describes the table
        self.spread_max = HEAD_SPREAD.get(self.group, P.HEAD_SIGMA_NU3_SPREAD_40_89)
        self.coarse_share = COARSE_SHARES.get(self.group)        # (down to frequency, share)
        self.smallest_ratio = SMALLEST_RATIOS.get(self.group)    # (lo, hi)
        self.frequency_at = _by_entry(P.FREQUENCY_AT_40_84, key) or {}  # printed alone
        self.with_head_rows = bool(WITH_HEAD_ROWS & set(key))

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

    def pin_beside(self, col, beside):
        """The printed cross sections on either side of column col."""
        self.pin(col - 1, None, beside[0], resonant=True)
        self.pin(col + 1, None, beside[1], resonant=True)

    def fine_mesh(self, col, nu, s=None):
        """The first column of the fine mesh, at its printed frequency."""
        self.fine = int(col)
        self.pin(col, nu, s)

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
        p.fine_mesh(*_nums(fine)[::-1])
    for label, run, end, nxt, fine in _rows("43-47", "Frequency grid."):
        p = plans[_label_key(label)]
        p.head(_nums(run)[1], _nums(end)[0])
        p.pin(p.a + 1, _nums(nxt)[0])
        if "coarse_column" in p.info:
            p.pin(p.a + 2, p.info["coarse_column"])
        p.fine_mesh(*_nums(fine)[::-1])
    for g in ("48-54", "55-62"):
        for label, c77, c78, _ in _rows(g, "High-frequency head."):
            p = plans[_label_key(label)]
            p.head(77, *_nums(c77)[:2])
            p.fine_mesh(78, *_nums(c78)[:2])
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
        p.fine_mesh(*_nums(fine)[::-1])
    for label, run, last, after, fine in _rows("72-75", "Head."):
        p = plans[_label_key(label)]
        p.head(_nums(run)[1], *_nums(last)[:2])
        if after != "none":
            col, nu, s = _nums(after.split("(")[0])[:3]
            p.pin(int(col), nu, s)
        p.fine_mesh(*_nums(fine))
    for (label, run, last, nxt), key in zip(_rows("76-84", "Head."), [k for k in KEYS if plans[k].group == "76-84"]):
        p = plans[key]
        p.head(_nums(run)[1], *_nums(last)[:2])
        nu, s, col = _nums(nxt)
        p.fine_mesh(col, nu, s)
    for p in plans.values():
        if "column_77" in p.info:   # a head printed only in the table's particulars
            p.head(77, p.info["column_77"])
            p.fine_mesh(78, p.info["column_78"])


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
    for p in plans.values():
        _features(p)
    for p in plans.values():
        # The largest value stands at its printed column and frequency.
        s, nu = p.largest
        col = next(c for c in p.resonant if p.sigma.get(c) == s)
        p.pin(col, nu, s)
    for p in plans.values():
        # The columns printed with the tables of entries 27 to 40.
        for col, (nu, s) in (_by_entry(P.COLUMNS_27_40, p.key) or {}).items():
            p.pin(col, nu, s)
        for col, s in (_by_entry(P.SIGMA_AT_27_40, p.key) or {}).items():
            p.pin(col, None, s, resonant=True)
        for col, nu in (_by_entry(P.FREQUENCY_AT_27_40, p.key) or {}).items():
            p.pin(col, nu)


def _features(p: Plan):
    """The printed resonance features of one table (peaks, dips, the values
    beside them, a band's columns) and its other particular columns."""
    info = p.info
    if "largest" in info:
        s, nu, col = info["largest"]
        p.pin(col, nu, s, resonant=True)
        if "beside" in info:
            p.pin_beside(col, info["beside"])
    elif "beside" in info:
        p.pin_beside(max((c for c in p.resonant), key=lambda c: p.sigma.get(c, 0.0)), info["beside"])
    if "largest_column" in info and info["largest_column"] not in p.resonant:
        raise ValueError(f"{p.key}: largest column {info['largest_column']} is no printed peak")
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
        p.pin_beside(col, beside)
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
    if "widest" in info and info["widest"][1] is not None and "widest_frequencies" in info:
        for col, nu in zip(info["widest"][1], info["widest_frequencies"]):
            p.pin(col, nu)
    elif "last_ratio" in info and "widest_frequencies" in info:
        # the widest step is the last one: its frequencies are the last two columns
        for col, nu in zip((-2, -1), info["widest_frequencies"]):
            p.pin(col, nu)
    if "third_peak" in info:
        s, nu = info["third_peak"]
        p.floating.append((nu, s))
    if "beside_2_28e15" in info:
        p.pin_beside(next(c for c in p.resonant if 2.2e15 < p.fixed.get(c, 0) < 2.35e15), info["beside_2_28e15"])
    for col, nu in p.frequency_at.items():
        p.pin(col, nu)
    for k in set(DIPS) & set(p.key):
        (nu, beside), (s, col) = DIPS[k], P.SMALLEST_NOT_FIRST[k]
        p.pin(col, nu, s, resonant=True)
        p.pin_beside(col, beside)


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
    for key, rungs in WIDEST_ON_LADDER.items():
        p = plans[key]
        hi, lo = p.info["widest_frequencies"]
        p.rung_columns(list(rungs), [lo - p.nu_last, hi - p.nu_last])
    # A table off the ladder: its last step falls below the threshold.
    for k in P.NO_LADDER:
        p = plans[key_of(k)]
        hi, lo = p.info["widest_frequencies"]
        before = p.info["before_last"]
        p.low = [before] + [shapes.round_sig(before * f, NU) for f in OFF_LADDER_FACTORS] + [lo, hi]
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


@functools.cache
def distinct_tables() -> dict[tuple[int, ...], tuple[tuple[float, ...], tuple[float, ...]]]:
    """Row 0 and row 1 of every distinct table, by the entries that hold it."""
    rules = constraints()
    out = {}
    for key, p in plans().items():
        mine = [c for c in rules if _selects(c, key)]
        r = rng.stream(f"{NAME}{list(key)}")
        nu, row = pi.draw(f"{NAME}{list(key)}", lambda: _draw(p, r), mine, GETTER, key, TRIES)
        out[key] = (tuple(nu), tuple(row))
    return out


def _draw(p: Plan, r) -> tuple[list[float], list[float]]:
    """One candidate table of plan p from the stream r."""
    nu, extra = model.frequencies(p, r)
    nu = model.avoiding(nu, p, NAME)
    return nu, model.cross_sections(p, nu, extra, r)


TRIES = 20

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
    if not p.with_head_rows:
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
    if p.coarse_share:
        lo, share = p.coarse_share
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
    if "before_last_above_threshold" in info:
        pct = info["before_last_above_threshold"]
        thr = L.threshold(k)
        out.append({"kind": "equal", "get": G, "at": _at(k, "0, -2"), "value": info["before_last"]})
        out.append({"kind": "range", "get": G, "at": _at(k, "0, -2"), "min": thr * (1 + (pct - 0.05) / 100),
                    "max": thr * (1 + (pct + 0.05) / 100)})
    if p.with_head_rows:
        out += _head_row_rules(p)
    return out


def _head_row_rules(p: Plan) -> list[dict]:
    """The rules that the rows of entries 27 to 40 state for the entries of
    this table they describe: the sparse end and the rise before the
    threshold, no second value reaching the largest's order, and the last
    column's height above each entry's threshold."""
    G, k = GETTER, p.key[0]
    described = sorted(WITH_HEAD_ROWS & set(p.key))
    out = []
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
             "max": L.threshold(e) + hi / P.H} for e in described]
    lo, hi = P.ABOVE_THRESHOLD_PERCENT_27_40
    out += [{"kind": "range", "get": G, "at": _at(e, "0, -1"), "min": L.threshold(e) * (1 + lo / 100),
             "max": L.threshold(e) * (1 + hi / 100)} for e in described]
    return out


def _part(k: int) -> str:
    """The group of printed rows that describes entry k."""
    return next(g for g, entries in GROUPS.items() if k in entries)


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
              "max": p.spread_max}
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
    elif p.smallest_ratio:
        lo, hi = p.smallest_ratio
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "fine": [lo - 5e-8, 0]})
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"), "fine": [hi + 5e-8, 1]})
    widest, where = _widest_printed(p)
    if widest is not None:
        out.append({"kind": "step_ratios", "get": G, "at": _at(k, "0, ::-1"),
                    "widest": [widest, checks.written_digits(widest)]})
        out.append({"kind": "neighbour_ratio", "get": G, "at": _at(k, "0, :"), "where": where})
    return out


def _closest_printed(p: Plan) -> tuple[float, float] | None:
    """The printed closest neighbours of the table (two adjacent columns)."""
    cols = p.frequency_at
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
        heights = p.heights if p.key not in WIDEST_ON_LADDER else p.heights[:1]
        out.append({"kind": "heights", "get": G, "at": f"[{k}]", "cols": [n - 2 - i for i in range(len(heights))],
                    "heights": heights, "tol": RUNG_TOLERANCE.get(p.group, P.RUNG_TOLERANCE_40_89)})
    if "growing" in info:
        out.append({"kind": "widening", "get": G, "at": _at(k, "0, :"), "count": info["growing"]})
    first, last = model.rising(p)
    orders = [[first - 1, first, "descending"], [first, last, "strictly_ascending"]]
    if last < n - 1:
        orders.append([last, n - 1, "strictly_descending"])
    if "rising" in info or "rising_from" in info:
        out.append({"kind": "order", "get": G, "at": _at(k, "1, :"), "orders": orders})
    if p.with_head_rows:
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
