"""O I photoionization cross sections, the list as a whole: the series and
their listing order, the column count of every entry, the index of first and
last frequencies and repeated frequencies, and the figures stated for the
whole list. The printed columns of each series stand in the modules
o_i_sigma_<series>.py beside this one.
"""

K = 51
TOTAL_COLUMNS = 29186
TOTAL_VALUES = 58372
DISTINCT_N = 47

# Series in listing order: (label, term indices in ascending energy).
SERIES = [
    ("1S", [2]),
    ("1D", [1]),
    ("3So", [4, 8, 15, 23, 31, 39, 46]),
    ("3P", [0, 6, 12, 21, 29, 37, 45]),
    ("3Do", [10, 13, 17, 25, 33, 41, 48]),
    ("3F", [19, 27, 35, 43, 50]),
    ("5So", [3, 7, 14, 22, 30, 38]),
    ("5P", [5, 11, 20, 28, 36, 44]),
    ("5Do", [9, 16, 24, 32, 40, 47]),
    ("5F", [18, 26, 34, 42, 49]),
]

# By term index: (member, series, series position, N).
TERMS = [
    ("LS_He_2s2_2p4_3P", "3P", 9, 650),  # 0
    ("LS_He_2s2_2p4_1D", "1D", 1, 392),  # 1
    ("LS_He_2s2_2p4_1S", "1S", 0, 728),  # 2
    ("LS_He_2s2_2p3_4So_3s_5So", "5So", 28, 305),  # 3
    ("LS_He_2s2_2p3_4So_3s_3So", "3So", 2, 862),  # 4
    ("LS_He_2s2_2p3_4So_3p_5P", "5P", 34, 178),  # 5
    ("LS_He_2s2_2p3_4So_3p_3P", "3P", 10, 727),  # 6
    ("LS_He_2s2_2p3_4So_4s_5So", "5So", 29, 411),  # 7
    ("LS_He_2s2_2p3_4So_4s_3So", "3So", 3, 945),  # 8
    ("LS_He_2s2_2p3_4So_3d_5Do", "5Do", 40, 298),  # 9
    ("LS_He_2s2_2p3_4So_3d_3Do", "3Do", 16, 897),  # 10
    ("LS_He_2s2_2p3_4So_4p_5P", "5P", 35, 244),  # 11
    ("LS_He_2s2_2p3_4So_4p_3P", "3P", 11, 826),  # 12
    ("LS_He_2s2_2p3_2Do_3s_3Do", "3Do", 17, 948),  # 13
    ("LS_He_2s2_2p3_4So_5s_5So", "5So", 30, 389),  # 14
    ("LS_He_2s2_2p3_4So_5s_3So", "3So", 4, 956),  # 15
    ("LS_He_2s2_2p3_4So_4d_5Do", "5Do", 41, 294),  # 16
    ("LS_He_2s2_2p3_4So_4d_3Do", "3Do", 18, 811),  # 17
    ("LS_He_2s2_2p3_4So_4f_5F", "5F", 46, 260),  # 18
    ("LS_He_2s2_2p3_4So_4f_3F", "3F", 23, 458),  # 19
    ("LS_He_2s2_2p3_4So_5p_5P", "5P", 36, 295),  # 20
    ("LS_He_2s2_2p3_4So_5p_3P", "3P", 12, 878),  # 21
    ("LS_He_2s2_2p3_4So_6s_5So", "5So", 31, 328),  # 22
    ("LS_He_2s2_2p3_4So_6s_3So", "3So", 5, 962),  # 23
    ("LS_He_2s2_2p3_4So_5d_5Do", "5Do", 42, 299),  # 24
    ("LS_He_2s2_2p3_4So_5d_3Do", "3Do", 19, 913),  # 25
    ("LS_He_2s2_2p3_4So_5f_5F", "5F", 47, 260),  # 26
    ("LS_He_2s2_2p3_4So_5f_3F", "3F", 24, 492),  # 27
    ("LS_He_2s2_2p3_4So_6p_5P", "5P", 37, 322),  # 28
    ("LS_He_2s2_2p3_4So_6p_3P", "3P", 13, 898),  # 29
    ("LS_He_2s2_2p3_4So_7s_5So", "5So", 32, 296),  # 30
    ("LS_He_2s2_2p3_4So_7s_3So", "3So", 6, 955),  # 31
    ("LS_He_2s2_2p3_4So_6d_5Do", "5Do", 43, 299),  # 32
    ("LS_He_2s2_2p3_4So_6d_3Do", "3Do", 20, 938),  # 33
    ("LS_He_2s2_2p3_4So_6f_5F", "5F", 48, 261),  # 34
    ("LS_He_2s2_2p3_4So_6f_3F", "3F", 25, 505),  # 35
    ("LS_He_2s2_2p3_4So_7p_5P", "5P", 38, 329),  # 36
    ("LS_He_2s2_2p3_4So_7p_3P", "3P", 14, 910),  # 37
    ("LS_He_2s2_2p3_4So_8s_5So", "5So", 33, 274),  # 38
    ("LS_He_2s2_2p3_4So_8s_3So", "3So", 7, 951),  # 39
    ("LS_He_2s2_2p3_4So_7d_5Do", "5Do", 44, 302),  # 40
    ("LS_He_2s2_2p3_4So_7d_3Do", "3Do", 21, 950),  # 41
    ("LS_He_2s2_2p3_4So_7f_5F", "5F", 49, 261),  # 42
    ("LS_He_2s2_2p3_4So_7f_3F", "3F", 26, 507),  # 43
    ("LS_He_2s2_2p3_4So_8p_5P", "5P", 39, 317),  # 44
    ("LS_He_2s2_2p3_4So_8p_3P", "3P", 15, 928),  # 45
    ("LS_He_2s2_2p3_4So_9s_3So", "3So", 8, 948),  # 46
    ("LS_He_2s2_2p3_4So_8d_5Do", "5Do", 45, 304),  # 47
    ("LS_He_2s2_2p3_4So_8d_3Do", "3Do", 22, 947),  # 48
    ("LS_He_2s2_2p3_4So_8f_5F", "5F", 50, 266),  # 49
    ("LS_He_2s2_2p3_4So_8f_3F", "3F", 27, 512),  # 50
]

