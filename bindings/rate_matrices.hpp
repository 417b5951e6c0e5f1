// The storage of the rate matrices of an _XZKK result (collisional
// excitation and de-excitation at every point), handed to Python as a list
// per point of one array per ion.
//
// A thousand points of a 158-term ion make a thousand matrices of 200 KB.
// Allocated one by one, their pages are faulted in afresh at every call (the
// C library hands such blocks back to the system when they are freed): 49,000
// faults, about half the cost of the call. So the large matrices of a call
// are laid out in one mapping that asks for transparent huge pages
// (madvise(MADV_HUGEPAGE), as NumPy does for its large arrays): a fault then
// brings in 2 MiB, 512 times fewer faults. Each matrix is still an array of
// its own, F-ordered and writable as before, whose base is a capsule of its
// own: when it is dropped, every huge page that no other living matrix of
// the call lies on goes back to the system at once (madvise(MADV_DONTNEED)),
// and the mapping itself when the last one goes. A matrix kept alone so
// holds at most the two huge pages it lies on. Small matrices (below 64 KiB)
// and calls whose large matrices fill less than a huge page take an
// allocation each, as before. No allocator setting of the process changes.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <pybind11/eigen.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <Eigen/Dense>

namespace quorel::bindings {

namespace py = pybind11;

class RateMatrices {
  public:
    static constexpr std::size_t page = 4096;
    static constexpr std::size_t huge_page = std::size_t{2} << 20;
    static constexpr std::size_t large = 16 * page;  // a matrix from this size on goes into the mapping

    // Room for X points of the ions with the term counts K_Z.
    RateMatrices(const std::size_t X, std::vector<Eigen::Index> K_Z) : X_(X), K_(std::move(K_Z)) {
        const std::size_t Z = K_.size();
        offset_.assign(Z, none);
        std::size_t per_point = 0;
        for (std::size_t z = 0; z < Z; ++z) {
            const std::size_t bytes = matrix_bytes(z);
            if (bytes >= large) {
                offset_[z] = per_point;
                per_point += (bytes + page - 1) / page * page;
            }
        }
        if (per_point * X_ >= huge_page) {
            per_point_ = per_point;
            mapping_ = Mapping::create(per_point * X_, count_large() * X_);
            for (std::size_t x = 0; x < X_; ++x) {
                for (std::size_t z = 0; z < Z; ++z) {
                    if (offset_[z] != none) mapping_->count(at(x, z), matrix_bytes(z));
                }
            }
        } else {
            offset_.assign(Z, none);
            per_point = 0;
        }
        small_.assign(X_ * Z, nullptr);
    }

    RateMatrices(RateMatrices&& o) noexcept
        : X_(o.X_),
          K_(std::move(o.K_)),
          offset_(std::move(o.offset_)),
          per_point_(o.per_point_),
          mapping_(o.mapping_),
          small_(std::move(o.small_)),
          handed_(o.handed_) {
        o.mapping_ = nullptr;
        o.small_.clear();
        o.handed_ = 0;
    }
    RateMatrices(const RateMatrices&) = delete;
    RateMatrices& operator=(const RateMatrices&) = delete;
    RateMatrices& operator=(RateMatrices&&) = delete;

    ~RateMatrices() {
        // Whatever was not handed to Python: an interrupted call, or a list
        // that could not be made.
        for (std::size_t k = handed_; k < small_.size(); ++k) std::free(small_[k]);
        if (mapping_ != nullptr) {
            for (std::size_t k = handed_; k < small_.size(); ++k) {
                const std::size_t z = k % K_.size();
                if (offset_[z] != none) mapping_->release(at(k / K_.size(), z), matrix_bytes(z));
            }
        }
    }

    // The K x K column-major storage of point x and ion z.
    double* operator()(const std::size_t x, const std::size_t z, const Eigen::Index /*K*/) {
        if (offset_[z] != none) return at(x, z);
        double*& p = small_[x * K_.size() + z];
        if (p == nullptr) {
            p = static_cast<double*>(std::malloc(matrix_bytes(z) > 0 ? matrix_bytes(z) : sizeof(double)));
            if (p == nullptr) throw std::bad_alloc();
        }
        return p;
    }

    // The result: a list per point of one array per ion.
    py::list hand() {
        const std::size_t Z = K_.size();
        py::list points(X_);
        for (std::size_t x = 0; x < X_; ++x) {
            py::list ions(Z);
            for (std::size_t z = 0; z < Z; ++z) {
                const std::size_t k = x * Z + z;
                py::capsule base;
                double* data;
                if (offset_[z] != none) {
                    data = at(x, z);
                    base = py::capsule(mapping_->hold(data, matrix_bytes(z)), &Mapping::drop);
                } else {
                    data = small_[k];
                    base = py::capsule(data, [](void* p) { std::free(p); });
                }
                ++handed_;  // the capsule owns it now, even if the array below fails
                const auto K = static_cast<py::ssize_t>(K_[z]);
                const auto d = static_cast<py::ssize_t>(sizeof(double));
                ions[z] = py::array(py::dtype::of<double>(), {K, K}, {d, K * d}, data, base);
            }
            points[x] = std::move(ions);
        }
        return points;
    }

