"""Fe II (singly ionised iron): 89 terms, energies, principal quantum
numbers, statistical weights, oscillator strengths, cooling efficiency and
the term enumeration (printed values in tables/sources/fe_ii/printed/ion.py).

Printed and stored as they stand: the member names, 16 energies, the
cooling efficiency at its printed columns and 11 oscillator strengths.
Rules, not values: the weights ((2S+1)(2L+1) of each name's term) and the
principal quantum numbers (3 for the 3d7 terms, 5 for 83 and 88, else 4).

Modelled:
- E_K: a term printed to six decimals gets a full-precision energy that
  rounds to them (a seeded offset below half a unit of the sixth
  decimal); the 30 terms of LAB_TERM_ENERGIES take the laboratory term
  centre (the level energies weighted by 2J + 1); the others lie on a
  smooth level density (linear in the index) between their fixed
  neighbours, every gap wider than that of the closest pair (42, 43).
- f_KK: 645 entries by the estimate of sources/fe_i/ion.py: row 0's five as
  printed, the 30 strongest lines of row 7, the 26 strongest into column
  71, one entry in each row and column that holds any, then the strongest
  lines, 50 from odd and 595 from even lower terms, no other row reaching
  30 nor column 26; values ranked by the estimate, 4 digits, log-uniform by
  rank below and above the median 0.001502, which one entry holds; written
  only when every rule of the table holds for them (oscillator.accepted).
- Lambda_vs_T: the cooling sampler (samplers/cooling.py): log-log PCHIP
  through the printed columns, three digits, rising strictly to the
  plateau 4.72e-18 (64-68), falling strictly after it but for the equal
  pair at the grid seam 122/123.
The collision strengths are registered with their table; Fe II has no
photoionization data (one empty table).
"""
from tables import ions, layout, rng
from tables.checks import ion_rules
from tables.sources.fe_ii.printed import ion as P
from tables.samplers import cooling, oscillator
from tables.sources.fe_i import ion as iron


ION = iron.record(
    P, "fe_ii", "Fe II",
    "Singly ionised iron (Fe II): 89 terms in ascending order of energy\n"
    "(structure.hpp), cooling efficiency, constants, energies, oscillator\n"
    "strengths, principal quantum numbers and statistical weights. The\n"
    "collision strengths are registered with their table.",
    [("Lambda_vs_T", "Lambda"), ("f_vs_T_KK", "f_vs_T_KK"), ("E_K", "E_K"), ("constants",),
     ("f_KK", "f_KK", "Absorption oscillator strengths, lower term i to upper term j."),
     ("sigma_vs_nu_K", None), ("n_K", "n_K"), ("g_K", "g_K")])
GET, K, I = ION.get, ION.K, ION.I
ODD = set(P.ODD)


# Term energies (eV above the a6D centre) of terms the data print no energy
# for: the centres of gravity of the laboratory level energies, each level
# weighted by 2J + 1 (term -> energy, five decimals).
LAB_TERM_ENERGIES = {
    2: 0.97999, 3: 1.63611, 18: 3.90581, 19: 4.02640, 20: 4.09962, 21: 4.43690, 22: 4.56398,
    29: 5.51791, 30: 5.80267, 31: 5.88640, 32: 6.12183, 33: 6.16636, 34: 6.47886, 35: 6.67605,
    36: 6.72073, 37: 6.75385, 38: 7.07331, 39: 7.21969, 40: 7.34571, 41: 7.43311, 44: 7.50445,
    46: 7.57419, 48: 7.65309, 49: 7.65890, 50: 7.68162, 51: 7.69287, 52: 7.78529, 53: 7.87943,
    54: 7.92627, 56: 8.00183,
}
LAB_DECIMALS = 5


def energies() -> list[float]:
    stream = rng.stream("fe_ii.E_K")
    fixed = dict(P.E_K)
    for k, (six, _) in sorted(P.E_K_SIX_DECIMALS.items()):
        if k not in fixed:
            fixed[k] = iron.full_digits(six + stream.uniform(-4e-7, 4e-7))
    for k, e in sorted(LAB_TERM_ENERGIES.items()):
        fixed.setdefault(k, e)    # stored as measured, to five decimals
    return iron.fill_energies(K, fixed, {})


N_RULE = [3.0 if k in P.N_K_3 else 5.0 if k in P.N_K_5 else float(P.N_K_OTHER) for k in range(K)]
G_RULE = [float(iron.ls_weight(n)) for n in P.MEMBERS]

