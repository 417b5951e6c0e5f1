"""C I (neutral carbon): 158 terms, cooling efficiency, oscillator strengths
and the term enumeration.

Printed and stored as they stand: the member names, energies and weights of
all 158 terms, the cooling efficiency at its printed columns, the positions
of the 1073 oscillator strengths and their printed values (row 0, the single
entries of rows 49-51, 59, 61, 63, 90, 96 and 97, row 108, the seven values
above 1, the smallest value, and the entries that the data store twice).
Modelled:
- Lambda_vs_T: log-log PCHIP through the printed columns (the curve drawn
  past the single step down at 40400 K, which is then set into it), three
  digits, rising strictly to 38400 K, one step down, rising strictly to
  the plateau 3.24e-18 (columns 103-107), falling strictly after it.
- f_KK: the estimate of samplers/oscillator.py (strong within a shell and along
  the series from the ground configuration, weak intercombination lines),
  the lines of a multiplet by the LS line strengths (from the printed line
  where the multiplet has one; F_FORBIDDEN names the one multiplet whose
  printed lines defy them), three digits, in the stated class counts (165
  values of 0.1 or more, 45 below 1e-4, no modelled value above 1) with 859
  distinct values. The
  eleven entries stored twice carry a first value of their own (a second
  source), which the later store replaces.
The effective collision strengths and the photoionization cross sections
have sources of their own.
"""
from tables import ions, rng, shapes, term_names
from tables.checks import ion_rules
from tables.samplers import cooling
from tables.samplers import oscillator


