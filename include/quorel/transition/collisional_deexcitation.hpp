// Collisional de-excitation rates by detailed balance with the Boltzmann
// distribution.
//
// The excitation rates are read at (i, j), i < j (the strict upper triangle,
// as collisional_excitation writes them); the downward rates are written at
// (j, i), so that n_i R(i, j) = n_j R(j, i) for Boltzmann populations n.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "quorel/detail/check.hpp"
#include "quorel/detail/exp_times.hpp"
#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/transition/detail.hpp"

namespace quorel::transition::collisional_deexcitation {

/// Collisional de-excitation rate of one pair by detailed balance with the
/// Boltzmann distribution: ((exp(E_ij / (T k_B)) R_ij) g_i) / g_j. In cold
/// gas the exponential overflows: an upward rate that underflowed to 0 then
/// gives 0, and a small one the product it truly makes.
/// T: temperature in K. R_ij: collisional excitation rate i -> j in s-1.
/// g_i, g_j: statistical weights of the lower and upper term (1). E_ij:
/// energy gap E_j - E_i in eV.
/// Returns the rate j -> i in s-1. Refuses nothing.
inline double R_x_z_ji(const double& T, const double& R_ij, const double& g_i, const double& g_j, const double& E_ij) {
    return (quorel::detail::exp_times(E_ij / (T * transition::detail::k_B), R_ij) * g_i) / g_j;
}

namespace detail {

// The de-excitation rates of one ion into the K x K column-major storage D:
// column i holds R_x_z_ji of the pairs (i, j), j > i, below the diagonal,
// their exponentials taken as one run; every other entry is 0. `R_KK` is any
// matrix type (an owned matrix or a view) read at (i, j).
template <typename Matrix>
inline void fill(const double& T, const Matrix& R_KK, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                 double* D) {
    const Eigen::Index K = g_K.size();
    const double Tk = T * transition::detail::k_B;
    for (Eigen::Index i = 0; i < K; ++i) {
        Eigen::Map<Eigen::ArrayXd> column(D + i * K, K);
        column.head(i + 1).setZero();
        const Eigen::Index n = K - i - 1;
        if (n <= 0) continue;
        const double E_i = E_K[i];
        // E_ij / (T k_B) below the diagonal, then its exponential in place
        column.tail(n) = (E_K.tail(n).array() - E_i) / Tk;
        quorel::detail::vector_math::exp(column.data() + i + 1, column.data() + i + 1, n);
        for (Eigen::Index j = i + 1; j < K; ++j) {
            const double e = column[j];
            const double r = R_KK(i, j);
            const double er = std::isinf(e) ? quorel::detail::exp_times(e, (E_K[j] - E_i) / Tk, r) : e * r;
            column[j] = (er * g_K[i]) / g_K[j];
        }
    }
}

inline Eigen::MatrixXd fill(const double& T, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
    const Eigen::Index K = g_K.size();
    Eigen::MatrixXd R(K, K);
    fill(T, R_KK, g_K, E_K, R.data());
    return R;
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

/// Collisional de-excitation rates of one ion: entry (j, i), j > i, is
/// R_x_z_ji of the pair from the excitation rate R_KK(i, j); every other
/// entry is 0.
/// T: temperature in K. R_KK: collisional excitation rates in s-1, at least
/// K x K for K >= 2 terms; only the strict upper triangle is read. g_K:
/// statistical weights (1), K terms sorted by energy. E_K: term energies in
/// eV, at least K.
/// Returns the K x K rate matrix in s-1.
/// Throws std::invalid_argument when E_K is shorter than g_K or R_KK is
/// smaller than K x K.
inline Eigen::MatrixXd R_KK(const double& T, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
    transition::detail::check_ion("R_KK", g_K, E_K, R_KK, "R_KK");
    return detail::fill(T, R_KK, g_K, E_K);
}

/// R_KK of every ion of the lists R_ZKK, g_ZK and E_ZK at the temperature T
/// (K).
/// Returns one matrix in s-1 per entry of g_ZK.
/// Throws std::invalid_argument when R_ZKK or E_ZK has fewer entries than
/// g_ZK, or an ion's arguments do not fit as for R_KK.
inline std::vector<Eigen::MatrixXd> R_ZKK(const double& T, const std::vector<Eigen::MatrixXd>& R_ZKK,
                                          const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK) {
    transition::detail::check_ions("R_ZKK", g_ZK, E_ZK, R_ZKK, "R_ZKK");
    return detail::fill_Z(T, R_ZKK, g_ZK, E_ZK);
}

namespace detail {

// The arguments of R_XZKK, checked on its behalf; the upward matrices may be
// owned ones or views.
template <typename Matrix>
inline void check_XZKK(const Eigen::VectorXd& T_X, const std::vector<std::vector<Matrix>>& R_XZKK,
                       const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    const auto X = static_cast<std::size_t>(T_X.size());
    quorel::detail::require(R_XZKK.size() >= X, "R_XZKK", "R_XZKK", "have at least as many entries as T_X");
    if (X > 0) quorel::detail::check_terms("R_XZKK", g_ZK, E_ZK);  // no point reads the ions
    for (std::size_t x = 0; x < X; ++x) {
        transition::detail::check_matrices("R_XZKK", g_ZK, E_ZK, R_XZKK[x], "R_XZKK", static_cast<std::ptrdiff_t>(x));
    }
}

// The rates of checked arguments at every point into the storage that
// `storage` hands out (see transition::detail::OwnMatrices), polled for
// interruption between points.
template <class Interrupt, typename Matrix, class Storage>
inline void rates_XZKK_into(const Eigen::VectorXd& T_X, const std::vector<std::vector<Matrix>>& R_XZKK,
                            const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
                            Storage& storage) {
    std::int64_t work = 0;
    for (std::size_t x = 0; x < static_cast<std::size_t>(T_X.size()); ++x) {
        for (std::size_t z = 0; z < g_ZK.size(); ++z) {
            const Eigen::Index K = g_ZK[z].size();
            quorel::detail::count_work<Interrupt>(work, K * K);
            fill(T_X[static_cast<Eigen::Index>(x)], R_XZKK[x][z], g_ZK[z], E_ZK[z], storage(x, z, K));
        }
    }
}

template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& T_X,
                                                        const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                                        const std::vector<Eigen::VectorXd>& g_ZK,
                                                        const std::vector<Eigen::VectorXd>& E_ZK) {
    check_XZKK(T_X, R_XZKK, g_ZK, E_ZK);
    transition::detail::OwnMatrices R(static_cast<std::size_t>(T_X.size()), g_ZK.size());
    rates_XZKK_into<Interrupt>(T_X, R_XZKK, g_ZK, E_ZK, R);
    return std::move(R.R);
}

}  // namespace detail

/// R_ZKK at every temperature of T_X (K, X points): R_XZKK holds the
/// excitation rates of every point, at least X entries; g_ZK and E_ZK are
/// shared by the points.
/// Returns the matrices in s-1 indexed [point][ion].
/// Throws std::invalid_argument when R_XZKK has fewer than X entries or a
/// point's arguments do not fit as for R_ZKK; nothing is computed then.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& T_X,
                                                        const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                                        const std::vector<Eigen::VectorXd>& g_ZK,
                                                        const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::R_XZKK<NoInterrupt>(T_X, R_XZKK, g_ZK, E_ZK);
}

}  // namespace quorel::transition::collisional_deexcitation
