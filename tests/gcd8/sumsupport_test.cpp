// Support and univariate image of SUMs: random expanded SUMs against naive evaluation, the
// worked example, the codes and stops, and the refusal of degrees outside cnt and out.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "gcd8/random_poly.h"
#include "modp/libgcd8.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using namespace modp::hoststub;

// Checks how a SUM is split into terms grouped by their degree in x, and how it is evaluated to an
// image in x. gettermsSUM64s counts the terms of each degree, getSUMsupport64s also fills the
// coefficients C and the values M of the remaining factors, and evalSUM64s goes straight to the
// image. The lists X and alpha are parallel: entry i of alpha is the value of entry i of X.
// Results are held against hand-worked numbers and naive evaluation. Bad input is covered at the
// end, where some faults give a return code and others a stop.
const Library& gcd8() { return Library::get("libgcd8"); }

TEST(SumSupport, WorkedExample) {
    auto support = MODP_FN(gcd8(), getSUMsupport64s);
    auto image = MODP_FN(gcd8(), evalSUM64s);
    auto count = MODP_FN(gcd8(), gettermsSUM64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    // 3*x^2*y + 5*y + 7 as (PROD x^2*y, 3), (y, 5), (7, 1).
    Word f = a.sum_of({{a.prod({{x, 2}, {y, 1}}), imm(3)}, {y, imm(5)}, {imm(7), imm(1)}});
    Word X = a.list({y}), A = a.list({imm(2)});
    int cnt[3] = {-1, -1, -1};
    int64_t C[3], M[3], out[3];
    EXPECT_EQ(count(f, cnt, 2, x), 1);
    // Two terms have degree 0 in x (5*y and 7), none has degree 1 and one has degree 2.
    EXPECT_EQ(std::vector<int>(cnt, cnt + 3), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(support(f, X, A, x, 2, cnt, C, M, 11), 1);
    EXPECT_EQ(std::vector<int>(cnt, cnt + 3), (std::vector<int>{2, 0, 1}));
    // Groups follow each other by rising degree, and inside a group the terms keep their storage
    // order, so 3*x^2*y comes last although it is stored first. The constant term contributes its
    // own value 7 as coefficient.
    EXPECT_EQ(std::vector<int64_t>(C, C + 3), (std::vector<int64_t>{5, 7, 3}));
    // M leaves x out: y = 2 for the first term, 1 for the constant, and y = 2 again for x^2*y.
    EXPECT_EQ(std::vector<int64_t>(M, M + 3), (std::vector<int64_t>{2, 1, 2}));
    EXPECT_EQ(image(f, X, A, x, 2, out, 11), 2);
    // Degree 0 is 5*2 + 7 = 17, which is 6 modulo 11, and degree 2 is 3*2 = 6.
    EXPECT_EQ(std::vector<int64_t>(out, out + 3), (std::vector<int64_t>{6, 0, 6}));
    EXPECT_EQ(image(a.sum_of({}), X, A, x, -1, out, 11), -1);  // dx < 0 gives dx
}

// A negative power of a variable other than x is the power of the inverse of its value, in the
// support and in the image alike: cases at p = 101, then random PRODs of mixed signs against
// naive evaluation with an independent inverse.
TEST(SumSupport, NegativePowersOfOtherVariablesUseTheInverse) {
    auto support = MODP_FN(gcd8(), getSUMsupport64s);
    auto image = MODP_FN(gcd8(), evalSUM64s);
    {
        Arena a;
        Word x = a.name("x"), y = a.name("y");
        Word X = a.list({y}), A = a.list({imm(3)});
        struct Case {
            Word f;
            std::vector<int64_t> img, C, M;
        };
        // 1/3 = 34 and 1/9 = 45 mod 101.
        const Case cases[] = {
            {a.sum_of({{x, imm(1)}, {a.prod({{y, -1}}), imm(1)}}), {34, 1}, {1, 1}, {34, 1}},
            {a.sum_of({{a.prod({{y, -2}}), imm(1)}}), {45, 0}, {1}, {45}},
            {a.sum_of({{a.prod({{x, 1}, {y, -1}}), imm(2)}}), {0, 68}, {2}, {34}},
        };
        // dx is 1 in each case, so an image has two entries even when x does not occur. In the
        // last case 2*x*y^-1 gives 2 * 34 = 68 at degree 1, while the support keeps the factors
        // apart as C = 2 and M = 34.
        for (const Case& c : cases) {
            std::vector<int64_t> out(2, -1), C(c.C.size(), -1), M(c.M.size(), -1);
            std::vector<int> cnt(2, -1);
            image(c.f, X, A, x, 1, out.data(), 101);
            EXPECT_EQ(out, c.img);
            ASSERT_EQ(support(c.f, X, A, x, 1, cnt.data(), C.data(), M.data(), 101), 1);
            EXPECT_EQ(C, c.C);
            EXPECT_EQ(M, c.M);
        }
    }
    Rng rng(7602);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(20); ++it) {
            const int n = 2 + static_cast<int>(rng.below(4));  // v0 is x
            NamedVars f(n);
            // The values are wrapped with imm() further down, so they must stay inside the
            // immediate range even for the largest primes.
            std::vector<int64_t> v = random_point(rng, n, p, true);
            for (auto& e : v)
                if (e == 0) e = 1;  // a zero value has no inverse
            const int t = 1 + static_cast<int>(rng.below(12));
            std::vector<std::pair<Word, Word>> pairs;
            std::vector<int> gx(t);
            std::vector<uint64_t> want_m(t), want_c(t);
            int dx = 0;
            for (int k = 0; k < t; ++k) {
                std::vector<std::pair<Word, int64_t>> factors;
                u128 m = 1;
                gx[k] = static_cast<int>(rng.below(3));
                // x is left out of the PROD when its degree is 0. Since only PRODs are built here,
                // dx may be 0 when no term contains x.
                if (gx[k]) factors.push_back({f.vars[0], gx[k]});
                for (int j = 1; j < n; ++j) {
                    // Exponents run from -4 to 4; a zero exponent adds no factor.
                    const int64_t e = static_cast<int64_t>(rng.below(9)) - 4;
                    if (e == 0) continue;
                    factors.push_back({f.vars[j], e});
                    // y^-2 is expected as the inverse of y raised to the power 2, so the reference
                    // power function sees only nonnegative exponents.
                    const uint64_t base = e < 0 ? static_cast<uint64_t>(ref_inverse(v[j], p)) : v[j];
                    m = m * ref_powmod(base, static_cast<uint64_t>(e < 0 ? -e : e), p) % p;
                }
                // The order of the factors is mixed so that x can stand anywhere in the PROD, not
                // just in front.
                std::shuffle(factors.begin(), factors.end(), std::mt19937_64(rng.next()));
                // A coefficient of 0 is possible and its term still takes an entry in C and M.
                const int64_t c = static_cast<int64_t>(rng.below(2001)) - 1000;
                pairs.push_back({f.a.prod(factors), imm(c)});
                want_m[k] = static_cast<uint64_t>(m);
                // Negative coefficients are expected as residues in the range 0 to p - 1: -3 at p
                // = 1009 is 1006.
                want_c[k] = static_cast<uint64_t>(ref_coef(BigInt(c), p));
                dx = std::max(dx, gx[k]);
            }
            Word sum = f.a.sum_of(pairs);
            std::vector<Word> others(f.vars.begin() + 1, f.vars.end());
            std::vector<Word> values;
            for (int j = 1; j < n; ++j) values.push_back(imm(v[j]));
            Word X = f.a.list(others), A = f.a.list(values);
            // The outputs start at -1, which is no residue, so an entry that is never written
            // shows up in the comparison.
            std::vector<int64_t> want_img(dx + 1, 0), img(dx + 1, -1);
            for (int k = 0; k < t; ++k)
                want_img[gx[k]] = ref_addmod(want_img[gx[k]], ref_mulmod(want_c[k], want_m[k], p), p);
            image(sum, X, A, f.vars[0], dx, img.data(), p);
            ASSERT_EQ(img, want_img) << "p=" << p;
            std::vector<int> cnt(dx + 1, -1);
            std::vector<int64_t> C(t, -1), M(t, -1), want_C, want_M;
            ASSERT_EQ(support(sum, X, A, f.vars[0], dx, cnt.data(), C.data(), M.data(), p), 1);
            // The expected arrays are rebuilt in the support's order, by degree and then by
            // storage. With degrees 2, 0, 2 the terms are taken in the order 1, 0, 2.
            for (int d = 0; d <= dx; ++d)
                for (int k = 0; k < t; ++k)
                    if (gx[k] == d) {
                        want_C.push_back(static_cast<int64_t>(want_c[k]));
                        want_M.push_back(static_cast<int64_t>(want_m[k]));
                    }
            ASSERT_EQ(C, want_C) << "p=" << p;
            ASSERT_EQ(M, want_M) << "p=" << p;
        }
    }
}

