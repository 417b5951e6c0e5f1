"""O I (neutral oxygen): the 51 LS terms, their energies, statistical weights
and principal quantum numbers, the five constants, the docstrings and the
order in which the submodule defines its getters.

Docstrings hold the placeholders {nist}, {topbase} and {cooling} where the
web addresses of the cited sources stand.
"""

K = 51

TERMS = [
    # (member, E_K in eV, g_K, n_K); the list index is the STRUCTURE value
    ("LS_He_2s2_2p4_3P", 0.0, 9.0, 2.0),  # 0
    ("LS_He_2s2_2p4_1D", 1.957696455240094, 5.0, 2.0),  # 1
    ("LS_He_2s2_2p4_1S", 4.180078536263556, 1.0, 2.0),  # 2
    ("LS_He_2s2_2p3_4So_3s_5So", 9.136423134698713, 5.0, 3.0),  # 3
    ("LS_He_2s2_2p3_4So_3s_3So", 9.511695728174285, 3.0, 3.0),  # 4
    ("LS_He_2s2_2p3_4So_3p_5P", 10.730970127241436, 15.0, 3.0),  # 5
    ("LS_He_2s2_2p3_4So_3p_3P", 10.979172553249883, 9.0, 3.0),  # 6
    ("LS_He_2s2_2p3_4So_4s_5So", 11.827937490009205, 5.0, 4.0),  # 7
    ("LS_He_2s2_2p3_4So_4s_3So", 11.920717472062318, 3.0, 4.0),  # 8
    ("LS_He_2s2_2p3_4So_3d_5Do", 12.068965235675442, 25.0, 3.0),  # 9
    ("LS_He_2s2_2p3_4So_3d_3Do", 12.077362460737287, 15.0, 3.0),  # 10
    ("LS_He_2s2_2p3_4So_4p_5P", 12.276430053087264, 15.0, 4.0),  # 11
    ("LS_He_2s2_2p3_4So_4p_3P", 12.3492070926824, 9.0, 4.0),  # 12
    ("LS_He_2s2_2p3_2Do_3s_3Do", 12.530521421716308, 15.0, 3.0),  # 13
    ("LS_He_2s2_2p3_4So_5s_5So", 12.651188831211638, 5.0, 5.0),  # 14
    ("LS_He_2s2_2p3_4So_5s_3So", 12.687801028595084, 3.0, 5.0),  # 15
    ("LS_He_2s2_2p3_4So_4d_5Do", 12.74403618329108, 25.0, 4.0),  # 16
    ("LS_He_2s2_2p3_4So_4d_3Do", 12.749349854538917, 15.0, 4.0),  # 17
    ("LS_He_2s2_2p3_4So_4f_5F", 12.756767712140066, 35.0, 4.0),  # 18
    ("LS_He_2s2_2p3_4So_4f_3F", 12.756779374722893, 21.0, 4.0),  # 19
    ("LS_He_2s2_2p3_4So_5p_5P", 12.83835227638649, 15.0, 5.0),  # 20
    ("LS_He_2s2_2p3_4So_5p_3P", 12.868573006170879, 9.0, 5.0),  # 21
    ("LS_He_2s2_2p3_4So_6s_5So", 13.01106648450271, 5.0, 6.0),  # 22
    ("LS_He_2s2_2p3_4So_6s_3So", 13.029158872567638, 3.0, 6.0),  # 23
    ("LS_He_2s2_2p3_4So_5d_5Do", 13.056454403253069, 25.0, 5.0),  # 24
    ("LS_He_2s2_2p3_4So_5d_3Do", 13.059383241739576, 15.0, 5.0),  # 25
    ("LS_He_2s2_2p3_4So_5f_5F", 13.063429744413634, 35.0, 5.0),  # 26
    ("LS_He_2s2_2p3_4So_5f_3F", 13.063439545946009, 21.0, 5.0),  # 27
    ("LS_He_2s2_2p3_4So_6p_5P", 13.106457065415203, 15.0, 6.0),  # 28
    ("LS_He_2s2_2p3_4So_6p_3P", 13.121750144105015, 9.0, 6.0),  # 29
    ("LS_He_2s2_2p3_4So_7s_5So", 13.200272188543195, 5.0, 7.0),  # 30
    ("LS_He_2s2_2p3_4So_7s_3So", 13.21051080722766, 3.0, 7.0),  # 31
    ("LS_He_2s2_2p3_4So_6d_5Do", 13.22582635086425, 25.0, 6.0),  # 32
    ("LS_He_2s2_2p3_4So_6d_3Do", 13.22760438192251, 15.0, 6.0),  # 33
    ("LS_He_2s2_2p3_4So_6f_5F", 13.230004342956173, 35.0, 6.0),  # 34
    ("LS_He_2s2_2p3_4So_6f_3F", 13.230009429827406, 21.0, 6.0),  # 35
    ("LS_He_2s2_2p3_4So_7p_5P", 13.25690653856094, 15.0, 7.0),  # 36
    ("LS_He_2s2_2p3_4So_7p_3P", 13.266159453941839, 9.0, 7.0),  # 37
    ("LS_He_2s2_2p3_4So_8s_5So", 13.311942523330966, 5.0, 8.0),  # 38
    ("LS_He_2s2_2p3_4So_8s_3So", 13.318289027951126, 3.0, 8.0),  # 39
    ("LS_He_2s2_2p3_4So_7d_5Do", 13.327744396671426, 25.0, 7.0),  # 40
    ("LS_He_2s2_2p3_4So_7d_3Do", 13.328896250423591, 15.0, 7.0),  # 41
    ("LS_He_2s2_2p3_4So_7f_5F", 13.330429065338755, 35.0, 7.0),  # 42
    ("LS_He_2s2_2p3_4So_7f_3F", 13.330429933828967, 21.0, 7.0),  # 43
    ("LS_He_2s2_2p3_4So_8p_5P", 13.34758130861516, 15.0, 8.0),  # 44
    ("LS_He_2s2_2p3_4So_8p_3P", 13.353373054774199, 9.0, 8.0),  # 45
    ("LS_He_2s2_2p3_4So_9s_3So", 13.387568421735562, 3.0, 9.0),  # 46
    ("LS_He_2s2_2p3_4So_8d_5Do", 13.393777452626736, 25.0, 8.0),  # 47
    ("LS_He_2s2_2p3_4So_8d_3Do", 13.394759504135749, 15.0, 8.0),  # 48
    ("LS_He_2s2_2p3_4So_8f_5F", 13.395773735274894, 35.0, 8.0),  # 49
    ("LS_He_2s2_2p3_4So_8f_3F", 13.395783276260207, 21.0, 8.0),  # 50
]

