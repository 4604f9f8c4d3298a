// GCDs over an algebraic extension K = Z_p[z]/(M): against a plain Euclidean GCD over the field
// built in the test when M is irreducible; the zero divisors found when it is not; the change of
// basis from a tower of generators and the matrix helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "modp/libhensel2.h"
#include "support/capture.h"
#include "support/params.h"
#include "support/ref_ext.h"

namespace modp::test {
namespace {

// A polynomial over K as the routines take it: cap coefficients of f words and cap z-degrees.
// The words above each z-degree, and everything beyond the degree, hold junk that the routines
// must never read.
struct Laid {
    std::vector<int64_t> w;
    std::vector<int> dz;
    int d;
    int64_t* words() { return w.data(); }
    int* degrees() { return dz.data(); }
};

Laid lay_out(const KPoly& a, int f, int cap, Rng& rng, int64_t p) {
    Laid l{std::vector<int64_t>(static_cast<size_t>(cap) * f), std::vector<int>(cap, 12345), deg(a)};
    for (auto& x : l.w) x = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
    for (size_t i = 0; i < a.size(); ++i) {
        l.dz[i] = deg(a[i]);
        std::copy(a[i].begin(), a[i].end(), l.w.begin() + static_cast<ptrdiff_t>(i * f));
    }
    return l;
}

// Coefficients 0..d, each up to its stated z-degree: a z-degree that is not exact shows as a
// trailing zero and so as a difference from the trimmed reference.
KPoly read_back(const int64_t* w, const int* dz, int d, int f) {
    KPoly a(d + 1);
    for (int i = 0; i <= d; ++i)
        a[i] = Poly(w + static_cast<ptrdiff_t>(i) * f, w + static_cast<ptrdiff_t>(i) * f + dz[i] + 1);
    return a;
}

// Every coefficient as f full words (tower coordinates, or z-coordinates with zeros above).
std::vector<int64_t> full_words(const KPoly& a, int f) {
    std::vector<int64_t> w(a.size() * f, 0);
    for (size_t i = 0; i < a.size(); ++i)
        std::copy(a[i].begin(), a[i].end(), w.begin() + static_cast<ptrdiff_t>(i * f));
    return w;
}

KPoly from_full_words(const std::vector<int64_t>& w, int d, int f) {
    KPoly a(d + 1);
    for (int i = 0; i <= d; ++i) a[i] = trimmed(Poly(w.begin() + i * f, w.begin() + (i + 1) * f));
    return RefExt::trim(a);
}

// Two inputs with a planted common factor, sometimes one zero, a constant, a multiple of the other
// or monic, in either order.
struct Pair {
    KPoly A, B;
};
Pair planted_pair(const RefExt& K, Rng& rng, int it, int maxd) {
    const KPoly G = K.random(rng, static_cast<int>(rng.below(maxd / 2 + 1)));
    KPoly A = K.mul(G, K.random(rng, static_cast<int>(rng.below(maxd))));
    KPoly B = K.mul(G, K.random(rng, static_cast<int>(rng.below(maxd))));
    if (it % 7 == 3) B = {};
    if (it % 7 == 5) B = K.random(rng, 0);
    if (it % 9 == 4) B = K.scale(A, K.random_nonzero(rng));
    // A monic A is divided by 1, which keeps its words: the junk above its z-degrees stays.
    if (it % 5 == 2 && !A.empty())
        if (const Poly inv = K.inverse(A.back()); !inv.empty()) A = K.scale(A, inv);
    if (it % 2) std::swap(A, B);
    return {A, B};
}

// The Euclidean algorithm with monic remainders, in the reference arithmetic: over a ring K with
// zero divisors the first leading coefficient that is not a unit decides the result, so this is
// the oracle for a reducible M. result = deg gcd, or -deg of the factor gcd(offending lc, M).
struct MonicEuclid {
    int result;
    KPoly gcd;
    Poly factor, offending;
};
MonicEuclid ref_monic_euclid(const RefExt& K, KPoly a, KPoly b) {
    if (a.size() < b.size()) std::swap(a, b);
    MonicEuclid out{0, {}, {}, {}};
    auto make_monic = [&](KPoly& x) {
        const Poly inv = K.inverse(x.back(), &out.factor);
        if (inv.empty()) {
            out.result = -deg(out.factor);
            out.offending = x.back();
            return false;
        }
        x = K.scale(x, inv);
        return true;
    };
    if (!make_monic(a)) return out;
    if (b.empty()) return {deg(a), a, {}, {}};
    for (;;) {
        if (!make_monic(b)) return out;
        a = K.rem(a, b);
        if (a.empty()) return {deg(b), b, {}, {}};
        std::swap(a, b);
    }
}

// Checks a zero-divisor result: G holds a monic proper factor of M of degree g that divides the
// offending leading coefficient.
void expect_factor_of_M(const RefExt& K, int r, const Poly& G, const Poly& offending) {
    const int g = -r;
    ASSERT_GT(g, 0);
    ASSERT_LT(g, K.f());
    const Poly factor(G.begin(), G.begin() + g + 1);
    EXPECT_EQ(factor.back(), 1);
    EXPECT_TRUE(ref_rem(K.M, factor, K.p).empty()) << "the factor does not divide M";
    EXPECT_TRUE(ref_rem(offending, factor, K.p).empty())
        << "the factor does not divide the leading coefficient";
}

// M = P1*P2, and an element divisible by P1 (a zero divisor of K).
struct Split {
    RefExt K;
    Poly P1;
};
Split split_extension(Rng& rng, int f1, int f2, int64_t p, bool repeated = false) {
    const Poly P1 = random_irreducible(rng, f1, p);
    const Poly P2 =
        repeated ? ref_mul(P1, random_irreducible(rng, f2, p), p) : random_irreducible(rng, f2, p);
    return {{ref_mul(P1, P2, p), p}, P1};
}
Poly multiple_of(const Split& s, Rng& rng) { return s.K.mul(s.P1, s.K.random_nonzero(rng)); }

const std::vector<int64_t>& ext_primes() {
    static const std::vector<int64_t> v = {kP31, kP31b, kP62, kP63};
    return v;
}

class AlgGcd : public PerLibrary {
protected:
    // Runs alggcd64s on A and B laid out with exactly max(dA, dB) + 1 coefficients each; the
    // result, and what A and B hold afterwards up to that degree.
    struct Run {
        int r;
        KPoly a, b;
        Poly G;
    };
    Run run(const RefExt& K, const KPoly& A, const KPoly& B, Rng& rng) {
        const int f = K.f(), cap = std::max(deg(A), deg(B)) + 1;
        Laid a = lay_out(A, f, std::max(cap, 1), rng, K.p), b = lay_out(B, f, std::max(cap, 1), rng, K.p);
        Run out{0, {}, {}, Poly(f + 1, 0)};
        const std::string text = capture_stdout([&] {
            out.r = MODP_FN(lib(), alggcd64s)(a.words(), a.d, a.degrees(), b.words(), b.d, b.degrees(),
                                              K.M.data(), f, out.G.data(), K.p);
        });
        EXPECT_EQ(text, "");
        if (out.r >= 0) {
            out.a = read_back(a.words(), a.degrees(), out.r, f);
            out.b = read_back(b.words(), b.degrees(), out.r, f);
        }
        return out;
    }
};
MODP_FOR_LIBRARIES_EXPORTING(AlgGcd, "alggcd64s");

TEST_P(AlgGcd, MonicGcdOverAFieldInBothOperands) {
    Rng rng(1201);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : ext_primes())
        for (int f : {1, 2, 3, 5, 8}) {
            const RefExt K{random_irreducible(rng, f, p), p};
            for (int it = 0; it < iterations(8); ++it) {
                const auto [A, B] = planted_pair(K, rng, it, it % 4 == 0 ? 24 : 8);
                const KPoly want = K.field_gcd(A, B);
                ASSERT_FALSE(want.empty());
                ASSERT_EQ(want.back(), Poly{1});
                ASSERT_TRUE(K.rem(A, want).empty() && K.rem(B, want).empty());
                const Run got = run(K, A, B, rng);
                ASSERT_EQ(got.r, deg(want)) << "p=" << p << " f=" << f << " it=" << it;
                ASSERT_EQ(got.a, want);
                ASSERT_EQ(got.b, want);
            }
        }
}

TEST_P(AlgGcd, AgreesWithPolgcdWhenFIsOne) {
    auto polgcd = MODP_FN(lib(), polgcd64s);
    Rng rng(1202);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : ext_primes())
        for (int it = 0; it < iterations(12); ++it) {
            const RefExt K{{p - 1 - static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1))), 1}, p};
            const Poly g = random_poly(rng, static_cast<int>(rng.below(6)), p);
            Poly A = ref_mul(g, random_poly(rng, static_cast<int>(rng.below(20)), p), p);
            Poly B = ref_mul(g, random_poly(rng, static_cast<int>(rng.below(20)), p), p);
            if (it % 5 == 0) B = random_poly(rng, 0, p);
            const int l = std::max(deg(A), deg(B)) + 1;
            Poly a = A, b = B;
            a.resize(l), b.resize(l);
            const int want = polgcd(a.data(), b.data(), deg(A), deg(B), p);
            KPoly kA, kB;
            for (int64_t c : A) kA.push_back(trimmed({c}));
            for (int64_t c : B) kB.push_back(trimmed({c}));
            const Run got = run(K, kA, kB, rng);
            ASSERT_EQ(got.r, want);
            for (int i = 0; i <= want; ++i) ASSERT_EQ(got.a[i], trimmed({a[i]})) << "p=" << p << " i=" << i;
        }
}

