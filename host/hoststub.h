// The host stand-in: builds host objects in memory, in the layout the libraries read, and parses
// polynomial text into them. Linked by tests, benchmarks and tools; no library links it.
//
// Layout (64-bit little-endian words):
//   reference   one word: low bit 1 = immediate integer v stored as 2v+1 (|v| < 2^62);
//               low bit 0 = address of an object
//   header      word 0 of an object: bits 0..31 length in words (header included), bits 32..37 type id
//   BIGNEG(1)/BIGPOS(2)  word 1 limb count n, word 2 unused (0), words 3.. n limbs, least first
//   NAME(8, 10)          header only, then the name's text (not read by the libraries)
//   PROD(14)             (base, exponent) pairs; SUM(16) (term, coefficient) pairs
//   POLY(17)             word 1 the SEQ of its n variables, then (packed monomial, coefficient) pairs
//   SEQ(31)              elements; LIST(32) word 1 its SEQ; ARRAY(40) word 1 address of int64 elements
//
// A packed monomial of n variables has fields of b = floor(64/(n+1)) bits: field j holds the
// exponent of variable n-j (1-based), so the last variable sits lowest; bits n*b..63 hold the total
// degree.
//
// Every object lives in memory owned by its Arena and keeps its address until the Arena dies.
// Nothing here throws on bad input: builders that can meet bad input return a Built with an error
// message (and, for text, the 0-based position of the fault).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modp::hoststub {

using Word = uint64_t;

enum Type : int {
    kBigNeg = 1,
    kBigPos = 2,
    kName = 8,
    kName2 = 10,  // the second kind of name; the libraries treat it like kName
    kProd = 14,
    kSum = 16,
    kPoly = 17,
    kSeq = 31,
    kList = 32,
    kArray = 40,
};

// Immediate integers hold values in [kImmMin, kImmMax].
inline constexpr int64_t kImmMax = (int64_t{1} << 62) - 1;
inline constexpr int64_t kImmMin = -(int64_t{1} << 62);

// The reference of an immediate integer v in [kImmMin, kImmMax].
inline constexpr Word imm(int64_t v) { return static_cast<Word>(v) * 2 + 1; }
inline constexpr bool is_imm(Word w) { return (w & 1) != 0; }
inline constexpr int64_t imm_value(Word w) { return static_cast<int64_t>(w) >> 1; }

// Reading an object back (for tests and tools).
inline const Word* words(Word obj) { return reinterpret_cast<const Word*>(obj); }
inline int type_of(Word obj) { return static_cast<int>((words(obj)[0] >> 32) & 63); }
inline uint32_t length_of(Word obj) { return static_cast<uint32_t>(words(obj)[0]); }
// Elements of a SEQ (the address of its word 1) and their count.
inline std::span<const Word> seq_elements(Word seq) { return {words(seq) + 1, length_of(seq) - 1u}; }

// A signed integer of any size: sign and magnitude in 64-bit limbs, least significant first, with
// no leading zero limb (zero has no limbs).
class BigInt {
public:
    BigInt() = default;
    BigInt(int64_t v);  // NOLINT: integers convert implicitly
    static BigInt from_limbs(bool negative, std::vector<uint64_t> limbs);
    // Decimal digits with an optional leading '-'; false when the text is not such a number.
    static bool parse(std::string_view text, BigInt& out);

    bool negative() const { return neg_; }
    bool is_zero() const { return mag_.empty(); }
    const std::vector<uint64_t>& limbs() const { return mag_; }
    // The value when it lies in [kImmMin, kImmMax].
    bool fits_immediate(int64_t& v) const;
    std::string to_string() const;

    BigInt operator-() const;
    friend BigInt operator+(const BigInt& a, const BigInt& b);
    friend BigInt operator-(const BigInt& a, const BigInt& b) { return a + (-b); }
    friend BigInt operator*(const BigInt& a, const BigInt& b);
    friend bool operator==(const BigInt& a, const BigInt& b) = default;
    // The residue in [0, p), p > 0.
    uint64_t mod(uint64_t p) const;

private:
    void trim();
    bool neg_ = false;
    std::vector<uint64_t> mag_;
};

// One term of a polynomial given as data: exponents aligned with a list of variables.
struct Term {
    std::vector<uint32_t> exps;
    BigInt coef;
};

// The result of a builder that can refuse its input: obj is valid when ok().
struct Built {
    Word obj = 0;
    std::string error;  // empty on success
    size_t pos = 0;     // for text input: 0-based offset of the fault
    bool ok() const { return error.empty(); }
};

// Packs exponents of n = exps.size() variables (first variable highest) with the total degree on
// top; false when a field or the total degree does not fit its bits (or n > 63).
bool pack_monomial(std::span<const uint32_t> exps, Word& out);
// The exponents of a packed monomial of n variables.
std::vector<uint32_t> unpack_monomial(Word m, int n);

