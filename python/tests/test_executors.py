"""sparse_interpolate with executors: threads, processes and a local Dask cluster give the serial
result for every batch size, and every fault is an exception, never a wrong or partial result."""

import _thread
import concurrent.futures as cf
import multiprocessing
import os
import signal
import threading
import time
import unittest

import modp

from . import support as s
from .boxes import PolyBox, one_value, powers_point
from .test_sparse import random_sparse

try:
    import distributed
except ImportError:  # skipped here; CI sets MODP_REQUIRE_DASK and fails instead
    distributed = None

P = 2**63 - 25


def process_pool(workers):
    """A process pool whose workers are started afresh, not forked: the Dask tests leave threads
    behind in this process, and a child forked while one of them holds a lock can hang."""
    return cf.ProcessPoolExecutor(workers, mp_context=multiprocessing.get_context("spawn"))


def problems(test, count=2):
    r = s.rng(test)
    return [random_sparse(r, 3, r.randrange(20, 60), 8, P) for _ in range(count)]


class Executors(unittest.TestCase):
    def test_threads_and_processes_give_the_serial_result(self):
        with cf.ThreadPoolExecutor(3) as threads, process_pool(2) as procs:
            for poly in problems(self):
                serial_stats = {}
                want = modp.sparse_interpolate(PolyBox(poly, P), 3, 8, P, seed=7, stats=serial_stats)
                self.assertEqual(want, poly)
                for executor in (threads, procs):
                    for batched in (False, True):
                        for batch in (1, 7, 64, 10**6):
                            st = {}
                            got = modp.sparse_interpolate(
                                PolyBox(poly, P, batched, most=batch), 3, 8, P, executor=executor, batch=batch,
                                batched=batched, seed=7, stats=st,
                            )
                            self.assertEqual(got, want, (type(executor).__name__, batched, batch))
                            self.assertEqual(st["values"], serial_stats["values"])
                            self.assertLessEqual(st["values"], 2.25 * len(poly) + 32)

    def test_check_points_sent_early_are_those_of_the_serial_search(self):
        # On an executor the check points go out early (after the first round), drawn from a
        # copy of the generator: f must see the serial run's points and, beyond them, powers only.
        poly = problems(self, 1)[0]
        calls = {"serial": [], "threads": []}

        def recorded(which):
            box = PolyBox(poly, P)

            def f(pt):
                calls[which].append(pt)
                return box(pt)

            return f

        want = modp.sparse_interpolate(recorded("serial"), 3, 8, P, seed=11)
        with cf.ThreadPoolExecutor(3) as threads:
            got = modp.sparse_interpolate(recorded("threads"), 3, 8, P, executor=threads, batch=4, seed=11)
        self.assertEqual(got, want)
        serial, on_threads = set(calls["serial"]), set(calls["threads"])
        self.assertLessEqual(serial, on_threads)
        powers = {powers_point((2, 3, 5), k, P) for k in range(len(calls["threads"]) + 1)}
        self.assertLessEqual(on_threads - serial, powers)
        self.assertGreater(len(serial - powers), 0)  # the check points were among the calls

    def test_what_is_sent_early_and_not_asked_for_is_dropped(self):
        from modp import _executors

        point = (7, 8, 9)
        box = PolyBox({(1, 1, 1): 1}, P, raise_at=point)
        with cf.ThreadPoolExecutor(2) as threads:
            runner = _executors.Runner(box, P, threads, batch=2)
            runner.prefetch([(1, 2, 3), point])  # f raises at one of them: never read, no error
            self.assertEqual(runner.evaluate([(2, 2, 2), (1, 1, 1)]), [8, 1])
            runner.prefetch([(1, 2, 3), (2, 3, 4), (3, 4, 5)])
            tasks = runner.tasks
            runner.prefetch([(1, 2, 3), (2, 3, 4), (3, 4, 5)])  # the same: kept, not sent again
            self.assertEqual(runner.tasks, tasks)
            self.assertEqual(runner.evaluate([(1, 2, 3), (2, 3, 4), (3, 4, 5)]), [6, 24, 60])
            self.assertEqual(runner.tasks, tasks)  # the early tasks' results, no new ones
            runner.prefetch([point])
            runner.close()
            with self.assertRaises(modp.BlackBoxError):  # asked for, the fault is reported
                runner.prefetch([point])
                runner.evaluate([point])

    def test_a_black_box_that_does_not_pickle_is_refused_before_any_task(self):
        calls = []
        lock = threading.Lock()

        def f(pt):  # a closure over a lock pickles neither with pickle nor with cloudpickle
            with lock:
                calls.append(pt)
            return 0

        with process_pool(1) as procs:
            with self.assertRaisesRegex(TypeError, "does not pickle"):
                modp.sparse_interpolate(f, 2, 3, P, executor=procs)
        self.assertEqual(calls, [])
        with cf.ThreadPoolExecutor(1) as threads:  # threads share f: no pickling needed
            self.assertEqual(modp.sparse_interpolate(f, 2, 3, P, executor=threads), {})

    def test_faults_of_the_black_box(self):
        poly = problems(self, 1)[0]
        point = powers_point((2, 3, 5), 10, P)
        with cf.ThreadPoolExecutor(2) as threads, process_pool(2) as procs:
            for executor in (None, threads, procs):
                with self.assertRaises(modp.BlackBoxError) as ctx:
                    modp.sparse_interpolate(PolyBox(poly, P, raise_at=point), 3, 8, P, executor=executor, batch=4)
                self.assertEqual(ctx.exception.point, point)
                self.assertIn(str(point), str(ctx.exception))
                self.assertIsInstance(ctx.exception.__cause__, ZeroDivisionError)
                with self.assertRaisesRegex(ValueError, rf"f returned {P + 5} at the point \({point[0]}, "):
                    modp.sparse_interpolate(PolyBox(poly, P, bad_at=point), 3, 8, P, executor=executor, batch=4)
                # A batched black box that returns too few values.
                with self.assertRaisesRegex(ValueError, "one value per point"):
                    modp.sparse_interpolate(one_value, 3, 8, P, executor=executor, batched=True)
            with self.assertRaises(modp.BlackBoxError) as ctx:
                modp.sparse_interpolate(PolyBox(poly, P, batched=True, raise_at=point), 3, 8, P,
                                        executor=procs, batched=True, batch=5)
            self.assertIn(point, ctx.exception.point)

    def test_an_exception_that_does_not_pickle_is_chained_itself_where_nothing_pickles(self):
        # Serially and on threads the exception never leaves the process: the one f raised is the
        # cause, not a stand-in made for the way back from a worker process.
        class Unpicklable(Exception):
            def __init__(self):
                super().__init__("holds a lock")
                self.lock = threading.Lock()

        raised = []

        def f(pt):
            raised.append(Unpicklable())
            raise raised[-1]

        with cf.ThreadPoolExecutor(2) as threads:
            for executor in (None, threads):
                raised.clear()
                with self.assertRaises(modp.BlackBoxError) as ctx:
                    modp.sparse_interpolate(f, 2, 3, P, executor=executor, batch=1)
                self.assertIn(ctx.exception.__cause__, raised)

    def test_arguments_of_the_executor(self):
        with self.assertRaisesRegex(TypeError, "concurrent.futures.Executor"):
            modp.sparse_interpolate(PolyBox({}, P), 2, 3, P, executor=object())
        with self.assertRaisesRegex(ValueError, "batch = 0"):
            modp.sparse_interpolate(PolyBox({}, P), 2, 3, P, batch=0)
        with self.assertRaisesRegex(ValueError, "Client"):
            modp.sparse_interpolate(PolyBox({}, P), 2, 3, P, progress="dask")

    def test_progress_is_one_line_per_round_on_standard_error(self):
        import contextlib
        import io

        err, st = io.StringIO(), {}
        with contextlib.redirect_stderr(err):
            modp.sparse_interpolate(PolyBox({(1, 2): 5, (0, 0): 1}, P), 2, 3, P, progress=True, stats=st)
        lines = err.getvalue().splitlines()
        self.assertTrue(lines)
        self.assertTrue(all(l.startswith("modp.sparse_interpolate: round ") for l in lines), lines)
        self.assertEqual(len(lines), st["rounds"] + st["candidates"])  # a line per round and per check
        self.assertIn(f"{st['values']} done", lines[-1])

    def test_keyboard_interrupt_cancels_the_outstanding_tasks(self):
        calls = []

        def slow(pt):
            calls.append(pt)
            time.sleep(0.01)
            return 0

        timer = threading.Timer(0.1, _thread.interrupt_main)
        with cf.ThreadPoolExecutor(1) as threads:
            timer.start()
            with self.assertRaises(KeyboardInterrupt):
                # 24 tasks of one point each in the first round; the interrupt comes after ~10.
                modp.sparse_interpolate(slow, 2, 3, P, executor=threads, batch=1)
            seen = len(calls)
        timer.cancel()
        self.assertLess(seen, 24)  # the executor ran none of the cancelled tasks


