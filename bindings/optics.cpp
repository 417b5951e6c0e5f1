// Registration of the optics area.
#include <pybind11/eigen.h>

#include "quorel/optics/absorption_coefficient.hpp"
#include "quorel/optics/doppler_line_width.hpp"
#include "quorel/optics/natural_line_width.hpp"
#include "quorel/optics/optical_depth.hpp"
#include "adapter.hpp"
#include "registration.hpp"

namespace quorel::bindings {

void register_absorption_coefficient(py::module_& m) {
    // The area loop creates each submodule with a name only, so the doc text has to be set here.
    // The functions registered next carry their own.
    m.attr("__doc__") = py::str("Absorption coefficient.\n");
    // Takes one number density. The weights go in as g_j, then g_i; both are plain numbers, so a
    // positional call that swaps them raises no error and only the keywords show which is which.
    m.def("alpha_nu_E", bind<&optics::absorption_coefficient::detail::alpha_nu_E>,
          "Absorption coefficients.\n\n:param n: Element number density in cm-3.\n"
          ":param g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in 1.\n"
          ":param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in s-1.\n"
          ":param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n",
          py::arg("n"), py::arg("g_j"), py::arg("g_i"), py::arg("nu_ij"), py::arg("A_ji"), py::arg("H_E"));
    // The variant for an array of densities: n_X replaces n and the other five arguments keep
    // their names and order. The suffix of the name gives the axes of the result, here X and E,
    // which is the form that tau_E takes.
    m.def("alpha_nu_XE", bind<&optics::absorption_coefficient::detail::alpha_nu_XE>,
          "Absorption coefficients.\n\n:param n_X: Element number densities in cm-3.\n"
          ":param g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in 1.\n"
          ":param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in s-1.\n"
          ":param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n",
          py::arg("n_X"), py::arg("g_j"), py::arg("g_i"), py::arg("nu_ij"), py::arg("A_ji"), py::arg("H_E"));
}

void register_doppler_line_width(py::module_& m) {
    m.attr("__doc__") = py::str("Doppler line width.\n");
    // T_X is an array, while the mass and the line center frequency are single values, so one call
    // covers one line of one element at many temperatures.
    m.def("Delta_nu_D_X", bind<&optics::doppler_line_width::detail::Delta_nu_D_X>,
          "Doppler line widths.\n\n:param T_X: Temperatures in K.\n:param m_i: Mass in Da.\n"
          ":param nu_ij: Line center frequency in s-1.\n:return: Line width in s-1.\n",
          py::arg("T_X"), py::arg("m_i"), py::arg("nu_ij"));
}

void register_natural_line_width(py::module_& m) {
    m.attr("__doc__") = py::str("Natural line width.\n");
    // Depends on the spontaneous emission rate alone, so unlike the Doppler width it has no
    // temperature argument.
    m.def("Delta_nu_L", bind<&optics::natural_line_width::Delta_nu_L>,
          "Natural (Lorentz) line width.\n\n:param A_ji: Spontaneous emission rate in s-1.\n"
          ":return: Line width in s-1.\n",
          py::arg("A_ji"));
}

void register_optical_depth(py::module_& m) {
    m.attr("__doc__") = py::str("Optical depth.\n");
    // Coordinates in au and coefficients in au-1 cancel to a pure number, so both must use the
    // same length unit; the absorption functions above already return au-1. The coordinates have
    // to be positive and ascending, and this text is where the Python caller learns of it.
    m.def("tau", bind<&optics::optical_depth::detail::tau>,
          "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n"
          ":param alpha_nu_X: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n",
          py::arg("x_X"), py::arg("alpha_nu_X"));
    // Takes coefficients with an additional E axis, as alpha_nu_XE returns them, over the same
    // coordinates as tau. It is bound from the optical_depth namespace itself, whereas tau comes
    // from its detail namespace.
    m.def("tau_E", bind<&optics::optical_depth::tau_E>,
          "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n"
          ":param alpha_nu_XE: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n",
          py::arg("x_X"), py::arg("alpha_nu_XE"));
}

}  // namespace quorel::bindings
