"""Ion records and the helpers every ion shares: the term-name parser, the
data headers of terms and cooling efficiency, and the rules of both.

Ion records: what the generator writes for every ion besides its data.

An ion's record module (`sources/<ion>.py`) states the ion once, in `ION`:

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

import re
import textwrap
from dataclasses import dataclass, field, replace
from typing import Mapping

from tables import emit, layout, shapes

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
# Term names

ORBITALS = "spdfghiklmnoqrtuv"   # l = 0, 1, 2, ... (no j)
LETTERS = ORBITALS.upper()
# Closed cores (even) and the shell and orbital of their outermost electrons.
CORES = {"He": (1, 0), "Ne": (2, 1), "Ar": (3, 1)}

_CONFIG = re.compile(rf"^(\d+)([{ORBITALS}])(\d*)$")                  # 2p3, 10d, 4s
_TERM = re.compile(rf"^([a-z]?)(\d)([{LETTERS}])(o?)(\d*)$")          # 3Po0, a5D, y1Ho, 3F2
_LETTER = re.compile(rf"^([{LETTERS}])(o?)$")                          # D, Ho, Ko (no multiplicity)


@dataclass(frozen=True)
class Term:
    """What a term name tells: the outer electron (shell n, orbital l), the
    multiplicity 2S+1 and the parity ("odd", "even"; None where the name
    does not mark it: a group of levels, or a name ending in an orbital or
    in a bare letter). A hydrogenic shell has no single orbital (l None)."""

    n: int
    l: int | None
    mult: int | None
    parity: str | None


def _part(core: str, tokens: list[str], name: str) -> Term:
    """One name part: configuration tokens and parent or final terms."""
    outer, config_l, last = CORES[core], 0, None
    for t in tokens:
        if (m := _CONFIG.match(t)) is not None:
            outer = (int(m[1]), ORBITALS.index(m[2]))
            config_l += outer[1] * (int(m[3]) if m[3] else 1)
            last = None
        elif (m := _TERM.match(t)) is not None:
            last = m
        elif (m := _LETTER.match(t)) is not None:
            last = None
        else:
            raise ValueError(f"{name}: unknown token {t!r}")
    parity = "odd" if config_l % 2 else "even"
    return Term(outer[0], outer[1], None if last is None else int(last[2]), parity)


@dataclass(frozen=True)
class TermToken:
    """What one term token spells (`z7Do`, `3Po1`, `4Fo4`): the letter in
    front of the multiplicity ("" where none), the multiplicity 2S+1, L, the
    "o" of an odd term and the digits after it ("" where none: a level J, a
    weight 2J+1 or a seniority, as the ion writes them)."""

    letter: str
    mult: int
    L: int
    odd: bool
    digits: str

    @property
    def term(self) -> str:
        """The token without its letter and its digits: `3Po`."""
        return f"{self.mult}{LETTERS[self.L]}{'o' if self.odd else ''}"


def term_token(token: str) -> TermToken | None:
    """The term one name token spells, None where it spells none."""
    m = _TERM.match(token)
    return None if m is None else TermToken(m[1], int(m[2]), LETTERS.index(m[3]), bool(m[4]), m[5])


def final_term(name: str) -> TermToken | None:
    """The term the last token of a member name spells, None where it spells
    none (a label, or a name ending in an orbital or a bare letter)."""
    head, _, last = name.rpartition("_")
    return term_token(last) if head else None


def configuration(token: str) -> tuple[int, int, int] | None:
    """(n, l, number of electrons) of a configuration token (`3d6`, `4s`),
    None where the token is none."""
    m = _CONFIG.match(token)
    return None if m is None else (int(m[1]), ORBITALS.index(m[2]), int(m[3]) if m[3] else 1)


def marked_parity(name: str) -> str | None:
    """The parity the final term of a name spells ("o": odd), None where the
    name ends in no term with a multiplicity."""
    t = term_token(name.rsplit("_", 1)[-1])
    return None if t is None else ("odd" if t.odd else "even")


def parse(name: str, special: Mapping[str, Term] | None = None) -> Term:
    """The term of a STRUCTURE member name `LS_<core>_<configuration and
    terms>`: parent terms may stand between orbitals (`3d6_3G_4s_4p_3Po_y1Ho`),
    a final term may carry a letter before its multiplicity (`a5D`, `z7Do`)
    and digits after it (a level: `3Po1`, a weight: `2Po4`, a seniority:
    `3F2`). Parity is that of the configuration (a name spelling a final
    term without the "o" its configuration asks for, O II's
    `LS_He_2s2_2p3_4S`, keeps the odd parity); a name of the core alone
    (`LS_Ne_1S`) is the closed core, `LS_<n>` a hydrogenic shell. A name
    joining the names of its first and last level
    (`LS_Ne_7h_Ne_7i`) is a group: the outer electron of the last, no
    multiplicity or parity. Labels outside the scheme come from `special`;
    any other token raises ValueError."""
    if special and name in special:
        return special[name]
    tokens = name.split("_")
    if len(tokens) == 2 and tokens[0] == "LS" and tokens[1].isdigit():
        return Term(int(tokens[1]), None, None, None)  # the hydrogenic shell n (H I LS_3)
    if tokens[0] != "LS" or len(tokens) < 3 or tokens[1] not in CORES:
        raise ValueError(f"{name}: not an LS term name")
    parts = []
    for t in tokens[1:]:
        if t in CORES:
            parts.append((t, []))
        else:
            parts[-1][1].append(t)
    terms = [_part(core, p, name) for core, p in parts]
    if len(terms) == 1:
        return terms[0]
    return replace(terms[-1], mult=None, parity=None)


def is_group(name: str) -> bool:
    """Whether a member name joins the names of a group's first and last level."""
    return sum(t in CORES for t in name.split("_")[1:]) > 1


