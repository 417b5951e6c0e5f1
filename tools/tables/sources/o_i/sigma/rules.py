"""The rules of the O I photoionization list as data: the shape and digits
of every table, its printed columns, first and last frequencies, order,
flat steps and tail laws, and the rules that join tables: the shared
distances above each table's reference (exact coincidence counts), the
frequencies two tables may have in common, and that no column stands in
two tables.

Of each table's own figures: its largest and smallest cross section with
their columns, the columns below its threshold and its band counts. The
rules about stretches, step windows and resonance shapes stand in the
printed modules and are not yet written here.
"""
from __future__ import annotations

import re

import numpy as np

from tables import checks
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
from tables.sources.o_i.sigma import steps
from tables.sources.o_i.sigma import tails

GET = tails.GET
SERIES = (G, S3, P3, D3, F3, S5, P5, D5, F5)
N = [t[3] for t in L.TERMS]


def _references() -> dict[int, float]:
    """The reference frequency of every table that follows the shared distances."""
    out = {}
    for mod in SERIES:
        out.update(getattr(mod, "REFERENCE", {}))
        for k, off in getattr(mod, "REFERENCE_OFFSET", {}).items():
            out[k] = L.INDEX[k][0] - off
    return out


REFERENCES = _references()


def _pins() -> list[dict]:
    """Every printed column, one rule per table and row."""
    out = []
    for mod in SERIES:
        for k, cols in sorted(mod.COLUMNS.items()):
            for row in (0, 1):
                js = sorted(j for j, v in cols.items() if v[row] is not None)
                if js:
                    out.append({"kind": "equal", "at": f"[{k}], {row}, {js}",
                                "value": [cols[j][row] for j in js]})
    return out


def _ends() -> list[dict]:
    return [{"kind": "equal", "at": f"[{k}], 0, [0, -1]", "value": [first, last]}
            for k, (first, last, _) in enumerate(L.INDEX)]


def _table() -> list[dict]:
    """Shape, digits and range of every table."""
    (k_lo, _, s_lo), (k_hi, _, s_hi) = L.SIGMA_RANGE
    (n_lo_k, n_lo), (n_hi_k, n_hi) = L.NU_RANGE
    out = []
    for k in range(L.K):
        out += [{"kind": "shape", "at": f"[{k}]", "value": [2, N[k]]},
                {"kind": "sig_digits", "at": f"[{k}], 0, :", "max": L.NU_DIGITS},
                {"kind": "sig_digits", "at": f"[{k}], 1, :", "max": L.SIGMA_DIGITS},
                {"kind": "whole", "at": f"[{k}], 0, :"},
                {"kind": "range", "at": f"[{k}], 0, :", "min": n_lo, "max": n_hi},
                {"kind": "range", "at": f"[{k}], 1, :", "min": s_lo, "max": s_hi}]
    out += [{"kind": "extremes", "at": f"[{k_lo}], 1, :", "min": s_lo},
            {"kind": "extremes", "at": f"[{k_hi}], 1, :", "max": s_hi},
            {"kind": "extremes", "at": f"[{n_lo_k}], 0, :", "min": n_lo},
            {"kind": "extremes", "at": f"[{n_hi_k}], 0, :", "max": n_hi}]
    return out


def _last_sigma(k: int):
    for mod in SERIES:
        cols = getattr(mod, "COLUMNS", {}).get(k, {})
        if N[k] - 1 in cols:
            return cols[N[k] - 1][1]
    return None


