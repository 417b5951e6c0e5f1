// The kernel of the thermodynamic rates: the sums of one ion's cooling and
// heating, the check of what they read, and the per-point loops over many
// points and ions. cooling_rate, heating_rate and cooling_function are built
// on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::thermodynamics::kernel {

// Whether one ion's arguments fit what the sums read, an energy for every
// population and a rate for every pair: 0 when they do, else the first that
// does not, 1 the energies, 2 the rates.
inline int misfit(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    if (E_K.size() < K) return 1;
    if (R_KK.rows() < K || R_KK.cols() < K) return 2;
    return 0;
}

// The error of a misfit on behalf of `function`, the arguments named n, R and
// E as the caller passed them (entries of a list with their index).
[[noreturn]] inline void fail_ion(const char* function, const int misfit, const std::string& n, const std::string& R,
                                  const std::string& E) {
    if (misfit == 1) quorel::detail::fail(function, E, "have at least as many entries as " + n);
    quorel::detail::fail(function, R, "have at least as many rows and columns as " + n + " has entries");
}

inline void check_ion(const char* function, const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                      const Eigen::VectorXd& E_K) {
    if (const int m = misfit(n_K, R_KK, E_K)) fail_ion(function, m, "n_K", "R_KK", "E_K");
}

// Cooling of one ion in erg s-1: the sum over the pairs k < i, i ascending
// and k ascending within, of the upward rate R(k, i) weighted by the lower
// population and the energy gap.
inline double L(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    double L = 0.0;
    for (Eigen::Index i = 1; i < K; ++i) {
        for (Eigen::Index k = 0; k < i; ++k) {
            L += (((E_K[i] - E_K[k]) * constants::erg_per_eV) * R_KK(k, i)) * n_K[k];
        }
    }
    return L;
}

// Heating of one ion in erg s-1: the sum over the pairs k < i, i ascending
// and k ascending within, of the downward rate R(i, k) weighted by the upper
// population and the energy gap.
inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    double H = 0.0;
    for (Eigen::Index i = 1; i < K; ++i) {
        for (Eigen::Index k = 0; k < i; ++k) {
            H += (R_KK(i, k) * ((E_K[i] - E_K[k]) * constants::erg_per_eV)) * n_K[i];
        }
    }
    return H;
}

// The net of one ion, L - H.
inline double Lambda(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    return L(n_K, R_KK, E_K) - H(n_K, R_KK, E_K);
}

// The per-point form of a rate of one ion (L, H or Lambda), checked on
// behalf of `function`: every point's arguments first, then
// rate(n_K, R_KK, E_K) point by point, polled for interruption between
// points.
template <class Interrupt, typename Rate>
inline Eigen::VectorXd per_point_X(const char* function, Rate rate, const Eigen::VectorXd& x_X,
                                   const std::vector<Eigen::VectorXd>& n_XK, const std::vector<Eigen::MatrixXd>& R_XKK,
                                   const Eigen::VectorXd& E_K) {
    const Eigen::Index X = x_X.size();
    const auto Xs = static_cast<std::size_t>(X);
    quorel::detail::require(n_XK.size() >= Xs, function, "n_XK", "have at least as many entries as x_X");
    quorel::detail::require(R_XKK.size() >= Xs, function, "R_XKK", "have at least as many entries as x_X");
    for (std::size_t x = 0; x < Xs; ++x) {
        if (const int m = misfit(n_XK[x], R_XKK[x], E_K))
            fail_ion(function, m, quorel::detail::entry("n_XK", x), quorel::detail::entry("R_XKK", x), "E_K");
    }
    Eigen::VectorXd r(X);
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < X; ++x) {
        quorel::detail::count_work<Interrupt>(work, R_XKK[static_cast<std::size_t>(x)].size());
        r[x] = rate(n_XK[static_cast<std::size_t>(x)], R_XKK[static_cast<std::size_t>(x)], E_K);
    }
    return r;
}

// The same over the ions of E_ZK, indexed [ion][point].
template <class Interrupt, typename Rate>
inline std::vector<Eigen::VectorXd> per_point_ZX(const char* function, Rate rate, const Eigen::VectorXd& x_X,
                                                 const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                                 const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                                 const std::vector<Eigen::VectorXd>& E_ZK) {
    const std::size_t X = static_cast<std::size_t>(x_X.size());
    const std::size_t Z = E_ZK.size();
    quorel::detail::require(n_XZK.size() >= X, function, "n_XZK", "have at least as many entries as x_X");
    quorel::detail::require(R_XZKK.size() >= X, function, "R_XZKK", "have at least as many entries as x_X");
    for (std::size_t x = 0; x < X; ++x) {
        if (n_XZK[x].size() < Z)
            quorel::detail::fail(function, quorel::detail::entry("n_XZK", x), "have at least as many entries as E_ZK");
        if (R_XZKK[x].size() < Z)
            quorel::detail::fail(function, quorel::detail::entry("R_XZKK", x), "have at least as many entries as E_ZK");
        for (std::size_t z = 0; z < Z; ++z) {
            if (const int m = misfit(n_XZK[x][z], R_XZKK[x][z], E_ZK[z])) {
                const std::string index = "[" + std::to_string(x) + "][" + std::to_string(z) + "]";
                fail_ion(function, m, "n_XZK" + index, "R_XZKK" + index, quorel::detail::entry("E_ZK", z));
            }
        }
    }
    std::vector<Eigen::VectorXd> r(Z, Eigen::VectorXd(static_cast<Eigen::Index>(X)));
    std::int64_t work = 0;
    for (std::size_t z = 0; z < Z; ++z) {
        for (std::size_t x = 0; x < X; ++x) {
            quorel::detail::count_work<Interrupt>(work, R_XZKK[x][z].size());
            r[z][static_cast<Eigen::Index>(x)] = rate(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]);
        }
    }
    return r;
}

}  // namespace quorel::thermodynamics::kernel
