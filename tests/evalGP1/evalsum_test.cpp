// The SUM evaluators on their own: degrees over a variable list, evaluation through power tables
// built here, and the result codes of refused terms.
#include <gtest/gtest.h>

#include "evalGP1/eval_ref.h"
#include "modp/libevalgp1.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using hoststub::imm;

// Runs the three SUM routines of libevalgp1 over a caller's variable list, whose order fixes the
// order of degrees, tables and values. The random test compares them with naive evaluation,
// mapping each listed variable back to its place in the generated data. The fixed cases show how
// the codes combine: the top-level routine returns the degree pass's code when that is not 1, and
// otherwise what evaluation gives. An object that is no SUM yields a code from the two lower
// routines but stops the top-level one.
const Library& lib() { return Library::get("libevalgp1"); }

const int64_t kPrimes[] = {kP2, kP7, kP31, kP31b, kP62, kP63};

// vars lists the SUM's variables in a random order, sometimes with variables the SUM lacks.
TEST(EvalGP1Sum, DegreesTablesAndValueAgreeWithTheData) {
    auto degs_of = MODP_FN(lib(), getsumdegs64s);
    auto all = MODP_FN(lib(), evalsumall);
    auto top = MODP_FN(lib(), evalsumtop);
    Rng rng(0x50de);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(300); ++it) {
        const int64_t p = kPrimes[rng.below(std::size(kPrimes))];
        // One case in six takes 33 to 92 variables, which can exceed the 63 that a POLY can have;
        // the rest take 1 to 7.
        const int n =
            rng.below(6) == 0 ? 33 + static_cast<int>(rng.below(60)) : 1 + static_cast<int>(rng.below(7));
        Arena a;
        auto f = random_poly(a, rng, n, static_cast<int>(rng.below(40)), 20, 0);
        auto sum = a.sum(f.vars, f.terms);
        ASSERT_TRUE(sum.ok()) << sum.error;
        std::vector<Word> vars;
        std::vector<size_t> pos;  // vars[k] = f.vars[pos[k]], or an unused variable
        for (size_t i : random_order(rng, n)) {
            // Before each variable, one time in four, goes a name that the SUM lacks. SIZE_MAX
            // marks it, so that no exponent is looked up for it below.
            if (rng.below(4) == 0) vars.push_back(a.fresh_name("unused")), pos.push_back(SIZE_MAX);
            vars.push_back(f.vars[i]), pos.push_back(i);
        }
        const int m = static_cast<int>(vars.size());
        std::vector<int> want(m, 0), got(m, -7);
        std::vector<int64_t> alpha(m), value_of(n);
        for (int k = 0; k < m; ++k) {
            alpha[k] = rng.residue(p);
            // An unused variable has a value too, but its degree stays 0 and its table is just
            // {1}, so that value must not affect the result.
            if (pos[k] == SIZE_MAX) continue;
            // alpha follows vars, while value_of follows f.vars, the order of the exponents in
            // each term. With pos = {1, 0}, alpha[0] goes to value_of[1].
            value_of[pos[k]] = alpha[k];
            for (const Term& t : f.terms) want[k] = std::max(want[k], static_cast<int>(t.exps[pos[k]]));
        }
        ASSERT_EQ(degs_of(sum.obj, vars.data(), got.data(), m), 1);
        ASSERT_EQ(got, want);
        const int64_t value = ref_eval_signed(f.terms, value_of, p);
        RefTables T(alpha, want, p);
        ASSERT_EQ(all(sum.obj, vars.data(), m, T.T.data(), p), value) << "p=" << p << " n=" << n;
        ASSERT_EQ(top(sum.obj, vars.data(), alpha.data(), m, p), value) << "p=" << p << " n=" << n;
    }
}