TERMS = [
    # (member, E_K in eV, g_K)
    ("LS_He_2s2_2p2_3P0", 0.0, 1.0),  # 0
    ("LS_He_2s2_2p2_3P1", 0.0020678338344999997, 3.0),  # 1
    ("LS_He_2s2_2p2_3P2", 0.0053763679697, 5.0),  # 2
    ("LS_He_2s2_2p2_1D2", 1.2638600396464, 5.0),  # 3
    ("LS_He_2s2_2p2_1S0", 2.684048317181, 1.0),  # 4
    ("LS_He_2s_2p3_5So2", 4.1828142804266, 5.0),  # 5
    ("LS_He_2s2_2p_3s_3Po0", 7.48026482627368, 1.0),  # 6
    ("LS_He_2s2_2p_3s_3Po1", 7.482622156845009, 3.0),  # 7
    ("LS_He_2s2_2p_3s_3Po2", 7.48766767140119, 5.0),  # 8
    ("LS_He_2s2_2p_3s_1Po1", 7.684608165798969, 3.0),  # 9
    ("LS_He_2s_2p3_3Do", 7.945858292449699, 15.0),  # 10
    ("LS_He_2s2_2p_3p_1P1", 8.536969272379869, 3.0),  # 11
    ("LS_He_2s2_2p_3p_3D1", 8.64027825075149, 3.0),  # 12
    ("LS_He_2s2_2p_3p_3D2", 8.64288372138296, 5.0),  # 13
    ("LS_He_2s2_2p_3p_3D3", 8.647019389051959, 7.0),  # 14
    ("LS_He_2s2_2p_3p_3S1", 8.77100670576858, 3.0),  # 15
    ("LS_He_2s2_2p_3p_3P0", 8.846441284051139, 1.0),  # 16
    ("LS_He_2s2_2p_3p_3P1", 8.84801283776536, 3.0),  # 17
    ("LS_He_2s2_2p_3p_3P2", 8.85053559504345, 5.0),  # 18
    ("LS_He_2s2_2p_3p_1D2", 9.002480025202509, 5.0),  # 19
    ("LS_He_2s2_2p_3p_1S0", 9.17171154621799, 1.0),  # 20
    ("LS_He_2s_2p3_3Po", 9.33031440132414, 9.0),  # 21
    ("LS_He_2s2_2p_3d_1Do2", 9.63093608418375, 5.0),  # 22
    ("LS_He_2s2_2p_4s_3Po0", 9.6836658469635, 1.0),  # 23
    ("LS_He_2s2_2p_4s_3Po1", 9.68511333064765, 3.0),  # 24
    ("LS_He_2s2_2p_4s_3Po2", 9.68900085825651, 5.0),  # 25
    ("LS_He_2s2_2p_3d_3Fo2", 9.695328429790079, 5.0),  # 26
    ("LS_He_2s2_2p_3d_3Fo3", 9.69735490694789, 7.0),  # 27
    ("LS_He_2s2_2p_3d_3Fo4", 9.701656001323649, 9.0),  # 28
    ("LS_He_2s2_2p_3d_3Do1", 9.70703236929335, 3.0),  # 29
    ("LS_He_2s2_2p_3d_3Do2", 9.70881070639102, 5.0),  # 30
    ("LS_He_2s2_2p_3d_3Do3", 9.71009276336841, 7.0),  # 31
    ("LS_He_2s2_2p_4s_1Po1", 9.71286366070664, 3.0),  # 32
    ("LS_He_2s2_2p_3d_1Fo3", 9.736312896389869, 7.0),  # 33
    ("LS_He_2s2_2p_3d_1Po1", 9.761333685787319, 3.0),  # 34
    ("LS_He_2s2_2p_3d_3Po2", 9.83317023319785, 5.0),  # 35
    ("LS_He_2s2_2p_3d_3Po1", 9.83416279343841, 3.0),  # 36
    ("LS_He_2s2_2p_3d_3Po0", 9.83470043023538, 1.0),  # 37
    ("LS_He_2s2_2p_4p_1P1", 9.988423197492109, 3.0),  # 38
    ("LS_He_2s2_2p_4p_3D1", 10.01563589075413, 3.0),  # 39
    ("LS_He_2s2_2p_4p_3D2", 10.017951864648769, 5.0),  # 40
    ("LS_He_2s2_2p_4p_3D3", 10.02208753231777, 7.0),  # 41
    ("LS_He_2s2_2p_4p_3S1", 10.05562779711336, 3.0),  # 42
    ("LS_He_2s2_2p_4p_3P0", 10.08118622330778, 1.0),  # 43
    ("LS_He_2s2_2p_4p_3P1", 10.08300591708214, 3.0),  # 44
    ("LS_He_2s2_2p_4p_3P2", 10.08528053430009, 5.0),  # 45
    ("LS_He_2s2_2p_4p_1D2", 10.138051653756529, 5.0),  # 46
    ("LS_He_2s2_2p_4p_1S0", 10.19781205157358, 1.0),  # 47
    ("LS_He_2s2_2p_4d_1Do2", 10.352279239010729, 5.0),  # 48
    ("LS_He_2s2_2p_5s_3Po0", 10.382345542964359, 1.0),  # 49
    ("LS_He_2s2_2p_5s_3Po2", 10.38325538985154, 5.0),  # 50
    ("LS_He_2s2_2p_5s_3Po1", 10.383875740001889, 3.0),  # 51
    ("LS_He_2s2_2p_4d_3Fo3", 10.38495101359583, 7.0),  # 52
    ("LS_He_2s2_2p_4d_3Fo2", 10.38867311449793, 5.0),  # 53
    ("LS_He_2s2_2p_4d_3Fo4", 10.38958296138511, 9.0),  # 54
    ("LS_He_2s2_2p_4d_3Do1", 10.392271145369959, 3.0),  # 55
    ("LS_He_2s2_2p_4d_3Do2", 10.394504405911219, 5.0),  # 56
    ("LS_He_2s2_2p_4d_3Do3", 10.3958278195653, 7.0),  # 57
    ("LS_He_2s2_2p_5s_1Po1", 10.399384493760639, 3.0),  # 58
    ("_10f57", 10.40509171514386, 28.0),  # 59
    ("LS_He_2s2_2p_4d_1Fo3", 10.40802803918885, 7.0),  # 60
    ("_3f579", 10.4152654576096, 48.0),  # 61
    ("LS_He_2s2_2p_4d_1Po1", 10.41853263506811, 3.0),  # 62
    ("_3124f3", 10.41907027186508, 8.0),  # 63
    ("LS_He_2s2_2p_4d_3Po2", 10.42734160720308, 5.0),  # 64
    ("LS_He_2s2_2p_4d_3Po1", 10.42895451759399, 3.0),  # 65
    ("LS_He_2s2_2p_4d_3Po0", 10.429616224421029, 1.0),  # 66
    ("LS_He_2s2_2p_5p_1P1", 10.52014598969544, 3.0),  # 67
    ("LS_He_2s2_2p_5p_3D1", 10.53052651554463, 3.0),  # 68
    ("LS_He_2s2_2p_5p_3D2", 10.532387565995679, 5.0),  # 69
    ("LS_He_2s2_2p_5p_3S1", 10.53375233632645, 3.0),  # 70
    ("LS_He_2s2_2p_5p_3D3", 10.53668866037144, 7.0),  # 71
    ("LS_He_2s2_2p_5p_3P", 10.562743366686139, 9.0),  # 72
    ("LS_He_2s2_2p_5p_1D2", 10.5881363661738, 5.0),  # 73
    ("LS_He_2s2_2p_5p_1S0", 10.61605212293955, 1.0),  # 74
    ("LS_He_2s2_2p_5d_1Do2", 10.685489983102059, 5.0),  # 75
    ("LS_He_2s2_2p_5d_3Fo2", 10.70190858374799, 5.0),  # 76
    ("LS_He_2s2_2p_6s_3Po0", 10.702446220544958, 1.0),  # 77
    ("LS_He_2s2_2p_5d_3Fo3", 10.703107927371999, 7.0),  # 78
    ("LS_He_2s2_2p_6s_3Po1", 10.70364556416897, 3.0),  # 79
    ("LS_He_2s2_2p_5d_3Do1", 10.70749173510114, 3.0),  # 80
    ("LS_He_2s2_2p_5d_3Fo4", 10.70836022531163, 9.0),  # 81
    ("LS_He_2s2_2p_6s_3Po2", 10.70836022531163, 5.0),  # 82
    ("LS_He_2s2_2p_5d_3Do2", 10.710800269236339, 5.0),  # 83
    ("LS_He_2s2_2p_5d_3Do3", 10.71187554283028, 7.0),  # 84
    ("LS_He_2s2_2p_6s_1Po1", 10.714191516724918, 3.0),  # 85
    ("_335f7", 10.722131998649399, 48.0),  # 86
    ("LS_He_2s2_2p_5d_1Po1", 10.72345541230348, 3.0),  # 87
    ("_315f3", 10.724365259190659, 8.0),  # 88
    ("LS_He_2s2_2p_5d_3Po", 10.72610223961164, 9.0),  # 89
    ("LS_He_2s2_2p_6p_1P1", 10.77573025163964, 3.0),  # 90
    ("LS_He_2s2_2p_6p_3D1", 10.78110661960934, 3.0),  # 91
    ("LS_He_2s2_2p_6p_3S1", 10.78201646649652, 3.0),  # 92
    ("LS_He_2s2_2p_6p_3D2", 10.78222324987997, 5.0),  # 93
    ("LS_He_2s2_2p_6p_3D3", 10.78681384099256, 7.0),  # 94
    ("LS_He_2s2_2p_6p_3P", 10.79963441076646, 9.0),  # 95
    ("LS_He_2s2_2p_6p_1D2", 10.813571610810989, 5.0),  # 96
    ("LS_He_2s2_2p_6p_1S0", 10.82879086783291, 1.0),  # 97
    ("LS_He_2s2_2p_6d_1Do2", 10.865081351628385, 5.0),  # 98
    ("LS_He_2s2_2p_6d_3Fo2", 10.87431629753326, 5.0),  # 99
    ("LS_He_2s2_2p_7s_3Po0", 10.874705050294148, 1.0),  # 100
    ("LS_He_2s2_2p_6d_3Fo3", 10.874957326021956, 7.0),  # 101
    ("LS_He_2s2_2p_7s_3Po1", 10.875598354510652, 3.0),  # 102
    ("LS_He_2s2_2p_6d_3Do1", 10.87767445968049, 3.0),  # 103
    ("LS_He_2s2_2p_7s_3Po2", 10.879957348233777, 5.0),  # 104
    ("LS_He_2s2_2p_6d_3Fo4", 10.88081343144126, 9.0),  # 105
    ("LS_He_2s2_2p_6d_3Do2", 10.882360171149466, 5.0),  # 106
    ("LS_He_2s2_2p_6d_3Do3", 10.882864722605085, 7.0),  # 107
    ("LS_He_2s2_2p_7s_1Po1", 10.88441146231329, 3.0),  # 108
    ("LS_He_2s2_2p_6d_1Fo3", 10.886553738165832, 7.0),  # 109
    ("_336f7", 10.888542994314621, 28.0),  # 110
    ("LS_He_2s2_2p_6d_1Po1", 10.889436298531125, 3.0),  # 111
    ("LS_He_2s2_2p_6d_3Po", 10.890395773430333, 9.0),  # 112
    ("LS_He_2s2_2p_7p_1P1", 10.918088204141958, 3.0),  # 113
    ("LS_He_2s2_2p_7p_3S1", 10.921446366289185, 3.0),  # 114
    ("LS_He_2s2_2p_7p_3D", 10.924597745052964, 15.0),  # 115
    ("LS_He_2s2_2p_7p_3P", 10.934295885736768, 9.0),  # 116
    ("LS_He_2s2_2p_7p_1D2", 10.942774004458219, 5.0),  # 117
    ("LS_He_2s2_2p_7p_1S0", 10.9519014230037, 1.0),  # 118
    ("LS_He_2s2_2p_7d_1Do2", 10.972315078617886, 5.0),  # 119
    ("LS_He_2s2_2p_7d_3Fo2", 10.977625275904881, 5.0),  # 120
    ("LS_He_2s2_2p_8s_3Po0", 10.977910636974043, 1.0),  # 121
    ("LS_He_2s2_2p_7d_3Fo3", 10.978051249674788, 7.0),  # 122
    ("LS_He_2s2_2p_8s_3Po1", 10.978568208133414, 3.0),  # 123
    ("LS_He_2s2_2p_7d_3Do1", 10.979755144754415, 3.0),  # 124
    ("_127f5", 10.981798164582901, 28.0),  # 125
    ("LS_He_2s2_2p_8s_3Po2", 10.982931337524208, 5.0),  # 126
    ("LS_He_2s2_2p_7d_3Fo4", 10.984449127558731, 9.0),  # 127
    ("LS_He_2s2_2p_7d_3Do2", 10.985470637472973, 5.0),  # 128
    ("LS_He_2s2_2p_7d_3Do3", 10.985669149521087, 7.0),  # 129
    ("LS_He_2s2_2p_8s_1Po1", 10.986744423115026, 3.0),  # 130
    ("LS_He_2s2_2p_7d_1Fo3", 10.987985123415726, 7.0),  # 131
    ("_337f7", 10.989101753686356, 16.0),  # 132
    ("_37f5", 10.989631119147989, 12.0),  # 133
    ("LS_He_2s2_2p_7d_3Po2", 10.989449149770552, 5.0),  # 134
    ("LS_He_2s2_2p_7d_1Po1", 10.989722103836707, 3.0),  # 135
    ("_227f3", 10.990503745026148, 8.0),  # 136
    ("LS_He_2s2_2p_7d_3Po1", 10.990598865382534, 3.0),  # 137
    ("LS_He_2s2_2p_7d_3Po0", 10.990971075472745, 1.0),  # 138
    ("LS_He_2s2_2p_8p_1P1", 11.00558652501499, 3.0),  # 139
    ("LS_He_2s2_2p_8p_3S1", 11.007629544843477, 3.0),  # 140
    ("LS_He_2s2_2p_8p_3D", 11.011310289068886, 15.0),  # 141
    ("LS_He_2s2_2p_8p_3P2", 11.018849611229474, 5.0),  # 142
    ("LS_He_2s2_2p_8p_1D2", 11.023758648752576, 5.0),  # 143
    ("LS_He_2s2_2p_8p_1S0", 11.029598211501204, 1.0),  # 144
    ("LS_He_2s2_2p_8d_1Do2", 11.04119462364508, 5.0),  # 145
    ("LS_He_2s2_2p_9s_3Po0", 11.044598278136668, 1.0),  # 146
    ("LS_He_2s2_2p_9s_3Po1", 11.045065608583265, 3.0),  # 147
    ("LS_He_2s2_2p_8d_3Fo", 11.047505652507974, 21.0),  # 148
    ("LS_He_2s2_2p_8d_3Do", 11.050983749017604, 15.0),  # 149
    ("LS_He_2s2_2p_9s_1Po1", 11.052993683504738, 3.0),  # 150
    ("LS_He_2s2_2p_8d_1Fo3", 11.053783596029517, 7.0),  # 151
    ("LS_He_2s2_2p_8d_1Po1", 11.054904361967814, 3.0),  # 152
    ("LS_He_2s2_2p_8d_3Po", 11.055040839000892, 9.0),  # 153
    ("_SL3", 11.105144452810828, 84.0),  # 154
    ("_SL1", 11.108903774721949, 27.0),  # 155
    ("_SL3o", 11.127241325166294, 66.0),  # 156
    ("_SL1o", 11.132084192006694, 48.0),  # 157
]

