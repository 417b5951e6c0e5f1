"""Fe I photoionization cross sections: the steps of row 0 of the fine-grid
tables that the single-table descriptions list, and the tallies of row 1
they state. Steps are in units of the fine grid (5 the regular step); "after
column c" is the step from column c to c + 1.

STEPS[entry]: "main" regular steps; "larger" {units: count}; "after" {units:
complete list of columns}; "first" {units: the first columns listed} and
"last" {units: last column} where only the ends of a list are printed;
"pairs" the columns after which two larger steps follow each other
("triples" three; "single": only among the steps of that size); "split"
(units, column, before, after): the steps of that size after the columns
up to and beyond the column.
"""

STEPS = {
    24: {"main": 1503, "larger": {6: 15, 7: 103, 8: 4, 9: 3, 11: 1},
         "after": {6: [53, 56, 70, 109, 435, 792, 832, 979, 1047, 1179, 1271, 1481, 1510, 1532, 1597],
                   8: [753, 1054, 1083, 1361], 9: [1064, 1139, 1235], 11: [1596]},
         "first": {7: [67]}, "last": {7: 1628}, "split": (7, 814, 30, 73),
         "pairs": [420, 1141, 1511, 1624], "triples": [1050], "single": 7},
    26: {"main": 1545, "larger": {7: 106, 6: 10, 9: 4, 8: 3, 11: 1},
         "after": {6: [30, 71, 755, 1029, 1035, 1078, 1209, 1540, 1542, 1625], 8: [1363, 1594, 1666],
                   9: [1052, 1066, 1141, 1237], 11: [1598]},
         "pairs": [421, 1052, 1143, 1513], "triples": [1625, 1666], "first_larger": 30},
    2: {"main": 1258, "larger": {7: 73, 9: 4, 6: 2},
        "after": {9: [1053, 1067, 1142, 1239], 6: [933, 1189]}, "first": {7: [112]}, "last": {7: 1330},
        "split": (7, 1000, 37, 36)},
    7: {"main": 1385, "larger": {6: 12, 7: 82, 8: 2, 9: 5},
        "after": {6: [110, 436, 534, 793, 833, 932, 1076, 1187, 1222, 1272, 1424, 1482], 8: [1084, 1362],
                  9: [1052, 1066, 1141, 1143, 1237]},
        "first": {7: [112]}, "last": {7: 1449}, "pairs": [421, 932, 1052, 1075], "first_larger": 110},
    28: {"after": {8: [1050, 1076, 1117, 1257, 1346, 1490, 1644],
                   9: [420, 1019, 1046, 1132, 1227, 1256, 1563, 1564, 1576, 1577, 1605], 10: [1055], 14: [1006],
                   30: [1237]},
         "first": {6: [0, 52], 7: [112]}, "last": {6: 1653, 7: 1675}, "larger_6": 44, "larger_7": 113},
    35: {"after": {6: [0, 52, 116, 262, 833, 932, 1009, 1022, 1099, 1131, 1186, 1419, 1477, 1507, 1510, 1698],
                   8: [1055, 1362, 1664], 9: [421, 1051, 1065, 1124, 1140, 1142, 1236, 1596]},
         "first": {7: [112]}, "last": {7: 1758}},
    15: {"main": 1508, "larger": {7: 96, 6: 3, 9: 3, 8: 1},
         "after": {6: [132, 673, 1018], 9: [664, 1175, 1271], 8: [1397]},
         "first": {7: [33, 145, 235, 288, 314]}, "last": {7: 1604}},
    1: {"main": 1233, "larger": {7: 36, 6: 23, 9: 1},
        "after": {9: [1104]}, "first": {7: [33, 145, 235, 252, 377], 6: [111, 294, 297, 325]},
        "last": {7: 1288, 6: 1257}},
    30: {"main": 1625, "larger": {7: 112, 9: 6, 8: 2, 11: 1},
         "after": {9: [455, 1086, 1100, 1175, 1272, 1662], 8: [1398, 1701], 11: [1633]}},
    18: {"main": 1526, "larger": {7: 96, 9: 4, 6: 2, 8: 1},
         "after": {9: [455, 1175, 1177, 1271], 6: [1084, 1140], 8: [1397]}},
    33: {"main": 1636, "larger": {7: 117, 6: 3, 8: 2, 9: 4, 11: 1},
         "after": {6: [326, 789, 1115], 8: [1397, 1701], 9: [1086, 1100, 1175, 1272], 11: [1633]},
         "first": {7: [33, 146, 236, 288, 314, 358]}, "last": {7: 1758},
         "pairs": [454, 1086, 1177, 1548, 1661, 1701, 1724]},
    3: {"main": 1416, "larger": {7: 45, 6: 17, 9: 1, 10: 1},
        "after": {9: [42], 10: [680]}, "first": {7: [33, 145, 204, 234, 377, 381], 6: [96, 206, 380, 658, 677, 685]},
        "last": {7: 1476, 6: 1290}, "pairs": [380, 685, 1090, 1103]},
    36: {"main": 1668, "larger": {7: 118, 9: 5, 6: 3, 8: 2, 11: 1},
         "after": {9: [455, 1086, 1100, 1175, 1272], 6: [669, 789, 1061], 8: [1397, 1701], 11: [1633]},
         "first": {7: [33, 146, 236, 288, 314, 358]}},
    23: {"main": 1556, "larger": {7: 102, 9: 6, 8: 2, 6: 1},
         "after": {9: [455, 1099, 1175, 1177, 1271, 1632], 8: [1086, 1397], 6: [789]},
         "first": {7: [33, 146, 236, 288, 314, 358]}},
    6: {"main": 1389, "larger": {7: 84, 6: 14, 8: 4, 9: 4, 11: 1},
        "after": {8: [402, 799, 1394, 1458], 9: [1083, 1097, 1172, 1269], 11: [10]},
        "first_places": [(10, 11), (31, 7), (70, 7), (144, 7), (172, 6)], "last_larger": 1486,
        "pairs": [452, 1083, 1174, 1410]},
    10: {"main": 1427, "larger": {7: 86, 6: 21, 8: 2, 9: 5, 11: 1, 13: 1, 23: 1},
         "after": {8: [1355, 1389], 9: [1078, 1092, 1167, 1264, 1524], 13: [10], 11: [70], 23: [607]},
         "first_places": [(10, 13), (31, 7), (70, 11), (143, 7), (170, 6)], "last_larger": 1538,
         "pairs": [451, 1078, 1169, 1454, 1515, 1537]},
    12: {"main": 1479, "larger": {7: 92, 9: 4, 6: 1, 8: 1},
         "after": {9: [71, 454, 1175, 1271], 6: [720], 8: [1397]},
         "first": {7: [33, 145, 235, 287, 313, 358]}, "last": {7: 1562}},
}
# Entries 18 and 30 take their first 21 larger steps after the same columns
# (the one after 455 of 9 units, the others of 7); the next follows 665 (18)
# and 680 (30).
SHARED_FIRST_21 = ((18, 30), [33, 146, 236, 288, 314, 358, 368, 377, 381, 404, 428, 455, 459, 483, 547, 557, 563,
                              575, 592, 643, 664], {18: 665, 30: 680})
