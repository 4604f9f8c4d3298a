// The POLY evaluators on their own: degrees from the packed monomials, evaluation through power
// tables built here, and the top-level routine with its refusals.
#include <gtest/gtest.h>

#include "evalGP1/eval_ref.h"
#include "modp/libevalgp1.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using hoststub::imm;

// Runs the three POLY routines of libevalgp1 against data that the tests build themselves. In the
// random test the degrees come first, since they fix how long each power table must be; the table
// evaluator and the top-level routine, which takes the values themselves, must then both give the
// naive result. The fixed cases pin the return codes at the edges, and the death tests pin the
// messages with which evaluation stops.
const Library& lib() { return Library::get("libevalgp1"); }

const int64_t kPrimes[] = {kP2, kP3, kP31, kP31b, kP62, kP63};

TEST(EvalGP1Poly, DegreesTablesAndValueAgreeWithTheData) {
    auto degs_of = MODP_FN(lib(), getpolydegs64s);
    auto all = MODP_FN(lib(), evalpolyall);
    auto top = MODP_FN(lib(), evalpolytop);
    Rng rng(0x901e);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(300); ++it) {
        const int64_t p = kPrimes[rng.below(std::size(kPrimes))];
        // One case in six takes 33 to 63 variables, where a packed field has 64/(n+1) = 1 bit and
        // an exponent is 0 or 1. The rest take 1 to 7, where even n = 7 leaves 8 bits, enough for
        // the cap of 15.
        const int n =
            rng.below(6) == 0 ? 33 + static_cast<int>(rng.below(31)) : 1 + static_cast<int>(rng.below(7));
        Arena a;
        auto f = random_poly(a, rng, n, static_cast<int>(rng.below(50)), 15, 0);
        auto poly = a.poly(f.vars, f.terms);
        ASSERT_TRUE(poly.ok()) << poly.error;
        // The -7 shows up an entry that the routine leaves unwritten; a variable that occurs in no
        // term must get 0.
        std::vector<int> want(n, 0), got(n, -7);
        for (const Term& t : f.terms)
            for (int i = 0; i < n; ++i) want[i] = std::max(want[i], static_cast<int>(t.exps[i]));
        ASSERT_EQ(degs_of(poly.obj, got.data(), n), 1);
        ASSERT_EQ(got, want) << "n=" << n;
        std::vector<int64_t> alpha(n);
        for (auto& v : alpha) v = rng.residue(p);
        const int64_t value = ref_eval_signed(f.terms, alpha, p);
        // Row i ends at the true degree, with want[i] + 1 entries, so the evaluator has no higher
        // power to read.
        RefTables T(alpha, want, p);
        ASSERT_EQ(all(poly.obj, n, T.T.data(), p), value) << "p=" << p << " n=" << n;
        ASSERT_EQ(top(poly.obj, alpha.data(), n, p), value) << "p=" << p << " n=" << n;
    }
}

TEST(EvalGP1Poly, Results) {
    auto degs_of = MODP_FN(lib(), getpolydegs64s);
    auto all = MODP_FN(lib(), evalpolyall);
    auto top = MODP_FN(lib(), evalpolytop);
    Arena a;
    const Word x = a.name("x"), y = a.name("y");
    const std::vector<Word> vx{x};
    int degs[2] = {-5, -5};
    int64_t one = 1, *T1[1] = {&one};

    // With one variable the exponent is the low 32 bits, the total degree the high ones.
    const Word x7 = a.poly(vx, std::vector<Term>{{{7}, 2}, {{3}, 1}}).obj;
    EXPECT_EQ(degs_of(x7, degs, 1), 1);
    EXPECT_EQ(degs[0], 7);
    const int64_t alpha3 = 3;
    // 2*3^7 + 3^3 = 4374 + 27 = 4401, already below the modulus.
    EXPECT_EQ(top(x7, &alpha3, 1, 1000003), (2 * 2187 + 27) % 1000003);

    // An exponent of 2^31 has no table: -1, not tables too short for it.
    const Word huge = a.poly(vx, std::vector<Term>{{{3}, 1}, {{0x80000000u}, 1}}).obj;
    EXPECT_EQ(degs_of(huge, degs, 1), -1);
    EXPECT_EQ(top(huge, &alpha3, 1, 101), -1);
    // One less than the refused exponent still fits an int. Only the degrees are asked for, since
    // a table would need 2^31 entries.
    EXPECT_EQ(degs_of(a.poly(vx, std::vector<Term>{{{0x7FFFFFFFu}, 1}}).obj, degs, 1), 1);
    EXPECT_EQ(degs[0], 0x7FFFFFFF);

    // Not a POLY; a POLY without terms.
    degs[0] = degs[1] = -5;
    EXPECT_EQ(degs_of(a.sum("x+1").obj, degs, 2), 0);
    // The refusal leaves the caller's array as it was.
    EXPECT_EQ(degs[0], -5);
    EXPECT_EQ(all(a.sum("x+1").obj, 1, T1, 101), -1);
    EXPECT_EQ(all(x, 1, T1, 101), -1);
    const Word empty = a.poly(std::vector<Word>{x, y}, std::vector<Term>{}).obj;
    // T1 has a single row although n is 2: without terms there is no power to look up.
    EXPECT_EQ(all(empty, 2, T1, 101), 0);
    const int64_t alpha2[2] = {3, 4};
    EXPECT_EQ(top(empty, alpha2, 2, 101), 0);
    EXPECT_EQ(degs_of(empty, degs, 2), 1);
    // The OR is 0 only if both entries are, so both -5 marks must have been overwritten.
    EXPECT_EQ(degs[0] | degs[1], 0);
}

TEST(EvalGP1PolyDeathTest, Refusals) {
    auto all = MODP_FN(lib(), evalpolyall);
    auto top = MODP_FN(lib(), evalpolytop);
    Arena a;
    const Word x = a.name("x"), y = a.name("y");
    const std::vector<Word> xy{x, y};
    const int64_t alpha[3] = {1, 2, 3};
    int64_t row[4] = {1, 1, 1, 1}, *T[2] = {row, row};
    // Built by hand with a LIST of the variables as its first word, which the top-level routine
    // must refuse before it evaluates.
    const Word bad_vars = a.object(hoststub::kPoly, {a.list(xy), 1, imm(1)});
    const Word big_coefficient =
        a.poly(xy, std::vector<Term>{{{1, 1}, 1}, {{1, 0}, BigInt::from_limbs(false, {0, 1})}}).obj;
    MODP_EXPECT_STOP(top(a.sum("x+1").obj, alpha, 1, 101), "^a is not a POLY\n$");
    MODP_EXPECT_STOP(top(bad_vars, alpha, 2, 101), "^a is a bad POLY\n$");
    MODP_EXPECT_STOP(top(a.poly("x*y", xy).obj, alpha, 3, 101), "^evalpolyall : variable missmatch\n$");
    MODP_EXPECT_STOP(top(big_coefficient, alpha, 2, 101), "^coefficients must be immediate\n$");
    // The rows reach exponent 3 and the terms need only 1, so the coefficient alone causes this
    // stop.
    MODP_EXPECT_STOP(all(big_coefficient, 2, T, 101), "^coefficients must be immediate\n$");
}

}  // namespace
}  // namespace modp::test
