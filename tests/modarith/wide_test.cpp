// Wide integers and reciprocal reduction in every library, against unsigned __int128 arithmetic
// and an independent bitwise long division, with inputs pushed to the bounds of each precondition.
#include <gtest/gtest.h>

#include <csignal>

#include "modp/detail/core_common.h"
#include "modp/detail/core_hensel.h"
#include "modp/detail/core_powmodp.h"
#include "support/params.h"
#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {
namespace {

u128 make128(uint64_t lo, uint64_t hi) { return (static_cast<u128>(hi) << 64) | lo; }
u128 load(const uint64_t* a) { return make128(a[0], a[1]); }

// A two-word divisor D >= 2^64 with the shapes the reciprocal code must survive.
u128 random_divisor128(Rng& rng) {
    switch (rng.next() % 6) {
        case 0: return make128(rng.next(), 1);                       // high word 1: shift 63
        case 1: return make128(rng.edgy_word(), uint64_t{1} << 63);  // already normalised
        case 2: return ~u128{0} - rng.below(3);                      // just below 2^128
        case 3: return make128(0, rng.next() | 1);                   // low word zero
        default: return make128(rng.next(), rng.edgy_word() | 1);
    }
}

// A one-word modulus 1 <= p < 2^64 with edge shapes.
uint64_t random_modulus64(Rng& rng) {
    switch (rng.next() % 6) {
        case 0: return 1 + rng.below(16);
        case 1: return ~uint64_t{0} - 58;  // 2^64 - 59
        case 2: return (uint64_t{1} << (rng.next() % 64));
        default: return rng.next() | 1;
    }
}

class Wide : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Wide, "recip1");

TEST_P(Wide, TwoWordArithmeticMatchesInt128) {
    auto a128 = MODP_FN(lib(), add128);
    auto s128 = MODP_FN(lib(), sub128);
    auto m128 = MODP_FN(lib(), mul128);
    auto f128 = MODP_FN(lib(), fma128);
    auto fs128 = MODP_FN(lib(), fms128);
    auto d128 = MODP_FN(lib(), div128);
    Rng rng(11);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(3000); ++it) {
        uint64_t A[2] = {rng.edgy_word(), rng.edgy_word()}, B[2] = {rng.edgy_word(), rng.edgy_word()};
        u128 a = load(A), b = load(B);
        uint64_t a0 = rng.edgy_word(), b0 = rng.edgy_word();
        uint64_t X[2] = {A[0], A[1]};
        a128(X, B);
        ASSERT_EQ(load(X), a + b);
        X[0] = A[0], X[1] = A[1];
        s128(X, B);
        ASSERT_EQ(load(X), a - b);
        m128(X, a0, b0);
        ASSERT_EQ(load(X), static_cast<u128>(a0) * b0);
        X[0] = A[0], X[1] = A[1];
        f128(X, a0, b0);
        ASSERT_EQ(load(X), a + static_cast<u128>(a0) * b0);
        X[0] = A[0], X[1] = A[1];
        fs128(X, a0, b0);
        ASSERT_EQ(load(X), a - static_cast<u128>(a0) * b0);
        // div128: the high word must be below d.
        uint64_t d = rng.edgy_word() | 1;
        X[0] = A[0], X[1] = A[1] % d;
        u128 x = load(X);
        d128(X, d);
        ASSERT_EQ(X[0], static_cast<uint64_t>(x / d));
        ASSERT_EQ(X[1], static_cast<uint64_t>(x % d));
    }
}

