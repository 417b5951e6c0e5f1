"""C II (singly ionised carbon): 77 terms, cooling efficiency, oscillator
strengths and the term enumeration.

Printed and stored as they stand: the member names, energies and weights of
all 77 terms, the cooling efficiency at its printed columns, the positions
of the 612 oscillator strengths and their printed values (row 0, the single
entries of rows 1-3 and 67, the thirteen values above 1, the two ends of the
value range and of the same-parity entries, (16, 34) to (18, 34), and the
entries that the data store twice).
Modelled:
- Lambda_vs_T: log-log PCHIP through the printed columns, three digits,
  rising strictly to the plateau 2.71e-18 (columns 99-104) but for the two
  equal columns 96 and 97, falling strictly after it but for the equal
  pairs 105/106, 107/108 and 122/123 (which leaves column 98 at 2.7e-18).
- f_KK: the estimate of samplers/oscillator.py (strong within a shell and along
  the series from the ground configuration, weak doublet-quartet lines),
  the lines of a multiplet by the LS line strengths (from the printed line
  where the multiplet has one; F_FORBIDDEN names the four multiplets whose
  printed lines defy them), three digits, in the stated class counts (95 values of 0.1 or more, 88
  below 1e-5, no modelled value above 1) with 538 distinct values. The 19
  entries between terms of one parity are weak, log-uniform between their
  printed ends 4.38e-07 and 3.9e-06. The nine entries stored twice carry a
  first value of their own (a second source), which the later store
  replaces.
The effective collision strengths and the photoionization cross sections
have sources of their own.
"""
from dataclasses import replace

from tables import ions, rng, term_names
from tables.checks import ion_rules
from tables.samplers import cooling
from tables.samplers import oscillator


