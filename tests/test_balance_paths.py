"""The balance step's two paths for its LU and inverse, and how the step
reads its rate matrices.

The module takes the AVX2 path where the CPU has AVX2 and FMA, unless
QUOREL_BALANCE_PATH=baseline was set when it was loaded; this session runs
the path a user gets. Each path runs here in interpreters of its own. A
path's bits depend on the arguments alone: not on where the step's work
matrices lie (which changes with every allocation before), on the thread, on
a call nested in another, or on the interpreter."""
import json
import os
import subprocess
import sys
import textwrap
from pathlib import Path

import numpy as np
import pytest

from quorel.population import balance_equation as be
from test_population import random_element


# Steps run in a fresh interpreter: the largest ion's size (Fe I with the
# Fe II ground term), a three-stage element, and a point loop; each step
# twice and in four threads, to show that a path gives the same bits at
# every call and on every thread.
SCRIPT = textwrap.dedent("""
    import json, sys, threading
    import numpy as np
    sys.path.insert(0, {here!r})
    from test_population import random_element
    from quorel.population import balance_equation as be
    rng = np.random.default_rng(5)
    out = {{}}
    for sizes in ([239, 1], [60, 30, 1]):
        args = random_element(rng, sizes)
        first = np.concatenate(be.n_t_plus_Delta_t_ZK(*args, 1e-3))
        again = np.concatenate(be.n_t_plus_Delta_t_ZK(*args, 1e-3))
        threads = [None] * 4
        def run(k):
            threads[k] = np.concatenate(be.n_t_plus_Delta_t_ZK(*args, 1e-3))
        ts = [threading.Thread(target=run, args=(k,)) for k in range(4)]
        [t.start() for t in ts]
        [t.join() for t in ts]
        out[str(sizes)] = dict(p=first.tolist(), total=float(np.concatenate(args[0]).sum()),
                               same=bool(np.array_equal(first, again)
                                         and all(np.array_equal(first, t) for t in threads)))
    points = [random_element(rng, [8, 4, 1]) for _ in range(5)]
    cols = [list(c) for c in zip(*points)]
    per_point = be.n_t_plus_Delta_t_XZK(np.zeros(5), *cols, 0.1)
    out["points"] = all(np.array_equal(np.concatenate(per_point[x]), np.concatenate(be.n_t_plus_Delta_t_ZK(*points[x], 0.1)))
                        for x in range(5))
    print(json.dumps(out))
""")


def path_env(path, **extra):
    """This environment with the step's path set: "baseline", or None for
    the one the module chooses (neither QUOREL_BALANCE_PATH nor
    QUOREL_KERNEL_PATH, which forces the baseline for every kernel)."""
    env = {k: v for k, v in os.environ.items() if k not in ("QUOREL_BALANCE_PATH", "QUOREL_KERNEL_PATH")}
    if path is not None:
        env["QUOREL_BALANCE_PATH"] = path
    env.update(extra)
    return env


def run_path(path):
    script = SCRIPT.format(here=str(Path(__file__).resolve().parent))
    done = subprocess.run([sys.executable, "-c", script], env=path_env(path), capture_output=True, text=True, check=True)
    return json.loads(done.stdout)


def cpu_has_avx2_and_fma():
    try:
        flags = Path("/proc/cpuinfo").read_text()
    except OSError:
        return False
    for line in flags.splitlines():
        if line.startswith("flags"):
            words = set(line.split())
            return "avx2" in words and "fma" in words
    return False


@pytest.fixture(scope="module")
def paths():
    return {"baseline": run_path("baseline"), "chosen": run_path(None)}


def test_both_paths_agree_and_keep_the_population(paths):
    base, chosen = paths["baseline"], paths["chosen"]
    for key in ("[239, 1]", "[60, 30, 1]"):
        b, c = np.array(base[key]["p"]), np.array(chosen[key]["p"])
        assert np.abs(c - b).max() <= 1e-13 * np.abs(b).max()
        total = base[key]["total"]
        # Each path keeps the sum of the populations as an exact inverse
        # would, up to rounding.
        assert abs(b.sum() - total) <= 1e-13 * total
        assert abs(c.sum() - total) <= 1e-13 * total
        assert base[key]["same"] and chosen[key]["same"]
    assert base["points"] and chosen["points"]


def test_this_session_runs_the_path_a_user_gets(paths):
    rng = np.random.default_rng(5)
    args = random_element(rng, [239, 1])
    here = np.concatenate(be.n_t_plus_Delta_t_ZK(*args, 1e-3))
    forced = "baseline" in (os.environ.get("QUOREL_BALANCE_PATH"), os.environ.get("QUOREL_KERNEL_PATH"))
    ours = "baseline" if forced else "chosen"
    assert np.array_equal(here, np.array(paths[ours]["[239, 1]"]["p"]))


