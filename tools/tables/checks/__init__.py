"""The rules of the tables: constraint kinds and the selectors they look at.

A constraint is a dict, written once in a table's record and used twice:
the test suite verifies it against the built module (`verify`), and the
samplers accept a modelled candidate row only when every rule that can be
judged on that row alone holds for it (`accepts`).

    {"kind": "range", "get": "quorel.element.h_i.Lambda_vs_T", "at": "1, :",
     "min": 1e-30, "max": 1e-20}

- "get": dotted path of a getter of the built module, called with no
  arguments.
- The selector, applied to the getter's result, in this order:
  - "at": an index written as text: leading "[i][j]" items index nested
    lists, the rest is a NumPy index of integers, slices and integer lists
    ("1, 0:10", "[3][4], 1, :", "0, [0, 3, 11]"). It is parsed, never
    evaluated.
  - "pairs": [[i, j], ...]: row "row" (default 1) of the tables at entry
    [i][j] of a nested list, stacked into one row per pair.
  - "entries": "nonzero" (the non-zero entries of a matrix in row order) or
    [[i, j], ...] (those cells in their order); cells under "exclude" are
    left out.
  - "span": [first, last]: those columns (inclusive) of every row.
  - "take": "steps" (differences of neighbours) or "ratios" (next over
    previous), along the last axis.
- "kind": the name of a check; the other keys are its parameters.

Kinds marked `rowwise` judge each selected row on its own (a row of a
"pairs" selection, or the single row selected otherwise), so the same rule
decides whether one candidate row may join a table: `accepts`. Where such a
kind names places ("min_at", "max_at": [i, j, column] of a pairs selection)
only the places of the rows looked at count.

A new kind is a function `(value, constraint) -> list of failure messages`
registered with `@check("name")` (add `rowwise=True` when it judges rows one
by one). Its docstring opens with a one-line model, one sentence that is its
entry in the list of kinds of README.md; the details (the keys it reads)
follow after a blank line, then an example, one real rule of it. Kinds of
one topic live in a module `checks/<topic>.py` of this package, loaded on
first use. `ion_rules.py` registers no kind: it holds the rules every ion
shares, as data, for the records' CONSTRAINTS.
"""
from __future__ import annotations

import importlib
import pkgutil
import re
from pathlib import Path
from typing import Callable

import numpy as np

from tables import shapes

HERE = Path(__file__).resolve().parent

KINDS: dict[str, Callable] = {}
ROWWISE: set[str] = set()
_loaded = False


def check(name: str, rowwise: bool = False):
    def deco(fn):
        # A second registration would silently replace the first check.
        if name in KINDS:
            raise RuntimeError(f"check kind {name!r} registered twice")
        KINDS[name] = fn
        if rowwise:
            ROWWISE.add(name)
        return fn
    return deco


def count_within(got, c: dict, what: str) -> list[str]:
    """The comparison most kinds end with: the figure `got` is "count" where
    the rule gives one, and lies within ["min", "max"] (inclusive, either
    may be left out) where it gives those; `what` names the figure.

        count_within(3, {"count": 2}, "peaks")   # ['peaks 3, expected 2']
    """
    out = []
    if "count" in c and got != c["count"]:
        out.append(f"{what} {got!r}, expected {c['count']!r}")
    if ("min" in c and got < c["min"]) or ("max" in c and got > c["max"]):
        out.append(f"{what} {got!r}, expected {c.get('min', '-inf')} to {c.get('max', 'inf')}")
    return out


def load():
    """Register the kinds of every module of this package."""
    global _loaded
    if _loaded:
        return
    _loaded = True
    for m in sorted(pkgutil.iter_modules([str(HERE)]), key=lambda m: m.name):
        importlib.import_module(f"{__name__}.{m.name}")



def resolve(path: str):
    parts = path.split(".")
    obj = importlib.import_module(parts[0])
    for p in parts[1:]:
        obj = getattr(obj, p)
    return obj() if callable(obj) else obj


# --------------------------------------------------------------------------
# Selectors

_INT = r"-?\d+"
_PART = re.compile(rf"^(?:({_INT})|({_INT})?:({_INT})?(?::({_INT})?)?|\[\s*({_INT}(?:\s*,\s*{_INT})*)?\s*,?\s*\])$")


