"""C I photoionization cross sections: `quorel::element::c_i::sigma_vs_nu_K`.

158 entries, one per C I term in STRUCTURE order; 142 hold a table of
frequency (s-1, row 0, falling from about 100 eV to the term's threshold)
against cross section (cm2, row 1), 16 are empty. The fine-structure levels
of one LS term hold equal tables, each entry a copy of its own: 91 distinct
tables.

The tables are built by three family modules on the shared frequency layout
of `sources/c_i/sigma/layout.py`: `sources/c_i/sigma/head.py` (entries 0-38), `sources/c_i/sigma/mid.py`
(39-86) and `sources/c_i/sigma/gap.py` (87-157, the tables with gaps). This record
gathers them and states the rules of the whole list (read-only arrays, the
shape and catalogue values of every table, the empty entries, group
members equal and no other two tables equal nor sharing a row, no zero
below the gapped entries, the columns that no other table holds) together
with every family's rules, and lays the tables out as static arrays (one
frequency row per distinct row, one cross-section row per entry), copied
into fresh entries at each call.

Transcribed (tables/sources/c_i/printed/sigma_vs_nu_K.py): the catalogue of every
table (N, first and last frequency, last cross section, gap count), the
groups and empty entries, and every column the descriptions print.
Modelled: all other columns, each family after its docstring.
"""
from __future__ import annotations

import functools

import numpy as np

from tables.sources.c_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization
from tables.sources.c_i.sigma import gap
from tables.sources.c_i.sigma import head
from tables.sources.c_i.sigma import mid
from tables.sources.c_i import ion as c_i

NAME = "c_i.sigma_vs_nu_K"
GETTER = f"{c_i.GET}.sigma_vs_nu_K"
FAMILIES = (head, mid, gap)
# The getter exists once the ion record names its data.
REGISTERED = any(g.name == "sigma_vs_nu_K" for g in c_i.ION.getters)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """{entry: (row 0, row 1)} of every filled entry, from its family."""
    return photoionization.gather(FAMILIES)


def value() -> list[np.ndarray]:
    """The getter's result as the tables stand: 158 arrays of 2 rows."""
    return photoionization.entry_list(tables(), P.K)


def _constraints() -> list[dict]:
    out = [{"kind": "readonly", "get": GETTER}]
    out += [{"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, 0]} for k in P.EMPTY]
    out.append({"kind": "table_groups", "get": GETTER, "tables": list(range(P.K)), "groups": P.EQUAL_GROUPS,
                "rows": True})
    # every member of a group holds its first member's table (table_groups above)
    for entries, n, first, last, sigma, _ in P.CATALOGUE:
        k = entries[0]
        out += [{"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, n]},
                {"kind": "equal", "get": GETTER, "at": f"[{k}], 0, [0, -1]", "value": [first, last]},
                {"kind": "equal", "get": GETTER, "at": f"[{k}], 1, -1", "value": sigma},
                {"kind": "order", "get": GETTER, "at": f"[{k}], 0, :", "value": "descending"},
                {"kind": "sig_digits", "get": GETTER, "at": f"[{k}], 0, :", "max": P.FREQUENCY_DIGITS},
                {"kind": "sig_digits", "get": GETTER, "at": f"[{k}], 1, :", "max": P.SIGMA_DIGITS},
                {"kind": "range", "get": GETTER, "at": f"[{k}], 1, :", "min": 0.0}]
        if k <= P.NO_ZERO[1]:
            # no zero cross section below the gapped entries
            out.append({"kind": "count", "get": GETTER, "at": f"[{k}], 1, :", "op": "==", "than": 0.0, "count": 0})
    # no column of the 6p 3S1 and 6p 3P tables stands in another table
    firsts = [row[0][0] for row in P.CATALOGUE]
    out += [{"kind": "own_columns", "get": GETTER, "entry": k, "others": [q for q in firsts if q != k]}
            for k in gap.OWN_COLUMNS]
    for fam in FAMILIES:
        out += fam.constraints()
    return out


CONSTRAINTS = _constraints() if REGISTERED else []


def headers():
    if not REGISTERED:
        return []
    t = tables()
    return photoionization.header(
        c_i.ION, NAME, [(k, t[k][0], t[k][1]) for k in sorted(t)],
        "C I photoionization cross sections: the 142 tables of frequency (s-1, descending)\n"
        "against cross section (cm2), one per filled entry.",
        "Entry k of every table.", CONSTRAINTS, GETTER, value())
