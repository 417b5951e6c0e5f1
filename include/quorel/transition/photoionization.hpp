// Photoionization rates from cross-section tables and a stellar spectrum.
//
// The rate of a term is the integral over frequency of the cross section
// times the photon flux F_nu / (h nu), over the frequencies where both the
// cross-section table and the spectrum hold data, attenuated by exp(-tau).
// The stage lists run over the ionization stages of one element in ascending
// charge; the last stage gets an empty vector.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/math/trapezoid.hpp"
#include "quorel/transition/detail.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::photoionization {

namespace detail {

// The spectrum prepared once for every term of a call: the log10 of its rows,
// their order and its frequency range [nu_min, nu_max] (both 0 for a spectrum without
// columns).
struct Spectrum {
    Eigen::VectorXd l_lambda, l_F;
    bool ascending;  // l_lambda as math::interp1d_kernel::is_ascending finds it
    double nu_min = 0.0, nu_max = 0.0;

    explicit Spectrum(const BivariateTable& F_lambda_vs_lambda)
        : l_lambda(transition::detail::log10_row(F_lambda_vs_lambda, 0)),
          l_F(transition::detail::log10_row(F_lambda_vs_lambda, 1)),
          ascending(math::interp1d_kernel::is_ascending(l_lambda)) {
        if (F_lambda_vs_lambda.cols() == 0) return;
        const Eigen::ArrayXd nu_spec = constants::c_nm / F_lambda_vs_lambda.row(0).transpose().array();
        nu_min = nu_spec.minCoeff();
        nu_max = nu_spec.maxCoeff();
    }
};

// Whether a frequency row runs downward as a whole: more falling steps than
// rising ones, so that a lone stray column at one end does not turn the
// reading; a row with as many of each goes by its two ends.
template <typename Table>
inline bool runs_downward(const Table& sigma_vs_nu) {
    const Eigen::Index N = sigma_vs_nu.cols();
    Eigen::Index down = 0, up = 0;
    for (Eigen::Index k = 0; k + 1 < N; ++k) {
        if (sigma_vs_nu(0, k + 1) < sigma_vs_nu(0, k))
            ++down;
        else if (sigma_vs_nu(0, k + 1) > sigma_vs_nu(0, k))
            ++up;
    }
    if (down != up) return down > up;
    return sigma_vs_nu(0, 0) > sigma_vs_nu(0, N - 1);
}

// The columns of a table in the order it is read: ascending in frequency.
// A row that runs downward as a whole is read from its end; columns still out
// of order then (a stray end column, a gap whose edges overlap) are sorted by
// frequency, equal frequencies kept in reading order. A row holding a NaN has
// no order and is read as it runs.
template <typename Table>
inline std::vector<Eigen::Index> reading_order(const Table& sigma_vs_nu) {
    const Eigen::Index N = sigma_vs_nu.cols();
    std::vector<Eigen::Index> order(static_cast<std::size_t>(N));
    const bool downward = runs_downward(sigma_vs_nu);
    for (Eigen::Index k = 0; k < N; ++k) order[static_cast<std::size_t>(k)] = downward ? N - 1 - k : k;
    const auto nu = [&sigma_vs_nu](Eigen::Index k) { return sigma_vs_nu(0, k); };
    bool ascending = true;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (std::isnan(nu(order[k]))) return order;
        if (k + 1 < order.size() && nu(order[k + 1]) < nu(order[k])) ascending = false;
    }
    if (!ascending)
        std::stable_sort(order.begin(), order.end(), [&nu](Eigen::Index a, Eigen::Index b) { return nu(a) < nu(b); });
    return order;
}