def _split(text: str) -> list[str]:
    """The comma-separated parts of an index, keeping lists whole."""
    parts, depth, cur = [], 0, ""
    for ch in text:
        depth += (ch == "[") - (ch == "]")
        if ch == "," and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    return parts


def parse_index(text: str) -> tuple:
    """A NumPy index from its text: integers, slices and integer lists."""
    out = []
    for part in _split(text):
        m = _PART.match(part)
        if m is None:
            raise ValueError(f"index part {part!r} is not an integer, a slice or an integer list")
        if m[1] is not None:
            out.append(int(m[1]))
        elif part.startswith("["):
            out.append([int(x) for x in m[5].split(",")] if m[5] else [])
        else:
            out.append(slice(*(int(x) if x is not None else None for x in (m[2], m[3], m[4]))))
    return tuple(out)


def select(value, at: str | None):
    """Apply an index written as text: leading [i][j] items index nested
    lists, the rest (if any) is a NumPy index on the array reached."""
    if not at:
        return value
    at = at.strip()
    while at.startswith("["):
        close = at.index("]")
        head = at[1:close].strip()
        if "," in head or ":" in head:
            break  # an integer list of the NumPy index, not a list item
        value = value[int(head)]
        at = at[close + 1:].lstrip(", ").strip()
    if not at:
        return value
    return np.asarray(value)[parse_index(at)]


def _narrow(a: np.ndarray, c: dict) -> np.ndarray:
    """The "span" and "take" steps of the selector."""
    if "span" in c:
        first, last = c["span"]
        a = a[..., first:last + 1]
    take = c.get("take")
    if take == "steps":
        a = np.diff(a, axis=-1)
    elif take == "ratios":
        a = a[..., 1:] / a[..., :-1]
    elif take is not None:
        raise ValueError(f"unknown selector take={take!r}")
    return a


def pick(value, c: dict):
    """The part of a getter's result that constraint c looks at."""
    value = select(value, c.get("at"))
    if "pairs" in c:
        row = c.get("row", 1)
        value = np.array([np.asarray(value[i][j], dtype=float)[row] for i, j in c["pairs"]], dtype=float)
    elif "entries" in c:
        a = np.asarray(value, dtype=float)
        drop = {tuple(x) for x in c.get("exclude", [])}
        if c["entries"] == "nonzero":
            cells = [tuple(map(int, x)) for x in np.argwhere(a != 0)]
        else:
            cells = [tuple(x) for x in c["entries"]]
        value = np.array([a[i, j] for i, j in cells if (i, j) not in drop], dtype=float)
    elif "span" not in c and "take" not in c:
        return value
    return _narrow(np.asarray(value, dtype=float), c)


_RESULTS: dict[str, object] = {}


def _result(path: str):
    """What `path` gives, read once per run: a table list of a few megabytes
    behind thousands of rules is built once, not once per rule (every kind
    only reads the values it is given)."""
    if path not in _RESULTS:
        _RESULTS[path] = resolve(path)
    return _RESULTS[path]


def verify(constraint: dict) -> list[str]:
    """Failure messages of one constraint (empty when it holds). The kinds
    that test the module's own behaviour (MODULE_ONLY) take a fresh result."""
    load()
    get = constraint["get"]
    value = resolve(get) if constraint["kind"] in MODULE_ONLY else _result(get)
    return KINDS[constraint["kind"]](pick(value, constraint), constraint)


def describe(constraint: dict) -> str:
    at = constraint.get("at")
    return f"{constraint['kind']} {constraint['get']}" + (f" [{at}]" if at else "")


# Kinds that only the built module can answer: whether its arrays are
# read-only, and rules that read another of its getters.
MODULE_ONLY = {"readonly", "upward"}


def holds(constraints, get: str, value) -> list[str]:
    """Failures of every rule on getter `get` for a candidate `value` of its
    whole result (a sampler's check of a table before it is built; the
    MODULE_ONLY kinds are left to the test)."""
    load()
    out = []
    for c in constraints:
        if c["get"] == get and c["kind"] not in MODULE_ONLY:
            out += [f"{describe(c)}: {m}" for m in KINDS[c["kind"]](pick(value, c), c)]
    return out


_PAIR_SETS: dict[int, tuple] = {}


