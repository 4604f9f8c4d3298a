"""Evaluation of a black box at batches of points, serially or on an executor.

A round of the search hands its points to one Runner, which cuts them into batches of at most
`batch` points, one task per batch, and returns the values in the order of the points. The
executor is a concurrent.futures.Executor (threads or processes) or a dask.distributed.Client;
a Client is recognised by its module, so that Dask is imported only when one is passed. Every
value is checked here, in the calling process, where the point it belongs to is known.
"""

import collections
import concurrent.futures as cf
import operator
import os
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
    batched call) and the exception, made portable when it goes back from another process."""

    def __init__(self, index, exc, portable):
        self.index = index
        self.exc = _portable(exc) if portable else exc


def _portable(exc):
    try:
        pickle.loads(pickle.dumps(exc))
        return exc
    except Exception:
        text = "".join(traceback.format_exception(type(exc), exc, exc.__traceback__))
        return RuntimeError(f"{type(exc).__name__}: {exc} (the exception could not be pickled)\n{text}")


def evaluate_batch(f, points, batched, portable=True):
    """The task: f at every point of the batch, as returned by f, or a _Raised.

    Runs in a worker (a thread, a process or a Dask worker), so it only calls f: the values are
    checked by the caller. portable=False where the result stays in the calling process (serially
    and on threads): the exception f raised is then returned as it is, pickled or not."""
    if isinstance(f, _Pickled):
        f = f.unpickled()  # once per batch, not per point
    if batched:
        try:
            return list(f(list(points)))
        except Exception as exc:
            return _Raised(None, exc, portable)
    out = []
    for i, pt in enumerate(points):
        try:
            out.append(f(pt))
        except Exception as exc:
            return _Raised(i, exc, portable)
    return out


class _Batch:
    """The points of a Dask task in a box: the client walks a task's lists and tuples down to
    every int, looking for futures in them, and it would do that for every coordinate."""

    __slots__ = ("points",)

    def __init__(self, points):
        self.points = points

    def __reduce__(self):
        return (_Batch, (self.points,))


def _evaluate_points(batch, f, batched):
    """The task as Dask maps it over the batches (the points first)."""
    return evaluate_batch(f, batch.points, batched)


def _dask_map(client, batches, **options):
    # A function of its own, a line long: for every map the client reads the source of the
    # code that called it, to show it with the computation.
    return client.map(_evaluate_points, [_Batch(b) for b in batches], **options)


class _Pickled:
    """A callable sent as its pickle: the bytes are made once, and each process that receives
    them unpickles them once (keyed by the pickle itself) however many tasks bring them;
    unpickled() gives the callable back."""

    _cache = {}  # in each worker process: pickle -> f

    def __init__(self, f, dumps=pickle.dumps):
        self.data = dumps(f)

    def unpickled(self):
        f = _Pickled._cache.get(self.data)
        if f is None:
            if len(_Pickled._cache) > 8:
                _Pickled._cache.clear()
            f = _Pickled._cache[self.data] = pickle.loads(self.data)
        return f


def _is_dask_client(executor):
    module = type(executor).__module__ or ""
    return module.split(".")[0] == "distributed" and hasattr(executor, "submit") and hasattr(executor, "gather")


def _pickled(f, dumps, where):
    """f as the tasks carry it to other processes: its pickle, made once per run and unpickled
    once per worker process. Every task carries it, so that a task needs nothing a lost worker
    held: the engine can run it again anywhere (data scattered to the workers beforehand can be
    lost with them). A TypeError, before any task is sent, where f does not pickle."""
    try:
        return _Pickled(f, dumps)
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


def _workers(executor):
    """How many tasks the executor runs at once, as far as it tells."""
    if _is_dask_client(executor):
        try:
            return max(1, sum(executor.nthreads().values()))
        except Exception:
            return os.cpu_count() or 1
    return getattr(executor, "_max_workers", None) or os.cpu_count() or 1


_UNFETCHED = object()  # a task of the stream whose result has not come back yet


class Runner:
    """Evaluates f at the powers of the point and at the check points; see the module's text.

    On an executor the powers are a stream: while the search works on the first n values, the
    next points are already being computed, in shares for every worker, so that the workers need
    not wait for the search. On a process or thread pool that is the next n/8 (what the search's
    next round asks for). On a Dask cluster a task takes milliseconds from its submission to its
    start and its result as long to come back, so the workers would idle for that at every round:
    there the stream runs two batches per worker ahead of what the search has asked for (but
    never more than 4n + 16 per worker, so that a large batch does not flood the first rounds
    with powers the search may never need), each task at most half the powers before it (two
    points at least, a batch at most), so that the first rounds, a few values each, wait for
    small tasks while the workers already have their shares. The check points are sent early
    too (prefetch()). The search only ever sees values[:n] for the n it asks for, so its
    decisions, and the result, are those of the serial search; a value computed ahead and never
    asked for is discarded unread (a fault there goes unreported, as serially), and what has not
    started when the search ends is dropped."""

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
            self.f_sent = _pickled(f, dumps, "the Dask workers")  # f as the tasks take it
        elif executor is not None and not isinstance(executor, cf.ThreadPoolExecutor):
            self.f_sent = _pickled(f, pickle.dumps, f"a {type(executor).__name__}")
        else:
            self.f_sent = f
        self.workers = 1 if executor is None else _workers(executor)
        self.stream = []  # the values of the powers, checked, in order
        self.submitted = 0  # powers submitted so far
        self.pending = collections.deque()  # [points, task, result or _UNFETCHED] in the order of the powers
        self.prefetched = None  # (points, [[batch, task, result or _UNFETCHED], ...]) sent by prefetch()
        self.tasks = 0
        self.rounds = 0
        self.start = time.perf_counter()

    # ---- tasks on the engine ----

    def _submit(self, batches, priority=0):
        """One task per batch of points, in their order."""
        self.tasks += len(batches)
        if self.executor is None:
            return [evaluate_batch(self.f, b, self.batched, False) for b in batches]
        if self.dask:
            if not batches:
                return []
            # One map for all of them: the client's cost per task is a fraction of a submit's.
            # pure=False: a batch of a later run at the same points is computed again, never
            # taken from an earlier result the scheduler still holds.
            return _dask_map(self.executor, batches, f=self.f_sent, batched=self.batched, pure=False,
                             priority=priority)
        in_process = isinstance(self.executor, cf.ThreadPoolExecutor)
        return [self.executor.submit(evaluate_batch, self.f_sent, b, self.batched, not in_process) for b in batches]

    def _wait(self, tasks):
        """The tasks' results, in their order."""
        if self.executor is None:
            return tasks
        if self.dask:
            if self.progress == "dask":
                import distributed

                distributed.progress(tasks)
            # One gather: a future's result() fetches its data from the worker that holds it,
            # a round trip each, which for a round's tasks one after the other would leave the
            # workers idle while the search waits.
            return self.executor.gather(tasks)
        return [t.result() for t in tasks]

    def _send(self, batches, priority=0):
        """One task per batch: [batch, task, _UNFETCHED] each, the entry its result goes in."""
        return [[b, t, _UNFETCHED] for b, t in zip(batches, self._submit(batches, priority))]

    def _fetch(self, entries):
        """Waits for the entries' tasks whose results have not come back, and puts them in."""
        fetch = [e for e in entries if e[2] is _UNFETCHED]
        for entry, result in zip(fetch, self._wait([e[1] for e in fetch])):
            entry[2] = result

    @staticmethod
    def _unfetched(entries):
        return [t for _, t, r in entries if r is _UNFETCHED]

    def _cancel(self, tasks, interrupted=False):
        if self.executor is None or not tasks:
            return
        if self.dask:
            if interrupted:
                self.executor.cancel(tasks)  # waits for the scheduler: cancelled when this returns
            else:
                # Released, they are no longer wanted: the scheduler drops those not yet started
                # and the workers discard the results of those running. Unlike cancel(), this
                # sends a message and returns, where the search is waiting to go on.
                for t in tasks:
                    t.release()
        elif interrupted or not isinstance(self.executor, cf.ProcessPoolExecutor):
            # A process pool of some Python versions (3.11.2 among them) hangs in its shutdown
            # after a future is cancelled soon after its submission, so its tasks are cancelled
            # only when the caller interrupts; otherwise they finish (at most an eighth of the
            # values ahead) and their results are dropped.
            for t in tasks:
                t.cancel()

    def close(self, interrupted=False):
        """Cancels whatever is still computed ahead."""
        self._drop_stream(interrupted)
        self._drop_prefetched(interrupted)

    def _drop_stream(self, interrupted=False):
        """Cancels the powers submitted and not yet taken by the search."""
        self._cancel(self._unfetched(self.pending), interrupted)
        self.pending.clear()

    # ---- what the search asks for ----

    def powers(self, point, n):
        """[f(point(k)) for k < n], checked; point(k) is the k-th power of the point."""
        # Ahead of n: what the next round asks for (the search grows by an eighth), so that at
        # most an eighth more than the search uses is ever computed (on Dask more, see the
        # class's text), cut so that every worker has a share of it, in batches of at most
        # `batch` points.
        if self.executor is None:
            target, share = n, self.batch
        else:
            ahead = max(n // 8, 8)
            if self.dask:
                ahead = max(ahead, min(2 * self.workers * self.batch, 4 * n + 16 * self.workers))
            share = min(self.batch, -(-ahead // self.workers))
            target = n + ahead
        batches = []
        while self.submitted < target:
            size = min(share, target - self.submitted)
            if self.dask:
                # At most half the powers before it: the first rounds, a few values each, wait
                # for small tasks, the later ones take whole batches.
                size = min(size, max(2, self.submitted // 2))
            batches.append([point(k) for k in range(self.submitted, self.submitted + size)])
            self.submitted += size
        self.pending.extend(self._send(batches))
        fetch = []
        if self.dask and self.prefetched is not None:
            # The check points' results that are already there come with this round's gather.
            fetch.extend(e for e in self.prefetched[1] if e[2] is _UNFETCHED and e[1].status == "finished")
        covered = len(self.stream)
        for entry in self.pending:
            if covered >= n:
                # On Dask, the results ahead that are already there come with the same gather:
                # the next rounds then need no round trip to the workers for them.
                if self.dask and entry[2] is _UNFETCHED and entry[1].status == "finished":
                    fetch.append(entry)
                continue
            if entry[2] is _UNFETCHED:
                fetch.append(entry)
            covered += len(entry[0])
        try:
            self._fetch(fetch)
            while len(self.stream) < n:
                pts, _, result = self.pending.popleft()
                self.stream.extend(self._checked(pts, result))
        except BaseException as exc:
            # A fault, an engine failure (a broken process pool) or a KeyboardInterrupt: nothing
            # more is computed for this run.
            self.close(isinstance(exc, KeyboardInterrupt))
            raise
        self._report(f"{n} values at the powers of the point")
        return self.stream[:n]

    def drop_ahead(self):
        """On Dask, drops the powers computed ahead of what the search has taken: called when
        a candidate is about to be checked, which is almost always the end, so that the workers
        are free for the check points, should they still be waiting, and for the candidate's
        roots (on a local cluster they want the cores). Should the check fail, powers() sends
        the powers again; f gives the same values."""
        if not self.dask or not self.pending:
            return
        self._drop_stream()
        self.submitted = len(self.stream)

    def prefetch(self, points):
        """Starts f at these points on the executor, behind the powers sent so far, for an
        evaluate() of the same points that may follow: the check points of the next candidate,
        sent long before it is found, so that their values are there when the search asks (the
        workers would otherwise take them only as the tasks then running end, and a process pool
        only after every power sent ahead). The same points again keep what was sent; other
        points replace it. What evaluate() does not ask for is dropped unread or cancelled.
        Serially nothing is computed before it is asked for."""
        if self.executor is None:
            return
        points = list(points)
        if self.prefetched is not None and self.prefetched[0] == points:
            return
        self._drop_prefetched()
        self.prefetched = (points, self._send(_split(points, self.batch)))

    def _drop_prefetched(self, interrupted=False):
        if self.prefetched is not None:
            self._cancel(self._unfetched(self.prefetched[1]), interrupted)
            self.prefetched = None

    def evaluate(self, points, what="values"):
        """f at every point, checked, in the order of the points."""
        if self.prefetched is not None and self.prefetched[0] == list(points):
            entries = self.prefetched[1]
            self.prefetched = None
        else:
            self._drop_prefetched()
            entries = self._send(_split(points, self.batch), priority=1)
        try:
            self._fetch(entries)
            out = []
            for b, _, r in entries:
                out.extend(self._checked(b, r))
        except BaseException as exc:
            self._cancel(self._unfetched(entries), isinstance(exc, KeyboardInterrupt))
            self.close(isinstance(exc, KeyboardInterrupt))
            raise
        self._report(f"{len(points)} {what}")
        return out

    def _report(self, what):
        self.rounds += 1
        if self.progress:
            print(
                f"modp.sparse_interpolate: round {self.rounds}: {what}, {len(self.stream)} done, "
                f"{self.submitted} submitted, {self.tasks} tasks, {time.perf_counter() - self.start:.2f} s",
                file=sys.stderr,
                flush=True,
            )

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
