// Registration of quorel.element.c_iii.
#include "element_common.hpp"
#include "quorel/element/c_iii.hpp"
#include "registration.hpp"

namespace quorel::bindings {

void register_c_iii(py::module_& m) {
    namespace c = quorel::element::c_iii;
    // Built here because carbon::module_doc would add TOPBASE to the sources. The leading
    // std::string makes each + a concatenation; plain character pointers cannot be added.
    ion::set_doc(m,
                 std::string("C III data by NIST (") + ion::NIST_ASD + "),\nTolvey+2011 (" + ion::TOLVEY_2011 + ").\n");
    ion::def_Lambda_vs_T(m, &c::Lambda_vs_T, ion::lambda_head("C III"));
    // The return type is deduced, so the same helper takes filled and empty tables; its
    // static_assert rejects a getter whose result is not a const value.
    ion::def_f_vs_T_KK(m, &c::f_vs_T_KK, ion::head("C III", "effective collision strengths"));
    ion::def_E_K(m, &c::E_K, ion::head_from_nist("C III", "energies"));
    ion::def_constants(m, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun);
    ion::def_f_KK(m, &c::f_KK, ion::head("C III", "oscillator strengths"));
    ion::def_sigma_vs_nu_K(m, &c::sigma_vs_nu_K, ion::head("C III", "photoionization cross sections"));
    ion::def_g_K(m, &c::g_K, ion::head_by("C III", "statistical weights", "?"));
    // A one-term ion registers its enumeration here, last.
    ion::def_structure<c::STRUCTURE>(m, c::STRUCTURE_names);
}

}  // namespace quorel::bindings