def accepts(constraints, pair: tuple[int, int], row) -> bool:
    """Whether a candidate row for the table at `pair` meets every rowwise
    rule of the constraints that select that pair."""
    load()
    row = np.asarray(row, dtype=float)
    for c in constraints:
        if c["kind"] not in ROWWISE or "pairs" not in c or c.get("row", 1) != 1:
            continue
        # One set per pairs list, kept with the list itself so that its id
        # cannot be reused by another list while cached.
        cached = _PAIR_SETS.get(id(c["pairs"]))
        if cached is None or cached[0] is not c["pairs"]:
            cached = _PAIR_SETS[id(c["pairs"])] = (c["pairs"], frozenset(map(tuple, c["pairs"])))
        if tuple(pair) not in cached[1]:
            continue
        one = {**c, "pairs": [list(pair)]}
        if KINDS[c["kind"]](_narrow(row[None, :], one), one):
            return False
    return True


def rows_of(v) -> np.ndarray:
    """A selection as rows: a 2-D array of one row per selected row."""
    a = np.asarray(v, dtype=float)
    return a.reshape(1, -1) if a.ndim <= 1 else a.reshape(-1, a.shape[-1])


def row_label(c: dict, k: int) -> str:
    return str(list(c["pairs"][k])) if "pairs" in c else f"row {k}"


def longest_run(flags) -> int:
    """The length of the longest run of consecutive true flags (0 if none)."""
    best = run = 0
    for f in flags:
        run = run + 1 if f else 0
        best = max(best, run)
    return best


def turn_word(s) -> str:
    """The word for a course given by the signs s of its steps (no zero
    among them): "rise" or "fall" with no turn, "max" (up, then down) or
    "min" (down, then up) with one, "multi" with more."""
    turns = int((s[1:] != s[:-1]).sum())
    if turns == 0:
        return "rise" if s[0] > 0 else "fall"
    if turns == 1:
        return "max" if s[0] > 0 else "min"
    return "multi"


def sig_digits(x: float) -> int:
    """Number of significant decimal digits of the shortest repr of x,
    trailing zeros not counted: 100.0 has 1, 1.25 has 3."""
    if x == 0:
        return 1
    mant = repr(abs(float(x))).split("e")[0].replace(".", "").lstrip("0").rstrip("0")
    return max(len(mant), 1)


def written_digits(x: float) -> int:
    """Number of digits the shortest repr of x writes after its leading
    zeros, trailing zeros counted: 100.0 ("100.0") has 4, 0.0125 has 3. A
    value stated as 100.0 is matched to four digits, not to one."""
    return len(repr(abs(float(x))).split("e")[0].replace(".", "").lstrip("0"))


# --------------------------------------------------------------------------
# Values

@check("shape")
def _shape(v, c):
    """The array shape is "value".

    Example:
        {"kind": "shape", "get": "quorel.spectrum.gj_3470_kestavin.E_q_lambda_vs_lambda",
         "value": [2, 281]}
    """
    got = list(np.shape(v))
    return [] if got == list(c["value"]) else [f"shape {got} != {c['value']}"]


@check("equal", rowwise=True)
def _equal(v, c):
    """Every value equals a given value bit for bit.

    Every value equals "value" bit for bit (NaN equal to NaN); one row
    given for a pairs selection is compared with every selected row.

    Example:
        {"kind": "equal", "get": "quorel.element.c_i.sigma_vs_nu_K", "at": "[10], 1, -1",
         "value": 1.35e-18}
    """
    a = np.asarray(v, dtype=float)
    b = np.asarray(c["value"], dtype=float)
    try:
        b = np.broadcast_to(b, a.shape)
    except ValueError:
        return [f"shape {a.shape} != {b.shape}"]
    bad = np.flatnonzero(~((a == b) | (np.isnan(a) & np.isnan(b))).ravel())
    return [f"{bad.size} values differ, first at flat index {bad[0]}: "
            f"{a.ravel()[bad[0]]!r} != {b.ravel()[bad[0]]!r}"] if bad.size else []


def _places(a, bound, c):
    """[i, j, column] (pairs selections) or flat indices where a == bound."""
    first = c["span"][0] if "span" in c else 0
    if "pairs" in c:
        k, m = np.nonzero(rows_of(a) == bound)
        return sorted([*map(int, c["pairs"][r]), int(col) + first] for r, col in zip(k, m))
    return sorted([int(x)] for x in np.flatnonzero(np.asarray(a).ravel() == bound))


