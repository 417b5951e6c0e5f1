// C I effective collision strengths against temperature.
#pragma once

#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "quorel/element/c_i/f_vs_T_KK_data.hpp"
#include "quorel/types.hpp"

namespace quorel::element::c_i {

namespace f_vs_T_KK_data {

// Number of C I terms: both indices of the term-by-term list.
inline constexpr int K = 158;
// Columns of every table.
inline constexpr int N = 11;
// Terms 0 to 37 (the block on grid A) and 38 to 58 (the final terms of grid B).
inline constexpr int A_END = 38;
inline constexpr int B_END = 59;

// Final terms 38 to 58 as bits of a mask.
constexpr std::uint32_t bit(int j) { return std::uint32_t{1} << (j - A_END); }

// The triplets 4p 3D1-3 and 3S1, 4p 3P0-2, 5s 3Po0-2, 4d 3Fo2 and 4d 3Do1.
inline constexpr std::uint32_t T12 = bit(39) | bit(40) | bit(41) | bit(42) | bit(43) | bit(44) |
                                     bit(45) | bit(49) | bit(50) | bit(51) | bit(53) | bit(55);
// The singlets 4p 1P1, 1D2, 1S0, 4d 1Do2 and 5s 1Po1.
inline constexpr std::uint32_t S5 = bit(38) | bit(46) | bit(47) | bit(48) | bit(58);
// 4d 3Fo3, 3Fo4 and 4d 3Do2, 3Do3.
inline constexpr std::uint32_t F34 = bit(52) | bit(54);
inline constexpr std::uint32_t D23 = bit(56) | bit(57);

// For each initial term 0 to 37, the final terms that hold a table on grid B.
inline constexpr std::uint32_t finals_B[A_END] = {
    T12, T12, T12, S5,  S5,  0,   T12, T12,       T12,       S5,
    T12, S5,  T12, T12, T12 | F34, T12, T12, T12, T12,       S5,
    S5,  T12, S5,  0,   0,   0,   T12, T12,       T12,       T12 | D23,
    0,   0,   0,   S5,  S5,  T12 | D23, T12 | F34 | D23, T12 | F34 | D23,
};

constexpr int count_B() {
  int n = 0;
  for (std::uint32_t m : finals_B)
    for (; m != 0; m &= m - 1) ++n;
  return n;
}

static_assert(sizeof(f_A) / sizeof(double) == std::size_t{N} * (A_END * (A_END - 1) / 2),
              "one row of grid-A values per pair i < j among the terms 0 to 37");
static_assert(sizeof(f_B) / sizeof(double) == std::size_t{N} * count_B(),
              "one row of grid-B values per pair of finals_B");

// A fixed 2 x 11 table: row 0 the grid, row 1 the eleven values from y.
inline Eigen::Matrix<double, 2, N> table(const double (&T)[N], const double* y) {
  Eigen::Matrix<double, 2, N> t;
  for (int c = 0; c < N; ++c) {
    t(0, c) = T[c];
    t(1, c) = y[c];
  }
  return t;
}

}  // namespace f_vs_T_KK_data

// Effective collision strengths of C I: entry [i][j] is the table of the
// transition from the lower term i to the upper term j (row 0 temperature in
// K, row 1 effective collision strength in 1); every pair i < j among the
// terms 0 to 37 has a table on the first grid, 323 pairs from those terms to
// the terms 38 to 58 one on the second grid, and every other entry is an
// empty 2 x 0 table. Built afresh at each call: one allocation per table.
inline const std::vector<std::vector<BivariateTable>> f_vs_T_KK() {
  namespace d = f_vs_T_KK_data;
  std::vector<std::vector<BivariateTable>> f(d::K, std::vector<BivariateTable>(d::K));
  const double* y = d::f_A;
  for (int i = 0; i < d::A_END; ++i) {
    for (int j = i + 1; j < d::A_END; ++j, y += d::N) f[i][j] = d::table(d::T_A, y);
  }
  y = d::f_B;
  for (int i = 0; i < d::A_END; ++i) {
    for (int j = d::A_END; j < d::B_END; ++j) {
      if ((d::finals_B[i] & d::bit(j)) != 0) {
        f[i][j] = d::table(d::T_B, y);
        y += d::N;
      }
    }
  }
  return f;
}

}  // namespace quorel::element::c_i
