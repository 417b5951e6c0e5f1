// exp(x) r where exp(x) alone may overflow while the product does not.
//
// Detailed balance multiplies a small rate by exp(+dE / kT): in cold gas the
// exponential exceeds the double range although the product is an ordinary
// number, and a rate that underflowed to 0 would give 0 inf = NaN.
#pragma once

#include <cmath>

#include "quorel/detail/vector_math.hpp"

namespace quorel::detail {

// exp_times(x, r) for an e = exp(x) already taken (through vector_math, a
// run of them at once).
inline double exp_times(const double& e, const double& x, const double& r) {
    if (!std::isinf(e)) return e * r;
    if (r == 0.0) return 0.0;
    if (std::isinf(x)) return e * r;
    const double h = vector_math::exp(x * 0.5);
    if (!std::isinf(h)) return (h * r) * h;
    const double q = vector_math::exp(x * 0.25);
    return (((q * r) * q) * q) * q;
}

// exp(x) r. Wherever exp(x) is finite this is exactly exp(x) * r. Where it
// overflows, r = 0 gives 0 (the factor that underflowed decides), and for a
// finite x the exponential is taken in two or four equal parts, each finite,
// multiplied into r one after another: the partial products grow towards the
// result, so none overflows unless the result does. Beyond x = 4 * 709.78 no
// nonzero double r can bring the product back into range, and the plain
// product (an infinity) stands.
// The exponentials are vector_math's.
inline double exp_times(const double& x, const double& r) {
    return exp_times(vector_math::exp(x), x, r);
}

}  // namespace quorel::detail
