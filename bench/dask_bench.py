#!/usr/bin/env python3
"""Sparse interpolation of a determinant black box: serial, on a process pool and on a local Dask
cluster of 1, 2, 4 and 8 single-threaded worker processes (and half the cores), in one run.

The black box is the one of python/examples/dask_determinant.py (an evaluation costs a few
milliseconds; the determinant has a few thousand terms). Every run must recover the serial
polynomial. For each engine it prints the time, the speed-up over serial and the efficiency
(speed-up / workers), each the best of --repeat runs after one untimed run, beside what the
machine itself gives that many processes evaluating the black box at once with no engine between
(its time per value alone over theirs together: the ceiling of any engine's efficiency here);
then the engine's own cost per task, from tasks that do nothing.

    python3 bench/dask_bench.py [--workers 1,2,4,7,8] [--batch N] [--repeat 3] [--entries 7] [--n 150]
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


def seconds_per_value(box, points, start):
    """Seconds per value of box over the points, begun at the time `start`, so that the
    processes of a pool given the same start run at once."""
    while time.time() < start:
        time.sleep(0.0005)
    t0 = time.perf_counter()
    for pt in points:
        box(pt)
    return (time.perf_counter() - t0) / len(points)


def machine_capacity(pool, w, box, points, repeat):
    """What this machine itself gives w processes: the time per value of one process alone over
    the mean time per value of w processes evaluating the black box at once, no engine between
    (the best of `repeat` tries of each, interleaved). w times this is the most any engine can
    reach against the best serial run here."""
    alone = together = float("inf")
    for _ in range(repeat):
        alone = min(alone, seconds_per_value(box, points, 0))
        start = time.time() + 0.2
        runs = list(pool.map(seconds_per_value, [box] * w, [points] * w, [start] * w))
        together = min(together, sum(runs) / w)
    return alone / together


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
    ap.add_argument("--n", type=int, default=150, help="order of the matrix (default 150: 1.5-2.5 ms a value)")
    ap.add_argument("--vars", type=int, default=5)
    ap.add_argument("--entries", type=int, default=7)
    ap.add_argument("--terms", type=int, default=3)
    ap.add_argument("--degree", type=int, default=2)
    ap.add_argument("--prime", type=int, default=2**63 - 25)
    ap.add_argument("--repeat", type=int, default=3, help="runs of each engine; the best counts (default 3)")
    opt = ap.parse_args()
    import distributed

    box = example.DeterminantBox(opt.n, opt.vars, opt.entries, opt.terms, opt.degree, opt.prime, 1)

    def run(executor, batch):
        st = {}
        t0 = time.perf_counter()
        poly = modp.sparse_interpolate(box, opt.vars, box.degree, opt.prime, executor=executor, batch=batch,
                                       seed=1, stats=st)
        return poly, time.perf_counter() - t0, st

    # The speed of this machine drifts by a third from one minute to the next (other guests of
    # the host), so every figure is the best of opt.repeat runs, and the serial runs are spread
    # between the engines' groups: its best is the one the speed-ups are taken against. The
    # batch size is taken from the fastest serial run's time per value, so that a batch costs
    # about 50 ms at the machine's best speed, and more whenever it is slower.
    serial_times, per_value = [], []

    def serial_run():
        poly, t, st = run(None, 1)
        serial_times.append(t)
        per_value.append(st["evaluate_s"] / st["computed"])
        return poly, st

    want, st = serial_run()
    for _ in range(opt.repeat - 1):
        serial_run()
    batch = opt.batch or max(1, round(0.05 / min(per_value)))
    print(f"black box: determinant of order {opt.n}, {min(per_value) * 1000:.2f} ms per value at best; "
          f"batches of {batch} points ({batch * min(per_value) * 1000:.0f} ms of work each); {os.cpu_count()} cores; "
          f"best of {opt.repeat} runs each")
    print(f"{len(want)} terms from {st['values']} values, {st['rounds']} rounds")
    rows, overheads, capacity = [], [], {}
    sample = [tuple(pow(q, k, opt.prime) for q in (2, 3, 5, 7, 11)[: opt.vars]) for k in range(150)]

    def measure(name, w, executor):
        # One run first, not timed: the workers start, import what the task needs and unpickle
        # the black box (which makes its matrix) then, not within a timed run.
        poly, _, _ = run(executor, batch)
        assert poly == want, f"the {name} recovered another polynomial"
        best = float("inf")
        for _ in range(opt.repeat):
            poly, t, st = run(executor, batch)
            assert poly == want, f"the {name} recovered another polynomial"
            best = min(best, t)
        rows.append((name, w, best, st["tasks"], len(serial_times) - 1))
        if w == 1:
            overheads.append((name, per_task_overhead(executor)))

    for w in [int(x) for x in opt.workers.split(",")]:
        # Workers started afresh: a pool forked after a LocalCluster may inherit its held locks.
        with cf.ProcessPoolExecutor(w, mp_context=multiprocessing.get_context("spawn")) as pool:
            measure("ProcessPoolExecutor", w, pool)
            capacity[w] = machine_capacity(pool, w, box, sample, max(opt.repeat, 5))
        with distributed.LocalCluster(n_workers=w, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address=None, silence_logs=40) as cluster, \
                distributed.Client(cluster) as client:
            measure("Dask LocalCluster", w, client)
        serial_run()
    serial = min(serial_times)
    # efficiency: against the best serial run of the whole benchmark; beside: against the better
    # of the two serial runs just before and just after the engine's group (the machine's speed
    # drifts over the minutes of a benchmark, and the best serial run may come from a faster
    # minute than the group's). machine: the efficiency w processes get from the machine itself
    # (machine_capacity); of machine: the efficiency over that.
    print(f"{'engine':<24}{'workers':>8}{'time s':>10}{'speed-up':>10}{'efficiency':>12}{'beside':>8}"
          f"{'tasks':>7}{'machine':>9}{'of machine':>12}")
    print(f"{'serial':<24}{1:>8}{serial:>10.3f}{1.0:>10.2f}{1.0:>12.2f}{1.0:>8.2f}{'-':>7}")
    for name, w, t, tasks, before in rows:
        e = serial / t / w
        beside = min(serial_times[before:before + 2]) / t / w
        print(f"{name:<24}{w:>8}{t:>10.3f}{serial / t:>10.2f}{e:>12.2f}{beside:>8.2f}{tasks:>7}"
              f"{capacity[w]:>9.2f}{e / capacity[w]:>12.2f}")
    print(f"serial runs: {', '.join(f'{t:.2f}' for t in serial_times)} s")
    for name, o in overheads:
        print(f"engine overhead per task, {name}: {o * 1e3:.2f} ms")


if __name__ == "__main__":
    main()
