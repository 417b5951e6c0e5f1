// Cooling function: the cooling rate minus the heating rate on the same
// populations, rates and energies.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Dense>

#include "cooling_rate.hpp"
#include "heating_rate.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::thermodynamics::cooling_function {

inline double Lambda(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    return cooling_rate::L(n_K, R_KK, E_K) - heating_rate::H(n_K, R_KK, E_K);
}

namespace detail {

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                                const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return cooling_rate::detail::L_X<Interrupt>(x_X, n_XK, R_XKK, E_K) -
           heating_rate::detail::H_X<Interrupt>(x_X, n_XK, R_XKK, E_K);
}

}  // namespace detail

inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                                const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::Lambda_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

namespace detail {

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> Lambda_ZX(const Eigen::VectorXd& x_X,
                                              const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                              const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                              const std::vector<Eigen::VectorXd>& E_ZK) {
    std::vector<Eigen::VectorXd> Lambda = cooling_rate::detail::L_ZX<Interrupt>(x_X, n_XZK, R_XZKK, E_ZK);
    const std::vector<Eigen::VectorXd> H = heating_rate::detail::H_ZX<Interrupt>(x_X, n_XZK, R_XZKK, E_ZK);
    for (std::size_t z = 0; z < Lambda.size(); ++z) {
        Lambda[z] -= H[z];
    }
    return Lambda;
}

}  // namespace detail

inline std::vector<Eigen::VectorXd> Lambda_ZX(const Eigen::VectorXd& x_X,
                                              const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                              const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                              const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::Lambda_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::cooling_function
