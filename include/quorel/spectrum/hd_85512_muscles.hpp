// HD 85512: photon spectrum at 1 au, 5 to 3040 A (3041 columns), and its
// energy twin. Row 0 holds 904 A twice, has no column from 916 to 920 A and
// steps back from 929 to 921 A; both tables keep that order.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/hd_85512_muscles_data.hpp"

namespace quorel::spectrum::hd_85512_muscles {

// Row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
inline Table<3041> E_q_lambda_vs_lambda() {
    return stored_table(data::E_q_columns);
}

// Row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au.
inline Table<3041> F_lambda_vs_lambda() {
    return stored_table(data::F_columns);
}

}  // namespace quorel::spectrum::hd_85512_muscles
