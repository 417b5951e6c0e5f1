"""Check kinds for term-by-term lists of collision-strength tables.

The value checked is the whole list returned by an ion's `f_vs_T_KK` (K lists
of K two-row arrays). Most kinds take "pairs", a list of [i, j] entries, and
look at row 1 of those tables only, gathered into an array of one row per
pair (all tables of one selection have the same number of columns).

Shape classes of a row (`shape_class`), from the signs of its neighbour
differences: "rise" (every step up), "fall" (every step down), "max" (up,
then down: one interior maximum), "min" (down, then up), "multi" (the
direction changes more than once) and "flat" (some neighbours are equal).
"""
from __future__ import annotations

import numpy as np

from tables.checks import check, sig_digits


def rows(v, pairs) -> np.ndarray:
    """Row 1 of the tables at the given [i, j] entries, one row per pair."""
    return np.array([np.asarray(v[i][j], dtype=float)[1] for i, j in pairs], dtype=float)


def shape_class(row) -> str:
    d = np.diff(np.asarray(row, dtype=float))
    if (d == 0).any():
        return "flat"
    s = np.sign(d)
    turns = int((s[1:] != s[:-1]).sum())
    if turns == 0:
        return "rise" if s[0] > 0 else "fall"
    if turns == 1:
        return "max" if s[0] > 0 else "min"
    return "multi"


def centred_log(r) -> np.ndarray:
    """log of a positive row minus its mean: equal for proportional rows."""
    lg = np.log(np.asarray(r, dtype=float))
    return lg - lg.mean(axis=-1, keepdims=True)


# Two rows are taken as proportional when their centred logarithms agree to
# this (far below the 0.05 % that a change of one unit in the third
# significant digit makes).
PROPORTIONAL_TOL = 1e-9


def _pairs_text(ps, n=5):
    ps = [list(map(int, p)) for p in ps]
    return ", ".join(map(str, ps[:n])) + (" ..." if len(ps) > n else "")


@check("table_entries")
def _table_entries(v, c):
    """The entry set: a list of `size` lists of `size` arrays; the listed
    pairs of each grid hold (2, len(row0)) tables whose row 0 is that grid,
    value for value; every other entry is an empty (2, 0) array."""
    out = []
    K = c["size"]
    if len(v) != K or any(len(r) != K for r in v):
        return [f"not {K} lists of {K} entries"]
    owner = {}
    for g, grid in enumerate(c["grids"]):
        if len(grid["pairs"]) != grid["count"]:
            out.append(f"grid {g}: {len(grid['pairs'])} pairs listed, expected {grid['count']}")
        for i, j in grid["pairs"]:
            if (i, j) in owner:
                out.append(f"[{i}][{j}] listed twice")
            owner[(i, j)] = g
    for i in range(K):
        for j in range(K):
            a = np.asarray(v[i][j])
            g = owner.get((i, j))
            if g is None:
                if a.shape != (2, 0):
                    out.append(f"[{i}][{j}] has shape {a.shape}, expected (2, 0)")
            else:
                row0 = np.asarray(c["grids"][g]["row0"], dtype=float)
                if a.shape != (2, row0.size):
                    out.append(f"[{i}][{j}] has shape {a.shape}, expected (2, {row0.size})")
                elif not (a[0] == row0).all():
                    out.append(f"[{i}][{j}] row 0 is not grid {g}")
    return out[:10]


@check("rows_bounds")
def _rows_bounds(v, c):
    """Row-1 values of the pairs (or their column "col") lie in [min, max],
    are finite, and the places holding exactly min or max are the listed
    [i, j, column] triples (when "min_at" / "max_at" are given)."""
    r = rows(v, c["pairs"])
    col = c.get("col")
    cols = np.arange(r.shape[1]) if col is None else np.array([col])
    r = r[:, cols]
    out = []
    if not np.isfinite(r).all():
        return ["non-finite values"]
    if r.min() < c["min"]:
        out.append(f"minimum {r.min()!r} < {c['min']!r}")
    if r.max() > c["max"]:
        out.append(f"maximum {r.max()!r} > {c['max']!r}")
    for key, bound in (("min_at", c["min"]), ("max_at", c["max"])):
        if key not in c:
            continue
        k, m = np.nonzero(r == bound)
        got = sorted([*map(int, c["pairs"][a]), int(cols[b])] for a, b in zip(k, m))
        want = sorted(list(map(int, t)) for t in c[key])
        if got != want:
            out.append(f"{bound!r} found at {got}, expected at {want}")
    return out


@check("rows_sig_digits")
def _rows_sig(v, c):
    r = rows(v, c["pairs"]).ravel()
    bad = [x for x in r if sig_digits(x) > c["max"]]
    return [f"{len(bad)} values with more than {c['max']} significant digits, e.g. {bad[0]!r}"] if bad else []


