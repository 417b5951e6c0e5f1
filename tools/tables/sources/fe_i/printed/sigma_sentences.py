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
- ("steps", value, columns[, digits]): the stored difference after each
  column (row 0 of the next column less this one), to three (or the given)
  significant digits.
- ("spikes", factor, columns): the inner columns more than the factor above
  both neighbours are exactly these.
- ("smallest", columns): the smallest cross sections stand at these
  columns, in ascending order.
- ("distinct_neighbours",): no two neighbouring cross sections are equal.
- ("units", units, columns): the step after each column is that many
  fine-grid mesh units.
- ("wider_bands", first, edges, counts): of the steps wider than the
  regular one from column first on, counts[i] start in band i of the
  columns that the edges cut.
- ("spike_at", factor, columns): each of these columns stands more than the
  factor above both neighbours (others may too).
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
_QUINTETS = "Fe I cross-section tables of the 5Po to 5Io terms"
_TRIPLETS = "Fe I cross-section tables of the 3D to 3Fo terms"
_NINE = "Photoionization tables of nine Fe I terms"
_C38 = "Coarse-grid tables of terms 38 to 68"
_C69 = "Coarse-grid tables of terms 69 to 101"
_C102 = "Coarse-grid tables of terms 102 to 128"
_C129 = "Coarse-grid tables of terms 129 to 156"
_EIGHT = "Fe I photoionization tables of terms 57, 91, 106, 119, 128, 141, 147 and 149"
_THREE = "Fe I photoionization tables of terms 117, 119 and 148"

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
    # 5Po to 5Io terms
    (_QUINTETS, 44, "values", 1, {341: 5.434e-17, 343: 2.346e-17, 328: 7.816e-16}),
    (_QUINTETS, 44, "largest", [342, 328]),
    (_QUINTETS, 58, "values", 1, {341: 4.822e-17, 342: 4.023e-15, 343: 2.706e-17, 328: 6.286e-16}),
    (_QUINTETS, 58, "largest", [342, 328]),
    (_QUINTETS, 39, "values", 1, {5: 9e-19, 25: 6.653e-17}),
    (_QUINTETS, 49, "values", 1, {93: 9.016e-17, 94: 9.065e-19, 109: 8.262e-16}),
    (_QUINTETS, 61, "values", 0, {177: 1.0116e15, 199: 1.08397e15}),
    (_QUINTETS, 61, "values", 1, {116: 3.911e-15, 177: 3.547e-16, 199: 8.431e-16}),
    (_QUINTETS, 99, "values", 1, {116: 2.33e-16}),
    (_QUINTETS, 132, "values", 1, {8: 1.07e-17, 9: 1.958e-19, 10: 4.588e-17, 25: 1.483e-16}),
    (_QUINTETS, 41, "values", 1, {309: 9.27e-17}),
    (_QUINTETS, 41, "within", 305, 313, 5.28e-17, 9.27e-17),
    (_QUINTETS, 71, "values", 1, {116: 1.991e-15, 165: 9.639e-17, 177: 1.923e-16, 199: 2.901e-16}),
    (_QUINTETS, 45, "within", 0, 18, 2.133e-20, 2.882e-19),
    (_QUINTETS, 45, "values", 1, {164: 5.707e-18, 165: 1.098e-15, 166: 4.793e-19}),
    (_QUINTETS, 68, "values", 1, {164: 2.016e-18, 165: 1.007e-14, 166: 8.741e-19}),
    (_QUINTETS, 126, "within", 0, 18, 1.218e-20, 5.267e-18),
    (_QUINTETS, 126, "values", 1, {19: 1.665e-17}),
    (_QUINTETS, 46, "values", 1, {326: 6.084e-17, 327: 2.591e-15, 328: 7.907e-17}),
    (_QUINTETS, 46, "within", 19, 853, 8.866e-21, None),
    (_QUINTETS, 74, "values", 1, {140: 8.845e-17, 141: 4.612e-15, 142: 3.113e-17}),
    (_QUINTETS, 74, "within", 19, 910, 2.909e-20, None),
    (_QUINTETS, 48, "values", 1, {17: 8.981e-26, 326: 1.432e-16, 327: 2.646e-15, 328: 5.252e-17}),
    # 3D to 3Fo terms
    (_TRIPLETS, 104, "values", 1, {324: 1.558e-15, 325: 1.329e-15}),
    (_TRIPLETS, 143, "values", 1, {73: 1.583e-19, 74: 4.969e-17, 75: 1.582e-19}),
    (_TRIPLETS, 59, "values", 1, {14: 1.048e-15, 15: 8.084e-17, 16: 1.465e-15, 34: 2.168e-20}),
    (_TRIPLETS, 69, "values", 1, {91: 1.741e-17, 92: 4.107e-15, 93: 2.916e-17, 129: 2.202e-16, 130: 4.137e-15,
                                   131: 1.665e-17}),
    (_TRIPLETS, 129, "values", 1, {11: 2.982e-19, 12: 1.207e-20, 13: 3.778e-19}),
    (_TRIPLETS, 60, "values", 1, {92: 5.182e-16, 130: 6.54e-16}),
    (_TRIPLETS, 60, "largest", [130, 92]),
    (_TRIPLETS, 85, "values", 1, {92: 5.654e-16, 130: 8.488e-16}),
    (_TRIPLETS, 85, "largest", [130, 92]),
    (_TRIPLETS, 116, "values", 1, {37: 5.184e-18, 38: 4.141e-15, 39: 2.6e-19}),
    (_TRIPLETS, 79, "values", 1, {39: 8.708e-20, 89: 3.698e-17, 90: 1.654e-15, 91: 2.546e-17, 131: 9.357e-16}),
    (_TRIPLETS, 79, "largest", [90, 131]),
    (_TRIPLETS, 112, "values", 1, {62: 6.97e-19, 63: 6.202e-16, 90: 5.138e-16, 139: 6.013e-16}),
    (_TRIPLETS, 138, "values", 1, {89: 1.271e-17, 90: 8.96e-16, 91: 1e-17, 92: 4.1e-16}),
    (_TRIPLETS, 63, "values", 1, {97: 2.323e-17, 98: 7.807e-16, 99: 3.103e-17, 110: 3.002e-19}),
    (_TRIPLETS, 118, "values", 1, {98: 5.561e-17, 907: 9.339e-19}),
    (_TRIPLETS, 131, "within", 0, 31, None, 5.552e-19),
    (_TRIPLETS, 131, "values", 1, {168: 7.374e-16}),
    (_TRIPLETS, 156, "values", 1, {39: 3.091e-16, 40: 9.75e-16, 41: 8.322e-18, 42: 3.057e-16}),
    # twenty-seven terms: narrow peaks
    *((_TWENTY_SEVEN, k, "spike_at", 10, [30, 141, 165, 327]) for k in (46, 48, 74)),
    *((_TWENTY_SEVEN, k, "spike_at", 10, [47]) for k in (59, 60, 69, 79, 85, 112, 138)),
    *((_TWENTY_SEVEN, k, "spike_at", 10, [92]) for k in (59, 60, 69, 85, 112, 138)),
    *((_TWENTY_SEVEN, k, "spikes", 10, []) for k in (38, 41, 113, 118, 133, 134, 137)),
    (_TWENTY_SEVEN, 41, "values", 1, {0: 7.806e-19, 1: 7.57e-19, 2: 7.546e-19, 3: 1.042e-18, 829: 1.677e-18,
                                      830: 1.672e-18}),
    (_TWENTY_SEVEN, 90, "values", 1, {0: 2.966e-17, 1: 2.932e-17, 2: 2.898e-17}),
    # nine terms
    *((_NINE, k, "spike_at", 1, [51]) for k in (70, 146, 62, 145)),
    # terms 57, 91, 106, 119, 128, 141, 147 and 149
    (_EIGHT, 57, "values", 1, {51: 6.294e-16, 115: 8.179e-21, 152: 2.055e-19, 153: 2.522e-15, 154: 2.315e-19,
                               316: 2.345e-16, 324: 8.788e-17, 334: 3.053e-16}),
    (_EIGHT, 57, "within", 218, 274, 1.538e-17, 1.642e-17),
    (_EIGHT, 106, "values", 1, {2: 2.034e-19, 3: 2.041e-18, 53: 7.962e-16, 213: 5.094e-16, 242: 1.735e-16,
                                725: 7.18e-18, 753: 8.065e-18}),
    (_EIGHT, 147, "values", 1, {19: 3.653e-17, 20: 9.277e-16, 21: 2.874e-17, 36: 1.167e-19, 95: 3.581e-16,
                                103: 2.804e-18, 104: 1.425e-17, 247: 3.551e-16, 668: 9.955e-18, 756: 1.415e-17,
                                785: 1.586e-17}),
    (_EIGHT, 147, "within", 104, 200, 1.212e-17, 2.5e-17),
    (_EIGHT, 147, "within", 240, 260, 1e-16, None, "open"),
    (_EIGHT, 128, "values", 1, {3: 5.361e-19, 16: 5.75e-16, 41: 4.846e-18, 42: 2.815e-15, 43: 8.729e-18,
                                239: 6.047e-17, 251: 3.028e-16, 596: 7.333e-18, 675: 1.431e-17, 676: 1.431e-17,
                                765: 5.666e-18, 783: 8.226e-18}),
    (_EIGHT, 128, "largest", [42, 16]),
    (_EIGHT, 128, "order", 239, 251, "strictly_ascending"),
    (_EIGHT, 149, "values", 1, {39: 2.294e-19, 41: 1.073e-18, 42: 2.452e-16, 43: 9.66e-19, 93: 1.012e-16,
                                106: 1.666e-16, 232: 4.392e-18, 251: 4.114e-17, 598: 2.862e-18, 712: 2.132e-18,
                                713: 2.132e-18, 714: 2.132e-18, 784: 2.432e-18}),
    (_EIGHT, 149, "spike_at", 3, [4, 16, 31, 42, 56, 93, 97, 106, 112, 128]),
    (_EIGHT, 149, "order", 232, 251, "strictly_ascending"),
    (_EIGHT, 149, "order", 598, 712, "strictly_descending"),
    (_EIGHT, 149, "within", 712, 825, 2.132e-18, 2.432e-18),
    (_EIGHT, 91, "values", 1, {25: 2.757e-19, 31: 3.315e-16, 42: 3.215e-16, 192: 3.317e-17, 204: 4.583e-16,
                               216: 4.97e-17, 620: 1.144e-17, 621: 1.144e-17, 622: 1.144e-17, 623: 1.144e-17,
                               624: 1.144e-17, 672: 1.131e-17, 673: 1.131e-17, 732: 6.752e-18, 733: 6.752e-18}),
    (_EIGHT, 91, "order", 673, 732, "strictly_descending"),
    (_EIGHT, 91, "order", 733, 759, "strictly_ascending"),
    (_EIGHT, 141, "values", 1, {14: 1.176e-16, 15: 1.084e-15, 16: 9.763e-17, 41: 1.12e-18, 42: 8.359e-16,
                                43: 3.567e-18, 89: 3.119e-19, 103: 6.925e-19, 104: 1.311e-17, 235: 6.566e-17,
                                250: 4.657e-16, 676: 1.783e-17, 770: 6.411e-18, 781: 6.782e-18}),
    (_EIGHT, 141, "largest", [15, 42]),
    (_EIGHT, 141, "within", 104, 193, 1.212e-17, 1.778e-17),
    (_EIGHT, 141, "order", 235, 250, "strictly_ascending"),
    (_EIGHT, 141, "order", 781, 794, "strictly_descending"),
    (_EIGHT, 119, "values", 1, {21: 2.78e-19, 30: 6.365e-19, 31: 2.068e-16, 124: 1.354e-17, 125: 3.053e-16,
                                126: 1.869e-17, 227: 3.681e-16, 472: 4.886e-18, 558: 2.114e-17}),
    (_EIGHT, 119, "within", 223, 231, 1.8405e-16, None, "open"),
    # terms 117, 119 and 148
    (_THREE, 117, "values", 1, {1: 2.545e-18, 36: 2.01e-20, 40: 3.273e-20, 41: 1.621e-18, 204: 3.151e-16,
                                226: 3.561e-16, 741: 1.949e-17}),
    (_THREE, 117, "within", 41, 759, 1.382e-18, None),
    (_THREE, 119, "values", 1, {5: 1.271e-16, 54: 1.514e-16, 767: 7.856e-18}),
    (_THREE, 119, "within", 219, 234, 1e-16, None),
    (_THREE, 119, "order", 767, 788, "strictly_descending"),
    (_THREE, 148, "values", 1, {43: 3.095e-16, 79: 2.189e-19, 124: 1.894e-18, 125: 2.38e-15, 126: 3.928e-17,
                                276: 3.012e-16, 600: 7.601e-18}),
    # coarse-grid ranges
    (_C38, 38, "values", 0, {87: 9.98036e14, 88: 1.00133e15}),
    (_C69, 91, "within", 0, 6, 1.238e-18, 6.601e-17),
    (_C102, 103, "values", 1, {137: 1.748e-17, 138: 4.119e-15, 139: 5.666e-17}),
    (_C102, 110, "values", 1, {c: 1.805e-18 for c in range(877, 887)}),
    (_C102, 110, "values", 0, {877: 3.2117e15, 886: 3.24131e15}),
    (_C102, 104, "values", 0, {182: 9.98206e14, 183: 1.0015e15}),
    (_C129, 145, "values", 0, {212: 9.99976e14, 213: 1.00326e15}),
    (_C129, 139, "values", 1, {904: 1.733e-15}),
    # sentences of the fine-grid tables about peaks, steps and neighbours
    (_22_102, 2, "spike_at", 100, [1086]),
    (_22_102, 4, "spike_at", 100, [1180]),
    *((_22_103, k, "spike_at", 100, [c]) for k, c in ((12, 173), (16, 911), (17, 1320), (19, 1006), (20, 1152))),
    (_22_104, 27, "spike_at", 100, [1078]),
    (_22_105, 37, "spike_at", 100, [1079]),
    (_B3D, 24, "spike_at", 4, [56, 1491, 318, 315]),
    (_B3D, 24, "spike_at", 1, [66]),
    (_A3F, 2, "spike_at", 1, [1086, 99, 1078, 1273, 1010]),
    (_B3F, 7, "spike_at", 1, [1485, 529, 1424, 1104, 99]),
    (_C3F, 28, "spike_at", 1, [1323, 1495, 1116, 1100, 1072]),
    (_Y5FO, 30, "smallest", [671, 1]),
    (_Z7DO, 10, "units", 6, [323, 664]),
    *((_HALF, k, "distinct_neighbours") for k in (1, 3, 6, 10, 12, 15, 18, 23, 29, 30, 33, 36)),
    # stored differences of the steps below 1e15 s-1
    (_C3F, 28, "steps", 1.973e12, [0], 4),
    (_C3F, 28, "steps", 1.645e12, [1, 2, 3, 4, 5, 6, 7, 8], 4),
    (_C3F, 28, "steps", 1.644e12, [9], 4),
    (_C3F, 28, "steps", 1.646e12, [10], 4),
    (_C3F, 28, "values", 0, {10: 9.98844e14, 11: 1.00049e15}),
    (_D3F, 35, "steps", 1.974e12, [0, 52], 4),
    (_Z5GO, 33, "steps", 1.646e12, [73], 4),
    (_Z5GO, 33, "steps", 2.303e12, [33], 4),
    (_C3F, 28, "wider_bands", 11, [500, 1000], [23, 29, 125]),
    # stored differences of the wider steps given with one figure
    (_Z5DO, 15, "steps", 2.96e12, [664, 1175, 1271]),
    (_Z5DO, 15, "steps", 2.63e12, [1397]),
    (_Z5DO, 1, "steps", 2.96e12, [1104]),
    (_Y5FO, 30, "steps", 2.63e12, [1398, 1701]),
    (_Y5FO, 30, "steps", 3.62e12, [1633]),
    (_Y5FO, 18, "steps", 2.96e12, [455, 1175, 1177, 1271]),
    (_Y5FO, 18, "steps", 1.97e12, [1084, 1140]),
    (_Y5FO, 18, "steps", 2.63e12, [1397]),
    (_Z7PO, 12, "steps", 2.96e12, [71, 454, 1175, 1271]),
    (_Z7PO, 12, "steps", 1.97e12, [720]),
    (_Z7PO, 12, "steps", 2.63e12, [1397]),
    (_Z5GO, 33, "steps", 2.96e12, [1086, 1100, 1175, 1272]),
    (_Z5GO, 33, "steps", 3.61e12, [1633]),
    (_Z5GO, 3, "steps", 2.96e12, [42]),
    (_Z5GO, 3, "steps", 3.29e12, [680]),
    (_Y5PO, 36, "steps", 3.62e12, [1633]),
    (_Z7DO, 6, "steps", 2.63e12, [402, 799, 1394, 1458]),
    (_Z7DO, 6, "steps", 2.96e12, [1083, 1097, 1172, 1269]),
    (_Z7DO, 6, "steps", 3.62e12, [10]),
    (_Z7DO, 10, "steps", 2.63e12, [1355, 1389]),
    (_Z7DO, 10, "steps", 2.96e12, [1078, 1092, 1167, 1264, 1524]),
    (_Z7DO, 10, "steps", 3.62e12, [70]),
    (_Z7DO, 10, "steps", 4.28e12, [10]),
    (_Z7DO, 10, "steps", 7.56e12, [607]),
    (_HALF, 30, "spike_at", 1, [670, 672]),
    (_HALF, 15, "spike_at", 1, [790]),
    (_HALF, 18, "spike_at", 1, [1076]),
    (_HALF, 29, "spike_at", 1, [2]),
    *((_FIFTEEN, k, "spike_at", 1, [23, 108, 334, 340, 356, 360, 375]) for k in (42, 52)),
    *((_FIFTEEN, k, "spike_at", 1, [665, 710, 715, 859]) for k in (84, 86)),
]
