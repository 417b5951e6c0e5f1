"""Kinds about the rows of a table: the order of neighbours, the factors
between them, where the turning points lie, how rows differ, equal
neighbours (ties), peaks and tail laws of cross-section rows, named columns
of a row (where its largest and smallest values stand, the stored
differences after given columns), the runs below a level, and the factors of
rate-coefficient rows across their temperature grid.

A two-dimensional selection is judged row by row (a "pairs" selection has
one row per pair, labelled by the pair); a one-dimensional one is one row.

Shape classes of a row (`shape_class`), from the signs of its neighbour
differences: "rise" (every step up), "fall" (every step down), "max" (up,
then down: one interior maximum), "min" (down, then up), "multi" (the
direction changes more than once) and "flat" (some neighbours are equal).
The courses of rate-coefficient rows (`course`) tell the equal neighbours
apart: a maximum in two columns, a repeated first value, several turns; the
tie classes (`tie_shape_class`) count equal neighbours as neither a rise nor
a fall.
"""
from __future__ import annotations


import numpy as np

from tables import shapes
from tables.checks import check, count_within, longest_run, resolve, row_label, rows_of, sig_digits, turn_word
from tables.constants import K_B as KB
from tables.shapes import round_sig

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
    """Rate-coefficient rows are counted by their course, equal neighbours told apart.

    The number of rows of each course ("counts", the courses of `course`;
    a course not named must not occur), and for the courses in "members"
    exactly those pairs.

    Example:
        {"kind": "course", "get": "quorel.element.n_i.f_vs_T_KK", "pairs": [[8, 22], [8, 23]],
         "counts": {"rise": 31, "fall": 14}}
    """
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
    """Neighbours follow an order, over the whole row or in stretches of columns.

    "value": the order of the whole row, or "orders": stretches [first,
    last, order] of columns (orders strictly_ascending, ascending,
    strictly_descending, descending, constant).

    Example:
        {"kind": "order", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[32], 0",
         "value": "descending"}
    """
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
    """The largest factor between neighbours of each row is bounded, exact or at a given step.

    The largest factor between neighbouring values of each row (the larger
    over the smaller, or with "signed" the next over the previous) is at most
    "max" (below it when "strict"), or is exactly "value" (each rounded to
    "sig" digits first when given); with "where", it lies at that step.

    Example:
        {"kind": "neighbour_ratio", "get": "quorel.element.fe_ii.f_vs_T_KK", "pairs": [[9, 11]],
         "where": 0}
    """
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
    """Falls, peaks or dips of the selection stand at given places or come in a given number.

    The places of "where" ("falls", "peaks" or "dips", with "factor",
    default 1) within the selection: exactly "indices", or "count" of them,
    or one of them at "index".

    Example:
        {"kind": "places", "get": "quorel.element.c_i.sigma_vs_nu_K", "at": "[15], 1", "where": "peaks",
         "count": 84}
    """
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
    """Rows are counted by the shape class of their neighbour differences.

    The number of rows of each shape class ("counts"; a class not named
    must not occur, one counted as None may occur any number of times), and
    for the classes in "members" exactly those pairs.

    Example:
        {"kind": "shape_class", "get": "quorel.element.fe_i.f_vs_T_KK", "pairs": [[14, 26]],
         "counts": {"min": 1}}
    """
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
    """Rows are counted by where their largest value stands: first, interior or last.

    Where each row has its largest value: the numbers of rows with it
    "first", "interior" and "last" ("counts"); "last_ascending" of the rows
    with it last never fall.

    Example:
        {"kind": "argmax", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[1], 1:2, 0:166",
         "counts": {"first": 0, "interior": 1, "last": 0}}
    """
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
    """Each row has a threshold shape: a first rise to one maximum, then a fall.

    Threshold shape of each row: the first value within "first", the
    factor from column 0 to column 1 within "rise", one maximum at one of
    "peak_cols" reached by rising strictly and left without rising again,
    the last value below it, and the factor from column 0 to the maximum
    within "peak_factor" (all bounds inclusive).

    Example:
        {"kind": "threshold", "get": "quorel.element.c_i.f_vs_T_KK", "pairs": [[0, 39], [0, 40]],
         "first": [8.23e-15, 1.95e-08], "rise": [52000.0, 440000.0], "peak_cols": [7, 8, 9],
         "peak_factor": [5000000000.0, 20000000000000.0]}
    """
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
    """No two selected rows are equal or proportional.

    Example:
        {"kind": "distinct_rows", "get": "quorel.element.fe_ii.f_vs_T_KK", "pairs": [[0, 1], [0, 2]]}
    """
    L = centred_log(_rows(v, c))
    out = []
    for a in range(len(L) - 1):
        d = np.abs(L[a + 1:] - L[a]).max(axis=1)
        for b in np.flatnonzero(d < PROPORTIONAL_TOL):
            out.append(f"{row_label(c, a)} and {row_label(c, a + 1 + b)} are proportional")
    return out[:10]


