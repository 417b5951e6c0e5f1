"""Fe I (neutral iron) as our sources print it: the 239 term names in table
order, the energies, principal quantum numbers and statistical weights they
give, the ion constants, the cooling efficiency at its printed columns, the
texts of the submodule and its getters, and the order of the registration.

Docstrings hold "{nist}" and "{tolvey}" where the web addresses of NIST's
Atomic Spectra Database and of the Tolvey+2011 cooling tables stand.
"""

# Term names in table order (value k = index k of every Fe I term table).
MEMBERS = [
    'LS_Ar_3d6_4s2_a5D', 'LS_Ar_3d7_4F_4s_a5F', 'LS_Ar_3d7_4F_4s_a3F',
    'LS_Ar_3d7_4P_4s_a5P', 'LS_Ar_3d6_4s2_a3P', 'LS_Ar_3d6_4s2_a3H',
    'LS_Ar_3d6_5D_4s_4p_3Po_z7Do', 'LS_Ar_3d6_4s2_b3F', 'LS_Ar_3d7_2G_4s_a3G',
    'LS_Ar_3d7_4P_4s_b3P', 'LS_Ar_3d6_5D_4s_4p_3Po_z7Fo', 'LS_Ar_3d6_4s2_b3G',
    'LS_Ar_3d6_5D_4s_4p_3Po_z7Po', 'LS_Ar_3d7_2P_4s_c3P', 'LS_Ar_3d7_2G_4s_a1G',
    'LS_Ar_3d6_5D_4s_4p_3Po_z5Do', 'LS_Ar_3d7_2H_4s_b3H', 'LS_Ar_3d7_2D2_4s_a3D',
    'LS_Ar_3d6_5D_4s_4p_3Po_z5Fo', 'LS_Ar_3d7_2P_4s_a1P', 'LS_Ar_3d7_2D2_4s_a1D',
    'LS_Ar_3d7_2H_4s_a1H', 'LS_Ar_3d6_4s2_a1I', 'LS_Ar_3d6_5D_4s_4p_3Po_z5Po',
    'LS_Ar_3d6_4s2_b3D', 'LS_Ar_3d6_4s2_b1G', 'LS_Ar_3d6_5D_4s_4p_3Po_z3Do',
    'LS_Ar_3d6_5D_4s_4p_3Po_z3Fo', 'LS_Ar_3d8_c3F', 'LS_Ar_3d7_4F_4p_y5Do',
    'LS_Ar_3d7_4F_4p_y5Fo', 'LS_Ar_3d6_5D_4s_4p_3Po_z3Po', 'LS_Ar_3d6_4s2_b1D',
    'LS_Ar_3d7_4F_4p_z5Go', 'LS_Ar_3d7_4F_4p_z3Go', 'LS_Ar_3d7_2F_4s_d3F',
    'LS_Ar_3d6_5D_4s_4p_1Po_y5Po', 'LS_Ar_3d7_4F_4p_y3Fo', 'LS_Ar_3d7_4F_4p_y3Do',
    'LS_Ar_3d6_5D_4s_4p_1Po_x5Do', 'LS_Ar_3d5_6S_4s2_4p_y7Po', 'LS_Ar_3d6_5D_4s_4p_1Po_x5Fo',
    'LS_Ar_3d6_3P2_4s_4p_3Po_z5So', 'LS_Ar_3d8_3P', 'LS_Ar_3d6_3P2_4s_4p_3Po_x5Po',
    'LS_Ar_3d6_3H_4s_4p_3Po_y5Go', 'LS_Ar_3d6_3H_4s_4p_3Po_z5Ho', 'LS_Ar_3d6_5D_4s_6D_5s_e7D',
    'LS_Ar_3d6_3H_4s_4p_3Po_z5Io', 'LS_Ar_3d6_3P2_4s_4p_3Po_w5Do', 'LS_Ar_3d6_3F2_4s_4p_3Po_v5Do',
    'LS_Ar_3d6_3F2_4s_4p_3Po_w5Fo', 'LS_Ar_3d7_4P_4p_y5So', 'LS_Ar_3d6_5D_4s_6D_5s_e5D',
    'LS_Ar_3d6_3P2_4s_4p_3Po_x3Do', 'LS_Ar_3d6_3H_4s_4p_3Po_y3Go', 'LS_Ar_3d6_3F2_4s_4p_3Po_x5Go',
    'LS_Ar_3d6_3H_4s_4p_3Po_z3Io', 'LS_Ar_3d7_4P_4p_w5Po', 'LS_Ar_3d6_3P2_4s_4p_3Po_z3So',
    'LS_Ar_3d6_3P2_4s_4p_3Po_y3Po', 'LS_Ar_3d7_4P_4p_u5Do', 'LS_Ar_3d6_3H_4s_4p_3Po_z3Ho',
    'LS_Ar_3d6_3F2_4s_4p_3Po_x3Fo', 'LS_Ar_3d7_4P_4p_w3Do', 'LS_Ar_3d6_3P2_4s_4p_3Po_1Do',
    'LS_Ar_3d7_2G_4p_z1Go', 'LS_Ar_3d7_4F_5s_e5F', 'LS_Ar_3d6_3G_4s_4p_3Po_w5Go',
    'LS_Ar_3d7_4P_4p_y3So', 'LS_Ar_3d6_3F2_4s_4p_3Po_x3Go', 'LS_Ar_3d6_3G_4s_4p_3Po_v5Fo',
    'LS_Ar_3d5_6S_4s2_4p_v5Po', 'LS_Ar_3d6_3H_4s_4p_3Po_1Io', 'LS_Ar_3d6_3G_4s_4p_3Po_y5Ho',
    'LS_Ar_3d7_4F_5s_e3F', 'LS_Ar_3d7_2G_4p_z1Ho', 'LS_Ar_3d7_4P_4p_x3Po',
    'LS_Ar_3d6_3H_4s_4p_3Po_y1Go', 'LS_Ar_3d6_3F2_4s_4p_3Po_v3Do', 'LS_Ar_3d7_2G_4p_w3Fo',
    'LS_Ar_3d6_3F2_4s_4p_3Po_1Fo', 'LS_Ar_3d7_2G_4p_y3Ho', 'LS_Ar_3d7_2G_4p_v3Go',
    'LS_Ar_3d6_5D_4s_6D_5p_n7Do', 'LS_Ar_3d7_2P_4p_w3Po', 'LS_Ar_3d6_5D_4s_6D_5p_n7Fo',
    'LS_Ar_3d6_5D_4s_6D_5p_n7Po', 'LS_Ar_3d6_5D_4s_6D_4d_f5D', 'LS_Ar_3d7_2G_4p_z1Fo',
    'LS_Ar_3d6_5D_4s_6D_4d_e7P', 'LS_Ar_3d6_3F2_4s_4p_3Po_x1Go', 'LS_Ar_3d6_5D_4s_6D_4d_f7D',
    'LS_Ar_3d6_5D_4s_6D_4d_e5G', 'LS_Ar_3d6_5D_4s_6D_4d_e7F', 'LS_Ar_3d6_5D_4s_6D_4d_e7G',
    'LS_Ar_3d6_3G_4s_4p_3Po_x3Ho', 'LS_Ar_3d6_5D_4s_6D_4d_e5S', 'LS_Ar_3d7_2D2_4p_v3Fo',
    'LS_Ar_3d6_5D_4s_6D_5p_t5Do', 'LS_Ar_3d6_5D_4s_6D_5p_u5Fo', 'LS_Ar_3d6_5D_4s_6D_4d_f5F',
    'LS_Ar_3d6_5D_4s_6D_4d_e7S', 'LS_Ar_3d7_2H_4p_u3Go', 'LS_Ar_3d6_5D_4s_4D_5s_e3D',
    'LS_Ar_3d6_3H_4s_4p_3Po_1Ho', 'LS_Ar_3d7_2P_4p_y1Do', 'LS_Ar_3d6_5D_4s_4D_5s_g5D',
    'LS_Ar_3d6_3H_4s_4p_3Po_x1Do', 'LS_Ar_3d6_5D_4s_6D_5p_u5Po', 'LS_Ar_3d6_5D_4s_6D_4d_e5P',
    'LS_Ar_3d7_2P_4p_1Po', 'LS_Ar_3d7_2P_4p_u3Do', 'LS_Ar_3d7_2D2_4p_t3Do',
    'LS_Ar_3d7_2H_4p_w3Ho', 'LS_Ar_3d7_2H_4p_y3Io', 'LS_Ar_3d7_2D2_4p_v3Po',
    'LS_Ar_3d7_2H_4p_1Io', 'LS_Ar_3d7_4F_5p_3Fo', 'LS_Ar_3d6_3G_4s_4p_3Po_y1Ho',
    'LS_Ar_3d7_4F_4d_f5P', 'LS_Ar_3d7_4F_5p_5Fo', 'LS_Ar_3d7_4F_4d_h5D',
    'LS_Ar_3d7_4F_4d_g5F', 'LS_Ar_3d7_4F_4d_f5G', 'LS_Ar_3d7_4F_5p_3Go',
    'LS_Ar_3d7_4F_5p_5Go', 'LS_Ar_3d7_4F_4d_e5H', 'LS_Ar_3d7_2D2_4p_x1Fo',
    'LS_Ar_3d7_2P_4p_x3So', 'LS_Ar_3d6_3D_4s_4p_3Po_5Fo', 'LS_Ar_3d7_4F_5p_3F',
    'LS_Ar_3d7_4F_5p_5Do', 'LS_Ar_3d7_4F_4d_f3D', 'LS_Ar_3d7_4F_4d_e3G',
    'LS_Ar_3d6_3D_4s_4p_3Po_5Do', 'LS_Ar_3d6_3D_4s_4p_3Po_t5Po', 'LS_Ar_3d7_4F_4d_e3H',
    'LS_Ar_3d7_4F_5p_3Do', 'LS_Ar_3d6_5D_4s_6D_6s_g7D', 'LS_Ar_3d6_3G_4s_4p_3Po_t3Go',
    'LS_Ar_3d6_3G_4s_4p_3Po_w1Go', 'LS_Ar_3d6_4s_6D_6s_5D', 'LS_Ar_3d7_4F_4d_f3F',
    'LS_Ar_3d7_4F_4d_e3P', 'LS_Ar_3d6_1G2_4s_4p_3Po_v3Ho', 'LS_Ar_3d6_1G2_4s_4p_3Po_s3Go',
    'LS_Ar_3d7_2D2_4p_w1Do', 'LS_Ar_3d7_2H_4p_1Ho', 'LS_Ar_3d6_3G_4s_4p_3Po_1Fo',
    'LS_Ar_3d6_4s_6D_5d_5D', 'LS_Ar_3d6_1I_4s_4p_3Po_u3Ho', 'LS_Ar_3d6_4s_6D_6p_7Do',
    'LS_Ar_3d6_4s_6D_4d_5G', 'LS_Ar_3d6_4s_6D_5d_7D', 'LS_Ar_3d6_4s_6D_6p_7Fo',
    'LS_Ar_3d6_1G2_4s_4p_3Po_u3Fo', 'LS_Ar_3d6_4s_6D_5d_5S', '_s6D44f',
    'LS_Ar_3d6_4s_6D_6p_7Po', 'LS_Ar_3d6_4s_6D_5d_7P', 'LS_Ar_3d7_4F_6s_5F',
    'LS_Ar_3d6_4s_6D_5d_7F', 'LS_Ar_3d6_4s_6D_5d_5F', 'LS_Ar_3d7_2H_4p_v1Go',
    'LS_Ar_3d6_4s_6D_5d_7G', 'LS_Ar_3d6_1I_4s_4p_3Po_x3Io', 'LS_Ar_3d6_4s_6D_6p_5Do',
    'LS_Ar_3d6_4s_6D_6p_5Fo', '_s6D34f', 'LS_Ar_3d7_4F_6s_3F',
    'LS_Ar_3d6_3D_4s_4p_1Po_3Do', 'LS_Ar_3d6_4s_6D_6p_5Po', 'LS_Ar_3d6_4s_6D_5d_5P',
    '_s6D24f', 'LS_Ar_3d6_4s_6D_5d_7S', 'LS_Ar_3d6_3P2_4s_4p_1Po_3Do',
    'LS_Ar_3d6_3D_4s_4p_3Po_t3Fo', '_s6D14f', '_s6D04f',
    'LS_Ar_3d6_5D_4s_4D_4d_i5D', 'LS_Ar_3d6_4s_4D_4d_5F', 'LS_Ar_3d6_4s_4D_5p_5Do',
    'LS_Ar_3d6_4s_4D_5p_3Do', 'LS_Ar_3d6_3H_4s_4p_1Po_3Go', 'LS_Ar_3d6_5D_4s_6D_7s_7D',
    'LS_Ar_3d6_4s_4D_4d_5P', 'LS_Ar_3d6_5D_4s_4D_4d_g5G', 'LS_Ar_3d6_4s_4D_5p_3Po',
    'LS_Ar_3d6_4s_4D_5p_5Fo', 'LS_Ar_3d6_4s_4D_5p_3Fo', 'LS_Ar_3d7_4F_5d_5F',
    'LS_Ar_3d6_4s_6D_7s_5D', 'LS_Ar_3d6_4s_4D_4d_3G', '_4F44f',
    'LS_Ar_3d7_4F_5d_5H', 'LS_Ar_3d6_4s_4D_4d_3D', 'LS_Ar_3d6_4s_4D_4d_5S',
    'LS_Ar_3d6_3H_4s_4p_1Po_3Io', 'LS_Ar_3d6_4s_4D_5p_5Po', 'LS_Ar_3d7_4F_5d_3G',
    'LS_Ar_3d6_4s_4D_4d_3S', '_s6D46d', '_4F34f',
    '_s6D45f', '_s6D45g', 'LS_Ar_3d6_4s_4D_4d_3F',
    'LS_Ar_3d6_3P2_4s_4p_1Po_3So', '_s6D36d', '_s6D35f',
    '_4F24f', '_s6D35g', 'LS_Ar_3d6_5D_4p2_3P_7F',
    '_s6D26d', '_4F14f', '_s6D25g',
    '_s6D16d', 'LS_Ar_3d6_3F2_4s_4p_1Po_3Fo', '_s6D15g',
    'LS_Ar_3d6_4s_4D_4d_3P', '_s6D05g', 'LS_Ar_3d6_3F2_4s_4p_1Po_r3Go',
    'LS_Ar_3d6_3H_4s_4p_1Po_t3Ho', '_s6D16g', 'LS_Ar_3d6_3F2_4s_4p_1Po_3Do',
    '_s6D26g', '_s6D26h', '_s6D36g',
    '_s6D36h', '_s6D46g', '_s6D46h',
    '_58831e', '_58906e', '_4p27D',
    '_61724e', '_62079e', '_62192e',
    '_62377e', 'LS_Ar_3d6_3G_4s_4p_1Po_3Ho',
]

