// Delayed reduction for the sums of products of the bivariate code: dot products with the
// interpolation matrix, the evaluations of rows at a point, single convolution coefficients and
// row products. Each sum is reduced once, at its end.
//
// Two accumulators share the interface of the dense-polynomial accumulators (reset, add_pair,
// add, value), so the pairwise product loops of polyalg2/accumulate.h drive them:
// - DelayedSum adds the full 128-bit products with no reduction at all. A product of residues
//   below 2^50 is below 2^100, so up to 2^28 of them sum to less than 2^128.
// - poly::WideSum, for every other case, keeps the high word below p by subtracting p*2^64 after
//   each pair; the value V < p*2^64 plus two products below 2^126 each stays below 2^128.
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

// Whether sums of up to `terms` products mod p may go without any intermediate reduction.
inline constexpr bool delayed_fits(i64 p, i64 terms) {
    return p <= kDelayedPrimeMax && terms <= kDelayedTermsMax;
}

// Runs body(acc) with DelayedSum when sums of up to `terms` products fit it, else poly::WideSum.
template <class Body>
inline decltype(auto) with_delayed_accumulator(i64 p, i64 terms, const Reducer& red, Body&& body) {
    if (delayed_fits(p, terms)) {
        DelayedSum acc(red);
        return body(acc);
    }
    poly::WideSum acc(p, red);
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
