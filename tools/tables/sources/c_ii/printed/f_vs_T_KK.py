"""C II effective collision strengths against temperature: the printed values.

The docstring, the grid of eleven temperatures, the terms that hold data,
the three pairs among them without a table, the five rows printed in full
and the two extremes of all values; each float is the double of the
printed decimal.
"""

DOC = 'C II effective collision strengths by Dunmarrow+2005, Dorvenko+2015.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n'

# Number of terms: the list is K by K.
K = 77

# Registration: the second of the eleven definitions of the submodule.
REGISTRATION = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK", "sigma_vs_nu_K", "g_K"]

# Row 0 of every stored table, in K, ascending.
GRID = [1000.0, 1780.0, 3160.0, 5620.0, 10000.0, 17780.0, 31622.0, 56230.0, 100000.0, 177830.0, 316230.0]

# The terms 0-23, the only ones that hold tables (members of STRUCTURE).
TERMS = [
    'LS_He_2s2_2p_2Po',  # 0
    'LS_He_2s_2p2_4P2',  # 1
    'LS_He_2s_2p2_4P4',  # 2
    'LS_He_2s_2p2_4P6',  # 3
    'LS_He_2s_2p2_2D',  # 4
    'LS_He_2s_2p2_2S',  # 5
    'LS_He_2s_2p2_2P2',  # 6
    'LS_He_2s_2p2_2P4',  # 7
    'LS_He_2s2_3s_2S',  # 8
    'LS_He_2s2_3p_2Po',  # 9
    'LS_He_2p3_4So4',  # 10
    'LS_He_2s2_3d_2D',  # 11
    'LS_He_2p3_2Do',  # 12
    'LS_He_2s2_4s_2S',  # 13
    'LS_He_2s2_4p_2Po2',  # 14
    'LS_He_2s2_4p_2Po4',  # 15
    'LS_He_2s_2p_3Po_3s_4Po2',  # 16
    'LS_He_2s_2p_3Po_3s_4Po4',  # 17
    'LS_He_2s_2p_3Po_3s_4Po6',  # 18
    'LS_He_2s2_4d_2D4',  # 19
    'LS_He_2s2_4d_2D6',  # 20
    'LS_He_2p3_2Po2',  # 21
    'LS_He_2p3_2Po4',  # 22
    'LS_He_2s2_4f_2Fo',  # 23
]

# Pairs i < j among terms 0-23 without a table.
EMPTY_PAIRS = [(5, 10), (8, 10), (10, 13)]

# Number of stored tables: every pair i < j of TERMS but EMPTY_PAIRS.
N_TABLES = 273

# Columns of every stored table.
N = 11

# Row 1 printed in full, in the order of GRID.
ROWS = {
    (0, 1): [0.229, 0.23, 0.231, 0.229, 0.228, 0.228, 0.221, 0.205, 0.181, 0.154, 0.126],
    (0, 4): [2.79, 2.86, 2.97, 3.11, 3.3, 3.51, 3.75, 4.02, 4.41, 5.01, 5.85],
    (1, 2): [0.847, 0.844, 0.842, 0.861, 0.92, 0.99, 1.04, 1.08, 1.12, 1.13, 1.05],
    (10, 21): [0.0046, 0.00353, 0.00316, 0.00302, 0.00295, 0.00289, 0.0028, 0.00265, 0.00243, 0.0021, 0.00168],
    (20, 23): [318.0, 254.0, 241.0, 254.0, 287.0, 351.0, 464.0, 654.0, 926.0, 1220.0, 1390.0],
}

# Significant digits of the values (row 1): one to three.
SIG_DIGITS_MIN = 1
SIG_DIGITS_MAX = 3

# The smallest and the largest value of all tables: (entry, column, value).
MIN = ((10, 21), 10, 0.00168)
MAX = ((20, 23), 10, 1390.0)
