"""Independent references for the binding's tests: schoolbook polynomial arithmetic over Z_p in
plain Python integers, and SymPy's Poly(..., modulus=p) where SymPy is installed."""

import os
import random

try:
    import sympy
except ImportError:  # the comparisons with SymPy are skipped
    sympy = None

# Small-prime and large-prime paths of the libraries: p <= 2^31 - 1 and p above it.
PRIMES = [101, 2**31 - 1, 4611686018427387847, 2**63 - 25]  # 4611686018427387847 = 2^62 - 57
SMALL_PRIMES = [3, 101, 65537]

MULTIPLIER = int(os.environ.get("MODP_TEST_MULTIPLIER", "1"))


def rng(test, salt=0):
    """A generator seeded from the test's name, so that a failure repeats."""
    return random.Random(f"{test.id()}:{salt}")


def trim(a):
    a = list(a)
    while a and a[-1] == 0:
        a.pop()
    return a


def rand_poly(r, degree, p, monic=False):
    """A polynomial of exactly this degree (-1: zero)."""
    if degree < 0:
        return []
    a = [r.randrange(p) for _ in range(degree)] + [r.randrange(1, p)]
    if monic:
        a[-1] = 1
    return a


def mul(a, b, p):
    if not a or not b:
        return []
    c = [0] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            c[i + j] += x * y
    return trim([v % p for v in c])


def add(a, b, p):
    n = max(len(a), len(b))
    return trim([((a[i] if i < len(a) else 0) + (b[i] if i < len(b) else 0)) % p for i in range(n)])


def divmod_(a, b, p):
    """(q, r) by long division."""
    r = list(a)
    inv = pow(b[-1], p - 2, p)
    q = [0] * max(len(a) - len(b) + 1, 0)
    for k in range(len(a) - len(b), -1, -1):
        c = r[k + len(b) - 1] * inv % p
        q[k] = c
        for j, y in enumerate(b):
            r[k + j] = (r[k + j] - c * y) % p
    return trim(q), trim(r[: len(b) - 1])


def evaluate(a, x, p):
    v = 0
    for c in reversed(a):
        v = (v * x + c) % p
    return v


def det(rows, p):
    """The determinant by elimination with Python integers."""
    m = [list(r) for r in rows]
    n, d = len(m), 1
    for c in range(n):
        piv = next((r for r in range(c, n) if m[r][c] % p), None)
        if piv is None:
            return 0
        if piv != c:
            m[c], m[piv] = m[piv], m[c]
            d = -d
        d = d * m[c][c] % p
        inv = pow(m[c][c], p - 2, p)
        for r in range(c + 1, n):
            f = m[r][c] * inv % p
            if f:
                m[r] = [(x - f * y) % p for x, y in zip(m[r], m[c])]
    return d % p


def sympy_poly(a, p):
    x = sympy.Symbol("x")
    return sympy.Poly(list(reversed(a)) or [0], x, modulus=p)


def from_sympy(P, p):
    return trim([int(c) % p for c in reversed(P.all_coeffs())])
