// The arena of the host stand-in: objects laid out word by word, kept in place until the arena
// is destroyed.
#include <algorithm>
#include <cstring>

#include "hoststub.h"

namespace modp::hoststub {
namespace {

constexpr size_t kBlockWords = size_t{1} << 16;

// The id takes bits 32 to 37 and the length the low 32: id 5 with length 3 gives 0x500000003.
Word header(int id, uint32_t length) { return (static_cast<Word>(id & 63) << 32) | length; }

// The word is shared by n exponents and their total degree, hence n + 1 fields; three variables
// get 16 bits each.
int field_bits(int n) { return 64 / (n + 1); }

}  // namespace

// The first variable lands in the highest exponent field, with the total degree above it. For {2,
// 1}, b is 21 and the word is 3 << 42 | 2 << 21 | 1. On failure out is left as it was.
bool pack_monomial(std::span<const uint32_t> exps, Word& out) {
    const int n = static_cast<int>(exps.size());
    if (n > 63) return false;
    const int b = field_bits(n);
    uint64_t total = 0;
    Word m = 0;
    for (int k = 0; k < n; ++k) {
        // Variable k+1 (1-based) sits in field n-1-k.
        if (b < 64 && (static_cast<uint64_t>(exps[k]) >> b) != 0) return false;
        total += exps[k];
        m |= static_cast<Word>(exps[k]) << ((n - 1 - k) * b);
    }
    const int top = n * b;  // bits top..63 hold the total degree
    // The exponents may fit while their sum does not: with n = 3 the degree has 16 bits, so
    // {40000, 40000, 0} is refused.
    if (top > 0 && top < 64 && (total >> (64 - top)) != 0) return false;
    out = m | (top < 64 ? total << top : 0);
    return true;
}

std::vector<uint32_t> unpack_monomial(Word m, int n) {
    std::vector<uint32_t> e(std::max(n, 0));
    if (n <= 0 || n > 63) return e;
    const int b = field_bits(n);
    const Word mask = (Word{1} << b) - 1;
    for (int k = 0; k < n; ++k) e[k] = static_cast<uint32_t>((m >> ((n - 1 - k) * b)) & mask);
    return e;
}

Arena::Arena() = default;
Arena::~Arena() = default;

Word* Arena::alloc(size_t nwords) {
    // A request above 16384 words gets its own block and leaves cur_ and left_ alone, so the
    // current block goes on being filled.
    if (nwords > kBlockWords / 4) {
        blocks_.emplace_back(new Word[nwords]());
        return blocks_.back().get();
    }
    // The tail of the old block is abandoned; it is under 16384 words, since larger requests never
    // get here. The trailing () zero-fills the new block.
    if (nwords > left_) {
        blocks_.emplace_back(new Word[kBlockWords]());
        cur_ = blocks_.back().get();
        left_ = kBlockWords;
    }
    Word* w = cur_;
    cur_ += nwords;
    left_ -= nwords;
    return w;
}

Word Arena::object_with_length(int id, uint32_t length, std::span<const Word> body) {
    Word* w = alloc(body.size() + 1);
    w[0] = header(id, length);
    std::copy(body.begin(), body.end(), w + 1);
    return reinterpret_cast<Word>(w);
}

Word Arena::object(int id, std::span<const Word> body) {
    return object_with_length(id, static_cast<uint32_t>(body.size() + 1), body);
}

Word Arena::big(bool negative, std::span<const uint64_t> limbs) {
    std::vector<Word> body(2 + limbs.size());
    // The limb count goes in body[0], body[1] stays zero and the limbs start at body[2].
    body[0] = limbs.size();
    std::copy(limbs.begin(), limbs.end(), body.begin() + 2);
    return object(negative ? kBigNeg : kBigPos, body);
}

Word Arena::integer(const BigInt& v) {
    int64_t small;
    if (v.fits_immediate(small)) return imm(small);
    return big(v.negative(), v.limbs());
}

Word Arena::fresh_name(std::string_view text, int kind) {
    // The text follows the header, NUL-terminated; the libraries read only the header.
    std::vector<Word> body((text.size() + 8) / 8, 0);
    // The word count (size + 8) / 8 leaves room for the NUL: 7 characters take one word, 8 take
    // two.
    std::memcpy(body.data(), text.data(), text.size());
    Word obj = object(kind, body);
    texts_[obj] = std::string(text);
    return obj;
}

// Interns by text and kind: asking again returns the same object, whereas fresh_name makes a new
// one each time.
Word Arena::name(std::string_view text, int kind) {
    auto key = std::make_pair(std::string(text), kind);
    auto it = names_.find(key);
    if (it != names_.end()) return it->second;
    Word obj = fresh_name(text, kind);
    names_.emplace(std::move(key), obj);
    return obj;
}

std::string Arena::name_text(Word obj) const {
    auto it = texts_.find(obj);
    return it == texts_.end() ? std::string() : it->second;
}

Word Arena::list(std::span<const Word> elems) { return object(kList, {seq(elems)}); }

Word Arena::array(std::span<const int64_t> v) {
    // An empty array still gets one word, so the object has storage to point at. The element count
    // is not recorded in the object.
    Word* data = alloc(std::max<size_t>(v.size(), 1));
    std::copy(v.begin(), v.end(), reinterpret_cast<int64_t*>(data));
    return object(kArray, {reinterpret_cast<Word>(data)});
}

Word Arena::prod(std::span<const std::pair<Word, int64_t>> factors) {
    std::vector<Word> body;
    body.reserve(2 * factors.size());
    for (const auto& [base, e] : factors) {
        body.push_back(base);
        body.push_back(imm(e));
    }
    return object(kProd, body);
}

Word Arena::sum_of(std::span<const std::pair<Word, Word>> pairs) {
    std::vector<Word> body;
    body.reserve(2 * pairs.size());
    for (const auto& [term, coef] : pairs) {
        body.push_back(term);
        body.push_back(coef);
    }
    return object(kSum, body);
}

Built Arena::poly(std::span<const Word> vars, std::span<const Term> terms) {
    Built r;
    if (vars.size() > 63) {
        r.error = "a POLY holds at most 63 variables";
        return r;
    }
    // The body is the variable sequence, then a packed monomial and a coefficient for each term,
    // in the order given.
    std::vector<Word> body{seq(vars)};
    body.reserve(1 + 2 * terms.size());
    for (const Term& t : terms) {
        Word m;
        if (t.exps.size() != vars.size() || !pack_monomial(t.exps, m)) {
            r.error = t.exps.size() != vars.size() ? "term with the wrong number of exponents"
                                                   : "exponent too large for a packed monomial";
            return r;
        }
        body.push_back(m);
        body.push_back(integer(t.coef));
    }
    r.obj = object(kPoly, body);
    return r;
}

Built Arena::sum(std::span<const Word> vars, std::span<const Term> terms) {
    Built r;
    std::vector<std::pair<Word, Word>> pairs;
    pairs.reserve(terms.size());
    for (const Term& t : terms) {
        if (t.exps.size() != vars.size()) {
            r.error = "term with the wrong number of exponents";
            return r;
        }
        std::vector<std::pair<Word, int64_t>> factors;
        for (size_t k = 0; k < vars.size(); ++k)
            if (t.exps[k] != 0) factors.emplace_back(vars[k], t.exps[k]);
        // Pairs take three shapes: 5 + 3x + 2x^2y becomes (5, 1), (x, 3) and (product of x^2 and
        // y^1, 2). A constant sits in the term place with coefficient 1, and a lone variable goes
        // bare only when its exponent is 1.
        if (factors.empty()) {
            pairs.emplace_back(integer(t.coef), imm(1));
        } else if (factors.size() == 1 && factors[0].second == 1) {
            pairs.emplace_back(factors[0].first, integer(t.coef));
        } else {
            pairs.emplace_back(prod(factors), integer(t.coef));
        }
    }
    r.obj = sum_of(pairs);
    return r;
}

}  // namespace modp::hoststub
