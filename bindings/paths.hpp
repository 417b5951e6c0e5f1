// Which build of the kernels compiled twice (bindings/isa) the module takes,
// chosen once when it is loaded: the AVX2 and FMA build where the build has
// it and the CPU runs both, unless the baseline is forced. Setting
// QUOREL_KERNEL_PATH=baseline before the import forces the baseline build of
// every such kernel (the balance step's LU and inverse and the rate
// kernels' vector math); QUOREL_BALANCE_PATH=baseline forces it for the
// balance step alone.
#pragma once

#include <cstdlib>
#include <cstring>

namespace quorel::bindings {

inline bool is_baseline(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && std::strcmp(value, "baseline") == 0;
}

// Whether the baseline is forced for every kernel, or (`variable` not null)
// for the kernels that variable names.
inline bool baseline_forced(const char* variable) {
    return is_baseline("QUOREL_KERNEL_PATH") || (variable != nullptr && is_baseline(variable));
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