# By term index: (first frequency, last frequency, columns repeating the
# frequency before them, as printed).
INDEX = [
    (3.275323e15, 6.022235e16, 0),  # 0
    (3.572598e15, 5.793609e16, 0),  # 1
    (3.000271e15, 5.531929e16, 0),  # 2
    (1.03194e15, 4.009793e16, 0),  # 3
    (9.407321e14, 4.954809e16, 0),  # 4
    (6.587893e14, 3.170841e16, 0),  # 5
    (5.988237e14, 4.79848e16, 0),  # 6
    (3.992165e14, 1.919591e16, 0),  # 7
    (3.763836e14, 4.696774e16, 0),  # 8
    (3.431192e14, 1.828752e16, 0),  # 9
    (3.406014e14, 4.680414e16, 0),  # 10
    (2.93039e14, 3.592074e16, 0),  # 11
    (2.749058e14, 4.650377e16, 0),  # 12
    (2.044129e14, 4.618145e16, 0),  # 13
    (2.03329e14, 1.688005e16, 0),  # 14
    (1.942709e14, 4.613509e16, 0),  # 15
    (1.815748e14, 1.333397e16, 0),  # 16
    (1.79867e14, 4.606923e16, 0),  # 17
    (1.794849e14, 7.15522e15, 0),  # 18
    (1.794772e14, 4.515525e16, 0),  # 19
    (1.58847e14, 3.02065e16, 0),  # 20
    (1.511949e14, 4.593815e16, 0),  # 21
    (1.173138e14, 1.108435e16, 0),  # 22
    (1.128246e14, 4.57627e16, 0),  # 23
    (1.066465e14, 1.06212e16, 2),  # 24
    (1.057642e14, 4.573043e16, 14),  # 25
    (1.054541e14, 5.188547e15, 2),  # 26
    (1.054476e14, 4.572898e16, 15),  # 27
    (9.457578e13, 2.770587e16, 2),  # 28
    (9.068193e13, 4.566147e16, 15),  # 29
    (7.863342e13, 7.432473e15, 2),  # 30
    (7.608779e13, 4.556432e16, 15),  # 31
    (7.261662e13, 8.649427e15, 2),  # 32
    (7.20826e13, 4.554603e16, 15),  # 33
    (7.188826e13, 4.425758e15, 2),  # 34
    (7.188366e13, 4.464323e16, 15),  # 35
    (6.547864e13, 2.448499e16, 2),  # 36
    (6.324101e13, 4.55056e16, 15),  # 37
    (5.840909e13, 5.71317e15, 2),  # 38
    (5.68282e13, 4.544621e16, 15),  # 39
    (5.468315e13, 9.930947e15, 2),  # 40
    (5.433741e13, 4.453512e16, 15),  # 41
    (5.421002e13, 4.384134e15, 2),  # 42
    (5.420677e13, 4.453453e16, 15),  # 43
    (5.012419e13, 2.123935e16, 3),  # 44
    (4.872366e13, 4.540916e16, 15),  # 45
    (4.021235e13, 4.537024e16, 15),  # 46
    (4.52876e13, 8.609034e15, 3),  # 47
    (4.505184e13, 4.446442e16, 15),  # 48
    (4.496439e13, 4.374264e15, 3),  # 49
    (4.496206e13, 4.35836e16, 15),  # 50
]

