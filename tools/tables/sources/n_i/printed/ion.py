"""N I (neutral nitrogen) as printed by its sources: the 59 terms (member
name, energy in eV, statistical weight, principal quantum number), the five
constants, the submodule docstring and the getters' docstrings in their
registration order, the term enumeration's facts, and the printed entries
and counts of the oscillator strengths.

Docstrings are format templates: {NIST_ASD}, {TOPBASE} and {TOLVEY_2011}
stand for the web addresses of NIST's Atomic Spectra Database, of TOPBASE's
photoionization cross-section page and of the cooling-efficiency tables of
Tolvey+2011; everything else is the exact text.
"""

ION = "n_i"
K = 59

TERMS = [
    # (member, E_K in eV, g_K, n_K), in enumeration order (value = index)
    ("LS_He_2s2_2p3_4So", 0.0, 4.0, 1.0),  # 0
    ("LS_He_2s2_2p3_2Do", 2.383961805281622, 10.0, 1.0),  # 1
    ("LS_He_2s2_2p3_2Po", 3.5756023424710524, 6.0, 1.0),  # 2
    ("LS_He_2s2_2p2_3P_3s_4P", 10.332297414556326, 12.0, 1.0),  # 3
    ("LS_He_2s2_2p2_3P_3s_2P", 10.686544069132044, 6.0, 1.0),  # 4
    ("LS_He_2s_2p4_4P", 10.927031077820594, 12.0, 1.0),  # 5
    ("LS_He_2s2_2p2_3P_3p_2So", 11.602633587212447, 2.0, 2.0),  # 6
    ("LS_He_2s2_2p2_3P_3p_4Do", 11.758386347961348, 20.0, 2.0),  # 7
    ("LS_He_2s2_2p2_3P_3p_4Po", 11.84171310411402, 12.0, 2.0),  # 8
    ("LS_He_2s2_2p2_3P_3p_4So", 11.99557545115908, 4.0, 2.0),  # 9
    ("LS_He_2s2_2p2_3P_3p_2Do", 12.005824214703246, 10.0, 2.0),  # 10
    ("LS_He_2s2_2p2_3P_3p_2Po", 12.124905017431468, 6.0, 2.0),  # 11
    ("LS_He_2s2_2p2_1D_3s_2D", 12.356714278663533, 10.0, 2.0),  # 12
    ("LS_He_2s2_2p2_3P_4s_4P", 12.856402481861776, 12.0, 2.0),  # 13
    ("LS_He_2s2_2p2_3P_4s_2P", 12.91866094742739, 6.0, 2.0),  # 14
    ("LS_He_2s2_2p2_3P_3d_2P", 12.98939653920956, 60.0, 2.0),  # 15
    ("LS_He_2s2_2p2_3P_3d_4D", 13.019245514022055, 20.0, 2.0),  # 16
    ("LS_He_2s2_2p2_3P_3d_2D", 13.03497689087413, 10.0, 3.0),  # 17
    ("LS_He_2s2_2p2_3P_4p_2So", 13.201564770133135, 2.0, 3.0),  # 18
    ("LS_He_2s2_2p2_3P_4p_4Do", 13.244405324662461, 20.0, 3.0),  # 19
    ("LS_He_2s2_2p2_3P_4p_4Po", 13.268039962481593, 12.0, 3.0),  # 20
    ("LS_He_2s2_2p2_3P_4p_2Do", 13.294203147530059, 10.0, 3.0),  # 21
    ("LS_He_2s2_2p2_3P_4p_4So", 13.321559431352144, 4.0, 3.0),  # 22
    ("LS_He_2s2_2p2_3P_4p_2Po", 13.34256105497594, 6.0, 3.0),  # 23
    ("LS_He_2s2_2p2_3P_5s_4P", 13.623905730960292, 12.0, 3.0),  # 24
    ("LS_He_2s2_2p2_3P_5s_2P", 13.648320686560306, 6.0, 3.0),  # 25
    ("LS_He_2s2_2p2_3P_4d_4F", 13.67881805135418, 90.0, 3.0),  # 26
    ("LS_He_2s2_2p2_3P_4f_D", 13.693833420058047, 136.0, 4.0),  # 27
    ("LS_He_2s2_2p2_1D_3p_2Fo", 13.726694980647016, 14.0, 4.0),  # 28
    ("LS_He_2s2_2p2_3P_5p_2So", 13.769797405654852, 2.0, 4.0),  # 29
    ("LS_He_2s2_2p2_3P_5p_4Do", 13.79212037510752, 38.0, 4.0),  # 30
    ("LS_He_2s2_2p2_3P_5p_4So", 13.82440782230693, 4.0, 4.0),  # 31
    ("LS_He_2s2_2p2_3P_5p_2Do", 13.871921267765966, 10.0, 4.0),  # 32
    ("LS_He_2s2_2p2_1D_3p_2Po", 13.924814927400758, 6.0, 4.0),  # 33
    ("LS_He_2s2_2p2_3P_6s_4P", 13.980186100125517, 52.0, 4.0),  # 34
    ("LS_He_2s2_2p2_3P_5d_2F", 13.999505375487256, 218.0, 5.0),  # 35
    ("LS_He_2s2_2p2_3P2_5f", 13.999879239846976, 138.0, 5.0),  # 36
    ("LS_He_2s2_2p2_3P_6p_4Do", 14.051211147289727, 42.0, 5.0),  # 37
    ("_k2o", 14.115605685220327, 14.0, 5.0),  # 38
    ("LS_He_2s2_2p2_3P_7s_4P", 14.150945189008702, 270.0, 5.0),  # 39
    ("LS_He_2s2_2p2_3Po_6f", 14.156096758660219, 330.0, 5.0),  # 40
    ("LS_He_2s2_2p2_3P_7p_4Do", 14.19810417052518, 46.0, 6.0),  # 41
    ("_k1e", 14.238618680793905, 176.0, 6.0),  # 42
    ("_k3o", 14.242124081004372, 164.0, 6.0),  # 43
    ("LS_He_2s2_2p2_3P_8s_4P", 14.254623516265376, 330.0, 6.0),  # 44
    ("_k4o", 14.257166381176274, 214.0, 7.0),  # 45
    ("_k5o", 14.288814458285552, 8.0, 7.0),  # 46
    ("_k6o", 14.308196790172653, 276.0, 7.0),  # 47
    ("LS_He_2s2_2p2_3P_9s_4P", 14.31678889622249, 548.0, 7.0),  # 48
    ("_k7o", 14.321557722235744, 374.0, 8.0),  # 49
    ("_k8o", 14.353019702570037, 280.0, 8.0),  # 50
    ("LS_He_2s2_2p2_3P_10s_4P", 14.357005187629325, 374.0, 8.0),  # 51
    ("_k9o", 14.366601611629461, 450.0, 9.0),  # 52
    ("LS_He_2s2_2p2_3P_10s_2P", 14.376678356211478, 86.0, 9.0),  # 53
    ("_k10o", 14.39771558379847, 252.0, 9.0),  # 54
    ("LS_He_2s2_2p2_3P_11s_2P", 14.408254915219288, 114.0, 10.0),  # 55
    ("_k11o", 14.431205583907852, 266.0, 11.0),  # 56
    ("LS_He_2s2_2p2_3P_12s_2P", 14.440842338939362, 212.0, 12.0),  # 57
    ("_k12o", 14.4543854678428, 76.0, 13.0),  # 58
]

