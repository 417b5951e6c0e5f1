"""Shared shape primitives for the modelled (unprinted) values of the tables.

A modelled row is made in three steps: a smooth curve through the printed
anchors (PCHIP-like monotone cubic Hermite interpolation in log10-log10
space, or a physical model the source supplies), rounding to the stated
significant digits, and a repair that makes the rounded row follow the
stated monotone stretches and plateaus exactly while keeping every anchor.

    from tables import rng, shapes
    row = shapes.fit_row(
        shapes.T_GRID,                                   # abscissae
        {0: 4.59e-24, 88: 1.1e-18, 95: 1.1e-18, 188: 3.1e-19},  # printed columns
        [(0, 88, "ascending"), (88, 95, "constant"), (95, 188, "strictly_descending")],
        digits=3, rng=rng.stream("h_i.Lambda_vs_T"), jitter=0.002)

The order names are those of the "order" check in checks.py. `orders`
lists (first, last, kind) stretches of columns; the steps first -> first+1
... last-1 -> last follow `kind`, and together the stretches cover every
step. A turning point or a plateau end must be an anchor.

T_GRID is the temperature grid shared by the cooling-efficiency tables of
every ion (columns 123 to 188 follow the rule of log_grid, checked here at
import and in the tests against the built module).
"""
from __future__ import annotations

import math
from decimal import Decimal, localcontext
from typing import Callable, Mapping, Sequence

import numpy as np

# The orders of neighbouring values: the names of the "order" check and of
# the stretches of fit_row, each with its test on a difference (next less
# this one).
ORDERS = {
    "strictly_ascending": lambda d: d > 0,
    "ascending": lambda d: d >= 0,
    "strictly_descending": lambda d: d < 0,
    "descending": lambda d: d <= 0,
    "constant": lambda d: d == 0,
}


# --------------------------------------------------------------------------
# Significant digits

def digit_unit(x: float, digits: int) -> float:
    """One unit of the last of `digits` significant digits of x != 0: the
    spacing of the lattice that a value written to that many digits stands
    on near x, 10^(floor(log10 |x|) - digits + 1)."""
    return 10.0 ** (math.floor(math.log10(abs(x))) - digits + 1)


def unit7(x):
    """One unit of the 7th significant digit of x, a positive value or an
    array of them (each element's own unit)."""
    if isinstance(x, np.ndarray):
        return 10.0 ** (np.floor(np.log10(x)) - 6)
    return digit_unit(x, 7)


def round_sig(x: float, digits: int) -> float:
    """x rounded to `digits` significant decimal digits (the double nearest
    to that decimal, so repr shows at most `digits` digits)."""
    x = float(x)
    if x == 0 or not math.isfinite(x):
        return x
    return float(f"{x:.{digits - 1}e}")


def _decimals(m: np.ndarray, k: int) -> np.ndarray:
    """The doubles nearest to the decimals m e k. For |k| <= 22 the power of
    ten is an exact double and m (below 2^53) too, so one IEEE product or
    quotient rounds the exact value once, as reading the decimal does."""
    if 0 <= k <= 22:
        return m.astype(float) * (10.0 ** k)
    if -22 <= k < 0:
        return m.astype(float) / (10.0 ** -k)
    return np.array([float(f"{x}e{k}") for x in m.tolist()])


def sig_values(lo: float, hi: float, digits: int) -> list[float]:
    """Every positive number with at most `digits` significant digits in
    [lo, hi], ascending. Per decade only the mantissas that can fall inside
    the bounds are formed and compared exactly, so the cost follows the
    number of values returned."""
    if not (0 < lo <= hi):
        raise ValueError(f"need 0 < lo <= hi, got {lo!r}, {hi!r}")
    if digits > 15:
        raise ValueError("at most 15 significant digits")
    parts = []
    base = 10 ** (digits - 1)
    for e in range(math.floor(math.log10(lo)) - 1, math.floor(math.log10(hi)) + 2):
        k = e - digits + 1
        first = max(base, math.floor(lo / 10.0 ** k) - 1)
        last = min(10 * base - 1, math.ceil(hi / 10.0 ** k) + 1)
        if first <= last:
            v = _decimals(np.arange(first, last + 1, dtype=np.int64), k)
            parts.append(v[(v >= lo) & (v <= hi)])
    return np.unique(np.concatenate(parts)).tolist() if parts else []


# --------------------------------------------------------------------------
# Grids

def log_grid(start: str, step: str, count: int, digits: int) -> list[float]:
    """10^(start + step m) for m = 0 .. count-1, rounded to `digits`
    significant digits (computed in decimal, so no rounding is ambiguous).
    start and step are decimal strings ("6.70", "0.02")."""
    out = []
    with localcontext() as ctx:
        ctx.prec = 40
        for m in range(count):
            v = Decimal(10) ** (Decimal(start) + Decimal(step) * m)
            # rounded as a decimal: round_sig would first make v a double
            out.append(float(f"{v:.{digits - 1}e}"))
    return out


