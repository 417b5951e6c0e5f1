"""Fe I oscillator strengths as our sources print them: the entries per row,
the telling entries, the writes that the data place in column 35 and the
counts, bands and columns of the table (239 x 239, row = initial term,
column = final term).
"""

K = 239
# Entries per row 0-54 outside columns 35 and 206 (rows 55-238 are empty).
ROW_COUNTS = [
    85, 84, 87, 85, 87, 70, 48, 93, 80, 78, 43,
    81, 46, 76, 63, 62, 63, 82, 58, 54, 59, 38,
    20, 54, 71, 44, 46, 49, 79, 60, 58, 41, 34,
    46, 43, 64, 59, 44, 47, 64, 29, 60, 34, 67,
    44, 28, 7, 28, 6, 50, 46, 44, 49, 71, 40,
]
# (row, column): value, with what the source says of it.
TELLING = {
    (0, 10): 0.0001315,  # row 0, ground term LS_Ar_3d6_4s2_a5D: lowest column
    (0, 15): 0.02288,
    (0, 18): 0.04545,
    (0, 23): 0.02675,
    (0, 26): 0.0003533,
    (0, 27): 0.000648,
    (0, 131): 0.001651,
    (0, 236): 0.005614,  # row 0: highest column
    (1, 15): 0.004912,  # row 1 (LS_Ar_3d7_4F_4s_a5F): lowest column
    (1, 18): 0.0003444,
    (1, 31): 0.003889,
    (1, 34): 0.07555,
    (2, 26): 0.00971,  # row 2 (LS_Ar_3d7_4F_4s_a3F): lowest column
    (2, 27): 0.002094,
    (2, 29): 0.0001139,
    (2, 30): 0.0009792,
    (47, 86): 0.7105,  # largest value (LS_Ar_3d6_5D_4s_6D_5s_e7D to LS_Ar_3d6_5D_4s_6D_5p_n7Fo)
    (7, 221): 0.659,  # second largest
    (53, 100): 0.6043,
    (12, 233): 0.521,
    (5, 198): 0.506,  # fifth largest, the last value of 0.5 or more
    (10, 186): 0.0001,  # smallest value
    (16, 114): 0.1,
    (35, 37): 0.0001132,  # row 35 (LS_Ar_3d7_2F_4s_d3F): lowest column and smallest value of the row
    (35, 55): 0.002683,
    (35, 203): 0.001586,
    (35, 209): 0.008289,
    (35, 232): 0.02535,  # largest value of row 35
    (35, 236): 0.01341,  # row 35: highest column
    (54, 223): 0.0001712,
    (54, 235): 0.0007289,  # row 54, the last row with entries: highest column
}
# Row 35 also holds (35, 38).
TELLING_ROW_35_MORE = {(35, 38): 0.0002882}
# The writes into column 35 as the data give them (row: value); rows 26 and
# 27 are written twice and these are their later values.
COLUMN_35_WRITES = {
    6: 0.163,
    10: 0.201,
    12: 0.004931,
    15: 0.01826,
    18: 0.01114,
    23: 0.00632,
    26: 0.0001255,
    27: 0.0002011,
    29: 0.02044,
    30: 0.02669,
    31: 0.04808,
    33: 0.03063,
    34: 0.04508,
    36: 0.001636,
    37: 0.03333,
    38: 0.04155,
    39: 0.003098,
    41: 0.003538,
    42: 0.0001509,
    44: 0.0001489,
    45: 0.0005777,
    49: 0.000682,
    50: 0.0002051,
    51: 0.0002515,
    52: 0.000632,
    54: 0.008201,
}
# Counts over the columns other than 35 and 206.
NONZERO = 3048
DISTINCT_COLUMNS = 210
COLUMN_RANGE = (10, 238)
EMPTY_COLUMNS = list(range(0, 10)) + [11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 24, 25, 32]
# Terms with no entry, as initial or as final term.
EMPTY_TERMS = [211, 215, 220, 237]
ROWS_WITH_ENTRIES = (0, 54)
VALUE_RANGE = (0.0001, 0.7105)
SIG_DIGIT_COUNTS = {4: 2677, 3: 326, 2: 39, 1: 6}
AT_LEAST_0_1 = 77
AT_LEAST_0_5 = 5
BELOW_0_001 = 1158
# Entries that join two LS-named terms of one parity: those with final term
# 131, from these initial terms.
SAME_PARITY_COLUMN = 131
SAME_PARITY_ROWS = [0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 13, 14, 16, 17, 19, 20, 24, 25, 28, 32, 35, 43, 53]
# Entries whose final term is one of the 30 labels outside the LS scheme.
TO_LABELS = 537
LABEL_COLUMNS = 30
# Row 35: entries in columns 37-205 and in columns 207-236.
ROW_35_BELOW_206 = 51
ROW_35_ABOVE_206 = 13
ROW_35_COLUMNS = (37, 236)
# Stores of the table as the data make them (3074 entries, two pairs twice).
STORES = 3076
NONZERO_AS_STORED = 3074
# The writes into column 35 that stand where term 206 belongs: the rows
# below the diagonal (36-54) and the rows 6, 12, 15, 18, 23, 29-31, 33 and
# 34; rows 26 and 27 wrote there first, then into column 35.
TO_206 = [6, 12, 15, 18, 23, 29, 30, 31, 33, 34, 36, 37, 38, 39, 41, 42, 44, 45, 49, 50, 51, 52, 54]
TO_206_FIRST_WRITES = [26, 27]
STAY_AT_35 = [26, 27]
# Row 10's write stands after final term 95 (6.288 eV) in its row.
ROW_10_AFTER = 95
# Final-term energies (eV) around the writes as the data lay them out.
NEAR_206_EV = (7.04, 7.47)
ROW_26_27_BETWEEN = {43: 5.035, 28: 4.074}
