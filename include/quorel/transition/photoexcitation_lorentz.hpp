// Photoexcitation rates from spontaneous emission rates and a stellar
// spectrum read at the line-centre wavelength.
//
// The emission rates are read at (j, i), j > i, the placement in which
// spontaneous_emission writes them; the upward rates are written at (i, j).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/transition/detail.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::photoexcitation_lorentz {

namespace detail {

using constants::hc;

// Spectral irradiance at the wavelengths hc / E of the transitions E_X over
// the spectrum's log10 rows: 0 for a transition without a positive energy or
// whose wavelength lies outside the spectrum, else the log-log interpolation.
inline Eigen::VectorXd irradiance_X(const Eigen::VectorXd& l_lambda, const Eigen::VectorXd& l_F,
                                    const Eigen::VectorXd& E_X) {
    Eigen::VectorXd l(E_X.size());
    for (Eigen::Index k = 0; k < E_X.size(); ++k) l[k] = hc / E_X[k];
    quorel::detail::vector_math::log10(l.data(), l.data(), l.size());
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

/// Photoexcitation rate of one line from its spontaneous emission rate and
/// the spectrum at the line-centre wavelength lambda = hc / E_ij (nm):
/// ((lambda^5 ((A_ji C g_j) / g_i)) F) exp(-tau), C =
/// constants::photoexcitation_factor and F the spectral irradiance at lambda,
/// interpolated in log10 lambda and log10 F; 0 for E_ij <= 0 and outside the
/// spectrum.
/// g_i, g_j: statistical weights of the lower and upper term (1). E_ij:
/// energy gap in eV. A_ji: spontaneous emission rate j -> i in s-1.
/// F_lambda_vs_lambda: row 0 wavelengths in nm, row 1 spectral irradiance in
/// W m-2 nm-1. tau: optical depth (1).
/// Returns the rate i -> j in s-1. Refuses nothing.
inline double R_ij(const double& g_i, const double& g_j, const double& E_ij, const double& A_ji,
                   const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    const Eigen::VectorXd F =
        detail::irradiance_X(transition::detail::log10_row(F_lambda_vs_lambda, 0),
                             transition::detail::log10_row(F_lambda_vs_lambda, 1), Eigen::VectorXd::Constant(1, E_ij));
    return detail::rate(g_i, g_j, E_ij, A_ji, F[0], std::exp(-tau));
}

namespace detail {

// The rates of checked arguments at every point. Only the optical depth
// varies with the point: the spectrum is read once per transition and the
// points scale the rates by their attenuation. Polled for interruption
// between points.
template <class Interrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> rates_XZKK(const Eigen::Index X,
                                                            const std::vector<Eigen::VectorXd>& g_ZK,
                                                            const std::vector<Eigen::VectorXd>& E_ZK,
                                                            const std::vector<Eigen::MatrixXd>& A_ZKK,
                                                            const BivariateTable& F_lambda_vs_lambda,
                                                            const Eigen::VectorXd& tau_X) {
    const std::size_t Z = g_ZK.size();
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

template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
    const std::vector<Eigen::MatrixXd>& A_ZKK, const BivariateTable& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
    quorel::detail::require(tau_X.size() >= x_X.size(), "R_XZKK", "tau_X", "have at least as many entries as x_X");
    transition::detail::check_ions("R_XZKK", g_ZK, E_ZK, A_ZKK, "A_ZKK");
    return rates_XZKK<Interrupt>(x_X.size(), g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X);
}

}  // namespace detail

/// R_ZKK at every point of x_X (read only for its number of points X), each
/// with its optical depth tau_X[x] (1, at least X entries).
/// Returns the matrices in s-1 indexed [point][ion].
/// Throws std::invalid_argument when tau_X is shorter than x_X, or as R_ZKK
/// does; nothing is computed then.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
    const std::vector<Eigen::MatrixXd>& A_ZKK, const BivariateTable& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
    return detail::R_XZKK<NoInterrupt>(x_X, g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X);
}

/// Photoexcitation rates of one ion: entry (i, j), i < j, is R_ij of the
/// pair with A_ji = A_KK(j, i); every other entry is 0, as is every pair
/// whose energy gap is not positive.
/// g_K: statistical weights (1), K terms sorted by energy. E_K: term
/// energies in eV, at least K. A_KK: spontaneous emission rates in s-1, at
/// least K x K for K >= 2; only the strict lower triangle is read.
/// F_lambda_vs_lambda and tau as for R_ij.
/// Returns the K x K rate matrix in s-1.
/// Throws std::invalid_argument when E_K is shorter than g_K or A_KK is
/// smaller than K x K.
inline Eigen::MatrixXd R_KK(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, const Eigen::MatrixXd& A_KK,
                            const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    transition::detail::check_ion("R_KK", g_K, E_K, A_KK, "A_KK");
    const Eigen::MatrixXd R_0 =
        detail::unattenuated(g_K, E_K, A_KK, transition::detail::log10_row(F_lambda_vs_lambda, 0),
                             transition::detail::log10_row(F_lambda_vs_lambda, 1));
    return detail::attenuated(R_0, E_K, tau);
}

/// R_KK of every ion of the lists g_ZK, E_ZK and A_ZKK, against one spectrum
/// and optical depth.
/// Returns one matrix in s-1 per entry of g_ZK.
/// Throws std::invalid_argument when E_ZK or A_ZKK has fewer entries than
/// g_ZK, or an ion's arguments do not fit as for R_KK.
inline std::vector<Eigen::MatrixXd> R_ZKK(const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK,
                                          const std::vector<Eigen::MatrixXd>& A_ZKK,
                                          const BivariateTable& F_lambda_vs_lambda, const double& tau) {
    transition::detail::check_ions("R_ZKK", g_ZK, E_ZK, A_ZKK, "A_ZKK");
    return std::move(detail::rates_XZKK<NoInterrupt>(1, g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda,
                                                     Eigen::VectorXd::Constant(1, tau))[0]);
}

}  // namespace quorel::transition::photoexcitation_lorentz