# Columns 0-122: tabulated (no closed formula); columns 123-188: log_grid.
_T_LOW = [
    10000, 10500, 11000, 11600, 12200, 12800, 13400, 14100, 14800, 15500,
    16300, 17100, 18000, 18900, 19900, 20900, 22000, 23100, 24300, 25600,
    26900, 28300, 29800, 31400, 33000, 34700, 36500, 38400, 40400, 42600,
    44800, 47100, 49600, 52200, 54900, 57800, 60800, 64000, 67400, 70900,
    74600, 78600, 82700, 87000, 91600, 96400, 102000, 107000, 112000, 118000,
    124000, 131000, 138000, 145000, 153000, 161000, 169000, 178000, 188000, 198000,
    208000, 219000, 230000, 242000, 255000, 269000, 283000, 298000, 313000, 330000,
    347000, 366000, 385000, 405000, 426000, 449000, 472000, 497000, 523000, 551000,
    580000, 610000, 643000, 676000, 712000, 749000, 789000, 830000, 874000, 920000,
    969000, 1020000, 1070000, 1130000, 1190000, 1250000, 1320000, 1390000, 1460000, 1540000,
    1620000, 1700000, 1790000, 1890000, 1990000, 2090000, 2200000, 2320000, 2440000, 2570000,
    2700000, 2840000, 2990000, 3150000, 3320000, 3490000, 3680000, 3870000, 4070000, 4290000,
    4510000, 4750000, 5000000,
]
_T_HIGH = [
    5010000, 5250000, 5500000, 5750000, 6030000, 6310000, 6610000,
    6920000, 7240000, 7590000, 7940000, 8320000, 8710000, 9120000, 9550000, 10000000, 10500000,
    11000000, 11500000, 12000000, 12600000, 13200000, 13800000, 14500000, 15100000, 15800000, 16600000,
    17400000, 18200000, 19100000, 20000000, 20900000, 21900000, 22900000, 24000000, 25100000, 26300000,
    27500000, 28800000, 30200000, 31600000, 33100000, 34700000, 36300000, 38000000, 39800000, 41700000,
    43700000, 45700000, 47900000, 50100000, 52500000, 55000000, 57500000, 60300000, 63100000, 66100000,
    69200000, 72400000, 75900000, 79400000, 83200000, 87100000, 91200000, 95500000, 100000000,
]
T_GRID: list[float] = [float(t) for t in _T_LOW + _T_HIGH]

# The rule of the upper segment, and the seam (5000000 then 5010000).
T_GRID_RULE = {"start": "6.70", "step": "0.02", "first": 123, "count": 66, "digits": 3}
assert len(T_GRID) == 189
assert T_GRID[123:] == log_grid(T_GRID_RULE["start"], T_GRID_RULE["step"], 66, 3)
assert all(a < b for a, b in zip(T_GRID, T_GRID[1:]))


# --------------------------------------------------------------------------
# Interpolation

def _edge_slope(h0, h1, d0, d1):
    s = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1)
    if np.sign(s) != np.sign(d0):
        return 0.0
    if np.sign(d0) != np.sign(d1) and abs(s) > abs(3 * d0):
        return 3 * d0
    return s


def pchip(xa: Sequence[float], ya: Sequence[float], x: Sequence[float]) -> np.ndarray:
    """Monotone piecewise cubic Hermite interpolation (Fritsch-Butland
    slopes, shape-preserving one-sided end slopes). xa strictly ascending;
    x within [xa[0], xa[-1]]."""
    xa = np.asarray(xa, dtype=float)
    ya = np.asarray(ya, dtype=float)
    x = np.asarray(x, dtype=float)
    if xa.size < 2 or np.any(np.diff(xa) <= 0):
        raise ValueError("pchip needs at least two strictly ascending abscissae")
    h = np.diff(xa)
    delta = np.diff(ya) / h
    d = np.zeros_like(ya)
    if xa.size == 2:
        d[:] = delta[0]
    else:
        for k in range(1, xa.size - 1):
            if delta[k - 1] * delta[k] <= 0:
                d[k] = 0.0
            else:
                w1 = 2 * h[k] + h[k - 1]
                w2 = h[k] + 2 * h[k - 1]
                d[k] = (w1 + w2) / (w1 / delta[k - 1] + w2 / delta[k])
        d[0] = _edge_slope(h[0], h[1], delta[0], delta[1])
        d[-1] = _edge_slope(h[-1], h[-2], delta[-1], delta[-2])
    k = np.clip(np.searchsorted(xa, x, side="right") - 1, 0, xa.size - 2)
    t = (x - xa[k]) / h[k]
    h00 = (1 + 2 * t) * (1 - t) ** 2
    h10 = t * (1 - t) ** 2
    h01 = t * t * (3 - 2 * t)
    h11 = t * t * (t - 1)
    return h00 * ya[k] + h10 * h[k] * d[k] + h01 * ya[k + 1] + h11 * h[k] * d[k + 1]


def loglog_pchip(xa: Sequence[float], ya: Sequence[float], x: Sequence[float]) -> np.ndarray:
    """pchip in log10 x and log10 y (all values positive)."""
    return 10.0 ** pchip(np.log10(xa), np.log10(ya), np.log10(x))


