// Cooling function: the cooling rate minus the heating rate on the same
// populations, rates and energies.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Dense>

#include "cooling_rate.hpp"
#include "heating_rate.hpp"

namespace quorel::thermodynamics::cooling_function {

inline double Lambda(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    return cooling_rate::L(n_K, R_KK, E_K) - heating_rate::H(n_K, R_KK, E_K);
}

inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                                const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return cooling_rate::L_X(x_X, n_XK, R_XKK, E_K) - heating_rate::H_X(x_X, n_XK, R_XKK, E_K);
}

// Indexed [ion][point].
inline std::vector<Eigen::VectorXd> Lambda_ZX(const Eigen::VectorXd& x_X,
                                              const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                              const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                              const std::vector<Eigen::VectorXd>& E_ZK) {
    std::vector<Eigen::VectorXd> Lambda = cooling_rate::L_ZX(x_X, n_XZK, R_XZKK, E_ZK);
    const std::vector<Eigen::VectorXd> H = heating_rate::H_ZX(x_X, n_XZK, R_XZKK, E_ZK);
    for (std::size_t z = 0; z < Lambda.size(); ++z) {
        Lambda[z] -= H[z];
    }
    return Lambda;
}

}  // namespace quorel::thermodynamics::cooling_function