def tie_class(row) -> str:
    """'fall' (never rises), 'rise' (never falls), 'max' (up, then down),
    'min' (down, then up), 'multi' (more than one turn), 'flat' (no step at
    all): the signs of the steps, equal neighbours left out."""
    d = np.sign(np.diff(np.asarray(row, dtype=float)))
    s = d[d != 0]
    if s.size == 0:
        return "flat"
    return turn_word(s)


def strict(row) -> bool:
    """Whether no two neighbours are equal."""
    return bool((np.diff(np.asarray(row, dtype=float)) != 0).all())


def _round(x: float, sig) -> float:
    return round_sig(x, sig) if sig else float(x)


@check("tie_shape_class")
def _tie_shape_class(v, c):
    """Rows are counted by shape class, equal neighbours counting as neither a rise nor a fall.

    The number of rows of each shape class, equal neighbours counting as neither a rise nor a fall ("counts"
    of fall, rise, max, min, multi, flat; "turning" counts max, min and multi together; a class not named must not
    occur); "strict": of the falling and rising rows, how many step at every column; "members": exactly those
    pairs in a class.

    Example:
        {"kind": "tie_shape_class", "get": "quorel.element.fe_ii.f_vs_T_KK", "pairs": [[0, 1], [0, 2]],
         "counts": {"fall": 86, "rise": 15}}
    """
    rows = rows_of(v)
    got = [tie_class(r) for r in rows]
    out = []
    want = dict(c.get("counts", {}))
    if "turning" in want:
        got = ["turning" if g in ("max", "min", "multi") else g for g in got]
    for cls in sorted(set(got) | set(want)):
        n = got.count(cls)
        if n != want.get(cls, 0):
            out.append(f"{n} rows of class {cls}, expected {want.get(cls, 0)}")
    for cls, n in c.get("strict", {}).items():
        m = sum(1 for g, r in zip(got, rows) if g == cls and strict(r))
        if m != n:
            out.append(f"{m} strictly {cls} rows, expected {n}")
    for cls, pairs in c.get("members", {}).items():
        have = sorted(list(map(int, c["pairs"][k])) for k, g in enumerate(got) if g == cls)
        if have != sorted(list(map(int, p)) for p in pairs):
            out.append(f"class {cls} held by {have[:5]}, expected {sorted(pairs)[:5]}")
    return out


def _factors(v, c):
    a, b = c["cols"]
    rows = rows_of(v)
    less = 1.0 if c.get("excess") else 0.0
    return rows, [_round(r[b] / r[a] - less, c.get("sig")) for r in rows]


