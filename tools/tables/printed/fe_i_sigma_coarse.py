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
