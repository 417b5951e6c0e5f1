"""The constant-factor tails of the O I photoionization tables: the rules
every tail meets, as data, and the tails built through their printed
columns.

Physical model. Far above every threshold and resonance the cross section
of a term falls as the hydrogenic Kramers law, sigma proportional to nu^-3,
and the tables sample it on a geometric ladder of ratio e^0.02: column m of
a tail lies near nu_t e^(0.02 m) and holds about sigma_t e^(-0.06 m).

Construction. The frequencies carry seven significant digits and the cross
sections four, and several descriptions of one table bound its tail at once
(position, ratio of neighbours, the cube law on the stored frequency, the
e-law, C_e / nu^3, sigma nu^3, factors of neighbouring cross sections), with
printed columns inside the tail that sit off the rounded ladder. A tail is
therefore chosen column by column among the seven-digit frequencies inside
its position window: each candidate carries the cross section its laws give
(a printed column is the only candidate at its place), neighbouring
candidates must meet the ratio and factor windows, and of the paths through
every column the one nearest the exact ladder is kept.
"""
from __future__ import annotations

import math
from functools import lru_cache

import numpy as np

from tables import checks, shapes
from tables.sources.o_i.printed import sigma_3Do as D3
from tables.sources.o_i.printed import sigma_3F as F3
from tables.sources.o_i.printed import sigma_3P as P3
from tables.sources.o_i.printed import sigma_3So as S3
from tables.sources.o_i.printed import sigma_5Do as D5
from tables.sources.o_i.printed import sigma_5F as F5
from tables.sources.o_i.printed import sigma_5P as P5
from tables.sources.o_i.printed import sigma_5So as S5
from tables.sources.o_i.printed import sigma_ground as G
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.samplers import photoionization as pi

GET = "quorel.element.o_i.sigma_vs_nu_K"
E02 = math.exp(0.02)

# The 3d-5d 5Do tails hold the cube law on the stored frequency and the
# e-law at once. Column 281 of the 4d tail can: its step from the printed
# column before it (1.028119e16) is 1.0201999963 at 1.048887e16, which
# is 1.0202000 at the eight digits the step window is written with, and
# there both laws give 4.13e-22 (at 1.048888e16 the cube law gives 4.129e-22).


def _tails():
    """entry -> (first tail column, columns, series module)."""
    out = {}
    for mod in (G, S3, P3, D3, F3, S5, P5, D5, F5):
        for k, v in mod.TAIL.items():
            out[k] = (v[0], v[1], mod)
    return dict(sorted(out.items()))


TAILS = _tails()


def _around(tol):
    return [E02 * (1.0 - tol), E02 * (1.0 + tol)]