// The frequency integral of one term before the attenuation. A table without
// columns, a spectrum without columns and a table wholly outside the
// spectrum give 0. The table is read over its own frequency range in
// whichever direction its frequency row runs as a whole, its columns in
// ascending order of frequency; grid points outside the table or the
// spectrum contribute nothing.
template <typename Table>
inline double integral(const Table& sigma_vs_nu, const Spectrum& s) {
    const Eigen::Index N = sigma_vs_nu.cols();
    if (N == 0 || s.l_lambda.size() == 0) return 0.0;
    // One pass over the frequency row: its smallest and largest frequency
    // (as Eigen's minCoeff and maxCoeff find them) and its falling and
    // rising steps.
    double nu_min = sigma_vs_nu(0, 0), nu_max = nu_min;
    Eigen::Index down = 0, up = 0;
    for (Eigen::Index k = 1; k < N; ++k) {
        const double v = sigma_vs_nu(0, k), before = sigma_vs_nu(0, k - 1);
        nu_min = v < nu_min ? v : nu_min;
        nu_max = nu_max < v ? v : nu_max;
        down += v < before;
        up += v > before;
    }
    const double nu_lo = std::max(s.nu_min, nu_min);
    const double nu_hi = std::min(s.nu_max, nu_max);
    if (nu_lo > nu_hi) return 0.0;
    // The columns in reading order: a row that rises or falls at every step
    // (the usual table) is read forward or backward as reading_order reads
    // it; any other goes through reading_order.
    Eigen::VectorXd l_nu(N), l_sigma(N);
    if (up == N - 1 || down == N - 1) {
        const bool backward = down == N - 1 && N > 1;
        for (Eigen::Index k = 0; k < N; ++k) {
            const Eigen::Index c = backward ? N - 1 - k : k;
            l_nu[k] = sigma_vs_nu(0, c);
            l_sigma[k] = sigma_vs_nu(1, c);
        }
    } else {
        const std::vector<Eigen::Index> order = reading_order(sigma_vs_nu);
        for (Eigen::Index k = 0; k < N; ++k) {
            l_nu[k] = sigma_vs_nu(0, order[static_cast<std::size_t>(k)]);
            l_sigma[k] = sigma_vs_nu(1, order[static_cast<std::size_t>(k)]);
        }
    }
    quorel::detail::vector_math::log10(l_nu.data(), l_nu.data(), N);
    quorel::detail::vector_math::log10(l_sigma.data(), l_sigma.data(), N);
    const Eigen::VectorXd nu = Eigen::VectorXd::LinSpaced(N, nu_lo, nu_hi);
    // the grid's log10 lambda = log10(c / nu) and log10 nu, in place
    Eigen::VectorXd l_lambda_grid = (constants::c_nm / nu.array()).matrix();
    quorel::detail::vector_math::log10(l_lambda_grid.data(), l_lambda_grid.data(), N);
    Eigen::VectorXd l_nu_grid(N);
    quorel::detail::vector_math::log10(nu.data(), l_nu_grid.data(), N);
    // log10 F_lambda and log10 sigma at the grid (minus infinity outside the
    // spectrum or the table: no contribution there), their product raised
    // from the sum of the logarithms at once.
    Eigen::VectorXd sigma_F =
        transition::detail::log10_loglog_or_minus_infinity_X(s.l_lambda, s.l_F, l_lambda_grid, s.ascending);
    sigma_F += transition::detail::log10_loglog_or_minus_infinity_X(l_nu, l_sigma, l_nu_grid,
                                                                    math::interp1d_kernel::is_ascending(l_nu));
    quorel::detail::vector_math::exp10(sigma_F.data(), sigma_F.data(), N);
    // The integrand ((sigma F_lambda) C (c / nu^2)) / nu, that is
    // ((sigma C) F_nu) / nu with F_nu = F_lambda c / nu^2, nu^2 as the
    // product, the correctly rounded square (what the C library's
    // pow(nu, 2.0) gives). (An array expression: the same operations on
    // every element, in packets or one by one alike.)
    const auto v = nu.array();
    const Eigen::VectorXd y =
        (((sigma_F.array() * constants::photon_flux_factor) * (constants::c_nm / (v * v))) / v).matrix();
    if (N < 2) return math::trapezoid::F_dx(y, 0.0);
    return math::trapezoid::F_dx(y, (nu_hi - nu_lo) / static_cast<double>(N - 1));
}

template <typename Table>
inline Eigen::VectorXd integrals_K(const std::vector<Table>& sigma_vs_nu_K, const Spectrum& s) {
    Eigen::VectorXd I(static_cast<Eigen::Index>(sigma_vs_nu_K.size()));
    for (std::size_t k = 0; k < sigma_vs_nu_K.size(); ++k)
        I[static_cast<Eigen::Index>(k)] = integral(sigma_vs_nu_K[k], s);
    return I;
}

// The frequency integrals of every stage but the last, which stays empty.
template <typename Table>
inline std::vector<Eigen::VectorXd> integrals_ZK(const std::vector<std::vector<Table>>& sigma_vs_nu_ZK,
                                                 const BivariateTable& F_lambda_vs_lambda) {
    const Spectrum s(F_lambda_vs_lambda);
    const std::size_t Z = sigma_vs_nu_ZK.size();
    std::vector<Eigen::VectorXd> I;
    I.reserve(Z);
    for (std::size_t z = 0; z + 1 < Z; ++z) I.push_back(integrals_K(sigma_vs_nu_ZK[z], s));
    if (Z > 0) I.emplace_back();
    return I;
}

