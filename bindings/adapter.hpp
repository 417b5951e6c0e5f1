// The one adapter between the library's functions and their Python
// signatures: bind<F> is F with the parameters whose generic conversion costs
// more than the work replaced by argument types converted directly; every
// other parameter passes through to pybind11's own casters. The replacements
// accept the same arguments, give the same values and show the same
// signature annotation as the parameter they replace.
//
// - A read-only vector (const Eigen::Ref<const Eigen::VectorXd>&) becomes a
//   VectorView: a float64 array that is contiguous (one-dimensional, or
//   two-dimensional with one column) is read in place; anything else the
//   Eigen vector conversion accepts (lists, other dtypes, strided arrays) is
//   first copied into a temporary that lives for the call, as pybind11 does
//   for Eigen::Ref; so is an array whose data NumPy does not flag aligned.
//   Skipping the copy matters for the long reductions
//   (trapezoidal rule, table search), whose own cost is of the order of
//   copying their input.
// - A list of tables, matrices or vectors (std::vector of BivariateTable,
//   Eigen::MatrixXd or Eigen::VectorXd, nested up to three deep: an ion's
//   collision strengths are 158 x 158 tables, the rates of a step at a
//   thousand points a thousand lists of matrices) becomes a Lists<T>,
//   converted directly when it is made of plain lists or tuples of float64
//   arrays of the shapes the generic casters take, and by the generic casters
//   otherwise.
// - A list of table or matrix views (std::vector of BivariateTableView or
//   MatrixView, nested up to two deep: the cross sections of a
//   photoionization call, the rate matrices of a balance step) becomes a
//   TableViews or MatrixViews: each float64 array of two dimensions (two rows
//   for a table; for a matrix also one dimension, a column) is read in place,
//   with its own strides, where they are positive whole doubles (any stride
//   of an axis of length 1 counts as one) and its data aligned; any list
//   holding something else is converted as a list of owned tables or
//   matrices (Lists above) into storage that lives for the call, and read
//   from there. A call then copies no table (the copies of a 158-table list
//   cost a sixth of a photoionization call, mostly in page faults), and a
//   240-term step none of its two large blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/eigen.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include "quorel/types.hpp"

namespace quorel::bindings {

struct VectorView {
    Eigen::Map<const Eigen::VectorXd> map{nullptr, 0};
};

template <typename T>
struct Lists {
    T value;
};

// How a parameter of type T is taken from Python and handed on.
template <typename T>
struct parameter {
    using type = T;
    static T&& get(T&& t) { return std::forward<T>(t); }
};

template <>
struct parameter<const Eigen::Ref<const Eigen::VectorXd>&> {
    using type = const VectorView&;
    static const Eigen::Map<const Eigen::VectorXd>& get(const VectorView& v) { return v.map; }
};

template <typename T>
struct list_parameter {
    using type = const Lists<T>&;
    static const T& get(const Lists<T>& x) { return x.value; }
};

// std::vector<E>, nested `depth` deep.
template <typename E, int depth>
struct nested {
    using type = std::vector<typename nested<E, depth - 1>::type>;
};
template <typename E>
struct nested<E, 0> {
    using type = E;
};

#define QUOREL_LIST_PARAMETER(E, depth) \
    template <>                         \
    struct parameter<const nested<E, depth>::type&> : list_parameter<nested<E, depth>::type> {}

QUOREL_LIST_PARAMETER(BivariateTable, 1);
QUOREL_LIST_PARAMETER(BivariateTable, 2);
QUOREL_LIST_PARAMETER(BivariateTable, 3);
QUOREL_LIST_PARAMETER(Eigen::MatrixXd, 1);
QUOREL_LIST_PARAMETER(Eigen::MatrixXd, 2);
QUOREL_LIST_PARAMETER(Eigen::VectorXd, 1);
QUOREL_LIST_PARAMETER(Eigen::VectorXd, 2);

#undef QUOREL_LIST_PARAMETER

// A matrix read in place from storage of any strides.
using MatrixView = Eigen::Map<const Eigen::MatrixXd, Eigen::Unaligned, Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>>;

// A list of views V (BivariateTableView or MatrixView), nested `depth` deep.
template <typename V, int depth>
struct Views {
    typename nested<V, depth>::type value;
};

template <int depth>
using TableViews = Views<BivariateTableView, depth>;
template <int depth>
using MatrixViews = Views<MatrixView, depth>;

template <typename V, int depth>
struct views_parameter {
    using type = const Views<V, depth>&;
    static const typename nested<V, depth>::type& get(const Views<V, depth>& x) { return x.value; }
};

#define QUOREL_VIEWS_PARAMETER(V, depth) \
    template <>                          \
    struct parameter<const nested<V, depth>::type&> : views_parameter<V, depth> {}

QUOREL_VIEWS_PARAMETER(BivariateTableView, 1);
QUOREL_VIEWS_PARAMETER(BivariateTableView, 2);
QUOREL_VIEWS_PARAMETER(MatrixView, 1);
QUOREL_VIEWS_PARAMETER(MatrixView, 2);

#undef QUOREL_VIEWS_PARAMETER

template <auto F>
struct adapter;
template <typename R, typename... A, R (*F)(A...)>
struct adapter<F> {
    static R call(typename parameter<A>::type... a) {
        return F(parameter<A>::get(std::forward<typename parameter<A>::type>(a))...);
    }
};

// The function to register for the library function F.
template <auto F>
constexpr auto bind = &adapter<F>::call;

}  // namespace quorel::bindings

