// C I effective collision strengths against temperature.
#pragma once

#include <vector>

#include "quorel/element/c_i/f_vs_T_KK_data.hpp"
#include "quorel/element/common.hpp"
#include "quorel/types.hpp"

namespace quorel::element::c_i {

// Effective collision strengths of C I: 158 lists of 158 tables, entry [i][j]
// the table of the transition from the lower term i to the upper term j
// (row 0 temperature in K, row 1 effective collision strength in 1). Every
// pair i < j among the terms 0 to 37 has a table on the first grid (1000 K
// to 500000 K), 323 pairs from those terms to the terms 38 to 58 one on the
// second (1000 K to 316230 K); every other entry is an empty 2 x 0 table.
// Built afresh at each call, one allocation per table.
inline const std::vector<std::vector<BivariateTable>> f_vs_T_KK() {
    using namespace data;
    return common::tables_KK(158, f_vs_T_KK_i, f_vs_T_KK_j, f_vs_T_KK_n, f_vs_T_KK_x_off, f_vs_T_KK_y_off, f_vs_T_KK_x,
                             f_vs_T_KK_y);
}

}  // namespace quorel::element::c_i
