// The layouts of the generated data arrays, bound by name.
//
// A data header (tools/tables/layout.py) writes the arrays of a table at
// namespace scope and one layout object that refers to them:
//
//   inline constexpr int f_KK_i[] = {...};
//   inline constexpr int f_KK_j[] = {...};
//   inline constexpr double f_KK_v[] = {...};
//   inline constexpr common::MatrixEntries<1073> f_KK{f_KK_i, f_KK_j, f_KK_v};
//
// The reference members bind only to arrays of the stated lengths, so an
// array with one entry too many or too few does not compile; the builders of
// common.hpp take the layout and read its members by name.
#pragma once

#include <cstddef>

namespace quorel::element::common {

// N values v[p] stored at (i[p], j[p]) of a matrix, in store order.
template <std::size_t N>
struct MatrixEntries {
    const int (&i)[N];
    const int (&j)[N];
    const double (&v)[N];
};

// P two-row tables, table p at entry [i[p]][j[p]] of a nested list: n[p]
// pairs, row 0 from x[x_off[p]] on, row 1 from y[y_off[p]] on (tables may
// share one abscissa row).
template <std::size_t P, std::size_t X, std::size_t Y>
struct PairTables {
    const int (&i)[P];
    const int (&j)[P];
    const int (&n)[P];
    const int (&x_off)[P];
    const int (&y_off)[P];
    const double (&x)[X];
    const double (&y)[Y];
};

// P two-row tables, table p at entry k[p] of a list (rows as PairTables).
template <std::size_t P, std::size_t X, std::size_t Y>
struct TermTables {
    const int (&k)[P];
    const int (&n)[P];
    const int (&x_off)[P];
    const int (&y_off)[P];
    const double (&x)[X];
    const double (&y)[Y];
};

// Every table's rows lie inside x and y and hold at least one pair: checked
// by the data headers at compile time (static_assert).
template <class Tables>
constexpr bool rows_fit(const Tables& t) {
    constexpr std::size_t P = sizeof(t.n) / sizeof(t.n[0]);
    constexpr std::size_t X = sizeof(t.x) / sizeof(t.x[0]);
    constexpr std::size_t Y = sizeof(t.y) / sizeof(t.y[0]);
    for (std::size_t p = 0; p < P; ++p) {
        if (t.n[p] < 1 || t.x_off[p] < 0 || t.y_off[p] < 0) return false;
        if (static_cast<std::size_t>(t.x_off[p] + t.n[p]) > X || static_cast<std::size_t>(t.y_off[p] + t.n[p]) > Y)
            return false;
    }
    return true;
}

}  // namespace quorel::element::common
