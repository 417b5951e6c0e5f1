"""Fe I photoionization cross sections: the family catalogue and the grid
rules, counts and tolerances that the descriptions state in their running
text: which terms hold which kind of table, the column totals, the step
histogram of the fine grid, the coarse-grid step and end, the exact row-0
rule of eight coarse tables with its departures, the naive-grid mismatch
counts, the shares of rounded grid points, the shared frequencies and start
offsets between tables, and the places of wider fine-grid steps that tables
share.
"""
from tables.constants import H  # noqa: F401  (eV s, read by the Fe I builders)

K = 239
I = 7.852419912103682

FINE = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
        29, 30, 31, 32, 33, 34, 35, 36, 37, 75, 144]
COARSE = [38, 39, 40, 41, 42, 44, 45, 46, 48, 49, 52, 53, 57, 58, 59, 60, 61, 62, 63, 67, 68, 69, 70, 71, 74, 79, 84,
          85, 86, 87, 88, 90, 91, 92, 93, 94, 95, 97, 99, 100, 101, 102, 103, 104, 106, 109, 110, 112, 113, 114, 116,
          117, 118, 119, 121, 122, 124, 125, 126, 127, 128, 129, 131, 132, 133, 134, 137, 138, 139, 141, 143, 145, 146,
          147, 148, 149, 151, 156]
# Without a table below 157 (every term from 157 to 238 has none either).
EMPTY_BELOW_157 = [43, 47, 50, 51, 54, 55, 56, 64, 65, 66, 72, 73, 76, 77, 78, 80, 81, 82, 83, 89, 96, 98, 105, 107,
                   108, 111, 115, 120, 123, 130, 135, 136, 140, 142, 150, 152, 153, 154, 155]
TABLES = 118
EMPTY = 121
FINE_COLUMNS = 62719
COARSE_COLUMNS = 68989
COLUMNS = 131708
VALUES = 263416
DISTINCT_SIZES = 96
FINE_N = (1165, 2031)
COARSE_N = (760, 951)
FINE_DIGITS = (6, 6)
COARSE_DIGITS = (6, 4)
FINE_FIRST = (4.01364e14, 1.9157e15)
FINE_LAST = (3.8648e15, 3.86709e15)
COARSE_FIRST = (2.01857e14, 8.29403e14)
COARSE_LAST = (3.32448e15, 3.32772e15)
FINE_SIGMA = (4.85041e-21, 6.96024e-15)
COARSE_SIGMA = (8.981e-26, 1.007e-14)

# Fine grid: the rounded unit u and the tolerance of every frequency against
# its table's first frequency plus whole units; steps in units over the 62679
# steps of the 40 tables; wider steps per table.
FINE_UNIT = 3.28978e11
FINE_REGULAR_STEP = 1.64489e12
FINE_TOLERANCE = 1.2e10
FINE_STEPS = 62679
FINE_STEP_HISTOGRAM = {5: 58165, 7: 3821, 6: 394, 9: 189, 8: 84, 11: 16, 10: 3, 12: 2, 13: 1, 14: 1, 23: 1, 25: 1,
                       30: 1}
FINE_WIDER_PER_TABLE = (54, 186)
# The mesh unit taken as 1e-4 Ry (about 3.2898e11 s-1), with the tolerance of a
# step in units and the share of base steps (term 75 lowest, term 0 highest).
MESH_UNIT_APPROX = 3.2898e11
MESH_STEP_TOLERANCE = 0.03
BASE_SHARE = {75: 90.8, 0: 95.4}
FIFTEEN_FINE = [0, 4, 5, 8, 9, 11, 13, 16, 27, 29, 31, 34, 37, 75, 144]
# The unit of twelve tables on the half-millirydberg grid (1e-4 of a Rydberg
# frequency of 3.289775e15 s-1), the agreement of their steps at equal column
# numbers (per cent) and the runs over which pairs take the same steps.
HALF_MRY_UNIT = 3.289775e11
HALF_MRY_TERMS = [1, 3, 6, 10, 12, 15, 18, 23, 29, 30, 33, 36]
HALF_MRY_AGREEMENT = (87.0, 99.6)
SAME_STEPS = {(18, 23): 789, (30, 36): 669}
# Terms 15 and 29 take the same steps at every column but seven between
# columns 664 and 829; outside those columns row 0 of 15 lies this far above 29.
SAME_STEPS_BUT_SEVEN = ((15, 29), (664, 829), (2.22468e14, 2.2248e14))
COINCIDING_RUN_MAX = 34
# Term 34's columns 0 to 1078 take the steps of term 37's, 1.02674e14 s-1 higher.
TERM_34_FOLLOWS_37 = ((0, 1078), 1.02674e14)
# Rydberg figures quoted for the grids (nominal, not grid constants).
RY = 3.28984e15
RY_FULL = 3.2898419603e15