TEST(EvalGP1Sum, RefusedTermsGiveTheirCodes) {
    auto degs_of = MODP_FN(lib(), getsumdegs64s);
    auto all = MODP_FN(lib(), evalsumall);
    auto top = MODP_FN(lib(), evalsumtop);
    Arena a;
    const Word x = a.name("x"), y = a.name("y"), z = a.name("z");
    const Word big = a.integer(BigInt::from_limbs(false, {0, 1}));
    const Word vars[2] = {x, y};
    const int64_t alpha[2] = {5, 2};
    // Tables for x and y up to degree 3, enough for every term below.
    int64_t tx[4] = {1, 5, 25, 24}, ty[4] = {1, 2, 4, 8}, *T[2] = {tx, ty};
    // The tables above depend on this modulus: 5^3 = 125 leaves 24, the last entry of tx.
    const int64_t p = 101;
    // An exponent that getsumdegs64s refuses would reach past any table.
    constexpr int64_t kBeyondTables = INT64_MIN;
    struct Case {
        const char* what;
        Word f;
        int degs;     // getsumdegs64s
        int64_t all;  // evalsumall through T, or kBeyondTables
        int64_t top;  // evalsumtop
    };
    // The first value is 3*5^2*2 - 1 = 149, which leaves 48; the second is 7 + 2*5 = 17. Exponent
    // -1 and a big coefficient pass the degree step and are refused only in evaluation, so top
    // gives -1 and -2 there. For z the degree step's 0 comes before evaluation's -1. A 0 from top
    // can thus be a refusal or, as for the empty SUM, a value.
    const Case cases[] = {
        {"3*x^2*y - 1", a.sum_of({{a.prod({{x, 2}, {y, 1}}), imm(3)}, {imm(-1), imm(1)}}), 1, 48, 48},
        {"an immediate term's coefficient is not read", a.sum_of({{imm(7), imm(3)}, {x, imm(2)}}), 1, 17, 17},
        {"a term in z, outside vars", a.sum_of({{x, imm(1)}, {z, imm(1)}}), 0, -1, 0},
        {"a PROD with z", a.sum_of({{a.prod({{x, 1}, {z, 1}}), imm(1)}}), 0, -1, 0},
        {"exponent -1", a.sum_of({{a.prod({{x, -1}}), imm(1)}}), 1, -1, -1},
        {"exponent -2", a.sum_of({{a.prod({{x, -2}}), imm(1)}}), -1, -1, -1},
        {"exponent 2^31", a.sum_of({{a.prod({{x, int64_t{1} << 31}}), imm(1)}}), -1, kBeyondTables, -1},
        {"a big coefficient", a.sum_of({{x, imm(1)}, {y, big}}), 1, -2, -2},
        {"a big constant term", a.sum_of({{big, imm(1)}, {x, imm(1)}}), 0, -3, 0},
        {"a SEQ term", a.sum_of({{a.seq({x}), imm(1)}}), 0, -3, 0},
        {"an empty SUM", a.sum_of({}), 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int degs[2];
        EXPECT_EQ(degs_of(c.f, vars, degs, 2), c.degs);
        // Exponent -2 does run here although its degrees are refused: evaluation itself turns down
        // a negative exponent with -1.
        if (c.all != kBeyondTables) {
            EXPECT_EQ(all(c.f, vars, 2, T, p), c.all);
        }
        EXPECT_EQ(top(c.f, vars, alpha, 2, p), c.top);
    }
    int degs[2];
    // The largest exponent admitted; its tables would be too large to build here.
    EXPECT_EQ(degs_of(a.sum_of({{a.prod({{y, 1}, {x, 0x7FFFFFFF}}), imm(1)}}), vars, degs, 2), 1);
    // The PROD names y before x, yet the degrees follow vars, where x comes first.
    EXPECT_EQ(degs[0], 0x7FFFFFFF);
    EXPECT_EQ(degs[1], 1);
    EXPECT_EQ(degs_of(a.poly("x", std::vector<Word>{x}).obj, vars, degs, 2), 0);
    EXPECT_EQ(all(x, vars, 2, T, p), -1);
}

TEST(EvalGP1SumDeathTest, NotASumStops) {
    auto top = MODP_FN(lib(), evalsumtop);
    Arena a;
    const Word x = a.name("x");
    const int64_t alpha = 1;
    MODP_EXPECT_STOP(top(a.poly("x", std::vector<Word>{x}).obj, &x, &alpha, 1, 101),
                     "^evalsumall: SUM expected\n$");
    // x is listed and has a value, yet a bare NAME is not taken as a SUM of one term.
    MODP_EXPECT_STOP(top(x, &x, &alpha, 1, 101), "^evalsumall: SUM expected\n$");
}

}  // namespace
}  // namespace modp::test