# Initial term -> the final terms that hold a value.
POSITIONS = {
    0: [
        21, 24, 29, 36, 51, 55, 65, 79, 80, 85, 89, 102, 103, 112, 123, 124, 130, 135, 137, 147,
        149, 150, 153, 156
    ],
    1: [
        21, 23, 24, 25, 26, 29, 30, 35, 36, 37, 49, 50, 51, 53, 55, 56, 64, 65, 66, 76, 77, 79, 80,
        82, 83, 89, 99, 100, 102, 103, 104, 106, 112, 120, 121, 123, 124, 126, 128, 134, 137, 138,
        146, 147, 148, 149, 153, 156
    ],
    2: [
        21, 24, 25, 26, 27, 29, 30, 31, 35, 36, 50, 51, 52, 53, 55, 56, 57, 64, 65, 76, 78, 79, 80,
        82, 83, 84, 89, 99, 101, 102, 103, 104, 106, 107, 112, 120, 122, 123, 124, 126, 128, 129,
        134, 137, 145, 147, 148, 149, 152, 153, 156
    ],
    3: [22, 32, 33, 34, 48, 58, 60, 62, 85, 87, 108, 109, 111, 130, 131, 135, 150, 151, 152, 157],
    4: [7, 24, 29, 32, 34, 58, 62, 85, 87, 108, 157],
    6: [12, 15, 17, 42, 44, 154],
    7: [12, 13, 15, 16, 17, 18, 20, 42, 43, 44, 45, 154],
    8: [12, 13, 14, 15, 18, 42, 44, 45, 154],
    9: [11, 38, 46, 47, 67, 74, 90, 96, 97, 113, 118, 139, 144, 155],
    10: [12, 13, 14, 16, 17, 18, 41, 43, 44, 45, 59, 61, 63, 72, 154],
    11: [22, 24, 25, 32, 34, 48, 58, 62, 85, 87, 108, 111, 135, 157],
    12: [
        21, 23, 24, 25, 26, 29, 30, 36, 49, 50, 51, 53, 55, 56, 62, 76, 77, 79, 80, 82, 83, 100,
        102, 104, 121, 123, 126, 156
    ],
    13: [
        21, 24, 25, 26, 27, 29, 30, 31, 35, 36, 50, 51, 52, 53, 55, 56, 57, 76, 78, 79, 80, 82, 83,
        84, 102, 104, 123, 126, 156
    ],
    14: [
        21, 25, 26, 27, 28, 30, 31, 35, 50, 52, 53, 54, 56, 57, 76, 78, 81, 82, 83, 84, 104, 126,
        156
    ],
    15: [
        21, 23, 24, 25, 26, 29, 35, 36, 37, 49, 50, 51, 56, 64, 65, 66, 77, 79, 82, 100, 102, 104,
        121, 123, 126, 156
    ],
    16: [21, 24, 29, 32, 36, 51, 55, 65, 79, 89, 102, 112, 123, 137, 156],
    17: [
        21, 23, 24, 25, 26, 29, 30, 35, 36, 37, 49, 50, 51, 55, 56, 64, 65, 66, 77, 79, 82, 89, 100,
        102, 104, 112, 121, 123, 126, 134, 137, 138, 156
    ],
    18: [
        21, 24, 25, 26, 27, 29, 30, 31, 35, 36, 50, 51, 52, 56, 57, 64, 65, 79, 82, 89, 102, 104,
        112, 123, 126, 134, 137, 156
    ],
    19: [22, 26, 27, 32, 33, 34, 48, 58, 62, 75, 85, 87, 98, 108, 111, 119, 157],
    20: [29, 32, 34, 58, 62, 85, 87, 108, 111, 157],
    21: [39, 40, 41, 42, 43, 44, 45, 59, 61, 63, 68, 69, 71, 72, 154],
    22: [38, 46, 59, 61, 67, 73, 90, 96, 113, 155],
    23: [39, 42, 44, 63, 68, 72, 154],
    24: [39, 40, 42, 43, 44, 45, 47, 59, 61, 63, 68, 69, 72, 154],
    25: [39, 40, 41, 42, 44, 45, 59, 61, 63, 68, 69, 71, 72, 154],
    26: [39, 40, 41, 42, 44, 59, 61, 63, 68, 69, 71, 91, 93, 94, 115, 141, 154],
    27: [40, 41, 59, 61, 63, 69, 71, 93, 94, 115, 141, 154],
    28: [41, 59, 61, 71, 94, 115, 141, 154],
    29: [39, 40, 42, 43, 44, 45, 59, 61, 63, 68, 69, 72, 91, 93, 95, 115, 116, 154],
    30: [39, 40, 41, 44, 45, 59, 61, 63, 68, 69, 71, 72, 91, 93, 94, 95, 115, 116, 154],
    31: [40, 41, 45, 59, 61, 63, 69, 71, 72, 93, 94, 95, 115, 116, 154],
    32: [38, 45, 46, 47, 59, 61, 63, 67, 73, 74, 90, 96, 97, 113, 117, 118, 139, 143, 144, 155],
    33: [46, 59, 61, 63, 73, 96, 143, 155],
    34: [38, 46, 47, 59, 61, 63, 67, 73, 74, 90, 96, 97, 113, 118, 139, 144, 155],
    35: [39, 40, 41, 42, 44, 45, 59, 61, 63, 68, 69, 71, 72, 91, 93, 94, 115, 141, 154],
    36: [39, 40, 42, 43, 44, 45, 59, 61, 63, 68, 69, 72, 91, 93, 115, 141, 154],
    37: [39, 42, 44, 63, 68, 72, 91, 115, 141],
    38: [48, 58, 62, 75, 85, 87, 98, 108, 111, 135, 152, 157],
    39: [
        49, 50, 51, 53, 55, 56, 64, 65, 66, 76, 77, 79, 80, 82, 83, 89, 99, 100, 102, 103, 104, 106,
        112, 120, 121, 123, 124, 126, 128, 134, 137, 138, 148, 149, 153, 156
    ],
    40: [
        50, 51, 52, 53, 55, 56, 57, 64, 65, 76, 78, 79, 80, 82, 83, 84, 89, 99, 101, 102, 103, 104,
        106, 107, 112, 120, 122, 123, 124, 126, 128, 129, 134, 137, 148, 149, 153, 156
    ],
    41: [
        50, 52, 53, 54, 56, 57, 60, 64, 78, 81, 82, 83, 84, 89, 99, 101, 104, 105, 106, 107, 112,
        120, 122, 126, 127, 128, 129, 134, 148, 149, 153, 156
    ],
    42: [
        49, 50, 51, 53, 55, 64, 65, 66, 77, 79, 82, 89, 100, 102, 104, 112, 121, 123, 126, 134, 137,
        138, 153, 156
    ],
    43: [51, 55, 65, 79, 80, 89, 102, 103, 112, 123, 124, 137, 149, 153, 156],
    44: [
        49, 50, 51, 53, 55, 56, 64, 65, 66, 77, 79, 80, 82, 83, 89, 100, 102, 103, 104, 106, 112,
        121, 123, 124, 126, 128, 134, 137, 138, 149, 153, 156
    ],
    45: [
        50, 51, 52, 53, 55, 56, 57, 64, 65, 79, 80, 82, 83, 84, 89, 102, 103, 104, 106, 107, 112,
        123, 124, 126, 128, 129, 134, 137, 149, 153, 156
    ],
    46: [48, 58, 60, 62, 75, 85, 87, 98, 108, 109, 111, 119, 130, 135, 145, 152, 157],
    47: [58, 62, 85, 87, 108, 111, 135, 157],
    48: [67, 73, 90, 96, 113, 117, 139, 143, 155],
    49: [154],
    50: [154],
    51: [154],
    52: [69, 71, 93, 94, 115, 141, 154],
    53: [68, 69, 71, 91, 93, 94, 115, 141, 154],
    54: [71, 94, 115, 141, 154],
    55: [68, 69, 72, 91, 93, 95, 115, 116, 141, 154],
    56: [68, 69, 71, 72, 91, 93, 94, 95, 115, 116, 141, 154],
    57: [69, 71, 72, 93, 94, 95, 115, 116, 141, 154],
    58: [67, 73, 74, 90, 96, 97, 113, 118, 139, 144, 155],
    59: [156],
    60: [73, 96, 117, 143, 155],
    61: [156],
    62: [67, 73, 74, 90, 96, 97, 113, 117, 118, 139, 144, 155],
    63: [156],
    64: [68, 69, 71, 72, 91, 93, 94, 95, 115, 116, 141, 154],
    65: [68, 69, 72, 91, 93, 95, 115, 116, 141, 154],
    66: [68, 72, 91, 95, 115, 116, 141, 154],
    67: [85, 87, 108],
    73: [85, 87, 108],
    74: [85, 87, 108],
    85: [90, 96, 97, 113, 118, 139, 144],
    87: [90, 96, 97, 113, 118, 139, 144],
    90: [108],
    96: [108],
    97: [108],
    108: [113, 118, 139, 144],
}

