// Registration of the optics area.
#include "registration.hpp"

namespace quorel::bindings {

void register_absorption_coefficient(py::module_&) {}
void define_doppler_line_width(py::module_&) {}
void register_natural_line_width(py::module_&) {}
void register_optical_depth(py::module_&) {}

}  // namespace quorel::bindings
