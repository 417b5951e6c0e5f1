// Cooling rate: the energy per unit time taken from the gas by upward
// transitions, each from a lower term k to an upper term i costing E_i - E_k.
#pragma once

#include <vector>

#include <Eigen/Dense>

#include "quorel/interrupt.hpp"
#include "quorel/thermodynamics/kernel.hpp"

namespace quorel::thermodynamics::cooling_rate {

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd L_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return kernel::per_point_X<Interrupt>("L_X", &kernel::L, x_X, n_XK, R_XKK, E_K);
}

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> L_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return kernel::per_point_ZX<Interrupt>("L_ZX", &kernel::L, x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace detail

/// Cooling rate of one ion: the sum over the pairs k < i (i ascending, k
/// ascending within) of ((E_i - E_k) erg_per_eV) R_KK(k, i) n_K[k].
/// n_K: populations of the K terms, sorted by energy (fractions in 1, or
/// densities in cm-3). R_KK: transition rates in s-1, at least K x K; the
/// upward rates (k, i), k < i, are read. E_K: term energies in eV, sorted,
/// length >= K.
/// Returns the cooling rate, in erg s-1 cm-3 for populations in cm-3.
/// Throws std::invalid_argument when E_K is shorter than n_K or R_KK has
/// fewer rows or columns than n_K has entries.
inline double L(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    kernel::check_ion("L", n_K, R_KK, E_K);
    return kernel::L(n_K, R_KK, E_K);
}

/// L at every point of x_X, the coordinates of the points (read only for
/// their number X). n_XK, R_XKK: the populations and rates of each point,
/// at least X entries each. E_K: term energies in eV, shared by the points.
/// Returns X cooling rates.
/// Throws std::invalid_argument when n_XK or R_XKK has fewer than X entries
/// or a point's arguments do not fit as for L; nothing is computed then.
inline Eigen::VectorXd L_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::L_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

/// L of every ion of an element at every point of x_X: n_XZK and R_XZKK are
/// indexed [point][ion], E_ZK (term energies in eV) [ion]; each point holds
/// at least one entry per ion of E_ZK.
/// Returns the rates indexed [ion][point].
/// Throws std::invalid_argument as L_X does, for any point and ion.
inline std::vector<Eigen::VectorXd> L_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::L_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::cooling_rate
