// Powers modulo a polynomial, equal-degree splitting and the root finder, in every library that
// carries them: results against schoolbook references, the order of the roots against an
// independent model of the splitting, and each library's printed lines byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "modp/libgcd8.h"
#include "polyalg2/cutoffs.h"
#include "support/capture.h"
#include "support/elf_symbols.h"
#include "support/params.h"
#include "support/ref_sparse.h"

namespace modp::test {
namespace {

// a^n mod f by schoolbook products and long division.
Poly ref_powmod_poly(Poly a, uint64_t n, const Poly& f, int64_t p) {
    a = ref_rem(a, f, p);
    Poly r = ref_rem({1}, f, p);
    for (; n; n >>= 1) {
        if (n & 1) r = ref_rem(ref_mul(r, a, p), f, p);
        a = ref_rem(ref_mul(a, a, p), f, p);
    }
    return r;
}

std::vector<int64_t> distinct_nonzero(Rng& rng, int d, int64_t p) {
    std::vector<int64_t> r;
    while (static_cast<int>(r.size()) < d) {
        int64_t x = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
        if (std::find(r.begin(), r.end(), x) == r.end()) r.push_back(x);
    }
    return r;
}

// The generator, written out: two steps of seed*mult per draw, the draw being
// ((s1 >> 32) << 31 | s2 >> 32) mod n.
struct ModelGenerator {
    uint64_t seed, mult;
    int64_t draw(int64_t n) {
        uint64_t s1 = seed * mult, s2 = s1 * mult;
        seed = s2;
        return static_cast<int64_t>((((s1 >> 32) << 31) | (s2 >> 32)) % static_cast<uint64_t>(n));
    }
};

// The order in which splitting lists the roots: for a draw s, h takes the roots rho with
// rho + s a non-residue and q the others; a draw that leaves h empty, or puts every root on the
// same side, is repeated; q's roots come before h's.
void model_split(std::vector<int64_t> roots, int64_t p, ModelGenerator& g, std::vector<int64_t>& out) {
    while (roots.size() > 1) {
        std::vector<int64_t> q, h;
        std::vector<uint64_t> chars;
        const int64_t s = g.draw(p);
        for (int64_t r : roots) {
            uint64_t c =
                ref_powmod(static_cast<uint64_t>(ref_addmod(r, s, p)), static_cast<uint64_t>((p - 1) / 2), p);
            chars.push_back(c);
            (c == static_cast<uint64_t>(p - 1) ? h : q).push_back(r);
        }
        if (std::all_of(chars.begin(), chars.end(), [&](uint64_t c) { return c == chars[0]; }) || h.empty())
            continue;
        model_split(q, p, g, out);
        roots = h;
    }
    out.push_back(roots[0]);
}

class PowMod : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(PowMod, "polpowmod64s");

TEST_P(PowMod, MatchesSquareAndMultiplyBySchoolbook) {
    auto pm = MODP_FN(lib(), polpowmod64s);
    Rng rng(0x5eed11);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : poly_primes()) {
        for (int it = 0; it < iterations(30); ++it) {
            const int df = static_cast<int>(rng.below(it % 6 == 0 ? 80 : 10));
            // A linear base, as the root finder uses, every third case (f is not monic).
            const int da = it % 3 == 0 && df >= 2 ? 1 : static_cast<int>(rng.below(2 * df + 3)) - 1;
            Poly f = random_poly(rng, df, p), a = random_poly(rng, da, p);
            const int64_t n =
                it % 4 == 0 ? static_cast<int64_t>(rng.next() >> 1) : static_cast<int64_t>(rng.below(70));
            std::vector<int64_t> A(a.begin(), a.end());
            A.resize(std::max<size_t>(A.size(), 1));
            std::vector<int64_t> r(std::max(df, 1), -1), W(2 * df);
            const int dr = pm(A.data(), n, f.data(), da, df, r.data(), W.data(), p);
            Poly expect = n == 0 ? Poly{1} : ref_powmod_poly(a, static_cast<uint64_t>(n), f, p);
            ASSERT_EQ(dr, deg(expect)) << "n=" << n << " da=" << da << " df=" << df;
            ASSERT_EQ(Poly(r.begin(), r.begin() + dr + 1), expect);
            // The base afterwards: divided by f in place (remainder in its df low words,
            // quotient above) when n != 0 and da >= df, as it was otherwise.
            Poly base = a;
            if (n != 0 && da >= df) {
                Poly q, rem;
                ref_divrem(a, f, p, q, rem);
                rem.resize(df, 0);
                base = rem;
                base.insert(base.end(), q.begin(), q.end());
            }
            ASSERT_EQ(Poly(A.begin(), A.begin() + (da + 1)), base)
                << "base, n=" << n << " da=" << da << " df=" << df;
        }
    }
}

// A modulus long enough for the shared Newton divisor, a base of full degree (squares and
// products both reduced by it) and a dividend base reduced first.
TEST_P(PowMod, LongModulusSharesItsInverse) {
    auto pm = MODP_FN(lib(), polpowmod64s);
    Rng rng(0x5eed15);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP62}) {
        namespace cut = modp::poly::cutoff;
        // Above the generic transforms' cutoff, and on both sides of the AVX2 ones'.
        const int fa = p <= kP31 ? cut::kDivFixedAvx2Small : cut::kDivFixedAvx2Large;
        for (auto [df, da] : {std::pair{std::max(cut::kDivFixedSmall, cut::kDivFixedLarge) + 30, 0},
                              {std::max(cut::kDivFixedSmall, cut::kDivFixedLarge) + 30, 1},
                              {fa, 0},
                              {fa + 2, 0},
                              {fa + 2, 1}}) {
            da = da ? df + 40 : df - 1;
            const Poly f = random_poly(rng, df, p), a = random_poly(rng, da, p);
            Poly A = a, r(df, -1), W(2 * df);
            const int dr = pm(A.data(), 5, f.data(), da, df, r.data(), W.data(), p);
            const Poly expect = ref_powmod_poly(a, 5, f, p);
            ASSERT_EQ(dr, deg(expect)) << "p=" << p << " da=" << da;
            ASSERT_EQ(Poly(r.begin(), r.begin() + dr + 1), expect);
        }
    }
}