@check("step_factor", rowwise=True)
def _step_factor(v, c):
    """The factor across one step of a row lies within bounds, and later steps stay below a factor.

    Row 1 at column "cols"[1] over column "cols"[0], rounded to "sig" digits when given, lies within ["min",
    "max"] ("excess": the factor less one); with "later", every step after column "cols"[1] changes the row by
    at most that factor.

    Example:
        {"kind": "step_factor", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[42], 1, :",
         "cols": [18, 19], "min": 10.0}
    """
    rows, fs = _factors(v, c)
    out = []
    for k, (r, f) in enumerate(zip(rows, fs)):
        if f < c.get("min", -np.inf) or f > c.get("max", np.inf):
            out.append(f"{row_label(c, k)}: factor {f!r} outside [{c.get('min')}, {c.get('max')}]")
        if "later" in c:
            t = r[max(c["cols"]):]
            q = np.maximum(t[1:] / t[:-1], t[:-1] / t[1:])
            if q.size and q.max() > c["later"]:
                out.append(f"{row_label(c, k)}: later step by {q.max()!r} > {c['later']!r}")
    return out


@check("step_factor_extremes")
def _step_factor_extremes(v, c):
    """The smallest and the largest factor across one step over the rows are given values.

    The smallest and the largest factor of the "cols" step over the rows (rounded to "sig" digits when given)
    are "min" and "max".

    Example:
        {"kind": "step_factor_extremes", "get": "quorel.element.fe_ii.f_vs_T_KK",
         "pairs": [[0, 30], [0, 33]], "cols": [0, 1], "max": 1.9, "sig": 3}
    """
    _, fs = _factors(v, c)
    out = []
    if "min" in c and min(fs) != c["min"]:
        out.append(f"smallest factor {min(fs)!r} != {c['min']!r}")
    if "max" in c and max(fs) != c["max"]:
        out.append(f"largest factor {max(fs)!r} != {c['max']!r}")
    return out


@check("spread", rowwise=True)
def _spread(v, c):
    """Each row's largest over its smallest value lies within bounds.

    Each row's largest over its smallest value, rounded to "sig" digits when given, is at most "max" and at
    least "min".

    Example:
        {"kind": "spread", "get": "quorel.element.fe_ii.f_vs_T_KK", "pairs": [[0, 50], [0, 52]],
         "max": 1.03}
    """
    out = []
    for k, r in enumerate(rows_of(v)):
        s = _round(r.max() / r.min(), c.get("sig"))
        if s > c.get("max", np.inf) or s < c.get("min", -np.inf):
            out.append(f"{row_label(c, k)}: spread {s!r} outside [{c.get('min')}, {c.get('max')}]")
    return out


@check("reaches", rowwise=True)
def _reaches(v, c):
    """Each row's largest value reaches a given level, and its smallest falls below one.

    Each row reaches a value: its largest is at least "max_at_least" (or above "max_above"), its smallest
    below "min_below".

    Example:
        {"kind": "reaches", "get": "quorel.element.c_i.sigma_vs_nu_K", "at": "[39], 1, :",
         "max_at_least": 4.41e-16}
    """
    out = []
    for k, r in enumerate(rows_of(v)):
        if "max_at_least" in c and r.max() < c["max_at_least"]:
            out.append(f"{row_label(c, k)}: largest {r.max()!r} < {c['max_at_least']!r}")
        if "max_above" in c and not r.max() > c["max_above"]:
            out.append(f"{row_label(c, k)}: largest {r.max()!r} <= {c['max_above']!r}")
        if "min_below" in c and not r.min() < c["min_below"]:
            out.append(f"{row_label(c, k)}: smallest {r.min()!r} >= {c['min_below']!r}")
    return out


@check("longest_run", rowwise=True)
def _longest_run(v, c):
    """No row holds more than "max" equal values in a row.

    Example:
        {"kind": "longest_run", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[103], 1, :",
         "max": 3}
    """
    out = []
    for k, r in enumerate(rows_of(v)):
        best = 1 + longest_run(a == b for a, b in zip(r, r[1:]))
        if best > c["max"]:
            out.append(f"{row_label(c, k)}: {best} equal values in a row > {c['max']}")
    return out


@check("sig_figure_counts")
def _sig_figure_counts(v, c):
    """Values are counted by their number of significant figures.

    Over every selected value, the number of values with each count of significant figures ("counts":
    {figures: values}; no other count occurs), on the shortest decimal.

    Example:
        {"kind": "sig_figure_counts", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[7], 0, :",
         "counts": {"6": 1334, "5": 136, "4": 17}}
    """
    figs = [sig_digits(x) for x in np.asarray(v, dtype=float).ravel()]
    got = {n: figs.count(n) for n in sorted(set(figs))}
    want = {int(k): n for k, n in c["counts"].items()}
    return [] if got == want else [f"values by figures {got}, expected {want}"]


