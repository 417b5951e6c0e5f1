"""N I photoionization cross sections: what the catalogue's notes say of
single tables, as data (`NOTES`: entry -> its notes in the order the plan
takes them) read by one plan step and one rule writer per kind of note
(`NOTE_KINDS`), with the digit helpers and the rule forms they share with
the builder (`n_i_sigma_vs_nu_K`)."""
from __future__ import annotations

import math

import numpy as np

from tables import shapes
from tables.checks.cross_sections import local_maxima
from tables.sources.n_i.printed import sigma_vs_nu_K as S
from tables.samplers import photoionization
from tables.sources.n_i import ion as n_i

GETTER = f"{n_i.GET}.sigma_vs_nu_K"


def r6(x):
    return shapes.round_sig(x, 6)


def r4(x):
    return shapes.round_sig(x, 4)


def r3(x):
    return shapes.round_sig(x, 3)


def within4(x4, rng, lo=None, hi=None):
    """A six-digit frequency that rounds to the four-digit x4 (inside [lo, hi])."""
    rel = 4.9e-4 / (x4 / 10 ** math.floor(math.log10(x4)))
    a, b = x4 * (1 - rel), x4 * (1 + rel)
    if lo is not None:
        a = max(a, lo)
    if hi is not None:
        b = min(b, hi)
    for _ in range(1000):
        v = r6(rng.uniform(a, b))
        if r4(v) == x4 and (lo is None or v >= lo) and (hi is None or v <= hi):
            return v
    raise ValueError(x4)


# ---------------------------------------------------------------- the notes
# Each kind of note: what it adds to a plan (pl, rng, *args) and the rules it
# states (k, f, s, local maxima, *args), either None.
def _plan_tied_peaks(pl, rng, tied):
    """The first of `tied` (one of the three highest) ties with a resonance
    at the second, both below the two other highest peaks."""
    h2, h3 = r3(pl.smax * rng.uniform(0.6, 0.8)), r3(pl.smax * rng.uniform(0.3, 0.5))
    pl.peaks = [(f, h if h is not None else (h3 if r4(f) == tied[0] else h2)) for f, h in pl.peaks]
    pl.extra_peaks.append((within4(tied[1], rng), h3))


def _rules_tied_peaks(k, f, s, lm, tied):
    cols = [next(i for i in lm if r4(f[i]) == x) for x in tied]
    return ([_rule("equal", at(k, 1, cols), value=[s[cols[0]]] * 2)]
            + [freq_rule(k, c, None, x) for c, x in zip(cols, tied)] + [_peak(k, c) for c in cols])


def _plan_peak_heights(pl, rng, stated, drawn, other):
    """The unprinted heights of the three highest peaks: `stated` ({four
    digits: value}), else drawn in `drawn` ({four digits: (lo, hi)}) or
    `other` times the largest value."""
    def height(f):
        if r4(f) in stated:
            return stated[r4(f)]
        lo, hi = drawn.get(r4(f), other)
        return r3(pl.smax * rng.uniform(lo, hi))
    pl.peaks = [(f, h if h is not None else height(f)) for f, h in pl.peaks]


def _plan_smallest_after_largest(pl, rng):
    """A window on the flank of the largest resonance: the smallest value at
    the next column."""
    after = r6(pl.fmax * 1.0009)
    pl.fmin = after if r4(after) == S.SMALLEST[pl.k][1] else pl.fmin
    pl.after_max = True


def _rules_smallest_after_largest(k, f, s, lm):
    c = int(np.argmax(s))
    return [_rule("equal", at(k, 1, f"[{c}, {c + 1}]"), value=[S.CATALOGUE[k][6], S.SMALLEST[k][0]])]


def _plan_background(pl, rng, points):
    """Background points ((frequency anchor, factor), (value anchor,
    factor)); an anchor names a plan value, None takes the factor as it is."""
    ref = lambda name, x: x if name is None else getattr(pl, name) * x  # noqa: E731
    pl.bg += [(ref(fa, fx), ref(sa, sx)) for (fa, fx), (sa, sx) in points]


def _plan_climb(pl, rng, n):
    """The last n points climb the flank of a resonance above the table."""
    pl.climb = n


def _rules_climb(k, f, s, lm, n):
    return [_rule("order", at(k, 1, f"{len(s) - n}:"), value="strictly_ascending")]


def _plan_resonances(pl, rng, stated):
    """Resonances of stated height ((four-digit frequency, value, relative
    half width)) at their frequencies."""
    for x4, v, w in stated:
        pl.res.append((within4(x4, rng), v, w))


