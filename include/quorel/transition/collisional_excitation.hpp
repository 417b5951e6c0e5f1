// Collisional excitation rates from effective collision strengths by the
// Zevuroreze formula.
//
// The rate matrices fill the strict upper triangle: entry (i, j), i < j, is
// the rate from the lower term i up to the upper term j; every other entry is
// 0. f_vs_T_KK[i][j] holds the table of the pair (i, j); only i < j is read.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "quorel/constants.hpp"
#include "quorel/detail/check.hpp"
#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/transition/detail.hpp"
#include "quorel/types.hpp"

namespace quorel::transition::collisional_excitation {

namespace detail {

// A collision-strength table prepared for look-ups at many temperatures: the
// log10 of its rows are taken once (for two columns or more), and a look-up
// starts from the interval of the one before.
struct Strength {
    const BivariateTable* table;
    Eigen::VectorXd lT, lU;
    bool ascending = false;  // lT as math::interp1d_kernel::is_ascending finds it
    Eigen::Index bound = 0;  // the lower bound of the last look-up

    explicit Strength(const BivariateTable& t) : table(&t) {
        if (t.cols() < 2) return;
        lT = transition::detail::log10_row(t, 0);
        lU = transition::detail::log10_row(t, 1);
        ascending = math::interp1d_kernel::is_ascending(lT);
    }

    // math::interp1d_kernel::linear<true>(lT, lU, lx), an ascending table
    // searched from the interval of the previous look-up rather than scanned
    // (the same result; the points of a call usually come in order).
    double log10_between(const double lx) {
        namespace k = math::interp1d_kernel;
        if (!ascending) return k::linear<true>(lT, lU, lx);
        if (k::out_of_range(lT, lx)) return 0.0;
        if (std::isnan(lx)) return k::core<true>(lT, lU, lx, 0);  // every distance NaN: the scan keeps index 0
        bound = k::lower_bound_near(lT, lx, bound);
        return k::from_bound<true>(lT, lU, lx, bound);
    }

    // The effective collision strength at T (log10_T its log10). A pair
    // without data gets 1.0; outside its temperature range a table holds its
    // nearest tabulated strength (it is never extrapolated); inside it is
    // interpolated in log10 T and log10 strength. A NaN T against a single
    // column gives 1.0, what the interpolation gives for a lone pair.
    double at(const double T, const double log10_T) {
        double v;
        return log10_at(T, log10_T, v) ? quorel::detail::vector_math::exp10(v) : v;
    }

    // The strength at T as `at` gives it, or, inside the range, its log10,
    // which the caller raises to 10 (then true is returned): a matrix takes
    // the powers of all its pairs as one run.
    bool log10_at(const double T, const double log10_T, double& v) {
        const BivariateTable& t = *table;
        const Eigen::Index n = t.cols();
        if (n == 0) {
            v = 1.0;
        } else if (T < t(0, 0)) {
            v = t(1, 0);
        } else if (T >= t(0, n - 1)) {
            v = t(1, n - 1);
        } else if (n < 2) {
            v = 1.0;
        } else {
            v = log10_between(log10_T);
            return true;
        }
        return false;
    }
};

// What one ion's matrix reads, checked on behalf of `function`: the energies
// of its terms and, for two terms or more, a table for every pair i < j.
// g, E and f name the arguments as the caller passed them (the names of an
// entry of the per-ion lists are built only for an error).
inline void check_ion(const char* function, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                      const std::vector<std::vector<BivariateTable>>& f_vs_T_KK, const std::size_t ion,
                      const bool of_list) {
    const auto name = [of_list, ion](const char* single, const char* list) {
        return of_list ? quorel::detail::entry(list, ion) : std::string(single);
    };
    const auto K = static_cast<std::size_t>(g_K.size());
    if (static_cast<std::size_t>(E_K.size()) < K)
        quorel::detail::fail(function, name("E_K", "E_ZK"), "have at least as many entries as " + name("g_K", "g_ZK"));
    if (K < 2) return;
    if (f_vs_T_KK.size() < K - 1) {
        quorel::detail::fail(function, name("f_vs_T_KK", "f_vs_T_ZKK"),
                             "have an entry for every term of " + name("g_K", "g_ZK") + " but the last");
    }
    for (std::size_t i = 0; i + 1 < K; ++i) {
        if (f_vs_T_KK[i].size() < K) {
            quorel::detail::fail(function, quorel::detail::entry(name("f_vs_T_KK", "f_vs_T_ZKK"), i),
                                 "have at least as many entries as " + name("g_K", "g_ZK"));
        }
    }
}

// The pairs i < j of one ion that have data, prepared once for every point of
// a call, and the work vectors every point of the call reuses.
struct Ion {
    struct Pair {
        Eigen::Index i, j;
        Strength U;
    };
    std::vector<Pair> pairs;
    Eigen::VectorXd b;                // a point's factors (T^-0.5 (N_e C)) / g_i
    Eigen::VectorXd U;                // a point's strength of every pair
    Eigen::VectorXd v;                // the logarithms among them, raised to 10 as one run
    std::vector<std::size_t> raised;  // the pairs whose strength is in v

