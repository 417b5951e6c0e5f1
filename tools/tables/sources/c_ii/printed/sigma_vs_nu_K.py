"""C II photoionization cross sections against frequency: the printed values.

The docstring around the source address, the layout of the 77 entries (which
hold a table, their column counts in build order, the equal and the distinct
tables), the ranges over all tables, the features of the grids (tails,
ends, resonance peaks, gap markers, doubled and extra columns) with every
number they state, the first, last and largest columns of the thirty tables
of entries 5-9, 11-26, 32-36, 44 and 46-48, and the columns and counts of
entry 26. Every float is the double of the printed decimal; photon and total
energies are in eV, frequencies in s-1, cross sections in cm2, columns are
counted from 0.
"""

# ------------------------------------------------------------------ docstring
# The docstring is DOC_HEAD + "(" + address + ")" + DOC_TAIL; the address is
# that of the TOPBASE cross-section tables, which the carbon module
# docstrings cite already. A full stop follows the parenthesis; the axis-1
# line has none.
DOC_HEAD = "C II photoionization cross sections by Dorvenko+2015, TOPBASE\n"
DOC_TAIL = (".\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
            "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
            "- Axis 2: Bivariate pair index (column).\n")
# The tenth of the eleven definitions of the submodule.
REGISTRATION = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK", "sigma_vs_nu_K", "g_K"]

# --------------------------------------------------------------------- layout
K = 77
# (entry, N) in build order. Entry 32 holds 536 columns: the getter's column
# list gives it 537, the last a copy of column 0 of entry 24 after its lowest
# frequency, but the description of entry 32 among its group gives 536
# columns ending at the lowest frequency 6.30647e14 s-1, a frequency row that
# never rises, and the group's total of 13,163 columns; the entry's own
# description holds, so the total is 27,918 and no extra column follows.
LISTED_N_32 = 537  # as the column list prints it
BUILD_ORDER = [
    (1, 166), (2, 166), (3, 166), (4, 519), (10, 458), (5, 688), (6, 667), (7, 667), (16, 167), (17, 167),
    (18, 167), (8, 513), (33, 105), (34, 105), (35, 105), (36, 105), (9, 368), (44, 68), (46, 160), (47, 160),
    (48, 160), (11, 432), (12, 1071), (13, 454), (14, 580), (15, 580), (19, 393), (20, 393), (23, 565),
    (21, 896), (22, 896), (32, 536), (24, 499), (25, 748), (26, 748), (29, 404), (27, 877), (28, 877),
    (30, 508), (40, 410), (39, 604), (37, 677), (38, 677), (41, 463), (54, 636), (55, 636), (45, 568),
    (50, 512), (49, 505), (51, 447), (56, 467), (53, 546), (58, 460), (57, 637), (61, 550), (63, 519),
    (64, 457), (62, 431), (66, 412),
]
N_TABLES = 59
TOTAL_COLUMNS = 27918  # 27,919 as printed with the 537 columns of entry 32
MOST_COLUMNS = (12, 1071)
FEWEST_COLUMNS = (44, 68)
# Entries without a table (2 x 0).
EMPTY = [0, 31, 42, 43, 52, 59, 60, 65, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76]
# Members of STRUCTURE the layout names: the ends of the empty run 67-76 and
# the terms without a table.
TERMS_WITHOUT_TABLE = {
    0: "LS_He_2s2_2p_2Po", 31: "LS_He_2s2_5g_2G", 42: "LS_He_2s2_6g_2G", 43: "LS_He_2s2_6h_2Ho",
    52: "LS_He_2s2_7g_He_2s2_7i", 59: "LS_He_2s2_8g_He_2s2_8k", 60: "LS_He_2s2_11d_He_2s2_11k",
    65: "LS_He_2s2_9g_He_2s2_9l", 67: "LS_He_2s2_10d_2D", 76: "LS_He_2s_2p_3Po_3d_4Do8",
}

