// Doubly ionised carbon (C III): a one-term ion (the ground term 2s2 1S).
// Besides its cooling efficiency and constants, every table is the shared
// no-data default. C III has no principal quantum numbers.
#pragma once

#include "quorel/element/c_iii/lambda_vs_t.hpp"
#include "quorel/element/common.hpp"

namespace quorel::element::c_iii {

enum class STRUCTURE : int {
    LS_He_2s2_1S = 0,
};

inline constexpr const char* STRUCTURE_names[1] = {"LS_He_2s2_1S"};

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() {
    return common::lambda_vs_T(data::Lambda);
}

using common::defaults::E_K;
using common::defaults::f_KK;
using common::defaults::f_vs_T_KK;
using common::defaults::g_K;
using common::defaults::sigma_vs_nu_K;

inline double i() {
    return 2.0;
}
inline double Z() {
    return 6.0;
}
inline double M() {
    return 12.0;
}
inline double I() {
    return 47.8881366396517;
}
inline double A_H_sun() {
    return 0.000316228;
}

}  // namespace quorel::element::c_iii
