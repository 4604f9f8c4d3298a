// Evaluation with power tables: random expressions written as text, built by the stand-in as an
// unexpanded expression, an expanded POLY and an expanded SUM, evaluated by both evaluation
// families and by an independent evaluator of the text; the codes of the failure table; the
// bound checks of the power tables.
#include <gtest/gtest.h>

#include <functional>

#include "gcd8/random_poly.h"
#include "modp/libgcd8.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using namespace modp::hoststub;

const Library& gcd8() { return Library::get("libgcd8"); }

// Random text over x, y, z: sums, products, powers, parentheses, big literals; with
// allow_negative, negative powers of the variables.
struct TextGen {
    // A reference, so each temporary TextGen in the tests carries on the same random sequence
    // instead of repeating it.
    Rng& rng;
    bool allow_negative;
    // Only factor() goes deeper, passing depth - 1, so expr(2) nests parentheses at most two
    // levels. A minus sign may lead the whole expression but not a later term, which is the form
    // TextEval::expr() reads.
    std::string expr(int depth) {
        std::string s;
        if (rng.below(4) == 0) s += '-';
        for (int k = 0, terms = 1 + static_cast<int>(rng.below(3)); k < terms; ++k) {
            if (k) s += rng.below(2) ? " + " : " - ";
            s += term(depth);
        }
        return s;
    }
    std::string term(int depth) {
        std::string s;
        for (int k = 0, f = 1 + static_cast<int>(rng.below(3)); k < f; ++k) {
            if (k) s += '*';
            s += factor(depth);
        }
        return s;
    }
    // Built with += only (GCC 12 warns wrongly on some string concatenations).
    std::string factor(int depth) {
        const char names[] = {'x', 'y', 'z'};
        std::string s;
        // At depth 0 only cases 0 to 3 can be drawn. They contain no parentheses, which ends the
        // recursion.
        switch (rng.below(depth > 0 ? 6 : 4)) {
            case 0:
                // One literal in five has 27 digits and does not fit in 64 bits, so big integers
                // are exercised as well.
                s += rng.below(5) ? std::to_string(rng.below(100))
                                  : std::string("123456789012345678901234567");
                break;
            case 1:
                s += names[rng.below(3)];
                break;
            case 2:
                s += names[rng.below(3)];
                s += '^';
                // Exponents run from 0 to 4, so x^0 occurs too.
                s += std::to_string(rng.below(5));
                break;
            case 3:
                s += names[rng.below(3)];
                // Without allow_negative this case leaves a bare name, so the text stays valid for
                // poly() and sum().
                if (allow_negative) {
                    s += "^-";
                    s += std::to_string(1 + rng.below(3));
                }
                break;
            case 4:
                s += '(';
                s += expr(depth - 1);
                s += ')';
                break;
            default:
                s += '(';
                s += expr(depth - 1);
                s += ")^";
                s += std::to_string(rng.below(4));
        }
        return s;
    }
};