ROWS = [r for r in range(P.F_KK_LAST_ROW + 1) if r not in P.F_KK_EMPTY_ROWS]
COLS = [c for c in range(P.F_KK_COLUMNS[0], P.F_KK_COLUMNS[1] + 1) if c not in P.F_KK_EMPTY_COLUMNS_FROM_24]


def f_positions(stream):
    cells = [(r, c) for r in ROWS for c in COLS if c > r and (r in ODD) != (c in ODD)]
    score = iron.scored(P.MEMBERS, cells, stream)
    chosen = set(P.F_KK_TELLING)
    (busy_r, n_r), (busy_c, n_c) = P.F_KK_BUSIEST_ROW, P.F_KK_BUSIEST_COLUMN
    per_r = {r: sum(1 for i, _ in chosen if i == r) for r in range(K)}
    per_c = {c: sum(1 for _, j in chosen if j == c) for c in range(K)}

    def room(r, c):
        if (r, c) in chosen or r == 0:  # row 0 holds its five printed entries
            return False
        return per_r[r] < (n_r if r == busy_r else n_r - 1) and per_c[c] < (n_c if c == busy_c else n_c - 1)

    def take(cell):
        chosen.add(cell)
        per_r[cell[0]] += 1
        per_c[cell[1]] += 1

    by_score = sorted(cells, key=lambda c: -score[c])
    for cell in [c for c in by_score if c[0] == busy_r][:n_r - per_r[busy_r]]:
        take(cell)
    for cell in [c for c in by_score if c[1] == busy_c and room(*c)][:n_c - per_c[busy_c]]:
        take(cell)
    for r in ROWS:
        if per_r[r] == 0:
            take(next(c for c in by_score if c[0] == r and room(*c)))
    for col in COLS:
        if per_c[col] == 0:
            take(next(c for c in by_score if c[1] == col and room(*c)))
    for lower_odd, total in ((True, P.F_KK_ODD_TO_EVEN), (False, P.F_KK_EVEN_TO_ODD)):
        have = sum(1 for i, _ in chosen if (i in ODD) == lower_odd)
        for cell in by_score:
            if have == total:
                break
            if (cell[0] in ODD) == lower_odd and room(*cell):
                take(cell)
                have += 1
        if have != total:
            raise ValueError("the lines do not fill the parity split")
    return sorted(chosen), score


def f_entries():
    stream = rng.stream("fe_ii.f_KK")
    positions, score = f_positions(stream)
    printed = dict(P.F_KK_TELLING)
    model = sorted((c for c in positions if c not in printed), key=lambda c: score[c])
    median = P.F_KK_MEDIAN
    below = (len(positions) - 1) // 2 - sum(v < median for v in printed.values())
    lo, hi = P.F_KK_VALUE_RANGE
    values = {**printed, model[below]: median}
    for group, (a, b) in ((model[:below], (lo * 1.02, median * 0.99)), (model[below + 1:], (median * 1.01, 0.45))):
        for c, x in iron.log_ranks(group[::-1], a, b).items():
            values[c] = iron.digits_value(x, 4, a, b)
    return [(i, j, values[(i, j)]) for i, j in sorted(values)]


LAMBDA_ANCHORS = {**{c: v for c, (_, v) in P.LAMBDA_COLUMNS.items()}, 123: P.LAMBDA_COLUMNS[122][1]}
LAMBDA_ORDERS = [(0, 64, "strictly_ascending"), (64, 68, "constant"), (68, 122, "strictly_descending"),
                 (122, 123, "constant"), (123, 188, "strictly_descending")]


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


def headers():
    entries = f_entries()
    return ions.term_headers(ION, energies(), G_RULE, lambda_row(), n_K=N_RULE) + [
        ION.data_header("f_KK",
                        summary=f"Fe II oscillator strengths (lower term i, upper term j): {len(entries)} entries.",
                        items=layout.matrix_items("f_KK", oscillator.accepted(ION, entries, CONSTRAINTS))),
    ]


