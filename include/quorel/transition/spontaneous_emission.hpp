// Spontaneous emission rates from absorption oscillator strengths.
//
// The rate matrices fill the strict lower triangle: entry (j, i), j > i, is
// the emission rate from the upper term j to the lower term i, the placement
// in which the photoexcitation rates read them.
#pragma once

#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "quorel/transition/detail.hpp"

namespace quorel::transition::spontaneous_emission {

// A_ji = C E_ij^2 f_ij g_i / g_j with C = 8 pi^2 e^2 / (m_e c^3 h^2) in
// Gaussian units and h in eV s, so that E_ij in eV gives A_ji in s-1.
inline double R_ji(const double& f_ij, const double& g_i, const double& g_j, const double& E_ij) {
    return std::pow(E_ij, 2.0) * ((f_ij * 43391988.531763464 * g_i) / g_j);
}

namespace detail {

using transition::detail::require;

// What one ion's matrix reads: the energies of its terms and, for two terms
// or more, the oscillator strength of every pair. `of_ion` words the messages
// for an entry of the per-ion lists.
inline void check_ion(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                      const bool of_ion) {
    const Eigen::Index K = g_K.size();
    require(E_K.size() >= K, of_ion ? "an entry of E_ZK is shorter than its entry of g_ZK" : "E_K is shorter than g_K");
    // Only the strict upper triangle is read: nothing at all for fewer than two terms.
    require(K < 2 || (f_KK.rows() >= K && f_KK.cols() >= K),
            of_ion ? "a matrix of f_ZKK is smaller than its number of terms squared"
                   : "f_KK is smaller than len(g_K) x len(g_K)");
}

inline Eigen::MatrixXd fill(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = g_K.size();
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
    for (Eigen::Index i = 0; i + 1 < K; ++i) {
        for (Eigen::Index j = i + 1; j < K; ++j) {
            R(j, i) = R_ji(f_KK(i, j), g_K[i], g_K[j], E_K[j] - E_K[i]);
        }
    }
    return R;
}

}  // namespace detail

inline Eigen::MatrixXd R_KK(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
    detail::check_ion(f_KK, g_K, E_K, false);
    return detail::fill(f_KK, g_K, E_K);
}

inline std::vector<Eigen::MatrixXd> R_ZKK(const std::vector<Eigen::MatrixXd>& f_ZKK,
                                          const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK) {
    detail::require(f_ZKK.size() >= g_ZK.size(), "f_ZKK is shorter than g_ZK");
    detail::require(E_ZK.size() >= g_ZK.size(), "E_ZK is shorter than g_ZK");
    for (std::size_t z = 0; z < g_ZK.size(); ++z) detail::check_ion(f_ZKK[z], g_ZK[z], E_ZK[z], true);
    std::vector<Eigen::MatrixXd> R;
    R.reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(detail::fill(f_ZKK[z], g_ZK[z], E_ZK[z]));
    return R;
}

// No input varies with the point: the matrices are computed once and every
// point gets copies of its own.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& x_X,
                                                        const std::vector<Eigen::MatrixXd>& f_ZKK,
                                                        const std::vector<Eigen::VectorXd>& g_ZK,
                                                        const std::vector<Eigen::VectorXd>& E_ZK) {
    const std::vector<Eigen::MatrixXd> R_Z = R_ZKK(f_ZKK, g_ZK, E_ZK);
    return std::vector<std::vector<Eigen::MatrixXd>>(static_cast<std::size_t>(x_X.size()), R_Z);
}

}  // namespace quorel::transition::spontaneous_emission
