// NLTE populations of the terms of all stages of an element, advanced by one
// implicit (backward) Euler step of the balance equation dp/dt = Q p:
// p(t + Delta_t) = (I - Delta_t Q)^-1 p(t).
//
// Global term index: the terms of all stages laid end to end, stage 0 first.
// Rate matrices hold in entry (i, j) the rate from term i to term j in s-1.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "quorel/detail/check.hpp"
#include "quorel/interrupt.hpp"

namespace quorel::population::balance_equation {

namespace detail {

using quorel::detail::entry;
using quorel::detail::fail;
using quorel::detail::require;

// Q of S (see Q_KK) written into Q, which must not alias S.
inline void Q_into(Eigen::MatrixXd& Q, const Eigen::MatrixXd& S_KK) {
    const Eigen::Index K = S_KK.rows();
    Q.resize(K, K);
    Q = S_KK.transpose();
    // Row sums of S, each over k ascending; accumulated column by column so
    // that the column-major matrix is read in storage order.
    Eigen::VectorXd s = Eigen::VectorXd::Zero(K);
    for (Eigen::Index k = 0; k < K; ++k) {
        for (Eigen::Index i = 0; i < K; ++i) {
            s[i] += S_KK(i, k);
        }
    }
    for (Eigen::Index i = 0; i < K; ++i) {
        Q(i, i) = -(s[i] - S_KK(i, i));
    }
}

// I - Q Delta_t, in place of Q.
inline void step_matrix_in_place(Eigen::MatrixXd& Q, const double& Delta_t) {
    const Eigen::Index K = Q.rows();
    for (Eigen::Index j = 0; j < K; ++j) {
        for (Eigen::Index i = 0; i < K; ++i) {
            Q(i, j) = (i == j ? 1.0 : 0.0) - Q(i, j) * Delta_t;
        }
    }
}

// The inverse of A through its partial-pivot LU, written into P; A is
// overwritten by its LU factors.
inline void inverse_into(Eigen::MatrixXd& P, Eigen::MatrixXd& A) {
    const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXd>> lu(A);
    P.resize(A.rows(), A.cols());
    P = lu.inverse();
}

// The LU and inverse of the driver's step (n_t_plus_Delta_t_ZK and the point
// form), and only of it: P = A^-1 for the K x K column-major A, which it may
// overwrite (with its factors, say). Null, the default, is inverse_into
// above. A program may install, once and before its first step, a second
// implementation of the same partial-pivot LU inverse (the Python extension
// installs one compiled for AVX2 where the CPU has it); it may differ from
// inverse_into in the last bits and must give the same bits at every call,
// from the values of A alone: P and A are the thread's work matrices, whose
// addresses change with what was allocated before.
using step_inverse_function = void (*)(double* P, double* A, Eigen::Index K);
inline std::atomic<step_inverse_function> step_inverse{nullptr};

inline void step_inverse_into(Eigen::MatrixXd& P, Eigen::MatrixXd& A) {
    const step_inverse_function f = step_inverse.load(std::memory_order_acquire);
    if (f == nullptr) {
        inverse_into(P, A);
        return;
    }
    P.resize(A.rows(), A.cols());
    f(P.data(), A.data(), A.rows());
}

// The populations of all stages concatenated, stage 0 first.
inline Eigen::VectorXd concatenated(const std::vector<Eigen::VectorXd>& n_ZK) {
    Eigen::Index K = 0;
    for (const Eigen::VectorXd& n : n_ZK) {
        K += n.size();
    }
    Eigen::VectorXd p(K);
    Eigen::Index o = 0;
    for (const Eigen::VectorXd& n : n_ZK) {
        p.segment(o, n.size()) = n;
        o += n.size();
    }
    return p;
}

// Whom the shape errors of a rate matrix or a step speak for: the function
// the caller called, and for one point of the point form that point, whose
// lists are then named as the point form's arguments ("R_ik_XZK[3]" where
// the single step says "R_ik_ZK"). The names are built only for an error.
struct Caller {
    const char* function;
    std::ptrdiff_t point = -1;  // -1: a single step

