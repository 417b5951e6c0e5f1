"""O I photoionization cross sections of the five nf 5F terms, n = 4 to 8
(entries 18, 26, 34, 42, 49). Every printed column and figure of these
tables; entry 49 is described column by column in more detail.
"""

ENTRIES = [18, 26, 34, 42, 49]
N = {18: 260, 26: 260, 34: 261, 42: 261, 49: 266}

# Printed columns: entry -> column -> (frequency in s-1, cross section in cm2);
# None where only the other value is printed.
COLUMNS = {
    18: {
        0: (1.794849e14, 4.668e-19),
        1: (1.99203e14, 3.362e-19),
        2: (2.213167e14, 2.397e-19),
        31: (2.94006e15, None),
        87: (3.595746e15, 1.008e-17),
        225: (3.768066e15, None),
        240: (4.893178e15, 1.394e-24),
        258: (7.013537e15, 4.734e-25),
        259: (7.15522e15, 4.458e-25),
    },
    26: {
        0: (1.054541e14, 1.976e-18),
        1: (1.186782e14, 1.396e-18),
        2: (1.316208e14, 1.024e-18),
        36: (2.924498e15, None),
        114: (3.595518e15, 4.98e-17),
        233: (3.689233e15, 5.039e-23),
        234: (3.690184e15, 5.514e-23),
        235: (3.690184e15, 5.514e-23),
        236: (3.710614e15, 5.514e-23),
        237: (3.710614e15, 1.258e-22),
        238: (3.726936e15, 9.16e-23),
        255: (4.789634e15, 1.186e-24),
        258: (5.085805e15, 9.906e-25),
        259: (5.188547e15, 9.329e-25),
    },
    34: {
        0: (7.188826e13, 4.395e-18),
        1: (7.84605e13, 3.433e-18),
        2: (8.495441e13, 2.734e-18),
        42: (2.892144e15, None),
        65: (3.372206e15, 4.679e-25),
        141: (3.595423e15, 1.919e-16),
        237: (3.649016e15, 1.091e-22),
        238: (3.649888e15, 1.177e-22),
        239: (3.649888e15, 1.177e-22),
        240: (3.670398e15, 1.177e-22),
        241: (3.670398e15, 2.25e-22),
        242: (3.686716e15, 1.435e-22),
        259: (4.264346e15, 1.398e-24),
        260: (4.425758e15, 1.121e-24),
    },
    42: {
        0: (5.421002e13, 7.081e-18),
        1: (6.07039e13, 5.17e-18),
        2: (6.71526e13, 3.892e-18),
        43: (2.783679e15, None),
        44: (2.905532e15, None),
        66: (3.347956e15, 2.52e-25),
        163: (3.595374e15, 7.859e-16),
        236: (3.624766e15, 2.589e-22),
        237: (3.625638e15, 2.725e-22),
        238: (3.625638e15, 2.725e-22),
        239: (3.646147e15, 2.725e-22),
        240: (3.646147e15, 3.614e-22),
        241: (3.662466e15, 1.954e-22),
        259: (4.240096e15, 9.82e-25),
        260: (4.384134e15, 7.99e-25),
    },
    49: {
        0: (4.496439e13, 8.842e-18),
        1: (5.14131e13, 6.073e-18),
        2: (5.930346e13, 4.071e-18),
        10: (1.184474e14, 5.261e-19),
        44: (2.720721e15, 6.785e-24),
        45: (2.867539e15, 6.192e-24),
        51: (2.969911e15, 3.603e-23),
        52: (2.976007e15, 3.382e-25),
        58: (3.209948e15, 6.018e-24),
        67: (3.330263e15, 2.884e-22),
        68: (3.332217e15, 1.49e-25),
        88: (3.46319e15, 5.427e-22),
        89: (3.464052e15, 5.778e-25),
        111: (3.526604e15, 2.354e-21),
        123: (3.55543e15, 8.292e-22),
        134: (3.562043e15, 2.746e-21),
        147: (3.579635e15, 8.808e-21),
        158: (3.583833e15, 1.397e-20),
        160: (None, 1.785e-22),
        189: (3.595347e15, 5.213e-15),
        205: (None, 5.469e-20),
        223: (3.606125e15, 3.577e-18),
        240: (3.609027e15, 8.705e-22),
        241: (3.609899e15, 8.585e-22),
        242: (3.609899e15, 8.585e-22),
        243: (3.646727e15, 8.585e-22),
        244: (3.646727e15, 2.464e-22),
        245: (3.646727e15, 2.464e-22),
        246: (3.664453e15, 1.278e-22),
        255: (3.809714e15, 8.193e-24),
        264: (4.232243e15, 6.956e-25),
        265: (4.374264e15, 5.686e-25),
    },
}

