"""O I photoionization cross sections of the six ns 5So terms, n = 3 to 8
(entries 3, 7, 14, 22, 30, 38). Every printed column and figure of these
tables.
"""

ENTRIES = [3, 7, 14, 22, 30, 38]
N = {3: 305, 7: 411, 14: 389, 22: 328, 30: 296, 38: 274}

# Printed columns: entry -> column -> (frequency in s-1, cross section in cm2);
# None where only the other value is printed.
COLUMNS = {
    3: {
        0: (1.03194e15, 3.235e-20),
        1: (1.110989e15, 7.994e-20),
        2: (1.287521e15, 1.858e-19),
        12: (3.452287e15, None),
        23: (3.609139e15, 1.702e-16),
        48: (3.850984e15, 3.21e-24),
        235: (4.620523e15, None),
        236: (5.223049e15, None),
        237: (7.638017e15, None),
        238: (1.049284e16, 5.219e-20),
        239: (1.092797e16, 4.968e-20),
        303: (3.930396e16, 1.068e-21),
        304: (4.009793e16, 1.006e-21),
    },
    7: {
        0: (3.992165e14, 6.947e-20),
        1: (4.058685e14, 5.305e-20),
        2: (4.124408e14, 3.967e-20),
        4: (None, 2.029e-20),
        5: (4.332734e14, None),
        9: (None, 1.85e-23),
        25: (2.964553e15, None),
        54: (3.599401e15, 8.242e-16),
        172: (3.882748e15, 3.362e-27),
        333: (3.987799e15, 1.341e-20),
        334: (4.198376e15, 2e-20),
        409: (1.88158e16, 2.222e-22),
        410: (1.919591e16, 2.092e-22),
    },
    14: {
        0: (2.03329e14, 5.816e-19),
        1: (2.09981e14, 4.597e-19),
        2: (2.165531e14, 3.625e-19),
        5: (2.37386e14, None),
        15: (None, 4.628e-25),
        31: (2.7566e15, None),
        78: (3.596255e15, 1.414e-15),
        284: (3.789708e15, 2.988e-25),
        313: (3.824812e15, 5.4e-21),
        314: (3.842538e15, 4.858e-21),
        387: (1.65458e16, 6.085e-23),
        388: (1.688005e16, 5.73e-23),
    },
    22: {
        0: (1.173138e14, 1.951e-18),
        1: (1.239657e14, 1.459e-18),
        2: (1.30538e14, 1.097e-18),
        5: (1.513709e14, None),
        17: (2.376455e14, 3.107e-23),
        32: (2.633123e15, None),
        103: (3.596213e15, 3.518e-15),
        273: (3.824121e15, 2.67e-21),
        274: (3.840238e15, 2.435e-21),
        326: (1.086487e16, 1.075e-22),
        327: (1.108435e16, 1.013e-22),
    },
    30: {
        0: (7.863342e13, 3.504e-18),
        1: (8.52057e13, 2.43e-18),
        2: (9.169957e13, 1.714e-18),
        4: (1.060386e14, None),
        17: (1.988618e14, 1.703e-23),
        33: (2.61298e15, None),
        125: (3.595769e15, 7.292e-15),
        248: (3.659561e15, 7.482e-20),
        249: (3.659699e15, 6.184e-20),
        250: (3.659699e15, 6.184e-20),
        251: (3.677142e15, 6.184e-20),
        252: (3.677142e15, 2.997e-20),
        253: (3.693464e15, 1.79e-20),
        261: (3.826246e15, 1.487e-21),
        262: (3.841485e15, 1.376e-21),
        294: (7.285297e15, 2.017e-22),
        295: (7.432473e15, 1.9e-22),
    },
    38: {
        0: (5.840909e13, 4.697e-18),
        1: (6.490296e13, 3.02e-18),
        2: (7.135167e13, 1.997e-18),
        3: (7.924203e13, None),
        17: (None, 6.052e-23),
        32: (2.573698e15, None),
        62: (3.438111e15, 4.544e-23),
        144: (3.595571e15, 1.23e-14),
        238: (3.632764e15, 1.681e-19),
        239: (3.632902e15, 1.426e-19),
        240: (3.632902e15, 1.426e-19),
        241: (3.650345e15, 1.426e-19),
        242: (3.650345e15, 5.215e-20),
        243: (3.666667e15, 2.679e-20),
        252: (3.814688e15, 1.005e-21),
        253: (3.829651e15, 9.033e-22),
        272: (5.600038e15, 2.889e-22),
        273: (5.71317e15, 2.721e-22),
    },
}

# entry -> (column, frequency, value)
MAXIMUM = {
    3: (23, 3.609139e15, 1.702e-16),
    7: (54, 3.599401e15, 8.242e-16),
    14: (78, 3.596255e15, 1.414e-15),
    22: (103, 3.596213e15, 3.518e-15),
    30: (125, 3.595769e15, 7.292e-15),
    38: (144, 3.595571e15, 1.23e-14),
}
MINIMUM = {
    3: (48, 3.850984e15, 3.21e-24),
    7: (172, 3.882748e15, 3.362e-27),
    14: (284, 3.789708e15, 2.988e-25),
    22: (17, 2.376455e14, 3.107e-23),
    30: (17, 1.988618e14, 1.703e-23),
    38: (62, 3.438111e15, 4.544e-23),
}

# The cross section rises from column 0 to the maximum in entry 3; in the others
# it falls from column 0 to a deep minimum in the sparse start.
RISE_TO = {3: 23}
FALL_TO = {7: 9, 14: 15, 22: 17, 30: 17, 38: 17}