TERMS = [
    # (member, E_K in eV, g_K)
    ("LS_He_2s2_2p_2Po", 0.0, 6.0),  # 0
    ("LS_He_2s_2p2_4P2", 5.3304620585741, 2.0),  # 1
    ("LS_He_2s_2p2_4P4", 5.3333570259424, 4.0),  # 2
    ("LS_He_2s_2p2_4P6", 5.336665560077599, 6.0),  # 3
    ("LS_He_2s_2p2_2D", 9.289123151340899, 10.0),  # 4
    ("LS_He_2s_2p2_2S", 11.962418732582499, 2.0),  # 5
    ("LS_He_2s_2p2_2P2", 13.714701123937798, 2.0),  # 6
    ("LS_He_2s_2p2_2P4", 13.7196639251406, 4.0),  # 7
    ("LS_He_2s2_3s_2S", 14.447541434884599, 2.0),  # 8
    ("LS_He_2s2_3p_2Po", 16.3313380581141, 6.0),  # 9
    ("LS_He_2p3_4So4", 17.6080186675344, 4.0),  # 10
    ("LS_He_2s2_3d_2D", 18.0447451733808, 10.0),  # 11
    ("LS_He_2p3_2Do", 18.6539290210245, 8.0),  # 12
    ("LS_He_2s2_4s_2S", 19.4934695578315, 2.0),  # 13
    ("LS_He_2s2_4p_2Po2", 20.148559316601098, 2.0),  # 14
    ("LS_He_2s2_4p_2Po4", 20.149386450134898, 4.0),  # 15
    ("LS_He_2s_2p_3Po_3s_4Po2", 20.700050600262248, 2.0),  # 16
    ("LS_He_2s_2p_3Po_3s_4Po4", 20.70298692430724, 4.0),  # 17
    ("LS_He_2s_2p_3Po_3s_4Po6", 20.70857007566039, 6.0),  # 18
    ("LS_He_2s2_4d_2D4", 20.84347555502317, 4.0),  # 19
    ("LS_He_2s2_4d_2D6", 20.843558268376547, 6.0),  # 20
    ("LS_He_2p3_2Po2", 20.91857927989221, 2.0),  # 21
    ("LS_He_2p3_2Po4", 20.92089525378685, 4.0),  # 22
    ("LS_He_2s2_4f_2Fo", 20.94943136070295, 14.0),  # 23
    ("LS_He_2s2_5s_2S", 21.491203825341948, 2.0),  # 24
    ("LS_He_2s2_5p_2Po2", 21.73165154361761, 2.0),  # 25
    ("LS_He_2s2_5p_2Po4", 21.732561390504788, 4.0),  # 26
    ("LS_He_2s_2p_3Po_3s_2Po2", 22.04004828169494, 2.0),  # 27
    ("LS_He_2s_2p_3Po_3s_2Po4", 22.04240561226627, 4.0),  # 28
    ("LS_He_2s2_5d_2D", 22.129420060022028, 10.0),  # 29
    ("LS_He_2s2_5f_2Fo", 22.186492273854228, 14.0),  # 30
    ("LS_He_2s2_5g_2G", 22.201049824049107, 18.0),  # 31
    ("LS_He_2s2_6s_2S", 22.47272183322572, 2.0),  # 32
    ("LS_He_2s_2p_3Po_3p_4D2", 22.526320086215957, 2.0),  # 33
    ("LS_He_2s_2p_3Po_3p_4D4", 22.52809842331363, 4.0),  # 34
    ("LS_He_2s_2p_3Po_3p_4D6", 22.53120017406538, 6.0),  # 35
    ("LS_He_2s_2p_3Po_3p_4D8", 22.53570805182459, 8.0),  # 36
    ("LS_He_2s_2p_3Po_3p_2P2", 22.566890986048847, 2.0),  # 37
    ("LS_He_2s_2p_3Po_3p_2P4", 22.569331029973558, 4.0),  # 38
    ("LS_He_2s2_6p_2Po", 22.687114845186677, 6.0),  # 39
    ("LS_He_2s2_6d_2D", 22.82119319101566, 10.0),  # 40
    ("LS_He_2s2_6f_2Fo", 22.858538270066727, 14.0),  # 41
    ("LS_He_2s2_6g_2G", 22.86759538226184, 18.0),  # 42
    ("LS_He_2s2_6h_2Ho", 22.869745929449717, 22.0),  # 43
    ("LS_He_2s_2p_3Po_3p_4S", 22.89757897286209, 4.0),  # 44
    ("LS_He_2s2_7s_2S", 23.02677723084165, 2.0),  # 45
    ("LS_He_2s_2p_3Po_3p_4P2", 23.11284047503354, 2.0),  # 46
    ("LS_He_2s_2p_3Po_3p_4P4", 23.11486695219135, 4.0),  # 47
    ("LS_He_2s_2p_3Po_3p_4P6", 23.11763784952958, 6.0),  # 48
    ("LS_He_2s2_7p_2Po", 23.15237745794918, 6.0),  # 49
    ("LS_He_2s2_7d_2D", 23.22760525284829, 10.0),  # 50
    ("LS_He_2s2_7f_2Fo", 23.26342013486183, 14.0),  # 51
    ("LS_He_2s2_7g_He_2s2_7i", 23.26958227968864, 66.0),  # 52
    ("LS_He_2s2_8s_2S", 23.3710715642859, 2.0),  # 53
    ("LS_He_2s_2p_3Po_3p_2D4", 23.37992189309756, 4.0),  # 54
    ("LS_He_2s_2p_3Po_3p_2D6", 23.38409891744325, 6.0),  # 55
    ("LS_He_2s2_8p_2Po", 23.452792357425338, 6.0),  # 56
    ("LS_He_2s2_8d_2D", 23.51114662823493, 10.0),  # 57
    ("LS_He_2s2_8f_2Fo", 23.526407241933537, 14.0),  # 58
    ("LS_He_2s2_8g_He_2s2_8k", 23.531370043136338, 96.0),  # 59
    ("LS_He_2s2_11d_He_2s2_11k", 23.583148602352217, 242.0),  # 60
    ("LS_He_2s2_9s_2S", 23.599070922877868, 2.0),  # 61
    ("LS_He_2s2_9p_2Po", 23.6551919331462, 6.0),  # 62
    ("LS_He_2s2_9d_2D", 23.695804189655778, 10.0),  # 63
    ("LS_He_2s2_9f_2Fo", 23.706474212241798, 14.0),  # 64
    ("LS_He_2s2_9g_He_2s2_9l", 23.71003088643714, 130.0),  # 65
    ("LS_He_2s2_10p_2Po", 23.75783920469078, 6.0),  # 66
    ("LS_He_2s2_10d_2D", 23.82740113488336, 10.0),  # 67
    ("LS_He_2s2_10f_2Fo", 23.835176190101077, 14.0),  # 68
    ("LS_He_2s2_12d_He_2s2_12k", 23.943323899645428, 288.0),  # 69
    ("LS_He_2s2_13f_He_2s2_13k", 24.241439367897623, 338.0),  # 70
    ("LS_He_2s_2p_3Po_3d_4Fo4", 24.26903667825286, 4.0),  # 71
    ("LS_He_2s_2p_3Po_3d_4Fo6", 24.270678538317455, 6.0),  # 72
    ("LS_He_2s_2p_3Po_3d_4Fo8", 24.273147531915846, 8.0),  # 73
    ("LS_He_2s_2p_3Po_3d_4Fo10", 24.2766090857548, 10.0),  # 74
    ("LS_He_2s_2p_3Po_3d_4Do2_4Do4_4Do6", 24.369971783382475, 12.0),  # 75
    ("LS_He_2s_2p_3Po_3d_4Do8", 24.371864678474576, 8.0),  # 76
]