    Ion(const Eigen::Index K, const std::vector<std::vector<BivariateTable>>& f_vs_T_KK) {
        for (Eigen::Index j = 1; j < K; ++j) {
            for (Eigen::Index i = 0; i < j; ++i) {
                const BivariateTable& t = f_vs_T_KK[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                if (t.cols() > 0) pairs.push_back(Pair{i, j, Strength(t)});
            }
        }
        U.resize(static_cast<Eigen::Index>(pairs.size()));
        v.resize(static_cast<Eigen::Index>(pairs.size()));
        raised.reserve(pairs.size());
    }
};

// The rate matrix of one prepared ion at (T, N_e) into the K x K column-major
// storage R, entry by entry what R_ij gives for the pair: first every pair
// with the strength 1.0 of a pair without data (exp(-E_ij / (T k_B))
// ((T^-0.5 (N_e C)) / g_i), the factors that do not depend on the pair formed
// once, the exponentials of a column taken as one run), then the pairs with
// data multiplied by their strength.
inline void fill(const double& T, const double& N_e, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, Ion& ion,
                 double* R) {
    namespace vm = quorel::detail::vector_math;
    const Eigen::Index K = g_K.size();
    if (K < 2) {
        for (Eigen::Index k = 0; k < K * K; ++k) R[k] = 0.0;
        return;
    }
    const double Tk = T * constants::k_B;
    const double a = vm::pow(T, -0.5) * (N_e * constants::zevuroreze);
    Eigen::VectorXd& b = ion.b;
    b.resize(K);
    for (Eigen::Index i = 0; i < K; ++i) b[i] = a / g_K[i];
    // Column by column in storage order: the strict upper part of column j,
    // then its diagonal and lower part as zeros.
    // (Array expressions: the same operations on every element, in packets
    // or one by one alike, as no product is fused with a sum.)
    for (Eigen::Index j = 0; j < K; ++j) {
        Eigen::Map<Eigen::ArrayXd> column(R + j * K, K);
        column.head(j) = -(E_K[j] - E_K.head(j).array()) / Tk;  // -E_ij / (T k_B)
        vm::exp(column.data(), column.data(), j);
        column.head(j) *= b.head(j).array();
        column.tail(K - j).setZero();
    }
    const double log10_T = vm::log10(T);
    ion.raised.clear();
    Eigen::Index n = 0;
    for (std::size_t p = 0; p < ion.pairs.size(); ++p) {
        const auto q = static_cast<Eigen::Index>(p);
        if (ion.pairs[p].U.log10_at(T, log10_T, ion.U[q])) {
            ion.v[n++] = ion.U[q];
            ion.raised.push_back(p);
        }
    }
    vm::exp10(ion.v.data(), ion.v.data(), n);
    for (Eigen::Index k = 0; k < n; ++k)
        ion.U[static_cast<Eigen::Index>(ion.raised[static_cast<std::size_t>(k)])] = ion.v[k];
    for (std::size_t p = 0; p < ion.pairs.size(); ++p) {
        const Ion::Pair& pair = ion.pairs[p];
        R[pair.i + pair.j * K] *= ion.U[static_cast<Eigen::Index>(p)];
    }
}

inline Eigen::MatrixXd fill(const double& T, const double& N_e, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                            Ion& ion) {
    Eigen::MatrixXd R(g_K.size(), g_K.size());
    fill(T, N_e, g_K, E_K, ion, R.data());
    return R;
}

}  // namespace detail

/// Collisional excitation rate of one pair by the Zevuroreze formula:
/// exp(-E_ij / (T k_B)) ((T^-0.5 (N_e C)) / g_i) U(T), C = constants::zevuroreze
/// and U the effective collision strength of f_vs_T at T: 1.0 for a table
/// without columns, the nearest tabulated strength outside its temperature
/// range, else interpolated in log10 T and log10 U.
/// T: temperature in K. N_e: electron density in cm-3. g_i: statistical
/// weight of the lower term (1). E_ij: energy gap in eV. f_vs_T: row 0
/// temperatures in K (ascending), row 1 effective collision strengths (1).
/// Returns the rate i -> j in s-1. Refuses nothing.
inline double R_ij(const double& T, const double& N_e, const double& g_i, const double& E_ij,
                   const BivariateTable& f_vs_T) {
    namespace vm = quorel::detail::vector_math;
    return vm::exp(-E_ij / (T * constants::k_B)) * ((vm::pow(T, -0.5) * (N_e * constants::zevuroreze)) / g_i) *
           detail::Strength(f_vs_T).at(T, vm::log10(T));
}

/// Collisional excitation rates of one ion: entry (i, j), i < j, is R_ij of
/// the pair with the table f_vs_T_KK[i][j]; every other entry is 0.
/// T: temperature in K. N_e: electron density in cm-3. g_K: statistical
/// weights (1), K terms sorted by energy. E_K: term energies in eV, at least
/// K. f_vs_T_KK: for K >= 2 at least K - 1 lists of at least K tables each
/// (as for R_ij); only the tables i < j are read.
/// Returns the K x K rate matrix in s-1.
/// Throws std::invalid_argument when E_K is shorter than g_K or f_vs_T_KK
/// holds too few lists or tables.
inline Eigen::MatrixXd R_KK(const double& T, const double& N_e, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                            const std::vector<std::vector<BivariateTable>>& f_vs_T_KK) {
    detail::check_ion("R_KK", g_K, E_K, f_vs_T_KK, 0, false);
    detail::Ion ion(g_K.size(), f_vs_T_KK);
    return detail::fill(T, N_e, g_K, E_K, ion);
}

namespace detail {

// What the per-ion forms read, checked on behalf of `function`.
inline void check_ions(const char* function, const std::vector<Eigen::VectorXd>& g_ZK,
                       const std::vector<Eigen::VectorXd>& E_ZK,
                       const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    quorel::detail::check_terms(function, g_ZK, E_ZK);
    const std::size_t Z = g_ZK.size();
    quorel::detail::require(f_vs_T_ZKK.size() >= Z, function, "f_vs_T_ZKK", "have at least as many entries as g_ZK");
    for (std::size_t z = 0; z < Z; ++z) check_ion(function, g_ZK[z], E_ZK[z], f_vs_T_ZKK[z], z, true);
}

// The rates of checked arguments at every point into the storage that
// `storage` hands out (see transition::detail::OwnMatrices), polled for
// interruption between points.
template <class Interrupt, class Storage>
inline void rates_XZKK_into(const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                            const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
                            const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK, Storage& storage) {
    const std::size_t Z = g_ZK.size();
    const auto X = static_cast<std::size_t>(T_X.size());
    // The tables are shared by all points: their logarithms are taken once.
    std::vector<detail::Ion> ions;
    ions.reserve(Z);
    for (std::size_t z = 0; z < Z; ++z) ions.emplace_back(g_ZK[z].size(), f_vs_T_ZKK[z]);
    std::int64_t work = 0;
    for (std::size_t x = 0; x < X; ++x) {
        const auto xi = static_cast<Eigen::Index>(x);
        for (std::size_t z = 0; z < Z; ++z) {
            const Eigen::Index K = g_ZK[z].size();
            quorel::detail::count_work<Interrupt>(work, K * K);
            detail::fill(T_X[xi], N_e_X[xi], g_ZK[z], E_ZK[z], ions[z], storage(x, z, K));
        }
    }
}

template <class Interrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> rates_XZKK(
    const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X, const std::vector<Eigen::VectorXd>& g_ZK,
    const std::vector<Eigen::VectorXd>& E_ZK, const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    transition::detail::OwnMatrices R(static_cast<std::size_t>(T_X.size()), g_ZK.size());
    rates_XZKK_into<Interrupt>(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK, R);
    return std::move(R.R);
}

// The arguments of R_XZKK, checked on its behalf.
inline void check_XZKK(const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                       const std::vector<Eigen::VectorXd>& g_ZK, const std::vector<Eigen::VectorXd>& E_ZK,
                       const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    quorel::detail::require(N_e_X.size() >= T_X.size(), "R_XZKK", "N_e_X", "have at least as many entries as T_X");
    check_ions("R_XZKK", g_ZK, E_ZK, f_vs_T_ZKK);
}

template <class Interrupt = NoInterrupt>
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X, const std::vector<Eigen::VectorXd>& g_ZK,
    const std::vector<Eigen::VectorXd>& E_ZK, const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    check_XZKK(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK);
    return rates_XZKK<Interrupt>(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK);
}

}  // namespace detail

/// R_KK of every ion at every point: T_X temperatures in K (X points), N_e_X
/// electron densities in cm-3 (at least X); g_ZK, E_ZK and f_vs_T_ZKK the
/// per-ion arguments of R_KK, shared by the points.
/// Returns the matrices in s-1 indexed [point][ion].
/// Throws std::invalid_argument when N_e_X is shorter than T_X, E_ZK or
/// f_vs_T_ZKK has fewer entries than g_ZK, or an ion's arguments do not fit
/// as for R_KK; nothing is computed then.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X, const std::vector<Eigen::VectorXd>& g_ZK,
    const std::vector<Eigen::VectorXd>& E_ZK, const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    return detail::R_XZKK<NoInterrupt>(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK);
}

/// R_KK of every ion at (T, N_e), T in K and N_e in cm-3.
/// Returns one matrix in s-1 per entry of g_ZK.
/// Throws std::invalid_argument as R_XZKK does (but for N_e_X).
inline std::vector<Eigen::MatrixXd> R_ZKK(const double& T, const double& N_e, const std::vector<Eigen::VectorXd>& g_ZK,
                                          const std::vector<Eigen::VectorXd>& E_ZK,
                                          const std::vector<std::vector<std::vector<BivariateTable>>>& f_vs_T_ZKK) {
    detail::check_ions("R_ZKK", g_ZK, E_ZK, f_vs_T_ZKK);
    return std::move(detail::rates_XZKK<NoInterrupt>(Eigen::VectorXd::Constant(1, T), Eigen::VectorXd::Constant(1, N_e),
                                                     g_ZK, E_ZK, f_vs_T_ZKK)[0]);
}

}  // namespace quorel::transition::collisional_excitation
