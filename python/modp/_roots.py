"""The roots of a polynomial that splits into distinct linear factors, on several threads.

The sparse interpolation needs the roots of Lambda = prod (z - m_j), of degree T, the number of
terms; found by one call of polroots64s they are the one stage of a run on a cluster that the
workers cannot share, and at a few thousand terms they take a few hundred milliseconds while
the workers wait. Equal-degree splitting is a tree of independent problems: here the factors are
split on a pool of threads (each call into libgcd8 lets the others run).

f of degree d with f(0) != 0 is a product of d distinct linear factors exactly when f divides
z^(p-1) - 1 = prod over a != 0 of (z - a), that is when z^(p-1) = 1 mod f: one powering decides,
with no gcd. A factor g of degree e >= 2 splits as in polsplit64s: for a random s,
h = gcd(g, (z + s)^((p-1)/2) + 1) takes the roots r with r + s a non-residue, g / h the others;
each is a proper factor with probability about 1 - 2^(1-e). Factors of degree at most `leaf` are
split by polsplit64s itself, one call each (those calls take turns: they draw from libgcd8's
generator globals, which polroots64s resets before every use).

The roots are a set: whatever the draws, the result is the sorted list polroots64s would give.

Where the roots can only be some of a known, not too large set of values (in the sparse
interpolation: the values of the monomials within the degree bounds), evaluating f at all of
them (libgcd8's polmultieval64s, in shares on the threads) finds them with no splitting at all:
roots_among.
"""

import concurrent.futures as cf
import ctypes
from array import array
import os
import random

from . import _lib

# Degrees at which the threads pay: below PARALLEL_MIN_DEGREE one call of polroots64s is about
# as fast; a factor of degree at most LEAF_DEGREE is split in one call of polsplit64s, where the
# cost of a Python step per split would outweigh the arithmetic.
PARALLEL_MIN_DEGREE = 512
LEAF_DEGREE = 48

# Costs in multiply-adds of polmultieval64s (about 1.5 ns each here, the points four at a time):
# one call of polroots64s on f of degree d costs about SPLIT_COST * d^1.2 (measured at
# p = 2^63 - 25 from d = 32 to 2300: 1.2 ms to 0.22 s; the threaded splitting two thirds of that
# from d = 1000 on); roots_among costs d per value on each of its threads, and its Python side
# about PER_VALUE more per value (VALUES_COST more where the values are yet to be made). It is
# chosen where it costs at most half the splitting.
SPLIT_COST = 12000
PER_VALUE = 60
VALUES_COST = 375
# Below this many multiply-adds (a few milliseconds) the evaluation stays on the calling thread.
THREADED_MULADDS = 1 << 20


def threads_to_use():
    return max(1, min(8, os.cpu_count() or 1))


def evaluation_pays(count, d, made=True, threads=None):
    """Whether roots_among over `count` values (made: already made) beats splitting f of degree d."""
    threads = threads_to_use() if threads is None else max(1, threads)
    per_value = d / threads + PER_VALUE + (0 if made else VALUES_COST)
    return count * per_value <= SPLIT_COST / 2 * d**1.2


class Values:
    """Distinct residues, in any order, as the int64 array the library reads."""

    def __init__(self, values):
        self.array = array("q", values)


