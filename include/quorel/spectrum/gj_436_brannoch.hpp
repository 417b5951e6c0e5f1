// GJ 436: extreme-ultraviolet photon spectrum at 1 au, 5.49944 to 912.4995 A
// on a grid of 1 A (908 columns), and its energy twin.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/gj_436_brannoch_data.hpp"

namespace quorel::spectrum::gj_436_brannoch {

// Row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
inline Table<908> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au.
inline Table<908> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::gj_436_brannoch
