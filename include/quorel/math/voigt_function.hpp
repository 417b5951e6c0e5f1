// Voigt function H(a, u) by numerical integration.
#pragma once

#include <cmath>
#include <stdexcept>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"

namespace quorel::math::voigt_function {

namespace detail {

// Read-only view of a vector: binds to Eigen::VectorXd and to a mapped
// NumPy array alike, without a copy.
using Vec = Eigen::Ref<const Eigen::VectorXd>;

inline Eigen::VectorXd H_X(const Vec& u_X, const double& a, const int& Y) {
    using constants::pi;
    if (Y < 0) throw std::invalid_argument("Y is negative");
    const Eigen::Index n = u_X.size();
    Eigen::VectorXd H(n);
    if (n == 0) return H;

    double hi = u_X[0];
    double lo = u_X[0];
    for (Eigen::Index k = 1; k < n; ++k) {
        if (hi < u_X[k]) hi = u_X[k];
        if (u_X[k] < lo) lo = u_X[k];
    }
    // cover at least [-6, 6] (a NaN extreme, from a NaN first entry, gives way)
    lo = (lo < -6.0) ? lo : -6.0;
    hi = (hi > 6.0) ? hi : 6.0;

    // The grid of Eigen's LinSpaced(Y, lo, hi): steps counted from the end of
    // smaller magnitude, both ends exact.
    const Eigen::Index m = Y;
    Eigen::ArrayXd y(m);
    if (m == 1) {
        y[0] = hi;
    } else if (m >= 2) {
        const double step = (hi - lo) / static_cast<double>(m - 1);
        if (std::abs(hi) < std::abs(lo)) {
            y[0] = lo;
            for (Eigen::Index l = 1; l < m; ++l) y[l] = hi - static_cast<double>(m - 1 - l) * step;
        } else {
            for (Eigen::Index l = 0; l < m - 1; ++l) y[l] = lo + static_cast<double>(l) * step;
            y[m - 1] = hi;
        }
    }

    // The numerator exp(-y_l^2) and the widths are shared by every row.
    Eigen::ArrayXd g(m);
    for (Eigen::Index l = 0; l < m; ++l) g[l] = std::exp(-(y[l] * y[l]));
    std::vector<double> dy(static_cast<std::size_t>(m > 0 ? m : 1));
    for (Eigen::Index l = 1; l < m; ++l) dy[l] = y[l] - y[l - 1];

    const double a2 = a * a;
    const double c = a / pi;
    // Rows are integrated in blocks of B: each row's sum keeps its own order,
    // and the independent sums of a block overlap in time.
    constexpr Eigen::Index B = 4;
    std::vector<double> rows(static_cast<std::size_t>(B * m));
    for (Eigen::Index k0 = 0; k0 < n; k0 += B) {
        const Eigen::Index b = (n - k0 < B) ? n - k0 : B;
        for (Eigen::Index r = 0; r < b; ++r) {
            // coefficient-wise, so the SIMD form gives the bits of the scalar one
            Eigen::Map<Eigen::ArrayXd> row(rows.data() + r * m, m);
            row = g / ((u_X[k0 + r] - y).square() + a2);
        }
        double S[B] = {0.0, 0.0, 0.0, 0.0};
        const double* row0 = rows.data();
        for (Eigen::Index l = 1; l < m; ++l)
            for (Eigen::Index r = 0; r < B; ++r) S[r] = ((row0[r * m + l] + row0[r * m + l - 1]) * 0.5) * dy[l] + S[r];
        for (Eigen::Index r = 0; r < b; ++r) H[k0 + r] = c * S[r];
    }
    return H;
}

}  // namespace detail

// H(a, u_k) = (a / pi) * integral of exp(-y^2) / ((u_k - y)^2 + a^2) dy by
// the trapezoidal rule on Y evenly spaced points y_l. The grid runs from
// min(min u, -6) to max(max u, 6): it follows the span of the points but
// always covers the core of exp(-y^2), which is negligible beyond |y| = 6.
// The extremes are scanned from the first entry (later NaN entries are
// passed over); the grid points are those of Eigen's LinSpaced(Y, lo, hi).
// Rows of the n by Y sample matrix are formed one at a time. Y = 0 or 1
// gives 0 at every point; an empty u_X gives an empty result. Throws
// std::invalid_argument for a negative Y.
inline Eigen::VectorXd H_X(const Eigen::VectorXd& u_X, const double& a, const int& Y) {
    return detail::H_X(u_X, a, Y);
}

}  // namespace quorel::math::voigt_function