STRUCTURE, E_K, G_K = ions.term_columns(TERMS)

ION = ions.Ion(
    name="c_i", label="C I",
    about="Neutral carbon (C I): 158 terms (fine-structure levels, LS terms and\n"
          "groups of levels, table order in structure.hpp), cooling efficiency,\n"
          "constants, energies, statistical weights, oscillator strengths and\n"
          "effective collision strengths. C I has no principal quantum numbers.",
    doc=ions.carbon_doc("C I", "Dorvenko+2015, Lorquist+2013, Plome1994"),
    i=0.0, Z=6.0, M=12.0, I=11.2601823623863, A_H_sun=0.000316228,
    terms=STRUCTURE,
    getters=[
        ions.Getter("Lambda_vs_T", ions.lambda_head("C I"), "Lambda"),
        ions.Getter("f_vs_T_KK", ions.head_by("C I", "effective collision strengths",
                                              "Lorquist+2013, Plome1994,\nDorvenko+2015"), "f_vs_T_KK",
                    comment="Effective collision strengths of C I: 158 lists of 158 tables, entry [i][j]\n"
                            "the table of the transition from the lower term i to the upper term j\n"
                            "(row 0 temperature in K, row 1 effective collision strength in 1). Every\n"
                            "pair i < j among the terms 0 to 37 has a table on the first grid (1000 K\n"
                            "to 500000 K), 323 pairs from those terms to the terms 38 to 58 one on the\n"
                            "second (1000 K to 316230 K); every other entry is an empty 2 x 0 table.\n"
                            "Built afresh at each call, one allocation per table."),
        ions.Getter("E_K", ions.head_by("C I", "energies", "Dorvenko+2015"), "E_K"),
        ions.Getter("constants"),
        ions.Getter("f_KK", ions.head_by("C I", "oscillator strengths", "Dorvenko+2015"), "f_KK",
                    comment="Absorption oscillator strengths, lower term i to upper term j; the data\n"
                            "store eleven pairs twice and the later store stands."),
        ions.Getter("sigma_vs_nu_K", f"C I photoionization cross sections by Dorvenko+2015, TOPBASE\n"
                                     f"({ions.TOPBASE_XSECTIONS})", "sigma_vs_nu_K",
                    comment="Photoionization cross sections of C I: entry k the table of term k (row 0\n"
                            "frequency in s-1, falling to the threshold, row 1 cross section in cm2),\n"
                            "142 tables and 16 empty entries; the levels of one term hold equal copies.\n"
                            "Built afresh at each call from static arrays, one allocation per table."),
        ions.Getter("g_K", ions.head_by("C I", "statistical weights", "Dorvenko+2015"), "g_K"),
    ])
