"""C I photoionization cross sections of entries 39 to 86: printed values
that tables/printed/c_i_sigma_vs_nu_K.py does not hold, as printed.

Keys are the entries of one distinct table.
"""

# The low-frequency end: the number of rungs of the shared ladder taken from
# the first on (each counted upward from the lowest column), then the
# columns above them as distances above the lowest frequency (s-1).
LOW_END = {
    (39, 40, 41): (6, [2.13302e14, 2.79369e14, 4.10912e14]),
    (42,): (8, [2.58069e14, 3.19955e14, 4.43582e14]),
    (48,): (9, []),
    (49,): (9, []),
    (52, 53, 54): (9, []),
    (55, 56, 57): (10, []),
    (58,): (10, []),
    (60,): (10, []),
    (62,): (10, []),
    (76, 78, 81): (12, []),
    (77, 79, 82): (12, []),
    (80, 83, 84): (12, []),
    (85,): (12, []),
}

# Entry 42: the cross sections beside its one-column dip (columns 1054, 1056).
DIP_BESIDE_42 = (2.85e-19, 6.1e-19)

# Entries 40 to 42: distance of the last run column, of the next column and
# of the start of the fine mesh above the lowest frequency (s-1).
RUN_END_ABOVE_40_42 = 5.51212e15
NEXT_ABOVE_40_42 = {(39, 40, 41): 5.35258e15, (42,): 5.19303e15}

# Entries 48 to 54: the smallest ratio of neighbouring frequencies below the
# head lies between these.
SMALLEST_RATIO_48_54 = (1.0000081, 1.0000084)

# Entries 43 to 47: the product of cross section and frequency cubed varies
# over the head by less than this.
HEAD_SIGMA_NU3_SPREAD_43_47 = 0.008
