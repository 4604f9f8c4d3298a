// Representation and linear operations on dense polynomials, in every library that carries
// them, against independent reference arithmetic; printed texts byte for byte.
#include <gtest/gtest.h>

#include "modp/libgcd8.h"
#include "modp/libhensel2.h"
#include "modp/libvsolve4.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_bivar.h"
#include "support/ref_poly.h"

namespace modp::test {
namespace {

// Room for a result of degree d plus sentinel entries that must survive the call.
constexpr int64_t kSentinel = 0x5E5E5E5E;
// Index size and size + 1 lie behind the result and must keep the sentinel. Where a is shorter
// than size, the gap holds sentinels too, so an operation that fails to write one of its result
// words is caught: for two coefficients and size 4, words 2 and 3 start as sentinels and words 4
// and 5 are the guard. The precondition is a.size() <= size + 2, since the copy is not bounded.
Poly with_room(const Poly& a, int size) {
    Poly v(size + 2, kSentinel);
    std::copy(a.begin(), a.end(), v.begin());
    return v;
}

class Sums : public PerLibrary {};
// One export decides which libraries run the suite, but the tests also look up polsub64s, so a
// library that has poladd64s must carry both.
MODP_FOR_LIBRARIES_EXPORTING(Sums, "poladd64s");

// Each case runs sum and difference three ways: into a separate buffer, over the first operand and
// over the second. All three must return the same degree and leave the same words up to trailing
// zeros.
TEST_P(Sums, AddAndSubMatchReferenceWithEveryAliasing) {
    auto add = MODP_FN(lib(), poladd64s);
    auto sub = MODP_FN(lib(), polsub64s);
    Rng rng(301);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(60); ++it) {
            // A third of the cases force equal degrees, because only then can leading terms cancel
            // and the returned degree fall below the larger input degree.
            const int dA = random_degree(rng), dB = rng.next() % 3 == 0 ? dA : random_degree(rng);
            const Coeffs kind = it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random;
            Poly A = random_poly(rng, dA, p, kind), B = random_poly(rng, dB, p, kind);
            if (it % 7 == 0 && dA == dB && dA >= 0) B[dA] = ref_submod(0, A[dA], p);  // top terms cancel
            const int m = std::max(dA, dB) + 1;
            for (int op = 0; op < 2; ++op) {
                auto f = op == 0 ? add : sub;
                // The reference values are compared after trimming, as the output may carry zero
                // words above its true degree when the top terms cancel.
                const Poly want = op == 0 ? ref_add(A, B, p) : ref_sub(A, B, p);
                // The degree is exact only where the degrees are equal.
                const int want_deg = dA == dB ? deg(want) : std::max(dA, dB);
                // The buffers are rebuilt for each operation since the calls with aliased output
                // destroy CA and CB. The plain operands a and b are never an output here, so they
                // serve all three calls.
                Poly C = with_room({}, m), CA = with_room(A, m), CB = with_room(B, m);
                Poly a = with_room(A, m), b = with_room(B, m);
                ASSERT_EQ(f(a.data(), b.data(), C.data(), dA, dB, p), want_deg);
                ASSERT_EQ(f(CA.data(), b.data(), CA.data(), dA, dB, p), want_deg);
                ASSERT_EQ(f(a.data(), CB.data(), CB.data(), dA, dB, p), want_deg);
                for (Poly* out : {&C, &CA, &CB}) {
                    ASSERT_EQ(trimmed(Poly(out->begin(), out->begin() + m)), want)
                        << "op " << op << " p " << p;
                    // With two zero polynomials m is 0, so this also demands that nothing at all
                    // is written.
                    ASSERT_EQ((*out)[m], kSentinel) << "wrote past the result";
                }
            }
        }
    }
}