@check("range", rowwise=True)
def _range(v, c):
    """Every value is finite and within bounds, a bound held exactly at given places.

    Every value finite and within ["min", "max"] (inclusive, either may be
    left out); with "min_at"/"max_at" the bound is held exactly at those
    places ([i, j, column] of a pairs selection, [flat index] otherwise) and
    nowhere else.

    Example:
        {"kind": "range", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[139], 1, 0:558",
         "max": 1e-17}
    """
    a = np.asarray(v, dtype=float)
    if not np.isfinite(a).all():
        return ["non-finite values"]
    out = []
    if "min" in c and a.min() < c["min"]:
        out.append(f"minimum {a.min()!r} < {c['min']!r}")
    if "max" in c and a.max() > c["max"]:
        out.append(f"maximum {a.max()!r} > {c['max']!r}")
    for key, bound in (("min_at", c.get("min")), ("max_at", c.get("max"))):
        if key not in c:
            continue
        got = _places(a, bound, c)
        want = sorted(list(map(int, t)) for t in c[key])
        if "pairs" in c:
            present = {tuple(map(int, p)) for p in c["pairs"]}
            want = [t for t in want if tuple(t[:2]) in present]
        if got != want:
            out.append(f"{bound!r} found at {got[:5]}, expected at {want[:5]}")
    return out


@check("pair_gaps")
def _pair_gaps(v, c):
    """Differences over given pairs of a vector are positive, the smallest bounded and placed.

    On a vector: the differences v[j] - v[i] over the "gaps" ([[i, j],
    ...]) are all positive, the smallest held by the pair "smallest_at" alone
    and lying within ["min", "max"].

    Example:
        {"kind": "pair_gaps", "get": "quorel.element.fe_ii.E_K", "gaps": [[4, 8], [4, 9]],
         "smallest_at": [8, 9], "min": 0.0047209999999999995, "max": 0.004723}
    """
    a = np.asarray(v, dtype=float).ravel()
    d = {tuple(map(int, p)): a[p[1]] - a[p[0]] for p in c["gaps"]}
    out = [f"{p}: difference {x!r} not positive" for p, x in d.items() if not x > 0][:5]
    if "smallest_at" in c:
        least = min(d.values())
        at = [p for p, x in d.items() if x == least]
        if at != [tuple(c["smallest_at"])]:
            out.append(f"smallest difference {least!r} at {at}, expected at {tuple(c['smallest_at'])}")
        if not c.get("min", -np.inf) <= least <= c.get("max", np.inf):
            out.append(f"smallest difference {least!r} outside [{c.get('min')!r}, {c.get('max')!r}]")
    return out


@check("extremes")
def _extremes(v, c):
    """The minimum, the maximum or both are exactly given values.

    The minimum is exactly "min" and/or the maximum exactly "max" (each
    rounded to "sig" significant digits first when given).

    Example:
        {"kind": "extremes", "get": "quorel.element.fe_ii.f_vs_T_KK", "at": "[40][61], 1, :",
         "max": 0.00077}
    """
    a = np.asarray(v, dtype=float)
    lo, hi = a.min(), a.max()
    if "sig" in c:
        lo, hi = shapes.round_sig(lo, c["sig"]), shapes.round_sig(hi, c["sig"])
    out = []
    if "min" in c and lo != c["min"]:
        out.append(f"minimum {lo!r} != {c['min']!r}")
    if "max" in c and hi != c["max"]:
        out.append(f"maximum {hi!r} != {c['max']!r}")
    return out


@check("finite", rowwise=True)
def _finite(v, c):
    """Every value is finite.

    Example:
        {"kind": "finite", "get": "quorel.spectrum.wasp_80_trevik_brannoch.E_q_lambda_vs_lambda"}
    """
    a = np.asarray(v, dtype=float)
    return [] if np.isfinite(a).all() else ["non-finite values"]


_CMP = {">": np.greater, ">=": np.greater_equal, "<": np.less, "<=": np.less_equal,
        "==": np.equal, "!=": np.not_equal}


@check("count")
def _count(v, c):
    """The number of values that compare in a given way with a threshold is a given count.

    The number of values `op` `than` is "count" (op one of > >= < <= ==
    !=; with "take": "steps", a count of neighbour steps).

    Example:
        {"kind": "count", "get": "quorel.element.fe_i.n_K", "at": "0:139", "op": "==", "than": 6.0,
         "count": 0}
    """
    a = np.asarray(v, dtype=float).ravel()
    n = int(_CMP[c["op"]](a, c["than"]).sum())
    return [] if n == c["count"] else [f"{n} values {c['op']} {c['than']!r}, expected {c['count']}"]