# Initial term -> the final terms that hold a value.
POSITIONS = {
    0: [
        4, 5, 6, 7, 8, 11, 13, 19, 20, 24, 29, 32, 37, 38, 40, 45, 50, 53, 54, 57, 61, 63, 67, 71,
        72, 75
    ],
    1: [10],
    2: [10],
    3: [10],
    4: [9, 12, 14, 15, 16, 17, 21, 22, 23, 25, 26, 30, 39, 41, 49, 51, 56, 58, 62, 64, 66, 68],
    5: [9, 12, 14, 15, 21, 22, 25, 26, 27, 28, 39, 49, 56, 62, 66],
    6: [9, 12, 14, 15, 16, 17, 21, 22, 25, 26, 27, 28, 39, 49, 56, 62, 66],
    7: [9, 10, 12, 14, 15, 17, 21, 22, 25, 26, 27, 28, 39, 56, 62, 66, 72, 75],
    8: [9, 11, 14, 15, 21, 22, 25, 26, 27, 28, 39, 49, 56, 62, 66],
    9: [11, 13, 19, 23, 24, 29, 32, 33, 34, 37, 38, 40, 45, 48, 50, 53, 54, 55, 61, 67],
    10: [46, 47, 48],
    11: [
        12, 14, 15, 21, 22, 23, 25, 26, 27, 28, 30, 31, 39, 41, 42, 49, 51, 56, 58, 62, 64, 66, 68
    ],
    12: [19, 20, 29, 33, 34, 37, 38, 40, 50, 54, 55, 57, 63, 67],
    13: [14, 15, 16, 17, 21, 22, 25, 26, 27, 28, 39, 49, 56, 62, 66],
    14: [19, 24, 29, 30, 32, 33, 34, 37, 38, 40, 45, 46, 47, 50, 53, 54, 61, 67],
    15: [19, 20, 24, 29, 30, 32, 33, 34, 35, 37, 38, 40, 45, 46, 48, 50, 53, 54, 55, 61, 67],
    16: [19, 24, 29, 33, 34, 37, 38, 44, 45, 46, 47, 50],
    17: [20, 24, 29, 33, 34, 35, 37, 38, 44, 45, 46, 47, 48, 50, 54, 73],
    18: [34, 35, 36, 38, 44, 47, 48, 50, 55],
    19: [21, 22, 23, 25, 26, 27, 28, 30, 31, 39, 41, 49, 51, 56, 58, 62, 64, 66, 68],
    20: [22, 23, 26, 28, 30, 31, 39, 41, 49, 51, 56, 58, 62, 64, 66, 68],
    21: [24, 29, 32, 33, 34, 37, 38, 40, 44, 45, 47, 50, 53, 54, 61, 64, 67],
    22: [24, 29, 32, 33, 34, 35, 37, 38, 40, 44, 45, 46, 47, 50, 53, 54, 55, 61, 64, 67],
    23: [29, 31, 40, 42, 43, 50, 52, 54, 55, 57, 59, 63, 65, 67],
    24: [25, 26, 27, 28, 39, 49, 56, 62, 66],
    25: [29, 32, 33, 34, 37, 38, 40, 44, 45, 48, 50, 53, 54, 61, 67],
    26: [29, 32, 33, 34, 37, 38, 40, 44, 45, 48, 50, 53, 54, 55, 61, 67],
    27: [29, 32, 33, 34, 37, 38, 40, 44, 45, 50, 54, 64],
    28: [29, 32, 33, 34, 37, 38, 40, 44, 45, 48, 50, 54, 55, 64],
    29: [30, 39, 41, 42, 49, 51, 56, 58, 62, 64, 66, 68],
    30: [40, 42, 43, 50, 52, 54, 55, 57, 59, 63, 65, 67],
    31: [41, 43, 51, 52, 58, 64],
    32: [39, 49, 56, 62, 66],
    33: [39, 49, 71, 75],
    34: [39, 49, 71, 72, 75],
    35: [71, 72, 73, 75, 76],
    36: [72, 73, 74, 75, 76],
    37: [39, 49, 56, 62, 66, 71, 75],
    38: [39, 41, 49, 56, 62, 66, 71, 72, 75],
    39: [40, 45, 46, 47, 48, 50, 53, 54, 55, 57, 61, 63],
    40: [41, 49, 51, 52, 56, 58, 62, 64, 66, 68],
    41: [50, 52, 54, 55, 57, 59, 63, 65, 67],
    42: [51, 52, 58, 64],
    43: [52, 59, 65],
    44: [75],
    45: [49, 56, 62, 66, 75],
    46: [49, 71, 75],
    47: [51, 71, 72, 75],
    48: [49, 51, 71, 72, 73, 75, 76],
    49: [50, 53, 54, 55, 57, 61, 63],
    50: [51, 56, 58, 62, 64, 66, 68],
    51: [54, 55, 57, 59, 63, 65, 67],
    52: [58, 59, 64, 65],
    53: [56, 62, 66],
    54: [56, 58, 62, 64, 66, 68, 71, 75],
    55: [56, 58, 62, 64, 66, 68, 73, 75, 76],
    56: [57, 61, 63],
    57: [58, 62, 64, 66, 68],
    58: [63, 65, 67],
    59: [64],
    61: [62, 66],
    62: [63],
    63: [64, 66, 68],
    64: [67],
    67: [68],
}

