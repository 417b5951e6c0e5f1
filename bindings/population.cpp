// Registration of the population area.
//
// The balance step (n_t_plus_Delta_t_ZK and the point form) reads the rate
// matrices in place (MatrixViews, adapter.hpp) and takes its LU and inverse
// from the object compiled for AVX2 and FMA (bindings/isa) where the build
// has it and the CPU runs it, chosen once when the module is loaded. The
// environment variable QUOREL_BALANCE_PATH (or QUOREL_KERNEL_PATH, for every
// kernel, paths.hpp) set to "baseline" at that moment keeps the baseline
// build's LU and inverse, the one every other function uses (and the one
// whose bits the tests pin).
#include <cstddef>

#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include <quorel/population/balance_equation.hpp>
#include <quorel/population/boltzmann_distribution.hpp>
#include <quorel/population/saha_ionization_equation.hpp>

#include "adapter.hpp"
#include "interrupt.hpp"
#include "paths.hpp"
#include "registration.hpp"

#if defined(QUOREL_HAVE_AVX2_STEP)
namespace quorel::bindings::avx2 {
// Must stay identical to the definition in isa/balance_avx2.cpp, in signature and namespace, or
// the link fails. P receives the inverse of the column-major K x K matrix A. Neither pointer needs
// any special alignment, since the function copies A into its own aligned matrix and copies the
// result out at the end. It throws std::bad_alloc when that room cannot be allocated.
void step_inverse(double* P, double* A, std::ptrdiff_t K);
}  // namespace quorel::bindings::avx2
#endif

