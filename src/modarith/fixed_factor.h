// Multiplication by a residue that stays fixed over many products, with its precomputed quotient
// (Shoup): one high and two low multiplications and one correction per product, shorter than a
// general reduction, for loops that multiply many values by the same factor.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::arith {

class FixedFactor {
public:
    // w a residue mod p < 2^63; wq = floor(w 2^64 / p), found by the two-by-one step (w < p).
    FixedFactor(u64 w, u64 p, const Reducer& red) : w_(w), wq_(red.divrem(w, 0).q), p_(p) {}

    // (a w) mod p for any 64-bit a. q = floor(a wq / 2^64) is floor(a w / p) or one less, since
    // a w / p - a wq / 2^64 = a (w 2^64 / p - wq) / 2^64 < 1; so a w - q p lies in [0, 2p), below
    // 2^64 for p < 2^63, and the 64-bit wrap-around computes it exactly.
    u64 mul(u64 a) const {
        const u64 q = static_cast<u64>((static_cast<u128>(a) * wq_) >> 64);
        const u64 r = a * w_ - q * p_;
        return r >= p_ ? r - p_ : r;
    }
    // (a w + c) mod p for a residue c.
    u64 muladd(u64 a, u64 c) const {
        return static_cast<u64>(add64s(static_cast<i64>(mul(a)), static_cast<i64>(c), static_cast<i64>(p_)));
    }

private:
    u64 w_, wq_, p_;
};

}  // namespace modp::arith
