"""Mg I photoionization cross sections as printed, as far as transcribed:
the index of the tables (term: column count), the grid constants shared by
every table, and the ground term's table (its head, junction, telling
columns and extremes)."""

# Term -> number of columns of its table; every other term has none.
N_COLUMNS = {
    0: 743,  # LS_Ne_3s2_1S
    1: 742,  # LS_Ne_3s_2S_3p_3Po0
    2: 742,  # LS_Ne_3s_2S_3p_3Po1
    3: 742,  # LS_Ne_3s_2S_3p_3Po2
    4: 701,  # LS_Ne_3s_2S_3p_1Po
    5: 1026,  # LS_Ne_3s_2S_4s_3S
    6: 944,  # LS_Ne_3s_2S_4s_1S
    7: 740,  # LS_Ne_3s_2S_3d_1D
    8: 1003,  # LS_Ne_3s_2S_4p_3Po
    9: 1062,  # LS_Ne_3s_2S_3d_3D
    10: 803,  # LS_Ne_3s_2S_4p_1Po
    11: 1379,  # LS_Ne_3s_2S_5s_3S
    12: 891,  # LS_Ne_3s_2S_5s_1S
    13: 796,  # LS_Ne_3s_2S_4d_1D
    14: 933,  # LS_Ne_3s_2S_4d_3D
    15: 962,  # LS_Ne_3s_2S_5p_3Po
    16: 1190,  # LS_Ne_3s_2S_4f
    17: 796,  # LS_Ne_3s_2S_5p_1Po
    18: 1320,  # LS_Ne_3s_2S_6s_3S
    19: 939,  # LS_Ne_3s_2S_6s_1S
    20: 909,  # LS_Ne_3s_2S_5d_1D
    21: 979,  # LS_Ne_3s_2S_5d_3D
    22: 941,  # LS_Ne_3s_2S_6p_3Po
    23: 1195,  # LS_Ne_3s_2S_5f
    24: 812,  # LS_Ne_3s_2S_6p_1Po
    25: 1109,  # LS_Ne_3s_2S_5g
    27: 1248,  # LS_Ne_3s_2S_7s_3S
    28: 931,  # LS_Ne_3s_2S_7s_1S
    29: 889,  # LS_Ne_3s_2S_6d_1D
    30: 967,  # LS_Ne_3s_2S_6d_3D
    31: 924,  # LS_Ne_3s_2S_7p_3Po
    32: 1264,  # LS_Ne_3s_2S_6f
    33: 743,  # LS_Ne_3s_2S_7p_1Po
    34: 1171,  # LS_Ne_3s_2S_6g
    36: 1161,  # LS_Ne_3s_2S_8s_3S
    37: 852,  # LS_Ne_3s_2S_7d_1D
    38: 906,  # LS_Ne_3s_2S_8s_1S
    39: 975,  # LS_Ne_3s_2S_7d_3D
    40: 939,  # LS_Ne_3s_2S_8p_3Po
    41: 1230,  # LS_Ne_3s_2S_7f
    42: 748,  # LS_Ne_3s_2S_8p_1Po
    43: 1168,  # LS_Ne_3s_2S_7g
    46: 1168,  # LS_Ne_3s_2S_9s_3S
    47: 860,  # LS_Ne_3s_2S_8d_1D
    48: 934,  # LS_Ne_3s_2S_9s_1S
    49: 973,  # LS_Ne_3s_2S_8d_3D
    50: 940,  # LS_Ne_3s_2S_9p_3Po
    51: 1184,  # LS_Ne_3s_2S_8f
    52: 753,  # LS_Ne_3s_2S_9p_1Po
    53: 1129,  # LS_Ne_3s_2S_8g
    58: 865,  # LS_Ne_3s_2S_9d_1D
    60: 964,  # LS_Ne_3s_2S_9d_3D
    61: 1139,  # LS_Ne_3s_2S_9f
    63: 1629,  # LS_Ne_3s_2S_9g
}

EMPTY = [26, 35, 44, 45, 54, 55, 56, 57, 59, 62, 64, 65, 66, 67, 68, 69]
TOTAL_COLUMNS = 53053
DISTINCT_COUNTS = 48
# Tables equal value for value.
EQUAL_TABLES = (1, 2, 3)

