// The LU and inverse of the balance step compiled for AVX2 and FMA: the same
// partial-pivot LU and inverse as the library's baseline build, with Eigen's
// kernels running four doubles per instruction. The module installs it as
// the step's inverse (population.cpp) only where the CPU has both, and keeps
// the baseline everywhere else.
//
// Eigen is included here under its own namespace, quorel_avx2_eigen: every
// Eigen template this unit instantiates gets a name of its own, so that the
// linker, which keeps one copy of each inline function or template it finds
// in several objects, can never mix the AVX2 code of this unit with the
// baseline code of the others (an AVX2 instruction reached on a CPU without
// it would be fatal; a baseline copy here would only be slow, but would
// still change which bits the step gives). Nothing else is included, so no
// inline function of the library or of pybind11 is compiled here; the only
// external symbol is the entry point below, and the build checks that
// (cmake/check_isa_object.cmake).
#define Eigen quorel_avx2_eigen
#include <Eigen/Dense>

#include <cstddef>

namespace quorel::bindings::avx2 {

// P = A^-1 for the K x K column-major A, overwritten by its LU factors.
__attribute__((visibility("hidden"))) void step_inverse(double* P, double* A, std::ptrdiff_t K) {
    Eigen::Map<Eigen::MatrixXd> a(A, K, K);
    Eigen::Map<Eigen::MatrixXd> p(P, K, K);
    const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXd>> lu(a);
    p = lu.inverse();
}

}  // namespace quorel::bindings::avx2
