// Support discovery of POLYs: the grouped support, its dilated and total-degree forms and the
// univariate image, against naive evaluation; the messages and stops of the failure table.
#include <gtest/gtest.h>

#include <functional>

#include "gcd8/random_poly.h"
#include "modp/libgcd8.h"
#include "support/capture.h"
#include "support/loader.h"

namespace modp::test {
namespace {

using namespace modp::hoststub;

// Compares libgcd8 routines, fetched by name through MODP_FN, with simple reference loops over the
// same term list that built the POLY. The randomised test draws terms, a point and a main
// variable, then runs degrees, counts, supports and image in turn on shared cnt, C and M buffers,
// so each check must come before the next call overwrites them. Fixed examples then pin the values
// a random draw would rarely hit, and a table of bad calls pins the printed messages. The library
// numbers the main variable from 1 and the reference helpers from 0, hence the x - 1 at their
// calls.
const Library& gcd8() { return Library::get("libgcd8"); }

// The expected support: terms grouped by their exponent of x (0-based), storage order within a
// group, C the coefficient value and M the product of the other variables' powers.
struct Support {
    // cnt[d] is the number of terms of degree d in x, so cnt has dx + 1 entries and its prefix
    // sums give where each degree's block starts in C and M.
    std::vector<int> cnt;
    std::vector<int64_t> C, M;
};
// The coefficient is a callback so that one grouping loop serves both the plain support (raw
// immediate value) and the dilated one (coefficient times a monomial at beta, mod p).
Support ref_support(const std::vector<Term>& terms, const std::vector<int64_t>& alpha, int x, int dx,
                    uint64_t p, std::function<int64_t(const Term&)> coef) {
    Support s{std::vector<int>(dx + 1, 0), {}, {}};
    // Scanning the whole term list once per degree keeps terms of equal degree in their storage
    // order. A term of degree above dx would be dropped, so callers pass a dx no smaller than the
    // true degree.
    for (int d = 0; d <= dx; ++d)
        for (const Term& t : terms)
            if (static_cast<int>(t.exps[x]) == d) {
                ++s.cnt[d];
                s.C.push_back(coef(t));
                s.M.push_back(static_cast<int64_t>(ref_monomial(t, alpha, p, x)));
            }
    return s;
}

// Meant for terms whose coefficient fits an immediate word; v has a meaning just for those.
int64_t imm_value_of(const Term& t) {
    int64_t v;
    t.coef.fits_immediate(v);
    return v;
}

uint64_t total_degree(const Term& t) {
    uint64_t d = 0;
    for (uint32_t e : t.exps) d += e;
    return d;
}

// x is 0-based here. An empty term list gives 0, not -1.
int degree_in(const std::vector<Term>& terms, int x) {
    int d = 0;
    for (const Term& t : terms) d = std::max(d, static_cast<int>(t.exps[x]));
    return d;
}

TEST(Support, GroupedDilatedAndTotalDegreeSupportsAndImageAgreeWithNaiveEvaluation) {
    auto support = MODP_FN(gcd8(), getsupport64s);
    auto dilated = MODP_FN(gcd8(), getdilatedsupport64s);
    auto image = MODP_FN(gcd8(), evaldeg64s);
    auto degs = MODP_FN(gcd8(), getdegs64s);
    auto terms_in_x = MODP_FN(gcd8(), getterms64s);
    auto homo = MODP_FN(gcd8(), getsupporthomo64s);
    Rng rng(711);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : eval_primes()) {
        for (int it = 0; it < iterations(25); ++it) {
            // Every fifth round allows up to 32 variables, the largest count before the 33 that
            // the failure table expects to be refused.
            const int n = 1 + static_cast<int>(rng.below(it % 5 == 0 ? 32 : 6));
            // A monomial word is shared by n + 1 fields of 64 / (n + 1) bits, which bounds an
            // exponent. For n = 6 a field has 9 bits, so the cap of 12 applies; for n = 20 it has
            // 3 bits and the limit is 7; for n = 32 it has 1 bit and exponents are 0 or 1.
            const uint32_t max_exp =
                n == 1 ? 500 : std::min<uint32_t>(12, (uint32_t{1} << (64 / (n + 1))) - 1);
            NamedVars f(n, true);
            auto terms = random_terms(rng, n, 1 + static_cast<int>(rng.below(60)), max_exp, true);
            Built poly = f.a.poly(f.vars, terms);
            ASSERT_TRUE(poly.ok()) << poly.error;
            const int t = static_cast<int>(terms.size());
            const int x = 1 + static_cast<int>(rng.below(n));
            // Up to two degrees of slack above the true one, so the routines must also write zeros
            // for degrees that have no term.
            const int dx = degree_in(terms, x - 1) + static_cast<int>(rng.below(3));
            auto alpha = random_point(rng, n, p), beta = random_point(rng, n, p);

            // Filled with -1, which no degree can equal, so an entry the routine leaves unwritten
            // shows up.
            std::vector<int> d(n, -1);
            degs(poly.obj, t, d.data(), n);
            for (int k = 0; k < n; ++k) ASSERT_EQ(d[k], degree_in(terms, k));
            std::vector<int> cnt(dx + 1, -1);
            terms_in_x(poly.obj, t, cnt.data(), dx, x, n);
            Support want = ref_support(terms, alpha, x - 1, dx, p, imm_value_of);
            ASSERT_EQ(cnt, want.cnt);

            std::vector<int64_t> C(t, -1), M(t, -1);
            // cnt already holds the right counts from the previous call. Overwriting it with -7
            // proves that the support routine resets and counts by itself.
            std::fill(cnt.begin(), cnt.end(), -7);
            // Output is captured because this routine must stay silent, unlike the total-degree
            // form below, which prints a line per term.
            std::string printed = capture_stdout(
                [&] { support(poly.obj, t, alpha.data(), n, x, dx, cnt.data(), C.data(), M.data(), p); });
            EXPECT_EQ(printed, "");
            ASSERT_EQ(cnt, want.cnt);
            ASSERT_EQ(C, want.C) << "n=" << n << " x=" << x;
            ASSERT_EQ(M, want.M) << "n=" << n << " x=" << x;

            // Alpha still determines M, and beta enters through C alone, so cnt and M must come
            // out as in the plain support while C changes.
            dilated(poly.obj, t, alpha.data(), beta.data(), n, x, dx, cnt.data(), C.data(), M.data(), p);
            Support wd = ref_support(terms, alpha, x - 1, dx, p, [&](const Term& term) {
                // Both factors are residues below p, and their product can exceed 64 bits for a
                // large p, so it is formed in 128 bits before the reduction.
                return static_cast<int64_t>(u128(ref_coef(term.coef, p)) *
                                            ref_monomial(term, beta, p, x - 1) % p);
            });
            ASSERT_EQ(cnt, wd.cnt);
            ASSERT_EQ(C, wd.C);
            ASSERT_EQ(M, wd.M);

            // By total degree, every variable evaluated, C and M in term order.
            int D = 0;
            for (const Term& term : terms) D = std::max(D, static_cast<int>(total_degree(term)));
            // D is either exactly the largest total degree, the tightest value accepted, or one
            // above it.
            D += static_cast<int>(rng.below(2));
            std::vector<int> hcnt(D + 1, -1), want_hcnt(D + 1, 0);
            std::vector<int64_t> want_C, want_M;
            std::string want_lines;
            for (const Term& term : terms) {
                ++want_hcnt[total_degree(term)];
                want_C.push_back(imm_value_of(term));
                want_M.push_back(static_cast<int64_t>(ref_monomial(term, alpha, p)));
                // The printed z is the packed monomial word itself, so the expected text needs the
                // same packing as the POLY.
                Word m;
                pack_monomial(term.exps, m);
                want_lines += "c=" + std::to_string(want_C.back()) + "  z=" + std::to_string(m) + "\n";
            }
            // The call inside the capture also fills hcnt, C and M, so the three checks after it
            // depend on this statement having run.
            EXPECT_EQ(capture_stdout(
                          [&] { homo(poly.obj, t, alpha.data(), n, D, hcnt.data(), C.data(), M.data(), p); }),
                      want_lines);
            ASSERT_EQ(hcnt, want_hcnt);
            ASSERT_EQ(C, want_C);
            ASSERT_EQ(M, want_M);

            // One slot per degree 0..dx; the -1 fill exposes any slot that is not set, including
            // those above the true degree.
            std::vector<int64_t> out(dx + 1, -1);
            int deg = image(poly.obj, t, out.data(), dx, alpha.data(), n, x, p);
            auto want_img = ref_image(terms, alpha, x - 1, dx, p);
            ASSERT_EQ(out, want_img);
            // The expected degree is that of the image, not of the POLY: zeros at the top are
            // skipped, and a zero image runs down to -1.
            int want_deg = dx;
            while (want_deg >= 0 && want_img[want_deg] == 0) --want_deg;
            ASSERT_EQ(deg, want_deg);
        }
    }
}

TEST(Support, EdgeCasesOfThePoint) {
    auto support = MODP_FN(gcd8(), getsupport64s);
    auto dilated = MODP_FN(gcd8(), getdilatedsupport64s);
    auto image = MODP_FN(gcd8(), evaldeg64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    // One variable: every M is 1, C lists the coefficients by degree, storage order within one.
    Built p1 = a.poly(std::vector<Word>{x}, std::vector<Term>{{{2}, -4}, {{0}, 9}, {{2}, 5}, {{1}, 1}});
    // With x as the single variable no other power is left to evaluate, so the entries of alpha
    // have no effect on M.
    const int64_t alpha[] = {3, 5};
    int cnt[3];
    int64_t C[4], M[4];
    support(p1.obj, 4, alpha, 1, 1, 2, cnt, C, M, 7);
    // One constant, one term in x and two in x^2, namely -4 and 5, which keep that order in C.
    EXPECT_EQ(std::vector<int>(cnt, cnt + 3), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(std::vector<int64_t>(C, C + 4), (std::vector<int64_t>{9, 1, -4, 5}));  // not reduced
    EXPECT_EQ(std::vector<int64_t>(M, M + 4), (std::vector<int64_t>{1, 1, 1, 1}));
    // beta all 1: C reduced mod p, M as above.
    const int64_t ones[] = {1, 1};
    dilated(p1.obj, 4, alpha, ones, 1, 1, 2, cnt, C, M, 7);
    // Mod 7 the coefficients 9, 1, -4, 5 become 2, 1, 3, 5; a negative one must land in 0..6.
    EXPECT_EQ(std::vector<int64_t>(C, C + 4), (std::vector<int64_t>{2, 1, 3, 5}));
    // An image that vanishes mod p gives -1; cancelling leading coefficients lower the degree.
    Built p2 = a.poly("7*x^2*y + 2*x*y - 2*x", std::vector<Word>{x, y});
    int64_t out[3];
    const int64_t at1[] = {0, 1};
    // At y = 1 the x^2 coefficient is 7, which is 0 mod 7, and the x coefficient is 2 - 2 = 0, so
    // nothing remains.
    EXPECT_EQ(image(p2.obj, 3, out, 2, at1, 2, 1, 7), -1);
    const int64_t at2[] = {0, 2};
    // At y = 2 the x^2 coefficient is 14, again 0, but the x coefficient is 4 - 2 = 2, so the
    // degree drops from 2 to 1.
    EXPECT_EQ(image(p2.obj, 3, out, 2, at2, 2, 1, 7), 1);
    EXPECT_EQ(std::vector<int64_t>(out, out + 3), (std::vector<int64_t>{0, 2, 0}));
    EXPECT_EQ(image(p2.obj, 0, out, -1, at2, 2, 1, 7), -1);  // dx < 0 gives dx
}

TEST(Support, TotalDegreeSupportPrintsEachTermAndKeepsTermOrder) {
    auto homo = MODP_FN(gcd8(), getsupporthomo64s);
    auto count = MODP_FN(gcd8(), gettermshomo64s);
    Arena a;
    Word x = a.name("x"), y = a.name("y"), z = a.name("z");
    // Total degrees 3, 0 and 1, deliberately unsorted: grouping by degree would reorder C and M,
    // term order must not.
    std::vector<Term> terms = {{{1, 0, 2}, -3}, {{0, 0, 0}, 5}, {{0, 1, 0}, 2}};
    Built poly = a.poly(std::vector<Word>{x, y, z}, terms);
    const int64_t alpha[] = {2, 3, 4}, p = 101;
    int cnt[4] = {-1, -1, -1, -1};
    int64_t C[3], M[3];
    Word m0, m2;
    pack_monomial(terms[0].exps, m0);
    pack_monomial(terms[2].exps, m2);
    std::string out = capture_stdout([&] { homo(poly.obj, 3, alpha, 3, 3, cnt, C, M, p); });
    EXPECT_EQ(out, "c=-3  z=" + std::to_string(m0) + "\nc=5  z=0\nc=2  z=" + std::to_string(m2) + "\n");
    // Degree 2 has no term and must read 0 rather than the initial -1.
    EXPECT_EQ(std::vector<int>(cnt, cnt + 4), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(std::vector<int64_t>(C, C + 3), (std::vector<int64_t>{-3, 5, 2}));
    // x*z^2 at (2, 3, 4) is 2 * 16 = 32, the constant gives 1, and y gives 3; all lie below 101,
    // so no reduction shows.
    EXPECT_EQ(std::vector<int64_t>(M, M + 3), (std::vector<int64_t>{32, 1, 3}));
    // Stale values again, so the counting routine on its own must reproduce the same histogram.
    std::fill(cnt, cnt + 4, 9);
    count(poly.obj, 3, cnt, 3, 3);
    EXPECT_EQ(std::vector<int>(cnt, cnt + 4), (std::vector<int>{1, 1, 0, 1}));
}

TEST(SupportDeathTest, FailuresPrintTheirLineAndStop) {
    auto degs = MODP_FN(gcd8(), getdegs64s);
    auto terms = MODP_FN(gcd8(), getterms64s);
    auto homo_terms = MODP_FN(gcd8(), gettermshomo64s);
    auto support = MODP_FN(gcd8(), getsupport64s);
    auto homo = MODP_FN(gcd8(), getsupporthomo64s);
    auto image = MODP_FN(gcd8(), evaldeg64s);
    // 33 variables, named v0 to v32, one more than the supports and the image accept.
    NamedVars f(33);
    Word x = f.vars[0], y = f.vars[1];
    std::vector<Word> xy{x, y};
    Built A = f.a.poly("3*x^2*y + x - 1", std::vector<Word>{x, y});
    ASSERT_FALSE(A.ok());  // v0, v1 are the names here
    // Degree 2 in v0 and total degree 3; the cases below choose dx = 1 and D = 2 to fall short by
    // one.
    A = f.a.poly("3*v0^2*v1 + v0 - 1", xy);
    ASSERT_TRUE(A.ok());
    // 10^20 is above 2^64, so this coefficient cannot be held in an immediate word.
    Built big = f.a.poly("100000000000000000000*v0", xy);
    Built wide = f.a.poly("v0 + v32", f.vars);
    ASSERT_TRUE(wide.ok());
    std::vector<int64_t> alpha(33, 2), C(8), M(8), out(8);
    std::vector<int> cnt(8), d(33);
    struct Case {
        const char* what;
        // Wrapped in a function so that building the table runs nothing; each call happens inside
        // the stop check of the loop below.
        std::function<void()> call;
        const char* message;
    };
    // The cases with x = 0 and x = 3 bracket the valid range 1..2 and pass a roomy dx, so that dx
    // cannot be the cause of the stop. In the total-degree support the first term's line appears
    // before the message, since terms are printed as they are processed.
    const Case cases[] = {
        {"degrees of a SUM", [&] { degs(f.a.sum("v0").obj, 1, d.data(), 1); },
         "^getdeg64s: input is not a POLY DAG\n$"},
        {"dx one below the degree", [&] { terms(A.obj, 3, cnt.data(), 1, 1, 2); },
         "^dx too small: d=2  dx=1\n$"},
        {"D below the total degree", [&] { homo_terms(A.obj, 3, cnt.data(), 2, 2); }, "^D too small\n$"},
        {"support of 33 variables",
         [&] { support(wide.obj, 2, alpha.data(), 33, 1, 1, cnt.data(), C.data(), M.data(), 7); },
         "^too many variables\n$"},
        {"support with x = 0",
         [&] { support(A.obj, 3, alpha.data(), 2, 0, 5, cnt.data(), C.data(), M.data(), 7); },
         "^x=0 out of range\n$"},
        {"support with x = 3",
         [&] { support(A.obj, 3, alpha.data(), 2, 3, 5, cnt.data(), C.data(), M.data(), 7); },
         "^x=3 out of range\n$"},
        {"support with dx too small",
         [&] { support(A.obj, 3, alpha.data(), 2, 1, 1, cnt.data(), C.data(), M.data(), 7); },
         "^dx too small: d=2  dx=1\n$"},
        {"support, big coefficient",
         [&] { support(big.obj, 1, alpha.data(), 2, 1, 1, cnt.data(), C.data(), M.data(), 7); },
         "^coefficient is not immediate\n$"},
        {"total-degree support of 33",
         [&] { homo(wide.obj, 2, alpha.data(), 33, 1, cnt.data(), C.data(), M.data(), 7); },
         "^too many variables\n$"},
        {"total degree too small",
         [&] { homo(A.obj, 3, alpha.data(), 2, 2, cnt.data(), C.data(), M.data(), 7); },
         "^c=3  z=[0-9]+\ndeg too small\n$"},
        {"image of a NAME", [&] { image(x, 0, out.data(), 2, alpha.data(), 2, 1, 7); },
         "^evaldeg64s: input must be a POLY DAG\n$"},
        {"image with n = 3", [&] { image(A.obj, 3, out.data(), 2, alpha.data(), 3, 1, 7); },
         "^evaldeg64s: input has 2 variables not 3\n$"},
        {"image of 33 variables", [&] { image(wide.obj, 2, out.data(), 2, alpha.data(), 33, 1, 7); },
         "^too many variables\n$"},
        {"image with x = 0", [&] { image(A.obj, 3, out.data(), 2, alpha.data(), 2, 0, 7); },
         "^x out of range\n$"},
        {"image, big coefficient", [&] { image(big.obj, 1, out.data(), 2, alpha.data(), 2, 1, 7); },
         "^coefficient is not immediate\n$"},
        // A degree in x above dx has no place in out: the counting pass's message.
        {"image with dx too small", [&] { image(A.obj, 3, out.data(), 1, alpha.data(), 2, 1, 7); },
         "^dx too small: d=2  dx=1\n$"},
    };
    for (const auto& c : cases) {
        // Names the case in a failure report, as the loop gives each one the same source position.
        SCOPED_TRACE(c.what);
        MODP_EXPECT_STOP(c.call(), c.message);
    }
    // With dx equal to the degree in x nothing is printed.
    EXPECT_EQ(capture_stdout([&] { terms(A.obj, 3, cnt.data(), 2, 1, 2); }), "");
}

}  // namespace
}  // namespace modp::test
