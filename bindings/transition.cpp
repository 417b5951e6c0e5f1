// Registration of the transition area.
#include <initializer_list>
#include <string>
#include <vector>

#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include "quorel/transition/collisional_deexcitation.hpp"
#include "quorel/transition/collisional_excitation.hpp"
#include "quorel/transition/collisional_ionization.hpp"
#include "quorel/transition/photoexcitation_lorentz.hpp"
#include "quorel/transition/photoionization.hpp"
#include "quorel/transition/radiative_recombination.hpp"
#include "quorel/transition/spontaneous_emission.hpp"
#include "quorel/transition/three_body_recombination.hpp"
#include "quorel/types.hpp"
#include "adapter.hpp"
#include "interrupt.hpp"
#include "numpy_arrays.hpp"
#include "rate_matrices.hpp"
#include "registration.hpp"

namespace quorel::bindings {

// The rates of photoionization.R_XZK, handed to Python as a list per point
// of one array per stage, each array NumPy's own, filled in place with the
// stage's integrals times the point's attenuation (a thousand points make
// two thousand arrays: no C++ vector is made, moved and wrapped for each).
struct PhotoionizationRates {
    // Indexed as I[z][k]. The stages may differ in length, and nothing here depends on the point,
    // so one set serves the whole result.
    std::vector<Eigen::VectorXd> I;  // the integrals of every stage
    // Its length alone fixes the number of points in the Python list, so it must hold a finished
    // value for each point before the conversion starts.
    Eigen::VectorXd attenuation;     // exp(-tau) of every point
};

}  // namespace quorel::bindings

namespace pybind11::detail {

// This has cast but no load, so PhotoionizationRates can be returned to Python but not taken as an
// argument. The specialisation has to stand before the binding of photoionization_XZK further
// down, which would otherwise instantiate pybind11's generic caster for the struct.
template <>
struct type_caster<quorel::bindings::PhotoionizationRates> {
    // The signature pybind11 prints in docstrings and TypeErrors takes this name, so users see a
    // nested list of arrays and not the name of an internal struct.
    static constexpr auto name = make_caster<std::vector<std::vector<Eigen::VectorXd>>>::name;

    // Policy and parent are ignored because each array is made here with storage of its own, so
    // there is no C++ object whose lifetime would have to be tied to the result.
    static handle cast(const quorel::bindings::PhotoionizationRates& R, return_value_policy /*policy*/,
                       handle /*parent*/) {
        // The list is made at its final length with empty slots that the loop fills in order. If
        // an exception leaves the loop early, the destructor of the list releases what was stored
        // so far and passes over the empty slots.
        list points(static_cast<std::size_t>(R.attenuation.size()));
        // Declared outside both loops so that one running count covers the whole conversion.
        // Started afresh per stage, the count of many short stages would never add up.
        std::int64_t work = 0;
        for (Eigen::Index x = 0; x < R.attenuation.size(); ++x) {
            const double attenuation = R.attenuation[x];
            list stages(R.I.size());
            for (std::size_t z = 0; z < R.I.size(); ++z) {
                const Eigen::VectorXd& I_z = R.I[z];
                // Counted before the stage's array is made, so an interrupt raised here leaves no
                // half-filled array behind. The lists built so far are released as the exception
                // passes through.
                quorel::detail::count_work<quorel::bindings::PythonInterrupt>(work, I_z.size());
                const Py_intptr_t n = I_z.size();
                // The function returns a raw object pointer whose reference is taken over here.
                // Borrowing it instead would add a second reference, and the array would never be
                // freed. The shape is passed by address, which suffices because the array has one
                // dimension.
                auto a = reinterpret_steal<object>(quorel::bindings::new_float64_array(1, &n, false));
                // A null pointer means that the array could not be made and a Python error is set.
                // The exception picks up that error, so the caller sees the original one, such as
                // MemoryError.
                if (!a) throw error_already_set();
                double* out = quorel::bindings::float64_data(a.ptr());
                // Integrals {2.0, 4.0} at a point with attenuation 0.5 give {1.0, 2.0}. The bound
                // n is also the length the array was made with, so the raw pointer stays inside
                // it. A stage without terms gives an empty array.
                for (Eigen::Index k = 0; k < n; ++k) out[k] = I_z[k] * attenuation;
                stages[z] = std::move(a);
            }
            points[static_cast<std::size_t>(x)] = std::move(stages);
        }
        // Gives up ownership without dropping the reference, since pybind11 expects a caster to
        // return a new reference. Returning the bare handle would let the list be destroyed at the
        // end of this function.
        return points.release();
    }
};

}  // namespace pybind11::detail

