"""The matrices of the collisional _XZKK results: large ones share one
mapping of huge pages per call, yet each is an array of its own that gives
its memory back when it is dropped (the mapping when the last one goes, or
when the call is interrupted)."""
import json
import subprocess
import sys
import textwrap

import numpy as np

import quorel
from quorel.transition import collisional_deexcitation as cd
from quorel.transition import collisional_excitation as ce

c_i = quorel.element.c_i


def test_each_matrix_is_an_array_of_its_own():
    g, E, f = c_i.g_K(), c_i.E_K(), c_i.f_vs_T_KK()
    T = np.geomspace(3e3, 3e4, 20)  # 20 matrices of 200 KB: one mapping
    up = ce.R_XZKK(T, np.full(20, 1e10), [g], [E], [f])
    down = cd.R_XZKK(T, up, [g], [E])
    for R in (up, down):
        arrays = [x[0] for x in R]
        assert all(a.shape == (158, 158) and a.flags.f_contiguous and a.flags.writeable for a in arrays)
        assert not any(np.shares_memory(a, b) for a, b in zip(arrays, arrays[1:]))
        before = arrays[4].copy()
        arrays[3][:] = -1.0
        arrays[5][0, 0] = np.nan
        assert np.array_equal(arrays[4], before)
    assert np.array_equal(up[7][0], ce.R_KK(T[7], 1e10, g, E, f))


SCRIPT = textwrap.dedent("""
    import gc, json, signal
    import numpy as np
    import quorel
    from quorel.transition import collisional_deexcitation as cd
    from quorel.transition import collisional_excitation as ce

    def rss():
        with open("/proc/self/status") as f:
            return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:")) / 1024.0  # MB

    c_i = quorel.element.c_i
    g, E, f = c_i.g_K(), c_i.E_K(), c_i.f_vs_T_KK()
    def points(X):
        return np.geomspace(3e3, 3e4, X), np.full(X, 1e10)
    ce.R_XZKK(*points(2), [g], [E], [f])
    gc.collect()
    base = rss()
    out = {}
    T, N_e = points(400)
    up = ce.R_XZKK(T, N_e, [g], [E], [f])
    down = cd.R_XZKK(T, up, [g], [E])
    out["held"] = rss() - base
    kept = up[123][0]
    copy = kept.copy()
    del up, down
    gc.collect()
    out["one kept"] = rss() - base
    junk = ce.R_XZKK(T, N_e, [g], [E], [f])
    del junk
    out["kept intact"] = bool(np.array_equal(kept, copy))
    del kept
    gc.collect()
    out["all dropped"] = rss() - base

    def interrupt(*args):
        raise KeyboardInterrupt
    signal.signal(signal.SIGALRM, interrupt)
    signal.setitimer(signal.ITIMER_REAL, 0.02)
    try:
        ce.R_XZKK(*points(3000), [g], [E], [f])
        out["interrupted"] = False
    except KeyboardInterrupt:
        out["interrupted"] = True
    signal.setitimer(signal.ITIMER_REAL, 0)
    gc.collect()
    out["after the interruption"] = rss() - base
    print(json.dumps(out))
""")


def test_dropped_matrices_give_their_memory_back():
    done = subprocess.run([sys.executable, "-c", SCRIPT], capture_output=True, text=True, check=True)
    out = json.loads(done.stdout)
    assert out["held"] > 150  # 800 matrices of 200 KB
    # a matrix kept alone holds at most the two huge pages it lies on
    assert out["one kept"] < 8 and out["kept intact"]
    assert out["all dropped"] < 8
    assert out["interrupted"] and out["after the interruption"] < 8
