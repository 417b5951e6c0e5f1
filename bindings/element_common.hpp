// Registration helpers shared by every ion submodule quorel.element.<ion>.
//
// The ion registrations are generated from the ion records of tools/tables
// (bindings/element_*.cpp, see tools/tables/README.md). Each sets the
// submodule docstring, defines its getters in the contract's order, then
// registers STRUCTURE last:
//
//   void register_c_iii(py::module_& m) {
//       namespace c = quorel::element::c_iii;
//       ion::set_doc(m, "C III data by ...\n");
//       ion::def_Lambda_vs_T(m, &c::Lambda_vs_T, "C III cooling efficiency by ...");
//       ion::def_f_vs_T_KK(m, &c::f_vs_T_KK, "C III effective collision strengths.");
//       ion::def_constants(m, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun);
//       ...
//       ion::def_structure<c::STRUCTURE>(m, c::STRUCTURE_names);
//   }
//
// Each def_* is one module_::def with the name, the getter and the docstring
// only; a table getter's docstring is the head the ion passes, "\n\n" and the
// body fixed for the getter kind (ion::body::...).
//
// Read-only arrays: the getters return const values (const Eigen::VectorXd,
// const std::vector<...>), and every array of their results, inside the
// lists too, has its writeable flag cleared; Lambda_vs_T, a plain value,
// arrives writable. The tests of the element area check both.
//
// One copy of the data: a getter's const value would be copied by
// pybind11's casters (a const rvalue cannot be moved from), and the release
// of the first copy hands its pages back to the system at every call. So the
// table getters are registered through handed(f): the result of f
// initialises a non-const value in place (a prvalue is not copied), and each
// matrix is copied into a read-only array that owns its data, then released,
// so that the arrays made after it reuse its memory; a list's vector is
// released once its elements are handed. The signatures show the types of
// the getters' own results.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <pybind11/eigen.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "quorel/element/common.hpp"
#include "numpy_arrays.hpp"