@check("distinct")
def _distinct(v, c):
    """The number of distinct values is "count".

    Example:
        {"kind": "distinct", "get": "quorel.element.fe_i.sigma_vs_nu_K", "at": "[24], 1, :",
         "count": 1630}
    """
    n = int(np.unique(np.asarray(v, dtype=float).ravel()).size)
    return [] if n == c["count"] else [f"{n} distinct values, expected {c['count']}"]


@check("sum")
def _sum(v, c):
    """The values add up to "value" exactly.

    Example:
        {"kind": "sum", "get": "quorel.element.c_ii.g_K", "value": 1630.0}
    """
    s = float(np.sum(np.asarray(v, dtype=float)))
    return [] if s == c["value"] else [f"sum {s!r} != {c['value']!r}"]


@check("equal_rows")
def _equal_rows(v, c):
    """Named rows of a matrix are equal column by column, but at named cells.

    Rows "rows" of a matrix are equal column by column, except at the
    "except" cells [row, column].

    Example:
        {"kind": "equal_rows", "get": "quorel.element.mg_i.f_vs_T_KK",
         "pairs": [[1, 4], [2, 4], [3, 4]], "rows": [0, 1, 2]}
    """
    a = np.asarray(v, dtype=float)
    skip = {tuple(x) for x in c.get("except", [])}
    first, *rest = c["rows"]
    out = []
    for r in rest:
        for col in range(a.shape[1]):
            if (first, col) in skip or (r, col) in skip:
                continue
            if a[r, col] != a[first, col]:
                out.append(f"[{r}, {col}] {a[r, col]!r} != [{first}, {col}] {a[first, col]!r}")
    return out


@check("sig_digits", rowwise=True)
def _sig(v, c):
    """Every value has a bounded number of significant digits.

    Every value has at most "max" (and, when given, at least "min")
    significant digits in its shortest decimal form.

    Example:
        {"kind": "sig_digits", "get": "quorel.element.fe_ii.f_vs_T_KK", "pairs": [[0, 1], [0, 2]],
         "max": 3}
    """
    a = np.asarray(v, dtype=float).ravel().tolist()
    digits = [sig_digits(x) for x in a]
    out = []
    bad = [x for x, d in zip(a, digits) if d > c["max"]]
    if bad:
        out.append(f"{len(bad)} values with more than {c['max']} significant digits, e.g. {bad[0]!r}")
    bad = [x for x, d in zip(a, digits) if d < c.get("min", 0)]
    if bad:
        out.append(f"{len(bad)} values with fewer than {c['min']} significant digits, e.g. {bad[0]!r}")
    return out


@check("whole")
def _whole(v, c):
    """Values are whole multiples of a unit, all of them or a given number.

    Values that are whole multiples of "of" (default 1): all of them, or
    exactly "count" of them.

    Example:
        {"kind": "whole", "get": "quorel.spectrum.hd_209458_brannoch.E_q_lambda_vs_lambda",
         "at": "0, :"}
    """
    a = np.asarray(v, dtype=float).ravel() / c.get("of", 1.0)
    whole = a == np.round(a)
    if "count" in c:
        return count_within(int(whole.sum()), c, "whole values")
    bad = a[~whole] * c.get("of", 1.0)
    return [f"{bad.size} values not whole multiples of {c.get('of', 1.0)!r}, e.g. {bad[0]!r}"] if bad.size else []


@check("log_grid")
def _log_grid(v, c):
    """Values lie on a logarithmic grid rounded to given digits.

    Values equal 10^(start + step m), m = 0.., rounded to `digits`
    significant digits (start and step as decimal strings).

    Example:
        {"kind": "log_grid", "get": "quorel.element.c_i.Lambda_vs_T", "at": "0, 123:", "start": "6.70",
         "step": "0.02", "digits": 3}
    """
    a = np.asarray(v, dtype=float).ravel()
    want = np.asarray(shapes.log_grid(c["start"], c["step"], a.size, c["digits"]))
    bad = np.flatnonzero(a != want)
    return [f"{bad.size} values off the rule, first at {bad[0]}: {a[bad[0]]!r} != {want[bad[0]]!r}"] if bad.size else []


