"""N II (singly ionized nitrogen, a one-term ion) as printed by its sources:
its single term, the five constants, the submodule docstring and the
getters' docstrings in their registration order.

Docstrings are format templates: {NIST_ASD} and {TOLVEY_2011} stand for the
web addresses of NIST's Atomic Spectra Database and of the cooling-efficiency
tables of Tolvey+2011; everything else is the exact text.
"""

ION = "n_ii"
K = 1

# The single term: (member, E_K in eV, g_K, n_K). E_K, f_KK, f_vs_T_KK and
# sigma_vs_nu_K are the one-term defaults.
TERMS = [
    ("LS_He_2s2_2p2_3P", 0.0, 9.0, 2.0),  # 0
]

# The five constants of the ion (Z, M and A_H_sun as those of N I).
I_STATE = 1.0
Z = 7.0
M = 14.0
I = 29.569395818476977
A_H_SUN = 7.24436e-05

MODULE_DOC = 'N II data by Eldravik+2024,\nNIST ({NIST_ASD}), Tolvey+2011\n({TOLVEY_2011}).\n'

# The getters in registration order, with their docstrings; STRUCTURE is
# registered inline after them (not arithmetic, members not exported).
REGISTRATION = [
    ('Lambda_vs_T', 'N II cooling efficiency by Tolvey+2011({TOLVEY_2011}).\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n'),
    ('f_vs_T_KK', 'N II effective collision strengths.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n'),
    ('E_K', 'N II energies from NIST\n({NIST_ASD}).\n\n- Axis 0: Term.\n  - Energy in eV.\n'),
    ('i', 'State of ionization in 1.'),
    ('Z', 'Atomic number in 1.'),
    ('M', 'Mass number in 1 (mass in Da).'),
    ('I', 'Ionization energy in eV.'),
    ('A_H_sun', 'Element solar abundance relative to H.'),
    ('f_KK', 'N II oscillator strengths.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n'),
    ('sigma_vs_nu_K', 'N II photoionization cross sections.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n'),
    ('n_K', 'N II principal quantum numbers from NIST\n({NIST_ASD})\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n'),
    ('g_K', 'N II statistical weights from NIST\n({NIST_ASD}).\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n'),
]

# The getters that return the one-term defaults (annotation "[2, 0]" for the
# two lists).
DEFAULTS = ["E_K", "f_KK", "f_vs_T_KK", "sigma_vs_nu_K"]
