"""Kinds for the spectrum tables: a spectrum getter returns a (2, N) array,
row 0 wavelength, row 1 irradiance. The integral kinds take the whole table
(or, with "cols": [first, last], those columns of both rows); the others
take one row or a slice of it.
"""
from __future__ import annotations

from decimal import Decimal

import numpy as np

from tables.checks import check, count_within
from tables.constants import HC_1E14, NM_PER_ANGSTROM
from tables.shapes import round_sig




def energy(lam_a, eq):
    """The photon-to-energy conversion as the library defines it, each step one
    double operation in this order: nm = A * 0.1, then (hc / nm) * E_q. NumPy
    rounds each operation as C++ does without contraction, so the stored
    energy tables hold the library's bits."""
    lam_a = np.asarray(lam_a, dtype=float)
    nm = lam_a * NM_PER_ANGSTROM
    return nm, (HC_1E14 / nm) * np.asarray(eq, dtype=float)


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
    """The trapezoid integral of a table, over a band where given, is a given value.

    The trapezoid rule over consecutive columns in stored order (a
    repeated wavelength adds nothing, a step back counts with its negative
    width; "lo"/"hi": band limits in row-0 units cutting a trapezoid
    linearly), divided by the integral of the band "of" when given, rounded
    to "sig" significant digits is "value" (or lies within "rtol" of it).

    Example:
        {"kind": "trapezoid", "get": "quorel.spectrum.hd_209458_trevik.F_lambda_vs_lambda",
         "value": 661.0, "sig": 3}
    """
    got = _integral(v, c)
    if "of" in c:
        got /= _integral(v, c["of"])
    return _compare(got, c, "integral")


@check("bins")
def _bins(v, c):
    """The sum of the columns as bins of one width, cut at band limits, is a given value.

    Each column counted as a bin of "width" centred on it, the bins cut at
    "lo"/"hi": the sum compared as by trapezoid.

    Example:
        {"kind": "bins", "get": "quorel.spectrum.sun_fennimar.F_lambda_vs_lambda", "width": 0.1,
         "value": 0.0044713, "sig": 5}
    """
    t = _cols(v, c)
    got = bins(t[0], t[1], c["width"], c.get("lo", -np.inf), c.get("hi", np.inf))
    return _compare(got, c, "bin sum")


@check("interp_at")
def _interp_at(v, c):
    """Row 1 taken linearly at a point is a given value.

    Row 1 taken linearly between the two columns around "x", compared as
    by trapezoid.

    Example:
        {"kind": "interp_at", "get": "quorel.spectrum.hd_73583_mirelli.F_lambda_vs_lambda", "x": 1083.0,
         "value": 0.1408, "sig": 4}
    """
    t = np.asarray(v, dtype=float)
    x = c["x"]
    j = int(np.searchsorted(t[0], x, side="right")) - 1
    if j < 0 or j + 1 >= t.shape[1]:
        return [f"{x!r} outside the table"]
    x0, x1, y0, y1 = t[0, j], t[0, j + 1], t[1, j], t[1, j + 1]
    return _compare(y0 + (y1 - y0) * (x - x0) / (x1 - x0), c, f"value at {x!r}")


def _runs(a):
    a = np.asarray(a, dtype=float).ravel()
    runs, start = [], 0
    for j in range(1, len(a) + 1):
        if j == len(a) or a[j] != a[start]:
            runs.append((start, j - start))
            start = j
    return runs


