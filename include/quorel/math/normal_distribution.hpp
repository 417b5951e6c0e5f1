// Normal (Gaussian) probability density.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/types.hpp"

namespace quorel::math::normal_distribution {

namespace detail {

using Vec = VectorRef;

inline Eigen::VectorXd P_X(const Vec& x_X, const double& x_0, const double& sigma) {
    const double c = 1.0 / (sigma * constants::sqrt_two_pi);
    const Eigen::Index n = x_X.size();
    Eigen::VectorXd P(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double t = (x_X[i] - x_0) / sigma;
        P[i] = std::exp(t * t * -0.5) * c;
    }
    return P;
}

}  // namespace detail

/// Normal (Gaussian) probability density at every entry of x_X:
/// P(x) = exp(-((x - x_0) / sigma)^2 / 2) / (sigma sqrt(2 pi)).
/// x_X: the points. x_0: the mean, in the unit of x_X. sigma: the standard
/// deviation, in the unit of x_X.
/// Returns one density per point, in the inverse unit of x_X. Refuses
/// nothing.
inline Eigen::VectorXd P_X(const Eigen::VectorXd& x_X, const double& x_0, const double& sigma) {
    return detail::P_X(x_X, x_0, sigma);
}

}  // namespace quorel::math::normal_distribution
