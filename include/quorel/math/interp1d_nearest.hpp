// Nearest-neighbour one-dimensional interpolation.
#pragma once

#include <cstdint>

#include <Eigen/Dense>

#include "quorel/interrupt.hpp"
#include "quorel/math/interp1d_kernel.hpp"

namespace quorel::math::interp1d_nearest {

namespace detail {

using interp1d_kernel::Vec;

inline double f(const Vec& x_Y, const Vec& y_Y, const double& x) {
    interp1d_kernel::check_table("f", x_Y, y_Y);
    return y_Y[interp1d_kernel::nearest_index(x_Y, x)];
}

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd f_X(const Vec& x_Y, const Vec& y_Y, const Vec& x_X) {
    interp1d_kernel::check_table("f_X", x_Y, y_Y);
    const Eigen::Index m = x_X.size();
    Eigen::VectorXd r(m);
    const bool ascending = interp1d_kernel::is_ascending(x_Y);
    Eigen::Index bound = 0;
    std::int64_t work = 0;
    for (Eigen::Index j = 0; j < m; ++j) {
        quorel::detail::count_work<Interrupt>(work, ascending ? 1 : x_Y.size());
        const double x = x_X[j];
        r[j] = y_Y[ascending ? interp1d_kernel::nearest_index_ascending(x_Y, x, bound)
                             : interp1d_kernel::nearest_index(x_Y, x)];
    }
    return r;
}

}  // namespace detail

/// The ordinate at the abscissa nearest to x (the lowest index among equally
/// near ones), wherever x lies: no range limit.
/// x_Y: abscissae, length n >= 1, in any order. y_Y: ordinates, length >= n
/// (surplus entries ignored). x: the point, in the unit of x_Y.
/// Returns an entry of y_Y.
/// Throws std::invalid_argument for an empty x_Y or a y_Y shorter than x_Y.
inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
    return detail::f(x_Y, y_Y, x);
}

/// f at every entry of x_X (length m); returns a vector of length m.
/// Throws std::invalid_argument as f does.
inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const Eigen::VectorXd& x_X) {
    return detail::f_X<>(x_Y, y_Y, x_X);
}

}  // namespace quorel::math::interp1d_nearest
