"""Mg I photoionization cross sections: the layout of each of the 54 tables.

What every table fixes before a value is modelled: its column count, the
high-frequency head (columns 0 to A), the junction, the zero windows and
the repeated column before the first window, the threshold column, the
column below or above it, the base frequency of the near-threshold grid,
and every printed column (frequency and cross section, or one of them).
All values come from the printed module.
"""
from __future__ import annotations

import dataclasses
import functools
import re

from tables import shapes
from tables.sources.mg_i.printed import sigma_vs_nu_K as P
from tables.samplers import photoionization as pi

# The near-threshold grid: the limit lies LIMIT_OFFSET above the base
# frequency, n* = (R / (limit - nu))^(1/2) on 1.7525 + 0.01 j.
R = P.RYDBERG
LIMIT_OFFSET = P.LIMIT_OFFSET
# Which tables share a rule or a way of being built: the stated groups of
# entries, by what they share. Code asks `k in GROUPS[...]`; the entry
# numbers live here.
GROUPS = {
    "grid_count": range(0, 18),        # a stated count of grid columns of the group
    "counted_peaks": range(1, 21),     # local maxima by size; columns below the ionization frequency
    "sparse": range(10, 18),           # head from its first column; a sparse stretch 4.45 to 7 eV up
    "fall_bounds": range(18, 25),      # the falls of the mesh within stated bounds
    "sparse_runs": range(20, 35),      # a sparse stretch of 1.2e15 to 1.8e15 s-1; runs shared with others
    "fixed_heights": range(25, 70),    # the two fixed heights above nu_o between n* = 10 and the limit
    "grid_rest": range(25, 70),        # the rest of the stated count of grid columns
    "coarse_windows": range(25, 33),   # the widest log step below the last window
    "first_offsets": range(33, 51),    # the lowest grid points at their stated heights
    "window_falls": range(33, 41),     # the falls of the mesh within stated bounds
    "no_smallest": range(36, 41),      # no stated smallest value of the whole row
    "series_lattice": range(41, 51),   # the series below the windows on the meshes of their limits
    "window_ratios": range(50, 70),    # the ratios of neighbours after window 1 within stated bounds
    "coarse_ends": range(51, 70),      # the widest log step of the narrowest-step stretch
    "window_mesh": range(33, 70),      # the narrowest-step stretch starts after window 1
}
# Statements about single tables, by entry: the peaks of a dense series
# (first and last column, count, lowest and highest), a broad maximum
# (first column, top, last column) and the stated falls of a mesh (the
# stretches with their least and widest fall, the dense series with its
# median fall, the stretch above the junction, the widening last falls).
SERIES_PEAKS = {0: P.TABLE_0_PEAKS}
BROAD_RISE = {0: P.TABLE_0_BROAD}
# The telling columns of a table stated apart from the others, and a cross
# section a table shares with another (column, nu, sigma).
OWN_TELLING = {0: {**P.TABLE_0, **P.TABLE_0_MORE}}
SHARED_SIGMA = {38: P.TABLE_38_SHARED}
STATED_FALLS = {0: {"steps": P.TABLE_0_STEPS, "series": P.TABLE_0_SERIES, "median": P.TABLE_0_SERIES_MEDIAN_STEP,
                    "upper": P.TABLE_0_UPPER, "widening": P.TABLE_0_WIDENING}}
# A table's largest value, "v at nu" or "v at nu (column c)".
_MAX = re.compile(r"^([0-9.e+-]+) at ([0-9.e+-]+)(?: \(column (\d+)\))?$")


@dataclasses.dataclass
class Layout:
    k: int
    n: int                      # column count
    head_end: int               # A, the head's last column
    nu: dict[int, float]        # printed frequencies by column
    sigma: dict[int, float]     # printed cross sections by column
    windows: list[tuple[int, float, float]]  # (first column, nu_a, nu_b)
    repeats: list[int]          # columns c equal to column c + 1 in both rows
    threshold: int              # the column of lowest frequency
    base: float                 # the base frequency nu_o
    largest: tuple[int, float]  # (column, value) of the largest cross section

    @property
    def limit(self) -> float:
        return self.base + LIMIT_OFFSET

    @property
    def zeros(self) -> list[int]:
        return sorted({c for w, _, _ in self.windows for c in pi.zero_window_columns(w)[0]})

    @property
    def equal_pairs(self) -> list[int]:
        """Columns c whose frequency equals that of column c + 1."""
        return sorted({c for w, _, _ in self.windows for c in pi.zero_window_columns(w)[1]} | set(self.repeats))