# Columns repeating the frequency before them, and the steps holding them.
REPEATED_COLUMNS = 238
STEPS = 111
FIVE_COLUMN_STEPS = 16
# Entries 0 to 23 ascend strictly; 24 to 50 repeat frequencies in steps only.
STRICT_ENTRIES = list(range(24))
# Quintet entries with one step each; triplet entries with seven each.
ONE_STEP = [24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 47, 49]
SEVEN_STEPS = [25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 46, 48, 50]
# Entries whose single step ends with a fifth column.
FIVE_COLUMN_SINGLE = [44, 47, 49]
# The one frequency that is a step frequency of two entries.
SHARED_STEP_FREQUENCY = (3.646727e15, (49, 50))
# Bounds of the single steps (a and b) and of the seven-step entries.
ONE_STEP_A = (3.609899e15, 3.694227e15)
ONE_STEP_B = (3.646147e15, 3.710614e15)
SEVEN_STEP_RANGE = (8.157388e14, 9.986712e15)
# Entries with equal N holding different tables.
EQUAL_N = [(13, 46), (18, 26), (34, 42), (24, 32)]

QUINTETS = [3, 5, 7, 9, 11, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 47, 49]
QUINTET_N = (178, 411)
QUINTET_LAST = (4.374264e15, 4.009793e16)
OTHER_N = (392, 962)
OTHER_LAST = (4.35836e16, 6.022235e16)
# Quintet entries that end without a constant-factor run.
NO_TAIL = [32, 34, 40, 42, 47, 49]
# Constant-factor runs: steps in singlet and triplet entries, in quintet
# entries, and the frequencies where they begin.
TAIL_STEPS_OTHER = (74, 76)
TAIL_STEPS_QUINTET = (3, 76)
TAIL_START = (9.921274e15, 1.317135e16)

# First column against the threshold I - E_K, in eV: below it by this much.
BELOW_THRESHOLD_GROUND = 0.072407
BELOW_THRESHOLD_EXCITED = (0.036323, 0.242150)
# Quintet and triplet term of one configuration: within this of each other.
BELOW_THRESHOLD_PAIR = 0.0023
# The 1D and 1S entries begin above it by this much.
ABOVE_THRESHOLD = {1: 3.114720, 2: 2.970147}

SIGMA_RANGE = ((46, 7.469351e14, 3.607e-29), (50, 3.595347e15, 2.177e-14))
NU_RANGE = ((46, 4.021235e13), (0, 6.022235e16))
# Entries whose largest cross section lies outside 3.57316e15 to 3.64445e15.
MAXIMUM_BAND = (3.57316e15, 3.64445e15)
MAXIMUM_ELSEWHERE = {0: 3.973005e15, 1: 3.648036e15, 2: 3.236265e15, 13: 5.5966e15}

NU_DIGITS = 7
SIGMA_DIGITS = 4
from tables.constants import H as PLANCK  # noqa: E402

# The smallest members of the shared distances above a reference frequency.
SHARED_DISTANCES = [0.0, 6.652e12, 1.3224e13, 1.9718e13, 2.6167e13, 3.4057e13, 4.1832e13, 4.9493e13,
                    5.7044e13, 6.4485e13, 7.1819e13, 7.9049e13, 8.6175e13, 9.3201e13]
# The reference lies at the first frequency or this far below it.
REFERENCE_OFFSETS = [0.0, 6.652e12, 1.3224e13, 1.9718e13]

# The constant-factor tail as the list describes it.
TAIL_FACTOR = 1.020201
TAIL_RATIO_RANGE = (1.0201999, 1.020203)
TAIL_POSITION = 2e-6
TAIL_SIGMA_SLACK = 0.52
