// The product and square dispatchers on every side of every cutoff between the classical loop,
// Karatsuba and the transforms, and at the lengths where the transform changes shape (powers of
// two, and the wrapped products just above half a power of two), against schoolbook products in
// unsigned __int128; the largest sizes against evaluation at random points; several threads
// multiplying at once.
#include <gtest/gtest.h>

#include <thread>

#include "modp/libhensel2.h"
#include "polyalg2/cutoffs.h"
#include "support/loader.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

namespace cut = modp::poly::cutoff;

constexpr int64_t kSentinel = 0x5E5E5E5E;

// The primes of both paths and of every number of transform primes: 2^31 - 1 and 2^31 + 11 (two
// primes), 2^50 - 27 (two), 2^62 - 57 and 2^63 - 25 (three), and 7 (one).
const std::vector<int64_t>& method_primes() {
    static const std::vector<int64_t> v = {kP7, kP31, kP31b, kP50, kP62, kP63};
    return v;
}

// The lengths (shorter factor, in coefficients) around every cutoff of either path.
std::vector<int> cutoff_lengths(bool square) {
    const std::vector<int> cs = square ? std::vector<int>{cut::kSqrTransformSmall, cut::kSqrTransformLarge}
                                       : std::vector<int>{cut::kMulKaratsubaSmall, cut::kMulKaratsubaLarge,
                                                          cut::kMulTransformSmall, cut::kMulTransformLarge};
    std::vector<int> v;
    for (int c : cs)
        for (int d : {-1, 0, 1})
            if (c + d >= 1) v.push_back(c + d);
    return v;
}

struct Fns {
    std::string lib;
    decltype(&::polmul64s) mul;
    decltype(&::polsqr64s) sqr;
};
const std::vector<Fns>& all_libs() {
    static const std::vector<Fns> v = [] {
        std::vector<Fns> f;
        for (const std::string& name : libraries_exporting("polmul64s")) {
            const Library& l = Library::get(name);
            f.push_back({name, MODP_FN(l, polmul64s), MODP_FN(l, polsqr64s)});
        }
        return f;
    }();
    return v;
}

Poly head(const Poly& v, size_t n) { return Poly(v.begin(), v.begin() + static_cast<long>(n)); }

// A * B in every library, into a fresh array (with a sentinel past the product), into A and into
// B, against want.
void check_mul(const Poly& A, const Poly& B, const Poly& want, int64_t p) {
    const int dA = deg(A), dB = deg(B);
    const size_t n = A.size() + B.size() - 1;
    for (const Fns& f : all_libs()) {
        SCOPED_TRACE(f.lib + " p=" + std::to_string(p) + " lengths " + std::to_string(A.size()) + " x " +
                     std::to_string(B.size()));
        Poly C(n + 1, kSentinel);
        ASSERT_EQ(f.mul(A.data(), B.data(), C.data(), dA, dB, p), deg(want));
        ASSERT_EQ(trimmed(head(C, n)), want);
        ASSERT_EQ(C[n], kSentinel);
        Poly CA(n, 0), CB(n, 0);
        std::copy(A.begin(), A.end(), CA.begin());
        std::copy(B.begin(), B.end(), CB.begin());
        ASSERT_EQ(f.mul(CA.data(), B.data(), CA.data(), dA, dB, p), deg(want));
        ASSERT_EQ(trimmed(CA), want) << "C = A";
        ASSERT_EQ(f.mul(A.data(), CB.data(), CB.data(), dA, dB, p), deg(want));
        ASSERT_EQ(trimmed(CB), want) << "C = B";
    }
}

void check_sqr(const Poly& A, const Poly& want, int64_t p) {
    const int d = deg(A);
    const size_t n = 2 * A.size() - 1;
    for (const Fns& f : all_libs()) {
        SCOPED_TRACE(f.lib + " p=" + std::to_string(p) + " length " + std::to_string(A.size()));
        Poly C(n + 1, kSentinel);
        ASSERT_EQ(f.sqr(A.data(), C.data(), d, p), deg(want));
        ASSERT_EQ(trimmed(head(C, n)), want);
        ASSERT_EQ(C[n], kSentinel);
        Poly CA(n, 0);
        std::copy(A.begin(), A.end(), CA.begin());
        ASSERT_EQ(f.sqr(CA.data(), CA.data(), d, p), deg(want));
        ASSERT_EQ(trimmed(CA), want) << "C = A";
    }
}

