// One-dimensional interpolation linear in log10 x.
#pragma once

#include "quorel/math/interp1d_linear.hpp"

namespace quorel::math::interp1d_log10x {

namespace detail {

inline double f(const interp1d_detail::Vec& x_Y, const interp1d_detail::Vec& y_Y, const double& x) {
    interp1d_detail::check_table(x_Y, y_Y);
    return interp1d_detail::linear<false>(interp1d_detail::log10_of(x_Y), y_Y, std::log10(x));
}

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd f_X(const interp1d_detail::Vec& x_Y, const interp1d_detail::Vec& y_Y,
                           const interp1d_detail::Vec& x_X) {
    interp1d_detail::check_table(x_Y, y_Y);
    if (4 * x_X.size() < x_Y.size() && interp1d_detail::log10_is_ascending(x_Y)) {
        // few points against a long table: only the logarithms of the knots
        // around the points are taken
        return interp1d_detail::linear_log10_X<false, Interrupt>(x_Y, interp1d_detail::Log10Knots(x_Y, x_Y.size()), y_Y,
                                                                 x_X, 0.0, interp1d_detail::identity);
    }
    return interp1d_detail::linear_X<false, Interrupt>(interp1d_detail::log10_of(x_Y), y_Y,
                                                       interp1d_detail::log10_of(x_X), 0.0, interp1d_detail::identity);
}

}  // namespace detail

// Interpolation of y linear in log10 x at x; 0.0 out of range. Throws
// std::invalid_argument for an empty x_Y or a y_Y shorter than x_Y.
inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
    return detail::f(x_Y, y_Y, x);
}

// f at every entry of x_X.
inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const Eigen::VectorXd& x_X) {
    return detail::f_X<>(x_Y, y_Y, x_X);
}

}  // namespace quorel::math::interp1d_log10x
