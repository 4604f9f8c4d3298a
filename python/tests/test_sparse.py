"""sparse_interpolate on random sparse polynomials in several variables."""

import unittest

import modp
from modp import sparse

from . import support as s


def random_sparse(r, nvars, terms, degree, p):
    """terms distinct monomials of total degree <= degree with non-zero coefficients."""
    poly = {}
    while len(poly) < terms:
        e = [0] * nvars
        for _ in range(r.randrange(degree + 1)):
            e[r.randrange(nvars)] += 1
        poly[tuple(e)] = r.randrange(1, p)
    return poly


def black_box(poly, p, calls=None):
    def f(pt):
        if calls is not None:
            calls.append(pt)
        v = 0
        for exps, c in poly.items():
            t = c
            for x, e in zip(pt, exps):
                t = t * pow(x, e, p) % p
            v += t
        return v % p

    return f


class SparseInterpolation(unittest.TestCase):
    def test_random_polynomials_in_several_variables(self):
        r = s.rng(self)
        cases = [  # (nvars, terms, total degree, p)
            (1, 5, 40, 2**63 - 25),
            (2, 12, 10, 2**63 - 25),
            (3, 30, 12, 4611686018427387847),
            (6, 60, 12, 2**63 - 25),
            (10, 25, 8, 2**63 - 25),
            (2, 6, 4, 2**31 - 1),
        ]
        for nvars, terms, degree, p in cases:
            for _ in range(s.MULTIPLIER):
                poly = random_sparse(r, nvars, terms, degree, p)
                got = modp.sparse_interpolate(black_box(poly, p), nvars, degree, p, seed=1)
                self.assertEqual(got, poly, (nvars, terms, degree, p))

    def test_per_variable_bounds(self):
        r = s.rng(self)
        p = 2**63 - 25
        poly = {(20, 0, 1): 5, (0, 3, 0): 7, (13, 2, 1): p - 1, (0, 0, 0): 9}
        got = modp.sparse_interpolate(black_box(poly, p), 3, [20, 3, 1], p, seed=r.random())
        self.assertEqual(got, poly)

    def test_values_needs_and_the_zero_polynomial(self):
        p = 2**63 - 25
        calls = []
        self.assertEqual(modp.sparse_interpolate(black_box({}, p, calls), 3, 5, p), {})
        self.assertEqual(len(calls), sparse.MARGIN + sparse.CHECK_POINTS)
        poly = {(0, 0): 4}
        self.assertEqual(modp.sparse_interpolate(black_box(poly, p), 2, 5, p), poly)
        # The example of the tool: 3 x^2 y - 5 y + 7.
        poly = {(2, 1): 3, (0, 1): p - 5, (0, 0): 7}
        calls = []
        self.assertEqual(modp.sparse_interpolate(black_box(poly, p, calls), 2, 3, p), poly)
        self.assertLessEqual(len(calls), 2.25 * 3 + 32 + sparse.CHECK_POINTS)

    def test_the_check_evaluates_a_candidate_as_the_terms_one_by_one(self):
        # The check points' values of a candidate, a variable at a time, against every term
        # with its own powers: random candidates, the zero and a constant one, variables that
        # occur in no term.
        r = s.rng(self)
        for p in (101, 2**31 - 1, 2**63 - 25):
            polys = [{}, {(0, 0, 0): 5}, {(0, 4, 0): p - 1, (0, 0, 0): 1}]
            polys += [random_sparse(r, 3, r.randrange(1, 80), 15, p) for _ in range(4 * s.MULTIPLIER)]
            for poly in polys:
                f = black_box(poly, p)
                for pt in ((0, 0, 0), (p - 1, 1, 0), tuple(r.randrange(p) for _ in range(3))):
                    self.assertEqual(sparse._evaluate(poly, pt, p), f(pt), (p, pt))

    def test_values_outside_the_residues_are_refused_with_their_point(self):
        p = 2**31 - 1
        # Unreduced: 3 x^2 y - 5 y + 7 exceeds p at the powers of the point.
        with self.assertRaisesRegex(ValueError, r"at the point \(\d+, \d+\).*ints in \[0, "):
            modp.sparse_interpolate(lambda pt: 3 * pt[0] ** 2 * pt[1] - 5 * pt[1] + 7, 2, 3, p)
        for bad in (-1, p, 2.0, "3", None, True):
            with self.assertRaisesRegex(ValueError, "at the point"):
                modp.sparse_interpolate(lambda pt, bad=bad: bad, 2, 3, p)
        reduced = lambda pt: (3 * pt[0] ** 2 * pt[1] - 5 * pt[1] + 7) % p
        self.assertEqual(modp.sparse_interpolate(reduced, 2, 3, p), {(2, 1): 3, (0, 1): p - 5, (0, 0): 7})

    def test_false_candidates_are_refused_by_the_check_points(self):
        # Values that vanish at every power of the point but not elsewhere: x1 - 2 is zero at
        # x1 = 2^k only for k = 1, and f = (x1 - 2)*(x1 - 4) makes the first values deceptive.
        p = 2**63 - 25
        poly = {(2,): 1, (1,): p - 6, (0,): 8}
        self.assertEqual(modp.sparse_interpolate(black_box(poly, p), 1, 6, p), poly)

    def test_a_black_box_that_is_no_polynomial_within_the_bounds(self):
        p = 2**31 - 1
        # x^5 with a degree bound of 3: every candidate fails its check points.
        with self.assertRaisesRegex(ValueError, "not a polynomial"):
            modp.sparse_interpolate(lambda pt: pow(pt[0], 5, p), 1, 3, p)
        r = s.rng(self)
        poly = random_sparse(r, 3, 20, 6, p)
        with self.assertRaisesRegex(ValueError, "at most 4 terms"):
            modp.sparse_interpolate(black_box(poly, p), 3, 6, p, max_terms=4)


if __name__ == "__main__":
    unittest.main()
