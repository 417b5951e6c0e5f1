// Maxwell-Boltzmann velocity distribution.
#pragma once

#include <cmath>
#include <stdexcept>

#include <Eigen/Dense>

#include "quorel/constants.hpp"

namespace quorel::math::maxwell_boltzmann_distribution {

namespace detail {

// Read-only view of a vector: binds to Eigen::VectorXd and to a mapped
// NumPy array alike, without a copy.
using Vec = Eigen::Ref<const Eigen::VectorXd>;

inline Eigen::VectorXd P_v_X(const Vec& v_X, const Vec& T_X, const double& m) {
    const Eigen::Index n = T_X.size();
    if (v_X.size() < n) throw std::invalid_argument("v_X is shorter than T_X");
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

// Density of the velocity vector, (m / (2 pi k T))^1.5 exp(-m v^2 / (2 k T)),
// with k in eV K-1 (T in K, m v^2 in eV), one entry per entry of T_X; v_X is
// indexed alike and its surplus entries are ignored. Throws
// std::invalid_argument when v_X is shorter than T_X.
inline Eigen::VectorXd P_v_X(const Eigen::VectorXd& v_X, const Eigen::VectorXd& T_X, const double& m) {
    return detail::P_v_X(v_X, T_X, m);
}

}  // namespace quorel::math::maxwell_boltzmann_distribution
