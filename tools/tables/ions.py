"""Ion records and the C++ the generator writes from them: the ion record
type, the writers of the ion headers, the registration units and the
registry, and the data headers of the terms and of the cooling efficiency.
The term-name parser is tables.term_names, the rules every ion shares
tables.checks.ion_rules.

An ion's record module (`sources/<ion>/ion.py`) states the ion once, in `ION`:

    ION = ions.Ion(
        name="c_iii", label="C III", about="Doubly ionised carbon (C III): ...",
        doc=f"C III data by NIST ({ions.NIST_ASD}),\\nTolvey+2011 ({ions.TOLVEY_2011}).\\n",
        i=2.0, Z=6.0, M=12.0, I=47.8881366396517, A_H_sun=0.000316228,
        terms=["LS_He_2s2_1S"],
        getters=[
            ions.Getter("Lambda_vs_T", ions.lambda_head("C III")),
            ions.Getter("f_vs_T_KK", "C III effective collision strengths.", data=None),
            ...
        ])

From it the generator writes
- `include/quorel/element/<ion>.hpp`: K (the number of terms), the five
  constants, and one getter per entry of `getters`, built from the data
  arrays of the ion's data headers (`data` names their prefix) or taken
  from `common::defaults` (`data=None`);
- `include/quorel/element/<ion>/structure.hpp`: the STRUCTURE enumeration
  of the terms and their names;
- the ion's registration function `register_<ion>` in one of the few
  registration units (`UNITS`), which sets the submodule docstring and
  defines the getters in the order of `CONTRACT`, STRUCTURE last;
- `REGISTRY`: the declarations of the registration functions and the list
  of the ions that bindings/module.cpp creates the submodules from.

The record's `headers()` writes the data headers with `Ion.data_header`:
their path and namespace follow from the getter (`header_path`).

Only the getters listed exist; a getter's docstring is its head, a blank
line and the body fixed for its kind (bindings/element_common.hpp).
"""
from __future__ import annotations

import textwrap
from dataclasses import dataclass, field

from tables import emit, layout

# The public address of NIST's Atomic Spectra Database.
NIST_ASD = "https://www.nist.gov/pml/atomic-spectra-database"
# The TOPBASE photoionization cross-section tables (Opacity Project).
TOPBASE = "http://cdsweb.u-strasbg.fr/topbase/topbase.html"
# Its photoionization cross-section page (C I, O I and O II).
TOPBASE_XSECTIONS = "http://cdsweb.u-strasbg.fr/topbase/xsections.html"
# Where the docstrings point for a source whose online address is not known
# (Tolvey+2011, the cooling efficiencies of every ion): the README.
TOLVEY_2011 = "README.md#where-the-data-come-from"

# The getters of the ion contract in registration order (the five constants
# are "constants").
CONTRACT = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "constants", "f_KK", "sigma_vs_nu_K", "n_K", "g_K"]

# What each getter returns and how it is built from its data arrays.
_CPP = {
    "Lambda_vs_T": ("Eigen::Matrix<double, 2, 189>", "common::lambda_vs_T(data::{data})"),
    "f_vs_T_KK": ("const std::vector<std::vector<BivariateTable>>", "common::tables_KK(K, data::{data})"),
    "sigma_vs_nu_K": ("const std::vector<BivariateTable>", "common::tables_K(K, data::{data})"),
    "E_K": ("const Eigen::VectorXd", "common::vector_K(K, data::{data})"),
    "n_K": ("const Eigen::VectorXd", "common::vector_K(K, data::{data})"),
    "g_K": ("const Eigen::VectorXd", "common::vector_K(K, data::{data})"),
    "f_KK": ("const Eigen::MatrixXd", "common::matrix_KK(K, data::{data})"),
}

# The registration units of the ions: each is one translation unit (pybind11
# costs several seconds per unit, so the ions share few of them).
# REGISTRY declares every ion's registration function and lists the ions in
# the order the root registration (bindings/module.cpp) creates them.
REGISTRY = "bindings/element_registry.hpp"
UNITS = {
    "bindings/element_h_c.cpp": ["c_i", "c_ii", "c_iii", "h_i", "h_ii"],
    "bindings/element_n_o_mg_fe.cpp": ["fe_i", "fe_ii", "fe_iii", "mg_i", "mg_ii", "mg_iii", "n_i", "n_ii",
                                       "o_i", "o_ii"],
}


# The term vectors: their data share one header, terms.hpp.
TERM_VECTORS = ("E_K", "n_K", "g_K")


