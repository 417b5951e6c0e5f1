// The ion contract: what every ion namespace quorel::element::<ion> shares.
//
// The ion headers (quorel/element/<ion>.hpp) are generated from the ion
// records of tools/tables (see tools/tables/README.md): each getter builds
// its value from the generated arrays with the builders below, in loops, at
// every call (nothing is cached):
//
//   namespace quorel::element::c_i {
//   inline constexpr int K = 158;
//   inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() { return common::lambda_vs_T(data::Lambda); }
//   inline const Eigen::VectorXd E_K() { return common::vector_K(K, data::E_K); }
//   inline const Eigen::MatrixXd f_KK() { return common::matrix_KK(K, data::f_KK); }
//   inline const std::vector<std::vector<BivariateTable>> f_vs_T_KK() {
//       return common::tables_KK(K, data::f_vs_T_KK);
//   }
//   using common::defaults::sigma_vs_nu_K;  // an ion without data of a table
//   }
//
// The layouts (data::f_KK, data::f_vs_T_KK: common/layout.hpp) bind the
// sparse arrays that tools/tables/layout.py writes. The shared temperature
// grid of the cooling efficiency tables is `common::T_grid` (generated,
// temperature_grid.hpp).
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include <Eigen/Dense>

#include "quorel/element/common/layout.hpp"
#include "quorel/element/common/temperature_grid.hpp"
#include "quorel/types.hpp"

namespace quorel::element::common {

// Number of temperatures of every cooling-efficiency table.
inline constexpr int N_T = 189;

using LambdaTable = Eigen::Matrix<double, 2, N_T>;

// The cooling-efficiency table: row 0 the shared grid, row 1 the ion's
// efficiencies. Fixed size: built without the heap.
inline LambdaTable lambda_vs_T(const double (&Lambda)[N_T]) {
    LambdaTable t;
    for (int c = 0; c < N_T; ++c) {
        t(0, c) = T_grid[c];
        t(1, c) = Lambda[c];
    }
    return t;
}

// A per-term vector of K entries: zeros, then v[k] stored at index k.
template <std::size_t N>
Eigen::VectorXd vector_K(int K, const double (&v)[N]) {
    static_assert(N > 0);
    Eigen::VectorXd r = Eigen::VectorXd::Zero(K);
    for (std::size_t k = 0; k < N; ++k) r(static_cast<Eigen::Index>(k)) = v[k];
    return r;
}

// A K x K matrix: zeros, then v[p] stored at (i[p], j[p]) in the order of
// the data, so that a pair stored twice keeps its later value. The zeros are
// written by memset as zero bytes (+0.0): Eigen's constant fill compiles to
// a loop of single stores for the baseline instruction set, and the fill is
// most of the cost of the getter.
template <std::size_t N>
Eigen::MatrixXd matrix_KK(int K, const MatrixEntries<N>& e) {
    Eigen::MatrixXd r(K, K);
    if (r.size() > 0) std::memset(r.data(), 0, sizeof(double) * static_cast<std::size_t>(r.size()));
    for (std::size_t p = 0; p < N; ++p) r(e.i[p], e.j[p]) = e.v[p];
    return r;
}

// One two-row table of n pairs: row 0 from x, row 1 from y.
inline BivariateTable table(int n, const double* x, const double* y) {
    BivariateTable t(2, n);
    for (int c = 0; c < n; ++c) {
        t(0, c) = x[c];
        t(1, c) = y[c];
    }
    return t;
}

// K lists of K empty tables; entry [i[p]][j[p]] replaced by table p.
template <std::size_t P, std::size_t X, std::size_t Y>
std::vector<std::vector<BivariateTable>> tables_KK(int K, const PairTables<P, X, Y>& t) {
    std::vector<std::vector<BivariateTable>> r(static_cast<std::size_t>(K),
                                               std::vector<BivariateTable>(static_cast<std::size_t>(K)));
    for (std::size_t p = 0; p < P; ++p)
        r[static_cast<std::size_t>(t.i[p])][static_cast<std::size_t>(t.j[p])] =
            table(t.n[p], t.x + t.x_off[p], t.y + t.y_off[p]);
    return r;
}

// K empty tables; entry k[p] replaced by table p.
template <std::size_t P, std::size_t X, std::size_t Y>
std::vector<BivariateTable> tables_K(int K, const TermTables<P, X, Y>& t) {
    std::vector<BivariateTable> r(static_cast<std::size_t>(K));
    for (std::size_t p = 0; p < P; ++p)
        r[static_cast<std::size_t>(t.k[p])] = table(t.n[p], t.x + t.x_off[p], t.y + t.y_off[p]);
    return r;
}

// The fixed values of the tables an ion has no data for, the same for every
// ion that uses them. An ion takes one with a using-declaration:
//   namespace quorel::element::h_ii { using common::defaults::f_KK; }
namespace defaults {

// One list holding one list holding one empty table.
inline const std::vector<std::vector<EmptyTable>> f_vs_T_KK() {
    return std::vector<std::vector<EmptyTable>>(1, std::vector<EmptyTable>(1));
}

// One list holding one empty table (whatever the ion's number of terms).
inline const std::vector<EmptyTable> sigma_vs_nu_K() {
    return std::vector<EmptyTable>(1);
}

// An empty matrix of 0 rows and 0 columns (no storage).
inline const Eigen::MatrixXd f_KK() {
    return Eigen::MatrixXd();
}

// The single term's energy, 0.0.
inline const Eigen::VectorXd E_K() {
    Eigen::VectorXd v = Eigen::VectorXd::Zero(1);
    v(0) = 0.0;
    return v;
}

// The single term's statistical weight, 1.0.
inline const Eigen::VectorXd g_K() {
    Eigen::VectorXd v = Eigen::VectorXd::Zero(1);
    v(0) = 1.0;
    return v;
}

// The single term's principal quantum number, 1.0.
inline const Eigen::VectorXd n_K() {
    Eigen::VectorXd v = Eigen::VectorXd::Zero(1);
    v(0) = 1.0;
    return v;
}

}  // namespace defaults

}  // namespace quorel::element::common