def test_the_variable_for_every_kernel_forces_the_steps_baseline_too(paths):
    script = SCRIPT.format(here=str(Path(__file__).resolve().parent))
    env = path_env(None, QUOREL_KERNEL_PATH="baseline")
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, check=True)
    assert json.loads(done.stdout)["[239, 1]"]["p"] == paths["baseline"]["[239, 1]"]["p"]


@pytest.mark.skipif(not cpu_has_avx2_and_fma(), reason="the CPU has no AVX2 and FMA: both runs take the baseline")
def test_a_cpu_with_avx2_takes_the_other_path(paths):
    # Four doubles per instruction and fused multiply-adds round differently
    # somewhere in a 240 x 240 inverse: equal bits would mean the dispatch
    # never left the baseline.
    assert paths["chosen"]["[239, 1]"]["p"] != paths["baseline"]["[239, 1]"]["p"]


# Each path's bits under a moving heap, on eight threads and in a nested call,
# in a fresh interpreter per path. The steps run towards the steady state
# (Delta_t times the rates about 1e3), where the rounding of the LU shows most.
REPEATS = textwrap.dedent("""
    import json, sys, threading
    import numpy as np
    sys.path.insert(0, {here!r})
    from test_population import random_element
    from quorel.population import balance_equation as be

    def step(args, Delta_t=1e3):
        return np.concatenate(be.n_t_plus_Delta_t_ZK(*args, Delta_t))

    # Every size from 1 to 400, each step repeated with the heap stirred
    # between calls: a step of another size, which moves the thread's work
    # matrices, and NumPy buffers of random sizes, some kept, some dropped.
    rng = np.random.default_rng(0)
    others = [random_element(np.random.default_rng(k), [k]) for k in (3, 17, 58, 131)]
    kept = []
    def stir():
        step(others[rng.integers(len(others))])
        for _ in range(3):
            kept.append(np.empty(int(rng.integers(1, 1 << 17))))
            if len(kept) > 8:
                kept.pop(int(rng.integers(len(kept))))
    stirred = []
    for K in range(1, 401):
        args = random_element(np.random.default_rng(K), [K])
        first = step(args)
        for _ in range(5):
            stir()
            if not np.array_equal(step(args), first):
                stirred.append(K)
                break

    # Eight threads, each running every case twice in an order of its own.
    sizes = ([91, 1, 1], [275, 1, 1], [20], [28, 1], [52], [84, 1], [124, 1], [349])
    cases = [random_element(np.random.default_rng(s), z) for s, z in enumerate(sizes)]
    serial = [step(c) for c in cases]
    differ = set()
    def run(t):
        for c in np.random.default_rng(t).permutation(np.tile(np.arange(len(cases)), 2)):
            if not np.array_equal(step(cases[c]), serial[c]):
                differ.add(int(c))
    threads = [threading.Thread(target=run, args=(t,)) for t in range(8)]
    [t.start() for t in threads]
    [t.join() for t in threads]

    # A step whose Delta_t runs a step of another size while it is read,
    # moving the work matrices under the outer call.
    class Nested:
        def __float__(self):
            step(others[3])
            return 1e3
    nested = [c for c in range(len(cases))
              if not np.array_equal(np.concatenate(be.n_t_plus_Delta_t_ZK(*cases[c], Nested())), serial[c])]
    print(json.dumps(dict(stirred=stirred, threads=[str(list(sizes[c])) for c in sorted(differ)],
                          nested=[str(list(sizes[c])) for c in nested])))
""")

# The steady state of O I and O II at 8000 K and N_e = 1e8 cm-3 under
# HD 189733 at 0.031 au (the examples' rates and steady_state), and steps of
# a few sizes, hashed; the interpreter's heap is shaped first by its
# argument (blocks of a seeded number and size) and by its environment.
HASH = textwrap.dedent("""
    import hashlib, sys
    import numpy as np
    sys.path[:0] = [{here!r}, {examples!r}]
    seed = int(sys.argv[1])
    junk = [bytearray(int(n)) for n in np.random.default_rng(seed).integers(1, 1 << 18, 20 * seed + 3)]
    del junk[::2]
    from test_population import random_element
    from quorel.population import balance_equation as be
    import dask_grid
    rows, _, _ = dask_grid.solve_chunk("O", np.array([8000.0]), np.array([1e8]))
    h = hashlib.sha256(rows.tobytes())
    for K in (20, 29, 77, 277):
        h.update(np.concatenate(be.n_t_plus_Delta_t_ZK(*random_element(np.random.default_rng(K), [K - 1, 1]), 1e3)).tobytes())
    print(h.hexdigest())
""")

# Three heaps: large blocks from mmap (each at the same offset in its page),
# the default, and every block from the main heap; hash seeds differ too.
HEAPS = [(0, "glibc.malloc.mmap_threshold=4096"), (1, ""), (2, "glibc.malloc.mmap_threshold=33554432")]
PATHS = ["baseline", None]


