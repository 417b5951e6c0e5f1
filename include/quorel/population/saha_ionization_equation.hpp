// LTE populations of the ionization stages of an element by the Saha equation.
//
// The stage axis Z runs over the consecutive ionization stages of one element
// in ascending order of charge: stage z+1 is stage z ionized once and I_Z[z]
// is the energy that takes stage z to stage z+1.
//
// Where the direct products overflow (low temperatures, long chains), the
// chain is evaluated in logarithms instead, so that the stage fractions stay
// proper fractions; wherever the direct computation stays finite its results
// are returned unchanged.
//
// The header holds three layers: `kernel`, the factors of the Saha ratio and
// the check of what they read, which other parts of the library build on
// (the recombination rates take their LTE ratios from them); `detail`, the
// logarithmic chain and the computations of the public functions; and the
// public functions, which check their arguments and call the two.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::population::saha_ionization_equation {

namespace kernel {

// Thermal wavelength of the electron in cm at the temperature T in K.
inline double lambda(const double& T) {
    const double m_e = constants::m_e_c2 / (constants::c * constants::c);
    return std::sqrt((constants::h * constants::h) / (((m_e * constants::two_pi) * constants::k_B) * T));
}

// Partition function of every stage of g_ZK, U_z = sum over its terms of
// g_k exp(-E_k / (T k_B)); 0 for a stage without terms. E_ZK holds at least
// the entries and terms of g_ZK.
inline Eigen::VectorXd U_Z(const double& T, const std::vector<Eigen::VectorXd>& g_ZK,
                           const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::Index n = static_cast<Eigen::Index>(g_ZK.size());
    Eigen::VectorXd U(n);
    for (Eigen::Index z = 0; z < n; ++z) {
        const Eigen::VectorXd& g = g_ZK[static_cast<std::size_t>(z)];
        const Eigen::VectorXd& E = E_ZK[static_cast<std::size_t>(z)];
        double s = 0.0;
        for (Eigen::Index k = 0; k < g.size(); ++k) {
            s += g[k] * std::exp(-E[k] / (T * constants::k_B));
        }
        U[z] = s;
    }
    return U;
}

// The two factors of every Saha ratio, Phi_z = exp(x_z) a_z, with
// x_z = I_z / (k_B T) and a_z = ((U_z / U_{z+1}) lambda^3) 0.5; both 0 for the
// last stage and for a stage without terms. g_ZK holds an entry per stage of
// I_Z, E_ZK the entries and terms of g_ZK (what Phi_Z checks).
inline void Phi_factors(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                        const std::vector<Eigen::VectorXd>& E_ZK, Eigen::VectorXd& x, Eigen::VectorXd& a) {
    const Eigen::Index n = I_Z.size();
    const double lambda3 = std::pow(lambda(T), 3);
    const Eigen::VectorXd U = U_Z(T, g_ZK, E_ZK);
    x = Eigen::VectorXd::Zero(n);
    a = Eigen::VectorXd::Zero(n);
    for (Eigen::Index z = 0; z + 1 < n; ++z) {
        if (g_ZK[static_cast<std::size_t>(z)].size() > 0) {
            x[z] = I_Z[z] / (constants::k_B * T);
            a[z] = ((U[z] / U[z + 1]) * lambda3) * 0.5;
        }
    }
}

// Phi_z from its factors. Where exp(x_z) alone overflows while the ratio
// itself may be finite, the prefactor is taken into the exponent.
inline Eigen::VectorXd Phi_of(const Eigen::VectorXd& x, const Eigen::VectorXd& a) {
    const Eigen::Index n = x.size();
    Eigen::VectorXd Phi(n);
    for (Eigen::Index z = 0; z < n; ++z) {
        const double e = std::exp(x[z]);
        if (std::isinf(e) && std::isfinite(x[z])) {
            Phi[z] = std::exp(x[z] + std::log(a[z]));
        } else {
            Phi[z] = e * a[z];
        }
    }
    return Phi;
}

// What the Saha ratios (Phi_factors) read, checked on behalf of `function`: a
// weight vector for every stage of I_Z, and the partition functions'
// arguments.
inline void check_stages(const char* function, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                         const std::vector<Eigen::VectorXd>& E_ZK) {
    quorel::detail::require(g_ZK.size() >= static_cast<std::size_t>(I_Z.size()), function, "g_ZK",
                            "have at least as many entries as I_Z");
    quorel::detail::check_terms(function, g_ZK, E_ZK);
}

}  // namespace kernel

