"""Sparse interpolation of a black box over Z_p.

The values of a polynomial f in n variables at the powers alpha^0, alpha^1, ... of the point
alpha = (q_1, ..., q_n), q_i distinct small primes, form the sequence
a_k = sum_j c_j m_j^k with m_j = q_1^e_1 ... q_n^e_n the value of the j-th monomial. While every
such integer is below p it is its own residue, distinct monomials have distinct values (unique
factorisation) and each decodes to its exponents by trial division. Berlekamp-Massey gives the
polynomial Lambda = prod (z - m_j), its roots are the m_j, and the transposed Vandermonde system
sum_j c_j m_j^i = a_i (i < T) gives the coefficients.
"""

import operator
import random
import time

from . import _checks as _c
from . import _roots
from ._executors import BlackBoxError, Runner
from .linear import berlekamp_massey, vandermonde_solve
from .poly import polroots

# Enough small primes for 64 variables.
_SMALL_PRIMES = [q for q in range(2, 320) if _c.is_prime(q)][:64]

# The rules of the search, the same as modp-host's:
#  - The values start at FIRST_VALUES and grow; after each growth Berlekamp-Massey runs on all of
#    them. It drops trailing zero values and, of an odd count, the last one: the values it used
#    are the rest, `used`.
#  - A degree L is a candidate once used >= 2L + MARGIN: the recurrence of order L has held over
#    MARGIN values beyond the 2L that determine it. L distinct roots that all decode to monomials
#    and non-zero coefficients give a candidate polynomial; MARGIN values all zero the zero one.
#  - A candidate is accepted only when f agrees with it at CHECK_POINTS fresh random points (not
#    powers of the point). A wrong candidate differs from f by a non-zero polynomial of total
#    degree <= D, which vanishes at a random point with probability at most D/p (Schwartz-Zippel).
#  - Growth: while L = used/2 (the degree grows with every pair of values) the count grows by an
#    eighth (at least 8); otherwise to 2L + MARGIN plus what was dropped, but never by more than
#    that eighth. For T terms L never exceeds T and reaches it once used >= 2T, so the search ends
#    within 2.25T + 32 values (up to values that vanish at the end of the sequence).
FIRST_VALUES = 8
MARGIN = 24
CHECK_POINTS = 3

# Points per task on an executor. A task costs the engine about 3.5 ms on a local Dask cluster
# when one worker runs them one after another (its round trip; about 1.4 ms a task when eight
# workers share them) and about 0.2 ms on a process pool (bench/dask_bench.py measures it);
# 64 points keep that below a tenth of the work once an evaluation costs 0.5 ms, while a round of
# a few hundred values still spreads over several workers.
DEFAULT_BATCH = 64


