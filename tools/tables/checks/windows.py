"""Kinds about photoionization tables with zero windows, ladder heads and
Rydberg meshes, and about the tables of a list compared with each other."""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.checks import check, count_within, longest_run


def _table(v) -> np.ndarray:
    a = np.asarray(v, dtype=float)
    if a.ndim != 2 or a.shape[0] != 2:
        raise ValueError(f"a two-row table expected, got shape {a.shape}")
    return a


@check("zero_windows")
def _zero_windows(v, c):
    """On one table: each window starting at a column of "first" is four
    columns (nu_a, s_a), (nu_a, 0), (nu_b, 0), (nu_b, s_b), nu_a > nu_b, s_a and
    s_b > 0; row 1 is zero there and nowhere else, and neighbours share a
    frequency only at the window edges and after the columns "repeats"."""
    a = _table(v)
    out = []
    zeros, pairs = set(), set(c.get("repeats", []))
    for f in c["first"]:
        nu, s = a[0, f:f + 4], a[1, f:f + 4]
        if len(nu) < 4 or not (nu[0] == nu[1] > nu[2] == nu[3]):
            out.append(f"window at {f}: frequencies {nu.tolist()}")
        if len(s) < 4 or not (s[0] > 0 and s[1] == 0 and s[2] == 0 and s[3] > 0):
            out.append(f"window at {f}: cross sections {s.tolist()}")
        zeros |= {f + 1, f + 2}
        pairs |= {f, f + 2}
    got_zeros = set(np.flatnonzero(a[1] == 0).tolist())
    if got_zeros != zeros:
        out.append(f"zeros at {sorted(got_zeros ^ zeros)[:8]} outside or missing from the windows")
    got_pairs = set(np.flatnonzero(a[0, 1:] == a[0, :-1]).tolist())
    if got_pairs != pairs:
        out.append(f"equal neighbours at {sorted(got_pairs ^ pairs)[:8]} outside or missing from the edges")
    return out


@check("distinct_tables")
def _distinct_tables(v, c):
    """On the list: no two non-empty entries hold equal tables (both rows
    alike), but the members of each group of "groups", which are equal."""
    tables = [np.asarray(t, dtype=float) for t in v]
    out = []
    grouped = {}
    for g in c.get("groups", []):
        for m in g[1:]:
            grouped[m] = g[0]
            if not np.array_equal(tables[m], tables[g[0]]):
                out.append(f"entries {g[0]} and {m} differ")
    seen = {}
    for k, t in enumerate(tables):
        if t.size == 0 or k in grouped:
            continue
        key = t.tobytes()
        if key in seen:
            out.append(f"entries {seen[key]} and {k} are equal")
        seen.setdefault(key, k)
    return out


@check("ladder_head")
def _ladder_head(v, c):
    """On one table: columns 0 to "last" fall by e^"step" within "tol" (in
    ln, neighbour to neighbour; with "from_first", each within "tol_first"
    (default "tol") of the ladder from column 0); row 1 is row 1 of column "last" times
    e^(-3 step (last - j)) to "digits" digits in every cell, and read from
    the stored frequencies, (nu_last / nu_j)^3, it differs (by one unit) in
    exactly the cells "off"."""
    a = _table(v)
    last, step, tol, digits = c["last"], c["step"], c["tol"], c.get("digits", 4)
    nu, s = a[0, :last + 1], a[1, :last + 1]
    out = []
    dev = np.abs(np.log(nu[:-1] / nu[1:]) - step)
    if dev.max() > tol:
        out.append(f"ln step off by {dev.max():.3g} at column {int(dev.argmax())}")
    if c.get("from_first"):
        d = np.abs(np.log(nu[0] / nu) - step * np.arange(last + 1))
        if d.max() > c.get("tol_first", tol):
            out.append(f"off the ladder from column 0 by {d.max():.3g} at column {int(d.argmax())}")

    series = [shapes.round_sig(s[-1] * math.exp(-3 * step * (last - j)), digits) for j in range(last + 1)]
    bad = [j for j in range(last + 1) if s[j] != series[j]]
    if bad:
        out.append(f"cells off the series at {bad[:8]}")
    law = [shapes.round_sig(s[-1] * (nu[-1] / nu[j]) ** 3, digits) for j in range(last + 1)]
    off = [j for j in range(last + 1) if law[j] != s[j]]
    unit = [j for j in off if abs(law[j] - s[j]) > 1.5 * shapes.digit_unit(s[j], digits)]
    if unit:
        out.append(f"cells more than one unit off the stored-frequency law at {unit}")
    if off != list(c.get("off", [])):
        out.append(f"cells off the stored-frequency law at {off}, not {c.get('off', [])}")
    return out