def _laws(k: int) -> list[dict]:
    """The tail laws of entry k, each as its description states it."""
    t, count, mod = TAILS[k]
    n = L.TERMS[k][3]
    at, ratios = f"[{k}]", {"at": f"[{k}], 0, :", "span": [t, n - 1], "take": "ratios"}
    rules = [  # every table with a tail, as the list describes it, and as the second description does
        {"kind": "range", **ratios, "min": L.TAIL_RATIO_RANGE[0], "max": L.TAIL_RATIO_RANGE[1]},
        {"kind": "range", **ratios, "min": _around(2e-6)[0], "max": _around(2e-6)[1]},
        {"kind": "tail", "at": at, "first": t, "law": "position", "tol": L.TAIL_POSITION},
        {"kind": "tail", "at": at, "first": t, "law": "cube", "slack": L.TAIL_SIGMA_SLACK},
        {"kind": "tail", "at": at, "first": t, "law": "cube", "slack": 1.0},
    ]
    if hasattr(mod, "TAIL_RATIO_RANGE"):
        # A series' own bounds are written to eight digits and bound the
        # ratios read to those digits: half a unit of the eighth either way.
        lo, hi = mod.TAIL_RATIO_RANGE
        rules.append({"kind": "range", **ratios, "min": lo - 5e-8, "max": hi + 5e-8})
    else:
        lo, hi = L.TAIL_RATIO_RANGE
        rules.append({"kind": "range", **ratios, "min": lo, "max": hi})
    if hasattr(mod, "TAIL_RATIO_TOLERANCE") or mod in (S5, P5) or k in GROUND_TAIL_LAWS:
        tol = getattr(mod, "TAIL_RATIO_TOLERANCE", 1.5e-6)
        rules.append({"kind": "range", **ratios, "min": _around(tol)[0], "max": _around(tol)[1]})
    for tol in {getattr(mod, "TAIL_POSITION", L.TAIL_POSITION), *([1.6e-6] if mod is S5 else [])}:
        rules.append({"kind": "tail", "at": at, "first": t, "law": "position", "tol": tol})
    if mod is S3:
        rules += [{"kind": "tail", "at": at, "first": t, "law": "position", "units": S3.TAIL_POSITION_UNITS},
                  {"kind": "tail", "at": at, "first": t, "law": "position", "tol": 1e-6, "columns": [n - 1]},
                  {"kind": "tail", "at": at, "first": t, "law": "product", "tol": 1e-3}]
    exact_e = mod in (S3, D3, F3, D5)
    if exact_e:
        rules.append({"kind": "tail", "at": at, "first": t, "law": "e",
                      "except": list(getattr(mod, "TAIL_EXCEPTIONS", {}).get(k, {}))})
    if mod in (G, P3, D3, F3, P5, D5, F5):
        skip = {**getattr(mod, "TAIL_EXCEPTIONS", {}), **getattr(mod, "TAIL_CUBE_EXCEPTIONS", {})}.get(k, {})
        rules.append({"kind": "tail", "at": at, "first": t, "law": "cube", "except": list(skip)})
    for j, (stored, _) in sorted(getattr(mod, "TAIL_EXCEPTIONS", {}).get(k, {}).items()):
        # the column that departs from its law holds the stored value
        rules.append({"kind": "equal", "at": f"[{k}], 1, {j}", "value": stored})
    if mod is P3 or k in GROUND_TAIL_LAWS:
        rules.append({"kind": "tail", "at": at, "first": t, "law": "product", "tol": 5e-4})
    if mod is D3:
        rules.append({"kind": "tail", "at": at, "first": t, "law": "product", "tol": 1e-3})
    if mod is S5:
        rules += [{"kind": "tail", "at": at, "first": t, "law": "inverse_cube", "value": S5.TAIL[k][2]},
                  {"kind": "tail", "at": at, "first": t, "law": "cube", "slack": S5.TAIL_SIGMA_SLACK},
                  {"kind": "tail", "at": at, "first": t, "law": "factor",
                   "min": S5.TAIL_SIGMA_FACTORS[0], "max": S5.TAIL_SIGMA_FACTORS[1]},
                  {"kind": "tail", "at": at, "first": t, "law": "factor", "min": 0.9410, "max": 0.9425}]
    if mod is P5:
        rules += [{"kind": "tail", "at": at, "first": t, "law": "cube", "slack": P5.TAIL_SIGMA_SLACK},
                  {"kind": "tail", "at": at, "first": t, "law": "factor",
                   "min": P5.TAIL_SIGMA_FACTORS[0], "max": P5.TAIL_SIGMA_FACTORS[1]}]
    return [{"get": GET, **r} for r in rules]


# The ground-configuration table whose tail also keeps the ratio window of
# e^0.02 within 1.5e-6 and the constant product sigma nu^3: the ground term 3P.
GROUND_TAIL_LAWS = {k for k in G.TAIL if L.TERMS[k][1] == "3P"}
LAWS = {k: _laws(k) for k in TAILS}


def printed(k: int) -> dict:
    """The printed columns of entry k: column -> (frequency or None, cross section or None),
    with the cross section stored where a tail departs from its law."""
    mod = TAILS[k][2]
    out = dict(mod.COLUMNS.get(k, {}))
    for j, (stored, _) in getattr(mod, "TAIL_EXCEPTIONS", {}).get(k, {}).items():
        out[j] = (out.get(j, (None, None))[0], stored)
    return out