def header_path(ion: str, getter: str) -> str:
    """The data header of an ion's getter: include/quorel/element/<ion>/ and
    the getter's name in lower case (f_vs_T_KK: f_vs_t_kk.hpp), the term
    vectors E_K, n_K and g_K together in terms.hpp."""
    stem = "terms" if getter in TERM_VECTORS else getter.lower()
    return f"include/quorel/element/{ion}/{stem}.hpp"


def carbon_doc(label: str, sources: str) -> str:
    """The submodule docstring of a carbon ion with data from `sources`."""
    return (f"{label} data by {sources}, NIST\n({NIST_ASD}), TOPBASE\n({TOPBASE}), Tolvey+2011\n"
            f"({TOLVEY_2011}).\n")


def head_by(label: str, words: str, sources: str) -> str:
    """"<label> <words> by <sources>." (sources may hold line feeds)."""
    return f"{label} {words} by {sources}."


def head_from_nist(label: str, words: str) -> str:
    return f"{label} {words} from NIST ({NIST_ASD})."


def lambda_head(label: str, sep: str = "") -> str:
    """The cooling-efficiency head: "... by Tolvey+2011", `sep`, "(<address>)."."""
    return f"{label} cooling efficiency by Tolvey+2011{sep}({TOLVEY_2011})."


@dataclass
class Getter:
    """One getter of the ion: `name` one of CONTRACT, `head` the first part
    of its docstring, `data` the prefix of its data arrays (None: the
    shared no-data default), `comment` the C++ comment above it. With
    `submodules` ([(submodule, data, head), ...]) an f_KK getter is defined
    once per submodule of the ion instead."""

    name: str
    head: str = ""
    data: str | None = None
    comment: str = ""
    submodules: list = field(default_factory=list)


@dataclass
class Ion:
    name: str
    label: str
    about: str = ""
    doc: str | None = None
    i: float | None = None
    Z: float | None = None
    M: float | None = None
    I: float | None = None
    A_H_sun: float | None = None
    terms: list[str] = field(default_factory=list)
    getters: list[Getter] = field(default_factory=list)

    @property
    def K(self) -> int:
        """The number of terms."""
        return len(self.terms)

    @property
    def get(self) -> str:
        """The dotted path of the ion's submodule (for the rules)."""
        return f"quorel.element.{self.name}"

    def getter(self, name: str) -> Getter | None:
        return next((g for g in self.getters if g.name == name), None)

    def data_paths(self) -> list[str]:
        """The paths of the ion's data headers: one per getter with data."""
        return sorted({header_path(self.name, g.name) for g in self.getters if g.data is not None or g.submodules})

    def data_header(self, getter: str, **fields) -> emit.Header:
        """The data header of the getter `getter` (`fields`: summary, items):
        its path follows from the getter (`header_path`), its namespace is
        the ion's `data`. The getter must be one of the ion's with data."""
        g = self.getter(getter)
        if g is None or (g.data is None and not g.submodules):
            raise ValueError(f"{self.name}: a data header for {getter}, which is no getter of the ion with data")
        return emit.Header(path=header_path(self.name, getter), namespace=f"quorel::element::{self.name}::data",
                           **fields)

    def ordered(self) -> list[Getter]:
        unknown = [g.name for g in self.getters if g.name not in CONTRACT]
        if unknown:
            raise ValueError(f"{self.name}: getters outside the ion contract: {unknown}")
        return sorted(self.getters, key=lambda g: CONTRACT.index(g.name))


def _comment(text: str) -> list[str]:
    return [f"// {line}" if line else "//" for line in text.splitlines()]


def _getter_code(g: Getter, name: str, data: str | None) -> list[str]:
    if data is None:
        return [f"using common::defaults::{name};"]
    ret, body = _CPP[g.name]
    return [f"inline {ret} {name}() {{", f"    return {body.format(data=data)};", "}"]


def ion_headers(ion: Ion) -> list[emit.Header]:
    """The ion's getter header, including the data header of every getter
    with data (`Ion.data_paths`), and its STRUCTURE header."""
    if not ion.getters:
        return []
    ns = f"quorel::element::{ion.name}"
    structure = f"include/quorel/element/{ion.name}/structure.hpp"
    includes = sorted({"quorel/element/common.hpp"} | {p.removeprefix("include/") for p in ion.data_paths()}
                      | {structure.removeprefix("include/")})
    code = ["// Number of terms.", f"inline constexpr int K = {ion.K};", ""]
    for g in ion.ordered():
        if g.name == "constants":
            for c in ("i", "Z", "M", "I", "A_H_sun"):
                code += [f"inline double {c}() {{", f"    return {emit.literal(getattr(ion, c))};", "}"]
            code.append("")
            continue
        code += _comment(g.comment)
        if g.submodules:
            for sub, data, _ in g.submodules:
                code += [f"namespace {sub} {{"] + _getter_code(g, g.name, data) + [f"}}  // namespace {sub}"]
        else:
            code += _getter_code(g, g.name, g.data)
        code.append("")
    return [
        emit.Header(path=structure, namespace=ns, summary=f"The {ion.K} terms of {ion.label} in table order.",
                    items=[emit.Enum("STRUCTURE", ion.terms), emit.Strings("STRUCTURE_names", ion.terms)]),
        emit.Header(path=f"include/quorel/element/{ion.name}.hpp", namespace=ns, summary=ion.about,
                    includes=includes, items=[emit.Code(code[:-1])]),
    ]


