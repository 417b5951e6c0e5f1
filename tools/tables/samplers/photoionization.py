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
from tables.shapes import digit_unit  # noqa: F401  (the digit lattice's unit, one home)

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


def lorentz(x, height=1.0):
    """The Lorentz profile height / (1 + x^2) at x half widths from its
    centre (a number or an array): the shape of a narrow autoionizing
    resonance far from any interference (the Fano profile at large q).
    `height` (default 1) scales it in the one division, so that a peak of
    given height keeps the bits of height / (1 + x^2)."""
    return height / (1.0 + x * x)


def ladder(nu_end: float, m, step: float = TAIL_STEP) -> float:
    """The frequency m rungs above `nu_end` on the tail's ladder of constant
    ratio, nu_end e^(step m) (m < 0 below it): the tail is sampled evenly in
    ln nu, so that the Kramers law gives every column the same ratio of
    cross sections, e^(-3 step)."""
    return nu_end * math.exp(step * m)


def between(nu_0: float, nu_a: float, j, a: int, weighted: bool = False) -> float:
    """Column j of a ladder laid between two stored ends, nu_0 at column 0
    and nu_a at column a: nu_0 (nu_a / nu_0)^(j / a), unrounded. Its ratio is
    e^-0.02 up to the rounding of the two ends, so both ends anchor it.
    `weighted`: the same point written as the weighted geometric mean of
    the ends, nu_0^(1 - j / a) nu_a^(j / a), which rounds differently in the
    last bits (the form that some tables are built on)."""
    if weighted:
        return nu_0 ** (1 - j / a) * nu_a ** (j / a)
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
           printed: dict | None = None, tries: int = 2000, digits: int = SIGMA_DIGITS) -> list[float]:
    """Row 1 of the table of term k over the frequencies `nu`: `model(nu,
    stream)` rounded to `digits` significant digits, the `printed` columns
    ({column: value}) set, accepted when every rule on entry k of `get`
    holds for it."""
    r = rng.stream(f"{name}[{k}]")
    nu = np.asarray(nu, dtype=float)
    mine = [c for c in rules if c["get"] == get and c.get("at", "").replace(" ", "").startswith(f"[{k}]")]
    for _ in range(tries):
        row = [shapes.round_sig(x, digits) for x in model(nu, r)]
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


# ---- the digit lattice (its unit, `digit_unit`, from tables.shapes, the home of rounding)


def lattice_below(x: float, digits: int) -> float:
    """The next value of `digits` significant digits below x, x rounded
    down by half a unit of its last digit (or by one where that rounds back
    to x): the largest such value below x, except at a power of ten, where
    the step is half a unit of x's own digit (1e-17 gives 9.95e-18, not
    9.99e-18). A strictly falling stretch of a rounded row steps down by it
    at least."""
    y = shapes.round_sig(x - 0.5 * digit_unit(x, digits), digits)
    return y if y < x else shapes.round_sig(x - digit_unit(x, digits), digits)


def lattice_above(x: float, digits: int) -> float:
    """The smallest value of `digits` significant digits above x (x rounded
    up by half a unit of its last digit, or by one where that rounds back
    to x)."""
    y = shapes.round_sig(x + 0.5 * digit_unit(x, digits), digits)
    return y if y > x else shapes.round_sig(x + digit_unit(x, digits), digits)


# ---- power law through stated columns
def power_law(nu_a: float, sigma_a: float, nu_b: float, sigma_b: float, nu: float, via: str = "ratio") -> float:
    """The cross section at nu on the power law through (nu_a, sigma_a) and
    (nu_b, sigma_b), unrounded: away from resonances the cross section of
    an outer electron runs as a power of the frequency (nu^-3 for a
    hydrogenic electron, flatter or rising above a Cooper minimum), so
    between two stated columns it is linear in ln sigma against ln nu,
    w = ln(nu_a / nu) / ln(nu_a / nu_b) of the way from a to b (one half
    where the two columns share a frequency). Two operation orders of the
    same law, equal but for the last bit: `via="ratio"`, sigma_a (sigma_b /
    sigma_a)^w; `via="logs"`, exp((1 - w) ln sigma_a + w ln sigma_b)."""
    w = math.log(nu_a / nu) / math.log(nu_a / nu_b) if nu_a != nu_b else 0.5
    if via == "ratio":
        return sigma_a * (sigma_b / sigma_a) ** w
    if via == "logs":
        return math.exp((1 - w) * math.log(sigma_a) + w * math.log(sigma_b))
    raise ValueError(f"power_law: no operation order {via!r}")


