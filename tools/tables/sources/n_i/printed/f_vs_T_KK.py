"""The effective collision strengths of N I (f_vs_T_KK) as printed: the
temperature grid, which pairs hold a table and in which order they are
stored, the tables printed whole, the single values printed of others, and
the counts, ranges and courses stated for the tables.

The values are rate coefficients in all but name (they follow
exp(-(E_j - E_i)/(k T))); they are kept as printed, without rescaling.
"""

K = 59
# Row 0 of every table, in K: 5000 + 3000 c for c = 0 .. 14.
T_GRID = [5000.0, 8000.0, 11000.0, 14000.0, 17000.0, 20000.0, 23000.0, 26000.0, 29000.0, 32000.0,
          35000.0, 38000.0, 41000.0, 44000.0, 47000.0]
# Every pair i < j among terms 0 .. FILLED_TERMS - 1 holds a table (276),
# stored in ascending i, then j; everything else is an empty (2, 0) table.
FILLED_TERMS = 24
TABLES = 276
EMPTY_ENTRIES = 3205
# The store order is split after FIRST_PART_LAST: pairs (0, 1) .. (8, 21)
# (169 tables) first, then (8, 22) .. (22, 23) (107 tables).
FIRST_PART_LAST = (8, 21)
FIRST_PART_TABLES = 169
SECOND_PART_TABLES = 107
DIGITS = 4

# Row 1 printed whole, from 5000 K to 47000 K.
TABLES_PRINTED = {
    # first table
    (0, 1): [
        4.142e-11, 3.902e-10, 1.081e-09, 1.925e-09, 2.78e-09, 3.577e-09, 4.289e-09, 4.91e-09,
        5.447e-09, 5.906e-09, 6.298e-09, 6.631e-09, 6.914e-09, 7.152e-09, 7.353e-09,
    ],
    # smallest value
    (0, 17): [
        4.274e-24, 2.77e-19, 3.988e-17, 6.574e-16, 3.932e-15, 1.352e-14, 3.323e-14, 6.568e-14,
        1.118e-13, 1.71e-13, 2.418e-13, 3.221e-13, 4.096e-13, 5.022e-13, 5.979e-13,
    ],
    # maximum inside the grid
    (3, 5): [
        4.369e-08, 7.252e-08, 8.89e-08, 9.805e-08, 1.031e-07, 1.059e-07, 1.072e-07, 1.075e-07,
        1.073e-07, 1.066e-07, 1.057e-07, 1.045e-07, 1.032e-07, 1.019e-07, 1.005e-07,
    ],
    # maximum in two columns
    (4, 16): [
        1.636e-10, 9.346e-10, 1.924e-09, 2.781e-09, 3.428e-09, 3.882e-09, 4.184e-09, 4.373e-09,
        4.477e-09, 4.521e-09, 4.521e-09, 4.489e-09, 4.435e-09, 4.364e-09, 4.283e-09,
    ],
    # falls at every step
    (6, 7): [
        7.333e-08, 7.233e-08, 6.693e-08, 6.104e-08, 5.558e-08, 5.076e-08, 4.655e-08, 4.288e-08,
        3.967e-08, 3.684e-08, 3.435e-08, 3.213e-08, 3.016e-08, 2.838e-08, 2.678e-08,
    ],
    # largest value
    (8, 15): [
        8.37e-08, 2.345e-07, 3.887e-07, 5.336e-07, 6.674e-07, 7.89e-07, 8.982e-07, 9.954e-07,
        1.082e-06, 1.158e-06, 1.226e-06, 1.287e-06, 1.34e-06, 1.389e-06, 1.432e-06,
    ],
    # last table of the first store run
    (8, 21): [
        5.362e-10, 1.524e-09, 2.29e-09, 2.784e-09, 3.09e-09, 3.277e-09, 3.384e-09, 3.436e-09,
        3.448e-09, 3.433e-09, 3.396e-09, 3.345e-09, 3.284e-09, 3.215e-09, 3.142e-09,
    ],
    # first table of the later pairs
    (8, 22): [
        2.248e-10, 6.522e-10, 1.027e-9, 1.368e-9, 1.719e-9, 2.083e-9, 2.442e-9, 2.778e-9,
        3.078e-9, 3.338e-9, 3.555e-9, 3.733e-9, 3.874e-9, 3.984e-9, 4.065e-9,
    ],
    # smallest value of the later pairs
    (12, 22): [
        1.875e-11, 3.918e-11, 6.231e-11, 1.067e-10, 1.765e-10, 2.629e-10, 3.545e-10, 4.424e-10,
        5.217e-10, 5.9e-10, 6.468e-10, 6.928e-10, 7.289e-10, 7.563e-10, 7.763e-10,
    ],
    # largest value of the later pairs
    (14, 15): [
        1.798e-6, 2.134e-6, 2.422e-6, 2.688e-6, 2.939e-6, 3.17e-6, 3.378e-6, 3.561e-6,
        3.722e-6, 3.862e-6, 3.983e-6, 4.088e-6, 4.18e-6, 4.259e-6, 4.328e-6,
    ],
    # last table
    (22, 23): [
        3.273e-8, 2.259e-8, 1.705e-8, 1.373e-8, 1.162e-8, 1.02e-8, 9.184e-9, 8.423e-9,
        7.824e-9, 7.332e-9, 6.914e-9, 6.549e-9, 6.224e-9, 5.931e-9, 5.664e-9,
    ],
}

