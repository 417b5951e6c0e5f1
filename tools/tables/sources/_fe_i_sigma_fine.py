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
  towards high frequencies (the number in the upper third of the range where
  stated). The offset lies where every printed frequency is hit exactly; the
  unit counts between printed columns follow from their frequencies.
- Row 1, the cross section: a threshold background (a slowly wandering
  level in log, scattered by a few per cent from column to column) with the
  many narrow autoionizing resonances of Fe I on it, one or two columns wide.
  As many resonances stand at least ten times above the median of the 41
  columns around them as each table's count says, the largest value among
  them; the printed columns are kept as printed, the smallest value at its
  column. The level sets the table's median inside its range. Six digits.
"""
from __future__ import annotations

import functools
import math
import re
from decimal import ROUND_HALF_EVEN, Decimal

import numpy as np

from tables import rng
from tables.checks_coarse_grid import median_peaks
from tables.printed import fe_i_sigma_columns as C
from tables.printed import fe_i_sigma_grid as G
from tables.printed import fe_i_sigma_steps as S
from tables.printed.fe_i_sigma_tables import SECTIONS
from tables.sources import fe_i

ENTRIES: tuple[int, ...] = tuple(G.FINE)
GETTER = f"{fe_i.GET}.sigma_vs_nu_K"
UNIT = Decimal("3.2897764e11")
BASE = 5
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


@functools.cache
def printed() -> dict:
    """Entry -> {"col": {column: (frequency or None, cross section or None)},
    "free": [(frequency, cross section)] printed without a column}."""
    out = {k: {"col": {}, "free": set()} for k in ENTRIES}

    def put(k, c, nu, s):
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

    for k, e in catalogue().items():
        put(k, 0, e["first"], e["s_first"])
        put(k, e["n"] - 1, e["last"], e["s_last"])
        for c, nu in e["pins"].items():
            put(k, c, nu, None)
        put(k, None, e["largest_nu"], e["largest"])
        put(k, None, e["smallest_nu"], e["smallest"])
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
    for _, k, c, nu, s in C.COLUMNS:
        put(k, c, nu, s)
    for _, k, c, s in C.COLUMN_SIGMAS:
        put(k, c, None, s)
    for _, k, c, nu in C.COLUMN_FREQUENCIES:
        put(k, c, nu, None)
    for (k, c), nu in G.FREQUENCIES_11_21.items():
        put(k, c, nu, None)
    for k, p in out.items():
        known = {nu for nu, _ in p["col"].values()}
        free = []
        for nu, s in sorted(x for x in p["free"] if x[0] not in known):
            # a cross section printed at its column and again with its frequency
            same = [c for c, (f, g) in p["col"].items() if f is None and g == s]
            if len(same) == 1:
                p["col"][same[0]] = (nu, s)
            else:
                free.append((nu, s))
        p["free"] = free
    return out


# --------------------------------------------------------------------------
# Row 0

def _units(nu: float, first: float) -> int:
    return int(((Decimal(repr(nu)) - Decimal(repr(first))) / UNIT).to_integral_value())


def offset(k: int, pins: dict) -> Decimal:
    """The offset a in the middle of the interval where r6(a + n u) hits
    every printed frequency ({unit count: frequency})."""
    lo, hi = Decimal("-Infinity"), Decimal("Infinity")
    for n, nu in pins.items():
        d, h = Decimal(repr(nu)), _half(nu)
        lo, hi = max(lo, d - h - n * UNIT), min(hi, d + h - n * UNIT)
    if not lo < hi:
        raise ValueError(f"entry {k}: no offset hits every printed frequency")
    return ((lo + hi) / 2).quantize(Decimal(1000))


def _place(r, free: list[int], m: int, n_cols: int) -> list[int]:
    """m of the free step columns, denser towards the end of the table."""
    keyed = sorted(free, key=lambda j: -r.random() ** (1.0 / (1.0 + 3.0 * (j / n_cols) ** 2)))
    return keyed[:m]


def _segments_fill(r, k, e, cols, ns, fixed, forced, n_cols):
    """Step sizes of every column: the fixed ones, and in each stretch
    between printed columns the wider steps its unit count asks for."""
    pool = dict(e["sizes"])
    for u in fixed.values():
        pool[u] -= 1
    if any(v < 0 for v in pool.values()):
        raise ValueError(f"entry {k}: more fixed wider steps than counted")
    lock = e.get("first_wider", 0)
    segs = []
    for (c1, n1), (c2, n2) in zip(zip(cols, ns), zip(cols[1:], ns[1:])):
        free = [j for j in range(c1, c2) if j not in fixed and j >= lock]
        extra = n2 - n1 - BASE * (c2 - c1) - sum(fixed.get(j, BASE) - BASE for j in range(c1, c2))
        if extra < 0:
            raise ValueError(f"entry {k}: columns {c1}-{c2} too close for their frequencies")
        segs.append({"c": (c1, c2), "free": free, "extra": extra, "steps": []})
    # The steps of 8 units and more without a place go to stretches with room,
    # the higher the more likely.
    big = sorted((u for u, m in pool.items() if u >= 8 for _ in range(m)), reverse=True)
    for _ in range(200):
        for s in segs:
            s["steps"] = []
        ok = True
        for u in big:
            room = [s for s in segs if s["extra"] - sum(x - BASE for x in s["steps"]) >= u - BASE]
            if not room:
                ok = False
                break
            w = [1.0 + (s["c"][0] / n_cols) ** 2 * 4 for s in room]
            room[_choice(r, w)]["steps"].append(u)
        if not ok:
            continue
        six, seven = pool.get(6, 0), pool.get(7, 0)
        for s in segs:
            rest = s["extra"] - sum(x - BASE for x in s["steps"])
            s["six"], s["seven"] = rest % 2, rest // 2
        have6 = sum(s["six"] for s in segs)
        if have6 > six or (six - have6) % 2:
            continue
        while have6 < six:
            room = [s for s in segs if s["seven"] > 0]
            if not room:
                break
            s = room[_choice(r, [s["seven"] for s in room])]
            s["seven"] -= 1
            s["six"] += 2
            have6 += 2
        if have6 != six or sum(s["seven"] for s in segs) != seven:
            continue
        if all(len(s["steps"]) + s["six"] + s["seven"] <= len(s["free"]) for s in segs):
            break
    else:
        raise ValueError(f"entry {k}: the wider steps do not fit the printed columns")
    sizes = [BASE] * (n_cols - 1)
    for j, u in fixed.items():
        sizes[j] = u
    for s in segs:
        kinds = s["steps"] + [6] * s["six"] + [7] * s["seven"]
        r.shuffle(kinds)
        must = [j for j in forced if s["c"][0] <= j < s["c"][1] and j in s["free"]]
        rest = [j for j in s["free"] if j not in must]
        where = must + _place(r, rest, len(kinds) - len(must), n_cols)
        for j, u in zip(sorted(where), kinds):
            sizes[j] = u
    return sizes


def _choice(r, w) -> int:
    x = r.random() * sum(w)
    for i, v in enumerate(w):
        x -= v
        if x <= 0:
            return i
    return len(w) - 1


def _upper_third(sizes, nus) -> int:
    cut = nus[0] + 2.0 * (nus[-1] - nus[0]) / 3.0
    return sum(1 for j, u in enumerate(sizes) if u > BASE and nus[j] >= cut)


def _tune_upper(r, k, e, sizes, cols, fixed, forced):
    """Move wider steps between the thirds, within the stretches between
    printed columns, until the upper third holds the stated number."""
    want = e.get("upper_third")
    if want is None:
        return sizes
    lock = e.get("first_wider", 0)
    still = set(fixed) | set(forced)
    u = float(UNIT)
    cum = np.concatenate([[0], np.cumsum(sizes)])
    cut = 2.0 * cum[-1] / 3.0
    bounds = [(c1, c2) for c1, c2 in zip(cols, cols[1:])]
    got = sum(1 for j, x in enumerate(sizes) if x > BASE and cum[j] >= cut)
    for _ in range(2000):
        if got == want:
            return sizes
        up = got > want
        spans = []
        for c1, c2 in bounds:
            span = [q for q in range(max(c1, lock), c2) if q not in still]
            src = [q for q in span if sizes[q] > BASE and (cum[q] >= cut) == up]
            dst = [q for q in span if sizes[q] == BASE and (cum[q] >= cut) != up]
            if src and dst:
                spans.append((src, dst))
        if not spans:
            break
        src, dst = spans[r.randrange(len(spans))]
        i, j = r.choice(src), r.choice(dst)
        sizes[i], sizes[j] = sizes[j], sizes[i]
        cum = np.concatenate([[0], np.cumsum(sizes)])
        got = sum(1 for q, x in enumerate(sizes) if x > BASE and cum[q] >= cut)
    raise ValueError(f"entry {k}: no placing gives {want} wider steps in the upper third")


def _pin_free(k, sizes, n, cols, lock, still):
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
        # d > 0: move wider steps from after the column to base steps before it
        src = range(c_try, hi) if d > 0 else range(max(lo, lock), c_try)
        dst = [j for j in (range(max(lo, lock), c_try) if d > 0 else range(c_try, hi))
               if trial[j] == BASE and j not in still]
        need = abs(int(d))
        for j in sorted(src, key=lambda j: abs(j - c_try)):
            if need == 0 or not dst:
                break
            x = trial[j] - BASE
            if j in still or x <= 0 or x > need:
                continue
            q = dst.pop(len(dst) // 2)
            trial[q], trial[j] = trial[j], BASE
            need -= x
        if need == 0:
            sizes[:] = trial
            return c_try
    raise ValueError(f"entry {k}: no column for unit count {n}")


def fixed_steps(k: int) -> dict[int, int]:
    """Steps of a stated size after stated columns: {column: units}."""
    e = catalogue()[k]
    out = dict(e["at"])
    if k in G.ENDS_ON_WIDER:
        out[e["n"] - 2] = G.ENDS_ON_WIDER[k]
    return out


def row0(k: int) -> tuple[list[float], Decimal, list[int]]:
    """Row 0 of entry k, its offset and its step sizes in units."""
    e, p = catalogue()[k], printed()[k]
    r = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.grid")
    first, n_cols = e["first"], e["n"]
    col_nu = {c: nu for c, (nu, _) in p["col"].items() if nu is not None}
    cols = sorted(col_nu)
    ns = {c: _units(col_nu[c], first) for c in cols}
    fixed = fixed_steps(k)
    forced = [] if e.get("first_wider", 0) in fixed or "first_wider" not in e else [e["first_wider"]]
    lock = e.get("first_wider", 0)
    sizes = _segments_fill(r, k, e, cols, [ns[c] for c in cols], fixed, forced, n_cols)
    sizes = _tune_upper(r, k, e, sizes, cols, fixed, forced)
    # Printed frequencies without a column: the column their unit count reaches.
    for nu, _ in p["free"]:
        n = _units(nu, first)
        c = _pin_free(k, sizes, n, cols, lock, set(fixed) | set(forced))
        col_nu[c], ns[c] = nu, n
        cols = sorted(col_nu)
    sizes = _tune_upper(r, k, e, sizes, cols, fixed, forced)
    a = offset(k, {ns[c]: col_nu[c] for c in cols})
    n = np.concatenate([[0], np.cumsum(sizes)])
    nus = [r6(a + int(x) * UNIT) for x in n]
    bad = [c for c in cols if nus[c] != col_nu[c]]
    if bad:
        raise ValueError(f"entry {k}: printed frequencies missed at {bad}")
    return nus, a, sizes


# --------------------------------------------------------------------------
# Row 1

def _level_walk(r, n_cols: int) -> np.ndarray:
    """A slowly wandering level in log (a few broad undulations)."""
    x = np.arange(n_cols) / n_cols
    y = np.zeros(n_cols)
    for m in range(1, 6):
        y += r.gauss(0.0, 0.25 / m) * np.sin(2 * math.pi * (m * x + r.random()))
    return y


# The terms 11 to 21 name none: their lowest and highest median go to
# these two.
UNNAMED_MEDIANS = (14, 17)


def median_target(k: int) -> tuple[float | None, int, float, float]:
    """(value or None, its digits, lowest, highest) of the median of row 1."""
    start = _range_of(k)
    (lo, k_lo), (hi, k_hi) = G.RANGE_MEDIANS[start]
    if start == 11:
        k_lo, k_hi = UNNAMED_MEDIANS
    own = S.MEDIANS.get(k, {}).get("all")
    bounds = (lo - 0.5e-2 * 10 ** math.floor(math.log10(lo)), hi + 0.5e-2 * 10 ** math.floor(math.log10(hi)))
    if own is not None:
        return own, sig(own), *bounds
    if k in (k_lo, k_hi):
        return (lo if k == k_lo else hi), 3, *bounds
    return None, 3, *bounds


def sig(x: float) -> int:
    return len(repr(x).split("e")[0].replace(".", "").strip("0"))


def _range_of(k: int) -> int:
    return next(s for s, v in G.RANGES.items() if s in G.RANGE_MEDIANS and
                (k in v["terms"] if len(v["terms"]) > 2 else v["terms"][0] <= k <= v["terms"][1]))


def sig6(a) -> np.ndarray:
    """Values rounded to six significant digits."""
    return np.array([float(f"{x:.5e}") for x in np.asarray(a, dtype=float)])


def _sig(x: float, digits: int) -> float:
    return float(f"{x:.{digits - 1}e}")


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
    e, p = catalogue()[k], printed()[k]
    r = rng.stream(f"fe_i.sigma_vs_nu_K.fine.{k}.sigma")
    n_cols = e["n"]
    where = {nu: j for j, nu in enumerate(nus)}
    pins = {c: s for c, (_, s) in p["col"].items() if s is not None}
    for nu, s in p["free"]:
        pins[where[nu]] = s
    c_max, c_min = where[e["largest_nu"]], where[e["smallest_nu"]]
    target, digits, lo, hi = median_target(k)
    if target is None:
        target = math.exp(r.uniform(math.log(lo) + 0.1, math.log(hi) - 0.1))
    level = target
    noise = np.array([r.gauss(0.0, 0.12) for _ in range(n_cols)])
    base = level * np.exp(_level_walk(r, n_cols) + noise)
    base = np.clip(base, e["smallest"] * 1.5, e["largest"] / 50.0)
    near = set()
    for c in pins:
        near.update(range(c - 2, c + 3))
    spots = [j for j in range(2, n_cols - 2) if j not in near]
    r.shuffle(spots)
    factors = {}
    above = np.nextafter(e["smallest"], 1.0)

    def build():
        s = base.copy()
        for j, f in factors.items():
            s[j] = base[j] * f
        s = sig6(s)
        s[s <= e["smallest"]] = sig6([e["smallest"] * 1.000011])[0]
        for c, v in pins.items():
            s[c] = v
        return s

    want = e["peaks"]
    for _ in range(200):
        s = build()
        got = median_peaks(s)
        m = float(np.median(s))
        if len(got) == want and _sig(m, digits) != _sig(target, digits):
            if digits > 3 and abs(m / target - 1) < 2e-3:
                s = _set_median(s, target, set(pins))
                if s is not None and len(median_peaks(s)) == want:
                    break
            base *= target / m
            continue
        if len(got) == want:
            break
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
    else:
        raise ValueError(f"entry {k}: no peak count {want}")
    if int(np.argmax(s)) != c_max or int(np.argmin(s)) != c_min or (s == s[c_min]).sum() != 1:
        raise ValueError(f"entry {k}: extremes off their columns")
    assert above > 0
    return [float(x) for x in s]


# --------------------------------------------------------------------------

@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) for every filled entry of ENTRIES (each member of a shared table)."""
    out = {}
    for k in ENTRIES:
        nus, _, _ = row0(k)
        out[k] = (tuple(nus), tuple(row1(k, nus)))
    return out