# The fine-structure levels of one LS term carry one table, each entry its own
# copy: (entries, N). No other two tables are equal.
EQUAL_GROUPS = [
    ([1, 2, 3], 166), ([6, 7], 667), ([14, 15], 580), ([16, 17, 18], 167), ([19, 20], 393), ([21, 22], 896),
    ([25, 26], 748), ([27, 28], 877), ([33, 34, 35, 36], 105), ([37, 38], 677), ([46, 47, 48], 160),
    ([54, 55], 636),
]
# The thirty tables of a term of their own, with their members.
DISTINCT = {
    4: "LS_He_2s_2p2_2D", 5: "LS_He_2s_2p2_2S", 8: "LS_He_2s2_3s_2S", 9: "LS_He_2s2_3p_2Po",
    10: "LS_He_2p3_4So4", 11: "LS_He_2s2_3d_2D", 12: "LS_He_2p3_2Do", 13: "LS_He_2s2_4s_2S",
    23: "LS_He_2s2_4f_2Fo", 24: "LS_He_2s2_5s_2S", 29: "LS_He_2s2_5d_2D", 30: "LS_He_2s2_5f_2Fo",
    32: "LS_He_2s2_6s_2S", 39: "LS_He_2s2_6p_2Po", 40: "LS_He_2s2_6d_2D", 41: "LS_He_2s2_6f_2Fo",
    44: "LS_He_2s_2p_3Po_3p_4S", 45: "LS_He_2s2_7s_2S", 49: "LS_He_2s2_7p_2Po", 50: "LS_He_2s2_7d_2D",
    51: "LS_He_2s2_7f_2Fo", 53: "LS_He_2s2_8s_2S", 56: "LS_He_2s2_8p_2Po", 57: "LS_He_2s2_8d_2D",
    58: "LS_He_2s2_8f_2Fo", 61: "LS_He_2s2_9s_2S", 62: "LS_He_2s2_9p_2Po", 63: "LS_He_2s2_9d_2D",
    64: "LS_He_2s2_9f_2Fo", 66: "LS_He_2s2_10p_2Po",
}
# Members of the equal groups.
EQUAL_GROUP_TERMS = {
    1: "LS_He_2s_2p2_4P2", 2: "LS_He_2s_2p2_4P4", 3: "LS_He_2s_2p2_4P6", 6: "LS_He_2s_2p2_2P2",
    7: "LS_He_2s_2p2_2P4", 14: "LS_He_2s2_4p_2Po2", 15: "LS_He_2s2_4p_2Po4", 16: "LS_He_2s_2p_3Po_3s_4Po2",
    17: "LS_He_2s_2p_3Po_3s_4Po4", 18: "LS_He_2s_2p_3Po_3s_4Po6", 19: "LS_He_2s2_4d_2D4",
    20: "LS_He_2s2_4d_2D6", 21: "LS_He_2p3_2Po2", 22: "LS_He_2p3_2Po4", 25: "LS_He_2s2_5p_2Po2",
    26: "LS_He_2s2_5p_2Po4", 27: "LS_He_2s_2p_3Po_3s_2Po2", 28: "LS_He_2s_2p_3Po_3s_2Po4",
    33: "LS_He_2s_2p_3Po_3p_4D2", 34: "LS_He_2s_2p_3Po_3p_4D4", 35: "LS_He_2s_2p_3Po_3p_4D6",
    36: "LS_He_2s_2p_3Po_3p_4D8", 37: "LS_He_2s_2p_3Po_3p_2P2", 38: "LS_He_2s_2p_3Po_3p_2P4",
    46: "LS_He_2s_2p_3Po_3p_4P2", 47: "LS_He_2s_2p_3Po_3p_4P4", 48: "LS_He_2s_2p_3Po_3p_4P6",
    54: "LS_He_2s_2p_3Po_3p_2D4", 55: "LS_He_2s_2p_3Po_3p_2D6",
}

# --------------------------------------------------------------------- values
from tables.constants import H  # noqa: E402 - eV s: photon energy h nu
FREQUENCY_DIGITS = 6  # at most
SIGMA_DIGITS = 3  # at most
# (value, entry or entries, photon energy) at the ends of the ranges over all tables.
FIRST_FREQUENCY_MIN = (2.73465e16, [63], 113.1)
FIRST_FREQUENCY_MAX = (7.50143e16, [13], 310.2)
LAST_FREQUENCY_MIN = (1.41197e14, [66], 0.584)
LAST_FREQUENCY_MAX = (6.04396e15, [1, 2, 3], 24.996)
# Non-zero cross sections: (value, entry); the smallest is column 0 of entry 23.
SIGMA_MIN = (1.76e-30, 23)
SIGMA_MAX = (3.11e-14, 61)

