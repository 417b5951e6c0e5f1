// One-dimensional interpolation linear in log10 x.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/math/interp1d_kernel.hpp"

namespace quorel::math::interp1d_log10x {

namespace detail {

using interp1d_kernel::Vec;

inline double f(const Vec& x_Y, const Vec& y_Y, const double& x) {
    interp1d_kernel::check_table("f", x_Y, y_Y);
    return interp1d_kernel::linear<false>(interp1d_kernel::log10_of(x_Y), y_Y, quorel::detail::vector_math::log10(x));
}

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd f_X(const Vec& x_Y, const Vec& y_Y, const Vec& x_X) {
    interp1d_kernel::check_table("f_X", x_Y, y_Y);
    if (4 * x_X.size() < x_Y.size() && interp1d_kernel::log10_is_ascending(x_Y)) {
        // few points against a long table: only the logarithms of the knots
        // around the points are taken
        return interp1d_kernel::linear_log10_X<false, Interrupt>(x_Y, interp1d_kernel::Log10Knots(x_Y, x_Y.size()), y_Y,
                                                                 x_X, 0.0, interp1d_kernel::identity);
    }
    return interp1d_kernel::linear_X<false, Interrupt>(interp1d_kernel::log10_of(x_Y), y_Y,
                                                       interp1d_kernel::log10_of(x_X), 0.0, interp1d_kernel::identity);
}

}  // namespace detail

/// Interpolation of y linear in log10 x: interp1d_linear::f on the table
/// (log10 x_Y, y_Y) at log10 x.
/// x_Y: positive abscissae, length n >= 1. y_Y: ordinates, length >= n
/// (surplus entries ignored). x: the point, in the unit of x_Y.
/// Returns the interpolated ordinate, 0.0 out of range and for a table of
/// one pair.
/// Throws std::invalid_argument for an empty x_Y or a y_Y shorter than x_Y.
inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
    return detail::f(x_Y, y_Y, x);
}

/// f at every entry of x_X (length m); returns a vector of length m.
/// Throws std::invalid_argument as f does.
inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const Eigen::VectorXd& x_X) {
    return detail::f_X<>(x_Y, y_Y, x_X);
}

}  // namespace quorel::math::interp1d_log10x
