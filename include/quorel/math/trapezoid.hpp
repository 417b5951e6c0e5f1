// Composite trapezoidal rule over sampled values.
#pragma once

#include <stdexcept>

#include <Eigen/Dense>

namespace quorel::math::trapezoid {

namespace detail {

// The rule over n samples y at points x, strided: term i is
// ((y[i+1] + y[i]) * 0.5) * (x[i+1] - x[i]), summed from i = 0 upward with
// no compensation. Fewer than two samples give 0.
inline double rule(const double* y, const Eigen::Index y_stride, const double* x, const Eigen::Index n) {
    double sum = 0.0;
    for (Eigen::Index i = 0; i + 1 < n; ++i)
        sum = ((y[(i + 1) * y_stride] + y[i * y_stride]) * 0.5) * (x[i + 1] - x[i]) + sum;
    return sum;
}

}  // namespace detail

// Trapezoidal integral of y_X with constant spacing dx.
inline double F_dx(const Eigen::VectorXd& y_X, const double& dx) {
    const Eigen::Index n = y_X.size();
    const double* y = y_X.data();
    double sum = 0.0;
    for (Eigen::Index i = 0; i + 1 < n; ++i) sum = ((y[i + 1] + y[i]) * 0.5) * dx + sum;
    return sum;
}

// Trapezoidal integral of y_X over the sample points x_X; surplus points of
// x_X are ignored. Throws std::invalid_argument when x_X is shorter than y_X.
inline double F(const Eigen::VectorXd& y_X, const Eigen::VectorXd& x_X) {
    if (x_X.size() < y_X.size()) throw std::invalid_argument("x_X is shorter than y_X");
    return detail::rule(y_X.data(), 1, x_X.data(), y_X.size());
}

}  // namespace quorel::math::trapezoid
