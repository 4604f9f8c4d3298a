"""Dense univariate polynomials against schoolbook arithmetic and, where installed, SymPy."""

import unittest

import modp

from . import support as s


class Products(unittest.TestCase):
    def test_against_schoolbook_on_both_prime_paths(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(12 * s.MULTIPLIER):
                a = s.rand_poly(r, r.randrange(-1, 40), p)
                b = s.rand_poly(r, r.randrange(-1, 40), p)
                self.assertEqual(modp.polmul(a, b, p), s.mul(a, b, p), (p, a, b))

    def test_products_that_take_the_faster_methods(self):
        r = s.rng(self)
        for p in (2**31 - 1, 2**63 - 25):
            for da, db in ((150, 120), (700, 530)):  # Karatsuba, then the transforms
                a, b = s.rand_poly(r, da, p), s.rand_poly(r, db, p)
                self.assertEqual(modp.polmul(a, b, p), s.mul(a, b, p))
            a = s.rand_poly(r, 1100, p)
            num, den = s.mul(a, a, p), s.add(a, [1], p)  # a long quotient and a long divisor
            self.assertEqual(modp.poldivrem(num, den, p), s.divmod_(num, den, p))

    def test_trailing_zeros_of_inputs_are_ignored(self):
        self.assertEqual(modp.polmul([1, 1, 0, 0], [6, 1, 0], 7), [6, 0, 1])
        self.assertEqual(modp.polmul([0, 0], [1, 2], 7), [])

    @unittest.skipIf(s.sympy is None, "SymPy is not installed")
    def test_against_sympy(self):
        r = s.rng(self)
        for p in s.PRIMES:
            a, b = s.rand_poly(r, 25, p), s.rand_poly(r, 18, p)
            P = s.sympy_poly(a, p) * s.sympy_poly(b, p)
            self.assertEqual(modp.polmul(a, b, p), s.from_sympy(P, p))


class Division(unittest.TestCase):
    def test_quotient_and_remainder(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(12 * s.MULTIPLIER):
                a = s.rand_poly(r, r.randrange(-1, 50), p)
                b = s.rand_poly(r, r.randrange(0, 30), p)
                q, rem = modp.poldivrem(a, b, p)
                self.assertEqual((q, rem), s.divmod_(a, b, p), (p, a, b))
                self.assertEqual(s.add(s.mul(q, b, p), rem, p), s.trim(a))
                self.assertLess(len(rem), len(b))

    def test_divisor_of_higher_degree_leaves_a_as_remainder(self):
        self.assertEqual(modp.poldivrem([3, 4], [1, 2, 3], 101), ([], [3, 4]))
        self.assertEqual(modp.poldivrem([], [5], 101), ([], []))

    def test_division_by_a_constant(self):
        self.assertEqual(modp.poldivrem([2, 4, 6], [2], 101), ([1, 2, 3], []))

    @unittest.skipIf(s.sympy is None, "SymPy is not installed")
    def test_against_sympy(self):
        r = s.rng(self)
        for p in s.PRIMES:
            a, b = s.rand_poly(r, 40, p), s.rand_poly(r, 13, p)
            Q, R = s.sympy_poly(a, p).div(s.sympy_poly(b, p))
            self.assertEqual(modp.poldivrem(a, b, p), (s.from_sympy(Q, p), s.from_sympy(R, p)))


class Gcds(unittest.TestCase):
    def _pair_with_common_factor(self, r, p):
        g = s.rand_poly(r, r.randrange(0, 12), p, monic=True)
        a = s.mul(g, s.rand_poly(r, r.randrange(0, 20), p), p)
        b = s.mul(g, s.rand_poly(r, r.randrange(0, 20), p), p)
        return g, a, b

    def test_gcd_is_monic_and_divides_both(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(10 * s.MULTIPLIER):
                g0, a, b = self._pair_with_common_factor(r, p)
                g = modp.polgcd(a, b, p)
                self.assertEqual(g[-1], 1)
                self.assertEqual(s.divmod_(a, g, p)[1], [])
                self.assertEqual(s.divmod_(b, g, p)[1], [])
                self.assertEqual(s.divmod_(g, g0, p)[1], [], "the common factor divides the gcd")

    def test_extended_gcd_identity_and_degrees(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(10 * s.MULTIPLIER):
                _, a, b = self._pair_with_common_factor(r, p)
                g, u, v = modp.polgcdext(a, b, p)
                self.assertEqual(g, modp.polgcd(a, b, p))
                self.assertEqual(s.add(s.mul(u, a, p), s.mul(v, b, p), p), g, (p, a, b))
                dg = len(g) - 1
                if len(a) > 1 and len(b) > 1 and len(a) - 1 > dg and len(b) - 1 > dg:
                    self.assertLess(len(u) - 1, len(b) - 1 - dg)
                    self.assertLess(len(v) - 1, len(a) - 1 - dg)

    def test_zero_arguments(self):
        p = 101
        self.assertEqual(modp.polgcd([], [], p), [])
        self.assertEqual(modp.polgcd([2, 4], [], p), [51, 1])
        self.assertEqual(modp.polgcd([], [3], p), [1])
        self.assertEqual(modp.polgcdext([], [], p), ([], [], []))
        g, u, v = modp.polgcdext([2, 4], [], p)
        self.assertEqual((g, u, v), ([51, 1], [pow(4, -1, p)], []))
        g, u, v = modp.polgcdext([], [0, 5], p)
        self.assertEqual((g, u, v), ([0, 1], [], [pow(5, -1, p)]))

    def test_inverse_modulo_m(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(10 * s.MULTIPLIER):
                m = s.rand_poly(r, r.randrange(1, 25), p)
                a = s.rand_poly(r, r.randrange(0, 40), p)
                if modp.polgcd(a, m, p) != [1]:
                    continue
                inv = modp.polinvmod(a, m, p)
                self.assertLess(len(inv), len(m))
                self.assertEqual(s.divmod_(s.mul(inv, a, p), m, p)[1], [1], (p, a, m))

    def test_inverse_modulo_a_unit_is_zero(self):
        self.assertEqual(modp.polinvmod([3, 4], [7], 101), [])

    @unittest.skipIf(s.sympy is None, "SymPy is not installed")
    def test_against_sympy(self):
        r = s.rng(self)
        for p in s.PRIMES:
            _, a, b = self._pair_with_common_factor(r, p)
            A, B = s.sympy_poly(a, p), s.sympy_poly(b, p)
            self.assertEqual(modp.polgcd(a, b, p), s.from_sympy(A.gcd(B).monic(), p))
            U, V, G = A.gcdex(B)
            self.assertEqual(modp.polgcdext(a, b, p), tuple(s.from_sympy(X, p) for X in (G, U, V)))
            m = s.rand_poly(r, 9, p)
            if A.gcd(s.sympy_poly(m, p)).degree() == 0:
                self.assertEqual(modp.polinvmod(a, m, p), s.from_sympy(A.invert(s.sympy_poly(m, p)), p))


class Roots(unittest.TestCase):
    def test_all_roots_of_small_primes_by_exhaustion(self):
        r = s.rng(self)
        for p in s.SMALL_PRIMES[:2] + [2]:
            for _ in range(15 * s.MULTIPLIER):
                f = s.rand_poly(r, r.randrange(0, 12), p)
                if not f:
                    continue
                expected = [x for x in range(p) if s.evaluate(f, x, p) == 0]
                self.assertEqual(modp.polroots(f, p), expected, (p, f))

    def test_known_roots_with_repeats_zero_and_an_unsplit_factor(self):
        r = s.rng(self)
        for p in s.PRIMES[1:]:
            for _ in range(5 * s.MULTIPLIER):
                roots = sorted({r.randrange(p) for _ in range(r.randrange(1, 30))} | {0})
                f = [1]
                for x in roots + roots[:3]:  # some roots twice
                    f = s.mul(f, [(p - x) % p, 1], p)
                # x^2 - c with c a non-residue has no root: it stays out of the result.
                c = next(c for c in range(2, 200) if pow(c, (p - 1) // 2, p) == p - 1)
                f = s.mul(f, [p - c, 0, 1], p)
                f = [v * 7 % p for v in f]  # not monic
                self.assertEqual(modp.polroots(f, p), roots)

    def test_constant_has_no_root(self):
        self.assertEqual(modp.polroots([5], 101), [])

    @unittest.skipIf(s.sympy is None, "SymPy is not installed")
    def test_against_sympy(self):
        r = s.rng(self)
        p = 2**31 - 1
        for _ in range(3):
            f = s.mul(s.rand_poly(r, 6, p), s.mul([3, 1], [p - 11, 1], p), p)
            expected = sorted(int(x) % p for x in s.sympy_poly(f, p).ground_roots())
            self.assertEqual(modp.polroots(f, p), expected)


if __name__ == "__main__":
    unittest.main()
