// Delayed reduction for the sums of products of the bivariate code: dot products with the
// interpolation matrix, the evaluations of rows at a point, single convolution coefficients and
// row products. Each sum is reduced once, at its end.
//
// Two accumulators share the interface of the dense-polynomial accumulators (reset, add_pair,
// add, value), so the pairwise product loops of polyalg2/accumulate.h drive them:
// - DelayedSum adds the full 128-bit products with no reduction at all. A product of residues
//   below 2^50 is below 2^100, so up to 2^28 of them sum to less than 2^128.
// - TripleSum, for every other case, adds the full products into three words with the carry out
//   of the low two counted in the third.
#pragma once

#include "polyalg2/accumulate.h"

namespace modp::bivar {

using arith::i64;
using arith::Reducer;
using arith::u128;
using arith::u64;

// The largest prime, 2^50 - 1, and the largest number of terms for which a sum is accumulated
// without any reduction.
inline constexpr i64 kDelayedPrimeMax = (i64{1} << 50) - 1;
inline constexpr i64 kDelayedTermsMax = i64{1} << 28;

// (p - 1)^2 < 2^100, and 2^28 such products sum to less than 2^128.
static_assert(static_cast<u128>(kDelayedPrimeMax - 1) * (kDelayedPrimeMax - 1) < (u128{1} << 100));
static_assert(kDelayedTermsMax == (i64{1} << (128 - 100)));

class DelayedSum {
public:
    explicit DelayedSum(const Reducer& red) : p_(red.d >> red.s), red_(red) {}

    void reset() { v_ = 0; }
    void add_pair(u64 x0, u64 y0, u64 x1, u64 y1) {
        v_ += static_cast<u128>(x0) * y0;
        v_ += static_cast<u128>(x1) * y1;
    }
    void add(u64 x, u64 y) { v_ += static_cast<u128>(x) * y; }
    // The two parts of one sum: together no more terms than the bound allows.
    void merge(const DelayedSum& o) { v_ += o.v_; }
    // The high word may reach p (t products below p^2 sum to less than p*2^64 only while
    // t*p < 2^64): it is then reduced first, which leaves the value unchanged mod p and meets the
    // two-by-one step's condition H < p.
    i64 value() const {
        u64 hi = static_cast<u64>(v_ >> 64);
        if (hi >= p_) hi = red_.rem(0, hi);
        return static_cast<i64>(red_.rem(hi, static_cast<u64>(v_)));
    }

private:
    u128 v_ = 0;
    u64 p_;
    Reducer red_;
};

// Any p < 2^63: the exact sum of the full products in three words, top*2^128 + v. A product of
// residues is below 2^126, so an addition carries at most 1 into top, and top stays below the
// number of terms. Nothing is reduced before the end; the carry is the only extra work per term,
// where keeping the high word below p would compare and subtract after every pair.
class TripleSum {
public:
    explicit TripleSum(i64 p, const Reducer& red) : p_(static_cast<u64>(p)), red_(red) {}

    void reset() { v_ = 0, top_ = 0; }
    void add(u64 x, u64 y) { top_ += __builtin_add_overflow(v_, static_cast<u128>(x) * y, &v_); }
    // Two products below 2^126 each sum to less than 2^127: one carry for the pair.
    void add_pair(u64 x0, u64 y0, u64 x1, u64 y1) {
        const u128 t = static_cast<u128>(x0) * y0 + static_cast<u128>(x1) * y1;
        top_ += __builtin_add_overflow(v_, t, &v_);
    }
    void merge(const TripleSum& o) { top_ += o.top_ + __builtin_add_overflow(v_, o.v_, &v_); }
    // Each step is a two-by-one reduction with its high word below p: (top*2^64 + hi) mod p when
    // top or hi needs it (short sums have neither), then that times 2^64 plus lo.
    i64 value() const {
        u64 h = static_cast<u64>(v_ >> 64);
        if (top_ != 0 || h >= p_) h = red_.rem(top_ >= p_ ? red_.rem(0, top_) : top_, h);
        return static_cast<i64>(red_.rem(h, static_cast<u64>(v_)));
    }
    // The same without a branch, for sums of fewer than p terms (so top < p) long enough that hi >= p
    // is as likely as not, which a branch would mispredict: (top*2^64 + hi) mod p and then that
    // times 2^64 plus lo are two valid two-by-one steps.
    i64 value_unbranched() const {
        const u64 h = red_.rem(top_, static_cast<u64>(v_ >> 64));
        return static_cast<i64>(red_.rem(h, static_cast<u64>(v_)));
    }

private:
    u128 v_ = 0;
    u64 top_ = 0;
    u64 p_;
    Reducer red_;
};

// Whether sums of up to `terms` products mod p may go without any intermediate reduction.
inline constexpr bool delayed_fits(i64 p, i64 terms) {
    return p <= kDelayedPrimeMax && terms <= kDelayedTermsMax;
}

// Runs body(acc) with DelayedSum when sums of up to `terms` products fit it, else TripleSum.
template <class Body>
inline decltype(auto) with_delayed_accumulator(i64 p, i64 terms, const Reducer& red, Body&& body) {
    if (delayed_fits(p, terms)) {
        DelayedSum acc(red);
        return body(acc);
    }
    TripleSum acc(p, red);
    return body(acc);
}

// X[0]*Y[0] + ... + X[n-1]*Y[n-1] mod p with the accumulator given.
template <class Acc>
inline i64 dot(Acc& acc, const i64* X, const i64* Y, int n) {
    acc.reset();
    poly::add_products<1>(acc, X, Y, n);
    return acc.value();
}

}  // namespace modp::bivar
