// Neutral hydrogen (H I): 19 terms, one per principal quantum number
// n = 1 .. 19 (index n - 1). The oscillator strengths come in two sets, for
// the Doppler and for the Stark line profile; H I has no photoionization
// table.
#pragma once

#include <vector>

#include "quorel/element/common.hpp"
#include "quorel/element/h_i/f_kk.hpp"
#include "quorel/element/h_i/f_vs_t_kk.hpp"
#include "quorel/element/h_i/lambda_vs_t.hpp"
#include "quorel/element/h_i/structure.hpp"
#include "quorel/element/h_i/terms.hpp"

namespace quorel::element::h_i {

// Number of terms.
inline constexpr int K = 19;

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() {
    return common::lambda_vs_T(data::Lambda);
}

// Effective collision strengths among the terms n = 1 to 7 (lower term
// first), 12 temperatures each; every other entry is empty.
inline const std::vector<std::vector<BivariateTable>> f_vs_T_KK() {
    using namespace data;
    return common::tables_KK(K, f_vs_T_KK_i, f_vs_T_KK_j, f_vs_T_KK_n, f_vs_T_KK_x_off, f_vs_T_KK_y_off, f_vs_T_KK_x,
                             f_vs_T_KK_y);
}

inline const Eigen::VectorXd E_K() {
    return common::vector_K(K, data::E_K);
}

inline double i() {
    return 0.0;
}
inline double Z() {
    return 1.0;
}
inline double M() {
    return 1.0;
}
inline double I() {
    return 13.598434599702;
}
inline double A_H_sun() {
    return 1.0;
}

namespace oscillator_strengths_doppler {
inline const Eigen::MatrixXd f_KK() {
    return common::matrix_KK(K, data::doppler_f_KK_i, data::doppler_f_KK_j, data::doppler_f_KK_v);
}
}  // namespace oscillator_strengths_doppler

namespace oscillator_strengths_stark {
inline const Eigen::MatrixXd f_KK() {
    return common::matrix_KK(K, data::stark_f_KK_i, data::stark_f_KK_j, data::stark_f_KK_v);
}
}  // namespace oscillator_strengths_stark

inline const Eigen::VectorXd n_K() {
    return common::vector_K(K, data::n_K);
}

inline const Eigen::VectorXd g_K() {
    return common::vector_K(K, data::g_K);
}

}  // namespace quorel::element::h_i
