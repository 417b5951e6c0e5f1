"""Fe I photoionization cross sections: what the running text of the table
descriptions states about single tables beyond their printed columns, one
statement a line, as (section title, entry, form, arguments). Columns are
counted from 0; frequencies in s-1, cross sections in cm2.

Forms:
- ("values", row, {column: value}): the values of those columns.
- ("beyond", level, side, columns): the columns whose cross section lies
  above ("above") or below ("below") the level are exactly these.
- ("count", level, side, count, first, last): that many cross sections of
  the columns first to last (None: to the end) lie beyond the level.
- ("within", first, last, lo, hi): every cross section of those columns
  lies within [lo, hi] (None: no bound); with "open", strictly inside.
- ("largest", columns): the largest cross sections of the table stand at
  these columns, in descending order.
- ("order", first, last, order): the cross sections of those columns
  follow the order (strictly_ascending, strictly_descending).
- ("steps", value, columns): the stored difference after each column (row 0
  of the next column less this one), to three significant digits.
- ("spikes", factor, columns): the inner columns more than the factor above
  both neighbours are exactly these.
"""

_22_102 = "Fine-grid tables of terms 0 to 10"
_22_103 = "Fine-grid tables of terms 11 to 21"
_22_104 = "Fine-grid tables of terms 22 to 31"
_22_105 = "Fine-grid tables of terms 32 to 37, 75 and 144"
_A3F = "Table of term a3F (entry 2)"
_B3F = "Table of term b3F (entry 7)"
_B3D = "Table of term b3D (entry 24)"
_Z3DO = "Table of term z3Do (entry 26)"
_C3F = "Table of term c3F (entry 28)"
_D3F = "Table of term d3F (entry 35)"
_Z5DO = "Cross sections of the z5Do and a5F terms"
_Y5FO = "Cross sections of the y5Fo and z5Fo terms"
_Z5GO = "Cross sections of the z5Go and a5P terms"
_Y5PO = "Cross sections of the y5Po and z5Po terms"
_Z7DO = "Cross sections of the z7Do and z7Fo terms"
_Z7PO = "Cross sections of the z7Po term"
_HALF = "Fe I cross-section tables on the half-millirydberg grid"
_SEPTETS = "Fe I septet-term photoionization tables"
_FIFTEEN = "Fe I cross-section tables of fifteen excited terms"
_TWENTY_SEVEN = "Fe I photoionization tables of twenty-seven terms"

