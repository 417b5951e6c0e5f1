"""Seeded generator of bad and odd arguments for the physics functions.

Every function's parameters are read from the call header that pybind11
puts in its __doc__ ("name(a: float-like, b: array [m, 1], ...) -> ..."),
so new functions are covered without listing them. For each parameter the
generator draws a value of the declared kind, often malformed: wrong and
mismatched lengths, empty arrays and lists, single elements, NaN, infinities,
zeros, negative values, descending and repeated grids, 2-D arrays of the
wrong shape, arrays whose data are not aligned, wrong Python types, huge
counts.

A call must return or raise TypeError, ValueError or MemoryError; anything
else (another exception type, a crash) is a fault. `run()` makes the calls in
this process; `python3 -m robustness.oddargs SEED CALLS` runs them in a child
process with an address-space limit, so a huge allocation becomes
MemoryError, and prints the call in progress if the child dies.
"""
from __future__ import annotations

import random
import re
import sys

AREAS = ("math", "optics", "population", "transition", "thermodynamics")
ACCEPTED = (TypeError, ValueError, MemoryError)


def functions():
    import quorel
    out = []
    for area in AREAS:
        a = getattr(quorel, area)
        for tname, topic in vars(a).items():
            if type(topic) is not type(quorel):
                continue
            for fname, fn in vars(topic).items():
                if callable(fn) and not fname.startswith("_"):
                    out.append((f"{area}.{tname}.{fname}", fn))
    return out


def _split_top(s: str) -> list[str]:
    parts, depth, cur = [], 0, []
    for ch in s:
        if ch in "[(":
            depth += 1
        elif ch in "])":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append("".join(cur).strip())
            cur = []
        else:
            cur.append(ch)
    if "".join(cur).strip():
        parts.append("".join(cur).strip())
    return parts


def kind_of(annotation: str):
    """Reduce an annotation to a kind: 'float', 'int', ('array', shape) or
    ('list', kind)."""
    a = annotation.strip()
    m = re.match(r"collections\.abc\.Sequence\[(.*)\]$", a) or re.match(r"list\[(.*)\]$", a)
    if m:
        return ("list", kind_of(m.group(1)))
    if "SupportsFloat" in a:
        return "float"
    if "SupportsInt" in a:
        return "int"
    m = re.search(r'"\[(\w+), (\w+)\]"', a)
    if m:
        return ("array", (m.group(1), m.group(2)))
    return "unknown"


def signature(fn):
    head = fn.__doc__.split("\n", 1)[0]
    inner = head[head.index("(") + 1:head.rindex(") ->")]
    params = []
    for p in _split_top(inner):
        if not p:
            continue
        name, _, ann = p.partition(":")
        ann = ann.split("=")[0]
        params.append((name.strip(), kind_of(ann)))
    return params


ODD_SCALARS = [0.0, -0.0, 1.0, -1.0, 0.5, 1e4, 1e-300, 1e300, -1e300,
               float("nan"), float("inf"), float("-inf"), 5e-324]


def misaligned(a):
    """The same values in a view NumPy does not flag aligned (one byte past an
    8-byte boundary of a byte buffer); anything but a float64 array as is."""
    import numpy as np
    if not isinstance(a, np.ndarray) or a.dtype != np.float64:
        return a
    v = np.frombuffer(bytearray(a.nbytes + 1), dtype=float, count=a.size, offset=1).reshape(a.shape)
    v[...] = a
    return v


