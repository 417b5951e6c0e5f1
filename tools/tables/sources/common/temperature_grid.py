"""The temperature grid shared by the cooling-efficiency tables of every ion
(row 0 of Lambda_vs_T): 189 temperatures in K from 1e4 to 1e8, columns 0-122
tabulated, columns 123-188 the rule 10^(6.70 + 0.02 m) to three digits."""
from tables import emit, shapes


def headers():
    return [emit.Header(
        path="include/quorel/element/common/temperature_grid.hpp",
        namespace="quorel::element::common",
        summary="Row 0 of every ion's cooling-efficiency table: temperatures in K.",
        items=[emit.Array("T_grid", shapes.T_GRID,
                          "Columns 0-122 tabulated, 123-188 10^(6.70 + 0.02 m), three digits.")],
    )]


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


CONSTRAINTS: list[dict] = []