GET, K, I = ION.get, ION.K, ION.I

# Labels outside the LS scheme: groups of 2s2 2p nf levels (shell n, mixed
# multiplicity, no parity mark) and the four highest groups of levels.
SPECIAL = {
    "_10f57": term_names.Term(4, 3, None, None), "_3f579": term_names.Term(4, 3, None, None),
    "_3124f3": term_names.Term(4, 3, None, None), "_335f7": term_names.Term(5, 3, None, None),
    "_315f3": term_names.Term(5, 3, None, None), "_336f7": term_names.Term(6, 3, None, None),
    "_127f5": term_names.Term(7, 3, None, None), "_337f7": term_names.Term(7, 3, None, None),
    "_37f5": term_names.Term(7, 3, None, None), "_227f3": term_names.Term(7, 3, None, None),
    "_SL3": term_names.Term(9, 1, 3, "even"), "_SL1": term_names.Term(9, 1, 1, "even"),
    "_SL3o": term_names.Term(9, 2, 3, "odd"), "_SL1o": term_names.Term(9, 2, 1, "odd"),
}

# ---------------------------------------------------------------- Lambda_vs_T
LAMBDA_ANCHORS = {
    0: 6.6e-21, 27: 9.87e-20, 28: 8.9e-20, 29: 1.01e-19, 46: 5.45e-19, 91: 3.01e-18,
    103: 3.24e-18, 107: 3.24e-18, 122: 2.96e-18, 123: 2.95e-18, 138: 2.48e-18, 188: 1.24e-18,
}
LAMBDA_ORDERS = [
    (0, 27, "strictly_ascending"), (27, 28, "strictly_descending"), (28, 103, "strictly_ascending"),
    (103, 107, "constant"), (107, 188, "strictly_descending"),
]
LAMBDA_MAX = 3.24e-18