Coeffs kind_of(int it) { return it % 3 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random; }

TEST(ProductMethods, EverySideOfEveryCutoff) {
    Rng rng(1401);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : method_primes()) {
        int it = 0;
        for (int m : cutoff_lengths(false)) {
            // Balanced, and the shorter factor against a longer one (blocks of the shorter).
            for (int other : {m, m + 1 + static_cast<int>(rng.below(3 * m))}) {
                const Poly A = random_poly(rng, m - 1, p, kind_of(it++));
                const Poly B = random_poly(rng, other - 1, p, kind_of(it++));
                check_mul(A, B, ref_mul(A, B, p), p);
                check_mul(B, A, ref_mul(A, B, p), p);
            }
        }
        for (int m : cutoff_lengths(true)) {
            const Poly A = random_poly(rng, m - 1, p, kind_of(it++));
            check_sqr(A, ref_mul(A, A, p), p);
        }
    }
}

// Product lengths N around the shapes of the transform: a power of two L, just above it (wrapped
// around L with a short top product), the longest wrapped length 3L/2 and just above that (the
// next power of two), for balanced factors, squares and a factor at the transform cutoff.
TEST(ProductMethods, TransformLengthsAroundPowersOfTwo) {
    Rng rng(1402);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int s = std::max(cut::kMulTransformLarge, cut::kMulTransformSmall);
    for (int64_t p : method_primes()) {
        int it = 0;
        const int L = 1024;
        static_assert(2 * std::max(cut::kMulTransformLarge, cut::kMulTransformSmall) <= 1024 &&
                      2 * std::max(cut::kSqrTransformLarge, cut::kSqrTransformSmall) <= 1024);
        for (int N : {L - 1, L, L + 1, L + 3, L + L / 4, L + L / 2, L + L / 2 + 1, L + L / 2 + 2}) {
            const int m = (N + 1) / 2;
            const Poly A = random_poly(rng, m - 1, p, kind_of(it++));
            const Poly B = random_poly(rng, N - m, p, kind_of(it++));
            check_mul(A, B, ref_mul(A, B, p), p);
            const Poly S = random_poly(rng, s - 1, p, kind_of(it++));
            const Poly T = random_poly(rng, N - s, p, kind_of(it++));
            check_mul(S, T, ref_mul(S, T, p), p);
            if (N % 2) {
                const Poly Q = random_poly(rng, (N - 1) / 2, p, kind_of(it++));
                check_sqr(Q, ref_mul(Q, Q, p), p);
            }
        }
    }
}

// A(x) B(x) = C(x) at random points: a wrong coefficient survives a point with probability at
// most deg C / p.
void check_by_evaluation(Rng& rng, const Poly& A, const Poly& B, const Poly& C, int64_t p) {
    for (int t = 0; t < 3; ++t) {
        const uint64_t x = static_cast<uint64_t>(rng.residue(p));
        ASSERT_EQ(ref_eval(C, x, p),
                  static_cast<int64_t>(ref_mulmod(static_cast<uint64_t>(ref_eval(A, x, p)),
                                                  static_cast<uint64_t>(ref_eval(B, x, p)), p)))
            << "x=" << x;
    }
}

TEST(ProductMethods, LargestBenchmarkSizes) {
    Rng rng(1403);
    SCOPED_TRACE(seed_note(rng.seed()));
    const Fns& f = all_libs().front();
    for (int64_t p : {kP31, kP62, kP63}) {
        for (int n : {8192, 16385}) {
            const Poly A = random_poly(rng, n, p), B = random_poly(rng, n - 7, p);
            Poly C(2 * A.size() - 1);
            ASSERT_EQ(f.mul(A.data(), B.data(), C.data(), deg(A), deg(B), p), deg(A) + deg(B));
            C.resize(A.size() + B.size() - 1);
            check_by_evaluation(rng, A, B, C, p);
            C.resize(2 * A.size() - 1);
            ASSERT_EQ(f.sqr(A.data(), C.data(), deg(A), p), 2 * deg(A));
            check_by_evaluation(rng, A, A, C, p);
        }
        // All coefficients p - 1: the largest sums the recombination has to carry.
        const Poly M = random_poly(rng, 4000, p, Coeffs::AllPMinus1);
        Poly C(2 * M.size() - 1);
        f.mul(M.data(), M.data(), C.data(), deg(M), deg(M), p);
        check_by_evaluation(rng, M, M, C, p);
    }
}

