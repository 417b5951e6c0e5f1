"""Photoionization cross sections: a frequency ladder and a cross-section
row for each term that has a table.

Physical model. A term k ionizes above its threshold nu_th = (I - E_k) / h.
Near threshold the cross section is of order 1e-19 to 1e-16 cm2 and its
background falls with frequency as a power, sigma_th (nu_th / nu)^p
(`background`; the hydrogenic Kramers law p = 3 far above threshold).
Autoionizing resonances of a Rydberg series converging to an excited limit
lambda stand where the effective quantum number n* = (R / (lambda - nu))^(1/2)
equals n - delta (delta the quantum defect), each a Fano profile
((q + e)^2 / (1 + e^2), e the distance from the resonance in half widths)
whose width falls as n*^-3 (`resonances`), so the series crowds towards its
limit and windows (q near 0) or peaks (large q) appear where the source puts
them. Above the last resonances the table ends in a head on a ladder of
constant ratio e^-0.02 (`ladder`), the Kramers tail sigma proportional to
nu^-3 (`kramers`, `kramers_product`, or read on the ladder, `kramers_on_ladder`; `head`).

Layout. A table is stored from the highest frequency down to the threshold
column: the head, then the mesh. Frequencies carry `NU_DIGITS` significant
digits (the ladders are computed on that lattice), cross sections
`SIGMA_DIGITS`.

Sampling. `sample` draws the model's free parameters from a seeded stream,
rounds the row and accepts it when every rule that selects entry k of the
getter holds for it (checks.holds on the candidate entry).
"""
from __future__ import annotations

import math
from typing import Callable, Sequence

import numpy as np

from tables import checks, layout, rng, shapes
from tables.constants import H as H_EV_S

RYDBERG_HZ = 3.2898419602508e15  # the Rydberg frequency in s-1
TAIL_STEP = 0.02                 # ln nu between neighbouring head (tail) frequencies
HEAD_RATIO = math.exp(-TAIL_STEP)  # the ratio of neighbouring head frequencies
NU_DIGITS = 7
SIGMA_DIGITS = 4


def threshold(I: float, E: float) -> float:
    """The threshold frequency (I - E) / h in s-1 (energies in eV)."""
    return (I - E) / H_EV_S


def background(nu, nu_th: float, sigma_th: float, power: float = 3.0) -> np.ndarray:
    """sigma_th (nu_th / nu)^power."""
    return sigma_th * (nu_th / np.asarray(nu, dtype=float)) ** power


def effective_n(nu, limit: float) -> np.ndarray:
    """n* = (R / (limit - nu))^(1/2) below the limit."""
    return np.sqrt(RYDBERG_HZ / (limit - np.asarray(nu, dtype=float)))


def n_star(nu: float, limit: float, rydberg: float = RYDBERG_HZ) -> float:
    """The effective quantum number of a Rydberg member at frequency nu below
    the series limit, n* = (R / (limit - nu))^(1/2), for one number."""
    return math.sqrt(rydberg / (limit - nu))


def nu_at_n_star(n: float, limit: float, rydberg: float = RYDBERG_HZ) -> float:
    """The frequency limit - R / n*^2 where the series below `limit` reaches
    effective quantum number n (the Rydberg n* mesh is this on an even step
    of n*), unrounded."""
    return limit - rydberg / n ** 2


def at_effective_n(n_star, limit: float, digits: int = NU_DIGITS) -> list[float]:
    """The frequencies where n* takes the given values, on the digit lattice."""
    return [shapes.round_sig(limit - RYDBERG_HZ / (n * n), digits) for n in n_star]


def resonances(nu, limit: float, defect: float, n_first: int, n_last: int, width: float, q: float,
               rho: float = 1.0) -> np.ndarray:
    """The factor of a Rydberg series of Fano resonances at n* = n - defect
    (n_first to n_last) below `limit`: (1 - rho) + rho (q + e)^2 / (1 + e^2)
    per member, e the distance from its centre in half widths; `width` is
    the full width in s-1 of an n* = 1 member, falling as n*^-3. Far from a
    resonance the factor is 1; a member dips to 1 - rho at e = -q and peaks
    at 1 + rho q^2 at e = 1 / q."""
    nu = np.asarray(nu, dtype=float)
    out = np.ones_like(nu)
    for n in range(n_first, n_last + 1):
        ns = n - defect
        centre = limit - RYDBERG_HZ / (ns * ns)
        e = (nu - centre) / (0.5 * width * ns ** -3)
        out *= (1.0 - rho) + rho * (q + e) ** 2 / (1.0 + e * e)
    return out


def lorentz(x):
    """The Lorentz profile 1 / (1 + x^2) at x half widths from its centre
    (a number or an array): the shape of a narrow autoionizing resonance far
    from any interference (the Fano profile at large q)."""
    return 1.0 / (1.0 + x * x)


