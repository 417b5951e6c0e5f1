// Normal (Gaussian) probability density.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"

namespace quorel::math::normal_distribution {

namespace detail {

// Read-only view of a vector: binds to Eigen::VectorXd and to a mapped
// NumPy array alike, without a copy.
using Vec = Eigen::Ref<const Eigen::VectorXd>;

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

// P(x) = exp(-((x - x_0) / sigma)^2 / 2) / (sigma sqrt(2 pi)) at every entry
// of x_X.
inline Eigen::VectorXd P_X(const Eigen::VectorXd& x_X, const double& x_0, const double& sigma) {
    return detail::P_X(x_X, x_0, sigma);
}

}  // namespace quorel::math::normal_distribution