TEST_P(Sums, EdgeCasesOfTheDegree) {
    auto add = MODP_FN(lib(), poladd64s);
    auto sub = MODP_FN(lib(), polsub64s);
    const int64_t p = kP31;
    int64_t A[3] = {1, 1, 1}, B[3] = {1, 0, p - 1}, C[4] = {9, 9, 9, 9};
    // The x^2 terms give 1 + (p - 1) = 0 mod p, so the degree drops from 2 to 1; the cancelled
    // word is still written as 0.
    EXPECT_EQ(add(A, B, C, 2, 2, p), 1);
    EXPECT_EQ(C[0], 2);
    EXPECT_EQ(C[1], 1);
    EXPECT_EQ(C[2], 0);
    int64_t N[3] = {p - 1, p - 1, p - 1};
    EXPECT_EQ(add(A, N, C, 2, 2, p), -1);
    int64_t D[4] = {1, 2, 3, 4};
    // Degree -1 stands for the zero polynomial, whose pointer may be null because no coefficient
    // is read through it. The sum is then a plain copy of the other operand.
    EXPECT_EQ(add(nullptr, D, C, -1, 3, p), 3);
    EXPECT_EQ(Poly(C, C + 4), Poly({1, 2, 3, 4}));
    EXPECT_EQ(add(nullptr, nullptr, C, -1, -1, p), -1);
    int64_t E[4] = {0, 5, 0, 7};
    // The stated degree 1 limits A to 1 + x, although its array is longer. Above it the words of E
    // are negated, and a zero must stay 0 rather than become p: word 2 gives 0, word 3 gives p -
    // 7.
    EXPECT_EQ(sub(A, E, C, 1, 3, p), 3);
    EXPECT_EQ(Poly(C, C + 4), Poly({1, 1 - 5 + p, 0, p - 7}));
}

class Evaluation : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Evaluation, "poleval64s");

TEST_P(Evaluation, HornerMatchesNaiveEvaluation) {
    auto eval = MODP_FN(lib(), poleval64s);
    // Only these two libraries are given arbitrary words as points; for the others the test keeps
    // to residues below p.
    const bool any_point = GetParam() == "libgcd8" || GetParam() == "libvsolve4";
    Rng rng(302);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(100); ++it) {
            const int d = random_degree(rng);
            const Poly A = random_poly(rng, d, p, it % 6 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random);
            const int64_t x = rng.residue(p);
            ASSERT_EQ(eval(A.data(), d, x, p), ref_eval(A, x, p)) << "d=" << d << " p=" << p;
            if (any_point) {
                // The word passes through a signed parameter but is meant as unsigned, so the
                // reference evaluates at w itself and not at a negative number.
                const uint64_t w = rng.edgy_word();
                ASSERT_EQ(eval(A.data(), d, static_cast<int64_t>(w), p), ref_eval(A, w, p)) << "x=" << w;
            }
        }
    }
    const int64_t c[1] = {kP31 + 5};  // d = 0 returns the entry as stored
    EXPECT_EQ(eval(c, 0, 3, kP31), kP31 + 5);
    // Degree -1 yields 0 even though c[0] holds a nonzero word, so the entry must not be read as a
    // constant term.
    EXPECT_EQ(eval(c, -1, 3, kP31), 0);
}

class MultiEvaluation : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(MultiEvaluation, "polmultieval64s");

TEST_P(MultiEvaluation, EvaluatesEveryPoint) {
    auto multi = MODP_FN(lib(), polmultieval64s);
    Rng rng(303);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP63}) {
        const Poly A = random_poly(rng, 30, p);
        // Seventeen points make four groups of four and one left over, so both the grouped and the
        // single-point handling are used; the eighteenth word of Y is the guard.
        Poly X(17), Y(18, kSentinel);
        for (auto& x : X) x = static_cast<int64_t>(rng.edgy_word());
        multi(A.data(), 30, X.data(), Y.data(), 17, p);
        for (int i = 0; i < 17; ++i) ASSERT_EQ(Y[i], ref_eval(A, static_cast<uint64_t>(X[i]), p));
        EXPECT_EQ(Y[17], kSentinel);
    }
}

