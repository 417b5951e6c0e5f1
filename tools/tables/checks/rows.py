"""Kinds about the shape of rows: the order of neighbours, the factors
between them, where the turning points lie, and how rows differ.

A two-dimensional selection is judged row by row (a "pairs" selection has
one row per pair, labelled by the pair); a one-dimensional one is one row.

Shape classes of a row (`shape_class`), from the signs of its neighbour
differences: "rise" (every step up), "fall" (every step down), "max" (up,
then down: one interior maximum), "min" (down, then up), "multi" (the
direction changes more than once) and "flat" (some neighbours are equal).
The courses of rate-coefficient rows (`course`) tell the equal neighbours
apart: a maximum in two columns, a repeated first value, several turns.
"""
from __future__ import annotations

import numpy as np

from tables import shapes
from tables.checks import check, count_within, row_label, rows_of, turn_word


# Two rows are taken as proportional when their centred logarithms agree to
# this (far below the 0.05 % that a change of one unit in the third
# significant digit makes).
PROPORTIONAL_TOL = 1e-9


def _rows(v, c):
    return rows_of(v)


def shape_class(row) -> str:
    d = np.diff(np.asarray(row, dtype=float))
    if (d == 0).any():
        return "flat"
    s = np.sign(d)
    return turn_word(s)


def course(row) -> str:
    """The course of a row in the words tables of rate coefficients are
    described with: "rise" and "fall" (strictly, at every step), "max" (a
    strict rise to one maximum, then a strict fall), "max2" (the same with
    the maximum value standing in two neighbouring columns), "min" (a strict
    fall to one minimum, then a strict rise), "first_repeated" (the first
    value repeated, then a strict fall), "multi" (the direction changes more
    than once, equal neighbours aside) and "other" (any other course with
    equal neighbours)."""
    d = np.sign(np.diff(np.asarray(row, dtype=float)))
    if d.size > 1 and d[0] == 0 and (d[1:] < 0).all():
        return "first_repeated"
    moves = d[d != 0]
    turns = int((moves[1:] != moves[:-1]).sum())
    if turns >= 2:
        return "multi"
    level = np.flatnonzero(d == 0)
    if level.size == 0:
        return shape_class(row)
    if turns == 1 and moves[0] > 0 and level.size == 1:
        j = int(level[0])
        if 0 < j < d.size - 1 and d[j - 1] > 0 and d[j + 1] < 0:
            return "max2"
    return "other"


@check("course")
def _course(v, c):
    """The number of rows of each course ("counts", the courses of `course`;
    a course not named must not occur), and for the courses in "members"
    exactly those pairs."""
    return _class_counts(v, c, course, "course")


def centred_log(r) -> np.ndarray:
    """log of a positive row minus its mean: equal for proportional rows."""
    lg = np.log(np.asarray(r, dtype=float))
    return lg - lg.mean(axis=-1, keepdims=True)


def proportional(candidate, others) -> bool:
    """Whether a centred-log row is proportional to any of `others` (an
    array of centred-log rows)."""
    others = np.asarray(others, dtype=float)
    return bool(others.size) and bool((np.abs(others - candidate).max(axis=1) < PROPORTIONAL_TOL).any())


def _pairs_text(ps, n=5):
    ps = [list(map(int, p)) for p in ps]
    return ", ".join(map(str, ps[:n])) + (" ..." if len(ps) > n else "")


@check("order", rowwise=True)
def _order(v, c):
    """Neighbours follow an order: "value" for the whole row, or "orders",
    stretches [first, last, order] of columns (orders strictly_ascending,
    ascending, strictly_descending, descending, constant)."""
    out = []
    for k, a in enumerate(_rows(v, c)):
        stretches = c.get("orders") or [[0, a.size - 1, c["value"]]]
        for first, last, kind in stretches:
            d = np.diff(a[first:last + 1])
            bad = np.flatnonzero(~shapes.ORDERS[kind](d))
            if bad.size:
                where = f"columns {first}-{last}" if "orders" in c else "the row"
                out.append(f"{row_label(c, k)}: {where} not {kind} at steps {(bad[:5] + first).tolist()}")
    return out[:10]


@check("neighbour_ratio", rowwise=True)
def _neighbour_ratio(v, c):
    """The largest factor between neighbouring values of each row (the larger
    over the smaller, or with "signed" the next over the previous) is at most
    "max" (below it when "strict"), or is exactly "value" (each rounded to
    "sig" digits first when given); with "where", it lies at that step."""
    out = []
    for k, a in enumerate(_rows(v, c)):
        q = a[1:] / a[:-1]
        if not c.get("signed"):
            q = np.maximum(q, 1.0 / q)
        at = int(np.argmax(q))
        got = shapes.round_sig(q[at], c["sig"]) if "sig" in c else q[at]
        if "max" in c and (got >= c["max"] if c.get("strict") else got > c["max"]):
            out.append(f"{row_label(c, k)}: factor {q[at]:.6g} between neighbours at step {at}")
        if "value" in c and got != c["value"]:
            out.append(f"{row_label(c, k)}: largest factor between neighbours {got!r}, not {c['value']!r}")
        if "where" in c and at != c["where"]:
            out.append(f"{row_label(c, k)}: largest factor at step {at}, expected at {c['where']}")
    return out[:10]


