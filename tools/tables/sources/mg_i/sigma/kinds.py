"""The rule kinds of the Mg I photoionization table that no other table uses:
registered when the builders' package is imported (sigma/__init__.py),
used by the rules of the record and of its builders like the shared kinds
of tables/checks/."""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.checks import check, count_within
from tables.checks.cross_sections import two_rows, ev_above, near_threshold


@check("column_offsets", rowwise=True)
def _column_offsets(v, c):
    """Given columns of a row stand at given offsets from a base column.

    On one row: the value at each of the columns "columns" less the value
    at column "base" lies within "tol" of "offsets" (in the same order); with
    "steps" and "sig", the difference between each column of "columns" and
    the one before it in the list (the first against "base"), rounded to
    "sig" significant digits, is the step given."""
    a = np.asarray(v, dtype=float).ravel()
    cols = list(c["columns"])
    out = []
    if any(not -a.size <= j < a.size for j in [c["base"], *cols]):
        return [f"a column of {[c['base'], *cols]} lies outside the row of {a.size}"]
    base = a[c["base"]]
    for j, want in zip(cols, c.get("offsets", [])):
        got = float(a[j] - base)
        if not abs(got - want) <= c["tol"]:
            out.append(f"column {j} lies {got!r} above column {c['base']}, not {want!r} within {c['tol']!r}")
    if "steps" in c:
        prev = c["base"]
        for j, want in zip(cols, c["steps"]):
            got = shapes.round_sig(float(a[j] - a[prev]), c["sig"])
            if got != want:
                out.append(f"step from column {prev} to {j} is {got!r} at {c['sig']} digits, not {want!r}")
            prev = j
    return out


def _series_multiples(a, c):
    """(first column of the pair, multiples of the step) of every neighbouring
    pair of every series."""
    step, ryd = c["step"], c["rydberg"]
    out = []
    for first, last, limit in c["series"]:
        nu = a[0, first:last + 1]
        n = np.sqrt(ryd / (limit - nu))
        for i, dn in enumerate(np.diff(n)):
            out.append((first + i, abs(float(dn)) / step))
    return out


@check("mesh_series")
def _mesh_series(v, c):
    """Within each series, the columns lie on a mesh of effective quantum numbers.

    On one table: within each of "series" ([first column, last column,
    limit frequency]) the effective quantum numbers n = ("rydberg" / (limit
    - nu))^(1/2) of neighbouring columns differ by a whole multiple of
    "step", to within "tol" of the step, but for the pairs "except" ({first
    column: multiples}, the pair's difference in steps rounded to two
    decimals); with "largest", the most steps between a pair on the mesh;
    with "most", no pair on the mesh more steps apart."""
    a = np.asarray(v, dtype=float)
    if a.ndim != 2 or a.shape[0] != 2:
        return [f"not a two-row table: shape {a.shape}"]
    if any(not 0 <= f <= l < a.shape[1] for f, l, _ in c["series"]):
        return [f"a series lies outside the table of {a.shape[1]} columns"]
    if any(not (a[0, f:l + 1] < lim).all() for f, l, lim in c["series"]):
        return ["a column of a series lies at or above its limit"]
    exc = {int(j): m for j, m in c.get("except", {}).items()}
    off, on = [], []
    for j, m in _series_multiples(a, c):
        if j in exc:
            if round(m, 2) != exc[j]:
                off.append(f"columns {j}, {j + 1}: {m:.4f} steps apart, not {exc[j]}")
            continue
        if abs(m - round(m)) > c["tol"] or round(m) == 0:
            off.append(f"columns {j}, {j + 1}: {m:.4f} steps apart")
        else:
            on.append(round(m))
    out = []
    if off:
        out.append(f"{len(off)} pairs off the mesh, first {off[:3]}")
    missing = sorted(set(exc) - {j for j, _ in _series_multiples(a, c)})
    if missing:
        out.append(f"the pairs at {missing} stand in no series")
    if "most" in c and on and max(on) > c["most"]:
        out.append(f"widest step on the mesh {max(on)} steps, more than {c['most']}")
    if "largest" in c and on and max(on) != c["largest"]:
        out.append(f"widest step on the mesh {max(on)} steps, not {c['largest']}")
    return out