// Evaluates such text mod p by recursive descent, with x, y, z = v[0], v[1], v[2]; false when a
// negative power of 0 occurs.
class TextEval {
public:
    TextEval(const std::string& s, const int64_t* v, uint64_t p) : s_(s), v_(v), p_(p) {}
    // Good for one call per object, as neither the position nor ok_ is reset. out is written even
    // when the result is false, and has no meaning then.
    bool run(uint64_t& out) {
        out = expr();
        return ok_;
    }

private:
    // The NUL given past the end is no operator, digit or space, so each scanning loop stops there
    // without a bounds check of its own.
    char peek() { return i_ < s_.size() ? s_[i_] : '\0'; }
    void skip() {
        while (peek() == ' ') ++i_;
    }
    uint64_t expr() {
        skip();
        bool neg = false;
        if (peek() == '-') neg = true, ++i_;
        u128 r = term();
        // For r = 0 the difference is p_ itself, which the last reduction turns back into 0. The
        // sign covers the first term only, as in -a + b.
        if (neg) r = (p_ - r) % p_;
        for (skip(); peek() == '+' || peek() == '-'; skip()) {
            char op = s_[i_++];
            uint64_t t = term();
            // p_ is added before t is subtracted, so the unsigned value cannot wrap: 2 - 5 mod 7
            // is 2 + 7 - 5 = 4.
            r = op == '+' ? (r + t) % p_ : (r + p_ - t) % p_;
        }
        return static_cast<uint64_t>(r);
    }
    uint64_t term() {
        u128 r = factor();
        // Both operands are below p_ and so below 2^64, and their product fits in the 128 bits of
        // r.
        for (skip(); peek() == '*'; skip()) ++i_, r = r * factor() % p_;
        return static_cast<uint64_t>(r);
    }
    // Reads only what TextGen writes and reports no syntax errors. The closing parenthesis is
    // stepped over unchecked, and whatever is neither a parenthesis nor a digit is taken as x, y
    // or z.
    uint64_t factor() {
        skip();
        uint64_t b;
        if (peek() == '(') {
            ++i_;
            b = expr();
            skip();
            ++i_;  // ')'
        } else if (std::isdigit(static_cast<unsigned char>(peek()))) {
            // Reducing after each digit lets a literal of any length through without a big
            // integer.
            u128 r = 0;
            while (std::isdigit(static_cast<unsigned char>(peek()))) r = (r * 10 + (s_[i_++] - '0')) % p_;
            b = static_cast<uint64_t>(r);
        } else {
            b = static_cast<uint64_t>(v_[s_[i_++] - 'x']);
        }
        // No spaces are skipped here, since TextGen puts the ^ directly after the base.
        if (peek() != '^') return b;
        ++i_;
        bool neg = peek() == '-';
        if (neg) ++i_;
        uint64_t e = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) e = e * 10 + (s_[i_++] - '0');
        uint64_t r = ref_powmod(b, e, p_);
        if (neg) {
            // Parsing goes on after a failure, so the flag has to last until run() returns it.
            if (r == 0) ok_ = false;
            // The power is taken first and then inverted. For x = 3, p = 7 and x^-2, 9 reduces to
            // 2, whose inverse is 4.
            r = static_cast<uint64_t>(ref_inverse(static_cast<int64_t>(r), static_cast<int64_t>(p_)));
        }
        return r;
    }
    // The text and the three values are not copied, so they must outlive the evaluator.
    const std::string& s_;
    const int64_t* v_;
    uint64_t p_;
    size_t i_ = 0;
    bool ok_ = true;
};

TEST(PowerTables, TextRoundTripThroughBothEvaluationFamilies) {
    auto ev = MODP_FN(gcd8(), eval64s);
    auto evlists = MODP_FN(gcd8(), evallists64s);
    auto evlist = MODP_FN(gcd8(), evalLIST64s);
    Rng rng(731);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(40); ++it) {
            Arena a;
            Word x = a.name("x"), y = a.name("y"), z = a.name("z");
            std::vector<Word> xyz{x, y, z};
            auto v = random_point(rng, 3, p, true);
            // X in another order than the POLY's variables, with the values to match.
            Word X = a.list({z, x, y});
            Word A = a.list({imm(v[2]), imm(v[0]), imm(v[1])});
            // evalLIST64s takes plain residues instead of a LIST of immediates, but in the same
            // order as X.
            const int64_t order[] = {v[2], v[0], v[1]};
            Word D = a.list({imm(400), imm(400), imm(400)});

            const std::string text = TextGen{rng, false}.expr(2);
            SCOPED_TRACE(text);
            uint64_t want;
            ASSERT_TRUE(TextEval(text, v.data(), p).run(want));
            Built e = a.expr(text), poly = a.poly(text, xyz), sum = a.sum(text);
            ASSERT_TRUE(e.ok()) << e.error;
            ASSERT_TRUE(poly.ok()) << poly.error;
            ASSERT_TRUE(sum.ok()) << sum.error;
            EXPECT_EQ(ev(e.obj, X, A, D, p), static_cast<int64_t>(want));
            EXPECT_EQ(ev(poly.obj, X, A, D, p), static_cast<int64_t>(want));
            EXPECT_EQ(ev(sum.obj, X, A, D, p), static_cast<int64_t>(want));
            // -1 is not a residue, so an entry that was never written cannot match.
            int64_t out[2] = {-1, -1};
            evlist(a.list({poly.obj, sum.obj}), X, order, out, p);
            EXPECT_EQ(out[0], static_cast<int64_t>(want));
            EXPECT_EQ(out[1], static_cast<int64_t>(want));

            // Negative powers of the variables, in the unexpanded form only; a 1x2 and a 2x1 matrix.
            const std::string neg = TextGen{rng, true}.expr(2);
            uint64_t want_neg;
            // A zero raised to a negative power has no value to compare with, so such a text is
            // dropped. The checks above have already run for this round.
            if (!TextEval(neg, v.data(), p).run(want_neg)) continue;
            Built en = a.expr(neg);
            ASSERT_TRUE(en.ok()) << neg << ": " << en.error;
            EXPECT_EQ(ev(en.obj, X, A, D, p), static_cast<int64_t>(want_neg)) << neg;
            int64_t m[2] = {-1, -1};
            EXPECT_EQ(evlists(a.list({a.list({en.obj, e.obj})}), X, A, D, m, p), 1);
            EXPECT_EQ(m[0], static_cast<int64_t>(want_neg));
            EXPECT_EQ(m[1], static_cast<int64_t>(want));
            // m still holds the two values in the other order, so an entry left unwritten here
            // shows up whenever they differ.
            EXPECT_EQ(evlists(a.list({a.list({e.obj}), a.list({en.obj})}), X, A, D, m, p), 1);
            EXPECT_EQ(m[0], static_cast<int64_t>(want));
            EXPECT_EQ(m[1], static_cast<int64_t>(want_neg));
        }
    }
}

