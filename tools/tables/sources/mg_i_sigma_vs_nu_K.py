"""Mg I photoionization cross sections: `quorel::element::mg_i::sigma_vs_nu_K`.

70 entries, one per term: 54 tables of 701 to 1629 columns (53,053 in all),
16 empty ones. Row 0 is the photon frequency in s-1 (seven digits), falling
from the high-frequency head to the threshold column (the last column, but
for 61 and 63, which hold one column above column 0 after it); row 1 the
cross section in cm2 (four digits).

Transcribed (tables/printed/mg_i_sigma_vs_nu_K.py): the index, the first,
threshold, largest and telling columns of every table, the zero windows
with their edges (and, but for 33 to 40, the cross sections beside them),
the junction columns, the head lengths and the grid constants.

Physical model. An electron of term k ionizes into Mg II 3s, the
threshold lying near (I - E_k) / h. Far above it the cross section follows
Kramers' law, sigma proportional to nu^-3: the head, a ladder of ratio
e^-0.02 from the highest frequency down to column A, holds sigma_A
(nu_A / nu)^3 (the exact series e^-0.06 per column, four digits). Below the
head lie the resonance mesh and the threshold background: the background
runs log-log between the printed cross sections; on it stand the
autoionizing resonances of Rydberg series 3s -> nl converging to the
excited Mg II terms (3p 4.43 eV, 4s 8.65 eV, 3d 8.86 eV, 4p 10.0 eV and the
n = 4, 5 terms near 11.5 eV above the base frequency), Fano profiles whose
widths fall as n*^-3, so that they crowd below each limit where the
printed peaks and windows stand. Below the 3p limit the mesh keeps points of
the near-threshold grid n* = 1.7525 + 0.01 j (j = 0 to 824, the base
frequency j = 0) and the few heights between n* = 10 and the limit; above
it, an irregular log-spaced mesh. The zero windows are stored as printed:
the cross section drops to zero at the upper edge and resumes at the lower,
each edge frequency standing twice; from table 49 on the column before the
first window repeats its first column. Tables 1 to 3 (the levels of 3s3p
3P) are one table.
"""
from __future__ import annotations

import functools

import numpy as np

from tables import checks, emit, layout
from tables.printed import mg_i_sigma_vs_nu_K as P
from tables.sources import mg_i
from tables.sources._mg_i_sigma_build import build, head_tolerance, off_cells
from tables.sources._mg_i_sigma_layout import ENTRIES, layout as table_layout

GETTER = f"{mg_i.GET}.sigma_vs_nu_K"
K = mg_i.K
GROUP = list(P.EQUAL_TABLES)


@functools.cache
def tables() -> dict[int, tuple[tuple[float, ...], tuple[float, ...]]]:
    """Entry -> (row 0, row 1) of every filled entry; the members of the
    group are one table."""
    out = {}
    for k in ENTRIES:
        if k in GROUP[1:]:
            out[k] = out[GROUP[0]]
        else:
            out[k] = build(table_layout(k))
    return out


def full_list() -> list[np.ndarray]:
    t = tables()
    return [np.array(t[k]) if k in t else np.zeros((2, 0)) for k in range(K)]


def headers():
    t = tables()
    return [emit.Header(
        path="include/quorel/element/mg_i/sigma_vs_nu_K_data.hpp",
        namespace="quorel::element::mg_i::data",
        summary="Mg I photoionization cross sections: 54 tables, frequencies (s-1) falling\n"
                "from the head to the threshold, cross sections in cm2.",
        items=layout.tables_K_items("sigma_vs_nu_K", [(k, *t[k]) for k in ENTRIES]),
    )]


def _table_rules(k: int) -> list[dict]:
    L = table_layout(k)
    at = f"[{k}]"
    nu_cols = sorted(L.nu)
    s_cols = sorted(L.sigma)
    last = L.threshold
    out = [
        {"kind": "equal", "get": GETTER, "at": f"{at}, 0, {nu_cols}", "value": [L.nu[c] for c in nu_cols]},
        {"kind": "equal", "get": GETTER, "at": f"{at}, 1, {s_cols}", "value": [L.sigma[c] for c in s_cols]},
        {"kind": "order", "get": GETTER, "at": f"{at}, 0, 0:{last + 1}",
         "value": "descending" if L.windows else "strictly_descending"},
        {"kind": "zero_windows", "get": GETTER, "at": at, "first": [w[0] for w in L.windows],
         "repeats": L.repeats},
        {"kind": "count", "get": GETTER, "at": f"{at}, 1, :", "op": "==", "than": 0.0, "count": len(L.zeros)},
        {"kind": "count", "get": GETTER, "at": f"{at}, 0, :", "take": "steps", "op": "==", "than": 0.0,
         "count": len(L.equal_pairs)},
        {"kind": "range", "get": GETTER, "at": f"{at}, 1, :", "min": 0.0, "max": L.largest[1],
         "max_at": [[L.largest[0]]]},
        {"kind": "range", "get": GETTER, "at": f"{at}, 0, :", "min": L.nu[last], "max": max(L.nu[0], L.nu[L.n - 1])},
        {"kind": "sig_digits", "get": GETTER, "at": f"{at}, 0, :", "max": 7},
        {"kind": "sig_digits", "get": GETTER, "at": f"{at}, 1, :", "max": 4},
        {"kind": "ladder_head", "get": GETTER, "at": at, "last": L.head_end, "step": P.HEAD_LOG_STEP,
         "tol": head_tolerance(k), "off": off_cells(L)},
    ]
    if L.n - 1 != last:
        # The column after the threshold column stands above column 0.
        out.append({"kind": "order", "get": GETTER, "at": f"{at}, 0, [0, {L.n - 1}]", "value": "strictly_ascending"})
    return out


def _constraints() -> list[dict]:
    out = [{"kind": "shape", "get": GETTER, "at": f"[{k}]", "value": [2, P.N_COLUMNS.get(k, 0)]} for k in range(K)]
    for k in ENTRIES:
        out += _table_rules(k)
    out += [
        {"kind": "distinct_tables", "get": GETTER, "groups": [GROUP]},
        {"kind": "readonly", "get": GETTER},
    ]
    return out


CONSTRAINTS = _constraints()


def _check_data():
    t = tables()
    assert sum(len(r[0]) for r in t.values()) == P.TOTAL_COLUMNS
    failures = checks.holds(CONSTRAINTS, GETTER, full_list())
    assert not failures, failures[:5]


_check_data()
