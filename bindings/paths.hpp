// Which build of the kernels compiled twice (bindings/isa) the module takes,
// chosen once when it is loaded: the AVX2 and FMA build where the build has
// it and the CPU runs both, unless the baseline is forced. Setting
// QUOREL_KERNEL_PATH=baseline before the import forces the baseline build of
// every such kernel (the balance step's LU and inverse and the rate
// kernels' vector math); QUOREL_BALANCE_PATH=baseline forces it for the
// balance step alone. The rate kernels' vector math has an AVX-512 build
// too, taken where the CPU has AVX-512F; QUOREL_KERNEL_PATH=avx2 holds it at
// AVX2 (its bits are the same at every width: the choice moves only the
// speed).
#pragma once

#include <cstdlib>
#include <cstring>

namespace quorel::bindings {

// Whether the environment variable is set to `path`.
inline bool is_path(const char* variable, const char* path) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, path) == 0;
}

// Whether the baseline is forced for every kernel, or (`variable` not null)
// for the kernels that variable names.
inline bool baseline_forced(const char* variable) {
    return is_path("QUOREL_KERNEL_PATH", "baseline") || (variable != nullptr && is_path(variable, "baseline"));
}

inline bool cpu_has_avx2_and_fma() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
    return false;
#endif
}

// Installs the rate kernels' vector math (vector_math.cpp).
void install_vector_math();

}  // namespace quorel::bindings