# entry -> (E_K, (I - E_K)/h, column 0 / it, it minus column 0, columns below,
# first frequency above it)
THRESHOLD = {
    3: (9.136423134698713, 1.083654e15, 0.9523, 5.171e13, 1, 1.110989e15),
    7: (11.827937490009205, 4.328485e14, 0.9223, 3.363e13, 5, 4.332734e14),
    14: (12.651188831211638, 2.337872e14, 0.8697, 3.046e13, 5, 2.37386e14),
    22: (13.01106648450271, 1.467692e14, 0.7993, 2.946e13, 5, 1.513709e14),
    30: (13.200272188543195, 1.010194e14, 0.7784, 2.239e13, 4, 1.060386e14),
    38: (13.311942523330966, 7.401767e13, 0.7891, 1.561e13, 3, 7.924203e13),
}

# Layout of row 0: sparse start (first, last column), dense band (first, last
# column, steps of 0.1 % or less, steps, finest step, where it starts), the
# columns between band and tail (first, last column or None, step into the
# tail in percent), tail (first column, columns).
LAYOUT = {
    3: {"sparse": (0, 12), "band": (12, 235, 160, 223, 5.9e10, 4.620464e15), "between": (236, 238, 4.15), "tail": (239, 66)},
    7: {"sparse": (0, 25), "band": (25, 333, 266, 308, 5.9e10, 3.98774e15), "between": (None, None, 5.28), "tail": (334, 77)},
    14: {"sparse": (0, 31), "band": (31, 313, 243, 282, 5.9e10, 3.791853e15), "between": (None, None, 0.46), "tail": (314, 75)},
    22: {"sparse": (0, 32), "band": (32, 273, 198, 241, 5.9e10, 3.705837e15), "between": (None, None, 0.42), "tail": (274, 54)},
    30: {"sparse": (0, 33), "band": (33, 261, 186, 226, 6.9e10, 3.658794e15), "between": (None, None, 0.40), "tail": (262, 34)},
    38: {"sparse": (0, 32), "band": (32, 252, 180, 218, 6.6e10, 3.632698e15), "between": (None, None, 0.39), "tail": (253, 21)},
}
# Sparse start: every step above 1 %; the widest single step in percent.
SPARSE_WIDEST = {3: 27.3, 7: 53.4, 14: 48.9, 22: 70.4, 30: 72.9, 38: 78.4}
# 4s to 8s open with 14 to 21 nearly even steps of 6.2e12 to 7.9e12.
OPENING_STEPS = ((14, 21), (6.2e12, 7.9e12))
# Dense band: 2 to 7 steps per band above 1 %.
BAND_WIDE_STEPS = (2, 7)

# Tails: entry -> (first column, columns, C_e in cm2 s-3, step into the tail).
TAIL = {
    3: (239, 66, 6.48332e28, 1.041469),
    7: (334, 77, 1.480042e27, 1.052805),
    14: (314, 75, 2.7562e26, 1.004634),
    22: (274, 54, 1.37901e26, 1.004215),
    30: (262, 34, 7.80036e25, 1.003983),
    38: (253, 21, 5.0735e25, 1.003922),
}
TAIL_RATIO_RANGE = (1.0201999, 1.0202029)
TAIL_POSITION = 2e-6
# The stored tail frequencies are not the progression reduced to seven digits
# as a whole.
# sigma = C_e / nu^3 to four digits; sigma_t (nu / nu_t)^-3 within 0.51 of a unit
# of the fourth digit; per-column factors 0.94103 to 0.94249.
TAIL_SIGMA_SLACK = 0.51
TAIL_SIGMA_FACTORS = (0.94103, 0.94249)

# Groups of equal neighbours with their neighbours: entry -> [(column,
# frequency, cross section)].
GROUPS = {
    30: [
        (248, 3.659561e15, 7.482e-20),
        (249, 3.659699e15, 6.184e-20),
        (250, 3.659699e15, 6.184e-20),
        (251, 3.677142e15, 6.184e-20),
        (252, 3.677142e15, 2.997e-20),
        (253, 3.693464e15, 1.79e-20),
    ],
    38: [
        (238, 3.632764e15, 1.681e-19),
        (239, 3.632902e15, 1.426e-19),
        (240, 3.632902e15, 1.426e-19),
        (241, 3.650345e15, 1.426e-19),
        (242, 3.650345e15, 5.215e-20),
        (243, 3.666667e15, 2.679e-20),
    ],
}
GROUP_WIDTH = 1.7443e13

# The reference is the first frequency for 3s to 6s and lies 6.652e12 (7s) or
# 1.3224e13 (8s) below it; the sparse starts of 4s, 5s, 6s run through the
# shared distances from the first, 7s from the second, 8s from the third.
REFERENCE_OFFSET = {3: 0.0, 7: 0.0, 14: 0.0, 22: 0.0, 30: 6.652e12, 38: 1.3224e13}
# entry -> (previous entry, coinciding columns, columns before the tail)
SHARED_WITH = {7: (3, 163, 334), 14: (7, 212, 314), 22: (14, 201, 274), 30: (22, 184, 262), 38: (30, 180, 253)}
# Frequencies in two tables of the series: the only four.
COMMON = [(3.613462e15, (22, 30)), (3.587162e15, (30, 38)), (3.623809e15, (30, 38)), (3.625793e15, (30, 38))]
# Against the 3So table of the same n aligned at the first columns: coinciding
# columns before the tail run from 62 (3s) to 150 (6s); the largest cross
# section is 2.38 to 3.62 times larger.
TRIPLET_COINCIDENT = {3: 62, 22: 150}
TRIPLET_MAX_RATIO = (2.38, 3.62)