def _grown(n):
    return n + max(n // 8, 8)


def _bounds(nvars, degree_bound):
    """(per-variable bounds, total bound) from an int (a total degree bound) or n ints."""
    if isinstance(degree_bound, int) or hasattr(degree_bound, "__index__"):
        D = operator.index(degree_bound)
        if D < 0:
            raise ValueError(f"degree_bound = {D} is negative")
        return [D] * nvars, D
    per = [operator.index(d) for d in degree_bound]
    if len(per) != nvars:
        raise ValueError(f"degree_bound has {len(per)} entries for {nvars} variables")
    for i, d in enumerate(per):
        if d < 0:
            raise ValueError(f"degree_bound[{i}] = {d} is negative")
    return per, sum(per)


def _largest_monomial(primes, per, total):
    """The exponents of the largest q_1^e_1 ... q_n^e_n with e_i <= per[i] and sum e_i <= total:
    the budget of the total degree spent on the largest primes first."""
    exps, budget = [0] * len(primes), total
    for q, d, i in sorted(zip(primes, per, range(len(primes))), reverse=True):
        exps[i] = min(d, budget)
        budget -= exps[i]
    return exps


def _value_below(primes, exps, p):
    """q_1^e_1 ... q_n^e_n when it is below p, else None; never more than 63 products."""
    value = 1
    for q, e in zip(primes, exps):
        for _ in range(e):
            value *= q
            if value >= p:
                return None
    return value


def _monomial_count(per, total):
    """The number of exponent vectors with e_i <= per[i] and sum e_i <= total."""
    ways = [1] + [0] * total  # ways[s]: vectors of the variables so far with sum s
    for d in per:
        new = [0] * (total + 1)
        for s, w in enumerate(ways):
            if w:
                for e in range(min(d, total - s) + 1):
                    new[s + e] += w
        ways = new
    return sum(ways)


class _MonomialValues:
    """The values q_1^e_1 ... q_n^e_n of the `count` monomials within the bounds, made when first
    asked for (every one is below p, as the largest is)."""

    def __init__(self, primes, per, total, count):
        self.primes, self.per, self.total, self.count = primes, per, total, count
        self._values = None

    def made(self):
        return self._values is not None

    def values(self):
        if self._values is None:
            total = self.total
            level = [(1, 0)]  # (value, degree) of the monomials in the variables so far
            for q, d in zip(self.primes, self.per):
                powers = [q**e for e in range(d + 1)]
                level = [(v * powers[e], s + e) for v, s in level for e in range(min(d, total - s) + 1)]
            self._values = _roots.Values(v for v, _ in level)
        return self._values


def _decode(m, primes, per, total):
    """The exponents of the monomial whose value is m, or None when m is not one within bounds."""
    exps = []
    for q, d in zip(primes, per):
        e = 0
        while m % q == 0:
            m //= q
            e += 1
        if e > d:
            return None
        exps.append(e)
    if m != 1 or sum(exps) > total:
        return None
    return tuple(exps)


def _evaluate(poly, point, p):
    """The polynomial {exponents: coefficient} at the point, mod p: the terms' values are built
    a variable at a time, each power of its coordinate made once."""
    exps = list(poly)
    terms = list(poly.values())
    for i, x in enumerate(point):
        column = [e[i] for e in exps]
        top = max(column, default=0)
        if top:
            powers = [1] * (top + 1)
            for k in range(1, top + 1):
                powers[k] = powers[k - 1] * x % p
            terms = [t * powers[e] % p for t, e in zip(terms, column)]
    return sum(terms) % p


def _candidate(values, used, lam, primes, per, total, p, stats, known):
    """The polynomial of the L = deg(lam) >= 1 roots of lam, or None when they are not L distinct
    monomial values with non-zero coefficients. known: the _MonomialValues of the bounds."""
    L = len(lam) - 1
    if lam[0] == 0:  # a root 0 is the value of no monomial
        return None
    t0 = time.perf_counter()
    if _roots.evaluation_pays(known.count, L, known.made()):
        # Every root must be a monomial value: lam at all of them gives the roots, or shows that
        # there are not L of them, where the splitting would find a root that decodes to none,
        # too few roots, or both.
        roots = _roots.roots_among(lam, known.values(), p)
    elif L >= _roots.PARALLEL_MIN_DEGREE and p > 2 and _roots.threads_to_use() > 1:
        roots = _roots.split_roots(lam, p)  # the same roots, the splitting on threads
    else:
        roots = polroots(lam, p)
        roots = roots if len(roots) == L else None
    stats["roots_s"] += time.perf_counter() - t0
    if roots is None:
        return None
    monomials = []
    for m in roots:
        exps = _decode(m, primes, per, total)
        if exps is None:
            return None
        monomials.append(exps)
    t0 = time.perf_counter()
    coeffs = vandermonde_solve(roots, values[:L], p)
    stats["solve_s"] += time.perf_counter() - t0
    if any(c == 0 for c in coeffs):
        return None
    return dict(zip(monomials, coeffs))


def sparse_interpolate(
    f,
    nvars,
    degree_bound,
    p=2**63 - 25,
    *,
    executor=None,
    batch=DEFAULT_BATCH,
    batched=False,
    progress=False,
    max_terms=None,
    seed=None,
    stats=None,
):
    """Recovers the polynomial behind a black box f as {exponent tuple: coefficient}.

    f(point) -> residue: a callable taking a tuple of nvars residues and returning f at that
    point mod p, an int in [0, p). With batched=True, f takes a list of points and returns the
    list of their values. degree_bound: an int, a bound on the total degree, or nvars ints, one
    bound per variable. The search needs every monomial within the bounds to have a value
    q_1^e_1 ... q_n^e_n below p (q_i the small primes of the point); a bound beyond that is a
    ValueError before f is called.

    The number of terms T is found, not given: f is taken at the powers alpha^k of the point
    alpha = (q_1, ..., q_n), Berlekamp-Massey (libvsolve4) runs on the values after every growth,
    the roots of its polynomial (where the bounds leave few monomials, its values at all of
    them, libgcd8's polmultieval64s on several threads; otherwise libgcd8's silent root finder,
    from 512 terms on its splitting on several threads) are decoded into monomials and the
    coefficients solved for (libvsolve4's Vandermonde solver). A candidate is accepted only when
    f agrees with it at CHECK_POINTS fresh random points; the whole search takes at most about
    2.25 T + 32 values. Returns the non-zero terms: {(e_1, ..., e_n): c}, {} for the zero
    polynomial.

    executor: None (f is called here), a concurrent.futures.Executor (threads or processes) or a
    dask.distributed.Client. The points of every round, the powers of the point and the fresh
    points of the check, are cut into batches of at most `batch` points, one task per batch, and
    the rounds proceed as the serial search does: the result is the same for every executor,
    batch size and worker count. While the search works on one round, the workers already
    compute the next powers (an eighth more, what the next round asks for), and early on the
    points of the next check; what the search does not ask for is discarded unread. Where the
    executor needs it, f must pickle (TypeError before any task is sent); on a Dask cluster the
    workers must be able to import modp.
    progress: True for a line per round on standard error (values done, tasks, elapsed time);
    'dask' for Dask's own progress bar of each round's tasks. stats: a dict to receive the
    counts and times of the run (values at the powers of the point that the search used,
    values computed, Berlekamp-Massey rounds, tasks, candidates checked, and the seconds of
    each stage).

    Errors: ValueError for a value that is not an int in [0, p) (naming the point); BlackBoxError
    when f raises (naming the point, the original exception chained); a KeyboardInterrupt
    cancels the outstanding tasks. max_terms bounds the number of terms searched for (default:
    the number of monomials within the bounds); when no candidate is found by then, f is not a
    polynomial of at most that many terms within the bounds, and ValueError says so. seed seeds
    the random check points (default: fresh randomness)."""
    p = _c.prime(p)
    nvars = operator.index(nvars)
    if not 1 <= nvars <= len(_SMALL_PRIMES):
        raise ValueError(f"nvars = {nvars} is outside [1, {len(_SMALL_PRIMES)}]")
    per, total = _bounds(nvars, degree_bound)
    # The smallest primes to the variables of highest degree keeps the monomial values smallest.
    order = sorted(range(nvars), key=lambda i: -per[i])
    primes = [0] * nvars
    for q, i in zip(_SMALL_PRIMES, order):
        primes[i] = q
    largest = _largest_monomial(primes, per, total)
    if _value_below(primes, largest, p) is None:
        raise ValueError(
            f"degree bounds too large for p = {p}: the monomial of exponents {tuple(largest)} lies "
            f"within them and takes a value of at least p at the point {tuple(primes)}, and values "
            "must stay below p"
        )
    known = _MonomialValues(primes, per, total, _monomial_count(per, total))
    cap = known.count
    if max_terms is not None:
        max_terms = operator.index(max_terms)
        if max_terms < 0:
            raise ValueError(f"max_terms = {max_terms} is negative")
        cap = min(cap, max_terms)
    if stats is None:
        stats = {}
    stats.clear()
    stats.update(values=0, rounds=0, tasks=0, candidates=0, evaluate_s=0.0, berlekamp_massey_s=0.0,
                 roots_s=0.0, solve_s=0.0, check_s=0.0)
    runner = Runner(f, p, executor, batch, batched, progress)
    rng = random.Random(seed)

    def check_points(r):
        return [tuple(r.randrange(p) for _ in range(nvars)) for _ in range(CHECK_POINTS)]

    upcoming = []  # the points agrees() draws next, once drawn from a copy of the generator

    def next_check_points():
        if not upcoming:
            copy = random.Random()
            copy.setstate(rng.getstate())
            upcoming.extend(check_points(copy))
        return list(upcoming)

    def agrees(cand):
        stats["candidates"] += 1
        checks = check_points(rng)
        upcoming.clear()  # the generator has moved on
        t0 = time.perf_counter()
        got = runner.evaluate(checks, "check points")
        stats["check_s"] += time.perf_counter() - t0
        return got == [_evaluate(cand, pt, p) for pt in checks]

    last = [-1, None]  # the power last made: the next one is a product away

    def power(k):
        if k == last[0] + 1 and k:
            pt = tuple(x * q % p for x, q in zip(last[1], primes))
        else:
            pt = tuple(pow(q, k, p) for q in primes)
        last[:] = k, pt
        return pt

    # Counts beyond the one that settles `cap` terms cannot change the outcome.
    limit = 2 * cap + cap // 4 + 64
    values = []
    n = FIRST_VALUES
    try:
        while True:
            if n > limit:
                raise ValueError(
                    f"f is not a polynomial mod p of at most {cap} terms within the degree bounds "
                    f"(no candidate from {len(values)} values agreed with f)"
                )
            t0 = time.perf_counter()
            values = runner.powers(power, n)
            stats["evaluate_s"] += time.perf_counter() - t0
            if executor is not None:
                # The next check's points are known from the start (the generator moves only at
                # a check): on an executor f is taken at them early, behind the powers sent so
                # far, and their values are there when a candidate comes.
                runner.prefetch(next_check_points())
            nonzero = n
            while nonzero and values[nonzero - 1] == 0:
                nonzero -= 1
            used = nonzero & ~1
            nxt = _grown(n)
            if nonzero == 0:
                # A non-zero polynomial of T terms cannot vanish at T successive powers of the
                # point (a Vandermonde system in distinct monomial values), so MARGIN zeros make
                # the zero polynomial a candidate, and fresh points decide.
                if n >= MARGIN:
                    if agrees({}):
                        return {}
                else:
                    nxt = MARGIN
            else:
                stats["rounds"] += 1
                t0 = time.perf_counter()
                lam = berlekamp_massey(values, p)
                stats["berlekamp_massey_s"] += time.perf_counter() - t0
                L = -1 if lam is None else len(lam) - 1
                need = 0 if L < 0 else 2 * L + MARGIN
                saturated = L < 0 or 2 * L >= used
                if L >= 1 and used >= need:
                    # On Dask the powers ahead are dropped: the workers are then free for the check
                    # points, should they still be waiting, and for the candidate's roots.
                    runner.drop_ahead()
                    cand = _candidate(values, used, lam, primes, per, total, p, stats, known)
                    if cand is not None and len(cand) <= cap and agrees(cand):
                        return cand
                elif not saturated and used < need:
                    nxt = min(nxt, n + (need - used))
            n = max(nxt, n + 1)
    finally:
        runner.close()
        stats["values"] = len(values)
        stats["computed"] = len(runner.stream)
        stats["tasks"] = runner.tasks
