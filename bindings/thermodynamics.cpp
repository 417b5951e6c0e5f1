// Registration of the thermodynamics area.
#include "registration.hpp"

namespace quorel::bindings {

void register_cooling_function(py::module_&) {}
void define_cooling_rate_approximation(py::module_&) {}
void register_cooling_rate(py::module_&) {}
void register_heating_rate(py::module_&) {}

}  // namespace quorel::bindings
