"""The photoionization cross sections of N I (sigma_vs_nu_K) as printed: the
catalogue of the 33 tables (entries 0 to 32; entries 33 to 58 are empty), the
exact ends and peaks printed for most of them, the columns printed in full,
the order in which the tables are built and placed, and the rules stated for
grids, thresholds, peaks and overlaps.

Frequencies in s-1, cross sections in cm2. Catalogue frequencies are rounded
to four significant digits; the EXACT values are stored values.
"""

K = 59
FILLED = 33
TOTAL_COLUMNS = 13878
FREQUENCY_DIGITS = 6
SIGMA_DIGITS = 3
from tables.constants import H as PLANCK_H  # noqa: E402 - eV s
I = 14.534134552992018       # eV

# The catalogue: (entry, member, N, first frequency, last frequency,
# cross section at the first frequency, largest cross section, frequency at
# which it first occurs, note on the course of row 1). Frequencies rounded to
# four significant digits.
CATALOGUE = [
    (0, "LS_He_2s2_2p3_4So", 114, 3.521e15, 6.535e15, 1.27e-17, 4.78e-17, 4.841e15,
     'first frequency 0.2001 % above (I - E_K[0])/h = 3.514e15; smallest 5.28e-18 at 4.874e15; rises from the first frequency to a first resonance peak of 4.33e-17 at 4.372e15, then seven narrow resonances up to 4.917e15, each peak (3.89e-17 to 4.78e-17) followed at the next column by a dip (5.28e-18 to 5.87e-18), spaced ever closer; only 24 columns above 4.921e15, between 1.09e-17 and 1.62e-17; 1.21e-17 at the last frequency'),
    (1, "LS_He_2s2_2p3_2Do", 236, 2.938e15, 6.166e15, 5.3e-18, 6.87e-16, 3.091e15,
     'background rises; smallest 2.45e-18 at 3.355e15, 1.11e-17 at the last frequency; many narrow resonances, three highest peaks at 2.976e15, 3.091e15 and 3.347e15 (the one at 2.976e15 ties with one at 5.647e15)'),
    (2, "LS_He_2s2_2p3_2Po", 282, 2.650e15, 6.337e15, 6.03e-18, 2.13e-16, 2.776e15,
     'background rises; smallest 2.07e-18 at 2.779e15, 9.71e-18 at the last frequency; the smallest cross section directly follows the largest; many narrow resonances, three highest peaks at 2.776e15, 3.022e15 and 3.527e15'),
    (3, "LS_He_2s2_2p2_3P_3s_4P", 397, 1.016e15, 5.633e15, 1.31e-19, 5.22e-16, 3.714e15,
     'background rises from the smallest cross section at the first frequency to 4.82e-18 at the last; many narrow resonances, three highest peaks at 2.901e15, 3.714e15 and 4.840e15'),
    (4, "LS_He_2s2_2p2_3P_3s_2P", 582, 9.303e14, 5.883e15, 5.73e-19, 1.95e-16, 4.801e15,
     'background roughly level, with no fall from the value at the first frequency; smallest 1.76e-19 at 5.144e15; the last points climb the flank of a resonance to 7.23e-18 at the last frequency; many narrow resonances, three highest peaks at 3.486e15, 4.457e15 and 4.801e15'),
    (5, "LS_He_2s_2p4_4P", 329, 8.722e14, 5.517e15, 1.09e-18, 2.54e-16, 3.406e15,
     'background rises; smallest 6.4e-19 at 2.256e15, 7.79e-18 at the last frequency; many narrow resonances, three highest peaks at 2.262e15, 3.406e15 and 3.598e15'),
    (6, "LS_He_2s2_2p2_3P_3p_2So", 441, 7.088e14, 5.669e15, 4.34e-18, 5.21e-16, 4.717e15,
     'row 1 falls strictly over columns 0 to 4 to 1.97e-18; background falls; smallest 1.92e-19 at 3.930e15, 3.38e-19 at the last frequency; many narrow resonances, three highest peaks at 2.884e15, 3.373e15 and 4.717e15'),
    (7, "LS_He_2s2_2p2_3P_3p_4Do", 240, 6.712e14, 5.862e15, 2.87e-18, 5.48e-16, 4.677e15,
     'row 1 falls strictly over columns 0 to 7 to 7.06e-19; background falls; smallest 2.41e-19 at 5.247e15, 2.64e-19 at the last frequency; many narrow resonances, three highest peaks at 2.781e15, 3.302e15 and 4.677e15'),
    (8, "LS_He_2s2_2p2_3P_3p_4Po", 220, 6.510e14, 5.907e15, 2.35e-18, 1.56e-15, 4.653e15,
     'row 1 falls strictly over columns 0 to 7 to 5.3e-19; background falls; smallest 1.91e-19 at 5.907e15 (the last frequency); many narrow resonances, three highest peaks at 2.813e15, 3.280e15 and 4.653e15'),
    (9, "LS_He_2s2_2p2_3P_3p_4So", 368, 6.138e14, 6.548e15, 1.98e-18, 1.46e-15, 4.618e15,
     'row 1 falls strictly over columns 0 to 3 to 1.58e-18, then a broad resonance of 3.26e-17 at 1.429e15 and many narrow ones; three highest peaks at 2.778e15, 3.272e15 and 4.618e15, with a second peak of 3.06e-16 at 3.240e15 close below the one at 3.272e15; smallest 1.98e-19 at 6.358e15, 2.67e-19 at the last frequency'),
    (10, "LS_He_2s2_2p2_3P_3p_2Do", 483, 6.113e14, 5.566e15, 1.67e-18, 5.5e-16, 3.283e15,
     'background falls; smallest 2.37e-19 at 5.556e15, 2.47e-19 at the last frequency; many narrow resonances, three highest peaks at 2.743e15, 3.283e15 and 4.671e15'),
    (11, "LS_He_2s2_2p2_3P_3p_2Po", 543, 5.825e14, 5.536e15, 1.43e-18, 6.24e-16, 4.589e15,
     'background falls; smallest 2.61e-19 at 3.674e15, 3.06e-19 at the last frequency; many narrow resonances, three highest peaks at 2.784e15, 3.253e15 and 4.589e15'),
    (12, "LS_He_2s2_2p2_1D_3s_2D", 491, 5.265e14, 5.417e15, 1.56e-18, 4.26e-16, 3.989e15,
     'background falls; smallest 2.9e-20 at 8.551e14, 7.59e-19 at the last frequency; 7 narrow dips (2.9e-20 to 5.48e-20) between 5.895e14 and 8.551e14; many narrow resonances, three highest peaks at 3.989e15, 4.548e15 and 4.715e15'),
    (13, "LS_He_2s2_2p2_3P_4s_4P", 404, 4.057e14, 6.563e15, 7.01e-19, 4.6e-15, 4.659e15,
     'background falls; smallest 1.33e-20 at 2.961e15, 5.47e-20 at the last frequency; many narrow resonances, three highest peaks at 2.768e15, 3.285e15 and 4.659e15'),
    (14, "LS_He_2s2_2p2_3P_4s_2P", 550, 3.906e14, 6.561e15, 3.9e-18, 4.46e-16, 4.666e15,
     'background falls; smallest 4.31e-20 at 4.819e15, 8.77e-20 at the last frequency; many narrow resonances, three highest peaks at 2.781e15, 3.292e15 and 4.666e15'),
    (15, "LS_He_2s2_2p2_3P_3d_2P", 461, 3.735e14, 6.558e15, 1.99e-17, 1.65e-15, 4.658e15,
     'background falls; smallest 1.87e-20 at 4.283e15; the last point jumps to 2.73e-19 from 4.53e-20 at the one before; many narrow resonances, three highest peaks at 2.765e15, 3.283e15 and 4.658e15'),
    (16, "LS_He_2s2_2p2_3P_3d_4D", 300, 3.663e14, 6.554e15, 1.87e-17, 1.84e-15, 4.645e15,
     'row 1 falls strictly over columns 0 to 17 to 7.09e-20; background falls; smallest 3.51e-21 at 2.923e15, 8.86e-21 at the last frequency; many narrow resonances, three highest peaks at 2.757e15, 3.270e15 and 4.645e15'),
    (17, "LS_He_2s2_2p2_3P_3d_2D", 429, 3.625e14, 6.555e15, 1.72e-17, 1.95e-15, 4.644e15,
     'background falls; smallest 2.22e-21 at 6.458e15, 5.27e-21 at the last frequency; many narrow resonances, three highest peaks at 2.760e15, 3.269e15 and 4.644e15'),
    (18, "LS_He_2s2_2p2_3P_4p_2So", 578, 3.222e14, 6.505e15, 1.27e-17, 6.54e-16, 3.301e15,
     'row 1 falls strictly over columns 0 to 5 to 4.23e-18; background falls; smallest 6.36e-20 at 4.524e15, 1.78e-19 at the last frequency; many narrow resonances, three highest peaks at 2.793e15, 3.301e15 and 4.675e15'),
    (19, "LS_He_2s2_2p2_3P_4p_4Do", 278, 3.119e14, 6.532e15, 9.16e-18, 2.86e-15, 4.656e15,
     'row 1 falls strictly over columns 0 to 13 to 3.57e-19; background falls; smallest 6.27e-20 at 6.251e15, 8.03e-20 at the last frequency; many narrow resonances, three highest peaks at 2.770e15, 3.278e15 and 4.656e15'),
    (20, "LS_He_2s2_2p2_3P_4p_4Po", 284, 3.061e14, 6.536e15, 8.03e-18, 3.02e-16, 4.652e15,
     'row 1 falls strictly over columns 0 to 12 to 3.25e-19; background falls; smallest 6.13e-20 at 6.114e15, 7.62e-20 at the last frequency; many narrow resonances, three highest peaks at 2.778e15, 3.284e15 and 4.652e15'),
    (21, "LS_He_2s2_2p2_3P_4p_2Do", 567, 2.998e14, 6.458e15, 5.95e-18, 6.71e-16, 3.281e15,
     'background falls; smallest 8.02e-20 at 5.806e15, 1.53e-19 at the last frequency; many narrow resonances, three highest peaks at 2.762e15, 3.281e15 and 4.650e15'),
    (22, "LS_He_2s2_2p2_3P_4p_4So", 367, 2.932e14, 6.284e15, 4.88e-18, 2.81e-15, 4.637e15,
     'background falls to the smallest cross section, 6.08e-20 at the last frequency; many narrow resonances, three highest peaks at 2.767e15, 3.272e15 and 4.637e15'),
    (23, "LS_He_2s2_2p2_3P_4p_2Po", 620, 2.881e14, 6.480e15, 3.17e-18, 3.88e-16, 3.270e15,
     'background falls; smallest 7.24e-20 at 2.963e15, 1.23e-19 at the last frequency; many narrow resonances, three highest peaks at 2.774e15, 3.270e15 and 4.640e15'),
    (24, "LS_He_2s2_2p2_3P_5s_4P", 427, 2.201e14, 6.446e15, 1.33e-18, 6.67e-16, 2.765e15,
     'background falls; smallest 1.48e-20 at 2.943e15, 2.03e-20 at the last frequency; many narrow resonances, three highest peaks at 2.765e15, 3.276e15 and 4.652e15'),
    (25, "LS_He_2s2_2p2_3P_5s_2P", 568, 2.142e14, 6.414e15, 1.05e-17, 9.37e-16, 4.655e15,
     'row 1 falls strictly over columns 0 to 6 to 2.53e-18; background falls; smallest 1.57e-20 at 4.769e15, 3.59e-20 at the last frequency; many narrow resonances, three highest peaks at 2.769e15, 3.279e15 and 4.655e15'),
    (26, "LS_He_2s2_2p2_3P_4d_4F", 308, 2.068e14, 6.408e15, 4.08e-17, 3.01e-15, 4.650e15,
     'row 1 falls strictly over columns 0 to 20 to 2.15e-20; background falls; smallest 2.38e-21 at 6.312e15, 3.05e-21 at the last frequency; many narrow resonances, three highest peaks at 2.764e15, 3.274e15 and 4.650e15'),
    (27, "LS_He_2s2_2p2_3P_4f_D", 513, 2.032e14, 6.399e15, 2.14e-17, 9.21e-16, 3.273e15,
     'row 1 falls strictly over columns 0 to 8 to 2.23e-18 and, past small resonances, to 1.67e-21 at 1.721e15 (column 39); above that mostly between 1e-22 and 1e-20 with many narrow resonances; three highest peaks at 2.763e15, 3.273e15 and 4.648e15; smallest 8.89e-23 at 5.697e15, 2.04e-22 at the last frequency; 106 frequencies in common with entry 30, with other cross sections'),
    (28, "LS_He_2s2_2p2_1D_3p_2Fo", 422, 1.952e14, 6.106e15, 2.26e-17, 1.14e-16, 4.647e15,
     'row 1 falls strictly over columns 0 to 16 to 2.75e-19 and, past one small resonance, to 1.47e-22 at 2.302e15 (column 39); above that mostly between 1e-22 and 1e-20 with many narrow resonances; three highest peaks at 2.762e15, 3.270e15 and 4.647e15; smallest 2.97e-23 at 5.625e15, 5.64e-23 at the last frequency'),
    (29, "LS_He_2s2_2p2_3P_5p_2So", 614, 1.848e14, 6.476e15, 2.39e-17, 1.38e-15, 3.285e15,
     'background falls; smallest 3.17e-20 at 3.417e15, 1.66e-19 at the last frequency; many narrow resonances, three highest peaks at 2.775e15, 3.285e15 and 4.663e15'),
    (30, "LS_He_2s2_2p2_3P_5p_4Do", 376, 1.794e14, 6.528e15, 3.4e-17, 8.28e-16, 3.273e15,
     'row 1 falls strictly over columns 0 to 20 to 2.42e-20; background falls; smallest 6.13e-23 at 5.510e15, 1.43e-22 at the last frequency; many narrow resonances, three highest peaks at 2.764e15, 3.273e15 and 4.648e15; 106 frequencies in common with entry 27, with other cross sections at all but 2'),
    (31, "LS_He_2s2_2p2_3P_5p_4So", 420, 1.716e14, 6.535e15, 1.01e-17, 1.33e-15, 3.272e15,
     'background falls; smallest 2.8e-20 at 6.189e15, 2.87e-20 at the last frequency; many narrow resonances, three highest peaks at 2.764e15, 3.272e15 and 4.642e15'),
    (32, "LS_He_2s2_2p2_3P_5p_2Do", 666, 1.612e14, 6.504e15, 2.9e-17, 7.83e-16, 2.781e15,
     'first frequency 0.6904 % above (I - E_K[32])/h = 1.601e14; row 1 falls strictly over columns 0 to 3 to 1.32e-17, which column 4 repeats, then strong resonances close above the threshold (3.24e-16 at 2.382e14, 5.52e-16 at 3.529e14); no column between 1.138e15 and 2.234e15; above column 34 mostly between 1e-19 and 1e-17 with many narrow resonances; three highest peaks at 3.529e14, 2.781e15 and 3.294e15; smallest 1.52e-19 at 5.456e15, 8.19e-19 at the last frequency'),
]

