// Photoexcitation rates from spontaneous emission rates and a stellar
// spectrum read at the line-centre wavelength.
//
// The emission rates are read at (j, i), j > i, the placement in which
// spontaneous_emission writes them; the upward rates are written at (i, j).
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/transition/detail.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::photoexcitation_lorentz {

namespace detail {

using transition::detail::require;

using constants::hc;

// Spectral irradiance at the wavelengths hc / E of the transitions E_X over
// the spectrum's log10 rows: 0 for a transition without a positive energy or
// whose wavelength lies outside the spectrum, else the log-log interpolation.
inline Eigen::VectorXd irradiance_X(const Eigen::VectorXd& l_lambda, const Eigen::VectorXd& l_F,
                                    const Eigen::VectorXd& E_X) {
    Eigen::VectorXd l(E_X.size());
    for (Eigen::Index k = 0; k < E_X.size(); ++k) l[k] = std::log10(hc / E_X[k]);
    Eigen::VectorXd F = transition::detail::loglog_or_zero_X(l_lambda, l_F, l);
    for (Eigen::Index k = 0; k < E_X.size(); ++k) {
        if (E_X[k] <= 0.0) F[k] = 0.0;
    }
    return F;
}

inline double rate(const double& g_i, const double& g_j, const double& E_ij, const double& A_ji, const double& F,
                   const double& attenuation) {
    if (E_ij <= 0.0) return 0.0;
    const double lambda = hc / E_ij;
    return ((std::pow(lambda, 5.0) * ((A_ji * constants::photoexcitation_factor * g_j) / g_i)) * F) * attenuation;
}

// What one ion's matrix reads: the energies of its terms and, for two terms
// or more, the emission rate of every pair. `of_ion` words the messages for an
// entry of the per-ion lists.
inline void check_ion(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, const Eigen::MatrixXd& A_KK,
                      const bool of_ion) {
    const Eigen::Index K = g_K.size();
    require(E_K.size() >= K, of_ion ? "an entry of E_ZK is shorter than its entry of g_ZK" : "E_K is shorter than g_K");
    require(K < 2 || (A_KK.rows() >= K && A_KK.cols() >= K),
            of_ion ? "a matrix of A_ZKK is smaller than its number of terms squared"
                   : "A_KK is smaller than len(g_K) x len(g_K)");
}

// The upward rates of one ion against the prepared spectrum before the
// attenuation: entry (i, j) holds ((lambda^5 ((A_ji C g_j) / g_i)) F).
inline Eigen::MatrixXd unattenuated(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, const Eigen::MatrixXd& A_KK,
                                    const Eigen::VectorXd& l_lambda, const Eigen::VectorXd& l_F) {
    const Eigen::Index K = g_K.size();
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
    if (K < 2) return R;
    // The spectrum is read for all transitions of the ion at once.
    Eigen::VectorXd E_ij(K * (K - 1) / 2);
    Eigen::Index p = 0;
    for (Eigen::Index j = 1; j < K; ++j) {
        for (Eigen::Index i = 0; i < j; ++i) E_ij[p++] = E_K[j] - E_K[i];
    }
    const Eigen::VectorXd F = irradiance_X(l_lambda, l_F, E_ij);
    p = 0;
    for (Eigen::Index j = 1; j < K; ++j) {
        for (Eigen::Index i = 0; i < j; ++i, ++p) R(i, j) = rate(g_K[i], g_K[j], E_ij[p], A_KK(j, i), F[p], 1.0);
    }
    return R;
}

// The rates of unattenuated() times exp(-tau): the strict upper triangle is
// multiplied, and transitions without a positive energy stay 0.
inline Eigen::MatrixXd attenuated(const Eigen::MatrixXd& R_0, const Eigen::VectorXd& E_K, const double& tau) {
    const Eigen::Index K = R_0.rows();
    const double attenuation = std::exp(-tau);
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
    for (Eigen::Index j = 1; j < K; ++j) {
        for (Eigen::Index i = 0; i < j; ++i) {
            if (E_K[j] - E_K[i] <= 0.0) continue;
            R(i, j) = R_0(i, j) * attenuation;
        }
    }
    return R;
}

}  // namespace detail

inline double R_ij(const double& g_i, const double& g_j, const double& E_ij, const double& A_ji,
                   const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    const Eigen::VectorXd F =
        detail::irradiance_X(transition::detail::log10_row(F_lambda_vs_lambda, 0),
                             transition::detail::log10_row(F_lambda_vs_lambda, 1), Eigen::VectorXd::Constant(1, E_ij));
    return detail::rate(g_i, g_j, E_ij, A_ji, F[0], std::exp(-tau));
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
    const std::vector<Eigen::MatrixXd>& A_ZKK, const BivariateTable& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
    const Eigen::Index X = x_X.size();
    const std::size_t Z = g_ZK.size();
    detail::require(tau_X.size() >= X, "tau_X is shorter than x_X");
    detail::require(E_ZK.size() >= Z, "E_ZK is shorter than g_ZK");
    detail::require(A_ZKK.size() >= Z, "A_ZKK is shorter than g_ZK");
    for (std::size_t z = 0; z < Z; ++z) detail::check_ion(g_ZK[z], E_ZK[z], A_ZKK[z], true);
    // Only the optical depth varies with the point: the spectrum is read once
    // per transition and the points scale the rates by their attenuation.
    const Eigen::VectorXd l_lambda = transition::detail::log10_row(F_lambda_vs_lambda, 0);
    const Eigen::VectorXd l_F = transition::detail::log10_row(F_lambda_vs_lambda, 1);
    std::vector<Eigen::MatrixXd> R_0;
    R_0.reserve(Z);
    for (std::size_t z = 0; z < Z; ++z) R_0.push_back(detail::unattenuated(g_ZK[z], E_ZK[z], A_ZKK[z], l_lambda, l_F));
    std::vector<std::vector<Eigen::MatrixXd>> R(static_cast<std::size_t>(X));
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < X; ++x) {
        auto& R_x = R[static_cast<std::size_t>(x)];
        R_x.reserve(Z);
        for (const Eigen::MatrixXd& R_0_KK : R_0) quorel::detail::count_work<Interrupt>(work, R_0_KK.size());
        for (std::size_t z = 0; z < Z; ++z) R_x.push_back(detail::attenuated(R_0[z], E_ZK[z], tau_X[x]));
    }
    return R;
}

}  // namespace detail

inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
    const std::vector<Eigen::MatrixXd>& A_ZKK, const BivariateTable& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
    return detail::R_XZKK<NoInterrupt>(x_X, g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X);
}

inline Eigen::MatrixXd R_KK(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, const Eigen::MatrixXd& A_KK,
                            const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    detail::check_ion(g_K, E_K, A_KK, false);
    const Eigen::MatrixXd R_0 =
        detail::unattenuated(g_K, E_K, A_KK, transition::detail::log10_row(F_lambda_vs_lambda, 0),
                             transition::detail::log10_row(F_lambda_vs_lambda, 1));
    return detail::attenuated(R_0, E_K, tau);
}

inline std::vector<Eigen::MatrixXd> R_ZKK(const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK,
                                          const std::vector<Eigen::MatrixXd>& A_ZKK,
                                          const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    return std::move(
        R_XZKK(Eigen::VectorXd::Zero(1), g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, Eigen::VectorXd::Constant(1, tau))[0]);
}

}  // namespace quorel::transition::photoexcitation_lorentz