namespace detail {

// log(Phi_z) for every stage but the last; -inf for a stage without terms.
inline Eigen::VectorXd log_Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                 const Eigen::VectorXd& U) {
    const Eigen::Index n = I_Z.size();
    const double lambda3 = std::pow(kernel::lambda(T), 3);
    Eigen::VectorXd log_Phi = Eigen::VectorXd::Constant(n, -std::numeric_limits<double>::infinity());
    for (Eigen::Index z = 0; z + 1 < n; ++z) {
        if (g_ZK[static_cast<std::size_t>(z)].size() > 0) {
            log_Phi[z] = I_Z[z] / (constants::k_B * T) + std::log(((U[z] / U[z + 1]) * lambda3) * 0.5);
        }
    }
    return log_Phi;
}

// log(Pi_z) = sum over j = z ... n-2 of log(N_e Phi_j); the last entry is 0.
// A factor that is exactly 0 (a stage without terms, or no electrons) makes
// the product 0 even next to an infinite factor: the chain is cut there.
inline Eigen::VectorXd log_Pi_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                                const std::vector<Eigen::VectorXd>& g_ZK, const Eigen::VectorXd& U) {
    const Eigen::Index n = I_Z.size();
    const Eigen::VectorXd log_Phi = log_Phi_Z(T, I_Z, g_ZK, U);
    const double log_N_e = std::log(N_e);
    const double minus_inf = -std::numeric_limits<double>::infinity();
    Eigen::VectorXd log_Pi(n);
    for (Eigen::Index z = 0; z < n; ++z) {
        double s = 0.0;
        bool cut = false;
        for (Eigen::Index j = z; j + 1 < n; ++j) {
            cut = cut || log_Phi[j] == minus_inf || log_N_e == minus_inf;
            s += log_N_e + log_Phi[j];
        }
        log_Pi[z] = cut ? minus_inf : s;
    }
    return log_Pi;
}

// log of the stage weights that N_Z normalises: log_Pi_Z wherever every
// factor N_e Phi_j past the last cut is finite. An infinite factor (the next
// stage has no terms, so its partition function is 0) makes Pi_z infinite for
// every z up to it; the fractions are then their limit: with m the lowest
// stage past the cut whose factor is infinite, every stage above m gets
// weight 0 and every stage up to m the product of the factors from it to m.
// m is returned in last, n - 1 when no factor is infinite.
inline Eigen::VectorXd log_weights_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                                     const std::vector<Eigen::VectorXd>& g_ZK, const Eigen::VectorXd& U,
                                     Eigen::Index& last) {
    const Eigen::Index n = I_Z.size();
    const Eigen::VectorXd log_Phi = log_Phi_Z(T, I_Z, g_ZK, U);
    const double log_N_e = std::log(N_e);
    const double inf = std::numeric_limits<double>::infinity();
    Eigen::Index cut = -1;
    for (Eigen::Index j = 0; j + 1 < n; ++j) {
        if (log_Phi[j] == -inf || log_N_e == -inf) cut = j;
    }
    last = n - 1;
    for (Eigen::Index j = cut + 1; j + 1 < n; ++j) {
        if (log_N_e + log_Phi[j] == inf) {
            last = j;
            break;
        }
    }
    Eigen::VectorXd w(n);
    for (Eigen::Index z = 0; z < n; ++z) {
        double s = 0.0;
        for (Eigen::Index j = z; j < last; ++j) {
            s += log_N_e + log_Phi[j];
        }
        w[z] = (z <= cut || z > last) ? -inf : s;
    }
    return w;
}

