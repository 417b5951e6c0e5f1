// Neutral carbon (C I): 158 terms (fine-structure levels, LS terms and
// groups of levels, table order in structure.hpp), cooling efficiency,
// constants, energies, statistical weights and oscillator strengths. The
// effective collision strengths and the photoionization cross sections
// have headers of their own. C I has no principal quantum numbers.
#pragma once

#include "quorel/element/c_i/f_kk.hpp"
#include "quorel/element/c_i/lambda_vs_t.hpp"
#include "quorel/element/c_i/structure.hpp"
#include "quorel/element/c_i/terms.hpp"
#include "quorel/element/common.hpp"

namespace quorel::element::c_i {

// Number of terms.
inline constexpr int K = 158;

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() {
    return common::lambda_vs_T(data::Lambda);
}

inline const Eigen::VectorXd E_K() {
    return common::vector_K(K, data::E_K);
}

inline double i() {
    return 0.0;
}
inline double Z() {
    return 6.0;
}
inline double M() {
    return 12.0;
}
inline double I() {
    return 11.2601823623863;
}
inline double A_H_sun() {
    return 0.000316228;
}

// Absorption oscillator strengths, lower term i to upper term j; the data
// store eleven pairs twice and the later store stands.
inline const Eigen::MatrixXd f_KK() {
    return common::matrix_KK(K, data::f_KK_i, data::f_KK_j, data::f_KK_v);
}

inline const Eigen::VectorXd g_K() {
    return common::vector_K(K, data::g_K);
}

}  // namespace quorel::element::c_i
