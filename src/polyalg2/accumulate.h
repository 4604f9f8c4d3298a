// How a sum of products of residues is accumulated and reduced once: the one strategy shared by
// products, squares, divisions and dot products.
//
// Every accumulator keeps a running value congruent (up to sign) to the partial sum S of the
// products added so far, inside a range that leaves room for the next pair, and gives S mod p at
// the end with a single reduction by the precomputed reciprocal of p. Which accumulator a routine
// uses depends on p only and never changes a result: every one returns exactly S mod p.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::poly {

using arith::i64;
using arith::Reducer;
using arith::u128;
using arith::u64;

// The largest prime of the small-prime path, 2^31 - 1. Above it the 128-bit accumulator is used.
inline constexpr i64 kSmallPrimeMax = 2147483647;

// Reduction of one word y < 2^64 modulo a small p (p <= 2^31 - 1, so the shift s is >= 33) with
// m = floor((2^128 - 1) / (p 2^64)), read off the reciprocal record without a division: 2^64 + v
// = floor((2^128 - 1) / (p 2^s)), and shifting it right by 64 - s gives m. So
// 2^64/p - 1 - 2^-64 < m <= 2^64/p, hence y/p - 1 < y m / 2^64 <= y/p for every y < 2^64:
// q = floor(y m / 2^64) is floor(y/p) or one less, and y - q p lies in [0, 2p), which one
// conditional subtraction reduces.
class WordReducer {
public:
    WordReducer(i64 p, const Reducer& red)
        : p_(static_cast<u64>(p)), m_(static_cast<u64>(((u128{1} << 64) + red.v) >> (64 - red.s))) {}

    u64 rem(u64 y) const {
        const u64 q = static_cast<u64>((static_cast<u128>(y) * m_) >> 64);
        const u64 r = y - q * p_;
        return r >= p_ ? r - p_ : r;
    }

private:
    u64 p_, m_;
};

// Small primes, p <= 2^31 - 1: one signed 64-bit word t with t = -S (mod p), kept in
// [0, p*2^32) after every step. A product of residues is below p^2 <= 2^62, so t minus two
// products stays above -2^63; adding p*2^32 once brings it back to [0, p*2^32) because
// 2*(p-1)^2 < p*2^32 whenever p <= 2^31. And p*2^32 <= 2^63 - 2^32 is itself a signed word.
class SignedSum {
public:
    SignedSum(i64 p, Reducer red) : corr_(static_cast<u64>(p) << 32), red_(p, red) {}

    void reset() { t_ = 0; }

    // The two products together are below 2(p-1)^2 < 2^63, so t minus them stays a signed word.
    void add_pair(u64 x0, u64 y0, u64 x1, u64 y1) {
        t_ -= static_cast<i64>(x0 * y0 + x1 * y1);
        fold();
    }
    void add(u64 x, u64 y) {
        t_ -= static_cast<i64>(x * y);
        fold();
    }
    // S becomes 2S: 2t - p*2^32 lies in [-p*2^32, p*2^32) and is congruent to 2t.
    void twice() {
        t_ -= static_cast<i64>(corr_) - t_;
        fold();
    }
    // Adds the sum of another accumulator: t + t' - p*2^32 lies in [-p*2^32, p*2^32).
    void merge(const SignedSum& o) {
        t_ += o.t_ - static_cast<i64>(corr_);
        fold();
    }
    // S mod p: p*2^32 - t lies in (0, p*2^32], an unsigned word congruent to S.
    i64 value() const { return static_cast<i64>(red_.rem(corr_ - static_cast<u64>(t_))); }

private:
    static_assert(static_cast<u128>(kSmallPrimeMax) << 32 < (u128{1} << 63));
    static_assert(2 * static_cast<u128>(kSmallPrimeMax - 1) * (kSmallPrimeMax - 1) <
                  static_cast<u128>(kSmallPrimeMax) << 32);

    void fold() { t_ += static_cast<i64>(arith::negmask(static_cast<u64>(t_)) & corr_); }

    i64 t_ = 0;
    u64 corr_;
    WordReducer red_;
};

// Any p < 2^63: a 128-bit value V = S (mod p) whose high word H is kept below p, so V < p*2^64.
// A product of residues is below p^2 < p*2^63, so V plus two products is below 2p*2^64 <= 2^128
// and its high word below 2p; subtracting p once from H (p*2^64 from V) restores H < p. The final
// remainder is then a valid two-by-one reduction, whose precondition is exactly H < p.
class WideSum {
public:
    WideSum(i64 p, Reducer red) : p_(static_cast<u64>(p)), red_(red) {}

    void reset() { v_ = 0; }

