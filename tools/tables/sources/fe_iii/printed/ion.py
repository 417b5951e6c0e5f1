"""Fe III (doubly ionised iron), a one-term ion, as our sources print it:
its term, ionization energy, principal quantum number and weight, the
cooling efficiency at its printed columns, the texts of the submodule and
its getters, and the order of the registration.

Docstrings hold "{nist}" and "{tolvey}" where the web addresses of NIST's
Atomic Spectra Database and of the Tolvey+2011 cooling tables stand.
"""

MEMBERS = ["LS_Ar_3d6_5D"]
E_K = [0.0]
N_K = [3.0]
G_K = [25.0]
I = 30.59894486405585
STATE = 2.0

# column: (temperature in K, cooling efficiency in erg s-1 cm3); the largest
# value stands at columns 120-125 (4.51e6 to 5.50e6 K).
LAMBDA_COLUMNS = {
    0: (10000.0, 1.22e-20),
    20: (26900.0, 3.87e-20),
    60: (208000.0, 9.04e-19),
    120: (4.51e6, 3.68e-18),
    121: (4.75e6, 3.68e-18),
    122: (5.00e6, 3.68e-18),
    123: (5.01e6, 3.68e-18),
    124: (5.25e6, 3.68e-18),
    125: (5.50e6, 3.68e-18),
    138: (1e7, 3.55e-18),
    188: (1e8, 2.48e-18),
}
LAMBDA_MIN = 1.22e-20
LAMBDA_MAX = 3.68e-18
# Row 1 never falls over columns 0-120 and never rises over 120-188.
LAMBDA_SHAPE = [(0, 120, "ascending"), (120, 188, "descending")]

# Texts.
MODULE_DOC = "Fe III data by NIST ({nist})\nTolvey+2011 ({tolvey}).\n"
LAMBDA_DOC = ("Fe III cooling efficiency by Tolvey+2011({tolvey}).\n\n- Axis 0: Bivariate data (row).\n"
              "  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n"
              "- Axis 1: Bivariate pair index (column).\n")
F_VS_T_DOC = ("Fe III effective collision strengths.\n\n- Axis 0: Initial term (i-index).\n"
              "- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n"
              "  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
              "- Axis 3: Bivariate pair index (column).\n")
E_K_DOC = "Fe III energies from NIST ({nist}).\n\n- Axis 0: Term.\n  - Energy in eV.\n"
F_KK_DOC = ("Fe III oscillator strengths.\n\n- Axis 0: Initial term (i-index).\n"
            "- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n")
SIGMA_DOC = ("Fe III photoionization cross sections.\n\n- Axis 0: Initial term (i-index).\n"
             "- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
             "- Axis 2: Bivariate pair index (column).\n")
N_K_DOC = ("Fe III principal quantum numbers from NIST\n({nist}).\n\n- Axis 0: Term.\n"
           "  - Principal quantum number in 1.\n")
G_K_DOC = "Fe III statistical weights from NIST\n({nist}).\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n"

# Definitions of the submodule in order; STRUCTURE (registered inline, not
# exported) comes last.
REGISTRATION = ["__doc__", "Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK",
                "sigma_vs_nu_K", "n_K", "g_K", "STRUCTURE"]
# Shapes of the no-data getters: f_KK is 0 x 0, f_vs_T_KK one list of one
# (2, 0) table, sigma_vs_nu_K a list of one (2, 0) table.
F_KK_SHAPE = [0, 0]
F_VS_T_SHAPE = [[[2, 0]]]
SIGMA_SHAPE = [[2, 0]]
