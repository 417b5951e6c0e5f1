"""O I photoionization cross sections of the three terms of the ground
configuration 2s2 2p4: 3P (entry 0), 1D (entry 1) and 1S (entry 2). Every
printed column and figure of these tables.
"""

ENTRIES = [0, 1, 2]
N = {0: 650, 1: 392, 2: 728}

# Printed columns: entry -> column -> (frequency in s-1, cross section in cm2);
# None where only the other value is printed.
COLUMNS = {
    0: {
        0: (3.275323e15, 3.849e-18),
        1: (3.604602e15, 3.816e-18),
        2: (3.658462e15, 3.546e-18),
        6: (None, 8.858e-19),
        60: (3.972472e15, 3.978e-19),
        61: (3.973005e15, 4.152e-16),
        62: (3.973538e15, 2.349e-17),
        85: (4.013602e15, 1.191e-16),
        108: (None, 1.195e-19),
        109: (4.038047e15, 7.682e-17),
        133: (4.053895e15, 6.259e-17),
        157: (4.064751e15, 5.605e-17),
        180: (4.072509e15, 5.264e-17),
        182: (4.072628e15, None),
        183: (4.085024e15, None),
        187: (None, 6.824e-18),
        269: (4.447314e15, 5.03e-17),
        288: (4.463148e15, 5.031e-17),
        328: (4.481865e15, None),
        329: (5.765052e15, None),
        330: (6.188229e15, None),
        334: (6.249659e15, 4.117e-17),
        459: (6.863904e15, None),
        460: (7.62434e15, None),
        461: (7.630131e15, 1.099e-17),
        550: (9.63812e15, None),
        551: (9.638203e15, None),
        555: (9.881397e15, None),
        556: (1.176007e16, None),
        557: (1.236969e16, None),
        572: (1.270664e16, 5.627e-18),
        573: (1.317135e16, 5.316e-18),
        648: (5.90298e16, 5.906e-20),
        649: (6.022235e16, 5.562e-20),
    },
    1: {
        0: (3.572598e15, 7.558e-18),
        1: (3.590998e15, 8.24e-18),
        2: (3.593952e15, 8.602e-18),
        6: (3.605467e15, None),
        7: (3.605497e15, None),
        15: (3.648036e15, 1.8e-16),
        136: (3.981835e15, None),
        137: (4.656966e15, None),
        144: (6.100838e15, None),
        145: (7.027256e15, None),
        307: (9.381367e15, None),
        308: (1.187213e16, None),
        314: (1.219882e16, 5.746e-18),
        315: (1.267132e16, 5.387e-18),
        390: (5.678885e16, 5.984e-20),
        391: (5.793609e16, 5.636e-20),
    },
    2: {
        0: (3.000271e15, 2.481e-20),
        1: (3.006535e15, 9.265e-21),
        2: (3.009617e15, 2.603e-21),
        81: (3.236265e15, 3.147e-16),
        106: (None, 2.378e-22),
        107: (3.26068e15, 1.075e-24),
        108: (None, 1.531e-22),
        469: (None, 1.593e-24),
        470: (None, 4.099e-20),
        489: (3.409508e15, None),
        490: (3.83255e15, None),
        496: (5.188626e15, None),
        497: (6.509187e15, None),
        633: (8.063884e15, None),
        634: (8.063937e15, None),
        650: (8.80904e15, 8.506e-18),
        651: (1.209899e16, 5.763e-18),
        726: (5.422384e16, 6.402e-20),
        727: (5.531929e16, 6.029e-20),
    },
}

# Largest and smallest cross section: entry -> (column, frequency, value).
MAXIMUM = {
    0: (61, 3.973005e15, 4.152e-16),
    1: (15, 3.648036e15, 1.8e-16),
    2: (81, 3.236265e15, 3.147e-16),
}
MINIMUM = {
    0: (649, 6.022235e16, 5.562e-20),
    1: (391, 5.793609e16, 5.636e-20),
    2: (107, 3.26068e15, 1.075e-24),
}

# Threshold: entry -> (I - E_K in eV, (I - E_K)/h, first frequency / it,
# first frequency minus it, h times the first frequency in eV).
THRESHOLD = {
    0: (13.618055, 3.292831e15, 0.994683, -1.7508e13, 13.5456),
    1: (11.660359, 2.819462e15, 1.267120, 7.5314e14, 14.7751),
    2: (9.437976, 2.282093e15, 1.314702, 7.1818e14, 12.4081),
}
# Only column 0 of entry 0 lies below its threshold; column 1 lies this many
# times above it.
BELOW_THRESHOLD = {0: 1, 1: 0, 2: 0}
COLUMN_1_RATIO = 1.094682
# E_K plus the photon energy of column 0 (eV), for 1D and 1S.
FIRST_PHOTON_PLUS_E_K = {1: 16.7328, 2: 16.5882}

