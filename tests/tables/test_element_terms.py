"""Term names: what the parser reads from a STRUCTURE member name, for the
name forms of every ion (also those whose records have no data yet), and
for every name of every ion record."""
import re

import pytest

from tables import sources, term_names


@pytest.mark.parametrize("name, n, l, mult, parity", [
    # parent terms between the orbitals, a final term with a letter before it
    ("LS_Ar_3d6_3G_4s_4p_3Po_y1Ho", 4, 1, 1, "odd"),
    ("LS_Ar_3d6_5D_4s_6D_5p_n7Do", 5, 1, 7, "odd"),
    ("LS_Ar_3d7_2P_4p_w3Po", 4, 1, 3, "odd"),
    ("LS_Ar_3d6_4s2_a5D", 4, 0, 5, "even"),
    ("LS_Ar_3d5_4s2_a6S", 4, 0, 6, "even"),
    ("LS_Ar_3d6_3F2_4s_b4F", 4, 0, 4, "even"),          # 3F2: the second 3F parent
    ("LS_Ar_3d8_c3F", 3, 2, 3, "even"),
    # a final term spelt without the "o" its configuration asks for
    ("LS_He_2s2_2p3_4S", 2, 1, 4, "odd"),
    ("LS_Ar_3d7_4F_5p_3F", 5, 1, 3, "odd"),
    ("LS_He_2s2_2p3_4So_3d_5Do", 3, 2, 5, "odd"),
    # names ending in an orbital or in a bare letter: no multiplicity
    ("LS_He_2s2_2p2_3P_4f_D", 4, 3, None, "odd"),
    ("LS_He_2s2_2p2_3P2_5f", 5, 3, None, "odd"),
    ("LS_He_2s2_2p2_3Po_6f", 6, 3, None, "odd"),
    ("LS_Ne_3s_2S_8h_Ho", 8, 5, None, "odd"),
    ("LS_Ne_3s_2S_7i_I", 7, 6, None, "even"),
    ("LS_Ne_3s_2S_9k_Ko", 9, 7, None, "odd"),
    ("LS_Ne_3s_2S_9l_L", 9, 8, None, "even"),
    ("LS_Ne_3s_2S_8k", 8, 7, None, "odd"),
    # levels and weights after the term, closed shells, the core alone
    ("LS_Ne_3s_2S_3p_3Po0", 3, 1, 3, "odd"),
    ("LS_Ne_4p_2Po4", 4, 1, 2, "odd"),
    ("LS_Ne_3s2_1S", 3, 0, 1, "even"),
    ("LS_Ne_3p2_3P", 3, 1, 3, "even"),
    ("LS_Ne_1S", 2, 1, 1, "even"),
    ("LS_He_2s_2p3_5So2", 2, 1, 5, "odd"),
    ("LS_3", 3, None, None, None),
    # groups joining their first and last level
    ("LS_Ne_7h_Ne_7i", 7, 6, None, None),
    ("LS_Ne_3s_2S_10d_Ne_3s_2S_15f", 15, 3, None, None),
    ("LS_He_2s2_7g_He_2s2_7i", 7, 6, None, None),
])
def test_name_forms(name, n, l, mult, parity):
    assert term_names.parse(name) == term_names.Term(n, l, mult, parity)


@pytest.mark.parametrize("name", [
    "LS_Ar_3d6_4s2_a5Dx",      # unknown token
    "LS_Ar_3d6_4s2_5",
    "LS_Xe_5p6_1S",            # unknown core
    "_k2o",                    # a label outside the scheme, not given as special
    "LS_He_2s2__2p",
])
def test_unknown_tokens_raise(name):
    with pytest.raises(ValueError):
        term_names.parse(name)


def _records():
    for _, mod in sources.records():
        if hasattr(mod, "ION") and mod.ION.terms:
            yield pytest.param(mod, id=mod.ION.name)


@pytest.mark.parametrize("mod", list(_records()))
def test_every_name_of_every_record_parses(mod):
    special = getattr(mod, "SPECIAL", {})
    for name in mod.ION.terms:
        term = term_names.parse(name, special)
        if name in special:
            continue
        marked = term_names.marked_parity(name)
        if marked is not None:
            assert term.mult == int(re.match(r"[a-z]?(\d)", name.rsplit("_", 1)[1])[1]), name
            assert term.parity == marked, name
