// A read-only vector argument that NumPy hands over without a copy.
//
// A float64 array that is contiguous (one-dimensional, or two-dimensional
// with one column) is viewed in place; anything else the Eigen vector
// conversion accepts (lists, other dtypes, strided arrays) is first copied
// into a temporary array that lives for the call, as pybind11 does for
// Eigen::Ref. The signature shows the argument as it shows Eigen::VectorXd.
// Skipping the copy matters for the long reductions (trapezoidal rule,
// table search), whose own cost is of the order of copying their input.
#pragma once

#include <new>
#include <utility>

#include <pybind11/eigen.h>

namespace quorel::bindings {

struct VectorView {
    Eigen::Map<const Eigen::VectorXd> map{nullptr, 0};
};

// in_place<F>::call is F with each read-only vector parameter
// (const Eigen::Ref<const Eigen::VectorXd>&) taken as a VectorView, so the
// binding reads NumPy arrays in place; the other parameters pass through.
template <typename T>
struct view_param {
    using type = T;
};
template <>
struct view_param<const Eigen::Ref<const Eigen::VectorXd>&> {
    using type = const VectorView&;
};

template <typename T>
T&& unview(T&& t) {
    return std::forward<T>(t);
}
inline const Eigen::Map<const Eigen::VectorXd>& unview(const VectorView& v) {
    return v.map;
}

template <auto F>
struct in_place;
template <typename R, typename... A, R (*F)(A...)>
struct in_place<F> {
    static R call(typename view_param<A>::type... a) { return F(unview(a)...); }
};

}  // namespace quorel::bindings

namespace pybind11::detail {

template <>
struct type_caster<quorel::bindings::VectorView> {
    static constexpr auto name = type_caster<Eigen::VectorXd>::name;

    bool load(handle src, bool convert) {
        if (!ref_caster_.load(src, convert)) return false;
        Eigen::Ref<const Eigen::VectorXd>& r = ref_caster_;
        new (&value_.map) Eigen::Map<const Eigen::VectorXd>(r.data(), r.size());
        return true;
    }

    // NOLINTNEXTLINE(google-explicit-constructor)
    operator quorel::bindings::VectorView&() { return value_; }
    template <typename T>
    using cast_op_type = quorel::bindings::VectorView&;

  private:
    type_caster<Eigen::Ref<const Eigen::VectorXd>> ref_caster_;
    quorel::bindings::VectorView value_;
};

}  // namespace pybind11::detail