@pytest.fixture(scope="module")
def repeat_runs():
    """The interpreters of REPEATS and HASH, for both paths, all started at
    once; each entry is read when a test first asks for it."""
    here = str(Path(__file__).resolve().parent)
    examples = str(Path(__file__).resolve().parents[1] / "examples")
    started = {}
    for path in PATHS:
        started[path, "repeats"] = subprocess.Popen(
            [sys.executable, "-c", REPEATS.format(here=here)], env=path_env(path),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        for seed, tunables in HEAPS:
            started[path, seed] = subprocess.Popen(
                [sys.executable, "-c", HASH.format(here=here, examples=examples), str(seed)],
                env=path_env(path, PYTHONHASHSEED=str(seed), GLIBC_TUNABLES=tunables),
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    done = {}

    def result(key):
        if key not in done:
            out, err = started[key].communicate()
            assert started[key].returncode == 0, err
            done[key] = out
        return done[key]

    yield result
    for proc in started.values():
        if proc.poll() is None:
            proc.kill()
            proc.wait()


@pytest.mark.parametrize("path", PATHS, ids=["baseline", "default"])
def test_a_path_repeats_its_bits_under_a_moving_heap_on_threads_and_nested(repeat_runs, path):
    out = json.loads(repeat_runs((path, "repeats")))
    assert out == {"stirred": [], "threads": [], "nested": []}


@pytest.mark.parametrize("path", PATHS, ids=["baseline", "default"])
def test_fresh_interpreters_with_other_heaps_give_one_hash(repeat_runs, path):
    hashes = {repeat_runs((path, seed)).strip() for seed, _ in HEAPS}
    assert len(hashes) == 1


def layouts(m):
    """The same matrix as arrays NumPy lays out in different ways, and as
    objects that are converted (lists, another dtype)."""
    wide = np.zeros((m.shape[0], 2 * m.shape[1]))
    wide[:, ::2] = m
    big = np.zeros((m.shape[0] + 3, m.shape[1] + 1))
    big[3:, 1:] = m
    return {
        "C order": np.ascontiguousarray(m),
        "Fortran order": np.asfortranarray(m),
        "strided view": wide[:, ::2],
        "offset view": big[3:, 1:],
        "reversed view": np.ascontiguousarray(m[::-1])[::-1],
        "transposed view": np.ascontiguousarray(m.T).T,
        "read-only": np.frombuffer(np.ascontiguousarray(m).tobytes()).reshape(m.shape),
        "nested lists": m.tolist(),
        "float32 held exactly": m.astype(np.float32).astype(np.float64).astype(np.float32),
    }


@pytest.mark.parametrize("layout", list(layouts(np.eye(2))))
def test_step_reads_every_layout_of_its_rate_matrices_alike(layout):
    rng = np.random.default_rng(11)
    n, R_ij, R_ji, R_ik, R_ki = random_element(rng, [5, 3, 1])
    if layout == "float32 held exactly":
        R_ij = [a.astype(np.float32).astype(np.float64) for a in R_ij]
        R_ji = [a.astype(np.float32).astype(np.float64) for a in R_ji]
    ref = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 0.4)
    ij = [layouts(a)[layout] for a in R_ij]
    ji = tuple(layouts(a)[layout] for a in R_ji)
    out = be.n_t_plus_Delta_t_ZK(n, ij, ji, R_ik, R_ki, 0.4)
    assert all(np.array_equal(a, b) for a, b in zip(out, ref))
    per_point = be.n_t_plus_Delta_t_XZK(np.zeros(2), [n, n], [ij, R_ij], [ji, R_ji], [R_ik, R_ik], [R_ki, R_ki], 0.4)
    assert all(np.array_equal(a, b) for p in per_point for a, b in zip(p, ref))


def test_step_reads_columns_and_one_term_stages():
    # a one-term stage may come as a vector of one entry or a 1 x 1 array
    # with any strides (NumPy gives an axis of length one any stride)
    n = [np.array([0.3, 0.7]), np.array([0.1])]
    R_ij = [np.array([[0.0, 1.0], [0.0, 0.0]]), np.zeros((1, 1))]
    R_ji = [np.array([[0.0, 0.0], [2.0, 0.0]]), np.zeros((1, 1))]
    R_ik, R_ki = [np.array([0.5, 0.25]), np.array([])], [np.array([0.125, 0.75]), np.array([])]
    ref = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 0.9)
    odd = np.lib.stride_tricks.as_strided(np.zeros(1), shape=(1, 1), strides=(0, 0))
    for one in (np.zeros(1), odd, np.zeros((4, 4))[1::5, 2::5]):
        out = be.n_t_plus_Delta_t_ZK(n, R_ij, [R_ji[0], one], R_ik, R_ki, 0.9)
        assert all(np.array_equal(a, b) for a, b in zip(out, ref))
    with pytest.raises(ValueError):
        be.n_t_plus_Delta_t_ZK(n, R_ij, [R_ji[0], np.zeros(3)], R_ik, R_ki, 0.9)
    with pytest.raises(TypeError):
        be.n_t_plus_Delta_t_ZK(n, R_ij, [R_ji[0], "a"], R_ik, R_ki, 0.9)
