// GJ 436: extended photon spectrum at 1 au (1118 columns), and its energy
// twin. Columns 0-907 of both are the tables of gj_436_brannoch (held once,
// in that star's data header); columns 908-1117 run from 908.0 to 2988.0 A in steps
// of 10 A, then 3008.0 A. Row 0 therefore steps back once, from 912.4995 A to
// 908.0 A, and both tables keep that order.
#pragma once

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/gj_436_brannoch_2_data.hpp"
#include "quorel/spectrum/gj_436_brannoch_data.hpp"

namespace quorel::spectrum::gj_436_brannoch_2 {

// Row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
inline Table<1118> E_q_lambda_vs_lambda() {
    Table<1118> E;
    copy_columns<0>(E, gj_436_brannoch::data::E_q_columns);
    copy_columns<908>(E, data::E_q_columns);
    return E;
}

// Row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au.
inline Table<1118> F_lambda_vs_lambda() {
    Table<1118> F;
    copy_columns<0>(F, gj_436_brannoch::data::F_columns);
    copy_columns<908>(F, data::F_columns);
    return F;
}

}  // namespace quorel::spectrum::gj_436_brannoch_2