def lambda_row():
    # The curve runs through the printed columns but the single step down at
    # 40400 K, so that the rise keeps its slope up to 38400 K instead of
    # flattening into a turning point there.
    rise = {c: v for c, v in LAMBDA_ANCHORS.items() if c != 28}
    xs = [shapes.T_GRID[c] for c in rise]

    def model(x):
        return shapes.loglog_pchip(xs, list(rise.values()), x)

    return cooling.row(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, CONSTRAINTS, model=model)


# ----------------------------------------------------------------------- f_KK
F_PRINTED = {
    # Row 0, the ground level 2s2 2p2 3P0.
    (0, 21): 0.058, (0, 24): 0.0261, (0, 29): 0.0923, (0, 36): 0.0394, (0, 51): 0.0125,
    (0, 55): 0.0409, (0, 65): 0.0124, (0, 79): 0.00656, (0, 80): 0.0212, (0, 85): 0.000872,
    (0, 89): 0.00493, (0, 102): 0.00357, (0, 103): 0.0123, (0, 112): 0.00241, (0, 123): 0.00199,
    (0, 124): 0.00772, (0, 130): 0.000342, (0, 135): 0.00105, (0, 137): 0.00136, (0, 147): 0.00115,
    (0, 149): 0.00512, (0, 150): 0.000225, (0, 153): 0.00084, (0, 156): 0.05922,
    (4, 7): 1.74e-05, (4, 157): 0.3344,
    (49, 154): 0.001701, (50, 154): 0.001195, (51, 154): 0.003964,
    (59, 156): 0.001946, (61, 156): 0.000594, (63, 156): 0.000687,
    (90, 108): 0.0195, (96, 108): 0.883, (97, 108): 2.13,
    (108, 113): 0.162, (108, 118): 0.59, (108, 139): 0.00119, (108, 144): 0.0533,
    # The seven values above 1 and the smallest value.
    (43, 55): 1.02, (46, 60): 1.04, (85, 96): 1.05, (47, 58): 1.06, (39, 53): 1.11,
    (74, 85): 1.69, (2, 124): 5.5e-07,
}
# The entries the data store twice: the later store's value.
F_TWICE = {
    (11, 157): 0.02345, (14, 76): 7.41e-06, (22, 155): 0.0004748, (26, 154): 0.0001458,
    (29, 154): 0.0006636, (30, 154): 0.0005641, (32, 67): 0.00371, (32, 113): 0.00137,
    (32, 155): 0.005356, (34, 155): 0.0005259, (85, 144): 0.0132,
}
# Entries whose two stores carry one value.
F_TWICE_SAME = {(85, 144)}
F_MIN, F_MAX = 5.5e-07, 2.13
F_CLASSES = oscillator.Classes(strong_from=0.1, strong_to=0.999, weak_below=1e-4, floor=F_MIN,
                            strong=165, weak=45)
