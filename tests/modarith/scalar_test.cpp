// Residue arithmetic, powers, inverses, the generator and the small integer helpers, in every
// library that carries them, against independent 128-bit reference arithmetic.
#include <gtest/gtest.h>

#include <csignal>

#include "modp/detail/core_common.h"
#include "modp/detail/core_generator.h"
#include "modp/detail/core_hensel.h"
#include "support/params.h"
#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {
namespace {

// Runs each library's scalar functions next to independent reference arithmetic and compares the
// results. A test fetches its functions through MODP_FN; the larger ones loop over random inputs
// from a fixed-seed Rng, many of them on edge primes, and then pin corner cases with values worked
// out by hand. The death suites reuse the same fixtures and expect a zero modulus, or a product
// too large for it, to end in SIGFPE. Only the random-sequence test writes library state: it sets
// the exported seed and mult before drawing and zeroes them at the end.
class Residues : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Residues, "add64s");

TEST_P(Residues, AddSubNegMulMatchReferenceOnEdgePrimes) {
    auto add = MODP_FN(lib(), add64s);
    auto sub = MODP_FN(lib(), sub64s);
    auto neg = MODP_FN(lib(), neg64s);
    auto mul = MODP_FN(lib(), mul64s);
    Rng rng(101);
    // Adds the seed to any failure message, so a failing random case can be run again.
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes()) {
        for (int it = 0; it < iterations(2000); ++it) {
            int64_t a = rng.residue(p), b = rng.residue(p);
            ASSERT_EQ(add(a, b, p), ref_addmod(a, b, p)) << a << " + " << b << " mod " << p;
            ASSERT_EQ(sub(a, b, p), ref_submod(a, b, p)) << a << " - " << b << " mod " << p;
            ASSERT_EQ(neg(a, p), ref_submod(0, a, p)) << "-" << a << " mod " << p;
            ASSERT_EQ(mul(a, b, p), ref_mulmod(a, b, p)) << a << " * " << b << " mod " << p;
            // mul64s takes any 64-bit first factor when the second is a residue.
            uint64_t big = rng.edgy_word();
            ASSERT_EQ(mul(big, b, p), ref_mulmod(big, b, p));
        }
    }
    const int64_t p63 = kP63;
    // kP63 is 2^63 - 25, so the plain sum is 2^64 - 52, past the signed range but within an
    // unsigned word; taking p off once leaves p - 2.
    EXPECT_EQ(add(p63 - 1, p63 - 1, p63), p63 - 2);
    EXPECT_EQ(sub(0, 1, p63), p63 - 1);
    // Zero is its own negative: a bare p - a would give p, which is not a residue.
    EXPECT_EQ(neg(0, p63), 0);
    // mul64s works up to p = 2^64 - 1.
    EXPECT_EQ(mul(~uint64_t{0}, ~uint64_t{0} - 1, ~uint64_t{0}), 0u);
}

using ResiduesDeathTest = Residues;
// googletest runs suites whose names end in DeathTest before the others, which is why the fixture
// gets a second name.
MODP_FOR_LIBRARIES_EXPORTING(ResiduesDeathTest, "mul64s");

TEST_P(ResiduesDeathTest, MulOutsideItsDomainStopsOnTheDivideFault) {
    auto mul = MODP_FN(lib(), mul64s);
    // EXPECT_EXIT makes the call in a child process, so the signal ends the child and the test
    // program goes on.
    EXPECT_EXIT(mul(5, 3, 0), ::testing::KilledBySignal(SIGFPE), "");
    // High word of the product not below p: the quotient does not fit in one word.
    EXPECT_EXIT(mul(~uint64_t{0}, 1000, 7), ::testing::KilledBySignal(SIGFPE), "");
}

class Generator : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Generator, "rand64s");

