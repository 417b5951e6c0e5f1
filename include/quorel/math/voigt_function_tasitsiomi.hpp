// Voigt function H(a, u) by the Tasitsiomi approximation.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/types.hpp"

namespace quorel::math::voigt_function_tasitsiomi {

namespace detail {

using Vec = VectorRef;

inline Eigen::VectorXd H_X(const Vec& u_X, const double& a) {
    using constants::pi;
    using constants::sqrt_pi;
    const Eigen::Index n = u_X.size();
    Eigen::VectorXd H(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double u = u_X[i];
        const double s = u * u;
        const double z = (s - 0.855) / (s + 3.42);
        double q = 0.0;
        if (!(z <= 0.0)) {  // NaN z keeps its q
            const double p = ((5.674 * z - 9.207) * z + 4.421) * z + 0.1117;
            const double w = a / (pi * (1.0 + s));
            const double v = 1.0 + 21.0 / s;
            q = p * ((z * v) * w);
        }
        H[i] = (std::exp(-s) / sqrt_pi + q) * sqrt_pi;
    }
    return H;
}

}  // namespace detail

/// Voigt function H(a, u) at every entry of u_X by the Tasitsiomi
/// approximation: (exp(-u^2) / sqrt(pi) + q) sqrt(pi) with the correction
/// q = p(z) z (1 + 21 / u^2) a / (pi (1 + u^2)),
/// z = (u^2 - 0.855) / (u^2 + 3.42) and p the cubic of the approximation.
/// The correction is dropped where z <= 0 (|u| up to about 0.9247), so H is
/// exp(-u^2) there, up to rounding, and exactly 1 at u = 0.
/// u_X: distances from the line centre in Doppler widths (1). a: the damping
/// parameter (1).
/// Returns one value per point (1). Refuses nothing.
inline Eigen::VectorXd H_X(const Eigen::VectorXd& u_X, const double& a) {
    return detail::H_X(u_X, a);
}

}  // namespace quorel::math::voigt_function_tasitsiomi