def _base_class(k: int):
    for key, ks in P.BASE.items():
        if k in ks:
            return key
    raise KeyError(k)


def _telling(k: int) -> dict[int, tuple[float, float]]:
    return dict(OWN_TELLING.get(k) or P.TELLING.get(k) or P.TELLING_STRAY_LAST[k])


@functools.cache
def layout(k: int) -> Layout:
    n = P.N_COLUMNS[k]
    cols = _telling(k)
    nu = {c: f for c, (f, _) in cols.items()}
    sigma = {c: s for c, (_, s) in cols.items()}
    for c, (f, s) in P.DESCRIBED.get(P.EQUAL_TABLES[0] if k in P.EQUAL_TABLES else k, {}).items():
        if f is not None:
            nu[c] = f
        if s is not None:
            sigma[c] = s
    stray = k in P.SUMMARY_TEXT
    last = n - 2 if stray else n - 1
    if k in P.SUMMARY:
        _, nu0, nu_last, s0, s_last, largest, _, _ = P.SUMMARY[k]
        nu.update({0: nu0, last: nu_last})
        sigma.update({0: s0, last: s_last})
        m = _MAX.match(largest)
        v, f = float(m.group(1)), float(m.group(2))
        col = int(m.group(3)) if m.group(3) else next(c for c, x in nu.items() if x == f)
    else:
        # 61 and 63: the largest value is the telling peak.
        col = max((c for c in sigma if c != n - 1), key=lambda c: sigma[c])
        v = sigma[col]
    nu.setdefault(col, None)
    sigma[col] = v
    windows = []
    # The zero windows, with the cross sections beside them where printed.
    stated = [(c, nu_a, s_a, nu_b, s_b) for (c, _), nu_a, s_a, nu_b, s_b in P.WINDOWS.get(k, {}).values()]
    stated += [(c, nu_a, None, nu_b, None) for (c, _), nu_a, nu_b in P.WINDOW_EDGES.get(k, {}).values()]
    for c, nu_a, s_a, nu_b, s_b in stated:
        windows.append((c, nu_a, nu_b))
        for i, (f, s) in enumerate(pi.zero_window(nu_a, nu_b, s_a, s_b)):
            nu[c + i] = f
            if s is not None:
                sigma[c + i] = s
    if k in SHARED_SIGMA:
        c, f, s = SHARED_SIGMA[k]
        sigma[c] = s
    nu.update(P.JUNCTION_FREQUENCIES.get(k, {}))
    # The column before window 1 repeats window 1's first column (tables
    # from 49 on, where the printed equal-pair count exceeds the zeros by one).
    repeats = []
    if k in P.SUMMARY_TEXT or P.SUMMARY[k][6] != P.SUMMARY[k][7]:
        c = min(w[0] for w in windows)
        repeats.append(c - 1)
        nu[c - 1] = nu[c]
        if c in sigma:
            sigma[c - 1] = sigma[c]
        elif c - 1 in sigma:
            sigma[c] = sigma[c - 1]
    nu = {c: f for c, f in nu.items() if f is not None}
    base_key = _base_class(k)
    if base_key == "threshold":
        base = nu[last]
    elif base_key[1] == "column before":
        base = nu[last - 1]
    else:
        base = shapes.round_sig(nu[last] + base_key[0], 7)
    return Layout(k=k, n=n, head_end=P.HEAD_A.get(k, P.HEAD_A_DEFAULT), nu=nu, sigma=sigma,
                  windows=sorted(windows), repeats=repeats, threshold=last, base=base, largest=(col, v))


ENTRIES = tuple(sorted(P.N_COLUMNS))
