// Collisional ionization rates from cross-section tables and an electron
// velocity distribution.
//
// The rate of a term is N_e times the rate coefficient <v sigma>, the
// integral over velocity of v sigma(v) f(v) from the term's lower limit up to
// the end of the range where both tables hold data. The stage lists run over
// the ionization stages of one element in ascending charge; the last stage
// gets an empty vector.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/math/trapezoid.hpp"
#include "quorel/transition/detail.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::collisional_ionization {

namespace detail {

// The velocity integral of one term, before the electron density, against the
// distribution's log10 rows and the largest velocity of the distribution. An
// empty table or distribution, or a lower limit at or above the upper limit
// of the grid, gives 0; grid points outside a table contribute nothing.
inline double integral(const BivariateTable& sigma_vs_v, const BivariateTable& f_vs_v, const Eigen::VectorXd& l_v_f,
                       const Eigen::VectorXd& l_f, const double& v_ij) {
    if (sigma_vs_v.cols() == 0 || f_vs_v.cols() == 0) return 0.0;
    const Eigen::Index N = std::max(sigma_vs_v.cols(), f_vs_v.cols());
    const double v_hi = std::min(f_vs_v.row(0).maxCoeff(), sigma_vs_v.row(0).maxCoeff());
    if (v_ij >= v_hi) return 0.0;
    const Eigen::VectorXd v = Eigen::VectorXd::LinSpaced(N, v_ij, v_hi);
    const Eigen::VectorXd l_v = transition::detail::log10_of(v);
    const Eigen::VectorXd sigma = transition::detail::loglog_or_zero_X(
        transition::detail::log10_row(sigma_vs_v, 0), transition::detail::log10_row(sigma_vs_v, 1), l_v);
    const Eigen::VectorXd f = transition::detail::loglog_or_zero_X(l_v_f, l_f, l_v);
    Eigen::VectorXd y(N);
    for (Eigen::Index k = 0; k < N; ++k) y[k] = (v[k] * sigma[k]) * f[k];
    return math::trapezoid::F(y, v);
}

// The velocity integrals of every stage but the last, which stays empty.
// `function` names the caller in the messages of the checks.
inline std::vector<Eigen::VectorXd> integrals_ZK(const char* function,
                                                 const std::vector<std::vector<BivariateTable>>& sigma_vs_v_ZK,
                                                 const BivariateTable& f_vs_v,
                                                 const std::vector<Eigen::VectorXd>& v_ZK) {
    const std::size_t Z = sigma_vs_v_ZK.size();
    quorel::detail::require(Z == 0 || v_ZK.size() >= Z - 1, function, "v_ZK",
                            "have an entry for every stage of sigma_vs_v_ZK but the last");
    for (std::size_t z = 0; z + 1 < Z; ++z) {
        if (static_cast<std::size_t>(v_ZK[z].size()) < sigma_vs_v_ZK[z].size()) {
            quorel::detail::fail(function, quorel::detail::entry("v_ZK", z),
                                 "have at least as many entries as " + quorel::detail::entry("sigma_vs_v_ZK", z));
        }
    }
    const Eigen::VectorXd l_v_f = transition::detail::log10_row(f_vs_v, 0);
    const Eigen::VectorXd l_f = transition::detail::log10_row(f_vs_v, 1);
    std::vector<Eigen::VectorXd> I;
    I.reserve(Z);
    for (std::size_t z = 0; z + 1 < Z; ++z) {
        const auto& tables = sigma_vs_v_ZK[z];
        Eigen::VectorXd I_z(static_cast<Eigen::Index>(tables.size()));
        for (std::size_t k = 0; k < tables.size(); ++k) {
            const auto ki = static_cast<Eigen::Index>(k);
            I_z[ki] = integral(tables[k], f_vs_v, l_v_f, l_f, v_ZK[z][ki]);
        }
        I.push_back(std::move(I_z));
    }
    if (Z > 0) I.emplace_back();
    return I;
}

inline std::vector<Eigen::VectorXd> scaled(const std::vector<Eigen::VectorXd>& I, const double& N_e) {
    const double n = N_e * constants::cm_per_km;
    std::vector<Eigen::VectorXd> R;
    R.reserve(I.size());
    for (const auto& I_z : I) R.push_back(I_z * n);
    return R;
}

}  // namespace detail