# The five constants of the ion.
I_STATE = 0.0
Z = 7.0
M = 14.0
I = 14.534134552992018
A_H_SUN = 7.24436e-05

# Members outside the LS naming scheme, with their values.
LABELS = {"_k2o": 38, "_k1e": 42, "_k3o": 43, "_k4o": 45, "_k5o": 46, "_k6o": 47, "_k7o": 49,
          "_k8o": 50, "_k9o": 52, "_k10o": 54, "_k11o": 56, "_k12o": 58}
LS_MEMBERS = 47
# Irregular member names used exactly as they stand.
IRREGULAR_MEMBERS = ["LS_He_2s2_2p2_3P_4f_D", "LS_He_2s2_2p2_3P2_5f", "LS_He_2s2_2p2_3Po_6f"]

# E_K: strictly ascending from 0 to E_K_MAX, every value below I; the closest
# neighbours are terms 35 and 36.
E_K_MAX = 14.4543854678428
E_K_CLOSEST_PAIR = (35, 36)
# Every E_K equals I - h nu (h = PLANCK_H) with nu, the term's ionization
# threshold frequency, a number of E_K_THRESHOLD_DIGITS significant digits.
from tables.constants import H as PLANCK_H  # noqa: E402
E_K_THRESHOLD_DIGITS = 8

# g_K: whole numbers from 2 to 548. Terms whose weight is (2S+1)(2L+1) of the
# term the name spells, terms whose weight exceeds it; the rest spell no
# complete term.
G_K_RANGE = (2.0, 548.0)
G_K_EQUALS_2S1_2L1 = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23,
                      24, 25, 28, 29, 31, 32, 33]
G_K_ABOVE_2S1_2L1 = [15, 26, 30, 34, 35, 37, 39, 41, 44, 48, 51, 53, 55, 57]

# n_K: non-decreasing from 1 to 13; how many terms hold each value.
N_K_COUNTS = {1: 6, 2: 11, 3: 10, 4: 8, 5: 6, 6: 4, 7: 4, 8: 3, 9: 3, 10: 1, 11: 1, 12: 1, 13: 1}

MODULE_DOC = 'N I data by Eldravik+2024, Irvo+2014, Yormack+2014, Zevuroreze1962,\nNIST ({NIST_ASD}),\nTOPBASE ({TOPBASE}), Tolvey+2011\n({TOLVEY_2011}).\n'