    std::string name(const char* ZK, const char* XZK) const {
        return point < 0 ? std::string(ZK) : entry(XZK, static_cast<std::size_t>(point));
    }
    std::string name(const char* ZK, const char* XZK, const std::size_t z) const { return entry(name(ZK, XZK), z); }
};

// S_KK written into S, its shape errors spoken for `caller`. The rate
// matrices are any list of matrices (std::vector<Eigen::MatrixXd>, or of
// maps reading a caller's arrays in place).
template <class Matrices>
inline void S_into(Eigen::MatrixXd& S, const Caller& caller, const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK,
                   const std::vector<Eigen::VectorXd>& R_ik_ZK, const std::vector<Eigen::VectorXd>& R_ki_ZK) {
    const char* const f = caller.function;
    const std::size_t Z = R_ij_ZKK.size();
    const auto at_least_Z = [&](const std::size_t size, const char* ZK, const char* XZK) {
        if (size < Z) {
            fail(f, caller.name(ZK, XZK), "have at least as many entries as " + caller.name("R_ij_ZKK", "R_ij_XZKK"));
        }
    };
    at_least_Z(R_ji_ZKK.size(), "R_ji_ZKK", "R_ji_XZKK");
    at_least_Z(R_ik_ZK.size(), "R_ik_ZK", "R_ik_XZK");
    at_least_Z(R_ki_ZK.size(), "R_ki_ZK", "R_ki_XZK");
    if (R_ki_ZK.size() + 1 < R_ik_ZK.size()) {
        fail(f, caller.name("R_ki_ZK", "R_ki_XZK"),
             "have an entry for every entry of " + caller.name("R_ik_ZK", "R_ik_XZK") + " but the last");
    }
    Eigen::Index K = 0;
    for (std::size_t z = 0; z < Z; ++z) {
        const auto& a = R_ij_ZKK[z];
        const auto& b = R_ji_ZKK[z];
        if (a.rows() != a.cols()) fail(f, caller.name("R_ij_ZKK", "R_ij_XZKK", z), "be square");
        if (b.rows() != b.cols()) fail(f, caller.name("R_ji_ZKK", "R_ji_XZKK", z), "be square");
        if (b.rows() < a.rows()) {
            fail(f, caller.name("R_ji_ZKK", "R_ji_XZKK", z),
                 "have at least as many rows as " + caller.name("R_ij_ZKK", "R_ij_XZKK", z));
        }
        K += a.rows();
    }
    S.resize(K, K);
    S.setZero();
    Eigen::Index o = 0;
    for (std::size_t z = 0; z < Z; ++z) {
        const Eigen::Index n = R_ij_ZKK[z].rows();
        S.block(o, o, n, n) = R_ij_ZKK[z] + R_ji_ZKK[z].topLeftCorner(n, n);
        o += n;
    }
    // Couplings: every term of stage z with the first term of stage z+1, at
    // the offsets of the stage blocks. An entry shorter than its stage would
    // write the coupling over the stage's own entries; the surplus of a
    // longer one is not read. Entries for stages past the last block have no
    // next stage to couple to.
    o = 0;
    for (std::size_t z = 0; z + 1 < R_ik_ZK.size(); ++z) {
        const Eigen::VectorXd& ik = R_ik_ZK[z];
        const Eigen::VectorXd& ki = R_ki_ZK[z];
        if (z + 1 >= Z) {
            if (ik.size() > 0 || ki.size() > 0) {
                fail(f, caller.name(ik.size() > 0 ? "R_ik_ZK" : "R_ki_ZK", ik.size() > 0 ? "R_ik_XZK" : "R_ki_XZK", z),
                     "be empty, as " + caller.name("R_ij_ZKK", "R_ij_XZKK") + " has no stage after stage " +
                         std::to_string(z));
            }
            continue;
        }
        const Eigen::Index n = R_ij_ZKK[z].rows();
        if (ik.size() < n || ki.size() < n) {
            const bool short_ik = ik.size() < n;
            fail(f, caller.name(short_ik ? "R_ik_ZK" : "R_ki_ZK", short_ik ? "R_ik_XZK" : "R_ki_XZK", z),
                 "have an entry for each of the " + std::to_string(n) + " terms of stage " + std::to_string(z) +
                     ", not " + std::to_string(short_ik ? ik.size() : ki.size()) +
                     " (every stage but the last needs one rate per term)");
        }
        if (n > 0 && o + n >= K) {
            fail(f, caller.name("R_ij_ZKK", "R_ij_XZKK"),
                 "have a term after stage " + std::to_string(z) + " to couple the rates of " +
                     caller.name("R_ik_ZK", "R_ik_XZK", z) + " and " + caller.name("R_ki_ZK", "R_ki_XZK", z) + " to");
        }
        for (Eigen::Index j = 0; j < n; ++j) {
            S(o + j, o + n) = ik[j];
        }
        for (Eigen::Index j = 0; j < n; ++j) {
            S(o + n, o + j) = ki[j];
        }
        o += n;
    }
}

// The work matrices of a step, kept by each thread between calls so that a
// run of steps does not hand its large blocks back to the system and fault
// them in again at every call. Two K x K matrices: the rate matrix S, then
// its generator turned into I - Q Delta_t and factorised (in place, unless
// an installed step inverse works on copies of its own), and the
// step operator written over S. Matrices beyond `kept` entries are released
// after the call. Nothing of them is ever read before it is written.
struct Workspace {
    static constexpr Eigen::Index kept = 1 << 20;  // 8 MB a matrix at most
    Eigen::MatrixXd a, b;

