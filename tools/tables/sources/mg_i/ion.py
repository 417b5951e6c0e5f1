"""Mg I (neutral magnesium): 70 terms, cooling efficiency, constants and
oscillator strengths.

Printed and stored as they stand: the member names, energies and weights of
all 70 terms (g[36] = 1 for the 3s8s 3S term as printed), the constants, and
the cooling efficiency at its telling columns, the 461 positions of the
oscillator strengths and their printed values (f(0, 4) and column 5 hold no
value, as printed).
Modelled: the other columns of Lambda_vs_T, log-log PCHIP through the printed
values, three digits, rising strictly from 9.12e-21 at 1e4 K to 5.05e-17 at
1e8 K but for the equal pair 122/123 (1.76e-17).
- f_KK: an estimate per term pair from the outer electrons (oscillator.estimate:
  strong within one shell, falling like (n / n')^3 along a series, weak
  between singlets and triplets) with a seeded log-normal scatter drawn once
  per pair of terms and once more per entry, three digits, kept within the
  printed extremes 2.24e-09 and 3.9; the 31 strongest modelled entries
  outside the 3s3p 3P levels are the ones above 1 (with the ten printed, the
  stated 41), spread log-uniformly over 1 to 3.5 in the order of their
  estimates. The three levels of 3s3p 3P share one value per upper term
  (the levels carry the whole term's value, as printed), bar the four
  printed differences.
The effective collision strengths and the photoionization cross sections
have records of their own beside this one (f_vs_T_KK.py, sigma_vs_nu_K.py)."""
import math

from tables import ions, layout, rng, shapes, term_names
from tables.checks import ion_rules
from tables.sources.magnesium.printed import cooling as printed_cooling
from tables.sources.mg_i.printed import f_KK as mg_i_f_KK
from tables.sources.mg_i.printed import terms as mg_i_terms
from tables.samplers import cooling, oscillator
from tables.sources.magnesium import common as _magnesium

HEADS = _magnesium.heads("MG_I")
C = mg_i_terms.CONSTANTS
STRUCTURE, E_K, G_K = ions.term_columns(mg_i_terms.TERMS)

ION = ions.Ion(
    name="mg_i", label="Mg I",
    about="Neutral magnesium (Mg I): 70 terms in ascending order of energy\n"
          "(structure.hpp), cooling efficiency, effective collision strengths,\n"
          "constants, energies, statistical weights, oscillator strengths and\n"
          "photoionization cross sections.\n"
          "Mg I has no principal quantum numbers.",
    doc=_magnesium.doc("MG_I"),
    i=C["i"], Z=C["Z"], M=C["M"], I=C["I"], A_H_sun=C["A_H_sun"],
    terms=STRUCTURE,
    getters=_magnesium.getters(HEADS))
GET, K, I = ION.get, ION.K, ION.I

# ---------------------------------------------------------------- Lambda_vs_T
LAMBDA_MAX = printed_cooling.MG_I_MAX[0]
LAMBDA_ANCHORS = printed_cooling.MG_I_LAMBDA
LAMBDA_ORDERS = [(0, 122, "strictly_ascending"), (122, 123, "constant"), (123, 188, "strictly_ascending")]
EQUAL_PAIRS = printed_cooling.MG_I_EQUAL_PAIRS


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


# ----------------------------------------------------------------------- f_KK
F_CELLS = [(i, j) for i, js in mg_i_f_KK.POSITIONS.items() for j in js]
F_PRINTED = mg_i_f_KK.PRINTED
F_MIN, F_MAX = mg_i_f_KK.F_MIN, mg_i_f_KK.F_MAX
F_ABOVE_1 = mg_i_f_KK.N_ABOVE_1
# The levels J = 0, 1, 2 of 3s3p 3P: one value per upper term but at these cells.
F_LEVEL_ROWS = [1, 2, 3]
F_LEVELS_DIFFER = mg_i_f_KK.ROWS_1_3_DIFFER


