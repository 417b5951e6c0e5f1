"""Fe I photoionization cross sections: the tallies that the descriptions of
the coarse-grid tables state in their running text: leading columns below
the term's threshold, runs of equal cross sections, columns where several
tables peak, the factors bounding neighbouring columns of the smooth tables,
and the low leading columns of the tables that jump at column 19.
Columns count from 0; cross sections in cm2, frequencies in s-1.
"""

# Leading columns whose photon energy lies below I - E_K, by entry (thirteen
# of the fifteen excited terms, with 90 and 74); entries 84 and 86 begin
# 2.4 % and 3.0 % above it.
BELOW_THRESHOLD = {52: 91, 42: 54, 44: 48, 101: 19, 88: 18, 67: 12, 122: 10, 110: 9, 124: 9, 127: 9, 93: 7, 53: 5,
                   97: 5, 90: 7, 74: 41}
ABOVE_THRESHOLD_PERCENT = {84: 2.4, 86: 3.0}
# Entry 52's last column below its threshold frequency, and that frequency.
THRESHOLD_52 = (5.75557e14, 5.76357e14)
# Entry 90's threshold frequency, its last column below and first above it.
THRESHOLD_90 = (3.93462e14, (6, 3.91421e14), (7, 3.94711e14))

# Runs of one cross section over consecutive columns: (first, last, value).
EQUAL_RUNS = {
    90: [(456, 460, 1.928e-18), (475, 477, 1.909e-18)],
    102: [(480, 483, 2.093e-18)],
    139: [(311, 314, 1.051e-18)],
    94: [(451, 453, 1.954e-18)],
    110: [(877, 886, 1.805e-18)],
    91: [(620, 624, 1.144e-17)],
    128: [(675, 676, 1.431e-17)],
    149: [(712, 714, 2.132e-18)],
    63: [(768, 770, 1.03e-17)],
    69: [(270, 272, 1.055e-17), (277, 280, 1.049e-17), (283, 286, 1.043e-17)],
    74: [(241, 244, 1.525e-17)],
    113: [(797, 799, 1.776e-18)],
    134: [(538, 541, 1.256e-17)],
}
# Equal pairs of columns (not neighbours of a longer run) in entry 40.
EQUAL_PAIRS_40 = [(366, 367), (437, 438), (702, 703)]
# Pairs of neighbouring columns holding the same value.
EQUAL_NEIGHBOURS = {101: 59, 110: 25}
# Entries 103, 146, 62 and 145 each hold three equal cross sections in a row;
# in the nine-term group equal neighbours run at most three long.
THREE_EQUAL = [103, 146, 62, 145]

# Columns where one-column peaks (at least ten times both neighbours) stand in
# several tables; entries without such a column among the twenty-seven.
SHARED_SPIKES = {30: [46, 48, 74], 141: [46, 48, 74], 165: [46, 48, 74], 327: [46, 48, 74],
                 47: [59, 60, 69, 79, 85, 112, 138], 92: [59, 60, 69, 85, 112, 138]}
NO_SPIKE = [38, 41, 113, 118, 133, 134, 137]
SHARED_PEAKS_84_86 = [665, 710, 715, 859]
SHARED_PEAKS_42_52 = [23, 108, 334, 340, 356, 360, 375]
# Column 544 is a local maximum in 17 of the 18 odd quintet tables, column 199
# in 16; the largest values of 61, 99 and 71 stand in column 116, of 44 and 58
# in column 342; of 90, 92, 94, 95 at column 600 or 604; of 84, 86, 87 at
# columns 444 to 448; column 51 holds a one-column peak in 70, 146, 62, 145.
QUINTET_MAXIMA = {544: 17, 199: 16}
QUINTETS = [44, 58, 109, 39, 49, 61, 99, 132, 41, 71, 100, 121, 45, 68, 126, 46, 74, 48]
LARGEST_AT = {116: [61, 99, 71], 342: [44, 58], (600, 604): [90, 92, 94, 95], (444, 448): [84, 86, 87],
              130: [60, 85]}
SPIKE_51 = [70, 146, 62, 145]