# Parsed from the notes: the three highest peaks (ascending frequency, four
# digits), the smallest cross section with its frequency (four digits), the
# cross section at the last frequency, and (c, v) where row 1 falls strictly
# over columns 0 to c to the value v.
PEAKS = {
    1: (2.976e15, 3.091e15, 3.347e15),
    2: (2.776e15, 3.022e15, 3.527e15),
    3: (2.901e15, 3.714e15, 4.840e15),
    4: (3.486e15, 4.457e15, 4.801e15),
    5: (2.262e15, 3.406e15, 3.598e15),
    6: (2.884e15, 3.373e15, 4.717e15),
    7: (2.781e15, 3.302e15, 4.677e15),
    8: (2.813e15, 3.280e15, 4.653e15),
    9: (2.778e15, 3.272e15, 4.618e15),
    10: (2.743e15, 3.283e15, 4.671e15),
    11: (2.784e15, 3.253e15, 4.589e15),
    12: (3.989e15, 4.548e15, 4.715e15),
    13: (2.768e15, 3.285e15, 4.659e15),
    14: (2.781e15, 3.292e15, 4.666e15),
    15: (2.765e15, 3.283e15, 4.658e15),
    16: (2.757e15, 3.270e15, 4.645e15),
    17: (2.760e15, 3.269e15, 4.644e15),
    18: (2.793e15, 3.301e15, 4.675e15),
    19: (2.770e15, 3.278e15, 4.656e15),
    20: (2.778e15, 3.284e15, 4.652e15),
    21: (2.762e15, 3.281e15, 4.650e15),
    22: (2.767e15, 3.272e15, 4.637e15),
    23: (2.774e15, 3.270e15, 4.640e15),
    24: (2.765e15, 3.276e15, 4.652e15),
    25: (2.769e15, 3.279e15, 4.655e15),
    26: (2.764e15, 3.274e15, 4.650e15),
    27: (2.763e15, 3.273e15, 4.648e15),
    28: (2.762e15, 3.270e15, 4.647e15),
    29: (2.775e15, 3.285e15, 4.663e15),
    30: (2.764e15, 3.273e15, 4.648e15),
    31: (2.764e15, 3.272e15, 4.642e15),
    32: (3.529e14, 2.781e15, 3.294e15),
}
SMALLEST = {
    0: (5.28e-18, 4.874e15),
    1: (2.45e-18, 3.355e15),
    2: (2.07e-18, 2.779e15),
    4: (1.76e-19, 5.144e15),
    5: (6.4e-19, 2.256e15),
    6: (1.92e-19, 3.930e15),
    7: (2.41e-19, 5.247e15),
    8: (1.91e-19, 5.907e15),
    9: (1.98e-19, 6.358e15),
    10: (2.37e-19, 5.556e15),
    11: (2.61e-19, 3.674e15),
    12: (2.9e-20, 8.551e14),
    13: (1.33e-20, 2.961e15),
    14: (4.31e-20, 4.819e15),
    15: (1.87e-20, 4.283e15),
    16: (3.51e-21, 2.923e15),
    17: (2.22e-21, 6.458e15),
    18: (6.36e-20, 4.524e15),
    19: (6.27e-20, 6.251e15),
    20: (6.13e-20, 6.114e15),
    21: (8.02e-20, 5.806e15),
    23: (7.24e-20, 2.963e15),
    24: (1.48e-20, 2.943e15),
    25: (1.57e-20, 4.769e15),
    26: (2.38e-21, 6.312e15),
    27: (8.89e-23, 5.697e15),
    28: (2.97e-23, 5.625e15),
    29: (3.17e-20, 3.417e15),
    30: (6.13e-23, 5.510e15),
    31: (2.8e-20, 6.189e15),
    32: (1.52e-19, 5.456e15),
    3: (1.31e-19, 1.016e15),   # at the first frequency
    22: (6.08e-20, 6.284e15),  # at the last frequency
}
LAST_SIGMA = {
    0: 1.21e-17,
    1: 1.11e-17,
    2: 9.71e-18,
    3: 4.82e-18,
    4: 7.23e-18,
    5: 7.79e-18,
    6: 3.38e-19,
    7: 2.64e-19,
    8: 1.91e-19,
    9: 2.67e-19,
    10: 2.47e-19,
    11: 3.06e-19,
    12: 7.59e-19,
    13: 5.47e-20,
    14: 8.77e-20,
    15: 2.73e-19,
    16: 8.86e-21,
    17: 5.27e-21,
    18: 1.78e-19,
    19: 8.03e-20,
    20: 7.62e-20,
    21: 1.53e-19,
    22: 6.08e-20,
    23: 1.23e-19,
    24: 2.03e-20,
    25: 3.59e-20,
    26: 3.05e-21,
    27: 2.04e-22,
    28: 5.64e-23,
    29: 1.66e-19,
    30: 1.43e-22,
    31: 2.87e-20,
    32: 8.19e-19,
}
FALLS_STRICTLY = {
    6: (4, 1.97e-18),
    7: (7, 7.06e-19),
    8: (7, 5.3e-19),
    9: (3, 1.58e-18),
    16: (17, 7.09e-20),
    18: (5, 4.23e-18),
    19: (13, 3.57e-19),
    20: (12, 3.25e-19),
    25: (6, 2.53e-18),
    26: (20, 2.15e-20),
    27: (8, 2.23e-18),
    28: (16, 2.75e-19),
    30: (20, 2.42e-20),
    32: (3, 1.32e-17),
}

