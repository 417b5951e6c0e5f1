"""Fe II (singly ionised iron) as our sources print it: the 89 term names in
table order, the energies, principal quantum numbers and weights they give,
the ionization energy, the cooling efficiency at its printed columns, the
printed oscillator strengths and the rules of that table, the texts of the
submodule and its getters, and the order of the registration.

Docstrings hold "{nist}" and "{tolvey}" where the web addresses of NIST's
Atomic Spectra Database and of the Tolvey+2011 cooling tables stand.
"""

K = 89
# Term names in table order.
MEMBERS = [
    'LS_Ar_3d6_5D_4s_a6D', 'LS_Ar_3d7_a4F', 'LS_Ar_3d6_5D_4s_a4D',
    'LS_Ar_3d7_a4P', 'LS_Ar_3d7_a2G', 'LS_Ar_3d7_a2P',
    'LS_Ar_3d7_a2H', 'LS_Ar_3d7_a2D2', 'LS_Ar_3d6_3P2_4s_b4P',
    'LS_Ar_3d6_3H_4s_a4H', 'LS_Ar_3d6_3F2_4s_b4F', 'LS_Ar_3d5_4s2_a6S',
    'LS_Ar_3d6_3G_4s_a4G', 'LS_Ar_3d6_3P2_4s_b2P', 'LS_Ar_3d6_3H_4s_b2H',
    'LS_Ar_3d6_3F2_4s_a2F', 'LS_Ar_3d6_3G_4s_b2G', 'LS_Ar_3d6_3D_4s_b4D',
    'LS_Ar_3d7_b2F', 'LS_Ar_3d6_1I_4s_a2I', 'LS_Ar_3d6_1G2_4s_c2G',
    'LS_Ar_3d6_3D_4s_b2D', 'LS_Ar_3d6_1S2_4s_a2S', 'LS_Ar_3d6_1D2_4s_c2D',
    'LS_Ar_3d6_5D_4p_z6Do', 'LS_Ar_3d6_5D_4p_z6Fo', 'LS_Ar_3d6_5D_4p_z6Po',
    'LS_Ar_3d6_5D_4p_z4Fo', 'LS_Ar_3d6_5D_4p_z4Do', 'LS_Ar_3d6_1F_4s_c2F',
    'LS_Ar_3d6_5D_4p_z4Po', 'LS_Ar_3d7_d2D1', 'LS_Ar_3d6_3P1_4s_c4P',
    'LS_Ar_3d6_3F1_4s_c4F', 'LS_Ar_3d5_6S_4s_4p_3Po_z8Po', 'LS_Ar_3d5_4s2_b4G',
    'LS_Ar_3d6_3P1_4s_c2P', 'LS_Ar_3d6_3F1_4s_d2F', 'LS_Ar_3d5_4s2_d4P',
    'LS_Ar_3d6_1G1_4s_d2G', 'LS_Ar_3d6_3P2_4p_z4So', 'LS_Ar_3d5_4s2_c4D',
    'LS_Ar_3d6_3P2_4p_y4Po', 'LS_Ar_3d6_3H_4p_z4Go', 'LS_Ar_3d6_3H_4p_z4Ho',
    'LS_Ar_3d6_3H_4p_z4Io', 'LS_Ar_3d6_3P2_4p_z2Do', 'LS_Ar_3d5_6S_4s_4p_3Po_y6Po',
    'LS_Ar_3d6_3F2_4p_y4Fo', 'LS_Ar_3d6_3H_4p_z2Go', 'LS_Ar_3d6_3P2_4p_y4Do',
    'LS_Ar_3d6_3H_4p_z2Io', 'LS_Ar_3d6_3F2_4p_x4Do', 'LS_Ar_3d6_3F2_4p_y4Go',
    'LS_Ar_3d6_3F2_4p_z2Fo', 'LS_Ar_3d6_3P2_4p_z2Po', 'LS_Ar_3d6_3F2_4p_y2Go',
    'LS_Ar_3d6_3H_4p_z2Ho', 'LS_Ar_3d6_3G_4p_x4Go', 'LS_Ar_3d6_3P2_4p_z2So',
    'LS_Ar_3d6_3G_4p_x4Fo', 'LS_Ar_3d6_3G_4p_y4Ho', 'LS_Ar_3d6_3F2_4p_y2Do',
    'LS_Ar_3d6_3G_4p_y2Ho', 'LS_Ar_3d5_6S_4s_4p_3Po_x4Po', 'LS_Ar_3d6_3G_4p_y2Fo',
    'LS_Ar_3d6_3G_4p_x2Go', 'LS_Ar_3d6_1I_4p_z2Ko', 'LS_Ar_3d6_3D_4p_w4Po',
    'LS_Ar_3d6_1G2_4p_x2Ho', 'LS_Ar_3d6_3D_4p_w4Fo', 'LS_Ar_3d6_3D_4p_w4Do',
    'LS_Ar_3d6_1G2_4p_x2Fo', 'LS_Ar_3d6_1G2_4p_w2Go', 'LS_Ar_3d6_3D_4p_y2Po',
    'LS_Ar_3d5_4s2_4F', 'LS_Ar_3d6_1I_4p_w2Ho', 'LS_Ar_3d6_1I_4p_y2Io',
    'LS_Ar_3d6_3D_4p_x2Do', 'LS_Ar_3d6_3D_4p_w2Fo', 'LS_Ar_3d6_1S2_4p_x2Po',
    'LS_Ar_3d5_4s2_2H', 'LS_Ar_3d6_1D2_4p_v2Fo', 'LS_Ar_3d6_5D_5s_e6D',
    'LS_Ar_3d6_3G_5s_e2G', 'LS_Ar_3d6_1D2_4p_w2Do', 'LS_Ar_3d6_1D2_4p_w2Po',
    'LS_Ar_3d5_6S_4s_4p_1Po_x6Po', 'LS_Ar_3d6_5D_5s_e4D',
]
# Terms whose names end in "o" (odd).
ODD = [24, 25, 26, 27, 28, 30, 34, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 76, 77, 78, 79, 80, 82, 85, 86, 87]
# Energies in eV printed with their terms (full double precision).
E_K = {
    0: 0.0,
    1: 0.24799283037098357,
    11: 2.8394013646328498,
    23: 4.682631637263896,
    24: 4.747789494955757,
    42: 7.488847990953922,
    43: 7.488969993150158,
    88: 9.843762091664924,
    27: 5.492224563779366,
    28: 5.495885870366731,
    58: 8.10324029845996,
    60: 8.170003622340928,
    61: 8.195010350468303,
    68: 8.879240437200444,
    70: 8.925853547497743,
    71: 8.94895662779708,
}
# Energies (eV, six decimals) and weights printed beside the collision
# strengths: term -> (energy, weight).
E_K_SIX_DECIMALS = {
    4: (1.941779, 18),
    5: (2.246559, 6),
    6: (2.496497, 22),
    7: (2.531395, 10),
    8: (2.604239, 12),
    9: (2.608961, 44),
    10: (2.776175, 28),
    11: (2.839401, 6),
    12: (3.142304, 36),
    13: (3.192958, 6),
    14: (3.203367, 22),
    15: (3.351234, 14),
    16: (3.736791, 18),
    17: (3.843896, 20),
    24: (4.747789, 30),
    25: (5.176846, 42),
    26: (5.287841, 18),
    27: (5.492225, 28),
    28: (5.495886, 20),
}
E_K_LAST = 9.843762091664924
# The closest pair of neighbours: terms 42 and 43.
CLOSEST_PAIR = (42, 43)
CLOSEST_GAP = 0.000122