TEST_P(Generator, InversesAndPowersMatchReference) {
    auto inv = MODP_FN(lib(), modinv64s);
    auto pw = MODP_FN(lib(), powmod64s);
    Rng rng(202);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes()) {
        for (int it = 0; it < iterations(500); ++it) {
            int64_t a = rng.residue(p);
            int64_t x = inv(a, p);
            ASSERT_EQ(x, ref_inverse(a, p)) << "1/" << a << " mod " << p;
            if (a != 0) {
                // Checks the inverse by its defining property, without relying on ref_inverse;
                // zero is left out because no x gives 0 * x = 1.
                ASSERT_EQ(ref_mulmod(a, x, p), 1u);
            }
            // An argument at or above p is reduced by the first Euclidean step.
            int64_t above = a + p * static_cast<int64_t>(rng.below(p < (int64_t{1} << 40) ? 1000 : 1));
            // Below 2^40 the added multiple is at most 999p, so the sum stays under 2^50; for
            // larger primes the multiple is 0, which rules out signed overflow.
            ASSERT_EQ(inv(above, p), ref_inverse(a, p));
            // The shift clears the sign bit, because powmod64s answers 1 for a negative exponent,
            // as the case 2^-3 below shows.
            int64_t n = static_cast<int64_t>(rng.next() >> 1);
            ASSERT_EQ(pw(a, n, p), static_cast<int64_t>(ref_powmod(a, n, p)))
                << a << "^" << n << " mod " << p;
        }
    }
    // Composite moduli: no inverse without coprimality.
    EXPECT_EQ(inv(6, 9), 0);
    // 4 * 7 = 28 = 3 * 9 + 1.
    EXPECT_EQ(inv(4, 9), 7);
    struct Case {
        int64_t a, n, p, want;
    };
    // Exponents of zero or less give 1, even for base 0, and a negative base is folded first: -2
    // mod 7 is 5. 2^62 is still below kP63, so it comes back unreduced.
    const Case pow_cases[] = {
        {0, 0, 7, 1}, {5, 0, 7, 1}, {-3, 0, 7, 1}, {-2, 1, 7, 5},          {2, -3, 7, 1},
        {3, 6, 7, 1}, {3, 1, 7, 3}, {0, 5, 7, 0},  {kP63 - 1, 2, kP63, 1}, {2, 62, kP63, int64_t{1} << 62},
    };
    for (const auto& c : pow_cases)
        EXPECT_EQ(pw(c.a, c.n, c.p), c.want) << c.a << "^" << c.n << " mod " << c.p;
    // The n field is unused here and stays 0. Modulus 0 follows the gcd rule: gcd(1, 0) = 1 gives
    // 1, while gcd(2, 0) = 2 gives 0.
    const Case inv_cases[] = {{3, 0, 7, 5}, {0, 0, 7, 0}, {6, 0, 9, 0},
                              {1, 0, 0, 1}, {2, 0, 0, 0}, {1, 0, 2, 1}};
    for (const auto& c : inv_cases) EXPECT_EQ(inv(c.a, c.p), c.want) << "1/" << c.a << " mod " << c.p;
}