F_DISTINCT = 859
F_CELLS = [(i, j) for i, js in POSITIONS.items() for j in js]
# The multiplets whose lines cannot follow the LS line strengths, with the
# rule that forbids it; the lines of every other multiplet do.
F_FORBIDDEN = {
    ("LS_He_2s2_2p2_3P", "LS_He_2s2_2p_7d_3Do"):
        "the printed (0, 124) 0.00772 and (2, 124) 5.5e-07 (the smallest value) stand 140 times apart "
        "from the LS line strengths",
}


def f_values():
    """Every entry's final value."""
    terms = [term_names.parse(n, SPECIAL) for n in STRUCTURE]
    printed = {**F_PRINTED, **F_TWICE}
    est = {(i, j): oscillator.estimate(terms[i], terms[j], intercombination=5e-4) for i, j in F_CELLS}
    # The other two levels of the ground term reach an upper term about as
    # strongly as the printed J = 0 level does.
    est.update({(i, j): F_PRINTED[(0, j)] for i, j in F_CELLS if i in (1, 2) and (0, j) in F_PRINTED})
    return oscillator.model(F_CELLS, printed, est, {}, F_CLASSES, F_DISTINCT, rng.stream("c_i.f_KK"),
                         [oscillator.multiplet(n) for n in STRUCTURE], names=STRUCTURE, digits="J")


