// The composite trapezoidal rule over sampled values, shared by
// math::trapezoid and the optical depth.
#pragma once

#include <Eigen/Dense>

namespace quorel::detail {

// The rule over the first n samples y at points x: term i is
// ((y[i+1] + y[i]) * 0.5) * (x[i+1] - x[i]), added to the sum from i = 0
// upward with no compensation. Fewer than two samples give 0. y and x are
// contiguous, with at least n entries each.
inline double trapezoid_rule(const double* y, const double* x, const Eigen::Index n) {
    double sum = 0.0;
    for (Eigen::Index i = 0; i + 1 < n; ++i) sum = ((y[i + 1] + y[i]) * 0.5) * (x[i + 1] - x[i]) + sum;
    return sum;
}

}  // namespace quorel::detail
