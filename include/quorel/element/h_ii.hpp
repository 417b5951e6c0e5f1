// Ionized hydrogen (H II, the bare proton): a one-term ion. Besides its
// cooling efficiency, constants and the [1.0] quantum number and weight,
// every table is the shared no-data default.
#pragma once

#include "quorel/element/common.hpp"
#include "quorel/element/h_ii/lambda_vs_t.hpp"

namespace quorel::element::h_ii {

enum class STRUCTURE : int {
    LS_1 = 0,
};

inline constexpr const char* STRUCTURE_names[1] = {"LS_1"};

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() {
    return common::lambda_vs_T(data::Lambda);
}

using common::defaults::E_K;
using common::defaults::f_KK;
using common::defaults::f_vs_T_KK;
using common::defaults::g_K;
using common::defaults::n_K;

inline double i() {
    return 1.0;
}
inline double Z() {
    return 1.0;
}
inline double M() {
    return 1.0;
}
inline double I() {
    return 0.0;
}
inline double A_H_sun() {
    return 1.0;
}

}  // namespace quorel::element::h_ii
