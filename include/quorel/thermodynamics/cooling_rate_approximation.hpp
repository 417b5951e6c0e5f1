// Cooling rate approximated from a tabulated cooling efficiency Lambda(T),
// the electron density and the element density: L = N_A Lambda(T) N_e.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/math/interp1d_kernel.hpp"

namespace quorel::thermodynamics::cooling_rate_approximation {

namespace detail {

// Lambda_vs_T: row 0 temperatures in K (ascending), row 1 cooling efficiency
// in erg s-1 cm3; further rows are ignored. Lambda is interpolated linearly in
// log10 T and log10 Lambda. Outside the tabulated temperatures the efficiency
// is taken as 0, so the cooling rate there is 0.
template <class Interrupt = NoInterrupt>
inline Eigen::VectorXd L_X(const Eigen::MatrixXd& Lambda_vs_T, const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                           const Eigen::VectorXd& N_A_X) {
    quorel::detail::require(Lambda_vs_T.rows() >= 2, "L_X", "Lambda_vs_T",
                            "have at least two rows (temperature, cooling efficiency)");
    const Eigen::Index X = N_e_X.size();
    quorel::detail::require(T_X.size() >= X, "L_X", "T_X", "have at least as many entries as N_e_X");
    quorel::detail::require(N_A_X.size() >= X, "L_X", "N_A_X", "have at least as many entries as N_e_X");
    const Eigen::Index n = Lambda_vs_T.cols();
    Eigen::VectorXd L = Eigen::VectorXd::Zero(X);
    if (n < 2) {
        return L;  // no interval: every temperature lies outside the table
    }
    const Eigen::VectorXd T_Y = Lambda_vs_T.row(0).transpose();
    const Eigen::VectorXd Lambda_Y = Lambda_vs_T.row(1).transpose();
    const Eigen::VectorXd Lambda = quorel::math::interp1d_kernel::log10xy_X<Interrupt>(T_Y, Lambda_Y, T_X);
    // The interpolation's own range test, on the logarithms.
    const double lo = std::log10(T_Y[0]);
    const double hi = std::log10(T_Y[n - 1]);
    for (Eigen::Index i = 0; i < X; ++i) {
        const double t = std::log10(T_X[i]);
        if (!(t < lo || t > hi)) {
            L[i] = (N_A_X[i] * Lambda[i]) * N_e_X[i];
        }
    }
    return L;
}

}  // namespace detail

/// Cooling rate approximated from a tabulated cooling efficiency:
/// L = (N_A Lambda(T)) N_e at every point, Lambda interpolated linearly in
/// log10 T and log10 Lambda (math::interp1d_log10xy); 0 at a temperature
/// outside the table, and for a table of fewer than two columns.
/// Lambda_vs_T: row 0 temperatures in K (ascending), row 1 cooling
/// efficiency in erg s-1 cm3, one column per pair; further rows ignored.
/// T_X: temperatures in K. N_e_X: electron densities in cm-3, X entries.
/// N_A_X: element densities in cm-3. T_X and N_A_X hold at least X entries.
/// Returns X cooling rates in erg s-1 cm-3.
/// Throws std::invalid_argument for a table of fewer than two rows, or a T_X
/// or N_A_X shorter than N_e_X.
inline Eigen::VectorXd L_X(const Eigen::MatrixXd& Lambda_vs_T, const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                           const Eigen::VectorXd& N_A_X) {
    return detail::L_X<NoInterrupt>(Lambda_vs_T, T_X, N_e_X, N_A_X);
}

}  // namespace quorel::thermodynamics::cooling_rate_approximation
