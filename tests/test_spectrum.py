"""The spectrum submodules: the photon and energy pair of every star, its
conversion, column order, registration and docstrings."""
import numpy as np
import pytest

import quorel

HC = 1.9864458571489286e-11
STARS = {  # submodule: N, in the order of registration
    "gj_436_brannoch_2": 1118, "gj_436_brannoch": 908, "gj_3470_kestavin": 281,
    "hat_p_11_sorrentil": 570, "hd_73583_mirelli": 625, "hd_85512_muscles": 3041,
    "hd_189733_brannoch": 1117, "hd_209458_brannoch": 1019, "hd_209458_trevik": 841,
    "kelt_9_brannoch": 1000, "sun_vornay": 2401, "sun_fennimar": 649,
    "wasp_80_trevik_brannoch": 588,
}
SHARED_TAIL = ("Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
               "Flya=21 erg/cm^2/s at R=1 a.u.\n"
               "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n")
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
    "hd_189733_brannoch": "HD 189733 XUV spectrum by Brannoch (private communication).\n"
                          "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
                          "In VUV 1072 erg/cm^2/s at R=1 a.u.\n",
    "hd_209458_brannoch": "HD 209458 XUV 9 spectrum by Brannoch+2020.\n" + SHARED_TAIL,
    "hd_209458_trevik": "HD 209458 XUV spectrum by Trevik+2016.\n" + SHARED_TAIL,
    "kelt_9_brannoch": "KELT-9 XUV spectrum by Brannoch (private communication)\n"
                       "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
                       "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n",
    "sun_vornay": "Solar EUV spectrum by Vornay+2013.\n"
                  "tabulated spectra photons/s/cm^2/Angtrem\n"
                  "very low activity\n"
                  "Total energy from 4 A to 912 A is 2.164 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy from 912 A to 1100 A (Carbon ionization) is\n"
                  "0.4 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy from 912 A to 1550 A (Si and Fe ionization) is\n"
                  "8.6 erg/cm^2/s at R=1 a.u.\n"
                  "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n",
    "sun_fennimar": "Solar XUV 9 spectrum by Fennimar1993.\n"
                    "tabulated spectra photons/s/cm^2/dlambda.\n"
                    "F(10.7)=148\n"
                    "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
                    "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n",
    "wasp_80_trevik_brannoch": "WASP-80 XUV spectrum by Trevik+2016, Brannoch2021.\n" + SHARED_TAIL,
}
E_AXES = ("\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n"
          "  - 1: Spectral irradiance in s-1 cm-2 A-1.\n- Axis 1: Bivariate pair index (column).\n")
F_AXES = ("\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n"
          "  - 1: Spectral irradiance in W m-2 nm-1.\n- Axis 1: Bivariate pair index (column).\n")
FUNCTIONS = ["E_q_lambda_vs_lambda", "F_lambda_vs_lambda"]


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


def test_every_star_is_registered_in_order():
    names = [k for k, v in vars(quorel.spectrum).items() if not k.startswith("__")]
    assert names == list(STARS)
    assert set(SUMMARIES) == set(STARS)

@pytest.mark.parametrize("name", STARS)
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


@pytest.mark.parametrize("name", STARS)
def test_summary_docstrings(name):
    assert star(name).__doc__ == SUMMARIES[name]


def test_final_line_break_and_shared_heads():
    docs = {s: star(s).__doc__ for s in STARS}
    assert not docs["gj_436_brannoch_2"].endswith("\n")
    assert all(d.endswith("\n") for s, d in docs.items() if s != "gj_436_brannoch_2")
    a, b = star("gj_436_brannoch_2"), star("gj_436_brannoch")
    assert a.__doc__ != b.__doc__
    for f in FUNCTIONS:
        assert doc_text(getattr(a, f)) == doc_text(getattr(b, f))


def test_kelt_9_head_adds_a_period():
    m = star("kelt_9_brannoch")
    assert m.__doc__.split("\n", 1)[0] == "KELT-9 XUV spectrum by Brannoch (private communication)"
    for f in FUNCTIONS:
        assert doc_text(getattr(m, f)).startswith(
            "KELT-9 XUV spectrum by Brannoch (private communication).\n\n")


