// End-to-end tests of modp-host: the built binary run as a user runs it, its printed results
// compared with references computed here (the polynomials the test generates, brute-force
// determinants), its bad-input paths with their status and message.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/loader.h"
#include "support/ref.h"
#include "support/rng.h"
#include "support/tool_run.h"

namespace {

using modp::test::describe;
using modp::test::kP31;
using modp::test::kP63;
using modp::test::ref_mulmod;
using modp::test::Rng;
using modp::test::run_tool;
using modp::test::ToolRun;

// The exports each command needs. Every one of them has landed, so a missing one fails the test
// that needs it, naming what is missing (names not landed yet belong to the export test).
std::string missing_exports(const std::vector<std::pair<std::string, std::string>>& needed) {
    // A library that fails to load and a library without the name are reported alike, because
    // dlsym runs only on a valid handle. Each pair opens and closes its own handle, so no lookup
    // depends on an earlier one. A missing name is added as, say, " libvsolve4:polroots64s"; the
    // leading space separates entries and also follows the colon in the macro's message.
    std::string missing;
    for (const auto& [lib, name] : needed) {
        void* h = dlopen(modp::test::library_path(lib).c_str(), RTLD_NOW | RTLD_LOCAL);
        bool found = h && dlsym(h, name.c_str());
        if (h) dlclose(h);
        if (!found) missing += " " + lib + ":" + name;
    }
    return missing;
}

// The base list for the interp and random tests: interp_exports copies it and adds what the chosen
// evaluator calls.
const std::vector<std::pair<std::string, std::string>> kSolveExports = {
    {"libvsolve4", "BerlekampMassey64s"},
    {"libvsolve4", "polroots64s"},
    {"libvsolve4", "VandermondeSolve64s"}};

// Extends a copy of the solving list by evaluator name. The sequence evaluator draws on four
// routines of libgcd8, not on a library of its own. A name matching none of the branches gets the
// base list alone.
std::vector<std::pair<std::string, std::string>> interp_exports(const std::string& evaluator) {
    auto v = kSolveExports;
    if (evaluator == "gcd8") v.push_back({"libgcd8", "eval64s"});
    if (evaluator == "evalgp1") v.push_back({"libevalgp1", "eval64s"});
    if (evaluator == "sequence")
        for (const char* n : {"getsupport64s", "getSUMsupport64s", "evaladd64s", "evalnext64s"})
            v.push_back({"libgcd8", n});
    return v;
}

// A macro and not a function, because ASSERT_TRUE leaves the function it is written in: here that
// has to be the test body, so that the test stops before it runs the tool. The do/while makes it
// one statement and keeps m local, so it can be used in a loop or twice in one test.
#define REQUIRE_EXPORTED(needed)                                         \
    do {                                                                 \
        std::string m = missing_exports(needed);                         \
        ASSERT_TRUE(m.empty()) << "library routines not exported:" << m; \
    } while (0)

// A polynomial as exponent vector -> coefficient (a symmetric residue, never 0).
using Poly = std::map<std::vector<int>, int64_t>;

// Maps a residue in [0, p) to the representative nearest zero. With p = 17, 12 is above 17 / 2 = 8
// and becomes -5, while 8 stays 8. The argument must already be reduced; callers with a signed
// value go through residue first.
int64_t sym(int64_t r, int64_t p) { return r > p / 2 ? r - p : r; }
// C++ division truncates toward zero, so % keeps the sign of v: -5 % 17 is -5, which the second
// line lifts to 12. The result lies in [0, p) for every v.
int64_t residue(int64_t v, int64_t p) {
    int64_t r = v % p;
    return r < 0 ? r + p : r;
}

// Reads the tool's polynomial format ("3*x^2*y - 5*y + 7", "0") back, independently of the tool.
Poly parse_output(const std::string& line, const std::vector<std::string>& vars) {
    // Works token by token on blanks, then factor by factor on '*'. For "3*x^2*y - 5*y + 7" over
    // x, y it yields {2,1} -> 3, {0,1} -> -5, {0,0} -> 7. The zero polynomial becomes the empty
    // map, which matches a Sample whose coefficients all cancelled.
    Poly poly;
    if (line == "0") return poly;
    std::istringstream in(line);
    std::string tok;
    int sign = 1;
    bool first = true;
    while (in >> tok) {
        // After the first term a sign is a token of its own and applies to the term that follows.
        // It is not reset after a term, since each later term comes with its own sign.
        if (!first && (tok == "+" || tok == "-")) {
            sign = tok == "-" ? -1 : 1;
            continue;
        }
        // A minus before the first term is attached to it, as in "-x^20", so it is cut off here
        // instead of arriving as a separate token.
        if (first && tok[0] == '-') {
            sign = -1;
            tok = tok.substr(1);
        }
        first = false;
        std::vector<int> e(vars.size(), 0);
        // A term without a number, such as "x^2*y", has coefficient 1.
        int64_t c = 1;
        std::stringstream parts(tok);
        std::string f;
        while (std::getline(parts, f, '*')) {
            if (isdigit(static_cast<unsigned char>(f[0]))) {
                c = std::stoll(f);
                continue;
            }
            // Splits "x^2" into name and exponent. Without a caret find gives npos, substr then
            // takes the whole factor as the name, and the exponent is 1.
            size_t caret = f.find('^');
            std::string name = f.substr(0, caret);
            int k = static_cast<int>(std::find(vars.begin(), vars.end(), name) - vars.begin());
            // EXPECT_LT records the failure but does not stop, and ASSERT cannot be used in a
            // function that returns a value. The return after it keeps e[k] from being written
            // past the end of the vector.
            EXPECT_LT(k, static_cast<int>(vars.size())) << "unknown variable in output: " << name;
            if (k >= static_cast<int>(vars.size())) return {};
            // Exponents add up, so a variable repeated within one term counts in full: x*x gives
            // 2.
            e[k] += caret == std::string::npos ? 1 : std::stoi(f.substr(caret + 1));
        }
        // Checked before the assignment, which would otherwise silently overwrite the first copy
        // of a repeated monomial and hide it from the comparison.
        EXPECT_EQ(poly.count(e), 0u) << "monomial printed twice: " << line;
        poly[e] = sign * c;
    }
    return poly;
}

// Without a newline find returns npos, and the whole string comes back.
std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }

// A random sparse polynomial with coefficients of either size class, written as text in a
// random term order with some redundant forms ("x^1", "1*", "x*x").
struct Sample {
    Poly poly;  // reduced mod p, symmetric
    std::string text;
};