    void add_pair(u64 x0, u64 y0, u64 x1, u64 y1) {
        v_ += static_cast<u128>(x0) * y0 + static_cast<u128>(x1) * y1;
        fold();
    }
    void add(u64 x, u64 y) {
        v_ += static_cast<u128>(x) * y;
        fold();
    }
    // 2V < 2p*2^64, so doubling cannot overflow while H < p.
    void twice() {
        v_ <<= 1;
        fold();
    }
    // Both high words below p: the sum is below 2p*2^64.
    void merge(const WideSum& o) {
        v_ += o.v_;
        fold();
    }
    i64 value() const { return static_cast<i64>(red_.rem(static_cast<u64>(v_ >> 64), static_cast<u64>(v_))); }

private:
    // Subtracting p*2^64 touches the high word only; a mask rather than a branch, since H >= p
    // is as likely as not.
    void fold() {
        const u64 h = static_cast<u64>(v_ >> 64);
        const u64 m = static_cast<u64>(-static_cast<int64_t>(h >= p_));
        v_ = (static_cast<u128>(h - (p_ & m)) << 64) | static_cast<u64>(v_);
    }

    u128 v_ = 0;
    u64 p_;
    Reducer red_;
};

// Division-free alternative for every p: each product is reduced on its own by the reciprocal
// step (the second factor, a residue, is the shifted one) and added as a residue.
class ReducedEachSum {
public:
    ReducedEachSum(i64 p, Reducer red) : p_(p), red_(red) {}

    void reset() { s_ = 0; }

    void add_pair(u64 x0, u64 y0, u64 x1, u64 y1) {
        add(x0, y0);
        add(x1, y1);
    }
    void add(u64 x, u64 y) { s_ = arith::add64s(s_, static_cast<i64>(red_.mul(x, y)), p_); }
    void twice() { s_ = arith::add64s(s_, s_, p_); }
    void merge(const ReducedEachSum& o) { s_ = arith::add64s(s_, o.s_, p_); }
    i64 value() const { return s_; }

private:
    i64 s_ = 0;
    i64 p_;
    Reducer red_;
};

// Adds X[i] * Y[Step * i] for 0 <= i < n, two products at a time in increasing i, the last one
// alone when n is odd. Step = -1 walks Y downwards, as convolutions do. Long sums alternate their
// pairs between acc and a second accumulator, so that two independent chains of additions run
// side by side; the two are merged at the end, which leaves the sum, and so the result, unchanged.
template <int Step, class Acc>
inline void add_products(Acc& acc, const i64* X, const i64* Y, int n) {
    static_assert(Step == 1 || Step == -1);
    auto x = [X](int i) { return static_cast<u64>(X[i]); };
    auto y = [Y](int i) { return static_cast<u64>(Y[Step * i]); };
    int i = 0;
    if (n >= 8) {
        Acc odd = acc;
        odd.reset();
        for (; i + 3 < n; i += 4) {
            acc.add_pair(x(i), y(i), x(i + 1), y(i + 1));
            odd.add_pair(x(i + 2), y(i + 2), x(i + 3), y(i + 3));
        }
        acc.merge(odd);
    }
    for (; i + 1 < n; i += 2) acc.add_pair(x(i), y(i), x(i + 1), y(i + 1));
    if (i < n) acc.add(x(i), y(i));
}

// Two neighbouring coefficients of a convolution at once: acc gets X[i] * Y[-i] and next gets
// X[i] * Y[-i-1] for 0 <= i < n, in pairs as above. The two sums share their loads of X and Y and
// form two independent chains.
template <class Acc>
inline void add_products_twice(Acc& acc, Acc& next, const i64* X, const i64* Y, int n) {
    auto x = [X](int i) { return static_cast<u64>(X[i]); };
    auto y = [Y](int i) { return static_cast<u64>(Y[-i]); };
    int i = 0;
    for (; i + 1 < n; i += 2) {
        const u64 x0 = x(i), x1 = x(i + 1), y1 = y(i + 1);
        acc.add_pair(x0, y(i), x1, y1);
        next.add_pair(x0, y1, x1, y(i + 2));
    }
    if (i < n) {
        acc.add(x(i), y(i));
        next.add(x(i), y(i + 1));
    }
}

// Runs body(acc) with the accumulator of p's path: SignedSum for p <= 2^31 - 1, WideSum above.
template <class Body>
inline decltype(auto) with_accumulator(i64 p, Reducer red, Body&& body) {
    if (p <= kSmallPrimeMax) {
        SignedSum acc(p, red);
        return body(acc);
    }
    WideSum acc(p, red);
    return body(acc);
}

}  // namespace modp::poly