TEST(PowerTables, RandomPolysWithBigCoefficientsAndTheCallersOwnTables) {
    auto ev = MODP_FN(gcd8(), eval64s);
    auto rec = MODP_FN(gcd8(), evalrec);
    auto evpoly = MODP_FN(gcd8(), evalpoly64s);
    auto recip = MODP_FN(gcd8(), recip1);
    Rng rng(732);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(15); ++it) {
            // Every fourth round draws 1 to 63 variables, the others 1 to 7.
            const int n = 1 + static_cast<int>(rng.below(it % 4 == 0 ? 63 : 7));
            NamedVars f(n, true);
            auto terms = random_terms(rng, n, static_cast<int>(rng.below(40)), n == 1 ? 300 : 20);
            Built poly = f.a.poly(f.vars, terms), sum = f.a.sum(f.vars, terms);
            ASSERT_TRUE(poly.ok() && sum.ok());
            auto v = random_point(rng, n, p, true);
            std::vector<Word> av, dv;
            std::vector<std::vector<int64_t>> tables(n + 1);
            // Tables are counted from 1: variable k uses slot k + 1, and slot 0 stays null.
            std::vector<const int64_t*> T(n + 1, nullptr);
            for (int k = 0; k < n; ++k) {
                uint32_t d = 0;
                // d becomes the highest exponent of variable k over all terms, and stays 0 when
                // there are no terms.
                for (const Term& t : terms) d = std::max(d, t.exps[k]);
                av.push_back(imm(v[k]));
                // The bound is either exactly the highest exponent or one above it, so a table
                // with no room to spare is tested too.
                dv.push_back(imm(d + rng.below(2)));
                for (uint32_t e = 0; e <= d + 1; ++e)
                    tables[k + 1].push_back(static_cast<int64_t>(ref_powmod(v[k], e, p)));
                // Taken only after the last push_back, because growth may move the entries. The
                // outer vector already has its final size.
                T[k + 1] = tables[k + 1].data();
            }
            Word X = f.a.list(f.vars), A = f.a.list(av), D = f.a.list(dv);
            const int64_t want = ref_eval(terms, v, p);
            ASSERT_EQ(ev(poly.obj, X, A, D, p), want) << "n=" << n;
            ASSERT_EQ(ev(sum.obj, X, A, D, p), want) << "n=" << n;
            Word xs = f.a.seq(f.vars);
            // evalrec and evalpoly64s get the variables as a SEQ and finished tables in place of
            // X, A and D. No degree bound is passed, so the tables must reach each exponent that
            // occurs.
            ASSERT_EQ(rec(poly.obj, xs, nullptr, T.data(), p, recip(p)), want);
            ASSERT_EQ(rec(sum.obj, xs, nullptr, T.data(), p, recip(p)), want);
            ASSERT_EQ(evpoly(poly.obj, xs, nullptr, T.data(), p), want);
        }
    }
}

