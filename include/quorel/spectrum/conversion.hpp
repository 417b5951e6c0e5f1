// The spectrum pair shared by every star: assembly of the photon table from
// its two stored rows, and the one conversion from photon to energy units.
//
// A star's header uses it like this (N the star's column count, the rows
// generated into <star>_data.hpp):
//
//     #include "quorel/spectrum/conversion.hpp"
//     #include "quorel/spectrum/<star>_data.hpp"
//     namespace quorel::spectrum::<star> {
//     inline Table<N> E_q_lambda_vs_lambda() {
//         return photon_table(data::lambda_A, data::E_q);
//     }
//     inline Table<N> F_lambda_vs_lambda() {
//         return energy_table(E_q_lambda_vs_lambda());
//     }
//     }
//
// A table stored in more than one pair of arrays (one star sharing columns
// with another) fills its result array by array with copy_columns.
//
// Photon table: row 0 wavelength in A, row 1 photons s-1 cm-2 A-1 at 1 au.
// Energy table: row 0 wavelength in nm, row 1 W m-2 nm-1 at 1 au. Columns
// keep their stored order in both (repeated wavelengths and a wavelength that
// steps back included); nothing sorts, merges or drops a column.
#pragma once

#include <cstddef>

#include <Eigen/Dense>

#include "quorel/constants.hpp"

namespace quorel::spectrum {

// A spectrum: row 0 wavelength, row 1 irradiance, N columns, on the stack.
template <int N>
using Table = Eigen::Matrix<double, 2, N>;

// A -> nm by one multiplication by nm_per_angstrom; photon to energy units
// by hc_1e14 over the wavelength in nm.
using constants::hc_1e14;
using constants::nm_per_angstrom;

// Copies M stored columns (row 0 then row 1) into columns offset to
// offset + M - 1 of E, values as stored.
template <int N, std::size_t M>
inline void copy_columns(Table<N>& E, Eigen::Index offset, const double (&row0)[M], const double (&row1)[M]) {
    static_assert(M <= static_cast<std::size_t>(N), "more stored columns than the table holds");
    for (std::size_t j = 0; j < M; ++j) E(0, offset + static_cast<Eigen::Index>(j)) = row0[j];
    for (std::size_t j = 0; j < M; ++j) E(1, offset + static_cast<Eigen::Index>(j)) = row1[j];
}

// The photon table of a star stored as two rows of N values each.
template <std::size_t N>
inline Table<static_cast<int>(N)> photon_table(const double (&row0)[N], const double (&row1)[N]) {
    Table<static_cast<int>(N)> E;
    copy_columns(E, 0, row0, row1);
    return E;
}

// The energy table of a photon table, the same computation for every star:
//   F(0, j) = E(0, j) * 0.1
//   F(1, j) = (1.9864458571489286e-11 / F(0, j)) * E(1, j)
// each a separate double operation in this order (the other grouping,
// hc * E(1, j) / F(0, j), differs in the last bit for about a third of the
// columns). Stored wavelengths are positive, so the quotient is finite; a
// photon irradiance of 0 gives exactly 0.
template <int N>
inline Table<N> energy_table(const Table<N>& E) {
    Table<N> F;
    F.resize(2, E.cols());  // a no-op for the fixed sizes of the stars
    for (Eigen::Index j = 0; j < E.cols(); ++j) F(0, j) = E(0, j) * nm_per_angstrom;
    for (Eigen::Index j = 0; j < E.cols(); ++j) {
        const double q = hc_1e14 / F(0, j);
        F(1, j) = q * E(1, j);
    }
    return F;
}

}  // namespace quorel::spectrum
