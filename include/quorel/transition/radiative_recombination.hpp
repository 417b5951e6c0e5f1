// Recombination rates by detailed balance in LTE.
//
// The recombination rate into a term of stage z is the matching ionization
// rate of that term times the Saha ratio Phi_z = N_z / (N_{z+1} N_e) of its
// stage: a rate per unit electron density (cm3 s-1), to be multiplied by N_e
// before it enters the balance equation. The last stage has no next stage and
// gets an empty vector. In cold gas the Saha ratio exceeds the double range:
// a rate of 0 then gives 0, and another the product it makes.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/detail/exp_times.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/population/saha_ionization_equation.hpp"
#include "quorel/transition/detail.hpp"

namespace quorel::transition::radiative_recombination {

namespace detail {

// What Phi_Z reads: a weight and an energy vector for every stage of I_Z, and
// the energies of every listed stage at least as long as its weights.
inline void check_stages(const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                         const std::vector<Eigen::VectorXd>& E_ZK) {
    transition::detail::require(g_ZK.size() >= static_cast<std::size_t>(I_Z.size()), "g_ZK is shorter than I_Z");
    transition::detail::require(E_ZK.size() >= g_ZK.size(), "E_ZK is shorter than g_ZK");
    for (std::size_t z = 0; z < g_ZK.size(); ++z) {
        transition::detail::require(E_ZK[z].size() >= g_ZK[z].size(),
                                    "an entry of E_ZK is shorter than its entry of g_ZK");
    }
}

// R Phi_z for Phi_z = exp(x) a. Where the Saha ratio itself exceeds the
// double range (cold gas), a rate of 0 gives 0 and another rate the product
// it truly makes, which may still be infinite.
inline double times_Phi(const double& R, const double& Phi, const double& x, const double& a) {
    if (!std::isinf(Phi)) return R * Phi;
    if (R == 0.0) return 0.0;
    const double r = a * R;
    if (std::isnormal(r) || !std::isfinite(r)) return quorel::detail::exp_times(x, r);
    // a R below the normal range would lose digits: in logarithms instead
    return std::copysign(std::exp((x + std::log(a)) + std::log(std::abs(R))), R);
}

// Entry z of R_ZK times Phi_z for every stage but the last, which stays empty.
inline std::vector<Eigen::VectorXd> scaled(const std::vector<Eigen::VectorXd>& R_ZK, const double& T,
                                           const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                           const std::vector<Eigen::VectorXd>& E_ZK) {
    Eigen::VectorXd x, a;
    population::saha_ionization_equation::detail::Phi_factors(T, I_Z, g_ZK, E_ZK, x, a);
    const Eigen::VectorXd Phi = population::saha_ionization_equation::detail::Phi_of(x, a);
    const Eigen::Index n = Phi.size();
    std::vector<Eigen::VectorXd> R;
    R.reserve(static_cast<std::size_t>(n));
    for (Eigen::Index z = 0; z + 1 < n; ++z) {
        const Eigen::VectorXd& R_K = R_ZK[static_cast<std::size_t>(z)];
        if (!std::isinf(Phi[z])) {
            R.push_back(R_K * Phi[z]);
        } else {
            Eigen::VectorXd r(R_K.size());
            for (Eigen::Index k = 0; k < R_K.size(); ++k) r[k] = times_Phi(R_K[k], Phi[z], x[z], a[z]);
            R.push_back(std::move(r));
        }
    }
    if (n > 0) R.emplace_back();
    return R;
}

}  // namespace detail

inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<Eigen::VectorXd>& R_ZK, const double& T,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    detail::check_stages(I_Z, g_ZK, E_ZK);
    transition::detail::require(I_Z.size() == 0 || R_ZK.size() >= static_cast<std::size_t>(I_Z.size() - 1),
                                "R_ZK has fewer entries than I_Z minus one");
    return detail::scaled(R_ZK, T, I_Z, g_ZK, E_ZK);
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<Eigen::VectorXd>>& R_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    detail::check_stages(I_Z, g_ZK, E_ZK);
    const auto X = static_cast<std::size_t>(T_X.size());
    transition::detail::require(R_XZK.size() >= X, "R_XZK is shorter than T_X");
    for (std::size_t x = 0; x < X; ++x) {
        transition::detail::require(I_Z.size() == 0 || R_XZK[x].size() >= static_cast<std::size_t>(I_Z.size() - 1),
                                    "an entry of R_XZK has fewer entries than I_Z minus one");
    }
    std::vector<std::vector<Eigen::VectorXd>> R;
    R.reserve(X);
    std::int64_t work = 0;
    for (std::size_t x = 0; x < X; ++x) {
        for (const Eigen::VectorXd& g_K : g_ZK) quorel::detail::count_work<Interrupt>(work, g_K.size());
        for (const Eigen::VectorXd& R_K : R_XZK[x]) quorel::detail::count_work<Interrupt>(work, R_K.size());
        R.push_back(detail::scaled(R_XZK[x], T_X[static_cast<Eigen::Index>(x)], I_Z, g_ZK, E_ZK));
    }
    return R;
}

}  // namespace detail

inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<Eigen::VectorXd>>& R_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::R_XZK<NoInterrupt>(R_XZK, T_X, I_Z, g_ZK, E_ZK);
}

}  // namespace quorel::transition::radiative_recombination
