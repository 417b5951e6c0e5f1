// Registration of the thermodynamics area.
#include <string>

#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include <quorel/thermodynamics/cooling_function.hpp>
#include <quorel/thermodynamics/cooling_rate.hpp>
#include <quorel/thermodynamics/cooling_rate_approximation.hpp>
#include <quorel/thermodynamics/heating_rate.hpp>

#include "adapter.hpp"
#include "interrupt.hpp"
#include "registration.hpp"

namespace quorel::bindings {

namespace {

// The three docstring layouts shared by the cooling, heating and cooling
// function topics: single ion, per point, per element and point.
std::string doc_ion(const char* summary, const char* result) {
    // The std::string has to come first: two const char pointers cannot be added, but a string
    // plus a literal can. The summary is passed without a newline and the result line without its
    // last one, since both are added here.
    return std::string(summary) +
           "\n"
           "\n"
           ":param n_K: Electrons population in 1.\n"
           "Must be sorted over energies!\n"
           ":param R_KK: Transitions rates in s-1.\n"
           "Must be sorted over energies!\n"
           ":param E_K: Energies of element z in eV.\n"
           "Must be sorted!\n" +
           result + "\n";
}

// The parameter names in the text are fixed, so it fits functions registered with exactly x_X,
// n_XK, R_XKK and E_K. Nothing compares them with the py::arg names, so a renamed keyword has to
// be changed here by hand.
std::string doc_point(const char* summary, const char* result) {
    return std::string(summary) +
           "\n"
           "\n"
           ":param x_X: Any array with coordinates shape.\n"
           ":param n_XK: Electrons population in 1.\n"
           "Must be sorted over energies!\n"
           ":param R_XKK: Transitions rates in s-1.\n"
           "Must be sorted over energies!\n"
           ":param E_K: Energies of element z in eV.\n"
           "Must be sorted!\n" +
           result + "\n";
}

// The counterpart for functions whose keywords are x_X, n_XZK, R_XZKK and E_ZK. The energies gain
// an element axis but no point axis, as they are the same at every point.
std::string doc_element_point(const char* summary, const char* result) {
    return std::string(summary) +
           "\n"
           "\n"
           ":param x_X: Any array with coordinates shape.\n"
           ":param n_XZK: Electrons population in 1.\n"
           "Must be sorted over energies!\n"
           ":param R_XZKK: Transitions rates in s-1.\n"
           "Must be sorted over energies!\n"
           ":param E_ZK: Energies of elements in eV.\n"
           "Must be sorted!\n" +
           result + "\n";
}

}  // namespace

// The docstrings are temporaries. Each lives until its m.def statement ends, which is long enough
// because pybind11 copies the text while it creates the function. Keeping the c_str() pointer in a
// variable first would leave it dangling.
void register_cooling_function(py::module_& m) {
    namespace cf = quorel::thermodynamics::cooling_function;
    m.attr("__doc__") = "Cooling function.\n";
    m.def("Lambda", bind<&cf::Lambda>, py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"),
          doc_ion("Cooling function.", ":return: Cooling rate in erg s-1 cm-3.").c_str());
    m.def("Lambda_X", bind<&cf::detail::Lambda_X<PythonInterrupt>>, py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"),
          py::arg("E_K"), doc_point("Cooling function.", ":return: Cooling rates in erg s-1 cm-3.").c_str());
    // The letters of the name run ZX, while those of the arguments run XZ: the inputs are indexed
    // by point first and by element second.
    m.def("Lambda_ZX", bind<&cf::detail::Lambda_ZX<PythonInterrupt>>, py::arg("x_X"), py::arg("n_XZK"),
          py::arg("R_XZKK"), py::arg("E_ZK"),
          doc_element_point("Cooling function.", ":return: Cooling rates in erg s-1 cm-3.").c_str());
}

// Unlike the other topics here, this one needs no populations or transition rates, just a
// tabulated efficiency and the densities.
void register_cooling_rate_approximation(py::module_& m) {
    m.attr("__doc__") = py::str("Cooling rate approximation.\n");
    namespace ca = quorel::thermodynamics::cooling_rate_approximation;
    // The units multiply out: an efficiency of 1e-22 erg s-1 cm3 with both densities at 1e8 cm-3
    // corresponds to 1e-6 erg s-1 cm-3. The table is shared by the points, while T_X, N_e_X and
    // N_A_X pair by point.
    m.def("L_X", bind<&ca::detail::L_X<PythonInterrupt>>, py::arg("Lambda_vs_T"), py::arg("T_X"), py::arg("N_e_X"),
          py::arg("N_A_X"),
          "Cooling rate approximation.\n"
          "\n"
          ":param Lambda_vs_T: Cooling efficiency.\n"
          "Axis 0: Bivariate data (row).\n"
          "  0: Temperature in K.\n"
          "  1: Cooling efficiency in erg s-1 cm3.\n"
          "Axis 1: Bivariate pair index (column).\n"
          ":param T_X: Temperatures in K.\n"
          ":param N_e_X: Electron number densities in cm-3.\n"
          ":param N_A_X: Element number densities in cm-3.\n"
          ":return: Cooling rates in erg s-1 cm-3.\n");
}

// L_X exists here and in the approximation topic with different arguments. Each topic fills its
// own submodule; on a shared one, pybind11 would chain the two as overloads of one name.
void register_cooling_rate(py::module_& m) {
    namespace cr = quorel::thermodynamics::cooling_rate;
    m.attr("__doc__") = "Cooling rate.\n";
    m.def("L", bind<&cr::L>, py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"),
          doc_ion("Cooling rate.", ":return: Cooling rate in erg s-1 cm-3.").c_str());
    m.def("L_X", bind<&cr::detail::L_X<PythonInterrupt>>, py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"),
          py::arg("E_K"), doc_point("Cooling rate.", ":return: Cooling rates in erg s-1 cm-3.").c_str());
    m.def("L_ZX", bind<&cr::detail::L_ZX<PythonInterrupt>>, py::arg("x_X"), py::arg("n_XZK"), py::arg("R_XZKK"),
          py::arg("E_ZK"), doc_element_point("Cooling rate.", ":return: Cooling rates in erg s-1 cm-3.").c_str());
}

// Takes the same three argument layouts as the cooling topics, which is why the doc helpers can be
// reused with another summary and result line.
void register_heating_rate(py::module_& m) {
    namespace hr = quorel::thermodynamics::heating_rate;
    m.attr("__doc__") = "Heating rate.\n";
    m.def("H", bind<&hr::H>, py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"),
          doc_ion("Heating rate.", ":return: Heating rate in erg s-1 cm-3.").c_str());
    m.def("H_X", bind<&hr::detail::H_X<PythonInterrupt>>, py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"),
          py::arg("E_K"), doc_point("Heating rate.", ":return: Heating rates in erg s-1 cm-3.").c_str());
    m.def("H_ZX", bind<&hr::detail::H_ZX<PythonInterrupt>>, py::arg("x_X"), py::arg("n_XZK"), py::arg("R_XZKK"),
          py::arg("E_ZK"), doc_element_point("Heating rate.", ":return: Cooling rates in erg s-1 cm-3.").c_str());
}

}  // namespace quorel::bindings
