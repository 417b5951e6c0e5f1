// The vector math of the rate kernels compiled for AVX2 and FMA: exp, log10
// and 10^x over runs of doubles, four at a time, with SLEEF's deterministic
// functions for AVX (the "cinz" family: the same bits as its SSE2 and scalar
// forms, which the baseline build installs, bindings/vector_math.cpp). The
// module installs these (vector_math.cpp) only where the CPU has AVX2 and
// FMA.
//
// A run's last elements, fewer than four, go through the same vector
// function in a padded block: an element's result never depends on where it
// falls in the run. Nothing of the library, of Eigen or of the C++ standard
// library is included, so no inline function is compiled here for AVX2 that
// another object could share; the only external symbols are the entry points
// below, and the build checks that (cmake/check_isa_object.cmake).
#include <immintrin.h>
#include <sleef.h>

#include <cstddef>

namespace quorel::bindings::avx2 {

namespace {

template <auto F>
void run(const double* x, double* y, const std::ptrdiff_t n) {
    std::ptrdiff_t k = 0;
    for (; k + 4 <= n; k += 4) _mm256_storeu_pd(y + k, F(_mm256_loadu_pd(x + k)));
    if (k == n) return;
    double block[4] = {0.0, 0.0, 0.0, 0.0};
    for (std::ptrdiff_t j = k; j < n; ++j) block[j - k] = x[j];
    _mm256_storeu_pd(block, F(_mm256_loadu_pd(block)));
    for (std::ptrdiff_t j = k; j < n; ++j) y[j] = block[j - k];
}

}  // namespace

__attribute__((visibility("hidden"))) void exp_run(const double* x, double* y, std::ptrdiff_t n) {
    run<Sleef_cinz_expd4_u10avx>(x, y, n);
}

__attribute__((visibility("hidden"))) void log10_run(const double* x, double* y, std::ptrdiff_t n) {
    run<Sleef_cinz_log10d4_u10avx>(x, y, n);
}

__attribute__((visibility("hidden"))) void exp10_run(const double* x, double* y, std::ptrdiff_t n) {
    run<Sleef_cinz_exp10d4_u10avx>(x, y, n);
}

}  // namespace quorel::bindings::avx2
