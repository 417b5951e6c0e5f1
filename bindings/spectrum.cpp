// Registration of the spectrum area.
//
// Each star's registration is one call of register_spectrum with the star's
// summary docstring and its two getters:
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
// head_suffix (kelt_9_brannoch adds "."). A star without its table yet keeps
// an empty registration: its submodule exists and stays empty.
#include <memory>
#include <string>

#include "registration.hpp"

#include <pybind11/eigen.h>

#include "quorel/spectrum/conversion.hpp"
#include "quorel/spectrum/gj_436_brannoch.hpp"
#include "quorel/spectrum/gj_436_brannoch_2.hpp"
#include "quorel/spectrum/gj_3470_kestavin.hpp"
#include "quorel/spectrum/hat_p_11_sorrentil.hpp"
#include "quorel/spectrum/hd_73583_mirelli.hpp"
#include "quorel/spectrum/hd_85512_muscles.hpp"
#include "quorel/spectrum/hd_189733_brannoch.hpp"
#include "quorel/spectrum/hd_209458_brannoch.hpp"
#include "quorel/spectrum/hd_209458_trevik.hpp"
#include "quorel/spectrum/kelt_9_brannoch.hpp"
#include "quorel/spectrum/sun_fennimar.hpp"
#include "quorel/spectrum/sun_vornay.hpp"
#include "quorel/spectrum/wasp_80_trevik_brannoch.hpp"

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

void register_gj_436_brannoch_2(py::module_& m) {
    register_spectrum(m,
                      "GJ 436 XUV spectrum by Brannoch (private communication).\n"
                      "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy at 1000-3000 A is 2.72 erg/cm^2/s at R=1 a.u.\n"
                      "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)",
                      spectrum::gj_436_brannoch_2::E_q_lambda_vs_lambda,
                      spectrum::gj_436_brannoch_2::F_lambda_vs_lambda);
}

void register_gj_436_brannoch(py::module_& m) {
    register_spectrum(m,
                      "GJ 436 XUV spectrum by Brannoch (private communication).\n"
                      "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\n"
                      "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)\n",
                      spectrum::gj_436_brannoch::E_q_lambda_vs_lambda, spectrum::gj_436_brannoch::F_lambda_vs_lambda);
}

void register_gj_3470_kestavin(py::module_& m) {
    register_spectrum(m,
                      "GJ 3470 XUV spectrum by Kestavin+2018 (<1200 A), Trevik+2016 (>1200 A).\n"
                      "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n",
                      spectrum::gj_3470_kestavin::E_q_lambda_vs_lambda, spectrum::gj_3470_kestavin::F_lambda_vs_lambda);
}

void register_hat_p_11_sorrentil(py::module_& m) {
    register_spectrum(m,
                      "HAT-P-11 spectrum by Sorrentil+2022.\n"
                      "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\n"
                      "Flya=6.5 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\n"
                      "Flux at 10830 is 20 erg/cm^2/s/A  at R=1 a.u.\n",
                      spectrum::hat_p_11_sorrentil::E_q_lambda_vs_lambda,
                      spectrum::hat_p_11_sorrentil::F_lambda_vs_lambda);
}

void register_hd_73583_mirelli(py::module_& m) {
    register_spectrum(m,
                      "HD 73583 spectrum by Mirelli+2022.\n"
                      "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
                      "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
                      "Flux at 10830 is 14 erg/cm^2/s/A\n",
                      spectrum::hd_73583_mirelli::E_q_lambda_vs_lambda, spectrum::hd_73583_mirelli::F_lambda_vs_lambda);
}

void register_hd_85512_muscles(py::module_& m) {
    register_spectrum(m,
                      "HD 85512 spectrum by MUSCLES survey.\n"
                      "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
                      "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
                      "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
                      "Flya=6.4 erg/cm^2/s\n",
                      spectrum::hd_85512_muscles::E_q_lambda_vs_lambda, spectrum::hd_85512_muscles::F_lambda_vs_lambda);
}

void register_hd_189733_brannoch(py::module_& m) {
    register_spectrum(m,
                      "HD 189733 XUV spectrum by Brannoch (private communication).\n"
                      "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
                      "In VUV 1072 erg/cm^2/s at R=1 a.u.\n",
                      spectrum::hd_189733_brannoch::E_q_lambda_vs_lambda,
                      spectrum::hd_189733_brannoch::F_lambda_vs_lambda);
}

void register_hd_209458_brannoch(py::module_& m) {
    register_spectrum(m,
                      "HD 209458 XUV 9 spectrum by Brannoch+2020.\n"
                      "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
                      "Flya=21 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n",
                      spectrum::hd_209458_brannoch::E_q_lambda_vs_lambda,
                      spectrum::hd_209458_brannoch::F_lambda_vs_lambda);
}

void register_hd_209458_trevik(py::module_& m) {
    register_spectrum(m,
                      "HD 209458 XUV spectrum by Trevik+2016.\n"
                      "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
                      "Flya=21 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n",
                      spectrum::hd_209458_trevik::E_q_lambda_vs_lambda, spectrum::hd_209458_trevik::F_lambda_vs_lambda);
}

void register_kelt_9_brannoch(py::module_& m) {
    // The function docstrings' head is the summary's first line with a period.
    register_spectrum(m,
                      "KELT-9 XUV spectrum by Brannoch (private communication)\n"
                      "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
                      "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n",
                      spectrum::kelt_9_brannoch::E_q_lambda_vs_lambda, spectrum::kelt_9_brannoch::F_lambda_vs_lambda,
                      ".");
}

void register_sun_vornay(py::module_& m) {
    register_spectrum(m,
                      "Solar EUV spectrum by Vornay+2013.\n"
                      "tabulated spectra photons/s/cm^2/Angtrem\n"
                      "very low activity\n"
                      "Total energy from 4 A to 912 A is 2.164 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy from 912 A to 1100 A (Carbon ionization) is\n"
                      "0.4 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy from 912 A to 1550 A (Si and Fe ionization) is\n"
                      "8.6 erg/cm^2/s at R=1 a.u.\n"
                      "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n",
                      spectrum::sun_vornay::E_q_lambda_vs_lambda, spectrum::sun_vornay::F_lambda_vs_lambda);
}

void register_sun_fennimar(py::module_& m) {
    register_spectrum(m,
                      "Solar XUV 9 spectrum by Fennimar1993.\n"
                      "tabulated spectra photons/s/cm^2/dlambda.\n"
                      "F(10.7)=148\n"
                      "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
                      "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n",
                      spectrum::sun_fennimar::E_q_lambda_vs_lambda, spectrum::sun_fennimar::F_lambda_vs_lambda);
}

void register_wasp_80_trevik_brannoch(py::module_& m) {
    register_spectrum(m,
                      "WASP-80 XUV spectrum by Trevik+2016, Brannoch2021.\n"
                      "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
                      "Flya=21 erg/cm^2/s at R=1 a.u.\n"
                      "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n",
                      spectrum::wasp_80_trevik_brannoch::E_q_lambda_vs_lambda,
                      spectrum::wasp_80_trevik_brannoch::F_lambda_vs_lambda);
}

}  // namespace quorel::bindings
