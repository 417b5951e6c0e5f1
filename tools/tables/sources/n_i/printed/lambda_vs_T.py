"""The cooling efficiencies of N I and N II as printed: the temperature grid
(row 0, the same in both ions), the telling columns of row 1 and the stretches
over which each row 1 never falls, stays level or never rises.
"""

# Row 0, columns 0 to 122, in K.
GRID_0_122 = [
    # columns 0 to 45
    1.00e4, 1.05e4, 1.10e4, 1.16e4, 1.22e4, 1.28e4, 1.34e4, 1.41e4, 1.48e4, 1.55e4, 1.63e4, 1.71e4,
    1.80e4, 1.89e4, 1.99e4, 2.09e4, 2.20e4, 2.31e4, 2.43e4, 2.56e4, 2.69e4, 2.83e4, 2.98e4, 3.14e4,
    3.30e4, 3.47e4, 3.65e4, 3.84e4, 4.04e4, 4.26e4, 4.48e4, 4.71e4, 4.96e4, 5.22e4, 5.49e4, 5.78e4,
    6.08e4, 6.40e4, 6.74e4, 7.09e4, 7.46e4, 7.86e4, 8.27e4, 8.70e4, 9.16e4, 9.64e4,
    # columns 46 to 90
    1.02e5, 1.07e5, 1.12e5, 1.18e5, 1.24e5, 1.31e5, 1.38e5, 1.45e5, 1.53e5, 1.61e5, 1.69e5, 1.78e5,
    1.88e5, 1.98e5, 2.08e5, 2.19e5, 2.30e5, 2.42e5, 2.55e5, 2.69e5, 2.83e5, 2.98e5, 3.13e5, 3.30e5,
    3.47e5, 3.66e5, 3.85e5, 4.05e5, 4.26e5, 4.49e5, 4.72e5, 4.97e5, 5.23e5, 5.51e5, 5.80e5, 6.10e5,
    6.43e5, 6.76e5, 7.12e5, 7.49e5, 7.89e5, 8.30e5, 8.74e5, 9.20e5, 9.69e5,
    # columns 91 to 122
    1.02e6, 1.07e6, 1.13e6, 1.19e6, 1.25e6, 1.32e6, 1.39e6, 1.46e6, 1.54e6, 1.62e6, 1.70e6, 1.79e6,
    1.89e6, 1.99e6, 2.09e6, 2.20e6, 2.32e6, 2.44e6, 2.57e6, 2.70e6, 2.84e6, 2.99e6, 3.15e6, 3.32e6,
    3.49e6, 3.68e6, 3.87e6, 4.07e6, 4.29e6, 4.51e6, 4.75e6, 5.00e6,
]

# Columns 123 to 188: 10 ** (GRID_TAIL_EXPONENT0 + GRID_TAIL_STEP * (c - 123))
# rounded to GRID_DIGITS significant digits. The printed ends of that run:
GRID_TAIL_FIRST_COLUMN = 123
GRID_TAIL_EXPONENT0 = 6.7
GRID_TAIL_STEP = 0.02
GRID_TAIL_PRINTED = {123: 5.01e6, 124: 5.25e6, 125: 5.50e6, 126: 5.75e6, 127: 6.03e6,
                     186: 9.12e7, 187: 9.55e7, 188: 1.00e8}
GRID_COLUMNS = 189
GRID_DIGITS = 3
# 1.00e7 stands at column 138; the grid holds both 5.00e6 (column 122) and
# 5.01e6 (column 123).
GRID_PRINTED_POINTS = {0: 1.00e4, 122: 5.00e6, 123: 5.01e6, 138: 1.00e7, 188: 1.00e8}

# Row 1 (erg s-1 cm3) at the telling columns: column -> (T in K, N I, N II).
TELLING = {
    0: (1.00e4, 2.88e-21, 9.82e-21),
    1: (1.05e4, 3.36e-21, 1.06e-20),
    2: (1.10e4, 3.91e-21, 1.14e-20),
    40: (7.46e4, 2.85e-19, 3.26e-19),
    80: (5.80e5, 2.05e-18, 2.39e-18),
    105: (2.09e6, 3.32e-18, 3.09e-18),
    121: (4.75e6, 3.63e-18, 2.96e-18),
    122: (5.00e6, 3.63e-18, 2.94e-18),
    123: (5.01e6, 3.63e-18, 2.94e-18),
    163: (3.16e7, 3.32e-18, 1.96e-18),
    186: (9.12e7, 3.47e-18, 1.43e-18),
    187: (9.55e7, 3.49e-18, 1.41e-18),
    188: (1.00e8, 3.51e-18, 1.39e-18),
}
DIGITS = 3

# Courses of row 1, as (first column, last column, order); "plateau" columns
# hold the printed value.
N_I_COURSE = [
    (0, 121, "ascending"),      # never falling, from 2.88e-21
    (121, 129, "constant"),     # 3.63e-18 at 4.75e6 to 6.61e6 K
    (129, 163, "descending"),   # never rising
    (163, 172, "constant"),     # 3.32e-18 at 3.16e7 to 4.79e7 K
    (172, 188, "ascending"),    # never falling, to 3.51e-18 at 1.00e8 K
]
N_I_PLATEAUS = {(121, 129): 3.63e-18, (163, 172): 3.32e-18}
N_II_COURSE = [
    (0, 105, "ascending"),      # never falling, from 9.82e-21
    (105, 111, "constant"),     # 3.09e-18 at 2.09e6 to 2.84e6 K
    (111, 188, "descending"),   # never rising, to 1.39e-18 at 1.00e8 K
]
N_II_PLATEAUS = {(105, 111): 3.09e-18}
