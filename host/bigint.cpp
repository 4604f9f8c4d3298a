// Signed integers of any size for the host stand-in: sign and magnitude in 64-bit limbs.
#include <algorithm>

#include "hoststub.h"

namespace modp::hoststub {
namespace {

using u128 = unsigned __int128;
using Limbs = std::vector<uint64_t>;

// Returns -1, 0 or 1. Comparing sizes first is right only because neither operand has leading zero
// limbs; otherwise {5, 0} would rank above {7}. At equal sizes the highest limb that differs
// decides.
int cmp_mag(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// The operands may come in either order. The extra limb takes the last carry; if it stays zero,
// from_limbs trims it.
Limbs add_mag(const Limbs& a, const Limbs& b) {
    const Limbs& l = a.size() >= b.size() ? a : b;
    const Limbs& s = a.size() >= b.size() ? b : a;
    Limbs r(l.size() + 1);
    u128 c = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        c += static_cast<u128>(l[i]) + (i < s.size() ? s[i] : 0);
        r[i] = static_cast<uint64_t>(c);
        c >>= 64;
    }
    r[l.size()] = static_cast<uint64_t>(c);
    return r;
}

// a - b for |a| >= |b|.
Limbs sub_mag(const Limbs& a, const Limbs& b) {
    Limbs r(a.size());
    uint64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // A negative difference wraps in 128 bits and leaves a non-zero high half, which becomes
        // the borrow. For {0, 1} - {1}, limb 0 gives 2^64-1 with borrow 1 and limb 1 gives 1-0-1 =
        // 0, a leading zero that from_limbs trims.
        u128 d = static_cast<u128>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
        r[i] = static_cast<uint64_t>(d);
        borrow = (d >> 64) ? 1 : 0;
    }
    return r;
}

// In place: x = x * m + a.
void mul_small_add(Limbs& x, uint64_t m, uint64_t a) {
    u128 c = a;
    for (auto& limb : x) {
        // The sum cannot overflow, since (2^64-1)^2 + (2^64-1) is below 2^128.
        c += static_cast<u128>(limb) * m;
        limb = static_cast<uint64_t>(c);
        c >>= 64;
    }
    // A zero carry adds no limb, so leading zeros in decimal text leave an empty x empty.
    if (c) x.push_back(static_cast<uint64_t>(c));
}

// In place: x = x div d; returns x mod d.
uint64_t div_small(Limbs& x, uint64_t d) {
    u128 r = 0;
    for (size_t i = x.size(); i-- > 0;) {
        // r is below d, so cur / d fits in one limb.
        u128 cur = (r << 64) | x[i];
        x[i] = static_cast<uint64_t>(cur / d);
        r = cur % d;
    }
    while (!x.empty() && x.back() == 0) x.pop_back();
    return static_cast<uint64_t>(r);
}

}  // namespace

BigInt::BigInt(int64_t v) : neg_(v < 0) {
    // Unsigned negation also covers INT64_MIN, whose magnitude 2^63 does not fit in int64_t.
    uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (m) mag_.push_back(m);
}

BigInt BigInt::from_limbs(bool negative, std::vector<uint64_t> limbs) {
    BigInt r;
    r.neg_ = negative;
    r.mag_ = std::move(limbs);
    r.trim();
    return r;
}

// Restores the form that cmp_mag, is_zero and the memberwise == depend on: no leading zero limbs,
// and zero not negative.
void BigInt::trim() {
    while (!mag_.empty() && mag_.back() == 0) mag_.pop_back();
    if (mag_.empty()) neg_ = false;
}

bool BigInt::parse(std::string_view text, BigInt& out) {
    bool neg = false;
    if (!text.empty() && text[0] == '-') {
        neg = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    Limbs mag;
    // 18 decimal digits at a time stay below 2^64.
    size_t i = 0;
    while (i < text.size()) {
        uint64_t chunk = 0, scale = 1;
        for (int k = 0; k < 18 && i < text.size(); ++k, ++i) {
            char c = text[i];
            if (c < '0' || c > '9') return false;
            chunk = chunk * 10 + static_cast<uint64_t>(c - '0');
            scale *= 10;
        }
        // scale is 10 to the number of digits just read, so a short last chunk shifts by less: 19
        // digits go in as 18 with scale 10^18, then one with scale 10.
        mul_small_add(mag, scale, chunk);
    }
    out = from_limbs(neg, std::move(mag));
    return true;
}

bool BigInt::fits_immediate(int64_t& v) const {
    if (mag_.empty()) {
        v = 0;
        return true;
    }
    if (mag_.size() > 1) return false;
    uint64_t m = mag_[0];
    if (!neg_ && m <= static_cast<uint64_t>(kImmMax)) {
        v = static_cast<int64_t>(m);
        return true;
    }
    // The range is lopsided: -2^62 fits, +2^62 does not.
    if (neg_ && m <= (uint64_t{1} << 62)) {
        v = -static_cast<int64_t>(m);
        return true;
    }
    return false;
}

std::string BigInt::to_string() const {
    if (mag_.empty()) return "0";
    Limbs x = mag_;
    std::string digits;
    const uint64_t kTen19 = 10000000000000000000ULL;
    while (!x.empty()) {
        uint64_t r = div_small(x, kTen19);
        // Lower chunks give all 19 digits, zeros included; the top one stops after its last
        // non-zero digit. 10^19 yields nineteen zeros, then 1.
        for (int k = 0; k < 19 && (!x.empty() || r != 0); ++k) {
            digits.push_back(static_cast<char>('0' + r % 10));
            r /= 10;
        }
    }
    if (neg_) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

BigInt BigInt::operator-() const {
    BigInt r = *this;
    if (!r.mag_.empty()) r.neg_ = !r.neg_;
    return r;
}

BigInt operator+(const BigInt& a, const BigInt& b) {
    if (a.neg_ == b.neg_) return BigInt::from_limbs(a.neg_, add_mag(a.mag_, b.mag_));
    int c = cmp_mag(a.mag_, b.mag_);
    if (c == 0) return BigInt();
    return c > 0 ? BigInt::from_limbs(a.neg_, sub_mag(a.mag_, b.mag_))
                 : BigInt::from_limbs(b.neg_, sub_mag(b.mag_, a.mag_));
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    if (a.mag_.empty() || b.mag_.empty()) return BigInt();
    Limbs r(a.mag_.size() + b.mag_.size());
    for (size_t i = 0; i < a.mag_.size(); ++i) {
        u128 c = 0;
        for (size_t j = 0; j < b.mag_.size(); ++j) {
            // The largest possible sum, (2^64-1)^2 + 2(2^64-1), is exactly 2^128-1, so c cannot
            // overflow.
            c += static_cast<u128>(a.mag_[i]) * b.mag_[j] + r[i + j];
            r[i + j] = static_cast<uint64_t>(c);
            c >>= 64;
        }
        // Plain assignment is enough, because earlier rows ended one limb lower and left this one
        // untouched.
        r[i + b.mag_.size()] = static_cast<uint64_t>(c);
    }
    return BigInt::from_limbs(a.neg_ != b.neg_, std::move(r));
}

uint64_t BigInt::mod(uint64_t p) const {
    u128 r = 0;
    for (size_t i = mag_.size(); i-- > 0;) r = ((r << 64) | mag_[i]) % p;
    uint64_t v = static_cast<uint64_t>(r);
    // Moves a negative value's residue into [0, p): -7 mod 5 has v = 2 and gives 3.
    return (neg_ && v != 0) ? p - v : v;
}

}  // namespace modp::hoststub