# Smooth tables: the largest factor between neighbouring columns.
SMOOTH_FACTOR = {38: 10.3, 100: 27, 121: 27, 133: 13, 134: 13, 137: 13}
# Largest over smallest value within a table.
SPREAD = {113: 103, 118: 59.5, 127: 1.6e5}
# Places where neighbouring columns differ by more than a factor ten.
TENFOLD_PLACES = {84: 25, 53: 0, 93: 0}
# Tables whose first nineteen columns are low and whose cross section rises
# more than tenfold from column 18 to 19 (factor 34 for 101, ~12600 for 127).
JUMP_AT_19 = [42, 52, 101, 110, 122, 124, 127]
JUMP_FACTORS = {101: 34, 127: 12600}
# Highest of columns 0 to 18 of the three tables with very small leading values.
LOW_LEADING = {46: 6.849e-21, 48: 2.103e-23, 74: 1.196e-20}

# Cross sections the running text of the quintet and triplet descriptions
# prints beside a column it names (neighbours of peaks and dips), by entry
# and column, and those it prints at a frequency.
TEXT_COLUMNS = {
    58: {341: 4.822e-17, 343: 2.706e-17, 328: 6.286e-16},
    44: {328: 7.816e-16},
    49: {93: 9.016e-17},
    61: {177: 3.547e-16, 199: 8.431e-16},
    132: {8: 1.07e-17, 10: 4.588e-17},
    71: {165: 9.639e-17, 177: 1.923e-16, 199: 2.901e-16},
    45: {164: 5.707e-18, 166: 4.793e-19},
    46: {326: 6.084e-17, 328: 7.907e-17},
    74: {140: 8.845e-17, 142: 3.113e-17},
    48: {326: 1.432e-16, 328: 5.252e-17},
    143: {73: 1.583e-19, 75: 1.582e-19},
    69: {91: 1.741e-17, 92: 4.107e-15, 93: 2.916e-17, 129: 2.202e-16, 131: 1.665e-17},
    129: {11: 2.982e-19, 13: 3.778e-19},
    60: {92: 5.182e-16},
    85: {92: 5.654e-16},
    79: {89: 3.698e-17, 91: 2.546e-17, 131: 9.357e-16},
    112: {62: 6.97e-19},
    138: {89: 1.271e-17, 91: 1e-17},
    63: {97: 2.323e-17, 99: 3.103e-17},
    156: {41: 8.322e-18},
    131: {124: 3.656e-18},
}
TEXT_FREQUENCIES = {
    68: [(4.39036e14, 7.941e-22)],
    74: [(1.56059e15, 2.908e-15), (3.30748e15, 3.37e-17)],
    143: [(1.56688e15, 4.817e-17)],
    116: [(1.45451e15, 6.272e-16)],
    131: [(6.80128e14, 6.718e-16)],
    61: [(1.0116e15, 3.547e-16), (1.08397e15, 8.431e-16)],
}
# The next largest and next smallest cross section of a table where the
# descriptions name it.
SECOND_LARGEST = {44: 7.816e-16, 58: 6.286e-16, 68: 7.091e-16, 74: 2.908e-15, 143: 4.817e-17, 69: 4.107e-15,
                  60: 5.182e-16, 85: 5.654e-16, 116: 6.272e-16, 79: 9.357e-16}
SECOND_SMALLEST = {68: 7.941e-22, 129: 1.126e-19}
# Stretches of columns (first, last) whose cross sections lie between the two
# values, each reached ("between"), or stay below or above one bound.
BETWEEN = {41: [(305, 313, 5.28e-17, 9.27e-17)], 45: [(0, 18, 2.133e-20, 2.882e-19)],
           126: [(0, 18, 1.218e-20, 5.267e-18)], 46: [(0, 18, 1.267e-22, 6.849e-21)],
           74: [(0, 18, 1.243e-22, 1.196e-20)], 48: [(0, 18, 8.981e-26, 2.103e-23)]}
