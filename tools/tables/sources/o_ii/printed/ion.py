"""O II (singly ionised oxygen): its one term, the five constants, the
one-term data and the docstrings.

Docstrings hold the placeholders {nist}, {topbase} and {cooling} where the
web addresses of the cited sources stand.
"""

K = 1
MEMBER = "LS_He_2s2_2p3_4S"
E_K = [0.0]
G_K = [4.0]
N_K = [2.0]

CONSTANTS = {
    "i": 1.0,
    "Z": 8.0,
    "M": 16.0,
    "I": 35.12112,
    "A_H_sun": 0.000537032,
}

MODULE_DOC = "O II data by Quintaro2007, Gaskerin2000, Qadrel2012, Qadrel+2013,\nQadrel2017, NIST ({nist}), TOPBASE\n({topbase}), Eldravik\n(private communication), Tolvey+2011\n({cooling}).\n"
DOC_F_VS_T_KK = "O II effective collision strengths.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n"
DOC_E_K = "O II energies from NIST\n({nist}).\n\n- Axis 0: Term.\n  - Energy in eV.\n"
DOC_F_KK = "O II oscillator strengths.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n"
DOC_SIGMA_VS_NU_K = "O II photoionization cross sections.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n"
DOC_N_K = "O II principal quantum numbers from NIST\n({nist})\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n"
DOC_G_K = "O II statistical weights from NIST\n({nist}).\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n"