def _grid_columns(a: np.ndarray, c: dict, base: float) -> tuple[list[int], list[int]]:
    """The columns under a Rydberg grid rule and those of them off it."""
    nu = a[0]
    lam = base + c["offset"]
    with np.errstate(divide="ignore", invalid="ignore"):
        n = np.sqrt(c["rydberg"] / (lam - nu))
    under = np.flatnonzero((nu >= c.get("floor", base)) & (nu < lam) & (n < c["n_max"]))
    j = np.rint((n[under] - c["first"]) / c["step"])
    off = (np.abs(n[under] - (c["first"] + c["step"] * j)) > c["tol"]) | (j < 0) | (j > c["j_max"])
    return under.tolist(), under[off].tolist()


@check("rydberg_grid")
def _rydberg_grid(v, c):
    """Columns at or above a base frequency ("base", or per entry "bases" of
    a list; or above "floor") whose n* = ("rydberg" / (base + "offset" - nu))^(1/2) is below
    "n_max" have an n* within "tol" of "first" + "step" j, j from 0 to
    "j_max"; with "count", that many such columns (over the entries of the
    list, "members" counting an entry several times); with "points"
    ({column: j}), those columns at those grid points."""
    out = []
    if "bases" in c:
        items = [(int(k), np.asarray(v[int(k)], dtype=float), b) for k, b in c["bases"].items()]
    else:
        items = [(None, np.asarray(v, dtype=float), c["base"])]
    total = 0
    for k, a, base in items:
        under, off = _grid_columns(a, c, base)
        for col, j in (c.get("points") or {}).items():
            n = math.sqrt(c["rydberg"] / (base + c["offset"] - a[0, int(col)]))
            if abs(n - (c["first"] + c["step"] * j)) > c["tol"]:
                out.append(f"column {col} not at grid point {j}")
        total += len(under) * c.get("members", {}).get(str(k), 1)
        if off:
            out.append(f"{'' if k is None else f'entry {k}: '}columns {off[:6]} off the grid")
    out += count_within(total, c, "columns on the grid")
    return out


@check("grid_strides")
def _grid_strides(v, c):
    """On one table, the Rydberg grid of "rydberg_grid" about "base": the
    grid points j it holds from "from" (held) up to "to" follow one another
    by one of the "strides" points each."""
    a = np.asarray(v, dtype=float)
    under, off = _grid_columns(a, c, c["base"])
    on = [i for i in under if i not in set(off)]
    n = np.sqrt(c["rydberg"] / (c["base"] + c["offset"] - a[0, on]))
    js = sorted({int(j) for j in np.rint((n - c["first"]) / c["step"]) if c["from"] <= j <= c["to"]})
    if not js or js[0] != c["from"]:
        return [f"grid point {c['from']} not held"]
    bad = [(x, y) for x, y in zip(js, js[1:]) if y - x not in c["strides"]]
    return [f"grid points {bad[:4]} not {c['strides']} apart"] if bad else []


@check("base_frequency")
def _base_frequency(v, c):
    """On one table: the base frequency, the threshold column "threshold"'s
    frequency plus "above" (held by column "column" to within "slack", or
    by no column when "column" is None), times "h" lies off the energy
    "energy" by at most "within" (or, with "off", by "off"[0] to "off"[1])."""
    a = _table(v)
    nu_t = a[0, c["threshold"]]
    base = nu_t + c.get("above", 0.0)
    out = []
    col = c.get("column", c["threshold"])
    if col is None:
        if np.any(np.abs(a[0] - base) <= c["slack"]):
            out.append(f"a column holds the base frequency {base!r}")
    elif abs(a[0, col] - base) > c["slack"]:
        out.append(f"column {col} holds {a[0, col]!r}, not {base!r}")
    else:
        base = a[0, col]
    d = abs(c["h"] * base - c["energy"])
    if "off" in c:
        if not c["off"][0] <= d <= c["off"][1]:
            out.append(f"h nu_o lies {d:.5f} eV off, not {c['off']}")
    elif d > c["within"]:
        out.append(f"h nu_o lies {d:.5f} eV off, more than {c['within']}")
    return out


@check("offsets_only")
def _offsets_only(v, c):
    """On one table: the columns whose row 0 lies between "base" + "lo" and
    "base" + "hi" stand at exactly the offsets "values" above "base", each
    to within "tol"."""
    a = _table(v)
    base = c["base"]
    d = a[0] - base
    sel = d[(d >= c["lo"]) & (d <= c["hi"])]
    want = sorted(c["values"])
    got = sorted(sel.tolist())
    if len(got) != len(want) or any(abs(x - y) > c["tol"] for x, y in zip(got, want)):
        return [f"offsets {got} above the base, not {want}"]
    return []