AT_LEAST_AFTER = {46: (19, 8.866e-21), 74: (19, 2.909e-20)}
AT_MOST_BEFORE = {131: (31, 5.552e-19)}
# Neighbour steps by more than a factor: (factor, number of such steps).
STEEP_STEPS = {69: (100, 6), 131: (100, 1), 84: (10, 25), 53: (10, 0), 93: (10, 0)}
# Largest factor between neighbouring columns stated for single tables.
NEIGHBOUR_FACTOR = {104: 100}
# The steepest step of entry 49 leads from column 93 to column 94; the single-
# column resonances of entry 71 each stand more than 200 times above the
# column before them.
STEEPEST_49 = 93
RISES_71 = ([165, 177, 199], 200)
# Local maxima that columns 90 and 92 hold in 14 of the 20 triplet tables.
TRIPLET_MAXIMA = {90: 14, 92: 14}

# The smallest cross section of tables whose catalogue row gives none: (column, value).
SMALLEST_TEXT = {102: (639, 2.917e-19), 106: (2, 2.034e-19), 128: (3, 5.361e-19), 91: (25, 2.757e-19)}
# Bounds the text states for a column rather than its value (entry 139 first
# exceeds 1e-17 at column 558).
EXCEEDS = {139: (558, 1e-17)}

# The shapes of single tables that the septet, e7S/e7P, millirydberg, eight-
# term and three-term descriptions state, by entry (columns from 0):
# "orders" stretches (first, last, order); "calm" stretches (first, last, the
# largest rise of a column over the one before, where no resonance stands);
# "bands" stretches (first, last, low, high, both bounds reached); "above"
# and "below" (value, number of values at or above / below it in the
# stretch, whether the stretch holds all of them); "spikes100" columns more than a hundred times both
# neighbours; "equal" pairs of neighbouring columns holding one value.
SHAPES = {
    90: {"calm": [(0, 472, 1.2)], "bands": [(472, 515, 1.898e-18, 2.289e-18, True)],
         "above": [(1e-16, 30, (524, 875), True), (1e-15, 0, None, True)], "below": [(1e-18, 26, (646, 893), True)],
         "spikes100": [688]},
    102: {"calm": [(0, 55, 1.32), (56, 494, 1.32)], "above": [(1e-16, 26, (555, 875), True), (1e-15, 3, (557, 875), True)]},
    92: {"bands": [(0, 471, 1.965e-18, None, True)]},
    139: {"orders": [(0, 55, "strictly_descending")], "above": [(1.237e-18, 5, (56, 523), False)],
          "spikes100": [704, 710]},
    94: {"orders": [(0, 197, "strictly_descending"), (198, 418, "strictly_descending"),
                    (418, 421, "strictly_ascending"), (421, 451, "strictly_descending")],
         "below": [(1e-18, None, (624, 682), True)]},
    95: {"orders": [(0, 420, "strictly_descending"), (420, 421, "strictly_ascending"),
                    (421, 467, "strictly_descending")],
         "bands": [(468, 469, 2.028e-18, 2.232e-18, False), (471, 491, 2.028e-18, 2.232e-18, False),
                   (493, 503, 2.028e-18, 2.232e-18, False)]},
    40: {"orders": [(0, 6, "strictly_descending"), (6, 35, "strictly_ascending")],
         "bands": [(789, 800, 2.945e-18, 3.144e-18, True)], "equal": [(366, 367), (437, 438), (702, 703)]},
    87: {"orders": [(0, 34, "strictly_descending"), (34, 43, "strictly_ascending"),
                    (884, 887, "strictly_descending")],
         "bands": [(400, 484, 6.883e-18, None, True), (485, 887, 2.459e-19, None, True)]},
    57: {"bands": [(218, 274, 1.538e-17, 1.642e-17, True)]},
    147: {"bands": [(104, 200, 1.212e-17, 2.5e-17, True)]},
    141: {"bands": [(104, 193, 1.212e-17, 1.778e-17, True)], "orders": [(235, 250, "strictly_ascending"),
                                                                       (781, 794, "strictly_descending")]},
    149: {"orders": [(232, 251, "strictly_ascending"), (598, 712, "strictly_descending")],
          "bands": [(712, 825, 2.132e-18, 2.432e-18, True)]},
    128: {"orders": [(239, 251, "strictly_ascending")]},
    91: {"orders": [(673, 732, "strictly_descending"), (733, 759, "strictly_ascending")]},
    119: {"orders": [(767, 788, "strictly_descending")]},
}
# Texts values of the same descriptions, by entry and column.
SHAPE_COLUMNS = {90: {}, 102: {874: 8.304e-17, 875: 1.669e-15, 876: 8.123e-17}, 94: {198: 6.26e-18},
                 95: {467: 2.028e-18, 468: 2.028e-18, 470: 3.412e-18, 492: 5.953e-18},
                 40: {208: 5.031e-18, 209: 6.297e-17}, 87: {681: 2.459e-19, 884: 6.11e-18},
                 139: {704: 9.833e-17, 709: 4.429e-19, 711: 1.176e-18},
                 147: {104: 1.425e-17}, 141: {104: 1.311e-17}, 149: {784: 2.432e-18, 598: 2.862e-18},
                 91: {672: 1.131e-17, 673: 1.131e-17, 732: 6.752e-18, 733: 6.752e-18},
                 }

