// Composite trapezoidal rule over sampled values.
#pragma once

#include <Eigen/Dense>

#include "quorel/detail/check.hpp"
#include "quorel/detail/trapezoid_rule.hpp"
#include "quorel/types.hpp"

namespace quorel::math::trapezoid {

namespace detail {

// F_dx and F over any contiguous vector (the Python binding passes NumPy
// arrays through without a copy).
inline double F_dx(const VectorRef& y_X, const double& dx) {
    const Eigen::Index n = y_X.size();
    const double* y = y_X.data();
    double sum = 0.0;
    for (Eigen::Index i = 0; i + 1 < n; ++i) sum = ((y[i + 1] + y[i]) * 0.5) * dx + sum;
    return sum;
}

inline double F(const VectorRef& y_X, const VectorRef& x_X) {
    quorel::detail::require(x_X.size() >= y_X.size(), "F", "x_X", "have at least as many entries as y_X");
    return quorel::detail::trapezoid_rule(y_X.data(), x_X.data(), y_X.size());
}

}  // namespace detail

/// Trapezoidal integral of samples at constant spacing: the sum over
/// i = 0 ... n-2, from i = 0 upward, of ((y_X[i+1] + y_X[i]) * 0.5) * dx.
/// y_X: the samples, length n (any unit). dx: the spacing, in the unit of the
/// integration variable.
/// Returns the integral in the unit of y times that of dx; 0 for fewer than
/// two samples. Refuses nothing.
inline double F_dx(const Eigen::VectorXd& y_X, const double& dx) {
    return detail::F_dx(y_X, dx);
}

/// Trapezoidal integral of samples over their sample points: the sum over
/// i = 0 ... n-2, from i = 0 upward, of
/// ((y_X[i+1] + y_X[i]) * 0.5) * (x_X[i+1] - x_X[i]).
/// y_X: the samples, length n. x_X: the sample points, length >= n (surplus
/// points ignored), in any order.
/// Returns the integral; 0 for fewer than two samples.
/// Throws std::invalid_argument when x_X is shorter than y_X.
inline double F(const Eigen::VectorXd& y_X, const Eigen::VectorXd& x_X) {
    return detail::F(y_X, x_X);
}

}  // namespace quorel::math::trapezoid
