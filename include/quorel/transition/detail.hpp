// Helpers shared by the transition rates: argument checks and table look-ups
// linear in log10 x and log10 y.
//
// The look-ups give exactly what math::interp1d_log10xy::f and f_X give, but
// on tables transformed once per call: a table shared by many look-ups (the
// spectrum, the velocity distribution, a collision-strength table read at
// every point) has its logarithms taken once instead of once per look-up.
#pragma once

#include <cmath>
#include <stdexcept>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/math/interp1d_linear.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::detail {

using constants::k_B;

// Inconsistent shapes are reported before anything is read.
inline void require(bool ok, const char* message) {
    if (!ok) throw std::invalid_argument(message);
}

// log10 of every entry of one row of a table, as the log-log interpolation
// transforms its abscissae and ordinates.
inline Eigen::VectorXd log10_row(const BivariateTable& table, Eigen::Index row) {
    const Eigen::Index n = table.cols();
    Eigen::VectorXd r(n);
    for (Eigen::Index k = 0; k < n; ++k) r[k] = std::log10(table(row, k));
    return r;
}

// The log-log interpolation of the transformed table (lX, lY) at log10 x, for
// a point inside its range: math::interp1d_log10xy::f at x.
inline double loglog(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY, const double& lx) {
    return std::pow(10.0, math::interp1d_detail::linear<true>(lX, lY, lx));
}

// The log-log interpolation of the transformed table (lX, lY) at every point
// of the transformed points lx_X, with 0 for the points outside the table's
// range: where a table holds no data it contributes nothing (the plain
// interpolation would give 10^0 = 1 there). Inside, what
// math::interp1d_log10xy::f_X gives.
inline Eigen::VectorXd loglog_or_zero_X(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY,
                                        const Eigen::VectorXd& lx_X) {
    return math::interp1d_detail::linear_X<true, NoInterrupt>(lX, lY, lx_X, 0.0, math::interp1d_detail::pow10);
}

// loglog_or_zero_X for a table read many times, whose order (what
// math::interp1d_detail::is_ascending says of lX) is known.
inline Eigen::VectorXd loglog_or_zero_X(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY,
                                        const Eigen::VectorXd& lx_X, const bool ascending) {
    return math::interp1d_detail::linear_X<true, NoInterrupt>(lX, lY, lx_X, ascending, 0.0,
                                                              math::interp1d_detail::pow10);
}

using math::interp1d_detail::log10_of;

}  // namespace quorel::transition::detail
