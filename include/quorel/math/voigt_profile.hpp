// Voigt profile: the Voigt function scaled by a Gaussian width.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/types.hpp"

namespace quorel::math::voigt_profile {

namespace detail {

using Vec = VectorRef;

inline Eigen::VectorXd V_E(const Vec& H_E, const double& sigma) {
    const double d = std::sqrt(constants::two_pi) * sigma;
    const Eigen::Index n = H_E.size();
    Eigen::VectorXd V(n);
    for (Eigen::Index i = 0; i < n; ++i) V[i] = H_E[i] / d;
    return V;
}

}  // namespace detail

/// Voigt profile from the Voigt function: V = H / (sqrt(2 pi) sigma) at
/// every entry of H_E.
/// H_E: Voigt function values (1), one per frequency. sigma: the Gaussian
/// standard deviation, in the unit of frequency (s-1).
/// Returns one value per entry of H_E, in the inverse unit of sigma.
/// Refuses nothing.
inline Eigen::VectorXd V_E(const Eigen::VectorXd& H_E, const double& sigma) {
    return detail::V_E(H_E, sigma);
}

}  // namespace quorel::math::voigt_profile