def f_writes():
    """The data list in store order: every entry in row order (an entry
    stored twice with its first value), then the second stores."""
    return oscillator.store_order(F_CELLS, f_values(), F_TWICE, rng.stream("c_i.f_KK.first_store"), F_TWICE_SAME)


def _check_data():
    assert len(TERMS) == K and len(set(STRUCTURE)) == K
    assert sum(G_K) == 1145.0 and max(E_K) < I
    assert len(F_CELLS) == 1073 and len(set(F_CELLS)) == 1073
    assert set(F_PRINTED) | set(F_TWICE) <= set(F_CELLS)
    for i, j in F_CELLS:
        assert i < j and E_K[i] < E_K[j], (i, j)
        a, b = (term_names.parse(STRUCTURE[k], SPECIAL).parity for k in (i, j))
        assert a is None or b is None or a != b, (i, j)
    assert len(f_writes()) == 1084


_check_data()


# -------------------------------------------------------------------- headers
def headers():
    terms = ions.term_headers(ION, E_K, G_K, lambda_row())
    return terms + [oscillator.f_header(ION, oscillator.accepted(ION, f_writes(), CONSTRAINTS), 1073)]


# ---------------------------------------------------------------- constraints
def _constraints():
    out = ion_rules.lambda_constraints(ION, LAMBDA_ANCHORS, LAMBDA_ORDERS, LAMBDA_MAX, 5)
    out += ion_rules.term_constraints(ION, E_K=E_K, g_K=G_K)
    out += [
        {"kind": "order", "get": f"{GET}.E_K", "orders": [
            (0, 81, "strictly_ascending"), (81, 82, "constant"), (82, 133, "strictly_ascending"),
            (133, 134, "strictly_descending"), (134, 157, "strictly_ascending")]},
        {"kind": "range", "get": f"{GET}.g_K", "min": 1.0, "max": 84.0},
        {"kind": "sum", "get": f"{GET}.g_K", "value": 1145.0},
    ]
    out += oscillator.f_constraints(GET, K, F_CELLS, {**F_PRINTED, **F_TWICE}, F_MIN, F_MAX, F_DISTINCT,
                                 [(">=", 0.1, 165), ("<", 1e-4, 45), (">", 1.0, 7)])
    return out


CONSTRAINTS = _constraints()
