// Registration of quorel.element.h_i and its two oscillator-strength
// submodules.
#include "element_common.hpp"
#include "quorel/element/h_i.hpp"
#include "registration.hpp"

namespace quorel::bindings {

namespace {

namespace h = quorel::element::h_i;

// Both oscillator-strength variants go through ion::def_f_KK, so each gets a submodule of its own
// under the element module, which keeps them apart. The H II registration has a single f_KK and
// puts it on the element module directly.
void register_oscillator_strengths_doppler(py::module_& m) {
    py::module_ s = m.def_submodule("oscillator_strengths_doppler");
    ion::def_f_KK(s, &h::oscillator_strengths_doppler::f_KK,
                  ion::head_by("H I", "oscillator strengths (Doppler profile)", "Eldravik+2008"));
}

void register_oscillator_strengths_stark(py::module_& m) {
    py::module_ s = m.def_submodule("oscillator_strengths_stark");
    ion::def_f_KK(s, &h::oscillator_strengths_stark::f_KK,
                  ion::head_by("H I", "oscillator strengths (Stark profile)", "Eldravik+2008"));
}

void register_h_i_structure(py::module_& m) {
    ion::def_structure<h::STRUCTURE>(m, h::STRUCTURE_names);
}

}  // namespace

void register_h_i(py::module_& m) {
    // The std::string around the first literal is needed because two C strings cannot be joined
    // with +; from there on, each + appends to a string.
    ion::set_doc(m, std::string("H I data by Eldravik+2008, Gaskerin+2004, NIST\n(") + ion::NIST_ASD + ").\n");
    ion::def_Lambda_vs_T(m, &h::Lambda_vs_T, ion::lambda_head("H I"));
    ion::def_f_vs_T_KK(m, &h::f_vs_T_KK,
                       ion::head_by("H I", "effective collision strengths", "Eldravik+2008, Gaskerin+2004"));
    ion::def_E_K(m, &h::E_K, ion::head_by("H I", "energies", "Eldravik+2008"));
    // These five are matched by position, so their order must follow the parameters of
    // def_constants; swapping two of the same type would still compile.
    ion::def_constants(m, &h::i, &h::Z, &h::M, &h::I, &h::A_H_sun);
    register_oscillator_strengths_doppler(m);
    register_oscillator_strengths_stark(m);
    ion::def_n_K(m, &h::n_K, ion::head_by("H I", "principal quantum numbers", "Eldravik+2008"));
    ion::def_g_K(m, &h::g_K, ion::head_by("H I", "statistical weights", "Eldravik+2008"));
    register_h_i_structure(m);
}

}  // namespace quorel::bindings