# Further columns the eight-term and three-term descriptions print.
SHAPE_COLUMNS[57] = {152: 2.055e-19, 154: 2.315e-19, 51: 6.294e-16}
SHAPE_COLUMNS[106] = {3: 2.041e-18}
SHAPE_COLUMNS[147].update({19: 3.653e-17, 21: 2.874e-17, 95: 3.581e-16, 247: 3.551e-16})
SHAPE_COLUMNS[149].update({41: 1.073e-18, 43: 9.66e-19})
SHAPE_COLUMNS[141].update({41: 1.12e-18, 43: 3.567e-18})
SHAPE_COLUMNS[119] = {124: 1.354e-17, 126: 1.869e-17}
SHAPE_COLUMNS[128] = {41: 4.846e-18, 43: 8.729e-18, 596: 7.333e-18}
SECOND_LARGEST.update({141: 8.359e-16, 128: 5.75e-16, 90: 8.101e-16})
# Entry 149's ten one-column peaks up to column 128, each over three times both neighbours.
PEAKS_149 = ([4, 16, 31, 42, 56, 93, 97, 106, 112, 128], 3.0, 128)
# Entries 117, 119 and 148: the longest run of neighbouring columns at or
# above 3e-17 (first and last frequency), the frequency from which no two
# neighbours differ by a factor 2 or more, and the band every value above
# 2.0e15 s-1 keeps.
HUMP_LEVEL = 3e-17
HUMPS = {117: (1.46714e15, 1.61847e15), 119: (1.42459e15, 1.53315e15), 148: (1.46109e15, 1.60913e15)}
GENTLE_FROM = {117: 2.39157e15, 119: 1.87858e15, 148: 1.97101e15}
GENTLE_FACTOR = 2.0
UPPER_BAND = (2.0e15, 2.955e-18, 2.622e-17)
# Entry 117 holds no value below 1.382e-18 after its column 41; entry 119
# stays at or above 1e-16 from column 219 to 234 and above half its largest
# value from 223 to 231.
AFTER_41_117 = 1.382e-18
SHAPES.update({
    117: {"bands": [(41, 759, 1.382e-18, None, True)]},
    119: {"orders": [(767, 788, "strictly_descending")],
          "bands": [(219, 234, 1e-16, None, False), (223, 231, 0.5 * 3.681e-16, None, False)]},
})

# Tables with a peak of the median rule between 1.5e15 and 1.65e15 s-1, by
# range of terms (the other tables of the range have none there), and those
# where it is the table's largest value.
BAND_PEAK = (1.5e15, 1.65e15)
BAND_PEAK_TABLES = {38: [42, 44, 45, 46, 48, 49, 52, 58], 129: [129, 132, 133, 137, 143]}
BAND_PEAK_LARGEST = [44, 46, 48, 58, 129, 133, 137]
# Largest over smallest value of every table of terms 102 to 128 (three digits).
SPREAD_102_128 = (59.5, 1.6e5)

# The first photon energy against the threshold I - E_K (eV): the window of
# the quintet and triplet descriptions and that of the nine-term one.
FIRST_ENERGY_WINDOWS = {"Fe I cross-section tables of the 5Po to 5Io terms": (-0.64, 0.21),
                        "Fe I cross-section tables of the 3D to 3Fo terms": (-0.64, 0.21),
                        "Photoionization tables of nine Fe I terms": (-0.527, 0.229)}
