// Spectrum of WASP-80 at 1 au, 8 to 13390 A, by Trevik+2016 and Brannoch2021:
// 588 columns, irregular to 1664.179 A (four wavelengths repeated, each a
// step of the spectrum), then 20 A steps from 3970 A.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/wasp_80_trevik_brannoch_data.hpp"

namespace quorel::spectrum::wasp_80_trevik_brannoch {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<588> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<588> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::wasp_80_trevik_brannoch
