"""The library's physical constants, read from `include/quorel/constants.hpp`
itself, so that the generator and its rules use the very doubles the library
compiles and no module writes a constant of its own."""
from __future__ import annotations

import re
from pathlib import Path

_HEADER = Path(__file__).resolve().parents[2] / "include/quorel/constants.hpp"


def constant(name: str) -> float:
    """The double `name` of the library's constants header."""
    m = re.search(rf"inline constexpr double {name} = ([^;]+);", _HEADER.read_text())
    if m is None:
        raise KeyError(f"{name} is not a constant of {_HEADER.name}")
    return float(m.group(1))


H = constant("h")                        # Planck constant, eV s
K_B = constant("k_B")                    # Boltzmann constant, eV K-1
HC_1E14 = constant("hc_1e14")
NM_PER_ANGSTROM = constant("nm_per_angstrom")