def ladder(nu_end: float, m, step: float = TAIL_STEP) -> float:
    """The frequency m rungs above `nu_end` on the tail's ladder of constant
    ratio, nu_end e^(step m) (m < 0 below it): the tail is sampled evenly in
    ln nu, so that the Kramers law gives every column the same ratio of
    cross sections, e^(-3 step)."""
    return nu_end * math.exp(step * m)


def between(nu_0: float, nu_a: float, j, a: int) -> float:
    """Column j of a ladder laid between two stored ends, nu_0 at column 0
    and nu_a at column a: nu_0 (nu_a / nu_0)^(j / a), unrounded. Its ratio is
    e^-0.02 up to the rounding of the two ends, so both ends anchor it."""
    return nu_0 * (nu_a / nu_0) ** (j / a)


def kramers(sigma_a: float, nu_a: float, nu):
    """The Kramers (hydrogenic, far above threshold) tail through (nu_a,
    sigma_a): sigma_a (nu_a / nu)^3, unrounded; `nu` a number or an array."""
    return sigma_a * (nu_a / nu) ** 3


def kramers_product(product: float, nu):
    """The Kramers tail given by its constant sigma nu^3: product / nu^3,
    unrounded (the form where a table states sigma nu^3 rather than one
    column)."""
    return product / nu ** 3


def kramers_on_ladder(sigma_t: float, m, step: float = TAIL_STEP) -> float:
    """The Kramers tail read on the ladder instead of on the stored
    frequency: the cross section m rungs above a column holding sigma_t,
    sigma_t e^(-3 step m), unrounded."""
    return sigma_t * math.exp(-3.0 * step * m)


def head(nu_A: float, sigma_A: float, count: int, step: float = TAIL_STEP, nu_digits: int = NU_DIGITS,
         sigma_digits: int = SIGMA_DIGITS) -> tuple[list[float], list[float]]:
    """The head of `count` columns ending at (nu_A, sigma_A), highest
    frequency first: nu_j = nu_A e^(step (count - 1 - j)) (`ladder`), sigma
    the Kramers tail sigma_A (nu_A / nu_j)^3 on the stored nu_j (`kramers`),
    rounded to `nu_digits` and `sigma_digits`; the end column as given."""
    a = count - 1
    nu = [shapes.round_sig(ladder(nu_A, a - j, step), nu_digits) for j in range(a)] + [nu_A]
    sigma = [shapes.round_sig(kramers(sigma_A, nu_A, v), sigma_digits) for v in nu[:-1]] + [sigma_A]
    return nu, sigma


def sample(name: str, k: int, nu: Sequence[float], model: Callable, rules, get: str,
           printed: dict | None = None, tries: int = 2000) -> list[float]:
    """Row 1 of the table of term k over the frequencies `nu`: `model(nu,
    stream)` rounded to SIGMA_DIGITS, the `printed` columns ({column: value})
    set, accepted when every rule on entry k of `get` holds for it."""
    r = rng.stream(f"{name}[{k}]")
    nu = np.asarray(nu, dtype=float)
    mine = [c for c in rules if c["get"] == get and c.get("at", "").replace(" ", "").startswith(f"[{k}]")]
    for _ in range(tries):
        row = [shapes.round_sig(x, SIGMA_DIGITS) for x in model(nu, r)]
        for c, v in (printed or {}).items():
            row[c] = v
        if not checks.holds(mine, get, {k: np.array([nu, row])}):
            return row
    raise RuntimeError(f"{name}[{k}]: no row meets its rules")


def header(ion, name: str, entries, summary: str, note: str = "", rules=(), get: str = "",
           value=None) -> list:
    """The record's one data header: the tables `entries` ((k, nu row, sigma
    row) in stored order) of `ion`'s `sigma_vs_nu_K`, written only when every
    rule of `rules` holds for `value` (the getter's result as built); `name`
    heads the refusal."""
    if rules:
        failures = checks.holds(rules, get, value)
        if failures:
            raise RuntimeError(f"{name}: {len(failures)} rules fail, first {failures[0]}")
    return [ion.data_header("sigma_vs_nu_K", summary=summary,
                            items=layout.tables_K_items("sigma_vs_nu_K", entries, note))]


# ---- the digit lattice
def digit_unit(x: float, digits: int) -> float:
    """One unit of the last of `digits` significant digits of x > 0: the
    spacing of the lattice that a value written to that many digits stands
    on near x, 10^(floor(log10 x) - digits + 1)."""
    return 10.0 ** (math.floor(math.log10(x)) - digits + 1)


# ---- the getter's list
def tables_list(tables: dict, K: int) -> list[np.ndarray]:
    """The list a `sigma_vs_nu_K` getter returns, as the record builds it:
    entry k's table (row 0 the frequencies, row 1 the cross sections) where
    `tables` holds one, an empty 2 x 0 table for every other of the K
    terms (a term without photoionization data)."""
    return [np.array(tables[k]) if k in tables else np.zeros((2, 0)) for k in range(K)]