# entry -> (column, frequency, value)
MAXIMUM = {
    18: (87, 3.595746e15, 1.008e-17),
    26: (114, 3.595518e15, 4.98e-17),
    34: (141, 3.595423e15, 1.919e-16),
    42: (163, 3.595374e15, 7.859e-16),
    49: (189, 3.595347e15, 5.213e-15),
}
MINIMUM = {
    18: (259, 7.15522e15, 4.458e-25),
    26: (259, 5.188547e15, 9.329e-25),
    34: (65, 3.372206e15, 4.679e-25),
    42: (66, 3.347956e15, 2.52e-25),
    49: (68, 3.332217e15, 1.49e-25),
}

# The neighbours of the maximum of entry 49, as printed (left, right).
MAXIMUM_NEIGHBOURS = {49: (1.498e-17, 1.24e-17)}
# entry -> (E_K to six decimals, (I - E_K)/h, first frequency / it, it minus
# the first frequency, columns below)
THRESHOLD = {
    18: (12.756768, 2.082583e14, 0.8618, 2.8773e13, 2),
    26: (13.063430, 1.341078e14, 0.7863, 2.8654e13, 3),
    34: (13.230004, 9.383023e13, 0.7662, 2.1942e13, 4),
    42: (13.330429, 6.954764e13, 0.7795, 1.5338e13, 3),
    49: (13.395774, 5.374737e13, 0.8366, 8.783e12, 2),
}

# Coarse run: steps of 1.053 to 1.154 from column 0 up to column c
# (frequency); the cross section falls strictly to column f (the first
# minimum).
COARSE_END = {18: (31, 2.94006e15), 26: (36, 2.924498e15), 34: (42, 2.892144e15), 42: (43, 2.783679e15), 49: (45, 2.867539e15)}
COARSE_STEPS = (1.053, 1.154)
FALL_TO = {18: (31, 2.94006e15), 26: (36, 2.924498e15), 34: (42, 2.892144e15), 42: (44, 2.905532e15), 49: (45, 2.867539e15)}
# Cluster of 8 or 9 columns (neighbours 5.853e12 to 6.439e12 apart) with a
# sharp peak followed at the next column by a deep minimum: ((peak frequency,
# value), (minimum frequency, value)).
CLUSTER_PEAK = {
    18: ((3.12415e15, 1.462e-22), (3.130245e15, 3.129e-24)),
    26: ((3.050119e15, 1.081e-22), (3.056214e15, 1.711e-24)),
    34: ((3.009901e15, 7.367e-23), (3.015997e15, 9.25e-25)),
    42: ((2.985651e15, 5.081e-23), (2.991746e15, 5.393e-25)),
    49: ((2.969911e15, 3.603e-23), (2.976007e15, 3.382e-25)),
}
CLUSTER_SPACING = (5.853e12, 6.439e12)
# Then steps of 1.148e13 and 2.74e13 and one wide step (size) up to the
# frequency given.
WIDE_STEP = {18: (1.059e14, 3.292863e15), 26: (1.4e14, 3.252938e15), 34: (1.575e14, 3.230205e15), 42: (1.708e14, 3.219254e15), 49: (1.773e14, 3.209948e15)}
# Crowded stretch: (first frequency, last frequency, columns); its first
# narrow peak is followed by a deep minimum ((peak), (minimum)).
CROWDED = {18: (3.470306e15, 3.768066e15, 175), 26: (3.400427e15, 3.710614e15, 184), 34: (3.358145e15, 3.670398e15, 183), 42: (3.335961e15, 3.646147e15, 181), 49: (3.320222e15, 3.646727e15, 184)}
CROWDED_PEAK = {
    18: ((3.484502e15, 3.999e-21), (3.486457e15, 2.182e-24)),
    26: ((3.410471e15, 1.388e-21), (3.412426e15, 9.695e-25)),
    34: ((3.370255e15, 7.26e-22), (3.372206e15, 4.679e-25)),
    42: ((3.346005e15, 4.391e-22), (3.347956e15, 2.52e-25)),
    49: ((3.330263e15, 2.884e-22), (3.332217e15, 1.49e-25)),
}
CROWDED_SHORTEST = {18: 5.9e10, "others": (8.1e10, 8.2e10)}
# After it: columns, first step, widest step factor (6f to 8f: the last step).
AFTER_CROWDED = {18: (34, 1.658e13, 1.0559), 26: (22, 1.632e13, 1.0598), 34: (19, 1.632e13, 1.0379), 42: (20, 1.632e13, 1.034), 49: (20, 1.773e13, 1.0336)}
# The cross section falls strictly from this column to the last.
FINAL_FALL_FROM = {18: 225, 26: 237, 34: 241, 42: 240, 49: 245}
SMALLEST_RATIO = {18: 1.0000157, 26: 1.000022, 34: 1.0000222, 42: 1.0000226, 49: 1.0000227}
NEIGHBOUR_FACTOR = {18: 4820.0, 26: 1465.0, 34: 2202.0, 42: 2776.0, 49: 3140.0}

