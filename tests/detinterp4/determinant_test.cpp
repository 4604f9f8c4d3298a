// Gaussian-elimination determinants, the matrix allocator and the modular inverse of
// libdetinterp4, against permutation expansion and an elimination of the tests' own.
#include "detinterp4/determinant.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>

#include "detinterp4/det_lib.h"
#include "detinterp4/det_ref.h"

namespace modp::test {
namespace {

// A random matrix of one of several kinds: full, sparse (many zero pivots and row exchanges), or
// made singular by a zero column or by a row that combines two others.
Matrix random_matrix(Rng& rng, int n, int64_t p, int kind) {
    Matrix A(static_cast<size_t>(n) * n);
    for (auto& e : A) e = (kind == 1 && rng.below(3) != 0) ? 0 : rng.residue(p);
    if (kind == 2 && n >= 1) {
        int c = static_cast<int>(rng.below(n));
        for (int r = 0; r < n; ++r) A[r * n + c] = 0;
    }
    if (kind == 3 && n >= 3) {
        int64_t u = rng.residue(p), v = rng.residue(p);
        int dst = static_cast<int>(rng.below(n)), s1 = (dst + 1) % n, s2 = (dst + 2) % n;
        for (int c = 0; c < n; ++c)
            A[dst * n + c] = ref_addmod(ref_mulmod(u, A[s1 * n + c], p), ref_mulmod(v, A[s2 * n + c], p), p);
    }
    return A;
}

// What elimination with the first non-zero pivot leaves in the matrix: each pivot row scaled to
// a leading 1 and the entries below every pivot cleared, up to the first column without a pivot.
// Written from the row operations, in the tests' own arithmetic.
Matrix ref_eliminated(Matrix A, int n, int64_t p) {
    for (int i = 0; i < n; ++i) {
        int j = i;
        while (j < n && A[j * n + i] == 0) ++j;
        if (j == n) break;
        for (int k = 0; k < n; ++k) std::swap(A[i * n + k], A[j * n + k]);
        int64_t v = ref_inverse(A[i * n + i], p);
        for (int k = i; k < n; ++k) A[i * n + k] = ref_mulmod(A[i * n + k], v, p);
        for (int r = i + 1; r < n; ++r) {
            int64_t w = A[r * n + i];
            for (int k = i; k < n; ++k)
                A[r * n + k] = ref_submod(A[r * n + k], ref_mulmod(w, A[i * n + k], p), p);
        }
    }
    return A;
}

TEST(Det64s, MatchesIndependentDeterminantsOnRandomMatrices) {
    auto det = MODP_FN(detlib(), det64s);
    Rng rng(601);
    SCOPED_TRACE(seed_note(rng.seed()));
    // Elimination panels of 32 columns up to 2^59, reducing the high word first above: 32 columns
    // for the prime above 2^60, 16 for 2^62 - 57, 6 for the one above 0.75 * 2^63, 4 for 2^63 - 25.
    const int64_t p60 = 1152921504606847009;
    const int64_t primes[] = {kP2, kP3, kP7, 1000003, kP31, kP31b, kP50, p60, kP62, kP63big, kP63};
    int singular = 0, regular = 0;
    for (int64_t p : primes) {
        for (int it = 0; it < iterations(60); ++it) {
            // Small orders, then orders of one to three elimination panels of 32 columns.
            const int n = it < 40 ? 1 + it % 7 : 8 + static_cast<int>(rng.below(it < 50 ? 33 : 93));
            const int kind = it % 4;
            Matrix A = random_matrix(rng, n, p, kind);
            const int64_t want = ref_det(A, n, p);
            Matrix W = A;
            const int64_t got = det(W.data(), n, p);
            ASSERT_EQ(got, want) << "n=" << n << " kind=" << kind << " p=" << p;
            ASSERT_EQ(W, ref_eliminated(A, n, p))
                << "reduced matrix, n=" << n << " kind=" << kind << " p=" << p;
            (want == 0 ? singular : regular)++;
        }
    }
    // Both outcomes are exercised on every run.
    EXPECT_GT(singular, 50);
    EXPECT_GT(regular, 50);
}

// Elimination leaves A = M U, M lower triangular with the pivots on its diagonal and the
// multipliers below it, U the unit upper-triangular result. With one multiplier m below the
// diagonal and one value u above it in U, every delayed sum of the elimination takes as many
// equal terms as a panel allows: m = 1, u = p - 1 gives the largest products of residues,
// (p - 1)(p - 1); m = (p + 1)/2 with u = (p + 1)/2 or (p - 1)/2 the largest products of signed
// residues, -h^2 and h^2 for h = (p - 1)/2. The primes are the largest of each accumulation
// width, residues (32 columns without, then 32, 31, 16, 5 and 4 with the high word reduced
// first) and signed residues (32, 31, 16, 15 and 8 columns), the smallest above a limit, and
// 2^31 - 1, the largest prime whose residues take 32 bits and the sums of four products one word;
// a matrix of p - 1 everywhere is added for each of them.
TEST(Det64s, LargestDelayedSumsAtEveryPanelWidth) {
    auto det = MODP_FN(detlib(), det64s);
    const int64_t primes[] = {kP31,
                              576460752303423433,
                              576460752303423619,
                              3313133040769223941,
                              kP62,
                              4611686018427388039,
                              6521908912666391063,
                              6521908912666391129,
                              8249634742471189693,
                              kP63};
    const int n = 70;
    for (int64_t p : primes) {
        const int64_t half_up = (p + 1) / 2, half_down = (p - 1) / 2;
        for (const auto& [m, u] :
             {std::pair{int64_t{1}, p - 1}, std::pair{half_up, half_up}, std::pair{half_up, half_down}}) {
            SCOPED_TRACE("p=" + std::to_string(p) + " m=" + std::to_string(m) + " u=" + std::to_string(u));
            Matrix U(n * n, 0), A(n * n, 0);
            for (int r = 0; r < n; ++r)
                for (int c = r; c < n; ++c) U[r * n + c] = c == r ? 1 : u;
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c)
                    for (int s = 0; s <= r && s <= c; ++s) {
                        const int64_t f = s == r ? p - 1 : m;  // pivot p - 1, multiplier m
                        A[r * n + c] = ref_addmod(A[r * n + c], ref_mulmod(f, U[s * n + c], p), p);
                    }
            Matrix W = A;
            EXPECT_EQ(det(W.data(), n, p), ref_powmod(p - 1, n, p));
            EXPECT_EQ(W, U);
        }
        Matrix F(n * n, p - 1), W = F;
        EXPECT_EQ(det(W.data(), n, p), 0) << "p=" << p;
        EXPECT_EQ(W, ref_eliminated(F, n, p)) << "p=" << p;
    }
}

// The library's elimination, which reads the pivot rows from a packed copy (signed residues
// above 2^31), against the in-place elimination of residues that it falls back to without
// memory: the same determinant and every word of the matrix the same, at orders around the
// pack's cutoff (16), the panel (32 columns, fewer above 2^62) and the column tile (64), and at
// the largest benchmark order, on full, sparse and singular matrices and on p - 1 everywhere.
TEST(Det64s, PackedEliminationMatchesTheInPlaceOne) {
    auto det = MODP_FN(detlib(), det64s);
    Rng rng(603);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int64_t primes[] = {kP31, kP31b, kP50, kP62, 4611686018427388039, kP63big, kP63};
    const int orders[] = {16, 17, 31, 32, 33, 63, 64, 65, 97, 130, 512};
    for (int64_t p : primes)
        for (int n : orders)
            for (int kind = 0; kind < 5; ++kind) {
                if (n == 512 && kind != 0 && kind != 3) continue;
                Matrix A =
                    kind == 4 ? Matrix(static_cast<size_t>(n) * n, p - 1) : random_matrix(rng, n, p, kind);
                Matrix W = A, V = A;
                const int64_t got = det(W.data(), n, p), want = det::det64s_unsigned(V.data(), n, p);
                ASSERT_EQ(got, want) << "n=" << n << " kind=" << kind << " p=" << p;
                ASSERT_EQ(W, V) << "n=" << n << " kind=" << kind << " p=" << p;
                if (n <= 130) {
                    ASSERT_EQ(got, ref_det(A, n, p)) << "n=" << n << " kind=" << kind << " p=" << p;
                }
            }
}

// The largest benchmark orders on both prime paths, regular and with a column that repeats
// an earlier one, where elimination stops at the first column without a pivot.
TEST(Det64s, LargeOrdersLeaveTheEliminatedMatrix) {
    auto det = MODP_FN(detlib(), det64s);
    Rng rng(602);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (const auto& [n, p] : {std::pair{256, kP31}, std::pair{512, kP31}, std::pair{300, int64_t{65521}},
                               std::pair{256, kP62}, std::pair{512, kP62}}) {
        for (bool repeat : {false, true}) {
            Matrix A = random_matrix(rng, n, p, 0);
            if (repeat)
                for (int r = 0; r < n; ++r) A[r * n + n - 45] = A[r * n + 7];
            Matrix W = A;
            const int64_t got = det(W.data(), n, p);
            ASSERT_EQ(W, ref_eliminated(A, n, p)) << "n=" << n << " p=" << p << " repeat=" << repeat;
            if (repeat)
                ASSERT_EQ(got, 0);
            else
                ASSERT_EQ(got, ref_det_elimination(A, n, p));
        }
    }
}

TEST(Det64s, SmallCases) {
    auto det = MODP_FN(detlib(), det64s);
    struct Case {
        const char* what;
        Matrix A;
        int n;
        int64_t p, want;
    };
    const Case cases[] = {
        {"order 0", {}, 0, kP63, 1},
        {"negative order", {}, -3, kP7, 1},
        {"order 1", {5}, 1, kP7, 5},
        {"one row exchange", {0, 1, 1, 0}, 2, kP7, kP7 - 1},
        {"one row exchange, large p", {0, 1, 1, 0}, 2, kP63, kP63 - 1},
        {"zero column", {1, 0, 2, 3, 0, 4, 5, 0, 6}, 3, kP31, 0},
        {"zero first column", {0, 1, 0, 2}, 2, kP63, 0},
        {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 3, kP2, 1},
        {"(p-1) I of order 3", {kP63 - 1, 0, 0, 0, kP63 - 1, 0, 0, 0, kP63 - 1}, 3, kP63, kP63 - 1},
        {"cyclic shift of order 3 (even)", {0, 1, 0, 0, 0, 1, 1, 0, 0}, 3, kP7, 1},
    };
    for (const auto& c : cases) {
        Matrix A = c.A;
        EXPECT_EQ(det(A.data(), c.n, c.p), c.want) << c.what;
    }
}

TEST(Matrix64s, AllocatesAnOrderSquaredArrayOrReturnsNull) {
    auto matrix = MODP_FN(detlib(), matrix64s);
    int64_t* M = matrix(37);
    ASSERT_NE(M, nullptr);
    // The block holds 37^2 words (under the sanitizers the usable size is the requested one, and a
    // write past it is caught).
    ASSERT_GE(malloc_usable_size(M), size_t{37 * 37} * sizeof(int64_t));
    for (int i = 0; i < 37 * 37; ++i) M[i] = i;
    std::free(M);
    // 2^60 words: a byte count malloc cannot meet; (-2^31)^2 words: one it cannot even express.
    EXPECT_EQ(matrix(1 << 30), nullptr);
    EXPECT_EQ(matrix(INT32_MIN), nullptr);
}

TEST(Inv64s, InvertsUnitsAndMapsTheRestToZero) {
    auto inv = MODP_FN(detlib(), inv64s);
    Rng rng(602);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes())
        for (int it = 0; it < iterations(300); ++it) {
            int64_t a = rng.residue(p);
            ASSERT_EQ(inv(a, p), ref_inverse(a, p)) << "1/" << a << " mod " << p;
        }
    struct Case {
        int64_t a, p, want;
    };
    const Case cases[] = {
        {3, 7, 5}, {0, 7, 0}, {0, kP63, 0}, {1, 0, 1}, {2, 0, 0}, {6, 9, 0}, {kP63 - 1, kP63, kP63 - 1}};
    for (const auto& c : cases) EXPECT_EQ(inv(c.a, c.p), c.want) << "1/" << c.a << " mod " << c.p;
}

}  // namespace
}  // namespace modp::test