Sample random_sample(Rng& rng, const std::vector<std::string>& vars, int terms, int degree, int64_t p,
                     bool big_coefficients) {
    // Works in two passes: the first sums random terms in a map keyed by exponents, the second
    // writes each sum both as text and as the reduced expected coefficient. Draws can fall on the
    // same monomial, so the result may have fewer than the requested number of terms.
    Sample s;
    std::map<std::vector<int>, int64_t> raw;
    for (int k = 0; k < terms; ++k) {
        std::vector<int> e(vars.size(), 0);
        // The total degree d is drawn first, from 0 to degree, and then handed out one unit at a
        // time to random variables. This keeps the sum of the exponents within the limit, which
        // independent draws per variable would not.
        int d = static_cast<int>(rng.below(degree + 1));
        for (int j = 0; j < d; ++j) ++e[rng.below(vars.size())];
        // Big coefficients lie in [-2^60, 2^60), small ones in [-99, 99].
        int64_t c = big_coefficients ? static_cast<int64_t>(rng.below(uint64_t{1} << 61)) - (int64_t{1} << 60)
                                     : static_cast<int64_t>(rng.below(199)) - 99;
        if (c == 0) c = 1;
        raw[e] += c;  // may cancel: the tool must then not print the monomial
    }
    for (const auto& [e, c] : raw) {
        // The text keeps the unreduced sum while poly gets its symmetric residue, so the tool has
        // to do the reduction itself. A sum of 0 is still written, for instance as "0*x^2", but
        // has no entry in poly.
        int64_t r = sym(residue(c, p), p);
        if (r != 0) s.poly[e] = r;
        // Only the magnitude is written here; the sign is placed further down, where it is known
        // whether this is the first monomial.
        std::string t = std::to_string(c < 0 ? -c : c);
        for (size_t i = 0; i < vars.size(); ++i) {
            if (e[i] == 0) continue;
            // A square is written as x*x about one time in three, and an exponent of 1 as x^1
            // about one time in four, so the parser meets several spellings of the same monomial.
            if (e[i] == 2 && rng.below(3) == 0)
                t += "*" + vars[i] + "*" + vars[i];
            else if (e[i] > 1 || rng.below(4) == 0)
                t += "*" + vars[i] + "^" + std::to_string(e[i]);
            else
                t += "*" + vars[i];
        }
        // The first monomial takes an attached minus or nothing, later ones a spaced sign. With
        // coefficients -3 and 5 the text reads "-3*x + 5*y".
        if (!s.text.empty())
            s.text += c < 0 ? " - " : " + ";
        else if (c < 0)
            s.text += "-";
        s.text += t;
    }
    // Reached only with no terms at all: a monomial that cancelled still leaves its "0*..." in the
    // text.
    if (s.text.empty()) s.text = "0";
    return s;
}

// ---------------------------------------------------------------------------------------------
// interp: recovers what the test generated, for every evaluator, POLY and SUM, on a prime of the
// small-prime path and one of the large-prime path.

struct InterpCase {
    // Serves twice: as the value of --evaluator and as the key by which interp_exports chooses the
    // required routines.
    std::string evaluator;
    bool as_sum;
    int64_t p;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// InterpCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const InterpCase& c, std::ostream* os) {
    *os << c.evaluator << (c.as_sum ? " SUM" : " POLY") << " p=" << c.p;
}

class InterpRecovers : public ::testing::TestWithParam<InterpCase> {};

// A round trip: text is generated with its expected polynomial, the tool recovers a polynomial
// from it, and the parsed first line must equal the expected map. Comparing maps makes the order
// of the terms irrelevant here; the tests with fixed expressions compare text and do pin it.
TEST_P(InterpRecovers, RandomPolynomialsExactly) {
    const InterpCase& c = GetParam();
    REQUIRE_EXPORTED(interp_exports(c.evaluator));
    const std::vector<std::string> vars = {"x", "y", "z"};
    // The seed depends on the prime and the object kind but not on the evaluator, so evaluators
    // run on the same prime and kind start from the same seed.
    Rng rng(0x5eed0000u + static_cast<uint64_t>(c.p % 1000) + (c.as_sum ? 7 : 0));
    const int iters = modp::test::iterations(4);
    for (int it = 0; it < iters; ++it) {
        // Puts seed and iteration into every failure below, which is what it takes to reproduce
        // one.
        SCOPED_TRACE(modp::test::seed_note(rng.seed()) + " iteration " + std::to_string(it));
        // Degrees within the prime: total degree 8 keeps every monomial value below 5^8 on the
        // small prime, 20 below 5^20 on the large one.
        const int degree = c.p == kP31 ? 8 : 20;
        // Coefficients near 2^60 are used only with gcd8 on the large prime, on odd iterations.
        // Every other run keeps them within 99 per drawn term.
        const bool big = c.p == kP63 && c.evaluator == "gcd8" && it % 2 == 1;
        Sample s = random_sample(rng, vars, 1 + static_cast<int>(rng.below(40)), degree, c.p, big);
        std::vector<std::string> args = {"interp",      s.text,      "--vars",  "x,y,z",
                                         "--evaluator", c.evaluator, "--prime", std::to_string(c.p)};
        if (c.as_sum) args.push_back("--as-sum");
        ToolRun r = run_tool(args);
        // Fatal, because output from a failed run would only add misleading mismatches from the
        // parser.
        ASSERT_EQ(r.status, 0) << s.text << "\n" << describe(r);
        EXPECT_EQ(parse_output(first_line(r.out), vars), s.poly) << s.text << "\n" << r.out;
        // The tool's own verdict is required as well as the comparison made here, so a correct
        // polynomial with a missing check line still fails.
        EXPECT_NE(r.out.find("check: equals EXPR"), std::string::npos) << r.out;
    }
}

// The large prime runs all six pairs of evaluator and kind; the small one runs each evaluator
// once, with SUM covered through evalgp1.
INSTANTIATE_TEST_SUITE_P(Evaluators, InterpRecovers,
                         ::testing::Values(InterpCase{"gcd8", false, kP63}, InterpCase{"gcd8", true, kP63},
                                           InterpCase{"evalgp1", false, kP63},
                                           InterpCase{"evalgp1", true, kP63},
                                           InterpCase{"sequence", false, kP63},
                                           InterpCase{"sequence", true, kP63},
                                           InterpCase{"gcd8", false, kP31}, InterpCase{"evalgp1", true, kP31},
                                           InterpCase{"sequence", false, kP31}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, so the flag and the prime are turned into words:
                             // gcd8_SUM_p63. A case that differs only in a further field would
                             // need that field here too.
                             return info.param.evaluator + (info.param.as_sum ? "_SUM_" : "_POLY_") +
                                    (info.param.p == kP31 ? "p31" : "p63");
                         });

// Edge shapes: the zero polynomial, a constant, one variable, a polynomial that vanishes at the
// first powers of the point (x - 2 at x = 2), cancellation down to nothing, a variable listed but
// absent; and sequences that fool a search which stops when Berlekamp-Massey's degree first
// drops: values that vanish at the first powers or end in zeros (which Berlekamp-Massey drops),
// and a prime in which the powers of the point repeat.
class PerEvaluator : public ::testing::TestWithParam<std::string> {};

// The strings double as test names and as --evaluator values. Every TEST_P on PerEvaluator in this
// program runs once for each of them.
INSTANTIATE_TEST_SUITE_P(Evaluators, PerEvaluator, ::testing::Values("gcd8", "evalgp1", "sequence"),
                         [](const auto& info) { return info.param; });

