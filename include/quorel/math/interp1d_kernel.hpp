// The kernel of the five one-dimensional interpolations (interp1d_linear,
// interp1d_log10x, interp1d_log10y, interp1d_log10xy, interp1d_nearest) and of
// the library's other look-ups in tabulated pairs: the nearest-point
// searches, the linear core with its treatment of repeated abscissae, the
// per-point loops over a run of points, and the log10 transforms.
//
// Every look-up of the library goes through these functions, so that a rate
// read from a table gives exactly what the public interpolation gives at the
// same point. Only check_table checks arguments: the public functions call it
// before anything is read. Their logarithms and powers of 10 are those of
// quorel::detail::vector_math, taken a run at a time where a run is at hand.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include <Eigen/Dense>

#include "quorel/detail/check.hpp"
#include "quorel/detail/vector_math.hpp"
#include "quorel/interrupt.hpp"
#include "quorel/types.hpp"

namespace quorel::math::interp1d_kernel {

// Read-only vector view: binds to Eigen::VectorXd and to mapped NumPy arrays
// alike, without a copy.
using Vec = VectorRef;

// Index of the abscissa nearest to x: the minimum of |x_Y[k] - x|, scanned
// upward from k = 0 and replaced only by a strictly smaller distance, so the
// lowest index wins a tie. A NaN distance never wins. -1 for an empty table.
// One linear scan; no order of x_Y is assumed.
template <typename T>
inline Eigen::Index nearest_index(const T& x_Y, const double x) {
    const Eigen::Index n = x_Y.size();
    if (n == 0) return -1;
    Eigen::Index best = 0;
    double d_best = std::abs(x_Y[0] - x);
    for (Eigen::Index k = 1; k < n; ++k) {
        const double d = std::abs(x_Y[k] - x);
        if (d < d_best) {
            d_best = d;
            best = k;
        }
    }
    return best;
}

// The table `function` reads: at least one abscissa and an ordinate for each.
inline void check_table(const char* function, const Vec& x_Y, const Vec& y_Y) {
    quorel::detail::require(x_Y.size() > 0, function, "x_Y", "have at least one entry");
    quorel::detail::require(y_Y.size() >= x_Y.size(), function, "y_Y", "have at least as many entries as x_Y");
}

// True when X is finite at both ends and non-decreasing throughout (so
// finite everywhere, NaN fails the comparison). Such a table admits the
// binary nearest-point search below.
inline bool is_ascending(const Vec& X) {
    const Eigen::Index n = X.size();
    if (n == 0 || !std::isfinite(X[0]) || !std::isfinite(X[n - 1])) return false;
    for (Eigen::Index k = 0; k + 1 < n; ++k)
        if (!(X[k] <= X[k + 1])) return false;
    return true;
}

// The searches and the core below read a table T through T[k] and T.size()
// only: an Eigen vector, or the knots of Log10Knots, whose logarithms are
// taken as the search reaches them.

// The first index j in [lo, hi) with X[j] >= x (hi when none), X ascending
// there, by a branch-free bisection.
template <typename T>
inline Eigen::Index lower_bound(const T& X, const double x, Eigen::Index lo, const Eigen::Index hi) {
    if (lo >= hi) return hi;
    Eigen::Index len = hi - lo;
    while (len > 1) {
        const Eigen::Index half = len / 2;
        lo = (X[lo + half] < x) ? lo + half : lo;
        len -= half;
    }
    return lo + (X[lo] < x ? 1 : 0);
}

// The first index j with X[j] >= x in a table accepted by is_ascending (n
// when none).
template <typename T>
inline Eigen::Index lower_bound(const T& X, const double x) {
    return lower_bound(X, x, 0, X.size());
}

// lower_bound searched from the answer for a neighbouring point, `hint`
// (0 to n): a point a few knots away costs a short gallop; anything farther
// falls back to bisection over the side it lies on, so unordered points cost
// little more than lower_bound itself.
template <typename T>
inline Eigen::Index lower_bound_probe(const T& X, const double x, const Eigen::Index hint) {
    const Eigen::Index n = X.size();
    if (hint < n && X[hint] < x) {   // the answer lies above hint
        Eigen::Index lo = hint + 1;  // X[lo - 1] < x
        for (Eigen::Index step = 1; step <= 8; step *= 2) {
            const Eigen::Index probe = lo + step - 1;
            if (probe >= n) return lower_bound(X, x, lo, n);
            if (!(X[probe] < x)) return lower_bound(X, x, lo, probe);
            lo = probe + 1;
        }
        return lower_bound(X, x, lo, n);
    }
    Eigen::Index hi = hint;  // X[hi] >= x, or hi == n
    for (Eigen::Index step = 1; step <= 8; step *= 2) {
        const Eigen::Index probe = hi - step;
        if (probe < 0) return lower_bound(X, x, 0, hi);
        if (X[probe] < x) return lower_bound(X, x, probe + 1, hi);
        hi = probe;
    }
    return lower_bound(X, x, 0, hi);
}

// lower_bound(X, x) for an ascending X, searched from `hint` (the bound of
// the previous, usually nearby, point). A point in the same interval keeps
// the bound after two comparisons, inline: every knot below it is < x, the
// knot at it is not.
template <typename T>
inline Eigen::Index lower_bound_near(const T& X, const double x, const Eigen::Index hint) {
    if (hint > 0 && hint < X.size() && X[hint - 1] < x && !(X[hint] < x)) return hint;
    return lower_bound_probe(X, x, hint);
}

// lower_bound_near for a run of points that may come in any order: while
// the points keep landing far from the previous one (`far` counts them), the
// gallop from the hint is skipped for the plain bisection, whose branches do
// not depend on the point. The same bound either way.
template <typename T>
inline Eigen::Index lower_bound_run(const T& X, const double x, const Eigen::Index hint, int& far) {
    if (hint > 0 && hint < X.size() && X[hint - 1] < x && !(X[hint] < x)) {
        far = 0;
        return hint;
    }
    if (far >= 2) {
        const Eigen::Index j = lower_bound(X, x);
        if (j > hint + 16 || j + 16 < hint) return j;
        far = 0;
        return j;
    }
    const Eigen::Index j = lower_bound_probe(X, x, hint);
    far = (j > hint + 16 || j + 16 < hint) ? far + 1 : 0;
    return j;
}

// nearest_index for a table accepted by is_ascending and a point x that is
// not NaN, from j, the first index with X[j] >= x. Below j the computed
// distance x - X[k] is non-increasing in k, from j on X[k] - x is
// non-decreasing (rounding is monotone), so the nearest lies at the
// boundary; a tie (of equal abscissae, or of distances that round alike)
// goes to the first index of the run of equal distances, as in the scan.
template <typename T>
inline Eigen::Index nearest_from_bound(const T& X, const double x, const Eigen::Index j) {
    if (j == 0) return 0;
    const double d_lo = x - X[j - 1];
    if (j < X.size() && X[j] - x < d_lo) return j;
    // usually the abscissa below is strictly farther; otherwise find the
    // first of the run of equal distances (x - X[k] > d_lo holds below it)
    if (j == 1 || x - X[j - 2] > d_lo) return j - 1;
    Eigen::Index lo = 0, len = j - 1;
    while (len > 0) {
        const Eigen::Index half = len / 2;
        if (x - X[lo + half] > d_lo) {
            lo += half + 1;
            len -= half + 1;
        } else {
            len = half;
        }
    }
    return lo;
}

// nearest_index for a table accepted by is_ascending, in O(log n), with the
// same result as the linear scan.
template <typename T>
inline Eigen::Index nearest_index_ascending(const T& X, const double x) {
    if (std::isnan(x)) return 0;  // every distance NaN: the scan keeps index 0
    return nearest_from_bound(X, x, lower_bound(X, x));
}

// nearest_index_ascending for the next of a run of points: `bound` holds the
// lower_bound of the previous point and is updated to that of x, so points
// that arrive in order cost a few comparisons each. A NaN x leaves it.
template <typename T>
inline Eigen::Index nearest_index_ascending(const T& X, const double x, Eigen::Index& bound) {
    if (std::isnan(x)) return 0;
    bound = lower_bound_near(X, x, bound);
    return nearest_from_bound(X, x, bound);
}

// log10 of the entries of a vector, each taken the first time it is read and
// kept for the rest of the call: a search over a long table for a few points
// takes the logarithms of the knots it reaches, not of all of them, in
// blocks of the length a log10 call takes for about the price of one (the
// knots of a block counted from entry 0). The values are those log10_of
// gives: each element's logarithm follows from its argument alone.
class Log10Knots {
  public:
    Log10Knots(const Vec& v, const Eigen::Index n)
        : v_(v.data()), memo_(Eigen::VectorXd::Constant(n, std::numeric_limits<double>::quiet_NaN())),
          block_(std::max<Eigen::Index>(quorel::detail::vector_math::functions().log10_block, 1)) {}