TEST_P(AlgGcd, ZeroBReceivesTheMonicA) {
    Rng rng(1203);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        const RefExt K{random_irreducible(rng, 4, p), p};
        const KPoly A = K.random(rng, 6);
        const KPoly want = K.scale(A, K.inverse(A.back()));
        for (bool swapped : {false, true}) {
            const Run got = swapped ? run(K, {}, A, rng) : run(K, A, {}, rng);
            ASSERT_EQ(got.r, 6);
            EXPECT_EQ(got.a, want);
            EXPECT_EQ(got.b, want);
        }
    }
}

TEST_P(AlgGcd, ZeroDivisorGivesAFactorOfMDividingTheLeadingCoefficient) {
    Rng rng(1204);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : ext_primes()) {
        // M = (z - a)(z^2 + ...) and a leading coefficient of A divisible by z - a: -1 and z - a.
        {
            const Split s = split_extension(rng, 1, 2, p);
            KPoly A = s.K.random(rng, 5), B = s.K.random(rng, 3);
            A.back() = multiple_of(s, rng);
            const Run got = run(s.K, A, B, rng);
            ASSERT_EQ(got.r, -1);
            EXPECT_EQ(Poly(got.G.begin(), got.G.begin() + 2), s.P1);
        }
        // The first remainder's leading coefficient is the zero divisor: U = Q*V + R with U, V
        // monic, for two irreducible factors and for a repeated one.
        for (const auto& [f1, f2, repeated] :
             {std::tuple{2, 3, false}, std::tuple{1, 1, true}, std::tuple{2, 1, true}}) {
            const Split s = split_extension(rng, f1, f2, p, repeated);
            for (int it = 0; it < iterations(4); ++it) {
                const int dv = 2 + static_cast<int>(rng.below(6));
                const KPoly V = s.K.random(rng, dv, true);
                KPoly R = s.K.random(rng, static_cast<int>(rng.below(dv)));
                R.back() = multiple_of(s, rng);
                const KPoly U =
                    s.K.add(s.K.mul(s.K.random(rng, 1 + static_cast<int>(rng.below(3)), true), V), R);
                const MonicEuclid want = ref_monic_euclid(s.K, U, V);
                ASSERT_EQ(want.offending, R.back());
                const Run got = it % 2 ? run(s.K, V, U, rng) : run(s.K, U, V, rng);
                ASSERT_EQ(got.r, want.result);
                expect_factor_of_M(s.K, got.r, got.G, R.back());
                EXPECT_EQ(Poly(got.G.begin(), got.G.begin() + (1 - got.r)), want.factor);
            }
        }
    }
}

