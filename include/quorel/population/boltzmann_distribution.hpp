// LTE populations of the terms of an ion by the Boltzmann distribution.
#pragma once

#include <cmath>
#include <stdexcept>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::population::boltzmann_distribution {

// Fractions of the ion's particles in each term: n_k = w_k / sum(w), with the
// Boltzmann weight w_k = g_k exp(-E_k / (T k_B)). No energy shift is applied.
inline Eigen::VectorXd n_K(const double& T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = g_K.size();
    if (E_K.size() < K) {
        throw std::invalid_argument("n_K: E_K must have at least as many entries as g_K");
    }
    // Each term's weight g exp(-E / kT) is evaluated once and serves both
    // the sum and the quotient.
    Eigen::VectorXd n(K);
    double S = 0.0;
    for (Eigen::Index k = 0; k < K; ++k) {
        n[k] = g_K[k] * std::exp(-E_K[k] / (T * constants::k_B));
        S += n[k];
    }
    for (Eigen::Index k = 0; k < K; ++k) {
        n[k] = n[k] / S;
    }
    return n;
}

// n_K for every ion of a list, each treated on its own.
inline std::vector<Eigen::VectorXd> n_ZK(const double& T, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    if (E_ZK.size() < g_ZK.size()) {
        throw std::invalid_argument("n_ZK: E_ZK must have at least as many entries as g_ZK");
    }
    std::vector<Eigen::VectorXd> n;
    n.reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z) {
        if (E_ZK[z].size() < g_ZK[z].size()) {
            throw std::invalid_argument("n_ZK: every entry of E_ZK must be at least as long as the entry of g_ZK");
        }
        n.push_back(n_K(T, g_ZK[z], E_ZK[z]));
    }
    return n;
}

namespace detail {

// n_ZK at every temperature of T_X, indexed [point][ion].
// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const Eigen::VectorXd& T_X,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    std::vector<std::vector<Eigen::VectorXd>> n;
    n.reserve(static_cast<std::size_t>(T_X.size()));
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < T_X.size(); ++x) {
        for (const Eigen::VectorXd& g_K : g_ZK) quorel::detail::count_work<Interrupt>(work, g_K.size());
        n.push_back(n_ZK(T_X[x], g_ZK, E_ZK));
    }
    return n;
}

}  // namespace detail

inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const Eigen::VectorXd& T_X,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::n_XZK<NoInterrupt>(T_X, g_ZK, E_ZK);
}

}  // namespace quorel::population::boltzmann_distribution
