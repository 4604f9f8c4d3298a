"""Every argument the libraries would refuse by printing a message and ending the process (or by
looping, or by printing on standard output) is refused in Python with ValueError, before any
library is opened or called: these run in the test's own process, which survives them."""

import ctypes
from array import array
import os
import tempfile
import unittest
from unittest import mock

import modp
from modp import _checks, _lib

from . import support as s

P = 101


def zero(point):
    return 0


interp = modp.sparse_interpolate


class RefusedBeforeAnyLibrary(unittest.TestCase):
    CASES = [
        # (what, call, message)
        ("p not prime", lambda: modp.polmul([1], [1], 100), "not a prime"),
        ("p a prime above 2^63", lambda: modp.polmul([1], [1], 2**64 - 59), "below 2\\^63"),
        ("p = 1", lambda: modp.polgcd([1], [1], 1), "not a prime"),
        ("p negative", lambda: modp.det([], -7), "not a prime"),
        ("residue = p", lambda: modp.polmul([P], [1], P), r"a\[0\] = 101 is not a residue"),
        ("negative residue", lambda: modp.poldivrem([1, -1], [1], P), r"a\[1\] = -1"),
        ("residue beyond int64", lambda: modp.polroots([2**70, 1], P), r"f\[0\]"),
        ("division by zero", lambda: modp.poldivrem([1, 2], [], P), "division by zero"),
        ("division by a zero with zeros", lambda: modp.poldivrem([1], [0, 0], P), "division by zero"),
        ("zero modulus", lambda: modp.polinvmod([1], [], P), "modulus m is the zero polynomial"),
        ("zero a", lambda: modp.polinvmod([], [0, 1], P), "a is 0 modulo m"),
        ("roots of zero", lambda: modp.polroots([0], P), "every element"),
        ("nodes not distinct", lambda: modp.vandermonde_solve([4, 9, 4], [1, 2, 3], P), "not distinct"),
        ("node/value counts", lambda: modp.vandermonde_solve([1, 2], [1], P), "2 nodes but 1 values"),
        ("ragged matrix", lambda: modp.det([[1, 2], [3]], P), r"rows\[1\] has 1 entries"),
        ("non-square matrix", lambda: modp.det([[1, 2]], P), r"rows\[0\] has 2 entries"),
        ("matrix entry", lambda: modp.det([[1, 2], [3, 200]], P), r"rows\[1\]\[1\] = 200"),
        ("matrix beyond int sizes", lambda: modp.det([[]] * 46341, P), "more than 2\\^31"),
        ("toeplitz beyond int sizes", lambda: modp.toeplitz_det([0] * 46341, P), "more than 2\\^31"),
        ("toeplitz entry", lambda: modp.toeplitz_det([1, P], P), r"t\[1\]"),
        ("sequence entry", lambda: modp.berlekamp_massey([1, 2, -3], P), r"seq\[2\]"),
        ("negative degree bound", lambda: interp(zero, 2, -1), "negative"),
        ("negative per-variable bound", lambda: interp(zero, 2, [1, -2]), "negative"),
        ("bounds for other variables", lambda: interp(zero, 2, [1, 2, 3]), "3 entries"),
        ("no variables", lambda: interp(zero, 0, 3), "nvars = 0"),
        ("degree bound too large for p", lambda: interp(zero, 3, 40), "too large"),
        ("degree bound too large for 101", lambda: interp(zero, 1, 7, 101), "too large"),
        # The value of the largest monomial has millions of digits; it is refused as soon as it
        # passes p, not computed in full.
        ("degree bound of a million", lambda: interp(zero, 2, 10**6), "too large for p"),
        ("per-variable bounds of 10^9", lambda: interp(zero, 2, [10**9, 10**9]), "too large for p"),
        ("sparse_interpolate p", lambda: interp(zero, 1, 3, 91), "not a prime"),
        ("negative max_terms", lambda: interp(zero, 1, 3, max_terms=-1), "negative"),
        ("one image", lambda: modp.hensel_lift([[1, 1]], [[1, 1]], 0, P), "at least two factors"),
        ("lift of zero", lambda: modp.hensel_lift([], [[1], [1]], 0, P), "A is the zero polynomial"),
        ("no x in A", lambda: modp.hensel_lift([[1], [2]], [[1], [1]], 0, P), "does not involve x"),
        ("a zero image", lambda: modp.hensel_lift([[0, 0, 1]], [[0, 1], []], 0, P), r"images\[1\] is"),
        ("image degrees", lambda: modp.hensel_lift([[0, 0, 1]], [[0, 1], [1]], 0, P), "add up to 1, not to"),
        ("alpha", lambda: modp.hensel_lift([[0, 0, 1]], [[0, 1], [0, 1]], P, P), "alpha = 101"),
        ("p too small", lambda: modp.hensel_lift([[0, 0, 0, 1]], [[0, 1], [0, 0, 1]], 0, 3), "must exceed"),
        ("leading coefficient at alpha",  # (1 - y)x^2 + x at y = 1
         lambda: modp.hensel_lift([[0, 1, 1], [0, 0, P - 1]], [[0, 1], [1, 1]], 1, P), "vanishes at"),
    ]
    # Refused after checks that call libgcd8 safely (gcds, products), before libhensel2 is opened.
    CASES_AFTER_GCD8 = [
        ("images not coprime", lambda: modp.hensel_lift([[0, 0, 1]], [[0, 1], [0, 1]], 0, P), "not coprime"),
        ("images of something else", lambda: modp.hensel_lift([[1, 0, 1]], [[0, 1], [1, 1]], 0, P),
         "not a constant multiple"),
    ]

    def test_each_refusal(self):
        def no_library(name):
            raise AssertionError(f"{name} was opened for an argument that must be refused first")

        with mock.patch.object(_lib, "library", no_library):
            for what, call, message in self.CASES:
                with self.subTest(what):
                    with self.assertRaisesRegex(ValueError, message):
                        call()

    def test_each_refusal_after_safe_calls(self):
        library = _lib.library

        def only_gcd8(name):
            if name != "libgcd8":
                raise AssertionError(f"{name} was opened for an argument that must be refused first")
            return library(name)

        with mock.patch.object(_lib, "library", only_gcd8):
            for what, call, message in self.CASES_AFTER_GCD8:
                with self.subTest(what):
                    with self.assertRaisesRegex(ValueError, message):
                        call()

    def test_a_multiple_of_the_modulus_is_refused_after_its_reduction(self):
        # Reducing a modulo m is a division by a non-zero m; only the inverse is refused.
        with self.assertRaisesRegex(ValueError, "a is 0 modulo m"):
            modp.polinvmod([0, 0, 1], [0, 1], P)
        with self.assertRaisesRegex(ValueError, "gcd has degree 1"):
            modp.polinvmod([P - 1, 0, 1], [P - 2, 1, 1], P)

    def test_wrong_types(self):
        for call in (
            lambda: modp.polmul([1.5], [1], P),
            lambda: modp.polmul([1], [1], 101.0),
            lambda: modp.polroots(["1"], P),
        ):
            with self.assertRaises(TypeError):
                call()

    def test_the_refused_calls_leave_the_libraries_usable(self):
        for _, call, _ in self.CASES + self.CASES_AFTER_GCD8:
            with self.assertRaises(ValueError):
                call()
        self.assertEqual(modp.polmul([1, 1], [1, 1], P), [1, 2, 1])


