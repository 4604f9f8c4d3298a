"""The roots of the sparse interpolation (the threaded splitting, the values at known monomials) against
known roots and modp.polroots."""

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


class RootsAmongValues(unittest.TestCase):
    def test_roots_found_among_the_values_or_none(self):
        # THREADED_MULADDS = 1 makes every call share the values out on the threads, so that the
        # offsets of the shares are checked too (an uneven last share included).
        r = s.rng(self)
        saved, _roots.THREADED_MULADDS = _roots.THREADED_MULADDS, 1
        try:
            for p in (101, 2**31 - 1, 2**63 - 25):
                for d, extra in ((1, 0), (3, 5), (40, 0), (90, 333)):
                    pool = r.sample(range(1, p), min(p - 1, d + extra + 1))
                    roots, outside = sorted(pool[:d]), pool[d]
                    values = _roots.Values(pool[:d] + pool[d + 1 :])  # the roots and decoys
                    f = from_roots(roots, p)
                    for threads in (1, 3, 8):
                        self.assertEqual(_roots.roots_among(f, values, p, threads), roots, (p, d, threads))
                    c = next(c for c in range(2, 200) if pow(c, (p - 1) // 2, p) == p - 1)
                    cases = {
                        "a root outside the values": from_roots(roots[1:] + [outside], p),
                        "a root twice": from_roots(roots + roots[:1], p),
                        "an irreducible quadratic": modp.polmul(f, [p - c, 0, 1], p),
                    }
                    for what, g in cases.items():
                        self.assertIsNone(_roots.roots_among(g, values, p, 3), (p, d, what))
        finally:
            _roots.THREADED_MULADDS = saved


class SparseWithManyTerms(unittest.TestCase):
    def test_every_way_to_the_roots_recovers_the_same_polynomial(self):
        r = s.rng(self)
        p = 2**63 - 25
        terms = _roots.PARALLEL_MIN_DEGREE + 20
        monomials = [(a, b, c, d) for a in range(13) for b in range(13 - a) for c in range(13 - a - b)
                     for d in range(13 - a - b - c)]  # total degree <= 12: 1820 monomials
        poly = {e: r.randrange(1, p) for e in r.sample(monomials, terms)}

        def f(pt):
            powers = [[1] * 13 for _ in pt]
            for x, row in zip(pt, powers):
                for k in range(1, 13):
                    row[k] = row[k - 1] * x % p
            return sum(c * powers[0][a] * powers[1][b] % p * powers[2][g] * powers[3][h]
                       for (a, b, g, h), c in poly.items()) % p

        calls = []
        originals = {name: getattr(_roots, name) for name in
                     ("roots_among", "split_roots", "SPLIT_COST", "PARALLEL_MIN_DEGREE")}

        def counted(name):
            def call(*args, **kwargs):
                calls.append((name, len(args[0]) - 1))
                return originals[name](*args, **kwargs)
            return call

        _roots.roots_among, _roots.split_roots = counted("roots_among"), counted("split_roots")
        try:
            # (what the knobs are set to, the calls the search makes): the values of the 1820
            # monomials, the threaded splitting, one call of polroots64s.
            ways = [({}, [("roots_among", terms)]),
                    ({"SPLIT_COST": 0}, [("split_roots", terms)]),
                    ({"SPLIT_COST": 0, "PARALLEL_MIN_DEGREE": 10**9}, [])]
            for knobs, want in ways:
                for name, value in knobs.items():
                    setattr(_roots, name, value)
                calls.clear()
                self.assertEqual(modp.sparse_interpolate(f, 4, 12, p, seed=1), poly, knobs)
                self.assertEqual(calls, want, knobs)
                for name in knobs:
                    setattr(_roots, name, originals[name])
        finally:
            for name, value in originals.items():
                setattr(_roots, name, value)


if __name__ == "__main__":
    unittest.main()
