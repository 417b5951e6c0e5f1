// Types shared by the whole library.
#pragma once

#include <Eigen/Dense>

namespace quorel {

// A read-only view of a vector: binds to Eigen::VectorXd and to a mapped
// NumPy array alike, without a copy.
using VectorRef = Eigen::Ref<const Eigen::VectorXd>;

// A two-row table: row 0 the abscissa (temperature, frequency, velocity or
// wavelength), row 1 the ordinate, one column per pair.
using BivariateTable = Eigen::Matrix<double, 2, Eigen::Dynamic>;

// The table of a pair or term without data: two rows, no column.
using EmptyTable = Eigen::Matrix<double, 2, 0>;

// A two-row table read in place from storage of any strides (a table of
// another library's arrays, say), with the element access of BivariateTable.
using BivariateTableView =
    Eigen::Map<const BivariateTable, Eigen::Unaligned, Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>>;

}  // namespace quorel