TEST_P(AlgGcd, ReducibleMFollowsTheMonicRemainderSequence) {
    // Small primes make a leading coefficient that is not a unit common anywhere in the sequence;
    // each outcome, a gcd or a factor of M, is that of the same sequence in reference arithmetic.
    Rng rng(1205);
    SCOPED_TRACE(seed_note(rng.seed()));
    int divisors = 0, gcds = 0;
    for (int64_t p : {int64_t{5}, int64_t{7}, int64_t{11}})
        for (int it = 0; it < iterations(40); ++it) {
            const RefExt K{ref_mul(random_monic(rng, 1 + static_cast<int>(rng.below(3)), p),
                                   random_monic(rng, 1 + static_cast<int>(rng.below(3)), p), p),
                           p};
            const auto [A, B] = planted_pair(K, rng, it, 10);
            if (A.empty() && B.empty()) continue;
            const MonicEuclid want = ref_monic_euclid(K, A, B);
            const Run got = run(K, A, B, rng);
            ASSERT_EQ(got.r, want.result) << "p=" << p << " it=" << it;
            if (got.r < 0) {
                ++divisors;
                expect_factor_of_M(K, got.r, got.G, want.offending);
                EXPECT_EQ(Poly(got.G.begin(), got.G.begin() + (1 - got.r)), want.factor);
            } else {
                ++gcds;
                EXPECT_EQ(got.a, want.gcd);
                EXPECT_EQ(got.b, want.gcd);
            }
        }
    EXPECT_GT(divisors, 10);
    EXPECT_GT(gcds, 10);
}

