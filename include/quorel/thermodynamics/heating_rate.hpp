// Heating rate: the energy per unit time returned to the gas by downward
// transitions, each from an upper term i to a lower term k giving E_i - E_k.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include <Eigen/Dense>

#include "cooling_rate.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::thermodynamics::heating_rate {

namespace detail {

// Sum over the pairs k < i, i ascending and k ascending within, of the
// downward rate R(i, k) weighted by the upper population and the energy gap.
inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = n_K.size();
    double H = 0.0;
    for (Eigen::Index i = 1; i < K; ++i) {
        for (Eigen::Index k = 0; k < i; ++k) {
            H += (R_KK(i, k) * ((E_K[i] - E_K[k]) * cooling_rate::detail::erg_per_eV)) * n_K[i];
        }
    }
    return H;
}

}  // namespace detail

inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& E_K) {
    cooling_rate::detail::require_ion("H", n_K, R_KK, E_K);
    return detail::H(n_K, R_KK, E_K);
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    const Eigen::Index X = x_X.size();
    if (n_XK.size() < static_cast<std::size_t>(X) || R_XKK.size() < static_cast<std::size_t>(X)) {
        throw std::invalid_argument("H_X: n_XK and R_XKK must have one entry per entry of x_X");
    }
    for (Eigen::Index x = 0; x < X; ++x) {
        cooling_rate::detail::require_ion("H_X", n_XK[static_cast<std::size_t>(x)], R_XKK[static_cast<std::size_t>(x)],
                                          E_K);
    }
    Eigen::VectorXd H(X);
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < X; ++x) {
        quorel::detail::count_work<Interrupt>(work, R_XKK[static_cast<std::size_t>(x)].size());
        H[x] = detail::H(n_XK[static_cast<std::size_t>(x)], R_XKK[static_cast<std::size_t>(x)], E_K);
    }
    return H;
}

}  // namespace detail

inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const std::vector<Eigen::VectorXd>& n_XK,
                           const std::vector<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
    return detail::H_X<NoInterrupt>(x_X, n_XK, R_XKK, E_K);
}

namespace detail {

// Indexed [ion][point].
template <class Interrupt = NoInterrupt>
inline std::vector<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    const std::size_t X = static_cast<std::size_t>(x_X.size());
    const std::size_t Z = E_ZK.size();
    if (n_XZK.size() < X || R_XZKK.size() < X) {
        throw std::invalid_argument("H_ZX: n_XZK and R_XZKK must have one entry per entry of x_X");
    }
    for (std::size_t x = 0; x < X; ++x) {
        if (n_XZK[x].size() < Z || R_XZKK[x].size() < Z) {
            throw std::invalid_argument("H_ZX: every entry of n_XZK and R_XZKK must have one entry per entry of E_ZK");
        }
        for (std::size_t z = 0; z < Z; ++z) {
            cooling_rate::detail::require_ion("H_ZX", n_XZK[x][z], R_XZKK[x][z], E_ZK[z]);
        }
    }
    std::vector<Eigen::VectorXd> H(Z, Eigen::VectorXd(static_cast<Eigen::Index>(X)));
    std::int64_t work = 0;
    for (std::size_t z = 0; z < Z; ++z) {
        for (std::size_t x = 0; x < X; ++x) {
            quorel::detail::count_work<Interrupt>(work, R_XZKK[x][z].size());
            H[z][static_cast<Eigen::Index>(x)] = detail::H(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]);
        }
    }
    return H;
}

}  // namespace detail

inline std::vector<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                         const std::vector<std::vector<Eigen::MatrixXd>>& R_XZKK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::H_ZX<NoInterrupt>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace quorel::thermodynamics::heating_rate