TEST_P(Wide, FourWordArithmeticMatchesReference) {
    auto a256 = MODP_FN(lib(), add256);
    auto s256 = MODP_FN(lib(), sub256);
    auto m256 = MODP_FN(lib(), mul256);
    auto f256 = MODP_FN(lib(), fma256);
    auto fs256 = MODP_FN(lib(), fms256);
    auto m256i = MODP_FN(lib(), mul256i);
    Rng rng(12);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(3000); ++it) {
        W4 C, D;
        for (auto& w : C) w = rng.edgy_word();
        for (auto& w : D) w = rng.edgy_word();
        uint64_t A[2] = {rng.edgy_word(), rng.edgy_word()}, B[2] = {rng.edgy_word(), rng.edgy_word()};
        W4 prod = w4_mul(A[0], A[1], B[0], B[1]);
        W4 X = C;
        a256(X.data(), D.data());
        ASSERT_EQ(X, w4_add(C, D));
        X = C;
        s256(X.data(), D.data());
        ASSERT_EQ(X, w4_sub(C, D));
        m256(X.data(), A, B);
        ASSERT_EQ(X, prod);
        m256i(X.data(), A[0], A[1], B[0], B[1]);
        ASSERT_EQ(X, prod);
        X = C;
        f256(X.data(), A, B);
        ASSERT_EQ(X, w4_add(C, prod));
        X = C;
        fs256(X.data(), A, B);
        ASSERT_EQ(X, w4_sub(C, prod));
    }
}

TEST_P(Wide, Recip1MatchesItsDefinitionAndReducesEveryProduct) {
    auto r1 = MODP_FN(lib(), recip1);
    auto mr = MODP_FN(lib(), mulrec64);
    auto rc = MODP_FN(lib(), rec128);
    auto check_record = [&](uint64_t p) {
        reciprocal64 R = r1(p);
        uint64_t s = __builtin_clzll(p);
        ASSERT_EQ(R.shift, s) << p;
        ASSERT_EQ(R.norm, p << s) << p;
        ASSERT_EQ(R.norm_copy, p << s) << p;
        ASSERT_EQ(R.inverse, static_cast<uint64_t>(~u128{0} / R.norm - (u128{1} << 64))) << p;
    };
    check_record(3);
    reciprocal64 R3 = r1(3);
    EXPECT_EQ(R3.shift, 62u);
    EXPECT_EQ(R3.norm, uint64_t{3} << 62);
    EXPECT_EQ(R3.inverse, ~uint64_t{0} / 3);
    reciprocal64 Rm = r1(2147483647);
    EXPECT_EQ(Rm.shift, 33u);
    EXPECT_EQ(Rm.norm, uint64_t{2147483647} << 33);
    EXPECT_EQ(Rm.inverse, (uint64_t{1} << 33) + 4);
    reciprocal64 R63 = r1(kP63);
    EXPECT_EQ(R63.shift, 1u);
    EXPECT_EQ(R63.norm, ~uint64_t{0} - 49);
    EXPECT_EQ(R63.inverse, 50u);
    EXPECT_EQ(r1(~uint64_t{0} - 58).shift, 0u);
    EXPECT_EQ(r1(1).inverse, ~uint64_t{0});  // norm 2^63: floor((2^128-1)/2^63) - 2^64 = 2^64 - 1

    Rng rng(13);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(3000); ++it) {
        uint64_t p = random_modulus64(rng);
        check_record(p);
        reciprocal64 R = r1(p);
        uint64_t a = rng.edgy_word(), b = rng.edgy_word() % p;
        ASSERT_EQ(mr(a, b, R), ref_mulmod(a, b, p)) << a << "*" << b << " mod " << p;
        // rec128 with the high word at its bound p - 1 and the low word all ones, and at random.
        uint64_t hi = rng.next() % 2 ? p - 1 : rng.next() % p;
        uint64_t lo = rng.next() % 2 ? ~uint64_t{0} : rng.next();
        uint64_t X[2] = {lo, hi};
        u128 x = make128(lo, hi);
        rc(X, R);
        ASSERT_EQ(X[0], static_cast<uint64_t>(x / p)) << "quotient of " << hi << ":" << lo << " by " << p;
        ASSERT_EQ(X[1], static_cast<uint64_t>(x % p));
    }
    // 2^64 - 1 times the largest residue modulo 2^64 - 59.
    const uint64_t q = ~uint64_t{0} - 58;
    EXPECT_EQ(mr(~uint64_t{0}, q - 1, r1(q)), ref_mulmod(~uint64_t{0}, q - 1, q));
}

