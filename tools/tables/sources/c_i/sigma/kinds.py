"""The rule kinds of the C I photoionization table that no other table uses:
registered when the builders' package is imported (sigma/__init__.py),
used by the rules of the record and of its builders like the shared kinds
of tables/checks/."""
from __future__ import annotations

import math

import numpy as np

from tables.checks import check, longest_run
from tables.checks.cross_sections import two_rows
from tables.shapes import digit_unit, round_sig


@check("threshold_mesh")
def _threshold_mesh(v, c):
    """Columns near the threshold lie on a mesh that closes in on the last column.

    On one table: every column from "first" on whose height above the last
    column is below "D" lies at D (1 - (1 + m "eps")^-2) for a whole m >= 0,
    within one unit of its sixth significant digit; with "held", the m of the
    last columns, read from the last column up, are exactly those."""
    nu = np.asarray(v, dtype=float)[0]
    last, D, eps = nu[-1], c["D"], c["eps"]
    out, ms = [], []
    for j in range(c.get("first", 0) % nu.size, nu.size):
        h = nu[j] - last
        if h >= D:
            continue
        m = round(((1.0 - h / D) ** -0.5 - 1.0) / eps)
        if abs(last + D * (1.0 - (1.0 + m * eps) ** -2) - nu[j]) > digit_unit(nu[j], 6):
            out.append(f"column {j} off the mesh")
        ms.append(m)
    if "held" in c and ms[::-1][:len(c["held"])] != list(c["held"]):
        out.append(f"mesh points next to the threshold {ms[::-1][:len(c['held'])]}, expected {c['held']}")
    return out[:5]


def _segment_steps(a: np.ndarray, first: int, relative: bool, distinct: bool = False):
    nu, s = a
    j = np.arange(first, nu.size - 1)
    keep = nu[j] != nu[j + 1]
    if not distinct:
        keep &= (s[j] > 0) & (s[j + 1] > 0)
    j = j[keep]
    if distinct:
        # the step from each distinct frequency to the next one down
        nxt = np.array([nu[np.flatnonzero(nu < nu[i])[0]] for i in j]) if j.size else np.array([])
        return j, (nu[j] / nxt if relative else nu[j] - nxt)
    return j, (nu[j] / nu[j + 1] if relative else nu[j] - nu[j + 1])


@check("segment_steps")
def _segment_steps_check(v, c):
    """The segment steps of a table are bounded, their smallest, median and widest given.

    On one table: the segment steps from column "first" on (with
    "distinct", the steps between consecutive distinct frequencies instead;
    with "relative", the ratio of the higher frequency over the lower): each
    at least "min" and at most "max"; the smallest is "smallest" and stands
    exactly at the columns "smallest_at" (the column it starts from); the
    median lies within "median" [lo, hi]; the widest starts at a frequency
    within "widest_from" [lo, hi]; "sig": [digits, smallest, median, widest]
    (None leaves one free), those rounded to the digits."""
    j, d = _segment_steps(np.asarray(v, dtype=float), c.get("first", 0), c.get("relative", False),
                          c.get("distinct", False))
    out = []
    if "sig" in c:
        digits, *want = c["sig"]
        got = [float(d.min()), float(np.median(d)), float(d.max())]
        for name, w, g in zip(("smallest", "median", "widest"), want, got):
            if w is not None and round_sig(g, digits) != w:
                out.append(f"{name} step {g!r} is not {w!r} to {digits} digits")
    if "min" in c and d.min() < c["min"]:
        out.append(f"step {d.min()!r} below {c['min']!r} at column {int(j[np.argmin(d)])}")
    if "max" in c and d.max() > c["max"]:
        out.append(f"step {d.max()!r} above {c['max']!r} at column {int(j[np.argmax(d)])}")
    if "smallest" in c:
        at = sorted(int(x) for x in j[d == d.min()])
        if d.min() != c["smallest"] or ("smallest_at" in c and at != sorted(c["smallest_at"])):
            out.append(f"smallest step {d.min()!r} at {at}, expected {c['smallest']!r} at {c.get('smallest_at')}")
    if "median" in c:
        med = float(np.median(d))
        if not c["median"][0] <= med <= c["median"][1]:
            out.append(f"median step {med!r} outside {c['median']}")
    if "widest_from" in c:
        start = float(np.asarray(v, dtype=float)[0, j[np.argmax(d)]])
        if not c["widest_from"][0] <= start <= c["widest_from"][1]:
            out.append(f"widest step starts at {start!r}, outside {c['widest_from']}")
    return out