namespace quorel::bindings::ion {

namespace py = pybind11;

// A getter's result, held non-const so that its storage can be handed on.
template <typename T>
struct Handed {
    T value;
};

// The getter f registered so that its result reaches NumPy without a copy.
template <typename R>
auto handed(R (*f)()) {
    return [f]() { return Handed<std::remove_const_t<R>>{f()}; };
}

// The fixed bodies of the table getters' docstrings.
namespace body {
inline constexpr const char* Lambda_vs_T =
    "- Axis 0: Bivariate data (row).\n"
    "  - 0: Temperature in K.\n"
    "  - 1: Cooling efficiency in erg s-1 cm3.\n"
    "- Axis 1: Bivariate pair index (column).\n";
inline constexpr const char* f_vs_T_KK =
    "- Axis 0: Initial term (i-index).\n"
    "- Axis 1: Final term (j-index).\n"
    "- Axis 2: Bivariate data (row).\n"
    "  - Row 0: Temperature in K.\n"
    "  - Row 1: Effective collision strength in 1.\n"
    "- Axis 3: Bivariate pair index (column).\n";
inline constexpr const char* E_K =
    "- Axis 0: Term.\n"
    "  - Energy in eV.\n";
inline constexpr const char* f_KK =
    "- Axis 0: Initial term (i-index).\n"
    "- Axis 1: Final term (j-index).\n"
    "  - Oscillator strength in 1.\n";
inline constexpr const char* sigma_vs_nu_K =
    "- Axis 0: Initial term (i-index).\n"
    "- Axis 1: Bivariate data (row)\n"
    "  - Row 0: Frequency in s-1.\n"
    "  - Row 1: Cross section in cm2.\n"
    "- Axis 2: Bivariate pair index (column).\n";
inline constexpr const char* n_K =
    "- Axis 0: Term.\n"
    "  - Principal quantum number in 1.\n";
inline constexpr const char* g_K =
    "- Axis 0: Term.\n"
    "  - Statistical weight in 1.\n";
}  // namespace body

// The docstrings of the five constants, the same for every ion.
namespace constant_doc {
inline constexpr const char* i = "State of ionization in 1.";
inline constexpr const char* Z = "Atomic number in 1.";
inline constexpr const char* M = "Mass number in 1 (mass in Da).";
inline constexpr const char* I = "Ionization energy in eV.";
inline constexpr const char* A_H_sun = "Element solar abundance relative to H.";
}  // namespace constant_doc

// A table getter's docstring: head, a blank line, body.
inline std::string doc(const std::string& head, const char* body) {
    return head + "\n\n" + body;
}

// Sets the submodule's __doc__; a failure raises the pending Python error
// (error_already_set), which fails the import.
inline void set_doc(py::module_& m, const std::string& text) {
    m.attr("__doc__") = py::str(text);
}

// Lambda_vs_T: Eigen::Matrix<double, 2, 189> by value, a writable "[2, 189]".
inline void def_Lambda_vs_T(py::module_& m, quorel::element::common::LambdaTable (*f)(), const std::string& heading) {
    m.def("Lambda_vs_T", f, doc(heading, body::Lambda_vs_T).c_str());
}

// The five constants, each with its shared one-line docstring.
inline void def_i(py::module_& m, double (*f)()) {
    m.def("i", f, constant_doc::i);
}
inline void def_Z(py::module_& m, double (*f)()) {
    m.def("Z", f, constant_doc::Z);
}
inline void def_M(py::module_& m, double (*f)()) {
    m.def("M", f, constant_doc::M);
}
inline void def_I(py::module_& m, double (*f)()) {
    m.def("I", f, constant_doc::I);
}
inline void def_A_H_sun(py::module_& m, double (*f)()) {
    m.def("A_H_sun", f, constant_doc::A_H_sun);
}

// i, Z, M, I, A_H_sun in the contract's order.
inline void def_constants(py::module_& m, double (*i)(), double (*Z)(), double (*M)(), double (*I)(),
                          double (*A_H_sun)()) {
    def_i(m, i);
    def_Z(m, Z);
    def_M(m, M);
    def_I(m, I);
    def_A_H_sun(m, A_H_sun);
}

using VectorGetter = const Eigen::VectorXd (*)();
using MatrixGetter = const Eigen::MatrixXd (*)();

// A per-term vector getter ("[m, 1]", read-only) under any name and body.
inline void def_vector(py::module_& m, const char* name, VectorGetter f, const std::string& heading, const char* body) {
    m.def(name, handed(f), doc(heading, body).c_str());
}

inline void def_E_K(py::module_& m, VectorGetter f, const std::string& heading) {
    def_vector(m, "E_K", f, heading, body::E_K);
}
inline void def_n_K(py::module_& m, VectorGetter f, const std::string& heading) {
    def_vector(m, "n_K", f, heading, body::n_K);
}
inline void def_g_K(py::module_& m, VectorGetter f, const std::string& heading) {
    def_vector(m, "g_K", f, heading, body::g_K);
}

// f_KK ("[m, n]", read-only). Also used under another name (H I's two
// oscillator-strength submodules define it as f_KK too).
inline void def_f_KK(py::module_& m, MatrixGetter f, const std::string& heading) {
    m.def("f_KK", handed(f), doc(heading, body::f_KK).c_str());
}

namespace detail {
template <typename R>
constexpr bool is_const_value = std::is_const<R>::value && !std::is_reference<R>::value;
}  // namespace detail

// f_vs_T_KK: a getter returning const std::vector<std::vector<BivariateTable>>
// (an ion with data) or const std::vector<std::vector<EmptyTable>> (default).
template <typename R>
void def_f_vs_T_KK(py::module_& m, R (*f)(), const std::string& heading) {
    static_assert(detail::is_const_value<R>, "table getters return const values (read-only arrays)");
    m.def("f_vs_T_KK", handed(f), doc(heading, body::f_vs_T_KK).c_str());
}

// sigma_vs_nu_K: const std::vector<BivariateTable> or const std::vector<EmptyTable>.
template <typename R>
void def_sigma_vs_nu_K(py::module_& m, R (*f)(), const std::string& heading) {
    static_assert(detail::is_const_value<R>, "table getters return const values (read-only arrays)");
    m.def("sigma_vs_nu_K", handed(f), doc(heading, body::sigma_vs_nu_K).c_str());
}

// STRUCTURE: the classic enum_, registered under "STRUCTURE" without a
// docstring, neither arithmetic nor exported into the submodule; member k is
// names[k] with value k, added in value order.
template <typename E, std::size_t N>
void def_structure(py::module_& m, const char* const (&names)[N]) {
    static_assert(std::is_enum<E>::value && !std::is_convertible<E, int>::value, "STRUCTURE is a scoped enumeration");
    static_assert(std::is_same<std::underlying_type_t<E>, int>::value, "STRUCTURE has a 32-bit signed underlying type");
    py::enum_<E> e(m, "STRUCTURE");
    for (std::size_t k = 0; k < N; ++k) e.value(names[k], static_cast<E>(k));
    // Protocols 0 and 1 would rebuild a member through the base object's
    // constructor, which pybind11 refuses with an abort: reduce to a call of
    // STRUCTURE(value) instead. Protocols 2 and up keep their default form.
    e.def("__reduce_ex__", [](const py::object& self, int protocol) -> py::object {
        if (protocol < 2) return py::make_tuple(py::type::of(self), py::make_tuple(py::int_(self)));
        return py::module_::import("builtins").attr("object").attr("__reduce_ex__")(self, protocol);
    });
}

}  // namespace quorel::bindings::ion