# --------------------------------------------------------------------------
# Nested lists and matrices

def _leaves(v, prefix=()):
    if isinstance(v, (list, tuple)):
        for k, e in enumerate(v):
            yield from _leaves(e, prefix + (k,))
    else:
        yield prefix, v


@check("entry_shapes")
def _entry_shapes(v, c):
    """A nested list has given lengths level by level and given shapes of its entries.

    A nested list: lengths "dims" level by level, the entries at "cells"
    of shape "shape", every other entry of shape "other".

    Example:
        {"kind": "entry_shapes", "get": "quorel.element.h_ii.f_vs_T_KK", "dims": [1, 1],
         "shape": [2, 0], "other": [2, 0]}
    """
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
    """The non-zero entries of a matrix are exactly "cells".

    Example:
        {"kind": "nonzero", "get": "quorel.element.h_i.oscillator_strengths_stark.f_KK",
         "cells": [[0, 1], [0, 2]]}
    """
    a = np.asarray(v, dtype=float)
    got = {tuple(map(int, x)) for x in np.argwhere(a != 0)}
    want = {tuple(x) for x in c["cells"]}
    out = []
    if got - want:
        out.append(f"unexpected non-zero entries {sorted(got - want)[:5]}")
    if want - got:
        out.append(f"zero where a value is due {sorted(want - got)[:5]}")
    return out


@check("upward")
def _upward(v, c):
    """Every non-zero matrix entry lies above the diagonal and joins a lower to a higher energy.

    Every non-zero entry (i, j) of a matrix lies above the diagonal and
    joins a lower to a higher energy ("energies": the getter of E_K).

    Example:
        {"kind": "upward", "get": "quorel.element.fe_ii.f_KK", "energies": "quorel.element.fe_ii.E_K"}
    """
    a = np.asarray(v, dtype=float)
    E = np.asarray(resolve(c["energies"]), dtype=float)
    bad = [(int(i), int(j)) for i, j in np.argwhere(a != 0) if not (i < j and E[i] < E[j])]
    return [f"{len(bad)} entries not upward, e.g. {bad[:5]}"] if bad else []


@check("opposite_parity")
def _opposite_parity(v, c):
    """Every non-zero matrix entry joins two terms of opposite parity.

    Every non-zero entry (i, j) of a matrix joins two terms of different
    "parities" (one label per term); with "empty", exactly that many pairs
    i < j of different parity hold zero.

    Example:
        {"kind": "opposite_parity", "get": "quorel.element.n_i.f_KK", "parities": ["odd", "odd"],
         "empty": 71}
    """
    a = np.asarray(v, dtype=float)
    par = list(c["parities"])
    bad = [(int(i), int(j)) for i, j in np.argwhere(a != 0) if par[i] == par[j]]
    out = [f"{len(bad)} entries join terms of one parity, e.g. {bad[:5]}"] if bad else []
    if "empty" in c:
        n = sum(1 for i in range(len(par)) for j in range(i + 1, len(par)) if par[i] != par[j] and a[i, j] == 0)
        if n != c["empty"]:
            out.append(f"{n} pairs of opposite parity without data, not {c['empty']}")
    return out


@check("readonly")
def _readonly(v, c):
    """Every array, nested ones too, is read-only or, where asked, writable.

    Every array (also inside nested lists) is read-only, or with
    "value": false, writable.

    Example:
        {"kind": "readonly", "get": "quorel.element.h_i.oscillator_strengths_doppler.f_KK"}
    """
    want_ro = c.get("value", True)
    bad = [list(idx) for idx, leaf in _leaves(v)
           if isinstance(leaf, np.ndarray) and leaf.flags.writeable == want_ro]
    return [f"{len(bad)} arrays {'writable' if want_ro else 'read-only'}, e.g. {bad[0]}"] if bad else []


def kind_list() -> dict[str, str]:
    """Every shared kind (those of this package) with its one-line model, the
    first paragraph of its docstring (README.md lists them); the kinds of one
    table alone live with its builders (sources/<ion>/sigma/kinds.py)."""
    load()
    return {k: " ".join((fn.__doc__ or "").strip().split("\n\n")[0].split()) for k, fn in sorted(KINDS.items())
            if fn.__module__.split(".")[:2] == ["tables", "checks"]}
