// Registration of quorel.element.c_ii.
#include "element_carbon.hpp"
#include "element_common.hpp"
#include "quorel/element/c_ii.hpp"
#include "registration.hpp"

namespace quorel::bindings {

namespace {

namespace c = quorel::element::c_ii;

// The number of members is the length of STRUCTURE_names, not the number of enumerators: an
// enumerator past its end gets no Python member, and nothing fails to compile.
void register_c_ii_structure(py::module_& m) {
    ion::def_structure<c::STRUCTURE>(m, c::STRUCTURE_names);
}

}  // namespace

void register_c_ii(py::module_& m) {
    ion::set_doc(m, carbon::module_doc("C II", "Dorvenko+2015, Dunmarrow+2005"));
    ion::def_Lambda_vs_T(m, &c::Lambda_vs_T, ion::lambda_head("C II"));
    // f_vs_T_KK: registered with its table
    ion::def_E_K(m, &c::E_K, ion::head_by("C II", "energies", "Dorvenko+2015"));
    ion::def_constants(m, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun);
    // MatrixGetter fixes the return type as const Eigen::MatrixXd, so dropping the const from the
    // getter is a compile error, not a writable array.
    ion::def_f_KK(m, &c::f_KK, ion::head_by("C II", "oscillator strengths", "Dorvenko+2015"));
    // sigma_vs_nu_K: registered with its table
    ion::def_g_K(m, &c::g_K, ion::head_by("C II", "statistical weights", "Dorvenko+2015"));
    register_c_ii_structure(m);
}

}  // namespace quorel::bindings