# Over columns 0 to 665 entry 23 lies this far above entry 36 (same steps up
# to the step after column 664; after 665 a 5-unit step in 36, 7 in 23).
SAME_23_36 = ((0, 665), (2.2624e14, 2.26254e14))
# Larger steps below 0.6 Ry, from 0.6 to 0.9 Ry and above 0.9 Ry (1 Ry =
# 3.28984e15 s-1), and those after the lower and upper half of the columns.
RY_BANDS = {33: (22, 44, 61), 3: (7, 26, 31), 6: (12, 34, 61), 10: (16, 35, 66)}
HALVES = {36: (898, 34, 95), 23: (833, 30, 81)}
# Stored differences of neighbouring frequencies, by value, where listed.
STORED_STEPS = {
    24: {1.64e12: 765, 1.65e12: 738, 1.97e12: 13, 1.98e12: 2, 2.30e12: 74, 2.31e12: 29, 2.63e12: 2, 2.64e12: 2,
         2.96e12: 3, 3.62e12: 1},
    26: {1.64e12: 792, 1.65e12: 753, 2.30e12: 74, 2.31e12: 32, 1.97e12: 6, 1.98e12: 4, 2.96e12: 3, 2.97e12: 1,
         2.63e12: 3, 3.62e12: 1},
    2: {1.64e12: 643, 1.65e12: 615, 2.30e12: 51, 2.31e12: 22, 2.96e12: 4, 1.97e12: 2},
    7: {1.64e12: 711, 1.65e12: 674, 1.97e12: 8, 1.98e12: 4, 2.30e12: 55, 2.31e12: 27, 2.63e12: 2, 2.96e12: 5},
    15: {1.64e12: 770, 1.65e12: 738, 2.30e12: 70, 2.31e12: 26, 1.97e12: 1, 1.98e12: 2},
    1: {1.64e12: 632, 1.65e12: 601, 2.30e12: 26, 2.31e12: 10, 1.97e12: 12, 1.98e12: 11},
}
# Places where two regular steps of 1.64e12 follow each other (never three).
DOUBLE_164 = {26: 34, 2: 22}
# Significant digits of row 0 and row 1 of entry 7: {digits: count}.
DIGITS_7 = ({6: 1334, 5: 136, 4: 17}, {6: 1316, 5: 156, 4: 12, 3: 3})

