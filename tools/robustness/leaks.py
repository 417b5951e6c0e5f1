"""Leak check: many calls of every physics function with small valid-looking
inputs (drawn by the odd-argument generator with a fixed seed), then the
resident memory is compared before and after a second round of the same
calls. A steady state shows as a growth of a few hundred kB at most.

    PYTHONPATH=tools python3 -m robustness.leaks [ROUNDS]
"""
from __future__ import annotations

import sys

from robustness.oddargs import ACCEPTED, Gen, functions, signature


def rss_kb() -> int:
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_round(calls):
    for fn, args in calls:
        try:
            fn(**args)
        except ACCEPTED:
            pass


def main(argv):
    rounds = int(argv[1]) if len(argv) > 1 else 200
    g = Gen(7)
    calls = [(fn, g.args(signature(fn))) for _, fn in functions() for _ in range(5)]
    for _ in range(rounds):  # reach the steady state
        one_round(calls)
    before = rss_kb()
    for _ in range(rounds):
        one_round(calls)
    after = rss_kb()
    print(f"{len(calls) * rounds} calls per round set; RSS before {before} kB, after {after} kB, "
          f"growth {after - before} kB")
    return 0 if after - before < 2048 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
