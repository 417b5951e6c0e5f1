// The vector math of the rate kernels compiled for AVX-512: exp, log10 and
// 10^x over runs of doubles, eight at a time, with SLEEF's deterministic
// functions for AVX-512F (the "cinz" family, without fused multiply-adds:
// the same bits as its AVX, SSE2 and scalar forms, which the other builds
// install). The module installs these (vector_math.cpp) only where the CPU
// has AVX-512F besides AVX2 and FMA.
//
// A run's last elements, fewer than eight, go through the same vector
// function in a masked block: an element's result never depends on where it
// falls in the run. As in rates_avx2.cpp nothing else is included, and the
// only external symbols are the entry points below (checked by
// cmake/check_isa_object.cmake).
#include <immintrin.h>
#include <sleef.h>

#include <cstddef>

namespace quorel::bindings::avx512 {

namespace {

template <auto F>
void run(const double* x, double* y, const std::ptrdiff_t n) {
    std::ptrdiff_t k = 0;
    for (; k + 8 <= n; k += 8) _mm512_storeu_pd(y + k, F(_mm512_loadu_pd(x + k)));
    if (k == n) return;
    const auto m = static_cast<__mmask8>((1u << (n - k)) - 1u);
    _mm512_mask_storeu_pd(y + k, m, F(_mm512_maskz_loadu_pd(m, x + k)));
}

}  // namespace

__attribute__((visibility("hidden"))) void exp_run(const double* x, double* y, std::ptrdiff_t n) {
    run<Sleef_cinz_expd8_u10avx512fnofma>(x, y, n);
}

__attribute__((visibility("hidden"))) void log10_run(const double* x, double* y, std::ptrdiff_t n) {
    run<Sleef_cinz_log10d8_u10avx512fnofma>(x, y, n);
}

__attribute__((visibility("hidden"))) void exp10_run(const double* x, double* y, std::ptrdiff_t n) {
    run<Sleef_cinz_exp10d8_u10avx512fnofma>(x, y, n);
}

}  // namespace quorel::bindings::avx512
