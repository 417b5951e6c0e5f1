"""Verifies the binding constraints of the tables against the built module.

A constraint is a dict:

    {"kind": "range", "get": "quorel.element.h_i.Lambda_vs_T", "at": "1, :",
     "min": 1e-30, "max": 1e-20}

- "get": dotted path of a getter of the built module; it is called with no
  arguments (lists of arrays are indexed like nested sequences).
- "at": optional NumPy index applied to the result, written as in Python
  ("1, 0:10", "[3][4]" for an entry of a nested list, then ", 1, :").
- "kind": the name of a check; the other keys are its parameters.

Kinds are registered with @check; modules named checks_*.py beside this one
add their own kinds and are loaded on first use.
"""
from __future__ import annotations

import importlib
import math
import pkgutil
import sys
from pathlib import Path
from typing import Callable

import numpy as np

HERE = Path(__file__).resolve().parent
if str(HERE.parent) not in sys.path:
    sys.path.insert(0, str(HERE.parent))

KINDS: dict[str, Callable] = {}
_loaded = False


def check(name: str):
    def deco(fn):
        # A second registration would silently replace the first check.
        if name in KINDS:
            raise RuntimeError(f"check kind {name!r} registered twice")
        KINDS[name] = fn
        return fn
    return deco


def _load_plugins():
    global _loaded
    if _loaded:
        return
    _loaded = True
    for m in sorted(pkgutil.iter_modules([str(HERE)]), key=lambda m: m.name):
        if m.name.startswith("checks_"):
            importlib.import_module(f"tables.{m.name}")


def resolve(path: str):
    parts = path.split(".")
    obj = importlib.import_module(parts[0])
    for p in parts[1:]:
        obj = getattr(obj, p)
    return obj() if callable(obj) else obj


def select(value, at: str | None):
    """Apply an index written as text: leading [i][j] items index nested
    lists, the rest (if any) is a NumPy index on the array reached."""
    if not at:
        return value
    at = at.strip()
    while at.startswith("["):
        close = at.index("]")
        value = value[int(at[1:close])]
        at = at[close + 1:].lstrip(", ").strip()
    if not at:
        return value
    return eval(f"_v[{at}]", {"_v": np.asarray(value), "np": np})


def sig_digits(x: float) -> int:
    """Number of significant decimal digits of the shortest repr of x."""
    if x == 0:
        return 1
    mant = repr(abs(float(x))).split("e")[0].replace(".", "").lstrip("0").rstrip("0")
    return max(len(mant), 1)


@check("shape")
def _shape(v, c):
    got = list(np.shape(v))
    return [] if got == list(c["value"]) else [f"shape {got} != {c['value']}"]


@check("equal")
def _equal(v, c):
    a = np.asarray(v, dtype=float)
    b = np.asarray(c["value"], dtype=float)
    if a.shape != b.shape and b.ndim != 0:
        return [f"shape {a.shape} != {b.shape}"]
    bad = np.flatnonzero(~((a == b) | (np.isnan(a) & np.isnan(b))).ravel())
    return [f"{bad.size} values differ, first at flat index {bad[0]}: "
            f"{a.ravel()[bad[0]]!r} != {np.broadcast_to(b, a.shape).ravel()[bad[0]]!r}"] if bad.size else []


@check("range")
def _range(v, c):
    a = np.asarray(v, dtype=float)
    out = []
    if "min" in c and a.min() < c["min"]:
        out.append(f"minimum {a.min()!r} < {c['min']!r}")
    if "max" in c and a.max() > c["max"]:
        out.append(f"maximum {a.max()!r} > {c['max']!r}")
    return out


@check("extremes")
def _extremes(v, c):
    """Exact minimum and/or maximum."""
    a = np.asarray(v, dtype=float)
    out = []
    if "min" in c and a.min() != c["min"]:
        out.append(f"minimum {a.min()!r} != {c['min']!r}")
    if "max" in c and a.max() != c["max"]:
        out.append(f"maximum {a.max()!r} != {c['max']!r}")
    return out


_ORDER = {
    "strictly_ascending": lambda d: d > 0,
    "ascending": lambda d: d >= 0,
    "strictly_descending": lambda d: d < 0,
    "descending": lambda d: d <= 0,
    "constant": lambda d: d == 0,
}


@check("order")
def _order(v, c):
    d = np.diff(np.asarray(v, dtype=float).ravel())
    ok = _ORDER[c["value"]](d)
    bad = np.flatnonzero(~ok)
    return [f"not {c['value']} at {bad[:5].tolist()}"] if bad.size else []


_CMP = {">": np.greater, ">=": np.greater_equal, "<": np.less, "<=": np.less_equal,
        "==": np.equal, "!=": np.not_equal}


