// Doppler width of a spectral line.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/types.hpp"

namespace quorel::optics::doppler_line_width {

namespace detail {

using Vec = VectorRef;

inline Eigen::VectorXd Delta_nu_D_X(const Vec& T_X, const double& m_i, const double& nu_ij) {
    const double D = m_i * constants::rest_energy_per_Da;
    const Eigen::Index n = T_X.size();
    Eigen::VectorXd w(n);
    for (Eigen::Index i = 0; i < n; ++i) w[i] = std::sqrt(T_X[i] * constants::two_k_B / D) * nu_ij;
    return w;
}

}  // namespace detail

/// Doppler width of a line at every temperature: sqrt(T 2 k_B / D) nu_ij
/// with D = m_i rest_energy_per_Da, the rest energy (eV) of the particle.
/// T_X: temperatures in K. m_i: particle mass in Da. nu_ij: line-centre
/// frequency in s-1.
/// Returns one width in s-1 per temperature. Refuses nothing.
inline Eigen::VectorXd Delta_nu_D_X(const Eigen::VectorXd& T_X, const double& m_i, const double& nu_ij) {
    return detail::Delta_nu_D_X(T_X, m_i, nu_ij);
}

}  // namespace quorel::optics::doppler_line_width