namespace quorel::bindings {

namespace {

// Ends in an empty line, so that the parameter entries pasted after it form a paragraph of their
// own.
constexpr const char* deexcitation_summary =
    "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
    "distribution).\n"
    "\n";

// The continuation of an entry, without a ":param" line of its own, because the parameter is
// called f_vs_T, f_vs_T_KK or f_vs_T_ZKK depending on the form. It has to follow directly after
// the line that names it.
constexpr const char* collision_strengths =
    "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
    "Effective collision strength in 1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies!\n";

// Starts in the middle of one entry and ends with a complete one: the first four sentences finish
// the cross-section parameter named just before, then f_vs_v follows in full. Pasted anywhere
// else, the axis description would attach to the wrong parameter.
constexpr const char* ionization_tables =
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
    "section in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param f_vs_v: Velocities distribution.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
    "distribution in km-1 s.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n";

// A complete entry including its ":param" line, which works because the parameter has the same
// name wherever this is pasted. R_KK of photoexcitation_lorentz spells out its own text with other
// line breaks, so a change of wording here has to be made there as well.
constexpr const char* spectrum =
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n";

// Like collision_strengths, this continues the entry of the cross sections, whose parameter name
// changes with the form.
constexpr const char* cross_sections =
    "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
    "in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies of the source element.\n";

constexpr const char* sorted_terms_ZK =
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n";

// The term counts of the ions of g_ZK.
std::vector<Eigen::Index> term_counts(const std::vector<Eigen::VectorXd>& g_ZK) {
    // The order of the ions is kept, as RateMatrices finds its sizes by ion index. Vectors of 3
    // and 5 weights give {3, 5}, hence matrices of 72 and 200 bytes per point.
    std::vector<Eigen::Index> K;
    K.reserve(g_ZK.size());
    for (const Eigen::VectorXd& g : g_ZK) K.push_back(g.size());
    return K;
}

// The _XZKK forms with their matrices in RateMatrices (rate_matrices.hpp);
// de-excitation reads the upward matrices in place.
RateMatrices excitation_XZKK(const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                             const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
                             const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    namespace t = quorel::transition::collisional_excitation::detail;
    // Checked before any storage is laid out, since the sizes below are taken from T_X and g_ZK
    // alone and the matrices are then written through plain pointers that know no bounds.
    t::check_XZKK(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK);
    // The sizes decide where a matrix lives. An ion of 90 terms needs 64,800 bytes and gets an
    // allocation of its own; 91 terms need 66,248 and count as large. One of 158 terms takes 49
    // pages per point, so a call with that ion alone uses the shared mapping from 11 points on.
    RateMatrices R(static_cast<std::size_t>(T_X.size()), term_counts(g_ZK));
    // R hands out the address of each matrix on request and allocates small ones at the first
    // request. Memory from malloc has no defined content, so the fill must write all entries,
    // zeros included. If an interrupt ends it early, the destructor of R gives the storage back.
    t::rates_XZKK_into<PythonInterrupt>(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK, R);
    // RateMatrices cannot be copied. It is moved or built in place, and the moved-from object lets
    // go of the mapping, so the storage has one owner until the caster calls hand().
    return R;
}

// photoionization.R_XZK: the integrals formed once, the attenuations in
// the conversion (PhotoionizationRates above), the same values as the
// library's R_XZK.
PhotoionizationRates photoionization_XZK(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<BivariateTableView>>& sigma_vs_nu_ZK,
                                         const BivariateTable& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
    // Only the length of x_X is used; its values are never read.
    const Eigen::Index X = x_X.size();
    // A longer tau_X is accepted and its surplus ignored: with 3 entries in x_X and 5 in tau_X,
    // the loop below reads the first 3. A shorter one would be read past its end, so it is refused
    // here, before the costly integrals are formed.
    quorel::detail::require(tau_X.size() >= X, "R_XZK", "tau_X", "have at least as many entries as x_X");
    // Optical depth enters as a factor per point, so it can stay out of the integration: a
    // thousand points cost one set of integrals and a thousand exponentials. The braces fill the
    // fields in the order they are declared, and the vector of attenuations starts out
    // uninitialised.
    PhotoionizationRates R{quorel::transition::photoionization::detail::integrals_ZK(sigma_vs_nu_ZK, F_lambda_vs_lambda),
                           Eigen::VectorXd(X)};
    // An optical depth of 0 gives 1 and leaves the integrals unchanged; a depth of 1 gives about
    // 0.368. The loop covers all X entries, which the conversion relies on.
    for (Eigen::Index x = 0; x < X; ++x) R.attenuation[x] = quorel::detail::vector_math::exp(-tau_X[x]);
    return R;
}

// The downward rates go to new storage, so the caller's upward matrices are left as they are and
// can be used again.
RateMatrices deexcitation_XZKK(const Eigen::VectorXd& T_X, const std::vector<std::vector<MatrixView>>& R_XZKK,
                               const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    namespace t = quorel::transition::collisional_deexcitation::detail;
    t::check_XZKK(T_X, R_XZKK, g_ZK, E_ZK);
    // The layout follows T_X and g_ZK, not the matrices passed in, so the check above has to come
    // first.
    RateMatrices R(static_cast<std::size_t>(T_X.size()), term_counts(g_ZK));
    t::rates_XZKK_into<PythonInterrupt>(T_X, R_XZKK, g_ZK, E_ZK, R);
    return R;
}

// Joins the parts in order with nothing between them, so each part brings its own line breaks. The
// string is a temporary in the calls below: its c_str() stays valid until the m.def call ends,
// which is enough because pybind11 keeps a copy of the docstring. A null part is not allowed.
std::string text(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) s += p;
    return s;
}

}  // namespace

