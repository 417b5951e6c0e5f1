"""Fe I photoionization cross sections, the tables of the fine grid: the
moves that bring a modelled row 1 into its stated counts (`_shape`: band
counts, the medians, local maxima, repeats; `_fix_runs`: the runs above
RUN_LEVEL; `_fix_digits`: the values by number of digits), each undone
where it would change a peak over the local median or a band.
"""
from __future__ import annotations

import collections
import functools
import math

import numpy as np

from tables import checks
from tables.shapes import round_sig
from tables.checks import sig_digits
from tables.checks.cross_sections import local_maxima
from tables.checks.cross_sections import runs_above
from tables.samplers.photoionization import digit_unit
from tables.sources.fe_i.printed import sigma_steps as S
from tables.sources.fe_i.sigma import sentences as said
from tables.sources.fe_i.sigma.fine_printed import (
    BAND_LO, DIGITS, RANGE_MEDIAN_DIGITS, ROW_DIGITS, RUN_LEVEL, catalogue, median_target, range_medians)
from tables.sources.fe_i.sigma.fine_rules import band_rules, median_rule, range_median_rules, value_rules


def sig6(a) -> np.ndarray:
    """Values rounded to six significant digits."""
    return np.array([round_sig(x, 6) for x in np.asarray(a, dtype=float)])


def _sig(x: float, digits: int) -> float:
    return round_sig(x, digits)


# The tables with a stated count of distinct values: how many values they
# hold twice besides the stated repeats.
PAIRED_VALUES = {28: S.DISTINCT_28[1]}


class _RunMoves:
    """The moves of `_fix_runs` on row s: a free column lifted above
    RUN_LEVEL (from between 1e-17 and it) or dropped back there, and the
    band below the level balanced across its lower edge; no move changes
    whether a column near it is a peak over the local median (`was_peak`,
    the row's peaks when the round began)."""

    def __init__(self, r, s, free, limit: float):
        self.r, self.s, self.limit = r, s, limit
        self.lo_edge, self.mid = BAND_LO, 1e-17
        self.med = float(np.median(s))
        self.free = set(free)
        self.n = len(s)
        self.was_peak = None

    def put(self, j, v) -> bool:
        s = self.s
        old = s[j]
        s[j] = v
        if any(_is_peak(s, q) != self.was_peak[q] for q in (j - 1, j, j + 1) if 0 <= q < self.n):
            s[j] = old
            return False
        return True

    def lift(self, j) -> bool:
        return self.put(j, sig6([RUN_LEVEL * self.r.uniform(1.02, min(1.6, self.limit / RUN_LEVEL * 0.9))])[0])

    def drop(self, j) -> bool:
        return self.put(j, sig6([self.r.uniform(1.2 * self.mid, 0.95 * RUN_LEVEL)])[0])

    def lift_one(self, j) -> bool:
        """Column j lifted, and the band below the level made whole again."""
        if not self.lift(j):
            return False
        self.balance(1)
        return True

    def balance(self, d) -> bool:
        """d columns left the band below the level (d < 0: entered it): as
        many brought in (taken out) across its lower edge, below the median."""
        r, s, lo_edge, top = self.r, self.s, self.lo_edge, min(self.med, self.mid)
        for _ in range(abs(d)):
            if d > 0:
                cand = [j for j in self.free if s[j] < lo_edge]
                pick = lambda j: self.put(j, sig6([r.uniform(lo_edge * 1.01, top * 0.98)])[0])
            else:
                cand = [j for j in self.free if lo_edge <= s[j] < top]
                pick = lambda j: self.put(j, sig6([lo_edge / r.uniform(1.01, 1.3)])[0])
            r.shuffle(cand)
            if not any(pick(j) for j in cand[:50]):
                return False
        return True

    def calm(self, j) -> bool:
        """Column j and its neighbours at or below the level, j above 1e-17."""
        s = self.s
        return s[j - 1] <= RUN_LEVEL and s[j + 1] <= RUN_LEVEL and self.mid < s[j] <= RUN_LEVEL


def _fix_runs(r, k, s, free, limit=1e-16):
    """Columns moved across RUN_LEVEL until the values above it form the
    stated runs (and the stated first run). A column lifted above the level
    comes from between 1e-17 and it, one lowered goes back there, so the
    counts above 1e-17 and 1e-16 stay; each move into or out of the band
    below the level is matched by one across its lower edge (3e-18), so the
    band keeps its count too. No move makes a peak over the local median."""
    n_runs, n_one = S.RUNS_ABOVE_4E17[k]
    first = S.FIRST_RUN_ABOVE_4E17.get(k)
    m = _RunMoves(r, s, free, limit)
    for _ in range(400):
        m.was_peak = _PeakMemo(s)
        runs = runs_above(s, RUN_LEVEL)
        one = sum(1 for a, b in runs if a == b)
        if first is not None and (not runs or runs[0] != first):
            _make_first_run(m, first)
            continue
        if len(runs) == n_runs and one == n_one:
            return True
        _mend_runs(m, runs, one, n_runs, n_one, first)
    return False


