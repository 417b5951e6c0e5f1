"""What the magnesium records share: their docstrings with the web
addresses filled in."""
from tables import ions
from tables.printed import mg_docs

ADDRESSES = {"NIST": ions.NIST_ASD, "TOPBASE": ions.TOPBASE, "COOLING": ions.TOLVEY_2011}


def doc(ion: str) -> str:
    """The submodule docstring of "MG_I", "MG_II" or "MG_III"."""
    return getattr(mg_docs, f"{ion}_DOC").format(**ADDRESSES)


def heads(ion: str) -> dict[str, str]:
    """The getter docstring heads of "MG_I", "MG_II" or "MG_III"."""
    return {k: v.format(**ADDRESSES) for k, v in getattr(mg_docs, f"{ion}_HEADS").items()}