class Gen:
    def __init__(self, seed: int):
        self.r = random.Random(seed)

    def scalar(self):
        r = self.r
        if r.random() < 0.4:
            return r.choice(ODD_SCALARS)
        return r.choice([1, -1]) * 10 ** r.uniform(-5, 6) if r.random() < 0.3 else r.uniform(1, 1e4)

    def length(self):
        return self.r.choice([0, 1, 1, 2, 3, 4, 5, 8])

    def vector(self, n=None):
        r = self.r
        n = self.length() if n is None else n
        style = r.choice(["plain", "plain", "odd", "ascending", "descending", "repeated", "constant"])
        if style == "plain":
            v = [r.uniform(0.1, 1e4) for _ in range(n)]
        elif style == "odd":
            v = [self.scalar() for _ in range(n)]
        elif style == "ascending":
            v = sorted(r.uniform(1, 1e4) for _ in range(n))
        elif style == "descending":
            v = sorted((r.uniform(1, 1e4) for _ in range(n)), reverse=True)
        elif style == "repeated":
            base = sorted(r.uniform(1, 1e4) for _ in range((n + 1) // 2))
            v = sorted((base * 2)[:n])
        else:
            c = self.scalar()
            v = [c] * n
        return v

    def array(self, shape, n_hint=None):
        a = self._array(shape, n_hint)
        if self.r.random() < 0.15:
            return misaligned(a)
        return a

    def _array(self, shape, n_hint=None):
        import numpy as np
        r = self.r
        rows, cols = shape
        if r.random() < 0.08:  # wrong shape or type outright
            return r.choice([np.zeros((2, 3, 1)), np.zeros((3, 2)), "text", None,
                             np.zeros((0, 0)), np.ones((1, 4)), [[1.0], [2.0, 3.0]]])
        if rows == "m" and cols == "1":
            n = n_hint if (n_hint is not None and r.random() < 0.6) else None
            return np.array(self.vector(n), dtype=float)
        if rows == "m" and cols == "n":
            m = n_hint if (n_hint is not None and r.random() < 0.6) else self.length()
            k = m if r.random() < 0.7 else self.length()
            return np.array([self.vector(k) for _ in range(m)], dtype=float).reshape(m, k)
        if rows == "2":
            n = 0 if cols == "0" else (int(cols) if cols.isdigit() else self.length())
            x = self.vector(n)
            y = self.vector(n)
            return np.array([x, y], dtype=float).reshape(2, n)
        return np.zeros((1, 1))

    def value(self, kind, n_hint=None, depth=0):
        r = self.r
        if kind == "float":
            if r.random() < 0.03:
                return r.choice(["x", None, [1.0]])
            return self.scalar()
        if kind == "int":
            return r.choice([0, 1, 2, 3, 10, 1000, -1, -1000, 2**31 - 1, 2**31, 10**12, 2**62, 2.5])
        if isinstance(kind, tuple) and kind[0] == "array":
            return self.array(kind[1], n_hint)
        if isinstance(kind, tuple) and kind[0] == "list":
            if r.random() < 0.03:
                return r.choice([None, 1.0, "ab"])
            n = n_hint if (n_hint is not None and r.random() < 0.6) else self.length()
            return [self.value(kind[1], n_hint, depth + 1) for _ in range(n)]
        return None

    def args(self, params):
        n_hint = self.r.choice([0, 1, 2, 3, 4])
        return {name: self.value(kind, n_hint) for name, kind in params}


def describe(args):
    import numpy as np

    def d(v):
        if isinstance(v, np.ndarray):
            return f"array{v.shape}{v.ravel()[:6].tolist()}"
        if isinstance(v, list):
            return "[" + ", ".join(d(x) for x in v[:4]) + (", ..." if len(v) > 4 else "") + "]"
        return repr(v)
    return ", ".join(f"{k}={d(v)}" for k, v in args.items())


def run(seed: int, calls: int, progress=None):
    """Make `calls` calls; returns the list of faults (text)."""
    funcs = functions()
    sigs = {name: signature(fn) for name, fn in funcs}
    g = Gen(seed)
    faults = []
    if not funcs:
        return faults
    for k in range(calls):
        name, fn = funcs[k % len(funcs)]
        args = g.args(sigs[name])
        if progress is not None:
            progress.write(f"{name}({describe(args)})\n")
            progress.flush()
        try:
            fn(**args)
        except ACCEPTED:
            pass
        except Exception as e:  # noqa: BLE001 - the fault we look for
            faults.append(f"{name}({describe(args)}) raised {type(e).__name__}: {e}")
    return faults


def main(argv):
    import os
    import resource
    seed, calls = int(argv[1]), int(argv[2])
    # AddressSanitizer reserves terabytes of shadow address space, so under
    # it the allocator's own cap (max_allocation_size_mb) stands in for the
    # address-space limit.
    if "libasan" not in os.environ.get("LD_PRELOAD", ""):
        limit = 4 << 30
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    log = argv[3] if len(argv) > 3 else os.devnull
    with open(log, "w") as f:
        faults = run(seed, calls, f)
    for line in faults:
        print(line)
    print(f"{calls} calls, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
