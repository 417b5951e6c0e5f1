// Helpers shared by the transition rates: argument checks and table look-ups
// linear in log10 x and log10 y.
//
// The look-ups give exactly what math::interp1d_log10xy::f and f_X give, but
// on tables transformed once per call: a table shared by many look-ups (the
// spectrum, the velocity distribution, a collision-strength table read at
// every point) has its logarithms taken once instead of once per look-up.
#pragma once

#include <algorithm>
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

// Whether log10 x lies outside the range of the transformed abscissae lX by
// the test of the interpolation: below the first, above the last, or any
// point of a table of fewer than two pairs. A NaN point is inside.
inline bool outside(const Eigen::VectorXd& lX, const double& lx) {
    const Eigen::Index n = lX.size();
    return n < 2 || lx < lX[0] || lx > lX[n - 1];
}

// The log-log interpolation of the transformed table (lX, lY) at log10 x, for
// a point inside its range: math::interp1d_log10xy::f at x.
inline double loglog(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY, const double& lx) {
    return std::pow(10.0, math::interp1d_detail::linear<true>(lX, lY, lx));
}

// math::nearest_index for an ascending table (one that
// math::interp1d_detail::is_ascending accepts) and a point x that is not NaN,
// found from the first abscissa not less than x, j: the nearest abscissa is
// X[j] when strictly nearer than X[j - 1], else the first of the run of
// abscissae at the distance of X[j - 1] (the lowest index wins a tie).
inline Eigen::Index nearest_at(const Eigen::VectorXd& X, const double& x, const Eigen::Index j) {
    if (j == 0) return 0;
    const double d_lo = x - X[j - 1];
    if (j < X.size() && X[j] - x < d_lo) return j;
    Eigen::Index k = j - 1;
    while (k > 0 && x - X[k - 1] <= d_lo) --k;
    return k;
}

// The first index j with X[j] >= x in an ascending X, searched outward from
// the index hint (the answer for a neighbouring point): points that arrive in
// order cost a few comparisons each.
inline Eigen::Index lower_bound_near(const Eigen::VectorXd& X, const double& x, Eigen::Index hint) {
    const Eigen::Index n = X.size();
    const double* b = X.data();
    Eigen::Index lo, hi;  // the answer lies in [lo, hi]
    if (hint < n && b[hint] < x) {
        lo = hint + 1;
        Eigen::Index step = 1;
        while (lo + step - 1 < n && b[lo + step - 1] < x) {
            lo += step;
            step *= 2;
        }
        hi = std::min(lo + step - 1, n);
    } else {
        hi = hint;
        Eigen::Index step = 1;
        while (hi - step >= 0 && b[hi - step] >= x) {
            hi -= step;
            step *= 2;
        }
        lo = std::max<Eigen::Index>(hi - step + 1, 0);
    }
    return std::lower_bound(b + lo, b + hi, x) - b;
}

// The log-log interpolation of the transformed table (lX, lY) at every point
// of the transformed points lx_X, with 0 for the points outside the table's
// range: where a table holds no data it contributes nothing (the plain
// interpolation would give 10^0 = 1 there). Inside, what
// math::interp1d_log10xy::f_X gives: the same nearest abscissa and the same
// linear core, the search started from the previous point's answer.
inline Eigen::VectorXd loglog_or_zero_X(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY,
                                        const Eigen::VectorXd& lx_X) {
    const Eigen::Index m = lx_X.size();
    Eigen::VectorXd r = Eigen::VectorXd::Zero(m);
    if (!math::interp1d_detail::is_ascending(lX)) {
        const Eigen::VectorXd v = math::interp1d_detail::linear_X<true>(lX, lY, lx_X);
        for (Eigen::Index k = 0; k < m; ++k) {
            if (!outside(lX, lx_X[k])) r[k] = std::pow(10.0, v[k]);
        }
        return r;
    }
    Eigen::Index j = 0;
    for (Eigen::Index k = 0; k < m; ++k) {
        const double lx = lx_X[k];
        if (outside(lX, lx)) continue;
        Eigen::Index d = 0;
        if (!std::isnan(lx)) {
            j = lower_bound_near(lX, lx, j);
            d = nearest_at(lX, lx, j);
        }
        r[k] = std::pow(10.0, math::interp1d_detail::core<true>(lX, lY, lx, d));
    }
    return r;
}

// log10 of every entry of v.
inline Eigen::VectorXd log10_of(const Eigen::VectorXd& v) {
    Eigen::VectorXd r(v.size());
    for (Eigen::Index k = 0; k < v.size(); ++k) r[k] = std::log10(v[k]);
    return r;
}

}  // namespace quorel::transition::detail