STRUCTURE, E_K, G_K = ions.term_columns(TERMS)

ION = ions.Ion(
    name="c_ii", label="C II",
    about="Singly ionised carbon (C II): 77 terms in ascending order of energy\n"
          "(structure.hpp), cooling efficiency, constants, energies, statistical\n"
          "weights, oscillator strengths, effective collision strengths and\n"
          "photoionization cross sections. C II has no principal quantum numbers.",
    doc=ions.carbon_doc("C II", "Dorvenko+2015, Dunmarrow+2005"),
    i=1.0, Z=6.0, M=12.0, I=24.3793473419881, A_H_sun=0.000316228,
    terms=STRUCTURE,
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("C II"), "Lambda"),
        ions.Getter("f_vs_T_KK", ions.head_by("C II", "effective collision strengths", "Dunmarrow+2005, Dorvenko+2015"),
                    "f_vs_T_KK"),
        ions.Getter("E_K", ions.head_by("C II", "energies", "Dorvenko+2015"), "E_K"),
        ions.Getter("constants"),
        ions.Getter("f_KK", ions.head_by("C II", "oscillator strengths", "Dorvenko+2015"), "f_KK",
                    comment="Absorption oscillator strengths, lower term i to upper term j; the data\n"
                            "store nine pairs twice and the later store stands."),
        ions.Getter("sigma_vs_nu_K", f"C II photoionization cross sections by Dorvenko+2015, TOPBASE\n({ions.TOPBASE}).",
                    "sigma_vs_nu_K"),
        ions.Getter("g_K", ions.head_by("C II", "statistical weights", "Dorvenko+2015"), "g_K"),
    ])
