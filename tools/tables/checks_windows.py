"""Kinds about photoionization tables with zero windows, ladder heads and
Rydberg meshes, and about the tables of a list compared with each other."""
from __future__ import annotations

import math

import numpy as np

from tables.checks import check


def _table(v) -> np.ndarray:
    a = np.asarray(v, dtype=float)
    if a.ndim != 2 or a.shape[0] != 2:
        raise ValueError(f"a two-row table expected, got shape {a.shape}")
    return a


@check("zero_windows")
def _zero_windows(v, c):
    """On one table: each window starting at a column of "first" is four
    columns (nu_a, s_a), (nu_a, 0), (nu_b, 0), (nu_b, s_b), nu_a > nu_b, s_a and
    s_b > 0; row 1 is zero there and nowhere else, and neighbours share a
    frequency only at the window edges and after the columns "repeats"."""
    a = _table(v)
    out = []
    zeros, pairs = set(), set(c.get("repeats", []))
    for f in c["first"]:
        nu, s = a[0, f:f + 4], a[1, f:f + 4]
        if len(nu) < 4 or not (nu[0] == nu[1] > nu[2] == nu[3]):
            out.append(f"window at {f}: frequencies {nu.tolist()}")
        if len(s) < 4 or not (s[0] > 0 and s[1] == 0 and s[2] == 0 and s[3] > 0):
            out.append(f"window at {f}: cross sections {s.tolist()}")
        zeros |= {f + 1, f + 2}
        pairs |= {f, f + 2}
    got_zeros = set(np.flatnonzero(a[1] == 0).tolist())
    if got_zeros != zeros:
        out.append(f"zeros at {sorted(got_zeros ^ zeros)[:8]} outside or missing from the windows")
    got_pairs = set(np.flatnonzero(a[0, 1:] == a[0, :-1]).tolist())
    if got_pairs != pairs:
        out.append(f"equal neighbours at {sorted(got_pairs ^ pairs)[:8]} outside or missing from the edges")
    return out


@check("distinct_tables")
def _distinct_tables(v, c):
    """On the list: no two non-empty entries hold equal tables (both rows
    alike), but the members of each group of "groups", which are equal."""
    tables = [np.asarray(t, dtype=float) for t in v]
    out = []
    grouped = {}
    for g in c.get("groups", []):
        for m in g[1:]:
            grouped[m] = g[0]
            if not np.array_equal(tables[m], tables[g[0]]):
                out.append(f"entries {g[0]} and {m} differ")
    seen = {}
    for k, t in enumerate(tables):
        if t.size == 0 or k in grouped:
            continue
        key = t.tobytes()
        if key in seen:
            out.append(f"entries {seen[key]} and {k} are equal")
        seen.setdefault(key, k)
    return out


@check("ladder_head")
def _ladder_head(v, c):
    """On one table: columns 0 to "last" fall by e^"step" within "tol" (in
    ln, neighbour to neighbour; with "from_first", each within "tol" of the
    ladder from column 0); row 1 is row 1 of column "last" times
    e^(-3 step (last - j)) to "digits" digits in every cell, and read from
    the stored frequencies, (nu_last / nu_j)^3, it differs (by one unit) in
    exactly the cells "off"."""
    a = _table(v)
    last, step, tol, digits = c["last"], c["step"], c["tol"], c.get("digits", 4)
    nu, s = a[0, :last + 1], a[1, :last + 1]
    out = []
    dev = np.abs(np.log(nu[:-1] / nu[1:]) - step)
    if dev.max() > tol:
        out.append(f"ln step off by {dev.max():.3g} at column {int(dev.argmax())}")
    if c.get("from_first"):
        d = np.abs(np.log(nu[0] / nu) - step * np.arange(last + 1))
        if d.max() > tol:
            out.append(f"off the ladder from column 0 by {d.max():.3g} at column {int(d.argmax())}")

    def rnd(x):
        return float(f"{x:.{digits - 1}e}")

    series = [rnd(s[-1] * math.exp(-3 * step * (last - j))) for j in range(last + 1)]
    bad = [j for j in range(last + 1) if s[j] != series[j]]
    if bad:
        out.append(f"cells off the series at {bad[:8]}")
    law = [rnd(s[-1] * (nu[-1] / nu[j]) ** 3) for j in range(last + 1)]
    off = [j for j in range(last + 1) if law[j] != s[j]]
    unit = [j for j in off if abs(law[j] - s[j]) > 1.5 * 10.0 ** (math.floor(math.log10(s[j])) - digits + 1)]
    if unit:
        out.append(f"cells more than one unit off the stored-frequency law at {unit}")
    if off != list(c.get("off", [])):
        out.append(f"cells off the stored-frequency law at {off}, not {c.get('off', [])}")
    return out
