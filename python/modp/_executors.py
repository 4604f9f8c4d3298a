"""Evaluation of a black box at batches of points, serially or on an executor.

A round of the search hands its points to one Runner, which cuts them into batches of at most
`batch` points, one task per batch, and returns the values in the order of the points. The
executor is a concurrent.futures.Executor (threads or processes) or a dask.distributed.Client;
a Client is recognised by its module, so that Dask is imported only when one is passed. Every
value is checked here, in the calling process, where the point it belongs to is known.
"""

import concurrent.futures as cf
import operator
import pickle
import sys
import time
import traceback


class BlackBoxError(RuntimeError):
    """The black box raised at a point; the original exception is chained as __cause__.

    point: the point (a tuple of residues), or for batched=True the list of points of the batch."""

    def __init__(self, message, point):
        super().__init__(message)
        self.point = point


class _Raised:
    """What a task returns when f raised: the index of the point within the batch (None for a
    batched call) and the exception, made portable so that it survives the way back."""

    def __init__(self, index, exc):
        self.index = index
        self.exc = _portable(exc)


def _portable(exc):
    try:
        pickle.loads(pickle.dumps(exc))
        return exc
    except Exception:
        text = "".join(traceback.format_exception(type(exc), exc, exc.__traceback__))
        return RuntimeError(f"{type(exc).__name__}: {exc} (the exception could not be pickled)\n{text}")


def evaluate_batch(f, points, batched):
    """The task: f at every point of the batch, as returned by f, or a _Raised.

    Runs in a worker (a thread, a process or a Dask worker), so it only calls f: the values are
    checked by the caller."""
    if batched:
        try:
            return list(f(list(points)))
        except Exception as exc:
            return _Raised(None, exc)
    out = []
    for i, pt in enumerate(points):
        try:
            out.append(f(pt))
        except Exception as exc:
            return _Raised(i, exc)
    return out


def _is_dask_client(executor):
    module = type(executor).__module__ or ""
    return module.split(".")[0] == "distributed" and hasattr(executor, "submit") and hasattr(executor, "gather")


def _check_picklable(f, dumps, where):
    try:
        dumps(f)
    except Exception as exc:
        raise TypeError(
            f"f cannot be sent to {where}: it does not pickle ({type(exc).__name__}: {exc}); "
            "define it at module level, or use a ThreadPoolExecutor or executor=None"
        ) from exc


def _split(points, batch):
    """Batches of at most `batch` points, as equal in size as that allows."""
    n = len(points)
    if n == 0:
        return []
    count = -(-n // batch)
    size, extra = divmod(n, count)
    out, start = [], 0
    for b in range(count):
        end = start + size + (1 if b < extra else 0)
        out.append(points[start:end])
        start = end
    return out


class Runner:
    """Evaluates f at the points of each round; see the module's description."""

    def __init__(self, f, p, executor=None, batch=256, batched=False, progress=False):
        if not callable(f):
            raise TypeError("f must be callable")
        batch = operator.index(batch)
        if batch < 1:
            raise ValueError(f"batch = {batch} must be at least 1")
        if progress not in (False, True, "dask"):
            raise ValueError(f"progress = {progress!r}: use False, True or 'dask'")
        self.f, self.p, self.batch, self.batched, self.progress = f, p, batch, bool(batched), progress
        self.executor = executor
        self.dask = executor is not None and _is_dask_client(executor)
        if progress == "dask" and not self.dask:
            raise ValueError("progress='dask' needs a dask.distributed.Client as the executor")
        if executor is not None and not self.dask and not isinstance(executor, cf.Executor):
            raise TypeError(
                "executor must be a concurrent.futures.Executor or a dask.distributed.Client, "
                f"not {type(executor).__name__}"
            )
        if self.dask:
            try:
                import cloudpickle  # what Dask itself pickles tasks with

                dumps = cloudpickle.dumps
            except ImportError:  # pragma: no cover - Dask always brings cloudpickle
                dumps = pickle.dumps
            _check_picklable(f, dumps, "the Dask workers")
        elif executor is not None and not isinstance(executor, cf.ThreadPoolExecutor):
            _check_picklable(f, pickle.dumps, f"a {type(executor).__name__}")
        self.tasks = 0
        self.values = 0
        self.rounds = 0
        self.start = time.perf_counter()

    def evaluate(self, points, what="values"):
        """f at every point, checked, in the order of the points."""
        batches = _split(points, self.batch)
        self.tasks += len(batches)
        if self.executor is None:
            results = [evaluate_batch(self.f, b, self.batched) for b in batches]
        elif self.dask:
            results = self._run_dask(batches)
        else:
            results = self._run_executor(batches)
        out = []
        for b, r in zip(batches, results):
            out.extend(self._checked(b, r))
        self.values += len(points)
        self.rounds += 1
        if self.progress:
            print(
                f"modp.sparse_interpolate: round {self.rounds}: {len(points)} {what} in {len(batches)} "
                f"tasks, {self.values} values in all, {time.perf_counter() - self.start:.2f} s",
                file=sys.stderr,
                flush=True,
            )
        return out

    def _run_executor(self, batches):
        futures = [self.executor.submit(evaluate_batch, self.f, b, self.batched) for b in batches]
        try:
            return [fut.result() for fut in futures]
        except BaseException:
            # KeyboardInterrupt, or an engine failure (a broken process pool): nothing more is
            # computed for this run.
            for fut in futures:
                fut.cancel()
            raise

    def _run_dask(self, batches):
        import distributed

        client = self.executor
        # pure=False: a batch of a later run at the same points is computed again, never taken
        # from an earlier result the scheduler still holds.
        futures = [client.submit(evaluate_batch, self.f, b, self.batched, pure=False) for b in batches]
        try:
            if self.progress == "dask":
                distributed.progress(futures)
            return client.gather(futures)
        except BaseException:
            client.cancel(futures)
            raise

    def _checked(self, points, result):
        p = self.p
        if isinstance(result, _Raised):
            if result.index is None:
                where, point = f"the batch of {len(points)} points starting at {points[0]}", list(points)
            else:
                point = points[result.index]
                where = f"the point {point}"
            exc = result.exc
            raise BlackBoxError(f"f raised {type(exc).__name__} at {where}: {exc}", point) from exc
        if len(result) != len(points):
            raise ValueError(
                f"f returned {len(result)} values for the batch of {len(points)} points starting at "
                f"{points[0]}: a batched black box returns one value per point"
            )
        out = []
        for pt, v in zip(points, result):
            if isinstance(v, bool) or not hasattr(type(v), "__index__"):
                raise ValueError(f"f returned {v!r} at the point {pt}: values must be ints in [0, p)")
            v = operator.index(v)
            if not 0 <= v < p:
                raise ValueError(f"f returned {v} at the point {pt}: values must be ints in [0, {p})")
            out.append(v)
        return out