G_K_SUM = 745
# The closest pair of energies: entries 42 and 43, 8.7e-7 eV apart.
CLOSEST_ENERGY_PAIR = (42, 43)
CLOSEST_ENERGY_GAP = 8.7e-7

CONSTANTS = {
    "i": 0.0,
    "Z": 8.0,
    "M": 16.0,
    "I": 13.618055,
    "A_H_sun": 0.000537032,
}

CONSTANT_DOCS = {
    "i": "State of ionization in 1.",
    "Z": "Atomic number in 1.",
    "M": "Mass number in 1 (mass in Da).",
    "I": "Ionization energy in eV.",
    "A_H_sun": "Element solar abundance relative to H.",
}

# The getters in the order the submodule defines them; STRUCTURE follows.
GETTERS = [
    "Lambda_vs_T",
    "f_vs_T_KK",
    "E_K",
    "i",
    "Z",
    "M",
    "I",
    "A_H_sun",
    "f_KK",
    "sigma_vs_nu_K",
    "n_K",
    "g_K",
]

MODULE_DOC = "O I data by Quintaro2007, Gaskerin2000, Qadrel2012, Qadrel+2013,\nQadrel2017, NIST ({nist}), TOPBASE\n({topbase}), Eldravik\n(private communication), Tolvey+2011\n({cooling}).\n"

DOC_E_K = "O I energies by Gaskerin2000, Qadrel2012, Qadrel2017.\n\n- Axis 0: Term.\n  - Energy in eV.\n"
DOC_G_K = "O I statistical weights by Gaskerin2000, Qadrel2012, Qadrel2017.\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n"
DOC_N_K = "O I principal quantum numbers by Gaskerin2000, Qadrel2012, Qadrel2017.\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n"
DOC_SIGMA_VS_NU_K = "O I photoionization cross sections by Qadrel2012, Qadrel2017, TOPBASE\n({topbase}).\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n"
# The path of the cited TOPBASE page.
TOPBASE_PATH = "/topbase/xsections.html"
