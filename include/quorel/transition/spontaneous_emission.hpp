// Spontaneous emission rates from absorption oscillator strengths.
//
// The rate matrices fill the strict lower triangle: entry (j, i), j > i, is
// the emission rate from the upper term j to the lower term i, the placement
// in which the photoexcitation rates read them.
#pragma once

#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/transition/detail.hpp"

namespace quorel::transition::spontaneous_emission {

/// Spontaneous emission rate of one line: A_ji = E_ij^2 ((f_ij C g_i) / g_j),
/// C = constants::spontaneous_emission_factor (8 pi^2 e^2 / (m_e c^3 h^2)).
/// f_ij: absorption oscillator strength of i -> j (1). g_i, g_j: statistical
/// weights of the lower term i and the upper term j (1). E_ij: energy gap
/// E_j - E_i in eV.
/// Returns A_ji in s-1. Refuses nothing.
inline double R_ji(const double& f_ij, const double& g_i, const double& g_j, const double& E_ij) {
    return std::pow(E_ij, 2.0) * ((f_ij * constants::spontaneous_emission_factor * g_i) / g_j);
}

namespace detail {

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

inline std::vector<Eigen::MatrixXd> fill_Z(const std::vector<Eigen::MatrixXd>& f_ZKK,
                                           const std::vector<Eigen::VectorXd>& g_ZK,
                                           const std::vector<Eigen::VectorXd>& E_ZK) {
    std::vector<Eigen::MatrixXd> R;
    R.reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(fill(f_ZKK[z], g_ZK[z], E_ZK[z]));
    return R;
}

}  // namespace detail

/// Spontaneous emission rates of one ion: entry (j, i), j > i, is R_ji of
/// the pair, from f_KK(i, j), g_K[i], g_K[j] and E_K[j] - E_K[i]; every
/// other entry is 0.
/// f_KK: absorption oscillator strengths (1), at least K x K for K >= 2
/// terms; only the strict upper triangle is read. g_K: statistical weights
/// (1), K terms sorted by energy. E_K: term energies in eV, at least K.
/// Returns the K x K rate matrix in s-1.
/// Throws std::invalid_argument when E_K is shorter than g_K or f_KK is
/// smaller than K x K.
inline Eigen::MatrixXd R_KK(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
    transition::detail::check_ion("R_KK", g_K, E_K, f_KK, "f_KK");
    return detail::fill(f_KK, g_K, E_K);
}

/// R_KK of every ion of the lists f_ZKK, g_ZK and E_ZK.
/// Returns one matrix in s-1 per entry of g_ZK.
/// Throws std::invalid_argument when f_ZKK or E_ZK has fewer entries than
/// g_ZK, or an ion's arguments do not fit as for R_KK.
inline std::vector<Eigen::MatrixXd> R_ZKK(const std::vector<Eigen::MatrixXd>& f_ZKK,
                                          const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK) {
    transition::detail::check_ions("R_ZKK", g_ZK, E_ZK, f_ZKK, "f_ZKK");
    return detail::fill_Z(f_ZKK, g_ZK, E_ZK);
}

/// R_ZKK at every point of x_X (read only for its number of points X). No
/// input varies with the point: the matrices are computed once and every
/// point gets copies of its own.
/// Returns the matrices in s-1 indexed [point][ion].
/// Throws std::invalid_argument as R_ZKK does, whatever the number of points.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& x_X,
                                                        const std::vector<Eigen::MatrixXd>& f_ZKK,
                                                        const std::vector<Eigen::VectorXd>& g_ZK,
                                                        const std::vector<Eigen::VectorXd>& E_ZK) {
    transition::detail::check_ions("R_XZKK", g_ZK, E_ZK, f_ZKK, "f_ZKK");
    const std::vector<Eigen::MatrixXd> R_Z = detail::fill_Z(f_ZKK, g_ZK, E_ZK);
    return std::vector<std::vector<Eigen::MatrixXd>>(static_cast<std::size_t>(x_X.size()), R_Z);
}

}  // namespace quorel::transition::spontaneous_emission
