// HD 73583: photon spectrum at 1 au, 5 to 11950 A (625 columns), and its
// energy twin.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hd_73583_mirelli_data.hpp"

namespace quorel::spectrum::hd_73583_mirelli {

// Row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
inline Table<625> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au.
inline Table<625> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::hd_73583_mirelli