class ResidueCheck(unittest.TestCase):
    def test_words_below_against_a_comparison_of_every_word(self):
        # The check a byte of weight at a time against a plain comparison of each word, on
        # random residues with wrong words planted among them: at the boundaries of p, of p's
        # leading byte (t 256^k, (t+1) 256^k, 256^(k+1)), negative and above 2^63, for primes of
        # every size, leading bytes large and small (2^57 - 25's is 1: about half of all
        # residues then need a full comparison), counts on both sides of the short form and of
        # the passes the words are read in, and words beyond the count, which must not count.
        r = s.rng(self)
        for p in (3, 101, 65537, 2**31 - 1, 2**32 + 15, 2**57 - 25, 2**62 - 57, 2**63 - 25):
            self.assertTrue(_checks.is_prime(p), p)
            k = (p.bit_length() - 1) // 8
            t = p >> (8 * k)
            edges = [p - 1, p, p + 1, t << (8 * k), (t << (8 * k)) - 1, (t + 1) << (8 * k),
                     (1 << (8 * k + 8)) - 1, 1 << (8 * k + 8), 1 << 63, 2**64 - 1, 0]
            edges += [(t << (8 * k)) + r.randrange(1 << (8 * k)) for _ in range(4)]
            edges = [w for w in edges if w < 2**64]  # 256^(k+1) is no word where k = 7
            # With passes of 100 words as well, so that runs of wrong words straddle them.
            for chunk, count in [(_checks._CHUNK, c) for c in (0, 1, 63, 64, 65, 500, 3000, 8300)] + \
                                [(100, c) for c in (64, 99, 100, 101, 500, 3000)]:
                for planted in (0, 1, 2, 3, 3, 5, 5, 5):  # a run of them, side by side
                    words = [r.randrange(p) for _ in range(count)]
                    at = r.randrange(max(count, 1))
                    for i in range(planted if count else 0):
                        words[(at + i) % count] = r.choice(edges)
                    beyond = [r.choice(edges) for _ in range(r.randrange(3))]
                    want = all(w < p for w in words)
                    unsigned = array("Q", words + beyond)
                    signed = array("q", unsigned.tobytes())
                    with mock.patch.object(_checks, "_CHUNK", chunk):
                        for a in (unsigned, signed):
                            self.assertEqual(_checks.words_below(a, count, p), want, (p, chunk, count, words))

    def test_residues_refuses_as_before(self):
        for p in (101, 2**63 - 25):
            for wrong in (p, -1, 2**63 - 1, -(2**63)):
                values = [1] * 200
                values[137] = wrong
                with self.assertRaisesRegex(ValueError, rf"a\[137\] = {wrong} is not a residue"):
                    modp.polmul(values, [1], p)
            self.assertEqual(modp.polmul([p - 1] * 200, [1], p), [p - 1] * 200)


