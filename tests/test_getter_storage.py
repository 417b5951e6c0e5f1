"""The arrays of the table getters own their storage: each call's arrays are
its own, they live as long as the caller keeps them (not their list), and
they keep the read-only or writable flag of the getter's kind. The small
tables (all of f_vs_T_KK) are arrays whose data NumPy owns, one object each;
larger ones keep the storage they were built in, behind a capsule."""
import gc

import numpy as np
import pytest

import quorel

fe_i, c_i = quorel.element.fe_i, quorel.element.c_i


@pytest.mark.parametrize("getter", [fe_i.sigma_vs_nu_K, c_i.f_vs_T_KK], ids=["list", "nested lists"])
def test_an_array_outlives_its_list(getter):
    tables = getter()
    flat = lambda t: [a for row in t for a in row] if isinstance(t[0], list) else list(t)
    kept = [a for a in flat(tables) if a.size][:3]
    copies = [a.copy() for a in kept]
    del tables
    gc.collect()
    getter(), getter()  # reuse whatever memory was released
    assert all(np.array_equal(a, b) for a, b in zip(kept, copies))
    assert all(not a.flags.writeable for a in kept)


def test_matrix_getters_give_new_read_only_arrays():
    a, b = fe_i.f_KK(), fe_i.f_KK()
    assert a.shape == (239, 239) and np.array_equal(a, b) and not np.shares_memory(a, b)
    with pytest.raises(ValueError):
        a.flags.writeable = True
    assert a.flags.f_contiguous and a[a != 0].size and (a == 0).sum() > 0


def test_spectrum_tables_are_writable_and_new_at_every_call():
    sv = quorel.spectrum.sun_vornay
    a = sv.F_lambda_vs_lambda()
    keep = a.copy()
    a[1] = -1.0
    assert a.flags.writeable and np.array_equal(sv.F_lambda_vs_lambda(), keep)


@pytest.mark.parametrize("ion", [fe_i, c_i], ids=["Fe I", "C I"])
def test_collision_tables_are_arrays_that_own_their_data(ion):
    tables = [t for row in ion.f_vs_T_KK() for t in row]
    assert all(t.flags.owndata and t.base is None and t.flags.f_contiguous for t in tables)
    full = [t for t in tables if t.size]
    assert full and all(t.shape[0] == 2 and t.dtype == np.float64 for t in full)
    again = [t for row in ion.f_vs_T_KK() for t in row if t.size]
    assert all(np.array_equal(a, b) and not np.shares_memory(a, b) for a, b in zip(full, again))

