// Helpers shared by the transition rates: the checks of one ion's terms and
// rate matrix, and table look-ups linear in log10 x and log10 y, built on the
// interpolation kernel.
//
// The look-ups give exactly what math::interp1d_log10xy::f and f_X give, but
// on tables transformed once per call: a table shared by many look-ups (the
// spectrum, the velocity distribution, a collision-strength table read at
// every point) has its logarithms taken once instead of once per look-up.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/detail/vector_math.hpp"
#include "quorel/math/interp1d_kernel.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::detail {

using constants::k_B;

// Whether one ion's arguments fit what its rate matrix reads: an energy for
// every weight and, for two terms or more, a matrix entry for every pair
// (only one triangle is read: nothing at all for fewer than two terms).
template <typename Matrix>
inline bool fits(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, const Matrix& M_KK) {
    const Eigen::Index K = g_K.size();
    return E_K.size() >= K && (K < 2 || (M_KK.rows() >= K && M_KK.cols() >= K));
}

// The error of an ion that does not fit, on behalf of `function`; g, E and M
// name the arguments as the caller passed them.
[[noreturn]] inline void fail_ion(const char* function, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                                  const std::string& g, const std::string& E, const std::string& M) {
    if (E_K.size() < g_K.size()) quorel::detail::fail(function, E, "have at least as many entries as " + g);
    quorel::detail::fail(function, M, "have at least as many rows and columns as " + g + " has entries");
}

// One ion's arguments g_K, E_K and the matrix M_KK (named M), checked on
// behalf of `function`.
inline void check_ion(const char* function, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                      const Eigen::MatrixXd& M_KK, const char* M) {
    if (!fits(g_K, E_K, M_KK)) fail_ion(function, g_K, E_K, "g_K", "E_K", M);
}

// The matrices M_ZKK of the ions of g_ZK, whose energies E_ZK check_terms
// has accepted, checked on behalf of `function`: an entry per entry of g_ZK,
// each fitting its ion. M names the list, or with a point index (>= 0) the
// list of that point, M[point]; the names are built only for an error. The
// matrices may be owned ones or views.
template <typename Matrix>
inline void check_matrices(const char* function, const std::vector<Eigen::VectorXd>& g_ZK,
                           const std::vector<Eigen::VectorXd>& E_ZK, const std::vector<Matrix>& M_ZKK, const char* M,
                           const std::ptrdiff_t point = -1) {
    const auto name = [M, point]() {
        return point < 0 ? std::string(M) : quorel::detail::entry(M, static_cast<std::size_t>(point));
    };
    const std::size_t Z = g_ZK.size();
    if (M_ZKK.size() < Z) quorel::detail::fail(function, name(), "have at least as many entries as g_ZK");
    for (std::size_t z = 0; z < Z; ++z) {
        if (!fits(g_ZK[z], E_ZK[z], M_ZKK[z])) {
            fail_ion(function, g_ZK[z], E_ZK[z], quorel::detail::entry("g_ZK", z), quorel::detail::entry("E_ZK", z),
                     quorel::detail::entry(name(), z));
        }
    }
}

// check_ion for every ion of the lists g_ZK, E_ZK and M_ZKK (named M): the
// energies first (check_terms), then the matrices.
inline void check_ions(const char* function, const std::vector<Eigen::VectorXd>& g_ZK,
                       const std::vector<Eigen::VectorXd>& E_ZK, const std::vector<Eigen::MatrixXd>& M_ZKK,
                       const char* M) {
    quorel::detail::check_terms(function, g_ZK, E_ZK);
    check_matrices(function, g_ZK, E_ZK, M_ZKK, M);
}

// Matrices of their own for the rates of every point of an _XZKK form:
// storage(x, z, K) gives the K x K column-major storage of point x and ion z.
struct OwnMatrices {
    std::vector<std::vector<Eigen::MatrixXd>> R;

    OwnMatrices(const std::size_t X, const std::size_t Z) : R(X) {
        for (auto& R_x : R) R_x.resize(Z);
    }
    double* operator()(const std::size_t x, const std::size_t z, const Eigen::Index K) {
        R[x][z].resize(K, K);
        return R[x][z].data();
    }
};

// log10 of every entry of one row of a table, as the log-log interpolation
// transforms its abscissae and ordinates.
inline Eigen::VectorXd log10_row(const BivariateTable& table, Eigen::Index row) {
    const Eigen::Index n = table.cols();
    Eigen::VectorXd r(n);
    for (Eigen::Index k = 0; k < n; ++k) r[k] = table(row, k);
    quorel::detail::vector_math::log10(r.data(), r.data(), n);
    return r;
}

// The log-log interpolation of the transformed table (lX, lY) at log10 x, for
// a point inside its range: math::interp1d_log10xy::f at x.
inline double loglog(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY, const double& lx) {
    return quorel::detail::vector_math::exp10(math::interp1d_kernel::linear<true>(lX, lY, lx));
}

// The log-log interpolation of the transformed table (lX, lY) at every point
// of the transformed points lx_X, with 0 for the points outside the table's
// range: where a table holds no data it contributes nothing (the plain
// interpolation would give 10^0 = 1 there). Inside, what
// math::interp1d_log10xy::f_X gives.
inline Eigen::VectorXd loglog_or_zero_X(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY,
                                        const Eigen::VectorXd& lx_X) {
    return math::interp1d_kernel::linear_X<true, NoInterrupt>(lX, lY, lx_X, 0.0, math::interp1d_kernel::pow10);
}

// loglog_or_zero_X for a table read many times, whose order (what
// math::interp1d_kernel::is_ascending says of lX) is known.
inline Eigen::VectorXd loglog_or_zero_X(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY,
                                        const Eigen::VectorXd& lx_X, const bool ascending) {
    return math::interp1d_kernel::linear_X<true, NoInterrupt>(lX, lY, lx_X, ascending, 0.0,
                                                              math::interp1d_kernel::pow10);
}

// The log-log interpolation of the transformed table (lX, lY) at the
// transformed points lx_X, left in log10: the core's value inside the
// table's range, minus infinity outside it (10 to it is the 0 of
// loglog_or_zero_X). A product of such look-ups is raised to 10 once, as the
// sum of their logarithms.
inline Eigen::VectorXd log10_loglog_or_minus_infinity_X(const Eigen::VectorXd& lX, const Eigen::VectorXd& lY,
                                                        const Eigen::VectorXd& lx_X, const bool ascending) {
    return math::interp1d_kernel::linear_X<true, NoInterrupt>(
        lX, lY, lx_X, ascending, -std::numeric_limits<double>::infinity(), math::interp1d_kernel::identity);
}

using math::interp1d_kernel::log10_of;

}  // namespace quorel::transition::detail
