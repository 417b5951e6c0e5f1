"""Cost of the largest table getters per call, against building the same
nested lists of NumPy arrays in plain Python from one flat array (what a
caller would do with the values held in a single .npy file), or, for a
single matrix, against NumPy copying it.

The notes give the peak memory of one call against the reference's (each
measured in a fresh interpreter: the growth of its resident set during the
call, so that the result and anything built and released on the way count)
and the minor page faults per call after a warm-up. The module's own pages,
which hold the compiled-in tables a getter reads, are made resident before
the call."""
import os
import pickle
import subprocess
import sys
import tempfile
import textwrap

import numpy as np

import quorel


def _nested_builder(flat, shapes):
    def build():
        out, k = [], 0
        for row_shapes in shapes:
            row = []
            for n in row_shapes:
                row.append(flat[k:k + 2 * n].reshape(2, n).copy())
                k += 2 * n
            out.append(row)
        return out
    return build


def _list_builder(flat, shapes):
    def build():
        out, k = [], 0
        for n in shapes:
            out.append(flat[k:k + 2 * n].reshape(2, n).copy())
            k += 2 * n
        return out
    return build


def _array_builder(a, shape):
    return lambda: np.array(a, copy=True)


BUILDERS = {"nested": _nested_builder, "list": _list_builder, "array": _array_builder}


def _reference_data(kind, value):
    if kind == "nested":
        return (np.concatenate([t.ravel() for row in value for t in row]),
                [[t.shape[1] for t in row] for row in value])
    if kind == "list":
        return np.concatenate([t.ravel() for t in value]), [t.shape[1] for t in value]
    return np.array(value), value.shape


# One call in a fresh interpreter: the resident set's growth during it
# (VmHWM after clearing it, less VmRSS before), then minor faults per call.
_PROBE = textwrap.dedent("""
    import pickle, resource, sys
    import numpy as np
    sys.path.insert(0, {here!r})
    import bench_getters as b
    import quorel
    if {mode!r} == "quorel":
        fn = getattr(getattr(quorel.element, {ion!r}), {name!r})
    else:
        with open({data!r}, "rb") as f:
            kind, flat, shapes = pickle.load(f)
        fn = b.BUILDERS[kind](flat, shapes)
    # The module's own pages (its compiled-in tables among them) are made
    # resident first: they are read, not built, by a call.
    import ctypes
    with open("/proc/self/maps") as f:
        for line in f:
            if "quorel" in line and line.split()[1].startswith("r"):
                lo, hi = (int(x, 16) for x in line.split()[0].split("-"))
                for a in range(lo, hi, 4096):
                    ctypes.c_char.from_address(a).value
    def status(key):
        with open("/proc/self/status") as f:
            return next(int(l.split()[1]) for l in f if l.startswith(key))
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")
    before = status("VmRSS:")
    held = fn()
    peak = status("VmHWM:") - before
    del held
    for _ in range(3):
        fn()
    f0 = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
    for _ in range(20):
        fn()
    faults = (resource.getrusage(resource.RUSAGE_SELF).ru_minflt - f0) / 20
    print(peak, faults)
""")


def probe(mode, ion, name, data=None):
    script = _PROBE.format(here=os.path.dirname(os.path.abspath(__file__)), mode=mode, ion=ion, name=name, data=data)
    out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, check=True)
    peak, faults = out.stdout.split()
    return int(peak), float(faults)


def _case(ion, name, kind, size):
    fn = getattr(getattr(quorel.element, ion), name)
    value = fn()
    flat, shapes = _reference_data(kind, value)
    with tempfile.NamedTemporaryFile(suffix=".pickle", delete=False) as f:
        pickle.dump((kind, flat, shapes), f)
    try:
        pq, fq = probe("quorel", ion, name)
        pr, fr = probe("reference", ion, name, f.name)
    finally:
        os.unlink(f.name)
    return dict(function=f"element.{ion}.{name}", size=size(value), quorel=fn,
                reference=BUILDERS[kind](flat, shapes),
                note=f"peak memory {pq / max(pr, 1):.2f}x ({pq} kB vs {pr} kB); "
                     f"faults a call {fq:.0f} vs {fr:.0f}")


def cases():
    tables = lambda t: f"{len(t)} x {len(t[0])} tables"
    listed = lambda t: f"{len(t)} tables"
    matrix = lambda a: f"{a.shape[0]} x {a.shape[1]}"
    out = []
    for ion in ("fe_i", "c_i"):
        out.append(_case(ion, "f_vs_T_KK", "nested", tables))
        out.append(_case(ion, "sigma_vs_nu_K", "list", listed))
        out.append(_case(ion, "f_KK", "array", matrix))
    # The same getter while another large result is held (the heap is then
    # fragmented, and memory released by a call is not at its top).
    held = quorel.element.fe_i.f_vs_T_KK()
    c = dict(next(x for x in out if x["function"] == "element.c_i.sigma_vs_nu_K"))
    c.update(function="element.c_i.sigma_vs_nu_K", size=c["size"] + ", Fe I f_vs_T_KK held",
             quorel=lambda held=held: quorel.element.c_i.sigma_vs_nu_K(), note="")
    out.append(c)
    sv = quorel.spectrum.sun_vornay
    a = sv.F_lambda_vs_lambda()
    out.append(dict(function="spectrum.sun_vornay.F_lambda_vs_lambda", size=f"2 x {a.shape[1]}",
                    quorel=sv.F_lambda_vs_lambda, reference=lambda: np.array(a, copy=True)))
    return out