# Further points of the notes, entry by entry.
ENTRY_0_FIRST_PEAK = (4.33e-17, 4.372e15)      # row 1 rises to it from the first frequency
ENTRY_0_RESONANCES = 7                          # narrow ones after it, up to 4.917e15
ENTRY_0_RESONANCES_END = 4.917e15
ENTRY_0_PEAK_RANGE = (3.89e-17, 4.78e-17)       # each peak followed at the next column by a dip
ENTRY_0_DIP_RANGE = (5.28e-18, 5.87e-18)
ENTRY_0_TAIL = (4.921e15, 24, 1.09e-17, 1.62e-17)  # columns above it, their range
ENTRY_1_TIED_PEAKS = (2.976e15, 5.647e15)       # equal local maxima; the first is among the three
ENTRY_2_SMALLEST_FOLLOWS_LARGEST = True
ENTRY_4_LAST_CLIMBS = True                      # the last points climb to the last value
ENTRY_4_NO_FALL_BELOW_FIRST_BACKGROUND = True   # background roughly level, no fall from the first value
ENTRY_9_BROAD_RESONANCE = (3.26e-17, 1.429e15)
ENTRY_9_SECOND_PEAK = (3.06e-16, 3.240e15)      # close below the peak at 3.272e15
ENTRY_12_DIPS = (7, 2.9e-20, 5.48e-20, 5.895e14, 8.551e14)  # count, value range, frequency range
ENTRY_15_LAST_JUMP = (4.53e-20, 2.73e-19)       # the one before the last, the last
ENTRY_27_FALL_TO = (1.67e-21, 1.721e15, 39)     # past small resonances: value, frequency, column
ENTRY_28_FALL_TO = (1.47e-22, 2.302e15, 39)     # past one small resonance
ENTRY_27_28_ABOVE = (1e-22, 1e-20)              # mostly between, above column 39
ENTRY_32_REPEAT_COLUMN = 4                      # repeats the value of column 3 (1.32e-17)
ENTRY_32_RESONANCES = [(3.24e-16, 2.382e14), (5.52e-16, 3.529e14)]
ENTRY_32_GAP = (1.138e15, 2.234e15)             # no column between
ENTRY_32_ABOVE = (34, 1e-19, 1e-17)             # above this column mostly between

