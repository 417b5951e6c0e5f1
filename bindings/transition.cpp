// Registration of the transition area.
#include "registration.hpp"

namespace quorel::bindings {

void register_collisional_deexcitation(py::module_&) {}
void register_collisional_excitation(py::module_&) {}
void register_collisional_ionization(py::module_&) {}
void register_photoexcitation_lorentz(py::module_&) {}
void register_photoionization(py::module_&) {}
void register_radiative_recombination(py::module_&) {}
void register_spontaneous_emission(py::module_&) {}
void register_three_body_recombination(py::module_&) {}

}  // namespace quorel::bindings