# Principal quantum numbers: 3 for the 3d7 terms, 5 for terms 83 and 88,
# 4 for every other term (84 included).
N_K_3 = [1, 3, 4, 5, 6, 7, 18, 31]
N_K_5 = [83, 88]
N_K_OTHER = 4

# Statistical weights: (2S+1)(2L+1) of the term each name ends with (the
# letter in front of the multiplicity, a seniority digit behind the L letter
# and a final "o" play no part); printed values:
G_K = {0: 30, 1: 28, 45: 52, 22: 2, 59: 2, 88: 20}
G_K_LARGEST = 52
G_K_SMALLEST = 2

I = 16.1350762267808
STATE = 1.0

# column: (temperature in K, cooling efficiency in erg s-1 cm3); the largest
# value stands at columns 64-68 (255000 to 313000 K).
LAMBDA_COLUMNS = {
    0: (10000.0, 1.22e-19),
    20: (26900.0, 9.34e-19),
    64: (255000.0, 4.72e-18),
    65: (269000.0, 4.72e-18),
    66: (283000.0, 4.72e-18),
    67: (298000.0, 4.72e-18),
    68: (313000.0, 4.72e-18),
    122: (5.00e6, 3.5e-18),
    138: (1e7, 3.05e-18),
    188: (1e8, 1.33e-18),
}
LAMBDA_MIN = 1.22e-19
LAMBDA_MAX = 4.72e-18
# Row 1 never falls over columns 0-64 and never rises over 64-188.
LAMBDA_SHAPE = [(0, 64, "ascending"), (64, 188, "descending")]

