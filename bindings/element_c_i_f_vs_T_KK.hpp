// Definition of quorel.element.c_i.f_vs_T_KK, called by the C I registration
// at its place among the getters of the ion.
#pragma once

#include <pybind11/pybind11.h>

#include "element_common.hpp"
#include "quorel/element/c_i/f_vs_T_KK.hpp"

namespace quorel::bindings {

inline void register_c_i_f_vs_T_KK(pybind11::module_& m) {
    ion::def_f_vs_T_KK(
        m, &quorel::element::c_i::f_vs_T_KK,
        ion::head_by("C I", "effective collision strengths", "Lorquist+2013, Plome1994,\nDorvenko+2015"));
}

}  // namespace quorel::bindings
