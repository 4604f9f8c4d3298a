// The host's objects as the libraries read them, in place and never changed.
//
// A reference is one 64-bit word: with its low bit set it is an immediate integer v held as
// 2v + 1, otherwise the address of an object. Word 0 of an object is its header: bits 0..31 the
// length in words, header included; bits 32..37 the type id. Objects are compared by address.
//
// A POLY of n variables packs each monomial in one raw word of fields b = floor(64/(n+1)) bits
// wide: field j (from the bottom) holds the exponent of variable n-j of its SEQ, so the last
// variable sits lowest and the first in field n-1; the total degree fills bits n*b..63. With n = 0
// the word is the total degree; with n >= 64, b = 0 and every field is empty.
#pragma once

#include <cstdint>
#include <type_traits>

namespace modp::host {

using Word = uint64_t;

enum TypeId : int {
    BIGNEG = 1,
    BIGPOS = 2,
    NAME = 8,
    NAME_ALT = 10,  // a second kind of name, read exactly like NAME
    PROD = 14,
    SUM = 16,
    POLY = 17,
    SEQ = 31,
    LIST = 32,
    ARRAY = 40,
};

// --- references ------------------------------------------------------------------------------
inline bool is_immediate(Word w) { return (w & 1) != 0; }
// Arithmetic shift: the stored 2v + 1 gives back v for every v in [-2^62, 2^62).
inline int64_t immediate_value(Word w) { return static_cast<int64_t>(w) >> 1; }
inline const Word* object(Word w) { return reinterpret_cast<const Word*>(w); }
inline Word reference(const Word* obj) { return reinterpret_cast<Word>(obj); }

// --- headers (only for objects, never for immediates) ----------------------------------------
inline int type_id(const Word* obj) { return static_cast<int>((obj[0] >> 32) & 63); }
inline uint32_t length(const Word* obj) { return static_cast<uint32_t>(obj[0]); }

// Whether a reference is an object of the given type (false for immediates).
inline bool is(Word w, int id) { return !is_immediate(w) && type_id(object(w)) == id; }
inline bool is_name(Word w) { return is(w, NAME) || is(w, NAME_ALT); }
inline bool is_bigint(Word w) { return is(w, BIGPOS) || is(w, BIGNEG); }

// --- SEQ and LIST ------------------------------------------------------------------------------
// Elements of a SEQ sit at words 1..L-1, so a 1-based index reads seq[i] directly.
inline uint32_t seq_count(const Word* seq) { return length(seq) == 0 ? 0 : length(seq) - 1; }
// The SEQ reference in word 1 of a LIST.
inline Word list_seq(const Word* list) { return list[1]; }
// The 0-based position of the first P[i] == v, i < n; n when there is none.
inline int findindex(Word v, const Word* P, int n) {
    int i = 0;
    while (i < n && P[i] != v) ++i;
    return i;
}

// --- BIGPOS / BIGNEG ---------------------------------------------------------------------------
inline uint32_t big_limb_count(const Word* big) { return static_cast<uint32_t>(big[1]); }
inline const uint64_t* big_limbs(const Word* big) { return big + 3; }

// --- SUM and PROD: pairs at words 2k+1, 2k+2 ------------------------------------------------------
inline uint32_t pair_count(const Word* obj) { return length(obj) <= 1 ? 0 : (length(obj) - 1) / 2; }

// --- POLY --------------------------------------------------------------------------------------
inline Word poly_vars(const Word* poly) { return poly[1]; }
inline uint32_t poly_term_count(const Word* poly) { return length(poly) <= 2 ? 0 : (length(poly) - 2) / 2; }
inline Word poly_monomial(const Word* poly, uint32_t t) { return poly[2 + 2 * t]; }
inline Word poly_coefficient(const Word* poly, uint32_t t) { return poly[3 + 2 * t]; }

// Field layout of the packed monomials of n variables.
struct Fields {
    int n;      // variables
    int b;      // bits per field
    Word mask;  // 2^b - 1

    explicit Fields(int nvars)
        : n(nvars),
          b(nvars < 0 ? 0 : 64 / (nvars + 1)),
          mask(b == 0    ? 0
               : b >= 64 ? ~Word{0}
                         : (Word{1} << b) - 1) {}

    // Exponent of variable k (1-based): field n-k. A position outside the word reads 0.
    Word exponent(Word m, int k) const {
        int64_t shift = static_cast<int64_t>(n - k) * b;
        return (shift < 0 || shift >= 64) ? 0 : (m >> shift) & mask;
    }
    // The total degree, bits n*b..63 (the whole word for n = 0 and for b = 0).
    Word total(Word m) const {
        int64_t shift = static_cast<int64_t>(n) * b;
        return shift >= 64 ? 0 : m >> shift;
    }

    // The one walk over the fields of a packed monomial: visit(k, e) for k = n, n-1, ..., 1 (the
    // 1-based position of the variable in the SEQ), lowest field first, e the exponent of variable
    // k. For n >= 1 each field has b <= 32 bits, so every shift stays below 64; with b = 0 there
    // are no fields and nothing is visited. A visit that returns false ends the walk, which then
    // returns false.
    template <class Visit>
    bool walk(Word m, Visit&& visit) const {
        if (b == 0) return true;
        for (int k = n; k >= 1; --k, m >>= b) {
            if constexpr (std::is_same_v<decltype(visit(k, m & mask)), bool>) {
                if (!visit(k, m & mask)) return false;
            } else {
                visit(k, m & mask);
            }
        }
        return true;
    }
};

}  // namespace modp::host