def _own() -> list[dict]:
    """Extremes, thresholds and bands of each table."""
    out = []
    for mod in SERIES:
        for k, (j, nu, s) in getattr(mod, "MAXIMUM", {}).items():
            out += [{"kind": "range", "at": f"[{k}], 1, :", "max": s, "max_at": [[j]]},
                    {"kind": "equal", "at": f"[{k}], 0, {j}", "value": nu}]
        minimum = dict(getattr(mod, "MINIMUM", {}))
        if mod in (P3, D3, F3, P5):      # the smallest cross section is the last column's
            minimum.update({k: (N[k] - 1, None, _last_sigma(k)) for k in mod.ENTRIES})
        for k, (j, nu, s) in minimum.items():
            out.append({"kind": "range", "at": f"[{k}], 1, :", "min": s, "min_at": [[j]]})
            if nu is not None:
                out.append({"kind": "equal", "at": f"[{k}], 0, {j}", "value": nu})
        for k, row in getattr(mod, "THRESHOLD", {}).items():
            below = row[4] if mod in (S5, P5) else row[-1]
            if mod is not G:
                out.append({"kind": "count", "at": f"[{k}], 0, :", "op": "<", "than": row[1], "count": below})
        for k, counts in getattr(mod, "BANDS", {}).items():
            whole = sum(counts) == N[k]
            if mod is S3:                 # the bands before the tail, then the tail
                counts = counts[:-1]
                whole = False
            span = {} if whole else {"span": [0, mod.TAIL[k][0] - 1]}
            out.append({"kind": "bands", "at": f"[{k}], 0, :", **span, "edges": mod.BAND_EDGES, "counts": counts})
    out += _course() + _sampling()
    # the ground term: only its first column lies below the threshold; none of the 1D and 1S
    out += [{"kind": "count", "at": f"[{k}], 0, :", "op": "<", "than": G.THRESHOLD[k][1], "count": c}
            for k, c in ((0, 1), (1, 0), (2, 0))]
    for k, n in F3.PEAK_BAND.items():
        out.append({"kind": "bands", "at": f"[{k}], 0, :", "edges": list(F3.PEAK_BAND_EDGES),
                    "counts": [None, n, None]})
    return out


