// Voigt function H(a, u) by numerical integration.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/types.hpp"

namespace quorel::math::voigt_function {

namespace detail {

using Vec = VectorRef;

template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd H_X(const Vec& u_X, const double& a, const int& Y) {
    using constants::pi;
    quorel::detail::require(Y >= 0, "H_X", "Y", "be non-negative");
    const Eigen::Index n = u_X.size();
    const Eigen::Index m = Y;
    // Every buffer is taken before anything is written, so that a Y the
    // machine cannot hold fails at once with std::bad_alloc: the result, which
    // holds each row's running sum until the end, the grid with exp(-y_l^2)
    // in one block, and the rows of one chunk of grid points.
    constexpr Eigen::Index B = 4;     // rows integrated together
    constexpr Eigen::Index L = 1024;  // grid intervals per chunk
    Eigen::VectorXd H(n);
    if (n == 0) return H;
    Eigen::ArrayXd grid(2 * m);
    std::vector<double> rows(static_cast<std::size_t>(B * (L + 1)));
    auto y = grid.head(m);
    auto g = grid.tail(m);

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
    // The numerator exp(-y_l^2) is shared by every row.
    std::int64_t work = 0;
    for (Eigen::Index l = 0; l < m; ++l) {
        g[l] = std::exp(-(y[l] * y[l]));
        quorel::detail::count_work<Interrupt>(work, 1);
    }

    const double a2 = a * a;
    const double c = a / pi;
    H.setZero();
    // Chunks of grid intervals [l0, l0 + len], each with its first point (the
    // last point of the chunk before): every row's sum runs over l ascending
    // as one uninterrupted sum would, and the rows in hand stay small.
    for (Eigen::Index l0 = 0; l0 + 1 < m; l0 += L) {
        const Eigen::Index len = (m - 1 - l0 < L) ? m - 1 - l0 : L;
        const auto yc = y.segment(l0, len + 1);
        const auto gc = g.segment(l0, len + 1);
        for (Eigen::Index k0 = 0; k0 < n; k0 += B) {
            const Eigen::Index b = (n - k0 < B) ? n - k0 : B;
            for (Eigen::Index r = 0; r < b; ++r) {
                // coefficient-wise, so the SIMD form gives the bits of the scalar one
                Eigen::Map<Eigen::ArrayXd> row(rows.data() + r * (len + 1), len + 1);
                row = gc / ((u_X[k0 + r] - yc).square() + a2);
            }
            double S[B] = {0.0, 0.0, 0.0, 0.0};
            for (Eigen::Index r = 0; r < b; ++r) S[r] = H[k0 + r];
            const double* row0 = rows.data();
            const Eigen::Index w = len + 1;
            for (Eigen::Index i = 1; i <= len; ++i) {
                const double dy = yc[i] - yc[i - 1];
                for (Eigen::Index r = 0; r < B; ++r) S[r] = ((row0[r * w + i] + row0[r * w + i - 1]) * 0.5) * dy + S[r];
            }
            for (Eigen::Index r = 0; r < b; ++r) H[k0 + r] = S[r];
            quorel::detail::count_work<Interrupt>(work, B * w);
        }
    }
    for (Eigen::Index k = 0; k < n; ++k) H[k] = c * H[k];
    return H;
}

}  // namespace detail

/// Voigt function at every entry of u_X by numerical integration:
/// H(a, u_k) = (a / pi) * integral of exp(-y^2) / ((u_k - y)^2 + a^2) dy by
/// the trapezoidal rule on Y evenly spaced points y_l. The grid runs from
/// min(min u, -6) to max(max u, 6): it follows the span of the points but
/// always covers the core of exp(-y^2), which is negligible beyond |y| = 6.
/// The extremes are scanned from the first entry (later NaN entries are
/// passed over); the grid points are those of Eigen's LinSpaced(Y, lo, hi).
/// The sample matrix is never held whole: it is formed in blocks of a few
/// rows by at most 1025 points, next to the grid (16 bytes per point).
/// u_X: distances from the line centre in Doppler widths (1). a: the damping
/// parameter, the ratio of the Lorentz to the Doppler width (1). Y: the
/// number of integration points (the Python default is 1000).
/// Returns one value per point (1); Y = 0 or 1 gives 0 at every point, an
/// empty u_X an empty result.
/// Throws std::invalid_argument for a negative Y, std::bad_alloc for a Y
/// whose grid the machine cannot hold.
inline Eigen::VectorXd H_X(const Eigen::VectorXd& u_X, const double& a, const int& Y) {
    return detail::H_X<>(u_X, a, Y);
}

}  // namespace quorel::math::voigt_function