@check("product_range")
def _product_range(v, c):
    """Row 1 times the cube of row 0 lies within bounds over a stretch of columns.

    On one table: row 1 times the cube of row 0 over the columns "span"
    ([first, last]) lies within ["min", "max"]; with "spread" the largest
    product over the smallest is at most 1 + "spread", with "varies"
    [value, digits] that factor less one, rounded to the digits, is the
    value."""
    a = np.asarray(v, dtype=float)
    lo, hi = c["span"]
    p = a[1, lo:hi + 1] * a[0, lo:hi + 1] ** 3
    out = []
    if p.min() < c.get("min", -math.inf) or p.max() > c.get("max", math.inf):
        out.append(f"sigma nu^3 from {p.min()!r} to {p.max()!r}, outside [{c.get('min')}, {c.get('max')}]")
    if "spread" in c and p.max() / p.min() > 1.0 + c["spread"]:
        out.append(f"sigma nu^3 spreads by {p.max() / p.min() - 1.0!r} > {c['spread']!r}")
    if "varies" in c:
        value, digits = c["varies"]
        got = round_sig(p.max() / p.min() - 1.0, digits)
        if got != value:
            out.append(f"sigma nu^3 varies by {got!r}, not {value!r}")
    return out


@check("peak_bands")
def _peak_bands(v, c):
    """The columns above a level stand in given frequency bands, in short runs.

    On one table: every column whose cross section exceeds "above" stands
    at a frequency inside one of "bands" ([lo, hi] each), and no run of such
    neighbouring columns is longer than "max_run" columns."""
    nu, s = np.asarray(v, dtype=float)
    hot = np.flatnonzero(s > c["above"])
    out = []
    outside = [int(j) for j in hot if not any(lo <= nu[j] <= hi for lo, hi in c["bands"])]
    if outside:
        out.append(f"columns {outside[:8]} above {c['above']} outside the bands")
    best = longest_run(s > c["above"])
    if "max_run" in c and best > c["max_run"]:
        out.append(f"a run of {best} columns above {c['above']}")
    return out


@check("segment_factor")
def _segment_factor(v, c):
    """Neighbouring non-zero cross sections differ by at most a factor.

    On one table: the cross sections of neighbouring columns that are both
    non-zero differ by a factor of at most "max"."""
    s = np.asarray(v, dtype=float)[1]
    a, b = s[:-1], s[1:]
    keep = (a > 0) & (b > 0)
    f = np.maximum(a[keep], b[keep]) / np.minimum(a[keep], b[keep])
    return [] if f.size == 0 or f.max() <= c["max"] else [f"neighbours differ by {f.max()!r} > {c['max']!r}"]


@check("own_columns")
def _own_columns(v, c):
    """No column of one entry stands in the other given entries.

    On the list: no column (frequency and cross section together) of entry
    "entry" stands in any of the entries "others"."""
    mine = set(map(tuple, np.asarray(v[c["entry"]], dtype=float).T.tolist()))
    hits = [k for k in c["others"] if mine & set(map(tuple, np.asarray(v[k], dtype=float).T.tolist()))]
    return [f"entry {c['entry']} shares a column with entries {hits}"] if hits else []


@check("heights_apart")
def _heights_apart(v, c):
    """High above their last column, the columns of two tables keep apart in height.

    On the list: above the height "above" over its own last column, no
    column of one of the two "tables" lies within "near" of the height of a
    column of the other."""
    a, b = (np.asarray(v[k], dtype=float)[0] for k in c["tables"])
    ha, hb = a - a[-1], np.sort(b - b[-1])
    ha = ha[ha > c["above"]]
    i = np.clip(np.searchsorted(hb, ha), 1, hb.size - 1)
    d = np.minimum(np.abs(hb[i] - ha), np.abs(hb[i - 1] - ha))
    near = int(np.count_nonzero(d <= c["near"]))
    return [f"{near} columns lie within {c['near']} of a height of the other table"] if near else []


@check("heights")
def _heights(v, c):
    """Given columns stand given heights above the last column.

    On one table: row 0 at each of the columns "cols" stands "heights" above
    its last column, each within "tol"."""
    nu = np.asarray(v, dtype=float)[0]
    out = []
    for col, h in zip(c["cols"], c["heights"]):
        got = nu[col] - nu[-1]
        if abs(got - h) > c["tol"]:
            out.append(f"column {col} stands {got:.6g} above the last, not {h:.6g}")
    return out[:10]


@check("median_ratio", rowwise=True)
def _median_ratio(v, c):
    """The median ratio of neighbours of a falling row is a given value.

    On a row of falling values: the median ratio of neighbours (each over
    the next) from column "first" (default 0) on, rounded to "sig"
    significant digits, is "value"."""
    a = np.asarray(v, dtype=float).ravel()[c.get("first", 0):]
    got = round_sig(float(np.median(a[:-1] / a[1:])), c['sig'])
    return [] if got == c["value"] else [f"median ratio {got!r}, expected {c['value']!r}"]


