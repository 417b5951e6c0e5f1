"""O I photoionization cross sections: `quorel::element::o_i::sigma_vs_nu_K`.

51 entries, one per term, every one filled: 178 to 962 columns, 29,186 in
all. Row 0 is the photon frequency in s-1 (seven significant digits, never
falling: entries 0-23 ascend strictly, entries 24-50 repeat a frequency only
inside their 111 flat steps), row 1 the cross section in cm2 (four digits,
positive).

Transcribed (printed/sigma_*.py): every printed column (first
and last columns, maxima and minima, the columns around tails and flat
steps, the telling columns of each series), the 111 flat steps in full,
and the figures stated for each series and for the list.
Modelled, by two family modules that build the tables and state their rules
(`sources/o_i/sigma/s_p.py`: ground configuration, 3So, 5So, 3P, 5P; `sources/o_i/sigma/d_f.py`:
3Do, 5Do, 3F, 5F): below about 1e16 s-1 a Kramers-like background broken by
autoionizing resonances converging on the O II 2Do and 2Po limits, sampled
densely there and at the distances the tables of a series share above their
reference frequencies; above it the constant-factor tails (`sources/o_i/sigma/tails.py`,
sigma ~ nu^-3 on the e^0.02 ladder) through every printed tail column.

The rules: every family's own, and those joining the families: no column in
two entries, no two entries with the same row, at most three frequencies
shared between entry 49 and any table but entry 50, none shared between the
three ground-configuration terms.
"""
from __future__ import annotations

import functools

import numpy as np

from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.samplers import photoionization
from tables.sources.o_i.sigma import d_f as DF
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma import s_p as SP
from tables.sources.o_i import ion as o_i

GET = f"{o_i.GET}.sigma_vs_nu_K"
FAMILIES = (SP, DF)
K = L.K


@functools.cache
def tables() -> list[tuple[tuple[float, ...], tuple[float, ...]]]:
    """Every entry, built on first use: reading the rules builds no table."""
    out: list = [((), ())] * K
    for fam in FAMILIES:
        for k, t in fam.tables().items():
            if out[k] != ((), ()):
                raise RuntimeError(f"O I entry {k} built by two families")
            out[k] = t
    missing = [k for k, t in enumerate(out) if not t[0]]
    if missing:
        raise RuntimeError(f"O I entries {missing} built by no family")
    return out


def full_list() -> list:
    """The getter's result as the record builds it."""
    return [np.array(t, dtype=float) for t in tables()]


def headers():
    return photoionization.header(
        o_i.ION, "O I photoionization", [(k, *t) for k, t in enumerate(tables())],
        "O I photoionization cross sections: 51 tables, frequencies (s-1) rising\n"
        "from just below each term's threshold, cross sections in cm2.",
        rules=CONSTRAINTS, get=GET, value=full_list())


def _joining() -> list[dict]:
    """The rules of the list that join tables of different families."""
    owned = [set(fam.ENTRIES) for fam in FAMILIES]
    out = [c for c in rules.CONSTRAINTS
           if not any(rules.entries_of(c) and rules.entries_of(c) <= o for o in owned)]
    out += [{"kind": "own_rows", "get": GET, "tables": list(range(K))},
            {"kind": "readonly", "get": GET}]
    return out


def _constraints() -> list[dict]:
    out, seen = [], set()
    for c in _joining() + [r for fam in FAMILIES for r in fam.constraints()]:
        key = repr(sorted(c.items()))
        if key not in seen:
            seen.add(key)
            out.append({**c, "get": GET})
    return out


CONSTRAINTS = _constraints()