# The getters in registration order, with their docstrings; STRUCTURE is
# registered after them (not arithmetic, members not exported).
REGISTRATION = [
    ('Lambda_vs_T', 'N I cooling efficiency by Tolvey+2011({TOLVEY_2011}).\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n'),
    ('f_vs_T_KK', 'N I effective collision strengths by Irvo+2014, Eldravik+2024 (transformed\nfrom collision rate coefficients).\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n'),
    ('E_K', 'N I energies by Yormack2014, Eldravik2024.\n\n- Axis 0: Term.\n  - Energy in eV.\n'),
    ('i', 'State of ionization in 1.'),
    ('Z', 'Atomic number in 1.'),
    ('M', 'Mass number in 1 (mass in Da).'),
    ('I', 'Ionization energy in eV.'),
    ('A_H_sun', 'Element solar abundance relative to H.'),
    ('f_KK', 'N I oscillator strengths by Eldravik+2024.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n'),
    ('sigma_vs_nu_K', 'N I photoionization cross sections by Eldravik+2024, TOPBASE\n({TOPBASE}).\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n'),
    ('n_K', 'N I principal quantum numbers by Eldravik+2024.\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n'),
    ('g_K', 'N I statistical weights by Eldravik+2024.\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n'),
]

# f_KK: 59 x 59, entry (i, j) from lower term i to upper term j, data only
# above the diagonal and only between terms of opposite parity (parity of the
# configuration in the member name; _k1e even, the other _k labels odd).
F_KK_NONZERO = 743
F_KK_OPPOSITE_PARITY_EMPTY = 71
F_KK_EMPTY_NAMED = [(0, 12), (0, 42), (5, 6)]
F_KK_ZERO_ROWS = [56, 57, 58]
F_KK_ZERO_COLUMNS = [0, 1, 2]
F_KK_ZERO_BLOCK = [0, 1, 2]  # no pair among these terms holds data
F_KK_DIGITS = 3
F_KK_SMALLEST = ((3, 36), 1.22e-06)
F_KK_LARGEST = ((52, 57), 2.49)
# The closest pair of energies: terms 35 and 36.
E_K_CLOSEST = 35
# Terms of each principal quantum number, n = 1 to 13.
N_K_COUNTS = {1: 6, 2: 11, 3: 10, 4: 8, 5: 6, 6: 4, 7: 4, 8: 3, 9: 3, 10: 1, 11: 1, 12: 1, 13: 1}
# The largest weight, 548, of term 48 alone.
G_K_LARGEST_AT = 48
# Entries with data per row, rows 0 to 58.
F_KK_ROW_COUNTS = [20, 21, 21, 29, 33, 31, 17, 17, 17, 17, 18, 18, 28, 26, 27, 28, 27, 28, 12, 12, 12, 12, 12, 12, 22, 21, 20, 10, 8, 9, 9, 9, 10, 9, 14, 14, 8, 7, 8, 10, 7, 6, 6, 5, 6, 5, 4, 4, 4, 3, 2, 2, 2, 2, 1, 1, 0, 0, 0]

# Printed entries (row, column): value. Rows 0 and 50-55 are printed whole;
# of row 3 four entries are printed, "26 further entries" besides them, which
# would make 30. The per-row counts give row 3 29 entries, and only 29 agree
# with the stated 743 entries and the 71 pairs of opposite parity without
# data; row 3 holds 29 (the four printed and 25 further).
F_KK_ROW3_FURTHER_PRINTED = 26
F_KK_PRINTED = {
    # row 0
    (0, 3): 0.369,
    (0, 4): 2.46e-05,
    (0, 5): 0.263,
    (0, 13): 0.0267,
    (0, 14): 6.35e-05,
    (0, 15): 0.124,
    (0, 16): 0.00803,
    (0, 17): 0.000305,
    (0, 24): 0.011,
    (0, 25): 0.0002,
    (0, 26): 0.0665,
    (0, 34): 0.00723,
    (0, 35): 0.0355,
    (0, 39): 0.026,
    (0, 44): 0.0171,
    (0, 48): 0.012,
    (0, 51): 0.00102,
    (0, 53): 0.00783,
    (0, 55): 0.00695,
    (0, 57): 0.0114,
    # row 3
    (3, 7): 0.527,
    (3, 8): 0.343,
    (3, 9): 0.105,
    (3, 36): 1.22e-06,
    # row 50
    (50, 55): 0.122,
    (50, 57): 0.346,
    # row 51
    (51, 56): 0.00548,
    (51, 58): 0.00158,
    # row 52
    (52, 55): 0.00456,
    (52, 57): 2.49,
    # row 53
    (53, 56): 0.0237,
    (53, 58): 0.0507,
    # row 54
    (54, 57): 1.54,
    # row 55
    (55, 58): 0.000746,
}
# Rows printed whole (every entry with data of the row is above).
F_KK_ROWS_WHOLE = [0, 50, 51, 52, 53, 54, 55]
