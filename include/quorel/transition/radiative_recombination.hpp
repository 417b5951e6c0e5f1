// Recombination rates by detailed balance in LTE.
//
// The balance equation links every term i of stage z with the first term of
// stage z+1, so the recombination rate into term i that balances a given
// ionization rate of term i in LTE is that rate times the LTE ratio of the two
// populations it links, per unit electron density:
//
//   n*_i / (n*_{z+1,0} N_e) = exp(I_z / kT) (lambda^3 / 2) w_i / w_{z+1,0},
//
// with w = g exp(-E / kT) the Boltzmann weight of a term. This is the Saha
// ratio Phi_z = N_z / (N_{z+1} N_e) with the partition functions of the two
// stages replaced by the weights of the two terms, and it equals Phi_z where
// both stages have one term. The result is a rate per unit electron density
// (cm3 s-1), to be multiplied by N_e before it enters the balance equation.
// The last stage has no next stage and gets an empty vector.
//
// Where a stage has no terms, or the next stage has none, there is no pair of
// terms to link, and the rates are scaled by Phi_z itself (0 for a stage
// without terms, infinite below an empty stage); so are rates listed beyond
// the terms of their stage. In cold gas the ratio exceeds the double range: a
// rate of 0 then gives 0, and another the product it makes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/detail/exp_times.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/population/saha_ionization_equation.hpp"

