// Registration functions of the quorel extension module.
//
// The root registration (module.cpp) creates every submodule of the tree and
// hands each one to the function that fills it. Each area and the spectra
// have a translation unit of their own so that the build runs in parallel;
// the ions share the two generated units bindings/element_*.cpp (pybind11
// costs seconds per unit), and their registration functions are declared in
// the generated element_registry.hpp; the stars' in the generated
// spectrum_registry.hpp.
#pragma once

#include <pybind11/pybind11.h>

namespace quorel::bindings {

namespace py = pybind11;

void init_module(py::module_& m);

using Filler = void (*)(py::module_&);

// One submodule of an area: its name and the function that fills it.
struct Topic {
    const char* name;
    Filler fill;
};

// Shortens the TypeError of every function of m and its submodules for
// arguments of the wrong types (argument_errors.cpp); called last.
void shorten_argument_errors(py::module_& m);

// math (the submodules without a docstring of their own first)
void register_cauchy_lorentz_distribution(py::module_& m);
void register_interp1d_linear(py::module_& m);
void register_interp1d_log10x(py::module_& m);
void register_interp1d_log10xy(py::module_& m);
void register_interp1d_log10y(py::module_& m);
void register_interp1d_nearest(py::module_& m);
void register_maxwell_boltzmann_distribution(py::module_& m);
void register_normal_distribution(py::module_& m);
void register_voigt_function(py::module_& m);
void register_trapezoid(py::module_& m);
void register_voigt_function_tasitsiomi(py::module_& m);
void register_voigt_profile(py::module_& m);

// optics
void register_absorption_coefficient(py::module_& m);
void register_doppler_line_width(py::module_& m);
void register_natural_line_width(py::module_& m);
void register_optical_depth(py::module_& m);

// population
void register_balance_equation(py::module_& m);
void register_boltzmann_distribution(py::module_& m);
void register_saha_ionization_equation(py::module_& m);


// thermodynamics
void register_cooling_function(py::module_& m);
void register_cooling_rate_approximation(py::module_& m);
void register_cooling_rate(py::module_& m);
void register_heating_rate(py::module_& m);

// transition
void register_collisional_deexcitation(py::module_& m);
void register_collisional_excitation(py::module_& m);
void register_collisional_ionization(py::module_& m);
void register_photoexcitation_lorentz(py::module_& m);
void register_photoionization(py::module_& m);
void register_radiative_recombination(py::module_& m);
void register_spontaneous_emission(py::module_& m);
void register_three_body_recombination(py::module_& m);

}  // namespace quorel::bindings