namespace pybind11::detail {

template <>
struct type_caster<quorel::bindings::VectorView> {
    static constexpr auto name = type_caster<Eigen::VectorXd>::name;

    bool load(handle src, bool convert) {
        if (!ref_caster_.load(src, convert)) return false;
        Eigen::Ref<const Eigen::VectorXd>& r = ref_caster_;
        const double* data = r.data();
        if (r.size() > 0 && reinterpret_cast<std::uintptr_t>(data) % alignof(double) != 0) {
            // An array NumPy does not flag aligned (a view into a byte buffer
            // at an odd offset, say): reading its doubles in place is
            // undefined, so its bytes are copied into storage of our own.
            copy_.resize(r.size());
            std::memcpy(copy_.data(), static_cast<const void*>(data),
                        sizeof(double) * static_cast<std::size_t>(r.size()));
            data = copy_.data();
        }
        new (&value_.map) Eigen::Map<const Eigen::VectorXd>(data, r.size());
        return true;
    }

    // NOLINTNEXTLINE(google-explicit-constructor)
    operator quorel::bindings::VectorView&() { return value_; }
    template <typename T>
    using cast_op_type = quorel::bindings::VectorView&;

  private:
    type_caster<Eigen::Ref<const Eigen::VectorXd>> ref_caster_;
    Eigen::VectorXd copy_;
    quorel::bindings::VectorView value_;
};

template <typename T>
struct type_caster<quorel::bindings::Lists<T>> {
    PYBIND11_TYPE_CASTER(quorel::bindings::Lists<T>, make_caster<T>::name);

    bool load(handle src, bool convert) {
        if (load_direct(src, value.value)) return true;
        make_caster<T> generic;
        if (!generic.load(src, convert)) return false;
        value.value = cast_op<T&&>(std::move(generic));
        return true;
    }

    static handle cast(const quorel::bindings::Lists<T>& src, return_value_policy policy, handle parent) {
        return make_caster<T>::cast(src.value, policy, parent);
    }

  private:
    // A float64 array in native byte order of `rows` x `cols` elements with
    // the given strides, copied element by element (what the generic caster
    // copies; memcpy, so that unaligned data are read soundly), in one go
    // where it is laid out as Eigen lays it out.
    static void copy(double* out, const char* data, const ssize_t rows, const ssize_t cols, const ssize_t s0,
                     const ssize_t s1) {
        if (s0 == static_cast<ssize_t>(sizeof(double)) && (cols == 1 || s1 == rows * s0)) {
            if (rows * cols > 0) std::memcpy(out, data, sizeof(double) * static_cast<std::size_t>(rows * cols));
            return;
        }
        for (ssize_t c = 0; c < cols; ++c)
            for (ssize_t r = 0; r < rows; ++r) std::memcpy(out + c * rows + r, data + r * s0 + c * s1, sizeof(double));
    }

    // A table: two rows, any number of columns.
    static bool load_direct(handle src, quorel::BivariateTable& table) {
        if (!isinstance<array_t<double>>(src)) return false;
        const auto a = reinterpret_borrow<array>(src);
        if (a.ndim() != 2 || a.shape(0) != 2) return false;
        table.resize(2, a.shape(1));
        copy(table.data(), static_cast<const char*>(a.data()), 2, a.shape(1), a.strides(0), a.strides(1));
        return true;
    }

    // A matrix: two dimensions, or one (a column).
    static bool load_direct(handle src, Eigen::MatrixXd& m) {
        if (!isinstance<array_t<double>>(src)) return false;
        const auto a = reinterpret_borrow<array>(src);
        if (a.ndim() == 1) {
            m.resize(a.shape(0), 1);
            copy(m.data(), static_cast<const char*>(a.data()), a.shape(0), 1, a.strides(0), 0);
            return true;
        }
        if (a.ndim() != 2) return false;
        m.resize(a.shape(0), a.shape(1));
        copy(m.data(), static_cast<const char*>(a.data()), a.shape(0), a.shape(1), a.strides(0), a.strides(1));
        return true;
    }

    // A vector: one dimension, or two with one column.
    static bool load_direct(handle src, Eigen::VectorXd& v) {
        if (!isinstance<array_t<double>>(src)) return false;
        const auto a = reinterpret_borrow<array>(src);
        if (a.ndim() != 1 && !(a.ndim() == 2 && a.shape(1) == 1)) return false;
        v.resize(a.shape(0));
        copy(v.data(), static_cast<const char*>(a.data()), a.shape(0), 1, a.strides(0), 0);
        return true;
    }

