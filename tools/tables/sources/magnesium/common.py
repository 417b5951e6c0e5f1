"""What the magnesium records share: their docstrings with the web
addresses filled in, and the getters of the two ions with tables of
their own (Mg I and Mg II)."""
from tables import ions
from tables.sources.magnesium.printed import docs as mg_docs

ADDRESSES = {"NIST": ions.NIST_ASD, "TOPBASE": ions.TOPBASE, "COOLING": ions.TOLVEY_2011}


def doc(ion: str) -> str:
    """The submodule docstring of "MG_I", "MG_II" or "MG_III"."""
    return getattr(mg_docs, f"{ion}_DOC").format(**ADDRESSES)


def heads(ion: str) -> dict[str, str]:
    """The getter docstring heads of "MG_I", "MG_II" or "MG_III"."""
    return {k: v.format(**ADDRESSES) for k, v in getattr(mg_docs, f"{ion}_HEADS").items()}


def getters(heads: dict[str, str]) -> list[ions.Getter]:
    """The getters of Mg I and Mg II, in registration order, with their heads."""
    return [
        ions.Getter("Lambda_vs_T", heads["Lambda_vs_T"], "Lambda"),
        ions.Getter("f_vs_T_KK", heads["f_vs_T_KK"], "f_vs_T_KK"),
        ions.Getter("E_K", heads["E_K"], "E_K"),
        ions.Getter("constants"),
        ions.Getter("f_KK", heads["f_KK"], "f_KK",
                    comment="Absorption oscillator strengths, lower term i to upper term j."),
        ions.Getter("sigma_vs_nu_K", heads["sigma_vs_nu_K"], "sigma_vs_nu_K"),
        ions.Getter("g_K", heads["g_K"], "g_K"),
    ]