    double operator[](const Eigen::Index k) const {
        double& m = memo_[k];
        if (std::isnan(m)) {  // a NaN logarithm is simply taken again
            if (block_ == 1) {
                m = quorel::detail::vector_math::log10(v_[k]);
            } else {
                const Eigen::Index a = k - k % block_;
                quorel::detail::vector_math::log10(v_ + a, memo_.data() + a, std::min(block_, memo_.size() - a));
            }
        }
        return m;
    }
    Eigen::Index size() const { return memo_.size(); }

  private:
    const double* v_;
    mutable Eigen::VectorXd memo_;
    Eigen::Index block_;
};

// True when the log10 of X is accepted by is_ascending, read off X itself:
// X positive and finite at both ends and non-decreasing throughout, with
// log10 non-decreasing (the C library's is, and so is the vector library's
// that the Python module installs: a larger double never gets a smaller
// logarithm).
inline bool log10_is_ascending(const Vec& X) {
    const Eigen::Index n = X.size();
    if (n == 0 || !(X[0] > 0.0) || !std::isfinite(X[n - 1])) return false;
    return is_ascending(X);
}

// Whether x lies strictly between X[j - 1] and X[j], j its lower_bound in an
// ascending X, with the nearest knot one of the two: then the core reads
// the interval [X[j - 1], X[j]] (see core) and on_interval gives its value.
template <typename T>
inline bool strictly_between(const T& X, const double x, const Eigen::Index j) {
    if (j == 0 || !(X[j - 1] < x && x < X[j])) return false;
    return j == 1 || x - X[j - 2] > x - X[j - 1];
}

// Linear core at one in-range point x with nearest index d. A zero-width
// interval (repeated abscissae) is replaced by the next interval of nonzero
// width above it, else below it; a table of one abscissa value repeated
// gives Y[d]. With SkipZeroWeight (the log-y variants, where an ordinate may
// be minus infinity) a product whose weight is exactly 0 is left out.
template <bool SkipZeroWeight, typename TX, typename TY>
inline double on_interval(const TX& X, const TY& Y, double x, Eigen::Index i);

template <bool SkipZeroWeight, typename TX, typename TY>
inline double core(const TX& X, const TY& Y, const double x, const Eigen::Index d) {
    const Eigen::Index n = X.size();
    Eigen::Index i = (x < X[d]) ? d - 1 : d;
    if (i == n - 1) i = n - 2;
    if (X[i + 1] == X[i]) {
        Eigen::Index k = i + 1;
        while (k <= n - 2 && X[k + 1] == X[k]) ++k;
        if (k > n - 2) {
            k = i - 1;
            while (k >= 0 && X[k + 1] == X[k]) --k;
            if (k < 0) return Y[d];
        }
        i = k;
    }
    return on_interval<SkipZeroWeight>(X, Y, x, i);
}

// The linear core's value on the interval [X[i], X[i + 1]] of nonzero width.
template <bool SkipZeroWeight, typename TX, typename TY>
inline double on_interval(const TX& X, const TY& Y, const double x, const Eigen::Index i) {
    const double w_hi = x - X[i];
    const double w_lo = X[i + 1] - x;
    double s;
    if constexpr (SkipZeroWeight) {
        if (w_hi == 0.0)
            s = w_lo * Y[i];
        else if (w_lo == 0.0)
            s = w_hi * Y[i + 1];
        else
            s = w_hi * Y[i + 1] + w_lo * Y[i];
    } else {
        s = w_hi * Y[i + 1] + w_lo * Y[i];
    }
    return s / (X[i + 1] - X[i]);
}

template <typename T>
inline bool out_of_range(const T& X, const double x) {
    const Eigen::Index n = X.size();
    return n < 2 || x < X[0] || x > X[n - 1];
}

// The linear core at an in-range point x, not NaN, of an ascending X, from j,
// its lower_bound. Strictly inside [X[j - 1], X[j]], with either end the
// nearest (no knot below at a distance that rounds alike), the core reads
// that interval whichever end is nearer, and on_interval gives it at once.
template <bool SkipZeroWeight, typename TX, typename TY>
inline double from_bound(const TX& X, const TY& Y, const double x, const Eigen::Index j) {
    if (strictly_between(X, x, j)) return on_interval<SkipZeroWeight>(X, Y, x, j - 1);
    return core<SkipZeroWeight>(X, Y, x, nearest_from_bound(X, x, j));
}

// Scalar linear interpolation on working arrays; 0 out of range.
template <bool SkipZeroWeight>
inline double linear(const Vec& X, const Vec& Y, const double x) {
    if (out_of_range(X, x)) return 0.0;
    return core<SkipZeroWeight>(X, Y, x, nearest_index(X, x));
}

// What the vector forms make of the linear core's value at a point inside
// the range: the value itself, or 10 raised to it (taken over the whole run
// at once, through vector_math::exp10).
struct Identity {};
struct Pow10 {};
inline constexpr Identity identity{};
inline constexpr Pow10 pow10{};

// What a vector form stores at a point outside the range before `finish`:
// the outside value itself, or, before the powers of 10, its logarithm where
// 10 to it gives it back exactly (0 for 1, minus infinity for 0, the two the
// library uses); true when such a point must be listed and set afterwards.
template <typename Inside>
inline bool outside_entry(const double outside, double& entry) {
    if constexpr (std::is_same_v<Inside, Pow10>) {
        if (outside == 1.0 || outside == 0.0) {
            entry = outside == 1.0 ? 0.0 : -std::numeric_limits<double>::infinity();
            return false;
        }
        entry = 0.0;
        return true;
    } else {
        entry = outside;
        return false;
    }
}

// r[j] = 10^r[j] (for Pow10) over the whole run, then `outside` at the
// points listed in `outside_at`.
template <typename Inside>
inline void finish(Eigen::VectorXd& r, const std::vector<Eigen::Index>& outside_at, const double outside, Inside) {
    if constexpr (std::is_same_v<Inside, Pow10>) quorel::detail::vector_math::exp10(r.data(), r.data(), r.size());
    for (const Eigen::Index j : outside_at) r[j] = outside;
}

// The points after x_X[j] for which from_bound, with j's lower_bound `bound`
// (below X.size(): x_X[j] is in range), reads the interval [X[b - 1], X[b]]
// at once (strictly_between): they share that lower_bound, so each takes
// on_interval's value without a search. Returns the index of the last point
// it set (j when none).
template <bool SkipZeroWeight, class Interrupt, typename TX, typename TY>
inline Eigen::Index run_inside(const TX& X, const TY& Y, const Vec& x_X, const Eigen::Index bound, Eigen::Index j,
                               Eigen::VectorXd& r, std::int64_t& work) {
    const Eigen::Index start = j;
    for (; j + 1 < x_X.size() && strictly_between(X, x_X[j + 1], bound); ++j)
        r[j + 1] = on_interval<SkipZeroWeight>(X, Y, x_X[j + 1], bound - 1);
    quorel::detail::count_work<Interrupt>(work, j - start);
    return j;
}

// Vector linear interpolation on working arrays: at a point outside the
// range `outside`, at a point inside `inside` of the linear core. An
// ascending table (`ascending`, as is_ascending finds it) is searched from
// the previous point's answer; any other is scanned whole per point (polled
// for interruption).
template <bool SkipZeroWeight, class Interrupt, typename TX, typename TY, typename Inside>
inline Eigen::VectorXd linear_X(const TX& X, const TY& Y, const Vec& x_X, const bool ascending, const double outside,
                                Inside inside) {
    const Eigen::Index m = x_X.size();
    Eigen::VectorXd r(m);
    std::vector<Eigen::Index> outside_at;
    Eigen::Index bound = 0;
    int far = 0;
    std::int64_t work = 0;
    for (Eigen::Index j = 0; j < m; ++j) {
        quorel::detail::count_work<Interrupt>(work, ascending ? 1 : X.size());
        const double x = x_X[j];
        if (out_of_range(X, x)) {
            if constexpr (std::is_same_v<Inside, Identity>)
                r[j] = outside;
            else if (outside_entry<Inside>(outside, r[j]))
                outside_at.push_back(j);
            continue;
        }
        if (!ascending) {
            r[j] = core<SkipZeroWeight>(X, Y, x, nearest_index(X, x));
            continue;
        }
        if (std::isnan(x)) {
            r[j] = core<SkipZeroWeight>(X, Y, x, 0);  // every distance NaN: the scan keeps index 0
            continue;
        }
        bound = lower_bound_run(X, x, bound, far);
        r[j] = from_bound<SkipZeroWeight>(X, Y, x, bound);
        j = run_inside<SkipZeroWeight, Interrupt>(X, Y, x_X, bound, j, r, work);
    }
    if constexpr (!std::is_same_v<Inside, Identity>) finish(r, outside_at, outside, inside);
    return r;
}

// linear_X over the log10 of a table x_Y that log10_is_ascending accepts, at
// the log10 of the points x_X, with the knots' logarithms LX taken as they
// are needed. The first knot not below a point is found among the knots
// themselves: log10 being non-decreasing, the first logarithm not below the
// point's is that knot's, or an earlier one only across logarithms equal to
// the point's. A point so costs the logarithms of the two or three knots
// around it, and the result is linear_X's on the whole transformed table.
template <bool SkipZeroWeight, class Interrupt, typename TY, typename Inside>
inline Eigen::VectorXd linear_log10_X(const Vec& x_Y, const Log10Knots& LX, const TY& Y, const Vec& x_X,
                                      const double outside, Inside inside) {
    const Eigen::Index m = x_X.size();
    Eigen::VectorXd r(m);
    quorel::detail::vector_math::log10(x_X.data(), r.data(), m);  // the points' logarithms, then the results
    std::vector<Eigen::Index> outside_at;
    Eigen::Index bound = 0;
    std::int64_t work = 0;
    for (Eigen::Index j = 0; j < m; ++j) {
        quorel::detail::count_work<Interrupt>(work, 1);
        const double x = x_X[j];
        const double lx = r[j];
        if (out_of_range(LX, lx)) {
            if (outside_entry<Inside>(outside, r[j])) outside_at.push_back(j);
            continue;
        }
        if (std::isnan(lx)) {
            r[j] = core<SkipZeroWeight>(LX, Y, lx, 0);  // every distance NaN: the scan keeps index 0
            continue;
        }
        bound = lower_bound_near(x_Y, x, bound);
        Eigen::Index k = bound;
        while (k > 0 && !(LX[k - 1] < lx)) --k;
        r[j] = from_bound<SkipZeroWeight>(LX, Y, lx, k);
    }
    finish(r, outside_at, outside, inside);
    return r;
}

template <bool SkipZeroWeight, class Interrupt, typename Inside>
inline Eigen::VectorXd linear_X(const Vec& X, const Vec& Y, const Vec& x_X, const double outside, Inside inside) {
    return linear_X<SkipZeroWeight, Interrupt>(X, Y, x_X, is_ascending(X), outside, inside);
}

// log10 of the first n entries of v, entry by entry.
inline Eigen::VectorXd log10_of(const Vec& v, const Eigen::Index n) {
    Eigen::VectorXd r(n);
    quorel::detail::vector_math::log10(v.data(), r.data(), n);
    return r;
}

inline Eigen::VectorXd log10_of(const Vec& v) {
    return log10_of(v, v.size());
}

// The interpolation linear in log10 x and log10 y at every point of x_X, for
// a table that check_table accepts: 10^r of the core inside the range, 1.0
// (10^0) outside it. Few points against a long ascending table take only the
// logarithms of the knots around the points.
template <class Interrupt>
inline Eigen::VectorXd log10xy_X(const Vec& x_Y, const Vec& y_Y, const Vec& x_X) {
    const Eigen::Index n = x_Y.size();
    if (4 * x_X.size() < x_Y.size() && log10_is_ascending(x_Y)) {
        return linear_log10_X<true, Interrupt>(x_Y, Log10Knots(x_Y, n), Log10Knots(y_Y, n), x_X, 1.0, pow10);
    }
    return linear_X<true, Interrupt>(log10_of(x_Y), log10_of(y_Y, n), log10_of(x_X), 1.0, pow10);
}

}  // namespace quorel::math::interp1d_kernel
