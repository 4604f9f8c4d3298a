"""The threaded splitting of the sparse interpolation against known roots and modp.polroots."""

import ctypes
import unittest

import modp
from modp import _lib, _roots

from . import support as s


def from_roots(roots, p):
    """prod (z - r), by modp.polmul one factor at a time (products checked in test_poly)."""
    f = [1]
    for x in roots:
        f = modp.polmul(f, [(p - x) % p, 1], p)
    return f


def residues(p, count, r, want_residue):
    """count distinct non-zero x whose quadratic character is +1 (want_residue) or -1."""
    out = set()
    while len(out) < count:
        x = r.randrange(1, p)
        if (pow(x, (p - 1) // 2, p) == 1) == want_residue:
            out.add(x)
    return sorted(out)


class SplitRoots(unittest.TestCase):
    def test_products_of_distinct_factors_on_every_path(self):
        # leaf and threads small enough that the Python splitting, the leaves and the pool all
        # run at these degrees; 101 has few elements, so retries and every root at once happen.
        r = s.rng(self)
        cases = [  # (p, degrees)
            (101, [1, 2, 3, 17, 60, 100]),
            (2**31 - 1, [2, 5, 40, 300]),
            (4611686018427387847, [9, 130]),
            (2**63 - 25, [2, 33, 257, 700]),
        ]
        for p, degrees in cases:
            for d in degrees:
                for threads, leaf in ((1, 4), (3, 1), (4, _roots.LEAF_DEGREE)):
                    roots = sorted(r.sample(range(1, p), d))
                    f = from_roots(roots, p)
                    got = _roots.split_roots(f, p, threads=threads, leaf=leaf)
                    self.assertEqual(got, roots, (p, d, threads, leaf))
            f = from_roots(roots, p)
            self.assertEqual(modp.polroots(f, p), _roots.split_roots(f, p))

    def test_every_root_of_one_character(self):
        # z^((p-1)/2) is then +1 or -1 modulo f: the first split is not there, random ones follow.
        r = s.rng(self)
        for p in (101, 2**31 - 1, 2**63 - 25):
            for want in (True, False):
                roots = residues(p, 24, r, want)
                self.assertEqual(_roots.split_roots(from_roots(roots, p), p, threads=2, leaf=3), roots)

    def test_what_does_not_split_into_distinct_roots(self):
        r = s.rng(self)
        for p in (101, 2**31 - 1, 2**63 - 25):
            c = next(c for c in range(2, 200) if pow(c, (p - 1) // 2, p) == p - 1)
            roots = sorted(r.sample(range(1, p), 20))
            cases = {
                "a root twice": from_roots(roots + roots[:1], p),
                "an irreducible quadratic": modp.polmul(from_roots(roots, p), [p - c, 0, 1], p),
                "no root at all": [p - c, 0, 1],
            }
            for what, f in cases.items():
                self.assertIsNone(_roots.split_roots(f, p, threads=2, leaf=4), (p, what))
                self.assertLess(len(modp.polroots(f, p)), len(f) - 1, (p, what))
        with self.assertRaises(ValueError):
            _roots.split_roots([0, 1], 101)  # the root 0
        with self.assertRaises(ValueError):
            _roots.split_roots([1, 2], 101)  # not monic

    def test_the_generator_is_left_as_it_was(self):
        lib = _lib.library("libgcd8")
        seed = ctypes.c_uint64.in_dll(lib._dll, "seed")
        mult = ctypes.c_uint64.in_dll(lib._dll, "mult")
        seed.value, mult.value = 12345, 0  # also a generator stuck on one draw: the leaves reset it
        p = 2**63 - 25
        roots = sorted(s.rng(self).sample(range(1, p), 200))
        self.assertEqual(_roots.split_roots(from_roots(roots, p), p, threads=3), roots)
        self.assertEqual((seed.value, mult.value), (12345, 0))


class SparseWithManyTerms(unittest.TestCase):
    def test_threaded_and_single_call_roots_recover_the_same_polynomial(self):
        r = s.rng(self)
        p = 2**63 - 25
        terms = _roots.PARALLEL_MIN_DEGREE + 20
        monomials = [(a, b, c, d) for a in range(13) for b in range(13 - a) for c in range(13 - a - b)
                     for d in range(13 - a - b - c)]  # total degree <= 12
        poly = {e: r.randrange(1, p) for e in r.sample(monomials, terms)}

        def f(pt):
            powers = [[1] * 13 for _ in pt]
            for x, row in zip(pt, powers):
                for k in range(1, 13):
                    row[k] = row[k - 1] * x % p
            return sum(c * powers[0][a] * powers[1][b] % p * powers[2][g] * powers[3][h]
                       for (a, b, g, h), c in poly.items()) % p

        calls = []
        split_roots = _roots.split_roots

        def counted(*args, **kwargs):
            calls.append(args[0])
            return split_roots(*args, **kwargs)

        _roots.split_roots = counted
        try:
            self.assertEqual(modp.sparse_interpolate(f, 4, 12, p, seed=1), poly)
            self.assertEqual([len(lam) - 1 for lam in calls], [terms])  # the threads ran
            _roots.PARALLEL_MIN_DEGREE, saved = 10**9, _roots.PARALLEL_MIN_DEGREE
            try:
                self.assertEqual(modp.sparse_interpolate(f, 4, 12, p, seed=1), poly)
            finally:
                _roots.PARALLEL_MIN_DEGREE = saved
            self.assertEqual(len(calls), 1)
        finally:
            _roots.split_roots = split_roots


if __name__ == "__main__":
    unittest.main()