# --------------------------------------------------------------------------
# Rounding and repair to a shape

def step_orders(n: int, orders: Sequence[tuple[int, int, str]]) -> list[str]:
    """The order kind of each step p -> p+1 of a row of n values."""
    steps: list[str | None] = [None] * (n - 1)
    for first, last, kind in orders:
        if kind not in ORDERS:
            raise ValueError(f"unknown order {kind!r}")
        for p in range(first, last):
            if steps[p] is not None and steps[p] != kind:
                raise ValueError(f"step {p} given two orders")
            steps[p] = kind
    missing = [p for p, s in enumerate(steps) if s is None]
    if missing:
        raise ValueError(f"steps without an order: {missing[:5]}")
    return steps  # type: ignore[return-value]


def _fit_interval(a, b, ya, yb, steps, target, digits):
    """Values for columns a+1 .. b-1 on the digit lattice, nearest to target
    under the step orders, ya and yb fixed."""
    kinds = set(steps)
    if kinds == {"constant"}:
        if ya != yb:
            raise ValueError(f"plateau {a}-{b} between unequal anchors {ya!r}, {yb!r}")
        return [ya] * (b - a - 1)
    up = {"strictly_ascending", "ascending"}
    down = {"strictly_descending", "descending"}
    if kinds <= up:
        if ya > yb:
            raise ValueError(f"anchors {a}, {b} descend in an ascending stretch")
        cand = sorted(set(sig_values(ya, yb, digits)) | {ya, yb})
    elif kinds <= down:
        if ya < yb:
            raise ValueError(f"anchors {a}, {b} ascend in a descending stretch")
        cand = sorted(set(sig_values(yb, ya, digits)) | {ya, yb}, reverse=True)
    else:
        raise ValueError(f"columns {a}-{b} mix directions: put an anchor at the turning point")
    strict = [1 if s.startswith("strictly") else 0 for s in steps]
    ia, ib = cand.index(ya), cand.index(yb)
    if ib - ia < sum(strict):
        raise ValueError(f"no room for strict steps between columns {a} and {b} at {digits} digits")
    logc = np.log10(cand)
    out, prev = [], ia
    for t in range(a + 1, b):
        lower = prev + strict[t - a - 1]
        upper = ib - sum(strict[t - a:])
        near = int(np.argmin(np.abs(logc - math.log10(target[t]))))
        idx = min(max(near, lower), upper)
        out.append(cand[idx])
        prev = idx
    return out


def fit_row(x: Sequence[float], anchors: Mapping[int, float], orders: Sequence[tuple[int, int, str]],
            digits: int, rng=None, jitter: float = 0.0,
            model: Callable[[np.ndarray], np.ndarray] | None = None) -> list[float]:
    """A positive row over the abscissae x: the anchors (column -> printed
    value) kept exactly, the other columns from the log-log PCHIP through
    the anchors or, where given, from `model(x)` corrected to pass through
    them (the shape of a physical model), optionally scattered by a seeded
    log-normal factor of relative width `jitter`, rounded to `digits`
    significant digits and repaired to the step orders. The first and last
    columns must be anchors."""
    n = len(x)
    cols = sorted(anchors)
    if not cols or cols[0] != 0 or cols[-1] != n - 1:
        raise ValueError("the first and the last column must be anchors")
    for c in cols:
        if round_sig(anchors[c], digits) != anchors[c] or anchors[c] <= 0:
            raise ValueError(f"anchor {c} = {anchors[c]!r} is not a positive {digits}-digit value")
    steps = step_orders(n, orders)
    if n == 1:
        return [float(anchors[0])]
    if any(v <= 0 for v in x):
        raise ValueError("log-log interpolation needs positive abscissae")
    if model is None:
        target = loglog_pchip([x[c] for c in cols], [anchors[c] for c in cols], x)
    else:
        # The model's shape, corrected to pass through the anchors: the ratio
        # anchor / model is interpolated (log-log PCHIP) between the anchors.
        xs = np.asarray(x, dtype=float)
        m = np.asarray(model(xs), dtype=float)
        ratio = [anchors[c] / m[c] for c in cols]
        target = m * loglog_pchip([x[c] for c in cols], ratio, xs)
    target = np.array(target, dtype=float)
    if jitter:
        if rng is None:
            raise ValueError("jitter needs a seeded stream (tables.rng.stream)")
        for p in range(n):
            if p not in anchors:
                target[p] *= math.exp(rng.gauss(0.0, jitter))
    row = [0.0] * n
    for c in cols:
        row[c] = float(anchors[c])
    for a, b in zip(cols, cols[1:]):
        row[a + 1:b] = _fit_interval(a, b, row[a], row[b], steps[a:b], target, digits)
    return row


def follows(values: Sequence[float], orders: Sequence[tuple[int, int, str]]) -> bool:
    """Whether a row follows the step orders (the rule of the "order" check)."""
    steps = step_orders(len(values), orders)
    return all(bool(ORDERS[s](values[p + 1] - values[p])) for p, s in enumerate(steps))

