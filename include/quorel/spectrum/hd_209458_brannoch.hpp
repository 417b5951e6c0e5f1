// Spectrum of HD 209458 at 1 au, 8 to 9995 A, by Brannoch+2020: 1019 columns,
// irregular to 979 A, then 10 A steps around the Lyman-alpha triple 1214-1216 A.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hd_209458_brannoch_data.hpp"

namespace quorel::spectrum::hd_209458_brannoch {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<1019> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<1019> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::hd_209458_brannoch