GET, K, I = ION.get, ION.K, ION.I

# ---------------------------------------------------------------- Lambda_vs_T
LAMBDA_ANCHORS = {
    0: 1.6e-21, 46: 6.66e-19, 91: 2.62e-18, 96: 2.69e-18, 97: 2.69e-18, 98: 2.7e-18,
    99: 2.71e-18, 104: 2.71e-18, 105: 2.7e-18, 106: 2.7e-18, 107: 2.69e-18, 108: 2.69e-18,
    122: 2.47e-18, 123: 2.47e-18, 138: 2.16e-18, 188: 1.19e-18,
}
LAMBDA_ORDERS = [
    (0, 96, "strictly_ascending"), (96, 97, "constant"), (97, 99, "strictly_ascending"),
    (99, 104, "constant"), (104, 105, "strictly_descending"), (105, 106, "constant"),
    (106, 107, "strictly_descending"), (107, 108, "constant"), (108, 122, "strictly_descending"),
    (122, 123, "constant"), (123, 188, "strictly_descending"),
]
LAMBDA_MAX = 2.71e-18


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS)


# ----------------------------------------------------------------------- f_KK
F_PRINTED = {
    # Row 0, the ground term 2s2 2p 2Po.
    (0, 4): 0.128, (0, 5): 0.118, (0, 6): 0.463, (0, 7): 0.0467, (0, 8): 0.328, (0, 11): 0.337,
    (0, 13): 0.00612, (0, 19): 0.0583, (0, 20): 0.0583, (0, 24): 0.00233, (0, 29): 0.057,
    (0, 32): 0.00112, (0, 37): 0.0165, (0, 38): 0.0167, (0, 40): 0.0348, (0, 45): 0.000603,
    (0, 50): 0.0298, (0, 53): 0.000345, (0, 54): 0.0362, (0, 57): 5.77e-05, (0, 61): 0.000198,
    (0, 63): 0.0034, (0, 67): 0.00333, (0, 71): 3e-06, (0, 72): 3e-06, (0, 75): 1.7e-06,
    (1, 10): 0.173, (2, 10): 0.173, (3, 10): 0.173, (67, 68): 0.141,
    (16, 34): 1.65,
    # The thirteen values above 1 (with (16, 34)) and the ends of the range.
    (51, 59): 1.01, (23, 31): 1.02, (41, 52): 1.06, (39, 40): 1.15, (30, 42): 1.16,
    (31, 43): 1.68, (56, 57): 1.87, (32, 39): 2.19, (62, 63): 2.27, (45, 49): 2.57,
    (53, 56): 2.94, (61, 62): 3.32, (7, 10): 1.23e-07,
    # The ends of the same-parity entries.
    (17, 73): 4.38e-07, (9, 23): 3.9e-06,
}
# The entries the data store twice: the later store's value.
F_TWICE = {
    (5, 49): 0.000555, (9, 13): 0.147, (12, 50): 0.00045, (17, 34): 0.0335, (18, 34): 0.00139,
    (19, 41): 0.171, (22, 40): 0.00869, (37, 39): 0.000253, (38, 75): 9.37e-05,
}
F_MIN, F_MAX = 1.23e-07, 3.32
SAME_PARITY_MIN, SAME_PARITY_MAX = 4.38e-07, 3.9e-06
F_CLASSES = oscillator.Classes(strong_from=0.1, strong_to=0.999, weak_below=1e-5, floor=F_MIN,
                            strong=95, weak=88)
