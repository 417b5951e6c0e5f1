// Spectrum of KELT-9 at 1 au, 306 to 10286 A, by Brannoch (private
// communication): 1000 columns, 10 A steps with one column at 923.4 A.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/kelt_9_brannoch_data.hpp"

namespace quorel::spectrum::kelt_9_brannoch {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<1000> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<1000> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::kelt_9_brannoch