TEST_P(PowMod, EdgeCases) {
    auto pm = MODP_FN(lib(), polpowmod64s);
    const int64_t p = 101;
    const Poly f = {3, 0, 1};  // z^2 + 3
    std::vector<int64_t> W(4), r(2, -1);
    // Exponent 0: 1 even when deg a >= deg f, and a is left alone.
    std::vector<int64_t> a = {5, 7, 9, 2};
    EXPECT_EQ(pm(a.data(), 0, f.data(), 3, 2, r.data(), W.data(), p), 0);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(a, (std::vector<int64_t>{5, 7, 9, 2}));
    // Exponent -1: a mod f; a is reduced in place (quotient in its high words).
    Poly rem = ref_rem({5, 7, 9, 2}, f, p);
    EXPECT_EQ(pm(a.data(), -1, f.data(), 3, 2, r.data(), W.data(), p), deg(rem));
    EXPECT_EQ(Poly(r.begin(), r.begin() + deg(rem) + 1), rem);
    EXPECT_EQ(Poly(a.begin(), a.begin() + 2), rem);
    // Exponent 1 on a reduced base returns it unchanged; df = 0 gives the zero polynomial.
    std::vector<int64_t> b = {4, 6};
    EXPECT_EQ(pm(b.data(), 1, f.data(), 1, 2, r.data(), W.data(), p), 1);
    EXPECT_EQ(r, (std::vector<int64_t>{4, 6}));
    const Poly c = {9};
    std::vector<int64_t> z = {0, 1};
    EXPECT_EQ(pm(z.data(), 100, c.data(), 1, 0, r.data(), W.data(), p), -1);
}

using PowModDeathTest = PowMod;
MODP_FOR_LIBRARIES_EXPORTING(PowModDeathTest, "polpowmod64s");