def through(nu: Sequence[float], stated: dict[int, float], via: str = "ratio") -> list[float]:
    """A row over the frequencies `nu` on the power laws through the stated
    columns ({column: sigma}, the first and the last among them): each
    stated column as given, every other column on the `power_law` between
    its nearest stated neighbours, unrounded."""
    cols = sorted(stated)
    if cols[0] != 0 or cols[-1] != len(nu) - 1:
        raise ValueError(f"through: the first and the last column must be stated, not {cols[0]} and {cols[-1]}")
    out = [stated[0]]
    for a, b in zip(cols, cols[1:]):
        out += [power_law(nu[a], stated[a], nu[b], stated[b], nu[c], via) for c in range(a + 1, b)] + [stated[b]]
    return out


# ---- drawing until the rules hold
def draw(label: str, make: Callable[[], tuple], rules, get: str, entries, tries: int) -> tuple:
    """The first table (row 0, row 1) that `make()` draws, of at most
    `tries`, for which every rule of `rules` holds with each of `entries`
    holding it (the rules are judged on those entries alone). `make` draws
    the model's free choices from its own seeded stream, so each refusal
    moves on to the next draw and the result is reproducible; when no draw
    meets the rules a RuntimeError names `label` and the first failures."""
    failures: list = []
    for _ in range(tries):
        nu, row = make()
        failures = checks.holds(rules, get, {e: np.array([nu, row]) for e in entries})
        if not failures:
            return nu, row
    raise RuntimeError(f"{label}: no draw meets its rules: {failures[:3]}")


# ---- the list as built
def entry_list(tables: dict, count: int) -> list[np.ndarray]:
    """The getter's result as a record builds it, for `header`'s rules: one
    array per entry 0 to count - 1, entry k's table (rows nu and sigma) where
    `tables` ({k: (nu row, sigma row)}) holds one, (2, 0) where the term has
    no table."""
    return [np.array(tables[k]) if k in tables else np.zeros((2, 0)) for k in range(count)]


# ---- zero windows
def zero_window(nu_a: float | None, nu_b: float | None, sigma_a: float | None = None,
                sigma_b: float | None = None) -> list[tuple[float | None, float | None]]:
    """The four columns that write a zero window into a table stored from
    high to low frequency: (nu_a, sigma_a), (nu_a, 0), (nu_b, 0), (nu_b,
    sigma_b).

    Model: between nu_a and nu_b (nu_a > nu_b) the table states no cross
    section (the stretch where autoionizing series crowd below an
    excitation threshold of the core and are not resolved, or where the
    process is closed); the stretch is written as zero at both of its ends,
    each zero standing at the frequency of the segment edge next to it, so
    that interpolation inside a segment never reaches across the window and
    row 0 repeats a frequency at each edge. sigma_a is the last value of the
    segment above, sigma_b the first of the segment below; None (for them or
    for a frequency) leaves that value to the caller."""
    if nu_a is not None and nu_b is not None and not nu_a > nu_b:
        raise ValueError(f"a zero window runs from high to low frequency, not {nu_a} to {nu_b}")
    return [(nu_a, sigma_a), (nu_a, 0.0), (nu_b, 0.0), (nu_b, sigma_b)]


def zero_window_columns(first: int) -> tuple[tuple[int, int], tuple[int, int]]:
    """For a zero window whose columns start at `first` (the segment edge
    above it, `zero_window`'s layout): its two zero columns and the two
    columns whose right neighbour shares their frequency."""
    return (first + 1, first + 2), (first, first + 2)


# ---- one list from several builders
def gather(families) -> dict:
    """{entry: (row 0, row 1)} of a record whose tables several builder
    modules make, each for its own entries: every family's `tables()`
    merged, each entry from one family only and, where a family names its
    `ENTRIES`, among them (ValueError otherwise)."""
    out = {}
    for fam in families:
        own = getattr(fam, "ENTRIES", None)
        for k, table in fam.tables().items():
            if k in out or (own is not None and k not in own):
                raise ValueError(f"entry {k} built outside its family or twice")
            out[k] = table
    return out
