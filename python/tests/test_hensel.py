"""hensel_lift on products of random bivariate factors: the lifted factors multiply back to A and
have the given images."""

import os
import tempfile
import unittest

import modp

from . import support as s


def bivar_mul(A, B, p):
    """The product of two bivariate polynomials given by their rows (A[j]: coefficient of y^j)."""
    C = [[] for _ in range(len(A) + len(B) - 1)]
    for j, a in enumerate(A):
        for k, b in enumerate(B):
            C[j + k] = s.add(C[j + k], s.mul(a, b, p), p)
    while C and not C[-1]:
        C.pop()
    return C


def at(A, alpha, p):
    """A(x, alpha)."""
    out, power = [], 1
    for row in A:
        out = s.add(out, [c * power % p for c in row], p)
        power = power * alpha % p
    return out


def random_factor(r, dx, dy, p, constant_lc):
    """A factor of x-degree dx with rows 0 .. dy: x^dx in row 0 with a non-zero coefficient and,
    unless constant_lc, in the other rows too (a leading coefficient in y)."""
    rows = [[r.randrange(p) for _ in range(dx)] for _ in range(dy + 1)]
    rows[0].append(r.randrange(1, p))
    if not constant_lc:
        for row in rows[1:]:
            row.append(r.randrange(p))
    rows = [s.trim(row) for row in rows]
    while not rows[-1]:
        rows.pop()
    return rows


class HenselLift(unittest.TestCase):
    def test_lifts_the_images_of_random_factors(self):
        r = s.rng(self)
        for p in (10007, 2**31 - 1, 2**62 - 57, 2**63 - 25):
            done = 0
            while done < 4 * s.MULTIPLIER:
                n = r.randrange(2, 5)
                constant_lc = r.random() < 0.5
                F = [random_factor(r, r.randrange(1, 5), r.randrange(0, 4), p, constant_lc) for _ in range(n)]
                A = [[1]]
                for f in F:
                    A = bivar_mul(A, f, p)
                alpha = r.randrange(p) if r.random() < 0.8 else 0
                images = [at(f, alpha, p) for f in F]
                # Images that lost their degree or share a factor are not a lifting problem.
                if any(len(images[j]) != len(max(F[j], key=len)) for j in range(n)):
                    continue
                if any(modp.polgcd(images[i], images[j], p) != [1] for i in range(n) for j in range(i)):
                    continue
                got = modp.hensel_lift(A, images, alpha, p)
                self.assertEqual([at(g, alpha, p) for g in got], images)
                product = [[1]]
                for g in got:
                    product = bivar_mul(product, g, p)
                self.assertEqual(product, A, (p, alpha, F))
                done += 1

    def test_the_example_of_a_leading_coefficient_in_y(self):
        # ((1 + y)x + 1) * x at alpha = 0, images x + 1 and x.
        got = modp.hensel_lift([[0, 1, 1], [0, 0, 1]], [[1, 1], [0, 1]], 0, 101)
        self.assertEqual(got, [[[1, 1], [0, 1]], [[0, 1]]])

    def test_a_factorisation_that_does_not_lift(self):
        p = 101
        # x^2 - y is irreducible, yet at y = 1 it is (x - 1)(x + 1). The library's message is in the
        # error, and nothing reaches standard output.
        with tempfile.TemporaryFile() as out:
            saved = os.dup(1)
            os.dup2(out.fileno(), 1)
            try:
                with self.assertRaisesRegex(ValueError, "does not lift.*Error: sum of degrees"):
                    modp.hensel_lift([[0, 0, 1], [p - 1]], [[p - 1, 1], [1, 1]], 1, p)
            finally:
                os.dup2(saved, 1)
                os.close(saved)
            out.seek(0)
            self.assertEqual(out.read(), b"")


if __name__ == "__main__":
    unittest.main()