// The points are taken four at a time; every count, degree and layout gives word for word what
// poleval64s gives at one point after the other, also for coefficients that are not residues.
// (Both libraries that export it take any word as a point.)
TEST_P(MultiEvaluation, SameWordsAsOnePointAfterTheOther) {
    auto multi = MODP_FN(lib(), polmultieval64s);
    auto eval = MODP_FN(lib(), poleval64s);
    Rng rng(304);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(60); ++it) {
            // The first three rounds fix the degrees -1, 0 and 1, the shortest loops, before
            // random degrees take over.
            const int d = it < 3 ? it - 1 : random_degree(rng);
            // A keeps at least one entry even for d = -1. That gives the random index below a
            // nonempty range, and the stray coefficient must not influence the result.
            Poly A = random_poly(rng, std::max(d, 0), p, it % 5 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random);
            if (it % 7 == 0) A[rng.below(A.size())] = static_cast<int64_t>(rng.edgy_word());
            // Counts run from 0 to 13, which covers no points at all, fewer than four, and each
            // possible remainder after groups of four.
            const int n = static_cast<int>(rng.below(14));
            // The overlapping case further down copies n + 1 points out of X, so X has to be
            // longer than n.
            Poly X(n + 8);
            for (auto& x : X) x = it % 2 ? static_cast<int64_t>(rng.edgy_word()) : rng.residue(p);
            Poly want(n);
            // The expected words come from the single-point function and not from the reference,
            // because the claim is equality of stored words, even where an input coefficient is
            // not a residue.
            for (int i = 0; i < n; ++i) want[i] = eval(A.data(), d, X[i], p);
            Poly Y(n + 1, kSentinel);
            multi(A.data(), d, X.data(), Y.data(), n, p);
            ASSERT_EQ(Poly(Y.begin(), Y.begin() + n), want) << "d=" << d << " n=" << n << " p=" << p;
            ASSERT_EQ(Y[n], kSentinel);
            Poly Z(X.begin(), X.begin() + n);  // in place: Y = X
            multi(A.data(), d, Z.data(), Z.data(), n, p);
            ASSERT_EQ(Z, want) << "in place, d=" << d << " n=" << n;
            // Y one word past X: each value overwrites the next point before it is read, as
            // the loop over the points does.
            Poly S(X.begin(), X.begin() + n + 1), chained(S);
            // For n = 2 this gives chained[1] = A(X[0]) and chained[2] = A(A(X[0])). Loading
            // several points ahead without checking for overlap would use the old X[1] instead.
            for (int i = 0; i < n; ++i) chained[i + 1] = eval(A.data(), d, chained[i], p);
            multi(A.data(), d, S.data(), S.data() + 1, n, p);
            ASSERT_EQ(S, chained) << "overlapping, d=" << d << " n=" << n;
            // Y over the coefficients (Y = A, Y = A + 1): each value is a coefficient of the
            // polynomial evaluated at the next point.
            for (int shift : {0, 1}) {
                // Both buffers hold the d + 1 coefficients followed by n + 1 sentinels, enough for
                // shift 1 with d = -1. Comparing them whole checks the values, the coefficients
                // left alone and the words behind the output in one step.
                Poly C(std::max(d + 1, 0) + n + 1, kSentinel), ref(C);
                std::copy(A.begin(), A.begin() + std::max(d + 1, 0), C.begin());
                std::copy(A.begin(), A.begin() + std::max(d + 1, 0), ref.begin());
                // Evaluation must read ref and not A: once a value is stored over a coefficient,
                // the next point sees a changed polynomial.
                for (int i = 0; i < n; ++i) ref[shift + i] = eval(ref.data(), d, X[i], p);
                multi(C.data(), d, X.data(), C.data() + shift, n, p);
                ASSERT_EQ(C, ref) << "Y = A + " << shift << ", d=" << d << " n=" << n;
            }
        }
    }
}

class Printing : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Printing, "polprint64s");

TEST_P(Printing, TextsByteForByte) {
    auto print = MODP_FN(lib(), polprint64s);
    // The entries are printed as stored, without reduction: -2 appears after a plus sign as +-2.
    // Zero terms in between are skipped, yet the constant term is printed even when it is 0, and
    // x^1 keeps its exponent.
    const int64_t a[3] = {1, 0, 3}, b[2] = {0, 5}, c[4] = {-2, 0, 0, 9223372036854775783};
    EXPECT_EQ(capture_stdout([&] { print(a, 2); }), "3*x^2+1;\n");
    EXPECT_EQ(capture_stdout([&] { print(b, 1); }), "5*x^1+0;\n");
    EXPECT_EQ(capture_stdout([&] { print(c, 3); }), "9223372036854775783*x^3+-2;\n");
    EXPECT_EQ(capture_stdout([&] { print(a, 0); }), "1;\n");
    EXPECT_EQ(capture_stdout([&] { print(nullptr, -1); }), "0;\n");
}

