// One-dimensional interpolation linear in log10 y.
#pragma once

#include "quorel/math/interp1d_linear.hpp"

namespace quorel::math::interp1d_log10y {

namespace detail {

inline double f(const interp1d_detail::Vec& x_Y, const interp1d_detail::Vec& y_Y, const double& x) {
    interp1d_detail::check_table(x_Y, y_Y);
    const double r = interp1d_detail::linear<true>(x_Y, interp1d_detail::log10_of(y_Y, x_Y.size()), x);
    return std::pow(10.0, r);
}

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd f_X(const interp1d_detail::Vec& x_Y, const interp1d_detail::Vec& y_Y,
                           const interp1d_detail::Vec& x_X) {
    interp1d_detail::check_table(x_Y, y_Y);
    // out of range the core's 0 becomes 10^0 = 1; the ordinates' logarithms
    // are taken as the points reach them
    return interp1d_detail::linear_X<true, Interrupt>(x_Y, interp1d_detail::Log10Knots(y_Y, x_Y.size()), x_X,
                                                      interp1d_detail::is_ascending(x_Y), 1.0, interp1d_detail::pow10);
}

}  // namespace detail

// Interpolation of log10 y linear in x at x, returned as 10^r; 1.0 out of
// range. A zero ordinate contributes nothing where its weight is 0, so a
// point on a knot gets that knot's ordinate. Throws std::invalid_argument
// for an empty x_Y or a y_Y shorter than x_Y.
inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
    return detail::f(x_Y, y_Y, x);
}

// f at every entry of x_X.
inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const Eigen::VectorXd& x_X) {
    return detail::f_X<>(x_Y, y_Y, x_X);
}

}  // namespace quorel::math::interp1d_log10y