// Every modulus size, prime or not, on both sides of 2^32 (where the remainders change width):
// the inverse where a and p are coprime, 0 where they are not, for any a >= 0.
TEST_P(Generator, InverseModAnyModulusMatchesReference) {
    auto inv = MODP_FN(lib(), modinv64s);
    Rng rng(203);
    SCOPED_TRACE(seed_note(rng.seed()));
    const int64_t near32[] = {4294967291, 4294967295, 4294967296, 4294967297, 4294967311};
    for (int it = 0; it < iterations(20000); ++it) {
        // bits runs from 2 to 63, and p is drawn from [2^(bits-1), 2^bits), so each size is
        // equally likely and the largest p still fits in int64_t.
        const int bits = 2 + static_cast<int>(rng.below(62));
        int64_t p = it % 10 == 0 ? near32[rng.below(5)]
                                 : static_cast<int64_t>(rng.below(uint64_t{1} << (bits - 1))) +
                                       (int64_t{1} << (bits - 1));
        // A common factor now and then, so that the non-coprime answer is exercised on every size.
        int64_t a = it % 3 == 0 && p > 8 ? static_cast<int64_t>(rng.below(static_cast<uint64_t>(p) / 6)) * 6
                                         : static_cast<int64_t>(rng.below(static_cast<uint64_t>(p)));
        // Clearing the low bit makes p even. For p above 8, a is a multiple of 6, so both share
        // the factor 2: p = 15 becomes 14, and a = 6 then has no inverse.
        if (it % 3 == 0 && p % 2) p ^= 1;
        ASSERT_EQ(inv(a, p), ref_inverse(a, p)) << "1/" << a << " mod " << p;
        // The bound keeps a + 2p at or below 3p, under 3 * 2^61, so the sum cannot overflow.
        if (p < (int64_t{1} << 61)) {
            ASSERT_EQ(inv(a + 2 * p, p), ref_inverse(a, p)) << "1/" << a << " + 2p mod " << p;
        }
    }
}

TEST_P(Generator, RandomSequenceFollowsTheGlobalState) {
    auto rnd = MODP_FN(lib(), rand64s);
    // These point at the library's own variables, so a write here changes what its next rand64s
    // call returns.
    uint64_t* seed = lib().data<uint64_t>("seed");
    uint64_t* mult = lib().data<uint64_t>("mult");
    *seed = 0;
    *mult = 0;
    // With both words zero the state stays at 0 however often it is multiplied, so each draw is 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rnd(97), 0);

    // The generator as the interface states it, written out independently.
    const uint64_t M = 6364136223846793003ULL;
    uint64_t s = 1;
    *seed = 1;
    *mult = M;
    const int64_t bounds[] = {97, 1000003, kP31, kP63, 1, 2};
    for (int i = 0; i < 60; ++i) {
        int64_t n = bounds[i % 6];
        // One call advances the state twice, and only the second value is kept as the new seed.
        uint64_t s1 = s * M, s2 = s1 * M;
        s = s2;
        // The upper halves of s1 and s2 land on bits 31 to 62 and 0 to 31. They overlap at bit 31,
        // so OR and addition would differ; r stays below 2^63.
        uint64_t r = ((s1 >> 32) << 31) | (s2 >> 32);
        ASSERT_EQ(rnd(n), static_cast<int64_t>(r % static_cast<uint64_t>(n))) << "call " << i;
        // Bound 1 returns 0 whatever the state, so the state itself is compared as well.
        ASSERT_EQ(*seed, s);
    }
    *seed = 0;
    *mult = 0;
}

TEST_P(Generator, SmallHelpers) {
    auto mn = MODP_FN(lib(), min32s);
    auto mx = MODP_FN(lib(), max32s);
    auto fill = MODP_FN(lib(), vecfill64s);
    EXPECT_EQ(mn(-3, 2), -3);
    EXPECT_EQ(mx(-3, 2), 2);
    EXPECT_EQ(mn(INT32_MIN, INT32_MAX), INT32_MIN);
    EXPECT_EQ(mx(7, 7), 7);
    int64_t v[5] = {1, 2, 3, 4, 5};
    // The entries on either side, 1 and 5, show that the fill stays within its three words.
    fill(-9, v + 1, 3);
    EXPECT_EQ(std::vector<int64_t>(v, v + 5), (std::vector<int64_t>{1, -9, -9, -9, 5}));
    fill(4, v, 0);
    EXPECT_EQ(v[0], 1);
}

using GeneratorDeathTest = Generator;
MODP_FOR_LIBRARIES_EXPORTING(GeneratorDeathTest, "rand64s");

TEST_P(GeneratorDeathTest, ZeroBoundStopsOnTheDivideFault) {
    auto rnd = MODP_FN(lib(), rand64s);
    EXPECT_EXIT(rnd(0), ::testing::KilledBySignal(SIGFPE), "");
}

class HenselCore : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(HenselCore, "mod64s");

