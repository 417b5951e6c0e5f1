// The spectrum pair shared by every star: the photon table and the energy
// table, both stored by the generator column by column (row 0 then row 1 of
// column 0, then column 1, ...), which is the memory layout of a Table, so a
// getter is one copy of stored data.
//
// A star's header uses it like this (N the star's column count, the arrays
// generated into <star>_data.hpp):
//
//     #include "quorel/spectrum/conversion.hpp"
//     #include "quorel/spectrum/<star>_data.hpp"
//     namespace quorel::spectrum::<star> {
//     inline Table<N> E_q_lambda_vs_lambda() { return stored_table(data::E_q_columns); }
//     inline Table<N> F_lambda_vs_lambda() { return stored_table(data::F_columns); }
//     }
//
// A table whose first columns are another star's fills its result block by
// block with copy_columns.
//
// Photon table: row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
// Energy table: row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au, converted
// from the photon table column by column as
//   F(0, j) = E(0, j) * nm_per_angstrom
//   F(1, j) = (hc_1e14 / F(0, j)) * E(1, j)
// (constants.hpp), each a separate double operation in this order (the other
// grouping, hc * E(1, j) / F(0, j), differs in the last bit for about a third
// of the columns). Stored wavelengths are positive, so the quotient is
// finite; a photon irradiance of 0 gives exactly 0. The conversion is done
// once, by the generator, which reads both constants from constants.hpp: the
// stored energy table holds exactly these bits. Columns keep their stored
// order in both (repeated wavelengths and a wavelength that steps back
// included); nothing sorts, merges or drops a column.
#pragma once

#include <algorithm>
#include <cstddef>

#include <Eigen/Dense>

namespace quorel::spectrum {

// A spectrum: row 0 wavelength, row 1 irradiance, N columns, on the stack.
template <int N>
using Table = Eigen::Matrix<double, 2, N>;

/// Copies the M / 2 columns stored in `columns` (row 0 then row 1 of each
/// column) into columns Offset to Offset + M / 2 - 1 of T, values as stored.
/// A table too small for them is refused at compile time.
template <Eigen::Index Offset, int N, std::size_t M>
inline void copy_columns(Table<N>& T, const double (&columns)[M]) {
    static_assert(M % 2 == 0, "a stored table holds two values per column");
    static_assert(Offset >= 0 && Offset + static_cast<Eigen::Index>(M / 2) <= N,
                  "more stored columns than the table holds");
    std::copy(columns, columns + M, T.data() + 2 * Offset);
}

/// The table of M / 2 columns stored column by column in `columns`.
template <std::size_t M>
inline Table<static_cast<int>(M / 2)> stored_table(const double (&columns)[M]) {
    Table<static_cast<int>(M / 2)> T;
    copy_columns<0>(T, columns);
    return T;
}

}  // namespace quorel::spectrum