TEST_P(AlgGcd, LargeExtensionsTakeTheProductAndRemainderPath) {
    // Degrees of M above the matrix products' limit; random M, whose zero divisors a random
    // leading coefficient practically never meets at these primes, and the oracle decides anyway.
    Rng rng(1206);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        const RefExt K{random_monic(rng, 131, p), p};
        for (int it = 0; it < 2; ++it) {
            const KPoly G = K.random(rng, 1);
            const KPoly A = K.mul(G, K.random(rng, 2)), B = K.mul(G, K.random(rng, 1 + it));
            const MonicEuclid want = ref_monic_euclid(K, A, B);
            const Run got = run(K, A, B, rng);
            ASSERT_EQ(got.r, want.result);
            if (got.r >= 0) {
                EXPECT_EQ(got.a, want.gcd);
            }
        }
    }
}

TEST_P(AlgGcd, BothOperandsZeroStops) {
    int64_t M[3] = {1, 0, 1}, A[2] = {0, 0}, B[2] = {0, 0}, G[3];
    int dAz[1] = {-1}, dBz[1] = {-1};
    MODP_EXPECT_STOP(MODP_FN(lib(), alggcd64s)(A, -1, dAz, B, -1, dBz, M, 2, G, 7),
                     "^inputs must be non-zero\n$");
}

class Monic : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Monic, "monic");

TEST_P(Monic, DividesByTheLeadingCoefficientOrReportsItsFactor) {
    auto monic = MODP_FN(lib(), monic);
    Rng rng(1207);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : ext_primes()) {
        const Split s = split_extension(rng, 2, 3, p);
        const int f = s.K.f();
        std::vector<int64_t> G(f + 1), S(f + 1), T1(2 * f + 2), W(3 * f + 3);
        for (int it = 0; it < iterations(10); ++it) {
            KPoly A = s.K.random(rng, static_cast<int>(rng.below(8)));
            if (it % 3 == 1) A.back() = {1};
            const bool divisor = it % 3 == 2;
            if (divisor) A.back() = multiple_of(s, rng);
            Laid a = lay_out(A, f, static_cast<int>(A.size()), rng, p);
            const Laid before = a;
            int r = -99;
            const std::string text = capture_stdout([&] {
                r = monic(a.words(), a.d, a.degrees(), s.K.M.data(), f, G.data(), S.data(), T1.data(),
                          W.data(), p);
            });
            EXPECT_EQ(text, "");
            if (divisor) {
                Poly g;
                ASSERT_TRUE(s.K.inverse(A.back(), &g).empty());
                ASSERT_EQ(r, deg(g));
                EXPECT_EQ(Poly(G.begin(), G.begin() + deg(g) + 1), g);
                EXPECT_EQ(a.w, before.w);
                EXPECT_EQ(a.dz, before.dz);
            } else {
                ASSERT_EQ(r, 0);
                EXPECT_EQ(read_back(a.words(), a.degrees(), a.d, f), s.K.scale(A, s.K.inverse(A.back())));
            }
        }
    }
    int64_t M[3] = {1, 0, 1}, A[4] = {3, 4, 0, 0}, g[3], S[3], T1[6], W[9];
    int dz[2] = {1, -1};
    MODP_EXPECT_STOP(monic(A, 1, dz, M, 2, g, S, T1, W, 7), "^inputs must be non-zero\n$");
}

