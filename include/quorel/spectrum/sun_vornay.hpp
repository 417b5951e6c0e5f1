// Solar spectrum at 1 au, 0.999 to 2400 A on a 1 A grid, by Vornay+2013
// (very low activity): 2401 columns.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/sun_vornay_data.hpp"

namespace quorel::spectrum::sun_vornay {

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
inline Table<2401> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 spectral irradiance in W m-2 nm-1.
inline Table<2401> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::sun_vornay
