// The vector math the module installs for the rate kernels
// (quorel/detail/vector_math.hpp): SLEEF's deterministic functions (the
// "cinz" family), whose scalar, SSE2, AVX and AVX-512 forms give the same
// bits for every argument. The baseline build runs their SSE2 forms of exp,
// 10^x and the power, two doubles at a time, and the C library's log10;
// where the CPU has AVX2 and FMA the module takes the AVX forms of the
// object compiled for it (isa/rates_avx2.cpp), four at a time, and where it
// has AVX-512F too the AVX-512 forms (isa/rates_avx512.cpp), eight at a
// time, unless the baseline is forced or the width held at AVX2
// (paths.hpp). So exp, 10^x and the power give the same bits on every path
// and every x86-64 CPU (the C library's pick forms by CPU that differ in the
// last bit, with and without FMA, for a few arguments in 10,000); log10 is
// the same on the AVX2 and AVX-512 paths and differs from the baseline's in
// the last bit for about 1 argument in 2,600.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sleef.h>

#include <cstddef>

#include <quorel/detail/vector_math.hpp>

#include "paths.hpp"

#if defined(QUOREL_HAVE_AVX2_RATES)
namespace quorel::bindings::avx2 {
void exp_run(const double* x, double* y, std::ptrdiff_t n);
void log10_run(const double* x, double* y, std::ptrdiff_t n);
void exp10_run(const double* x, double* y, std::ptrdiff_t n);
}  // namespace quorel::bindings::avx2
#endif
#if defined(QUOREL_HAVE_AVX512_RATES)
namespace quorel::bindings::avx512 {
void exp_run(const double* x, double* y, std::ptrdiff_t n);
void log10_run(const double* x, double* y, std::ptrdiff_t n);
void exp10_run(const double* x, double* y, std::ptrdiff_t n);
}  // namespace quorel::bindings::avx512
#endif

namespace quorel::bindings {

namespace {

namespace vm = quorel::detail::vector_math;

#if defined(__SSE2__)
// Two at a time; a run's odd last element goes through the same function in
// a padded pair, so an element's result never depends on its place.
template <auto F>
void run(const double* x, double* y, const std::ptrdiff_t n) {
    std::ptrdiff_t k = 0;
    for (; k + 2 <= n; k += 2) _mm_storeu_pd(y + k, F(_mm_loadu_pd(x + k)));
    if (k < n) y[k] = _mm_cvtsd_f64(F(_mm_set_sd(x[k])));
}

double pow(const double x, const double y) {
    return _mm_cvtsd_f64(Sleef_cinz_powd2_u10sse2(_mm_set_sd(x), _mm_set_sd(y)));
}

// The logarithm of SLEEF's SSE2 form costs 12 ns an element here, the C
// library's 8.5 ns: the baseline keeps the C library's log10, so as not to
// be slower than before at the look-ups that take logarithms one at a time;
// the wide builds take SLEEF's, and their runs shorter than a vector its
// SSE2 form (the same bits as theirs).
constexpr vm::Functions baseline{&run<Sleef_cinz_expd2_u10sse2>, &vm::libm_log10, &run<Sleef_cinz_exp10d2_u10sse2>,
                                 &pow};
constexpr vm::run_function narrow_log10 = &run<Sleef_cinz_log10d2_u10sse2>;
#else
// Elsewhere the scalar forms, one at a time.
template <auto F>
void run(const double* x, double* y, const std::ptrdiff_t n) {
    for (std::ptrdiff_t k = 0; k < n; ++k) y[k] = F(x[k]);
}

constexpr vm::Functions baseline{&run<Sleef_cinz_expd1_u10purec>, &vm::libm_log10, &run<Sleef_cinz_exp10d1_u10purec>,
                                 &Sleef_cinz_powd1_u10purec};
constexpr vm::run_function narrow_log10 = &run<Sleef_cinz_log10d1_u10purec>;
#endif

// A run shorter than a vector (a lone knot's logarithm, a point's power)
// goes through the SSE2 forms, which give the same bits: a lone 512-bit
// instruction now and then costs more than it saves, as the CPU powers the
// wide units up for it. The scalar power (one per point, never per element)
// stays the baseline's.
template <vm::run_function Wide, vm::run_function Narrow, std::ptrdiff_t width>
void wide_run(const double* x, double* y, const std::ptrdiff_t n) {
    if (n < width)
        Narrow(x, y, n);
    else
        Wide(x, y, n);
}

#if defined(QUOREL_HAVE_AVX2_RATES)
constexpr vm::Functions avx2_functions{&wide_run<&avx2::exp_run, baseline.exp, 4>,
                                       &wide_run<&avx2::log10_run, narrow_log10, 4>,
                                       &wide_run<&avx2::exp10_run, baseline.exp10, 4>, baseline.pow, 4};
#endif
#if defined(QUOREL_HAVE_AVX512_RATES)
constexpr vm::Functions avx512_functions{&wide_run<&avx512::exp_run, baseline.exp, 8>,
                                         &wide_run<&avx512::log10_run, narrow_log10, 8>,
                                         &wide_run<&avx512::exp10_run, baseline.exp10, 8>, baseline.pow, 8};
#endif

}  // namespace

void install_vector_math() {
    const vm::Functions* chosen = &baseline;
#if defined(QUOREL_HAVE_AVX2_RATES)
    if (!baseline_forced(nullptr) && cpu_has_avx2_and_fma()) {
        chosen = &avx2_functions;
#if defined(QUOREL_HAVE_AVX512_RATES)
        __builtin_cpu_init();
        if (!is_path("QUOREL_KERNEL_PATH", "avx2") && __builtin_cpu_supports("avx512f")) chosen = &avx512_functions;
#endif
    }
#endif
    vm::installed.store(chosen, std::memory_order_release);
}

}  // namespace quorel::bindings
