// Cooling rate: the energy per unit time taken from the gas by upward
// transitions, each from a lower term k to an upper term i costing E_i - E_k.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::thermodynamics::cooling_rate {

namespace detail {

using constants::erg_per_eV;

inline void require_ion(const char* function, const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                        const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    if (E_K.size() < K) {
        throw std::invalid_argument(std::string(function) + ": E_K must be at least as long as n_K");
    }
    if (R_KK.rows() < K || R_KK.cols() < K) {
        throw std::invalid_argument(std::string(function) +
                                    ": R_KK must have at least as many rows and "
                                    "columns as n_K has entries");
    }
}

// Sum over the pairs k < i, i ascending and k ascending within, of the
// upward rate R(k, i) weighted by the lower population and the energy gap.
inline double L(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    double L = 0.0;
    for (Eigen::Index i = 1; i < K; ++i) {
        for (Eigen::Index k = 0; k < i; ++k) {
            L += (((E_K[i] - E_K[k]) * erg_per_eV) * R_KK(k, i)) * n_K[k];
        }
    }
    return L;
}

// The per-point forms of a rate of one ion (L or H), checked by `function`'s
// name: every point's arguments first, then rate(n_K, R_KK, E_K) point by
// point, polled for interruption between points.
template <class Interrupt, typename Rate>
inline Eigen::VectorXd per_point_X(const char* function, Rate rate, const Eigen::VectorXd& x_X,
                                   const std::vector<Eigen::VectorXd>& n_XK, const std::vector<Eigen::MatrixXd>& R_XKK,
                                   const Eigen::VectorXd& E_K) {
    const Eigen::Index X = x_X.size();
    if (n_XK.size() < static_cast<std::size_t>(X) || R_XKK.size() < static_cast<std::size_t>(X)) {
        throw std::invalid_argument(std::string(function) + ": n_XK and R_XKK must have one entry per entry of x_X");
    }
    for (Eigen::Index x = 0; x < X; ++x) {
        require_ion(function, n_XK[static_cast<std::size_t>(x)], R_XKK[static_cast<std::size_t>(x)], E_K);
    }
    Eigen::VectorXd r(X);
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < X; ++x) {
        quorel::detail::count_work<Interrupt>(work, R_XKK[static_cast<std::size_t>(x)].size());
        r[x] = rate(n_XK[static_cast<std::size_t>(x)], R_XKK[static_cast<std::size_t>(x)], E_K);
    }
    return r;
}

// Indexed [ion][point].
template <class Interrupt, typename Rate>
inline std::vector<Eigen::VectorXd> per_point_ZX(const char* function, Rate rate, const Eigen::VectorXd& x_X,
                                                 const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                                 const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                                 const std::vector<Eigen::VectorXd>& E_ZK) {
    const std::size_t X = static_cast<std::size_t>(x_X.size());
    const std::size_t Z = E_ZK.size();
    if (n_XZK.size() < X || R_XZKK.size() < X) {
        throw std::invalid_argument(std::string(function) + ": n_XZK and R_XZKK must have one entry per entry of x_X");
    }
    for (std::size_t x = 0; x < X; ++x) {
        if (n_XZK[x].size() < Z || R_XZKK[x].size() < Z) {
            throw std::invalid_argument(std::string(function) +
                                        ": every entry of n_XZK and R_XZKK must have one entry per entry of E_ZK");
        }
        for (std::size_t z = 0; z < Z; ++z) require_ion(function, n_XZK[x][z], R_XZKK[x][z], E_ZK[z]);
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

}  // namespace detail

inline double L(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    detail::require_ion("L", n_K, R_KK, E_K);
    return detail::L(n_K, R_KK, E_K);
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd L_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return per_point_X<Interrupt>("L_X", &detail::L, x_X, n_XK, R_XKK, E_K);
}

}  // namespace detail

inline Eigen::VectorXd L_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::L_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

namespace detail {

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> L_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return per_point_ZX<Interrupt>("L_ZX", &detail::L, x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace detail

inline std::vector<Eigen::VectorXd> L_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::L_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::cooling_rate
