// Evaluation with a value list: POLYs, SUMs, PRODs, NAMEs and integers against naive evaluation,
// the messages and stops of malformed input, and POLYs with more variables than a fixed table of
// 34 would hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "gcd8/random_poly.h"
#include "modp/libgcd8.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using namespace modp::hoststub;

// Checks how libgcd8 evaluates expressions at a point given as a list of variables X and a
// parallel array of values. The list routine takes plain 0-based values and a LIST, while the
// element evaluators take a SEQ and a table V whose slot 0 is unused, so that V[i] belongs to the
// variable at position i. Random expressions are compared with a reference evaluation first; fixed
// examples then cover the single evaluators, large variable counts and long lists. The last test
// feeds malformed objects and matches the message of each stop, including which of two errors is
// reported first.
const Library& gcd8() { return Library::get("libgcd8"); }

TEST(EvalList, PolySumProdNameAndIntegersAgreeWithNaiveEvaluation) {
    auto evlist = MODP_FN(gcd8(), evalLIST64s);
    Rng rng(701);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int n = 1 + static_cast<int>(rng.below(6));
            NamedVars f(n, true);
            // Powers come from square-and-multiply here, so every other case fills whole fields.
            const uint32_t full = static_cast<uint32_t>((uint64_t{1} << (64 / (n + 1))) - 1);
            // The term count can be 0, which tests the zero POLY and the empty SUM. On odd rounds
            // an exponent may fill its field: up to 4294967295 for n = 1 and 511 for n = 6.
            auto terms = random_terms(rng, n, static_cast<int>(rng.below(40)),
                                      it % 2   ? full
                                      : n == 1 ? 1000
                                               : 30);
            // Built from the same terms, so a single reference value checks both representations.
            Built poly = f.a.poly(f.vars, terms), sum = f.a.sum(f.vars, terms);
            ASSERT_TRUE(poly.ok() && sum.ok());
            // X lists the variables in another order, with a variable the POLY does not use.
            std::vector<Word> xs = f.vars;
            xs.push_back(f.a.name("unused"));
            // The shuffle makes the position in X differ from the position in the POLY, so values
            // must be matched by variable and not by index.
            std::shuffle(xs.begin(), xs.end(), std::mt19937_64(rng.next()));
            std::vector<int64_t> values = random_point(rng, n, p), a(xs.size());
            // values follows f.vars and a follows xs, so each value is carried to the shuffled
            // place of its variable. The unused variable gets an arbitrary residue, which must not
            // influence any result.
            for (size_t i = 0; i < xs.size(); ++i) {
                auto at = std::find(f.vars.begin(), f.vars.end(), xs[i]);
                a[i] = at == f.vars.end() ? rng.residue(p) : values[at - f.vars.begin()];
            }
            BigInt big = random_coefficient(rng);
            // v0^3 * v(n-1)^0 * v0^2 equals v0^5: a repeated base must accumulate, and a zero
            // exponent must contribute 1.
            Word prod = f.a.prod({{f.vars[0], 3}, {f.vars[n - 1], 0}, {f.vars[0], 2}});
            Word L = f.a.list({poly.obj, sum.obj, f.vars[n - 1], prod, imm(-5), f.a.integer(big)});
            std::vector<int64_t> out(6, -1);
            // Results go to out in the order of L, one for each of its six elements.
            evlist(L, f.a.list(xs), a.data(), out.data(), p);
            const int64_t want = ref_eval(terms, values, p);
            EXPECT_EQ(out[0], want) << "POLY, p=" << p;
            EXPECT_EQ(out[1], want) << "SUM, p=" << p;
            EXPECT_EQ(out[2], values[n - 1]);
            EXPECT_EQ(out[3], static_cast<int64_t>(ref_powmod(values[0], 5, p)));
            // -5 as a residue. The inner reduction matters for p below 5: for p = 3 it gives 3 - 2
            // = 1.
            EXPECT_EQ(out[4], p - 5 % p);
            EXPECT_EQ(out[5], static_cast<int64_t>(ref_coef(big, p)));
        }
    }
}

