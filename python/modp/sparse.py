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

from . import _checks as _c
from .linear import berlekamp_massey, vandermonde_solve
from .poly import polroots

# Enough small primes for 64 variables.
_SMALL_PRIMES = [q for q in range(2, 320) if _c.is_prime(q)][:64]

# Fresh random points at which a candidate must agree with the black box. A wrong candidate
# differs from f by a non-zero polynomial of total degree <= D, which vanishes at a random point
# with probability at most D/p (Schwartz-Zippel).
CHECK_POINTS = 3


def evaluate_points(f, points, p):
    """The black box's values at a batch of points, as residues: the one place that calls f."""
    return [operator.index(f(pt)) % p for pt in points]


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
    """The largest q_1^e_1 ... q_n^e_n with e_i <= per[i] and sum e_i <= total: the budget of the
    total degree spent on the largest primes first."""
    value, budget = 1, total
    for q, d in sorted(zip(primes, per), reverse=True):
        e = min(d, budget)
        value *= q**e
        budget -= e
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
    s = 0
    for exps, c in poly.items():
        t = c
        for x, e in zip(point, exps):
            if e:
                t = t * pow(x, e, p) % p
        s += t
    return s % p


def _candidate(values, primes, per, total, p):
    """The polynomial the values determine, when the degree test passes, else None.

    Berlekamp-Massey uses the first 2t' of the values, t' = floor(n'/2) for the n' values left
    when trailing zeros are dropped; a degree L < t' means the last 2(t' - L) of them satisfied
    the recurrence without its growing."""
    used = len(values)
    while used and values[used - 1] == 0:
        used -= 1
    t_used = used // 2
    lam = berlekamp_massey(values, p)
    if lam is None:  # no non-zero term among those used: the zero polynomial, to be checked
        return {}
    L = len(lam) - 1
    if L >= t_used:
        return None
    if L == 0:
        return {}
    if lam[0] == 0:  # a root 0 is the value of no monomial
        return None
    roots = polroots(lam, p)
    if len(roots) != L:
        return None
    monomials = []
    for m in roots:
        exps = _decode(m, primes, per, total)
        if exps is None:
            return None
        monomials.append(exps)
    coeffs = vandermonde_solve(roots, values[:L], p)
    if any(c == 0 for c in coeffs):
        return None
    return dict(zip(monomials, coeffs))


def sparse_interpolate(f, nvars, degree_bound, p=2**63 - 25, *, max_terms=None, seed=None):
    """Recovers the polynomial behind a black box f as {exponent tuple: coefficient}.

    f(point) -> residue: a callable taking a tuple of nvars residues and returning f at that
    point mod p (any integer; it is reduced mod p). degree_bound: an int, a bound on the total
    degree, or nvars ints, one bound per variable. The search needs every monomial within the
    bounds to have a value q_1^e_1 ... q_n^e_n below p (q_i the small primes of the point); a bound
    beyond that is a ValueError before f is called.

    The number of terms is found, not given: rounds of t = 1, 2, 4, ... take f at the points
    alpha^k for k < 2t, run Berlekamp-Massey (libvsolve4), find the roots of its polynomial
    (libgcd8's silent root finder), decode them into monomials and solve for the coefficients
    (libvsolve4's Vandermonde solver). A candidate is accepted only when f agrees with it at
    CHECK_POINTS fresh random points. Returns the non-zero terms: {(e_1, ..., e_n): c}, {} for
    the zero polynomial.

    max_terms bounds the number of terms searched for (default: the number of monomials within
    the bounds); when no candidate is found by then, f is not a polynomial of at most that many
    terms within the bounds, and ValueError says so. seed seeds the random check points
    (default: fresh randomness)."""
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
    if largest >= p:
        raise ValueError(
            f"degree bounds too large for p = {p}: a monomial within them can take the value {largest} "
            f"at the point {tuple(primes)}, and values must stay below p"
        )
    cap = _monomial_count(per, total)
    if max_terms is not None:
        max_terms = operator.index(max_terms)
        if max_terms < 0:
            raise ValueError(f"max_terms = {max_terms} is negative")
        cap = min(cap, max_terms)
    rng = random.Random(seed)

    values = []
    t = 1
    while True:
        first = len(values)
        batch = [tuple(pow(q, k, p) for q in primes) for k in range(first, 2 * t)]
        values.extend(evaluate_points(f, batch, p))
        cand = _candidate(values, primes, per, total, p)
        if cand is not None and len(cand) <= cap:
            checks = [tuple(rng.randrange(p) for _ in range(nvars)) for _ in range(CHECK_POINTS)]
            if evaluate_points(f, checks, p) == [_evaluate(cand, pt, p) for pt in checks]:
                return cand
        # A polynomial of T <= cap terms has no T consecutive zero values (its values are a
        # non-singular Vandermonde combination), so by t = 2(cap + 1) Berlekamp-Massey uses more
        # than 2 cap values, is exact for it, and a failing candidate means f is not one.
        if t >= 2 * (cap + 1):
            raise ValueError(
                f"f is not a polynomial mod p of at most {cap} terms within the degree bounds "
                f"(no candidate from {len(values)} values agreed with f)"
            )
        t *= 2