@pytest.mark.parametrize("name", STARS)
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


@pytest.mark.parametrize("name", STARS)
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
    return star(name)


def test_hd_85512_seams_keep_every_column():
    E = star("hd_85512_muscles").E_q_lambda_vs_lambda()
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
    E = star("hd_73583_mirelli").E_q_lambda_vs_lambda()
    assert tuple(E[:, 266]) == (1229.0, 4.21915e8) and tuple(E[:, 267]) == (1230.0, 0.78899)
    steps = np.diff(E[0])
    assert (steps[238], steps[239], steps[265], steps[266], steps[544]) == (5.0, 3.0, 1.0, 1.0, 50.0)



@pytest.mark.parametrize("name, col, nm, value", [
    ("sun_vornay", 0, 0.0999, 1.988434291440369e-08),
    ("sun_vornay", 1, 0.1, 1.9864458571489287e-08),
    ("sun_vornay", 3, 0.30000000000000004, 6.621486190496427e-09),
    ("sun_vornay", 2324, 232.4, 0.08176541082663914),
    ("sun_vornay", 2400, 240.0, 0.033590799444388385),
    ("sun_fennimar", 0, 1.862, 7.702545160373396e-06),
    ("sun_fennimar", 1, 1.897, 7.560431781030715e-06),
    ("sun_fennimar", 171, 13.648, 3.798815714506671e-07),
    ("sun_fennimar", 308, 30.378, 0.005715167816012126),
    ("sun_fennimar", 330, 45.300000000000004, None),
    ("sun_fennimar", 615, 88.0, 4.401783433455012e-05),
    ("sun_fennimar", 616, 88.10000000000001, None),
    ("sun_fennimar", 648, 91.2, 8.560013397582554e-05),
    ("wasp_80_trevik_brannoch", 0, 0.8, 3.488695536617806e-06),
    ("wasp_80_trevik_brannoch", 1, None, 3.38420811118497e-06),
    ("wasp_80_trevik_brannoch", 2, 0.8714000000000001, None),
    ("wasp_80_trevik_brannoch", 3, 0.8714000000000001, None),
    ("wasp_80_trevik_brannoch", 102, 122.94190000000002, 0.01633533206805464),
    ("wasp_80_trevik_brannoch", 410, None, 0.07574711309087692),
    ("wasp_80_trevik_brannoch", 587, 1339.0, 0.05742742280077299),
])
def test_energy_table_examples(name, col, nm, value):
    F = star(name).F_lambda_vs_lambda()
    if nm is not None:
        assert F[0, col] == nm
    if value is not None:
        assert F[1, col] == value


@pytest.mark.parametrize("name, cols, wavelength, values", [
    ("hd_209458_trevik", (6, 7), 30.0, (370000.0, 500000.0)),
    ("hd_209458_trevik", (111, 112), 943.0, (5.27e7, 3.14e7)),
    ("hd_209458_trevik", (123, 124), 1162.0, (8.84e7, 3.521e8)),
    ("hd_209458_trevik", (129, 130), 1224.0, (8.349e9, 2.1e8)),
    ("wasp_80_trevik_brannoch", (2, 3), 8.714, (2.498e5, 1.526e7)),
    ("wasp_80_trevik_brannoch", (25, 26), 100.346, (2.301e7, 4.092e7)),
    ("wasp_80_trevik_brannoch", (35, 36), 141.579, (2.301e7, 5.238e7)),
    ("wasp_80_trevik_brannoch", (40, 41), 171.672, (1.798e8, 4.092e8)),
])
def test_repeated_wavelengths_keep_their_stored_order(name, cols, wavelength, values):
    mod = star(name)
    E, F = mod.E_q_lambda_vs_lambda(), mod.F_lambda_vs_lambda()
    a, b = cols
    assert E[0, a] == E[0, b] == wavelength
    assert (E[1, a], E[1, b]) == values
    assert F[0, a] == F[0, b]
    assert F[1, a] != F[1, b]