TEST_P(HenselCore, ModLogCeilAndCopy) {
    auto md = MODP_FN(lib(), mod64s);
    auto lg = MODP_FN(lib(), log2N);
    auto c2 = MODP_FN(lib(), ceil2);
    auto copy = MODP_FN(lib(), veccopy64s);

    const std::pair<int64_t, int64_t> mod7[] = {{-1, 6}, {-7, 0}, {20, 6}, {6, 6},
                                                {-6, 1}, {0, 0},  {7, 0},  {-8, 6}};
    for (auto [a, want] : mod7) EXPECT_EQ(md(a, 7), want) << a;
    Rng rng(303);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : edge_primes())
        for (int it = 0; it < iterations(500); ++it) {
            int64_t a = static_cast<int64_t>(rng.edgy_word());
            // The C++ remainder takes the sign of the dividend, so it lies between -p and p and
            // one added p is enough: -8 % 7 is -1, which becomes 6.
            int64_t want = static_cast<int64_t>(static_cast<__int128>(a) % p);
            if (want < 0) want += p;
            ASSERT_EQ(md(a, p), want) << a << " mod " << p;
        }
    // -INT64_MIN does not fit in 64 bits, hence the wider type. 2^63 mod kP63 is 25, so the
    // expected value is kP63 - 25.
    EXPECT_EQ(md(INT64_MIN, kP63), static_cast<int64_t>(kP63 - (-(static_cast<__int128>(INT64_MIN)) % kP63)));

    // The logarithm is rounded up, so 1024 gives 10 and 1025 gives 11; anything up to 1 gives 0.
    const std::pair<int64_t, int64_t> logs[] = {{-5, 0},
                                                {0, 0},
                                                {1, 0},
                                                {2, 1},
                                                {3, 2},
                                                {4, 2},
                                                {5, 3},
                                                {1024, 10},
                                                {1025, 11},
                                                {int64_t{1} << 62, 62},
                                                {(int64_t{1} << 62) + 1, 63},
                                                {INT64_MAX, 63}};
    for (auto [n, want] : logs) EXPECT_EQ(lg(n), want) << n;
    // Halves round up, 7 to 4, but 1 gives 0. For INT64_MAX, computing n + 1 first would overflow.
    const std::pair<int64_t, int64_t> halves[] = {{0, 0}, {1, 0}, {2, 1},   {3, 2},
                                                  {7, 4}, {8, 4}, {-2, -1}, {INT64_MAX, int64_t{1} << 62}};
    for (auto [n, want] : halves) EXPECT_EQ(c2(n), want) << n;

    // Forward copy: a destination one word above the source repeats the first value.
    int64_t v[6] = {1, 2, 3, 4, 5, 6};
    // The arguments are source, count, destination; the 6 lies past the four words written and
    // must survive.
    copy(v, 4, v + 1);
    EXPECT_EQ(std::vector<int64_t>(v, v + 6), (std::vector<int64_t>{1, 1, 1, 1, 1, 6}));
    int64_t w[4] = {9, 8, 7, 6}, d[4] = {0, 0, 0, 0};
    copy(w, 3, d);
    EXPECT_EQ(std::vector<int64_t>(d, d + 4), (std::vector<int64_t>{9, 8, 7, 0}));
    copy(w + 1, 3, w);  // a destination below the source is an ordinary move
    EXPECT_EQ(std::vector<int64_t>(w, w + 4), (std::vector<int64_t>{8, 7, 6, 6}));
}

using HenselCoreDeathTest = HenselCore;
MODP_FOR_LIBRARIES_EXPORTING(HenselCoreDeathTest, "mod64s");

TEST_P(HenselCoreDeathTest, ModByZeroStopsOnTheDivideFault) {
    auto md = MODP_FN(lib(), mod64s);
    EXPECT_EXIT(md(5, 0), ::testing::KilledBySignal(SIGFPE), "");
}

}  // namespace
}  // namespace modp::test