TEST(EvalList, ElementEvaluatorsOnTheirOwnAndTheEdgeCases) {
    auto zmodp = MODP_FN(gcd8(), Zmodp);
    auto modint = MODP_FN(gcd8(), modINT);
    auto idx = MODP_FN(gcd8(), indexofx);
    auto evname = MODP_FN(gcd8(), evalNAME64s);
    auto evprod = MODP_FN(gcd8(), evalPROD64s);
    auto evsum = MODP_FN(gcd8(), evalSUM64s2);
    auto evpoly = MODP_FN(gcd8(), evalPOLY64s);
    auto rec = MODP_FN(gcd8(), recip1);
    // Limbs run from least to most significant, so this is 2^64.
    const uint64_t two64[] = {0, 1};
    // 2^3 is 1 mod 7 and 64 = 3 * 21 + 1, so 2^64 leaves 2. A limb count of zero or less must give
    // 0 without using the limbs.
    EXPECT_EQ(zmodp(two64, 2, 7, rec(7)), 2);
    EXPECT_EQ(zmodp(two64, 0, 7, rec(7)), 0);
    EXPECT_EQ(zmodp(two64, -3, 7, rec(7)), 0);
    Rng rng(702);
    SCOPED_TRACE(seed_note(rng.seed()));
    Arena a;
    for (int64_t p : eval_primes()) {
        const reciprocal64 R = rec(p);
        EXPECT_EQ(modint(imm(-1), p, R), p - 1);
        // For a larger p these values would not fit an immediate word. Multiples of p must give 0,
        // never p, also when they are negative.
        if (p <= kImmMax) {  // p itself and -p as immediates
            EXPECT_EQ(modint(imm(p), p, R), 0);
            EXPECT_EQ(modint(imm(-p), p, R), 0);
            EXPECT_EQ(modint(imm(-p - 1), p, R), p - 1);
        }
        EXPECT_EQ(modint(imm(kImmMin), p, R), static_cast<int64_t>(ref_coef(BigInt(kImmMin), p)));
        // A big integer with no limbs counts as zero.
        EXPECT_EQ(modint(a.big(false, {}), p, R), 0);
        for (int it = 0; it < iterations(200); ++it) {
            BigInt c = random_coefficient(rng);
            ASSERT_EQ(modint(a.integer(c), p, R), static_cast<int64_t>(ref_coef(c, p))) << c.to_string();
            // zmodp sees the limbs alone and knows no sign, so its reference is the residue of the
            // absolute value; modINT above has to handle the sign itself.
            ASSERT_EQ(zmodp(c.limbs().data(), static_cast<int64_t>(c.limbs().size()), p, R),
                      static_cast<int64_t>(ref_coef(c.negative() ? -c : c, p)));
        }
    }
    Word x = a.name("x"), y = a.name("y"), z = a.name("z", kName2);
    Word X = a.seq({y, x, z});
    // Word 0 of a SEQ is its header, so operands are at 1, 2, 3 and the length passed is 4. The
    // result is the position, with 0 for a name that is not found.
    EXPECT_EQ(idx(X, 4, x), 2);
    EXPECT_EQ(idx(X, 4, a.name("w")), 0);
    EXPECT_EQ(idx(X, 1, y), 0);
    EXPECT_EQ(idx(X, 2, x), 0);              // only position 1 is scanned
    // Slot 0 holds -99 so that a lookup off by one position gives a wrong value at once.
    const int64_t table[] = {-99, 4, 5, 6};  // V[1..3] = 4, 5, 6
    const int64_t* V = table;
    const int64_t p = 101;
    const reciprocal64 R = rec(p);
    EXPECT_EQ(evname(z, X, V), 6);
    EXPECT_EQ(evprod(a.prod({}), X, V, p, R), 1);
    // x^0 * y^2 with y = 4 at position 1 gives 16.
    EXPECT_EQ(evprod(a.prod({{x, 0}, {y, 2}}), X, V, p, R), 16);
    EXPECT_EQ(evsum(a.sum_of({}), X, V, p, R), 0);
    // A NAME term with a big coefficient; a constant term whose coefficient is not read.
    Word big = a.integer(BigInt::from_limbs(false, {0, 1}));  // 2^64
    const int64_t two64mod = static_cast<int64_t>(ref_coef(BigInt::from_limbs(false, {0, 1}), p));
    // With x = 5 the three terms are 2^64 * 5, 7 and 2^64 * 1. The second term carries a NAME as
    // its coefficient, which would stop with "integer expected" if it were read.
    Word s = a.sum_of({{x, big}, {imm(7), a.name("not read")}, {big, imm(1)}});
    EXPECT_EQ(evsum(s, X, V, p, R), (two64mod * 5 + 7 + two64mod) % p);
    Word empty = a.poly(std::vector<Word>{x}, std::vector<Term>{}).obj;
    EXPECT_EQ(evpoly(empty, X, V, p, R), 0);
    Built constant = a.poly("-3", std::vector<Word>{x, y});  // monomial word 0
    EXPECT_EQ(evpoly(constant.obj, X, V, p, R), p - 3);
    // A variable that X names twice takes its first position.
    Word XX = a.seq({y, x, x});
    // The first match is position 2, with value 5, so x^2 is 25; taking the last one would give
    // 36.
    EXPECT_EQ(evpoly(a.poly("x^2", std::vector<Word>{x}).obj, XX, V, p, R), 25);
    EXPECT_EQ(evname(x, XX, V), 5);
}

