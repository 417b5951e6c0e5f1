// Spectrum of HD 209458 at 1 au, 7 to 5007 A, by Trevik+2016: 841 columns,
// irregular to 1463 A with four repeated wavelengths, then 5 A steps.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hd_209458_trevik_data.hpp"

namespace quorel::spectrum::hd_209458_trevik {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<841> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<841> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::hd_209458_trevik
