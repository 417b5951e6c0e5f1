// Definition of quorel.element.c_i.f_vs_T_KK, called by the C I registration
// at its place among the getters of the ion.
#pragma once

#include <pybind11/eigen.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "quorel/element/c_i/f_vs_T_KK.hpp"

namespace quorel::bindings {

inline void register_c_i_f_vs_T_KK(pybind11::module_& m) {
  m.def("f_vs_T_KK", &quorel::element::c_i::f_vs_T_KK,
        "C I effective collision strengths by Lorquist+2013, Plome1994,\nDorvenko+2015.\n\n"
        "- Axis 0: Initial term (i-index).\n"
        "- Axis 1: Final term (j-index).\n"
        "- Axis 2: Bivariate data (row).\n"
        "  - Row 0: Temperature in K.\n"
        "  - Row 1: Effective collision strength in 1.\n"
        "- Axis 3: Bivariate pair index (column).\n");
}

}  // namespace quorel::bindings