@check("median", rowwise=True)
def _median(v, c):
    """The median of the selected values (with "positive", of those above
    zero) is exactly "value" (rounded to "sig" digits first when given) and
    lies within ["min", "max"] (inclusive; either may be left out)."""
    a = np.asarray(v, dtype=float).ravel()
    if c.get("positive"):
        a = a[a > 0]
    m = float(np.median(a))
    got = shapes.round_sig(m, c["sig"]) if "sig" in c else m
    out = []
    if "value" in c and got != c["value"]:
        out.append(f"median {got!r} != {c['value']!r}")
    out += count_within(m, c, "median")
    return out


@check("smallest_positive")
def _smallest_positive(v, c):
    """The smallest value above zero of the selection is "value", held at
    the index "index" and nowhere else."""
    a = np.asarray(v, dtype=float).ravel()
    pos = a[a > 0]
    m = float(pos.min())
    where = np.flatnonzero(a == m).tolist()
    if m != c["value"] or where != [c["index"]]:
        return [f"smallest positive {m!r} at {where[:5]}, not {c['value']!r} at {c['index']}"]
    return []


@check("peak_in_band")
def _peak_in_band(v, c):
    """On one table: some column whose row 0 lies within "band" [lo, hi]
    holds a row 1 above "factor" times both its neighbours."""
    a = _table(v)
    lo, hi = c["band"]
    for col in range(1, a.shape[1] - 1):
        if lo <= a[0, col] <= hi and a[1, col] > c["factor"] * max(a[1, col - 1], a[1, col + 1]):
            return []
    return [f"no peak of {c['factor']} times its neighbours between {lo} and {hi}"]


@check("band_reaches")
def _band_reaches(v, c):
    """On one table: within each of the frequency "bands" ([lo, hi]) some
    column holds a row 1 above "above"."""
    a = _table(v)
    out = []
    for lo, hi in c["bands"]:
        inside = (a[0] >= lo) & (a[0] <= hi)
        if not np.any(a[1][inside] > c["above"]):
            out.append(f"no cross section above {c['above']} between {lo} and {hi}")
    return out


@check("count_between")
def _count_between(v, c):
    """The number of selected values within ["lo", "hi"] lies within
    ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    n = int(((a >= c["lo"]) & (a <= c["hi"])).sum())
    return [] if c["min"] <= n <= c["max"] else [f"{n} values in [{c['lo']}, {c['hi']}], not {c['min']}..{c['max']}"]


@check("peak_heights")
def _peak_heights(v, c):
    """The local maxima (above both neighbours) of the selection that reach
    "at_least": "count" of them, the lowest and the highest of them exactly
    "lowest" and "highest"."""
    a = np.asarray(v, dtype=float).ravel()
    inner = a[1:-1]
    hit = inner[(inner > a[:-2]) & (inner > a[2:]) & (inner >= c["at_least"])]
    out = []
    if len(hit) != c["count"]:
        out.append(f"{len(hit)} peaks reach {c['at_least']!r}, not {c['count']}")
    elif len(hit) and (hit.min() != c["lowest"] or hit.max() != c["highest"]):
        out.append(f"peaks from {hit.min()!r} to {hit.max()!r}, not {c['lowest']!r} to {c['highest']!r}")
    return out


def _offsets(v, k: int, span) -> np.ndarray:
    a = np.asarray(v[k], dtype=float)
    first, ref = span
    return a[0, first:ref + 1] - a[0, ref]


@check("shared_offsets")
def _shared_offsets(v, c):
    """On the list: for each entry of "tables", the share (in %) of its
    columns "spans"[entry] = [first, reference] whose offset above the
    reference column lies within "tol" of the offset of a column of another
    entry of "partners" (over its own span) is within ["min", "max"]."""
    spans = {int(k): s for k, s in c["spans"].items()}
    offs = {k: _offsets(v, k, spans[k]) for k in set(c["partners"]) | set(c["tables"])}
    out = []
    for k in c["tables"]:
        others = np.sort(np.concatenate([offs[o] for o in c["partners"] if o != k]))
        mine = offs[k]
        i = np.searchsorted(others, mine)
        d = np.minimum(np.abs(others[np.clip(i, 0, len(others) - 1)] - mine),
                       np.abs(others[np.clip(i - 1, 0, len(others) - 1)] - mine))
        share = 100.0 * float((d <= c["tol"]).mean())
        if not c["min"] <= share <= c["max"]:
            out.append(f"entry {k}: {share:.1f} % shared, not {c['min']}..{c['max']}")
    return out


@check("largest_log_step")
def _largest_log_step(v, c):
    """The largest ln(nu_j / nu_j+1) between neighbours of the selected row
    lies within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    got = float(np.max(np.log(a[:-1] / a[1:])))
    return [] if c["min"] <= got <= c["max"] else [f"largest ln step {got:.4g}, not {c['min']}..{c['max']}"]


