// Composite trapezoidal rule over sampled values.
#pragma once

#include <stdexcept>

#include <Eigen/Dense>

namespace quorel::math::trapezoid {

namespace detail {

using ConstRef = Eigen::Ref<const Eigen::VectorXd>;

// The rule over the first n samples y at points x: term i is
// ((y[i+1] + y[i]) * 0.5) * (x[i+1] - x[i]), added to the sum from i = 0
// upward with no compensation. Fewer than two samples give 0.
inline double rule(const double* y, const double* x, const Eigen::Index n) {
    double sum = 0.0;
    for (Eigen::Index i = 0; i + 1 < n; ++i) sum = ((y[i + 1] + y[i]) * 0.5) * (x[i + 1] - x[i]) + sum;
    return sum;
}

// F_dx and F over any contiguous vector (the Python binding passes NumPy
// arrays through without a copy).
inline double F_dx(const ConstRef& y_X, const double& dx) {
    const Eigen::Index n = y_X.size();
    const double* y = y_X.data();
    double sum = 0.0;
    for (Eigen::Index i = 0; i + 1 < n; ++i) sum = ((y[i + 1] + y[i]) * 0.5) * dx + sum;
    return sum;
}

inline double F(const ConstRef& y_X, const ConstRef& x_X) {
    if (x_X.size() < y_X.size()) throw std::invalid_argument("x_X is shorter than y_X");
    return rule(y_X.data(), x_X.data(), y_X.size());
}

}  // namespace detail

// Trapezoidal integral of y_X with constant spacing dx.
inline double F_dx(const Eigen::VectorXd& y_X, const double& dx) {
    return detail::F_dx(y_X, dx);
}

// Trapezoidal integral of y_X over the sample points x_X; surplus points of
// x_X are ignored. Throws std::invalid_argument when x_X is shorter than y_X.
inline double F(const Eigen::VectorXd& y_X, const Eigen::VectorXd& x_X) {
    return detail::F(y_X, x_X);
}

}  // namespace quorel::math::trapezoid
