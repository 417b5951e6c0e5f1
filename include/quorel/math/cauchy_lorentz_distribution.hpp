// Cauchy-Lorentz probability density.
#pragma once

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/types.hpp"

namespace quorel::math::cauchy_lorentz_distribution {

namespace detail {

using Vec = VectorRef;

inline Eigen::VectorXd P_X(const Vec& x_X, const double& x_0, const double& gamma) {
    const double g2 = gamma * gamma;
    const Eigen::Index n = x_X.size();
    Eigen::VectorXd P(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double t = x_X[i] - x_0;
        P[i] = (gamma / (t * t + g2)) * constants::inv_pi;
    }
    return P;
}

}  // namespace detail

/// Cauchy-Lorentz probability density at every entry of x_X:
/// P(x) = (gamma / ((x - x_0)^2 + gamma^2)) / pi.
/// x_X: the points. x_0: the centre, in the unit of x_X. gamma: the scale
/// parameter (half width at half maximum), in the unit of x_X.
/// Returns one density per point, in the inverse unit of x_X. Refuses
/// nothing.
inline Eigen::VectorXd P_X(const Eigen::VectorXd& x_X, const double& x_0, const double& gamma) {
    return detail::P_X(x_X, x_0, gamma);
}

}  // namespace quorel::math::cauchy_lorentz_distribution
