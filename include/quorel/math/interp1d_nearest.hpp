// Nearest-neighbour one-dimensional interpolation.
#pragma once

#include <cstdint>
#include <limits>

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
    std::int64_t work = 0;
    if (!interp1d_kernel::is_ascending(x_Y)) {
        for (Eigen::Index j = 0; j < m; ++j) {
            quorel::detail::count_work<Interrupt>(work, x_Y.size());
            r[j] = y_Y[interp1d_kernel::nearest_index(x_Y, x_X[j])];
        }
        return r;
    }
    const Eigen::Index n = x_Y.size();
    Eigen::Index bound = 0;
    for (Eigen::Index j = 0; j < m;) {
        quorel::detail::count_work<Interrupt>(work, 1);
        r[j] = y_Y[interp1d_kernel::nearest_index_ascending(x_Y, x_X[j], bound)];
        // The points that follow inside the same interval (X[b - 1], X[b]],
        // b = bound, share its lower_bound: no search for them.
        if (++j == m || bound == 0 || bound == n || !(x_Y[bound - 1] < x_X[j] && x_X[j] <= x_Y[bound])) continue;
        const double lo = x_Y[bound - 1], hi = x_Y[bound];
        const Eigen::Index start = j;
        for (; j < m && lo < x_X[j] && x_X[j] <= hi; ++j) r[j] = y_Y[interp1d_kernel::nearest_from_bound(x_Y, x_X[j], bound)];
        quorel::detail::count_work<Interrupt>(work, j - start);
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