namespace pybind11::detail {

// A handed getter result: a dynamic Eigen matrix or vector becomes a
// read-only array whose data NumPy owns (Fortran order, as Eigen stores it;
// a vector one-dimensional), filled from it, whose storage is then released
// at once: one object per array, no capsule and no holder beside it (the
// thousands of small tables of f_vs_T_KK weigh no more than NumPy's own
// arrays of them). A larger one (from 4 KiB: the long cross-section tables,
// a whole matrix of an ion) keeps the storage it was built in, moved into a
// holder that the array's capsule deletes: there the copy, not the capsule,
// would cost, in time and, for a matrix, in memory and fresh pages. A list
// becomes a list of its elements handed in turn; anything else (a
// fixed-size table) is cast as pybind11 casts the getter's const value.
template <typename T>
struct type_caster<quorel::bindings::ion::Handed<T>> {
    static constexpr auto name = make_caster<T>::name;

    static handle cast(quorel::bindings::ion::Handed<T>&& src, return_value_policy /*policy*/, handle parent) {
        return hand(std::move(src.value), parent);
    }

  private:
    static constexpr std::size_t moved_from = std::size_t{4} << 10;  // bytes

    template <typename U>
    static handle hand(U&& v, handle parent) {
        if constexpr (is_eigen_dense_plain<U>::value && U::SizeAtCompileTime == Eigen::Dynamic) {
            static_assert(std::is_same<typename U::Scalar, double>::value && !U::IsRowMajor,
                          "handed arrays are float64 in Eigen's column order");
            if (sizeof(double) * static_cast<std::size_t>(v.size()) >= moved_from) {
                std::unique_ptr<const U> held(new U(std::move(v)));
                capsule base(held.get(), [](void* o) { delete static_cast<const U*>(o); });
                const U& m = *held.release();
                return eigen_ref_array<EigenProps<U>>(m, base);
            }
            const Py_intptr_t dims[2] = {static_cast<Py_intptr_t>(v.rows()), static_cast<Py_intptr_t>(v.cols())};
            PyObject* a = quorel::bindings::new_float64_array(U::IsVectorAtCompileTime ? 1 : 2,
                                                              U::IsVectorAtCompileTime ? &dims[0] : dims, true);
            if (a == nullptr) throw error_already_set();  // MemoryError
            if (v.size() > 0)
                std::memcpy(quorel::bindings::float64_data(a), v.data(),
                            sizeof(double) * static_cast<std::size_t>(v.size()));
            quorel::bindings::set_read_only(a);
            U().swap(v);  // the storage goes back to the heap before the next array is made
            return a;
        } else {
            return make_caster<U>::cast(static_cast<const U&&>(v), return_value_policy::move, parent);
        }
    }

    template <typename E>
    static handle hand(std::vector<E>&& v, handle parent) {
        list l(v.size());
        ssize_t index = 0;
        for (E& e : v) {
            object item = reinterpret_steal<object>(hand(std::move(e), parent));
            if (!item) return handle();
            PyList_SET_ITEM(l.ptr(), index++, item.release().ptr());
        }
        // The vector's own storage goes back to the heap as soon as its
        // elements are handed, not when the whole result is destroyed: the
        // arrays of the rows handed after it reuse that memory, so a nested
        // result (K x K tables, most of them empty) does not hold all its
        // C++ rows beside the arrays made of them at its peak.
        std::vector<E>().swap(v);
        return l.release();
    }
};

}  // namespace pybind11::detail
