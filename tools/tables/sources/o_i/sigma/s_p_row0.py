"""O I photoionization, the ground configuration and the 3So, 5So, 3P and 5P series: row 0
of every table, built in the order of the series.

Each table is built on the rows of the tables it leans on (`sources/o_i/sigma/s_p_series.py`), from
the first layout that meets its figures (for a bounded dense band, the sizes of COARSE in
turn; for the others the same layout from other streams). Then the tables settle between
them: the table before lends columns where the one after is short of the stated count at
its distances, a 5So table with more wide steps than allowed draws one in, and the 5So
tables beside their triplet table move free columns onto its distances.
"""
from __future__ import annotations

import copy
import functools
import math

import numpy as np

from tables import shapes
from tables.checks.cross_sections import coincident
from tables.sources.o_i.printed import sigma_5So as S5
from tables.sources.o_i.sigma.s_p_accept import Row
from tables.sources.o_i.sigma.s_p_series import (BESIDE, CROSS, ENTRIES, MODULE, PREVIOUS, REF, STREAM, Link,
                                                  build_order, link_terms, neighbour_distances, r7, sources, takes_back)


def _layouts_tried(k: int):
    """The layouts of a table tried in turn until one comes out exact: for a dense band with
    its steps bounded, the sizes of COARSE; for the others the same layout from other streams."""
    if MODULE[k] is S5:
        return [(c, s, STREAM.get(k, 0)) for c, s in COARSE]
    return [(6e-3, 0, i) for i in range(4)]


# Mean sizes of the coarse steps of a bounded dense band, tried in turn (a negative one: its
# wide steps of that log size instead), with the lowest wider steps of its neighbours skipped.
COARSE = ((6e-3, 0), (-0.07, 1)) + tuple((c, s) for s in (1, 2, 4) for c in (-0.05, 5e-3, -0.04))


def _allowed_common(k: int) -> set[float]:
    return {v for v, pair in getattr(MODULE[k], "COMMON", []) if k in pair}


def _coincident_mask(b_nu, r_b, a_nu, r_a) -> np.ndarray:
    b_nu = np.asarray(b_nu)
    return coincident(b_nu - r_b, np.sort(np.asarray(a_nu) - r_a), b_nu)


def _coincident_count(b_nu, of, r_b, a_nu, r_a) -> int:
    return int(np.count_nonzero(_coincident_mask(np.asarray(b_nu[:of]), r_b, a_nu, r_a)))


def _lend(rows: dict, a: int, b: int, tries: int = 2000):
    """Where table b has too few columns at the distances of table a, free columns of a that
    stand at none of the distances of a's own table before move to the distances of b's
    columns, as long as every counted figure of a, and the coincident columns of the other
    tables built on a, stay as they are."""
    A, B = rows[a], rows[b]
    _, target, of = PREVIOUS[b]
    ra, rb = REF[a], REF[b]
    # the other pairs of built tables with a in them, a the table before or after
    users = [j for j in rows if j != b and PREVIOUS.get(j, (None,))[0] == a]
    after = PREVIOUS[a][0] if a in PREVIOUS and PREVIOUS[a][0] in rows else None
    have_a = A.counts(A.nu)
    keep = {j: _coincident_count(rows[j].nu, PREVIOUS[j][2], REF[j], A.nu, ra) for j in users}
    if after is not None:
        keep_after = _coincident_count(A.nu, PREVIOUS[a][2], ra, rows[after].nu, REF[after])
    got = _coincident_count(B.nu, of, rb, A.nu, ra)
    stale = True
    for _ in range(tries):
        if got >= target:
            return
        if stale:
            lack = np.flatnonzero(~_coincident_mask(B.nu[:of], rb, A.nu, ra))
            movable = A.free & ~(A._coincident(A.nu) if A.counted else np.zeros(A.n, dtype=bool))
            stale = False
        if lack.size == 0:
            return
        t = r7(ra + (B.nu[int(lack[B.r.randrange(lack.size)])] - rb))
        p = int(np.searchsorted(A.nu, t))
        if p <= 0 or p >= A.n or A.nu[p] == t:
            continue
        gap = A.gap.get(p) or A.gap.get(p - 1)
        if gap is None:
            continue
        cand = np.flatnonzero(movable[gap[0] + 1:gap[1]]) + gap[0] + 1
        if cand.size == 0:
            continue
        i = int(cand[B.r.randrange(cand.size)])
        trial = A._moved(i, t)
        if trial is None or A.counts(trial, (have_a, A.nu[i], t) if A.counted else None) != have_a:
            continue
        if any(_coincident_count(rows[u].nu, PREVIOUS[u][2], REF[u], trial, ra) != keep[u] for u in users):
            continue
        if after is not None and _coincident_count(trial, PREVIOUS[a][2], ra, rows[after].nu, REF[after]) != keep_after:
            continue
        g = _coincident_count(B.nu, of, rb, trial, ra)
        if g > got:
            A.nu, got, stale = trial, g, True


