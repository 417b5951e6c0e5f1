// NLTE populations of the terms of all stages of an element, advanced by one
// implicit (backward) Euler step of the balance equation dp/dt = Q p:
// p(t + Delta_t) = (I - Delta_t Q)^-1 p(t).
//
// Global term index: the terms of all stages laid end to end, stage 0 first.
// Rate matrices hold in entry (i, j) the rate from term i to term j in s-1.
#pragma once

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "quorel/interrupt.hpp"

namespace quorel::population::balance_equation {

namespace detail {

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
// form), and only of it: P = A^-1 for the K x K column-major A, which it
// overwrites with its factors. Null, the default, is inverse_into above. A
// program may install, once and before its first step, a second
// implementation of the same partial-pivot LU inverse (the Python extension
// installs one compiled for AVX2 where the CPU has it); it may differ from
// inverse_into in the last bits and must give the same bits at every call.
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

}  // namespace detail

// Generator Q of the rate matrix S: Q(j, i) = S(i, j) off the diagonal and
// Q(i, i) minus the total rate out of term i, so that every column sums to 0.
inline Eigen::MatrixXd Q_KK(const Eigen::MatrixXd& S_KK) {
    if (S_KK.rows() != S_KK.cols()) {
        throw std::invalid_argument("Q_KK: S_KK must be square");
    }
    Eigen::MatrixXd Q;
    detail::Q_into(Q, S_KK);
    return Q;
}

// Step operator P = (I - Q Delta_t)^-1 through the partial-pivot LU inverse.
inline Eigen::MatrixXd P_KK(const Eigen::MatrixXd& Q_KK, const double& Delta_t) {
    if (Q_KK.rows() != Q_KK.cols()) {
        throw std::invalid_argument("P_KK: Q_KK must be square");
    }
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

// One step: P p.
inline Eigen::VectorXd p_t_plus_Delta_t_K(const Eigen::VectorXd& p_K, const Eigen::MatrixXd& P_KK) {
    if (p_K.size() < P_KK.cols()) {
        throw std::invalid_argument("p_t_plus_Delta_t_K: p_K must have one entry per column of P_KK");
    }
    return P_KK * p_K.head(P_KK.cols());
}

// The populations of all stages concatenated, stage 0 first.
inline Eigen::VectorXd p_K(const std::vector<Eigen::VectorXd>& n_ZK) {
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

// Global rate matrix S of an element: the excitation and de-excitation blocks
// of every stage on the diagonal, and the ionization (column) and
// recombination (row) entries linking each stage's terms with the first term
// of the next stage.
namespace detail {

// S_KK written into S. The rate matrices are any list of matrices
// (std::vector<Eigen::MatrixXd>, or of maps reading a caller's arrays in
// place).
template <class Matrices>
inline void S_into(Eigen::MatrixXd& S, const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK,
                   const std::vector<Eigen::VectorXd>& R_ik_ZK, const std::vector<Eigen::VectorXd>& R_ki_ZK) {
    const std::size_t Z = R_ij_ZKK.size();
    if (R_ji_ZKK.size() < Z || R_ik_ZK.size() < Z || R_ki_ZK.size() < Z) {
        throw std::invalid_argument("S_KK: R_ji_ZKK, R_ik_ZK and R_ki_ZK must have one entry per entry of R_ij_ZKK");
    }
    if (R_ki_ZK.size() + 1 < R_ik_ZK.size()) {
        throw std::invalid_argument("S_KK: R_ki_ZK must have one entry per entry of R_ik_ZK");
    }
    Eigen::Index K = 0;
    for (std::size_t z = 0; z < Z; ++z) {
        const auto& a = R_ij_ZKK[z];
        const auto& b = R_ji_ZKK[z];
        if (a.rows() != a.cols() || b.rows() != b.cols()) {
            throw std::invalid_argument("S_KK: every entry of R_ij_ZKK and R_ji_ZKK must be square");
        }
        if (b.rows() < a.rows()) {
            throw std::invalid_argument(
                "S_KK: every entry of R_ji_ZKK must be at least as large as the entry of R_ij_ZKK");
        }
        K += a.rows();
    }
    S.resize(K, K);
    S.setZero();
    Eigen::Index o = 0;
    for (std::size_t z = 0; z < Z; ++z) {
        const auto& a = R_ij_ZKK[z];
        const auto& b = R_ji_ZKK[z];
        const Eigen::Index n = a.rows();
        for (Eigen::Index c = 0; c < n; ++c) {
            for (Eigen::Index r = 0; r < n; ++r) {
                S(o + r, o + c) = a(r, c) + b(r, c);
            }
        }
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
                throw std::invalid_argument(
                    "S_KK: the ionization and recombination rates run past the terms of R_ij_ZKK");
            }
            continue;
        }
        const Eigen::Index n = R_ij_ZKK[z].rows();
        const char* short_list = ik.size() < n ? "R_ik_ZK" : ki.size() < n ? "R_ki_ZK" : nullptr;
        if (short_list != nullptr) {
            const Eigen::Index m = ik.size() < n ? ik.size() : ki.size();
            throw std::invalid_argument("S_KK: " + std::string(short_list) + "[" + std::to_string(z) +
                                        "] is of length " + std::to_string(m) + ", shorter than the " +
                                        std::to_string(n) + " terms of stage " + std::to_string(z) +
                                        " (every stage but the last needs one rate per term)");
        }
        if (n > 0 && o + n >= K) {
            throw std::invalid_argument("S_KK: the ionization and recombination rates run past the terms of R_ij_ZKK");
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
// its generator turned into I - Q Delta_t and factorised in place, and the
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

}  // namespace detail

inline Eigen::MatrixXd S_KK(const std::vector<Eigen::MatrixXd>& R_ij_ZKK, const std::vector<Eigen::MatrixXd>& R_ji_ZKK,
                            const std::vector<Eigen::VectorXd>& R_ik_ZK, const std::vector<Eigen::VectorXd>& R_ki_ZK) {
    Eigen::MatrixXd S;
    detail::S_into(S, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
    return S;
}

namespace detail {

// n_t_plus_Delta_t_ZK for any list of rate matrices (see S_into).
template <class Matrices>
inline std::vector<Eigen::VectorXd> n_t_plus_Delta_t_ZK(const std::vector<Eigen::VectorXd>& n_ZK,
                                                        const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK,
                                                        const std::vector<Eigen::VectorXd>& R_ik_ZK,
                                                        const std::vector<Eigen::VectorXd>& R_ki_ZK,
                                                        const double& Delta_t) {
    const Eigen::VectorXd p = p_K(n_ZK);
    detail::Workspace& w = detail::Workspace::of_this_thread();
    struct Trim {
        detail::Workspace& w;
        ~Trim() { w.trim(); }
    } trim{w};
    detail::S_into(w.a, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
    if (p.size() != w.a.rows()) {
        throw std::invalid_argument("n_t_plus_Delta_t_ZK: n_ZK must hold one entry per term of R_ij_ZKK");
    }
    Eigen::VectorXd p_next(p.size());
    if (p.size() > 0) {
        detail::Q_into(w.b, w.a);
        detail::step_matrix_in_place(w.b, Delta_t);
        detail::step_inverse_into(w.a, w.b);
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

}  // namespace detail

// One time step of the populations of an element, shaped like n_ZK.
inline std::vector<Eigen::VectorXd> n_t_plus_Delta_t_ZK(const std::vector<Eigen::VectorXd>& n_ZK,
                                                        const std::vector<Eigen::MatrixXd>& R_ij_ZKK,
                                                        const std::vector<Eigen::MatrixXd>& R_ji_ZKK,
                                                        const std::vector<Eigen::VectorXd>& R_ik_ZK,
                                                        const std::vector<Eigen::VectorXd>& R_ki_ZK,
                                                        const double& Delta_t) {
    return detail::n_t_plus_Delta_t_ZK(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t);
}

namespace detail {

// One step at every point, polled for interruption between points; the rate
// matrices are lists of any list of matrices (see S_into).
template <class Interrupt, class MatrixLists = std::vector<std::vector<Eigen::MatrixXd>>>
inline std::vector<std::vector<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    const Eigen::VectorXd& x_X, const std::vector<std::vector<Eigen::VectorXd>>& n_t_XZK,
    const MatrixLists& R_ij_XZKK, const MatrixLists& R_ji_XZKK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ik_XZK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ki_XZK, const double& Delta_t) {
    const std::size_t X = static_cast<std::size_t>(x_X.size());
    if (n_t_XZK.size() < X || R_ij_XZKK.size() < X || R_ji_XZKK.size() < X || R_ik_XZK.size() < X ||
        R_ki_XZK.size() < X) {
        throw std::invalid_argument(
            "n_t_plus_Delta_t_XZK: n_t_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK and R_ki_XZK must have one entry "
            "per entry of x_X");
    }
    std::vector<std::vector<Eigen::VectorXd>> n;
    n.reserve(X);
    for (std::size_t x = 0; x < X; ++x) {
        Interrupt::poll();
        n.push_back(n_t_plus_Delta_t_ZK(n_t_XZK[x], R_ij_XZKK[x], R_ji_XZKK[x], R_ik_XZK[x], R_ki_XZK[x], Delta_t));
    }
    return n;
}

}  // namespace detail

// n_t_plus_Delta_t_ZK at every spatial point, one time step for all points.
inline std::vector<std::vector<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    const Eigen::VectorXd& x_X, const std::vector<std::vector<Eigen::VectorXd>>& n_t_XZK,
    const std::vector<std::vector<Eigen::MatrixXd>>& R_ij_XZKK,
    const std::vector<std::vector<Eigen::MatrixXd>>& R_ji_XZKK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ik_XZK,
    const std::vector<std::vector<Eigen::VectorXd>>& R_ki_XZK, const double& Delta_t) {
    return detail::n_t_plus_Delta_t_XZK<NoInterrupt>(x_X, n_t_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, Delta_t);
}

}  // namespace quorel::population::balance_equation