class AlgGcdPhi : public PerLibrary {
protected:
    // A random matrix mod p that is invertible, and its inverse, by Gauss-Jordan elimination.
    static void invertible(Rng& rng, int f, int64_t p, std::vector<int64_t>& Phi, std::vector<int64_t>& Inv) {
        for (;;) {
            Phi.assign(static_cast<size_t>(f) * f, 0);
            for (auto& x : Phi) x = rng.residue(p);
            std::vector<int64_t> a = Phi;
            Inv.assign(static_cast<size_t>(f) * f, 0);
            for (int i = 0; i < f; ++i) Inv[i * f + i] = 1;
            bool ok = true;
            for (int c = 0; c < f && ok; ++c) {
                int r = c;
                while (r < f && a[r * f + c] == 0) ++r;
                if (r == f) {
                    ok = false;
                    break;
                }
                for (int j = 0; j < f; ++j)
                    std::swap(a[c * f + j], a[r * f + j]), std::swap(Inv[c * f + j], Inv[r * f + j]);
                const int64_t w = ref_inverse(a[c * f + c], p);
                for (int j = 0; j < f; ++j) {
                    a[c * f + j] = static_cast<int64_t>(ref_mulmod(a[c * f + j], w, p));
                    Inv[c * f + j] = static_cast<int64_t>(ref_mulmod(Inv[c * f + j], w, p));
                }
                for (int i = 0; i < f; ++i) {
                    if (i == c || a[i * f + c] == 0) continue;
                    const int64_t t = a[i * f + c];
                    for (int j = 0; j < f; ++j) {
                        a[i * f + j] =
                            ref_submod(a[i * f + j], static_cast<int64_t>(ref_mulmod(t, a[c * f + j], p)), p);
                        Inv[i * f + j] = ref_submod(
                            Inv[i * f + j], static_cast<int64_t>(ref_mulmod(t, Inv[c * f + j], p)), p);
                    }
                }
            }
            if (ok) return;
        }
    }
    static Poly times(const std::vector<int64_t>& Mat, const Poly& v, int f, int64_t p) {
        Poly out(f, 0);
        for (int i = 0; i < f; ++i)
            for (int j = 0; j < static_cast<int>(v.size()); ++j)
                out[i] = ref_addmod(out[i], static_cast<int64_t>(ref_mulmod(Mat[i * f + j], v[j], p)), p);
        return trimmed(out);
    }
    static KPoly convert(const std::vector<int64_t>& Mat, const KPoly& a, int f, int64_t p) {
        KPoly out;
        for (const Poly& c : a) out.push_back(times(Mat, c, f, p));
        return out;
    }
};
MODP_FOR_LIBRARIES_EXPORTING(AlgGcdPhi, "alggcdphi64s");

TEST_P(AlgGcdPhi, ConvertsToZCoordinatesAndBack) {
    auto phi = MODP_FN(lib(), alggcdphi64s);
    auto gcd = MODP_FN(lib(), alggcd64s);
    Rng rng(1208);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : ext_primes())
        for (int f : {1, 2, 4, 6}) {
            const RefExt K{random_irreducible(rng, f, p), p};
            std::vector<int64_t> Id(static_cast<size_t>(f) * f, 0), Phi, Inv;
            for (int i = 0; i < f; ++i) Id[i * f + i] = 1;
            for (int it = 0; it < iterations(6); ++it) {
                const auto [A, B] = planted_pair(K, rng, it, 12);
                if (A.empty() && B.empty()) continue;
                const int l = std::max(deg(A), deg(B)) + 1;
                std::vector<int64_t> G(f + 1), G2(f + 1);
                // The identity: the same as alggcd64s, with full coefficients.
                std::vector<int64_t> a = full_words(A, f), b = full_words(B, f);
                a.resize(static_cast<size_t>(l) * f), b.resize(static_cast<size_t>(l) * f);
                const int r =
                    phi(a.data(), deg(A), b.data(), deg(B), K.M.data(), f, Id.data(), Id.data(), G.data(), p);
                Laid la = lay_out(A, f, l, rng, p), lb = lay_out(B, f, l, rng, p);
                ASSERT_EQ(r, gcd(la.words(), la.d, la.degrees(), lb.words(), lb.d, lb.degrees(), K.M.data(),
                                 f, G2.data(), p));
                ASSERT_EQ(from_full_words(a, r, f), read_back(la.words(), la.degrees(), r, f));
                // A change of basis: the gcd of the converted inputs, converted back.
                invertible(rng, f, p, Phi, Inv);
                const KPoly tA = convert(Inv, A, f, p), tB = convert(Inv, B, f, p);
                a = full_words(tA, f), b = full_words(tB, f);
                a.resize(static_cast<size_t>(l) * f), b.resize(static_cast<size_t>(l) * f);
                ASSERT_EQ(phi(a.data(), deg(A), b.data(), deg(B), K.M.data(), f, Phi.data(), Inv.data(),
                              G.data(), p),
                          r);
                const std::vector<int64_t> want = full_words(convert(Inv, K.field_gcd(A, B), f, p), f);
                ASSERT_EQ(std::vector<int64_t>(a.begin(), a.begin() + static_cast<ptrdiff_t>(want.size())),
                          want);
            }
        }
}