@check("rows_neighbour_ratio")
def _rows_ratio(v, c):
    """Largest factor between neighbouring values of any row: at most "max"
    (below it when "strict")."""
    r = rows(v, c["pairs"])
    q = r[:, 1:] / r[:, :-1]
    q = np.maximum(q, 1.0 / q)
    worst = float(q.max())
    k = int(np.unravel_index(q.argmax(), q.shape)[0])
    bad = worst >= c["max"] if c.get("strict") else worst > c["max"]
    return [f"factor {worst:.4g} between neighbours in {list(c['pairs'][k])}"] if bad else []


@check("rows_shapes")
def _rows_shapes(v, c):
    """Number of rows of each shape class ("counts"; a class not named must
    not occur, one counted as None may occur any number of times), and for
    the classes in "members" exactly those pairs."""
    r = rows(v, c["pairs"])
    got: dict[str, list] = {}
    for p, row in zip(c["pairs"], r):
        got.setdefault(shape_class(row), []).append(sorted(map(int, p)))
    out = []
    for cls in sorted(set(got) | set(c["counts"])):
        n = len(got.get(cls, []))
        if cls in c["counts"] and c["counts"][cls] is None:
            continue
        if n != c["counts"].get(cls, 0):
            out.append(f"{n} rows of class {cls}, expected {c['counts'].get(cls, 0)}")
    for cls, members in c.get("members", {}).items():
        want = sorted(sorted(map(int, p)) for p in members)
        if sorted(got.get(cls, [])) != want:
            out.append(f"class {cls} holds {_pairs_text(sorted(got.get(cls, [])))}, expected {_pairs_text(want)}")
    return out


@check("rows_argmax")
def _rows_argmax(v, c):
    """Where each row has its largest value: counts of "first", "interior"
    and "last"; "last_ascending" of the rows with it last never fall."""
    r = rows(v, c["pairs"])
    am = r.argmax(axis=1)
    n = r.shape[1]
    got = {"first": int((am == 0).sum()), "last": int((am == n - 1).sum())}
    got["interior"] = r.shape[0] - got["first"] - got["last"]
    out = [f"{got[k]} rows with the maximum {k}, expected {c['counts'][k]}"
           for k in ("first", "interior", "last") if got[k] != c["counts"][k]]
    if "last_ascending" in c:
        last = r[am == n - 1]
        k = int((np.diff(last, axis=1) >= 0).all(axis=1).sum())
        if k != c["last_ascending"]:
            out.append(f"{k} of the rows with the maximum last never fall, expected {c['last_ascending']}")
    return out


@check("rows_compare")
def _rows_compare(v, c):
    """Column a of every row `op` column b, for "cols": [a, b]."""
    r = rows(v, c["pairs"])
    a, b = c["cols"]
    ops = {">": np.greater, ">=": np.greater_equal, "<": np.less, "<=": np.less_equal}
    ok = ops[c["op"]](r[:, a], r[:, b])
    bad = [c["pairs"][k] for k in np.flatnonzero(~ok)]
    return [f"column {a} not {c['op']} column {b} in {_pairs_text(bad)}"] if bad else []


@check("rows_threshold")
def _rows_threshold(v, c):
    """Threshold shape: the first value within "first", the factor from
    column 0 to column 1 within "rise", one maximum at one of "peak_cols"
    reached by rising strictly and left without rising again, the last value
    below it, and the factor from column 0 to the maximum within
    "peak_factor" (all bounds inclusive)."""
    r = rows(v, c["pairs"])
    out = []
    for p, row in zip(c["pairs"], r):
        k = int(row.argmax())
        fails = []
        if not c["first"][0] <= row[0] <= c["first"][1]:
            fails.append(f"first value {row[0]!r}")
        if not c["rise"][0] <= row[1] / row[0] <= c["rise"][1]:
            fails.append(f"first factor {row[1] / row[0]:.4g}")
        if k not in c["peak_cols"]:
            fails.append(f"maximum in column {k}")
        if not (np.diff(row[:k + 1]) > 0).all() or not (np.diff(row[k:]) <= 0).all() or row[-1] >= row[k]:
            fails.append("not a single maximum")
        if not c["peak_factor"][0] <= row[k] / row[0] <= c["peak_factor"][1]:
            fails.append(f"peak factor {row[k] / row[0]:.4g}")
        if fails:
            out.append(f"{list(p)}: " + ", ".join(fails))
    return out[:10]


@check("rows_distinct")
def _rows_distinct(v, c):
    """No two rows of the pairs are equal or proportional."""
    L = centred_log(rows(v, c["pairs"]))
    out = []
    for a in range(len(L) - 1):
        d = np.abs(L[a + 1:] - L[a]).max(axis=1)
        for b in np.flatnonzero(d < PROPORTIONAL_TOL):
            out.append(f"{list(c['pairs'][a])} and {list(c['pairs'][a + 1 + b])} are proportional")
    return out[:10]
