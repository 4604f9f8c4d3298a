#!/usr/bin/env python3
"""Sparse interpolation of a determinant black box: serial, on a process pool and on a local Dask
cluster of 1, 2, 4 and 8 single-threaded worker processes (and half the cores), in one run.

The black box is the one of python/examples/dask_determinant.py (an evaluation costs a few
milliseconds; the determinant has a few thousand terms). Every run must recover the serial
polynomial. For each engine it prints the time, the speed-up over serial and the efficiency
(speed-up / workers); then the engine's own cost per task, from tasks that do nothing.

    python3 bench/dask_bench.py [--workers 1,2,4,7,8] [--batch N] [--entries 7] [--n 100]
"""

import argparse
import concurrent.futures as cf
import multiprocessing
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "python", "examples"))
sys.path.insert(0, os.path.join(here, "..", "python"))

import dask_determinant as example  # noqa: E402
import modp  # noqa: E402
from modp import _executors  # noqa: E402


def nothing(points):
    return [0] * len(points)


def per_task_overhead(executor, tasks=400):
    """Seconds of the engine per task, from `tasks` tasks of one point that do nothing."""
    runner = _executors.Runner(nothing, 2**63 - 25, executor, batch=1, batched=True)
    pts = [(k,) for k in range(tasks)]
    runner.evaluate(pts[:20])  # warm up: the workers import what the task needs
    t0 = time.perf_counter()
    runner.evaluate(pts)
    return (time.perf_counter() - t0) / tasks


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    # 1, 2, 4, 8 and half the cores, the largest count the efficiency is asked of.
    half = max(1, (os.cpu_count() or 2) // 2)
    ap.add_argument("--workers", default=",".join(str(w) for w in sorted({1, 2, 4, 8, half})))
    ap.add_argument("--batch", type=int, default=0, help="points per task (default: about 50 ms of work)")
    ap.add_argument("--n", type=int, default=100)
    ap.add_argument("--vars", type=int, default=5)
    ap.add_argument("--entries", type=int, default=7)
    ap.add_argument("--terms", type=int, default=3)
    ap.add_argument("--degree", type=int, default=2)
    ap.add_argument("--prime", type=int, default=2**63 - 25)
    opt = ap.parse_args()
    import distributed

    box = example.DeterminantBox(opt.n, opt.vars, opt.entries, opt.terms, opt.degree, opt.prime, 1)
    t0 = time.perf_counter()
    for k in range(20):
        box((k + 2,) * opt.vars)
    per_value = (time.perf_counter() - t0) / 20
    batch = opt.batch or max(1, round(0.05 / per_value))
    print(f"black box: determinant of order {opt.n}, {per_value * 1000:.2f} ms per value; "
          f"batches of {batch} points ({batch * per_value * 1000:.0f} ms of work each); {os.cpu_count()} cores")

    def run(executor):
        st = {}
        t0 = time.perf_counter()
        poly = modp.sparse_interpolate(box, opt.vars, box.degree, opt.prime, executor=executor, batch=batch,
                                       seed=1, stats=st)
        return poly, time.perf_counter() - t0, st

    want, serial, st = run(None)
    print(f"{len(want)} terms from {st['values']} values, {st['rounds']} rounds")
    print(f"{'engine':<24}{'workers':>8}{'time s':>10}{'speed-up':>10}{'efficiency':>12}{'tasks':>8}")
    print(f"{'serial':<24}{1:>8}{serial:>10.3f}{1.0:>10.2f}{1.0:>12.2f}{'-':>8}")
    overheads = []
    for w in [int(x) for x in opt.workers.split(",")]:
        # Workers started afresh: a pool forked after a LocalCluster may inherit its held locks.
        with cf.ProcessPoolExecutor(w, mp_context=multiprocessing.get_context("spawn")) as pool:
            poly, t, st = run(pool)
            assert poly == want, "the process pool recovered another polynomial"
            print(f"{'ProcessPoolExecutor':<24}{w:>8}{t:>10.3f}{serial / t:>10.2f}{serial / t / w:>12.2f}"
                  f"{st['tasks']:>8}")
            if w == 1:
                overheads.append(("ProcessPoolExecutor", per_task_overhead(pool)))
        with distributed.LocalCluster(n_workers=w, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address=None, silence_logs=40) as cluster, \
                distributed.Client(cluster) as client:
            poly, t, st = run(client)
            assert poly == want, "the Dask cluster recovered another polynomial"
            print(f"{'Dask LocalCluster':<24}{w:>8}{t:>10.3f}{serial / t:>10.2f}{serial / t / w:>12.2f}"
                  f"{st['tasks']:>8}")
            if w == 1:
                overheads.append(("Dask LocalCluster", per_task_overhead(client)))
    for name, o in overheads:
        print(f"engine overhead per task, {name}: {o * 1e3:.2f} ms")


if __name__ == "__main__":
    main()
