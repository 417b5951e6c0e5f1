"""Magnesium docstrings as printed: the submodule docstrings and the heads
of the getter docstrings of Mg I, Mg II and Mg III, and the registration
order. The web addresses stand as the fields {NIST}, {TOPBASE} and
{COOLING} (the addresses of NIST's atomic spectra database, of TOPBASE's
cross-section page and of the Tolvey+2011 cooling tables)."""

REGISTRATION = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun", "f_KK", "sigma_vs_nu_K",
                "g_K"]

MG_I_DOC = ("Mg I data by Dorvenko+2018, Tazzeri+2015, Ulvane+1987, Nuvalle2015, Pindrel1957,\nNIST ({NIST}),\n"
            "TOPBASE ({TOPBASE}), Tolvey+2011\n({COOLING}).\n")
MG_II_DOC = "Mg II data by Dorvenko+2018, Hollarin+1995, NIST\n({NIST}), TOPBASE\n({TOPBASE}), Tolvey+2011\n({COOLING}).\n"
MG_III_DOC = "Mg III data by NIST ({NIST}),\nTolvey+2011 ({COOLING}).\n"

MG_I_HEADS = {
    "Lambda_vs_T": "Mg I cooling efficiency by Tolvey+2011({COOLING}).",
    "f_vs_T_KK": "Mg I effective collision strengths by Tazzeri+2015, Dorvenko+2018.",
    "E_K": "Mg I energies by Dorvenko+2018.",
    "f_KK": "Mg I oscillator strengths by Dorvenko+2018, Ulvane+1987, Nuvalle2015,\nPindrel1957, TOPBASE ({TOPBASE}).",
    "sigma_vs_nu_K": "Mg I photoionization cross sections by Dorvenko+2018, TOPBASE\n({TOPBASE}).",
    "g_K": "Mg I statistical weights by Dorvenko+2018.",
}
MG_II_HEADS = {
    "Lambda_vs_T": "Mg II cooling efficiency by Tolvey+2011({COOLING}).",
    "f_vs_T_KK": "Mg II effective collision strengths by Hollarin+1995, Dorvenko+2018.",
    "E_K": "Mg II energies by Dorvenko+2018.",
    "f_KK": "Mg II oscillator strengths by Dorvenko+2018, TOPBASE\n({TOPBASE}).",
    "sigma_vs_nu_K": "Mg II photoionization cross sections by Dorvenko+2018, TOPBASE\n({TOPBASE}).",
    "g_K": "Mg II statistical weights by Dorvenko+2018.",
}
MG_III_HEADS = {
    "Lambda_vs_T": "Mg III cooling efficiency by Tolvey+2011({COOLING}).",
    "f_vs_T_KK": "Mg III effective collision strengths.",
    "E_K": "Mg III energies from NIST ({NIST}).",
    "f_KK": "Mg III oscillator strengths.",
    "sigma_vs_nu_K": "Mg III photoionization cross sections.",
    "g_K": "Mg III statistical weights from NIST\n({NIST}).",
}