# Stated rules without a check kind of their own (the median, the rows and
# columns that hold entries, the busiest row and column alone at their
# counts) are verified on the built module by tests/tables/test_iron_module.py.
def _constraints():
    E, N, G, FK = (f"{GET}.{g}" for g in ("E_K", "n_K", "g_K", "f_KK"))
    exact = sorted(P.E_K)
    nz = {"get": FK, "entries": "nonzero"}
    shown = sorted(P.F_KK_TELLING)
    odd_lower = [[i, j] for i in sorted(ODD) for j in range(i + 1, K) if j not in ODD]
    same = [[i, j] for i in range(K) for j in range(i + 1, K) if (i in ODD) == (j in ODD)]
    return ion_rules.lambda_constraints(
        ION, {c: v for c, (_, v) in P.LAMBDA_COLUMNS.items()}, P.LAMBDA_SHAPE, P.LAMBDA_MAX, 5, P.LAMBDA_MIN) + [
        {"kind": "range", "get": f"{GET}.Lambda_vs_T", "at": "1, :", "min": P.LAMBDA_MIN, "min_at": [[0]]},
        # E_K, n_K, g_K
        {"kind": "shape", "get": E, "value": [K]},
        {"kind": "equal", "get": E, "at": f"{exact}", "value": [P.E_K[k] for k in exact]},
        *({"kind": "range", "get": E, "at": f"{k}:{k + 1}", "min": six - 5e-7, "max": six + 5e-7}
          for k, (six, _) in sorted(P.E_K_SIX_DECIMALS.items())),
        *({"kind": "range", "get": E, "at": f"{k}:{k + 1}", "min": e - 0.5 * 10.0 ** -LAB_DECIMALS,
           "max": e + 0.5 * 10.0 ** -LAB_DECIMALS} for k, e in sorted(LAB_TERM_ENERGIES.items())),
        {"kind": "order", "get": E, "value": "strictly_ascending"},
        {"kind": "range", "get": E, "min": 0.0, "max": I},
        {"kind": "steps", "get": E, "min": 0.0, "shortest_at": P.CLOSEST_PAIR[0]},
        {"kind": "readonly", "get": E},
        {"kind": "equal", "get": N, "value": N_RULE},
        {"kind": "readonly", "get": N},
        {"kind": "equal", "get": G, "value": G_RULE},
        {"kind": "equal", "get": G, "at": f"{sorted(P.E_K_SIX_DECIMALS)}",
         "value": [float(w) for _, (_, w) in sorted(P.E_K_SIX_DECIMALS.items())]},
        {"kind": "readonly", "get": G},
        # f_KK
        {"kind": "shape", "get": FK, "value": [K, K]},
        {"kind": "count", **nz, "op": ">", "than": 0.0, "count": P.F_KK_NONZERO},
        {"kind": "upward", "get": FK, "energies": E},
        {"kind": "equal", "get": FK, "entries": same, "value": 0.0},
        {"kind": "count", "get": FK, "entries": odd_lower, "op": "!=", "than": 0.0, "count": P.F_KK_ODD_TO_EVEN},
        {"kind": "equal", "get": FK, "at": f"{P.F_KK_EMPTY_ROWS}, :", "value": 0.0},
        {"kind": "equal", "get": FK, "at": f":, {[c for c in range(K) if c not in COLS]}", "value": 0.0},
        {"kind": "count", "get": FK, "at": f"{P.F_KK_BUSIEST_ROW[0]}, :", "op": "!=", "than": 0.0,
         "count": P.F_KK_BUSIEST_ROW[1]},
        {"kind": "count", "get": FK, "at": f":, {P.F_KK_BUSIEST_COLUMN[0]}", "op": "!=", "than": 0.0,
         "count": P.F_KK_BUSIEST_COLUMN[1]},
        {"kind": "count", "get": FK, "at": "0, :", "op": "!=", "than": 0.0, "count": len(P.F_KK_ROW_0)},
        {"kind": "equal", "get": FK, "entries": [list(c) for c in shown], "value": [P.F_KK_TELLING[c] for c in shown]},
        {"kind": "equal", "get": FK, "entries": [list(c) for c in P.F_KK_ZERO], "value": 0.0},
        {"kind": "range", "get": FK, "min": 0.0},
        {"kind": "extremes", **nz, "min": P.F_KK_VALUE_RANGE[0], "max": P.F_KK_VALUE_RANGE[1]},
        {"kind": "count", **nz, "op": ">", "than": 0.5, "count": P.F_KK_ABOVE_0_5},
        {"kind": "readonly", "get": FK},
        # no photoionization data
        {"kind": "entry_shapes", "get": f"{GET}.sigma_vs_nu_K", "dims": [1], "shape": [2, 0], "other": [2, 0]},
        {"kind": "readonly", "get": f"{GET}.sigma_vs_nu_K"},
        *({"kind": "equal", "get": f"{GET}.{c}", "value": getattr(ION, c)} for c in ("i", "Z", "M", "I", "A_H_sun")),
    ]


CONSTRAINTS = _constraints()