# ------------------------------------------------------------ high-frequency tail
# Columns at the head of a table on the grid nu[c + 1] = nu[c] e^-0.02, with
# sigma nu^3 constant over the run; entries not listed have none.
TAIL_RATIO = 0.980199
TAIL = {
    1: 77, 2: 77, 3: 77,
    8: 78, 14: 78, 15: 78, 16: 78, 17: 78, 18: 78, 21: 78, 22: 78, 25: 78, 26: 78, 27: 78, 28: 78, 39: 78,
    50: 78, 54: 78, 55: 78, 57: 78,
    49: 71, 56: 71, 63: 71,
    13: 18, 24: 15, 32: 13, 4: 12, 45: 12, 53: 11, 5: 9, 61: 9, 6: 7, 7: 7, 11: 2,
}
# The tail of entries 1-3: column -> (frequency, cross section).
TAIL_1_3 = {0: (5.11324e16, 2.65e-20), 76: (1.11833e16, 2.53e-18)}

# ------------------------------------------------------------------ upper end
# Column 0 at a total energy h nu + E_k in this window.
UPPER_END_TOTAL_ENTRIES = [9, 10, 12, 19, 20, 23, 29, 30, 33, 34, 35, 36, 37, 38, 40, 41, 44, 46, 47, 48, 51, 58,
                           62, 64, 66]
UPPER_END_TOTAL = (239.8, 240.3)
# Column 0 at this photon energy.
UPPER_END_PHOTON = {50: 132.3, 54: 132.3, 55: 132.3, 13: 310.2}

# ------------------------------------------------------------------ lower end
# Lowest photon energy against the threshold I - E_k: doublets within this
# window (often only the last column below); quartets above it by these.
DOUBLET_LOWEST_OFFSET = (-0.78, 0.70)
QUARTET_LOWEST_OFFSET = {
    1: 5.95, 2: 5.95, 3: 5.95,  # "about"
    16: (5.90, 5.95), 17: (5.90, 5.95), 18: (5.90, 5.95), 33: (5.90, 5.95), 34: (5.90, 5.95),
    35: (5.90, 5.95), 36: (5.90, 5.95), 44: (5.90, 5.95), 46: (5.90, 5.95), 47: (5.90, 5.95),
    48: (5.90, 5.95),
    10: 6.32,
}

# ----------------------------------------------------------------- resonances
# The largest cross section lies inside the table. In the 2s2 nl terms it
# lies at a photon energy in this window, in the 4p levels (14, 15) at 13.08.
RYDBERG_MAX_PHOTON = (12.61, 12.92)
RYDBERG_4P_MAX_PHOTON = 13.08
# Entries 1-3: (column, frequency, cross section, photon energy) of the largest value.
MAX_1_3 = (84, 8.60593e15, 7.07e-17, 35.59)

# ---------------------------------------------------------------- gap markers
# Tables with exactly ten zero cross sections in five gaps; a gap from f1
# down to f2 is (f1, s), (f1, 0), (f2, 0), (f2, s').
GAP_ENTRIES = [30, 32, 39, 40, 41, 45, 49, 50, 51, 53, 54, 55, 56, 57, 58, 61, 62, 63, 64, 66]
GAP_ZEROS = 10
GAPS = 5
# Total energy of the lower edges, highest gap first (tables of five separate gaps).
GAP_LOWER_EDGE_TOTAL = [(46.66, 46.76), (41.87, 41.99), (40.85, 40.97), (36.57, 36.63), (29.98, 30.33)]
GAP_1_LOWER_EDGE_TOTAL_40 = 43.39
# The column before the first gap stands twice in all gap tables but this one.
NO_DOUBLED_COLUMN = [30]
# The first two gaps follow each other: four zeros in a row (fA, 0), (fB, 0),
# (fC, 0), (fD, 0) with fC above fB; both end in this total-energy window,
# the other three at the levels of gaps 3-5.
DOUBLE_GAP_ENTRIES = [49, 50, 54, 55, 56, 57, 62, 63, 66]
DOUBLE_GAP_LOWER_EDGE_TOTAL = (41.89, 41.99)
# Entry 63, columns 71-77.
DOUBLE_GAP_63 = {
    71: (5.71277e15, 2.16e-20), 72: (5.71277e15, 2.16e-20), 73: (5.71277e15, 0.0), 74: (4.42173e15, 0.0),
    75: (5.71277e15, 0.0), 76: (4.41173e15, 0.0), 77: (4.41173e15, 5.06e-20),
}
# Entries 54 and 55: the double gap at columns 79-82.
DOUBLE_GAP_54_55_COLUMNS = (79, 82)
# Entry 40: the first two gaps share an edge, one frequency three times in a row.
TOUCHING_GAPS_40 = [(4.97372e15, 0.0), (4.97372e15, 4.42e-20), (4.97372e15, 0.0)]