def f_values():
    """Every entry's value: printed ones as printed, rows 2 and 3 as row 1
    where no difference is printed, the others modelled."""
    t = [term_names.parse(n) for n in STRUCTURE]
    r = rng.stream("mg_i.f_KK")
    ln10 = math.log(10)
    shared, raw = {}, {}
    free = [c for c in F_CELLS if c not in F_PRINTED and c[0] not in (2, 3)]
    for c in free:
        key = (oscillator.multiplet(STRUCTURE[c[0]]), STRUCTURE[c[1]])
        if key not in shared:
            shared[key] = r.gauss(0.0, 0.3 * ln10)
        raw[c] = oscillator.estimate(t[c[0]], t[c[1]], 1e-4) * math.exp(shared[key] + r.gauss(0.0, 0.15 * ln10))
    above = F_ABOVE_1 - sum(1 for v in F_PRINTED.values() if v > 1.0)
    ranked = sorted((c for c in free if c[0] != 1), key=lambda c: raw[c], reverse=True)
    strong = set(ranked[:above])
    values = dict(F_PRINTED)
    strong_grid = shapes.sig_values(1.01, shapes.round_sig(F_MAX * 0.999, 3), 3)
    # The strong lines keep their ranking, spread log-uniformly over 1-3.5.
    by_rank = sorted(strong, key=lambda c: raw[c])
    for k, c in enumerate(by_rank):
        v = 10 ** (0.544 * (k + r.uniform(0.2, 0.8)) / len(by_rank))
        values[c] = min(strong_grid, key=lambda u: abs(math.log(u / v)))
    for c in free:
        if c not in strong:
            values[c] = min(max(shapes.round_sig(raw[c], 3), 2.25e-09), 0.999)
    for i in (2, 3):
        for j in mg_i_f_KK.POSITIONS[i]:
            values.setdefault((i, j), values[(1, j)])
    return values


def _check_data():
    assert len(STRUCTURE) == K == 70 and len(set(STRUCTURE)) == K
    assert sum(G_K) == mg_i_terms.G_SUM and E_K[-1] < I
    assert all(a < b for a, b in zip(E_K, E_K[1:]))
    assert len(F_CELLS) == len(set(F_CELLS)) == mg_i_f_KK.N_ENTRIES
    v = f_values()
    assert sorted(v) == sorted(F_CELLS) and sum(x > 1.0 for x in v.values()) == F_ABOVE_1


_check_data()


def headers():
    v = f_values()
    return ions.term_headers(ION, E_K, G_K, lambda_row()) + [ION.data_header(
        "f_KK",
        summary=f"Mg I oscillator strengths (lower term i, upper term j): {len(F_CELLS)} entries in row order.",
        items=layout.matrix_items("f_KK", [(i, j, v[(i, j)]) for i, j in F_CELLS]))]


_L = f"{GET}.Lambda_vs_T"
CONSTRAINTS = ion_rules.lambda_constraints(
    ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, LAMBDA_MAX, 1) + [
    {"kind": "count", "get": _L, "at": "1, :", "take": "steps", "op": "==", "than": 0.0,
     "count": len(EQUAL_PAIRS)},
    {"kind": "extremes", "get": _L, "at": "1, :", "min": printed_cooling.MG_I_LAMBDA[0]},
] + ion_rules.term_constraints(ION, E_K=E_K, g_K=G_K) + [
    {"kind": "order", "get": f"{GET}.E_K", "value": "strictly_ascending"},
    {"kind": "sum", "get": f"{GET}.g_K", "value": mg_i_terms.G_SUM},
] + oscillator.f_constraints(GET, K, F_CELLS, F_PRINTED, F_MIN, F_MAX, None, [(">", 1.0, F_ABOVE_1)], [
    {"kind": "equal_rows", "get": f"{GET}.f_KK", "rows": F_LEVEL_ROWS,
     "except": [list(c) for c in F_LEVELS_DIFFER]},
])
