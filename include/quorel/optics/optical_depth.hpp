// Optical depth along one spatial axis.
#pragma once

#include <stdexcept>

#include <Eigen/Dense>

#include "quorel/math/trapezoid.hpp"

namespace quorel::optics::optical_depth {

namespace detail {

// tau over any contiguous vectors (the Python binding reads NumPy arrays in
// place).
inline double tau(const math::trapezoid::detail::ConstRef& x_X, const math::trapezoid::detail::ConstRef& alpha_nu_X) {
    if (x_X.size() < alpha_nu_X.size()) throw std::invalid_argument("x_X is shorter than alpha_nu_X");
    return math::trapezoid::detail::rule(alpha_nu_X.data(), x_X.data(), alpha_nu_X.size());
}

}  // namespace detail

// Trapezoidal integral of alpha_nu_X (au-1) over x_X (au); surplus
// coordinates are ignored. Throws std::invalid_argument when x_X is shorter
// than alpha_nu_X.
inline double tau(const Eigen::VectorXd& x_X, const Eigen::VectorXd& alpha_nu_X) {
    return detail::tau(x_X, alpha_nu_X);
}

// tau of every column of alpha_nu_XE (rows: spatial points, columns:
// frequencies). Throws std::invalid_argument when x_X is shorter than the
// rows of alpha_nu_XE.
inline Eigen::VectorXd tau_E(const Eigen::VectorXd& x_X, const Eigen::MatrixXd& alpha_nu_XE) {
    const Eigen::Index rows = alpha_nu_XE.rows();
    if (x_X.size() < rows) throw std::invalid_argument("x_X is shorter than the rows of alpha_nu_XE");
    const Eigen::Index cols = alpha_nu_XE.cols();
    Eigen::VectorXd t(cols);
    for (Eigen::Index e = 0; e < cols; ++e)
        t[e] = math::trapezoid::detail::rule(alpha_nu_XE.col(e).data(), x_X.data(), rows);
    return t;
}

}  // namespace quorel::optics::optical_depth