def _sigma(laws, j, m, nu, nu_t, s_t):
    """The cross section tail column j (m after the first) takes from its laws
    (the e-law where it binds, then C_e / nu^3, else the cube law on the
    stored frequency)."""
    kinds = {r["law"]: r for r in laws if r["kind"] == "tail"}
    if "e" in kinds and j not in kinds["e"]["except"]:
        return shapes.round_sig(pi.kramers_on_ladder(s_t, m), 4)
    if "inverse_cube" in kinds:
        return shapes.round_sig(kinds["inverse_cube"]["value"] / nu**3, 4)
    return shapes.round_sig(pi.kramers(s_t, nu_t, nu), 4)


@lru_cache(maxsize=None)
def tail(k: int) -> tuple[tuple[float, ...], tuple[float, ...]]:
    """Entry k's tail (frequencies, cross sections) through its printed columns,
    meeting every one of its laws."""
    t, count, mod = TAILS[k]
    n = L.TERMS[k][3]
    laws, pins = LAWS[k], printed(k)
    nu_t, s_t = pins[t]
    tol = min(r["tol"] for r in laws if r.get("law") == "position" and "columns" not in r and "tol" in r)
    ratio = [max(r["min"] for r in laws if r["kind"] == "range"), min(r["max"] for r in laws if r["kind"] == "range")]
    factor = [max([r["min"] for r in laws if r.get("law") == "factor"] or [0.0]),
              min([r["max"] for r in laws if r.get("law") == "factor"] or [1.0])]
    probe = {"kind": "tail", "first": 0}
    local = [r for r in laws if r["kind"] == "tail" and r["law"] not in ("factor",)]

    def column_ok(m, nu, s):
        a = np.array([[nu_t, nu], [s_t, s]])
        for r in local:
            if "columns" in r and (t + m) % n not in [c % n for c in r["columns"]]:
                continue
            if (t + m) in r.get("except", []):
                continue
            if checks.KINDS["tail"](a, {**r, **probe, "step": 0.02 * m, "except": [], "columns": [1]}):
                return False
        return True

    checks.load()
    layers = [[(nu_t, s_t, 0.0, -1)]]
    for m in range(1, count):
        j = t + m
        x = pi.ladder(nu_t, m)
        pin = pins.get(j)
        if pin is not None and pin[0] is not None:
            cands = [pin[0]]
        else:
            u = pi.digit_unit(x, 7)
            cands = [v * u for v in range(math.ceil(x * (1 - tol) / u), math.floor(x * (1 + tol) / u) + 1)]
        layer = []
        for nu in cands:
            nu = shapes.round_sig(nu, 7)
            s = pin[1] if pin is not None and pin[1] is not None else _sigma(laws, j, m, nu, nu_t, s_t)
            if not column_ok(m, nu, s):
                continue
            best = None
            for i, (pn, ps, cost, _) in enumerate(layers[-1]):
                if ratio[0] <= nu / pn <= ratio[1] and factor[0] <= s / ps <= factor[1]:
                    if best is None or cost < best[0]:
                        best = (cost, i)
            if best is not None:
                layer.append((nu, s, best[0] + abs(nu - x) / pi.digit_unit(x, 7), best[1]))
        if not layer:
            raise RuntimeError(f"O I entry {k}: no tail column {j} meets every law")
        layers.append(layer)
    i = min(range(len(layers[-1])), key=lambda i: layers[-1][i][2])
    nu, s = [], []
    for layer in reversed(layers):
        c = layer[i]
        nu.append(c[0])
        s.append(c[1])
        i = c[3]
    return tuple(reversed(nu)), tuple(reversed(s))


def candidate(k: int) -> dict:
    """Entry k as far as its tail goes (NaN before it), for checking the laws."""
    t, count, _ = TAILS[k]
    n = L.TERMS[k][3]
    a = np.full((2, n), np.nan)
    a[:, t:] = np.array(tail(k))
    return {k: a}


def failures(k: int) -> list[str]:
    return checks.holds(LAWS[k], GET, candidate(k))