SENTENCES = [
    # terms 0 to 10
    (_22_102, 0, "steps", 8.23e12, [21]),
    (_22_102, 2, "values", 1, {1085: 1.72259e-17, 1087: 9.33556e-18}),
    (_22_102, 2, "steps", 2.30e12, [1085]),
    (_22_102, 2, "steps", 1.65e12, [1086]),
    # terms 11 to 21
    (_22_103, 20, "values", 1, {1151: 2.11549e-17, 1153: 8.03656e-18}),
    (_22_103, 17, "values", 0, {1183: 3.18378e15, 1184: 3.18707e15}),
    (_22_103, 20, "values", 0, {1344: 3.82528e15, 1345: 3.8289e15}),
    # terms 22 to 31
    (_22_104, 30, "values", 1, {1: 1.87179e-18, 3: 1.10581e-17}),
    (_22_104, 22, "values", 1, {45: 1.26085e-20}),
    (_22_104, 27, "values", 1, {1077: 1.08506e-17, 1079: 2.09373e-17}),
    (_22_104, 28, "values", 0, {1237: 3.08226e15, 1238: 3.09213e15}),
    # terms 32 to 37, 75 and 144
    (_22_105, 37, "values", 1, {1078: 9.5235e-18, 1080: 7.3432e-18}),
    (_22_105, 33, "values", 1, {1: 1.29434e-18, 3: 2.39061e-18}),
    (_22_105, 144, "values", 0, {369: 1.08669e15, 370: 1.09064e15}),
    (_22_105, 144, "within", 365, 374, 1e-16, None, "open"),
    (_22_105, 75, "values", 0, {35: 4.58935e14, 36: 4.6058e14}),
    # b3D
    (_B3D, 24, "largest", [56, 1491, 318, 315, 66]),
    (_B3D, 24, "within", 64, 68, 3e-16, None, "open"),
    # z3Do
    (_Z3DO, 26, "values", 1, {1031: 5.11331e-17}),
    (_Z3DO, 26, "largest", [1030, 1032, 1423, 789, 1177]),
    (_Z3DO, 26, "count", 1e-16, "above", 0, 0, 55),
    (_Z3DO, 26, "count", 1e-16, "above", 0, 1652, None),
    (_Z3DO, 26, "within", 56, 56, 1e-16, None, "open"),
    (_Z3DO, 26, "within", 1651, 1651, 1e-16, None, "open"),
    # a3F
    (_A3F, 2, "beyond", 1e-19, "below", [26, 27]),
    (_A3F, 2, "largest", [1086, 99, 1078, 1273, 1010]),
    # b3F
    (_B3F, 7, "largest", [1485, 529, 1424, 1104, 99]),
    (_B3F, 7, "steps", 1.98e12, [110, 1222, 1424, 1482]),
    (_B3F, 7, "steps", 1.97e12, [436, 534, 793, 833, 932, 1076, 1187, 1272]),
    # c3F
    (_C3F, 28, "within", 5, 27, None, 3e-18, "open"),
    (_C3F, 28, "within", 2, 27, None, 8e-18, "open"),
    (_C3F, 28, "largest", [1323, 1495, 1116, 1100, 1072]),
    # d3F
    (_D3F, 35, "largest", [1009, 1084, 53, 1083, 1579]),
    # z5Do and a5F
    (_Z5DO, 15, "values", 1, {1018: 1.1953e-17, 1019: 4.0726e-16, 1021: 8.3329e-18}),
    (_Z5DO, 1, "values", 1, {1055: 9.24574e-18, 1057: 7.7326e-18}),
    # y5Fo and z5Fo
    (_Y5FO, 30, "values", 1, {1: 1.87179e-18, 3: 1.10581e-17}),
    # z5Go and a5P
    (_Z5GO, 33, "values", 1, {14: 9.201e-20, 16: 1.44935e-19, 23: 4.97591e-18, 27: 5.1453e-17,
                              140: 1.67152e-17, 142: 3.81235e-16, 664: 2.97164e-16}),
    (_Z5GO, 33, "beyond", 1e-18, "below", [12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 28, 29]),
    (_Z5GO, 33, "largest", [141, 142, 664, 2]),
    (_Z5GO, 33, "count", 1e-16, "above", 12, 0, None),
    (_Z5GO, 33, "within", 1300, 1763, 5.34539e-18, 1.05001e-16),
    (_Z5GO, 33, "count", 1e-17, "above", 17, 1300, None),
    (_Z5GO, 3, "beyond", 1e-18, "below", [8, 10, 11, 12, 13, 16, 17, 18]),
    (_Z5GO, 3, "values", 1, {832: 6.5419e-17, 834: 5.11041e-17, 42: 1.83644e-16, 1120: 1.44837e-16,
                             679: 6.69997e-18, 680: 5.19411e-17, 681: 4.38464e-18}),
    (_Z5GO, 3, "largest", [833, 42, 1120]),
    (_Z5GO, 3, "count", 1e-16, "above", 5, 0, None),
    (_Z5GO, 3, "within", 1300, 1480, 8.04456e-18, 2.37347e-17),
    # y5Po and z5Po
    (_Y5PO, 36, "values", 1, {112: 3.23119e-17, 114: 1.63385e-17, 791: 9.74548e-16, 822: 6.53292e-16}),
    (_Y5PO, 36, "largest", [113, 791, 822]),
    (_Y5PO, 23, "values", 1, {1086: 1.40898e-16, 1088: 8.23741e-18, 1632: 8.10906e-16}),
    (_Y5PO, 23, "largest", [1087, 1632]),
    # z7Do and z7Fo
    (_Z7DO, 6, "within", 518, 548, None, 1e-18, "open"),
    (_Z7DO, 6, "within", 581, 584, 1e-16, None, "open"),
    (_Z7DO, 6, "beyond", 1e-16, "above", [10, 11, 71, 439, 496, 581, 582, 583, 584, 721]),
    (_Z7DO, 6, "values", 1, {7: 4.14392e-17, 10: 1.53938e-16, 11: 2.33342e-16, 12: 3.30962e-17,
                             13: 1.30341e-17}),
    (_Z7DO, 6, "order", 7, 11, "strictly_ascending"),
    (_Z7DO, 6, "order", 11, 13, "strictly_descending"),
    (_Z7DO, 10, "values", 1, {322: 2.34905e-17, 324: 3.87755e-17, 664: 4.58494e-18, 666: 3.78149e-18,
                              9: 4.38286e-17, 10: 1.23491e-16, 11: 2.87329e-16, 12: 1.0538e-16, 13: 6.25078e-17,
                              69: 9.25795e-17, 70: 4.06475e-16, 71: 7.37773e-17,
                              607: 1.11577e-17, 608: 4.68279e-18, 609: 8.48368e-18}),
    (_Z7DO, 10, "within", 610, 611, 8.85e-18, 8.95e-18),
    (_Z7DO, 10, "beyond", 1e-16, "above", [10, 11, 12, 70, 171, 274, 323, 514, 1272, 1301, 1302, 1303]),
    (_Z7DO, 10, "order", 9, 11, "strictly_ascending"),
    (_Z7DO, 10, "order", 11, 13, "strictly_descending"),
    # z7Po
    (_Z7PO, 12, "values", 1, {71: 2.71974e-16, 72: 1.82906e-15, 73: 2.73429e-16}),
    (_Z7PO, 12, "largest", [173, 72]),
    # half-millirydberg grid
    (_HALF, 6, "largest", [583, 11]),
    (_HALF, 10, "largest", [323, 171]),
    (_HALF, 23, "values", 1, {1631: 2.93574e-18, 1633: 5.06984e-18}),
    (_HALF, 33, "values", 1, {26: 1.78212e-19, 28: 3.38575e-19}),
    (_HALF, 1, "spikes", 100, []),
    (_HALF, 3, "spikes", 100, []),
    (_HALF, 6, "spikes", 100, []),
    (_HALF, 10, "spikes", 100, []),
    (_HALF, 12, "spikes", 100, [173]),
    (_HALF, 15, "spikes", 100, []),
    (_HALF, 18, "spikes", 100, []),
    (_HALF, 23, "spikes", 100, [1632]),
    (_HALF, 29, "spikes", 100, []),
    (_HALF, 30, "spikes", 100, []),
    (_HALF, 33, "spikes", 100, [2, 27]),
    (_HALF, 36, "spikes", 100, []),
    # septet terms
    (_SEPTETS, 90, "values", 1, {408: 3.085e-18, 472: 1.898e-18, 515: 2.289e-18, 550: 8.101e-16}),
    (_SEPTETS, 92, "values", 1, {471: 1.965e-18, 788: 3.884e-16, 875: 3.4e-16}),
    (_SEPTETS, 139, "values", 1, {55: 4.246e-19, 56: 5.172e-18, 636: 1.545e-15, 704: 9.833e-17, 710: 1.647e-16}),
    (_SEPTETS, 139, "count", 1e-17, "above", 0, 0, 557),
    (_SEPTETS, 139, "within", 558, 558, 1e-17, None, "open"),
    (_SEPTETS, 94, "values", 1, {198: 6.26e-18, 593: 1.316e-15, 615: 1.452e-15, 789: 7.278e-16}),
    (_SEPTETS, 94, "count", 1e-18, "below", 0, 0, 623),
    (_SEPTETS, 94, "count", 1e-18, "below", 0, 683, None),
    (_SEPTETS, 95, "values", 1, {421: 2.341e-18, 467: 2.028e-18, 468: 2.028e-18, 470: 3.412e-18, 492: 5.953e-18,
                                  868: 3.662e-16}),
    (_SEPTETS, 95, "within", 469, 469, 2.028e-18, 2.232e-18),
    (_SEPTETS, 95, "within", 471, 491, 2.028e-18, 2.232e-18),
    (_SEPTETS, 95, "within", 493, 503, 2.028e-18, 2.232e-18),
    (_SEPTETS, 40, "values", 0, {208: 1.37946e15, 209: 1.38276e15}),
    (_SEPTETS, 40, "values", 1, {6: 3.897e-19, 35: 1.794e-18, 208: 5.031e-18, 209: 6.297e-17, 235: 7.802e-17,
                                  311: 7.082e-16, 533: 2.116e-17}),
    (_SEPTETS, 40, "within", 789, 800, 2.945e-18, 3.144e-18),
    (_SEPTETS, 87, "values", 1, {34: 8.262e-18, 43: 1.44e-17, 422: 1.023e-15, 681: 2.459e-19, 783: 3.864e-16,
                                  884: 6.11e-18}),
    (_SEPTETS, 87, "within", 400, 484, 6.883e-18, None),
    (_SEPTETS, 87, "order", 884, 887, "strictly_descending"),
    # fifteen excited terms
    (_FIFTEEN, 93, "values", 1, {898: 1.081e-17, 899: 3.828e-18, 900: 8.451e-18}),
    (_FIFTEEN, 110, "within", 816, 912, 1.773e-18, 1.846e-18),
    (_FIFTEEN, 101, "within", 817, 918, 1.098e-18, 1.158e-18),
    # twenty-seven terms
    (_TWENTY_SEVEN, 46, "values", 0, {18: 5.7898e14, 19: 5.8227e14}),
    (_TWENTY_SEVEN, 46, "values", 1, {18: 7.037e-22, 19: 1.431e-19}),
    (_TWENTY_SEVEN, 46, "within", 0, 18, None, 6.849e-21),
    (_TWENTY_SEVEN, 48, "values", 0, {18: 5.8436e14, 19: 5.8765e14}),
    (_TWENTY_SEVEN, 48, "values", 1, {18: 2.66e-25, 19: 3.421e-19}),
    (_TWENTY_SEVEN, 48, "within", 0, 18, None, 2.103e-23),
    (_TWENTY_SEVEN, 74, "values", 0, {18: 3.92715e14, 19: 3.96004e14}),
    (_TWENTY_SEVEN, 74, "values", 1, {0: 1.547e-22, 1: 1.403e-22, 2: 1.243e-22, 18: 1.658e-22, 19: 2.909e-20,
                                      241: 1.525e-17, 242: 1.525e-17, 243: 1.525e-17, 244: 1.525e-17}),
    (_TWENTY_SEVEN, 74, "within", 0, 18, None, 1.196e-20),
]
