// Registration of the spectrum area.
//
// Each star's registration, generated into spectrum_stars.hpp from the star
// records (tools/tables/spectra.py), is one call of register_spectrum with
// the star's summary docstring and its two getters:
//
//     void register_<star>(py::module_& m) {
//         register_spectrum(m, "<summary>", spectrum::<star>::E_q_lambda_vs_lambda,
//                         spectrum::<star>::F_lambda_vs_lambda);
//     }
//
// It sets the submodule's __doc__ to the summary, then defines
// E_q_lambda_vs_lambda and F_lambda_vs_lambda (no parameters) in that order.
// Both function docstrings open with the head, the summary's first line; a
// star whose head differs from that line passes the extra text as
// head_suffix (kelt_9_brannoch adds ".").
#include <memory>
#include <string>

#include "registration.hpp"
#include "spectrum_registry.hpp"

#include <pybind11/eigen.h>

#include "quorel/spectrum/conversion.hpp"

namespace quorel::bindings {

namespace {

// A table built where its array's storage lives: the getter's result
// initialises the heap object that the array's capsule owns (a prvalue is
// not copied), so that a call writes the table once. The generic caster
// would build it on the stack and copy it to the heap.
template <int N>
struct OnHeap {
    std::unique_ptr<spectrum::Table<N>> table;
};

template <int N>
auto on_heap(spectrum::Table<N> (*f)()) {
    return [f]() { return OnHeap<N>{std::unique_ptr<spectrum::Table<N>>(new spectrum::Table<N>(f()))}; };
}

}  // namespace

}  // namespace quorel::bindings

namespace pybind11::detail {

template <int N>
struct type_caster<quorel::bindings::OnHeap<N>> {
    using Table = quorel::spectrum::Table<N>;
    static constexpr auto name = make_caster<Table>::name;

    // The writable array pybind11 makes of a returned value, over the table.
    static handle cast(quorel::bindings::OnHeap<N>&& src, return_value_policy /*policy*/, handle /*parent*/) {
        capsule base(src.table.get(), [](void* o) { delete static_cast<Table*>(o); });
        Table& t = *src.table.release();
        return eigen_ref_array<EigenProps<Table>>(t, base);
    }
};

}  // namespace pybind11::detail

namespace quorel::bindings {

namespace {

constexpr const char* E_q_axes =
    "\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n"
    "  - 1: Spectral irradiance in s-1 cm-2 A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr const char* F_axes =
    "\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n"
    "  - 1: Spectral irradiance in W m-2 nm-1.\n- Axis 1: Bivariate pair index (column).\n";

template <int N>
void register_spectrum(py::module_& m, const char* summary, spectrum::Table<N> (*E_q)(), spectrum::Table<N> (*F)(),
                       const char* head_suffix = "") {
    m.attr("__doc__") = py::str(summary);
    const std::string text(summary);
    const std::string head = text.substr(0, text.find('\n')) + head_suffix;
    m.def("E_q_lambda_vs_lambda", on_heap(E_q), (head + E_q_axes).c_str());
    m.def("F_lambda_vs_lambda", on_heap(F), (head + F_axes).c_str());
}

}  // namespace

}  // namespace quorel::bindings

// The registration function of every star, generated from the star records.
#include "spectrum_stars.hpp"