# ---------------------------------------------------------- extra last columns
# entry -> (column, (frequency, cross section), the entry whose column 0 it is).
EXTRA_LAST = {
    54: (635, (3.19861e16, 2.58e-22), 50),
    55: (635, (3.19861e16, 2.58e-22), 50),
}
# Column 0 and the lowest frequency of these entries.
EXTRA_LAST_FIRST = {54: 3.17602e16, 55: 3.17602e16}
EXTRA_LAST_LOWEST = {54: (634, 2.82173e14), 55: (634, 2.82173e14)}

# ---------------------------------------------------------------- entry 32
DOUBLED_32 = ((37, 38), (7.0406e15, 3.4e-20))
GAP_COLUMNS_32 = [(39, 40), (75, 76), (105, 106), (191, 192), (415, 416)]
# Upper and lower edge of each gap, highest first.
GAP_EDGES_32 = [(7.0406e15, 5.87133e15), (5.01051e15, 4.71583e15), (4.49121e15, 4.47065e15),
                (3.65015e15, 3.4216e15), (2.04319e15, 1.89018e15)]
# Neighbouring columns of equal frequency.
EQUAL_FREQUENCY_PAIRS_32 = [(37, 38), (38, 39), (40, 41), (74, 75), (76, 77), (104, 105), (106, 107), (190, 191),
                            (192, 193), (414, 415), (416, 417)]

# ---------------------------------------------------------------- entry 23
# Column 0 is the table's real start; the row rises without a fall up to
# column 109 (4.51e-21 there).
START_23 = [1.76e-30, 1.86e-30, 2.27e-30, 2.77e-30]
RISE_23 = (109, 4.51e-21)

# ---------------------------------------------------------------- entry 12
# Its smallest cross section lies inside: (column, value, photon energy); ten decades.
MIN_12 = (758, 4.57e-26, 11.49)
DECADES_12 = 10

# ------------------------------------------------------------- entries 1-3
# Column 77 lies off the tail's grid; columns 78-164 are resonance clusters
# between these photon energies; column 165 is the last.
COLUMNS_1_3 = {77: (1.09256e16, 2.67e-18), 165: (6.04396e15, 9.76e-18)}
RESONANCES_1_3 = ((78, 164), (35.63, 27.86))

