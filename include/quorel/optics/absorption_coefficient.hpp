// Absorption coefficient of a spectral line over a frequency grid.
#pragma once

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/types.hpp"

namespace quorel::optics::absorption_coefficient {

namespace detail {

using Vec = VectorRef;

// k = c^2 A_ji (g_j / g_i) n / (8 pi nu_ij^2), A_ji turned from cm-1 into
// au-1 by dividing by the length of one cm in au.
inline double factor(const double n, const double g_j, const double g_i, const double nu_ij, const double A_ji) {
    using constants::au_per_cm;
    using constants::eight_pi;
    const double c2 = constants::c * constants::c;
    const double b = ((A_ji / au_per_cm) * g_j) / g_i;
    return ((c2 * b) / (nu_ij * nu_ij * eight_pi)) * n;
}

inline Eigen::VectorXd alpha_nu_E(const double& n, const double& g_j, const double& g_i, const double& nu_ij,
                                  const double& A_ji, const Vec& H_E) {
    const double k = detail::factor(n, g_j, g_i, nu_ij, A_ji);
    const Eigen::Index m = H_E.size();
    Eigen::VectorXd alpha(m);
    for (Eigen::Index e = 0; e < m; ++e) alpha[e] = H_E[e] * k;
    return alpha;
}

inline Eigen::MatrixXd alpha_nu_XE(const Vec& n_X, const double& g_j, const double& g_i, const double& nu_ij,
                                   const double& A_ji, const Vec& H_E) {
    const Eigen::Index rows = n_X.size();
    const Eigen::Index cols = H_E.size();
    Eigen::MatrixXd alpha(rows, cols);
    Eigen::VectorXd k(rows);
    for (Eigen::Index x = 0; x < rows; ++x) k[x] = detail::factor(n_X[x], g_j, g_i, nu_ij, A_ji);
    for (Eigen::Index e = 0; e < cols; ++e)
        for (Eigen::Index x = 0; x < rows; ++x) alpha(x, e) = H_E[e] * k[x];
    return alpha;
}

}  // namespace detail

/// Absorption coefficient of one line at every frequency of the grid:
/// alpha = H_E[e] k with k = ((c^2 b) / (nu_ij^2 8 pi)) n and
/// b = ((A_ji / au_per_cm) g_j) / g_i.
/// n: number density of the absorbing element in cm-3. g_j, g_i: statistical
/// weights of the upper and lower level (1). nu_ij: line-centre frequency
/// in s-1. A_ji: spontaneous emission rate in s-1. H_E: the line profile in
/// s, one entry per frequency.
/// Returns one coefficient in au-1 per entry of H_E. Refuses nothing.
inline Eigen::VectorXd alpha_nu_E(const double& n, const double& g_j, const double& g_i, const double& nu_ij,
                                  const double& A_ji, const Eigen::VectorXd& H_E) {
    return detail::alpha_nu_E(n, g_j, g_i, nu_ij, A_ji, H_E);
}

/// alpha_nu_E at every point of n_X (number densities in cm-3), the other
/// arguments shared.
/// Returns the coefficients in au-1: one row per entry of n_X, one column per
/// entry of H_E; row x equals alpha_nu_E with n = n_X[x]. Refuses nothing.
inline Eigen::MatrixXd alpha_nu_XE(const Eigen::VectorXd& n_X, const double& g_j, const double& g_i,
                                   const double& nu_ij, const double& A_ji, const Eigen::VectorXd& H_E) {
    return detail::alpha_nu_XE(n_X, g_j, g_i, nu_ij, A_ji, H_E);
}

}  // namespace quorel::optics::absorption_coefficient
