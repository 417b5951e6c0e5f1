"""The registration of the spectrum submodules (quorel.spectrum.<name>).

Every star has a record in sources/ (its tables, written by
samplers.spectrum into include/quorel/spectrum/<name>_data.hpp), its getter
header include/quorel/spectrum/<name>.hpp (the library's two getters of
the star, by hand: some stars compose their tables from another's), and its
submodule docstring in sources/spectra/printed/docs.py, whose order is the order of
registration. From these the generator writes the bindings' part:
bindings/spectrum_stars.hpp (one registration function per star) and
bindings/spectrum_registry.hpp (their declarations and the topic table that
module.cpp walks), so that a new star is a record, a getter header and a
line in DOCS.
"""
from __future__ import annotations

from tables import emit
from tables.sources.spectra.printed.docs import DOCS, SUFFIX

REGISTRY = "bindings/spectrum_registry.hpp"
STARS = "bindings/spectrum_stars.hpp"
DATA = "include/quorel/spectrum/"


def registration_units(data_paths) -> list[emit.Header]:
    """The two generated parts of the spectrum registration, for the stars
    whose data headers (include/quorel/spectrum/<name>_data.hpp) are among
    `data_paths`."""
    records = [p.removeprefix(DATA).removesuffix("_data.hpp") for p in data_paths
               if p.startswith(DATA) and p.endswith("_data.hpp")]
    if sorted(records) != sorted(DOCS):
        raise ValueError(f"spectrum records and docstrings differ: {sorted(set(records) ^ set(DOCS))}")
    code = []
    for n in DOCS:
        doc = "\n                      ".join(emit.c_string(line) for line in DOCS[n].splitlines(keepends=True))
        args = [doc, f"spectrum::{n}::E_q_lambda_vs_lambda",
                f"spectrum::{n}::F_lambda_vs_lambda"] + ([emit.c_string(SUFFIX[n])] if n in SUFFIX else [])
        code += [f"void register_{n}(py::module_& m) {{",
                 "    register_spectrum(m, " + ",\n                      ".join(args) + ");", "}", ""]
    stars = emit.Header(
        path=STARS, namespace="quorel::bindings", pragma=False,
        includes=[f"quorel/spectrum/{n}.hpp" for n in sorted(DOCS)],
        summary="The registration function of every star: its submodule docstring and its two\n"
                "getters (register_spectrum). Included once, by spectrum.cpp, after register_spectrum.",
        items=[emit.Code(code[:-1])])
    registry = emit.registry(
        REGISTRY, "The spectrum submodules of quorel.spectrum: the registration function of every\n"
                  "star (defined in spectrum_stars.hpp, compiled in spectrum.cpp) and the stars in\n"
                  "the order in which the root registration (module.cpp) creates them.",
        "spectrum_topics", list(DOCS))
    return [stars, registry]
