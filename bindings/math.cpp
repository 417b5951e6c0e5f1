// Registration of the math area.
#include "registration.hpp"

namespace quorel::bindings {

void define_cauchy_lorentz_distribution(py::module_&) {}
void define_interp1d_linear(py::module_&) {}
void define_interp1d_log10x(py::module_&) {}
void define_interp1d_log10xy(py::module_&) {}
void define_interp1d_log10y(py::module_&) {}
void define_interp1d_nearest(py::module_&) {}
void define_maxwell_boltzmann_distribution(py::module_&) {}
void define_normal_distribution(py::module_&) {}
void define_voigt_function(py::module_&) {}
void register_trapezoid(py::module_&) {}
void register_voigt_function_tasitsiomi(py::module_&) {}
void register_voigt_profile(py::module_&) {}

}  // namespace quorel::bindings
