"""Failures that used to take the interpreter down (an abort, a kill, a hang)
end cleanly. Each case runs in a child process, where such a failure shows as
a signal or a timeout instead of ending the test run."""
import os
import signal
import subprocess
import sys
import textwrap

import pytest

import quorel

# Generous: only a hang runs into it.
TIMEOUT = 120


def run_child(code, timeout=TIMEOUT):
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                          timeout=timeout, env=dict(os.environ))


def ions_with_structure():
    return sorted(name for name, ion in vars(quorel.element).items()
                  if type(ion) is type(quorel) and hasattr(ion, "STRUCTURE"))


def test_structure_members_pickle_with_every_protocol():
    r = run_child(f"""
        import copy, pickle
        import quorel
        for name in {ions_with_structure()!r}:
            S = getattr(quorel.element, name).STRUCTURE
            for member in S.__members__.values():
                for protocol in range(pickle.HIGHEST_PROTOCOL + 1):
                    back = pickle.loads(pickle.dumps(member, protocol=protocol))
                    assert type(back) is S and back == member and back.name == member.name, (name, protocol)
                assert copy.copy(member) == member and copy.deepcopy(member) == member
        print("ok")
    """)
    assert r.returncode == 0 and r.stdout.strip() == "ok", r.stderr[-2000:]


def test_import_in_a_sub_interpreter_is_refused():
    r = run_child("""
        import _xxsubinterpreters as interpreters
        code = '''
        try:
            import quorel
        except ImportError as e:
            print('refused:', e)
        '''
        import textwrap
        def refused_in_a_sub_interpreter():
            # Each sub-interpreter is destroyed before the next step: one left
            # alive until exit makes the finalisation hang once NumPy's BLAS
            # threads run (NumPy's, whatever else is imported), which would
            # hide a hang of quorel's own behind it.
            sub = interpreters.create()
            try:
                interpreters.run_string(sub, textwrap.dedent(code))
            finally:
                interpreters.destroy(sub)
        refused_in_a_sub_interpreter()  # before the main interpreter imported it
        import quorel
        assert quorel.math.trapezoid.F([1.0, 1.0], [0.0, 2.0]) == 2.0
        refused_in_a_sub_interpreter()  # and after
        import importlib, sys
        del sys.modules["quorel"]
        assert importlib.import_module("quorel") is quorel
        print("main ok")
    """)
    assert r.returncode == 0, r.stderr[-2000:]
    lines = r.stdout.splitlines()
    assert lines == ["refused: quorel cannot be imported in a sub-interpreter"] * 2 + ["main ok"]


def memory_beyond_the_machine():
    """Whether the kernel refuses a request larger than memory and swap
    together (it then raises no MemoryError only when told to overcommit)."""
    try:
        with open("/proc/sys/vm/overcommit_memory") as f:
            overcommit = int(f.read())
        with open("/proc/meminfo") as f:
            info = {line.split(":")[0]: int(line.split()[1]) * 1024 for line in f}
    except OSError:
        return None
    return None if overcommit == 1 else info["MemTotal"] + info["SwapTotal"]


def test_a_grid_beyond_memory_raises_memory_error():
    Y = 2**31 - 1
    total = memory_beyond_the_machine()
    if total is None or 16 * Y < 1.2 * total:
        pytest.skip("the machine might hold the grid")
    r = run_child(f"""
        import quorel
        try:
            quorel.math.voigt_function.H_X([0.0, 1.0], 1.0, {Y})
            print("computed")
        except MemoryError:
            print("MemoryError")
    """)
    assert r.returncode == 0 and r.stdout.strip() == "MemoryError", (r.returncode, r.stderr[-2000:])


@pytest.mark.skipif(not os.path.exists("/proc/self/status"), reason="needs /proc")
def test_exhausted_memory_is_memory_error_also_for_list_results():
    # Under address-space caps of several sizes, getters of nested lists fail
    # at different places: in the library (bad_alloc) or while CPython builds
    # the lists. Every failure is MemoryError, none RuntimeError.
    r = run_child("""
        import gc, resource
        from quorel.element import c_i, fe_i, o_i
        getters = [o_i.f_vs_T_KK, c_i.f_vs_T_KK, fe_i.f_vs_T_KK, o_i.f_KK]
        for g in getters:
            g()
        hard = resource.getrlimit(resource.RLIMIT_AS)[1]
        wrong = []
        for extra in range(1 << 20, 17 << 20, 3 << 18):
            with open("/proc/self/status") as f:
                size = [int(l.split()[1]) * 1024 for l in f if l.startswith("VmSize")][0]
            for g in getters:
                keep = []
                resource.setrlimit(resource.RLIMIT_AS, (size + extra, hard))
                try:
                    while True:
                        keep.append(g())
                except MemoryError:
                    pass
                except Exception as e:
                    wrong.append(repr(e))
                finally:
                    del keep
                    resource.setrlimit(resource.RLIMIT_AS, (hard, hard))
                    gc.collect()
        print(wrong)
    """)
    assert r.returncode == 0 and r.stdout.strip() == "[]", (r.stdout[-2000:], r.stderr[-2000:])


# Calls that would run for many seconds: Ctrl-C ends them with
# KeyboardInterrupt. A table that does not ascend is scanned whole for every
# point.
UNSORTED = "x = np.arange(1.0, 200001.0); x[[1, 2]] = x[[2, 1]]; y = np.ones(200000); u = np.linspace(1.0, 2e5, 10**6)"
# Two stages of a million terms each: every point sums them all, while its
# own input and output stay small.
MANY_TERMS = ("g = [np.ones(10**6)] * 2; E = [np.zeros(10**6)] * 2; I = np.array([1e-11, 2e-11]); X = 10**5; "
              "T = np.full(X, 1e4)")


@pytest.mark.parametrize("setup, call", [
    ("u = np.linspace(-10.0, 10.0, 2000)", "quorel.math.voigt_function.H_X(u, 0.5, 20000000)"),
    ("u = np.linspace(-10.0, 10.0, 200000)", "quorel.math.voigt_function.H_X(u, 0.5, 100000)"),
    (UNSORTED, "quorel.math.interp1d_nearest.f_X(x, y, u)"),
    (UNSORTED, "quorel.math.interp1d_log10xy.f_X(x, y, u)"),
    (MANY_TERMS, "quorel.transition.radiative_recombination.R_XZK([[np.ones(1)]] * X, T, I, g, E)"),
    (MANY_TERMS, "quorel.population.saha_ionization_equation.n_XZK([[np.ones(1)] * 2] * X, T, T, I, g, E)"),
    (UNSORTED, "quorel.thermodynamics.cooling_rate_approximation.L_X(np.vstack([x, y]), u, u, u)"),
], ids=["voigt-long-grid", "voigt-many-points", "nearest-unsorted", "log10xy-unsorted", "recombination-many-terms",
        "saha-many-terms", "cooling-approximation-unsorted"])
def test_ctrl_c_ends_a_long_call(setup, call):
    child = subprocess.Popen([sys.executable, "-c", textwrap.dedent(f"""
        import numpy as np
        import quorel
        {setup}
        print("ready", flush=True)
        try:
            {call}
            print("finished")
        except KeyboardInterrupt:
            print("interrupted")
    """)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline().strip() == "ready"
        # let the call start, then press Ctrl-C
        try:
            child.wait(0.5)
        except subprocess.TimeoutExpired:
            pass
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=TIMEOUT)
    finally:
        child.kill()
    assert child.returncode == 0 and out.strip() == "interrupted", err[-2000:]