@check("cube_spread")
def _cube_spread(v, c):
    """Row 1 times row 0 cubed spreads by less than a bound over a stretch of columns.

    On one table: the spread (max - min) / min of row 1 times row 0 cubed
    over the columns "span" is below "max", and rounded to "digits" decimals in
    per cent it is "percent" when given."""
    t = np.asarray(v, dtype=float)
    first, last = c["span"]
    p = t[1, first:last + 1] * t[0, first:last + 1] ** 3
    spread = float((p.max() - p.min()) / p.min())
    out = [] if spread < c["max"] else [f"spread {spread:.4%} not below {c['max']:.2%}"]
    if "percent" in c and round(100.0 * spread, c["digits"]) != c["percent"]:
        out.append(f"spread {100.0 * spread:.4f} %, expected {c['percent']} %")
    return out


@check("widening", rowwise=True)
def _widening(v, c):
    """The last steps of a falling row widen one after another.

    On a row of falling values: each of its last "count" steps is wider than
    the one before, as a difference and as a ratio, and the step before them
    is not."""
    a = np.asarray(v, dtype=float).ravel()
    d, q = a[:-1] - a[1:], a[:-1] / a[1:]
    wider = (d[1:] > d[:-1]) & (q[1:] > q[:-1])
    n = c["count"]
    out = []
    if not wider[-(n - 1):].all():
        out.append(f"the last {n} steps do not widen one after another")
    if wider[-n]:
        out.append(f"the widening runs over more than the last {n} steps")
    return out


@check("step_share")
def _step_share(v, c):
    """A bounded share of the steps of row 0 within a frequency range lies below a factor.

    On one table: of the steps of row 0 whose both ends lie between the
    frequencies "lo" and "hi", the share whose ratio (each over the next) is
    below "below" lies within ["min", "max"]."""
    nu = np.asarray(v, dtype=float)[0]
    a, b = nu[:-1], nu[1:]
    inside = (a <= c["hi"]) & (b >= c["lo"])
    share = float(np.mean(a[inside] / b[inside] < c["below"])) if inside.any() else float("nan")
    return [] if c["min"] <= share <= c["max"] else [f"share {share:.3f} of steps below {c['below']}"]


@check("bands_above")
def _bands_above(v, c):
    """The columns above a level lie in given frequency bands or among given columns.

    On one table: every column whose row 1 exceeds "above" lies in one of
    the frequency "bands" ([lo, hi]), at most "most" of them in each, or is
    one of the columns "columns"."""
    t = np.asarray(v, dtype=float)
    cols = [j for j in np.flatnonzero(t[1] > c["above"]).tolist() if j not in c.get("columns", [])]
    counts = [0] * len(c["bands"])
    out = []
    for j in cols:
        hit = [i for i, (lo, hi) in enumerate(c["bands"]) if lo <= t[0, j] <= hi]
        if not hit:
            out.append(f"column {j} at {t[0, j]:.6g} above {c['above']} outside the bands")
        for i in hit:
            counts[i] += 1
    out += [f"{n} columns above {c['above']} in band {c['bands'][i]}" for i, n in enumerate(counts) if n > c["most"]]
    return out[:10]


@check("last_run", rowwise=True)
def _last_run(v, c):
    """The run of rising or widely changing steps at the end of a row has a bounded length.

    On a row: the number of its last steps that each "step" ("rise": the
    next value above the one before, or "beyond": the ratio of the larger to
    the smaller above "factor") lies within ["min", "max"]."""
    a = np.asarray(v, dtype=float).ravel()
    if c["step"] == "rise":
        ok = a[1:] > a[:-1]
    else:
        q = a[1:] / a[:-1]
        ok = np.maximum(q, 1.0 / q) > c["factor"]
    n = int(np.argmin(ok[::-1])) if not ok.all() else ok.size
    return [] if c["min"] <= n <= c["max"] else [f"the last {n} steps {c['step']}, expected {c['min']} to {c['max']}"]


@check("unique_ends")
def _unique_ends(v, c):
    """The end frequencies of given entries stand at the ends of no other entry.

    On the list: the first and the last value of row 0 of each of the
    entries "tables" stand first or last in no other non-empty entry, apart
    from the entries "same" (the levels that share its table)."""
    ends = {k: {float(t[0, 0]), float(t[0, -1])} for k, t in enumerate(map(np.asarray, v)) if t.shape[-1]}
    out = []
    for k in c["tables"]:
        for j, e in ends.items():
            if j != k and j not in c.get("same", {}).get(str(k), []) and ends[k] & e:
                out.append(f"entries {k} and {j} share an end frequency")
    return out[:10]


@check("band_reaches")
def _band_reaches(v, c):
    """Each given frequency band holds a cross section above a level.

    On one table: within each of the frequency "bands" ([lo, hi]) some
    column holds a row 1 above "above"."""
    a = two_rows(v)
    out = []
    for lo, hi in c["bands"]:
        inside = (a[0] >= lo) & (a[0] <= hi)
        if not np.any(a[1][inside] > c["above"]):
            out.append(f"no cross section above {c['above']} between {lo} and {hi}")
    return out
