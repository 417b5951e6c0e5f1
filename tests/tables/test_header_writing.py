"""Writing the generated headers: nothing is written before every header is
made, checked and rendered. The trees here are small ones under tmp_path,
never the repository's."""
import math
import types
from pathlib import Path

import pytest

from tables import emit, generate, ions


def _files(root: Path) -> dict[str, bytes]:
    return {p.relative_to(root).as_posix(): p.read_bytes() for p in sorted(root.rglob("*")) if p.is_file()}


# -- errors found before writing ------------------------------------------------

def _ion(*data):
    return ions.Ion(name="x", label="X", i=0.0, Z=1.0, M=1.0, I=13.6, A_H_sun=1.0, terms=["LS_1"],
                    getters=[ions.Getter("constants")] + [ions.Getter(g, "", g) for g in data])


def _refused():
    raise RuntimeError("x.Lambda_vs_T: no row meets its rules")


@pytest.mark.parametrize("data, row, in_a_unit, stars_match, error", [
    (["Lambda_vs_T"], None, True, True, (RuntimeError, "no row meets its rules")),
    (["Lambda_vs_T", "f_KK"], [1.0], True, True, (ValueError, "x: no source writes the data headers")),
    (["Lambda_vs_T"], [1.0], False, True, (ValueError, "ions and registration units differ")),
    (["Lambda_vs_T"], [1.0], True, False, (ValueError, "spectrum records and docstrings differ")),
    (["Lambda_vs_T"], [math.nan], True, True, (ValueError, "non-finite value")),
], ids=["a record's rules refuse its table", "an ion's data header written by no record",
        "an ion in no registration unit", "stars and their docstrings differ", "a value no header can hold"])
def test_an_error_before_writing_leaves_the_tree_as_it_was(tmp_path, monkeypatch, data, row, in_a_unit, stars_match,
                                                          error):
    # One record, of ion x, writing its cooling-efficiency header; each case
    # fails one check, in the order the run makes them: the record's rules,
    # the ion's data headers, the registration units, the spectrum
    # registration, the rendering of the headers.
    ion = _ion(*data)
    record = types.SimpleNamespace(ION=ion, headers=_refused if row is None else lambda: [ions.lambda_header(ion, row)])
    monkeypatch.setattr(generate.sources, "records", lambda: [("x.ion", record)])
    monkeypatch.setattr(emit, "ROOT", tmp_path)
    if in_a_unit:
        monkeypatch.setattr(ions, "UNITS", {"bindings/element_x.cpp": ["x"]})
    if stars_match:
        monkeypatch.setattr(generate.spectra, "registration_units", lambda written: [])
    for p in ("include/quorel/element/x/lambda_vs_t.hpp", "include/quorel/element/x.hpp", "bindings/element_x.cpp"):
        (tmp_path / p).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / p).write_text("// old\n")
    before = _files(tmp_path)
    with pytest.raises(error[0], match=error[1]):
        generate.main([])
    assert _files(tmp_path) == before
