"""The spectrum area: the photon/energy pair of every star, its registration
and docstrings, and the integration rules the spectrum data checks use."""
import sys
from pathlib import Path

import numpy as np
import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))

from tables import checks_spectrum as cs  # noqa: E402
from tables.checks_rows import places  # noqa: E402


@pytest.mark.parametrize("x, y, lo, hi, want", [
    ([1.0, 2.0, 3.0], [1.0, 1.0, 3.0], -np.inf, np.inf, 3.0),
    # a repeated abscissa is a vertical stroke: it adds nothing
    ([1.0, 2.0, 2.0, 3.0], [1.0, 1.0, 5.0, 5.0], -np.inf, np.inf, 6.0),
    # a step back counts with its negative width
    ([1.0, 3.0, 2.0, 3.0], [1.0, 1.0, 1.0, 1.0], -np.inf, np.inf, 2.0),
    # band limits cut the trapezoids linearly
    ([0.0, 2.0], [0.0, 2.0], 1.0, np.inf, 1.5),
    ([0.0, 2.0, 4.0], [0.0, 2.0, 2.0], 1.0, 3.0, 3.5),
    ([0.0, 1.0], [1.0, 1.0], 2.0, 3.0, 0.0),
])
def test_trapezoid_rule_of_the_checks(x, y, lo, hi, want):
    assert cs.trapezoid(x, y, lo, hi) == pytest.approx(want)


def test_bins_cut_at_the_limit():
    assert cs.bins([10.0, 20.0, 30.0], [1.0, 2.0, 4.0], 10.0, hi=32.0) == pytest.approx(10 + 20 + 4 * 7)


def test_counts_of_the_checks():
    a = [5.0, 0.1, 5.0, 5.0, 5.0, 0.2, 9.0, 9.0, 1.0]
    assert places(a, "dips", 0.1) == [1, 5]
    assert [n for _, n in cs._runs(a)] == [1, 1, 3, 1, 2, 1]
    assert cs.round_sig(0.00086184, 4) == 8.618e-4


import quorel  # noqa: E402

HC = 1.9864458571489286e-11
STARS = {  # submodule: N, in the order of registration
    "gj_436_brannoch_2": 1118, "gj_436_brannoch": 908, "gj_3470_kestavin": 281,
    "hat_p_11_sorrentil": 570, "hd_73583_mirelli": 625, "hd_85512_muscles": 3041,
    "hd_189733_brannoch": 1117, "hd_209458_brannoch": 1019, "hd_209458_trevik": 841,
    "kelt_9_brannoch": 1000, "sun_vornay": 2401, "sun_fennimar": 649,
    "wasp_80_trevik_brannoch": 588,
}
SUMMARIES = {
    "gj_436_brannoch_2": "GJ 436 XUV spectrum by Brannoch (private communication).\n"
                         "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\n"
                         "Total energy at 1000-3000 A is 2.72 erg/cm^2/s at R=1 a.u.\n"
                         "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)",
    "gj_436_brannoch": "GJ 436 XUV spectrum by Brannoch (private communication).\n"
                       "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\n"
                       "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)\n",
    "gj_3470_kestavin": "GJ 3470 XUV spectrum by Kestavin+2018 (<1200 A), Trevik+2016 (>1200 A).\n"
                        "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n",
    "hat_p_11_sorrentil": "HAT-P-11 spectrum by Sorrentil+2022.\n"
                          "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\n"
                          "Flya=6.5 erg/cm^2/s at R=1 a.u.\n"
                          "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\n"
                          "Flux at 10830 is 20 erg/cm^2/s/A  at R=1 a.u.\n",
    "hd_73583_mirelli": "HD 73583 spectrum by Mirelli+2022.\n"
                        "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
                        "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
                        "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
                        "Flux at 10830 is 14 erg/cm^2/s/A\n",
    "hd_85512_muscles": "HD 85512 spectrum by MUSCLES survey.\n"
                        "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
                        "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
                        "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
                        "Flya=6.4 erg/cm^2/s\n",
}
E_AXES = ("\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n"
          "  - 1: Spectral irradiance in s-1 cm-2 A-1.\n- Axis 1: Bivariate pair index (column).\n")
