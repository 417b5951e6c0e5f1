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
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::population::saha_ionization_equation {

namespace detail {

using constants::c;
using constants::h;
using constants::k_B;
using constants::m_e_c2;
using constants::two_pi;

inline void require_stages(const char* function, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK) {
    if (g_ZK.size() < static_cast<std::size_t>(I_Z.size())) {
        throw std::invalid_argument(std::string(function) + ": g_ZK must have at least one entry per entry of I_Z");
    }
}

// Thermal wavelength of the electron in cm.
inline double lambda(const double& T) {
    const double m_e = m_e_c2 / (c * c);
    return std::sqrt((h * h) / (((m_e * two_pi) * k_B) * T));
}

// The two factors of every Saha ratio, Phi_z = exp(x_z) a_z, with
// x_z = I_z / (k_B T) and a_z = ((U_z / U_{z+1}) lambda^3) 0.5; both 0 for the
// last stage and for a stage without terms.
inline void Phi_factors(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                        const std::vector<Eigen::VectorXd>& E_ZK, Eigen::VectorXd& x, Eigen::VectorXd& a);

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

// log(Phi_z) for every stage but the last; -inf for a stage without terms.
inline Eigen::VectorXd log_Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                 const Eigen::VectorXd& U) {
    const Eigen::Index n = I_Z.size();
    const double lambda3 = std::pow(lambda(T), 3);
    Eigen::VectorXd log_Phi = Eigen::VectorXd::Constant(n, -std::numeric_limits<double>::infinity());
    for (Eigen::Index z = 0; z + 1 < n; ++z) {
        if (g_ZK[static_cast<std::size_t>(z)].size() > 0) {
            log_Phi[z] = I_Z[z] / (k_B * T) + std::log(((U[z] / U[z + 1]) * lambda3) * 0.5);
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

}  // namespace detail

// Partition function of every stage: U_z = sum over its terms of
// g_k exp(-E_k / (T k_B)); 0 for a stage without terms.
inline Eigen::VectorXd Sigma_Z(const double& T, const std::vector<Eigen::VectorXd>& g_ZK,
                               const std::vector<Eigen::VectorXd>& E_ZK) {
    if (E_ZK.size() < g_ZK.size()) {
        throw std::invalid_argument("Sigma_Z: E_ZK must have at least as many entries as g_ZK");
    }
    const Eigen::Index n = static_cast<Eigen::Index>(g_ZK.size());
    Eigen::VectorXd U(n);
    for (Eigen::Index z = 0; z < n; ++z) {
        const Eigen::VectorXd& g = g_ZK[static_cast<std::size_t>(z)];
        const Eigen::VectorXd& E = E_ZK[static_cast<std::size_t>(z)];
        if (E.size() < g.size()) {
            throw std::invalid_argument("Sigma_Z: every entry of E_ZK must be at least as long as the entry of g_ZK");
        }
        double s = 0.0;
        for (Eigen::Index k = 0; k < g.size(); ++k) {
            s += g[k] * std::exp(-E[k] / (T * detail::k_B));
        }
        U[z] = s;
    }
    return U;
}

namespace detail {

inline void Phi_factors(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                        const std::vector<Eigen::VectorXd>& E_ZK, Eigen::VectorXd& x, Eigen::VectorXd& a) {
    require_stages("Phi_Z", I_Z, g_ZK);
    const Eigen::Index n = I_Z.size();
    const double lambda3 = std::pow(lambda(T), 3);
    const Eigen::VectorXd U = Sigma_Z(T, g_ZK, E_ZK);
    x = Eigen::VectorXd::Zero(n);
    a = Eigen::VectorXd::Zero(n);
    for (Eigen::Index z = 0; z + 1 < n; ++z) {
        if (g_ZK[static_cast<std::size_t>(z)].size() > 0) {
            x[z] = I_Z[z] / (k_B * T);
            a[z] = ((U[z] / U[z + 1]) * lambda3) * 0.5;
        }
    }
}

}  // namespace detail

// Saha ratios Phi_z = N_z / (N_{z+1} N_e) in cm3 for every stage but the last,
// whose entry is 0, as is the entry of every stage without terms.
inline Eigen::VectorXd Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                             const std::vector<Eigen::VectorXd>& E_ZK) {
    Eigen::VectorXd x, a;
    detail::Phi_factors(T, I_Z, g_ZK, E_ZK, x, a);
    return detail::Phi_of(x, a);
}

// Population of every stage relative to the last: Pi_z = N_z / N_{n-1}, the
// product of (N_e Phi_j) over j = z ... n-2; the last entry is 1.
inline Eigen::VectorXd Pi_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                            const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    Eigen::VectorXd Pi = detail::direct_Pi_Z(N_e, Phi_Z(T, I_Z, g_ZK, E_ZK));
    if (!Pi.allFinite()) {
        const Eigen::VectorXd log_Pi = detail::log_Pi_Z(T, N_e, I_Z, g_ZK, Sigma_Z(T, g_ZK, E_ZK));
        for (Eigen::Index z = 0; z < Pi.size(); ++z) {
            if (!std::isfinite(Pi[z])) {
                Pi[z] = std::exp(log_Pi[z]);
            }
        }
    }
    return Pi;
}

namespace detail {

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

}  // namespace detail

// Sum of all entries of Pi_Z, the last stage's 1 included; 0 without stages;
// infinite where an entry of Pi_Z is.
inline double Sigma_Pi(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                       const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::VectorXd Pi = detail::direct_Pi_Z(N_e, Phi_Z(T, I_Z, g_ZK, E_ZK));
    const double s = detail::sum_in_order(Pi);
    if (!std::isfinite(s)) {
        Eigen::Index last = 0;
        const Eigen::VectorXd w = detail::log_weights_Z(T, N_e, I_Z, g_ZK, Sigma_Z(T, g_ZK, E_ZK), last);
        if (last + 1 < I_Z.size()) return std::numeric_limits<double>::infinity();
        double log_sum = 0.0;
        detail::N_Z_from_log(w, log_sum);
        return std::exp(log_sum);
    }
    return s;
}

// Fraction of the element in every stage: N_z = Pi_z / Sigma_Pi, and its
// limit where entries of Pi_Z are infinite (see log_weights_Z).
inline Eigen::VectorXd N_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                           const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::VectorXd Pi = detail::direct_Pi_Z(N_e, Phi_Z(T, I_Z, g_ZK, E_ZK));
    const double s = detail::sum_in_order(Pi);
    if (!std::isfinite(s)) {
        Eigen::Index last = 0;
        double log_sum = 0.0;
        return detail::N_Z_from_log(detail::log_weights_Z(T, N_e, I_Z, g_ZK, Sigma_Z(T, g_ZK, E_ZK), last), log_sum);
    }
    Eigen::VectorXd N(Pi.size());
    for (Eigen::Index z = 0; z < Pi.size(); ++z) {
        N[z] = Pi[z] / s;
    }
    return N;
}

