// Cauchy-Lorentz probability density.
#pragma once

#include <Eigen/Dense>

namespace quorel::math::cauchy_lorentz_distribution {

// P(x) = (gamma / ((x - x_0)^2 + gamma^2)) / pi at every entry of x_X.
inline Eigen::VectorXd P_X(const Eigen::VectorXd& x_X, const double& x_0, const double& gamma) {
    constexpr double inv_pi = 0.3183098861837907;
    const double g2 = gamma * gamma;
    const Eigen::Index n = x_X.size();
    Eigen::VectorXd P(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double t = x_X[i] - x_0;
        P[i] = (gamma / (t * t + g2)) * inv_pi;
    }
    return P;
}

}  // namespace quorel::math::cauchy_lorentz_distribution