class StandardOutput(unittest.TestCase):
    def test_no_library_prints_on_valid_calls(self):
        """What a library writes on file descriptor 1 while the functions run, C buffers flushed."""
        libc = ctypes.CDLL(None)
        f = [3, 0, 5, 1]
        with tempfile.TemporaryFile() as out:
            saved = os.dup(1)
            try:
                libc.fflush(None)
                os.dup2(out.fileno(), 1)
                modp.polroots(modp.polmul(f, [P - 2, 1], P), P)
                modp.polgcdext(f, [1, 1], P)
                modp.polinvmod([1, 1], f, P)
                modp.vandermonde_solve([2, 3], [5, 13], P)
                modp.berlekamp_massey([1, 2, 4, 8], P)
                modp.det([[1, 2], [3, 4]], P)
                modp.sparse_interpolate(lambda pt: (pt[0] * pt[1] + 3) % P, 2, 2, P)
                modp.hensel_lift([[0, 1, 1], [0, 0, 1]], [[1, 1], [0, 1]], 0, P)
                libc.fflush(None)
            finally:
                os.dup2(saved, 1)
                os.close(saved)
            out.seek(0)
            self.assertEqual(out.read(), b"")


class Loading(unittest.TestCase):
    def test_a_missing_library_folder_is_reported(self):
        with mock.patch.dict(os.environ, {"MODP_LIB_DIR": "/nonexistent/modp"}):
            self.assertIsNone(_lib.library_path("libgcd8"))
            self.assertIsNone(modp.library_dir())
            with mock.patch.dict(_lib._opened, clear=True):
                with self.assertRaisesRegex(OSError, "MODP_LIB_DIR"):
                    modp.polmul([1], [1], P)

    def test_help_reads_the_contracts(self):
        import pydoc

        text = pydoc.render_doc(modp, renderer=pydoc.plaintext)
        for name in modp.__all__:
            self.assertIn(name, text)
            self.assertTrue(getattr(modp, name).__doc__, name)
        self.assertIn("ValueError", text)


if __name__ == "__main__":
    unittest.main()
