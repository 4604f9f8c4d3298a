// The host stand-in: objects laid out word by word as the host lays them out, big integers, packed
// monomials for every variable count, and the text parser with its error positions.
#include "hoststub.h"

#include <gtest/gtest.h>

#include "support/rng.h"

namespace modp::hoststub {
namespace {

using test::iterations;
using test::Rng;
using test::seed_note;
using i128 = __int128;

// The type id sits in the high 32 bits and the length in the low 32. For these objects the length
// counts words including the header itself, so a SEQ of two elements has length 3.
Word hdr(int id, uint64_t len) { return (uint64_t(id) << 32) | len; }

// Each object is read back raw through words() and compared with literal words, so a change of
// header, field order or tagging shows up here rather than in code that uses the accessors on both
// sides.
TEST(HostLayout, ObjectsAreLaidOutWordByWord) {
    Arena a;
    // An immediate v is the word 2v + 1: 0 gives 1, and -1 gives -1, which is all ones. The low
    // bit is therefore set in every immediate.
    EXPECT_EQ(imm(0), 1u);
    EXPECT_EQ(imm(-1), ~Word{0});
    EXPECT_EQ(imm_value(imm(kImmMin)), kImmMin);
    EXPECT_EQ(imm_value(imm(kImmMax)), kImmMax);

    Word x = a.name("x"), y = a.name("y"), x2 = a.name("x", kName2);
    EXPECT_EQ(a.name("x"), x);  // one object per name
    EXPECT_NE(x2, x);
    // name() gives the same object for the same text and type, while fresh_name() makes a new one
    // even when the text is already taken.
    EXPECT_NE(a.fresh_name("x"), x);
    // Objects start on 8-byte boundaries, so the low bit of a pointer is clear and cannot be
    // mistaken for an immediate.
    EXPECT_EQ(x & 7, 0u);
    EXPECT_EQ(type_of(x), kName);
    EXPECT_EQ(type_of(x2), kName2);
    EXPECT_EQ(a.name_text(y), "y");

    Word s = a.seq({x, imm(3)});
    EXPECT_EQ(words(s)[0], hdr(kSeq, 3));
    EXPECT_EQ(words(s)[1], x);
    EXPECT_EQ(words(s)[2], imm(3));

    // A LIST holds one pointer to a SEQ of its elements, so its own length is 2 while the inner
    // SEQ has 1 + 2 words.
    Word l = a.list({x, y});
    EXPECT_EQ(words(l)[0], hdr(kList, 2));
    EXPECT_EQ(words(words(l)[1])[0], hdr(kSeq, 3));

    Word pr = a.prod({{x, 2}, {y, -1}});
    const Word want_prod[] = {hdr(kProd, 5), x, imm(2), y, imm(-1)};
    EXPECT_TRUE(std::equal(want_prod, want_prod + 5, words(pr)));

    // A SUM alternates term and coefficient. The constant 7 is stored as the term 7 with
    // coefficient 1, not as a coefficient without a term.
    Word sm = a.sum_of({{pr, imm(3)}, {imm(7), imm(1)}});
    const Word want_sum[] = {hdr(kSum, 5), pr, imm(3), imm(7), imm(1)};
    EXPECT_TRUE(std::equal(want_sum, want_sum + 5, words(sm)));

    Word arr = a.array({5, -6});
    EXPECT_EQ(words(arr)[0], hdr(kArray, 2));
    // Word 1 of an ARRAY points to the raw signed 64-bit elements. They are not tagged as
    // immediates, so 5 is stored as 5 and not as 11.
    const int64_t* el = reinterpret_cast<const int64_t*>(words(arr)[1]);
    EXPECT_EQ(el[0], 5);
    EXPECT_EQ(el[1], -6);

    // 2^64 + 5 and -(2^64): BIGPOS/BIGNEG with two limbs; word 2 is not part of the value.
    Word bp = a.integer(BigInt::from_limbs(false, {5, 1}));
    // Word 1 is the limb count and the limbs start at word 3, lowest first: 5 + 1 * 2^64. The
    // length is 3 + 2 limbs = 5.
    const Word want_big[] = {hdr(kBigPos, 5), 2, 0, 5, 1};
    EXPECT_TRUE(std::equal(want_big, want_big + 5, words(bp)));
    Word bn = a.integer(-BigInt::from_limbs(false, {0, 1}));
    EXPECT_EQ(words(bn)[0], hdr(kBigNeg, 5));
    // Immediates up to the edges, big integers just beyond them.
    EXPECT_EQ(a.integer(BigInt(kImmMax)), imm(kImmMax));
    EXPECT_EQ(a.integer(BigInt(kImmMin)), imm(kImmMin));
    Word over = a.integer(BigInt(kImmMax) + BigInt(1));
    EXPECT_EQ(words(over)[0], hdr(kBigPos, 4));
    EXPECT_EQ(words(over)[3], uint64_t{1} << 62);
    // The immediate range is not symmetric: it runs from -2^62 to 2^62 - 1. One below the minimum
    // has magnitude 2^62 + 1, and the sign is carried by the type, not by the limb.
    Word under = a.integer(BigInt(kImmMin) - BigInt(1));
    EXPECT_EQ(words(under)[0], hdr(kBigNeg, 4));
    EXPECT_EQ(words(under)[3], (uint64_t{1} << 62) + 1);

    // POLY: word 1 its SEQ of variables, then (monomial, coefficient) pairs in the given order.
    Term terms[] = {{{2, 1}, BigInt(3)}, {{0, 0}, BigInt(-7)}};
    Built p = a.poly(std::vector<Word>{x, y}, terms);
    ASSERT_TRUE(p.ok()) << p.error;
    const Word* w = words(p.obj);
    EXPECT_EQ(w[0], hdr(kPoly, 6));
    EXPECT_EQ(seq_elements(w[1]).size(), 2u);
    EXPECT_EQ(seq_elements(w[1])[0], x);
    // b = 21: y in field 0, x in field 1, total degree from bit 42.
    EXPECT_EQ(w[2], (uint64_t{3} << 42) | (uint64_t{2} << 21) | 1);
    EXPECT_EQ(w[3], imm(3));
    EXPECT_EQ(w[4], 0u);
    EXPECT_EQ(w[5], imm(-7));
}

TEST(HostLayout, PackedMonomialsForEveryVariableCount) {
    Rng rng(501);
    SCOPED_TRACE(seed_note(rng.seed()));
    for (int n = 1; n <= 63; ++n) {
        // The word is split into n + 1 parts, one per variable and one for the total degree, which
        // also gets the leftover bits. For n = 2 the fields have 21 bits and the total has 64 - 42
        // = 22.
        const int b = 64 / (n + 1);
        const int total_bits = 64 - n * b;
        for (int it = 0; it < iterations(30); ++it) {
            std::vector<uint32_t> e(n);
            uint64_t total = 0;
            // Dividing the largest total by n keeps the sum of n exponents within its bits. For n
            // = 3, 65535 / 3 = 21845. For n = 63 the total has a single bit, the cap is 0 and just
            // the zero monomial is tried.
            uint64_t cap = total_bits >= 40 ? (uint64_t{1} << b) - 1 : ((uint64_t{1} << total_bits) - 1) / n;
            // The share of the total can exceed a field: for n = 32 it is (2^32 - 1) / 32, but
            // each field has one bit, so the cap drops to 1.
            cap = std::min(cap, (uint64_t{1} << b) - 1);
            for (auto& x : e) {
                x = static_cast<uint32_t>(rng.below(cap + 1));
                total += x;
            }
            Word m;
            ASSERT_TRUE(pack_monomial(e, m)) << "n=" << n;
            // Independent statement of the layout: variable k (0-based) at bit (n-1-k)*b.
            for (int k = 0; k < n; ++k)
                ASSERT_EQ((m >> ((n - 1 - k) * b)) & ((uint64_t{1} << b) - 1), e[k])
                    << "n=" << n << " k=" << k;
            ASSERT_EQ(m >> (n * b), total) << "n=" << n;
            ASSERT_EQ(unpack_monomial(m, n), e);
        }
        // A field one past its width, and a total degree past its bits, do not pack.
        std::vector<uint32_t> e(n, 0);
        // One variable has b = 32, where the shift below would be as wide as the uint32_t and a
        // 32-bit exponent cannot overflow its field anyway.
        if (b < 32) {
            e[0] = uint32_t{1} << b;
            Word m;
            EXPECT_FALSE(pack_monomial(e, m)) << "n=" << n;
        }
        if (total_bits < 32 + 5) {
            std::fill(e.begin(), e.end(), static_cast<uint32_t>((uint64_t{1} << b) - 1));
            Word m;
            uint64_t total = uint64_t(n) * ((uint64_t{1} << b) - 1);
            // With all fields full, packing depends on the total alone. For n = 2 the total
            // 4194302 fits in 22 bits; for n = 3 the total 196605 does not fit in 16.
            EXPECT_EQ(pack_monomial(e, m), (total >> total_bits) == 0) << "n=" << n;
        }
    }
    // One variable: the exponent is the low half.
    Word m;
    ASSERT_TRUE(pack_monomial(std::vector<uint32_t>{0xFFFFFFFFu}, m));
    EXPECT_EQ(m, 0xFFFFFFFFFFFFFFFFull);
    // With 64 variables the field width 64 / 65 is 0, so even the zero monomial is refused.
    EXPECT_FALSE(pack_monomial(std::vector<uint32_t>(64, 0), m));
}

TEST(HostBigInt, ArithmeticAndDecimalAgreeWith128BitReference) {
    Rng rng(502);
    SCOPED_TRACE(seed_note(rng.seed()));
    // Enough for two limbs, which covers the products below: their magnitude is at most 2^126.
    auto to_i128 = [](const BigInt& v) {
        i128 r = 0;
        for (size_t i = v.limbs().size(); i-- > 0;) r = (r << 64) | v.limbs()[i];
        return v.negative() ? -r : r;
    };
    auto str = [](i128 v) {
        if (v == 0) return std::string("0");
        bool neg = v < 0;
        // The magnitude is taken in unsigned arithmetic, where negation cannot overflow.
        unsigned __int128 m = neg ? -static_cast<unsigned __int128>(v) : v;
        std::string s;
        while (m) s.insert(s.begin(), char('0' + int(m % 10))), m /= 10;
        return neg ? "-" + s : s;
    };
    for (int it = 0; it < iterations(2000); ++it) {
        int64_t x = static_cast<int64_t>(rng.edgy_word()), y = static_cast<int64_t>(rng.edgy_word());
        BigInt a(x), b(y);
        ASSERT_EQ(to_i128(a + b), i128(x) + y);
        ASSERT_EQ(to_i128(a - b), i128(x) - y);
        ASSERT_EQ(to_i128(a * b), i128(x) * y);
        ASSERT_EQ((a * b).to_string(), str(i128(x) * y));
        BigInt back;
        ASSERT_TRUE(BigInt::parse(str(i128(x) * y), back));
        ASSERT_EQ(back, a * b);
        // The shift binds before the or, giving an odd modulus below 2^63 that is never zero.
        uint64_t p = rng.next() >> 1 | 1;
        i128 r = (i128(x) * y) % i128(p);
        // The remainder in C++ takes the sign of the dividend, while mod() must give a value in
        // [0, p). For -7 and 5, % gives -2 and the result is 3.
        ASSERT_EQ((a * b).mod(p), static_cast<uint64_t>(r < 0 ? r + p : r));
    }
    BigInt v;
    ASSERT_TRUE(BigInt::parse("-340282366920938463463374607431768211456", v));  // -2^128
    // This value needs a third limb and lies outside i128, so it is checked by its limbs and sign.
    EXPECT_EQ(v.limbs(), (std::vector<uint64_t>{0, 0, 1}));
    EXPECT_TRUE(v.negative());
    EXPECT_FALSE(BigInt::parse("12a", v));
    EXPECT_FALSE(BigInt::parse("-", v));
}

// poly() expands: the terms of the result, read back from the object.
std::vector<std::pair<std::vector<uint32_t>, std::string>> terms_of(Word poly, int n) {
    std::vector<std::pair<std::vector<uint32_t>, std::string>> r;
    const Word* w = words(poly);
    // Two words, the header and the variables, come before the pairs: length 6 gives two terms and
    // length 2 gives none.
    for (uint32_t t = 0; t < (length_of(poly) - 2) / 2; ++t) {
        Word c = w[3 + 2 * t];
        std::string cs;
        if (is_imm(c)) {
            cs = std::to_string(imm_value(c));
        } else {
            const Word* big = words(c);
            std::vector<uint64_t> limbs(big + 3, big + 3 + big[1]);
            cs = BigInt::from_limbs(type_of(c) == kBigNeg, limbs).to_string();
        }
        r.push_back({unpack_monomial(w[2 + 2 * t], n), cs});
    }
    return r;
}

TEST(HostParser, ExpandsIntoPolyAndSum) {
    Arena a;
    Word x = a.name("x"), y = a.name("y");
    std::vector<Word> xy{x, y};
    Built p = a.poly("3*x^2*y - 5*y + 7", xy);
    ASSERT_TRUE(p.ok()) << p.error;
    using T = std::vector<std::pair<std::vector<uint32_t>, std::string>>;
    EXPECT_EQ(terms_of(p.obj, 2), (T{{{2, 1}, "3"}, {{0, 1}, "-5"}, {{0, 0}, "7"}}));

    // Expansion, cancellation, big coefficients and parentheses.
    p = a.poly("(x + y)^2 - 2*x*y - y*y + 100000000000000000000000*x", xy);
    ASSERT_TRUE(p.ok()) << p.error;
    // The y^2 and x*y terms cancel and must leave no zero terms behind. 10^23 is beyond the
    // immediate range, so this also takes the big integer branch of terms_of. The comparison
    // covers the order of terms too.
    EXPECT_EQ(terms_of(p.obj, 2), (T{{{2, 0}, "1"}, {{1, 0}, "100000000000000000000000"}}));
    p = a.poly("(x - x)*y", xy);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(length_of(p.obj), 2u);  // no terms

    // The SUM of the first example: (PROD x^2 y, 3), (y, -5), (7, 1).
    Built s = a.sum("3*x^2*y - 5*y + 7");
    ASSERT_TRUE(s.ok()) << s.error;
    const Word* w = words(s.obj);
    ASSERT_EQ(w[0], hdr(kSum, 7));
    EXPECT_EQ(type_of(w[1]), kProd);
    const Word want_prod[] = {hdr(kProd, 5), x, imm(2), y, imm(1)};
    EXPECT_TRUE(std::equal(want_prod, want_prod + 5, words(w[1])));
    EXPECT_EQ(w[2], imm(3));
    // A variable to the first power with nothing else stands as itself, without a PROD around it.
    EXPECT_EQ(w[3], y);
    EXPECT_EQ(w[4], imm(-5));
    EXPECT_EQ(w[5], imm(7));
    EXPECT_EQ(w[6], imm(1));

    // expr keeps the structure: x^-2*(y+1)*3 is (PROD(x^-2, SUM), 3) in a one-pair SUM.
    Built e = a.expr("3*x^-2*(y+1)");
    ASSERT_TRUE(e.ok()) << e.error;
    w = words(e.obj);
    ASSERT_EQ(w[0], hdr(kSum, 3));
    // The numeric factor moves out of the PROD into the coefficient of the pair.
    EXPECT_EQ(w[2], imm(3));
    const Word* pr = words(w[1]);
    ASSERT_EQ(pr[0], hdr(kProd, 5));
    EXPECT_EQ(pr[1], x);
    EXPECT_EQ(pr[2], imm(-2));
    EXPECT_EQ(type_of(pr[3]), kSum);
    EXPECT_EQ(pr[4], imm(1));
    EXPECT_EQ(a.expr("x").obj, x);
    // An expression without names folds to a number, and a lone name is returned as its own
    // object; neither is wrapped in a SUM.
    EXPECT_EQ(a.expr("2^3*5 - 1").obj, imm(39));
}

TEST(HostParser, ReportsErrorsWithTheirPosition) {
    Arena a;
    std::vector<Word> xy{a.name("x"), a.name("y")};
    struct Case {
        const char* text;
        size_t pos;
        const char* message;
    };
    // Positions are 0-based offsets into the text, and an unexpected end is reported at the text's
    // length. The last case has an exponent that fits 32 bits on its own but becomes 2^32 in the
    // product, which is reported at the start of the expression.
    const Case cases[] = {
        {"", 0, "unexpected end of input"},          {"3*x +", 5, "unexpected end of input"},
        {"x y", 2, "unexpected character 'y'"},      {"(x + 1", 6, "expected ')'"},
        {"x^y", 2, "expected an integer exponent"},  {"x^-1", 2, "negative exponent"},
        {"2*z", 2, "unknown variable 'z'"},          {"x $ 1", 2, "unexpected character '$'"},
        {"x^99999999999", 2, "exponent too large"},  {"(x+y+1)^100000", 0, "expression too large"},
        {"x^4294967295*x", 0, "exponent too large"},
    };
    for (const auto& c : cases) {
        Built r = a.poly(c.text, xy);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error, c.message) << c.text;
        EXPECT_EQ(r.pos, c.pos) << c.text;
    }
    // A monomial that parses but does not pack: 2 variables leave 21 bits per field.
    Built r = a.poly("x^2097152", xy);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(a.poly(std::string(300, '(') + "x" + std::string(300, ')'), xy).error,
              "expression nested too deeply");
}

TEST(HostParser, AnyTextGivesAnObjectOrAnError) {
    Rng rng(503);
    SCOPED_TRACE(seed_note(rng.seed()));
    const char alphabet[] = "xy0123456789+-*^() $";
    Arena a;
    std::vector<Word> xy{a.name("x"), a.name("y")};
    for (int it = 0; it < iterations(3000); ++it) {
        std::string s;
        // Lengths run from 0 to 23, so empty text occurs. The - 1 leaves out the terminating zero
        // of the alphabet.
        for (size_t len = rng.below(24); len > 0; --len) s += alphabet[rng.below(sizeof alphabet - 1)];
        for (int mode = 0; mode < 3; ++mode) {
            Built r = mode == 0 ? a.poly(s, xy) : mode == 1 ? a.sum(s) : a.expr(s);
            if (!r.ok()) {
                // Equality is allowed because an error at the end of the text has the position
                // s.size().
                ASSERT_LE(r.pos, s.size()) << s;
            }
        }
    }
}

}  // namespace
}  // namespace modp::hoststub