def _make_first_run(m: _RunMoves, first) -> None:
    """The stated first run above the level lifted into place, the column
    after it dropped, the band below balanced."""
    s, free, n = m.s, m.free, m.n
    c1, c2 = first
    moved = 0
    for j in range(c1, c2 + 1):
        if s[j] <= RUN_LEVEL and j in free and m.lift(j):
            moved += 1
    if c2 + 1 < n and s[c2 + 1] > RUN_LEVEL and c2 + 1 in free and m.drop(c2 + 1):
        moved -= 1
    m.balance(moved)


def _mend_runs(m: _RunMoves, runs, one: int, n_runs: int, n_one: int, first) -> None:
    """One move towards the stated runs: a new single column or run of two,
    a single column widened, or a long run cut to its first column."""
    r, s, free, n, mid = m.r, m.s, m.free, m.n, m.mid
    inner = [j for j in free if 2 < j < n - 3 and (first is None or j > first[1] + 2)]
    if one < n_one:
        # a new single column
        cand = [j for j in inner if m.calm(j) and s[j - 2] <= RUN_LEVEL and s[j + 2] <= RUN_LEVEL]
        r.shuffle(cand)
        if any(m.lift_one(j) for j in cand[:20]):
            return
    if len(runs) - one < n_runs - n_one:
        # a new run of two columns
        cand = [j for j in inner if m.calm(j) and mid < s[j + 1] <= RUN_LEVEL and s[j + 2] <= RUN_LEVEL
                and j + 1 in free and s[j - 2] <= RUN_LEVEL]
        r.shuffle(cand)
        for j in cand[:20]:
            if m.lift(j):
                if m.lift(j + 1):
                    m.balance(2)
                    break
                m.drop(j)
        return
    if one > n_one:
        # a single column widened into two
        cand = [b + q for a, b in runs if a == b for q in (-1, 1)
                if b + q in free and mid < s[b + q] <= RUN_LEVEL and s[b + 2 * q] <= RUN_LEVEL]
        r.shuffle(cand)
        if any(m.lift_one(j) for j in cand[:20]):
            return
    if len(runs) - one > n_runs - n_one:
        # a run of two or more cut to one end column
        cand = [(a, b) for a, b in runs if b > a and all(j in free for j in range(a + 1, b + 1))
                and (first is None or a > first[1])]
        r.shuffle(cand)
        for a, b in cand[:1]:
            for j in range(a + 1, b + 1):
                m.drop(j)
            m.balance(-(b - a))


class _PeakMemo(dict):
    """Whether each column is a peak over its local median, found when asked."""

    def __init__(self, s):
        super().__init__()
        self.s = s.copy()

    def __missing__(self, j):
        self[j] = v = _is_peak(self.s, j)
        return v


def _is_peak(s, j) -> bool:
    """Whether column j stands ten times over the median of the 41 around it."""
    return 0 < j < len(s) - 1 and s[j] > s[j - 1] and s[j] >= s[j + 1] and \
        s[j] >= 10.0 * np.median(s[max(0, j - 20):j + 21])


def _moved(x, edge, up, systems) -> tuple:
    """The bands of x once moved just across edge."""
    y = edge * 1.0001 if up else edge / 1.0001
    return tuple(int(np.searchsorted(edges, y, side="right")) for edges, _, _ in systems)


def _member(s, j, systems) -> tuple:
    return tuple(int(np.searchsorted(edges, s[j], side="right")) for edges, _, _ in systems)


def _judge(rules, s) -> list[str]:
    """Failures of row rules on one row (each on the columns it selects)."""
    checks.load()
    out = []
    for c in rules:
        at = c.get("at", ":")
        if at.endswith("]") and at.count("[") > 1:
            idx = [int(x) for x in at[at.rindex("[") + 1:-1].split(",")]
            out += checks.KINDS[c["kind"]](s[idx], c)
            continue
        c1, c2 = _span(at, len(s))
        out += checks.KINDS[c["kind"]](s[c1:c2], c)
    return out