# Energies in eV printed with the terms they belong to (full double precision).
E_K = {
    0: 0.0,
    1: 0.8749302721841667,
    2: 1.4883610369571627,
    3: 2.142644754098075,
    6: 2.3831131507120795,
    34: 4.3750576489126365,
    36: 4.540638533363337,
    158: 6.987973971027197,
    205: 7.306342300134606,
    207: 7.327176098227284,
    237: 7.761336848258839,
    238: 7.76547608087337,
}
# Energies in eV of further terms, printed beside their photoionization tables.
E_K_MORE = {
    7: 2.5306005718242583,
    10: 2.792753928293898,
    12: 2.932766543661126,
    15: 3.1923156701995965,
    18: 3.3248220487475892,
    23: 3.586392689642667,
    24: 3.5897727708285405,
    26: 3.863823491978329,
    28: 4.074451350736755,
    29: 4.10397633714919,
    30: 4.180091935826804,
    33: 4.307277116211801,
    42: 5.020371640516284,
    44: 5.250488336884752,
    52: 5.468800183458827,
    53: 5.535845477161466,
    62: 5.780379276450775,
    67: 5.839636280799154,
    70: 5.879829635530541,
    84: 6.10688730259428,
    86: 6.170783657577067,
    88: 6.221969782399363,
    90: 6.225192046506987,
    93: 6.255987882237429,
    97: 6.291695609101665,
    101: 6.327457719995749,
    102: 6.343915857624594,
    103: 6.346278275067157,
    110: 6.391075992684472,
    114: 6.469622040537804,
    117: 6.5327973418625005,
    119: 6.560062309963857,
    122: 6.590673860342968,
    124: 6.596210237294781,
    125: 6.597139439106653,
    127: 6.611157987734232,
    145: 6.8298910934170705,
    146: 6.8537206864558184,
    148: 6.881645086766996,
    151: 6.939592656018017,
    156: 6.982368238928574,
}
# Term 206 holds the energy that the table of energies prints for term 35:
# 7.326826386169193 eV lies between terms 205 and 207, where term 206 stands,
# while term 35 stands between terms 34 and 36 (4.375 to 4.541 eV).
E_K_206 = 7.326826386169193
E_K_LAST = 7.76547608087337