// Pi_z as the direct products: each entry starts at 1 and is multiplied by
// (Phi_j N_e) for j = z ... n-2 ascending.
inline Eigen::VectorXd direct_Pi_Z(const double& N_e, const Eigen::VectorXd& Phi) {
    const Eigen::Index n = Phi.size();
    Eigen::VectorXd Pi(n);
    for (Eigen::Index z = 0; z < n; ++z) {
        double p = 1.0;
        for (Eigen::Index j = z; j + 1 < n; ++j) {
            p *= Phi[j] * N_e;
        }
        Pi[z] = p;
    }
    return Pi;
}

// Stage fractions from the logarithms of Pi, scaled by the largest entry.
inline Eigen::VectorXd N_Z_from_log(const Eigen::VectorXd& log_Pi, double& log_sum) {
    const Eigen::Index n = log_Pi.size();
    double M = -std::numeric_limits<double>::infinity();
    for (Eigen::Index z = 0; z < n; ++z) {
        if (log_Pi[z] > M) M = log_Pi[z];
    }
    Eigen::VectorXd w(n);
    double s = 0.0;
    for (Eigen::Index z = 0; z < n; ++z) {
        w[z] = std::exp(log_Pi[z] - M);
        s += w[z];
    }
    log_sum = M + std::log(s);
    for (Eigen::Index z = 0; z < n; ++z) {
        w[z] /= s;
    }
    return w;
}

// Sum of the entries, first to last.
inline double sum_in_order(const Eigen::VectorXd& v) {
    double s = 0.0;
    for (Eigen::Index z = 0; z < v.size(); ++z) {
        s += v[z];
    }
    return s;
}

// The public functions' computations on checked arguments.

inline Eigen::VectorXd Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                             const std::vector<Eigen::VectorXd>& E_ZK) {
    Eigen::VectorXd x, a;
    kernel::Phi_factors(T, I_Z, g_ZK, E_ZK, x, a);
    return kernel::Phi_of(x, a);
}

inline Eigen::VectorXd Pi_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                            const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    Eigen::VectorXd Pi = direct_Pi_Z(N_e, Phi_Z(T, I_Z, g_ZK, E_ZK));
    if (!Pi.allFinite()) {
        const Eigen::VectorXd log_Pi = log_Pi_Z(T, N_e, I_Z, g_ZK, kernel::U_Z(T, g_ZK, E_ZK));
        for (Eigen::Index z = 0; z < Pi.size(); ++z) {
            if (!std::isfinite(Pi[z])) {
                Pi[z] = std::exp(log_Pi[z]);
            }
        }
    }
    return Pi;
}

inline double Sigma_Pi(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                       const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::VectorXd Pi = direct_Pi_Z(N_e, Phi_Z(T, I_Z, g_ZK, E_ZK));
    const double s = sum_in_order(Pi);
    if (!std::isfinite(s)) {
        Eigen::Index last = 0;
        const Eigen::VectorXd w = log_weights_Z(T, N_e, I_Z, g_ZK, kernel::U_Z(T, g_ZK, E_ZK), last);
        if (last + 1 < I_Z.size()) return std::numeric_limits<double>::infinity();
        double log_sum = 0.0;
        N_Z_from_log(w, log_sum);
        return std::exp(log_sum);
    }
    return s;
}