TEST(EvalList, PolysWithManyVariables) {
    auto evpoly = MODP_FN(gcd8(), evalPOLY64s);
    auto rec = MODP_FN(gcd8(), recip1);
    Rng rng(703);
    SCOPED_TRACE(seed_note(rng.seed()));
    // From 32 variables on, 64 / (n + 1) leaves one bit per exponent, and the remaining 64 - n
    // bits hold the total degree.
    for (int n : {33, 40, 50, 63}) {
        NamedVars f(n, true);
        // b = 1 for n >= 32: exponents 0 or 1, total degree at most 1 for n = 63.
        std::vector<Term> terms;
        for (int t = 0; t < 20; ++t) {
            Term term{std::vector<uint32_t>(n, 0), random_coefficient(rng)};
            term.exps[rng.below(n)] = 1;
            // Two draws may hit the same variable, so the total degree is 1 or 2. At n = 63 just
            // one bit is left for the total degree, which is why the second draw is skipped.
            if (n < 63) term.exps[rng.below(n)] = 1;
            terms.push_back(term);
        }
        Built poly = f.a.poly(f.vars, terms);
        ASSERT_TRUE(poly.ok()) << poly.error;
        for (int64_t p : {kP31, kP63}) {
            std::vector<int64_t> values = random_point(rng, n, p);
            // One slot more than the variables, because V is indexed from 1 and V[0] stays unused.
            std::vector<int64_t> V(n + 1);
            std::copy(values.begin(), values.end(), V.begin() + 1);
            EXPECT_EQ(evpoly(poly.obj, f.a.seq(f.vars), V.data(), p, rec(p)), ref_eval(terms, values, p))
                << "n=" << n;
        }
    }
}

TEST(EvalList, ListsOfManyVariables) {
    auto evlist = MODP_FN(gcd8(), evalLIST64s);
    NamedVars f(100);
    std::vector<int64_t> a(100);
    // vk gets the value k + 1, so a wrong lookup yields a different factor.
    for (int k = 0; k < 100; ++k) a[k] = k + 1;
    // Five variables in an order of their own, looked up in a list of 100, with positions at both
    // ends and around 64.
    Built poly = f.a.poly("v99^3*v0 + v63*v64 - v98",
                          std::vector<Word>{f.vars[99], f.vars[0], f.vars[63], f.vars[64], f.vars[98]});
    ASSERT_TRUE(poly.ok()) << poly.error;
    int64_t out[2];
    evlist(f.a.list({poly.obj, f.a.sum("v99^3*v0 + v63*v64 - v98").obj}), f.a.list(f.vars), a.data(), out,
           1009);
    // 1000000 + 4160 - 99 = 1004061, which is 106 mod 1009.
    EXPECT_EQ(out[0], (100 * 100 * 100 + 64 * 65 - 99) % 1009);
    EXPECT_EQ(out[1], out[0]);
}

