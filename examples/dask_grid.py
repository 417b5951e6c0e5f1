"""A grid of NLTE steady states spread over Dask workers, checked bit for bit
against the same grid run serially.

    python3 examples/dask_grid.py [--element O] [--points 64] [--chunk 8]
                                  [--workers 2] [--scheduler ADDRESS]

Spatial points are independent, so a grid scales out with an existing engine:
the points are cut into chunks, each chunk is one Dask task that runs the
per-point functions (rates, then the steady state of examples/steady_state.py,
as in examples/photoionized_gas.py: HD 189733 at 0.031 au) on its points, and
the client gathers the chunks in order. Without --scheduler the script starts
a LocalCluster of --workers worker processes (one thread each) on this
machine; with it, it connects to that scheduler (its workers need quorel and
these examples at the same path). quorel itself starts no thread or process.

Each point is solved on its own, so the result does not depend on how the
grid is cut, and the populations gathered from the workers equal, bit for
bit, those of the serial run in this process."""
import argparse
import sys
import time
from pathlib import Path

import numpy as np

EXAMPLES = str(Path(__file__).resolve().parent)
ELEMENTS = {"H": ("h_i", "h_ii"), "C": ("c_i", "c_ii", "c_iii"), "O": ("o_i", "o_ii"), "Fe": ("fe_i", "fe_ii", "fe_iii")}
_elements = {}


def solve_chunk(element, T_X, N_e_X, examples=EXAMPLES):
    """Steady-state populations (one row per point, the terms of all stages end
    to end), residuals and step counts of the points of one chunk. Runs on a
    worker: it imports what it needs and keeps the element's tables per process."""
    if examples not in sys.path:
        sys.path.insert(0, examples)
    import quorel.element as ions
    from photoionized_gas import AU_PLANET, Element, star_at
    from steady_state import steady_state

    if element not in _elements:
        model = Element(*(getattr(ions, name) for name in ELEMENTS[element]))
        F = star_at(AU_PLANET)
        _elements[element] = model, F, model.photoionization(F)
    model, F, R_ik = _elements[element]
    rows, r_X, steps_X = [], [], []
    for T, N_e in zip(T_X, N_e_X):
        n_ZK, r, steps = steady_state(model.lte(T, N_e), *model.rates(T, N_e, F, R_ik))
        rows.append(np.concatenate(n_ZK))
        r_X.append(r)
        steps_X.append(steps)
    return np.array(rows), np.array(r_X), np.array(steps_X)


def the_grid(points):
    """points (T, N_e) pairs: T from 3000 K to 30,000 K, N_e from 1e4 to 1e16 cm-3."""
    side = int(np.ceil(np.sqrt(points)))
    T, N_e = np.meshgrid(np.geomspace(3e3, 3e4, side), np.geomspace(1e4, 1e16, side), indexing="ij")
    return T.ravel()[:points], N_e.ravel()[:points]


def gather(chunks):
    rows, r_X, steps_X = zip(*chunks)
    return np.concatenate(rows), np.concatenate(r_X), np.concatenate(steps_X)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--element", choices=sorted(ELEMENTS), default="O")
    parser.add_argument("--points", type=int, default=64)
    parser.add_argument("--chunk", type=int, default=8, help="points per task")
    parser.add_argument("--workers", type=int, default=2, help="worker processes of the LocalCluster")
    parser.add_argument("--scheduler", help="address of a running Dask scheduler (default: a LocalCluster)")
    args = parser.parse_args(argv)

    import cloudpickle
    import dask
    from dask.distributed import Client, LocalCluster

    if __name__ != "__main__":
        # Imported as a module: send solve_chunk by value, as for a script, so
        # that the workers need not find this file on their path.
        cloudpickle.register_pickle_by_value(sys.modules[__name__])

    T_X, N_e_X = the_grid(args.points)
    bounds = range(0, len(T_X), args.chunk)
    # The workers' statistical profiler samples the task's stack every 10 ms
    # under the interpreter lock, which quorel's calls hold: off, it leaves
    # the long tasks here about a fifth of their time.
    with dask.config.set({"distributed.worker.profile.enabled": False}):
        if args.scheduler:
            cluster, client = None, Client(args.scheduler)
        else:
            cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                                   dashboard_address=None)
            client = Client(cluster)
        try:
            client.wait_for_workers(1)
            client.run(solve_chunk, args.element, T_X[:1], N_e_X[:1])            # warm every worker
            start = time.perf_counter()
            futures = [client.submit(solve_chunk, args.element, T_X[a:a + args.chunk],
                                     N_e_X[a:a + args.chunk], pure=False) for a in bounds]
            parallel = gather(client.gather(futures))
            t_parallel = time.perf_counter() - start
            workers = len(client.scheduler_info()["workers"])
        finally:
            client.close()
            if cluster is not None:
                cluster.close()

    solve_chunk(args.element, T_X[:1], N_e_X[:1])                                 # warm this process
    start = time.perf_counter()
    serial = solve_chunk(args.element, T_X, N_e_X)
    t_serial = time.perf_counter() - start

    identical = all(np.array_equal(a, b) for a, b in zip(parallel, serial))
    print(f"{args.element}: {len(T_X)} points in {len(bounds)} chunks of {args.chunk}, {workers} workers")
    print(f"largest residual {parallel[1].max():.0e}, steps per point {parallel[2].min()} to {parallel[2].max()}")
    print(f"Dask {t_parallel:.2f} s, serial {t_serial:.2f} s")
    print(f"bit-identical to the serial run: {identical}")
    return parallel[0], identical


if __name__ == "__main__":
    parallel, identical = main()
    sys.exit(0 if identical else 1)