class CopyMonic : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(CopyMonic, "monic64s");

TEST_P(CopyMonic, MonicAndForwardCopy) {
    auto monic = MODP_FN(lib(), monic64s);
    auto copy = MODP_FN(lib(), polcopy64s);
    Rng rng(304);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int d = random_degree(rng);
            Poly A = random_poly(rng, d, p);
            const Poly want = ref_monic(A, p);
            monic(A.data(), d, p);
            ASSERT_EQ(A, want);
        }
    }
    int64_t m[2] = {4, 2};
    // The inverse of the leading 2 mod 7 is 4, so the constant term becomes 4 * 4 = 16 = 2 and the
    // leading term 1.
    monic(m, 1, 7);
    EXPECT_EQ(m[0], 2);
    EXPECT_EQ(m[1], 1);
    // Forward order: a destination one word above the source repeats the leading value.
    int64_t v[5] = {1, 2, 3, 4, 5};
    // Degree 3 means four words. Each word read has just been overwritten with 1; a copy that
    // saves the overlap first would give 1, 1, 2, 3, 4 instead.
    copy(v, 3, v + 1);
    EXPECT_EQ(Poly(v, v + 5), Poly({1, 1, 1, 1, 1}));
    int64_t w[3] = {7, 8, 9};
    // Degree -1 copies nothing, so v[0] stays 1 and does not turn into 7.
    copy(w, -1, v);
    EXPECT_EQ(v[0], 1);
}

class ScaleDiff : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(ScaleDiff, "poldiff64s");

TEST_P(ScaleDiff, ScalarMultipleAndDerivative) {
    auto scale = MODP_FN(lib(), polscamul64s);
    auto diff = MODP_FN(lib(), poldiff64s);
    Rng rng(305);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int d = random_degree(rng);
            const Poly A = random_poly(rng, d, p);
            const int64_t a = rng.residue(p);
            Poly S = A;
            scale(a, S.data(), d, p);
            ASSERT_EQ(trimmed(S), ref_scale(A, a, p));
            Poly N = A, M = A;
            // The scalar -1 is accepted as well as its residue p - 1, and both must leave
            // identical words, hence no trimming in the comparison.
            scale(-1, N.data(), d, p);
            scale(p - 1, M.data(), d, p);
            ASSERT_EQ(N, M);
            Poly want;
            // The term A[i] * i vanishes whenever p divides i, which happens for small primes, so
            // the derivative can be more than one degree lower and needs trimming.
            for (int i = 1; i <= d; ++i) want.push_back(static_cast<int64_t>(ref_mulmod(A[i], i, p)));
            want = trimmed(want);
            Poly B(std::max(d, 1), kSentinel), Ain = A;
            ASSERT_EQ(diff(A.data(), d, B.data(), p), deg(want));
            ASSERT_EQ(trimmed(Poly(B.begin(), B.begin() + (deg(want) + 1))), want);
            // Coefficient i lands at index i - 1, so working upwards in place never overwrites a
            // coefficient still to be read.
            ASSERT_EQ(diff(Ain.data(), d, Ain.data(), p), deg(want)) << "in place";
            ASSERT_EQ(trimmed(Poly(Ain.begin(), Ain.begin() + (deg(want) + 1))), want);
        }
    }
    int64_t u[3] = {0, 5, 3}, out[2];
    EXPECT_EQ(diff(u, 2, out, 101), 1);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(diff(u, 0, out, 101), -1);
    EXPECT_EQ(diff(u, -1, out, 101), -1);
    // 7x^7 has derivative 0 mod 7.
    int64_t s[8] = {1, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(diff(s, 7, s, 7), -1);
}