# Places (step after column c) of wider fine-grid steps shared by groups.
SHARED_7U = {
    (14, 19, 20, 21): [25, 70, 80, 89, 93],
    (22, 25): [25, 70, 80, 89, 93],
    (26, 27, 31): [112, 202, 254, 280, 325],
    (34, 37, 75, 144): [112, 202, 255, 281, 325, 335, 344, 348],
    (33, 36): [33, 146, 236, 288, 314, 358, 368],
    (32,): [25, 70, 80, 89, 93, 116, 139, 166],
    (35,): [112, 202],
}
SHARED_6U = {(26, 27, 31): [30], (35,): [0], (28,): [0], (11,): [0]}
FIRST_WIDER_AFTER = {(12, 15, 18): 33, (13, 16, 17, 11): 112, (23, 29, 30): 33}
FIRST_7U_PAIR = {"thirteen tables": (112, 202), 29: (145, 235), 0: (142, 232)}
EXTRA_EARLY_7U = {29: 33, 0: 29}
# Terms 22 and 25 share 71 wider-step places, 23, 29 and 30 share 40, 26, 27
# and 31 share 73; 106 of term 24's 126 wider steps match one of 26, 27 or 31
# one or two columns later.
SHARED_PLACES = {(22, 25): 71, (23, 29, 30): 40, (26, 27, 31): 73}
TERM_24_MATCHES = (106, 126)
# Ends on a wider step (7u for term 29, 6u for term 17); the tables of the
# fifteen-term description otherwise end on a base step.
ENDS_ON_WIDER = {29: 7, 17: 6}
STEPS_UPPER_THIRD_SHARE = (44, 53)
STEPS_8U_ABOVE_12EV = {"terms 11-21": (61, 67), "terms 22-31": (57, 88)}

# Coarse grid: the rounded and the common step, the fit of all 78 tables to
# the common step (units of the sixth significant digit) and the end limit
# that fixes N = 1 + floor((limit - first) / step).
COARSE_STEP_ROUNDED = 3.2898e12
COARSE_STEP = 3.289797e12
COARSE_FIT_UNITS = 0.71
COARSE_FIT_UNITS_38_68 = 0.57
COARSE_FIT_UNITS_129_156 = 1.0
COARSE_LIMIT = 3.32775e15
# The nine-term description sets the limit at the last frequency of term 156.
COARSE_LIMIT_NINE = 3.32772e15
NINE_TERMS = [156, 70, 103, 125, 146, 62, 145, 151, 114]
# A strictly uniform grid from the first frequency, written to six digits,
# misses this many columns per table, each by one unit of the sixth digit.
NAIVE_MISMATCH_38_68 = (43, 149)
NAIVE_MISMATCH_129_156 = (38, 144)
# Least-squares progression of each of fifteen tables, written to six digits,
# misses 42 to 53 columns; every value lies within 6.2e9 s-1 of the line.
FIFTEEN_EXCITED = [42, 44, 52, 53, 67, 84, 86, 88, 93, 97, 101, 110, 122, 124, 127]
LEAST_SQUARES_MISSES = (42, 53)
LINE_TOLERANCE = 6.2e9
# Frequencies shared between tables: only these pairs within terms 129-156;
# none within 102-128.
SHARED_FREQUENCIES = {(147, 139): 437, (149, 146): 607}
# Entry 42 lies 2.2973e14 s-1 above entry 52 at every column below 857 (to
# 1e10 s-1); entries 122, 124 and 127 differ at every column by these ranges.
OFFSET_42_52 = (2.2973e14, 857, 1e10)
OFFSETS_122_124_127 = {(122, 124): (1.47e12, 1.48e12), (122, 127): (5.7e11, 5.8e11), (124, 127): (2.04e12, 2.06e12)}
LAST_SHARED_38_74_79 = 3.32721e15

# The exact row-0 rule of eight tables: a_k + STEP * c, computed exactly in
# decimal, rounded to 7 then to 6 significant digits, ties to even; the listed
# columns depart from it by one unit of the sixth digit and hold these values.
RULE_STEP = 3.2897971e12
RULE_DIGITS = (7, 6)
RULE_ORDER = [57, 106, 147, 128, 149, 91, 141, 119]
A_K = {57: 4.83482291e14, 106: 8.16111124e14, 147: 6.81679014e14, 128: 7.39599654e14, 149: 6.13245306e14,
       91: 8.29403161e14, 141: 7.14545342e14, 119: 7.33729567e14}
