// Registration of the math area.
#include <pybind11/eigen.h>

#include "quorel/math/cauchy_lorentz_distribution.hpp"
#include "quorel/math/interp1d_linear.hpp"
#include "quorel/math/interp1d_log10x.hpp"
#include "quorel/math/interp1d_log10xy.hpp"
#include "quorel/math/interp1d_log10y.hpp"
#include "quorel/math/interp1d_nearest.hpp"
#include "quorel/math/maxwell_boltzmann_distribution.hpp"
#include "quorel/math/normal_distribution.hpp"
#include "quorel/math/trapezoid.hpp"
#include "quorel/math/voigt_function.hpp"
#include "quorel/math/voigt_function_tasitsiomi.hpp"
#include "quorel/math/voigt_profile.hpp"
#include "adapter.hpp"
#include "interrupt.hpp"
#include "registration.hpp"

namespace quorel::bindings {

namespace {

// Shared by the linear, log10x, log10y and log10xy variants, so an edit here changes the Python
// help of four submodules at once. The text for f_X differs only in its parameter line for x_X.
constexpr const char* doc_linear_f =
    "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x: x point to interpolate.\n:return: Interpolated y.\n";
constexpr const char* doc_linear_f_X =
    "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x_X: x points to interpolate.\n:return: Interpolated y.\n";
constexpr const char* doc_nearest_f =
    "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x: x point to interpolate.\n:return: Interpolated y.\n";
constexpr const char* doc_nearest_f_X =
    "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x_X: x points to interpolate.\n:return: Interpolated y.\n";

using Scalar = double (*)(const VectorRef&, const VectorRef&, const double&);
using Vector = Eigen::VectorXd (*)(const VectorRef&, const VectorRef&, const VectorRef&);

// f, then f_X, of one interpolation variant.
template <Scalar F, Vector F_X>
void register_interp1d(py::module_& m, const char* doc_f, const char* doc_f_X) {
    // F is a template argument, so it must be a function known at compile time whose signature
    // matches Scalar exactly; a variant with other parameter types fails to compile. The py::arg
    // names attach by position, so they must follow the C++ parameter order: points first, then
    // the x to evaluate. Renaming one breaks Python callers that pass it by keyword.
    m.def("f", bind<F>, doc_f, py::arg("x_Y"), py::arg("y_Y"), py::arg("x"));
    m.def("f_X", bind<F_X>, doc_f_X, py::arg("x_Y"), py::arg("y_Y"), py::arg("x_X"));
}

}  // namespace

void register_cauchy_lorentz_distribution(py::module_& m) {
    m.def("P_X", bind<&math::cauchy_lorentz_distribution::detail::P_X>,
          "Cauchy-Lorentz distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n"
          ":param gamma: Scale parameter.\n:return: Distribution.\n",
          py::arg("x_X"), py::arg("x_0"), py::arg("gamma"));
}

// f_X loops over many points and is instantiated with PythonInterrupt, so a Ctrl-C handler that
// raises ends the call with its exception. The single-point f takes no such policy. Polling calls
// PyErr_CheckSignals, which needs the GIL, so the GIL must be held whenever f_X polls.
void register_interp1d_linear(py::module_& m) {
    register_interp1d<&math::interp1d_linear::detail::f, &math::interp1d_linear::detail::f_X<PythonInterrupt>>(
        m, doc_linear_f, doc_linear_f_X);
}

void register_interp1d_log10x(py::module_& m) {
    register_interp1d<&math::interp1d_log10x::detail::f, &math::interp1d_log10x::detail::f_X<PythonInterrupt>>(
        m, doc_linear_f, doc_linear_f_X);
}

// Reuses the linear texts, so the help does not tell the logarithmic variants apart; the submodule
// name does.
void register_interp1d_log10xy(py::module_& m) {
    register_interp1d<&math::interp1d_log10xy::detail::f, &math::interp1d_log10xy::detail::f_X<PythonInterrupt>>(
        m, doc_linear_f, doc_linear_f_X);
}

void register_interp1d_log10y(py::module_& m) {
    register_interp1d<&math::interp1d_log10y::detail::f, &math::interp1d_log10y::detail::f_X<PythonInterrupt>>(
        m, doc_linear_f, doc_linear_f_X);
}

void register_interp1d_nearest(py::module_& m) {
    register_interp1d<&math::interp1d_nearest::detail::f, &math::interp1d_nearest::detail::f_X<PythonInterrupt>>(
        m, doc_nearest_f, doc_nearest_f_X);
}

void register_maxwell_boltzmann_distribution(py::module_& m) {
    // Velocities and temperatures both come in as arrays, while the mass is one value for the
    // call. The Python keyword "m" is that mass and has nothing to do with the C++ module variable
    // m.
    m.def("P_v_X", bind<&math::maxwell_boltzmann_distribution::detail::P_v_X>,
          "Maxwell-Boltzmann velocity distribution.\n\n:param v_X: Velocities.\n:param T_X: Temperatures.\n"
          ":param m: Mass.\n:return: Distribution.\n",
          py::arg("v_X"), py::arg("T_X"), py::arg("m"));
}

void register_normal_distribution(py::module_& m) {
    m.def("P_X", bind<&math::normal_distribution::detail::P_X>,
          "Normal distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n"
          ":param sigma: Standard deviation.\n:return: Distribution.\n",
          py::arg("x_X"), py::arg("x_0"), py::arg("sigma"));
}

void register_voigt_function(py::module_& m) {
    // Instantiated with PythonInterrupt because the numerical integration can run long. Y can be
    // left out from Python and is then 1000; pybind11 converts this default once, at registration.
    // A larger Y means more integration points and a longer call.
    m.def("H_X", bind<&math::voigt_function::detail::H_X<PythonInterrupt>>,
          "Voigt function.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n"
          ":param Y: Number of integration points.\n:return: Distribution.\n",
          py::arg("u_X"), py::arg("a"), py::arg("Y") = 1000);
}

void register_trapezoid(py::module_& m) {
    // The two integrals have separate names instead of being overloads, so pybind11 never has to
    // choose between a scalar spacing and an array of sample points. On an even grid they agree: y
    // = 1, 2, 3 with dx = 0.5 gives 0.75 + 1.25 = 2, as does F with x = 0, 0.5, 1.
    m.def("F_dx", bind<&math::trapezoid::detail::F_dx>,
          "Trapezoidal integration.\n\n:param y_X: Input array.\n:param dx: Spacing between sample points.\n"
          ":return: Definite integral.\n",
          py::arg("y_X"), py::arg("dx"));
    m.def("F", bind<&math::trapezoid::detail::F>,
          "Trapezoidal integration.\n\n:param y_X: Input array.\n:param x_X: Sample points corresponding to y "
          "values.\n:return: Definite integral.\n",
          py::arg("y_X"), py::arg("x_X"));
}

void register_voigt_function_tasitsiomi(py::module_& m) {
    // Has the same Python name and the same leading arguments as the integrated H_X, which is
    // possible because each sits in its own submodule. A caller can switch between them as long as
    // Y is not passed, since the approximation has no such parameter. It also takes no
    // interruption policy.
    m.def("H_X", bind<&math::voigt_function_tasitsiomi::detail::H_X>,
          "Voigt function Tasitsiomi approximation.\n\n:param u_X: u points.\n"
          ":param a: Normalized scaled parameter.\n:return: Distribution.\n",
          py::arg("u_X"), py::arg("a"));
}

void register_voigt_profile(py::module_& m) {
    // Works on Voigt function values that are already computed, so an H_X call comes first and its
    // result goes in as H_E.
    m.def("V_E", bind<&math::voigt_profile::detail::V_E>,
          "Voigt profile.\n\n:param H_E: Voigt function.\n:param sigma: Standard deviation.\n"
          ":return: Distribution.\n",
          py::arg("H_E"), py::arg("sigma"));
}

}  // namespace quorel::bindings
