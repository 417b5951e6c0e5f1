"""C I photoionization cross sections of entries 39 to 86: printed values
that tables/sources/c_i/printed/sigma_vs_nu_K.py does not hold, as printed.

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

# Entry 42: the cross sections beside its one-column dip (columns 1054, 1056),
# and the frequency of the dip ("column 1055 holds 1.81e-21 at 1.4884e15").
DIP_BESIDE_42 = (2.85e-19, 6.1e-19)
DIP_FREQUENCY_42 = 1.4884e15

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

# Entries 43 to 47: from the start of the fine mesh down to about this
# frequency (s-1) about this share of the steps exceed 0.1 per cent ("about
# three steps in four are below 0.1 per cent").
COARSE_SHARE_43_47 = (1e15, 0.25)
COARSE_STEP_43_47 = 0.001

# Cross sections above this (cm2) occur only in these frequency bands (s-1),
# at most so many columns in each (entries 63 to 71, and 72 to 75 apart from
# the single column of entry 75 that TABLES_40_89 names).
ABOVE_1E16 = 1e-16
BANDS_ABOVE_1E16 = {
    (63, 71): ([(3.36e15, 3.41e15), (2.94e15, 2.97e15), (2.26e15, 2.30e15)], 12),
    (72, 75): ([(3.36e15, 3.40e15), (2.94e15, 2.97e15), (2.26e15, 2.30e15)], 18),
}

# Entries 39 and 40: no other value of their table reaches this (cm2).
SECOND_BELOW_39_40 = 1e-15

# Entries 48, 49 and 52 to 54: no other table of the list begins or ends with
# the same frequency as one of these tables (the first entry of each).
UNIQUE_ENDS = (48, 49, 52)

# The run's grid: each column against the first column's frequency times
# e^(-0.02 c), by group of entries (relative, or in units of the sixth digit),
# and every ratio of neighbours within this of e^0.02.
HEAD_GRID_RELATIVE = {(43, 47): 6e-6, (48, 54): 6e-6, (55, 62): 1e-5, (63, 71): 1e-5, (72, 75): 7e-6,
                      (76, 84): 6e-6}
HEAD_GRID_UNITS = {(85, 89): 2.5}
HEAD_RATIO_TOLERANCE = 1e-5

# Entries 39 and 40: the last steps each exceed this ratio.
WIDE_STEP_27_40 = 1.01