def _rules_stated_peaks(k, f, s, lm, peaks):
    """Local maxima of stated value at stated four-digit frequencies."""
    out = []
    for v, x4 in peaks:
        c = next(i for i in lm if s[i] == v and r4(f[i]) == x4)
        out += [_rule("equal", at(k, 1, c), value=v), freq_rule(k, c, None, x4), _peak(k, c)]
    return out


def _plan_dips(pl, rng, dips):
    """Narrow window dips between two four-digit frequencies, the smallest
    value among them (the first the deepest stated)."""
    n, lo_v, hi_v, lo, hi = dips
    pl.min_is_dip = True
    first = within4(lo, rng)
    inner = np.exp(rng.uniform(np.log(lo * 1.02), np.log(hi * 0.98), n - 2))
    fs = sorted([first, pl.fmin] + [r6(x) for x in inner])
    vals = [hi_v] + list(r3(x) for x in rng.uniform(3.0e-20, 5.4e-20, n - 2))
    for f, v in zip([x for x in fs if x != pl.fmin], vals):
        pl.dips.append((f, v))


def _rules_dips(k, f, s, lm, dips):
    n, lo_v, hi_v, lo_f, hi_f = dips
    a = int(np.searchsorted(f, interval4(lo_f)[0]))
    b = int(np.searchsorted(f, interval4(hi_f)[1]))
    return [_rule("places", at(k, 1, f"{a - 1}:{b + 1}"), where="dips", factor=0.2, count=n),
            _rule("range", at(k, 1, f"{a}:{b}"), min=lo_v)]


def _plan_last_jump(pl, rng, values):
    """The last value jumps from the one before it."""
    pl.cols[pl.N - 2] = (r6(pl.f1 * 0.996), values[0])


def _rules_last_jump(k, f, s, lm, values):
    return [_rule("equal", at(k, 1, "-2:"), value=list(values))]


def _plan_fall_to(pl, rng, fall_to, level):
    """Past small resonances the fall reaches a stated value at a stated
    column; a low background of about `level` follows."""
    s39, f39, c = fall_to
    f39 = within4(f39, rng)
    pl.cols[c] = (f39, s39)
    pl.bg.append((f39, s39))
    pl.bg += [(f39 * 1.3, level), (f39 * 2.2, level * 0.8)]


def _rules_fall_to(k, f, s, lm, fall_to, level):
    v, x4, c = fall_to
    return [_rule("equal", at(k, 1, c), value=v), freq_rule(k, c, None, x4)]


def _plan_gap(pl, rng, gap, col):
    """No column between two four-digit frequencies: columns col and col + 1
    stand at its ends."""
    ga, gb = within4(gap[0], rng), within4(gap[1], rng)
    pl.cols[col] = (ga, None); pl.cols[col + 1] = (gb, None)
    pl.gaps.append((ga, gb))
    pl.bg += [(ga * 0.9, 2e-18), (gb * 1.1, 1.5e-18)]


def _rules_gap(k, f, s, lm, gap, col):
    a, b = gap
    n = int((f < interval4(a)[1]).sum())
    return [_rule("count", at(k, 0, ":"), op="<", than=interval4(a)[1], count=n),
            _rule("count", at(k, 0, ":"), op="<", than=interval4(b)[0], count=n)]