# Columns per band: [below 3.0e15, 3.0e15-3.5e15, 3.5e15-3.6e15, 3.6e15-3.7e15,
# 3.7e15-4.0e15, 4.0e15 and above].
BANDS = {
    18: [32, 30, 30, 46, 96, 26],
    26: [38, 30, 55, 113, 13, 11],
    34: [47, 35, 73, 88, 13, 5],
    42: [52, 40, 93, 59, 12, 5],
    49: [56, 39, 121, 33, 12, 5],
}
BAND_EDGES = [3.0e15, 3.5e15, 3.6e15, 3.7e15, 4.0e15]

# Tails: entry -> (first column, columns, step into the tail); 34, 42 and 49
# end without one: last step ratio and the fall of the cross section over it.
TAIL = {18: (240, 20, 1.0545485), 26: (255, 5, 1.0598458)}
NO_TAIL = {34: (1.0378515, 0.80186), 42: (1.0339705, 0.81365), 49: (1.0335569, 0.81742)}
TAIL_RATIO_RANGE = (1.0202008, 1.0202021)
TAIL_POSITION = 1e-6

# Groups of equal neighbours with their neighbours: entry -> [(column,
# frequency, cross section)]; up at nu_2 in 26, 34, 42, down in 49.
GROUPS = {
    26: [
        (233, 3.689233e15, 5.039e-23),
        (234, 3.690184e15, 5.514e-23),
        (235, 3.690184e15, 5.514e-23),
        (236, 3.710614e15, 5.514e-23),
        (237, 3.710614e15, 1.258e-22),
        (238, 3.726936e15, 9.16e-23),
    ],
    34: [
        (237, 3.649016e15, 1.091e-22),
        (238, 3.649888e15, 1.177e-22),
        (239, 3.649888e15, 1.177e-22),
        (240, 3.670398e15, 1.177e-22),
        (241, 3.670398e15, 2.25e-22),
        (242, 3.686716e15, 1.435e-22),
    ],
    42: [
        (236, 3.624766e15, 2.589e-22),
        (237, 3.625638e15, 2.725e-22),
        (238, 3.625638e15, 2.725e-22),
        (239, 3.646147e15, 2.725e-22),
        (240, 3.646147e15, 3.614e-22),
        (241, 3.662466e15, 1.954e-22),
    ],
    49: [
        (240, 3.609027e15, 8.705e-22),
        (241, 3.609899e15, 8.585e-22),
        (242, 3.609899e15, 8.585e-22),
        (243, 3.646727e15, 8.585e-22),
        (244, 3.646727e15, 2.464e-22),
        (245, 3.646727e15, 2.464e-22),
        (246, 3.664453e15, 1.278e-22),
    ],
}
GROUP_WIDTH = {26: 2.043e13, 34: 2.051e13, 42: 2.0509e13, 49: 3.6828e13}