# ------------------------------------------ entries 5-9, 11-26, 32-36, 44, 46-48
# entry -> (N, (first frequency, cross section), (last frequency, cross
# section), (largest cross section, its frequency)).
SECOND_GROUP = {
    5: (688, (6.45344e16, 2.83e-20), (2.94081e15, 5.92e-21), (3.55e-16, 3.62653e15)),
    6: (667, (6.1648e16, 3.68e-20), (2.38998e15, 1.33e-20), (1.02e-15, 4.74193e15)),
    7: (667, (6.1648e16, 3.68e-20), (2.38998e15, 1.33e-20), (1.02e-15, 4.74193e15)),
    8: (513, (4.18198e16, 5.47e-21), (2.25424e15, 1.83e-18), (1e-15, 3.07142e15)),
    9: (368, (5.41554e16, 1.64e-21), (1.94091e15, 4.47e-18), (3.93e-15, 3.05022e15)),
    11: (432, (5.48218e16, 7.39e-22), (1.39451e15, 6.12e-18), (2.23e-16, 3.06645e15)),
    12: (1071, (5.35045e16, 2.2e-20), (1.35073e15, 1.47e-20), (1.99e-15, 4.25207e15)),
    13: (454, (7.50143e16, 1.15e-21), (1.04715e15, 1.35e-18), (2.42e-15, 3.10051e15)),
    14: (580, (3.54469e16, 2.57e-21), (9.98641e14, 4.49e-18), (3.46e-16, 3.16311e15)),
    15: (580, (3.54469e16, 2.57e-21), (9.98641e14, 4.49e-18), (3.46e-16, 3.16311e15)),
    16: (167, (3.47901e16, 4.38e-21), (2.31902e15, 1.35e-18), (7.16e-17, 2.67178e15)),
    17: (167, (3.47901e16, 4.38e-21), (2.31902e15, 1.35e-18), (7.16e-17, 2.67178e15)),
    18: (167, (3.47901e16, 4.38e-21), (2.31902e15, 1.35e-18), (7.16e-17, 2.67178e15)),
    19: (393, (5.30666e16, 3.1e-22), (7.21116e14, 1.57e-17), (8.64e-16, 3.07307e15)),
    20: (393, (5.30666e16, 3.1e-22), (7.21116e14, 1.57e-17), (8.64e-16, 3.07307e15)),
    21: (896, (3.44132e16, 3.19e-20), (7.97864e14, 2.83e-18), (7.98e-16, 3.6992e15)),
    22: (896, (3.44132e16, 3.19e-20), (7.97864e14, 2.83e-18), (7.98e-16, 3.6992e15)),
    23: (565, (5.30422e16, 1.76e-30), (8.17885e14, 5.27e-18), (5.41e-15, 3.08794e15)),
    24: (499, (7.00102e16, 5.72e-22), (5.6617e14, 1.4e-18), (2.69e-15, 3.09691e15)),
    25: (748, (3.3598e16, 1.26e-20), (5.59337e14, 4.36e-18), (2.55e-15, 3.10133e15)),
    26: (748, (3.3598e16, 1.26e-20), (5.59337e14, 4.36e-18), (2.55e-15, 3.10133e15)),
    32: (536, (6.69644e16, 3.39e-22), (6.30647e14, 1.37e-18), (2.35e-15, 3.08909e15)),
    33: (105, (5.26379e16, 1.45e-21), (1.88329e15, 5.58e-18), (1.34e-15, 2.61163e15)),
    34: (105, (5.26379e16, 1.45e-21), (1.88329e15, 5.58e-18), (1.34e-15, 2.61163e15)),
    35: (105, (5.26379e16, 1.45e-21), (1.88329e15, 5.58e-18), (1.34e-15, 2.61163e15)),
    36: (105, (5.26379e16, 1.45e-21), (1.88329e15, 5.58e-18), (1.34e-15, 2.61163e15)),
    44: (68, (5.25475e16, 1.52e-21), (1.78541e15, 4.48e-18), (6.08e-16, 2.57447e15)),
    46: (160, (5.24818e16, 8.49e-22), (1.73628e15, 6.62e-18), (6.21e-16, 2.46461e15)),
    47: (160, (5.24818e16, 8.49e-22), (1.73628e15, 6.62e-18), (6.21e-16, 2.46461e15)),
    48: (160, (5.24818e16, 8.49e-22), (1.73628e15, 6.62e-18), (6.21e-16, 2.46461e15)),
}
SECOND_GROUP_ORDER = [5, 6, 7, 16, 17, 18, 8, 33, 34, 35, 36, 9, 44, 46, 47, 48, 11, 12, 13, 14, 15, 19, 20, 23, 21,
                      22, 32, 24, 25, 26]
SECOND_GROUP_COLUMNS = 13163
SECOND_GROUP_DISTINCT_COLUMNS = 8910
SECOND_GROUP_DISTINCT_TABLES = 18
SECOND_GROUP_FREQUENCY = ((5.59337e14, [25, 26]), (7.50143e16, [13]))
SECOND_GROUP_SIGMA = ((1.76e-30, 23), (5.41e-15, 23))
# The last column of the head (or the first column without a head) lies this
# far above the threshold I - E_k in photon energy; with a 78-column head
# this far.
HEAD_END_ABOVE_THRESHOLD = (215.01, 215.95)
HEAD_78_END_ABOVE_THRESHOLD = (27.05, 27.20)
# Tables with a short head or none: a run of (22, 35) columns (104 in entry
# 23) after it, ln-nu steps in this range (entry 23: its own), each step
# within 8 % of the one before, the cross section rising at every column.
RUN_LENGTH = (22, 35)
RUN_LENGTH_23 = 104
RUN_STEP = (0.047, 0.090)
RUN_STEP_23 = (0.007, 0.046)
RUN_STEP_CHANGE = 0.08
# The resonance stretch: relative steps down to RESONANCE_STEP_MIN between
# different frequencies, separated by ln-nu steps up to RESONANCE_STEP_MAX;
# after a 78-column head it begins after an ln-nu step in this range.
RESONANCE_STEP_MIN = 1.2e-5
RESONANCE_STEP_MAX = 0.50
HEAD_78_EXIT_STEP = (0.140, 0.422)
# Last column against the threshold frequency (I - E_k) / h.
DOUBLET_LAST_RATIO = ((0.81073, 24), (0.99738, 9))  # entries 5-9, 11-15, 19-26
DOUBLET_LAST_DEFICIT = (0.021, 0.781)  # eV below I - E_k
BELOW_THRESHOLD_12 = 2  # columns of entry 12 below the threshold frequency (elsewhere 1)
LAST_RATIO_32 = 1.36794  # no column below the threshold frequency
QUARTET_LAST_OFFSET = (5.90, 5.95)  # eV above I - E_k: entries 16-18, 33-36, 44, 46-48
QUARTET_LAST_RATIO = (2.60667, 5.69123)
# The step into the last column (relative, in frequency) against the median
# of the ten steps above it; entries 5, 12 and 32 step less.
LAST_STEP = ((0.0794, [21, 22]), (0.646, [25, 26]))
LAST_STEP_MEDIAN = (0.0018, 0.0124)
LAST_STEP_MEDIAN_23 = 0.0684
LAST_STEP_SMALL = {5: 0.0385, 12: 0.0239, 32: 0.0144}
# Single-column extremes: more than SPIKE times above (below) both neighbours;
# no other cross section of these thirty tables differs so from both.
SPIKE = 100.0
SPIKES_ABOVE = {5: [444, 679], 6: [658], 7: [658]}
SPIKES_BELOW = {5: [353, 403, 447], 6: [504, 561], 7: [504, 561], 12: [758, 809, 990], 24: [443, 486],
                32: [423, 435, 450]}
