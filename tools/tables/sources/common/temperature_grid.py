"""The temperature grid shared by the cooling-efficiency tables of every ion
(row 0 of Lambda_vs_T): 189 temperatures in K from 1e4 to 1e8, columns 0-122
tabulated, columns 123-188 the rule 10^(6.70 + 0.02 m) to three digits. The
rules of row 0 of each ion's Lambda_vs_T are `checks.ion_rules.grid_constraints`."""
from tables import emit, shapes


def headers():
    return [emit.Header(
        path="include/quorel/element/common/temperature_grid.hpp",
        namespace="quorel::element::common",
        summary="Row 0 of every ion's cooling-efficiency table: temperatures in K.",
        items=[emit.Array("T_grid", shapes.T_GRID,
                          "Columns 0-122 tabulated, 123-188 10^(6.70 + 0.02 m), three digits.")],
    )]


CONSTRAINTS: list[dict] = []