TEST_P(Wide, Recip2MatchesItsDefinition) {
    auto r2 = MODP_FN(lib(), recip2);
    Rng rng(14);
    SCOPED_TRACE(seed_note(rng.seed()));
    auto check = [&](u128 D) {
        uint64_t Dw[2] = {static_cast<uint64_t>(D), static_cast<uint64_t>(D >> 64)};
        reciprocal128 R = r2(Dw);
        uint64_t s = __builtin_clzll(Dw[1]);
        u128 N = D << s;
        ASSERT_EQ(R.shift, s);
        ASSERT_EQ(R.norm_lo, static_cast<uint64_t>(N));
        ASSERT_EQ(R.norm_hi, static_cast<uint64_t>(N >> 64));
        // floor((2^192 - 1) / N) lies in [2^64, 2^65): its high word is 1 and its low word is v.
        W4 Q;
        uint64_t rem[2];
        w4_divmod(W4{~uint64_t{0}, ~uint64_t{0}, ~uint64_t{0}, 0}, static_cast<uint64_t>(N),
                  static_cast<uint64_t>(N >> 64), Q, rem);
        ASSERT_EQ(Q[1], 1u);
        ASSERT_EQ(R.inverse, Q[0]) << "D = " << Dw[1] << ":" << Dw[0];
    };
    check(make128(0, 1));
    check(make128(~uint64_t{0}, 1));
    check(make128(0, uint64_t{1} << 63));
    check(~u128{0});
    check(make128(~uint64_t{0}, (uint64_t{1} << 63) | 1));
    // The second correction must compare (t, low word of v*N0) with (N1, N0): on the high word
    // alone it lowers v once too often here, where t ends equal to N1.
    check(make128(0xC000000000000001ULL, uint64_t{1} << 63));
    for (int it = 0; it < iterations(2000); ++it) check(random_divisor128(rng));
}

TEST_P(Wide, TwoWordDivisorsMatchLongDivision) {
    auto r2 = MODP_FN(lib(), recip2);
    auto r256 = MODP_FN(lib(), rec256);
    auto mr128 = MODP_FN(lib(), mulrec128);
    auto mr128i = MODP_FN(lib(), mulrec128i);
    auto d256 = MODP_FN(lib(), div256);
    auto d256i = MODP_FN(lib(), div256i);
    auto mm128 = MODP_FN(lib(), mulmod128);
    auto mm128i = MODP_FN(lib(), mulmod128i);
    Rng rng(15);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(3000); ++it) {
        u128 D = random_divisor128(rng);
        uint64_t Dw[2] = {static_cast<uint64_t>(D), static_cast<uint64_t>(D >> 64)};
        reciprocal128 Rec = r2(Dw);
        // X with its upper half below D: either just below D or at random.
        u128 upper = rng.next() % 3 == 0 ? D - 1 : make128(rng.next(), rng.next()) % D;
        W4 X = {rng.edgy_word(), rng.edgy_word(), static_cast<uint64_t>(upper), static_cast<uint64_t>(upper >> 64)};
        W4 Q;
        uint64_t R[2];
        w4_divmod(X, Dw[0], Dw[1], Q, R);
        ASSERT_EQ(Q[2] | Q[3], 0u);
        W4 Y = X;
        r256(Y.data(), Rec);
        ASSERT_EQ(Y, (W4{Q[0], Q[1], R[0], R[1]})) << "rec256";
        Y = X;
        d256(Y.data(), Dw);
        ASSERT_EQ(Y, (W4{Q[0], Q[1], R[0], R[1]})) << "div256";
        uint64_t Qi[2], Ri[2];
        d256i(X.data(), Dw[0], Dw[1], Qi, Ri);
        ASSERT_EQ(make128(Qi[0], Qi[1]), make128(Q[0], Q[1]));
        ASSERT_EQ(make128(Ri[0], Ri[1]), make128(R[0], R[1]));

        // Products of two values below D, reduced by D.
        u128 a = make128(rng.next(), rng.next()) % D, b = rng.next() % 4 == 0 ? D - 1 : make128(rng.next(), rng.next()) % D;
        uint64_t A[2] = {static_cast<uint64_t>(a), static_cast<uint64_t>(a >> 64)};
        uint64_t B[2] = {static_cast<uint64_t>(b), static_cast<uint64_t>(b >> 64)};
        W4 P = w4_mul(A[0], A[1], B[0], B[1]);
        w4_divmod(P, Dw[0], Dw[1], Q, R);
        u128 want = make128(R[0], R[1]);
        uint64_t out[2];
        mr128(out, A, B, Rec);
        ASSERT_EQ(load(out), want) << "mulrec128";
        ASSERT_EQ(mr128i(A[0], A[1], B[0], B[1], Rec), want) << "mulrec128i";
        mm128(out, A, B, Dw);
        ASSERT_EQ(load(out), want) << "mulmod128";
        ASSERT_EQ(mm128i(A[0], A[1], B[0], B[1], Dw[0], Dw[1]), want) << "mulmod128i";
    }
}

