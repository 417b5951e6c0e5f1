"""Check kinds for the spectrum tables (loaded by checks.py).

A spectrum getter returns a (2, N) array: row 0 wavelength, row 1 irradiance.
The integral kinds take the whole table (no "at", or "at" selecting columns
of both rows); the others take one row or a slice of it, like the kinds of
checks.py.

    {"kind": "trapezoid", "get": "quorel.spectrum.gj_436_brannoch.F_lambda_vs_lambda",
     "value": 8.618e-4, "sig": 4}
        Trapezoid rule over consecutive columns in stored order. Optional
        "cols": [first, last] (inclusive), "lo"/"hi": band limits in row-0
        units that cut a trapezoid linearly. A repeated wavelength adds
        nothing, a step back counts with its negative width. The result
        rounded to "sig" significant digits must equal "value" (or lie within
        "rtol" of it).
    {"kind": "trapezoid_share", ..., "cols": [95, 394], "of": {"cols": [0, 907]},
     "value": 0.87, "sig": 2}
        Ratio of two trapezoid integrals ("of" holds the denominator's
        cols/lo/hi).
    {"kind": "bins", ..., "cols": [0, 90], "width": 1.0, "hi": 91.2, "value": ..}
        Each column counted as a bin of "width" centred on it, bins cut at
        "lo"/"hi".
    {"kind": "interp_at", ..., "x": 1083.0, "value": 0.1408, "sig": 4}
        Row 1 taken linearly between the two columns around x.
    {"kind": "dips", "at": "1, 0:96", "fraction": 0.1, "count": 11}
        Interior values below fraction times both neighbours; optional
        "where": their indices within the slice.
    {"kind": "peaks", "at": "1, :", "index": 941}  (or "indices": [...])
        Values above both neighbours at exactly those slice indices (with
        "index", only that one is checked).
    {"kind": "equal_neighbours", "at": "0, :", "count": 113}
    {"kind": "runs", "at": "0, :", "lengths": {"2": 98, "3": 6, "4": 1}}
        Runs of equal adjacent values, counted by length (2 and more).
    {"kind": "contiguous", "at": "0, :"}
        Each value occurs in one run only (never at two places apart).
    {"kind": "group_directions", "rise": 54, "fall": 51}
        On the table: within each run of equal row-0 values, row 1 strictly
        monotone; counts of rising and falling runs.
    {"kind": "steps", "at": "0, 95:195", "values": [1.0]}  or "min"/"max"
        Differences of neighbours: each in the set "values" (exact), or
        within [min, max].
    {"kind": "ratio_spread", "at": ":, 95:195", "max": 0.006}
        (max - min) / min of row 1 / row 0 over the columns.
    {"kind": "ratio_digits", "at": ":, 20:39", "sig": 6}
        row 1 / row 0 rounded to sig digits is the same in every column
        (and equals "value" when given).
    {"kind": "line_fraction", "line": [96, 97, ...], "cols": [99, ...],
     "fraction": 0.01, "rtol": 1e-3}
        On the table: row 1 at each of the columns "cols" is "fraction" of
        the proportional line through the columns "line" (their row 1 / row
        0 taken linearly over row 0, at the column's own wavelength), within
        "rtol".
    {"kind": "neighbour_ratio", "at": "1, 545:", "max": 1.47, "sig": 3, "where": 3}
        Largest factor between neighbouring values (the larger over the
        smaller): at most "max" (rounded to "sig" digits when given);
        optional "where": the index of its first value within the slice.
    {"kind": "spacing", "at": "0, 81:400", "min": 0.2, "max": 27.3}
        Steps between consecutive distinct values: smallest and largest
        exactly these (to 1e-9).
    {"kind": "decimals", "at": "0, :", "max": 1}
        At most that many decimals in the shortest form of every value.
    {"kind": "whole_count", "at": "0, :", "count": 68}
    {"kind": "whole_runs", "at": "0, :", "value": [[1215.0, 1216.0, 1217.0]]}
        Runs of neighbouring distinct values that are all whole numbers.
    {"kind": "integers", "at": "1, :"}
        Every value a whole number.
    {"kind": "unimodal", "at": "1, 240:267"}
        Strictly rising to one maximum, then strictly falling.
    {"kind": "conversion_differs", "get": "...E_q_lambda_vs_lambda",
     "what": "division" | "grouping", "min": 0.1, "max": 0.5}  (or "count")
        Share (or count) of columns whose energy-table entry differs from
        the row-0 division by 10, or from hc * E / lambda_nm for row 1.
"""
from __future__ import annotations

import numpy as np

from tables.checks import check

HC_1E14 = 1.9864458571489286e-11


def energy(lam_a, eq):
    """The photon-to-energy conversion as the library computes it."""
    lam_a = np.asarray(lam_a, dtype=float)
    nm = lam_a * 0.1
    return nm, (HC_1E14 / nm) * np.asarray(eq, dtype=float)


def round_sig(x: float, sig: int) -> float:
    return float(f"{float(x):.{sig - 1}e}")


