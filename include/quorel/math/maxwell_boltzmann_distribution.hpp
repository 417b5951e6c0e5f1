// Maxwell-Boltzmann velocity distribution.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/types.hpp"

namespace quorel::math::maxwell_boltzmann_distribution {

namespace detail {

using Vec = VectorRef;

inline Eigen::VectorXd P_v_X(const Vec& v_X, const Vec& T_X, const double& m) {
    const Eigen::Index n = T_X.size();
    quorel::detail::require(v_X.size() >= n, "P_v_X", "v_X", "have at least as many entries as T_X");
    Eigen::VectorXd P(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double v = v_X[i];
        const double T = T_X[i];
        const double e = std::exp((v * v * -m) / (T * constants::two_k_B));
        const double f = std::pow(m / (T * constants::two_pi_k_B), 1.5);
        P[i] = e * f;
    }
    return P;
}

}  // namespace detail

/// Maxwell-Boltzmann density of the velocity vector at every point:
/// (m / (2 pi k_B T))^1.5 exp(-m v^2 / (2 k_B T)), k_B in eV K-1.
/// v_X: speeds, at least as many as T_X (surplus ignored). T_X:
/// temperatures in K. m: the particle mass, in the unit that makes m v^2 an
/// energy in eV.
/// Returns one density per entry of T_X.
/// Throws std::invalid_argument when v_X is shorter than T_X.
inline Eigen::VectorXd P_v_X(const Eigen::VectorXd& v_X, const Eigen::VectorXd& T_X, const double& m) {
    return detail::P_v_X(v_X, T_X, m);
}

}  // namespace quorel::math::maxwell_boltzmann_distribution