@check("turns", rowwise=True)
def _turns(v, c):
    """No row changes direction more than "max" times (equal neighbours left out).

    Example:
        {"kind": "turns", "get": "quorel.element.fe_ii.f_vs_T_KK", "pairs": [[4, 8], [4, 9]], "max": 2}
    """
    out = []
    for k, r in enumerate(rows_of(v)):
        d = np.sign(np.diff(r))
        s = d[d != 0]
        n = int((s[1:] != s[:-1]).sum())
        if n > c["max"]:
            out.append(f"{row_label(c, k)}: {n} turns > {c['max']}")
    return out


@check("peaks_at_least")
def _peaks_at_least(v, c):
    """A row holds a given number of peaks at or above a level.

    The number of peaks of a row (values above both neighbours) at or
    above "than" is "count".

    Example:
        {"kind": "peaks_at_least", "get": "quorel.element.c_i.sigma_vs_nu_K", "at": "[15], 1",
         "than": 1e-16, "count": 9}
    """
    a = np.asarray(v, dtype=float).ravel()
    n = sum(a[j] >= c["than"] for j in places(a, "peaks"))
    return [] if n == c["count"] else [f"{n} peaks at or above {c['than']!r}, expected {c['count']}"]


@check("product_spread")
def _product_spread(v, c):
    """Row 1 times a power of row 0 stays close to its mean.

    Row 1 times row 0 to the "power" (default 3) lies within relative
    "tol" of its mean over the selected columns.

    Example:
        {"kind": "product_spread", "get": "quorel.element.c_ii.sigma_vs_nu_K", "at": "[5], :, 0:9",
         "tol": 0.01}
    """
    a = np.asarray(v, dtype=float)
    x = a[1] * a[0] ** c.get("power", 3)
    mean = x.mean()
    worst = float(np.abs(x / mean - 1.0).max())
    return [] if worst <= c["tol"] else [f"product off its mean by {worst:.4g} > {c['tol']}"]


@check("largest_at", rowwise=True)
def _largest_at(v, c):
    """The largest values stand at given indices, in descending order, each held once.

    The largest values of the selection stand, in descending order, at the
    indices "indices" (each once: no other value equals one of them).

    Example:
        {"kind": "largest_at", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[6], 1, :",
         "indices": [583, 11]}
    """
    return _extremes_at(np.asarray(v, dtype=float), c, "largest")


@check("smallest_at", rowwise=True)
def _smallest_at(v, c):
    """The smallest values stand at given indices, in ascending order, each held once.

    The smallest values of the selection stand, in ascending order, at the
    indices "indices" (each once: no other value equals one of them).

    Example:
        {"kind": "smallest_at", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[30], 1, :",
         "indices": [671, 1]}
    """
    return _extremes_at(-np.asarray(v, dtype=float), c, "smallest")


def _extremes_at(a, c, word):
    """largest_at of a (smallest_at passes -v), its findings named by word."""
    a = a.ravel()
    want = [int(x) for x in c["indices"]]
    got = np.argsort(-a, kind="stable")[:len(want)].tolist()
    out = [] if got == want else [f"{word} at {got}, expected {want}"]
    ties = [j for j in want if int((a == a[j]).sum()) > 1]
    return out + ([f"{word} values repeated at {ties}"] if ties else [])


@check("steps_after", rowwise=True)
def _steps_after(v, c):
    """The differences after given columns are a given value.

    The differences of neighbouring values after each of the indices
    "columns" (the next value less this one), rounded to "sig" (default 3)
    significant digits, are "value".

    Example:
        {"kind": "steps_after", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[0], 0, :",
         "columns": [21], "value": 8230000000000.0}
    """
    a = np.asarray(v, dtype=float).ravel()
    sig = c.get("sig", 3)
    bad = {}
    for j in c["columns"]:
        d = shapes.round_sig(float(a[j + 1] - a[j]), sig)
        if d != c["value"]:
            bad[int(j)] = d
    return [f"steps after {sorted(bad)} are {list(bad.values())[:5]}, expected {c['value']!r}"] if bad else []