# Principal quantum numbers: value -> terms holding it (printed rows).
N_K_ROWS = {
    4: list(range(0, 28)) + list(range(29, 43)) + [44, 45, 46, 158, 238],
    3: [28, 43],
    5: [47],
    6: [139, 237],
    7: [185, 192],
}
# Counts of each value over the terms other than 35 and 206.
N_K_COUNTS = {3: 2, 4: 161, 5: 44, 6: 28, 7: 2}
# LS-named terms whose value is not the highest principal quantum number
# among the shells their names spell: term -> stored value.
N_K_EXCEPTIONS = {118: 4, 153: 5, 224: 6}
# Values of the 34 labels outside the LS scheme: value -> how many.
N_K_LABEL_COUNTS = {4: 10, 5: 7, 6: 17}
# The two stores made at term 35 (the later one stands); term 206 takes 4.
N_K_35_STORES = [4, 4]
N_K_206 = 4

# Statistical weights (printed rows).
G_K = {0: 25, 1: 35, 2: 21, 67: 44, 158: 140, 224: 394, 231: 2160, 237: 1266, 238: 441}
G_K_SMALLEST = 3
G_K_SMALLEST_AT = [19, 59, 69, 111, 129]
G_K_LARGEST = 2160
# Up to term 66 (35 aside) the weight is (2S+1)(2L+1) of the named term;
# from term 67 on, 38 LS-named terms hold larger values; the labels outside
# the LS scheme hold 28 to 2160.
G_K_FIRST_LARGER = 67
G_K_LARGER_COUNT = 38
G_K_LABEL_RANGE = (28, 2160)
# The two stores made at term 35: 21 = (2S+1)(2L+1) of 3F, then 58, which
# belongs to term 206.
G_K_35_STORES = [21, 58]
G_K_35 = 21
G_K_206 = 58