TEST_P(PowModDeathTest, NegativeModulusDegreeStops) {
    auto pm = MODP_FN(lib(), polpowmod64s);
    std::vector<int64_t> a = {1, 1}, f = {1}, r(2), W(2);
    MODP_EXPECT_STOP(pm(a.data(), 5, f.data(), 1, -1, r.data(), W.data(), 101), "division by zero\n");
}

class Split : public PerLibrary {};
MODP_FOR_LIBRARIES_EXPORTING(Split, "polsplit64s");

// Every root once, in the order the model predicts from the generator's state.
TEST_P(Split, FindsEveryRootInTheOrderOfTheDraws) {
    auto split = MODP_FN(lib(), polsplit64s);
    uint64_t* seed = lib().data<uint64_t>("seed");
    uint64_t* mult = lib().data<uint64_t>("mult");
    Rng rng(0x5eed12);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{7}, int64_t{101}, kP31, kP31b, kP62, kP63}) {
        for (int it = 0; it < iterations(12); ++it) {
            const int d = 1 + static_cast<int>(rng.below(std::min<int64_t>(p - 1, it % 4 == 0 ? 90 : 12)));
            auto roots = distinct_nonzero(rng, d, p);
            Poly f = from_roots(roots, p);
            std::vector<int64_t> F(f.begin(), f.end()), out(d, -1), W(3 * d);
            const uint64_t s0 = rng.next() | 1, m0 = rng.next() | 1;
            *seed = s0, *mult = m0;
            split(F.data(), d, out.data(), W.data(), p);
            ModelGenerator g{s0, m0};
            std::vector<int64_t> expect;
            model_split(roots, p, g, expect);
            ASSERT_EQ(out, expect) << "p=" << p << " d=" << d;
            EXPECT_EQ(*seed, g.seed) << "draws taken";
        }
    }
}

// "time = " and "time=" are followed by a ten-column right-aligned count of milliseconds.
std::string without_times(const std::string& s) {
    static const std::regex times("(time(?: = |=))( *[0-9]+)( ms)");
    std::string out;
    std::sregex_iterator it(s.begin(), s.end(), times), end;
    size_t last = 0;
    for (; it != end; ++it) {
        const auto& m = *it;
        EXPECT_EQ(m[2].length(), 10) << "time field not ten columns: '" << m[2] << "'";
        out += s.substr(last, m.position(0) - last) + m[1].str() + "T" + m[3].str();
        last = m.position(0) + m.length(0);
    }
    return out + s.substr(last);
}

class Roots : public PerLibrary {
protected:
    bool silent() const { return GetParam() == "libgcd8"; }

    struct Run {
        int count;
        std::vector<int64_t> roots;
        std::string out;  // printed lines, times replaced by T
    };

    // With exactly the documented room: roots d words, W 3d words.
    Run run(Poly f, int64_t p) {
        auto roots_fn = MODP_FN(lib(), polroots64s);
        const int d = deg(f);
        std::vector<int64_t> roots(std::max(d, 0), -1), W(3 * std::max(d, 0));
        Run r{};
        std::string printed =
            capture_stdout([&] { r.count = roots_fn(f.data(), d, roots.data(), W.data(), p); });
        r.roots.assign(roots.begin(), roots.begin() + std::max(r.count, 0));
        r.out = without_times(printed);
        return r;
    }
    // What libhensel2, libpolybivar1 and libvsolve4 print; libgcd8 prints nothing.
    std::string lines(const std::string& s) const { return silent() ? "" : s; }
};
MODP_FOR_LIBRARIES_EXPORTING(Roots, "polroots64s");