def dask_required():
    if distributed is None:
        if os.environ.get("MODP_REQUIRE_DASK"):
            raise AssertionError("MODP_REQUIRE_DASK is set but this interpreter has no Dask (python3-distributed)")
        raise unittest.SkipTest("this interpreter has no Dask (python3-distributed)")


class DaskCluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dask_required()
        cls.cluster = distributed.LocalCluster(
            n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
            dashboard_address=None, silence_logs=40,
        )
        cls.client = distributed.Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def test_the_cluster_gives_the_serial_result(self):
        for poly in problems(self):
            want = modp.sparse_interpolate(PolyBox(poly, P), 3, 8, P, seed=3)
            for batched in (False, True):
                for batch in (5, 64):
                    got = modp.sparse_interpolate(PolyBox(poly, P, batched, most=batch), 3, 8, P,
                                                  executor=self.client, batch=batch, batched=batched, seed=3)
                    self.assertEqual(got, want, (batched, batch))
        # Lambdas travel to Dask's workers: it pickles by value.
        f = lambda pt: (pt[0] * pt[1] + 4) % P  # noqa: E731
        self.assertEqual(modp.sparse_interpolate(f, 2, 3, P, executor=self.client), {(1, 1): 1, (0, 0): 4})

    def test_failed_candidates_on_the_cluster(self):
        # Every failed candidate drops the powers computed ahead; the search then sends them
        # again and must take the serial run's values, decisions and error.
        from modp import _executors

        dropped = []
        drop_ahead = _executors.Runner.drop_ahead

        def counted(runner):
            dropped.append(len(runner.pending))
            drop_ahead(runner)

        p = 2**31 - 1

        def deceptive(pt):
            # 3x + 5 at the first 30 powers of the point (2^k, k < 30), where the product
            # vanishes; the candidate 3x + 5 fails its check points and the search goes on.
            v = 1
            for k in range(30):
                v = v * (pt[0] - 2**k) % p
            return (3 * pt[0] + 5 + v) % p

        _executors.Runner.drop_ahead = counted
        try:
            for f, bound in ((lambda pt: pow(pt[0], 5, p), 3), (deceptive, 30)):
                outcomes = []
                for executor in (None, self.client):
                    st, dropped[:] = {}, []
                    try:
                        outcomes.append(modp.sparse_interpolate(f, 1, bound, p, executor=executor, batch=3, seed=5,
                                                                stats=st))
                    except ValueError as exc:  # x^5: every candidate fails, the search gives up
                        outcomes.append(str(exc))
                    outcomes.append((st["values"], st["rounds"], st["candidates"]))
                self.assertEqual(outcomes[:2], outcomes[2:])
                self.assertGreater(sum(dropped[:-1]), 0)  # tasks were dropped and the search went on
            self.assertEqual(len(outcomes[0]), 31)  # 3x + 5 + the product: every coefficient non-zero
            self.assertGreater(outcomes[1][2], 1)  # failed candidates, then the polynomial
        finally:
            _executors.Runner.drop_ahead = drop_ahead

    def test_a_large_batch_sends_no_flood_of_powers(self):
        # Two batches per worker ahead, but never more than 4n + 16 per worker: a batch of 10^5
        # points must not make the first rounds build and send hundreds of thousands of powers
        # for a search of a few dozen values.
        from modp import _executors

        seen = []
        powers = _executors.Runner.powers

        def spied(runner, point, n):
            out = powers(runner, point, n)
            seen.append((n, runner.submitted, runner.workers))
            return out

        _executors.Runner.powers = spied
        try:
            got = modp.sparse_interpolate(lambda pt: (3 * pt[0] + 1) % P, 2, 3, P, executor=self.client,
                                          batch=10**5)
        finally:
            _executors.Runner.powers = powers
        self.assertEqual(got, {(1, 0): 3, (0, 0): 1})
        self.assertTrue(seen)
        for n, submitted, workers in seen:
            self.assertLessEqual(submitted, 5 * n + 16 * workers, (n, submitted))

    def test_faults_on_the_cluster(self):
        poly = problems(self, 1)[0]
        point = powers_point((2, 3, 5), 10, P)
        with self.assertRaises(modp.BlackBoxError) as ctx:
            modp.sparse_interpolate(PolyBox(poly, P, raise_at=point), 3, 8, P, executor=self.client, batch=4)
        self.assertEqual(ctx.exception.point, point)
        self.assertIsInstance(ctx.exception.__cause__, ZeroDivisionError)
        with self.assertRaisesRegex(ValueError, "at the point"):
            modp.sparse_interpolate(PolyBox(poly, P, bad_at=point), 3, 8, P, executor=self.client, batch=4)
        lock = threading.Lock()
        with self.assertRaisesRegex(TypeError, "does not pickle"):
            modp.sparse_interpolate(lambda pt: lock.locked() and 0, 2, 3, P, executor=self.client)

    def test_a_worker_killed_mid_run_changes_nothing(self):
        poly = problems(self, 1)[0]
        want = modp.sparse_interpolate(PolyBox(poly, P), 3, 8, P, seed=5)
        pids = list(self.client.run(os.getpid).values())
        killed = []

        def kill_one():
            time.sleep(0.4)
            os.kill(pids[0], signal.SIGKILL)
            killed.append(time.perf_counter())

        killer = threading.Thread(target=kill_one)
        killer.start()
        # 10 ms a point: the run lasts well beyond the kill.
        got = modp.sparse_interpolate(PolyBox(poly, P, delay=0.01), 3, 8, P, executor=self.client, batch=4, seed=5)
        finished = time.perf_counter()
        killer.join()
        self.assertLess(killed[0], finished, "the worker was killed only after the run")
        self.assertEqual(got, want)
        # The nanny restarts the worker; wait until the scheduler has the new one.
        deadline = time.monotonic() + 60
        while True:
            try:
                now = list(self.client.run(os.getpid).values())
                if len(now) == 2 and pids[0] not in now:
                    break
            except Exception:  # the scheduler still lists the dead worker
                pass
            self.assertLess(time.monotonic(), deadline, "the killed worker was not replaced")
            time.sleep(0.2)


if __name__ == "__main__":
    unittest.main()