// Fraction of the whole element in every term of every stage: n_ZK[z] N_z,
// for the stages of I_Z.
inline std::vector<Eigen::VectorXd> n_ZK(const std::vector<Eigen::VectorXd>& n_ZK, const double& T, const double& N_e,
                                         const Eigen::VectorXd& I_Z, const std::vector<Eigen::VectorXd>& g_ZK,
                                         const std::vector<Eigen::VectorXd>& E_ZK) {
    if (n_ZK.size() < static_cast<std::size_t>(I_Z.size())) {
        throw std::invalid_argument("n_ZK: n_ZK must have at least one entry per entry of I_Z");
    }
    const Eigen::VectorXd N = N_Z(T, N_e, I_Z, g_ZK, E_ZK);
    std::vector<Eigen::VectorXd> n;
    n.reserve(static_cast<std::size_t>(I_Z.size()));
    for (Eigen::Index z = 0; z < I_Z.size(); ++z) {
        n.push_back(n_ZK[static_cast<std::size_t>(z)] * N[z]);
    }
    return n;
}

namespace detail {

// n_ZK at every point of T_X and N_e_X, indexed [point][stage].
// Polled for interruption between points.
template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                                                       const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    const Eigen::Index X = T_X.size();
    if (n_XZK.size() < static_cast<std::size_t>(X)) {
        throw std::invalid_argument("n_XZK: n_XZK must have at least one entry per entry of T_X");
    }
    if (N_e_X.size() < X) {
        throw std::invalid_argument("n_XZK: N_e_X must have at least one entry per entry of T_X");
    }
    for (Eigen::Index x = 0; x < X; ++x) {
        if (n_XZK[static_cast<std::size_t>(x)].size() < static_cast<std::size_t>(I_Z.size())) {
            throw std::invalid_argument("n_XZK: every entry of n_XZK must have one entry per entry of I_Z");
        }
    }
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

inline std::vector<std::vector<Eigen::VectorXd>> n_XZK(const std::vector<std::vector<Eigen::VectorXd>>& n_XZK,
                                                       const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                                                       const Eigen::VectorXd& I_Z,
                                                       const std::vector<Eigen::VectorXd>& g_ZK,
                                                       const std::vector<Eigen::VectorXd>& E_ZK) {
    return detail::n_XZK<NoInterrupt>(n_XZK, T_X, N_e_X, I_Z, g_ZK, E_ZK);
}

}  // namespace quorel::population::saha_ionization_equation