def trapezoid(x, y, lo=-np.inf, hi=np.inf) -> float:
    """Trapezoid rule over consecutive pairs in stored order: a segment whose
    abscissae are equal adds nothing, one that steps back counts with its
    negative width, and band limits [lo, hi] cut a segment linearly."""
    x = np.asarray(x, dtype=float)
    y = np.asarray(y, dtype=float)
    x0, x1, y0, y1 = x[:-1], x[1:], y[:-1], y[1:]
    a, b = np.minimum(x0, x1), np.maximum(x0, x1)
    ca, cb = np.maximum(a, lo), np.minimum(b, hi)
    keep = (x0 != x1) & (cb > ca)
    if not keep.any():
        return 0.0
    x0, x1, y0, y1, ca, cb = x0[keep], x1[keep], y0[keep], y1[keep], ca[keep], cb[keep]
    slope = (y1 - y0) / (x1 - x0)
    area = 0.5 * ((y0 + slope * (ca - x0)) + (y0 + slope * (cb - x0))) * (cb - ca)
    return float(np.sum(np.where(x1 > x0, area, -area)))


def bins(x, y, width, lo=-np.inf, hi=np.inf) -> float:
    x = np.asarray(x, dtype=float)
    y = np.asarray(y, dtype=float)
    a = np.maximum(x - width / 2, lo)
    b = np.minimum(x + width / 2, hi)
    return float(np.sum(y * np.clip(b - a, 0.0, None)))


def _cols(t, band):
    t = np.asarray(t, dtype=float)
    if "cols" in band:
        first, last = band["cols"]
        t = t[:, first:last + 1]
    return t


def _integral(t, band):
    t = _cols(t, band)
    return trapezoid(t[0], t[1], band.get("lo", -np.inf), band.get("hi", np.inf))


def _compare(got, c, what):
    want = c["value"]
    if "rtol" in c:
        ok = abs(got - want) <= c["rtol"] * abs(want)
    else:
        ok = round_sig(got, c["sig"]) == want
    return [] if ok else [f"{what} {got!r} does not give {want!r}"]


@check("trapezoid")
def _trapezoid(v, c):
    return _compare(_integral(v, c), c, "integral")


@check("trapezoid_share")
def _trapezoid_share(v, c):
    return _compare(_integral(v, c) / _integral(v, c["of"]), c, "share")


@check("bins")
def _bins(v, c):
    t = _cols(v, c)
    got = bins(t[0], t[1], c["width"], c.get("lo", -np.inf), c.get("hi", np.inf))
    return _compare(got, c, "bin sum")


@check("interp_at")
def _interp_at(v, c):
    t = np.asarray(v, dtype=float)
    x = c["x"]
    j = int(np.searchsorted(t[0], x, side="right")) - 1
    if j < 0 or j + 1 >= t.shape[1]:
        return [f"{x!r} outside the table"]
    x0, x1, y0, y1 = t[0, j], t[0, j + 1], t[1, j], t[1, j + 1]
    return _compare(y0 + (y1 - y0) * (x - x0) / (x1 - x0), c, f"value at {x!r}")


def _dips(a, fraction):
    a = np.asarray(a, dtype=float).ravel()
    inner = a[1:-1]
    return (np.flatnonzero((inner < fraction * a[:-2]) & (inner < fraction * a[2:])) + 1).tolist()


@check("dips")
def _dips_check(v, c):
    where = _dips(v, c["fraction"])
    out = []
    if "count" in c and len(where) != c["count"]:
        out.append(f"{len(where)} dips, expected {c['count']}: {where}")
    if "where" in c and where != list(c["where"]):
        out.append(f"dips at {where}, expected {list(c['where'])}")
    return out


@check("peaks")
def _peaks(v, c):
    a = np.asarray(v, dtype=float).ravel()
    inner = a[1:-1]
    where = (np.flatnonzero((inner > a[:-2]) & (inner > a[2:])) + 1).tolist()
    if "index" in c:
        return [] if c["index"] in where else [f"no peak at {c['index']}"]
    return [] if where == list(c["indices"]) else [f"peaks at {where}, expected {c['indices']}"]


def _runs(a):
    a = np.asarray(a, dtype=float).ravel()
    runs, start = [], 0
    for j in range(1, len(a) + 1):
        if j == len(a) or a[j] != a[start]:
            runs.append((start, j - start))
            start = j
    return runs


@check("equal_neighbours")
def _equal_neighbours(v, c):
    n = int(np.sum(np.diff(np.asarray(v, dtype=float).ravel()) == 0))
    return [] if n == c["count"] else [f"{n} equal neighbours, expected {c['count']}"]


@check("runs")
def _runs_check(v, c):
    got: dict[str, int] = {}
    for _, n in _runs(v):
        if n > 1:
            got[str(n)] = got.get(str(n), 0) + 1
    want = {str(k): n for k, n in c["lengths"].items()}
    return [] if got == want else [f"runs by length {got}, expected {want}"]


@check("contiguous")
def _contiguous(v, c):
    values = [float(np.asarray(v, dtype=float).ravel()[s]) for s, _ in _runs(v)]
    dup = len(values) - len(set(values))
    return [] if dup == 0 else [f"{dup} values occur at two places apart"]