@functools.cache
def _built() -> dict[int, tuple[float, ...]]:
    rows: dict[int, Row] = {}
    paired = {"cross": CROSS, "beside": BESIDE}
    for k in build_order():
        links = [Link(k, j, rows[j].nu, False, terms=link_terms(paired[rev], k)) if rev in paired else
                 Link(k, j, rows[j].nu, rev is not False, rev is not None) for j, rev in sources(k)]
        near = neighbour_distances(links)
        tried = _layouts_tried(k)
        lends = k in PREVIOUS and not takes_back(k)      # the table before lends where this one is short
        best = None
        for coarse, skip, stream in tried:
            try:
                row = Row(k, links, coarse, skip, stream, near)
                row.build()
            except ValueError:          # this layout leaves no room for its columns: the next one
                if best is None and (coarse, skip, stream) == tried[-1]:
                    raise
                continue
            for _ in range(3):   # a stalled trade starts again from where it stands
                row.trade()
                if not any(row.counts(row.nu)):
                    break
            row.apart([rows[j].nu for j in rows if MODULE[j] is MODULE[k]], _allowed_common(k))
            trial = {**rows, k: row}
            if lends:
                a, target, of = PREVIOUS[k]
                trial[a] = copy.copy(rows[a])    # _lend only rebinds its row 0
                _lend(trial, a, k)
            if MODULE[k] is S5:
                _narrow(trial, k)
            have = row.counts(row.nu)
            if lends:       # the columns at the distances of the table before, as it now stands
                have[-1] = _coincident_count(row.nu, of, REF[k], trial[a].nu, REF[a]) - target
            off = sum(map(abs, have))
            if best is None or off < best[0]:
                best = (off, trial)
            if not off:
                break
        rows = best[1]
    for q, (t, want, of) in BESIDE.items():
        _beside(rows, q, t, want, of)
    return {k: tuple(float(x) for x in rows[k].nu) for k in ENTRIES}


def _pair_counts(rows: dict, k: int, nu, but=None) -> list[int]:
    """The coincident columns of every counted pair of tables with k in it (but the pair `but`),
    and of k beside its triplet table, k's row taken as nu."""
    out = []
    for b, (a, _, of) in PREVIOUS.items():
        if k in (a, b) and a in rows and b in rows and (b, a) != but:
            nb = nu if b == k else rows[b].nu
            na = nu if a == k else rows[a].nu
            out.append(_coincident_count(nb, of, REF[b], na, REF[a]))
    if k in BESIDE and (k, BESIDE[k][0]) != but:
        t, _, of = BESIDE[k]
        out.append(_coincident_count(nu, of, nu[0], rows[t].nu, rows[t].nu[0]))
    return out


def _narrow(rows: dict, q: int):
    """Where table q has more wide steps in a span than allowed, a free column moves into the
    middle of one of them, its fine steps and every pair's coincident columns as they are."""
    row = rows[q]
    nf = len(row.fine)
    taken = set().union(*(set(rows[j].nu.tolist()) for j in rows if j != q))
    pairs = _pair_counts(rows, q, row.nu)
    have = row.counts(row.nu)
    for w_i, (first, last, thr, _) in enumerate(row.wide):
        at = nf + w_i
        while have[at] > 0:
            r = row.nu[1:] / row.nu[:-1]
            wide = [j for j in range(first, last) if r[j] >= thr and (j + 1 in row.gap or j in row.gap)]
            done = False
            for j in wide:
                # a free end of the step drawn in to just under the bound, or a free column of
                # the gap moved into its middle
                a, b = row.gap.get(j + 1) or row.gap[j]
                f = math.exp(row.limits[(a, b)][1])
                tries = [(j + 1, r7(row.nu[j] * f) - shapes.unit7(row.nu[j])), (j, r7(row.nu[j + 1] / f) + shapes.unit7(row.nu[j]))]
                mid = r7(math.sqrt(row.nu[j] * row.nu[j + 1]))
                tries += [(i, mid) for i in range(a + 1, b)]
                for i, w in tries:
                    if not row.free[i] or w in taken:
                        continue
                    trial = row._moved(i, w)
                    if trial is None or _pair_counts(rows, q, trial) != pairs:
                        continue
                    got = row.counts(trial)
                    if got[at] < have[at] and got[:at] + got[at + 1:] == have[:at] + have[at + 1:]:
                        row.nu, have, done = trial, got, True
                        break
                if done:
                    break
            if not done:
                return


def _beside(rows: dict, q: int, p: int, want, of: int):
    """Quintet table q beside the triplet table p, both aligned at their first columns: free
    columns of q before its tail (column `of`) that stand at none of p's distances move to the
    nearest of them within their gaps, one at a time, until as many coincide as stated (the
    fewest of a range): the fine and wide steps of q, the coincident columns of each other pair
    with q in it and the frequencies q shares with the other tables stay as they are."""
    row = rows[q]
    target = want[0] if isinstance(want, tuple) else want
    rq, rp, pnu = row.nu[0], rows[p].nu[0], rows[p].nu
    near = np.unique([r7(rq + (x - rp)) for x in pnu if rq + (x - rp) > 0])
    taken = set().union(*(set(rows[j].nu.tolist()) for j in rows if j != q))
    own = len(row.fine) + len(row.wide)
    have = row.counts(row.nu)[:own]
    pairs = _pair_counts(rows, q, row.nu, (q, p))
    got = _coincident_count(row.nu, of, rq, pnu, rp)
    while got < target:
        hit = _coincident_mask(row.nu[:of], rq, pnu, rp)
        moves = []
        for i in np.flatnonzero(row.free[:of] & ~hit):
            v = row.nu[i]
            at = int(np.searchsorted(near, v))
            moves += [(abs(math.log(w / v)), int(i), float(w)) for w in near[max(0, at - 1):at + 1] if w not in taken]
        for _, i, w in sorted(moves):
            trial = row._moved(i, w)
            if trial is None or row.counts(trial)[:own] != have or _pair_counts(rows, q, trial, (q, p)) != pairs:
                continue
            g = _coincident_count(trial, of, rq, pnu, rp)
            if g > got:
                row.nu, got = trial, g
                break
        else:
            return


def row0(k: int) -> tuple[float, ...]:
    return _built()[k]