/// Collisional ionization rate of one term: the integral over velocity v
/// from the threshold v_ij of v sigma(v) f(v), times N_e 1e5 (km to cm),
/// sigma and f interpolated in log10 v and log10 of the value, 0 outside
/// their tables; the trapezoidal rule on max(N_sigma, N_f) equally spaced
/// velocities from v_ij to the smaller of the two tables' largest velocity.
/// sigma_vs_v: row 0 velocities in km s-1 (ascending), row 1 cross sections
/// in cm2. f_vs_v: row 0 velocities in km s-1 (ascending), row 1 the
/// velocity distribution in km-1 s. v_ij: threshold velocity in km s-1. N_e:
/// electron density in cm-3.
/// Returns the rate in s-1; 0 for an empty table or distribution, or a
/// threshold at or above the largest velocity. Refuses nothing.
inline double R_ik(const BivariateTable& sigma_vs_v, const BivariateTable& f_vs_v, const double& v_ij,
                   const double& N_e) {
    return detail::integral(sigma_vs_v, f_vs_v, transition::detail::log10_row(f_vs_v, 0),
                            transition::detail::log10_row(f_vs_v, 1), v_ij) *
           (N_e * constants::cm_per_km);
}

/// R_ik of every term of sigma_vs_v_K, term k with the threshold v_K[k]
/// (km s-1, at least as many entries as tables).
/// Returns one rate in s-1 per table.
/// Throws std::invalid_argument when v_K is shorter than sigma_vs_v_K.
inline Eigen::VectorXd R_K(const std::vector<BivariateTable>& sigma_vs_v_K, const BivariateTable& f_vs_v,
                           const Eigen::VectorXd& v_K, const double& N_e) {
    const auto K = static_cast<Eigen::Index>(sigma_vs_v_K.size());
    quorel::detail::require(v_K.size() >= K, "R_K", "v_K", "have at least as many entries as sigma_vs_v_K");
    const Eigen::VectorXd l_v_f = transition::detail::log10_row(f_vs_v, 0);
    const Eigen::VectorXd l_f = transition::detail::log10_row(f_vs_v, 1);
    const double n = N_e * constants::cm_per_km;
    Eigen::VectorXd R(K);
    for (Eigen::Index k = 0; k < K; ++k) {
        R[k] = detail::integral(sigma_vs_v_K[static_cast<std::size_t>(k)], f_vs_v, l_v_f, l_f, v_K[k]) * n;
    }
    return R;
}

/// R_K of every stage but the last, which gets an empty vector: v_ZK holds
/// the thresholds (km s-1) of every stage but the last, each at least as
/// long as its stage's tables.
/// Returns one vector of rates in s-1 per stage.
/// Throws std::invalid_argument when v_ZK has too few entries or an entry is
/// shorter than its stage's tables.
inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<std::vector<BivariateTable>>& sigma_vs_v_ZK,
                                         const BivariateTable& f_vs_v, const std::vector<Eigen::VectorXd>& v_ZK,
                                         const double& N_e) {
    return detail::scaled(detail::integrals_ZK("R_ZK", sigma_vs_v_ZK, f_vs_v, v_ZK), N_e);
}

namespace detail {

// Only the electron density varies with the point: the integrals are formed
// once and every point scales them by its density.
// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<BivariateTable>>& sigma_vs_v_ZK,
                                                       const BivariateTable& f_vs_v,
                                                       const std::vector<Eigen::VectorXd>& v_ZK,
                                                       const Eigen::VectorXd& N_e_X) {
    const std::vector<Eigen::VectorXd> I = detail::integrals_ZK("R_XZK", sigma_vs_v_ZK, f_vs_v, v_ZK);
    std::vector<std::vector<Eigen::VectorXd>> R;
    R.reserve(static_cast<std::size_t>(N_e_X.size()));
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < N_e_X.size(); ++x) {
        for (const Eigen::VectorXd& I_K : I) quorel::detail::count_work<Interrupt>(work, I_K.size());
        R.push_back(detail::scaled(I, N_e_X[x]));
    }
    return R;
}

}  // namespace detail

/// R_ZK at every electron density of N_e_X (cm-3); the integrals are formed
/// once and scaled by each point's density.
/// Returns the rates in s-1 indexed [point][stage].
/// Throws std::invalid_argument as R_ZK does.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<BivariateTable>>& sigma_vs_v_ZK,
                                                       const BivariateTable& f_vs_v,
                                                       const std::vector<Eigen::VectorXd>& v_ZK,
                                                       const Eigen::VectorXd& N_e_X) {
    return detail::R_XZK<NoInterrupt>(sigma_vs_v_ZK, f_vs_v, v_ZK, N_e_X);
}

}  // namespace quorel::transition::collisional_ionization
