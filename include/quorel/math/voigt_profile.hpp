// Voigt profile: the Voigt function scaled by a Gaussian width.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"

namespace quorel::math::voigt_profile {

namespace detail {

// Read-only view of a vector: binds to Eigen::VectorXd and to a mapped
// NumPy array alike, without a copy.
using Vec = Eigen::Ref<const Eigen::VectorXd>;

inline Eigen::VectorXd V_E(const Vec& H_E, const double& sigma) {
    const double d = std::sqrt(constants::two_pi) * sigma;
    const Eigen::Index n = H_E.size();
    Eigen::VectorXd V(n);
    for (Eigen::Index i = 0; i < n; ++i) V[i] = H_E[i] / d;
    return V;
}

}  // namespace detail

// V = H / (sqrt(2 pi) sigma) at every entry of H_E.
inline Eigen::VectorXd V_E(const Eigen::VectorXd& H_E, const double& sigma) {
    return detail::V_E(H_E, sigma);
}

}  // namespace quorel::math::voigt_profile
