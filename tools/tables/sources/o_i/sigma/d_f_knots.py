"""O I photoionization, 3Do, 5Do, 3F and 5F tables: the knots of row 0.

What every rule of an entry fixes in row 0, the rules the printed modules
state (d_f_stated) included: its band edges, its step windows and the
fixed points (columns and band edges) that the log-uniform ladder by column
of d_f_ladder runs through.
"""
from __future__ import annotations

import functools
import math

import numpy as np

from tables import shapes
from tables.sources.o_i.sigma import d_f_ladder as LD
from tables.sources.o_i.sigma import d_f_stated as ST
from tables.sources.o_i.sigma import tails


@functools.cache
def band_edges(k: int) -> list[tuple[int, float]]:
    """(c, E): columns 0 .. c-1 lie below the frequency E, column c at or above it."""
    out = []
    for c in LD.own_rules() + tuple(ST.stated()):
        a = LD.rule_at(c)
        if a is None or a[0] != k or a[1] != 0 or a[2] is not None:
            continue
        if c["kind"] == "bands" and None not in c["counts"]:
            total = 0
            for e, count in zip(c["edges"], c["counts"]):
                total += count
                out.append((total, float(e)))
        elif c["kind"] == "count" and c["op"] == "<":
            out.append((c["count"], float(c["than"])))
    return sorted(set(out))


@functools.cache
def _free_bands(k: int) -> tuple[dict, ...]:
    """The band rules of row 0 of entry k whose first column is free (a
    count of None below the band)."""
    out = []
    for c in LD.own_rules():
        a = LD.rule_at(c)
        if c["kind"] == "bands" and a and a[0] == k and a[1] == 0 and a[2] is None and None in c["counts"]:
            out.append(c)
    return tuple(out)


def fixed_points(k: int, fill: list[float] | None = None, every_edge: bool = False,
           extra: dict[int, float] | None = None) -> list[tuple[float, float, bool]]:
    """The fixed points of row 0: (position, value, is a column); a band edge
    sits half a column before its first column."""
    pins = {**LD.fixed_values(k, 0), **(extra or {})}
    out = [(float(j), v, True) for j, v in pins.items()]
    # a band edge is held only where the ladder through the columns misses it
    edges = [(c, e) for c, e in band_edges(k) if 0 < c < LD.N[k]]
    held = set(edges) if every_edge else set()
    while True:
        ladder = LD.log_ladder(sorted(out + [(c - 0.5, e, False) for c, e in held]), LD.N[k])
        missed = {(c, e) for c, e in edges if not ladder[c - 1] < e <= ladder[c]} - held
        if not missed:
            break
        held |= missed
    out += [(c - 0.5, e, False) for c, e in sorted(held)]
    for c in window_rules(k):
        first, last = c["span"]
        if last == first + 1 and "min" not in c and last not in pins and first in pins:
            # the step after a sparse start: half the window
            out.append((float(last), shapes.round_sig(pins[first] * (1.0 + (c["max"] - 1.0) / 2), 7), True))
    for c in _free_bands(k) if fill is not None else ():
        # a band of given count whose first column is free: where the ladder puts it
        count = c["counts"][c["counts"].index(None) + 1]
        lo = int(np.searchsorted(np.asarray(fill), c["edges"][0]))
        below = max([j + 1 for j, v in pins.items() if v < c["edges"][0]], default=0)
        above = min([j for j, v in pins.items() if v >= c["edges"][1]], default=len(fill))
        # room above the band for steps of a few per cent up to the next fixed column
        room = math.ceil(math.log(pins[above] / c["edges"][1]) / math.log(1.04)) if above < len(fill) else 0
        lo = min(max(lo, below), above - count - room)
        out += [(lo - 0.5, float(c["edges"][0]), False), (lo + count - 0.5, float(c["edges"][1]), False)]
    return sorted(out)


@functools.cache
def window_rules(k: int) -> list[dict]:
    """The step windows of row 0 of entry k before its tail."""
    t = tails.TAILS.get(k, (LD.N[k],))[0]
    return [c for c in LD.own_rules() + tuple(ST.stated()) if c["kind"] == "range" and c.get("take") == "ratios"
            and LD.rule_at(c) and LD.rule_at(c)[:2] == (k, 0) and c["span"][0] < t]


def knots_and_ladder(k: int, extra: dict[int, float]):
    """The knots and the ladder of entry k through its fixed columns `extra`."""
    n = LD.N[k]
    knots = fixed_points(k, LD.log_ladder(fixed_points(k, extra=extra), n), extra=extra)
    return knots, LD.log_ladder(knots, n)
