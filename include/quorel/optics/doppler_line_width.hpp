// Doppler width of a spectral line.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/constants.hpp"

namespace quorel::optics::doppler_line_width {

namespace detail {

// Read-only view of a vector: binds to Eigen::VectorXd and to a mapped
// NumPy array alike, without a copy.
using Vec = Eigen::Ref<const Eigen::VectorXd>;

inline Eigen::VectorXd Delta_nu_D_X(const Vec& T_X, const double& m_i, const double& nu_ij) {
    const double D = m_i * constants::rest_energy_per_Da;
    const Eigen::Index n = T_X.size();
    Eigen::VectorXd w(n);
    for (Eigen::Index i = 0; i < n; ++i) w[i] = std::sqrt(T_X[i] * constants::two_k_B / D) * nu_ij;
    return w;
}

}  // namespace detail

// nu_ij sqrt(2 k T / (m_i c^2)) in s-1 at every temperature of T_X (K), with
// m_i in Da and a rest energy of 9.3827e8 eV per unit of m_i.
inline Eigen::VectorXd Delta_nu_D_X(const Eigen::VectorXd& T_X, const double& m_i, const double& nu_ij) {
    return detail::Delta_nu_D_X(T_X, m_i, nu_ij);
}

}  // namespace quorel::optics::doppler_line_width
