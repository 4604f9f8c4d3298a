"""Berlekamp-Massey, the Vandermonde solver and determinants against direct computation."""

from array import array
import concurrent.futures as cf
import os
import subprocess
import sys
import textwrap
import unittest

import modp
from modp import linear

from . import support as s


def power_sums(coeffs, nodes, n, p):
    return [sum(c * pow(m, i, p) for c, m in zip(coeffs, nodes)) % p for i in range(n)]


class BerlekampMassey(unittest.TestCase):
    def test_known_sequences(self):
        p = 101
        cases = [
            ([3, 21, 147 % p, 1029 % p], [p - 7, 1]),
            ([21, 84, 39, 34, 89, 61, 52, 96], [65, 86, 56, 1]),
            ([1, 2, 0, 0], [p - 2, 1]),  # trailing zeros dropped first
            ([0, 0, 5, 6], [1]),  # the first t terms zero
            ([1, 2, 3, 4, 5, 6, 7], [1, p - 2, 1]),
            ([0, 0, 0, 0], None),
            ([4], None),
            ([0, 0, 5], None),
            ([], None),
        ]
        for seq, lam in cases:
            self.assertEqual(modp.berlekamp_massey(seq, p), lam, seq)

    def test_power_sums_give_the_product_of_their_nodes(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(6 * s.MULTIPLIER):
                T = r.randrange(1, 40)
                nodes = list({r.randrange(1, p) for _ in range(T)})
                coeffs = [r.randrange(1, p) for _ in nodes]
                seq = power_sums(coeffs, nodes, 2 * len(nodes) + r.randrange(0, 4), p)
                lam = modp.berlekamp_massey(seq, p)
                expected = [1]
                for m in nodes:
                    expected = s.mul(expected, [p - m, 1], p)
                self.assertEqual(lam, expected, p)
                self.assertEqual(modp.polroots(lam, p), sorted(nodes))


class Vandermonde(unittest.TestCase):
    def test_solves_the_transposed_system(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(6 * s.MULTIPLIER):
                n = r.randrange(0, 50)
                nodes = list({r.randrange(p) for _ in range(n)})  # 0 may be a node
                coeffs = [r.randrange(p) for _ in nodes]
                values = power_sums(coeffs, nodes, len(nodes), p)
                self.assertEqual(modp.vandermonde_solve(nodes, values, p), coeffs)

    def test_known_system(self):
        self.assertEqual(modp.vandermonde_solve([2, 3], [5, 13], 101), [2, 3])


class Determinants(unittest.TestCase):
    def test_dense_against_elimination_in_python(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(6 * s.MULTIPLIER):
                n = r.randrange(0, 14)
                rows = [[r.randrange(p) for _ in range(n)] for _ in range(n)]
                if n >= 3 and r.random() < 0.3:  # a singular one: a row the sum of two others
                    rows[2] = [(x + y) % p for x, y in zip(rows[0], rows[1])]
                self.assertEqual(modp.det(rows, p), s.det(rows, p), (p, rows))

    def test_toeplitz_against_the_dense_matrix(self):
        r = s.rng(self)
        for p in s.PRIMES:
            for _ in range(6 * s.MULTIPLIER):
                n = r.randrange(0, 14)
                t = [r.randrange(p) for _ in range(n)]
                if n and r.random() < 0.3:
                    t[0] = 0  # the elimination needs a row exchange at once
                rows = [[t[abs(i - j)] for j in range(n)] for i in range(n)]
                self.assertEqual(modp.toeplitz_det(t, p), s.det(rows, p), (p, t))

    def test_every_form_of_rows_and_where_an_entry_is_wrong(self):
        # Lists, tuples and arrays of words are copied in and checked all at once; any other
        # form, and any wrong entry, goes row by row: the same determinant, the error naming the
        # entry; the caller's rows are left as they were (the elimination runs in a copy).
        r = s.rng(self)
        for p in (101, 2**63 - 25):
            n = 9
            rows = [[r.randrange(p) for _ in range(n)] for _ in range(n)]
            want = s.det(rows, p)
            forms = {
                "lists": rows,
                "tuples": tuple(tuple(row) for row in rows),
                "arrays of words": [array("q", row) for row in rows],
                "other arrays": [array("q" if i % 2 else "Q", row) for i, row in enumerate(rows)],
                "mixed, a generator of rows": (row if i % 3 else iter(row) for i, row in enumerate(rows)),
                "the largest residue": [[p - 1] * n] + rows[1:],
            }
            kept = [list(row) for row in forms["arrays of words"]]
            for what, form in forms.items():
                expect = want if what != "the largest residue" else s.det([[p - 1] * n] + rows[1:], p)
                self.assertEqual(modp.det(form, p), expect, (p, what))
            self.assertEqual([list(row) for row in forms["arrays of words"]], kept)
            for value, error, message in ((p, ValueError, rf"rows\[6\]\[4\] = {p} is not a residue"),
                                          (-1, ValueError, r"rows\[6\]\[4\] = -1 is not a residue"),
                                          (2**64, ValueError, r"rows\[6\]\[4\] = 18446744073709551616"),
                                          (-(2**63) - 1, ValueError, r"rows\[6\]\[4\]"),
                                          (1.0, TypeError, r"rows\[6\]: the entries must be integers")):
                bad = [row[:] for row in rows]
                bad[6][4] = value
                with self.assertRaisesRegex(error, message):
                    modp.det(bad, p)
                if error is ValueError and -(2**63) <= value < 2**63:  # the same in an array row
                    bad[6] = array("q", bad[6])
                    with self.assertRaisesRegex(error, message):
                        modp.det(bad, p)
            short = [row[:] for row in rows]
            short[8] = short[8][:-1]
            with self.assertRaisesRegex(ValueError, r"rows\[8\] has 8 entries"):
                modp.det(short, p)

    def test_the_array_a_thread_keeps_for_its_next_matrix(self):
        # One thread's determinants of growing and shrinking orders, below and beyond the size
        # it keeps an array for (made small here), with a refused matrix between them; threads
        # at once; and a det within a det (an entry's __index__), which must not take the array
        # the outer one is filling.
        r = s.rng(self)
        p = 2**31 - 1
        saved, linear._KEPT_WORDS = linear._KEPT_WORDS, 64  # orders up to 8 reuse it

        def matrix(n):
            return [[r.randrange(p) for _ in range(n)] for _ in range(n)]

        try:
            cases = [matrix(n) for n in (8, 3, 0, 1, 9, 12, 5, 8, 2)]
            for i, rows in enumerate(cases):
                self.assertEqual(modp.det(rows, p), s.det(rows, p), i)
                if i == 4:
                    with self.assertRaisesRegex(ValueError, "is not a residue"):
                        modp.det([[p] * 7] * 7, p)
            per_thread = [[matrix(r.randrange(1, 11)) for _ in range(20)] for _ in range(4)]
            want = [[s.det(rows, p) for rows in work] for work in per_thread]
            switch = sys.getswitchinterval()
            sys.setswitchinterval(1e-6)  # the threads take turns within a det, not between them
            try:
                with cf.ThreadPoolExecutor(4) as pool:
                    got = list(pool.map(lambda work: [modp.det(rows, p) for rows in work], per_thread))
            finally:
                sys.setswitchinterval(switch)
            self.assertEqual(got, want)
            inner = matrix(6)

            class Entry:
                def __index__(self):
                    return modp.det(inner, p)

            outer = matrix(7)
            outer[5][2] = Entry()
            plain = [row[:] for row in outer]
            plain[5][2] = s.det(inner, p)
            self.assertEqual(modp.det(outer, p), s.det(plain, p))
        finally:
            linear._KEPT_WORDS = saved

    @unittest.skipUnless(sys.platform.startswith("linux"), "counts minor page faults as Linux reports them")
    def test_no_buffer_faulted_in_afresh_for_every_matrix(self):
        # In a process that fixes malloc's trim threshold, as a Dask worker's nanny does, malloc
        # maps every buffer of 128 KB or more afresh, and a smaller one that the top of the heap
        # cannot serve grows the heap, which its free trims back: either way pages are faulted in
        # at every call. modp.det of orders 150 and 250 (180 and 500 KB of words), from rows
        # that are arrays and lists, must do neither (a bytes object of the whole matrix in the
        # residue check took 44 faults a call at order 150; passes of 64 KB, 4 at order 250).
        code = textwrap.dedent("""
            import random, resource
            from array import array
            import modp
            p = 2**63 - 25
            rng = random.Random(1)
            matrices = []
            for n in (150, 250):
                arrays = [array("q", [rng.randrange(p) for _ in range(n)]) for _ in range(n)]
                matrices += [arrays, [list(row) for row in arrays]]
            for rows in matrices:
                modp.det(rows, p)
                least = None  # the fewest of three rounds: a one-off fault (an arena) is not a call's
                for _ in range(3):
                    before = resource.getrusage(resource.RUSAGE_SELF).ru_minflt
                    for _ in range(20):
                        modp.det(rows, p)
                    f = (resource.getrusage(resource.RUSAGE_SELF).ru_minflt - before) / 20
                    least = f if least is None else min(least, f)
                print(least)
        """)
        package = os.path.dirname(os.path.dirname(os.path.abspath(modp.__file__)))
        path = os.pathsep.join(x for x in (package, os.environ.get("PYTHONPATH")) if x)
        env = dict(os.environ, MALLOC_TRIM_THRESHOLD_="65536", PYTHONPATH=path)
        run = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True, timeout=300)
        self.assertEqual(run.returncode, 0, run.stderr)
        faults = [float(x) for x in run.stdout.split()]
        self.assertEqual(len(faults), 4, run.stdout)
        for form, f in zip(("order 150, arrays", "order 150, lists", "order 250, arrays", "order 250, lists"), faults):
            self.assertLess(f, 1, f"{f} page faults a call, {form}")

    def test_empty_matrices(self):
        self.assertEqual(modp.det([], 101), 1)
        self.assertEqual(modp.toeplitz_det([], 101), 1)
        self.assertEqual(modp.toeplitz_det([5, 1, 2], 101), 99)


if __name__ == "__main__":
    unittest.main()