TEST_P(Roots, EdgeCasesAndTheirPrintedLines) {
    const std::string powmod = "Roots: powmod: x^(p-1) mod f = x^";
    const Poly repeated = ref_mul(from_roots({2, 2}, 101), from_roots({5}, 101), 101);
    const std::string repeated_power = std::to_string(deg(ref_powmod_poly({0, 1}, 100, repeated, 101)));
    struct Case {
        const char* what;
        Poly f;
        int64_t p;
        std::vector<int64_t> roots;  // as a set, except that 0 comes first
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"z^2 - 3z + 2",
         {2, 4, 1},
         7,
         {1, 2},
         "roots: deg(f)=2\n" + powmod +
             "0 + ... time = T ms\nRoots: def(f)=2  #roots=2\nRoots: split time=T ms\n"},
        {"(z - 2)^2 (z - 5)",
         repeated,
         101,
         {2, 5},
         "roots: deg(f)=3\n" + powmod + repeated_power +
             " + ... time = T ms\nRoots: def(f)=3  #roots=2\nRoots: split time=T ms\n"},
        {"z^3 - z",
         {0, 100, 0, 1},
         101,
         {0, 1, 100},
         "roots: deg(f)=3\nroots: deg(f)=2\n" + powmod +
             "0 + ... time = T ms\nRoots: def(f)=2  #roots=2\nRoots: split time=T ms\n"},
        {"z^2 + 1 mod 7",
         {1, 0, 1},
         7,
         {},
         "roots: deg(f)=2\n" + powmod + "0 + ... time = T ms\nRoots: def(f)=2  #roots=0\n"},
        {"3z - 6",
         {101 - 6, 3},
         101,
         {2},
         "roots: deg(f)=1\n" + powmod +
             "0 + ... time = T ms\nRoots: def(f)=1  #roots=1\nRoots: split time=T ms\n"},
        // Constants once the root 0 is recorded: the roots found so far, nothing more printed.
        {"z", {0, 1}, 101, {0}, "roots: deg(f)=1\nroots: deg(f)=0\n" + powmod + "-1 + ... time = T ms\n"},
        {"5 z^4",
         {0, 0, 0, 0, 5},
         101,
         {0},
         "roots: deg(f)=4\nroots: deg(f)=0\n" + powmod + "-1 + ... time = T ms\n"},
        {"constant 7", {7}, 101, {}, "roots: deg(f)=0\n" + powmod + "-1 + ... time = T ms\n"},
        {"z^2 (z - 3) mod 2^62 - 57",
         {0, 0, kP62 - 3, 1},
         kP62,
         {0, 3},
         "roots: deg(f)=3\nroots: deg(f)=1\n" + powmod +
             "0 + ... time = T ms\nRoots: def(f)=1  #roots=1\nRoots: split time=T ms\n"},
        {"z (z - 1) mod 2",
         {0, 1, 1},
         2,
         {0, 1},
         "roots: deg(f)=2\nroots: deg(f)=1\n" + powmod +
             "0 + ... time = T ms\nRoots: def(f)=1  #roots=1\nRoots: split time=T ms\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Run r = run(c.f, c.p);
        ASSERT_EQ(r.count, static_cast<int>(c.roots.size()));
        auto got = r.roots, want = c.roots;
        if (!want.empty() && want[0] == 0) {
            EXPECT_EQ(got[0], 0) << "0 comes first";
        }
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.out, lines(c.printed));
    }
}

// Products of linear factors with multiplicities, the root 0 now and then, and an irreducible
// quadratic factor: every root once, 0 first, the others in the order the model predicts from
// the reset generator; the same order on a second run.
TEST_P(Roots, RandomProductsAgainstTheModel) {
    Rng rng(0x5eed13);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {int64_t{101}, kP31, kP31b, kP50, kP62, kP63big, kP63}) {
        for (int it = 0; it < iterations(6); ++it) {
            const int d = 1 + static_cast<int>(rng.below(it % 3 == 0 ? 70 : 10));
            auto roots = distinct_nonzero(rng, std::min<int64_t>(d, p - 1), p);
            Poly f{1};
            for (size_t i = 0; i < roots.size(); ++i) {
                f = ref_mul(f, {ref_submod(0, roots[i], p), 1}, p);
                if (rng.below(4) == 0) f = ref_mul(f, {ref_submod(0, roots[i], p), 1}, p);
            }
            // z^2 - g for a non-residue g has no root.
            int64_t g = 2;
            while (ref_powmod(g, (p - 1) / 2, p) != static_cast<uint64_t>(p - 1)) ++g;
            if (it % 2) f = ref_mul(f, {p - g, 0, 1}, p);
            const int zeros = static_cast<int>(rng.below(3));
            if (zeros) f.insert(f.begin(), zeros, 0);
            f = ref_scale(f, 1 + static_cast<int64_t>(rng.below(p - 1)), p);  // not monic
            Run r = run(f, p);
            ModelGenerator model{1, 6364136223846793003ULL};
            std::vector<int64_t> expect;
            if (zeros) expect.push_back(0);
            model_split(roots, p, model, expect);
            ASSERT_EQ(r.count, static_cast<int>(expect.size())) << "p=" << p;
            ASSERT_EQ(r.roots, expect) << "p=" << p;
            Run again = run(f, p);
            ASSERT_EQ(again.roots, r.roots);
            ASSERT_EQ(again.out, r.out);
        }
    }
}