def median_rule(k: int) -> dict:
    value, digits, lo, hi = median_target(k)
    out = {"kind": "median", "get": GETTER, "at": f"[{k}], 1, :", "min": lo, "max": hi}
    return out if value is None else {**out, "value": value, "sig": digits}


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    out = []
    cat = catalogue()
    for k in ENTRIES:
        e, p = cat[k], printed()[k]
        t = f"[{k}]"
        nu_cols = sorted(c for c, (nu, _) in p["col"].items() if nu is not None)
        s_cols = sorted(c for c, (_, s) in p["col"].items() if s is not None)
        steps = {"kind": "unit_steps", "get": GETTER, "at": f"{t}, 0, :", "unit": float(UNIT),
                 "tolerance": G.FINE_TOLERANCE, "counts": {BASE: e["n"] - 1 - e["wider"], **e["sizes"]},
                 "after": {u: sorted(c for c, x in fixed_steps(k).items() if x == u)
                           for u in sorted(set(fixed_steps(k).values()))}}
        if "first_wider" in e:
            steps["first_wider"] = e["first_wider"]
        if "upper_third" in e:
            steps["upper_third"] = e["upper_third"]
        out += [
            {"kind": "shape", "get": GETTER, "at": t, "value": [2, e["n"]]},
            {"kind": "order", "get": GETTER, "at": f"{t}, 0, :", "value": "strictly_ascending"},
            {"kind": "sig_digits", "get": GETTER, "at": t, "max": DIGITS},
            {"kind": "equal", "get": GETTER, "at": f"{t}, 0, {nu_cols}", "value": [p["col"][c][0] for c in nu_cols]},
            {"kind": "equal", "get": GETTER, "at": f"{t}, 1, {s_cols}", "value": [p["col"][c][1] for c in s_cols]},
            {"kind": "range", "get": GETTER, "at": f"{t}, 1, :", "min": e["smallest"], "max": e["largest"]},
            steps,
            {"kind": "at_frequency", "get": GETTER, "at": t, "points": [list(x) for x in p["free"]]},
            {"kind": "median_peaks", "get": GETTER, "at": f"{t}, 1, :", "count": e["peaks"], "largest": True},
            median_rule(k),
        ]
    return out