TEST_P(AlgGcdPhi, ZeroDivisorIsReturned) {
    Rng rng(1209);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        const Split s = split_extension(rng, 1, 2, p);
        KPoly A = s.K.random(rng, 4);
        A.back() = multiple_of(s, rng);
        std::vector<int64_t> a = full_words(A, 3), b(5 * 3, 0), Id = {1, 0, 0, 0, 1, 0, 0, 0, 1}, G(4);
        EXPECT_EQ(MODP_FN(lib(), alggcdphi64s)(a.data(), 4, b.data(), -1, s.K.M.data(), 3, Id.data(),
                                               Id.data(), G.data(), p),
                  -1);
        EXPECT_EQ(Poly(G.begin(), G.begin() + 2), s.P1);
    }
}

TEST_P(AlgGcdPhi, ZeroOperandsOrZeroLeadingCoefficientStop) {
    // Both zero; and A = 0*x + (3 + 4z), whose stated leading coefficient is zero, beside B = 1.
    int64_t M[3] = {1, 0, 1}, A[4] = {3, 4, 0, 0}, B[4] = {1, 0, 0, 0}, Id[4] = {1, 0, 0, 1}, G[3];
    MODP_EXPECT_STOP(MODP_FN(lib(), alggcdphi64s)(A, -1, B, -1, M, 2, Id, Id, G, 7),
                     "^inputs must be non-zero\n$");
    MODP_EXPECT_STOP(MODP_FN(lib(), alggcdphi64s)(A, 1, B, 0, M, 2, Id, Id, G, 7),
                     "^inputs must be non-zero\n$");
}

class PhiMapping : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(PhiMapping, "phimapping");

TEST_P(PhiMapping, ColumnsAreTheTowerMonomials) {
    auto phimapping = MODP_FN(lib(), phimapping);
    Rng rng(1210);
    SCOPED_TRACE(seed_note(rng.seed()));
    const std::vector<std::vector<int>> towers = {{6},       {2, 3}, {3, 2},   {2, 2, 3},
                                                  {3, 1, 2}, {1, 1}, {4, 2, 2}};
    for (int64_t p : {kP31, kP62, kP63})
        for (const auto& m : towers) {
            const int n = static_cast<int>(m.size());
            int f = 1;
            for (int d : m) f *= d;
            const RefExt K{random_monic(rng, f, p), p};
            std::vector<Poly> T(n);
            std::vector<int64_t> Tw(static_cast<size_t>(n) * f, 0), Phi(static_cast<size_t>(f) * f, 77),
                W(2 * f);
            for (int j = 0; j < n; ++j) {
                T[j] = K.random(rng);
                std::copy(T[j].begin(), T[j].end(), Tw.begin() + j * f);
            }
            const std::string text = capture_stdout(
                [&] { phimapping(K.M.data(), f, Tw.data(), n, m.data(), Phi.data(), W.data(), p); });
            // The line read back and printed again with the same format gives the same bytes.
            double products = -1, trans = -1;
            ASSERT_EQ(std::sscanf(text.c_str(), "phi time=%lfs  trans=%lfs", &products, &trans), 2) << text;
            char again[128];
            std::snprintf(again, sizeof again, "phi time=%.3fs  trans=%.3fs\n", products, trans);
            EXPECT_EQ(text, again);
            for (int k = 0; k < f; ++k) {
                // Monomial k: e_{n-1} = k mod m_{n-1}, the rest from k / m_{n-1}, and so on.
                Poly want = ref_rem({1}, K.M, p);
                for (int j = n - 1, rest = k; j >= 0; rest /= m[j], --j)
                    want = K.mul(want, ref_powmod_poly(T[j], static_cast<uint64_t>(rest % m[j]), K.M, p));
                Poly column(f);
                for (int i = 0; i < f; ++i) column[i] = Phi[i * f + k];
                ASSERT_EQ(trimmed(column), want) << "p=" << p << " n=" << n << " k=" << k;
            }
        }
}