def test_the_two_hd_209458_spectra_share_their_columns_9_to_979_a():
    b = quorel.spectrum.hd_209458_brannoch.E_q_lambda_vs_lambda()
    t = quorel.spectrum.hd_209458_trevik.E_q_lambda_vs_lambda()
    assert np.array_equal(b[1, 1:115], t[1, 2:116])
    differ = np.flatnonzero(b[0, 1:115] != t[0, 2:116]).tolist()
    assert differ == [5, 109]  # 31 and 942 A here, the repeated 30 and 943 A there
    assert (b[0, 6], t[0, 7], b[0, 110], t[0, 111]) == (31.0, 30.0, 942.0, 943.0)
    assert (b[:, 0].tolist(), t[:, 0].tolist(), t[:, 1].tolist()) == (
        [8.0, 1111.11], [7.0, 12.5], [8.0, 1250.0])
    for table, first in ((b, 138), (t, 126)):
        assert table[:, first:first + 3].tolist() == [[1214.0, 1215.0, 1216.0],
                                                      [2.492e9, 1.27239e12, 2.492e9]]


@pytest.mark.parametrize("name, first, last", [
    ("hd_189733_brannoch", (4.0, 1.40703e6), (3000.0, 9.027e11)),
    ("hd_209458_brannoch", (8.0, 1111.11), (9995.0, 5.87539e13)),
    ("hd_209458_trevik", (7.0, 12.5), (5007.0, 8.77e13)),
    ("kelt_9_brannoch", (306.0, 2.76525e-08), (10286.0, 7.41808e14)),
    ("sun_vornay", (0.999, 100.0), (2400.0, 4.0584e11)),
    ("sun_fennimar", (18.62, 722000.0), (912.0, 3.93e8)),
    ("wasp_80_trevik_brannoch", (8.0, 1.405e5), (13390.0, 3.871e12)),
])
def test_first_and_last_columns(name, first, last):
    E = star(name).E_q_lambda_vs_lambda()
    assert tuple(E[:, 0]) == first and tuple(E[:, -1]) == last


def round3(x):
    return float(f"{x:.2e}")


# HD 85512, bands from 101 A: (first A, last A, columns at a hundredth of the
# line, energy irradiance of the regular columns in W m-2 nm-1, about).
HD_85512_BANDS = [
    (101, 199, [104, 118, 121, 135, 138, 152, 169, 183, 186], 1.87e-6),
    (201, 299, list(range(216, 221)) + list(range(274, 280)), 2.01e-6),
    (301, 399, [302, 309, 317, 332, 340, 347, 355, 362, 370, 385], 3.00e-6),
    (401, 499, [401, 493, 496, 499], 1.85e-7),
    (501, 599, [505, 522, 530, 539, 547, 564, 572, 581, 589], 5.14e-7),
    (601, 699, [609, 617, 625, 638, 646, 659, 667, 675, 688, 696], 4.25e-7),
    (701, 799, [708, 719, 730, 743, 754, 765, 776, 778, 789], 7.46e-7),
    (801, 904, [808, 811, 814, 817, 852, 855, 858, 861, 893, 896, 899, 902], 1.26e-6),
]


@pytest.mark.parametrize("first, last, lows, energy", HD_85512_BANDS)
def test_hd_85512_band_energy_irradiance_to_its_three_digits(first, last, lows, energy):
    F = quorel.spectrum.hd_85512_muscles.F_lambda_vs_lambda()
    # columns 0-899 hold 5-904 A; the second 904 A (column 900) repeats column 899
    regular = [w - 5 for w in range(first, last + 1) if w not in lows]
    assert {round3(x) for x in F[1, regular]} == {energy}


def test_hd_189733_xray_rise_and_coarse_range():
    E = quorel.spectrum.hd_189733_brannoch.E_q_lambda_vs_lambda()
    # 4 to 15 A (columns 0-11) rise to the largest value below 100 A
    assert (np.diff(E[1, 0:12]) > 0).all() and E[1, 11] == 2.22259e8
    # the coarse values of 930-3000 A run from 1e8 to the peak at 2920 A
    coarse = E[1, 909:]
    assert coarse.min() == 1e8 and coarse.max() == 2.1185e12