namespace quorel::transition::radiative_recombination {

namespace detail {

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

// R times exp(L) for a ratio known only by its logarithm L: the factors whose
// plain product leaves the double range (a weight below it, exp(I / kT) above
// it) meet in the exponent.
inline double times_exp(const double& R, const double& L) {
    if (std::isnan(L)) return L;
    if (R == 0.0) return R * 0.0;
    if (!std::isfinite(R)) return R * std::exp(L);
    return std::copysign(std::exp(L + std::log(std::abs(R))), R);
}

// The LTE ratio of one term of stage z and the first term of stage z+1, as it
// multiplies one rate R. x = I_z / (k_B T) and lambda3 = lambda^3 as the Saha
// ratio takes them; w and w1 are the Boltzmann weights of the two terms.
// Where the weights and the prefactor are ordinary numbers, the ratio is
// formed as the Saha ratio is, exp(x) a with a = ((w / w1) lambda3) 0.5, so
// that two one-term stages give Phi_z bit for bit; otherwise in logarithms.
inline double times_ratio(const double& R, const double& x, const double& lambda3, const double& w,
                          const double& g, const double& E, const double& w1, const double& g1, const double& E1,
                          const double& T) {
    using constants::k_B;
    const double a = ((w / w1) * lambda3) * 0.5;
    if (std::isnormal(w) && std::isnormal(w1) && std::isnormal(a)) {
        const double e = std::exp(x);
        const double ratio = (std::isinf(e) && std::isfinite(x)) ? std::exp(x + std::log(a)) : e * a;
        return times_Phi(R, ratio, x, a);
    }
    const double L = (x + std::log(lambda3 * 0.5)) + ((std::log(g) - E / (T * k_B)) - (std::log(g1) - E1 / (T * k_B)));
    return times_exp(R, L);
}

// Entry z of R_ZK times the LTE ratio of each of its terms to the first term
// of stage z+1, for every stage but the last, which stays empty.
inline std::vector<Eigen::VectorXd> scaled(const std::vector<Eigen::VectorXd>& R_ZK, const double& T,
                                           const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                           const std::vector<Eigen::VectorXd>& E_ZK) {
    using constants::k_B;
    namespace saha = population::saha_ionization_equation::kernel;
    Eigen::VectorXd x, a;
    saha::Phi_factors(T, I_Z, g_ZK, E_ZK, x, a);
    const Eigen::VectorXd Phi = saha::Phi_of(x, a);
    const double lambda3 = std::pow(saha::lambda(T), 3);
    const Eigen::Index n = Phi.size();
    std::vector<Eigen::VectorXd> R;
    R.reserve(static_cast<std::size_t>(n));
    for (Eigen::Index z = 0; z + 1 < n; ++z) {
        const auto s = static_cast<std::size_t>(z);
        const Eigen::VectorXd& R_K = R_ZK[s];
        const Eigen::VectorXd& g_K = g_ZK[s];
        const Eigen::VectorXd& E_K = E_ZK[s];
        const Eigen::VectorXd& g_next = g_ZK[s + 1];
        Eigen::VectorXd r(R_K.size());
        // Terms paired with the first term of the next stage; the rest by the
        // stage ratio: all of them when either stage has no terms.
        const Eigen::Index paired = g_next.size() > 0 ? std::min(R_K.size(), g_K.size()) : 0;
        if (paired > 0) {
            const double g1 = g_next[0];
            const double E1 = E_ZK[s + 1][0];
            const double w1 = g1 * std::exp(-E1 / (T * k_B));
            for (Eigen::Index k = 0; k < paired; ++k) {
                const double w = g_K[k] * std::exp(-E_K[k] / (T * k_B));
                r[k] = times_ratio(R_K[k], x[z], lambda3, w, g_K[k], E_K[k], w1, g1, E1, T);
            }
        }
        for (Eigen::Index k = paired; k < R_K.size(); ++k) r[k] = times_Phi(R_K[k], Phi[z], x[z], a[z]);
        R.push_back(std::move(r));
    }
    if (n > 0) R.emplace_back();
    return R;
}

}  // namespace detail

/// Recombination rates that balance the given ionization rates in LTE: entry
/// k of stage z is R_ZK[z][k] times the LTE ratio n*_k / (n*_{z+1,0} N_e) of
/// the term to the first term of the next stage (see above).
/// R_ZK: ionization rates in s-1 of every stage but the last (the rates of
/// collisional ionization or photoionization), at least n - 1 entries. T:
/// temperature in K. I_Z: ionization energies in eV, n stages. g_ZK:
/// statistical weights (1), at least one entry per stage. E_ZK: term
/// energies in eV, at least the entries and terms of g_ZK.
/// Returns the rates per unit electron density in cm3 s-1, one vector per
/// stage as long as its entry of R_ZK; the last stage's is empty.
/// Throws std::invalid_argument when g_ZK has fewer entries than I_Z, E_ZK
/// fewer than g_ZK, an entry of E_ZK is shorter than its entry of g_ZK, or
/// R_ZK has fewer than n - 1 entries.
inline std::vector<Eigen::VectorXd> R_ZK(const std::vector<Eigen::VectorXd>& R_ZK, const double& T,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    population::saha_ionization_equation::kernel::check_stages("R_ZK", I_Z, g_ZK, E_ZK);
    quorel::detail::require(I_Z.size() == 0 || R_ZK.size() >= static_cast<std::size_t>(I_Z.size() - 1), "R_ZK",
                            "R_ZK", "have an entry for every stage of I_Z but the last");
    return detail::scaled(R_ZK, T, I_Z, g_ZK, E_ZK);
}

namespace detail {

// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<Eigen::VectorXd>>& R_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    population::saha_ionization_equation::kernel::check_stages("R_XZK", I_Z, g_ZK, E_ZK);
    const auto X = static_cast<std::size_t>(T_X.size());
    quorel::detail::require(R_XZK.size() >= X, "R_XZK", "R_XZK", "have at least as many entries as T_X");
    for (std::size_t x = 0; x < X; ++x) {
        if (I_Z.size() > 0 && R_XZK[x].size() < static_cast<std::size_t>(I_Z.size() - 1))
            quorel::detail::fail("R_XZK", quorel::detail::entry("R_XZK", x),
                                 "have an entry for every stage of I_Z but the last");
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

/// R_ZK at every temperature of T_X (K, X points): R_XZK holds the
/// ionization rates of every point, at least X entries of at least n - 1
/// stages each; I_Z, g_ZK, E_ZK are shared by the points.
/// Returns the rates in cm3 s-1 indexed [point][stage].
/// Throws std::invalid_argument as R_ZK does, or when R_XZK has fewer than X
/// entries; nothing is computed then.
inline std::vector<std::vector<Eigen::VectorXd>> R_XZK(const std::vector<std::vector<Eigen::VectorXd>>& R_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::R_XZK<NoInterrupt>(R_XZK, T_X, I_Z, g_ZK, E_ZK);
}

}  // namespace quorel::transition::radiative_recombination