TEST_P(PhiMapping, LargeExtensionsTakeTheProductAndRemainderPath) {
    // One generator whose degree is above the matrix products' limit: the columns are its powers.
    Rng rng(1212);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int f = 131;
    const RefExt K{random_monic(rng, f, kP62), kP62};
    const Poly T = trimmed(random_poly(rng, f - 1, kP62));
    std::vector<int64_t> Tw(f, 0), Phi(static_cast<size_t>(f) * f, 77), W(2 * f);
    std::copy(T.begin(), T.end(), Tw.begin());
    capture_stdout([&] {
        MODP_FN(lib(), phimapping)(K.M.data(), f, Tw.data(), 1, &f, Phi.data(), W.data(), kP62);
    });
    Poly want = {1};
    for (int k = 0; k < f; ++k, want = K.mul(want, T)) {
        Poly column(f);
        for (int i = 0; i < f; ++i) column[i] = Phi[i * f + k];
        ASSERT_EQ(trimmed(column), want) << "k=" << k;
    }
}

TEST_P(PhiMapping, NoExtensionWritesNothingButPrintsTheLine) {
    // f <= 0: Phi has no entries, so not even its corner is set; the timing line still appears.
    const int64_t M[1] = {1}, T[1] = {0};
    const int m[1] = {0};
    auto phimapping = MODP_FN(lib(), phimapping);
    for (int f : {0, -1}) {
        int64_t Phi[1] = {77}, W[1] = {77};
        const std::string text = capture_stdout([&] { phimapping(M, f, T, 1, m, Phi, W, kP31); });
        double products = -1, trans = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "phi time=%lfs  trans=%lfs", &products, &trans), 2) << text;
        char again[128];
        std::snprintf(again, sizeof again, "phi time=%.3fs  trans=%.3fs\n", products, trans);
        EXPECT_EQ(text, again);
        EXPECT_EQ(Phi[0], 77) << "f=" << f;
    }
}

class Matrices : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Matrices, "matrixvecmul64s");

TEST_P(Matrices, ProductTransposeAndPrint) {
    auto mv = MODP_FN(lib(), matrixvecmul64s);
    auto tr = MODP_FN(lib(), transpose);
    auto pm = MODP_FN(lib(), printmatrix);
    Rng rng(1211);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes())
        for (int n : {0, 1, 3, 8, 17}) {
            std::vector<int64_t> Mat(static_cast<size_t>(n) * n), v(n), out(n + 1, 5), want(n + 1, 5);
            for (auto& x : Mat) x = rng.residue(p);
            for (auto& x : v) x = rng.residue(p);
            for (int i = 0; i < n; ++i) {
                want[i] = 0;
                for (int j = 0; j < n; ++j)
                    want[i] =
                        ref_addmod(want[i], static_cast<int64_t>(ref_mulmod(Mat[i * n + j], v[j], p)), p);
            }
            mv(Mat.data(), v.data(), n, out.data(), p);
            EXPECT_EQ(out, want) << "p=" << p << " n=" << n;
            std::vector<int64_t> t = Mat;
            tr(t.data(), n);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) ASSERT_EQ(t[i * n + j], Mat[j * n + i]);
        }
    // Row i starts at Mat[i*cols]; a row of one column or none shows its first entry only.
    const int64_t M[6] = {1, 2, 3, 4, 5, 9223372036854775782};
    const std::vector<std::tuple<int, int, std::string>> prints = {
        {2, 3, "[1,2,3]\n[4,5,9223372036854775782]\n"},
        {3, 2, "[1,2]\n[3,4]\n[5,9223372036854775782]\n"},
        {3, 1, "[1]\n[2]\n[3]\n"},
        {2, 0, "[1]\n[1]\n"},
        {2, -3, "[1]\n[1]\n"},
        {0, 3, ""},
    };
    for (const auto& [rows, cols, text] : prints)
        EXPECT_EQ(capture_stdout([&] { pm(M, rows, cols); }), text) << rows << "x" << cols;
}

}  // namespace
}  // namespace modp::test