# Entry 94's three largest values (columns 593, 604 and 615) and entry 147's
# local maxima on its smooth upper part.
SHAPE_COLUMNS[94][615] = 1.452e-15
SHAPES[94]["above"] = [(1.316e-15, 3, (524, 657), True)]
SHAPES[147]["maxima"] = [668, 756, 785]

# The eight tables of the exact rule: nine in ten of their cross sections lie
# between 1e-18 and 1e-16 cm2; six rows fall to their last value, those of
# entries 149 and 91 rise to it.
EIGHT_BAND = (1e-18, 1e-16, 0.9)
LAST_RISES = [149, 91]

# Terms 102 to 128: a peak is one to five columns wide at half its height,
# most often a single column.
PEAK_WIDTHS_102_128 = (1, 5, 1)
# Entries 117, 119 and 148: none is monotone over its last 100 columns.
NOT_MONOTONE_LAST = 100

# The shapes of the eight-term description (three-term description for
# entry 119's ends, entry 117's last local maximum and the top of entry
# 148's broad hump): "narrow" peaks one column wide (over twice both
# neighbours); "maxima" local maxima; "runs" (level, first, last): the
# longest run of neighbouring columns at or above the level (for entry 119
# the stretches its bands keep above their floors); "caps" (first, last,
# value): the largest value of the stretch; "model_orders" the ordered
# segments of a smooth stretch whose local maxima alone are stated (the model's
# valleys between them, not stated).
EIGHT_SHAPES = {
    57: {"narrow": [51, 153]},
    106: {"narrow": [53], "maxima": [213, 242],
          "orders": [(724, 725, "strictly_descending"), (725, 753, "ascending"), (753, 763, "descending")]},
    147: {"narrow": [20, 95], "runs": [(1e-16, 240, 260)], "caps": [(240, 260, 3.551e-16)],
          "local_maxima_from": 596,
          "model_orders": [(596, 668, "strictly_ascending"), (668, 712, "strictly_descending"),
                           (712, 756, "strictly_ascending"), (756, 770, "strictly_descending"),
                           (770, 785, "strictly_ascending"), (785, 804, "strictly_descending")]},
    128: {"narrow": [42], "maxima": [251], "caps": [(43, 786, 3.028e-16)],
          "orders": [(596, 675, "ascending"), (676, 765, "descending"), (765, 783, "ascending"),
                     (783, 786, "descending")]},
    149: {"narrow": [42]},
    91: {"narrow": [31, 42], "feet": (192, 216), "orders": [(192, 204, "ascending"), (204, 216, "descending"),
                                        (619, 620, "strictly_ascending"), (624, 625, "strictly_descending"),
                                        (671, 672, "strictly_ascending")]},
    141: {"narrow": [15, 42], "maxima": [250],
          "orders": [(588, 676, "ascending"), (676, 770, "descending"), (770, 781, "ascending")]},
    117: {"maxima": [741], "local_maxima_from": 741},
    148: {"maxima": [276], "caps": [(247, 292, 3.012e-16)]},
    119: {"narrow": [5, 125], "maxima": [767],
          "runs": [(level, first, last) for first, last, level, _, _ in SHAPES[119]["bands"]],
          "caps": [(400, 788, 2.114e-17)], "floors": [(400, 558, 4.886e-18)]},
}

# The septet description: the columns between which the peaks of the median
# rule stand ("peak_spans"; entry 92's dense band from column 541 to 688 and
# its weaker resonances on to the end after the slow rise from column 471, entry 95's two groups), the peaks it
# names ("resonances"), the largest value beyond them ("caps": first, last,
# value), and entry 87's five largest values in its band ("top": count,
# first, last).
SEPTET_SHAPES = {
    92: {"peak_spans": [(541, 897)], "resonances": [541, 688, 788, 875], "caps": [(689, 897, 3.884e-16)],
         "orders": [(471, 540, "ascending")]},
    95: {"peak_spans": [(542, 655), (793, 868)], "resonances": [542, 655, 793, 868],
         "caps": [(656, 898, 3.662e-16)]},
    87: {"top": (5, 400, 484), "caps": [(485, 887, 3.864e-16)]},
}
SECOND_LARGEST[87] = 1.023e-15

# The nine-term description: the highest one-column peak stands about 1800
# times above the larger of its two neighbours.
HIGHEST_SPIKE = 1800.0