// A PROD that names x more than once has the sum of those exponents as its degree: one term,
// one entry, in that group, in outputs of exactly one word per pair.
TEST(SumSupport, ProdNamingXTwiceIsOneTermOfItsWholeDegree) {
    auto support = MODP_FN(gcd8(), getSUMsupport64s);
    auto image = MODP_FN(gcd8(), evalSUM64s);
    auto count = MODP_FN(gcd8(), gettermsSUM64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    // 3*x*y*x^2 + 5*x, y = 2, p = 11.
    Word f = a.sum_of({{a.prod({{x, 1}, {y, 1}, {x, 2}}), imm(3)}, {x, imm(5)}});
    Word X = a.list({y}), A = a.list({imm(2)});
    std::vector<int> cnt(4, -1);
    std::vector<int64_t> C(2, -1), M(2, -1), out(4, -1);
    EXPECT_EQ(count(f, cnt.data(), 3, x), 1);
    // The PROD counts at degree 1 + 2 = 3 and not at 1 or 2, and 5*x counts at degree 1.
    EXPECT_EQ(cnt, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(support(f, X, A, x, 3, cnt.data(), C.data(), M.data(), 11), 1);
    EXPECT_EQ(cnt, (std::vector<int>{0, 1, 0, 1}));
    // The term 5*x is stored second but has the lower degree, so its entries come first.
    EXPECT_EQ(C, (std::vector<int64_t>{5, 3}));
    EXPECT_EQ(M, (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(image(f, X, A, x, 3, out.data(), 11), 3);
    // The degree 3 entry is 3 * 2 = 6, with y = 2 as the only factor apart from x.
    EXPECT_EQ(out, (std::vector<int64_t>{0, 5, 0, 6}));
    // Each factor fits dx = 2 but the term does not.
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(count(f, cnt.data(), 2, x), -3); }), "degree too big\n");
}

TEST(SumSupport, RandomSumsAgreeWithNaiveEvaluation) {
    auto support = MODP_FN(gcd8(), getSUMsupport64s);
    auto image = MODP_FN(gcd8(), evalSUM64s);
    auto add = MODP_FN(gcd8(), evaladd64s);
    auto next = MODP_FN(gcd8(), evalnext64s);
    Rng rng(741);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(25); ++it) {
            const int n = 1 + static_cast<int>(rng.below(6));
            NamedVars f(n, true);
            // The number of terms can be 0, which tests the empty SUM. Coefficients are limited to
            // immediates because both routines stop on a big integer there.
            auto terms = random_terms(rng, n, static_cast<int>(rng.below(40)), 9, true);
            Built sum = f.a.sum(f.vars, terms);
            ASSERT_TRUE(sum.ok());
            // x counts from 0 here, since it indexes f.vars as well as the exponent vectors.
            const int x = static_cast<int>(rng.below(n));
            int dx = 0;
            for (const Term& t : terms) dx = std::max(dx, static_cast<int>(t.exps[x]));
            if (dx == 0) dx = 1;  // a bare x term needs room for degree 1
            // Half of the time the bound gets one spare degree, so the top entry of the image is
            // zero and the returned degree must fall below dx.
            dx += static_cast<int>(rng.below(2));
            auto v = random_point(rng, n, p, true);
            // X: the other variables, shuffled, plus one the SUM does not use.
            std::vector<Word> xs;
            for (int k = 0; k < n; ++k)
                if (k != x) xs.push_back(f.vars[k]);
            xs.push_back(f.a.name("unused"));
            // Shuffling X makes sure that values are found by matching names and not by the order
            // in which the variables were created.
            std::shuffle(xs.begin(), xs.end(), std::mt19937_64(rng.next()));
            std::vector<Word> as;
            for (Word w : xs) {
                auto at = std::find(f.vars.begin(), f.vars.end(), w);
                // The alpha list is built from the shuffled names to keep both lists parallel. The
                // unused name gets 1, a value that must not affect any result.
                as.push_back(imm(at == f.vars.end() ? 1 : v[at - f.vars.begin()]));
            }
            Word X = f.a.list(xs), A = f.a.list(as);
            const size_t t = terms.size();
            std::vector<int> cnt(dx + 1, -1);
            std::vector<int64_t> C(t, -1), M(t, -1), out(dx + 1, -1);
            ASSERT_EQ(support(sum.obj, X, A, f.vars[x], dx, cnt.data(), C.data(), M.data(), p), 1);
            // The expected support: group by exponent of x, storage order, C the coefficient's
            // residue (a constant's residue for a constant term), M the rest of the monomial.
            std::vector<int> want_cnt(dx + 1, 0);
            std::vector<int64_t> want_C, want_M;
            for (int d = 0; d <= dx; ++d)
                for (const Term& term : terms)
                    if (static_cast<int>(term.exps[x]) == d) {
                        ++want_cnt[d];
                        want_C.push_back(static_cast<int64_t>(ref_coef(term.coef, p)));
                        want_M.push_back(static_cast<int64_t>(ref_monomial(term, v, p, x)));
                    }
            ASSERT_EQ(cnt, want_cnt);
            ASSERT_EQ(C, want_C);
            ASSERT_EQ(M, want_M);
            // The image at the point; and from the support, stepped through the powers v^0, v^1, v^2.
            std::vector<int64_t> img(dx + 1, -1);
            int deg = image(sum.obj, X, A, f.vars[x], dx, img.data(), p);
            const std::vector<int64_t> want_img = ref_image(terms, v, x, dx, p);
            ASSERT_EQ(img, want_img);
            // The degree is that of the reduced image, found by skipping zero entries from the
            // top. Terms may cancel or vanish modulo p, and a zero image gives -1.
            int want_deg = dx;
            while (want_deg >= 0 && want_img[want_deg] == 0) --want_deg;
            ASSERT_EQ(deg, want_deg);
            std::vector<int64_t> power(n, 1);
            for (int k = 0; k < 3; ++k) {
                add(C.data(), 0, cnt.data(), dx, out.data(), p);
                // C is still the plain coefficient at k = 0, so the first sum is the image with
                // the other variables set to 1; each later step multiplies in one more power of M.
                ASSERT_EQ(out, ref_image(terms, power, x, dx, p)) << "k=" << k;
                next(C.data(), M.data(), static_cast<int>(t), p);
                // The entry for x is stepped along with the others, which does no harm because
                // ref_image leaves x out of the product.
                for (int j = 0; j < n; ++j) power[j] = static_cast<int64_t>(ref_mulmod(power[j], v[j], p));
            }
        }
    }
}

