"""Kinds about rows whose neighbours may be equal at their printed digits:
shape classes in which an equal step counts as neither a rise nor a fall,
factors of chosen steps, the spread of a row, the values a row reaches,
the longest run of equal neighbours, and the count of values by their
significant figures.

Factors and spreads are compared at the precision a bound is quoted with
("sig" significant digits) where a rule gives one.
"""
from __future__ import annotations

import numpy as np

from tables.checks import check, row_label, rows_of, longest_run, sig_digits, turn_word
from tables.shapes import round_sig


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
    """The number of rows of each shape class, equal neighbours counting as neither a rise nor a fall ("counts"
    of fall, rise, max, min, multi, flat; "turning" counts max, min and multi together; a class not named must not
    occur); "strict": of the falling and rising rows, how many step at every column; "members": exactly those
    pairs in a class."""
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
    """Row 1 at column "cols"[1] over column "cols"[0], rounded to "sig" digits when given, lies within ["min",
    "max"] ("excess": the factor less one); with "later", every step after column "cols"[1] changes the row by
    at most that factor."""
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
    """The smallest and the largest factor of the "cols" step over the rows (rounded to "sig" digits when given)
    are "min" and "max"."""
    _, fs = _factors(v, c)
    out = []
    if "min" in c and min(fs) != c["min"]:
        out.append(f"smallest factor {min(fs)!r} != {c['min']!r}")
    if "max" in c and max(fs) != c["max"]:
        out.append(f"largest factor {max(fs)!r} != {c['max']!r}")
    return out


@check("spread", rowwise=True)
def _spread(v, c):
    """Each row's largest over its smallest value, rounded to "sig" digits when given, is at most "max" and at
    least "min"."""
    out = []
    for k, r in enumerate(rows_of(v)):
        s = _round(r.max() / r.min(), c.get("sig"))
        if s > c.get("max", np.inf) or s < c.get("min", -np.inf):
            out.append(f"{row_label(c, k)}: spread {s!r} outside [{c.get('min')}, {c.get('max')}]")
    return out


@check("reaches", rowwise=True)
def _reaches(v, c):
    """Each row reaches a value: its largest is at least "max_at_least" (or above "max_above"), its smallest
    below "min_below"."""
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
    """No row holds more than "max" equal values in a row."""
    out = []
    for k, r in enumerate(rows_of(v)):
        best = 1 + longest_run(a == b for a, b in zip(r, r[1:]))
        if best > c["max"]:
            out.append(f"{row_label(c, k)}: {best} equal values in a row > {c['max']}")
    return out


@check("sig_figure_counts")
def _sig_figure_counts(v, c):
    """Over every selected value, the number of values with each count of significant figures ("counts":
    {figures: values}; no other count occurs), on the shortest decimal."""
    figs = [sig_digits(x) for x in np.asarray(v, dtype=float).ravel()]
    got = {n: figs.count(n) for n in sorted(set(figs))}
    want = {int(k): n for k, n in c["counts"].items()}
    return [] if got == want else [f"values by figures {got}, expected {want}"]


@check("turns", rowwise=True)
def _turns(v, c):
    """No row changes direction more than "max" times (equal neighbours left out)."""
    out = []
    for k, r in enumerate(rows_of(v)):
        d = np.sign(np.diff(r))
        s = d[d != 0]
        n = int((s[1:] != s[:-1]).sum())
        if n > c["max"]:
            out.append(f"{row_label(c, k)}: {n} turns > {c['max']}")
    return out
