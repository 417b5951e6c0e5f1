"""Further check kinds for the spectrum tables (loaded by checks.py).

    {"kind": "sig_digits_between", "at": "1, 909:", "min": 1, "max": 2}
        Every value carries between min and max significant digits (its
        shortest decimal form).
    {"kind": "multiple", "at": "1, 909:", "of": 1e8}
        Every value divided by "of" is a whole number.
    {"kind": "decimals", "at": "0, 0:116", "max": 3}
        Every value written in its shortest decimal form has at most "max"
        digits after the decimal point.
    {"kind": "spikes", "at": "1, :", "factor": 10.0, "where": [139]}
        Interior values above factor times both neighbours; "where" their
        indices within the slice (or "count" their number).
    {"kind": "step_count", "at": "0, :", "step": 1.0, "count": 22}
        Number of neighbour differences equal to "step".
    {"kind": "neighbour_factors", "at": "1, 19:67", "max": 2.5}  (or "largest": 0)
        Factors between neighbours (next / previous) all below "max"; or the
        largest at index "largest".
    {"kind": "whole_count", "at": "0, :", "count": 8}
        Number of whole values.
    {"kind": "falls", "at": "1, 330:385", "where": [46]}
        Indices j within the slice where the next value is smaller.
    {"kind": "step_extremes", "at": "0, :116", "shortest": 0, "longest": 111}
        The shortest positive and the longest neighbour step start at these
        indices (each the only one of its length); no step back.
"""
from __future__ import annotations

from decimal import Decimal

import numpy as np

from tables.checks import check, sig_digits


@check("sig_digits_between")
def _sig_digits_between(v, c):
    a = np.asarray(v, dtype=float).ravel()
    bad = [x for x in a if not c["min"] <= sig_digits(x) <= c["max"]]
    return [f"{len(bad)} values without {c['min']} to {c['max']} significant digits, "
            f"e.g. {bad[0]!r}"] if bad else []


@check("multiple")
def _multiple(v, c):
    a = np.asarray(v, dtype=float).ravel() / c["of"]
    bad = a[a != np.round(a)]
    return [f"{bad.size} values not whole multiples of {c['of']!r}, e.g. {bad[0] * c['of']!r}"] if bad.size else []


def decimals(x: float) -> int:
    """Digits after the decimal point of the shortest decimal form of x."""
    e = Decimal(repr(float(x))).normalize().as_tuple().exponent
    return max(0, -e)


@check("decimals")
def _decimals(v, c):
    a = np.asarray(v, dtype=float).ravel()
    bad = [x for x in a if decimals(x) > c["max"]]
    return [f"{len(bad)} values with more than {c['max']} decimals, e.g. {bad[0]!r}"] if bad else []


def spikes(a, factor):
    a = np.asarray(a, dtype=float).ravel()
    inner = a[1:-1]
    return (np.flatnonzero((inner > factor * a[:-2]) & (inner > factor * a[2:])) + 1).tolist()


@check("spikes")
def _spikes(v, c):
    where = spikes(v, c["factor"])
    out = []
    if "count" in c and len(where) != c["count"]:
        out.append(f"{len(where)} spikes, expected {c['count']}: {where[:10]}")
    if "where" in c and where != list(c["where"]):
        out.append(f"spikes at {where[:10]}, expected {list(c['where'])}")
    return out


@check("step_count")
def _step_count(v, c):
    d = np.diff(np.asarray(v, dtype=float).ravel())
    n = int(np.sum(d == c["step"]))
    return [] if n == c["count"] else [f"{n} steps of {c['step']!r}, expected {c['count']}"]


@check("neighbour_factors")
def _neighbour_factors(v, c):
    """Factors a[j+1] / a[j]: "max" bounds them (strictly), "largest" is the
    index of the largest."""
    a = np.asarray(v, dtype=float).ravel()
    f = a[1:] / a[:-1]
    out = []
    if "max" in c and not (f < c["max"]).all():
        out.append(f"factor {f.max()!r} at {int(np.argmax(f))} not below {c['max']!r}")
    if "largest" in c and int(np.argmax(f)) != c["largest"]:
        out.append(f"largest factor at {int(np.argmax(f))}, expected {c['largest']}")
    return out


@check("whole_count")
def _whole_count(v, c):
    a = np.asarray(v, dtype=float).ravel()
    n = int(np.sum(a == np.round(a)))
    return [] if n == c["count"] else [f"{n} whole values, expected {c['count']}"]


@check("falls")
def _falls(v, c):
    """Indices j (within the slice) where a[j + 1] < a[j], as listed."""
    a = np.asarray(v, dtype=float).ravel()
    where = np.flatnonzero(np.diff(a) < 0).tolist()
    return [] if where == list(c["where"]) else [f"falls at {where}, expected {list(c['where'])}"]


@check("step_extremes")
def _step_extremes(v, c):
    """The shortest positive step starts at index "shortest" and the longest
    at "longest" (each the only one of its length)."""
    d = np.diff(np.asarray(v, dtype=float).ravel())
    out = []
    pos = np.where(d > 0, d, np.inf)
    if "shortest" in c and (int(np.argmin(pos)) != c["shortest"] or np.sum(pos == pos.min()) != 1):
        out.append(f"shortest step at {int(np.argmin(pos))}, expected {c['shortest']}")
    if "longest" in c and (int(np.argmax(d)) != c["longest"] or np.sum(d == d.max()) != 1):
        out.append(f"longest step at {int(np.argmax(d))}, expected {c['longest']}")
    if d.min() < 0:
        out.append("a step back")
    return out