@check("group_directions")
def _group_directions(v, c):
    t = np.asarray(v, dtype=float)
    rise = fall = 0
    out = []
    for s, n in _runs(t[0]):
        if n < 2:
            continue
        d = np.diff(t[1, s:s + n])
        if (d > 0).all():
            rise += 1
        elif (d < 0).all():
            fall += 1
        else:
            out.append(f"group at column {s} not strictly monotone")
    if (rise, fall) != (c["rise"], c["fall"]):
        out.append(f"{rise} rising and {fall} falling groups, expected {c['rise']} and {c['fall']}")
    return out


@check("steps")
def _steps(v, c):
    d = np.diff(np.asarray(v, dtype=float).ravel())
    if "values" in c:
        bad = np.flatnonzero(~np.isin(d, c["values"]))
    else:
        bad = np.flatnonzero((d < c.get("min", -np.inf)) | (d > c.get("max", np.inf)))
    return [f"{bad.size} steps off, first {d[bad[0]]!r} at {bad[0]}"] if bad.size else []


@check("ratio_spread")
def _ratio_spread(v, c):
    t = np.asarray(v, dtype=float)
    r = t[1] / t[0]
    spread = (r.max() - r.min()) / r.min()
    return [] if spread < c["max"] else [f"ratio spread {spread!r} >= {c['max']!r}"]


@check("ratio_digits")
def _ratio_digits(v, c):
    t = np.asarray(v, dtype=float)
    got = sorted({round_sig(y / x, c["sig"]) for x, y in zip(t[0], t[1])})
    if len(got) != 1 or ("value" in c and got[0] != c["value"]):
        return [f"ratios to {c['sig']} digits: {got[:5]}"]
    return []


@check("line_fraction")
def _line_fraction(v, c):
    t = np.asarray(v, dtype=float)
    lx, ly = t[0, c["line"]], t[1, c["line"]]
    order = np.argsort(lx, kind="stable")
    x = t[0, c["cols"]]
    want = c["fraction"] * x * np.interp(x, lx[order], (ly / lx)[order])
    rel = np.abs(t[1, c["cols"]] - want) / want
    bad = np.flatnonzero(rel > c["rtol"])
    return [f"{bad.size} columns off {c['fraction']!r} of the line, first column "
            f"{c['cols'][bad[0]]}: {t[1, c['cols'][bad[0]]]!r} for {want[bad[0]]!r}"] if bad.size else []


@check("neighbour_ratio")
def _neighbour_ratio(v, c):
    a = np.asarray(v, dtype=float).ravel()
    r = np.maximum(a[1:] / a[:-1], a[:-1] / a[1:])
    k = int(np.argmax(r))
    got = round_sig(r[k], c["sig"]) if "sig" in c else r[k]
    out = [] if got <= c["max"] else [f"neighbours differ by {r[k]!r} at {k}"]
    if "where" in c and k != c["where"]:
        out.append(f"largest factor at {k}, expected at {c['where']}")
    return out


@check("spacing")
def _spacing(v, c):
    d = np.diff(np.unique(np.asarray(v, dtype=float).ravel()))
    lo, hi = d.min(), d.max()
    ok = abs(lo - c["min"]) < 1e-9 and abs(hi - c["max"]) < 1e-9
    return [] if ok else [f"spacing from {lo!r} to {hi!r}, expected {c['min']!r} to {c['max']!r}"]


@check("whole_runs")
def _whole_runs(v, c):
    u = [float(x) for s, _ in _runs(v) for x in [np.asarray(v, dtype=float).ravel()[s]]]
    runs, cur = [], []
    for x in u + [0.5]:
        if x == round(x):
            cur.append(x)
        else:
            if len(cur) > 1:
                runs.append(cur)
            cur = []
    return [] if runs == c["value"] else [f"runs of whole values {runs}, expected {c['value']}"]


@check("integers")
def _integers(v, c):
    a = np.asarray(v, dtype=float).ravel()
    bad = a[a != np.round(a)]
    return [f"{bad.size} values not whole, e.g. {bad[0]!r}"] if bad.size else []


@check("unimodal")
def _unimodal(v, c):
    a = np.asarray(v, dtype=float).ravel()
    k = int(np.argmax(a))
    ok = (np.diff(a[:k + 1]) > 0).all() and (np.diff(a[k:]) < 0).all()
    return [] if ok else ["not a single peak"]


@check("conversion_differs")
def _conversion_differs(v, c):
    t = np.asarray(v, dtype=float)
    nm, f = energy(t[0], t[1])
    if c["what"] == "division":
        n = int(np.sum(nm != t[0] / 10.0))
    else:
        n = int(np.sum(f != HC_1E14 * t[1] / nm))
    if "count" in c:
        return [] if n == c["count"] else [f"{n} columns differ, expected {c['count']}"]
    share = n / t.shape[1]
    ok = c.get("min", 0.0) <= share <= c.get("max", 1.0)
    return [] if ok else [f"share {share!r} outside [{c.get('min')}, {c.get('max')}]"]