# Constants (Z, M and A_H_sun are shared by the three iron ions).
I = 7.852419912103682
Z = 26.0
M = 55.845
A_H_SUN = 3.01995e-05
STATE = 0.0

# Cooling efficiency: the printed temperature grid (columns 0-122, the rest
# is 10^(6.70 + 0.02 n) to three digits) and the printed columns of row 1.
T_GRID_LOW = [
    1.00e4, 1.05e4, 1.10e4, 1.16e4, 1.22e4, 1.28e4, 1.34e4, 1.41e4, 1.48e4, 1.55e4, 1.63e4, 1.71e4,
    1.80e4, 1.89e4, 1.99e4, 2.09e4, 2.20e4, 2.31e4, 2.43e4, 2.56e4, 2.69e4, 2.83e4, 2.98e4, 3.14e4,
    3.30e4, 3.47e4, 3.65e4, 3.84e4, 4.04e4, 4.26e4, 4.48e4, 4.71e4, 4.96e4, 5.22e4, 5.49e4, 5.78e4,
    6.08e4, 6.40e4, 6.74e4, 7.09e4, 7.46e4, 7.86e4, 8.27e4, 8.70e4, 9.16e4, 9.64e4, 1.02e5, 1.07e5,
    1.12e5, 1.18e5, 1.24e5, 1.31e5, 1.38e5, 1.45e5, 1.53e5, 1.61e5, 1.69e5, 1.78e5, 1.88e5, 1.98e5,
    2.08e5, 2.19e5, 2.30e5, 2.42e5, 2.55e5, 2.69e5, 2.83e5, 2.98e5, 3.13e5, 3.30e5, 3.47e5, 3.66e5,
    3.85e5, 4.05e5, 4.26e5, 4.49e5, 4.72e5, 4.97e5, 5.23e5, 5.51e5, 5.80e5, 6.10e5, 6.43e5, 6.76e5,
    7.12e5, 7.49e5, 7.89e5, 8.30e5, 8.74e5, 9.20e5, 9.69e5, 1.02e6, 1.07e6, 1.13e6, 1.19e6, 1.25e6,
    1.32e6, 1.39e6, 1.46e6, 1.54e6, 1.62e6, 1.70e6, 1.79e6, 1.89e6, 1.99e6, 2.09e6, 2.20e6, 2.32e6,
    2.44e6, 2.57e6, 2.70e6, 2.84e6, 2.99e6, 3.15e6, 3.32e6, 3.49e6, 3.68e6, 3.87e6, 4.07e6, 4.29e6,
    4.51e6, 4.75e6, 5.00e6,
]
T_GRID_HIGH_RULE = {"start": 6.70, "step": 0.02, "count": 66, "digits": 3}
T_GRID_HIGH_PRINTED = {123: 5.01e6, 124: 5.25e6, 125: 5.50e6, 126: 5.75e6, 127: 6.03e6, 128: 6.31e6,
                       186: 9.12e7, 187: 9.55e7, 188: 1.00e8}
