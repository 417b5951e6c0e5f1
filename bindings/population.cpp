// Registration of the population area.
#include "registration.hpp"

namespace quorel::bindings {

void register_balance_equation(py::module_&) {}
void register_boltzmann_distribution(py::module_&) {}
void register_saha_ionization_equation(py::module_&) {}

}  // namespace quorel::bindings
