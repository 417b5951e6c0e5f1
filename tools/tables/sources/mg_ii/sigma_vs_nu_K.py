"""Mg II photoionization cross sections: 32 tables (the s, p, d and f terms),
frequencies falling from the highest to the threshold.

Printed and stored as they stand: the column count and the first and last
columns of every table, and entry 0's peak (columns 14 to 16).
Modelled:
- Frequencies: each grid falls from its first to its last printed frequency
  in the stated steps: the opening steps of 1.3159e15 s-1 (entries 3 and 7),
  wide steps over the upper part, narrow steps of 1.3159e14 s-1 (a fifth)
  over the lower part and a short last step of 2.63e13 s-1 (all entries but
  9, 20 and 21). The printed ends fix how many steps are wide; the wide
  step of each table is the one that closes its grid exactly (6.5795e14 s-1
  to five digits). Six significant digits.
- Cross sections: away from resonances the cross section of an outer
  electron runs as a power of the frequency between threshold and the top
  of the table (falling like nu^-3 for a hydrogenic d or f electron, flatter
  or rising above a Cooper minimum for s and p): the power law through the
  two printed ends, log-linear in log nu; entry 0 rises to its printed peak
  2.33e-19 (columns 14 to 16) and falls after it the same way. Three
  significant digits. The two fine-structure levels 4p 2P (entries 4 and 5)
  share one table.

The record follows the photoionization family's form (tools/tables/README.md):
the catalogue (tables/sources/mg_ii/printed/sigma_vs_nu_K.py), the rules, and the
building blocks of the sampler it chooses (`power_law` through the printed
columns, `sample`, `header`)."""
from __future__ import annotations

import functools

from tables import shapes
from tables.sources.mg_ii.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi
from tables.sources.mg_ii import ion as mg_ii

NAME = "Mg II photoionization"
GET = f"{mg_ii.ION.get}.sigma_vs_nu_K"
K = mg_ii.ION.K
NU_DIGITS, SIGMA_DIGITS = 6, 3


# ---- the catalogue: every printed column of table k, {column: (nu, sigma)}

def printed(k: int) -> dict[int, tuple[float, float]]:
    n, nu0, s0, nu_last, s_last = P.TABLES[k]
    return {0: (nu0, s0), **P.PLATEAUS.get(k, {}), n - 1: (nu_last, s_last)}


# ---- the rules

def _table_rules(k: int) -> list[dict]:
    n = P.TABLES[k][0]
    out = [{"kind": "equal", "get": GET, "at": f"[{k}], :, {c}", "value": list(v)}
           for c, v in printed(k).items() if c in (0, n - 1)]
    out += [
        {"kind": "order", "get": GET, "at": f"[{k}], 0, :", "value": "strictly_descending"},
        {"kind": "steps", "get": GET, "at": f"[{k}], 0, :", "min": -1.3160e15, "max": -2.62e13},
        {"kind": "range", "get": GET, "at": f"[{k}], 0, :", "min": P.NU_MIN, "max": P.NU_MAX},
        {"kind": "range", "get": GET, "at": f"[{k}], 1, :", "min": P.SIGMA_MIN, "max": P.SIGMA_MAX},
        {"kind": "sig_digits", "get": GET, "at": f"[{k}], 0, :", "max": NU_DIGITS},
        {"kind": "sig_digits", "get": GET, "at": f"[{k}], 1, :", "max": SIGMA_DIGITS},
    ]
    return out


def _plateau_rules(k: int, plateau: dict[int, tuple[float, float]]) -> list[dict]:
    """A table whose largest value stands over printed columns: those
    columns, the largest value and how often it stands, the rise to it and
    the fall after it."""
    top = max(s for _, s in plateau.values())
    a, b = min(plateau), max(plateau)
    out = [{"kind": "equal", "get": GET, "at": f"[{k}], :, {c}", "value": list(v)} for c, v in plateau.items()]
    return out + [
        {"kind": "extremes", "get": GET, "at": f"[{k}], 1, :", "max": top},
        {"kind": "count", "get": GET, "at": f"[{k}], 1, :", "op": "==", "than": top, "count": len(plateau)},
        {"kind": "order", "get": GET, "at": f"[{k}], 1, :",
         "orders": [[0, a, "ascending"], [a, b, "constant"], [b, P.TABLES[k][0] - 1, "descending"]]},
    ]


def _constraints() -> list[dict]:
    out = [{"kind": "shape", "get": GET, "at": f"[{k}]", "value": [2, P.TABLES[k][0] if k in P.TABLES else 0]}
           for k in range(K)]
    for k in P.TABLES:
        out += _table_rules(k)
    for k, plateau in P.PLATEAUS.items():
        out += _plateau_rules(k, plateau)
    return out + [
        {"kind": "equal_tables", "get": GET, "tables": list(P.EQUAL_ENTRIES)},
        {"kind": "readonly", "get": GET},
    ]


CONSTRAINTS = _constraints()


# ---- the model

def frequencies(k: int) -> list[float]:
    """Row 0: from the first printed frequency down in the stated steps
    (the opening ones, the wide ones that close the grid on the last printed
    frequency, the narrow ones and the short last one), the printed columns
    as printed."""
    n, nu0, _, nu_last, _ = P.TABLES[k]
    last = 0 if k in P.NO_SHORT_LAST_STEP else 1
    opening = P.OPENING_STEPS.get(k, 0)
    rest = n - 1 - last - opening
    span = nu0 - nu_last - last * P.STEP_LAST - opening * P.STEP_OPENING
    wide = round((span - rest * P.STEP_NARROW) / (P.STEP_WIDE - P.STEP_NARROW))
    narrow = rest - wide
    step_wide = (span - narrow * P.STEP_NARROW) / wide if wide else 0.0
    steps = [P.STEP_OPENING] * opening + [step_wide] * wide + [P.STEP_NARROW] * narrow + [P.STEP_LAST] * last
    nu, x = [nu0], nu0
    for s in steps:
        x -= s
        nu.append(shapes.round_sig(x, NU_DIGITS))
    for c, (v, _) in printed(k).items():
        nu[c] = v
    return nu


@functools.cache
def tables() -> dict[int, tuple[list[float], list[float]]]:
    """Entry -> (row 0, row 1): row 1 the power law through the printed
    cross sections, accepted under the table's rules."""
    out = {}
    for k in P.TABLES:
        nu = frequencies(k)
        stated = {c: s for c, (_, s) in printed(k).items()}
        row = pi.sample(NAME, k, nu, lambda x, r: pi.through(x.tolist(), stated), CONSTRAINTS, GET,
                        printed=stated, tries=1, digits=SIGMA_DIGITS)
        out[k] = (nu, row)
    return out


def headers():
    t = tables()
    return pi.header(
        mg_ii.ION, NAME, [(k, *t[k]) for k in P.TABLES],
        "Mg II photoionization cross sections: 32 tables, frequencies (s-1) falling\n"
        "from the highest to the threshold, cross sections in cm2.",
        rules=CONSTRAINTS, get=GET, value=pi.entry_list(t, K))
