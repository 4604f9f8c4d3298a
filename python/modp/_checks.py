"""Argument checks made before any library routine is called.

Every condition under which a routine of the libraries would print a message and end the process
(or loop, or print on standard output) is refused here with ValueError; a wrong type is refused
with TypeError. The checks never call a library.
"""

import operator
import sys
from array import array

P_LIMIT = 1 << 63  # primes are below 2^63
INT_MAX = (1 << 31) - 1  # sizes and degrees are C ints

_MR_BASES = (2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37)


def is_prime(n):
    """Deterministic Miller-Rabin: exact for every n below 3.3 * 10^24 with these twelve bases."""
    if n < 2:
        return False
    for q in _MR_BASES:
        if n % q == 0:
            return n == q
    d, s = n - 1, 0
    while d % 2 == 0:
        d //= 2
        s += 1
    for a in _MR_BASES:
        x = pow(a, d, n)
        if x in (1, n - 1):
            continue
        for _ in range(s - 1):
            x = x * x % n
            if x == n - 1:
                break
        else:
            return False
    return True


_known_primes = set()


def prime(p):
    """p as an int, checked to be a prime below 2^63."""
    p = operator.index(p)
    if p in _known_primes:
        return p
    if not 2 <= p < P_LIMIT:
        raise ValueError(f"p = {p} is not a prime below 2^63")
    if not is_prime(p):
        raise ValueError(f"p = {p} is not a prime")
    if len(_known_primes) < 64:
        _known_primes.add(p)
    return p


# _BELOW[t]: the byte values below t, the ones bytes.translate deletes.
_BELOW = [bytes(range(t)) for t in range(256)]
# The offset, within a machine word's bytes, of its byte of weight 256^j.
_AT = list(range(8)) if sys.byteorder == "little" else list(range(7, -1, -1))


# Words read at once: 32 KB of bytes a pass. Where a process fixes malloc's trim threshold (a
# Dask worker's nanny sets it to 64 KB), a buffer of 128 KB or more is mapped afresh at every
# call, and one that the top of the heap cannot serve grows the heap, which its free trims back
# once more than the threshold lies free there: either way pages faulted in at every call (a
# bytes object of the whole matrix took 44 a call at order 150; passes of 64 KB, 4 to 16 at
# orders 200 to 362). Half the threshold leaves the trim nothing to give back.
_CHUNK = 4096


def words_below(a, count, p):
    """Whether the first `count` words of the array of machine words `a` (typecode "q" or "Q"),
    read as unsigned, all lie below p (1 <= p < 2^64): for signed words, whether they all lie
    in [0, p).

    Decided a byte of weight at a time in C (bytes slicing, translate and count), not with an
    int made for every word: let p's most significant byte be t, of weight 256^k. A word whose
    bytes above k are not all zero is at least 256^(k+1) > p; among the others, one whose byte k
    is above t is at least (t+1) 256^k > p, one whose byte k is below t is below t 256^k <= p,
    and only those whose byte k is t are compared in full: of random residues, the fraction
    (p - t 256^k) / p, below 1/t (one in 128 for p just below 2^63). Where that is more than
    one word in 16, all of them are compared in one pass."""
    words = memoryview(a).cast("B").cast("Q")
    if count < 64:
        return max(words[:count], default=0) < p
    k = (p.bit_length() - 1) // 8
    t = p >> (8 * k)
    for first in range(0, count, _CHUNK):
        m = min(_CHUNK, count - first)
        data = words[first : first + m].tobytes()
        for j in range(k + 1, 8):
            if data[_AT[j] :: 8].count(0) != m:
                return False
        top = data[_AT[k] :: 8]
        rest = top.translate(None, _BELOW[t])  # the bytes k that are t or above
        if rest.count(t) != len(rest):
            return False
        if len(rest) > m // 16:  # many words to compare in full: one pass over all of them
            if max(words[first : first + m]) >= p:
                return False
            continue
        i = top.find(t)
        while i >= 0:
            if words[first + i] >= p:
                return False
            i = top.find(t, i + 1)
    return True


def residues(values, p, what):
    """The values as an array of int64 residues, each checked to lie in [0, p)."""
    if not isinstance(values, (list, tuple, array, range)):
        values = list(values)
    try:
        a = array("q", values)
        ok = words_below(a, len(a), p)
    except OverflowError:
        a, ok = None, False
    except TypeError as e:
        raise TypeError(f"{what}: the entries must be integers ({e})") from None
    if not ok:
        for i, v in enumerate(values):
            if not 0 <= v < p:
                raise ValueError(f"{what}[{i}] = {v} is not a residue in [0, p), p = {p}")
    if len(a) > INT_MAX:
        raise ValueError(f"{what} has {len(a)} entries, more than 2^31 - 1")
    return a


def poly(values, p, what):
    """A dense polynomial (residues, lowest degree first) with its trailing zeros dropped."""
    a = residues(values, p, what)
    n = len(a)
    while n and a[n - 1] == 0:
        n -= 1
    del a[n:]
    return a


def degree(a):
    return len(a) - 1