def roots_among(f, values, p, threads=None):
    """The d = deg f roots of f in increasing order when d of the Values `values` are roots of f,
    else None. f: a list of residues, lowest coefficient first, of degree d >= 1, monic.

    The values are distinct, so d of them that are roots make f = prod (z - r) over them: f then
    has no other root and these are its roots; fewer than d mean that f has a root outside the
    values, a repeated one or an irreducible factor of degree >= 2."""
    d = len(f) - 1
    if d < 1 or f[d] != 1:
        raise ValueError("roots_among takes a monic polynomial of positive degree")
    lib = _lib.library("libgcd8")
    X = values.array
    n = len(X)
    F, Y = _buf(f), array("q", bytes(8 * n))
    threads = threads_to_use() if threads is None else max(1, threads)
    threads = min(threads, max(1, n * d // THREADED_MULADDS))
    step = -(-n // threads)

    def share(start):
        size = min(step, n - start)
        if size > 0:
            view = (ctypes.c_int64 * size).from_buffer  # a view of the share, no copy
            lib.polmultieval64s(F, d, view(X, 8 * start), view(Y, 8 * start), size, p)

    if threads == 1:
        share(0)
    else:
        with cf.ThreadPoolExecutor(threads) as pool:
            list(pool.map(share, range(0, n, step)))
    roots = [x for x, y in zip(X, Y) if y == 0]
    return sorted(roots) if len(roots) == d else None


def _buf(values):
    """The residues as a ctypes int64 array (one word at least), through an array of words."""
    a = array("q", values)
    return _lib.buffer(a)


def _powmod(lib, base, n, g, d, p):
    """(base^n mod g as an int64 array of d words, its degree) for deg base < d."""
    r, w = _lib.words(d), _lib.words(2 * d)
    e = lib.polpowmod64s(_buf(base), n, g, len(base) - 1, d, r, w, p)
    return r, e


def _split_by(lib, g, w, e, p):
    """(h, g / h) with h = gcd(g, w + 1) of positive degree, or None when h = 1; g a monic list,
    w the power (z + s)^((p-1)/2) mod g of degree e >= 1, an array its gcd overwrites."""
    d = len(g) - 1
    w[0] = (w[0] + 1) % p
    eh = lib.polgcd64s(w, _buf(g), e, d, p)  # the monic gcd, in w
    if eh == 0:
        return None
    q = _buf(g)
    lib.poldiv64s(q, w, d, eh, p)  # exact: the quotient in q[eh .. d]
    return w[: eh + 1], q[eh : d + 1]


def _split_once(lib, g, rng, p):
    """(h, g / h) for a monic g (a list) of degree d >= 2 that is a product of distinct linear
    factors with non-zero roots, h a proper monic factor."""
    d = len(g) - 1
    G = _buf(g)
    half = (p - 1) // 2
    while True:
        w, e = _powmod(lib, [rng.randrange(p), 1], half, G, d, p)
        if e == 0:  # a constant: every root had the same character
            continue
        parts = _split_by(lib, g, w, e, p)
        if parts is not None:
            return parts


# The generator state polroots64s starts its splitting from (seed, mult).
_SPLIT_SEED, _SPLIT_MULT = 1, 6364136223846793003


def _leaf_roots(lib, g, p):
    d = len(g) - 1
    roots, w = _lib.words(d), _lib.words(3 * d)
    G = _buf(g)
    seed = ctypes.c_uint64.in_dll(lib._dll, "seed")
    mult = ctypes.c_uint64.in_dll(lib._dll, "mult")
    with _lib.generator_lock:
        # polsplit64s continues from the generator's state, which may be the zero multiplier a
        # fresh library starts with (one draw over and over): it starts where polroots64s does,
        # and the state is put back afterwards, so that no later draw sees these.
        saved = seed.value, mult.value
        seed.value, mult.value = _SPLIT_SEED, _SPLIT_MULT
        try:
            lib.polsplit64s(G, d, roots, w, p)
        finally:
            seed.value, mult.value = saved
    return roots[:d]


def _work(lib, g, rng, p, leaf):
    """('roots', list) for a factor split to the end here, or ('factors', h, q)."""
    if len(g) - 1 <= leaf:
        return ("roots", _leaf_roots(lib, g, p))
    return ("factors",) + _split_once(lib, g, rng, p)


def split_roots(f, p, threads=None, leaf=LEAF_DEGREE):
    """The d = deg f roots of f in increasing order when f is a product of d distinct linear
    factors z - r with r != 0, else None. f: a list of residues, lowest coefficient first, monic,
    of degree d >= 1; p: an odd prime."""
    d = len(f) - 1
    if d < 1 or f[d] != 1 or f[0] == 0:
        raise ValueError("split_roots takes a monic polynomial of positive degree with f(0) != 0")
    if d == 1:
        return [(-f[0]) % p]
    lib = _lib.library("libgcd8")
    # w = z^((p-1)/2) mod f, the character of every root at once: f splits into distinct non-zero
    # roots exactly when w^2 = z^(p-1) = 1 mod f, and then h = gcd(f, w + 1) holds the roots that
    # are non-residues, f / h the residues: the first split comes with the test (one squaring
    # more instead of a second powering), and unless every root has the same character (w = +-1)
    # it is a proper one.
    F = _buf(f)
    w, e = _powmod(lib, [0, 1], (p - 1) // 2, F, d, p)
    if e < 0:  # w = 0: f and z have a common factor
        return None
    sq = _lib.words(2 * e + 1)
    lib.polmul64s(w, w, sq, e, e, p)
    if 2 * e >= d:
        lib.poldiv64s(sq, F, 2 * e, d, p)
    rem = sq[: min(d, 2 * e + 1)]
    if rem[0] != 1 or any(rem[1:]):
        return None
    work = [list(f)]
    if e > 0:  # both characters occur: gcd(f, w + 1) is a proper factor
        work = list(_split_by(lib, work[0], w, e, p))
    threads = threads_to_use() if threads is None else max(1, threads)
    rng = random.Random(d)  # any draws split; these make a run repeatable
    roots = []
    with cf.ThreadPoolExecutor(threads) as pool:
        pending = set()

        def add(g):
            if len(g) == 2:
                roots.append((-g[0]) % p)
            else:
                pending.add(pool.submit(_work, lib, g, rng, p, leaf))

        for g in work:
            add(g)
        while pending:
            done, pending = cf.wait(pending, return_when=cf.FIRST_COMPLETED)
            for task in done:
                kind, *parts = task.result()
                if kind == "roots":
                    roots.extend(parts[0])
                else:
                    for g in parts:
                        add(g)
    roots.sort()
    return roots
