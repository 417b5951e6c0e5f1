// Collisional de-excitation rates by detailed balance with the Boltzmann
// distribution.
//
// The excitation rates are read at (i, j), i < j (the strict upper triangle,
// as collisional_excitation writes them); the downward rates are written at
// (j, i), so that n_i R(i, j) = n_j R(j, i) for Boltzmann populations n.
#pragma once

#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "quorel/detail/exp_times.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/transition/detail.hpp"

namespace quorel::transition::collisional_deexcitation {

namespace detail {

using transition::detail::require;

// What one ion's matrix reads: the energies of its terms and, for two terms
// or more, the excitation rates of every pair.
inline void check_ion(const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                      const char* short_E, const char* small_R) {
    const Eigen::Index K = g_K.size();
    require(E_K.size() >= K, short_E);
    require(K < 2 || (R_KK.rows() >= K && R_KK.cols() >= K), small_R);
}

}  // namespace detail

// ((exp(E_ij / (T k_B)) R_ij) g_i) / g_j. In cold gas the exponential
// overflows: an upward rate that underflowed to 0 then gives 0, and a small
// one the product it truly makes (exp_times).
inline double R_x_z_ji(const double& T, const double& R_ij, const double& g_i, const double& g_j, const double& E_ij) {
    return (quorel::detail::exp_times(E_ij / (T * transition::detail::k_B), R_ij) * g_i) / g_j;
}

namespace detail {

inline Eigen::MatrixXd fill(const double& T, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
    const Eigen::Index K = g_K.size();
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
    for (Eigen::Index i = 0; i + 1 < K; ++i) {
        for (Eigen::Index j = i + 1; j < K; ++j) {
            R(j, i) = R_x_z_ji(T, R_KK(i, j), g_K[i], g_K[j], E_K[j] - E_K[i]);
        }
    }
    return R;
}

inline void check_ions(const std::vector<Eigen::MatrixXd>& R_ZKK, const std::vector<Eigen::VectorXd>& g_ZK,
                       const std::vector<Eigen::VectorXd>& E_ZK, const char* short_R, const char* small_R) {
    require(R_ZKK.size() >= g_ZK.size(), short_R);
    require(E_ZK.size() >= g_ZK.size(), "E_ZK is shorter than g_ZK");
    for (std::size_t z = 0; z < g_ZK.size(); ++z) {
        check_ion(R_ZKK[z], g_ZK[z], E_ZK[z], "an entry of E_ZK is shorter than its entry of g_ZK", small_R);
    }
}

inline std::vector<Eigen::MatrixXd> fill_Z(const double& T, const std::vector<Eigen::MatrixXd>& R_ZKK,
                                           const std::vector<Eigen::VectorXd>& g_ZK,
                                           const std::vector<Eigen::VectorXd>& E_ZK) {
    std::vector<Eigen::MatrixXd> R;
    R.reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(fill(T, R_ZKK[z], g_ZK[z], E_ZK[z]));
    return R;
}

}  // namespace detail

inline Eigen::MatrixXd R_KK(const double& T, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
    detail::check_ion(R_KK, g_K, E_K, "E_K is shorter than g_K", "R_KK is smaller than len(g_K) x len(g_K)");
    return detail::fill(T, R_KK, g_K, E_K);
}

inline std::vector<Eigen::MatrixXd> R_ZKK(const double& T, const std::vector<Eigen::MatrixXd>& R_ZKK,
                                          const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK) {
    detail::check_ions(R_ZKK, g_ZK, E_ZK, "R_ZKK is shorter than g_ZK",
                       "an entry of R_ZKK is smaller than its number of terms squared");
    return detail::fill_Z(T, R_ZKK, g_ZK, E_ZK);
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& T_X,
                                                        const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                                        const std::vector<Eigen::VectorXd>& g_ZK,
                                                        const std::vector<Eigen::VectorXd>& E_ZK) {
    const auto X = static_cast<std::size_t>(T_X.size());
    detail::require(R_XZKK.size() >= X, "R_XZKK is shorter than T_X");
    for (std::size_t x = 0; x < X; ++x) {
        detail::check_ions(R_XZKK[x], g_ZK, E_ZK, "an entry of R_XZKK is shorter than g_ZK",
                           "a matrix of R_XZKK is smaller than its number of terms squared");
    }
    std::vector<std::vector<Eigen::MatrixXd>> R;
    R.reserve(X);
    std::int64_t work = 0;
    for (std::size_t x = 0; x < X; ++x) {
        for (const Eigen::VectorXd& g_K : g_ZK) quorel::detail::count_work<Interrupt>(work, g_K.size() * g_K.size());
        R.push_back(detail::fill_Z(T_X[static_cast<Eigen::Index>(x)], R_XZKK[x], g_ZK, E_ZK));
    }
    return R;
}

}  // namespace detail

inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& T_X,
                                                        const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                                        const std::vector<Eigen::VectorXd>& g_ZK,
                                                        const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::R_XZKK<NoInterrupt>(T_X, R_XZKK, g_ZK, E_ZK);
}

}  // namespace quorel::transition::collisional_deexcitation