def places(a, where: str, factor: float = 1.0) -> list[int]:
    """Indices of "falls" (the next value is smaller), "peaks" (above
    `factor` times both neighbours) or "dips" (below `factor` times both)."""
    a = np.asarray(a, dtype=float).ravel()
    if where == "falls":
        return np.flatnonzero(np.diff(a) < 0).tolist()
    inner = a[1:-1]
    if where == "peaks":
        hit = (inner > factor * a[:-2]) & (inner > factor * a[2:])
    elif where == "dips":
        hit = (inner < factor * a[:-2]) & (inner < factor * a[2:])
    else:
        raise ValueError(f"unknown places {where!r}")
    return (np.flatnonzero(hit) + 1).tolist()


@check("places")
def _places(v, c):
    """The places of "where" ("falls", "peaks" or "dips", with "factor",
    default 1) within the selection: exactly "indices", or "count" of them,
    or one of them at "index"."""
    got = places(v, c["where"], c.get("factor", 1.0))
    out = []
    if "index" in c and c["index"] not in got:
        out.append(f"no {c['where'][:-1]} at {c['index']}")
    out += count_within(len(got), c, f"{c['where']} (at {got[:10]})")
    if "indices" in c and got != list(c["indices"]):
        out.append(f"{c['where']} at {got[:10]}, expected {list(c['indices'])}")
    return out


@check("shape_class")
def _shape_class(v, c):
    """The number of rows of each shape class ("counts"; a class not named
    must not occur, one counted as None may occur any number of times), and
    for the classes in "members" exactly those pairs."""
    return _class_counts(v, c, shape_class, "class")


def _class_counts(v, c, classify, word: str) -> list[str]:
    """How many rows `classify` puts in each class against "counts" (a class
    counted as None may occur any number of times), and the "members"."""
    got: dict[str, list] = {}
    for k, row in enumerate(_rows(v, c)):
        got.setdefault(classify(row), []).append(sorted(map(int, c["pairs"][k])) if "pairs" in c else [k])
    out = []
    for cls in sorted(set(got) | set(c["counts"])):
        n = len(got.get(cls, []))
        if cls in c["counts"] and c["counts"][cls] is None:
            continue
        if n != c["counts"].get(cls, 0):
            out.append(f"{n} rows of {word} {cls}, expected {c['counts'].get(cls, 0)}")
    for cls, members in c.get("members", {}).items():
        want = sorted(sorted(map(int, p)) for p in members)
        if sorted(got.get(cls, [])) != want:
            out.append(f"{word} {cls} holds {_pairs_text(sorted(got.get(cls, [])))}, expected {_pairs_text(want)}")
    return out


@check("argmax")
def _argmax(v, c):
    """Where each row has its largest value: the numbers of rows with it
    "first", "interior" and "last" ("counts"); "last_ascending" of the rows
    with it last never fall."""
    r = _rows(v, c)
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


@check("threshold", rowwise=True)
def _threshold(v, c):
    """Threshold shape of each row: the first value within "first", the
    factor from column 0 to column 1 within "rise", one maximum at one of
    "peak_cols" reached by rising strictly and left without rising again,
    the last value below it, and the factor from column 0 to the maximum
    within "peak_factor" (all bounds inclusive)."""
    out = []
    for k, row in enumerate(_rows(v, c)):
        m = int(row.argmax())
        fails = []
        if not c["first"][0] <= row[0] <= c["first"][1]:
            fails.append(f"first value {row[0]!r}")
        if not c["rise"][0] <= row[1] / row[0] <= c["rise"][1]:
            fails.append(f"first factor {row[1] / row[0]:.4g}")
        if m not in c["peak_cols"]:
            fails.append(f"maximum in column {m}")
        if not (np.diff(row[:m + 1]) > 0).all() or not (np.diff(row[m:]) <= 0).all() or row[-1] >= row[m]:
            fails.append("not a single maximum")
        if not c["peak_factor"][0] <= row[m] / row[0] <= c["peak_factor"][1]:
            fails.append(f"peak factor {row[m] / row[0]:.4g}")
        if fails:
            out.append(f"{row_label(c, k)}: " + ", ".join(fails))
    return out[:10]


@check("distinct_rows")
def _distinct_rows(v, c):
    """No two selected rows are equal or proportional."""
    L = centred_log(_rows(v, c))
    out = []
    for a in range(len(L) - 1):
        d = np.abs(L[a + 1:] - L[a]).max(axis=1)
        for b in np.flatnonzero(d < PROPORTIONAL_TOL):
            out.append(f"{row_label(c, a)} and {row_label(c, a + 1 + b)} are proportional")
    return out[:10]
