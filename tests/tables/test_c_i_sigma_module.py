"""C I photoionization cross sections as the built module returns them: the
docstring, fresh read-only copies on every call, and the rates they give.
Every rule on the table values is verified by
tests/tables/test_generated_headers.py."""
import numpy as np
import pytest

import transition_reference as ref
from quorel.element import c_i
from quorel.spectrum import kelt_9_brannoch, sun_vornay
from quorel.transition import photoionization

from tables.sources.c_i.printed import sigma_vs_nu_K as P

TOPBASE_XSECTIONS = "http://cdsweb.u-strasbg.fr/topbase/xsections.html"


@pytest.fixture(scope="module")
def sigma():
    return c_i.sigma_vs_nu_K()


def test_docstring():
    sig, _, text = c_i.sigma_vs_nu_K.__doc__.partition("\n\n")
    assert sig.startswith("sigma_vs_nu_K()") and '"[2, n]"' in sig
    # no full stop after the address, none on the "Axis 1" line
    assert text == P.DOC_HEAD + f"({TOPBASE_XSECTIONS})" + P.DOC_TAIL + "\n"


def test_every_call_gives_fresh_read_only_copies(sigma):
    again = c_i.sigma_vs_nu_K()
    assert len(sigma) == len(again) == P.K
    assert all(np.array_equal(a, b) and a.dtype == np.float64 for a, b in zip(sigma, again))
    filled = [a for a in sigma if a.size]
    assert len(filled) == P.FILLED and sum(a.shape[1] for a in filled) == P.TOTAL_COLUMNS
    assert all(not a.flags.writeable for a in sigma)
    # equal tables of one term each lie over storage of their own
    assert not any(np.shares_memory(a, b) for a, b in zip(filled, filled[1:]))
    assert not any(np.shares_memory(a, b) for a, b in zip(sigma, again) if a.size)
    with pytest.raises(ValueError):
        filled[0][1, 0] = 0.0


# A stored spectrum reaching far into the ultraviolet (entry 0 ionizes below
# 110 nm) and one reaching into the infrared (entry 152 from 5.8 um).
SPECTRA = {"kelt_9_brannoch": kelt_9_brannoch.F_lambda_vs_lambda, "sun_vornay": sun_vornay.F_lambda_vs_lambda}


@pytest.mark.parametrize("name", sorted(SPECTRA))
@pytest.mark.parametrize("k", [0, 87, 152])
def test_rates_of_the_ground_a_gapped_and_the_longest_table(sigma, name, k):
    spectrum = SPECTRA[name]()
    rate = photoionization.R_K([sigma[k]], spectrum, 0.0)[0]
    assert ref.close(rate, ref.photoionization(sigma[k], spectrum, 0.0))
    lam = spectrum[0]
    overlap = (2.99792458e17 / lam.max() < sigma[k][0, 0]) and (2.99792458e17 / lam.min() > sigma[k][0, -1])
    assert (rate > 0.0) == overlap
    # the stored order (falling frequency) and the rising one give the same rate
    assert photoionization.R_K([sigma[k][:, ::-1]], spectrum, 0.0)[0] == pytest.approx(rate, rel=1e-9)


def test_rates_of_every_term(sigma):
    R = photoionization.R_K(sigma, kelt_9_brannoch.F_lambda_vs_lambda(), 0.0)
    assert R.shape == (P.K,) and np.all(R[P.EMPTY] == 0.0) and np.all(np.isfinite(R))
    for group in P.EQUAL_GROUPS:
        assert len(set(R[group].tolist())) == 1
