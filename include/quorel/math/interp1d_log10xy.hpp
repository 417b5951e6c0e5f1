// One-dimensional interpolation linear in log10 x and log10 y.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/math/interp1d_kernel.hpp"

namespace quorel::math::interp1d_log10xy {

namespace detail {

using interp1d_kernel::Vec;

inline double f(const Vec& x_Y, const Vec& y_Y, const double& x) {
    interp1d_kernel::check_table("f", x_Y, y_Y);
    const double r =
        interp1d_kernel::linear<true>(interp1d_kernel::log10_of(x_Y), interp1d_kernel::log10_of(y_Y, x_Y.size()),
                                      quorel::detail::vector_math::log10(x));
    return quorel::detail::vector_math::exp10(r);
}

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd f_X(const Vec& x_Y, const Vec& y_Y, const Vec& x_X) {
    interp1d_kernel::check_table("f_X", x_Y, y_Y);
    return interp1d_kernel::log10xy_X<Interrupt>(x_Y, y_Y, x_X);
}

}  // namespace detail

/// Interpolation of log10 y linear in log10 x, returned as 10^r: the
/// interpolation of a power law.
/// x_Y: positive abscissae, length n >= 1. y_Y: non-negative ordinates,
/// length >= n (surplus entries ignored); a zero ordinate contributes nothing
/// where its weight is 0. x: the point, in the unit of x_Y.
/// Returns the interpolated ordinate, 1.0 (10^0) out of range and for a
/// table of one pair.
/// Throws std::invalid_argument for an empty x_Y or a y_Y shorter than x_Y.
inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
    return detail::f(x_Y, y_Y, x);
}

/// f at every entry of x_X (length m); returns a vector of length m.
/// Throws std::invalid_argument as f does.
inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const Eigen::VectorXd& x_X) {
    return detail::f_X<>(x_Y, y_Y, x_X);
}

}  // namespace quorel::math::interp1d_log10xy