def _span(at: str, n: int) -> tuple[int, int]:
    """The columns an "at" text "[k], 1, a:b" (or ":") selects."""
    part = at.split(",")[-1].strip()
    a, _, b = part.partition(":")
    return int(a or 0), int(b or n)


class _Shaping:
    """What `_shape` moves row 1 by: the row `s`, its free columns (and
    those no stated repeat holds, `unequal`), the planted resonances
    (`peaks`), the band systems (edges, counts, columns), the medians of
    the stated column ranges (`parts`: as the row has them, `targets`: as
    stated) and the stated count of local maxima."""

    def __init__(self, k, r, s, keep, peaks, pins, bands):
        self.k, self.r, self.s, self.peaks, self.pins = k, r, s, peaks, pins
        self.systems = [(np.asarray(c["edges"], dtype=float), c["counts"], _span(c["at"], len(s))) for c in bands
                        if not c["at"].endswith("]")]
        self.free = [j for j in range(len(s)) if j not in keep]
        # a value moved across a band edge stays on its side of the median of
        # its column range
        self.parts = [(c1, c2, float(np.median(s[c1:c2 + 1]))) for c1, c2, _ in range_medians(k)]
        # the band edges near the median of a column range are met by the
        # columns of the other ranges
        self.targets = range_medians(k)
        self.want_lm = S.LOCAL_MAXIMA.get(k)
        self.fixed_equal = {c for cols in S.REPEATS.get(k, {}).values() for c in cols}
        # the free columns that no stated repeat holds
        self.unequal = [j for j in self.free if j not in self.fixed_equal]


def _shape(k, r, s, keep, peaks=frozenset(), pins=frozenset()):
    """Row 1 moved, column by column, into the stated band counts, local
    maxima and repeats; the kept columns (printed, extremes, resonances)
    stay as they are."""
    # the stated rules of row 1 (equal neighbours are parted afterwards)
    stated = [c for c in said.rules(k) if ", 1, " in c["at"] and c["kind"] != "longest_run"]
    bands = band_rules(k) + [c for c in stated if c["kind"] == "bands"]
    rules = band_rules(k) + value_rules(k) + stated
    if not rules:
        return s
    rules += [median_rule(k), *range_median_rules(k), {"kind": "median_peaks", "count": catalogue()[k]["peaks"]}]
    sh = _Shaping(k, r, s, keep, peaks, pins, bands)
    checks.load()
    for _ in range(4):
        for _ in range(60):
            changed = _move_bands(sh)
            changed = _move_medians(sh) or changed
            changed = _move_maxima(sh) or changed
            if not changed:
                break
        if any(c["kind"] == "distinct" for c in rules):
            _part_repeats(sh)
        if k in S.RUNS_ABOVE_4E17:
            _fix_runs(r, k, s, sh.unequal)
        if k in ROW_DIGITS:
            _fix_digits(r, s, sh.unequal, ROW_DIGITS[k][1], sh.systems)
        if not _judge(rules, s):
            break
    bad = _judge(rules, s)
    if bad:
        raise ValueError(f"entry {k}: {bad[:3]}")
    return s


def _band_want(part, edges, counts, i):
    """How many values of `part` the band counts put below edge i, or None
    where they leave it open."""
    if all(x is not None for x in counts[:i + 1]):
        return sum(counts[:i + 1])
    if all(x is not None for x in counts[i + 1:]):
        return len(part) - sum(counts[i + 1:])
    if i == 0 and counts[1] is not None and len(edges) > 1:
        return int((part < edges[1]).sum()) - counts[1]
    return None


def _move_bands(sh: _Shaping) -> bool:
    """At each edge whose count below it is fixed, the values nearest the
    edge moved across it; whether anything was to move."""
    r, s, peaks, systems = sh.r, sh.s, sh.peaks, sh.systems
    changed = False
    med = float(np.median(s))
    for edges, counts, (c1, c2) in systems:
        part = s[c1:c2]
        for i, edge in enumerate(edges):
            below = int((part < edge).sum())
            want = _band_want(part, edges, counts, i)
            if want is None or below == want:
                continue
            changed = True
            up = below > want   # too many below: lift the highest of them
            cand = [j for j in sh.free + sorted(peaks) if c1 <= j < c2 and (s[j] < edge) == up
                    and not any(a <= j <= b and 0.5 < edge / m < 2 for a, b, m in sh.targets)]
            cand.sort(key=lambda j: abs(math.log(s[j] / edge)))
            need = abs(below - want)
            for j in cand:
                if need == 0:
                    break
                f = 1.0 + r.uniform(0.01, 0.25)
                old = s[j]
                s[j] = sig6([edge * f if up else edge / f])[0]
                if _member(s, j, systems) != _moved(old, edge, up, systems) or (
                        (s[j] < med) != (old < med)):
                    s[j] = sig6([edge * 1.001 if up else edge / 1.001])[0]
                if j not in peaks and _is_peak(s, j) or any(
                        a <= j <= b and (s[j] < m) != (old < m) for a, b, m in sh.parts):
                    s[j] = old
                    continue
                if (s[j] < edge) == up or j in peaks and not (
                        s[j] > s[j - 1] and s[j] >= s[j + 1] and
                        s[j] >= 10.5 * np.median(s[max(0, j - 20):j + 21])):
                    s[j] = old
                    continue
                need -= 1
    return changed


