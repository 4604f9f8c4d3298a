#!/usr/bin/env python3
"""Interpolates the determinant of a matrix of sparse polynomials on a Dask cluster.

The matrix has order n: random constants everywhere but r entries, in distinct rows and columns,
that are random sparse polynomials in k variables. Its determinant is a polynomial of total degree
at most r*d whose terms come from every choice of a term per variable entry, so there are up to
(t + 1)^r of them. The black box builds the matrix at a point and calls modp.det; the values at
the powers of the point are spread over the cluster's workers, a batch of points per task.

    python3 python/examples/dask_determinant.py                  # a LocalCluster of 4 processes
    python3 python/examples/dask_determinant.py --scheduler tcp://HOST:8786
    python3 python/examples/dask_determinant.py --workers 0      # serially, in this process
"""

import argparse
from array import array
import os
import random
import sys
import time

try:
    import modp
except ImportError:  # run from a checkout: the package beside this folder, the build tree's libraries
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    import modp


class DeterminantBox:
    """det M(x) mod p for the matrix described in the module's text.

    It pickles as its parameters, a few dozen bytes, and the matrix is made again from the seed
    where it is unpickled (once per worker process): every task carries the black box, and the
    matrix itself would be 100 KB a task for the scheduler and the workers to pass on."""

    def __init__(self, n, k, r, t, d, p, seed):
        self.parameters = (n, k, r, t, d, p, seed)
        rng = random.Random(seed)
        self.n, self.k, self.p = n, k, p
        # The rows as arrays of machine words: a copy per evaluation is a memcpy, and modp.det
        # takes such rows in as they are.
        self.rows = [array("q", [rng.randrange(p) for _ in range(n)]) for _ in range(n)]
        cols = rng.sample(range(n), r)
        self.entries = []  # (row, column, {exponents: coefficient})
        for row, col in zip(rng.sample(range(n), r), cols):
            poly = {}
            while len(poly) < t:
                e = [0] * k
                for _ in range(rng.randrange(1, d + 1)):
                    e[rng.randrange(k)] += 1
                poly[tuple(e)] = rng.randrange(1, p)
            self.entries.append((row, col, poly))
        self.degree = r * d

    def __reduce__(self):
        return (DeterminantBox, self.parameters)

    def __call__(self, pt):
        rows = [row[:] for row in self.rows]
        for r, c, poly in self.entries:
            rows[r][c] = evaluate(poly, pt, self.p)
        return modp.det(rows, self.p)


def evaluate(poly, pt, p):
    """A polynomial {exponents: coefficient} at a point, mod p."""
    v = 0
    for exps, c in poly.items():
        for x, e in zip(pt, exps):
            if e:
                c = c * pow(x, e, p) % p
        v += c
    return v % p


def options(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--n", type=int, default=100, help="order of the matrix (default 100)")
    ap.add_argument("--vars", type=int, default=5, help="variables k (default 5)")
    ap.add_argument("--entries", type=int, default=7, help="polynomial entries r (default 7)")
    ap.add_argument("--terms", type=int, default=3, help="terms t of each polynomial entry (default 3)")
    ap.add_argument("--degree", type=int, default=2, help="total degree d of each entry (default 2)")
    ap.add_argument("--prime", type=int, default=2**63 - 25)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--scheduler", help="address of a running Dask scheduler, tcp://HOST:PORT")
    ap.add_argument("--workers", type=int, default=4,
                    help="worker processes of the LocalCluster (default 4; 0: serially, no Dask)")
    ap.add_argument("--batch", type=int, default=modp.sparse.DEFAULT_BATCH, help="points per task")
    ap.add_argument("--progress", action="store_true", help="a line per round on standard error")
    return ap.parse_args(argv)


def main(argv=None):
    opt = options(argv)
    box = DeterminantBox(opt.n, opt.vars, opt.entries, opt.terms, opt.degree, opt.prime, opt.seed)
    print(f"determinant of a {opt.n} x {opt.n} matrix, {opt.entries} entries polynomials of {opt.terms} "
          f"terms in {opt.vars} variables (total degree <= {opt.degree}), p = {opt.prime}")
    box((2,) * opt.vars)  # the first call loads the library
    t0 = time.perf_counter()
    for _ in range(5):
        box((2,) * opt.vars)
    print(f"one evaluation: {1000 * (time.perf_counter() - t0) / 5:.2f} ms")

    client = cluster = None
    if opt.scheduler or opt.workers > 0:
        import distributed

        if opt.scheduler:
            client = distributed.Client(opt.scheduler)
        else:
            cluster = distributed.LocalCluster(n_workers=opt.workers, threads_per_worker=1, processes=True,
                                               host="127.0.0.1", dashboard_address=None, silence_logs=40)
            client = distributed.Client(cluster)
        workers = len(client.scheduler_info()["workers"])
        print(f"cluster: {client.scheduler.address}, {workers} workers, batches of at most {opt.batch} points")
    else:
        print("serially, in this process")
    try:
        stats = {}
        t0 = time.perf_counter()
        poly = modp.sparse_interpolate(box, opt.vars, box.degree, opt.prime, executor=client, batch=opt.batch,
                                       progress=opt.progress, stats=stats)
        wall = time.perf_counter() - t0
    finally:
        if client is not None:
            client.close()
        if cluster is not None:
            cluster.close()

    print(f"terms found: {len(poly)}")
    for exps, c in sorted(poly.items(), reverse=True)[:5]:
        c = c if c <= opt.prime // 2 else c - opt.prime
        mono = "*".join(f"x{i + 1}^{e}" if e > 1 else f"x{i + 1}" for i, e in enumerate(exps) if e) or "1"
        print(f"  {c} * {mono}")
    if len(poly) > 5:
        print(f"  ... and {len(poly) - 5} more")
    print("stage              work                        time")
    print(f"evaluations        {stats['values']:6d} values in {stats['tasks']:5d} tasks {stats['evaluate_s']:9.3f} s")
    print(f"Berlekamp-Massey   {stats['rounds']:6d} runs                  {stats['berlekamp_massey_s']:9.3f} s")
    print(f"roots              {len(poly):6d} monomial values      {stats['roots_s']:9.3f} s")
    print(f"solve              {len(poly):6d} coefficients         {stats['solve_s']:9.3f} s")
    print(f"check              {stats['candidates'] * modp.sparse.CHECK_POINTS:6d} fresh points         "
          f"{stats['check_s']:9.3f} s")
    print(f"total                                          {wall:9.3f} s")
    rng = random.Random()
    fresh = [tuple(rng.randrange(opt.prime) for _ in range(opt.vars)) for _ in range(3)]
    ok = all(box(pt) == evaluate(poly, pt, opt.prime) for pt in fresh)
    print(f"check: {'the determinant equals the polynomial at 3 fresh points' if ok else 'DIFFERS at a fresh point'}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
