// Entry point of the quorel extension module and the root registration.
//
// PYBIND11_MODULE provides the frame: the interpreter-version check, the
// per-interpreter state of pybind11, multi-phase initialisation with a
// create slot that returns an already finished module from pybind11's
// per-interpreter module cache, and an exec slot that registers only when
// no finished module is cached. Errors raised while registering become
// ImportError ("initialization failed" with the pending Python error as
// cause, or the message of a standard exception). A sub-interpreter is
// refused.
#include "element_registry.hpp"
#include "paths.hpp"
#include "registration.hpp"
#include "spectrum_registry.hpp"

namespace quorel::bindings {

namespace {

// Create the area submodule, then each of its topics in order, every topic
// filled completely before the next one is created.
template <std::size_t N>
void add_area(py::module_& m, const char* area, const Topic (&topics)[N]) {
    py::module_ a = m.def_submodule(area);
    for (const Topic& t : topics) {
        py::module_ s = a.def_submodule(t.name);
        t.fill(s);
    }
}

}  // namespace

void init_module(py::module_& m) {
    // The rate kernels' exponentials and logarithms, before any is computed.
    install_vector_math();
    // When CPython cannot allocate a list or tuple for a result, pybind11
    // throws std::runtime_error ("Could not allocate list object!") and would
    // report RuntimeError over the MemoryError that CPython left pending: let
    // that MemoryError through, so that exhausted memory is MemoryError for
    // every result, as for a failed allocation in the library.
    py::register_local_exception_translator([](std::exception_ptr p) {
        try {
            std::rethrow_exception(p);
        } catch (const std::runtime_error&) {
            if (PyErr_Occurred() != nullptr && PyErr_ExceptionMatches(PyExc_MemoryError)) return;
            throw;
        }
    });
    m.attr("__doc__") = py::str("Statistical equilibrium (LTE and NLTE) calculation header-only library.");

    add_area(m, "element", element_topics);

    static const Topic math[] = {
        {"cauchy_lorentz_distribution", register_cauchy_lorentz_distribution},
        {"interp1d_linear", register_interp1d_linear},
        {"interp1d_log10x", register_interp1d_log10x},
        {"interp1d_log10xy", register_interp1d_log10xy},
        {"interp1d_log10y", register_interp1d_log10y},
        {"interp1d_nearest", register_interp1d_nearest},
        {"maxwell_boltzmann_distribution", register_maxwell_boltzmann_distribution},
        {"normal_distribution", register_normal_distribution},
        {"trapezoid", register_trapezoid},
        {"voigt_function_tasitsiomi", register_voigt_function_tasitsiomi},
        {"voigt_function", register_voigt_function},
        {"voigt_profile", register_voigt_profile},
    };
    add_area(m, "math", math);

    static const Topic optics[] = {
        {"absorption_coefficient", register_absorption_coefficient},
        {"doppler_line_width", register_doppler_line_width},
        {"natural_line_width", register_natural_line_width},
        {"optical_depth", register_optical_depth},
    };
    add_area(m, "optics", optics);

    static const Topic population[] = {
        {"balance_equation", register_balance_equation},
        {"boltzmann_distribution", register_boltzmann_distribution},
        {"saha_ionization_equation", register_saha_ionization_equation},
    };
    add_area(m, "population", population);

    add_area(m, "spectrum", spectrum_topics);

    static const Topic thermodynamics[] = {
        {"cooling_function", register_cooling_function},
        {"cooling_rate_approximation", register_cooling_rate_approximation},
        {"cooling_rate", register_cooling_rate},
        {"heating_rate", register_heating_rate},
    };
    add_area(m, "thermodynamics", thermodynamics);

    static const Topic transition[] = {
        {"collisional_deexcitation", register_collisional_deexcitation},
        {"collisional_excitation", register_collisional_excitation},
        {"collisional_ionization", register_collisional_ionization},
        {"photoexcitation_lorentz", register_photoexcitation_lorentz},
        {"photoionization", register_photoionization},
        {"radiative_recombination", register_radiative_recombination},
        {"spontaneous_emission", register_spontaneous_emission},
        {"three_body_recombination", register_three_body_recombination},
    };
    add_area(m, "transition", transition);

    shorten_argument_errors(m);
}

}  // namespace quorel::bindings

// The entry point is PYBIND11_MODULE's, with one test in front of pybind11's
// state: the module lives in the main interpreter only. Importing it in a
// sub-interpreter is refused with ImportError before that state is touched
// (setting it up there would hang).
//
// Why it is spelled out instead of written as PYBIND11_MODULE(quorel, m): that
// macro is PYBIND11_MODULE_PYINIT followed by PYBIND11_MODULE_EXEC, and the
// first sets up pybind11's per-interpreter state (ensure_internals) right
// after the version check, with no hook in between, so the test cannot be put
// in front of it. The lines below are PYBIND11_MODULE_PYINIT's expansion in
// pybind11 3.1 with the test added after the version check; the exec half is
// the public PYBIND11_MODULE_EXEC. The price is a dependence on pybind11's
// internal names (ensure_internals, slots_array, init_slots): on a pybind11
// upgrade, compare this block with the new PYBIND11_MODULE_PYINIT and carry
// over what changed.
static int pybind11_exec_quorel(PyObject*);
PYBIND11_PLUGIN_IMPL(quorel) {
    PYBIND11_CHECK_PYTHON_VERSION
    if (PyInterpreterState_Get() != PyInterpreterState_Main()) {
        PyErr_SetString(PyExc_ImportError, "quorel cannot be imported in a sub-interpreter");
        return nullptr;
    }
    try {
        pybind11::detail::ensure_internals();
        static ::pybind11::detail::slots_array mod_def_slots = ::pybind11::detail::init_slots(&pybind11_exec_quorel);
        static PyModuleDef def{PyModuleDef_HEAD_INIT, "quorel", nullptr, 0,      nullptr,
                               mod_def_slots.data(),  nullptr,  nullptr, nullptr};
        return PyModuleDef_Init(&def);
    }
    PYBIND11_CATCH_INIT_EXCEPTIONS
    return nullptr;
}
PYBIND11_MODULE_EXEC(quorel, m) {
    quorel::bindings::init_module(m);
}