F_DISTINCT = 538
F_CELLS = [(i, j) for i, js in POSITIONS.items() for j in js]
# The multiplets whose lines cannot follow the LS line strengths, with the
# rule that forbids it; the lines of every other multiplet do (the 19 lines
# between terms of one parity belong to no multiplet of allowed lines).
F_FORBIDDEN = {
    ("LS_He_2s_2p_3Po_3s_4Po", "LS_He_2s_2p_3Po_3p_4D"):
        "the printed (16, 34) 1.65, (17, 34) 0.0335 and (18, 34) 0.00139",
    ("LS_He_2s2_2p_2Po", "LS_He_2s_2p2_2P"): "the printed (0, 6) 0.463 and (0, 7) 0.0467, not 1 : 2",
    ("LS_He_2s2_2p_2Po", "LS_He_2s_2p_3Po_3p_2P"): "the printed (0, 37) 0.0165 and (0, 38) 0.0167, not 1 : 2",
    ("LS_He_2s2_2p_2Po", "LS_He_2s2_4d_2D"): "the printed (0, 19) and (0, 20), both 0.0583, not 2 : 3",
}


def _terms():
    """The parsed terms; a group of levels of one shell above the closed
    2s2 core (`LS_He_2s2_7g_He_2s2_7i`) holds doublets only."""
    return [replace(term_names.parse(n), mult=2) if term_names.is_group(n) else term_names.parse(n)
            for n in STRUCTURE]


def same_parity_cells():
    t = _terms()
    return [(i, j) for i, j in F_CELLS
            if t[i].parity is not None and t[i].parity == t[j].parity]


def f_values():
    """Every entry's final value."""
    t = _terms()
    printed = {**F_PRINTED, **F_TWICE}
    est = {(i, j): oscillator.estimate(t[i], t[j], intercombination=3e-6) for i, j in F_CELLS}
    locked = {c: (SAME_PARITY_MIN, SAME_PARITY_MAX) for c in same_parity_cells() if c not in printed}
    return oscillator.model(F_CELLS, printed, est, locked, F_CLASSES, F_DISTINCT, rng.stream("c_ii.f_KK"),
                         [oscillator.multiplet(n) for n in STRUCTURE], names=STRUCTURE, digits="g")


def f_writes():
    """The data list in store order: every entry in row order (an entry
    stored twice with its first value), then the second stores."""
    return oscillator.store_order(F_CELLS, f_values(), F_TWICE, rng.stream("c_ii.f_KK.first_store"))


def _check_data():
    assert len(TERMS) == K and len(set(STRUCTURE)) == K
    assert sum(G_K) == 1630.0 and max(E_K) < I
    assert all(a < b for a, b in zip(E_K, E_K[1:]))
    assert len(F_CELLS) == 612 and len(set(F_CELLS)) == 612
    assert set(F_PRINTED) | set(F_TWICE) <= set(F_CELLS)
    assert len(same_parity_cells()) == 19
    assert all(i < j for i, j in F_CELLS)
    assert len(f_writes()) == 621


_check_data()


# -------------------------------------------------------------------- headers
def headers():
    terms = ions.term_headers(ION, E_K, G_K, lambda_row())
    return terms + [oscillator.f_header(ION, oscillator.accepted(ION, f_writes(), CONSTRAINTS), 612)]


# ---------------------------------------------------------------- constraints
def _constraints():
    out = ion_rules.lambda_constraints(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, LAMBDA_MAX, 6)
    out += ion_rules.term_constraints(ION, E_K=E_K, g_K=G_K)
    out += [
        {"kind": "order", "get": f"{GET}.E_K", "value": "strictly_ascending"},
        {"kind": "range", "get": f"{GET}.g_K", "min": 2.0, "max": 338.0},
        {"kind": "sum", "get": f"{GET}.g_K", "value": 1630.0},
    ]
    same = same_parity_cells()
    same_parity = {"kind": "extremes", "get": f"{GET}.f_KK", "entries": [list(c) for c in same],
                   "min": SAME_PARITY_MIN, "max": SAME_PARITY_MAX}
    out += oscillator.f_constraints(GET, K, F_CELLS, {**F_PRINTED, **F_TWICE}, F_MIN, F_MAX, F_DISTINCT,
                                 [(">=", 0.1, 95), ("<", 1e-5, 88), (">", 1.0, 13)], [same_parity])
    return out


CONSTRAINTS = _constraints()
