"""Magnesium cooling efficiencies as printed: the telling columns of row 1
of Lambda_vs_T of Mg I, Mg II and Mg III (erg s-1 cm3), by grid column,
and each row's maximum with the columns that hold it."""

MG_I_LAMBDA = {
    0: 9.12e-21,
    1: 1.18e-20,
    57: 6.38e-18,
    67: 8.26e-18,
    68: 8.43e-18,
    122: 1.76e-17,
    123: 1.76e-17,
    138: 2.18e-17,
    143: 2.35e-17,
    148: 2.55e-17,
    149: 2.59e-17,
    186: 4.87e-17,
    187: 4.96e-17,
    188: 5.05e-17,
}

MG_II_LAMBDA = {
    0: 3.11e-20,
    1: 3.87e-20,
    57: 1.41e-18,
    67: 1.41e-18,
    68: 1.4e-18,
    122: 1.12e-18,
    123: 1.12e-18,
    138: 1.05e-18,
    143: 1.03e-18,
    148: 9.99e-19,
    149: 9.93e-19,
    186: 6.3e-19,
    187: 6.18e-19,
    188: 6.05e-19,
}

MG_III_LAMBDA = {
    0: 1.99e-24,
    1: 2.02e-24,
    57: 2.59e-20,
    67: 1.45e-19,
    68: 1.66e-19,
    122: 2.5e-18,
    123: 2.51e-18,
    138: 2.81e-18,
    143: 2.85e-18,
    148: 2.85e-18,
    149: 2.84e-18,
    186: 2.14e-18,
    187: 2.12e-18,
    188: 2.09e-18,
}

# Maximum of each row and the first and last column that hold it.
MG_I_MAX = (5.05e-17, 188, 188)
MG_II_MAX = (1.41e-18, 57, 67)
MG_III_MAX = (2.85e-18, 143, 148)

# Neighbouring columns (c, c + 1) with equal values, as stated.
MG_I_EQUAL_PAIRS = [(122, 123)]
MG_II_EQUAL_PAIRS_OUTSIDE_FALL = [(53, 54), (55, 56)] + [(c, c + 1) for c in range(57, 67)]
MG_II_EQUAL_PAIRS_IN_FALL = 40  # among columns 68 to 147
MG_III_EQUAL_PAIRS = [(141, 142)] + [(c, c + 1) for c in range(143, 148)] + [(149, 150)]
