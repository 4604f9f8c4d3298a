// eval64s: a host POLY, SUM or NAME at a point given as two LISTs, against a naive evaluation of
// the data the objects were built from; its refusals.
#include <gtest/gtest.h>

#include "evalGP1/eval_ref.h"
#include "modp/libevalgp1.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using hoststub::imm;

// Builds host objects from known terms, evaluates them through the library and compares the result
// with arithmetic done directly on those terms. The random tests draw a modulus, an expression and
// a point; the point goes to the library as two shuffled LISTs and to the reference in the order
// of the variables, so a mistake in matching names to values shows up as a wrong value. Bad input
// ends in one of two ways, and each has its own table: Results holds the special return values 0
// and -1 beside ordinary values, Refusals the inputs that stop with a message. The return value -2
// is covered by the random SUMs through expected_sum.
const Library& lib() { return Library::get("libevalgp1"); }

const int64_t kPrimes[] = {kP2, kP7, kP31, kP31b, kP50, kP62, kP63};

// A point for vars: X lists the variables in a random order, A their values in that order.
struct Point {
    Word X, A;
    std::vector<int64_t> values;  // the value of vars[i]
};

// Draws one value per variable first, then writes variable and value under the same index i into
// both lists. X and A therefore stay paired by position while values keeps the order of vars,
// which is the order of the exponents in each term.
Point random_point(Arena& a, Rng& rng, const std::vector<Word>& vars, int64_t p) {
    Point pt;
    pt.values.resize(vars.size());
    for (auto& v : pt.values) v = random_immediate(rng, p);
    std::vector<Word> xs, as;
    for (size_t i : random_order(rng, vars.size())) {
        xs.push_back(vars[i]);
        as.push_back(imm(pt.values[i]));
    }
    pt.X = a.list(xs);
    pt.A = a.list(as);
    return pt;
}

// The number of variables of a random case: mostly a few, sometimes more than 32.
int random_arity(Rng& rng, int most) {
    // One case in five has 33 ... most variables, the others 1 ... 8. With most = 63, below(31)
    // gives 0 ... 30 and so 33 ... 63. The argument must be above 32, or the range passed to below
    // would be empty.
    return rng.below(5) == 0 ? 33 + static_cast<int>(rng.below(static_cast<uint64_t>(most - 32)))
                             : 1 + static_cast<int>(rng.below(8));
}

TEST(EvalGP1Eval64s, PolyAgreesWithNaiveEvaluation) {
    auto eval = MODP_FN(lib(), eval64s);
    Rng rng(0xe7a1);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int it = 0; it < iterations(300); ++it) {
        const int64_t p = kPrimes[rng.below(std::size(kPrimes))];
        Arena a;
        const int n = random_arity(rng, 63);
        auto f = random_poly(a, rng, n, static_cast<int>(rng.below(40)), 12, 0);
        auto poly = a.poly(f.vars, f.terms);
        ASSERT_TRUE(poly.ok()) << poly.error;
        Point pt = random_point(a, rng, f.vars, p);
        // The reference gets pt.values in the order of f.vars, not the shuffled order of pt.A,
        // because t.exps is indexed by variable.
        ASSERT_EQ(eval(poly.obj, pt.X, pt.A, p), ref_eval_signed(f.terms, pt.values, p))
            << "p=" << p << " n=" << n;
    }
}

// A SUM's result is its value, or 0 when it has a constant term that is not immediate (the
// degree scan refuses the term), or -2 when a coefficient of another term is not immediate.
int64_t expected_sum(const std::vector<Term>& terms, const std::vector<int64_t>& values, int64_t p,
                     bool& refused) {
    // Only receives the output of fits_immediate; the number itself is not used.
    int64_t v;
    bool big_coefficient = false;
    // Set in advance so that both early returns report a refusal; it is cleared only when a real
    // value is returned. The caller needs the flag because a result of 0 can also be an honest
    // value.
    refused = true;
    for (const Term& t : terms) {
        // A term is constant when all its exponents are 0.
        const bool constant = std::all_of(t.exps.begin(), t.exps.end(), [](uint32_t e) { return e == 0; });
        if (!t.coef.fits_immediate(v)) {
            // A constant term that does not fit decides the result at once, even after another
            // term's coefficient has failed. That is why -2 has to wait until the loop has seen
            // every term.
            if (constant) return 0;
            big_coefficient = true;
        }
    }
    if (big_coefficient) return -2;
    refused = false;
    return ref_eval_signed(terms, values, p);
}