TEST_P(PerEvaluator, SpecialShapesAreRecovered) {
    const std::string ev = GetParam();
    REQUIRE_EXPORTED(interp_exports(ev));
    // An empty prime means that --prime is left out and the tool uses its default.
    struct Case {
        std::string expr, vars, expected, prime = "";
    };
    // Expected strings are compared as text, so they also fix term order, signs and the omission
    // of a coefficient 1. Modulo 17 the coefficients 15 and 12 print as -2 and -5. The product
    // (x-1)*(x-2)*(x-4)*(x-8) is zero at 2^0 to 2^3, and adding y or x^9 removes those zeros while
    // keeping most of the shape.
    const std::vector<Case> cases = {
        {"(z-8)*(z+5)", "z", "z^2 - 3*z - 40"},
        {"15*z^2+6*z+12", "z", "-2*z^2 + 6*z - 5", "17"},
        {"(x-1)*(x-2)*(x-4)*(x-8)", "x", "x^4 - 15*x^3 + 70*x^2 - 120*x + 64"},
        {"(x-1)*(x-2)*(x-4)*(x-8)+y", "x,y", "x^4 - 15*x^3 + 70*x^2 - 120*x + y + 64"},
        {"(x-1)*(x-2)*(x-4)+x^9", "x", "x^9 + x^3 - 7*x^2 + 14*x - 8"},
        {"0", "x", "0"},
        {"x - x", "x,y", "0"},
        {"-7", "x", "-7"},
        {"x - 2", "x", "x - 2"},
        {"(x + y)^3", "x,y", "x^3 + 3*x^2*y + 3*x*y^2 + y^3"},
        {"5*y^2 - 1", "x,y,z", "5*y^2 - 1"},
        {"-x^20", "x", "-x^20"},
    };
    for (const auto& c : cases) {
        for (bool sum : {false, true}) {
            std::vector<std::string> args = {"interp", c.expr, "--vars", c.vars, "--evaluator", ev};
            if (sum) args.push_back("--as-sum");
            if (!c.prime.empty()) args.insert(args.end(), {"--prime", c.prime});
            ToolRun r = run_tool(args);
            // Not fatal, so one failing shape does not hide the results of the others.
            EXPECT_EQ(r.status, 0) << c.expr << (sum ? " SUM\n" : " POLY\n") << describe(r);
            EXPECT_EQ(first_line(r.out), c.expected) << c.expr << (sum ? " SUM" : " POLY");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// random: the demo recovers its polynomial for every evaluator and both object kinds, and reports
// every stage.

TEST_P(PerEvaluator, RandomCommandIsExactForPolyAndSum) {
    const std::string ev = GetParam();
    REQUIRE_EXPORTED(interp_exports(ev));
    for (bool sum : {false, true}) {
        // Everything that shapes the polynomial is fixed, seed included, so the run is repeatable.
        // Four variables up to total degree 8 have 495 monomials, ample for 60 distinct ones.
        std::vector<std::string> args = {"random", "--vars", "4",  "--terms",     "60", "--degree",
                                         "8",      "--seed", "11", "--evaluator", ev};
        if (sum) args.push_back("--as-sum");
        ToolRun r = run_tool(args);
        SCOPED_TRACE(sum ? "SUM" : "POLY");
        ASSERT_EQ(r.status, 0) << describe(r);
        // One line per stage, with its time.
        for (const char* stage : {"\nevaluations ", "\nBerlekamp-Massey ", "\nroots ", "\nsolve "}) {
            // The leading newline in each stage name makes it match only at the start of a line,
            // not inside other text.
            size_t at = r.out.find(stage);
            ASSERT_NE(at, std::string::npos) << stage << " missing:\n" << r.out;
            // Skips that newline and takes the text up to the next one. The line is at least as
            // long as the stage name, so subtracting 3 from its length below cannot wrap around.
            std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
            EXPECT_EQ(line.substr(line.size() - 3), " ms") << line;
        }
        EXPECT_NE(r.out.find("result: exact, 60 of 60 terms"), std::string::npos) << r.out;
    }
}

// ---------------------------------------------------------------------------------------------
// toeplitz-det

const std::vector<std::pair<std::string, std::string>> kToeplitzExports = {
    {"libdetinterp4", "callBB"}, {"libdetinterp4", "interp2var2"}, {"libdetinterp4", "NewtonInverses"}};

TEST(ToeplitzDet, OrderThreeIsTheKnownPolynomial) {
    REQUIRE_EXPORTED(kToeplitzExports);
    // t0^3 - 2 t0 x^2 - t0 y^2 + 2 x^2 y, for several t0 and on both primes.
    for (int64_t p : {kP63, kP31}) {
        // The values cover a coefficient of 1, which is not printed, both signs, and a cube of
        // 10^9. None of them makes a coefficient vanish, which matters because term prints a zero
        // coefficient instead of dropping it.
        for (int64_t t0 : {1, 3, -5, 1000}) {
            // Formats one term the way the tool does. For t0 = 3 the four calls give "2*x^2*y -
            // 6*x^2 - 3*y^2 + 27"; for t0 = -5 the middle signs flip to "+ 10*x^2 + 5*y^2" and the
            // constant is -125.
            auto term = [&](int64_t c, const std::string& mono, bool first) {
                int64_t s = sym(residue(c, p), p);
                std::string out = first ? (s < 0 ? "-" : "") : (s < 0 ? " - " : " + ");
                // Negation is done in unsigned arithmetic, where it is defined for every int64_t,
                // the smallest included.
                uint64_t mag = s < 0 ? 0 - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
                // A constant has no monomial and always shows its number; with a monomial a
                // magnitude of 1 is left out, so y^2 is not written as 1*y^2.
                return out + (mono.empty() ? std::to_string(mag)
                                           : (mag == 1 ? "" : std::to_string(mag) + "*") + mono);
            };
            // The cube is formed modulo p before term sees it, so this step cannot overflow
            // whatever t0 and p are.
            const int64_t cube = static_cast<int64_t>(
                ref_mulmod(ref_mulmod(residue(t0, p), residue(t0, p), p), residue(t0, p), p));
            std::string expected = term(2, "x^2*y", true) + term(-2 * t0, "x^2", false) +
                                   term(-t0, "y^2", false) + term(cube, "", false);
            // The positions are counted from 1: in "t0,x,y" entry 2 is x and entry 3 is y.
            ToolRun r = run_tool({"toeplitz-det", std::to_string(t0) + ",x,y", "--ia", "2", "--ib", "3",
                                  "--prime", std::to_string(p)});
            ASSERT_EQ(r.status, 0) << describe(r);
            // Compares all of standard output, so an extra line or a missing final newline fails
            // too.
            EXPECT_EQ(r.out, expected + "\n") << "t0=" << t0 << " p=" << p;
        }
    }
}

// The determinant of the Toeplitz matrix by Gaussian elimination in 128-bit arithmetic.
int64_t brute_det(const std::vector<int64_t>& t, int64_t p) {
    // Expects entries already in [0, p): the pivot search compares with 0, and a multiple of p
    // would pass for a usable pivot.
    const size_t n = t.size();
    std::vector<std::vector<int64_t>> a(n, std::vector<int64_t>(n));
    // The matrix is symmetric, since entry (r, c) depends only on |r - c|. For t = {a, b, c} the
    // rows are a b c, b a b and c b a.
    for (size_t r = 0; r < n; ++r)
        for (size_t c = 0; c < n; ++c) a[r][c] = t[r > c ? r - c : c - r];
    int64_t det = 1;
    for (size_t i = 0; i < n; ++i) {
        // In exact arithmetic any nonzero pivot will do, so the first one is taken with no regard
        // to its size.
        size_t piv = i;
        while (piv < n && a[piv][i] == 0) ++piv;
        // No pivot in this column means that the matrix is singular, and the determinant is 0.
        if (piv == n) return 0;
        if (piv != i) {
            std::swap(a[piv], a[i]);
            // Swapping two rows changes the sign of the determinant; p - det is its negative
            // modulo p.
            det = (p - det) % p;
        }
        // The determinant is the product of the pivots, collected before the rows below are
        // reduced. The pivot is nonzero modulo a prime, so the inverse on the next line exists.
        det = static_cast<int64_t>(ref_mulmod(det, a[i][i], p));
        int64_t inv = modp::test::ref_inverse(a[i][i], p);
        for (size_t r = i + 1; r < n; ++r) {
            int64_t f = static_cast<int64_t>(ref_mulmod(a[r][i], inv, p));
            // Starts at column i, which turns a[r][i] into 0. The columns to the left are zero
            // already.
            for (size_t c = i; c < n; ++c)
                a[r][c] = modp::test::ref_submod(a[r][c], static_cast<int64_t>(ref_mulmod(f, a[i][c], p)), p);
        }
    }
    return det;
}

// Every exponent vector must have two entries, for x and y in that order, as parse_output builds
// them from {"x", "y"}. The empty polynomial evaluates to 0.
int64_t eval_poly(const Poly& f, int64_t x, int64_t y, int64_t p) {
    int64_t v = 0;
    for (const auto& [e, c] : f) {
        int64_t m = static_cast<int64_t>(
            ref_mulmod(modp::test::ref_powmod(x, e[0], p), modp::test::ref_powmod(y, e[1], p), p));
        // Coefficients are symmetric residues and may be negative, so they are lifted to [0, p)
        // before the product.
        v = modp::test::ref_addmod(v, static_cast<int64_t>(ref_mulmod(residue(c, p), m, p)), p);
    }
    return v;
}

// Checks the polynomial by its values instead of its text: put random numbers in for x and y, and
// it must equal the determinant of the matrix with those numbers in place. Two different
// polynomials of total degree at most 7 agree at a random point with probability at most 7 / p, so
// five points leave little room for a wrong answer to pass.
TEST(ToeplitzDet, AgreesWithEliminationAtRandomPoints) {
    REQUIRE_EXPORTED(kToeplitzExports);
    Rng rng(0x70e9117u);
    const int iters = modp::test::iterations(6);
    for (int it = 0; it < iters; ++it) {
        SCOPED_TRACE(modp::test::seed_note(rng.seed()) + " iteration " + std::to_string(it));
        const int64_t p = it % 2 ? kP31 : kP63;
        // Orders 2 to 7. The positions are drawn independently from 1 to n and can coincide.
        const int n = 2 + static_cast<int>(rng.below(6));
        const int ia = 1 + static_cast<int>(rng.below(n)), ib = 1 + static_cast<int>(rng.below(n));
        std::vector<int64_t> t(n);
        std::string seq;
        for (int i = 0; i < n; ++i) {
            t[i] = static_cast<int64_t>(rng.below(2001)) - 1000;
            if (i) seq += ',';
            // The tool receives the signed entries as drawn, in [-1000, 1000], and reduces them
            // itself; the reference gets them reduced below.
            seq += std::to_string(t[i]);
        }
        ToolRun r = run_tool({"toeplitz-det", seq, "--ia", std::to_string(ia), "--ib", std::to_string(ib),
                              "--prime", std::to_string(p)});
        ASSERT_EQ(r.status, 0) << seq << "\n" << describe(r);
        Poly f = parse_output(first_line(r.out), {"x", "y"});
        for (int k = 0; k < 5; ++k) {
            const int64_t x = rng.residue(p), y = rng.residue(p);
            std::vector<int64_t> tv(n);
            for (int i = 0; i < n; ++i) tv[i] = residue(t[i], p);
            // The order of these two assignments matters when ia equals ib: y then replaces x, so
            // the tool's polynomial is expected to follow y at that position.
            tv[ia - 1] = x;
            tv[ib - 1] = y;
            EXPECT_EQ(eval_poly(f, x, y, p), brute_det(tv, p))
                << seq << " ia=" << ia << " ib=" << ib << " x=" << x << " y=" << y << "\n"
                << r.out;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bad input: status 2, nothing on standard output, one line naming the problem.

TEST(BadInput, StatusTwoAndOneLineNamingTheProblem) {
    // Joins n copies with plus signs, so chain("x", 3) is "x+x+x". The table uses it for an
    // expression whose single summands are moderate but whose total work is not.
    auto chain = [](const std::string& summand, int n) {
        std::string s = summand;
        for (int i = 1; i < n; ++i) s += "+" + summand;
        return s;
    };
    // Builds a list of n ones; ones(129) is one entry over the limit named in the message.
    auto ones = [](int n) {
        std::string s = "1";
        for (int i = 1; i < n; ++i) s += ",1";
        return s;
    };
    struct Case {
        std::vector<std::string> args;
        std::string message;  // what the line must contain
    };
    // Positions are counted from 1: in "3*x*q" the q is the fifth character, and an error at the
    // end points one past the last. Some limits can be worked out by hand: 2 variables up to
    // degree 3 have 10 monomials, 1001^2 = 1002001 exceeds 1000003 - 1, and 21^15 is above 2^63. A
    // control character must come out escaped, or the message would not be plain text.
    const std::vector<Case> cases = {
        {{"interp", "3*x^2*y +", "--vars", "x,y"}, "unexpected end of input at position 10"},
        {{"interp", "3*x*q", "--vars", "x"}, "unknown variable 'q' at position 5"},
        {{"interp", "x $ y", "--vars", "x,y"}, "unexpected character '$' at position 3"},
        {{"interp", "((x)", "--vars", "x"}, "expected ')' at position 5"},
        {{"interp", "x", "--vars", "x", "--prime", "91"}, "--prime: 91 is not a prime"},
        {{"interp", "x", "--vars", "x", "--prime", "1"}, "--prime: 1 is below 3"},
        {{"interp", "x", "--vars", "x", "--prime", "9223372036854775808"},
         "--prime: '9223372036854775808' is out of range"},
        {{"interp", "x", "--vars", "x", "--prime", "0x11"}, "--prime: '0x11' is not an integer"},
        {{"interp", "x", "--vars", "x", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"interp", "x", "--vars", "x", "--evaluator", "magic"}, "--evaluator: 'magic' is not one of"},
        {{"interp", "x", "--vars", "x,x"}, "--vars: variable 'x' is listed twice"},
        {{"interp", "x", "--vars", "x,2y"}, "--vars: '2y' is not a variable name"},
        {{"interp", "x"}, "option --vars is required"},
        {{"interp", "--vars", "x"}, "interp takes one expression"},
        {{"interp", "x^30", "--vars", "x", "--prime", "1000003", "--decode", "small"},
         "degrees too large for p = 1000003"},
        {{"interp", "x^40*y^40", "--vars", "x,y", "--decode", "small"}, "degrees too large"},
        // The discrete-logarithm decoding: p - 1 must be smooth, and (D + 1)^n below p - 1.
        {{"interp", "x", "--vars", "x", "--decode", "dlog", "--prime", "9223372036854775783"},
         "has a prime factor above 2^20"},
        {{"interp", "x^70000", "--vars", "x"}, "takes degrees up to 65535"},
        {{"random", "--vars", "15", "--terms", "5", "--degree", "20"}, "degrees too large for --decode dlog"},
        {{"interp", "x^1000*y^1000", "--vars", "x,y", "--prime", "1000003"},
         "degrees too large for --decode dlog"},
        {{"interp", "x", "--vars", "x", "--decode", "magic"}, "--decode: 'magic' is not one of"},
        {{"interp", "x", "--vars", "x", "--threads", "0"}, "--threads: '0' is out of range"},
        // Exponents past 2^31 fit the 32-bit field of a POLY in one variable.
        {{"interp", "x^2147483648", "--vars", "x"}, "degrees too large"},
        {{"interp", "x^4000000000 + 1", "--vars", "x", "--as-sum"}, "degrees too large"},
        {{"interp", "x^4294967295*x^4294967295", "--vars", "x"}, "exponent too large"},
        // Work beyond a second or so is refused rather than run for hours.
        {{"interp", "(99999999999999999999999999999*x+1)^3000", "--vars", "x"}, "expression too large"},
        {{"interp", chain("(x+1)^1500", 1000), "--vars", "x"}, "expression too large"},
        {{"interp", "100000000000000000000*x", "--vars", "x", "--evaluator", "sequence"},
         "sequence evaluator needs every coefficient below 2^62"},
        {{"interp", std::string("x\xff"), "--vars", "x"}, "EXPR: unexpected character"},
        {{"random", "--vars", "2", "--terms", "100", "--degree", "3"}, "only 10 monomials"},
        {{"random", "--vars", "2", "--terms", "3", "--degree", "40", "--prime", "1000003", "--decode",
          "small"},
         "degrees too large for p = 1000003"},
        {{"interp", std::string("x +\n") + '\x01', "--vars", "x"},
         "unexpected character '\\x01' at position 5"},
        {{"random", "--vars", "0", "--terms", "1", "--degree", "1"}, "--vars: '0' is out of range"},
        {{"random", "--vars", "3", "--terms", "5", "--degree", "2", "--seed", "-1"},
         "--seed: '-1' is out of range"},
        {{"random", "--vars", "3", "--terms", "5"}, "option --degree is required"},
        {{"toeplitz-det", "1,2,3", "--ia", "4", "--ib", "1"}, "--ia: '4' is out of range [1, 3]"},
        {{"toeplitz-det", "1", "--ia", "1", "--ib", "1"}, "at least two entries"},
        {{"toeplitz-det", ones(129), "--ia", "1", "--ib", "2"}, "more than 128 entries"},
        {{"toeplitz-det", "1,,3", "--ia", "1", "--ib", "2"}, "entry 2 of the sequence: '' is not an integer"},
        {{"toeplitz-det", "x,2,3", "--ia", "2", "--ib", "3"}, "entry 1 of the sequence is x"},
        {{"toeplitz-det", "1,2,3", "--ia", "1", "--ib", "2", "--prime", "3"}, "fewer than 4 residues"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{}, "no command given"},
    };
    // No exports are required beforehand: these refusals are expected whatever the libraries
    // provide.
    for (const auto& c : cases) {
        ToolRun r = run_tool(c.args);
        std::string shown;
        // Brackets around each argument keep blanks and empty strings visible in a failure.
        for (const auto& a : c.args) shown += " [" + a + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(r.status, 2) << describe(r);
        EXPECT_TRUE(r.out.empty()) << r.out;
        // Looking for the prefix only at position 0 is a starts-with test.
        EXPECT_EQ(r.err.rfind("modp-host: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one newline: the message must end its line, and a newline inside the expression
        // must not break it in two.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// polroots64s prints its progress on standard output; the tool keeps it off its result stream.
TEST(Output, LibraryLinesStayOffTheResults) {
    REQUIRE_EXPORTED(interp_exports("gcd8"));
    ToolRun r = run_tool({"interp", "x^2 - 3*y + 1", "--vars", "x,y"});
    ASSERT_EQ(r.status, 0) << describe(r);
    // The whole stream is compared, so any library line that slipped into the results would fail
    // here.
    EXPECT_EQ(r.out, "x^2 - 3*y + 1\ncheck: equals EXPR\n");
    // The progress line has to turn up on standard error, which shows that it is redirected and
    // not lost. The degree is 3 because the polynomial has three terms: x^2, y and 1.
    EXPECT_NE(r.err.find("roots: deg(f)=3\n"), std::string::npos) << r.err;
}

// Libraries come only from the folder given; a missing one is a failure (status 1), not bad input.
TEST(Output, MissingLibraryFolderIsReported) {
    // The option stands before the command, as it applies to the tool as a whole. The expression
    // is valid, so the folder is the only reason to fail.
    ToolRun r = run_tool({"--lib-dir", "/nonexistent-modp-dir", "interp", "x", "--vars", "x"});
    EXPECT_EQ(r.status, 1) << describe(r);
    EXPECT_NE(r.err.find("libgcd8.so not found in /nonexistent-modp-dir"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST(Help, ToolAndEveryCommand) {
    // Help asked for is a normal result: status 0, and the text on standard output, unlike the
    // messages for bad input.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--help"}, {"interp", "--help"}, {"random", "--help"}, {"toeplitz-det", "--help"}}) {
        ToolRun r = run_tool(args);
        EXPECT_EQ(r.status, 0) << describe(r);
        EXPECT_NE(r.out.find("usage: modp-host"), std::string::npos) << r.out;
    }
}

// Random text never crashes the tool: every run ends with a status, and a refusal is one line.
TEST(BadInput, RandomTextNeverCrashes) {
    // Read once and used to choose the accepted statuses: without the libraries a valid expression
    // cannot be recovered, and status 1 is then allowed too.
    const bool libraries = missing_exports(interp_exports("gcd8")).empty();
    Rng rng(0xf022u);
    // Mixes valid characters with ones that must be refused, such as '$', and with z, which is not
    // among the listed variables, so both lexical and name errors come up.
    const std::string alphabet = "xyz0123456789+-*^() \t,.$";
    const int iters = modp::test::iterations(60);
    for (int it = 0; it < iters; ++it) {
        std::string text;
        // Lengths run from 0 to 15, so the empty expression is among the inputs.
        const int len = static_cast<int>(rng.below(16));
        for (int i = 0; i < len; ++i) text += alphabet[rng.below(alphabet.size())];
        ToolRun r = run_tool({"interp", text, "--vars", "x,y"});
        SCOPED_TRACE("[" + text + "] " + modp::test::seed_note(rng.seed()));
        // Looked at before the status, which says nothing useful about a process ended by a
        // signal.
        ASSERT_EQ(r.signal, 0) << describe(r);
        // With the libraries present every text is either recovered (0) or refused (2).
        if (libraries)
            EXPECT_TRUE(r.status == 0 || r.status == 2) << describe(r);
        else
            EXPECT_TRUE(r.status >= 0 && r.status <= 2) << describe(r);
        if (r.status == 2) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// At scale: both decodings, one thread or several, the number of values.

// The text of `random` with the stage times cut off: what must not depend on the threads.
std::string without_times(const std::string& out) {
    // Used to compare two runs of the same command, whose only permitted difference is the
    // measured time.
    std::istringstream in(out);
    std::string line, s;
    while (std::getline(in, line)) {
        // Cuts the time and the padding before it. In "a b   1.5 ms" the search from the 5 back to
        // a blank stops at index 5, the last character that is not a blank before it is b at index
        // 2, and the first 3 characters remain. The length test comes first because the
        // subtractions are unsigned and would wrap on a short line.
        if (line.size() > 3 && line.compare(line.size() - 3, 3, " ms") == 0)
            line = line.substr(0, line.find_last_not_of(' ', line.rfind(' ', line.size() - 4)) + 1);
        s += line + "\n";
    }
    return s;
}

// The count of the "evaluations" row of `random`.
size_t values_taken(const std::string& out) {
    size_t at = out.find("\nevaluations ");
    EXPECT_NE(at, std::string::npos) << out;
    // 13 is the length of the searched text, newline and blank included. std::stoul skips the
    // padding and stops after the digits. The test for npos is needed because the EXPECT above
    // does not end the function.
    return at == std::string::npos ? 0 : std::stoul(out.substr(at + 13));
}

// For 60 terms the limit is 167; for 3 terms it is 38.75, cut to 38. Cutting does not tighten it,
// since the counts compared with it are whole numbers.
size_t value_bound(int terms) { return static_cast<size_t>(2.25 * terms + 32); }

TEST_P(PerEvaluator, BothDecodingsAndAnyNumberOfThreadsGiveTheSameExactResult) {
    const std::string ev = GetParam();
    REQUIRE_EXPORTED(interp_exports(ev));
    struct Run {
        std::string vars, degree, decode;
        int terms;
        bool dlog;  // the decoding expected
    };
    // Both decodings are requested by name once, and "auto" is given a case small enough that it
    // should not need discrete logarithms.
    const Run runs[] = {
        {"4", "10", "small", 120, false}, {"8", "16", "dlog", 150, true}, {"3", "9", "auto", 60, false}};
    for (const Run& run : runs) {
        for (bool sum : {false, true}) {
            // Holds the output of the one-thread run, with which the run on three threads is
            // compared. It is declared inside the loop over kinds, so POLY and SUM are not
            // compared with each other.
            std::string first;
            for (const char* threads : {"1", "3"}) {
                std::vector<std::string> args = {
                    "random",   "--vars",      run.vars, "--terms",   std::to_string(run.terms),
                    "--degree", run.degree,    "--seed", "5",         "--decode",
                    run.decode, "--evaluator", ev,       "--threads", threads};
                if (sum) args.push_back("--as-sum");
                SCOPED_TRACE(run.vars + " variables, " + run.decode + (sum ? ", SUM, " : ", POLY, ") +
                             threads + " threads");
                ToolRun r = run_tool(args);
                ASSERT_EQ(r.status, 0) << describe(r);
                EXPECT_NE(r.out.find("result: exact, " + std::to_string(run.terms) + " of " +
                                     std::to_string(run.terms) + " terms"),
                          std::string::npos)
                    << r.out;
                // The text " with w=" has to be present exactly when discrete logarithms are
                // expected; this is how the choice made by auto is observed.
                EXPECT_EQ(r.out.find(" with w=") != std::string::npos, run.dlog) << r.out;
                EXPECT_LE(values_taken(r.out), value_bound(run.terms)) << r.out;
                // The threads must leave no trace in the text apart from the times: terms, counts
                // and stage details have to be identical.
                if (first.empty())
                    first = without_times(r.out);
                else
                    EXPECT_EQ(without_times(r.out), first);
            }
        }
    }
    // 8 variables of degree 16, every x_i^16 present: no point of small primes holds them, and
    // auto takes the discrete logarithms.
    Rng rng(0xd10du);
    std::vector<std::string> vars;
    for (int i = 1; i <= 8; ++i) vars.push_back("x" + std::to_string(i));
    Sample s = random_sample(rng, vars, 60, 16, kP63, false);
    // Appended after the random part, so the text may hold the same monomial twice. The expected
    // polynomial is adjusted for that below.
    for (const auto& v : vars) s.text += " + " + v + "^16";
    std::string all_vars = "x1";
    for (int i = 2; i <= 8; ++i) all_vars += ",x" + std::to_string(i);
    // The same expression is first refused with the small decoding forced, which shows that the
    // success below is due to the automatic choice and not to the input being easy.
    ToolRun refused =
        run_tool({"interp", s.text, "--vars", all_vars, "--decode", "small", "--evaluator", ev});
    EXPECT_EQ(refused.status, 2) << describe(refused);
    EXPECT_NE(refused.err.find("degrees too large"), std::string::npos) << refused.err;
    for (bool sum : {false, true}) {
        std::vector<std::string> args = {"interp", s.text, "--vars", all_vars, "--evaluator", ev};
        if (sum) args.push_back("--as-sum");
        ToolRun r = run_tool(args);
        ASSERT_EQ(r.status, 0) << s.text << "\n" << describe(r);
        EXPECT_NE(r.err.find("discrete-logarithm decoding"), std::string::npos) << r.err;
        Poly want = s.poly;
        // Adds the appended x_i^16 to the expected polynomial. If the random part held the
        // coefficient -1 there, the sum is 0 and the entry is erased, because the tool prints no
        // zero terms. The sums stay tiny beside the prime, so they need no new reduction.
        for (int i = 0; i < 8; ++i) {
            std::vector<int> e(8, 0);
            e[i] = 16;
            want[e] += 1;
            if (want[e] == 0) want.erase(e);
        }
        EXPECT_EQ(parse_output(first_line(r.out), vars), want) << s.text;
    }
}

// The evaluators split the values over threads only where a round is worth it (from some 500
// terms on for sequence): one polynomial that large on one thread and on four, every evaluator,
// the SUM through sequence too.
TEST(Threads, LanesGiveTheSameResult) {
    // The second member selects SUM, which only sequence runs here.
    const std::pair<const char*, bool> runs[] = {
        {"gcd8", false}, {"evalgp1", false}, {"sequence", false}, {"sequence", true}};
    for (const auto& [ev, sum] : runs) {
        REQUIRE_EXPORTED(interp_exports(ev));
        std::string first;
        for (const char* threads : {"1", "4"}) {
            // Four variables up to total degree 12 have 1820 monomials, so 1100 distinct ones
            // exist. No seed is passed: comparing the runs relies on the tool's default giving the
            // same polynomial each time.
            std::vector<std::string> args = {"random", "--vars",      "4", "--terms",   "1100", "--degree",
                                             "12",     "--evaluator", ev,  "--threads", threads};
            if (sum) args.push_back("--as-sum");
            ToolRun r = run_tool(args);
            SCOPED_TRACE(std::string(ev) + (sum ? " SUM, " : " POLY, ") + threads + " threads");
            ASSERT_EQ(r.status, 0) << describe(r);
            EXPECT_NE(r.out.find("result: exact, 1100 of 1100 terms"), std::string::npos) << r.out;
            // For 1100 terms the limit is 2507 values.
            EXPECT_LE(values_taken(r.out), value_bound(1100)) << r.out;
            if (first.empty())
                first = without_times(r.out);
            else
                EXPECT_EQ(without_times(r.out), first);
        }
    }
}

// Discrete logarithms at given primes whose p - 1 has repeated factors (65537 - 1 = 2^16,
// 7681 - 1 = 2^9 * 3 * 5), one factor near 2^18 (1000003 - 1 = 2 * 3 * 166667), or many
// (2^63 - 1249), for every evaluator.
TEST_P(PerEvaluator, DiscreteLogarithmsAtGivenSmoothPrimes) {
    const std::string ev = GetParam();
    REQUIRE_EXPORTED(interp_exports(ev));
    // The highest degree is 20 in two variables, so (20 + 1)^2 = 441 codes are needed, well below
    // 7680, the smallest p - 1 in the list.
    const std::string expr = "x^20*y^3 - 3*x*y^7 + 5*x^11 + 2";
    for (const char* prime : {"65537", "7681", "1000003", "9223372036854774559"}) {
        for (bool sum : {false, true}) {
            std::vector<std::string> args = {"interp", expr,      "--vars", "x,y",         "--decode",
                                             "dlog",   "--prime", prime,    "--evaluator", ev};
            if (sum) args.push_back("--as-sum");
            ToolRun r = run_tool(args);
            SCOPED_TRACE(std::string(prime) + (sum ? " SUM" : " POLY"));
            // Only SUM through sequence may be refused, and then only for this reason; any other
            // refusal fails on the message or on the status check below.
            if (sum && ev == "sequence" && r.status == 2) {
                // Above 2^62 a point value may not fit the immediates the SUM support takes.
                EXPECT_NE(r.err.find("below 2^62"), std::string::npos) << r.err;
                continue;
            }
            ASSERT_EQ(r.status, 0) << describe(r);
            // The output order differs from the input: 5*x^11 moves ahead of -3*x*y^7.
            EXPECT_EQ(first_line(r.out), "x^20*y^3 + 5*x^11 - 3*x*y^7 + 2");
        }
    }
}

// The count of values over many polynomials: the search never takes more than 2.25 T + 32.
TEST(Search, ValueCountStaysWithinTheBound) {
    // Only sequence is measured here; the tests on threads and decodings apply the same bound to
    // the other evaluators.
    REQUIRE_EXPORTED(interp_exports("sequence"));
    Rng rng(0xb0a7du);
    const int iters = modp::test::iterations(12);
    for (int it = 0; it < iters; ++it) {
        // Every third run has 1 to 8 terms, where the constant 32 makes up most of the bound: one
        // term allows 34 values. The others go up to 400 terms, for which the bound is 932. Five
        // variables up to degree 9 have 2002 monomials, so no run is refused for lack of them.
        const int terms = 1 + static_cast<int>(rng.below(it % 3 == 0 ? 8 : 400));
        // The tool's seed is drawn here and named in the trace, so a failing polynomial can be
        // generated again from the command line.
        const std::string seed = std::to_string(rng.below(1000));
        ToolRun r = run_tool({"random", "--vars", "5", "--terms", std::to_string(terms), "--degree", "9",
                              "--seed", seed, "--evaluator", "sequence", "--threads", "2"});
        SCOPED_TRACE(std::to_string(terms) + " terms, seed " + seed);
        ASSERT_EQ(r.status, 0) << describe(r);
        EXPECT_LE(values_taken(r.out), value_bound(terms)) << r.out;
    }
}

// ---------------------------------------------------------------------------------------------
// --json: one object on standard output, read back here and compared with the text output.

struct Json {
    // Starts as null, so a value that was never filled in does not pass for a number or a string.
    enum Kind { null, boolean, number, string, array, object } kind = null;
    std::string text;  // a number as written, or a string's value
    std::vector<Json> items;
    std::map<std::string, Json> members;
    // A missing key gives a shared null value instead of an insertion or an exception, so chains
    // such as j["point"]["z"] work even if "point" is absent, and the comparison at the end fails.
    // The static object keeps the returned reference valid.
    const Json& operator[](const std::string& key) const {
        static const Json none;
        auto it = members.find(key);
        return it == members.end() ? none : it->second;
    }
    // INT64_MIN stands for "not a number" and differs from every value expected in these tests.
    int64_t integer() const { return kind == number ? std::stoll(text) : INT64_MIN; }
};

// A strict reader of the JSON the tool writes: anything malformed fails the test.
class JsonReader {
public:
    // Keeps only a reference, so the string must outlive the reader. The tests parse json.out, a
    // member of a named ToolRun, within one statement.
    explicit JsonReader(const std::string& s) : s_(s) {}
    // One value and then nothing but white space: a second object or stray text after the first
    // fails. The final newline is covered by space().
    Json document() {
        Json v = value();
        space();
        EXPECT_EQ(pos_, s_.size()) << "text after the object: " << s_.substr(pos_);
        return v;
    }

private:
    void space() {
        while (pos_ < s_.size() && isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Skips white space even when the character does not match, but consumes the character only on
    // a match. A caller can therefore test for one symbol and then try another.
    bool eat(char c) {
        space();
        if (pos_ < s_.size() && s_[pos_] == c) return ++pos_, true;
        return false;
    }
    // On failure it reports and returns what it has, which the comma operator puts into one
    // statement; callers need a value even after an error.
    std::string str() {
        std::string out;
        if (!eat('"')) return ADD_FAILURE() << "string expected at " << pos_, out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            // The backslash is dropped and the character after it is taken as it stands, so an
            // escaped quote does not end the string.
            if (s_[pos_] == '\\') ++pos_;
            out += s_[pos_++];
        }
        ++pos_;
        return out;
    }
    // Recursive descent: the first character decides the kind, and objects and arrays call back
    // into this method for their contents. Each branch leaves pos_ just behind what it read. There
    // is no branch for a null literal, so one is reported as unexpected.
    Json value() {
        Json v;
        space();
        if (pos_ >= s_.size()) return ADD_FAILURE() << "value expected", v;
        char c = s_[pos_];
        if (c == '{') {
            v.kind = Json::object;
            ++pos_;
            // The empty object is dealt with first, because the loop below demands a key straight
            // away.
            if (eat('}')) return v;
            // A comma promises another member, so a trailing comma leads to str() meeting '}' and
            // failing.
            do {
                std::string k = str();
                if (!eat(':')) return ADD_FAILURE() << "':' expected at " << pos_, v;
                v.members[k] = value();
            } while (eat(','));
            if (!eat('}')) ADD_FAILURE() << "'}' expected at " << pos_;
        } else if (c == '[') {
            v.kind = Json::array;
            ++pos_;
            // As with objects, the empty array must be caught before the loop, which reads at
            // least one value.
            if (eat(']')) return v;
            do v.items.push_back(value());
            while (eat(','));
            if (!eat(']')) ADD_FAILURE() << "']' expected at " << pos_;
        } else if (c == '"') {
            v.kind = Json::string;
            v.text = str();
        } else if (s_.compare(pos_, 4, "true") == 0 || s_.compare(pos_, 5, "false") == 0) {
            v.kind = Json::boolean;
            v.text = c == 't' ? "true" : "false";
            pos_ += v.text.size();
        } else {
            v.kind = Json::number;
            size_t end = pos_;
            // Collects every character that can occur in a number without checking their
            // arrangement; conversion is left to integer().
            while (end < s_.size() &&
                   (isdigit(static_cast<unsigned char>(s_[end])) || strchr("-+.eE", s_[end])))
                ++end;
            // Nothing was collected, so the character cannot begin any value.
            if (end == pos_) return ADD_FAILURE() << "unexpected '" << c << "' at " << pos_, v;
            // Kept as written, not converted to double, which could not hold a 63-bit prime
            // exactly.
            v.text = s_.substr(pos_, end - pos_);
            pos_ = end;
        }
        return v;
    }
    const std::string& s_;
    size_t pos_ = 0;
};

// The "terms" member as a polynomial.
Poly json_terms(const Json& j) {
    // Produces the same map as parse_output, so the two output forms can be compared directly. A
    // missing "terms" member gives the zero polynomial.
    Poly f;
    for (const Json& t : j["terms"].items) {
        std::vector<int> e;
        for (const Json& x : t["exps"].items) e.push_back(static_cast<int>(x.integer()));
        // Tested before the assignment below, which would replace the earlier coefficient.
        EXPECT_EQ(f.count(e), 0u) << "monomial listed twice";
        f[e] = t["coef"].integer();
    }
    return f;
}

std::vector<std::string> stage_names(const Json& j) {
    // Returns the names in the order of the output, so callers check completeness and order at
    // once. On the way it checks that every stage has a numeric time and a description of its
    // work.
    std::vector<std::string> names;
    for (const Json& s : j["stages"].items) {
        names.push_back(s["stage"].text);
        EXPECT_EQ(s["ms"].kind, Json::number);
        EXPECT_EQ(s["work"].kind, Json::string);
    }
    return names;
}

TEST(Json, InterpRandomAndToeplitzAgreeWithTheirText) {
    REQUIRE_EXPORTED(interp_exports("gcd8"));
    // The order in which the stages must be listed, for both interp and random.
    const std::vector<std::string> stages = {"evaluations", "Berlekamp-Massey", "roots", "decode", "solve",
                                             "check"};
    {
        const std::vector<std::string> args = {"interp", "3*x^2*y - 5*y + 7", "--vars", "x,y,z"};
        // The same arguments with --json added, so any difference between the two results comes
        // from the output form.
        ToolRun text = run_tool(args), json = run_tool({args[0], args[1], args[2], args[3], "--json"});
        ASSERT_EQ(text.status, 0) << describe(text);
        ASSERT_EQ(json.status, 0) << describe(json);
        // The object takes a single line, ended by one newline.
        EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1) << json.out;
        Json j = JsonReader(json.out).document();
        EXPECT_EQ(json_terms(j), parse_output(first_line(text.out), {"x", "y", "z"}));
        EXPECT_EQ(j["command"].text, "interp");
        EXPECT_EQ(j["expression"].text, args[1]);
        EXPECT_EQ(j["verdict"].text, "exact");
        EXPECT_EQ(j["check"].text, "equals EXPR");
        EXPECT_EQ(j["prime"].integer(), kP63);
        EXPECT_EQ(j["decode"].text, "small");
        EXPECT_EQ(j["point"]["z"].integer(), 1);  // absent from EXPR
        // The product is tested, not each value, so the points 2 and 3 may be given to x and y
        // either way round.
        EXPECT_EQ(j["point"]["x"].integer() * j["point"]["y"].integer(), 6);
        EXPECT_LE(static_cast<size_t>(j["values"].integer()), value_bound(3));
        EXPECT_EQ(stage_names(j), stages);
    }
    {
        const std::vector<std::string> args = {"random", "--vars", "8", "--terms",  "40",   "--degree",
                                               "16",     "--seed", "3", "--decode", "dlog", "--print"};
        ToolRun text = run_tool(args);
        std::vector<std::string> jargs = args;
        // Replaces --print, the last argument, and leaves the rest alone, the seed above all: both
        // runs must generate the same polynomial.
        jargs.back() = "--json";
        ToolRun json = run_tool(jargs);
        ASSERT_EQ(text.status, 0) << describe(text);
        ASSERT_EQ(json.status, 0) << describe(json);
        Json j = JsonReader(json.out).document();
        // The polynomial printed by --print is the line before the result line.
        const size_t result = text.out.find("\nresult: ");
        ASSERT_NE(result, std::string::npos) << text.out;
        // Finds the newline that ends the line before the polynomial and steps past it. If there
        // were none, npos + 1 wraps to 0, the start of the text.
        const size_t line = text.out.rfind('\n', result - 1) + 1;
        std::vector<std::string> vars;
        for (int i = 1; i <= 8; ++i) vars.push_back("x" + std::to_string(i));
        EXPECT_EQ(json_terms(j), parse_output(text.out.substr(line, result - line), vars));
        EXPECT_EQ(j["verdict"].text, "exact");
        EXPECT_EQ(j["decode"].text, "dlog");
        // The newline closes the number, so a prime that merely begins with the same digits does
        // not match. The root is checked in the same way.
        EXPECT_NE(text.out.find("prime " + std::to_string(j["prime"].integer()) + "\n"), std::string::npos)
            << text.out;
        EXPECT_NE(text.out.find(" with w=" + std::to_string(j["root"].integer()) + "\n"), std::string::npos)
            << text.out;
        // The count in the object has to match the one printed in the text's evaluations row.
        EXPECT_EQ(static_cast<size_t>(j["values"].integer()), values_taken(text.out));
        EXPECT_EQ(stage_names(j), stages);
    }
    {
        // Required only here, but a missing routine ends the whole test, after the two blocks
        // above have run.
        REQUIRE_EXPORTED(kToeplitzExports);
        ToolRun text = run_tool({"toeplitz-det", "5,x,y", "--ia", "2", "--ib", "3"});
        ToolRun json = run_tool({"toeplitz-det", "5,x,y", "--ia", "2", "--ib", "3", "--json"});
        ASSERT_EQ(json.status, 0) << describe(json);
        Json j = JsonReader(json.out).document();
        EXPECT_EQ(json_terms(j), parse_output(first_line(text.out), {"x", "y"}));
        EXPECT_EQ(j["command"].text, "toeplitz-det");
        // The extra parentheses keep the preprocessor from splitting the braced list at its comma
        // into a further macro argument.
        EXPECT_EQ(stage_names(j), (std::vector<std::string>{"evaluations", "interpolation"}));
    }
}

}  // namespace