TEST_P(Wide, OneWordDivisorsAndSmallDividendsInTheGeneralDivision) {
    auto d256 = MODP_FN(lib(), div256);
    auto d256i = MODP_FN(lib(), div256i);
    auto mm128i = MODP_FN(lib(), mulmod128i);
    Rng rng(16);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(3000); ++it) {
        uint64_t d = random_modulus64(rng);
        // A quotient below 2^128: the third word below d, the fourth zero.
        W4 X = {rng.edgy_word(), rng.edgy_word(), rng.next() % 2 ? d - 1 : rng.next() % d, 0};
        W4 Q;
        uint64_t R[2];
        w4_divmod(X, d, 0, Q, R);
        uint64_t Dw[2] = {d, 0};
        W4 Y = X;
        d256(Y.data(), Dw);
        ASSERT_EQ(Y, (W4{Q[0], Q[1], R[0], R[1]})) << "by " << d;
        uint64_t a0 = rng.next(), a1 = rng.next(), b0 = rng.next();
        W4 P = w4_mul(a0, a1, b0, 0);
        if (P[3] == 0 && P[2] < d) {
            w4_divmod(P, d, 0, Q, R);
            ASSERT_EQ(mm128i(a0, a1, b0, 0, d, 0), make128(R[0], R[1]));
        }
    }
    // A value below D leaves a zero quotient and itself as the remainder.
    W4 X = {5, 7, 0, 0};
    uint64_t D[2] = {6, 7};
    d256(X.data(), D);
    EXPECT_EQ(X, (W4{0, 0, 5, 7}));
    // D = 1 returns X itself as the quotient when X < 2^128.
    W4 Y = {0x1234, ~uint64_t{0}, 0, 0};
    uint64_t Q[2], R[2];
    d256i(Y.data(), 1, 0, Q, R);
    EXPECT_EQ(make128(Q[0], Q[1]), make128(0x1234, ~uint64_t{0}));
    EXPECT_EQ(make128(R[0], R[1]), u128{0});
}

using WideDeathTest = Wide;
MODP_FOR_LIBRARIES_EXPORTING(WideDeathTest, "recip1");