@check("highest_at")
def _highest_at(v, c):
    """The highest local maxima (above both neighbours) of the selection
    stand, in descending order of value, at the indices "indices"."""
    a = np.asarray(v, dtype=float).ravel()
    peaks = [i for i in range(1, len(a) - 1) if a[i] > a[i - 1] and a[i] > a[i + 1]]
    top = sorted(peaks, key=lambda i: -a[i])[:len(c["indices"])]
    return [] if top == list(c["indices"]) else [f"highest peaks at {top}, not {c['indices']}"]


@check("falling_steps")
def _falling_steps(v, c):
    """The falls between neighbouring distinct values of the selected row
    (with "relative", the larger over the smaller less one) lie within
    ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    d = a[:-1] - a[1:]
    keep = d != 0
    x = (a[:-1][keep] / a[1:][keep] - 1.0) if c.get("relative") else d[keep]
    if len(x) and (x.min() < c["min"] or x.max() > c["max"]):
        return [f"falls from {x.min():.6g} to {x.max():.6g}, not within {c['min']}..{c['max']}"]
    return []


@check("end_falls")
def _end_falls(v, c):
    """On one row: the falls between neighbouring values that lie within
    "within" above the row's smallest value lie within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    near = a[a <= a.min() + c["within"]]
    d = near[:-1] - near[1:]
    if len(d) and (d.min() < c["min"] or d.max() > c["max"]):
        return [f"falls near the end from {d.min():.6g} to {d.max():.6g}, not within {c['min']}..{c['max']}"]
    return []


@check("smallest_log_step")
def _smallest_log_step(v, c):
    """The smallest ln(nu_j / nu_j+1) above zero between neighbours of the
    selected row lies within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    r = np.log(a[:-1] / a[1:])
    got = float(r[r > 0].min())
    return [] if c["min"] <= got <= c["max"] else [f"smallest ln step {got:.4g}, not {c['min']}..{c['max']}"]


@check("shared_runs")
def _shared_runs(v, c):
    """On the list: no entry of "others" holds more than "max" consecutive
    row-0 values of an entry of "tables" (a run of neighbouring columns
    whose frequencies all stand in the other entry)."""
    rows = {k: np.asarray(v[k], dtype=float)[0] for k in set(c["tables"]) | set(c["others"])}
    out = []
    for k in c["tables"]:
        for o in c["others"]:
            if o == k:
                continue
            held = np.isin(rows[k], rows[o])
            best = longest_run(held)
            if best > c["max"]:
                out.append(f"entry {o} holds {best} consecutive frequencies of entry {k}, more than {c['max']}")
    return out


def ev_above(nu, low: float, h: float, places: int):
    """The photon energy (eV) of nu above low, rounded to places decimals."""
    return np.round(h * (np.asarray(nu, dtype=float) - low), places)


def near_threshold(nu, h: float, ev: float, places: int) -> np.ndarray:
    """The columns of a frequency row that lie at most ev eV (h times the
    difference, rounded to places decimals) above its lowest frequency."""
    nu = np.asarray(nu, dtype=float)
    return ev_above(nu, nu.min(), h, places) <= ev


@check("near_threshold_extremes")
def _near_threshold_extremes(v, c):
    """On one table: row 1 at the columns that lie at most "ev" eV ("h" times
    the frequency difference, rounded to "decimals") above the table's lowest
    frequency has the smallest value "min" and the largest "max"."""
    a = _table(v)
    s = a[1][near_threshold(a[0], c["h"], c["ev"], c["decimals"])]
    got = (float(s.min()), float(s.max())) if s.size else None
    return [] if got == (c["min"], c["max"]) else [f"extremes {got} within {c['ev']} eV, not {c['min']}, {c['max']}"]


@check("neighbour_ratios")
def _neighbour_ratios(v, c):
    """On one row: for each [column, before, after] of "peaks", the value at
    the column over the value of the column before and over that of the
    column after lie within the relative "tolerance" of before and after."""
    s = np.asarray(v, dtype=float).ravel()
    out = []
    for col, before, after in c["peaks"]:
        for o, want in ((col - 1, before), (col + 1, after)):
            got = s[col] / s[o] if s[o] > 0 else math.inf
            if not abs(got / want - 1) <= c["tolerance"]:
                out.append(f"column {col} over column {o}: {got:.4g}, not about {want}")
    return out


@check("energy_above_threshold")
def _energy_above_threshold(v, c):
    """On one table: each [column, eV, decimals] of "columns" lies that many eV
    ("h" times the frequency difference) above the table's lowest frequency,
    to the decimals given."""
    a = _table(v)
    low = a[0].min()
    out = []
    for col, ev, places in c["columns"]:
        e = c["h"] * (a[0, col] - low)
        if ev_above(a[0, col], low, c["h"], places) != ev:
            out.append(f"column {col}: {e:.6g} eV above the threshold, not {ev}")
    return out
