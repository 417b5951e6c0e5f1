// Registration of quorel.element.h_ii.
#include "element_common.hpp"
#include "quorel/element/h_ii.hpp"
#include "registration.hpp"

namespace quorel::bindings {

void register_h_ii(py::module_& m) {
    namespace h = quorel::element::h_ii;
    // Ends at the closing bracket with no full stop, since the caller supplies the rest: the
    // module doc below reads "H II data by Eldravik+2008, NIST", then a new line with the
    // bracketed NIST_ASD text, a full stop and a line end.
    const std::string nist = std::string("NIST\n(") + ion::NIST_ASD + ")";
    ion::set_doc(m, "H II data by Eldravik+2008, " + nist + ".\n");
    ion::def_Lambda_vs_T(m, &h::Lambda_vs_T, ion::lambda_head("H II", "\n"));
    ion::def_f_vs_T_KK(m, &h::f_vs_T_KK, ion::head("H II", "effective collision strengths"));
    ion::def_E_K(m, &h::E_K, ion::head_from_nist("H II", "energies"));
    ion::def_constants(m, &h::i, &h::Z, &h::M, &h::I, &h::A_H_sun);
    // With only one set of oscillator strengths, no submodule is needed.
    ion::def_f_KK(m, &h::f_KK, ion::head("H II", "oscillator strengths"));
    ion::def_n_K(m, &h::n_K, ion::head_by("H II", "principal quantum numbers", "Eldravik+2008"));
    ion::def_g_K(m, &h::g_K, ion::head_by("H II", "statistical weights", "Eldravik+2008"));
    // A one-term ion registers its enumeration here, last.
    ion::def_structure<h::STRUCTURE>(m, h::STRUCTURE_names);
}

}  // namespace quorel::bindings