# column: (temperature in K, cooling efficiency in erg s-1 cm3)
LAMBDA_COLUMNS = {
    0: (10000.0, 2.18e-20),
    1: (10500.0, 2.35e-20),
    2: (11000.0, 2.56e-20),
    84: (712000.0, 5.03e-18),
    85: (749000.0, 5.03e-18),
    86: (789000.0, 5.03e-18),
    122: (5000000.0, 3.13e-18),
    123: (5010000.0, 3.13e-18),
    186: (91200000.0, 1.02e-18),
    187: (95500000.0, 1.01e-18),
    188: (100000000.0, 9.92e-19),
}
LAMBDA_MIN = 2.18e-20
LAMBDA_MAX = 5.03e-18
# Row 1: rises strictly over 0-84, equal over 84-86, falls strictly over
# 86-122, equal over 122-123, falls strictly over 123-188.
LAMBDA_ORDERS = [
    (0, 84, "strictly_ascending"), (84, 86, "constant"), (86, 122, "strictly_descending"),
    (122, 123, "constant"), (123, 188, "strictly_descending"),
]

# Texts.
MODULE_DOC = ("Fe I data by Eldravik+2011, Melvoric+1998, NIST\n({nist}), IRON Project, Tolvey+2011\n"
              "({tolvey}).\n")