// A composite modulus is outside the contract, but no path may crash or hang on it: the
// transforms recombine the exact integer coefficients, so products are still the products mod
// m, and a division by a divisor whose leading coefficient is a unit still gives A = Q B + R.
TEST(ProductMethods, CompositeModulusNeitherCrashesNorHangs) {
    Rng rng(1405);
    const Fns& f = all_libs().front();
    auto div = MODP_FN(Library::get(f.lib), poldiv64s);
    for (int64_t m : {int64_t{3} * 1000000007, (int64_t{1} << 62) - 1}) {
        const Poly A = random_poly(rng, 700, m), B = random_poly(rng, 650, m);
        Poly C(A.size() + B.size() - 1);
        f.mul(A.data(), B.data(), C.data(), deg(A), deg(B), m);
        ASSERT_EQ(trimmed(C), ref_mul(A, B, m)) << "m=" << m;
        const int dB = 1400, dA = 2 * dB;
        Poly X = random_poly(rng, dA, m), D = random_poly(rng, dB, m);
        D[dB] = 1;
        const Poly X0 = X;
        ASSERT_LT(div(X.data(), D.data(), dA, dB, m), dB);
        const Poly R(X.begin(), X.begin() + dB), Q(X.begin() + dB, X.end());
        for (int t = 0; t < 3; ++t) {
            const uint64_t x = static_cast<uint64_t>(rng.residue(m));
            const uint64_t qd = ref_mulmod(static_cast<uint64_t>(ref_eval(Q, x, m)),
                                           static_cast<uint64_t>(ref_eval(D, x, m)), m);
            ASSERT_EQ(ref_eval(X0, x, m), ref_addmod(static_cast<int64_t>(qd), ref_eval(R, x, m), m))
                << "m=" << m;
        }
    }
}

// Several threads multiplying and dividing at once on disjoint arrays (the transform tables are
// built on the first call, which may be any of them): the same words as one thread alone.
TEST(ProductMethods, ConcurrentCallsOnDisjointArrays) {
    for (const std::string& name : libraries_exporting("poldiv64s")) {
        const Library& l = Library::get(name);
        auto mul = MODP_FN(l, polmul64s);
        auto div = MODP_FN(l, poldiv64s);
        const int64_t p = kP62;
        constexpr int kThreads = 8;
        std::vector<Poly> A(kThreads), B(kThreads), want(kThreads), got(kThreads), qr(kThreads),
            qr_got(kThreads);
        Rng rng(1404);
        for (int t = 0; t < kThreads; ++t) {
            const int n = 600 + 150 * t;  // the last three divide by Newton's method
            A[t] = random_poly(rng, n, p);
            B[t] = random_poly(rng, n + t, p);
            want[t].resize(A[t].size() + B[t].size() - 1);
            mul(A[t].data(), B[t].data(), want[t].data(), deg(A[t]), deg(B[t]), p);
            check_by_evaluation(rng, A[t], B[t], want[t], p);
            got[t].assign(want[t].size(), 0);
            // The product plus a remainder, divided by B (quotient and divisor long for the
            // larger threads): quotient A, remainder below B.
            qr[t] = want[t];
            for (int i = 0; i < deg(B[t]); ++i) qr[t][i] = ref_addmod(qr[t][i], rng.residue(p), p);
        }
        std::vector<Poly> single = qr;
        for (int t = 0; t < kThreads; ++t) div(single[t].data(), B[t].data(), deg(qr[t]), deg(B[t]), p);
        for (int t = 0; t < kThreads; ++t)
            ASSERT_EQ(Poly(single[t].begin() + deg(B[t]), single[t].end()), A[t]) << name << " quotient";
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int r = 0; r < 10; ++r) {
                    mul(A[t].data(), B[t].data(), got[t].data(), deg(A[t]), deg(B[t]), p);
                    qr_got[t] = qr[t];
                    div(qr_got[t].data(), B[t].data(), deg(qr[t]), deg(B[t]), p);
                }
            });
        for (auto& th : threads) th.join();
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(got[t], want[t]) << name << " thread " << t;
            EXPECT_EQ(qr_got[t], single[t]) << name << " thread " << t;
        }
    }
}

}  // namespace
}  // namespace modp::test