def _move_medians(sh: _Shaping) -> bool:
    """The values nearest the median of the row, and of each stated column
    range on its own columns, moved into its rounding interval; whether
    any median was off."""
    r, s, changed = sh.r, sh.s, False
    target, digits, _, _ = median_target(sh.k)
    if target is not None and _sig(float(np.median(s)), digits) != _sig(target, digits):
        changed = True
        _fix_median(r, s, target, digits, sh.free)
    for c1, c2, value in sh.targets:
        part = s[c1:c2 + 1]
        if _sig(float(np.median(part)), RANGE_MEDIAN_DIGITS) != value:
            changed = True
            _fix_median(r, part, value, RANGE_MEDIAN_DIGITS, [j - c1 for j in sh.free if c1 <= j <= c2],
                        guard=functools.partial(_keeps_shape, s, c1, sh.systems))
    return changed


def _move_maxima(sh: _Shaping) -> bool:
    """Free columns moved on or off a local maximum, one at a time, until
    the row has the stated count; a move that changes a peak, a band, an
    equal pair or more than that one local maximum nearby is undone.
    Whether the count was off."""
    if sh.want_lm is None:
        return False
    r, s, systems = sh.r, sh.s, sh.systems
    lm = set(local_maxima(s))
    d = len(lm) - sh.want_lm
    order = list(sh.free)
    r.shuffle(order)
    changed = bool(d)
    for j in order:
        if d == 0:
            break
        if j == 0 or j == len(s) - 1 or j in sh.fixed_equal:
            continue
        before = _member(s, j, systems)
        lo, hi = min(s[j - 1], s[j + 1]), max(s[j - 1], s[j + 1])
        old = s[j]
        if d > 0 and j in lm:
            new = sig6([lo + (hi - lo) * r.uniform(0.2, 0.8) if hi / lo > 1.001 else lo * 0.999])[0]
        elif d < 0 and j not in lm:
            new = sig6([hi * r.uniform(1.01, 1.2)])[0]
        else:
            continue
        s[j] = new
        if _is_peak(s, j) or _is_peak(s, j - 1) or _is_peak(s, j + 1):
            s[j] = old
            continue
        near = set(local_maxima(s[max(0, j - 3):j + 4]))
        base = set(x - max(0, j - 3) for x in lm if abs(x - j) <= 2)
        if _member(s, j, systems) != before or new in (s[j - 1], s[j + 1]) or \
                len({x for x in near if 0 < x < len(s[max(0, j - 3):j + 4]) - 1}) - \
                len({x for x in base}) != (-1 if d > 0 else 1):
            s[j] = old
            continue
        lm = set(local_maxima(s))
        d = len(lm) - sh.want_lm
    return changed


def _part_repeats(sh: _Shaping) -> None:
    """The stated repeats kept, every other repeated value moved by a unit
    of the sixth digit; then the stated number of values twice, where
    stated."""
    s = sh.s
    still = set(sh.pins) | sh.fixed_equal
    seen = {}
    for j in sorted(range(len(s)), key=lambda j: (j not in still, j)):
        x = float(s[j])
        if x in seen and j not in still:
            unit = digit_unit(x, 6)
            for m in (d * q for d in range(1, 400) for q in (1, -1)):
                y = round_sig(x + m * unit, 6)
                if y not in seen and y not in (s[j - 1], s[min(j + 1, len(s) - 1)]):
                    s[j] = x = y
                    break
        seen.setdefault(x, j)
    if sh.k in PAIRED_VALUES:
        _pair_values(sh.r, s, sh.free, sh.fixed_equal, PAIRED_VALUES[sh.k])