    template <typename U>
    static bool load_direct(handle src, std::vector<U>& list) {
        if (!PyList_CheckExact(src.ptr()) && !PyTuple_CheckExact(src.ptr())) return false;
        const auto items = reinterpret_borrow<sequence>(src);
        const ssize_t n = static_cast<ssize_t>(items.size());
        list.clear();
        list.resize(static_cast<std::size_t>(n));
        PyObject* const* item = PySequence_Fast_ITEMS(src.ptr());
        for (ssize_t k = 0; k < n; ++k) {
            if (!load_direct(handle(item[k]), list[static_cast<std::size_t>(k)])) return false;
        }
        return true;
    }
};

// The caster of TableViews and MatrixViews. A table is viewed as a matrix of
// two rows, and only an array of two dimensions is taken for one.
template <typename V, int depth>
struct type_caster<quorel::bindings::Views<V, depth>> {
    using Views = quorel::bindings::Views<V, depth>;
    using Owned = typename quorel::bindings::nested<typename V::PlainObject, depth>::type;
    PYBIND11_TYPE_CASTER(Views, make_caster<Owned>::name);

    bool load(handle src, bool convert) {
        if (view(src, value.value, keep_)) return true;
        keep_.clear();
        make_caster<quorel::bindings::Lists<Owned>> owned;
        if (!owned.load(src, convert)) return false;
        owned_ = std::move(cast_op<quorel::bindings::Lists<Owned>&>(owned).value);
        view_owned(owned_, value.value);
        return true;
    }

  private:
    static constexpr Eigen::Index fixed_rows = V::RowsAtCompileTime;  // 2 for a table, Dynamic for a matrix
    static constexpr Eigen::Index blank_rows = fixed_rows == Eigen::Dynamic ? 0 : fixed_rows;

    // An element of a list of views before it is set: an empty view, or an
    // empty list.
    template <typename U>
    static U blank() {
        if constexpr (std::is_same_v<U, V>)
            return U(nullptr, blank_rows, 0, Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>(blank_rows, 1));
        else
            return U();
    }

    // A float64 array in native byte order of two dimensions, or of one (a
    // column of a matrix), read in place when its strides are positive whole
    // doubles and its data aligned.
    static bool view(handle src, V& out) {
        if (!isinstance<array_t<double>>(src)) return false;
        const auto a = reinterpret_borrow<array>(src);
        if (a.ndim() != 1 && a.ndim() != 2) return false;
        const ssize_t rows = a.shape(0), cols = a.ndim() == 2 ? a.shape(1) : 1;
        if (fixed_rows != Eigen::Dynamic && (a.ndim() != 2 || rows != fixed_rows)) return false;
        const ssize_t d = static_cast<ssize_t>(sizeof(double));
        // The stride of an axis of length 0 or 1 is never used to step.
        const ssize_t s0 = rows <= 1 ? d : a.strides(0);
        const ssize_t s1 = cols <= 1 ? d : a.strides(1);
        if (s0 <= 0 || s1 <= 0 || s0 % d != 0 || s1 % d != 0) return false;
        const auto* data = static_cast<const double*>(a.data());
        if (reinterpret_cast<std::uintptr_t>(data) % alignof(double) != 0) return false;
        new (&out) V(data, rows, cols, Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>(s1 / d, s0 / d));
        return true;
    }

    bool view(handle src, V& out, std::vector<object>& keep) {
        if (!view(src, out)) return false;
        // Held for the call: a signal handler run while a point loop polls
        // for interruption cannot free an array that is being read.
        keep.push_back(reinterpret_borrow<object>(src));
        return true;
    }

    // A list or tuple of views (or of such lists) viewed element by element;
    // false as soon as one element cannot be, which leaves the whole list to
    // the owned conversion.
    template <typename U>
    bool view(handle src, std::vector<U>& list, std::vector<object>& keep) {
        if (!PyList_CheckExact(src.ptr()) && !PyTuple_CheckExact(src.ptr())) return false;
        const ssize_t n = PySequence_Fast_GET_SIZE(src.ptr());
        PyObject* const* item = PySequence_Fast_ITEMS(src.ptr());
        list.clear();
        list.reserve(static_cast<std::size_t>(n));
        for (ssize_t k = 0; k < n; ++k) {
            list.push_back(blank<U>());
            if (!view(handle(item[k]), list.back(), keep)) return false;
        }
        return true;
    }

    // Views of the tables or matrices converted as owned ones.
    static void view_owned(const typename V::PlainObject& m, V& out) {
        new (&out) V(m.data(), m.rows(), m.cols(), Eigen::Stride<Eigen::Dynamic, Eigen::Dynamic>(m.rows(), 1));
    }

    template <typename O, typename U>
    static void view_owned(const std::vector<O>& owned, std::vector<U>& list) {
        list.clear();
        list.reserve(owned.size());
        for (const O& o : owned) {
            list.push_back(blank<U>());
            view_owned(o, list.back());
        }
    }

    Owned owned_;
    std::vector<object> keep_;
};

}  // namespace pybind11::detail
