"""Dense univariate polynomials over Z_p.

A polynomial is a list of residues in [0, p), lowest degree first, without trailing zeros; the
zero polynomial is the empty list. Inputs may carry trailing zeros, which are ignored; every
result is normalised. p is a prime below 2^63.
"""

import ctypes

from . import _checks as _c
from . import _lib


def _monic(a, p):
    """a / lc(a) in Python, for the cases the library routines do not take (a zero argument)."""
    if not a:
        return [], 0
    inv = pow(a[-1], p - 2, p)
    return [x * inv % p for x in a], inv


def _trim(v):
    n = len(v)
    while n and v[n - 1] == 0:
        n -= 1
    return v[:n]


def polmul(a, b, p):
    """The product a*b mod p.

    a, b: polynomials (lists of residues in [0, p), lowest degree first). Returns the product,
    [] when either is zero. The degree of the product must stay below 2^31 - 1.
    Computed by libgcd8's polmul64s."""
    p = _c.prime(p)
    A, B = _c.poly(a, p, "a"), _c.poly(b, p, "b")
    if not A or not B:
        return []
    dA, dB = _c.degree(A), _c.degree(B)
    if dA + dB + 1 > _c.INT_MAX:
        raise ValueError(f"the product would have degree {dA + dB}, beyond the C int range")
    lib = _lib.library("libgcd8")
    C = _lib.words(dA + dB + 1)
    d = lib.polmul64s(_lib.buffer(A), _lib.buffer(B), C, dA, dB, p)
    return _trim(_lib.to_list(C, d + 1))


def poldivrem(a, b, p):
    """(q, r) with a = q*b + r and deg r < deg b.

    a, b: polynomials; b must not be zero (ValueError "division by zero"). When deg a < deg b,
    q = [] and r = a. Computed by libgcd8's poldiv64s."""
    p = _c.prime(p)
    A, B = _c.poly(a, p, "a"), _c.poly(b, p, "b")
    if not B:
        raise ValueError("division by zero: b is the zero polynomial")
    dA, dB = _c.degree(A), _c.degree(B)
    if dA < dB:
        return [], list(A)
    lib = _lib.library("libgcd8")
    buf = _lib.buffer(A)
    dr = lib.poldiv64s(buf, _lib.buffer(B), dA, dB, p)
    q = _trim(buf[dB : dA + 1])
    r = _trim(_lib.to_list(buf, min(dr + 1, dB)))
    return q, r


def polgcd(a, b, p):
    """The monic greatest common divisor of a and b.

    gcd(a, 0) is a made monic, gcd(0, 0) = []. Computed by libgcd8's polgcd64s when both are
    non-zero."""
    p = _c.prime(p)
    A, B = _c.poly(a, p, "a"), _c.poly(b, p, "b")
    if not A or not B:
        return _monic(list(A or B), p)[0]
    dA, dB = _c.degree(A), _c.degree(B)
    size = max(dA, dB) + 1
    lib = _lib.library("libgcd8")
    bufA, bufB = _lib.buffer(A, size), _lib.buffer(B, size)
    dG = lib.polgcd64s(bufA, bufB, dA, dB, p)
    return _trim(_lib.to_list(bufA, dG + 1))


def polgcdext(a, b, p):
    """(g, s, t) with g = gcd(a, b) monic and s*a + t*b = g.

    For a and b of positive degree, deg s < deg b - deg g and deg t < deg a - deg g, except when
    a and b are constant multiples of each other, where no cofactors meet both bounds and the
    result is s = [], t = [1/lc(b)]. When one argument is zero the other is made monic:
    gcdext(a, 0) = (a/lc(a), [1/lc(a)], []); gcdext(0, 0) = ([], [], []). Computed by libgcd8's polgcdext64s when both are non-zero."""
    p = _c.prime(p)
    A, B = _c.poly(a, p, "a"), _c.poly(b, p, "b")
    if not A or not B:
        g, inv = _monic(list(A or B), p)
        if not g:
            return [], [], []
        return (g, [inv], []) if A else (g, [], [inv])
    dA, dB = _c.degree(A), _c.degree(B)
    size = max(dA, dB) + 1
    lib = _lib.library("libgcd8")
    G, S, T, W = _lib.words(size), _lib.words(size), _lib.words(size), _lib.words(2 * size)
    dG, dS, dT = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
    lib.polgcdext64s(
        _lib.buffer(A, size), _lib.buffer(B, size), dA, dB, G, S, T,
        ctypes.byref(dG), ctypes.byref(dS), ctypes.byref(dT), W, p,
    )
    return (
        _trim(_lib.to_list(G, dG.value + 1)),
        _trim(_lib.to_list(S, dS.value + 1)),
        _trim(_lib.to_list(T, dT.value + 1)),
    )


def polinvmod(a, m, p):
    """The inverse of a modulo m: s with deg s < deg m and s*a = 1 mod m.

    a is reduced modulo m first. m must not be zero; a constant m gives [] (every polynomial is
    0 modulo a unit). ValueError when a is not invertible modulo m (gcd(a, m) != 1).
    Computed by libpolybivar1's polmodinv64s."""
    p = _c.prime(p)
    A, M = _c.poly(a, p, "a"), _c.poly(m, p, "m")
    if not M:
        raise ValueError("division by zero: the modulus m is the zero polynomial")
    dM = _c.degree(M)
    if dM == 0:
        return []
    if _c.degree(A) >= dM:
        A = _c.poly(poldivrem(A, M, p)[1], p, "a mod m")
    if not A:
        raise ValueError("a is not invertible modulo m: a is 0 modulo m")
    dA = _c.degree(A)
    lib = _lib.library("libpolybivar1")
    G, S, W = _lib.words(dM + 1), _lib.words(dM + 1), _lib.words(dA + 2 * dM + 3)
    r = lib.polmodinv64s(_lib.buffer(A), _lib.buffer(M), dA, dM, G, S, W, p)
    if r < 0:
        raise ValueError(f"a is not invertible modulo m: their gcd has degree {-r}")
    return _trim(_lib.to_list(S, r + 1))


def polroots(f, p):
    """The distinct roots of f in Z_p, each once, in increasing order.

    f must not be zero (every element of Z_p is a root of 0); a non-zero constant has none.
    Computed by libgcd8's polroots64s, which prints nothing (the copies in the other libraries
    print their progress on standard output); the generator globals it resets are libgcd8's own,
    and calls from several threads take turns."""
    p = _c.prime(p)
    F = _c.poly(f, p, "f")
    if not F:
        raise ValueError("the zero polynomial has every element of Z_p as a root")
    d = _c.degree(F)
    if d == 0:
        return []
    if p == 2:  # the splitting needs an odd prime; Z_2 has two candidates
        f0, f1 = F[0], sum(F) % 2
        return [x for x, fx in ((0, f0), (1, f1)) if fx == 0]
    lib = _lib.library("libgcd8")
    roots, W = _lib.words(d), _lib.words(3 * d)
    with _lib.generator_lock:
        k = lib.polroots64s(_lib.buffer(F), d, roots, W, p)
    return sorted(_lib.to_list(roots, k))
