// Registration of quorel.element.c_i.
#include "element_carbon.hpp"
#include "element_c_i_f_vs_T_KK.hpp"
#include "element_common.hpp"
#include "quorel/element/c_i.hpp"
#include "registration.hpp"

namespace quorel::bindings {

namespace {

namespace c = quorel::element::c_i;

// Member k takes STRUCTURE_names[k] and the value k, so the names must stand in the order of the
// enumerators' values; two swapped names would compile and mislabel both.
void register_c_i_structure(py::module_& m) {
    ion::def_structure<c::STRUCTURE>(m, c::STRUCTURE_names);
}

}  // namespace

void register_c_i(py::module_& m) {
    // module_doc appends NIST, TOPBASE and Tolvey+2011 itself, so only the other sources are
    // passed.
    ion::set_doc(m, carbon::module_doc("C I", "Dorvenko+2015, Lorquist+2013, Plome1994"));
    ion::def_Lambda_vs_T(m, &c::Lambda_vs_T, ion::lambda_head("C I"));
    register_c_i_f_vs_T_KK(m);
    ion::def_E_K(m, &c::E_K, ion::head_by("C I", "energies", "Dorvenko+2015"));
    // All five getters share one pointer type, so swapped arguments would compile.
    ion::def_constants(m, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun);
    ion::def_f_KK(m, &c::f_KK, ion::head_by("C I", "oscillator strengths", "Dorvenko+2015"));
    // sigma_vs_nu_K: registered with its table
    ion::def_g_K(m, &c::g_K, ion::head_by("C I", "statistical weights", "Dorvenko+2015"));
    register_c_i_structure(m);
}

}  // namespace quorel::bindings
