// HAT-P-11: photon spectrum at 1 au, 1.5 to 9909.2 A (570 columns), and
// its energy twin. Row 0 never decreases; 113 columns repeat the wavelength
// of the column before them, and both tables keep every one of them.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hat_p_11_sorrentil_data.hpp"

namespace quorel::spectrum::hat_p_11_sorrentil {

// Row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
inline Table<570> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au.
inline Table<570> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::hat_p_11_sorrentil