# Head: last head column A per table (77 unless listed).
HEAD_A = {4: 75, 0: 74, 29: 74, 36: 74, 46: 74, 42: 72, 52: 72, 37: 69, 47: 69, 58: 68}
HEAD_A_DEFAULT = 77
HEAD_LOG_STEP = 0.02
# Head cells one unit of the fourth digit off the nu^-3 rule, per table.
HEAD_OFF_CELLS = {8: 1, 18: 1, 33: 1, 36: 1, 46: 1, 43: 2}

# Zero windows per table: none in 0-22, seven in 23-38, six in 39-63.
ZERO_WINDOWS = {'0-22': 0, '23-38': 7, '39-63': 6}

# Near-threshold grid: n* = (R / (lambda - nu))^(1/2), lambda = nu_o + LIMIT_OFFSET,
# n* within 0.0002 of 1.7525 + 0.01 j, j = 0..824, below n* = 10; 15,028 such columns.
RYDBERG = 3.2898419602508e15
LIMIT_OFFSET = 1.071164e15
N_STAR_FIRST, N_STAR_STEP, N_STAR_J_MAX, N_STAR_TOL = 1.7525, 0.01, 824, 0.0002
GRID_COLUMNS = 15028
H_EV_S = 4.135667696e-15

# How the base frequency nu_o relates to the threshold column.
BASE = {
    'threshold': [12, 16, 18, 19, 21, 32, 33, 34, 37, 38, 39, 41, 42, 43, 46, 58, 60, 61, 63],
    (1.08224e13, 'column before'): [11, 22, 23, 25, 27, 28, 30, 31, 36, 40, 47, 48, 49, 50, 51, 52, 53],
    (1.08224e13, 'no column'): [6],
    (2.17765e13, 'column before'): [14, 15, 24],
    (2.17765e13, 'no column'): [0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 13, 17, 20, 29],
}
# h nu_o lies within this of I - E_K[k] (eV) but for these tables.
BASE_TOL_EV = 0.007
BASE_OFF = [0, 1, 2, 3, 4, 7, 8, 10]

# Table 0: telling columns (column: (frequency s-1, cross section cm2)).
TABLE_0 = {
    0: (3.706485e+16, 2.678e-21),
    1: (3.633091e+16, 2.843e-21),
    2: (3.561153e+16, 3.019e-21),
    73: (8607808000000000.0, 2.138e-19),
    74: (8437362000000000.0, 2.27e-19),
    75: (7809443000000000.0, 2.418e-19),
    76: (6867569000000000.0, 2.481e-19),
    77: (5925695000000000.0, 2.719e-19),
    78: (4655064000000000.0, 2.402e-19),
    79: (4654804000000000.0, 2.425e-19),
    323: (3115175000000000.0, 1.23e-19),
    324: (2907222000000000.0, 1.503e-19),
    325: (2896092000000000.0, 2.258e-21),
    326: (2896038000000000.0, 1.626e-21),
    696: (2589376000000000.0, 1.693e-19),
    697: (2587184000000000.0, 6.154e-18),
    698: (2584970000000000.0, 4.905e-20),
    699: (2582734000000000.0, 4.002e-21),
    700: (2580476000000000.0, 5.38e-25),
    713: (2372974000000000.0, 1.412e-18),
    728: (2262943000000000.0, 2.489e-23),
    740: (1990705000000000.0, 1.215e-18),
    741: (1916420000000000.0, 1.903e-18),
    742: (1836045000000000.0, 2.934e-18),
}
TABLE_0_HEAD_A = 74
TABLE_0_JUNCTION = [75, 76, 77]
TABLE_0_MESH = (78, 742)
TABLE_0_MAX = (6.154e-18, 697)
TABLE_0_MIN = (5.38e-25, 700)
TABLE_0_PEAK_315 = 3.568e-19
TABLE_0_DIP_442 = 4.332e-24
TABLE_0_PEAK_485_FREQ = 2.863398e15
# Further columns of table 0 that the text fixes: the narrow resonance at
# column 315, the deepest minimum (442) and the highest peak of the window
# series (485).
TABLE_0_MORE = {315: (3.4463e15, 3.568e-19), 442: (2.876964e15, 4.332e-24), 485: (2.863398e15, 3.446e-18)}