@check("runs")
def _runs_check(v, c):
    """Runs of equal neighbours are counted by length.

    Runs of equal neighbours: their number by length ("lengths", 2 and
    more); with "contiguous", each value occurs in one run only; "whole":
    the runs of neighbouring distinct values that are all whole numbers.

    Example:
        {"kind": "runs", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[25], 1",
         "lengths": {"2": 2}}
    """
    out = []
    runs = _runs(v)
    a = np.asarray(v, dtype=float).ravel()
    if "lengths" in c:
        got: dict[str, int] = {}
        for _, n in runs:
            if n > 1:
                got[str(n)] = got.get(str(n), 0) + 1
        want = {str(k): n for k, n in c["lengths"].items()}
        if got != want:
            out.append(f"runs by length {got}, expected {want}")
    values = [float(a[s]) for s, _ in runs]
    if c.get("contiguous") and len(values) != len(set(values)):
        out.append(f"{len(values) - len(set(values))} values occur at two places apart")
    if "whole" in c:
        found, cur = [], []
        for x in values + [0.5]:
            if x == round(x):
                cur.append(x)
            else:
                if len(cur) > 1:
                    found.append(cur)
                cur = []
        if found != c["whole"]:
            out.append(f"runs of whole values {found}, expected {c['whole']}")
    return out


@check("group_directions")
def _group_directions(v, c):
    """Within each run of equal row-0 values, row 1 is strictly monotone.

    On the table: within each run of equal row-0 values row 1 is strictly
    monotone; "rise" and "fall" count the rising and falling runs.

    Example:
        {"kind": "group_directions", "get": "quorel.spectrum.hat_p_11_sorrentil.E_q_lambda_vs_lambda",
         "rise": 54, "fall": 51}
    """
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
    """Differences of neighbours are from a set or within bounds, the extremes at given indices.

    Differences of neighbours: each in the set "values" (exact), or within
    ["min", "max"]; "shortest_at"/"longest_at": the index of the shortest
    positive and of the longest step (each the only one of its length).

    Example:
        {"kind": "steps", "get": "quorel.spectrum.hd_85512_muscles.E_q_lambda_vs_lambda",
         "at": "0, 921:", "values": [1.0]}
    """
    d = np.diff(np.asarray(v, dtype=float).ravel())
    if "values" in c:
        bad = np.flatnonzero(~np.isin(d, c["values"]))
    else:
        bad = np.flatnonzero((d < c.get("min", -np.inf)) | (d > c.get("max", np.inf)))
    out = [f"{bad.size} steps off, first {d[bad[0]]!r} at {bad[0]}"] if bad.size else []
    pos = np.where(d > 0, d, np.inf)
    if "shortest_at" in c and (int(np.argmin(pos)) != c["shortest_at"] or np.sum(pos == pos.min()) != 1):
        out.append(f"shortest step at {int(np.argmin(pos))}, expected {c['shortest_at']}")
    if "longest_at" in c and (int(np.argmax(d)) != c["longest_at"] or np.sum(d == d.max()) != 1):
        out.append(f"longest step at {int(np.argmax(d))}, expected {c['longest_at']}")
    return out


@check("ratio_spread")
def _ratio_spread(v, c):
    """Row 1 over row 0 varies across the columns by less than a bound.

    (max - min) / min of row 1 / row 0 over the columns is below "max".

    Example:
        {"kind": "ratio_spread", "get": "quorel.spectrum.gj_3470_kestavin.E_q_lambda_vs_lambda",
         "at": ":, 0:10", "max": 2e-05}
    """
    t = np.asarray(v, dtype=float)
    r = t[1] / t[0]
    spread = (r.max() - r.min()) / r.min()
    return [] if spread < c["max"] else [f"ratio spread {spread!r} >= {c['max']!r}"]


@check("ratio_digits")
def _ratio_digits(v, c):
    """Row 1 over row 0, rounded to given digits, is the same in every column.

    Row 1 / row 0 rounded to "sig" digits is the same in every column (and
    equals "value" when given).

    Example:
        {"kind": "ratio_digits", "get": "quorel.spectrum.hd_73583_mirelli.E_q_lambda_vs_lambda",
         "at": ":, 20:39", "sig": 6}
    """
    t = np.asarray(v, dtype=float)
    got = sorted({round_sig(y / x, c["sig"]) for x, y in zip(t[0], t[1])})
    if len(got) != 1 or ("value" in c and got[0] != c["value"]):
        return [f"ratios to {c['sig']} digits: {got[:5]}"]
    return []