F_AXES = ("\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n"
          "  - 1: Spectral irradiance in W m-2 nm-1.\n- Axis 1: Bivariate pair index (column).\n")
FUNCTIONS = ["E_q_lambda_vs_lambda", "F_lambda_vs_lambda"]
REGISTERED = [s for s in STARS if hasattr(getattr(quorel.spectrum, s), "E_q_lambda_vs_lambda")]


def star(name):
    return getattr(quorel.spectrum, name)


def doc_text(fn):
    """The docstring without pybind11's framing: the signature line and blank
    line in front, the line break it appends."""
    text = fn.__doc__.split("\n", 2)[2]
    assert text.endswith("\n")
    return text[:-1]


def head(name):
    first = star(name).__doc__.split("\n", 1)[0]
    return first + "." if name == "kelt_9_brannoch" else first


@pytest.mark.parametrize("name", REGISTERED)
def test_pair_shapes_annotations_and_docstrings(name):
    m, n = star(name), STARS[name]
    assert [k for k in vars(m) if not k.startswith("__")] == FUNCTIONS
    for fn, axes in ((m.E_q_lambda_vs_lambda, E_AXES), (m.F_lambda_vs_lambda, F_AXES)):
        sig = fn.__doc__.split("\n", 1)[0]
        assert sig.startswith(fn.__name__ + "() -> ") and f'"[2, {n}]"' in sig
        assert doc_text(fn) == head(name) + axes
        a = fn()
        assert a.shape == (2, n) and a.dtype == np.float64
        assert a.flags.writeable and a.flags.f_contiguous
        with pytest.raises(TypeError):
            fn(1)


@pytest.mark.parametrize("name", [s for s in SUMMARIES if s in REGISTERED])
def test_summary_docstrings(name):
    assert star(name).__doc__ == SUMMARIES[name]


def test_final_line_break_and_shared_heads():
    docs = {s: star(s).__doc__ for s in REGISTERED}
    assert not docs["gj_436_brannoch_2"].endswith("\n")
    assert all(d.endswith("\n") for s, d in docs.items() if s != "gj_436_brannoch_2")
    a, b = star("gj_436_brannoch_2"), star("gj_436_brannoch")
    assert a.__doc__ != b.__doc__
    for f in FUNCTIONS:
        assert doc_text(getattr(a, f)) == doc_text(getattr(b, f))


@pytest.mark.skipif("kelt_9_brannoch" not in REGISTERED, reason="table not yet registered")
def test_kelt_9_head_adds_a_period():
    m = star("kelt_9_brannoch")
    assert m.__doc__.split("\n", 1)[0] == "KELT-9 XUV spectrum by Brannoch (private communication)"
    for f in FUNCTIONS:
        assert doc_text(getattr(m, f)).startswith(
            "KELT-9 XUV spectrum by Brannoch (private communication).\n\n")


@pytest.mark.parametrize("name", REGISTERED)
def test_energy_table_is_the_shared_conversion_bit_for_bit(name):
    E = star(name).E_q_lambda_vs_lambda()
    F = star(name).F_lambda_vs_lambda()
    nm = E[0] * 0.1
    assert np.array_equal(F[0], nm)
    assert np.array_equal(F[1], (HC / nm) * E[1])


@pytest.mark.parametrize("name, col, photon, energy", [
    ("gj_436_brannoch", 0, (5.49944, 85151.36068), (0.549944, 3.0757416692132324e-06)),
    ("gj_436_brannoch", 39, (44.49944, 1230000.0), (4.449944, 5.490694724008171e-06)),
    ("gj_436_brannoch", 907, (912.4995, 15400000.0), (91.24995000000001, 3.352469365746885e-06)),
    ("gj_436_brannoch_2", 39, (44.49944, 1230000.0), (4.449944, 5.490694724008171e-06)),
    ("gj_436_brannoch_2", 908, (908.0, 5284150.0), (90.80000000000001, None)),
    ("gj_3470_kestavin", 0, (10.0, 4283940.0), (1.0, None)),
    ("hat_p_11_sorrentil", 0, (1.5, 17000.0), (0.15000000000000002, None)),
    ("hd_85512_muscles", 1216, (1216.0, 116188270.0), (121.60000000000001, 1.898040358476983e-05)),
    ("hd_85512_muscles", 0, (5.0, 13350.0), (0.5, 5.303810438587639e-07)),
    ("hd_85512_muscles", 1690, (1690.0, 0.0), (169.0, 0.0)),
])
def test_conversion_examples(name, col, photon, energy):
    if name not in REGISTERED:
        pytest.skip("table not yet registered")
    E = star(name).E_q_lambda_vs_lambda()
    F = star(name).F_lambda_vs_lambda()
    assert tuple(E[:, col]) == photon
    assert F[0, col] == energy[0]
    if energy[1] is not None:
        assert F[1, col] == energy[1]