@check("ladder_head")
def _ladder_head(v, c):
    """The head of a table falls on a ladder of e^step, row 1 following the cube law.

    On one table: columns 0 to "last" fall by e^"step" within "tol" (in
    ln, neighbour to neighbour; with "from_first", each within "tol_first"
    (default "tol") of the ladder from column 0); row 1 is row 1 of column "last" times
    e^(-3 step (last - j)) to "digits" digits in every cell, and read from
    the stored frequencies, (nu_last / nu_j)^3, it differs (by one unit) in
    exactly the cells "off"."""
    a = two_rows(v)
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
    """Columns near a base frequency lie on an even grid of effective quantum numbers.

    Columns at or above a base frequency ("base", or per entry "bases" of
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
    """The points of the Rydberg grid a table holds follow one another by given strides.

    On one table, the Rydberg grid of "rydberg_grid" about "base": the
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
    """The base frequency of a table times h lies close to a given energy.

    On one table: the base frequency, the threshold column "threshold"'s
    frequency plus "above" (held by column "column" to within "slack", or
    by no column when "column" is None), times "h" lies off the energy
    "energy" by at most "within" (or, with "off", by "off"[0] to "off"[1])."""
    a = two_rows(v)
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
    """The columns just above the base stand at exactly given offsets.

    On one table: the columns whose row 0 lies between "base" + "lo" and
    "base" + "hi" stand at exactly the offsets "values" above "base", each
    to within "tol"."""
    a = two_rows(v)
    base = c["base"]
    d = a[0] - base
    sel = d[(d >= c["lo"]) & (d <= c["hi"])]
    want = sorted(c["values"])
    got = sorted(sel.tolist())
    if len(got) != len(want) or any(abs(x - y) > c["tol"] for x, y in zip(got, want)):
        return [f"offsets {got} above the base, not {want}"]
    return []


@check("peak_in_band")
def _peak_in_band(v, c):
    """Some column within a frequency band is a peak above its neighbours by a factor.

    On one table: some column whose row 0 lies within "band" [lo, hi]
    holds a row 1 above "factor" times both its neighbours."""
    a = two_rows(v)
    lo, hi = c["band"]
    for col in range(1, a.shape[1] - 1):
        if lo <= a[0, col] <= hi and a[1, col] > c["factor"] * max(a[1, col - 1], a[1, col + 1]):
            return []
    return [f"no peak of {c['factor']} times its neighbours between {lo} and {hi}"]


def _offsets(v, k: int, span) -> np.ndarray:
    a = np.asarray(v[k], dtype=float)
    first, ref = span
    return a[0, first:ref + 1] - a[0, ref]


@check("shared_offsets")
def _shared_offsets(v, c):
    """A bounded share of each table's offsets above a reference column recurs in partners.

    On the list: for each entry of "tables", the share (in %) of its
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


@check("end_falls")
def _end_falls(v, c):
    """The falls of a row near its smallest value lie within bounds.

    On one row: the falls between neighbouring values that lie within
    "within" above the row's smallest value lie within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    near = a[a <= a.min() + c["within"]]
    d = near[:-1] - near[1:]
    if len(d) and (d.min() < c["min"] or d.max() > c["max"]):
        return [f"falls near the end from {d.min():.6g} to {d.max():.6g}, not within {c['min']}..{c['max']}"]
    return []


@check("near_threshold_extremes")
def _near_threshold_extremes(v, c):
    """Row 1 just above the threshold has given smallest and largest values.

    On one table: row 1 at the columns that lie at most "ev" eV ("h" times
    the frequency difference, rounded to "decimals") above the table's lowest
    frequency has the smallest value "min" and the largest "max"."""
    a = two_rows(v)
    s = a[1][near_threshold(a[0], c["h"], c["ev"], c["decimals"])]
    got = (float(s.min()), float(s.max())) if s.size else None
    return [] if got == (c["min"], c["max"]) else [f"extremes {got} within {c['ev']} eV, not {c['min']}, {c['max']}"]


@check("neighbour_ratios")
def _neighbour_ratios(v, c):
    """Given peaks stand above their neighbours by given factors.

    On one row: for each [column, before, after] of "peaks", the value at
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
    """Given columns stand given energies above the threshold.

    On one table: each [column, eV, decimals] of "columns" lies that many eV
    ("h" times the frequency difference) above the table's lowest frequency,
    to the decimals given."""
    a = two_rows(v)
    low = a[0].min()
    out = []
    for col, ev, places in c["columns"]:
        e = c["h"] * (a[0, col] - low)
        if ev_above(a[0, col], low, c["h"], places) != ev:
            out.append(f"column {col}: {e:.6g} eV above the threshold, not {ev}")
    return out
