// Heating rate: the energy per unit time returned to the gas by downward
// transitions, each from an upper term i to a lower term k giving E_i - E_k.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "quorel/interrupt.hpp"
#include "quorel/thermodynamics/kernel.hpp"

namespace quorel::thermodynamics::heating_rate {

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return kernel::per_point_X<Interrupt>("H_X", &kernel::H, x_X, n_XK, R_XKK, E_K);
}

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return kernel::per_point_ZX<Interrupt>("H_ZX", &kernel::H, x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace detail

/// Heating rate of one ion: the sum over the pairs k < i (i ascending, k
/// ascending within) of R_KK(i, k) ((E_i - E_k) erg_per_eV) n_K[i].
/// n_K: populations of the K terms, sorted by energy (fractions in 1, or
/// densities in cm-3). R_KK: transition rates in s-1, at least K x K; the
/// downward rates (i, k), k < i, are read. E_K: term energies in eV, sorted,
/// length >= K.
/// Returns the heating rate, in erg s-1 cm-3 for populations in cm-3.
/// Throws std::invalid_argument when E_K is shorter than n_K or R_KK has
/// fewer rows or columns than n_K has entries.
inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    kernel::check_ion("H", n_K, R_KK, E_K);
    return kernel::H(n_K, R_KK, E_K);
}

/// H at every point of x_X (read only for its number of points X), with
/// the arguments and refusals of cooling_rate::L_X.
/// Returns X heating rates.
inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::H_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

/// H of every ion at every point, with the arguments and refusals of
/// cooling_rate::L_ZX. Returns the rates indexed [ion][point].
inline std::vector<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::H_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::heating_rate