def test_the_other_grouping_would_differ():
    F = star("gj_436_brannoch").F_lambda_vs_lambda()
    assert F[1, 39] == 5.490694724008171e-06
    assert HC * 1230000.0 / 4.449944 == 5.490694724008172e-06
    assert 1.5 * 0.1 == 0.15000000000000002 != 1.5 / 10


@pytest.mark.parametrize("name", REGISTERED)
@pytest.mark.parametrize("fn", FUNCTIONS)
def test_fresh_arrays_every_call(name, fn):
    f = getattr(star(name), fn)
    a = f()
    keep = a.copy()
    a[:] = -1.0
    b = f()
    assert np.array_equal(b, keep) and b is not a


def test_column_order_is_kept_at_the_seam():
    E = star("gj_436_brannoch_2").E_q_lambda_vs_lambda()
    d = np.diff(E[0])
    assert np.flatnonzero(d <= 0).tolist() == [907]
    assert (E[0, 907], E[0, 908]) == (912.4995, 908.0)
    assert np.array_equal(E[:, :908], star("gj_436_brannoch").E_q_lambda_vs_lambda())
    assert np.diff(E[0, 908:]).tolist() == [10.0] * 208 + [20.0]


def registered(name):
    if name not in REGISTERED:
        pytest.skip("table not yet registered")
    return star(name)


def test_hd_85512_seams_keep_every_column():
    E = registered("hd_85512_muscles").E_q_lambda_vs_lambda()
    F = star("hd_85512_muscles").F_lambda_vs_lambda()
    cols = {899: (904.0, 5725570.0), 900: (904.0, 5725570.0), 911: (915.0, 4525570.0),
            912: (921.0, 45820.0), 920: (929.0, 45820.0), 921: (921.0, 45820.0)}
    for j, pair in cols.items():
        assert tuple(E[:, j]) == pair
    assert not np.isin(E[0], [916.0, 917.0, 918.0, 919.0, 920.0]).any()
    d = np.diff(E[0])
    assert np.flatnonzero(d < 0).tolist() == [920] and np.flatnonzero(d == 0).tolist() == [899]
    assert np.array_equal(np.diff(F[0]) < 0, d < 0)
    assert [E[1, j] for j in (396, 894, 985, 1005)] == [3743.0, 56939.0, 490.0, 50.0]


def test_hd_73583_drop_after_lyman_alpha_is_kept():
    E = registered("hd_73583_mirelli").E_q_lambda_vs_lambda()
    assert tuple(E[:, 266]) == (1229.0, 4.21915e8) and tuple(E[:, 267]) == (1230.0, 0.78899)
    steps = np.diff(E[0])
    assert (steps[238], steps[239], steps[265], steps[266], steps[544]) == (5.0, 3.0, 1.0, 1.0, 50.0)


def test_hat_p_11_groups_are_kept_in_stored_order():
    E = registered("hat_p_11_sorrentil").E_q_lambda_vs_lambda()
    F = star("hat_p_11_sorrentil").F_lambda_vs_lambda()
    assert E[0, 365:369].tolist() == [840.9] * 4
    assert E[1, 365:369].tolist() == [5.16959e9, 2.2022e9, 5.2307e8, 1.5152e8]
    assert np.all(np.diff(E[0]) >= 0) and np.sum(np.diff(E[0]) == 0) == 113
    assert np.array_equal(np.diff(F[0]) == 0, np.diff(E[0]) == 0)
    assert E[:, 447:450].tolist() == [[1215.0, 1216.0, 1217.0], [2.82152e10, 1.94577e11, 2.34609e10]]