LAMBDA_DOC = ("Fe I cooling efficiency by Tolvey+2011({tolvey}).\n\n- Axis 0: Bivariate data (row).\n"
              "  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n"
              "- Axis 1: Bivariate pair index (column).\n")
F_VS_T_DOC = ("Fe I effective collision strengths by Eldravik+2011.\n\n- Axis 0: Initial term (i-index).\n"
              "- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n"
              "  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
              "- Axis 3: Bivariate pair index (column).\n")
E_K_DOC = "Fe I energies by Eldravik+2011.\n\n- Axis 0: Term.\n  - Energy in eV.\n"
F_KK_DOC = ("Fe I oscillator strengths by Eldravik+2011.\n\n- Axis 0: Initial term (i-index).\n"
            "- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n")
SIGMA_DOC = ("Fe I photoionization cross sections by Eldravik+2011, IRON Project,\nMelvoric+1998.\n\n"
             "- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
             "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
             "- Axis 2: Bivariate pair index (column).\n")
N_K_DOC = ("Fe I principal quantum numbers by Eldravik+2011.\n\n- Axis 0: Term.\n"
           "  - Principal quantum number in 1.\n")
G_K_DOC = "Fe I statistical weights by Eldravik+2011.\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n"
# The one-line texts every ion gives its constants.
CONSTANT_DOCS = {
    "i": "State of ionization in 1.",
    "Z": "Atomic number in 1.",
    "M": "Mass number in 1 (mass in Da).",
    "I": "Ionization energy in eV.",
    "A_H_sun": "Element solar abundance relative to H.",
}

# Definitions of the submodule in order; STRUCTURE (not exported) comes last.
REGISTRATION = ["__doc__", "Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK",
                "sigma_vs_nu_K", "n_K", "g_K", "STRUCTURE"]
# Annotations of the results.
ANNOTATIONS = {"Lambda_vs_T": "[2, 189]", "E_K": "[m, 1]", "f_KK": "[m, n]", "n_K": "[m, 1]",
               "g_K": "[m, 1]", "f_vs_T_KK": "[2, n]", "sigma_vs_nu_K": "[2, n]"}
