// Interruption of long loops.
//
// A function whose loops may run long takes a policy type Interrupt: the
// loops call Interrupt::poll() between blocks of bounded work (well below a
// tenth of a second each), and poll() may throw to abandon the call. The
// library itself polls nothing (NoInterrupt, the default); a caller that can
// be interrupted, such as an interpreter on Ctrl-C, supplies a policy whose
// poll() throws. The policy changes no result: it only decides whether the
// call ends early.
#pragma once

#include <cstdint>

namespace quorel {

struct NoInterrupt {
    static void poll() {}
};

namespace detail {

// Work between two polls, in evaluations of a simple expression.
inline constexpr std::int64_t poll_every = std::int64_t{1} << 16;

// Counts work done since the last poll and polls once poll_every is reached.
template <class Interrupt>
inline void count_work(std::int64_t& done, const std::int64_t work) {
    done += work;
    if (done >= poll_every) {
        done = 0;
        Interrupt::poll();
    }
}

}  // namespace detail

}  // namespace quorel