@check("line_fraction")
def _line_fraction(v, c):
    """Row 1 at given columns is a given fraction of a proportional line through two others.

    On the table: row 1 at each of the columns "cols" is "fraction" of the
    proportional line through the columns "line" (their row 1 / row 0 taken
    linearly over row 0, at the column's own wavelength), within "rtol".

    Example:
        {"kind": "line_fraction", "get": "quorel.spectrum.hd_85512_muscles.E_q_lambda_vs_lambda",
         "line": [921, 922], "cols": [985], "fraction": 0.01, "rtol": 0.001}
    """
    t = np.asarray(v, dtype=float)
    lx, ly = t[0, c["line"]], t[1, c["line"]]
    order = np.argsort(lx, kind="stable")
    x = t[0, c["cols"]]
    want = c["fraction"] * x * np.interp(x, lx[order], (ly / lx)[order])
    rel = np.abs(t[1, c["cols"]] - want) / want
    bad = np.flatnonzero(rel > c["rtol"])
    return [f"{bad.size} columns off {c['fraction']!r} of the line, first column "
            f"{c['cols'][bad[0]]}: {t[1, c['cols'][bad[0]]]!r} for {want[bad[0]]!r}"] if bad.size else []


@check("spacing")
def _spacing(v, c):
    """The smallest and the largest step between distinct consecutive values are given values.

    Steps between consecutive distinct values: the smallest and the
    largest are "min" and "max" (to 1e-9).

    Example:
        {"kind": "spacing", "get": "quorel.spectrum.hat_p_11_sorrentil.E_q_lambda_vs_lambda",
         "at": "0, 0:18", "min": 0.2, "max": 0.9}
    """
    d = np.diff(np.unique(np.asarray(v, dtype=float).ravel()))
    lo, hi = d.min(), d.max()
    ok = abs(lo - c["min"]) < 1e-9 and abs(hi - c["max"]) < 1e-9
    return [] if ok else [f"spacing from {lo!r} to {hi!r}, expected {c['min']!r} to {c['max']!r}"]


@check("conversion_differs")
def _conversion_differs(v, c):
    """Columns of the energy table that differ from a given conversion are counted.

    Share (within "min"/"max") or "count" of the columns whose energy-table
    entry differs from the row-0 division by 10 ("what": "division"), or from
    hc * E / lambda_nm of row 1 ("grouping").

    Example:
        {"kind": "conversion_differs", "get": "quorel.spectrum.sun_vornay.E_q_lambda_vs_lambda",
         "what": "division", "count": 861}
    """
    t = np.asarray(v, dtype=float)
    nm, f = energy(t[0], t[1])
    if c["what"] == "division":
        n = int(np.sum(nm != t[0] / 10.0))
    else:
        n = int(np.sum(f != HC_1E14 * t[1] / nm))
    if "count" in c:
        return count_within(n, c, "columns differing")
    return count_within(n / t.shape[1], c, "share of the columns differing")


def decimals(x: float) -> int:
    """Digits after the decimal point of the shortest decimal form of x."""
    e = Decimal(repr(float(x))).normalize().as_tuple().exponent
    return max(0, -e)


@check("decimals")
def _decimals(v, c):
    """No value has more than a given number of digits after the decimal point.

    Every value has at most "max" digits after the decimal point in its
    shortest decimal form.

    Example:
        {"kind": "decimals", "get": "quorel.spectrum.sun_fennimar.E_q_lambda_vs_lambda", "at": "0, :",
         "max": 2}
    """
    a = np.asarray(v, dtype=float).ravel()
    bad = [x for x in a if decimals(x) > c["max"]]
    return [f"{len(bad)} values with more than {c['max']} decimals, e.g. {bad[0]!r}"] if bad else []