namespace quorel::bindings {

namespace {

namespace be = quorel::population::balance_equation;

// Picks the function that the balance step calls for its inverse. A null result is not an error:
// it stands for the baseline build's own LU and inverse.
be::detail::step_inverse_function chosen_step_inverse() {
    // Tested before the CPU, so a forced baseline wins on every machine. The value has to match
    // exactly: QUOREL_KERNEL_PATH=avx2 is not "baseline", so it passes this test and the choice
    // goes on to the CPU.
    if (baseline_forced("QUOREL_BALANCE_PATH")) return nullptr;
#if defined(QUOREL_HAVE_AVX2_STEP)
    // Both features are required, because the object is compiled with both: a CPU with AVX2 but no
    // FMA falls through to null. The test is false on anything but x86, where the address is
    // therefore never handed out.
    if (cpu_has_avx2_and_fma()) return &avx2::step_inverse;
#endif
    // Reached when the build has no AVX2 object or the CPU cannot run it.
    return nullptr;
}

using MatrixViewList = std::vector<MatrixView>;

}  // namespace

// Does two things in order: installs the inverse for the balance step, then defines the Python
// functions. With this order no function of this submodule can be called from Python before the
// choice is in place.
void register_balance_equation(py::module_& m) {
    // The pointer is shared by the whole process, not held per call. The environment is read only
    // here, so changing the variables after the import has no effect. Null is stored too, which
    // makes the result independent of what the pointer held before.
    be::detail::step_inverse.store(chosen_step_inverse(), std::memory_order_release);
    m.attr("__doc__") = "NLTE electrons population calculation using balance equation.\n";
    // The py::arg names are the keywords Python callers use, so renaming one breaks them. pybind11
    // pairs the names with the C++ parameters by position: two swapped names of the same type
    // would still compile and silently mislabel the arguments.
    m.def("Q_KK", bind<&be::Q_KK>, py::arg("S_KK"),
          "Builds single transitions rates matrix Q from S.\n"
          "\n"
          ":param S_KK: Transitions rates matrix in s-1.\n"
          ":return: Single transitions rates matrix in s-1.\n");
    // Takes what Q_KK returns, which in turn takes what S_KK returns. Chained by hand, these
    // pieces stay on the baseline inverse, so their last bits can differ from those of
    // n_t_plus_Delta_t_ZK where the AVX2 build is installed.
    m.def("P_KK", bind<&be::P_KK>, py::arg("Q_KK"), py::arg("Delta_t"),
          "Calculates single transition operator using transition rates matrix.\n"
          "\n"
          ":param Q_KK: Transition rates matrix in s-1.\n"
          ":param Delta_t: Time difference in s.\n"
          ":return: Transition operator in s-1.\n");
    // The vector argument is what the function p_K below builds, and the operator is what P_KK
    // returns.
    m.def("p_t_plus_Delta_t_K", bind<&be::p_t_plus_Delta_t_K>, py::arg("p_K"), py::arg("P_KK"),
          "Calculates current electrons populations single vector using previous\n"
          "electrons populations single vector and single transition operator P.\n"
          "\n"
          ":param p_K: Previous electrons population in 1.\n"
          ":param P_KK: Transition operator in s-1.\n"
          ":return: Single electrons population vector in 1.\n");
    m.def("p_K", bind<&be::p_K>, py::arg("n_ZK"),
          "Builds single electrons population vector p_t from set of n_t vectors.\n"
          "\n"
          ":param n_ZK: Previous electrons population in 1.\n"
          ":return: Single electrons population vector in 1.\n");
    // The two bound-bound rates are one matrix per Z, the two others one vector per Z. The order
    // within each pair matters, upward rate first.
    m.def("S_KK", bind<&be::S_KK>, py::arg("R_ij_ZKK"), py::arg("R_ji_ZKK"), py::arg("R_ik_ZK"), py::arg("R_ki_ZK"),
          "Builds single transitions rates matrix S from set of R matrices.\n"
          "\n"
          ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
          ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
          ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
          ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
          ":return: Single transitions rates matrix in s-1.\n");
    // Binds the detail template with views as its matrix list, so the rate matrices are not copied
    // into Eigen matrices first. No interruption policy is passed: a Ctrl-C during this single
    // step is handled only once it has returned.
    m.def("n_t_plus_Delta_t_ZK", bind<&be::detail::n_t_plus_Delta_t_ZK<MatrixViewList>>, py::arg("n_ZK"), py::arg("R_ij_ZKK"),
          py::arg("R_ji_ZKK"), py::arg("R_ik_ZK"), py::arg("R_ki_ZK"), py::arg("Delta_t"),
          "Calculates NLTE electrons population using balance equation.\n"
          "\n"
          ":param n_ZK: Previous electrons population in 1.\n"
          ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
          ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
          ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
          ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
          ":param Delta_t: Time difference in s.\n"
          ":return: Electrons population in 1.\n");
    // The nesting follows the name: the outer vector runs over the points X, and each entry is one
    // point's list over Z. PythonInterrupt::poll calls into CPython, so it may run only on a
    // thread that holds the GIL. When it throws, the call returns nothing, and points already
    // computed are lost.
    m.def("n_t_plus_Delta_t_XZK", bind<&be::detail::n_t_plus_Delta_t_XZK<PythonInterrupt, std::vector<MatrixViewList>>>, py::arg("x_X"),
          py::arg("n_t_XZK"), py::arg("R_ij_XZKK"), py::arg("R_ji_XZKK"), py::arg("R_ik_XZK"), py::arg("R_ki_XZK"),
          py::arg("Delta_t"),
          "Calculates NLTE electrons population using balance equation across all\n"
          "spatial points.\n"
          "\n"
          ":param x_X: Any vector with shape corresponding to spatial points.\n"
          ":param n_t_XZK: Previous electrons population.\n"
          ":param R_ij_XZKK: Excitation transitions rates.\n"
          ":param R_ji_XZKK: De-excitation transitions rates.\n"
          ":param R_ik_XZK: Ionization transitions rates.\n"
          ":param R_ki_XZK: Recombination transitions rates.\n"
          ":param Delta_t: Time difference in s.\n"
          ":return: Electrons population in 1.\n");
}

// Reuses the names n_ZK and n_XZK that the Saha topic also defines. They do not clash, since each
// topic is registered in a submodule of its own.
void register_boltzmann_distribution(py::module_& m) {
    namespace bd = quorel::population::boltzmann_distribution;
    m.attr("__doc__") = "LTE electrons population calculation.";
    m.def("n_K", bind<&bd::n_K>, py::arg("T"), py::arg("g_K"), py::arg("E_K"),
          "Calculates LTE electrons population using Boltzmann distribution.\n"
          "\n"
          ":param T: Temperature in K.\n"
          ":param g_K: Statistical weights in 1.\n"
          ":param E_K: Energies in eV.\n"
          ":return: Electrons population in 1.\n");
    m.def("n_ZK", bind<&bd::n_ZK>, py::arg("T"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Calculates LTE electrons population using Boltzmann distribution.\n"
          "\n"
          ":param T: Temperature at coordinate x in K.\n"
          ":param g: Statistical weights in 1.\n"
          ":param E: Energies in eV.\n"
          ":return: Electrons population at point x in 1.\n");
    // Only the temperature varies from point to point; the weights and energies are given once and
    // serve every point. The loop over points is the long one, hence the interruption policy here
    // and not in n_K or n_ZK.
    m.def("n_XZK", bind<&bd::detail::n_XZK<PythonInterrupt>>, py::arg("T_X"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Calculates LTE electrons population using Boltzmann distribution.\n"
          "\n"
          ":param T_X: Temperatures in K.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Electrons population in 1.\n");
}

void register_saha_ionization_equation(py::module_& m) {
    namespace si = quorel::population::saha_ionization_equation;
    m.attr("__doc__") = "LTE elements population calculation.\n";
    m.def("Sigma_Z", bind<&si::Sigma_Z>, py::arg("T"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Saha equation helper function.\n"
          "\n"
          ":param T: Temperature in K.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Helper quantities in 1.\n");
    // Takes no electron density, which is why the result carries cm3: multiplied by N_e in cm-3 it
    // becomes a plain ratio. For example, 2e-13 cm3 at 1e13 cm-3 gives N_z / N_{z + 1} = 2.
    m.def("Phi_Z", bind<&si::Phi_Z>, py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Elements population relations N_z / N_{z + 1}.\n"
          "\n"
          ":param T: Temperature in K.\n"
          ":param I_Z: Ionization energies in eV.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Relative elements populations in cm3.\n");
    // From here on the functions also take N_e, and their results are dimensionless.
    m.def("Pi_Z", bind<&si::Pi_Z>, py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Saha equation helper function.\n"
          "\n"
          ":param T: Temperature in K.\n"
          ":param N_e: Electron number density in cm-3.\n"
          ":param I_Z: Ionization energies in eV.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Helper quantities in 1.\n");
    m.def("Sigma_Pi", bind<&si::Sigma_Pi>, py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"),
          py::arg("E_ZK"),
          "Saha equation helper function.\n"
          "\n"
          ":param T: Temperature in K.\n"
          ":param N_e: Electron number density in cm-3.\n"
          ":param I_Z: Ionization energies in eV.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Helper quantity in 1.\n");
    m.def("N_Z", bind<&si::N_Z>, py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Calculates LTE elements population using Saha equation.\n"
          "\n"
          ":param T: Temperature in K.\n"
          ":param N_e: Electron number density in cm-3.\n"
          ":param I_Z: Ionization energies in eV.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Elements populations in 1.\n");
    // The populations come first and T second, whereas the Boltzmann n_ZK starts with T, so
    // positional calls cannot be carried over from one to the other. The first keyword has the
    // same name as the function itself, which Python allows.
    m.def("n_ZK", bind<&si::n_ZK>, py::arg("n_ZK"), py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"),
          py::arg("E_ZK"),
          "Calculates LTE electrons population using Saha equation.\n"
          "\n"
          ":param n_ZK: Per element electrons populations in 1.\n"
          ":param T: Temperature in K.\n"
          ":param N_e: Electron number density in cm-3.\n"
          ":param I_Z: Ionization energies in eV.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Electrons populations in 1.\n");
    // Populations, temperature and electron density are given per point, while I_Z, g_ZK and E_ZK
    // are shared by all points. As in the other functions over X, an exception raised by a signal
    // handler abandons the whole result.
    m.def("n_XZK", bind<&si::detail::n_XZK<PythonInterrupt>>, py::arg("n_XZK"), py::arg("T_X"), py::arg("N_e_X"),
          py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          "Calculates LTE electrons population using Saha equation.\n"
          "\n"
          ":param n_XZK: Per element electrons populations in 1.\n"
          ":param T_X: Temperature in K.\n"
          ":param N_e_X: Electron number density in cm-3.\n"
          ":param I_Z: Ionization energies in eV.\n"
          ":param g_ZK: Statistical weights in 1.\n"
          ":param E_ZK: Energies in eV.\n"
          ":return: Electrons populations in 1.\n");
}

}  // namespace quorel::bindings