DEPARTURES = {
    57: {58: 6.74291e14, 137: 9.34185e14, 625: 2.53961e15, 630: 2.55606e15},
    106: {3: 8.25981e14, 18: 8.75327e14, 42: 9.54282e14, 471: 2.3656e15, 476: 2.38205e15},
    147: {81: 9.48152e14, 264: 1.55019e15, 313: 1.71138e15, 663: 2.86282e15},
    128: {55: 9.20539e14, 415: 2.10487e15, 420: 2.12132e15, 711: 3.07865e15, 716: 3.0951e15},
    149: {73: 8.53401e14, 108: 9.68544e14, 152: 1.1133e15, 492: 2.23183e15, 497: 2.24828e15, 546: 2.40947e15,
          788: 3.20561e15},
    91: {580: 2.73749e15, 585: 2.75394e15},
    141: {63: 9.21802e14, 73: 9.54701e14, 147: 1.19814e15, 546: 2.51077e15},
    119: {45: 8.81771e14, 74: 9.77174e14, 365: 1.9345e15, 370: 1.95096e15},
}
DEPARTURE_COUNT = 35
# The rule's own value where entry 91 column 580 departs.
RULE_91_580 = 2.73748e15
# Above 1e15 s-1 their steps are 3.29e12 but in 14 or 15 short runs, 47 to 51
# columns apart, alternating 3.28e12 and 3.3e12 and beginning and ending with
# 3.28e12; the step across 1e15 s-1 lies in this range.
ALTERNATING_RUNS = (14, 15)
ALTERNATING_RUN_SPACING = (47, 51)
CROSSING_STEP_EIGHT = (3.286e12, 3.292e12)

# Three tables: their common step, the share of columns (per cent) where the
# first frequency plus c steps written to six digits is the stored value, the
# start of 119 and 117 in steps above 148, their step counts and end spread.
STEP_THREE = 3.289797e12
SHARES = {119: 91.3, 148: 95.0, 117: 94.7}
START_STEPS_ABOVE_148 = {119: 25.904, 117: 54.839}
STEPS_THREE = {117: 759, 119: 788, 148: 814}
END_SPREAD_THREE = 5.3e11

# Peaks: an inner column above the one before, not below the one after, and at
# least ten times the median of the 41 columns centred on it.
PEAK_WINDOW = 41
PEAK_FACTOR = 10

# Per range of terms (the first term of the range as key): total columns, N
# from / to, and the span of the last frequencies where stated; "terms" a span
# (first, last) or, for the last fine range, the list itself.
RANGES = {
    0: {"terms": (0, 10), "columns": 15747, "n": (1165, 1545), "last": (3.8656e15, 3.86709e15)},
    11: {"terms": (11, 21), "columns": 16456, "n": (1297, 1630), "last": (3.8648e15, 3.86709e15)},
    22: {"terms": (22, 31), "columns": 16248, "n": (1379, 1747), "last": (3.86523e15, 3.86683e15)},
    32: {"terms": (32, 33, 34, 35, 36, 37, 75, 144), "columns": 14268, "n": (1470, 2031), "last": (3.86483e15, 3.86674e15)},
    38: {"terms": (38, 68), "columns": 18115, "n": (796, 927), "last": (3.32448e15, 3.32761e15),
         "first": (2.79476e14, 7.11824e14)},
    69: {"terms": (69, 101), "last": (3.32507e15, 3.32764e15)},
    102: {"terms": (102, 128), "n": (760, 949), "last": (3.32472e15, 3.3277e15)},
    129: {"terms": (129, 156), "columns": 15311, "n": (795, 951), "last": (3.32471e15, 3.32772e15),
          "first": (2.01857e14, 7.14545e14)},
}

# Terms 11 to 21: the only 10u and 11u steps (units, after column), and the
# frequencies the edge cases print for single columns (entry, column).
WIDEST_11_21 = {17: (10, 1183), 20: (11, 1344)}
FREQUENCIES_11_21 = {(17, 1183): 3.18378e15, (17, 1184): 3.18707e15, (20, 1344): 3.82528e15, (20, 1345): 3.8289e15,
                     (11, 1): 1.2644e15, (17, 1578): 3.86378e15}
# Medians of row 1 per fine range: the lowest and the highest, with the term
# that holds it where named.
RANGE_MEDIANS = {0: ((3.19e-18, 0), (8.36e-18, 2)), 11: ((5.01e-18, None), (8.74e-18, None)),
                 22: ((3.92e-18, 22), (1.21e-17, 28)), 32: ((5.07e-18, 75), (8.84e-18, 35))}
# The terms that hold the extremes of each family (cross sections, then the
# first and the last frequencies).
FINE_SIGMA_AT = (5, 2)
COARSE_SIGMA_AT = (48, 68)
FINE_FIRST_AT = (75, 0)
COARSE_FIRST_AT = (134, 91)