// The processor clock is read only for the printed times: the silent copy does not even import it.
TEST_P(Roots, OnlyTheCopiesThatPrintTimesImportTheClock) {
    std::string error;
    const auto symbols = read_dynamic_symbols(library_path(GetParam()), &error);
    ASSERT_FALSE(symbols.empty()) << error;
    const bool imports_clock = std::any_of(
        symbols.begin(), symbols.end(), [](const DynSymbol& s) { return !s.defined && s.name == "clock"; });
    EXPECT_EQ(imports_clock, !silent());
}

TEST_P(Roots, ResetsTheGeneratorBeforeSplitting) {
    uint64_t* seed = lib().data<uint64_t>("seed");
    uint64_t* mult = lib().data<uint64_t>("mult");
    const int64_t p = kP31;
    auto roots = std::vector<int64_t>{3, 5, 8, 13, 21, 34};
    *seed = 12345, *mult = 777;
    Run r = run(from_roots(roots, p), p);
    ModelGenerator model{1, 6364136223846793003ULL};
    std::vector<int64_t> expect;
    model_split(roots, p, model, expect);
    EXPECT_EQ(r.roots, expect);
    EXPECT_EQ(*seed, model.seed);
    EXPECT_EQ(*mult, 6364136223846793003ULL);
    // Without roots to split the generator is not touched.
    *seed = 12345, *mult = 777;
    run({1, 0, 1}, 7);
    EXPECT_EQ(*seed, 12345u);
    EXPECT_EQ(*mult, 777u);
}

// Roots of products of many distinct linear factors, where the powers are reduced by Newton's
// division with the modulus' inverse computed once: the same roots in the order the model
// predicts, and the same printed lines, as on a second run.
TEST_P(Roots, LongProductsAgainstTheModel) {
    Rng rng(0x5eed14);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int64_t p : {kP31, kP31b, kP62, kP63}) {
        const int d = std::max(modp::poly::cutoff::kDivFixedSmall, modp::poly::cutoff::kDivFixedLarge) + 20 +
                      static_cast<int>(rng.below(40));
        auto roots = distinct_nonzero(rng, d, p);
        Poly f{1};
        for (int64_t r : roots) f = ref_mul(f, {ref_submod(0, r, p), 1}, p);
        f = ref_scale(f, 1 + static_cast<int64_t>(rng.below(p - 1)), p);
        Run r = run(f, p);
        ModelGenerator model{1, 6364136223846793003ULL};
        std::vector<int64_t> expect;
        model_split(roots, p, model, expect);
        ASSERT_EQ(r.count, d) << "p=" << p;
        ASSERT_EQ(r.roots, expect) << "p=" << p;
        const std::string d_text = std::to_string(d);
        // f divides z^(p-1) - 1, so the power is the constant 1.
        ASSERT_EQ(r.out, lines("roots: deg(f)=" + d_text +
                               "\nRoots: powmod: x^(p-1) mod f = x^0 + ... time = T ms\n" + "Roots: def(f)=" +
                               d_text + "  #roots=" + d_text + "\nRoots: split time=T ms\n"));
    }
}

}  // namespace
}  // namespace modp::test