_DEF = {"Lambda_vs_T": "def_Lambda_vs_T", "f_vs_T_KK": "def_f_vs_T_KK", "E_K": "def_E_K", "f_KK": "def_f_KK",
        "sigma_vs_nu_K": "def_sigma_vs_nu_K", "n_K": "def_n_K", "g_K": "def_g_K"}


def registration(ion: Ion) -> list[str]:
    """The C++ lines of `register_<ion>`."""
    if not ion.getters:
        return [f"void register_{ion.name}(py::module_&) {{}}"]
    lit = emit.c_string
    out = [f"void register_{ion.name}(py::module_& m) {{", f"    namespace c = quorel::element::{ion.name};"]
    if ion.doc is not None:
        out.append(f"    ion::set_doc(m, {lit(ion.doc)});")
    for g in ion.ordered():
        if g.name == "constants":
            out.append("    ion::def_constants(m, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun);")
        elif g.submodules:
            for sub, _, head in g.submodules:
                out += ["    {", f"        py::module_ s = m.def_submodule({lit(sub)});",
                        f"        ion::{_DEF[g.name]}(s, &c::{sub}::{g.name}, {lit(head)});", "    }"]
        else:
            out.append(f"    ion::{_DEF[g.name]}(m, &c::{g.name}, {lit(g.head)});")
    out += ["    ion::def_structure<c::STRUCTURE>(m, c::STRUCTURE_names);", "}"]
    return out


def registration_units(records: dict[str, Ion]) -> list[emit.Header]:
    """One registration unit per entry of UNITS, every ion in exactly one,
    and REGISTRY."""
    placed = [n for names in UNITS.values() for n in names]
    if sorted(placed) != sorted(records):
        raise ValueError(f"ions and registration units differ: {sorted(set(placed) ^ set(records))}")
    out = []
    for path, names in UNITS.items():
        with_data = [n for n in names if records[n].getters]
        includes = (["element_common.hpp"] if with_data else []) + [REGISTRY.removeprefix("bindings/")]
        includes += [f"quorel/element/{n}.hpp" for n in with_data]
        code = []
        for n in names:
            code += registration(records[n]) + [""]
        out.append(emit.Header(
            path=path, namespace="quorel::bindings", pragma=False, includes=includes,
            summary=textwrap.fill("Registration of the ion submodules quorel.element." + ", .".join(names) + ".", 100),
            items=[emit.Code(code[:-1])]))
    names = sorted(records)
    out.append(emit.registry(
        REGISTRY, "The ion submodules of quorel.element: the registration function of every ion\n"
                  "record (defined in the units of ions.UNITS) and the ions in name order, the\n"
                  "order in which the root registration (module.cpp) creates them.",
        "element_topics", names))
    return out


# --------------------------------------------------------------------------
# Data headers every ion shares

def term_headers(ion: Ion, E_K, G_K, lambda_row, n_K=None) -> list[emit.Header]:
    """The data headers of an ion's terms (E_K, g_K and, when given, n_K)
    and of its cooling efficiency."""
    vectors = layout.vector_items("E_K", E_K) + layout.vector_items("g_K", G_K)
    what = "term energies in eV and statistical weights"
    if n_K is not None:
        vectors = layout.vector_items("E_K", E_K) + layout.vector_items("n_K", n_K) + layout.vector_items("g_K", G_K)
        what = "term energies in eV, principal quantum numbers, statistical weights"
    return [ion.data_header("E_K", summary=f"{ion.label} {what}.", items=vectors), lambda_header(ion, lambda_row)]


def lambda_header(ion: Ion, row) -> emit.Header:
    """The data header of an ion's cooling efficiency (row 1 of Lambda_vs_T)."""
    return ion.data_header("Lambda_vs_T",
                           summary=f"{ion.label} cooling efficiency in erg s-1 cm3 on the shared temperature grid.",
                           items=[emit.Array("Lambda", row)])


def term_columns(terms) -> tuple[list, ...]:
    """The columns of a printed term table [(name, E, g[, n]), ...] in table
    order: the STRUCTURE names, E_K and g_K (and n_K where it has them)."""
    return tuple(list(column) for column in zip(*terms))