inline Eigen::VectorXd N_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                           const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::VectorXd Pi = direct_Pi_Z(N_e, Phi_Z(T, I_Z, g_ZK, E_ZK));
    const double s = sum_in_order(Pi);
    if (!std::isfinite(s)) {
        Eigen::Index last = 0;
        double log_sum = 0.0;
        return N_Z_from_log(log_weights_Z(T, N_e, I_Z, g_ZK, kernel::U_Z(T, g_ZK, E_ZK), last), log_sum);
    }
    Eigen::VectorXd N(Pi.size());
    for (Eigen::Index z = 0; z < Pi.size(); ++z) {
        N[z] = Pi[z] / s;
    }
    return N;
}

inline std::vector<Eigen::VectorXd> n_ZK(const std::vector<Eigen::VectorXd>& n_ZK, const double& T, const double& N_e,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::VectorXd N = N_Z(T, N_e, I_Z, g_ZK, E_ZK);
    std::vector<Eigen::VectorXd> n;
    n.reserve(static_cast<std::size_t>(I_Z.size()));
    for (Eigen::Index z = 0; z < I_Z.size(); ++z) {
        n.push_back(n_ZK[static_cast<std::size_t>(z)] * N[z]);
    }
    return n;
}

// n_ZK at every point of T_X and N_e_X, indexed [point][stage].
// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                                                       const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::Index X = T_X.size();
    quorel::detail::require(n_XZK.size() >= static_cast<std::size_t>(X), "n_XZK", "n_XZK",
                            "have at least as many entries as T_X");
    quorel::detail::require(N_e_X.size() >= X, "n_XZK", "N_e_X", "have at least as many entries as T_X");
    for (Eigen::Index x = 0; x < X; ++x) {
        const auto xs = static_cast<std::size_t>(x);
        if (n_XZK[xs].size() < static_cast<std::size_t>(I_Z.size()))
            quorel::detail::fail("n_XZK", quorel::detail::entry("n_XZK", xs), "have at least as many entries as I_Z");
    }
    if (X > 0) kernel::check_stages("n_XZK", I_Z, g_ZK, E_ZK);  // no point reads the stages
    std::vector<std::vector<Eigen::VectorXd>> n;
    n.reserve(static_cast<std::size_t>(X));
    std::int64_t work = 0;
    for (Eigen::Index x = 0; x < X; ++x) {
        for (const Eigen::VectorXd& g_K : g_ZK) quorel::detail::count_work<Interrupt>(work, g_K.size());
        for (const Eigen::VectorXd& n_K : n_XZK[static_cast<std::size_t>(x)])
            quorel::detail::count_work<Interrupt>(work, n_K.size());
        n.push_back(n_ZK(n_XZK[static_cast<std::size_t>(x)], T_X[x], N_e_X[x], I_Z, g_ZK, E_ZK));
    }
    return n;
}

}  // namespace detail

/// Partition function of every stage: U_z = sum over its terms of
/// g_k exp(-E_k / (T k_B)); 0 for a stage without terms.
/// T: temperature in K. g_ZK: statistical weights (1) of every stage's
/// terms. E_ZK: term energies in eV, at least the entries and terms of g_ZK.
/// Returns one partition function (1) per entry of g_ZK.
/// Throws std::invalid_argument when E_ZK has fewer entries than g_ZK or an
/// entry of E_ZK is shorter than its entry of g_ZK.
inline Eigen::VectorXd Sigma_Z(const double& T, const std::vector<Eigen::VectorXd>& g_ZK,
                               const std::vector<Eigen::VectorXd>& E_ZK) {
    quorel::detail::check_terms("Sigma_Z", g_ZK, E_ZK);
    return kernel::U_Z(T, g_ZK, E_ZK);
}

