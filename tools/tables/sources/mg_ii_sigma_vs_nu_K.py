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
  share one table."""
from __future__ import annotations

import math

from tables import shapes
from tables.printed import mg_ii_sigma_vs_nu_K as printed
from tables.samplers import photoionization
from tables.sources import mg_ii

GET = f"{mg_ii.ION.get}.sigma_vs_nu_K"
K = mg_ii.ION.K
P = printed


def frequencies(k: int) -> list[float]:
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
        nu.append(shapes.round_sig(x, 6))
    nu[-1] = nu_last
    if k == 0:
        for c, (v, _) in P.ENTRY_0_PEAK.items():
            nu[c] = v
    return nu


def cross_sections(k: int, nu: list[float]) -> list[float]:
    n, _, s0, _, s_last = P.TABLES[k]
    anchors = {0: s0, n - 1: s_last}
    if k == 0:
        anchors.update({c: s for c, (_, s) in P.ENTRY_0_PEAK.items()})
    cols = sorted(anchors)
    out = []
    for c in range(n):
        a = max(x for x in cols if x <= c)
        b = min(x for x in cols if x >= c)
        if a == b:
            out.append(anchors[a])
            continue
        w = math.log(nu[a] / nu[c]) / math.log(nu[a] / nu[b])
        out.append(shapes.round_sig(anchors[a] * (anchors[b] / anchors[a]) ** w, 3))
    return out


def tables() -> dict[int, tuple[list[float], list[float]]]:
    out = {}
    for k in P.TABLES:
        nu = frequencies(k)
        out[k] = (nu, cross_sections(k, nu))
    return out


def _check_data():
    t = tables()
    assert sum(len(v[0]) for v in t.values()) == P.N_COLUMNS
    assert all(all(a > b for a, b in zip(nu, nu[1:])) for nu, _ in t.values())
    assert t[4] == t[5]


_check_data()


def headers():
    t = tables()
    return photoionization.header(
        mg_ii.ION, "Mg II photoionization", [(k, *t[k]) for k in P.TABLES],
        "Mg II photoionization cross sections: 32 tables, frequencies (s-1) falling\n"
        "from the highest to the threshold, cross sections in cm2.")


def _constraints():
    out = [{"kind": "shape", "get": GET, "at": f"[{k}]", "value": [2, P.TABLES[k][0] if k in P.TABLES else 0]}
           for k in range(K)]
    for k, (n, nu0, s0, nu_last, s_last) in P.TABLES.items():
        out += [
            {"kind": "equal", "get": GET, "at": f"[{k}], :, 0", "value": [nu0, s0]},
            {"kind": "equal", "get": GET, "at": f"[{k}], :, {n - 1}", "value": [nu_last, s_last]},
            {"kind": "order", "get": GET, "at": f"[{k}], 0, :", "value": "strictly_descending"},
            {"kind": "steps", "get": GET, "at": f"[{k}], 0, :", "min": -1.3160e15, "max": -2.62e13},
            {"kind": "range", "get": GET, "at": f"[{k}], 0, :", "min": P.NU_MIN, "max": P.NU_MAX},
            {"kind": "range", "get": GET, "at": f"[{k}], 1, :", "min": P.SIGMA_MIN, "max": P.SIGMA_MAX},
            {"kind": "sig_digits", "get": GET, "at": f"[{k}], 0, :", "max": 6},
            {"kind": "sig_digits", "get": GET, "at": f"[{k}], 1, :", "max": 3},
        ]
    peak = P.ENTRY_0_PEAK
    out += [
        {"kind": "equal", "get": GET, "at": f"[0], :, {c}", "value": list(v)} for c, v in peak.items()
    ] + [
        {"kind": "extremes", "get": GET, "at": "[0], 1, :", "max": 2.33e-19},
        {"kind": "count", "get": GET, "at": "[0], 1, :", "op": "==", "than": 2.33e-19, "count": len(peak)},
        {"kind": "order", "get": GET, "at": "[0], 1, :",
         "orders": [[0, 14, "ascending"], [14, 16, "constant"], [16, P.TABLES[0][0] - 1, "descending"]]},
        {"kind": "equal", "get": GET, "at": "[5]", "value": [list(x) for x in tables()[4]]},
        {"kind": "readonly", "get": GET},
    ]
    return out


CONSTRAINTS = _constraints()