TEST(PowerTables, EdgeCases) {
    auto ev = MODP_FN(gcd8(), eval64s);
    auto evlists = MODP_FN(gcd8(), evallists64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    Word X = a.list({x}), A = a.list({imm(3)}), D = a.list({imm(4)});
    const int64_t p = 7;
    EXPECT_EQ(ev(imm(-1), X, A, D, p), p - 1);
    // y is missing from X, which gives the code -4 and not a value.
    EXPECT_EQ(ev(y, X, A, D, p), -4);
    EXPECT_EQ(ev(a.prod({{x, -2}}), X, A, D, p), 4);  // 1/9 mod 7
    EXPECT_EQ(ev(a.prod({}), X, A, D, p), 1);
    EXPECT_EQ(ev(a.sum_of({}), X, A, D, p), 0);
    // A SUM whose coefficient is itself a SUM or a PROD; a PROD whose base is a SUM.
    Word s = a.sum_of({{x, a.sum_of({{x, imm(2)}, {imm(1), imm(1)}})}, {imm(1), a.prod({{x, 2}})}});
    // s is x * (2x + 1) + x^2. At x = 3 that is 3 * 7 + 9 = 30, which is 2 mod 7.
    EXPECT_EQ(ev(s, X, A, D, p), (3 * 7 + 9) % p);
    EXPECT_EQ(ev(a.prod({{a.sum_of({{x, imm(1)}, {imm(1), imm(1)}}), 3}}), X, A, D, p), 64 % p);
    // No variables: integers still evaluate, a NAME gives -4.
    Word E = a.list({});
    // E stands for X, A and D at once, so the three lengths agree at zero. The integer is -5,
    // which is 2 mod 7.
    EXPECT_EQ(ev(a.integer(BigInt::from_limbs(true, {5})), E, E, E, p), 2);
    EXPECT_EQ(ev(x, E, E, E, p), -4);
    // A variable named twice in X: a NAME takes the first position, a POLY the last.
    Word X2 = a.list({x, x}), A2 = a.list({imm(2), imm(5)}), D2 = a.list({imm(1), imm(1)});
    EXPECT_EQ(ev(x, X2, A2, D2, p), 2);
    EXPECT_EQ(ev(a.poly("x", std::vector<Word>{x}).obj, X2, A2, D2, p), 5);
    // More variables than a fixed table of 63 or 64 would hold.
    NamedVars many(100);
    std::vector<Word> av, dv;
    // Variable vk gets the value k + 1, so the polynomial below sees v99 = 100, v98 = 99 and v0 =
    // 1. The bound 3 is just enough for v99^3.
    for (int k = 0; k < 100; ++k) av.push_back(imm(k + 1)), dv.push_back(imm(3));
    Built mp = many.a.poly(
        "v99^3*v0 + v63*v64 - v98",
        std::vector<Word>{many.vars[0], many.vars[63], many.vars[64], many.vars[98], many.vars[99]});
    ASSERT_TRUE(mp.ok()) << mp.error;
    // 1000000 + 4160 - 99 = 1004061, which is 106 mod 1009.
    const int64_t want = (100 * 100 * 100 * 1 + 64 * 65 - 99) % 1009;
    EXPECT_EQ(ev(mp.obj, many.a.list(many.vars), many.a.list(av), many.a.list(dv), 1009), want);
    EXPECT_EQ(ev(many.a.expr("v99^3*v0 + v63*v64 - v98").obj, many.a.list(many.vars), many.a.list(av),
                 many.a.list(dv), 1009),
              want);
    // A 2x3 matrix, the second row from out[3].
    int64_t out[6];
    Word X3 = a.list({x, y}), A3 = a.list({imm(2), imm(3)}), D3 = a.list({imm(2), imm(2)});
    Word F =
        a.list({a.list({x, y, imm(10)}), a.list({a.prod({{x, 2}}), a.prod({{y, 2}}), a.sum("x*y").obj})});
    EXPECT_EQ(evlists(F, X3, A3, D3, out, p), 1);
    // With x = 2 and y = 3 the first row is 2, 3 and 10 mod 7 = 3. The second is 4, 9 mod 7 = 2,
    // and 6.
    EXPECT_EQ(std::vector<int64_t>(out, out + 6), (std::vector<int64_t>{2, 3, 3, 4, 2, 6}));
}

TEST(PowerTables, CodesOfTheFailureTable) {
    auto ev = MODP_FN(gcd8(), eval64s);
    auto evlists = MODP_FN(gcd8(), evallists64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    // x = 3 with bound 2 is the valid setting, and most cases replace one argument of it. S is a
    // SEQ and serves wherever a LIST is required.
    Word X = a.list({x}), A = a.list({imm(3)}), D = a.list({imm(2)}), S = a.seq({x});
    Word bad_list = a.object(kList, {imm(1)});  // word 1 not a SEQ
    Word F = a.list({a.list({x})});
    int64_t out[4];
    const int64_t p = 7;
    struct Case {
        const char* what;
        // Kept as a function so that the call runs later, inside capture_stdout, and its text can
        // be checked together with its code.
        std::function<int64_t()> call;
        int64_t code;
        const char* printed;
    };
    // An immediate stands where a POLY keeps the SEQ of its variables.
    Word no_vars_poly = a.object(kPoly, {imm(0)});
    const Case cases[] = {
        {"X not a LIST", [&] { return ev(x, S, A, D, p); }, -2, ""},
        {"X's SEQ", [&] { return ev(x, bad_list, A, D, p); }, -3, ""},
        {"A not a LIST", [&] { return ev(x, X, S, D, p); }, -4, ""},
        {"A's SEQ", [&] { return ev(x, X, bad_list, D, p); }, -5, ""},
        {"value not immediate", [&] { return ev(x, X, a.list({x}), D, p); }, -6, ""},
        {"D not a LIST", [&] { return ev(x, X, A, S, p); }, -7, ""},
        {"D's SEQ", [&] { return ev(x, X, A, bad_list, p); }, -8, ""},
        {"lengths",
         [&] {
             // X and A have one element and D has two. The code is the same as for a D without its
             // SEQ.
             return ev(x, X, A, a.list({imm(1), imm(1)}), p);
         },
         -8, ""},
        {"bound not immediate", [&] { return ev(x, X, A, a.list({x}), p); }, -10, ""},
        {"type not handled", [&] { return ev(a.list({}), X, A, D, p); }, -1, "idfail=32\n"},
        {"PROD exponent",
         [&] {
             return ev(a.object(kProd, {x, x}), X, A, D, p);
         },
         -1, ""},
        {"division by zero",
         [&] {
             // x is 0 here, so the negative power asks for the inverse of 0.
             return ev(a.prod({{x, -1}}), X, a.list({imm(0)}), D, p);
         },
         -2, "division by zero\n"},
        {"NAME not in X",
         [&] {
             return ev(a.sum_of({{y, imm(1)}}), X, A, D, p);
         },
         -4, ""},
        {"POLY variables", [&] { return ev(no_vars_poly, X, A, D, p); }, -7, ""},
        {"POLY not evaluated", [&] { return ev(a.poly("y", std::vector<Word>{y}).obj, X, A, D, p); }, -7,
         "poly is not fully evaluated\n"},
        {"POLY coefficient",
         [&] {
             // The variable x is known, but the coefficient is a NAME and not an integer.
             return ev(a.object(kPoly, {a.seq({x}), 1, x}), X, A, D, p);
         },
         -8, ""},
        {"term code before coefficient code",
         [&] {
             // Both halves of the pair fail. The printed line shows that the coefficient is still
             // evaluated after y has failed, yet the code of the term is the one returned.
             return ev(a.sum_of({{y, a.list({})}}), X, A, D, p);
         },
         -4, "idfail=32\n"},
        {"lists: X", [&] { return evlists(F, S, A, D, out, p); }, -1, ""},
        {"lists: A", [&] { return evlists(F, X, S, D, out, p); }, -2, ""},
        {"lists: A length", [&] { return evlists(F, X, a.list({}), D, out, p); }, -3, ""},
        {"lists: value", [&] { return evlists(F, X, a.list({x}), D, out, p); }, -4, ""},
        {"lists: D", [&] { return evlists(F, X, A, S, out, p); }, -5, ""},
        {"lists: D length", [&] { return evlists(F, X, A, a.list({}), out, p); }, -6, ""},
        {"lists: bound -1", [&] { return evlists(F, X, A, a.list({imm(-1)}), out, p); }, -6, "bad degrees\n"},
        {"lists: bound not immediate", [&] { return evlists(F, X, A, a.list({x}), out, p); }, -6,
         "bad degrees\n"},
        {"lists: F", [&] { return evlists(S, X, A, D, out, p); }, -7, ""},
        {"lists: row",
         [&] {
             return evlists(a.list({a.list({x}), x}), X, A, D, out, p);
         },
         -9, "list expected\n"},
        {"lists: rows differ",
         [&] {
             return evlists(a.list({a.list({x}), a.list({})}), X, A, D, out, p);
         },
         -10, "lists must be same length\n"},
        {"lists: element code",
         [&] {
             // x evaluates and y is not in X, so the element's own code is passed on as the result
             // of the whole call.
             return evlists(a.list({a.list({x, y})}), X, A, D, out, p);
         },
         -4, ""},
        // Exponents beyond the tables.
        {"PROD beyond bound",
         [&] {
             return ev(a.prod({{x, 3}}), X, A, D, p);
         },
         MODP_EVAL_BEYOND_BOUND, ""},
        {"negative PROD beyond bound",
         [&] {
             // The size of a negative exponent counts against the bound: 3 is more than 2.
             return ev(a.prod({{x, -3}}), X, A, D, p);
         },
         MODP_EVAL_BEYOND_BOUND, ""},
        {"POLY beyond bound", [&] { return ev(a.poly("x^3", std::vector<Word>{x}).obj, X, A, D, p); },
         MODP_EVAL_BEYOND_BOUND, ""},
        {"NAME with bound 0", [&] { return ev(x, X, A, a.list({imm(0)}), p); }, MODP_EVAL_BEYOND_BOUND, ""},
        {"negative bound", [&] { return ev(imm(1), X, A, a.list({imm(-1)}), p); }, MODP_EVAL_BEYOND_BOUND,
         ""},
        // Every bound is read before any is judged: a later bound that is not immediate wins.
        {"negative bound, then one not immediate",
         [&] {
             return ev(imm(1), a.list({x, y}), a.list({imm(1), imm(2)}), a.list({imm(-1), x}), p);
         },
         -10, ""},
        {"lists: beyond bound",
         [&] {
             return evlists(a.list({a.list({a.prod({{x, 5}})})}), X, A, D, out, p);
         },
         MODP_EVAL_BEYOND_BOUND, ""},
    };
    for (const auto& c : cases) {
        int64_t got = 0;
        // The text is compared in silent cases too, so a code listed with an empty string must
        // come without output.
        EXPECT_EQ(capture_stdout([&] { got = c.call(); }), c.printed) << c.what;
        EXPECT_EQ(got, c.code) << c.what;
    }
    // Within the bounds the same objects evaluate: x^2, x^0 with bound 0, x^-2.
    EXPECT_EQ(ev(a.prod({{x, 2}}), X, A, D, p), 2);
    // Exponent 0 fits a bound of 0, while the bare NAME x, a first power, was refused with that
    // bound in the table above.
    EXPECT_EQ(ev(a.prod({{x, 0}}), X, A, a.list({imm(0)}), p), 1);
    // -2 is within the bound 2, and 1/9 mod 7 is the inverse of 2, which is 4.
    EXPECT_EQ(ev(a.prod({{x, -2}}), X, A, D, p), 4);
    // Entries before a failing one stay written.
    int64_t m[2] = {-1, -1};
    // x is stored as 3 before y fails with -4, and the second entry keeps its initial -1. A caller
    // therefore cannot take a written entry as a sign of success.
    EXPECT_EQ(evlists(a.list({a.list({x, y})}), X, A, D, m, p), -4);
    EXPECT_EQ(m[0], 3);
    EXPECT_EQ(m[1], -1);
}

}  // namespace
}  // namespace modp::test