  private:
    static constexpr std::size_t none = ~std::size_t{0};

    // One mapping of huge pages, with the number of living matrices on each
    // of its huge pages. Its counts change only under the GIL (a capsule is
    // destroyed, or the result is made or abandoned, with the GIL held).
    class Mapping {
      public:
        char* base() const { return base_; }

        struct Hold {
            Mapping* mapping;
            double* data;
            std::size_t bytes;
        };

        static Mapping* create(const std::size_t bytes, const std::size_t matrices) {
            auto* m = new Mapping();
            const std::size_t length = (bytes + huge_page - 1) / huge_page * huge_page;
            // A huge page must start on a 2 MiB boundary: map 2 MiB more and
            // keep the aligned part.
            void* raw = mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (raw == MAP_FAILED) {
                delete m;
                throw std::bad_alloc();
            }
            const auto r = reinterpret_cast<std::uintptr_t>(raw);
            const std::uintptr_t a = (r + huge_page - 1) / huge_page * huge_page;
            if (a > r) munmap(raw, a - r);
            if (r + huge_page > a) munmap(reinterpret_cast<void*>(a + length), r + huge_page - a);
            m->base_ = reinterpret_cast<char*>(a);
            m->length_ = length;
            madvise(m->base_, length, MADV_HUGEPAGE);
            m->living_.assign(length / huge_page, 0);
            m->holds_.reserve(matrices);
            m->left_ = matrices;
            return m;
        }

        // A matrix's pages counted on the huge pages it lies on (once, when
        // its storage is handed out).
        void count(const double* data, const std::size_t bytes) {
            for (std::size_t h = first(data); h <= last(data, bytes); ++h) ++living_[h];
        }

        Hold* hold(double* data, const std::size_t bytes) {
            holds_.push_back(Hold{this, data, bytes});
            return &holds_.back();
        }

        // A matrix's storage no longer in use: the huge pages that no living
        // matrix lies on go back to the system; the mapping with the last.
        void release(const double* data, const std::size_t bytes) {
            for (std::size_t h = first(data); h <= last(data, bytes); ++h) {
                if (--living_[h] == 0) madvise(base_ + h * huge_page, huge_page, MADV_DONTNEED);
            }
            if (--left_ == 0) {
                munmap(base_, length_);
                delete this;
            }
        }

        static void drop(void* p) {
            const Hold* h = static_cast<const Hold*>(p);
            h->mapping->release(h->data, h->bytes);
        }

      private:
        std::size_t first(const double* data) const {
            return static_cast<std::size_t>(reinterpret_cast<const char*>(data) - base_) / huge_page;
        }
        std::size_t last(const double* data, const std::size_t bytes) const {
            return (static_cast<std::size_t>(reinterpret_cast<const char*>(data) - base_) + bytes - 1) / huge_page;
        }

        char* base_ = nullptr;
        std::size_t length_ = 0;
        std::vector<std::size_t> living_;
        std::vector<Hold> holds_;  // reserved for every matrix: never moves
        std::size_t left_ = 0;
    };

    std::size_t matrix_bytes(const std::size_t z) const {
        return static_cast<std::size_t>(K_[z]) * static_cast<std::size_t>(K_[z]) * sizeof(double);
    }

    std::size_t count_large() const {
        std::size_t n = 0;
        for (const std::size_t o : offset_) n += o != none;
        return n;
    }

    double* at(const std::size_t x, const std::size_t z) {
        return reinterpret_cast<double*>(base() + x * per_point_ + offset_[z]);
    }

    char* base() const { return mapping_->base(); }

    std::size_t X_;
    std::vector<Eigen::Index> K_;
    std::vector<std::size_t> offset_;
    std::size_t per_point_ = 0;
    Mapping* mapping_ = nullptr;
    std::vector<double*> small_;
    std::size_t handed_ = 0;
};

}  // namespace quorel::bindings

namespace pybind11::detail {

// The _XZKK results are shown as the library's own type, a list per point of
// one matrix per ion.
template <>
struct type_caster<quorel::bindings::RateMatrices> {
    static constexpr auto name = make_caster<std::vector<std::vector<Eigen::MatrixXd>>>::name;

    static handle cast(quorel::bindings::RateMatrices&& R, return_value_policy /*policy*/, handle /*parent*/) {
        return R.hand().release();
    }
};

}  // namespace pybind11::detail
