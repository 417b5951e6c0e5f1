// Heating rate: the energy per unit time returned to the gas by downward
// transitions, each from an upper term i to a lower term k giving E_i - E_k.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include <Eigen/Dense>

#include "cooling_rate.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::thermodynamics::heating_rate {

namespace detail {

// Sum over the pairs k < i, i ascending and k ascending within, of the
// downward rate R(i, k) weighted by the upper population and the energy gap.
inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    double H = 0.0;
    for (Eigen::Index i = 1; i < K; ++i) {
        for (Eigen::Index k = 0; k < i; ++k) {
            H += (R_KK(i, k) * ((E_K[i] - E_K[k]) * cooling_rate::detail::erg_per_eV)) * n_K[i];
        }
    }
    return H;
}

}  // namespace detail

inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    cooling_rate::detail::require_ion("H", n_K, R_KK, E_K);
    return detail::H(n_K, R_KK, E_K);
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return cooling_rate::detail::per_point_X<Interrupt>("H_X", &detail::H, x_X, n_XK, R_XKK, E_K);
}

}  // namespace detail

inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::H_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

namespace detail {

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return cooling_rate::detail::per_point_ZX<Interrupt>("H_ZX", &detail::H, x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace detail

inline std::vector<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::H_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::heating_rate
