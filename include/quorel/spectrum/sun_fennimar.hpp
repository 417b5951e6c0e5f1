// Solar XUV spectrum at 1 au, 18.62 to 912 A, by Fennimar1993 (F10.7 = 148):
// 649 columns, 384 spectral lines and 265 continuum bins of 1 A, each column
// holding the photons s-1 cm-2 of its line or bin.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/sun_fennimar_data.hpp"

namespace quorel::spectrum::sun_fennimar {

// Row 0 wavelength in A, row 1 photons s-1 cm-2 in the column's line or bin
// (on a 1 A bin the same as s-1 cm-2 A-1).
inline Table<649> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 the photon value converted as every spectrum
// is (W m-2 nm-1 on a 1 A bin; on a line its energy spread over 0.1 nm).
inline Table<649> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::sun_fennimar