TEST(SumSupport, CountCodes) {
    auto count = MODP_FN(gcd8(), gettermsSUM64s);
    auto support = MODP_FN(gcd8(), getSUMsupport64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    int cnt[4];
    int64_t C[4], M[4];
    Word X = a.list({y}), A = a.list({imm(2)});
    // Each call is held in a function object so that it runs only inside capture_stdout, where its
    // output can be compared. An empty printed string means that the routine reports the fault by
    // its code alone.
    struct Case {
        const char* what;
        std::function<int()> call;
        int code;
        const char* printed;
    };
    const Case cases[] = {
        {"x with dx = 0",
         [&] {
             // A bare x with dx = 0 is refused silently with -1, whereas dx = -1 below gives -3
             // and a message.
             return count(a.sum_of({{x, imm(1)}}), cnt, 0, x);
         },
         -1, ""},
        {"exponent not immediate",
         [&] {
             // The PROD is built as a raw object with the name x where the exponent belongs, and
             // prod() with its integer exponents is bypassed.
             return count(a.sum_of({{a.object(kProd, {x, x}), imm(1)}}), cnt, 2, x);
         },
         -2, "exponent must be immediate\n"},
        {"power of x above dx",
         [&] {
             return count(a.sum_of({{a.prod({{x, 3}}), imm(1)}}), cnt, 2, x);
         },
         -3, "degree too big\n"},
        {"negative power of x",
         [&] {
             // A degree below 0 shares the code and message of one above dx, and it is found
             // although the factor y comes first.
             return count(a.sum_of({{a.prod({{y, 1}, {x, -1}}), imm(1)}}), cnt, 2, x);
         },
         -3, "degree too big\n"},
        {"x with dx < 0",
         [&] {
             return count(a.sum_of({{x, imm(1)}}), cnt, -1, x);
         },
         -3, "degree too big\n"},
        {"constant with dx < 0",
         [&] {
             // A constant has degree 0, which already exceeds a bound of -1. The empty SUM below
             // has no term to refuse and succeeds with the same bound.
             return count(a.sum_of({{imm(4), imm(1)}}), cnt, -1, x);
         },
         -3, "degree too big\n"},
        {"PROD with a SUM as base",
         [&] {
             return count(a.sum_of({{a.prod({{a.sum_of({}), 1}}), imm(1)}}), cnt, 2, x);
         },
         -4, ""},
        {"big integer term",
         [&] {
             return count(a.sum_of({{a.big(false, {5}), imm(1)}}), cnt, 2, x);
         },
         -1, "bad term in SUM: id=2 \n"},
        {"empty SUM with dx < 0", [&] { return count(a.sum_of({}), cnt, -1, x); }, 1, ""},
        {"support: f", [&] { return support(x, X, A, x, 2, cnt, C, M, 11); }, -1, "f must be a sum\n"},
        {"support: X", [&] { return support(a.sum_of({}), a.seq({}), A, x, 2, cnt, C, M, 11); }, -1,
         "X must be a list\n"},
        {"support: alpha", [&] { return support(a.sum_of({}), X, a.seq({}), x, 2, cnt, C, M, 11); }, -1,
         "alpha must be a list\n"},
        {"support: x", [&] { return support(a.sum_of({}), X, A, imm(1), 2, cnt, C, M, 11); }, -1,
         "x must be a name\n"},
        {"support: lengths", [&] { return support(a.sum_of({}), X, a.list({}), x, 2, cnt, C, M, 11); }, -1,
         ""},
    };
    for (const auto& c : cases) {
        int got = 0;
        // The call has to finish inside the capture before its code is compared, so the result is
        // carried out through got.
        EXPECT_EQ(capture_stdout([&] { got = c.call(); }), c.printed) << c.what;
        EXPECT_EQ(got, c.code) << c.what;
    }
}

TEST(SumSupportDeathTest, StopsWithTheirMessages) {
    auto count = MODP_FN(gcd8(), gettermsSUM64s);
    auto support = MODP_FN(gcd8(), getSUMsupport64s);
    auto image = MODP_FN(gcd8(), evalSUM64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y"), z = a.name("z");
    Word X = a.list({y}), A = a.list({imm(2)});
    int cnt[4];
    int64_t C[4], M[4], out[4];
    const int64_t p = 11;
    // One row serves both routines unless a flag switches one off. The flags are needed where the
    // two differ, as for x with dx = 0, which has one row for each message.
    struct Case {
        const char* what;
        Word f;
        Word X, A;
        int dx;
        const char* message;
        bool in_support = true, in_image = true;
    };
    // The messages are patterns anchored at both ends, so the brackets in them are escaped. The
    // alpha rows use an empty SUM, which shows that the values are checked even when no term needs
    // them; p = 11 itself is already out of range.
    const Case cases[] = {
        {"alpha not immediate", a.sum_of({}), X, a.list({y}), 2, "^alpha\\[i\\] must be immediate\n$"},
        {"alpha equal to p", a.sum_of({}), X, a.list({imm(p)}), 2, "^alpha\\[i\\] must be on \\[0,p\\)\n$"},
        {"alpha negative", a.sum_of({}), X, a.list({imm(-1)}), 2, "^alpha\\[i\\] must be on \\[0,p\\)\n$"},
        {"x with dx = 0", a.sum_of({{x, imm(1)}}), X, A, 0, "^gettermsSUM64s: not handled\n$", true, false},
        {"x with dx = 0, image", a.sum_of({{x, imm(1)}}), X, A, 0, "^degree too big\n$", false, true},
        {"x^3 with dx = 2, image", a.sum_of({{a.prod({{x, 3}}), imm(1)}}), X, A, 2, "^degree too big\n$",
         false, true},
        {"constant with dx < 0, image", a.sum_of({{imm(3), imm(1)}}), X, A, -1, "^degree too big\n$", false,
         true},
        {"x^-1, image", a.sum_of({{a.prod({{x, -1}}), imm(1)}}), X, A, 2, "^degree too big\n$", false, true},
        {"coefficient", a.sum_of({{y, a.big(false, {1})}}), X, A, 2, "^coefficient is not immediate\n$"},
        {"NAME not in X", a.sum_of({{z, imm(1)}}), X, A, 2, "^variable not evaluated\n$"},
        {"PROD base not in X", a.sum_of({{a.prod({{x, 1}, {z, 2}}), imm(1)}}), X, A, 2,
         "^variable not evaluated 3\n$"},
        {"PROD exponent, image", a.sum_of({{a.object(kProd, {y, y}), imm(1)}}), X, A, 2, "^power too big\n$",
         false, true},
        {"negative power of a zero value", a.sum_of({{a.prod({{x, 1}, {y, -1}}), imm(1)}}), X,
         a.list({imm(0)}), 2, "^division by zero\n$"},
        {"LIST term, image", a.sum_of({{x, imm(4)}, {a.list({}), imm(1)}}), X, A, 1, "^case not handled\n$",
         false, true},
        {"big constant, image", a.sum_of({{x, imm(1)}, {a.big(false, {0, 1}), imm(1)}}), X, A, 1,
         "^case not handled\n$", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.in_support) {
            MODP_EXPECT_STOP(support(c.f, c.X, c.A, x, c.dx, cnt, C, M, p), c.message);
        }
        if (c.in_image) {
            MODP_EXPECT_STOP(image(c.f, c.X, c.A, x, c.dx, out, p), c.message);
        }
    }
    // The stand-in's sum() keeps a constant beyond the immediate range as a BIGPOS term: the image
    // refuses it rather than drop it (x + 2^64 at x = 2 is 81 mod 101, not 2).
    Built big = a.sum("x + 18446744073709551616");
    ASSERT_TRUE(big.ok());
    // Both lists are empty because x is the only variable, so the big constant is the only thing
    // left to refuse.
    MODP_EXPECT_STOP(image(big.obj, a.list({}), a.list({}), x, 1, out, 101), "^case not handled\n$");
    // The image stops on the argument faults that the support reports with -1.
    MODP_EXPECT_STOP(image(x, X, A, x, 2, out, p), "^f must be a sum\n$");
    // X has one entry and alpha none. The image stops without a message on this mismatch, just as
    // the support returns -1 without printing.
    MODP_EXPECT_STOP(image(a.sum_of({}), X, a.list({}), x, 2, out, p), "^$");
    MODP_EXPECT_STOP(count(x, cnt, 2, x), "^gettermsSUM: input not a SUM\n$");
}

}  // namespace
}  // namespace modp::test