# Exact stored values: entry -> (first frequency, last frequency, first
# cross section, last cross section, largest cross section, its frequency);
# None where not printed.
EXACT = {
    28: (1.95238e14, 6.10623e15, 2.26e-17, 5.64e-23, 1.14e-16, 4.64717e15),
    0: (3.52137e15, 6.53495e15, 1.27e-17, 1.21e-17, 4.78e-17, 4.84123e15),
    9: (6.13821e14, 6.54808e15, 1.98e-18, 2.67e-19, 1.46e-15, 4.61792e15),
    22: (2.93199e14, 6.28397e15, 4.88e-18, 6.08e-20, 2.81e-15, 4.63671e15),
    31: (1.71611e14, 6.53502e15, 1.01e-17, 2.87e-20, 1.33e-15, 3.27217e15),
    3: (1.016e15, 5.63315e15, 1.31e-19, 4.82e-18, 5.22e-16, 3.71395e15),
    5: (8.72194e14, 5.51673e15, 1.09e-18, 7.79e-18, 2.54e-16, 3.40609e15),
    13: (4.05674e14, 6.56295e15, 7.01e-19, 5.47e-20, 4.6e-15, 4.65931e15),
    24: (2.20092e14, 6.4456e15, 1.33e-18, 2.03e-20, 6.67e-16, 2.76451e15),
    8: (6.51025e14, 5.90654e15, 2.35e-18, 1.91e-19, 1.56e-15, 4.65299e15),
    20: (3.0614e14, 6.53597e15, 8.03e-18, 7.62e-20, 3.02e-16, 4.65177e15),
    16: (3.66299e14, 6.55357e15, 1.87e-17, 8.86e-21, 1.84e-15, 4.64467e15),
    7: (6.71173e14, 5.86212e15, 2.87e-18, 2.64e-19, 5.48e-16, 4.67674e15),
    19: (3.11855e14, 6.53163e15, 9.16e-18, 8.03e-20, 2.86e-15, 4.65566e15),
    30: (1.79418e14, 6.52801e15, 3.4e-17, 1.43e-22, 8.28e-16, 3.27257e15),
    26: (2.06815e14, 6.40846e15, 4.08e-17, 3.05e-21, 3.01e-15, 4.6499e15),
    6: (7.08834e14, 5.66888e15, 4.34e-18, 3.38e-19, 5.21e-16, 4.71721e15),
    18: (3.22214e14, 6.50455e15, 1.27e-17, 1.78e-19, 6.54e-16, 3.30144e15),
    32: (1.61228e14, 6.50406e15, 2.9e-17, None, None, None),
}