# Printed oscillator strengths: (lower, upper): value.
F_KK_TELLING = {
    (0, 30): 0.0001915,
    (0, 46): 0.0001445,
    (0, 47): 0.0635,
    (0, 48): 0.0001164,
    (0, 87): 0.0198,
    (1, 25): 0.0006742,
    (2, 24): 0.000597,
    (6, 70): 0.0001011,  # smallest
    (11, 26): 0.02187,
    (11, 87): 1.885,  # largest
    (83, 87): 0.0006261,
}
F_KK_NONZERO = 645
# Entries from an even lower term to an odd upper one, and the reverse.
F_KK_EVEN_TO_ODD = 595
F_KK_ODD_TO_EVEN = 50
F_KK_EMPTY_COLUMNS_FROM_24 = [29, 31, 32, 33, 34, 36, 37, 39]
F_KK_COLUMNS = (24, 88)
F_KK_ROWS_WITH_ENTRIES = 63
F_KK_EMPTY_ROWS = [34, 40, 44, 45, 51, 53, 55, 59, 61, 65, 67, 70, 72, 74, 75, 77, 78, 79, 80, 81, 82,
                   84, 85, 86, 87, 88]
F_KK_LAST_ROW = 83
F_KK_VALUE_RANGE = (0.0001011, 1.885)
F_KK_ABOVE_0_5 = 1
F_KK_MEDIAN = 0.001502
# Row 7 holds the most entries, column 71 the most.
F_KK_BUSIEST_ROW = (7, 30)
F_KK_BUSIEST_COLUMN = (71, 26)
# Row 0 holds exactly these columns.
F_KK_ROW_0 = [30, 46, 47, 48, 87]
# Zero by the printed rules.
F_KK_ZERO = [(0, 24), (87, 11)]

# Texts.
MODULE_DOC = ("Fe II data by Eldravik+2011, Melvoric+1998, Mirelli+1995, IRON project, NIST\n({nist}), "
              "Tolvey+2011\n({tolvey}).\n")
LAMBDA_DOC = ("Fe II cooling efficiency by Tolvey+2011({tolvey}).\n\n- Axis 0: Bivariate data (row).\n"
              "  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n"
              "- Axis 1: Bivariate pair index (column).\n")
F_VS_T_DOC = ("Fe II effective collision strengths by Eldravik+2011, IRON project,\n"
              "Melvoric+1998, Mirelli+1995.\n\n- Axis 0: Initial term (i-index).\n"
              "- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n"
              "  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
              "- Axis 3: Bivariate pair index (column).\n")
E_K_DOC = "Fe II energies by Eldravik+2011.\n\n- Axis 0: Term.\n  - Energy in eV.\n"
F_KK_DOC = ("Fe II oscillator strengths by Eldravik+2011.\n\n- Axis 0: Initial term (i-index).\n"
            "- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n")
SIGMA_DOC = ("Fe II photoionization cross sections.\n\n- Axis 0: Initial term (i-index).\n"
             "- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
             "- Axis 2: Bivariate pair index (column).\n")
N_K_DOC = ("Fe II principal quantum numbers by Eldravik+2011.\n\n- Axis 0: Term.\n"
           "  - Principal quantum number in 1.\n")
G_K_DOC = "Fe II statistical weights by Eldravik+2011.\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n"

# Definitions of the submodule in order; STRUCTURE (not exported) comes last.
# sigma_vs_nu_K returns a list of one empty (2, 0) table.
REGISTRATION = ["__doc__", "Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK",
                "sigma_vs_nu_K", "n_K", "g_K", "STRUCTURE"]
SIGMA_SHAPE = [[2, 0]]
