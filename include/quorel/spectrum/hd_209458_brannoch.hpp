// Spectrum of HD 209458 at 1 au, 8 to 9995 A, by Brannoch+2020: 1019 columns,
// irregular to 979 A, then 10 A steps around the Lyman-alpha triple 1214-1216 A.
//
// Row 1 of the columns 9-979 A is the one that both HD 209458 spectra share,
// stored once in hd_209458_common_data.hpp; this star keeps its own columns
// below (8 A) and above that block.
#pragma once

#include <iterator>

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hd_209458_common_data.hpp"
#include "quorel/spectrum/hd_209458_brannoch_data.hpp"

namespace quorel::spectrum::hd_209458_brannoch {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<1019> E_q_lambda_vs_lambda() {
    static_assert(std::size(data::E_q_head) + std::size(hd_209458_common::E_q) + std::size(data::E_q_tail) == 1019,
                  "row 1 blocks must fill the table");
    Table<1019> E;
    for (Eigen::Index j = 0; j < 1019; ++j) E(0, j) = data::lambda[j];
    Eigen::Index j = 0;
    for (const double y : data::E_q_head) E(1, j++) = y;
    for (const double y : hd_209458_common::E_q) E(1, j++) = y;
    for (const double y : data::E_q_tail) E(1, j++) = y;
    return E;
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<1019> F_lambda_vs_lambda() {
    return energy_table(E_q_lambda_vs_lambda());
}

}  // namespace quorel::spectrum::hd_209458_brannoch
