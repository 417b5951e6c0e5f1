// Spectrum of HD 189733 at 1 au, 4 to 3000 A, by Brannoch (private
// communication): 1117 columns, 1 A steps to 912 A, then 10 A steps from
// 930 A.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hd_189733_brannoch_data.hpp"

namespace quorel::spectrum::hd_189733_brannoch {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<1117> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<1117> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::hd_189733_brannoch