# Row 1 tallies. Decades: counts below 1e-19 (or 1e-18), then per decade up.
DECADES = {
    24: {"below 1e-18": 2, "1e-18": 1072, "1e-17": 505, "1e-16": 50, "1e-15": 1},
    2: {"below 1e-19": 2, "1e-19": 57, "1e-18": 971, "1e-17": 286, "1e-16": 17, "1e-15": 5},
    7: {"below 1e-18": 103, "1e-18": 1001, "1e-17": 367, "1e-16": 16},
}
LOCAL_MAXIMA = {2: 284, 7: 312, 15: 329, 1: 254}
MEDIANS = {2: {(0, 99): 1.16e-18, (100, 999): 7.7e-18, (1000, 1337): 9.63e-18, "all": 8.36e-18},
           28: {"all": 1.20747e-17}, 35: {"all": 8.83878e-18}}
REPEATS = {2: {9.14311e-18: [1066, 1240]}, 7: {1.71956e-17: [144, 1231]},
           28: {1.26266e-17: [262, 1078, 1438]}, 35: {7.17933e-18: [420, 845], 4.09713e-18: [506, 519]}}
# Entry 28 holds 1664 distinct values: one three times, 13 others twice.
DISTINCT_28 = (1664, 13)
NO_REPEAT = [24, 26]
ABOVE_1E16 = {2: 22, 28: 20, 35: 40, 30: 16, 18: 18, 26: 39}
BELOW_1E17 = {26: 1106}
BELOW_1E18 = {35: 51}
ABOVE_1E17 = {30: 446, 18: 553}
# Values between 3e-18 and 4e-17 cm2 of all; runs of columns above 4e-17
# (and how many of them one column long).
BAND_3E18_4E17 = {30: (1636, 1747), 18: (1496, 1630)}
RUNS_ABOVE_4E17 = {30: (34, 29), 18: (38, 29)}
# The first of those runs, where stated: its first and last column.
FIRST_RUN_ABOVE_4E17 = {18: (0, 16)}
# Entry 12: values between 2.0e-18 and 2.6e-17 of all; twelve between 1e-16
# and 2.8e-16 besides its two largest.
BAND_12 = (1451, 1578, 12)

# Features of fifteen fine-grid tables (cross sections in cm2, columns from 0).
FEATURES = {
    0: {"scatter_0_21": (5.63316e-20, 1.4709e-17), "col_2_over_neighbours": (161, 66), "col_1162": 8.65949e-17},
    4: {"col_99": (1.58222e15, 4.52377e-17, 7.29835e-20, 4.18632e-20)},
    5: {"cols_0_1_over_col_2": (91, 65), "smallest": (111, 4.85041e-21)},
    8: {"col_1_over_0_and_2": (5.6, 4.6), "below_1e-18": (137, 29, 339)},
    9: {"smallest": (105, 5.20129e-21), "dip_factors": (22, 25)},
    11: {"rises_to_col_1": 1.60893e-16, "falls_to_col": 9, "col_50": 1.1196e-18, "col_231": (1.93194e-16, 73)},
    13: {"col_99": (1.41161e15, 2.89322e-16, 6.80825e-20, 7.48849e-20), "col_99_over_neighbours": 3800},
    16: {"col_0_below_col_1": 144, "below_1e-19": (134, 0, 325)},
    27: {"below_1e-18": 0, "above_1e-15": [1049, 1078, 1625]},
    29: {"col_2_over_neighbours": (33, 21), "last_step_units": 7},
    31: {"below_1e-18": 0, "col_100_dip": (1.09163e-17, 3.15689e-16, 4.43129e-16)},
    34: {"below_1e-18": 0, "above_1e-15": [1101, 1108, 1156]},
    37: {"largest": (1079, 3.4634e-15), "over_neighbours": (364, 472)},
    75: {"below_1e-19_in_4_109": (76, 106), "smallest": (50, 7.7487e-21),
         "col_2029": (5.20384e-16, 2.12513e-17, 2.58335e-17)},
    144: {"cols_0_49": (1.99849e-20, 4.5548e-20), "col_50": 8.35349e-19, "largest": 370, "step_12u_after": 369},
}
FIFTEEN_COLUMNS = 24339