REFERENCE = {18: 1.794849e14, 26: 1.054541e14, 34: 6.523626e13, 42: 4.098602e13, 49: 2.524639e13}
REFERENCE_BELOW = (2.8501e13, 2.8773e13)
FIRST_DISTANCES = {18: [0.0, 1.9718e13, 4.1832e13, 6.4485e13], 26: [0.0, 1.3224e13, 2.6167e13, 4.1832e13, 5.7044e13, 7.1819e13]}
# 34 runs through the set from the second distance to 5.7044e13 and skips
# 6.4485e13; 42 and 49 run without a gap from the third and the fourth.
# entry -> (previous entry, coinciding columns, columns before the tail)
SHARED_WITH = {26: (18, 130, 255), 34: (26, 155, 260), 42: (34, 160, 260), 49: (42, 164, 265)}
# Against the 5Do table of the same n: 87 (4f) to 111 (8f) coinciding.
QUINTET_D_COINCIDENT = {18: 87, 49: 111}
# Against the 3F table of the same n: begins 2.33e9 to 7.7e9 higher (at most
# 0.0064 %), column 0 at 1.5 % to 5.8 % of the 3F one, maximum within 7e9.
TRIPLET_START = (2.33e9, 7.7e9)
TRIPLET_FIRST_SIGMA = (0.015, 0.058)
# No column of these tables occurs in another entry.

# Entry 49 in detail: columns at least three times above both neighbours.
ENTRY_49_PEAKS = [51, 67, 88, 111, 123, 134, 147, 158, 189, 223]
# 8 values below 1e14, 25 from 1e14 to below 1e15, 233 from 1e15; 263 distinct.
ENTRY_49_DECADES = (8, 25, 233)
ENTRY_49_DISTINCT = 263
# Spacing of row 0: (first column, last column, description).
ENTRY_49_SPACING = [
    (0, 10, "a first step of 6.449e12, then nine steps shrinking by about 1.5 % per column, from 7.89e12 to 7.026e12"),
    (10, 44, "widening steps, ratios between 1.0747 and 1.1189"),
    (44, 58, "steps narrowing from 1.468e14 to eight nearly even steps from 6.438e12 to 5.853e12 (columns 47 to 55), then widening again to 1.773e14"),
    (58, 240, "182 steps in runs of nearly even steps shrinking towards the top, from about 2.0e12 (columns 62 to 67) to about 8.3e10 (columns 229 to 238; smallest step 8.2e10); the longest run has 25 steps of about 1.3e11 (columns 176 to 201); between runs the step is often two or three times that of the run"),
    (245, 265, "ten nearly even steps shrinking from 1.773e13 to 1.496e13, then ten wider steps up to 1.420e14"),
]
# Entry 49's columns 58 to 240 as stated: the named runs (first column, last
# column, step of about), the longest run, the smallest step of the row.
STEP_RUNS = {49: {"stretch": [58, 240], "named": [[62, 67, 2.0e12], [176, 201, 1.3e11], [229, 238, 8.3e10]],
                  "longest": [176, 201], "smallest": 8.2e10}}
# Course of row 1 of entry 49: strictly falling over columns 0-45 and 245-265;
# the maximum reached by 29 strictly rising steps from column 160 and left by
# 16 strictly falling steps to column 205; columns 68 and 89 stand at least ten
# times below both neighbours; the step at 3.646727e15 is a factor of about
# 3.48.
ENTRY_49_RISE = (160, 189)
ENTRY_49_FALL = (189, 205)
ENTRY_49_DEEP = [68, 89]
# 33 frequencies of entry 49 also stand in entry 50; no other table shares more
# than three with it.
ENTRY_49_COMMON_50 = 33
