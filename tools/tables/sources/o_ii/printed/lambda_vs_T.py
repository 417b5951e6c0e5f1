"""O II cooling efficiency: the printed columns of row 1, the stated
stretches of its course and the head of the docstring.

Row 0 is the shared 189-point temperature grid; the docstring continues with
the fixed body of every ion's cooling-efficiency docstring.
"""

COLUMNS = 189
DIGITS = 3
# column: (T in K, Lambda in erg s-1 cm3)
SAMPLES = {
    0: (1.00e4, 3.88e-21),
    1: (1.05e4, 4.56e-21),
    2: (1.10e4, 5.31e-21),
    3: (1.16e4, 6.16e-21),
    10: (1.63e4, 1.43e-20),
    20: (2.69e4, 3.21e-20),
    30: (4.48e4, 6.29e-20),
    40: (7.46e4, 1.41e-19),
    46: (1.02e5, 2.39e-19),
    60: (2.08e5, 6.93e-19),
    70: (3.47e5, 1.19e-18),
    80: (5.80e5, 1.74e-18),
    91: (1.02e6, 2.30e-18),
    100: (1.62e6, 2.65e-18),
    110: (2.70e6, 2.87e-18),
    115: (3.49e6, 2.92e-18),
    121: (4.75e6, 2.92e-18),
    122: (5.00e6, 2.91e-18),
    123: (5.01e6, 2.91e-18),
    132: (7.59e6, 2.82e-18),
    138: (1.00e7, 2.73e-18),
    148: (1.58e7, 2.53e-18),
    153: (2.00e7, 2.42e-18),
    160: (2.75e7, 2.26e-18),
    170: (4.37e7, 2.03e-18),
    180: (6.92e7, 1.81e-18),
    187: (9.55e7, 1.67e-18),
    188: (1.00e8, 1.65e-18),
}

# Strictly rising from column 0 to column 112 (2.99e6 K).
RISE_TO = 112
# The maximum, held on columns 115 to 121 and nowhere else.
MAXIMUM = (115, 121, 2.92e-18)
# 2.91e-18 on columns 122 to 124, then strictly falling to column 188.
SHOULDER = (122, 124, 2.91e-18)
FALL_FROM = 124

DOC_HEAD = "O II cooling efficiency by Tolvey+2011"