NOTE_KINDS = {
    "tied_peaks": (_plan_tied_peaks, _rules_tied_peaks),
    "peak_heights": (_plan_peak_heights, None),
    "smallest_after_largest": (_plan_smallest_after_largest, _rules_smallest_after_largest),
    "background": (_plan_background, None),
    "climb": (_plan_climb, _rules_climb),
    "resonances": (_plan_resonances, None),
    "stated_peaks": (None, _rules_stated_peaks),
    "dips": (_plan_dips, _rules_dips),
    "last_jump": (_plan_last_jump, _rules_last_jump),
    "fall_to": (_plan_fall_to, _rules_fall_to),
    "gap": (_plan_gap, _rules_gap),
    "series": (None, lambda k, f, s, lm: _series_rules(k, f, s, lm)),
}
# The notes of each table, in the order its plan takes them.
NOTES = {
    0: (("series",),),
    1: (("tied_peaks", S.ENTRY_1_TIED_PEAKS),),
    2: (("smallest_after_largest",),),
    4: (("background", ((("f0", 1.5), ("s0", 1.1)), (("f1", 0.9), ("s0", 1.2)))), ("climb", 4)),
    9: (("peak_heights", {}, {3.272e15: (0.3, 0.5)}, (0.55, 0.7)),   # above its neighbour at 3.240e15
        ("resonances", ((S.ENTRY_9_BROAD_RESONANCE[1], S.ENTRY_9_BROAD_RESONANCE[0], 0.05),
                        (S.ENTRY_9_SECOND_PEAK[1], S.ENTRY_9_SECOND_PEAK[0], 3e-4))),
        ("stated_peaks", (S.ENTRY_9_BROAD_RESONANCE, S.ENTRY_9_SECOND_PEAK))),
    12: (("dips", S.ENTRY_12_DIPS),),
    15: (("last_jump", S.ENTRY_15_LAST_JUMP),),
    27: (("fall_to", S.ENTRY_27_FALL_TO, 6e-22),),
    28: (("fall_to", S.ENTRY_28_FALL_TO, 3e-22),),
    30: (("background", ((("fall_span", 3), (None, 1e-21)), ((None, 2.5e15), (None, 5e-22)))),),
    32: (("peak_heights", {x4: v for v, x4 in S.ENTRY_32_RESONANCES}, {}, (0.3, 0.6)),
         ("resonances", ((S.ENTRY_32_RESONANCES[0][1], S.ENTRY_32_RESONANCES[0][0], 4e-3),)),
         ("gap", S.ENTRY_32_GAP, S.ENTRY_32_ABOVE[0]),
         ("stated_peaks", S.ENTRY_32_RESONANCES)),
}
# The column after a stated fall that repeats its last value.
REPEATED_AFTER_FALL = {32: S.ENTRY_32_REPEAT_COLUMN}


def interval4(x4: float) -> tuple[float, float]:
    """The frequencies that round to the four-digit x4."""
    unit = photoionization.digit_unit(x4, 4)
    return x4 - unit / 2, x4 + unit / 2


def at(k, row, cols):
    return f"[{k}], {row}, {cols}"


def freq_rule(k, col, exact, x4):
    """Row 0 at a column: the exact value where printed, else its four digits."""
    if exact is not None:
        return {"kind": "equal", "get": GETTER, "at": at(k, 0, col), "value": exact}
    lo, hi = interval4(x4)
    return {"kind": "range", "get": GETTER, "at": at(k, 0, col), "min": lo, "max": hi}


def _rule(kind, at, **kw):
    return {"kind": kind, "get": GETTER, "at": at, **kw}


def _peak(k, c):
    """Column c of table k is a local maximum."""
    return _rule("places", at(k, 1, ":"), where="peaks", index=c)


def note_constraints(k, f, s):
    """The courses the catalogue's notes state, at the columns the model put them."""
    lm = local_maxima(s)
    out = []
    for kind, *args in NOTES.get(k, ()):
        if NOTE_KINDS[kind][1]:
            out += NOTE_KINDS[kind][1](k, f, s, lm, *args)
    return out


def _series_rules(k, f, s, lm):
    """The table built column by column: its rise to a first resonance, the
    narrow resonances after it (each peak followed at the next column by its
    dip, spaced ever closer) and the columns of its tail."""
    v, x4 = S.ENTRY_0_FIRST_PEAK
    c = next(i for i in lm if s[i] == v and r4(f[i]) == x4)
    out = [_rule("order", at(k, 1, f"0:{c + 1}"), value="strictly_ascending"),
           _rule("equal", at(k, 1, c), value=v), freq_rule(k, c, None, x4)]
    series = [i for i in lm if f[c] < f[i] <= interval4(S.ENTRY_0_RESONANCES_END)[1]]
    out += [_rule("extremes", at(k, 1, series), min=S.ENTRY_0_PEAK_RANGE[0], max=S.ENTRY_0_PEAK_RANGE[1]),
            _rule("extremes", at(k, 1, [i + 1 for i in series]), min=S.ENTRY_0_DIP_RANGE[0],
                  max=S.ENTRY_0_DIP_RANGE[1]),
            _rule("places", at(k, 1, f"{c + 1}:{series[-1] + 2}"), where="peaks", count=S.ENTRY_0_RESONANCES),
            _rule("count", at(k, 0, series), op=">", than=0.0, count=S.ENTRY_0_RESONANCES)]
    x0, n, lo, hi = S.ENTRY_0_TAIL
    out += [_rule("count", at(k, 0, ":"), op=">", than=interval4(x0)[1], count=n),
            _rule("extremes", at(k, 1, f"{len(s) - n}:"), min=lo, max=hi),
            _rule("order", at(k, 0, series), take="steps", value="strictly_descending")]
    return out