# Columns printed in full: entry -> {column: (frequency, cross section)}.
COLUMNS_PRINTED = {
    0: {0: (3.52137e15, 1.27e-17), 1: (3.93081e15, 1.4e-17), 2: (4.24071e15, 1.49e-17),
        3: (4.30766e15, 1.58e-17), 4: (4.33421e15, 1.69e-17), 5: (4.34796e15, 1.84e-17),
        6: (4.35553e15, 2.03e-17), 7: (4.3603e15, 2.25e-17), 47: (4.84123e15, 4.78e-17),
        48: (4.84206e15, 5.42e-18), 112: (6.53147e15, 1.26e-17), 113: (6.53495e15, 1.21e-17)},
    6: {0: (7.08834e14, 4.34e-18), 1: (7.27825e14, 3.79e-18), 2: (7.92068e14, 2.47e-18),
        3: (7.94529e14, 2.34e-18), 4: (7.96967e14, 1.97e-18), 269: (4.71721e15, 5.21e-16),
        439: (5.66427e15, 3.04e-19), 440: (5.66888e15, 3.38e-19)},
    18: {0: (3.22214e14, 1.27e-17), 1: (3.51646e14, 9.36e-18), 2: (3.89042e14, 6.54e-18),
         577: (6.50455e15, 1.78e-19)},
    28: {0: (1.95238e14, 2.26e-17), 1: (2.05127e14, 1.85e-17), 2: (2.24864e14, 1.3e-17),
         420: (5.62522e15, 2.97e-23), 421: (6.10623e15, 5.64e-23)},
}
# Columns of the largest cross section where printed (first occurrence).
LARGEST_COLUMN = {0: 47, 6: 269}