@check("count")
def _count(v, c):
    """Number of values `op` `than` equals `count`."""
    a = np.asarray(v, dtype=float).ravel()
    n = int(_CMP[c["op"]](a, c["than"]).sum())
    return [] if n == c["count"] else [f"{n} values {c['op']} {c['than']!r}, expected {c['count']}"]


@check("distinct")
def _distinct(v, c):
    n = int(np.unique(np.asarray(v, dtype=float).ravel()).size)
    return [] if n == c["count"] else [f"{n} distinct values, expected {c['count']}"]


@check("sig_digits")
def _sig(v, c):
    """At most "max" (and, when given, at least "min") significant digits."""
    a = np.asarray(v, dtype=float).ravel()
    out = []
    bad = [x for x in a if sig_digits(x) > c["max"]]
    if bad:
        out.append(f"{len(bad)} values with more than {c['max']} significant digits, e.g. {bad[0]!r}")
    bad = [x for x in a if sig_digits(x) < c.get("min", 0)]
    if bad:
        out.append(f"{len(bad)} values with fewer than {c['min']} significant digits, e.g. {bad[0]!r}")
    return out


@check("finite")
def _finite(v, c):
    a = np.asarray(v, dtype=float)
    return [] if np.isfinite(a).all() else ["non-finite values"]


def verify(constraint: dict) -> list[str]:
    """Failure messages of one constraint (empty when it holds)."""
    _load_plugins()
    kind = KINDS[constraint["kind"]]
    value = select(resolve(constraint["get"]), constraint.get("at"))
    return kind(value, constraint)


def describe(constraint: dict) -> str:
    at = constraint.get("at")
    return f"{constraint['kind']} {constraint['get']}" + (f" [{at}]" if at else "")


# --------------------------------------------------------------------------
# Kinds for grids, shapes of stretches, nested lists and sparse matrices.

@check("log_grid")
def _log_grid(v, c):
    """Values equal 10^(start + step m), m = 0.., rounded to `digits`
    significant digits (start and step as decimal strings)."""
    from tables import shapes
    a = np.asarray(v, dtype=float).ravel()
    want = np.asarray(shapes.log_grid(c["start"], c["step"], a.size, c["digits"]))
    bad = np.flatnonzero(a != want)
    return [f"{bad.size} values off the rule, first at {bad[0]}: {a[bad[0]]!r} != {want[bad[0]]!r}"] if bad.size else []


@check("orders")
def _orders(v, c):
    """A row follows stretches [first, last, kind] (kinds of "order")."""
    a = np.asarray(v, dtype=float).ravel()
    out = []
    for first, last, kind in c["orders"]:
        d = np.diff(a[first:last + 1])
        bad = np.flatnonzero(~_ORDER[kind](d))
        if bad.size:
            out.append(f"columns {first}-{last} not {kind} at steps {(bad[:5] + first).tolist()}")
    return out


def _leaves(v, prefix=()):
    if isinstance(v, (list, tuple)):
        for k, e in enumerate(v):
            yield from _leaves(e, prefix + (k,))
    else:
        yield prefix, v


@check("entry_shapes")
def _entry_shapes(v, c):
    """A nested list: lengths `dims` level by level, the entries at `cells`
    of shape `shape`, every other entry of shape `other`."""
    out = []
    dims = c["dims"]

    def lengths(level, depth, idx):
        if depth == len(dims):
            return
        if not isinstance(level, list) or len(level) != dims[depth]:
            got = len(level) if isinstance(level, list) else None
            out.append(f"list at {list(idx)} has length {got}, expected {dims[depth]}")
            return
        for k, e in enumerate(level):
            lengths(e, depth + 1, idx + (k,))

    lengths(v, 0, ())
    if out:
        return out[:5]
    cells = {tuple(x) for x in c.get("cells", [])}
    for idx, leaf in _leaves(v):
        want = c["shape"] if idx in cells else c["other"]
        if list(np.shape(leaf)) != list(want):
            out.append(f"entry {list(idx)} has shape {list(np.shape(leaf))}, expected {want}")
    return out[:5]


@check("nonzero")
def _nonzero(v, c):
    """The non-zero entries of a matrix are exactly `cells`."""
    a = np.asarray(v, dtype=float)
    got = {tuple(map(int, x)) for x in np.argwhere(a != 0)}
    want = {tuple(x) for x in c["cells"]}
    out = []
    if got - want:
        out.append(f"unexpected non-zero entries {sorted(got - want)[:5]}")
    if want - got:
        out.append(f"zero where a value is due {sorted(want - got)[:5]}")
    return out


@check("readonly")
def _readonly(v, c):
    """Every array (also inside nested lists) is read-only, or with
    "value": false, writable."""
    want_ro = c.get("value", True)
    bad = [list(idx) for idx, leaf in _leaves(v)
           if isinstance(leaf, np.ndarray) and leaf.flags.writeable == want_ro]
    return [f"{len(bad)} arrays {'writable' if want_ro else 'read-only'}, e.g. {bad[0]}"] if bad else []