TEST(EvalGP1Eval64s, SumAgreesWithNaiveEvaluation) {
    auto eval = MODP_FN(lib(), eval64s);
    Rng rng(0x5a11);
    SCOPED_TRACE(seed_note(rng.seed()));
    int refused = 0;
    for (int it = 0; it < iterations(300); ++it) {
        const int64_t p = kPrimes[rng.below(std::size(kPrimes))];
        Arena a;
        const int n = random_arity(rng, 70);
        auto f = random_poly(a, rng, n, static_cast<int>(rng.below(30)), 9, 40);
        auto sum = a.sum(f.vars, f.terms);
        ASSERT_TRUE(sum.ok()) << sum.error;
        Point pt = random_point(a, rng, f.vars, p);
        bool r;
        const int64_t want = expected_sum(f.terms, pt.values, p, r);
        ASSERT_EQ(eval(sum.obj, pt.X, pt.A, p), want) << "p=" << p << " n=" << n;
        // Adds 1 for each refused SUM. The bounds below keep the test meaningful: with no refusals
        // the special results would go untested, and with too many the evaluation would hardly
        // run.
        refused += r;
    }
    // Both outcomes occur, evaluation far more often.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, iterations(300) / 2);
}

TEST(EvalGP1Eval64s, Results) {
    auto eval = MODP_FN(lib(), eval64s);
    Arena a;
    const Word x = a.name("x"), y = a.name("y"), z = a.name("z"),
               big = a.integer(BigInt::from_limbs(false, {0, 1}));
    const std::vector<Word> xy{x, y}, xyz{x, y, z};
    // At x = 5, y = 2 this is 3*25*2 - 1 = 149, which is 48 mod 101. Swapping the two values would
    // give 3*4*5 - 1 = 59, so the cases below notice a wrong pairing.
    const Word poly = a.poly("3*x^2*y - 1", xy).obj;
    const Word w = a.name("w", hoststub::kName2);  // the second kind of NAME
    // want is either a residue or a special result. A -1 cannot be mistaken for a value, since
    // values lie in 0 ... p - 1, but the 0 for a SUM with a variable outside X can.
    struct Case {
        const char* what;
        Word f, X, A;
        int64_t p, want;
    };
    // Negative values must come out as residues: -205 + 3*101 = 98, and -4 gives 97. The SUM 2*w +
    // w^2*x at w = -4, x = 3 is -8 + 48 = 40. In the longer value list the third entry is not
    // immediate, yet it does no harm because X has only two variables.
    const Case cases[] = {
        {"values reordered to the POLY's variables", poly, a.list({y, x}), a.list({imm(2), imm(5)}), 101, 48},
        {"the same as a SUM", a.sum_of({{a.prod({{x, 2}, {y, 1}}), imm(3)}, {imm(-1), imm(1)}}),
         a.list({y, x}), a.list({imm(2), imm(5)}), 101, 48},
        {"a NAME", x, a.list({x}), a.list({imm(-1)}), 101, 100},
        {"a NAME in second place, a negative value", y, a.list({x, y}), a.list({imm(7), imm(-205)}), 101, 98},
        {"a longer value list", poly, a.list({x, y}), a.list({imm(5), imm(2), big}), 101, 48},
        {"X shorter than the POLY's variables", a.poly("x*y*z", xyz).obj, a.list({x, y}),
         a.list({imm(1), imm(1)}), 101, -1},
        {"POLY variables not a SEQ", a.object(hoststub::kPoly, {a.list({x}), 1u << 0, imm(1)}), a.list({x}),
         a.list({imm(1)}), 101, -1},
        {"an exponent above 2^31 - 1",
         a.poly(std::vector<Word>{x}, std::vector<Term>{{{0x80000000u}, 1}}).obj, a.list({x}),
         a.list({imm(2)}), 101, -1},
        {"a SUM with a variable outside X", a.sum("x*z + 1").obj, a.list({x, y}), a.list({imm(1), imm(2)}),
         101, 0},
        {"a SUM with a negative exponent", a.sum_of({{a.prod({{x, -1}}), imm(1)}}), a.list({x}),
         a.list({imm(3)}), 101, -1},
        {"a NAME of the second kind", w, a.list({x, w}), a.list({imm(3), imm(-4)}), 101, 97},
        {"a SUM in a NAME of the second kind", a.sum_of({{w, imm(2)}, {a.prod({{w, 2}, {x, 1}}), imm(1)}}),
         a.list({w, x}), a.list({imm(-4), imm(3)}), 101, 40},
        {"a POLY in no variables", a.poly(std::vector<Word>{}, std::vector<Term>{{{}, 5}, {{}, -7}}).obj,
         a.list({}), a.list({}), 101, 99},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.f, c.X, c.A, c.p), c.want) << c.what;
}