# Build order of the 33 tables; all are built, then placed in this order.
BUILD_ORDER = [6, 18, 29, 4, 14, 15, 25, 2, 11, 23, 12, 17, 1, 10, 21, 27, 32,
               28, 0, 9, 22, 31, 3, 5, 13, 24, 8, 20, 16, 7, 19, 30, 26]
FIRST_HALF_BUILDS = 17
FIRST_HALF_COLUMNS = 8624
SECOND_HALF_COLUMNS = 5254
SECOND_HALF_N_RANGE = (114, 427)
# The symmetry groups behind that order (doublets, then quartets; S, P, D, F;
# even before odd; ascending energy within a group).
GROUPS = [
    ("2So", [6, 18, 29]),
    ("2P", [4, 14, 15, 25]),
    ("2Po", [2, 11, 23]),
    ("2D", [12, 17]),
    ("2Do", [1, 10, 21, 27, 32]),   # with the 4f D term 27
    ("2Fo", [28]),
    ("4So", [0, 9, 22, 31]),
    ("4P", [3, 5, 13, 24]),
    ("4Po", [8, 20]),
    ("4D", [16]),
    ("4Do", [7, 19, 30]),
    ("4F", [26]),
]

# Thresholds: the first frequency is (I - E_K[k]) / h rounded to six
# significant digits, except for these entries, which begin above it by the
# stated percentage; the unrounded thresholds have eight significant digits.
ABOVE_THRESHOLD = {0: 0.2001, 32: 0.6904}
THRESHOLDS_PRINTED = {0: 3.5143381e15, 6: 7.0883378e14, 18: 3.2221394e14, 32: 1.6012246e14}