# Stretches of row 0: entry -> [(first column, last column, steps inside,
# step to the next stretch)].
STRETCHES = {
    0: [
        (0, 0, "none", "1.1005"),
        (1, 328, "up to 1.0260", "1.2863"),
        (329, 329, "none", "1.0734"),
        (330, 459, "up to 1.0357", "1.1108"),
        (460, 555, "up to 1.0434", "1.1901"),
        (556, 556, "none", "1.0518"),
        (557, 572, "up to 1.0130", "1.0366"),
        (573, 649, "constant-factor tail", "none"),
    ],
    1: [
        (0, 136, "up to 1.0165", "1.1696"),
        (137, 144, "1.0128 to 1.0846", "1.1519"),
        (145, 307, "up to 1.0363", "1.2655"),
        (308, 314, "up to 1.0136", "1.0387"),
        (315, 391, "constant-factor tail", "none"),
    ],
    2: [
        (0, 489, "up to 1.0154", "1.1241"),
        (490, 496, "1.0170 to 1.1198", "1.2545"),
        (497, 650, "up to 1.0333", "1.3735"),
        (651, 727, "constant-factor tail", "none"),
    ],
}
# Steps before the tail below 0.1 % (of the steps before the tail).
FINE_STEPS = {0: (479, 572), 1: (253, 314), 2: (594, 650)}
# Closest neighbours: entry -> (column, column, ratio).
CLOSEST = {0: (550, 551, 1.0000086), 1: (6, 7, 1.0000083), 2: (633, 634, 1.0000066)}
# Largest over smallest cross section.
DYNAMIC_RANGE = {0: 7465.0, 1: 3194.0, 2: 2.927e8}
# 1S: rises from 1.593e-24 at column 469 to 4.099e-20 at column 470.
# 3P: rises by a factor of 1044 from column 60 to column 61.
MAX_RISE_FACTOR = 1044.0
# The widest step of the three tables: 1S, column 650 to 651.
WIDEST_STEP = (2, 650, 651, 1.3735)

# Tails: entry -> (first column, columns).
TAIL = {0: (573, 77), 1: (315, 77), 2: (651, 77)}
TAIL_FACTOR = 1.020201
TAIL_RATIO_RANGE = (1.0202003, 1.0202027)
TAIL_POSITION = 2e-6
TAIL_SPAN = 4.5722
# E_K plus the photon energy at the first tail column (eV).
TAIL_START_EV = {0: 54.47, 1: 54.36, 2: 54.22}
# The tail law at the last column: sigma_t (nu_t / nu)^3 unrounded.
TAIL_END_PRODUCT = {0: 5.5616e-20, 1: 5.6359e-20, 2: 6.0293e-20}
# The chained factor 1.020201 does not reproduce the printed ends; the printed
# values hold.

# Entry 0 as the second description gives it: the shared distances place its
# columns above its own first frequency; 354 of its 573 columns before the
# tail coincide (within 5 units of the seventh digit) with those of entry 6
# shifted by the difference of the references.
REFERENCE = {0: 3.275323e15}
SHARED_WITH = {0: (6, 354, 573)}
# Entry 0 first frequency: (I - E_K)/h 3.292831e15, ratio 0.9947; the tail's
# first frequency is four times the threshold within 2e-6; the step into the
# tail is 1.0366. h nu_0 + E_K between 13.45 and 13.56 eV; tail begins where
# h nu + E_K reaches 54.38 to 54.48 eV.
TAIL_FOUR_THRESHOLDS = (0, 2e-6)
TAIL_JOIN = {0: 1.0366}

# Entry 0 in detail: (first column, last column, first frequency, last
# frequency, what the stretch holds).
DETAIL = [
    (0, 0, 3.275323e15, 3.275323e15, 'one column below the threshold 3.292831e15, cross section 3.849e-18'),
    (1, 182, 3.604602e15, 4.072628e15, "3.816e-18 at column 1, falling to 8.858e-19 at column 6; then 16 narrow local maxima between 9.846e-18 and the table's maximum 4.152e-16, fifteen of them directly after a column below 1e-18; the lowest value of the table outside its tail, 1.195e-19, stands at column 108; the grid is densest at the end of the stretch (steps of 5.3e10 to 1.32e11 s-1 over its last six columns), and the step to column 183 is 1.2396e13 s-1"),
    (183, 328, 4.085024e15, 4.481865e15, '16 local maxima between 1.882e-17 and 5.031e-17; lowest value 6.824e-18 (column 187); last frequency step 4.6e10 s-1, then a step of 1.283187e15 s-1 to column 329'),
    (329, 459, 5.765052e15, 6.863904e15, '28 local maxima between 9.93e-18 and 4.117e-17 (at 6.249659e15, column 334); lowest value 7.988e-18 (column 420)'),
    (460, 572, 7.62434e15, 1.270664e16, '33 local maxima, all between 5.756e-18 and 1.099e-17 (at 7.630131e15, column 461); lowest value 5.627e-18 (column 572)'),
    (573, 649, 1.317135e16, 6.022235e16, 'the geometric tail, from 5.316e-18 down to 5.562e-20'),
]
# Local maxima (above both neighbours) per stretch of entry 0 and their range.
LOCAL_MAXIMA = [(1, 182, 16, 9.846e-18, 4.152e-16), (183, 328, 16, 1.882e-17, 5.031e-17),
                (329, 459, 28, 9.93e-18, 4.117e-17), (460, 572, 33, 5.756e-18, 1.099e-17)]
# The eight largest cross sections of entry 0, all narrow peaks, largest first (columns).
LARGEST = [61, 85, 109, 133, 157, 180, 288, 269]
# Lowest values per stretch of entry 0: column -> value.
STRETCH_LOWEST = {108: 1.195e-19, 187: 6.824e-18, 420: 7.988e-18, 572: 5.627e-18}
# Further single values of entry 0: 8.858e-19 at column 6 (end of the falling
# start), 4.117e-17 at 6.249659e15 (column 334), 1.099e-17 at 7.630131e15
# (column 461); the step from column 182 to 183 is 1.2396e13, from 328 to
# 329 1.283187e15; the last six columns of 1-182 step by 5.3e10 to 1.32e11.
STRICT_FALL = {0: (0, 6)}
