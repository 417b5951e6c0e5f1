"""O I photoionization cross sections as the module returns them: the 51
tables of the record bit for bit, each in storage of its own, read-only,
the same from several threads at once; the docstring as printed."""
import threading

import numpy as np
import pytest

from quorel.element import o_i

from tables.sources.o_i.printed import terms as o_i_terms
from tables.sources.o_i import ion
from tables.sources.o_i import sigma_vs_nu_K as record


def test_the_list_is_the_record_bit_for_bit():
    got = o_i.sigma_vs_nu_K()
    assert len(got) == 51
    for k, (nu, sigma) in enumerate(record.tables()):
        a = got[k]
        assert a.dtype == np.float64 and a.shape == (2, len(nu)), k
        assert a[0].tolist() == list(nu) and a[1].tolist() == list(sigma), k


def test_results_are_fresh_and_read_only():
    a, b = o_i.sigma_vs_nu_K(), o_i.sigma_vs_nu_K()
    for x, y in zip(a, b):
        assert not x.flags.writeable and not np.shares_memory(x, y)
    with pytest.raises(ValueError):
        a[49][1, 0] = 0.0
    with pytest.raises(TypeError):
        o_i.sigma_vs_nu_K(0)


def test_the_same_tables_from_several_threads():
    want = [t.tobytes() for t in o_i.sigma_vs_nu_K()]
    got = []

    def run():
        got.append([t.tobytes() for t in o_i.sigma_vs_nu_K()])

    threads = [threading.Thread(target=run) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert got == [want] * 4


def test_docstring_as_printed():
    sig, _, text = o_i.sigma_vs_nu_K.__doc__.partition("\n\n")
    assert sig.startswith("sigma_vs_nu_K() -> ")
    assert text[:-1] == ion.text(o_i_terms.DOC_SIGMA_VS_NU_K)