TEST(EvalGP1Eval64sDeathTest, Refusals) {
    auto eval = MODP_FN(lib(), eval64s);
    Arena a;
    const Word x = a.name("x"), y = a.name("y"), z = a.name("z");
    const std::vector<Word> xy{x, y};
    // The same expression in both forms, so that a fault in X or A can be tried on the POLY and
    // the SUM path alike.
    const Word poly = a.poly("3*x^2*y - 1", xy).obj, sum = a.sum("3*x^2*y - 1").obj;
    const Word big = a.integer(BigInt::from_limbs(false, {0, 1}));
    // The valid point for x and y; most cases below keep one of these lists and spoil the other.
    const Word X = a.list({x, y}), A = a.list({imm(1), imm(2)});
    struct Case {
        const char* what;
        Word f, X, A;
        // A regular expression anchored at both ends, so extra output fails the case; the brackets
        // in alpha[i] are escaped for the same reason.
        const char* message;
    };
    // Inputs with two faults pin down which one is reported. For POLY and SUM a value that is not
    // immediate is reported before a repeated variable or a short A. A NAME is looked up in X
    // first: if it is absent the message is about f, whatever else is wrong, and if it is found
    // its value is checked before the repeat is reported. Changing the order of the checks in the
    // library would break these cases.
    const Case cases[] = {
        {"X a SEQ", poly, a.seq({x, y}), A, "^x must be a list\n$"},
        {"X immediate", poly, imm(3), A, "^x must be a list\n$"},
        {"A an ARRAY", poly, X, a.array({1, 2}), "^alpha must be a list\n$"},
        {"POLY, a variable it lacks", poly, a.list({x, z}), A, "^variable mismatch\n$"},
        {"POLY, a big value", poly, X, a.list({imm(1), big}), "^alpha\\[i\\] is not immediate\n$"},
        {"POLY, a big coefficient",
         a.poly(xy, std::vector<Term>{{{1, 0}, BigInt::from_limbs(true, {0, 1})}}).obj, X, A,
         "^coefficients must be immediate\n$"},
        {"SUM, a NAME as a value", sum, X, a.list({x, imm(1)}), "^alpha\\[i\\] is not immediate\n$"},
        {"NAME, a big value", y, X, a.list({imm(1), big}), "^alpha is not immediate\n$"},
        {"NAME outside X", z, X, A, "^invalid type for f\n$"},
        {"NAME, X empty", x, a.list({}), a.list({}), "^invalid type for f\n$"},
        {"f immediate", imm(4), X, A, "^invalid type for f\n$"},
        {"f a PROD", a.prod({{x, 2}}), X, A, "^invalid type for f\n$"},
        // A value list shorter than X would be read past its end.
        {"POLY, A too short", poly, X, a.list({imm(1)}), "^alpha is shorter than x\n$"},
        {"SUM, A too short", sum, X, a.list({imm(1)}), "^alpha is shorter than x\n$"},
        {"NAME, A too short", x, X, a.list({}), "^alpha is shorter than x\n$"},
        // A variable named twice would leave another one without a value.
        {"POLY, x twice", poly, a.list({x, x}), A, "^x names a variable twice\n$"},
        {"SUM, x twice", sum, a.list({x, y, x}), a.list({imm(1), imm(2), imm(3)}),
         "^x names a variable twice\n$"},
        {"NAME, y twice", y, a.list({y, y}), A, "^x names a variable twice\n$"},
        // Those two come only where the per-element refusals let an input through.
        {"POLY, z twice", poly, a.list({z, z}), A, "^variable mismatch\n$"},
        {"POLY, a variable it lacks before the end of A", poly, a.list({z, y}), a.list({imm(1)}),
         "^variable mismatch\n$"},
        {"POLY, x twice, the first value big", poly, a.list({x, x}), a.list({big, imm(2)}),
         "^alpha\\[i\\] is not immediate\n$"},
        {"SUM, A too short after a big value", sum, X, a.list({big}), "^alpha\\[i\\] is not immediate\n$"},
        {"SUM, x twice, the second value big", sum, a.list({x, x}), a.list({imm(1), big}),
         "^alpha\\[i\\] is not immediate\n$"},
        {"NAME outside X, x twice", z, a.list({x, x}), A, "^invalid type for f\n$"},
        {"NAME outside X, A empty", z, X, a.list({}), "^invalid type for f\n$"},
        {"NAME, y twice, its value big", y, a.list({y, y}), a.list({big, imm(1)}),
         "^alpha is not immediate\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MODP_EXPECT_STOP(eval(c.f, c.X, c.A, 101), c.message);
    }
}

}  // namespace
}  // namespace modp::test
