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
#include <cstdlib>
#include <new>

namespace quorel::bindings::avx2 {

namespace {

using Index = Eigen::Index;

// Where a column of the matrices the LU and inverse work on starts must not
// decide the bits, yet in Eigen's packet loops it does: a loop over a column
// (or over the part of a column below the diagonal) takes the elements
// before the first 32-byte boundary one at a time and the rest four at a
// time. Most loops round both alike; the small products of the blocked LU
// (the update of a trailing block of a few rows, which Eigen evaluates
// coefficient by coefficient instead of through its packed product kernel)
// do not, as their packets use fused multiply-adds and their single
// elements a multiply and an add. So the LU and the inverse run in matrices
// of this thread whose every column starts on a 64-byte boundary: where
// each loop splits then follows from K alone, never from where the caller's
// matrices lie.
constexpr std::size_t line = 64;                          // bytes
constexpr Index column_step = line / sizeof(double);     // 8 doubles

Index leading_dimension(const Index K) { return (K + column_step - 1) / column_step * column_step; }

// Room for one such matrix, kept between calls like the step's own work
// matrices (balance_equation.hpp, Workspace): grown when a step needs more,
// released after a step that needed more than `kept` doubles.
class Aligned {
  public:
    static constexpr std::size_t kept = std::size_t{1} << 20;  // 8 MB

    Aligned() = default;
    Aligned(const Aligned&) = delete;
    Aligned& operator=(const Aligned&) = delete;
    ~Aligned() { std::free(data_); }

    double* reserve(const std::size_t n) {
        if (n > capacity_) {
            std::free(data_);
            data_ = nullptr;
            capacity_ = 0;
            // aligned_alloc wants a multiple of the alignment
            const std::size_t bytes = (n * sizeof(double) + line - 1) / line * line;
            data_ = static_cast<double*>(std::aligned_alloc(line, bytes));
            if (data_ == nullptr) throw std::bad_alloc();
            capacity_ = bytes / sizeof(double);
        }
        return data_;
    }

    void trim() {
        if (capacity_ > kept) {
            std::free(data_);
            data_ = nullptr;
            capacity_ = 0;
        }
    }

  private:
    double* data_ = nullptr;
    std::size_t capacity_ = 0;
};

using Padded = Eigen::Map<Eigen::MatrixXd, Eigen::Aligned64, Eigen::OuterStride<>>;

}  // namespace

// P = A^-1 for the K x K column-major A; A is left as it was.
__attribute__((visibility("hidden"))) void step_inverse(double* P, double* A, std::ptrdiff_t K) {
    thread_local Aligned lu_room, inverse_room;
    struct Trim {
        ~Trim() {
            lu_room.trim();
            inverse_room.trim();
        }
    } trim;
    const Index ld = leading_dimension(K);
    const std::size_t n = static_cast<std::size_t>(ld) * static_cast<std::size_t>(K);
    Padded a(lu_room.reserve(n), K, K, Eigen::OuterStride<>(ld));
    Padded p(inverse_room.reserve(n), K, K, Eigen::OuterStride<>(ld));
    a = Eigen::Map<const Eigen::MatrixXd>(A, K, K);
    const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXd>> lu(a);
    p = lu.inverse();
    Eigen::Map<Eigen::MatrixXd>(P, K, K) = p;
}

}  // namespace quorel::bindings::avx2