SPIKE_VALUES = {(5, 444): 1.36e-16, (5, 679): 2.91e-16, (6, 658): 4.81e-17, (7, 658): 4.81e-17,
                (6, 504): 6.13e-25, (7, 504): 6.13e-25, (12, 758): 4.57e-26}
# Two distinct tables share at most this many consecutive frequencies.
SHARED_RUN_MAX = 2

# ------------------------------------------------------------------ entry 26
N_26 = 748
DISTINCT_FREQUENCIES_26 = 748
DISTINCT_SIGMAS_26 = 555
GEOMETRIC_26 = ((0, 77), 0.9801987)
# The largest absolute step of row 0 (columns 77 to 78) and its ratio.
LARGEST_STEP_26 = ((77, 78), 1.16225e15, 1.19241)
# Steps of columns 78-745 between these, at these columns.
SMALLEST_STEP_26 = ((137, 138), 7e10)
LARGEST_INNER_STEP_26 = ((605, 606), 3.8509e14, (2.44836e15, 2.06327e15))
STRETCH_STARTS_26 = [78, 138, 228, 410, 606]
# Ratios of columns 746 and 747 to the column before.
LAST_RATIOS_26 = (0.7515, 0.6075)
# sigma nu^3 over columns 0-77, in cm2 s-3.
TAIL_PRODUCT_26 = (4.7675e29, 4.8102e29)
# Rising from column 0 to 81, first fall at column 82.
FIRST_FALL_26 = (82, 2.36e-18)
LOCAL_MAXIMA_26 = 92  # columns 78-747, strictly above both neighbours
FLAT_TOPS_26 = [((130, 131), 4.93e-18), ((399, 400), 2.15e-18)]
THREEFOLD_PEAKS_26 = [252, 279, 316, 410, 415, 435, 441, 486, 536, 562]
TENFOLD_JUMPS_26 = [(434, 435), (435, 436), (440, 441), (441, 442), (485, 486), (709, 710), (719, 720)]
LARGEST_JUMP_26 = ((709, 710), 165.8)
LARGEST_26 = [(562, 2.55e-15), (558, 5.88e-16), (561, 5.05e-16)]
SMALLEST_26 = (0, 1.26e-20)
SMALLEST_FROM_78_26 = (709, 7.48e-20)
END_26 = {745: 1.56e-18, 746: 2.35e-18, 747: 4.36e-18}
# column -> (frequency, cross section)
COLUMNS_26 = {
    0: (3.3598e16, 1.26e-20), 1: (3.29327e16, 1.34e-20), 77: (7.20277e15, 1.28e-18), 78: (6.04052e15, 1.79e-18),
    81: (6.03794e15, 4.48e-18), 137: (4.88101e15, 2.14e-18), 138: (4.88094e15, 7.76e-18),
    410: (3.58672e15, 1.71e-16), 415: (3.58485e15, 3.05e-16), 441: (3.55617e15, 4.74e-17),
    558: (3.11447e15, 5.88e-16), 562: (3.10133e15, 2.55e-15), 709: (1.73414e15, 7.48e-20),
    710: (1.73241e15, 1.24e-17), 745: (1.22512e15, 1.56e-18), 746: (9.20665e14, 2.35e-18),
    747: (5.59337e14, 4.36e-18),
}