TEST_P(WideDeathTest, ZeroAndTooSmallDivisorsStopOnTheTrap) {
    auto r1 = MODP_FN(lib(), recip1);
    auto r2 = MODP_FN(lib(), recip2);
    auto d256 = MODP_FN(lib(), div256);
    auto d128 = MODP_FN(lib(), div128);
    const auto fault = ::testing::KilledBySignal(SIGFPE);
    EXPECT_EXIT(r1(0), fault, "");
    uint64_t one_word[2] = {12345, 0};
    EXPECT_EXIT(r2(one_word), fault, "");
    uint64_t zero[2] = {0, 0};
    uint64_t X[4] = {1, 0, 0, 0};
    EXPECT_EXIT(d256(X, zero), fault, "");
    uint64_t big[4] = {0, 0, 0, 9}, D8[2] = {0, 8};  // top word above D's high word
    EXPECT_EXIT(d256(big, D8), fault, "");
    uint64_t third[4] = {0, 0, 6, 0}, D5[2] = {5, 0};  // third word above a one-word D
    EXPECT_EXIT(d256(third, D5), fault, "");
    uint64_t Xq[2] = {0, 7};  // high word not below d
    EXPECT_EXIT(d128(Xq, 7), fault, "");
}

class PowmodP : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(PowmodP, "powmodP64s");

TEST_P(PowmodP, AgreesWithReferenceInDomainAndWithItsLibraryOutside) {
    auto pp = MODP_FN(lib(), powmodP64s);
    auto r1 = MODP_FN(lib(), recip1);
    Rng rng(17);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes()) {
        reciprocal64 R = r1(p);
        for (int it = 0; it < iterations(300); ++it) {
            int64_t a = rng.residue(p), n = static_cast<int64_t>(rng.next() >> (1 + rng.next() % 60));
            ASSERT_EQ(pp(a, n, p, R), static_cast<int64_t>(ref_powmod(a, n, p))) << a << "^" << n << " mod " << p;
        }
    }
    const bool raw = GetParam() == "libgcd8";
    // A negative base in (-p, 0) raised to n >= 2 gives the power of its residue in every
    // library; only n = 1 and negative exponents show libgcd8's base as given.
    for (int64_t p : edge_primes()) {
        reciprocal64 R = r1(p);
        for (int it = 0; it < iterations(100); ++it) {
            int64_t r = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1))), a = r - p;
            int64_t n = 2 + static_cast<int64_t>(rng.next() >> (2 + rng.next() % 60));
            ASSERT_EQ(pp(a, n, p, R), static_cast<int64_t>(ref_powmod(r, n, p))) << a << "^" << n << " mod " << p;
            ASSERT_EQ(pp(a, 1, p, R), raw ? a : r) << a << "^1 mod " << p;
        }
    }
    reciprocal64 R7 = r1(7);
    struct Case {
        int64_t a, n, want, want_raw;
    };
    // Outside the normal domain libgcd8 returns the base as given for n = 1 and treats a negative
    // exponent by its parity; the others fold the base and give 1 for a negative exponent.
    const Case cases[] = {{3, 0, 1, 1},   {-2, 0, 1, 1},  {-2, 1, 5, -2}, {3, -3, 1, 3},  {3, -2, 1, 1},
                          {-2, -3, 1, -2}, {-1, 2, 1, 1}, {-1, 3, 6, 6},  {-2, 2, 4, 4}, {-2, 5, 3, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(pp(c.a, c.n, 7, R7), raw ? c.want_raw : c.want) << c.a << "^" << c.n << " mod 7";
}

class MulAdd : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(MulAdd, "muladd64s");

TEST_P(MulAdd, MatchesReference) {
    auto ma = MODP_FN(lib(), muladd64s);
    auto r1 = MODP_FN(lib(), recip1);
    Rng rng(18);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes()) {
        reciprocal64 R = r1(p);
        for (int it = 0; it < iterations(1000); ++it) {
            uint64_t a = rng.edgy_word();
            int64_t b = rng.residue(p), c = rng.residue(p);
            int64_t want = static_cast<int64_t>((static_cast<u128>(a) * b + c) % p);
            ASSERT_EQ(ma(a, b, c, p, R), want) << a << "*" << b << "+" << c << " mod " << p;
        }
    }
}

}  // namespace
}  // namespace modp::test
