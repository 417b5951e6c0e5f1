"""The rules every ion shares, as data: row 0 of every Lambda_vs_T
(`grid_constraints`), a cooling-efficiency row (`lambda_constraints`), the
term vectors (`term_constraints`) and the no-data defaults of a one-term ion
(`one_term_constraints`). An ion's record adds them to its CONSTRAINTS; the
ion they take is a tables.ions.Ion (its name, `get`, K and I). They use the
kinds of this package and register none.
"""
from __future__ import annotations

from tables import shapes


def grid_constraints(ion: str) -> list[dict]:
    """The binding constraints of row 0 of one ion's Lambda_vs_T."""
    get = f"quorel.element.{ion}.Lambda_vs_T"
    r = shapes.T_GRID_RULE
    return [
        {"kind": "shape", "get": get, "value": [2, 189]},
        {"kind": "equal", "get": get, "at": "0, :", "value": shapes.T_GRID},
        {"kind": "order", "get": get, "at": "0, :", "value": "strictly_ascending"},
        {"kind": "log_grid", "get": get, "at": f"0, {r['first']}:",
         "start": r["start"], "step": r["step"], "digits": r["digits"]},
        {"kind": "equal", "get": get, "at": "0, 122:124", "value": [5000000.0, 5010000.0]},
        {"kind": "count", "get": get, "at": "0, :", "op": "==", "than": 1e5, "count": 0},
        {"kind": "count", "get": get, "at": "0, :", "op": "==", "than": 1e6, "count": 0},
        {"kind": "sig_digits", "get": get, "at": "0, :", "max": 3},
    ]


def lambda_constraints(ion, anchors, orders, lambda_max: float | None = None, max_count: int | None = None,
                       lambda_min: float = 1e-30) -> list[dict]:
    """The cooling efficiency: row 0 the shared grid (grid_constraints), row
    1 the printed columns, the stretches, the maximum and how often it is
    held, positive, three digits, writable."""
    L = f"{ion.get}.Lambda_vs_T"
    out = grid_constraints(ion.name) + [
        {"kind": "equal", "get": L, "at": f"1, {list(anchors)}", "value": list(anchors.values())},
        {"kind": "order", "get": L, "at": "1, :", "orders": orders}]
    if lambda_max is not None:
        out += [{"kind": "extremes", "get": L, "at": "1, :", "max": lambda_max},
                {"kind": "count", "get": L, "at": "1, :", "op": "==", "than": lambda_max, "count": max_count}]
    return out + [{"kind": "range", "get": L, "at": "1, :", "min": lambda_min},
                  {"kind": "sig_digits", "get": L, "at": "1, :", "max": 3},
                  {"kind": "readonly", "get": L, "value": False}]


def term_constraints(ion, **vectors) -> list[dict]:
    """The term vectors (E_K=[...], g_K=[...], ...) as transcribed and
    read-only, energies below the ionization energy, and I."""
    out = []
    for name, vals in vectors.items():
        out += [{"kind": "equal", "get": f"{ion.get}.{name}", "value": vals},
                {"kind": "readonly", "get": f"{ion.get}.{name}"}]
    if "E_K" in vectors and ion.K > 1:
        out.append({"kind": "range", "get": f"{ion.get}.E_K", "min": 0.0, "max": ion.I})
    return out + [{"kind": "equal", "get": f"{ion.get}.I", "value": ion.I}]


def one_term_constraints(ion, g_K=(1.0,), n_K=None) -> list[dict]:
    """The shared no-data defaults of a one-term ion: E_K [0.0], g_K (default
    [1.0]; a record with weights of its own gives them, and with `n_K` its
    principal quantum numbers too), an empty f_KK, one empty collision table
    and cross-section table, all read-only."""
    g = ion.get
    own_n = [] if n_K is None else [{"kind": "equal", "get": f"{g}.n_K", "value": list(n_K)}]
    return [
        {"kind": "equal", "get": f"{g}.E_K", "value": [0.0]},
        {"kind": "equal", "get": f"{g}.g_K", "value": list(g_K)},
        *own_n,
        {"kind": "readonly", "get": f"{g}.E_K"},
        {"kind": "readonly", "get": f"{g}.g_K"},
        *([{"kind": "readonly", "get": f"{g}.n_K"}] if own_n else []),
        {"kind": "shape", "get": f"{g}.f_KK", "value": [0, 0]},
        {"kind": "entry_shapes", "get": f"{g}.f_vs_T_KK", "dims": [1, 1], "shape": [2, 0], "other": [2, 0]},
        {"kind": "entry_shapes", "get": f"{g}.sigma_vs_nu_K", "dims": [1], "shape": [2, 0], "other": [2, 0]},
        {"kind": "readonly", "get": f"{g}.f_vs_T_KK"},
        {"kind": "readonly", "get": f"{g}.sigma_vs_nu_K"},
    ]
