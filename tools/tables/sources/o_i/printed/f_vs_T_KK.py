"""O I effective collision strengths: the temperature grid, the terms and
pairs that carry tables, the zero tables, the extremes, the shape counts,
the printed rows and the docstring.
"""

K = 51
GRID = [1000.0, 3000.0, 5000.0, 8000.0, 12000.0, 20000.0, 50000.0, 100000.0]

# The 18 terms that carry tables; every pair (i, j), i < j, of them holds one.
TERMS_WITH_TABLES = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19]
TABLES = 153
# Tables per row i, as printed: (rows, columns j, tables per row).
TABLES_BY_ROW = [
    ("0", "1 to 13, 16 to 19", "17"),
    ("1", "2 to 13, 16 to 19", "16"),
    ("2", "3 to 13, 16 to 19", "15"),
    ("i from 3 to 12", "i + 1 to 13, 16 to 19", "17 - i"),
    ("13", "16 to 19", "4"),
    ("16", "17 to 19", "3"),
    ("17", "18, 19", "2"),
    ("18", "19", "1"),
]

# Tables holding 0.0 in all eight columns of row 1.
ZERO_TABLES = [
    (1, 3),
    (1, 5),
    (1, 7),
    (1, 9),
    (1, 11),
    (1, 16),
    (1, 18),
    (2, 3),
    (2, 4),
    (2, 5),
    (2, 7),
    (2, 8),
    (2, 9),
    (2, 11),
    (2, 16),
    (2, 18),
]

LARGEST = ((16, 18), 3000.0, 164.7)
SMALLEST_NONZERO = ((2, 13), 1000.0, 4.219e-05)
DIGITS = 4
# Of the 137 tables with non-zero values: rising at every step, falling over
# the whole grid, changing direction.
RISING = 40
FALLING = 10
TURNING = 87
# [8][13] repeats 1.559 at 8000 and 12000 K (it is one of the falling tables).
REPEAT = ((8, 13), (8000.0, 12000.0), 1.559)

# Printed rows (row 1 at the eight temperatures of the grid).
ROWS = {
    (0, 1): [0.001387, 0.0331, 0.0957, 0.1979, 0.327, 0.542, 0.9955, 1.308],
    (0, 2): [0.01973, 0.02573, 0.037, 0.05374, 0.07158, 0.0974, 0.1446, 0.18],
    (0, 3): [0.03773, 0.1189, 0.1552, 0.1818, 0.1987, 0.218, 0.2566, 0.2619],
    (1, 3): [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
    (2, 13): [4.219e-05, 0.001117, 0.003231, 0.005175, 0.006202, 0.007188, 0.009233, 0.009117],
    (3, 5): [2.191, 8.845, 14.69, 20.53, 24.98, 28.94, 31.7, 30.21],
    (7, 8): [3.469, 3.249, 2.958, 2.597, 2.25, 1.807, 1.115, 0.7168],
    (9, 11): [29.31, 57.36, 65.65, 68.27, 66.71, 61.0, 45.68, 33.79],
    (16, 18): [154.0, 164.7, 160.6, 153.4, 145.2, 132.9, 107.9, 89.18],
    (17, 19): [104.9, 114.6, 110.8, 104.4, 97.62, 88.39, 70.48, 57.22],
    (18, 19): [5.49, 10.93, 13.85, 15.96, 16.8, 16.18, 11.79, 7.952],
}

# Entries that the edge cases name as empty, besides the lower triangle, the
# diagonal and the rows and columns 14, 15 and 20 to 50.
EMPTY_NAMED = [(1, 0), (13, 14), (14, 15), (15, 16), (14, 19), (19, 20)]
FILLED_NAMED = [(13, 16)]

DOC = "O I effective collision strengths by Quintaro2007, Qadrel+2013 (transformed\nfrom collision rate coefficients).\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n"
