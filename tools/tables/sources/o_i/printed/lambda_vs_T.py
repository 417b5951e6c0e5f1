"""O I cooling efficiency: the printed columns of row 1, the stated
stretches of its course and the head of the docstring.

Row 0 is the shared 189-point temperature grid; the docstring continues with
the fixed body of every ion's cooling-efficiency docstring.
"""

COLUMNS = 189
DIGITS = 3
# column: (T in K, Lambda in erg s-1 cm3)
SAMPLES = {
    0: (1.00e4, 1.12e-21),
    1: (1.05e4, 1.27e-21),
    2: (1.10e4, 1.44e-21),
    3: (1.16e4, 1.63e-21),
    10: (1.63e4, 3.47e-21),
    20: (2.69e4, 8.73e-21),
    30: (4.48e4, 2.92e-20),
    40: (7.46e4, 1.06e-19),
    46: (1.02e5, 2.01e-19),
    60: (2.08e5, 6.02e-19),
    70: (3.47e5, 1.03e-18),
    80: (5.80e5, 1.53e-18),
    91: (1.02e6, 2.09e-18),
    100: (1.62e6, 2.51e-18),
    110: (2.70e6, 2.86e-18),
    115: (3.49e6, 2.98e-18),
    121: (4.75e6, 3.07e-18),
    122: (5.00e6, 3.08e-18),
    123: (5.01e6, 3.08e-18),
    132: (7.59e6, 3.13e-18),
    138: (1.00e7, 3.13e-18),
    148: (1.58e7, 3.11e-18),
    153: (2.00e7, 3.12e-18),
    160: (2.75e7, 3.15e-18),
    170: (4.37e7, 3.27e-18),
    180: (6.92e7, 3.50e-18),
    187: (9.55e7, 3.74e-18),
    188: (1.00e8, 3.79e-18),
}

# Strictly rising from column 0 to column 122 (3.08e-18 at 5.00e6 K).
RISE_TO = 122
# Between 3.08e-18 and 3.14e-18 from column 122 to about 2.5e7 K.
FLAT_RANGE = (3.08e-18, 3.14e-18)
# Columns holding one value: (first, last, value).
PLATEAUS = [(132, 138, 3.13e-18), (148, 149, 3.11e-18)]
# The only falls (column to column), each by 0.01e-18.
FALLS = [(138, 139), (147, 148)]
FALL_STEP = 0.01e-18
# Strictly rising from column 159 (2.63e7 K) to its maximum at the last column.
RISE_FROM = 159
MAXIMUM = (188, 3.79e-18)

DOC_HEAD = "O I cooling efficiency by Tolvey+2011"
