// Cooling function: the cooling rate minus the heating rate on the same
// populations, rates and energies.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "quorel/interrupt.hpp"
#include "quorel/thermodynamics/kernel.hpp"

namespace quorel::thermodynamics::cooling_function {

namespace detail {

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                                const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return kernel::per_point_X<Interrupt>("Lambda_X", &kernel::Lambda, x_X, n_XK, R_XKK, E_K);
}

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> Lambda_ZX(const Eigen::VectorXd& x_X,
                                              const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                              const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                              const std::vector<Eigen::VectorXd>& E_ZK) {
    return kernel::per_point_ZX<Interrupt>("Lambda_ZX", &kernel::Lambda, x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace detail

/// Cooling function of one ion: cooling_rate::L minus heating_rate::H on the
/// same arguments (populations n_K, rates R_KK in s-1, energies E_K in eV).
/// Returns the net cooling, in erg s-1 cm-3 for populations in cm-3.
/// Throws std::invalid_argument as L does.
inline double Lambda(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    kernel::check_ion("Lambda", n_K, R_KK, E_K);
    return kernel::Lambda(n_K, R_KK, E_K);
}

/// Lambda at every point of x_X (read only for its number of points X), with
/// the arguments and refusals of cooling_rate::L_X. Returns X values.
inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                                const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::Lambda_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

/// Lambda of every ion at every point, with the arguments and refusals of
/// cooling_rate::L_ZX. Returns the values indexed [ion][point].
inline std::vector<Eigen::VectorXd> Lambda_ZX(const Eigen::VectorXd& x_X,
                                              const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                              const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                              const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::Lambda_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::cooling_function
