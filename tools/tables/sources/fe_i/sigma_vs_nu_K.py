"""Fe I photoionization cross sections: `quorel::element::fe_i::sigma_vs_nu_K`.

239 entries, one per term: 118 tables (40 on the fine grid of the terms 0
to 37, 75 and 144, 78 on the coarse grid of the other terms from 38 to 156
that have data; 131708 columns in all), an empty table (2 x 0) for the
other 121 terms. Row 0 is the photon frequency in s-1 (six digits, strictly
ascending), row 1 the cross section in cm2 (six digits on the fine grid,
four on the coarse grid).

Each family of tables has a module of its own (`sources/fe_i/sigma/fine.py`,
`sources/fe_i/sigma/coarse.py`), which builds its tables and states their rules
(its docstring says what is printed and what is modelled); this record
gathers them into the list, lays them out for the getter (one stored array
per table, read by the builder from static data) and adds the rules about
the whole list: the size of every entry, the extremes over all tables, and
that no row of one entry recurs in another.
"""
from __future__ import annotations

import functools

from tables.sources.fe_i.printed import sigma_grid as G
from tables.sources.fe_i.printed.sigma_tables import SECTIONS
from tables.samplers import photoionization
from tables.sources.fe_i.sigma import coarse
from tables.sources.fe_i.sigma import fine
from tables.sources.fe_i import ion as fe_i

GETTER = f"{fe_i.GET}.sigma_vs_nu_K"
FAMILIES = (fine, coarse)
K = fe_i.K


def catalogue_sizes() -> dict[int, int]:
    """N of every table, from the catalogue of each range."""
    out = {}
    for s in SECTIONS:
        if s["title"].startswith(("Fine-grid tables of terms", "Coarse-grid tables of terms")):
            t = s["tables"][0]
            n = t["header"].index("N")
            out.update({r[0]: r[n] for r in t["rows"]})
    return out


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) of every table, each from the family that builds it."""
    return photoionization.gather(FAMILIES)


def full_list() -> list:
    """The getter's result as the record builds it: every entry, empty ones 2 x 0."""
    return photoionization.entry_list(tables(), K)


def headers():
    t = tables()
    return photoionization.header(
        fe_i.ION, "Fe I photoionization", [(k, list(t[k][0]), list(t[k][1])) for k in sorted(t)],
        "Fe I photoionization cross sections: frequency in s-1 (row 0) and cross\n"
        "section in cm2 (row 1) of the 118 terms with a table, in term order.",
        "Term of every table.", CONSTRAINTS, GETTER, full_list())


def _constraints():
    sizes = catalogue_sizes()
    fam = {"fine": G.FINE, "coarse": G.COARSE}
    out = [
        {"kind": "list_sizes", "get": GETTER, "sizes": [sizes.get(k, 0) for k in range(K)],
         "distinct": G.DISTINCT_SIZES},
        {"kind": "readonly", "get": GETTER},
        {"kind": "rows_unshared", "get": GETTER, "row": 1, "window": 50},
        {"kind": "rows_unshared", "get": GETTER, "row": 0},
        {"kind": "list_extremes", "get": GETTER, "row": 1, "members": fam["fine"], "min": G.FINE_SIGMA[0],
         "max": G.FINE_SIGMA[1], "min_in": [G.FINE_SIGMA_AT[0]], "max_in": [G.FINE_SIGMA_AT[1]]},
        {"kind": "list_extremes", "get": GETTER, "row": 0, "members": fam["fine"], "min": G.FINE_FIRST[0],
         "max": G.FINE_LAST[1], "min_in": [G.FINE_FIRST_AT[0]]},
        {"kind": "list_extremes", "get": GETTER, "row": 1, "members": fam["coarse"], "min": G.COARSE_SIGMA[0],
         "max": G.COARSE_SIGMA[1], "min_in": [G.COARSE_SIGMA_AT[0]], "max_in": [G.COARSE_SIGMA_AT[1]]},
        {"kind": "list_extremes", "get": GETTER, "row": 0, "members": fam["coarse"], "min": G.COARSE_FIRST[0],
         "max": G.COARSE_LAST[1], "min_in": [G.COARSE_FIRST_AT[0]]},
    ]
    for f in FAMILIES:
        out += f.constraints()
    return out


CONSTRAINTS = _constraints()
