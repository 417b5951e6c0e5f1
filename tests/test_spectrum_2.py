"""Spectra of HD 189733, HD 209458 (two), KELT-9, the Sun (two) and WASP-80:
their tables, conversion, column order, registration and docstrings, and the
check kinds their data constraints use."""
import sys
from pathlib import Path

import numpy as np
import pytest

import quorel

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))

from tables import checks_spectrum as cs2  # noqa: E402

HC = 1.9864458571489286e-11

SHARED_TAIL = ("Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
               "Flya=21 erg/cm^2/s at R=1 a.u.\n"
               "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n")
SUMMARIES = {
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
SIZES = {"hd_189733_brannoch": 1117, "hd_209458_brannoch": 1019, "hd_209458_trevik": 841,
         "kelt_9_brannoch": 1000, "sun_vornay": 2401, "sun_fennimar": 649,
         "wasp_80_trevik_brannoch": 588}
STARS = list(SIZES)
E_AXES = ("\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n"
          "  - 1: Spectral irradiance in s-1 cm-2 A-1.\n- Axis 1: Bivariate pair index (column).\n")
F_AXES = ("\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n"
          "  - 1: Spectral irradiance in W m-2 nm-1.\n- Axis 1: Bivariate pair index (column).\n")


def star(name):
    return getattr(quorel.spectrum, name)


def body(doc):
    """The docstring without pybind11's framing: the generated signature
    line with its blank line in front, the line break it adds at the end."""
    head, _, rest = doc.partition("\n\n")
    assert "->" in head and rest.endswith("\n")
    return rest[:-1]


@pytest.mark.parametrize("name", STARS)
def test_submodule_summary_and_function_docstrings(name):
    mod = star(name)
    assert mod.__doc__ == SUMMARIES[name]
    names = [k for k in vars(mod) if k in ("E_q_lambda_vs_lambda", "F_lambda_vs_lambda")]
    assert names == ["E_q_lambda_vs_lambda", "F_lambda_vs_lambda"]
    head = SUMMARIES[name].split("\n")[0] + ("." if name == "kelt_9_brannoch" else "")
    assert body(mod.E_q_lambda_vs_lambda.__doc__) == head + E_AXES
    assert body(mod.F_lambda_vs_lambda.__doc__) == head + F_AXES
    for fn in (mod.E_q_lambda_vs_lambda, mod.F_lambda_vs_lambda):
        assert f"[2, {SIZES[name]}]" in fn.__doc__.split("\n")[0]


def test_kelt_9_head_takes_a_period_the_summary_has_not():
    mod = quorel.spectrum.kelt_9_brannoch
    assert mod.__doc__.split("\n")[0] == "KELT-9 XUV spectrum by Brannoch (private communication)"
    assert body(mod.F_lambda_vs_lambda.__doc__).startswith(
        "KELT-9 XUV spectrum by Brannoch (private communication).\n\n")


@pytest.mark.parametrize("name", STARS)
def test_tables_fresh_writable_and_converted_bit_for_bit(name):
    mod = star(name)
    E1, E2 = mod.E_q_lambda_vs_lambda(), mod.E_q_lambda_vs_lambda()
    F1 = mod.F_lambda_vs_lambda()
    n = SIZES[name]
    for t in (E1, E2, F1):
        assert t.shape == (2, n) and t.dtype == np.float64 and t.flags.writeable
    assert np.array_equal(E1, E2) and E1 is not E2
    # the conversion: product by 0.1, then the quotient, then the product
    nm = E1[0] * 0.1
    assert np.array_equal(F1[0], nm)
    assert np.array_equal(F1[1], (HC / nm) * E1[1])
    assert (E1 > 0).all() and np.isfinite(F1).all() and (F1[1] > 0).all()
    # writing into one result leaves the next one unchanged
    E1[:] = -1.0
    F1[:] = -1.0
    assert np.array_equal(mod.E_q_lambda_vs_lambda(), E2)
    assert (mod.F_lambda_vs_lambda() > 0).all()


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


@pytest.mark.parametrize("name, col, what", [
    ("sun_vornay", 3, "min"), ("sun_vornay", 2324, "max"),
    ("sun_fennimar", 171, "min"), ("sun_fennimar", 308, "max"),
    ("wasp_80_trevik_brannoch", 1, "min"), ("wasp_80_trevik_brannoch", 410, "max"),
])
def test_energy_table_extremes(name, col, what):
    row = star(name).F_lambda_vs_lambda()[1]
    assert (np.argmin(row) if what == "min" else np.argmax(row)) == col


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


@pytest.mark.parametrize("name", STARS)
@pytest.mark.parametrize("fn", ["E_q_lambda_vs_lambda", "F_lambda_vs_lambda"])
def test_an_argument_is_a_type_error(name, fn):
    with pytest.raises(TypeError):
        getattr(star(name), fn)(1)


def test_decimals_read_the_shortest_form():
    assert [cs2.decimals(x) for x in (0.1 * 3, 45.300000000000004, 18.62, 912.0)] == [17, 15, 2, 0]
