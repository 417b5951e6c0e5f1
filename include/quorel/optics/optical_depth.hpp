// Optical depth along one spatial axis.
#pragma once

#include <Eigen/Dense>

#include "quorel/detail/check.hpp"
#include "quorel/detail/trapezoid_rule.hpp"
#include "quorel/types.hpp"

namespace quorel::optics::optical_depth {

namespace detail {

// tau over any contiguous vectors (the Python binding reads NumPy arrays in
// place).
inline double tau(const VectorRef& x_X, const VectorRef& alpha_nu_X) {
    quorel::detail::require(x_X.size() >= alpha_nu_X.size(), "tau", "x_X",
                            "have at least as many entries as alpha_nu_X");
    return quorel::detail::trapezoid_rule(alpha_nu_X.data(), x_X.data(), alpha_nu_X.size());
}

}  // namespace detail

/// Optical depth along a ray: the trapezoidal integral of the absorption
/// coefficient over the spatial coordinate (math::trapezoid::F's sum).
/// x_X: spatial coordinates in au, length >= n (surplus coordinates
/// ignored). alpha_nu_X: absorption coefficient in au-1 at those points,
/// length n.
/// Returns tau (dimensionless); 0 for fewer than two points.
/// Throws std::invalid_argument when x_X is shorter than alpha_nu_X.
inline double tau(const Eigen::VectorXd& x_X, const Eigen::VectorXd& alpha_nu_X) {
    return detail::tau(x_X, alpha_nu_X);
}

/// tau of every column of alpha_nu_XE.
/// x_X: spatial coordinates in au, length >= the rows of alpha_nu_XE.
/// alpha_nu_XE: absorption coefficient in au-1, rows spatial points, columns
/// frequencies.
/// Returns one optical depth per column.
/// Throws std::invalid_argument when x_X is shorter than the rows of
/// alpha_nu_XE.
inline Eigen::VectorXd tau_E(const Eigen::VectorXd& x_X, const Eigen::MatrixXd& alpha_nu_XE) {
    const Eigen::Index rows = alpha_nu_XE.rows();
    quorel::detail::require(x_X.size() >= rows, "tau_E", "x_X",
                            "have at least as many entries as alpha_nu_XE has rows");
    const Eigen::Index cols = alpha_nu_XE.cols();
    Eigen::VectorXd t(cols);
    for (Eigen::Index e = 0; e < cols; ++e)
        t[e] = quorel::detail::trapezoid_rule(alpha_nu_XE.col(e).data(), x_X.data(), rows);
    return t;
}

}  // namespace quorel::optics::optical_depth
