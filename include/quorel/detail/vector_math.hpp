// The elementary functions of the rate kernels' inner loops: exp, log10 and
// 10^x over runs of doubles, and the scalar power.
//
// The rate kernels (collisional excitation and de-excitation,
// photoionization, and every look-up linear in log10 x or log10 y) take their
// exponentials and logarithms through these functions, a run at a time. The
// header-only library computes them with the C library, one element at a
// time (std::exp, std::log10, std::pow(10, v), std::pow). A program may
// install other functions once, before any kernel runs (the Python module
// installs the vector forms of a vector math library, bindings/
// vector_math.cpp). Installed functions must give each element's result from
// its own argument alone: never from its place in the run, the run's length,
// its alignment or the thread, so that a kernel gives the same bits for one
// element as for a matrix of them.
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>

namespace quorel::detail::vector_math {

// y[k] = f(x[k]) for k < n; y may be x (in place).
using run_function = void (*)(const double* x, double* y, std::ptrdiff_t n);

struct Functions {
    run_function exp, log10, exp10;
    double (*pow)(double x, double y);
    // How many logarithms a log10 call takes for about the price of one: the
    // look-ups that read a long table's knots one at a time take theirs in
    // blocks of this many (1: one at a time).
    std::ptrdiff_t log10_block = 1;
};

inline void libm_exp(const double* x, double* y, const std::ptrdiff_t n) {
    for (std::ptrdiff_t k = 0; k < n; ++k) y[k] = std::exp(x[k]);
}

inline void libm_log10(const double* x, double* y, const std::ptrdiff_t n) {
    for (std::ptrdiff_t k = 0; k < n; ++k) y[k] = std::log10(x[k]);
}

inline void libm_exp10(const double* x, double* y, const std::ptrdiff_t n) {
    for (std::ptrdiff_t k = 0; k < n; ++k) y[k] = std::pow(10.0, x[k]);
}

inline double libm_pow(const double x, const double y) {
    return std::pow(x, y);
}

inline constexpr Functions libm{&libm_exp, &libm_log10, &libm_exp10, &libm_pow};

// The functions in use: the C library's unless a program installed others.
inline std::atomic<const Functions*> installed{&libm};

inline const Functions& functions() {
    return *installed.load(std::memory_order_acquire);
}

inline void exp(const double* x, double* y, const std::ptrdiff_t n) {
    functions().exp(x, y, n);
}

inline void log10(const double* x, double* y, const std::ptrdiff_t n) {
    functions().log10(x, y, n);
}

inline void exp10(const double* x, double* y, const std::ptrdiff_t n) {
    functions().exp10(x, y, n);
}

// One element: the same function as a run's, so the same bits; the C
// library's called directly where it is the one in use, which spares a lone
// element the indirect call and the loop.
inline double one(const run_function f, const double x) {
    double y;
    f(&x, &y, 1);
    return y;
}

inline double exp(const double x) {
    const run_function f = functions().exp;
    return f == &libm_exp ? std::exp(x) : one(f, x);
}

inline double log10(const double x) {
    const run_function f = functions().log10;
    return f == &libm_log10 ? std::log10(x) : one(f, x);
}

inline double exp10(const double x) {
    const run_function f = functions().exp10;
    return f == &libm_exp10 ? std::pow(10.0, x) : one(f, x);
}

inline double pow(const double x, const double y) {
    return functions().pow(x, y);
}

}  // namespace quorel::detail::vector_math