// In this and the following functions, the py::arg names become the keywords Python callers use
// and are matched to the C++ parameters by position. Two names swapped would still compile, but
// keyword calls would then pass the values to the wrong parameters.
void register_collisional_deexcitation(py::module_& m) {
    namespace t = quorel::transition::collisional_deexcitation;
    m.attr("__doc__") = py::str(
        "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
        "distribution).\n");
    m.def("R_x_z_ji", bind<&t::R_x_z_ji>, py::arg("T"), py::arg("R_ij"), py::arg("g_i"), py::arg("g_j"),
          py::arg("E_ij"),
          text({deexcitation_summary,
                ":param T: Temperature in K.\n"
                ":param R_ij: Collisional excitation rate in s-1.\n"
                ":param g_i: Statistical weight of term i in 1.\n"
                ":param g_j: Statistical weight of term j in 1.\n"
                ":param E_ij: Energy differenece between terms i and j in eV.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    // The keyword R_KK is the excitation matrix that goes in, although the function of the same
    // name returns the de-excitation rates. R_ZKK and R_XZKK follow the same pattern.
    m.def("R_KK", bind<&t::R_KK>, py::arg("T"), py::arg("R_KK"), py::arg("g_K"), py::arg("E_K"),
          text({deexcitation_summary,
                ":param T: Temperature in K.\n"
                ":param R_KK: Collisional excitation rate in s-1.\n"
                ":param g_K: Statistical weights in 1.\n"
                "Must be sorted in ascending order over energies!\n"
                ":param E_K: Energies in eV.\n"
                "Must be sorted in ascending order!\n"
                ":return: Transitions rates in s-1.\n"})
              .c_str());
    m.def("R_ZKK", bind<&t::R_ZKK>, py::arg("T"), py::arg("R_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"),
          text({deexcitation_summary,
                ":param T: Temperature in K.\n"
                ":param R_ZKK: Collisional excitation rates in s-1.\n",
                sorted_terms_ZK,
                ":return: Transitions rates in s-1.\n"})
              .c_str());
    // Bound to the wrapper above and not to a library function as the three forms before it, so
    // that the result is a RateMatrices and goes through its caster.
    m.def("R_XZKK", bind<&deexcitation_XZKK>, py::arg("T_X"), py::arg("R_XZKK"), py::arg("g_ZK"),
          py::arg("E_ZK"),
          text({deexcitation_summary,
                ":param T_X: Temperatures in K.\n"
                ":param R_XZKK: Collisional excitation rates in s-1.\n",
                sorted_terms_ZK,
                ":return: Transitions rates in s-1.\n"})
              .c_str());
}

void register_collisional_excitation(py::module_& m) {
    namespace t = quorel::transition::collisional_excitation;
    m.attr("__doc__") = py::str("Collisional excitation transitions rates using Zevuroreze formula.\n");
    // Adjacent literals merge into one part, and commas separate the parts given to text(). A
    // shared constant such as collision_strengths therefore needs a comma on both sides.
    m.def("R_ij", bind<&t::R_ij>, py::arg("T"), py::arg("N_e"), py::arg("g_i"), py::arg("E_ij"), py::arg("f_vs_T"),
          text({"Collisional excitation transitions rate using Zevuroreze formula.\n"
                "\n"
                ":param T: Temperature in K.\n"
                ":param N_e: Electron number density in cm-3.\n"
                ":param g_i: Statistical weight of term i in 1.\n"
                ":param E_ij: Energy differenece between terms i and j in eV.\n"
                ":param f_vs_T: Effective collision strengths.\n",
                collision_strengths, ":return: Transitions rate in s-1.\n"})
              .c_str());
    m.def("R_KK", bind<&t::R_KK>, py::arg("T"), py::arg("N_e"), py::arg("g_K"), py::arg("E_K"), py::arg("f_vs_T_KK"),
          text({"Collisional excitation transitions rates using Zevuroreze formula.\n"
                "\n"
                ":param T: Temperature in K.\n"
                ":param N_e: Electron number density in cm-3.\n"
                ":param g_K: Statistical weights in 1.\n"
                "Axis 0: Term.\n"
                "Must be sorted in ascending order over energies!\n"
                ":param E_K: Energies in eV.\n"
                "Axis 0: Term.\n"
                "Must be sorted in ascending order!\n"
                ":param f_vs_T_KK: Effective collision strengths.\n",
                collision_strengths, ":return: Transitions rates in s-1.\n"})
              .c_str());
    m.def("R_ZKK", bind<&t::R_ZKK>, py::arg("T"), py::arg("N_e"), py::arg("g_ZK"), py::arg("E_ZK"),
          py::arg("f_vs_T_ZKK"),
          text({"Collisional excitation transitions rates using Zevuroreze formula.\n"
                "\n"
                ":param T: Temperature in K.\n"
                ":param N_e: Electron number density in cm-3.\n",
                sorted_terms_ZK,
                ":param f_vs_T_ZKK: Effective collision strengths.\n",
                collision_strengths, ":return: Transitions rates in s-1.\n"})
              .c_str());
    // Goes through the wrapper above for the sake of RateMatrices, while the smaller forms come
    // straight from the library.
    m.def("R_XZKK", bind<&excitation_XZKK>, py::arg("T_X"), py::arg("N_e_X"), py::arg("g_ZK"),
          py::arg("E_ZK"), py::arg("f_vs_T_ZKK"),
          text({"Collisional excitation transitions rates using Zevuroreze formula.\n"
                "\n"
                ":param T_X: Temperature in K.\n"
                ":param N_e_X: Electron number densities in cm-3.\n",
                sorted_terms_ZK,
                ":param f_vs_T_ZKK: Effective collision strengths.\n",
                collision_strengths, ":return: Transitions rates in s-1.\n"})
              .c_str());
}

void register_collisional_ionization(py::module_& m) {
    namespace t = quorel::transition::collisional_ionization;
    m.attr("__doc__") = py::str("Collisional ionization transition.\n");
    m.def("R_ik", bind<&t::R_ik>, py::arg("sigma_vs_v"), py::arg("f_vs_v"), py::arg("v_ij"), py::arg("N_e"),
          text({"Collisional ionization transition rate.\n"
                "\n"
                ":param sigma_vs_v: Collisional ionization cross section.\n",
                ionization_tables,
                ":param v_ij: Velocity corresponding to line center in km s-1.\n"
                ":param N_e: Electrons number density in cm-3.\n"
                ":return: Transition rates in s-1.\n"})
              .c_str());
    m.def("R_K", bind<&t::R_K>, py::arg("sigma_vs_v_K"), py::arg("f_vs_v"), py::arg("v_K"), py::arg("N_e"),
          text({"Collisional ionization transition rates.\n"
                "\n"
                ":param sigma_vs_v_K: Collisional ionization cross section.\n",
                ionization_tables,
                ":param v_K: Velocities corresponding to line centers in km s-1.\n"
                ":param N_e: Electrons number density in cm-3.\n"
                ":return: Transition rates in s-1.\n"})
              .c_str());
    m.def("R_ZK", bind<&t::R_ZK>, py::arg("sigma_vs_v_ZK"), py::arg("f_vs_v"), py::arg("v_ZK"), py::arg("N_e"),
          text({"Collisional ionization transition rate.\n"
                "\n"
                ":param sigma_vs_v_ZK: Collisional ionization cross section.\n",
                ionization_tables,
                ":param v_ZK: Velocities corresponding to line centers in km s-1.\n"
                ":param N_e: Electrons number density in cm-3.\n"
                ":return: Transition rates in s-1.\n"})
              .c_str());
    // The detail template is bound here because it takes the interrupt type as a template
    // argument; PythonInterrupt is the one used throughout these bindings. The number densities
    // N_e_X are given per point, while the velocities distribution is shared by all points.
    m.def("R_XZK", bind<&t::detail::R_XZK<PythonInterrupt>>, py::arg("sigma_vs_v_ZK"), py::arg("f_vs_v"),
          py::arg("v_ZK"), py::arg("N_e_X"),
          text({"Collisional ionization transition rate.\n"
                "\n"
                ":param sigma_vs_v_ZK: Collisional ionization cross section.\n",
                ionization_tables,
                ":param v_ZK: Velocities corresponding to line centers in km s-1.\n"
                ":param N_e_X: Electrons number densities in cm-3.\n"
                ":return: Transition rates in s-1.\n"})
              .c_str());
}

void register_photoexcitation_lorentz(py::module_& m) {
    namespace t = quorel::transition::photoexcitation_lorentz;
    m.attr("__doc__") = py::str(
        "Photoexcitation transitions rates using Lorentz line\n"
        "shape.\n");
    m.def("R_ij", bind<&t::R_ij>, py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"), py::arg("A_ji"),
          py::arg("F_lambda_vs_lambda"), py::arg("tau"),
          text({"Photoexcitation transition rate using Lorentz line shape.\n"
                "\n"
                ":param g_i: Statistical weight term i in 1.\n"
                ":param g_j: Statistical weight of term j in 1.\n"
                ":param E_ij: Energies differenece between terms i and j in eV.\n"
                ":param A_ji: Spontaneous emission rate for j->i transition in s-1.\n",
                spectrum,
                ":param tau: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    // The spectrum entry is written out here in place of the shared constant, as its lines break
    // differently.
    m.def("R_KK", bind<&t::R_KK>, py::arg("g_K"), py::arg("E_K"), py::arg("A_KK"), py::arg("F_lambda_vs_lambda"),
          py::arg("tau"),
          text({"Photoexcitation transition rates using Lorentz line shape.\n"
                "\n"
                ":param g_K: Statistical weights in 1.\n"
                "Must be sorted in ascending order over energies!\n"
                ":param E_K: Energies in eV.\n"
                "Must be sorted in ascending order!\n"
                ":param A_KK: Spontaneous emission rates in s-1.\n"
                "Must be sorted in ascending order over energies for both axes.\n"
                ":param F_lambda_vs_lambda: Spectrum.\n"
                "Axis 0: Bivariate data (row).\n"
                "Row 0: Wavelength in nm. Row 1: Spectral irradiance in W m-2 nm-1.\n"
                "Axis 1: Bivariate pair index (column).\n"
                ":param tau: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    m.def("R_ZKK", bind<&t::R_ZKK>, py::arg("g_ZK"), py::arg("E_ZK"), py::arg("A_ZKK"), py::arg("F_lambda_vs_lambda"),
          py::arg("tau"),
          text({"Photoexcitation transition rates using Lorentz line shape.\n"
                "\n",
                sorted_terms_ZK,
                ":param A_ZKK: Spontaneous emission rates in s-1.\n"
                "Must be sorted in ascending order over energies for both axes for each\n"
                "element.\n",
                spectrum,
                ":param tau: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    // The keyword x_X comes first here and has no counterpart in the forms for a single point.
    m.def("R_XZKK", bind<&t::detail::R_XZKK<PythonInterrupt>>, py::arg("x_X"), py::arg("g_ZK"), py::arg("E_ZK"),
          py::arg("A_ZKK"), py::arg("F_lambda_vs_lambda"), py::arg("tau_X"),
          text({"Photoexcitation transition rates using Lorentz line shape.\n"
                "\n"
                ":param x_X: Any vector with shape corresponding to spatial points.\n",
                sorted_terms_ZK,
                ":param A_ZKK: Spontaneous emission rates in s-1.\n"
                "Must be sorted in ascending order over energies for both axes for each\n"
                "element.\n",
                spectrum,
                ":param tau_X: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
}

void register_photoionization(py::module_& m) {
    namespace t = quorel::transition::photoionization;
    m.attr("__doc__") = py::str("Photoionization transition.\n");
    m.def("R_ik", bind<&t::R_ik>, py::arg("sigma_vs_nu"), py::arg("F_lambda_vs_lambda"), py::arg("tau"),
          text({"Photoionization transition rate.\n"
                "\n"
                ":param sigma_vs_nu: Photoionization cross section.\n",
                cross_sections, spectrum,
                ":param tau: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    // The template argument has to be written out, because taking the address of a function
    // template as a template argument leaves nothing to deduce it from. The cross sections then
    // arrive as the same view type that photoionization_XZK takes.
    m.def("R_K", bind<&t::detail::R_K<BivariateTableView>>, py::arg("sigma_vs_nu_K"), py::arg("F_lambda_vs_lambda"),
          py::arg("tau"),
          text({"Photoionization transition rates.\n"
                "\n"
                ":param sigma_vs_nu_K: Photoionization cross sections.\n",
                cross_sections, spectrum,
                ":param tau: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    m.def("R_ZK", bind<&t::detail::R_ZK<BivariateTableView>>, py::arg("sigma_vs_nu_ZK"), py::arg("F_lambda_vs_lambda"),
          py::arg("tau"),
          text({"Photoionization transition rates.\n"
                "\n"
                ":param sigma_vs_nu_ZK: Photoionization cross sections.\n",
                cross_sections, spectrum,
                ":param tau: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
    // The wrapper returns integrals and attenuations still apart; the products are formed in the
    // caster of PhotoionizationRates while the NumPy arrays are filled.
    m.def("R_XZK", bind<&photoionization_XZK>, py::arg("x_X"),
          py::arg("sigma_vs_nu_ZK"), py::arg("F_lambda_vs_lambda"), py::arg("tau_X"),
          text({"Photoionization transition rates.\n"
                "\n"
                ":param x_X: Any vector with shape corresponding to spatial points.\n"
                ":param sigma_vs_nu_ZK: Photoionization cross sections in cm2.\n",
                cross_sections, spectrum,
                ":param tau_X: Optical depth in 1.\n"
                ":return: Transition rate in s-1.\n"})
              .c_str());
}

namespace {

// The recombination docstrings differ only in the name of the process.
std::string recombination_doc(const char* process, const char* rates, const char* temperature) {
    // The arguments differ in form: rates is a bare parameter name, while temperature is a whole
    // entry with its colon and closing line break. "Radiative", "R_ZK" and "T: Temperature in
    // K.\n" give the title line, an empty line, ":param R_ZK: Photoionization rates in s-1." and
    // ":param T: Temperature in K.". Without that line break, the I_Z entry would run on in the
    // same line.
    return text({process, " recombination transition rates calculation using LTE.\n\n:param ", rates,
                 ": Photoionization rates in s-1.\n:param ", temperature,
                 ":param I_Z: Ionization energies in eV.\n"
                 ":param g_ZK: Statistical weights in 1.\n"
                 ":param E_ZK: Energies in eV.\n"
                 ":return: Transition rates in s-1.\n"});
}

}  // namespace

void register_radiative_recombination(py::module_& m) {
    namespace t = quorel::transition::radiative_recombination;
    m.attr("__doc__") = py::str("Radiative recombination transition.\n");
    // R_ZK is also the keyword of the photoionization rates that go in, so function and first
    // argument share a name.
    m.def("R_ZK", bind<&t::R_ZK>, py::arg("R_ZK"), py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          recombination_doc("Radiative", "R_ZK", "T: Temperature in K.\n").c_str());
    m.def("R_XZK", bind<&t::detail::R_XZK<PythonInterrupt>>, py::arg("R_XZK"), py::arg("T_X"), py::arg("I_Z"),
          py::arg("g_ZK"), py::arg("E_ZK"),
          recombination_doc("Radiative", "R_XZK", "T_X: Temperatures in K.\n").c_str());
}

void register_spontaneous_emission(py::module_& m) {
    namespace t = quorel::transition::spontaneous_emission;
    // Carries an extra line break to set off the parameters in the function docstrings. The module
    // docstring has no parameters, hence the separate literal with a single one below.
    constexpr const char* summary = "Spontaneous emission transitions rates using oscillator strengths.\n\n";
    m.attr("__doc__") = py::str("Spontaneous emission transitions rates using oscillator strengths.\n");
    m.def("R_ji", bind<&t::R_ji>, py::arg("f_ij"), py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"),
          text({summary,
                ":param f_ij: Oscillator strengths in 1.\n"
                ":param g_i: Statistical weight of term i in 1.\n"
                ":param g_j: Statistical weight of term j in 1.\n"
                ":param E_ij: Energy differenece between terms i and j in eV.\n"
                ":return: Transitions rate in s-1.\n"})
              .c_str());
    m.def("R_KK", bind<&t::R_KK>, py::arg("f_KK"), py::arg("g_K"), py::arg("E_K"),
          text({summary,
                ":param f_KK: Oscillator strengths in 1.\n"
                "Must be sorted in ascending order over energies!\n"
                ":param g_K: Statistical weights in 1.\n"
                "Must be sorted in ascending order over energies!\n"
                ":param E_K: Energies in eV.\n"
                "Must be sorted in ascending order!\n"
                ":return: Transitions rates in s-1.\n"})
              .c_str());
    m.def("R_ZKK", bind<&t::R_ZKK>, py::arg("f_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"),
          text({summary,
                ":param f_ZKK: Oscillator strengths in 1.\n"
                "Must be sorted in ascending order over energies per element!\n",
                sorted_terms_ZK,
                ":return: Transitions rates in s-1.\n"})
              .c_str());
    // Takes no temperature or density: the inputs besides x_X are the same per-ion lists as for
    // R_ZKK.
    m.def("R_XZKK", bind<&t::R_XZKK>, py::arg("x_X"), py::arg("f_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"),
          text({summary,
                ":param x_X: Any vector with shape corresponding to spatial points.\n"
                ":param f_ZKK: Oscillator strengths in 1.\n"
                "Must be sorted in ascending order over energies per element!\n",
                sorted_terms_ZK,
                ":return: Transitions rates in s-1.\n"})
              .c_str());
}

void register_three_body_recombination(py::module_& m) {
    namespace t = quorel::transition::three_body_recombination;
    m.attr("__doc__") = py::str("Three-body recombination transition.\n");
    m.def("R_ZK", bind<&t::R_ZK>, py::arg("R_ZK"), py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          recombination_doc("Three-body", "R_ZK", "T: Temperature in K.\n").c_str());
    // Bound to the function of radiative_recombination, not to one in t, so both submodules run
    // the same code for many points and differ in the docstring. A change to that function changes
    // the three-body results too, whereas R_ZK above has a function of its own.
    m.def("R_XZK", bind<&quorel::transition::radiative_recombination::detail::R_XZK<PythonInterrupt>>, py::arg("R_XZK"),
          py::arg("T_X"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"),
          recombination_doc("Three-body", "R_XZK", "T_X: Temperatures in K.\n").c_str());
}

}  // namespace quorel::bindings