TEST(EvalListDeathTest, MalformedInputStopsWithItsMessage) {
    auto evlist = MODP_FN(gcd8(), evalLIST64s);
    auto modint = MODP_FN(gcd8(), modINT);
    auto evname = MODP_FN(gcd8(), evalNAME64s);
    auto evpoly = MODP_FN(gcd8(), evalPOLY64s);
    auto rec = MODP_FN(gcd8(), recip1);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    Word X = a.list({x});
    const int64_t vals[] = {3};
    int64_t out[4];
    const int64_t p = 7;
    // Puts the element in a one-item list, so the stop is reached through the list routine, with X
    // holding x alone.
    auto run = [&](Word element) { evlist(a.list({element}), X, vals, out, p); };
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {"modINT of a NAME", [&] { modint(x, p, rec(p)); }, "^integer expected\n$"},
        {"NAME lookup of a SEQ", [&] { evname(a.seq({}), a.seq({x}), vals); }, "^evalNAME: name expected\n$"},
        {"NAME not in X", [&] { run(y); }, "^variable not evaluated\n$"},
        {"PROD exponent not immediate",
         [&] {
             // The base x is found in X; the second x, a NAME in the exponent's place, causes the
             // stop.
             run(a.object(kProd, {x, x}));
         },
         "^power too big\n$"},
        {"PROD exponent negative",
         [&] {
             run(a.prod({{x, -1}}));
         },
         "^negative powers not implemented\n$"},
        {"PROD base looked up first",
         [&] {
             // Both operands are wrong here, and the message shows that the base is examined
             // before the exponent.
             run(a.object(kProd, {imm(2), x}));
         },
         "^evalNAME: name expected\n$"},
        {"SUM term a SEQ",
         [&] {
             run(a.sum_of({{a.seq({}), imm(1)}}));
         },
         "^evalSUM: case not handled\n$"},
        {"SUM coefficient read first",
         [&] {
             // The term and its coefficient are both unusable, and the coefficient's message must
             // win.
             run(a.sum_of({{a.seq({}), x}}));
         },
         "^integer expected\n$"},
        {"POLY expected", [&] { evpoly(x, a.seq({x}), vals, p, rec(p)); }, "^evalPOLY: POLY expected\n$"},
        {"POLY variables", [&] { run(a.object(kPoly, {x})); }, "^evalPOLY: bad variables\n$"},
        {"POLY variable not in X",
         [&] {
             run(a.poly("y+x", std::vector<Word>{y, x}).obj);
         },
         "^variable not in X\n$"},
        {"POLY big coefficient",
         [&] {
             // The operands are the variables, a monomial word and its coefficient, here a SEQ in
             // place of an integer.
             run(a.object(kPoly, {a.seq({x}), 1, a.seq({})}));
         },
         "^integer expected\n$"},
        {"L not a list", [&] { evlist(x, X, vals, out, p); }, "^L must be a list\n$"},
        {"X not a list", [&] { evlist(a.list({}), a.seq({x}), vals, out, p); }, "^X must be a list\n$"},
        {"element type", [&] { run(a.list({})); }, "^type not handled\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MODP_EXPECT_STOP(c.call(), c.message);
    }
    // A value not reduced: reported with its position and value before anything is evaluated.
    const int64_t bad[] = {1, 7};
    // Residues mod 7 are 0..6, so 7 itself is refused. The reported position counts from 1.
    MODP_EXPECT_STOP(evlist(a.list({y}), a.list({x, y}), bad, out, p),
                     "^a\\[2\\]=7 must be reduced mod p\n$");
    const int64_t neg[] = {-1};
    // The element is a SEQ, a kind the list routine is not given elsewhere; the complaint about
    // the value must still come first.
    MODP_EXPECT_STOP(evlist(a.list({a.seq({})}), X, neg, out, p), "^a\\[1\\]=-1 must be reduced mod p\n$");
}

}  // namespace
}  // namespace modp::test
