// Doppler width of a spectral line.
#pragma once

#include <cmath>

#include <Eigen/Dense>

namespace quorel::optics::doppler_line_width {

// nu_ij sqrt(2 k T / (m_i c^2)) in s-1 at every temperature of T_X (K), with
// m_i in Da and a rest energy of 9.3827e8 eV per unit of m_i.
inline Eigen::VectorXd Delta_nu_D_X(const Eigen::VectorXd& T_X, const double& m_i, const double& nu_ij) {
    constexpr double two_k = 1.7234666524e-4;  // eV K-1
    const double D = m_i * 9.3827e8;
    const Eigen::Index n = T_X.size();
    Eigen::VectorXd w(n);
    for (Eigen::Index i = 0; i < n; ++i) w[i] = std::sqrt(T_X[i] * two_k / D) * nu_ij;
    return w;
}

}  // namespace quorel::optics::doppler_line_width