def _fix_median(r, s, target, digits, free, guard=None):
    """Move free values into the interval around target whose values round to
    it, until the middle of the sorted row lies there (only the moves that
    guard(column, old value), where given, lets stand)."""
    half = 0.5 * digit_unit(target, digits)
    lo, hi = target - 0.8 * half, target + 0.8 * half
    n = len(s)
    mid = [(n - 1) // 2, n // 2]
    for _ in range(3):
        below, above = int((s < lo).sum()), int((s > hi).sum())
        need_down, need_up = below - mid[0], above - (n - 1 - mid[1])
        moved = False
        for need, side in ((need_down, -1), (need_up, 1)):
            if need <= 0:
                continue
            cand = [j for j in free if (s[j] < lo if side < 0 else s[j] > hi)]
            cand.sort(key=lambda j: abs(s[j] - target))
            done = 0
            for j in cand:
                if done == need:
                    break
                old = s[j]
                s[j] = round_sig(r.uniform(lo, hi), 6)
                if guard is not None and not guard(j, old):
                    s[j] = old
                    continue
                done += 1
                moved = True
        if not moved:
            break
    if digits > 3 and n % 2:
        order = np.argsort(s, kind="stable")
        j = int(order[n // 2])
        if j in set(free) and s[order[n // 2 - 1]] < target < s[order[n // 2 + 1]]:
            s[j] = target


def _fix_digits(r, s, free, want, systems):
    """Free values written with fewer digits (rounded) or one more (moved by
    a unit of their sixth digit) until the row holds the stated number of
    values of each count of digits; a change that moves a value across a
    band edge, makes it equal another value of the row or changes a peak
    or a local maximum near it is not made."""
    n = len(s)
    figs = {j: sig_digits(s[j]) for j in range(n)}
    got = collections.Counter(figs.values())
    seen = set(s.tolist())

    def shape_near(j):
        lo, hi = max(0, j - 2), min(n, j + 3)
        return _peaks_near(s, j), [q + lo for q in local_maxima(s[lo:hi]) if 0 < q + lo < n - 1 and 0 < q < hi - lo - 1]

    order = [j for j in free if 0 < j < n - 1]
    r.shuffle(order)
    for j in order:
        short = [d for d in sorted(want) if got[d] < want[d] and d < DIGITS]
        extra = [d for d in got if got[d] > want.get(d, 0) and d < DIGITS]
        if not short and not extra:
            return True
        x = float(s[j])
        if short and figs[j] > short[0]:
            y = round_sig(x, short[0])
        elif extra and figs[j] in extra:
            y = round_sig(x * (1 + r.choice((1, -1)) * 10.0 ** -(DIGITS - 1) * r.randint(1, 4)), DIGITS)
        else:
            continue
        if y in seen or sig_digits(y) == figs[j] or (short and figs[j] > short[0] and sig_digits(y) != short[0]):
            continue
        before = shape_near(j), _member(s, j, systems)
        s[j] = y
        if (shape_near(j), _member(s, j, systems)) != before or y in (s[j - 1], s[j + 1]):
            s[j] = x
            continue
        seen.discard(x)
        seen.add(y)
        got[figs[j]] -= 1
        figs[j] = sig_digits(y)
        got[figs[j]] += 1
    return False


def _peaks_near(s, j) -> list[int]:
    return [q for q in range(max(1, j - 20), min(len(s) - 1, j + 21)) if _is_peak(s, q)]


def _keeps_shape(s, c1, systems, j, old) -> bool:
    """Whether the value just set at column c1 + j (old before) leaves the
    peaks over the local median and the bands of the row as they were."""
    j += c1
    new = s[j]
    after, band = _peaks_near(s, j), _member(s, j, systems)
    s[j] = old
    before, was = _peaks_near(s, j), _member(s, j, systems)
    s[j] = new
    return after == before and band == was


def _pair_values(r, s, free, fixed_equal, want):
    """`want` values twice (besides the stated repeats): a free value set to
    one of nearly the same size elsewhere in the row."""
    counts = {}
    for x in s:
        counts[x] = counts.get(x, 0) + 1
    have = sum(1 for x, m in counts.items() if m == 2)
    pool = [j for j in free if 1 < j < len(s) - 2 and j not in fixed_equal and counts[s[j]] == 1]
    r.shuffle(pool)
    while have < want and len(pool) > 1:
        a = pool.pop()
        # a value of the same size from elsewhere in the row
        near = [j for j in pool if abs(j - a) > 2]
        if not near:
            break
        b = min(near, key=lambda j: abs(math.log(s[j] / s[a])))
        if abs(math.log(s[b] / s[a])) > 0.01 or s[b] in (s[a - 1], s[a + 1]):
            continue
        pool.remove(b)
        s[a] = s[b]
        have += 1