class Arena {
public:
    Arena();
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // --- raw objects --------------------------------------------------------------------------
    // An object of type id with the given words after the header; its header length is
    // body.size() + 1. Builds any object, malformed ones included (for tests).
    Word object(int id, std::span<const Word> body);
    Word object(int id, std::initializer_list<Word> body) { return object(id, std::span<const Word>(body)); }
    // An object whose header claims `length` words (anything), followed by body.
    Word object_with_length(int id, uint32_t length, std::span<const Word> body);

    // --- integers -----------------------------------------------------------------------------
    // An immediate when the value fits, otherwise BIGPOS/BIGNEG.
    Word integer(const BigInt& v);
    // Always BIGPOS/BIGNEG, with exactly these limbs (leading zeros and zero limbs allowed).
    Word big(bool negative, std::span<const uint64_t> limbs);
    Word big(bool negative, std::initializer_list<uint64_t> limbs) {
        return big(negative, std::span<const uint64_t>(limbs.begin(), limbs.size()));
    }

    // --- names ----------------------------------------------------------------------------------
    // The NAME called `text`: the same object for the same text (and kind), so that names compare
    // by address as the host's do.
    Word name(std::string_view text, int kind = kName);
    // A new NAME object with that text, distinct from every other.
    Word fresh_name(std::string_view text, int kind = kName);
    // The text of a NAME built here ("" for an unknown object).
    std::string name_text(Word obj) const;

    // --- containers ---------------------------------------------------------------------------
    Word seq(std::span<const Word> elems) { return object(kSeq, elems); }
    Word seq(std::initializer_list<Word> elems) { return seq(std::span<const Word>(elems)); }
    Word list(std::span<const Word> elems);
    Word list(std::initializer_list<Word> elems) { return list(std::span<const Word>(elems)); }
    // An ARRAY whose elements are a copy of v, kept by the arena.
    Word array(std::span<const int64_t> v);
    Word array(std::initializer_list<int64_t> v) { return array(std::span<const int64_t>(v)); }
    // PROD of (base, exponent) pairs; the exponents are given as values and stored immediate.
    Word prod(std::span<const std::pair<Word, int64_t>> factors);
    Word prod(std::initializer_list<std::pair<Word, int64_t>> f) {
        return prod(std::span(f.begin(), f.size()));
    }
    // SUM of (term, coefficient) pairs, both references, in this order.
    Word sum_of(std::span<const std::pair<Word, Word>> pairs);
    Word sum_of(std::initializer_list<std::pair<Word, Word>> p) {
        return sum_of(std::span(p.begin(), p.size()));
    }

    // --- polynomials from data ----------------------------------------------------------------
    // POLY over vars (NAMEs) with the terms in the given order; each Term has vars.size()
    // exponents. Fails when a monomial does not pack or there are more than 63 variables.
    Built poly(std::span<const Word> vars, std::span<const Term> terms);
    // Expanded SUM over vars, the terms in the given order: a constant term c is the pair (c, 1);
    // c*v (a single variable to the first power) is (v, c); any other monomial is (PROD, c), the
    // PROD listing the variables with a non-zero exponent in the order of vars.
    Built sum(std::span<const Word> vars, std::span<const Term> terms);

    // --- polynomials from text ----------------------------------------------------------------
    // Text: integers of any size, names ([A-Za-z_][A-Za-z0-9_]*), + - * ^, parentheses; ^ takes a
    // non-negative integer exponent (a negative one in expr()).
    //
    // poly: the expanded polynomial as a POLY over vars, zero coefficients dropped, terms by
    // decreasing packed monomial (total degree first). A name outside vars is an error.
    Built poly(std::string_view text, std::span<const Word> vars);
    // sum: the expanded polynomial as a SUM (see sum() above), over the variables in order of
    // first appearance, terms ordered as in poly().
    Built sum(std::string_view text);
    // expr: the expression as written, unexpanded: a sum of several terms (or of one term with a
    // coefficient other than 1) is a SUM of (term, coefficient) pairs, constants as (c, 1); a
    // product of several factors is a PROD of (base, exponent) pairs whose bases may be any
    // expression; numeric factors of a product go into its coefficient. x^-2 is allowed here.
    Built expr(std::string_view text);

    // Limits that keep any text from exhausting memory or the stack.
    static constexpr int kMaxDepth = 200;           // nesting of parentheses
    static constexpr size_t kMaxTerms = 2'000'000;  // terms of an expanded intermediate result

private:
    Word* alloc(size_t nwords);
    std::vector<std::unique_ptr<Word[]>> blocks_;
    Word* cur_ = nullptr;
    size_t left_ = 0;
    std::map<std::pair<std::string, int>, Word> names_;
    std::map<Word, std::string> texts_;
};

}  // namespace modp::hoststub
