"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: their rules.

The rules of the list that speak of these tables only, and the rules stated for them as
figures of the printed modules: how row 0 opens and where it is densest (sparse starts, dense
bands, their fine, finest and widest steps), the step into the tail, row 1 stretch by stretch
where the stretches are stated, and each quintet table beside the triplet table of its
configuration. The builder reads them to lay out the rows; the same records check the result.
"""
from __future__ import annotations

import functools

from tables import shapes
from tables.sources.o_i.printed import sigma_3P as P3
from tables.sources.o_i.printed import sigma_3So as S3
from tables.sources.o_i.printed import sigma_5P as P5
from tables.sources.o_i.printed import sigma_5So as S5
from tables.sources.o_i.printed import sigma_ground as G
from tables.sources.o_i.printed import sigma_vs_nu_K as L
from tables.sources.o_i.sigma import rules
from tables.sources.o_i.sigma import steps
from tables.sources.o_i.sigma import tails
from tables.sources.o_i.sigma.rules import entries_of
from tables.sources.o_i.sigma.s_p_series import (BAND_WIDE, BESIDE, CROSS, ENTRIES, FINE, GET, MODULE, OPENING_SIZE,
                                                  STRETCHED, openings)
def own_rules() -> list[dict]:
    """Every rule of the list that speaks of these entries only."""
    return list(_own_rules())


@functools.cache
def _own_rules() -> tuple[dict, ...]:
    mine = set(ENTRIES)
    return tuple(c for c in rules.CONSTRAINTS if entries_of(c) and entries_of(c) <= mine) + tuple(_layouts())


def _layouts() -> list[dict]:
    """How row 0 opens and where it is densest: the sparse start of the 3P tables (its
    narrowest and widest step), of the 5So and 5P tables (its widest step), and the dense
    band of the 5So and 5P tables (its fine steps and its finest step); and the step into
    the tail of the ground and 3P tables."""
    out = _tail_joins()
    for k, lay in P3.LAYOUT.items():
        last, lo, hi = lay["sparse"]
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [0, last],
                    "narrowest": [lo, 5], "widest": [hi, 5]})
    for mod in (S5, P5):
        for k, lay in mod.LAYOUT.items():
            first, last = lay["sparse"]
            out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                        "widest": [shapes.round_sig(1.0 + mod.SPARSE_WIDEST[k] / 100.0, 4), 4]})
            first, last, fine, count, finest, where = lay["band"]
            out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last], "fine": [FINE, fine]})
            # the finest step between distinct frequencies: a flat step inside the band is
            # left out, and the finest stands on the side of it that holds its frequency
            parts = [[first, last]]
            for g, m, _ in steps.STEPS.get(k, ([], {}))[0]:
                if first <= g <= last:
                    parts = [[first, g], [g + m - 1, last]]
                    below = where < steps.STEPS[k][1][g][0]
                    parts = parts if below else parts[::-1]
            out.append({"kind": "extremes", "at": f"[{k}], 0, :", "span": parts[0], "take": "steps", "min": finest})
            out += [{"kind": "range", "at": f"[{k}], 0, :", "span": part, "take": "steps", "min": finest}
                    for part in parts[1:]]
    least, most = S5.BAND_WIDE_STEPS    # a few steps of the 5So dense bands wider than 1 %
    for k, lay in S5.LAYOUT.items():
        first, last = lay["band"][:2]
        out.append({"kind": "count_between", "at": f"[{k}], 0, :", "span": [first, last], "take": "ratios",
                    "lo": BAND_WIDE, "hi": 2.0, "min": least, "max": most})
    for k, m in openings().items():
        lo, hi = OPENING_SIZE[MODULE[k]]
        out.append({"kind": "range", "at": f"[{k}], 0, :", "span": [0, m], "take": "steps", "min": lo, "max": hi})
    out += _stretches() + _beside_triplets()
    return [{"get": GET, **r} for r in out]


def _tail_joins() -> list[dict]:
    """The stated step into the tail of the ground and 3P tables (where it is not the tail's own)."""
    out = []
    for mod in (G, P3):
        for k, join in sorted(mod.TAIL_JOIN.items()):
            t = tails.TAILS[k][0]
            if join != 1.0:
                out.append({"kind": "step_ratios", "get": GET, "at": f"[{k}], 0, :", "span": [t - 1, t],
                            "widest": [join, 5]})
    return out


def _beside_triplets() -> list[dict]:
    """Each quintet table beside the triplet table of the same configuration: its largest
    cross section the stated times the triplet's, its last frequency lower, its columns
    before the tail at the triplet's distances (both aligned at their first columns) and
    (5P) its tail beginning within the stated share of where the triplet's begins."""
    out = []
    for quintet, triplet in ((S5, S3), (P5, P3)):
        pairs = [list(p) for p in zip(quintet.ENTRIES, triplet.ENTRIES)]
        lo, hi = quintet.TRIPLET_MAX_RATIO
        out.append({"kind": "paired_ratio", "partners": pairs, "what": "largest", "min": lo, "max": hi})
        out.append({"kind": "paired_ratio", "partners": pairs, "what": [0, -1], "max": 1.0})
    for q, (t, count, of) in {**BESIDE, **CROSS}.items():   # before the tail at the triplet's distances
        bound = {"count": count} if not isinstance(count, tuple) else {"min": count[0], "max": count[1]}
        out.append({"kind": "coincidences", "entry": q, "other": t, "of": of,
                    "references": [L.INDEX[q][0], L.INDEX[t][0]], **bound})
    pairs = [list(p) for p in zip(P5.ENTRIES, P3.ENTRIES)]
    share = P5.TRIPLET_TAIL_START
    out.append({"kind": "paired_ratio", "partners": pairs, "what": [0, None], "min": 1.0 - share, "max": 1.0 + share,
                "columns": {k: tails.TAILS[k][0] for p in pairs for k in p}})
    return out


def _stretches() -> list[dict]:
    """Row 1 stretch by stretch where its stretches are stated: their local maxima (above both
    neighbours), the largest cross sections, the lowest value of each stretch, and the opening fall."""
    out = []
    for k, st in STRETCHED.items():
        at = f"[{k}], 1, :"
        for first, last, count, lowest, highest in st["maxima"]:
            out.append({"kind": "peak_heights", "at": at, "span": [first, last], "at_least": 0.0,
                        "count": count, "lowest": lowest, "highest": highest})
        out.append({"kind": "highest_at", "at": at, "indices": st["largest"]})
        for (first, last, *_), j in zip(st["maxima"], sorted(st["lowest"])):
            out.append({"kind": "range", "at": at, "span": [first, last], "min": st["lowest"][j],
                        "min_at": [[j - first]]})
        first, last = st["fall"]
        out.append({"kind": "order", "at": at, "orders": [[first, last, "strictly_descending"]]})
    return out


def constraints() -> list[dict]:
    """The rules of these entries, as rule records on the getter."""
    together = {"kind": "shared_values", "get": GET, "tables": list(ENTRIES), "row": "columns", "max": 0}
    return own_rules() + [together]



@functools.cache
def rules_of(k: int) -> tuple[dict, ...]:
    return tuple(c for c in _own_rules() if entries_of(c) == {k} and c.get("at", "").startswith(f"[{k}], 0"))