inline std::vector<Eigen::VectorXd> attenuated(const std::vector<Eigen::VectorXd>& I, const double& tau) {
    const double attenuation = quorel::detail::vector_math::exp(-tau);
    std::vector<Eigen::VectorXd> R;
    R.reserve(I.size());
    for (const auto& I_z : I) R.push_back(I_z * attenuation);
    return R;
}

// The rates of any list of tables (owned tables, or views of a caller's
// arrays read in place), the same operations in the same order for both.
template <typename Table>
inline Eigen::VectorXd R_K(const std::vector<Table>& sigma_vs_nu_K, const BivariateTable& F_lambda_vs_lambda,
                           const double& tau) {
    return integrals_K(sigma_vs_nu_K, Spectrum(F_lambda_vs_lambda)) * quorel::detail::vector_math::exp(-tau);
}

template <typename Table>
inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<std::vector<Table>>& sigma_vs_nu_ZK,
                                         const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    return attenuated(integrals_ZK(sigma_vs_nu_ZK, F_lambda_vs_lambda), tau);
}

template <class Interrupt = NoInterrupt, typename Table = BivariateTable>
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const Eigen::VectorXd& x_X,
                                                       const std::vector<std::vector<Table>>& sigma_vs_nu_ZK,
                                                       const BivariateTable& F_lambda_vs_lambda,
                                                       const Eigen::VectorXd& tau_X) {
    const Eigen::Index X = x_X.size();
    quorel::detail::require(tau_X.size() >= X, "R_XZK", "tau_X", "have at least as many entries as x_X");
    const std::vector<Eigen::VectorXd> I = detail::integrals_ZK(sigma_vs_nu_ZK, F_lambda_vs_lambda);
    std::vector<std::vector<Eigen::VectorXd>> R;
    R.reserve(static_cast<std::size_t>(X));
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < X; ++x) {
        for (const Eigen::VectorXd& I_K : I) quorel::detail::count_work<Interrupt>(work, I_K.size());
        R.push_back(detail::attenuated(I, tau_X[x]));
    }
    return R;
}

}  // namespace detail

/// Photoionization rate of one term: the integral over frequency nu of
/// sigma(nu) F_nu / (h nu) (times 1e-4 for the cross section in cm2 against
/// the irradiance per m2), attenuated by exp(-tau). sigma is interpolated in
/// log10 nu and log10 sigma, F_nu = F_lambda c / nu^2 with F_lambda
/// interpolated in log10 lambda and log10 F_lambda; the integral is the
/// trapezoidal rule on N equally spaced frequencies (N the columns of the
/// table) over the range where both the table and the spectrum hold data.
/// sigma_vs_nu: row 0 frequencies in s-1 (in any order, read ascending),
/// row 1 cross sections in cm2. F_lambda_vs_lambda: row 0 wavelengths in nm,
/// row 1 spectral irradiance in W m-2 nm-1. tau: optical depth (1).
/// Returns the rate in s-1; 0 for an empty table or spectrum, or a table
/// wholly outside the spectrum. Refuses nothing.
inline double R_ik(const BivariateTable& sigma_vs_nu, const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    return detail::integral(sigma_vs_nu, detail::Spectrum(F_lambda_vs_lambda)) * quorel::detail::vector_math::exp(-tau);
}

/// R_ik of every term of sigma_vs_nu_K against one spectrum and optical
/// depth. Returns one rate in s-1 per table. Refuses nothing.
inline Eigen::VectorXd R_K(const std::vector<BivariateTable>& sigma_vs_nu_K, const BivariateTable& F_lambda_vs_lambda,
                           const double& tau) {
    return detail::R_K(sigma_vs_nu_K, F_lambda_vs_lambda, tau);
}

/// R_K of every stage of sigma_vs_nu_ZK but the last, which gets an empty
/// vector (it has no next stage to ionize to).
/// Returns one vector of rates in s-1 per stage. Refuses nothing.
inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<std::vector<BivariateTable>>& sigma_vs_nu_ZK,
                                         const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    return detail::R_ZK(sigma_vs_nu_ZK, F_lambda_vs_lambda, tau);
}

/// R_ZK at every point of x_X (read only for its number of points X), each
/// with its optical depth tau_X[x] (1, at least X entries); the integrals
/// are formed once.
/// Returns the rates in s-1 indexed [point][stage].
/// Throws std::invalid_argument when tau_X is shorter than x_X.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const Eigen::VectorXd& x_X,
                                                       const std::vector<std::vector<BivariateTable>>& sigma_vs_nu_ZK,
                                                       const BivariateTable& F_lambda_vs_lambda,
                                                       const Eigen::VectorXd& tau_X) {
    return detail::R_XZK<NoInterrupt>(x_X, sigma_vs_nu_ZK, F_lambda_vs_lambda, tau_X);
}

}  // namespace quorel::transition::photoionization