# Single values printed of other tables: (i, j) -> {column: value}.
VALUES_PRINTED = {
    (0, 22): {0: 2.146e-23, 14: 1.987e-11},
    (8, 23): {0: 3.853e-10, 6: 2.653e-9, 7: 2.669e-9, 8: 2.653e-9, 14: 2.304e-9},
    (9, 10): {0: 6.305e-8, 14: 1.595e-8},
    (21, 22): {11: 1.377e-8, 12: 1.396e-8, 13: 1.404e-8, 14: 1.404e-8},
}
# (8, 23) peaks at column 7 (26000 K), (9, 10) falls strictly.
PEAK_COLUMN = {(8, 23): 7}

# Ranges of row 1 over each store run: (smallest, its pair and column),
# (largest, its pair and column).
FIRST_PART_RANGE = ((4.274e-24, (0, 17), 0), (1.432e-06, (8, 15), 14))
SECOND_PART_RANGE = ((1.875e-11, (12, 22), 0), (4.328e-6, (14, 15), 14))

# Courses of row 1 over the first 169 tables.
FIRST_PART_COURSES = {
    "strictly_rising": 112,
    "strictly_falling": 2,        # (6, 7) and (8, 9)
    "one_maximum": 55,            # rise to a maximum inside the grid, then fall
}
FIRST_PART_STRICTLY_FALLING = [(6, 7), (8, 9)]
# One-maximum tables whose maximum stands in two neighbouring columns.
FIRST_PART_TWO_COLUMN_MAXIMUM = [(3, 17), (4, 16), (4, 19)]
# value * exp((E_j - E_i) / (k T)) changes across the grid by less than this
# factor in every one of the first 169 tables; the median of that change.
from tables.constants import K_B as BOLTZMANN_K  # noqa: E402
FIRST_PART_FLAT_FACTOR_BELOW = 8.0
FIRST_PART_FLAT_FACTOR_MEDIAN = 1.9
# The largest change of the value itself across the grid: (pair, factor).
FIRST_PART_LARGEST_CHANGE = ((0, 22), 9.3e11)

# Courses of row 1 over the later 107 tables.
SECOND_PART_COURSES = {
    "strictly_rising": 31,
    "strictly_falling": 14,
    "one_maximum": 49,            # 4 of them with the maximum in two neighbouring columns
    "one_minimum": 3,             # fall to one minimum, rise again
    "several_turns": 9,           # change direction more than once
    "first_repeated_then_falling": 1,
}
SECOND_PART_TWO_COLUMN_MAXIMA = 4
SECOND_PART_OTHER_COURSES = 13
# Decades of the 1605 values of the later tables: [lower, upper) -> count.
SECOND_PART_DECADES = [
    (0.0, 1e-10, 3),      # the first three of (12, 22)
    (1e-10, 1e-9, 103),
    (1e-9, 1e-8, 450),
    (1e-8, 1e-7, 617),
    (1e-7, 1e-6, 279),
    (1e-6, None, 153),
]