class HenselLinear : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HenselLinear, "poladdsca64s");

TEST_P(HenselLinear, ScaledSumsInPlaceSumsAndHelpers) {
    auto addsca = MODP_FN(lib(), poladdsca64s);
    auto addto = MODP_FN(lib(), poladdto64s);
    auto subfrom = MODP_FN(lib(), polsubfrom64s);
    auto degree = MODP_FN(lib(), poldeg64s);
    auto rev = MODP_FN(lib(), polrev64s);
    auto clean = MODP_FN(lib(), cleanArray64s);
    auto recip = MODP_FN(lib(), recip1);
    Rng rng(306);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            const int dA = random_degree(rng), dB = rng.next() % 3 == 0 ? dA : random_degree(rng);
            const Poly A = random_poly(rng, dA, p), B = random_poly(rng, dB, p);
            const int m = std::max(dA, dB) + 1;
            const int64_t a = rng.residue(p);
            const Poly want = ref_add(A, ref_scale(B, a, p), p);
            const int want_deg = dA == dB ? deg(want) : std::max(dA, dB);
            Poly C = with_room({}, m), CA = with_room(A, m);
            // The value recip(p) belongs to the modulus and is handed over with it; a reciprocal
            // of another p would not fit the call.
            ASSERT_EQ(addsca(A.data(), B.data(), C.data(), dA, dB, a, p, recip(p)), want_deg);
            ASSERT_EQ(trimmed(Poly(C.begin(), C.begin() + m)), want);
            ASSERT_EQ(addsca(CA.data(), B.data(), CA.data(), dA, dB, a, p, recip(p)), want_deg);
            ASSERT_EQ(trimmed(Poly(CA.begin(), CA.begin() + m)), want);
            Poly T = with_room(A, m);
            const Poly sum = ref_add(A, B, p), diff = ref_sub(A, B, p);
            ASSERT_EQ(addto(T.data(), B.data(), dA, dB, p), dA == dB ? deg(sum) : std::max(dA, dB));
            ASSERT_EQ(trimmed(Poly(T.begin(), T.begin() + m)), sum);
            // The preceding call stored the sum in T, so the first operand has to be restored
            // before subtracting.
            T = with_room(A, m);
            ASSERT_EQ(subfrom(T.data(), B.data(), dA, dB, p), dA == dB ? deg(diff) : std::max(dA, dB));
            ASSERT_EQ(trimmed(Poly(T.begin(), T.begin() + m)), diff);
        }
    }
    // A zero scalar still reports dB when dB > dA.
    int64_t A[1] = {3}, B[3] = {1, 2, 3}, C[3];
    // Since the degrees differ, 2 is returned without looking for cancellation, while words 1 and
    // 2 of the result are 0 * 2 and 0 * 3.
    EXPECT_EQ(addsca(A, B, C, 0, 2, 0, 7, recip(7)), 2);
    EXPECT_EQ(Poly(C, C + 3), Poly({3, 0, 0}));
    int64_t z[5] = {0, 4, 0, 0, 0};
    // The second argument is an upper bound for the degree: from index 4 downwards the first
    // nonzero word is at 1. With bound 0 only z[0] = 0 counts, which means the zero polynomial.
    EXPECT_EQ(degree(z, 4), 1);
    EXPECT_EQ(degree(z, 0), -1);
    int64_t r[5] = {1, 2, 3, 4, 5};
    rev(r, 4);
    EXPECT_EQ(Poly(r, r + 5), Poly({5, 4, 3, 2, 1}));
    // The argument is a degree, so 3 reverses four words, 5 4 3 2 into 2 3 4 5, and the fifth
    // stays in place.
    rev(r, 3);
    EXPECT_EQ(Poly(r, r + 5), Poly({2, 3, 4, 5, 1}));
    rev(r, 0);
    rev(r, -1);
    EXPECT_EQ(Poly(r, r + 5), Poly({2, 3, 4, 5, 1}));
    // Here the argument is a count and not a degree: 3 clears indices 0 to 2 and leaves r[3] = 5.
    // A negative count clears nothing.
    clean(r, 3);
    EXPECT_EQ(Poly(r, r + 5), Poly({0, 0, 0, 5, 1}));
    clean(r, -2);
    EXPECT_EQ(r[3], 5);
}