@check("runs_below", rowwise=True)
def _runs_below(v, c):
    """The runs of values below a level are counted and measured.

    The runs of neighbouring values below "level": "count" of them, the
    shortest "shortest" and the longest "longest" columns long.

    Example:
        {"kind": "runs_below", "get": "quorel.element.mg_i.sigma_vs_nu_K", "at": "[5], 1, 545:895",
         "level": 1e-22, "count": 13, "shortest": 1, "longest": 11}
    """
    a = np.asarray(v, dtype=float).ravel()
    runs, start = [], None
    for i, x in enumerate(a):
        if x < c["level"] and start is None:
            start = i
        elif x >= c["level"] and start is not None:
            runs.append(i - start)
            start = None
    if start is not None:
        runs.append(a.size - start)
    out = []
    if len(runs) != c["count"]:
        out.append(f"{len(runs)} runs below {c['level']:g}, expected {c['count']}")
    for key, got in (("shortest", min(runs, default=None)), ("longest", max(runs, default=None))):
        if key in c and got != c[key]:
            out.append(f"{key} run below {c['level']:g}: {got} columns, expected {c[key]}")
    return out


def boltzmann_factors(rows, dE, T, k: float) -> np.ndarray:
    """Largest over smallest value of each row times exp(dE / (k T)): rows
    (one per transition) on the temperatures T in K, dE the transitions'
    energies in eV, k the Boltzmann constant in eV K-1."""
    T = np.asarray(T, dtype=float)
    r = rows_of(rows) * np.exp(np.asarray(dE, dtype=float)[:, None] / (k * T[None, :]))
    return r.max(axis=1) / r.min(axis=1)


def factors(v, c) -> np.ndarray:
    """Largest over smallest value of each selected row; with "energies"
    and "temperatures", of the row times exp((E_j - E_i) / (k T)), k the
    rule's "k" (the Boltzmann constant its text states), else the library's."""
    r = rows_of(v)
    if "energies" in c:
        E = np.asarray(resolve(c["energies"]), dtype=float)
        dE = [E[j] - E[i] for i, j in c["pairs"]]
        return boltzmann_factors(r, dE, c["temperatures"], c.get("k", KB))
    return r.max(axis=1) / r.min(axis=1)


@check("grid_factor")
def _grid_factor(v, c):
    """The factor by which each row changes across its grid lies below a bound or is given.

    The factor (largest over smallest value) by which each row of a pairs
    selection changes across its grid; with "energies" (the getter of E_K)
    and "temperatures", that of the row times exp((E_j - E_i) / (k T)):
    every factor below "max", their median rounded to "sig" digits equal to
    "median", the largest rounded to "sig" digits equal to "largest" and
    held by the pair "largest_at" alone.

    Example:
        {"kind": "grid_factor", "get": "quorel.element.n_i.f_vs_T_KK", "pairs": [[0, 1], [0, 2]],
         "largest_at": [0, 22], "largest": 930000000000.0, "sig": 2}
    """
    f = factors(v, c)
    out = []
    if "max" in c:
        bad = np.flatnonzero(f >= c["max"])
        out += [f"{row_label(c, k)}: factor {f[k]:.4g}" for k in bad[:5]]
    if "median" in c and round_sig(float(np.median(f)), c["sig"]) != c["median"]:
        out.append(f"median factor {np.median(f):.4g}, expected {c['median']}")
    if "largest" in c:
        k = int(np.argmax(f))
        if list(map(int, c["pairs"][k])) != list(c["largest_at"]) or round_sig(float(f[k]), c["sig"]) != c["largest"]:
            out.append(f"largest factor {f[k]:.4g} at {row_label(c, k)}")
        if (f == f[k]).sum() > 1:
            out.append("largest factor held twice")
    return out