def _sampling() -> list[dict]:
    """How row 0 is sampled before the tail."""
    out = []
    for k, (n_steps, fine, narrowest, wide) in S3.SAMPLING.items():
        t = S3.TAIL[k][0]
        assert n_steps == t           # the steps of columns 0 to the first tail column
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [0, t], "fine": [1.001, fine],
                    "narrowest": [narrowest, 8], "wide": [1.10, [list(w) for w in wide]]})
    for mod in (D5, F5):                 # the coarse run that opens a quintet d or f table
        for k, (j, nu) in mod.COARSE_END.items():
            out += [{"kind": "range", "at": f"[{k}], 0, :", "span": [0, j], "take": "ratios",
                     "min": mod.COARSE_STEPS[0], "max": mod.COARSE_STEPS[1]},
                    {"kind": "equal", "at": f"[{k}], 0, {j}", "value": nu}]
    for k, (j, nu) in F3.SPARSE_END.items():   # the sparse start of the 3F tables, then a step under 2 %
        lo, hi = F3.SPARSE_STEPS[k]
        out += [{"kind": "range", "at": f"[{k}], 0, :", "span": [0, j], "take": "ratios",
                 "min": 1.0 + lo - 5e-4, "max": 1.0 + hi + 5e-4},
                {"kind": "range", "at": f"[{k}], 0, :", "span": [j, j + 1], "take": "ratios", "max": 1.02},
                {"kind": "equal", "at": f"[{k}], 0, {j}", "value": nu}]
    for k, ratio in F3.SMALLEST_RATIO.items():     # 3F: the closest and the widest neighbours
        a, b, percent = F3.LARGEST_STEP[k]
        factor = 1.0 + percent / 100.0
        out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "narrowest": [ratio, 8],
                    "wide": [factor - 5e-4, [[a, b, round(factor, 3)]]]})
    for k, stretches in G.STRETCHES.items():   # the ground configuration: stretches of row 0
        for first, last, inside, to_next in stretches:
            if inside.startswith("up to "):
                out += [{"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                         "widest": [float(inside[6:]), 5]},
                        {"kind": "range", "at": f"[{k}], 0, :", "span": [first, last], "take": "ratios",
                         "max": 1.05}]
            elif " to " in inside:
                lo, hi = (float(x) for x in inside.split(" to "))
                out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                            "narrowest": [lo, 5], "widest": [hi, 5]})
            if to_next != "none":
                out.append({"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [last, last + 1],
                            "widest": [float(to_next), 5]})
        fine, steps = G.FINE_STEPS[k]
        c0, c1, ratio = G.CLOSEST[k]
        out += [{"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [0, steps], "fine": [1.001, fine]},
                {"kind": "step_ratios", "at": f"[{k}], 0, :", "narrowest": [ratio, 8]},
                {"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [c0, c1], "narrowest": [ratio, 8]}]
    for mod in (S5, P5):                 # quintet s and p: a sparse start of steps above 1 %, the step into the tail
        for k, lay in mod.LAYOUT.items():
            first, last = lay["sparse"]
            t = lay["tail"][0]
            out.append({"kind": "range", "at": f"[{k}], 0, :", "span": [first, last], "take": "ratios",
                        "min": 1.01})
            if mod is P5:
                r, half = mod.STRETCHES[k][4], 5e-7
            else:
                r, half = 1.0 + lay["between"][2] / 100.0, 5e-5
            out.append({"kind": "range", "at": f"[{k}], 0, :", "span": [t - 1, t], "take": "ratios",
                        "min": r - half, "max": r + half})
    lo, hi, nu_lo, nu_hi = P3.MIDDLE_WIDEST
    for k, lay in P3.LAYOUT.items():
        last_sparse, (first, last, fine, steps, wide) = lay["sparse"][0], lay["middle"]
        a, b, factor = lay["widest"]
        assert steps == N[k] - 1 and first == last_sparse and lo <= factor <= hi and nu_lo <= a < b <= nu_hi
        out += [{"kind": "range", "at": f"[{k}], 0, :", "span": [0, last_sparse], "take": "ratios",
                 "min": P3.SPARSE_STEPS[0], "max": P3.SPARSE_STEPS[1]},
                {"kind": "step_ratios", "at": f"[{k}], 0, :", "fine": [1.001, fine]},
                {"kind": "count", "at": f"[{k}], 0, :", "span": [first, last], "take": "ratios", "op": ">=",
                 "than": 1.04, "count": wide},
                {"kind": "step_ratios", "at": f"[{k}], 0, :", "span": [first, last],
                 "wide": [factor - 5e-5, [[a, b, factor]]]}]
    return out


def _course() -> list[dict]:
    """How row 1 runs from column 0 and towards the last column."""
    out = []

    def stretch(k, first, last, order, nu=None):
        out.append({"kind": "order", "at": f"[{k}], 1, :", "orders": [[first, last, order]]})
        if nu is not None:
            out.append({"kind": "equal", "at": f"[{k}], 0, {last}", "value": nu})

    for mod in (S3, P3, D3, S5, P5, D5, F5):
        for k, v in getattr(mod, "FALL_TO", {}).items():
            j, nu = v if isinstance(v, tuple) else (v, None)
            stretch(k, 0, j, "strictly_descending", nu)
            if mod in (P3, S5):          # the fall ends in a minimum: the next column is higher
                stretch(k, j, j + 1, "strictly_ascending")
        for k, j in getattr(mod, "RISE_TO", {}).items():
            stretch(k, 0, j, "strictly_ascending")
    for k, (j, nu) in F3.FIRST_MINIMUM.items():
        stretch(k, 0, j, "strictly_descending", nu)
        stretch(k, j, j + 1, "strictly_ascending")
    for mod in (F3, D5, F5):
        for k, j in mod.FINAL_FALL_FROM.items():
            flat = mod is D5 and k in steps.STEPS and steps.STEPS[k][0][-1][0] >= j
            stretch(k, j, N[k] - 1, "descending" if flat else "strictly_descending")
    return out


def _coincidences() -> list[dict]:
    out = []
    for mod in SERIES:
        for k, (other, count, of) in sorted(getattr(mod, "SHARED_WITH", {}).items()):
            out.append({"kind": "coincidences", "entry": k, "other": other, "of": of, "count": count,
                        "references": [REFERENCES[k], REFERENCES[other]]})
    # 5F against the 5Do table of the same n: the counts of 4f and 8f, those between within them
    counts = F5.QUINTET_D_COINCIDENT
    for i, k in enumerate(F5.ENTRIES):
        other = D5.ENTRIES[i + 1]
        of = F5.SHARED_WITH[k][2] if k in F5.SHARED_WITH else F5.TAIL[k][0]
        count = ({"count": counts[k]} if k in counts else
                 {"min": min(counts.values()), "max": max(counts.values())})
        out.append({"kind": "coincidences", "entry": k, "other": other, "of": of, **count,
                    "references": [REFERENCES[k], REFERENCES[other]]})
    return out


def _shared() -> list[dict]:
    """Frequencies two tables may have in common."""
    out = [{"kind": "shared_values", "tables": list(range(L.K)), "row": "columns", "max": 0},
           {"kind": "shared_values", "tables": [0, 1, 2], "max": 0}]
    for mod in (S3, P3, D3, F3, P5, D5):
        out.append({"kind": "shared_values", "tables": mod.ENTRIES, "max": mod.MAX_COMMON})
    out.append({"kind": "shared_values", "tables": S5.ENTRIES, "values": [v for v, _ in S5.COMMON]})
    for (a, b) in {tuple(p) for _, p in S5.COMMON}:
        out.append({"kind": "shared_values", "tables": [a, b],
                    "count": sum(1 for _, p in S5.COMMON if tuple(p) == (a, b))})
    for f5, f3 in zip(F5.ENTRIES, F3.ENTRIES):
        out.append({"kind": "shared_values", "tables": [f5, f3], "count": F3.COMMON_WITH_5F[f3]})
    for k, (partner, most) in FEW_SHARED.items():
        out += [{"kind": "shared_values", "tables": [k, j], "max": most} for j in range(L.K) if j not in (k, partner)]
    return out


# Tables that share frequencies with one other table only (8f 5F with 8f 3F)
# and at most a few with any other: entry -> (that table, the most with any other).
FEW_SHARED = {49: (50, 3)}


# A step of "about" a size lies within 10 per cent of it.
ABOUT = 0.10


def _runs() -> list[dict]:
    """The stated runs of nearly even steps: the named runs, their medians
    never growing towards the top, the steps between them wider."""
    return [{"kind": "even_step_runs", "at": f"[{k}], 0, :", "stretch": r["stretch"], "tol": ABOUT,
             "named": r["named"], "longest": r["longest"], "smallest": r["smallest"],
             "digits": checks.sig_digits(r["smallest"])} for k, r in sorted(F5.STEP_RUNS.items())]


CONSTRAINTS = [{"get": GET, **r} for r in
               _table() + _ends() + _pins() + _own() + _coincidences() + _shared() + _runs()] \
    + steps.CONSTRAINTS + [r for k in sorted(tails.LAWS) for r in tails.LAWS[k]]


def entries_of(c: dict) -> set[int]:
    """The entries a rule looks at (empty for a rule on the whole list)."""
    out = set()
    m = re.match(r"\[(\d+)\]", c.get("at", ""))
    if m:
        out.add(int(m[1]))
    out |= {c[key] for key in ("entry", "other") if key in c}
    out |= set(c.get("tables", ()))
    return out


def printed_candidate() -> list[np.ndarray]:
    """The list as far as it is printed or built: printed columns, flat steps
    and tails, NaN elsewhere."""
    out = [np.full((2, n), np.nan) for n in N]
    for mod in SERIES:
        for k, cols in mod.COLUMNS.items():
            for j, (nu, s) in cols.items():
                out[k][:, j] = [np.nan if nu is None else nu, np.nan if s is None else s]
    for k, (_, cols) in steps.STEPS.items():
        for j, (nu, s) in cols.items():
            out[k][:, j] = (nu, s)
    for k in tails.TAILS:
        out[k][:, tails.TAILS[k][0]:] = np.array(tails.tail(k))
    for k, (first, last, _) in enumerate(L.INDEX):
        out[k][0, [0, -1]] = (first, last)
    return out


# Kinds that can be judged on the printed and built columns alone.
ON_PRINTED = {"equal", "tail", "flat_steps", "shape"}


def printed_failures() -> list[str]:
    checks.load()
    v = printed_candidate()
    return checks.holds([c for c in CONSTRAINTS if c["kind"] in ON_PRINTED], GET, v)


# Kinds that still say something about the printed and built columns alone,
# judged on the values that stand (NaN columns left out).
ON_KNOWN = {"range", "order", "sig_digits", "whole", "extremes", "count"}


def known_failures() -> list[str]:
    """Rules judged on the known columns only: the values that stand must not
    already break a range, an order or the digits of their table."""
    checks.load()
    v = printed_candidate()
    out = []
    for c in CONSTRAINTS:
        if c["kind"] not in ON_KNOWN or c.get("take", "ratios") != "ratios":
            continue
        sel = np.asarray(checks.select(v, c["at"]), dtype=float)
        if "take" in c:
            # ratios of neighbours that both stand
            if c["kind"] == "range":
                first, last = c["span"]
                r = sel[first + 1:last + 1] / sel[first:last]
                r = r[~np.isnan(r)]
                if r.size and (r.min() < c.get("min", -np.inf) or r.max() > c.get("max", np.inf)):
                    out.append(f"range {c['at']} {c['span']}: known neighbours step by {r.min()!r} to {r.max()!r}")
            continue
        cols = np.arange(sel.size)
        if c["kind"] == "order":
            for first, last, order in c.get("orders", [[0, sel.size - 1, c.get("value")]]):
                part = sel[first:last + 1]
                known = part[~np.isnan(part)]
                if checks.KINDS["order"](known, {"value": order}):
                    out.append(f"order {c['at']} {first}-{last}: the known values are not {order}")
            continue
        keep = ~np.isnan(sel)
        if c["kind"] == "count":
            if c.get("op") == "<" and c["at"].endswith(", 0, :"):
                # columns below a threshold in an ascending row: the first "count" of them
                below = sel < c["than"]
                if (keep & (cols < c["count"]) & ~below).any() or (keep & (cols >= c["count"]) & below).any():
                    out.append(f"count {c['at']}: a known column lies on the wrong side of {c['than']}")
            continue
        if c["kind"] == "extremes":
            known = sel[keep]
            if ("min" in c and (known < c["min"]).any()) or ("max" in c and (known > c["max"]).any()):
                out.append(f"extremes {c['at']}: a known value lies beyond the extreme")
            continue
        if c["kind"] == "range" and ("min_at" in c or "max_at" in c):
            # the bound is reached only where stated: elsewhere the known values stay inside
            places = {p[0] for p in c.get("min_at", []) + c.get("max_at", [])}
            lo, hi = c.get("min", -np.inf), c.get("max", np.inf)
            inside = keep & ~np.isin(cols, list(places))
            if (sel[inside] <= lo).any() or (sel[inside] >= hi).any():
                out.append(f"{c['kind']} {c['at']}: a known value reaches the bound outside its place")
            for p in places:
                if keep[p] and sel[p] not in (lo, hi):
                    out.append(f"{c['kind']} {c['at']}: column {p} holds {sel[p]!r}, not the bound")
            continue
        out += [f"{c['kind']} {c['at']}: {m}" for m in checks.KINDS[c["kind"]](sel[keep], c)]
    return out