class Gcd8Helpers : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Gcd8Helpers, "poltranslate64s");

// Long translations on both sides of the convolution cutoff; B[d + 1] is not written.
TEST_P(Gcd8Helpers, LongTranslationsAroundTheConvolutionCutoff) {
    auto translate = MODP_FN(lib(), poltranslate64s);
    Rng rng(308);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (const LongShift& c :
         long_shifts(rng, poly::cutoff::taylor_convolution(kP31), poly::cutoff::taylor_convolution(kP62),
                     poly::cutoff::kTaylorKaratsubaBelow)) {
        const int d = static_cast<int>(c.f.size()) - 1;
        Poly B(d + 2, kSentinel);
        translate(c.f.data(), d, c.a, B.data(), c.p);
        ASSERT_EQ(B[d + 1], kSentinel);
        // Once the guard is dropped, B has exactly d + 1 words and is compared untrimmed with the
        // reference.
        B.pop_back();
        ASSERT_EQ(B, ref_taylor_horner(c.f, c.a, c.p)) << "d=" << d << " p=" << c.p;
    }
}

TEST_P(Gcd8Helpers, TranslateRandomAndEqual) {
    auto translate = MODP_FN(lib(), poltranslate64s);
    auto prand = MODP_FN(lib(), polrand64s);
    auto equal = MODP_FN(lib(), polequal64s);
    auto rand = MODP_FN(lib(), rand64s);
    Rng rng(307);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(20); ++it) {
            const int d = static_cast<int>(rng.below(40));
            const Poly A = random_poly(rng, d, p);
            const int64_t a = rng.residue(p);
            Poly B(d + 2, kSentinel);
            translate(A.data(), d, a, B.data(), p);
            ASSERT_EQ(B[d + 1], kSentinel);
            // Two polynomials of degree d that agree at d + 1 points are equal.
            const Poly Bd(B.begin(), B.begin() + (d + 1));
            for (int k = 0; k <= d + 1; ++k) {
                const int64_t x = rng.residue(p);
                // Translation by a turns A(x) into A(x + a), so the value of B at x is checked
                // against that of A at x + a.
                ASSERT_EQ(ref_eval(Bd, x, p), ref_eval(A, ref_addmod(x, a, p), p));
            }
        }
    }
    int64_t x2[3] = {0, 0, 1}, t[3];
    translate(x2, 2, 1, t, 101);
    EXPECT_EQ(Poly(t, t + 3), Poly({1, 2, 1}));
    // The zero polynomial has no coefficients to read or write: nothing before A is read into B.
    translate(x2 + 1, -1, 1, t, 101);
    EXPECT_EQ(Poly(t, t + 3), Poly({1, 2, 1}));
    // polrand64s draws the lower coefficients from the library's generator in increasing order.
    uint64_t* s = lib().data<uint64_t>("seed");
    uint64_t* mu = lib().data<uint64_t>("mult");
    *s = 1;
    *mu = 6364136223846793003ULL;
    Poly want(6);
    // Both runs start from the same seed and multiplier, so got equals want only if the library
    // draws index 0 first and index 4 last. The leading coefficient is set to 1 and uses no draw.
    for (int i = 0; i < 5; ++i) want[i] = rand(kP31);
    want[5] = 1;
    *s = 1;
    Poly got(6);
    prand(got.data(), 5, kP31);
    EXPECT_EQ(got, want);
    *s = 0;
    *mu = 0;
    EXPECT_EQ(equal(got.data(), want.data(), 5), 1);
    // Changing the lowest bit of word 3 makes the polynomials differ up to degree 5, but not up to
    // degree 2, where word 3 is not compared. At degree -1 there is nothing to compare.
    got[3] ^= 1;
    EXPECT_EQ(equal(got.data(), want.data(), 5), 0);
    EXPECT_EQ(equal(got.data(), want.data(), 2), 1);
    EXPECT_EQ(equal(got.data(), want.data(), -1), 1);
}

}  // namespace
}  // namespace modp::test
