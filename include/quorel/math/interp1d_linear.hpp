// Linear one-dimensional interpolation over tabulated pairs (x_Y, y_Y).
#pragma once

#include <Eigen/Dense>

#include "quorel/interrupt.hpp"
#include "quorel/math/interp1d_kernel.hpp"

namespace quorel::math {

/// Index of the abscissa of x_Y nearest to x, by one linear scan in which
/// the lowest index wins among equally near abscissae and a NaN distance
/// never wins; no order of x_Y is assumed.
/// x_Y: abscissae (any unit), length n. x: the point, in the unit of x_Y.
/// Returns an index in [0, n), or -1 for an empty x_Y. Refuses nothing.
inline Eigen::Index nearest_index(const Eigen::VectorXd& x_Y, const double& x) {
    return interp1d_kernel::nearest_index(x_Y, x);
}

namespace interp1d_linear {

namespace detail {

inline double f(const interp1d_kernel::Vec& x_Y, const interp1d_kernel::Vec& y_Y, const double& x) {
    interp1d_kernel::check_table("f", x_Y, y_Y);
    return interp1d_kernel::linear<false>(x_Y, y_Y, x);
}

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd f_X(const interp1d_kernel::Vec& x_Y, const interp1d_kernel::Vec& y_Y,
                           const interp1d_kernel::Vec& x_X) {
    interp1d_kernel::check_table("f_X", x_Y, y_Y);
    return interp1d_kernel::linear_X<false, Interrupt>(x_Y, y_Y, x_X, 0.0, interp1d_kernel::identity);
}

}  // namespace detail

/// Linear interpolation of the table (x_Y, y_Y) at x, between the two
/// abscissae around the nearest one (a run of repeated abscissae is stepped
/// over); no order of x_Y is assumed.
/// x_Y: abscissae, length n >= 1. y_Y: ordinates, length >= n (surplus
/// entries ignored). x: the point, in the unit of x_Y.
/// Returns the interpolated ordinate, 0.0 outside [x_Y[0], x_Y[n-1]] and for
/// a table of one pair.
/// Throws std::invalid_argument for an empty x_Y or a y_Y shorter than x_Y.
inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
    return detail::f(x_Y, y_Y, x);
}

/// f at every entry of x_X (length m); returns a vector of length m.
/// Throws std::invalid_argument as f does.
inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const Eigen::VectorXd& x_X) {
    return detail::f_X<>(x_Y, y_Y, x_X);
}

}  // namespace interp1d_linear

}  // namespace quorel::math