# Grids: neighbouring frequencies lie between these (s-1) over all tables;
# in each table of the second half the smallest step is within the first
# range and the largest within the second, relative to the lower frequency.
STEP_RANGE = (4e10, 1.098e15)
SECOND_HALF_SMALLEST_STEP = (1.8e-5, 3.3e-5)
SECOND_HALF_LARGEST_STEP = (0.14, 0.52)
# Every table ends between these frequencies (entry 12 and entry 13).
LAST_FREQUENCY_RANGE = ((5.417e15, 12), (6.563e15, 13))

# Overlaps: entries 27 and 30 share 106 frequencies, from 2.06284e14 to
# 4.82139e15, with equal cross sections at 2 of them and different ones at
# 104; every other pair of tables shares at most 10 frequencies.
OVERLAP_PAIR = (27, 30)
OVERLAP_COMMON = 106
OVERLAP_RANGE = (2.06284e14, 4.82139e15)
OVERLAP_EQUAL_SIGMA = 2
OVERLAP_FIRST = (2.06284e14, 2e-17, 1.99e-17)   # frequency, entry 27, entry 30
OTHER_PAIRS_COMMON_AT_MOST = 10

# Peaks: a local maximum is larger than the value before it and not smaller
# than the one after it. The three highest peaks are the three largest local
# maxima in descending order, each more than PEAK_SEPARATION away in
# frequency (relative) from every larger one already taken.
LOCAL_MAXIMA_RANGE = ((15, 0), (104, 32))   # (count, entry)
PEAK_SEPARATION = 0.03
# In these tables the three highest peaks lie one in each band.
BAND_ENTRIES = [7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                30, 31]
BANDS = [(2.743e15, 2.813e15), (3.253e15, 3.302e15), (4.589e15, 4.677e15)]
# Extremes over all tables: (value, entry, frequency, four digits).
LARGEST = (4.6e-15, 13, 4.659e15)
SMALLEST_OF_ALL = (2.97e-23, 28, 5.625e15)