# --------------------------------------------------------------------------
# Data headers and rules shared by the ions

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


def grid_constraints(ion: str) -> list[dict]:
    """The binding constraints of row 0 of one ion's Lambda_vs_T."""
    get = f"quorel.element.{ion}.Lambda_vs_T"
    r = shapes.T_GRID_RULE
    return [
        {"kind": "shape", "get": get, "value": [2, 189]},
        {"kind": "equal", "get": get, "at": "0, :", "value": shapes.T_GRID},
        {"kind": "order", "get": get, "at": "0, :", "value": "strictly_ascending"},
        {"kind": "log_grid", "get": get, "at": f"0, {r['first']}:",
         "start": r["start"], "step": r["step"], "digits": r["digits"]},
        {"kind": "equal", "get": get, "at": "0, 122:124", "value": [5000000.0, 5010000.0]},
        {"kind": "count", "get": get, "at": "0, :", "op": "==", "than": 1e5, "count": 0},
        {"kind": "count", "get": get, "at": "0, :", "op": "==", "than": 1e6, "count": 0},
        {"kind": "sig_digits", "get": get, "at": "0, :", "max": 3},
    ]


def lambda_constraints(ion: Ion, anchors, orders, lambda_max: float | None = None, max_count: int | None = None,
                       lambda_min: float = 1e-30) -> list[dict]:
    """The cooling efficiency: row 0 the shared grid (grid_constraints), row
    1 the printed columns, the stretches, the maximum and how often it is
    held, positive, three digits, writable."""
    L = f"{ion.get}.Lambda_vs_T"
    out = grid_constraints(ion.name) + [
        {"kind": "equal", "get": L, "at": f"1, {list(anchors)}", "value": list(anchors.values())},
        {"kind": "order", "get": L, "at": "1, :", "orders": orders}]
    if lambda_max is not None:
        out += [{"kind": "extremes", "get": L, "at": "1, :", "max": lambda_max},
                {"kind": "count", "get": L, "at": "1, :", "op": "==", "than": lambda_max, "count": max_count}]
    return out + [{"kind": "range", "get": L, "at": "1, :", "min": lambda_min},
                  {"kind": "sig_digits", "get": L, "at": "1, :", "max": 3},
                  {"kind": "readonly", "get": L, "value": False}]


def term_constraints(ion: Ion, **vectors) -> list[dict]:
    """The term vectors (E_K=[...], g_K=[...], ...) as transcribed and
    read-only, energies below the ionization energy, and I."""
    out = []
    for name, vals in vectors.items():
        out += [{"kind": "equal", "get": f"{ion.get}.{name}", "value": vals},
                {"kind": "readonly", "get": f"{ion.get}.{name}"}]
    if "E_K" in vectors and ion.K > 1:
        out.append({"kind": "range", "get": f"{ion.get}.E_K", "min": 0.0, "max": ion.I})
    return out + [{"kind": "equal", "get": f"{ion.get}.I", "value": ion.I}]


def one_term_constraints(ion: Ion, g_K=(1.0,), n_K=None) -> list[dict]:
    """The shared no-data defaults of a one-term ion: E_K [0.0], g_K (default
    [1.0]; a record with weights of its own gives them, and with `n_K` its
    principal quantum numbers too), an empty f_KK, one empty collision table
    and cross-section table, all read-only."""
    g = ion.get
    own_n = [] if n_K is None else [{"kind": "equal", "get": f"{g}.n_K", "value": list(n_K)}]
    return [
        {"kind": "equal", "get": f"{g}.E_K", "value": [0.0]},
        {"kind": "equal", "get": f"{g}.g_K", "value": list(g_K)},
        *own_n,
        {"kind": "readonly", "get": f"{g}.E_K"},
        {"kind": "readonly", "get": f"{g}.g_K"},
        *([{"kind": "readonly", "get": f"{g}.n_K"}] if own_n else []),
        {"kind": "shape", "get": f"{g}.f_KK", "value": [0, 0]},
        {"kind": "entry_shapes", "get": f"{g}.f_vs_T_KK", "dims": [1, 1], "shape": [2, 0], "other": [2, 0]},
        {"kind": "entry_shapes", "get": f"{g}.sigma_vs_nu_K", "dims": [1], "shape": [2, 0], "other": [2, 0]},
        {"kind": "readonly", "get": f"{g}.f_vs_T_KK"},
        {"kind": "readonly", "get": f"{g}.sigma_vs_nu_K"},
    ]
