// LTE populations of the terms of an ion by the Boltzmann distribution.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::population::boltzmann_distribution {

namespace detail {

// The fractions of one ion whose energies are at least as many as its
// weights. Each term's weight g exp(-E / kT) is evaluated once and serves
// both the sum and the quotient.
inline Eigen::VectorXd fractions(const double& T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
    const Eigen::Index K = g_K.size();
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

inline std::vector<Eigen::VectorXd> fractions_Z(const double& T, const std::vector<Eigen::VectorXd>& g_ZK,
                                                const std::vector<Eigen::VectorXd>& E_ZK) {
    std::vector<Eigen::VectorXd> n;
    n.reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z) n.push_back(fractions(T, g_ZK[z], E_ZK[z]));
    return n;
}

// n_ZK at every temperature of T_X, indexed [point][ion].
// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const Eigen::VectorXd& T_X,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    if (T_X.size() > 0) quorel::detail::check_terms("n_XZK", g_ZK, E_ZK);  // no point reads the ions
    std::vector<std::vector<Eigen::VectorXd>> n;
    n.reserve(static_cast<std::size_t>(T_X.size()));
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < T_X.size(); ++x) {
        for (const Eigen::VectorXd& g_K : g_ZK) quorel::detail::count_work<Interrupt>(work, g_K.size());
        n.push_back(fractions_Z(T_X[x], g_ZK, E_ZK));
    }
    return n;
}

}  // namespace detail

/// LTE fractions of an ion's particles in each term: n_k = w_k / sum(w), with
/// the Boltzmann weight w_k = g_k exp(-E_k / (T k_B)). No energy shift is
/// applied.
/// T: temperature in K. g_K: statistical weights (1), K entries. E_K: term
/// energies in eV, at least K entries (surplus ignored).
/// Returns K fractions in 1.
/// Throws std::invalid_argument when E_K is shorter than g_K.
inline Eigen::VectorXd n_K(const double& T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
    quorel::detail::require(E_K.size() >= g_K.size(), "n_K", "E_K", "have at least as many entries as g_K");
    return detail::fractions(T, g_K, E_K);
}

/// n_K for every ion of a list, each treated on its own.
/// T: temperature in K. g_ZK: statistical weights (1) of each ion. E_ZK: term
/// energies in eV of each ion.
/// Returns the fractions (1) of each ion, one vector per entry of g_ZK.
/// Throws std::invalid_argument when E_ZK has fewer entries than g_ZK or an
/// entry of E_ZK is shorter than its entry of g_ZK.
inline std::vector<Eigen::VectorXd> n_ZK(const double& T, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    quorel::detail::check_terms("n_ZK", g_ZK, E_ZK);
    return detail::fractions_Z(T, g_ZK, E_ZK);
}

/// n_ZK at every temperature of T_X (K), indexed [point][ion]; g_ZK and E_ZK
/// as for n_ZK, shared by the points and checked once, before any point.
/// Throws std::invalid_argument as n_ZK does, for at least one point.
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const Eigen::VectorXd& T_X,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::n_XZK<NoInterrupt>(T_X, g_ZK, E_ZK);
}

}  // namespace quorel::population::boltzmann_distribution