/// Saha ratios Phi_z = N_z / (N_{z+1} N_e) = exp(I_z / (k_B T)) ((U_z /
/// U_{z+1}) lambda^3) 0.5, lambda the electron's thermal wavelength.
/// T: temperature in K. I_Z: ionization energies in eV, one per stage (n
/// stages). g_ZK: statistical weights (1), at least one entry per stage.
/// E_ZK: term energies in eV, at least the entries and terms of g_ZK.
/// Returns n ratios in cm3; the last stage's entry is 0, as is the entry of
/// every stage without terms.
/// Throws std::invalid_argument when g_ZK has fewer entries than I_Z, or as
/// Sigma_Z does.
inline Eigen::VectorXd Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                             const std::vector<Eigen::VectorXd>& E_ZK) {
    kernel::check_stages("Phi_Z", I_Z, g_ZK, E_ZK);
    return detail::Phi_Z(T, I_Z, g_ZK, E_ZK);
}

/// Population of every stage relative to the last: Pi_z = N_z / N_{n-1}, the
/// product of (N_e Phi_j) over j = z ... n-2, taken in logarithms where the
/// direct product overflows.
/// T: temperature in K. N_e: electron density in cm-3. I_Z, g_ZK, E_ZK as
/// for Phi_Z.
/// Returns n ratios in 1; the last entry is 1.
/// Throws std::invalid_argument as Phi_Z does.
inline Eigen::VectorXd Pi_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                            const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    kernel::check_stages("Pi_Z", I_Z, g_ZK, E_ZK);
    return detail::Pi_Z(T, N_e, I_Z, g_ZK, E_ZK);
}

/// Sum of all entries of Pi_Z, the last stage's 1 included, first to last.
/// Arguments as for Pi_Z.
/// Returns the sum in 1: 0 without stages; infinite where an entry of Pi_Z
/// is.
/// Throws std::invalid_argument as Phi_Z does.
inline double Sigma_Pi(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                       const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    kernel::check_stages("Sigma_Pi", I_Z, g_ZK, E_ZK);
    return detail::Sigma_Pi(T, N_e, I_Z, g_ZK, E_ZK);
}

/// Fraction of the element in every stage: N_z = Pi_z / Sigma_Pi, and its
/// limit where entries of Pi_Z are infinite (a stage above one without
/// terms).
/// Arguments as for Pi_Z.
/// Returns n fractions in 1.
/// Throws std::invalid_argument as Phi_Z does.
inline Eigen::VectorXd N_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                           const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    kernel::check_stages("N_Z", I_Z, g_ZK, E_ZK);
    return detail::N_Z(T, N_e, I_Z, g_ZK, E_ZK);
}

/// Fraction of the whole element in every term of every stage: n_ZK[z] N_z.
/// n_ZK: the fractions (1) of each stage's terms within the stage, at least
/// one entry per stage of I_Z. T, N_e, I_Z, g_ZK, E_ZK as for Pi_Z.
/// Returns one vector per stage of I_Z, in 1.
/// Throws std::invalid_argument when n_ZK has fewer entries than I_Z, or as
/// Phi_Z does.
inline std::vector<Eigen::VectorXd> n_ZK(const std::vector<Eigen::VectorXd>& n_ZK, const double& T, const double& N_e,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    quorel::detail::require(n_ZK.size() >= static_cast<std::size_t>(I_Z.size()), "n_ZK", "n_ZK",
                            "have at least as many entries as I_Z");
    kernel::check_stages("n_ZK", I_Z, g_ZK, E_ZK);
    return detail::n_ZK(n_ZK, T, N_e, I_Z, g_ZK, E_ZK);
}

/// n_ZK at every point: T_X temperatures in K (X points), N_e_X electron
/// densities in cm-3 and n_XZK the term fractions of every point, both with
/// at least X entries; I_Z, g_ZK, E_ZK shared by the points.
/// Returns the fractions indexed [point][stage].
/// Throws std::invalid_argument when N_e_X or n_XZK has fewer than X
/// entries, an entry of n_XZK fewer entries than I_Z, or (for at least one
/// point) as Phi_Z does; nothing is computed then.
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                                                       const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::n_XZK<NoInterrupt>(n_XZK, T_X, N_e_X, I_Z, g_ZK, E_ZK);
}

}  // namespace quorel::population::saha_ionization_equation