    static Workspace& of_this_thread() {
        thread_local Workspace w;
        return w;
    }

    void trim() {
        if (a.size() > kept) a.resize(0, 0);
        if (b.size() > kept) b.resize(0, 0);
    }
};

// One step, its shape errors spoken for `caller`, for any list of rate
// matrices (see S_into).
template <class Matrices>
inline std::vector<Eigen::VectorXd> step(const Caller& caller, const std::vector<Eigen::VectorXd>& n_ZK,
                                         const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK,
                                         const std::vector<Eigen::VectorXd>& R_ik_ZK,
                                         const std::vector<Eigen::VectorXd>& R_ki_ZK, const double& Delta_t) {
    const Eigen::VectorXd p = concatenated(n_ZK);
    Workspace& w = Workspace::of_this_thread();
    struct Trim {
        Workspace& w;
        ~Trim() { w.trim(); }
    } trim{w};
    S_into(w.a, caller, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
    if (p.size() != w.a.rows()) {
        fail(caller.function, caller.name("n_ZK", "n_t_XZK"),
             "hold one entry per term of " + caller.name("R_ij_ZKK", "R_ij_XZKK"));
    }
    Eigen::VectorXd p_next(p.size());
    if (p.size() > 0) {
        Q_into(w.b, w.a);
        step_matrix_in_place(w.b, Delta_t);
        step_inverse_into(w.a, w.b);
        p_next.noalias() = w.a * p;
    }
    std::vector<Eigen::VectorXd> n;
    n.reserve(n_ZK.size());
    Eigen::Index o = 0;
    for (const Eigen::VectorXd& n_z : n_ZK) {
        n.push_back(p_next.segment(o, n_z.size()));
        o += n_z.size();
    }
    return n;
}

// n_t_plus_Delta_t_ZK for any list of rate matrices (see S_into).
template <class Matrices>
inline std::vector<Eigen::VectorXd> n_t_plus_Delta_t_ZK(const std::vector<Eigen::VectorXd>& n_ZK,
                                                        const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK,
                                                        const std::vector<Eigen::VectorXd>& R_ik_ZK,
                                                        const std::vector<Eigen::VectorXd>& R_ki_ZK,
                                                        const double& Delta_t) {
    return step(Caller{"n_t_plus_Delta_t_ZK"}, n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t);
}

// One step at every point, polled for interruption between points; the rate
// matrices are lists of any list of matrices (see S_into).
template <class Interrupt, class MatrixLists = std::vector<std::vector<Eigen::MatrixXd>>>
inline std::vector<std::vector<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    const Eigen::VectorXd& x_X, const std::vector<std::vector<Eigen::VectorXd>>& n_t_XZK,
    const MatrixLists& R_ij_XZKK, const MatrixLists& R_ji_XZKK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ik_XZK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ki_XZK, const double& Delta_t) {
    constexpr const char* f = "n_t_plus_Delta_t_XZK";
    const std::size_t X = static_cast<std::size_t>(x_X.size());
    require(n_t_XZK.size() >= X, f, "n_t_XZK", "have at least as many entries as x_X");
    require(R_ij_XZKK.size() >= X, f, "R_ij_XZKK", "have at least as many entries as x_X");
    require(R_ji_XZKK.size() >= X, f, "R_ji_XZKK", "have at least as many entries as x_X");
    require(R_ik_XZK.size() >= X, f, "R_ik_XZK", "have at least as many entries as x_X");
    require(R_ki_XZK.size() >= X, f, "R_ki_XZK", "have at least as many entries as x_X");
    std::vector<std::vector<Eigen::VectorXd>> n;
    n.reserve(X);
    for (std::size_t x = 0; x < X; ++x) {
        Interrupt::poll();
        n.push_back(step(Caller{f, static_cast<std::ptrdiff_t>(x)}, n_t_XZK[x], R_ij_XZKK[x], R_ji_XZKK[x],
                         R_ik_XZK[x], R_ki_XZK[x], Delta_t));
    }
    return n;
}

}  // namespace detail

/// Generator Q of the rate matrix S: Q(j, i) = S(i, j) off the diagonal and
/// Q(i, i) minus the total rate out of term i (the row sum of S, its
/// diagonal left out), so that every column of Q sums to 0.
/// S_KK: K x K rate matrix in s-1, entry (i, j) the rate from term i to j.
/// Returns the K x K generator in s-1.
/// Throws std::invalid_argument when S_KK is not square.
inline Eigen::MatrixXd Q_KK(const Eigen::MatrixXd& S_KK) {
    detail::require(S_KK.rows() == S_KK.cols(), "Q_KK", "S_KK", "be square");
    Eigen::MatrixXd Q;
    detail::Q_into(Q, S_KK);
    return Q;
}

/// Step operator P = (I - Q Delta_t)^-1 of one implicit Euler step, through
/// the partial-pivot LU inverse (always the baseline one).
/// Q_KK: K x K generator in s-1 (see Q_KK). Delta_t: time step in s.
/// Returns the K x K operator (1); 0 x 0 for K = 0.
/// Throws std::invalid_argument when Q_KK is not square.
inline Eigen::MatrixXd P_KK(const Eigen::MatrixXd& Q_KK, const double& Delta_t) {
    detail::require(Q_KK.rows() == Q_KK.cols(), "P_KK", "Q_KK", "be square");
    const Eigen::Index K = Q_KK.rows();
    if (K == 0) {
        return Eigen::MatrixXd(0, 0);
    }
    Eigen::MatrixXd A = Q_KK;
    detail::step_matrix_in_place(A, Delta_t);
    Eigen::MatrixXd P;
    detail::inverse_into(P, A);
    return P;
}

/// One step of the concatenated populations: P p.
/// p_K: populations (1), at least K entries (surplus ignored). P_KK: K x K
/// step operator (see P_KK).
/// Returns K populations in 1.
/// Throws std::invalid_argument when p_K is shorter than the columns of P_KK.
inline Eigen::VectorXd p_t_plus_Delta_t_K(const Eigen::VectorXd& p_K, const Eigen::MatrixXd& P_KK) {
    detail::require(p_K.size() >= P_KK.cols(), "p_t_plus_Delta_t_K", "p_K",
                    "have at least as many entries as P_KK has columns");
    return P_KK * p_K.head(P_KK.cols());
}

/// The populations of all stages concatenated, stage 0 first.
/// n_ZK: populations (1) of each stage, any lengths.
/// Returns one vector of the sum of their lengths. Refuses nothing.
inline Eigen::VectorXd p_K(const std::vector<Eigen::VectorXd>& n_ZK) { return detail::concatenated(n_ZK); }

/// Global rate matrix S of an element: on the diagonal the block of each
/// stage, R_ij + R_ji (its top-left corner of the stage's size); and the
/// ionization (column) and recombination (row) entries linking each term of
/// stage z with the first term of the next stage, S(o + k, f) = R_ik_ZK[z][k]
/// and S(f, o + k) = R_ki_ZK[z][k], o the global index of the first term of
/// stage z and f that of the next stage. Stage z has the size of R_ij_ZKK[z].
/// R_ij_ZKK: excitation rates in s-1, one square matrix per stage.
/// R_ji_ZKK: de-excitation rates in s-1, a square matrix for every stage of
/// R_ij_ZKK, each at least as large as its entry of R_ij_ZKK (surplus
/// entries, rows and columns ignored).
/// R_ik_ZK: ionization rates in s-1 of each stage, at least one entry per
/// stage; every stage but the last needs one rate per term (surplus ignored),
/// and an entry for the last stage or past it must be empty unless it is the
/// last entry of R_ik_ZK, which is not read.
/// R_ki_ZK: recombination rates in s-1 of each stage, as R_ik_ZK, at least
/// one entry for every entry of R_ik_ZK but the last.
/// Returns the K x K matrix in s-1, K the sum of the stages' sizes.
/// Throws std::invalid_argument for any list or matrix that breaks the above,
/// or a stage with coupling rates but no term after it.
inline Eigen::MatrixXd S_KK(const std::vector<Eigen::MatrixXd>& R_ij_ZKK, const std::vector<Eigen::MatrixXd>& R_ji_ZKK,
                            const std::vector<Eigen::VectorXd>& R_ik_ZK, const std::vector<Eigen::VectorXd>& R_ki_ZK) {
    Eigen::MatrixXd S;
    detail::S_into(S, detail::Caller{"S_KK"}, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
    return S;
}

/// One implicit Euler step of the populations of an element:
/// p_K(n_ZK) advanced by P_KK(Q_KK(S_KK(...)), Delta_t), split again by
/// stage. The LU and inverse may be the installed step inverse (see
/// detail::step_inverse), which may differ from P_KK's in the last bits.
/// n_ZK: populations (1) of each stage, in all one entry per term of R_ij_ZKK.
/// R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK: rates in s-1, as for S_KK.
/// Delta_t: time step in s.
/// Returns the populations (1) shaped like n_ZK.
/// Throws std::invalid_argument as S_KK does, or when n_ZK does not hold one
/// entry per term; the messages name n_t_plus_Delta_t_ZK.
inline std::vector<Eigen::VectorXd> n_t_plus_Delta_t_ZK(const std::vector<Eigen::VectorXd>& n_ZK,
                                                        const std::vector<Eigen::MatrixXd>& R_ij_ZKK,
                                                        const std::vector<Eigen::MatrixXd>& R_ji_ZKK,
                                                        const std::vector<Eigen::VectorXd>& R_ik_ZK,
                                                        const std::vector<Eigen::VectorXd>& R_ki_ZK,
                                                        const double& Delta_t) {
    return detail::n_t_plus_Delta_t_ZK(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t);
}

/// n_t_plus_Delta_t_ZK at every spatial point, one time step for all points,
/// indexed [point][stage].
/// x_X: any vector, one entry per point (its values are not read).
/// n_t_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK: the arguments of
/// n_t_plus_Delta_t_ZK at each point, at least one entry per point (surplus
/// ignored). Delta_t: time step in s, shared.
/// Returns the populations (1) of each point, shaped like n_t_XZK[x].
/// Throws std::invalid_argument when a list is shorter than x_X, or as
/// n_t_plus_Delta_t_ZK does at a point, the entry named with its point
/// ("R_ik_XZK[3][0]"); the messages name n_t_plus_Delta_t_XZK.
inline std::vector<std::vector<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    const Eigen::VectorXd& x_X, const std::vector<std::vector<Eigen::VectorXd>>& n_t_XZK,
    const std::vector<std::vector<Eigen::MatrixXd>>& R_ij_XZKK,
    const std::vector<std::vector<Eigen::MatrixXd>>& R_ji_XZKK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ik_XZK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ki_XZK, const double& Delta_t) {
    return detail::n_t_plus_Delta_t_XZK<NoInterrupt>(x_X, n_t_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, Delta_t);
}

}  // namespace quorel::population::balance_equation
