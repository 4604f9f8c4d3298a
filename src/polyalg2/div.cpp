#include "polyalg2/div.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modarith/alloc.h"
#include "polyalg2/cutoffs.h"
#include "polyalg2/mul.h"
#include "polyalg2/ntt.h"
#include "polyalg2/ntt_avx2.h"

namespace modp::poly {

namespace {

[[noreturn]] void division_by_zero() {
    std::puts("division by zero");
    std::exit(1);
}

}  // namespace

int poldiv_classical(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red, i64 w) {
    return with_accumulator(p, red, [&](auto& acc) { return div_with(acc, A, B, dA, dB, p, red, w); });
}

namespace {

// Newton's method pays where both the quotient (dQ + 1 coefficients) and the divisor are long.
bool newton_pays(int dQ, int dB, i64 p, bool inverse_known) {
    const bool small = p <= kSmallPrimeMax, avx2 = ntt_avx2::available();
    const int c = inverse_known ? (avx2 ? (small ? cutoff::kDivFixedAvx2Small : cutoff::kDivFixedAvx2Large)
                                        : (small ? cutoff::kDivFixedSmall : cutoff::kDivFixedLarge))
                                : (avx2 ? (small ? cutoff::kDivNewtonAvx2Small : cutoff::kDivNewtonAvx2Large)
                                        : (small ? cutoff::kDivNewtonSmall : cutoff::kDivNewtonLarge));
    return dQ + 1 >= c && dB >= c;
}

// w inverts lc(B) exactly: w lc(B) = 1 mod p. Otherwise (a zero leading coefficient, or one that
// is not a unit modulo a composite p) the classical loop's words are whatever it makes of w.
bool unit_leading(const i64* B, int dB, i64 w, const Reducer& red) {
    return B[dB] != 0 && red.mul(static_cast<u64>(w), static_cast<u64>(B[dB])) == 1;
}

// Whether a product whose shorter factor has n coefficients is long enough for the transforms,
// and so for a cyclic product in place of the whole one.
bool transform_length(int n, i64 p) { return n >= mul_transform_cutoff(p); }

size_t power_of_two_at_least(size_t n) {
    size_t L = 1;
    while (L < n) L *= 2;
    return L;
}

}  // namespace

// Newton's iteration for the inverse I of a power series b (b[0] = lc(B) a unit): from I mod x^n,
// I' = I + I (1 - b I) mod x^n' (n' <= 2n) is right mod x^n'. Since b I = 1 mod x^n, the
// correction -I (b I div x^n) only fills the coefficients n..n'-1. Of b I mod x^n' only the words
// n..n'-1 are needed: the product has fewer than n' + n coefficients, so modulo x^L - 1 with
// L >= n' its words from L on fold onto words below n only, and a cyclic product of length L
// gives them.
bool reversed_inverse(const i64* B, int dB, int n, i64 w, i64* I, i64 p, Reducer red) {
    // rev(B) mod x^n (zero above dB), b I (under 3n words) and I times its top (under 2n).
    arith::OptionalScratch<i64> scratch(6 * static_cast<int64_t>(n) + 2);
    if (!scratch) return false;
    i64* b = scratch.get();
    i64* t = b + n;
    i64* u = t + 3 * n;
    for (int i = 0; i < n; ++i) b[i] = i <= dB ? B[dB - i] : 0;
    I[0] = w;
    // The precisions, from n halving down to 1, met again on the way up.
    int prec[34], k = 0;
    for (int m = n; m > 1; m = (m + 1) / 2) prec[k++] = m;
    int have = 1;
    while (k > 0) {
        const int next = prec[--k];
        if (!transform_length(have, p) ||
            !ntt::cyclic(b, next, I, have, power_of_two_at_least(static_cast<size_t>(next)), t, p, red))
            polmul64s(b, I, t, next - 1, have - 1, p, red);
        polmul64s(I, t + have, u, have - 1, next - have - 1, p, red);
        for (int i = 0; i < next - have; ++i) I[have + i] = arith::neg64s(u[i], p);
        have = next;
    }
    return true;
}

// rev(Q) = rev(A) I mod x^(dQ + 1), then the remainder R = A - Q B. Q B = A - R agrees with A from
// x^dB up, so modulo x^L - 1 with L >= dB its cyclic product is, at i < dB, A[i] - R[i] plus the
// known A[i + kL], k >= 1: R[i] = A[i] + sum A[i + kL] - c[i]. Short operands take the low
// dB words of the whole product instead. Everything is read before A is written.
bool poldiv_newton(i64* A, const i64* B, int dA, int dB, const i64* I, i64 p, Reducer red) {
    const int dQ = dA - dB, lq = dQ + 1;
    const int lr = lq < dB ? lq : dB;  // the quotient's coefficients that reach below x^dB
    const size_t L = power_of_two_at_least(static_cast<size_t>(dB));
    const int64_t lp =
        std::max({2 * static_cast<int64_t>(lq), static_cast<int64_t>(lr) + dB, static_cast<int64_t>(L)});
    arith::OptionalScratch<i64> scratch(2 * static_cast<int64_t>(lq) + lp);
    if (!scratch) return false;
    i64* ra = scratch.get();  // rev(A) mod x^lq
    i64* q = ra + lq;         // Q
    i64* prod = q + lq;       // rev(A) I (2 lq - 1 words), later the product for the remainder
    for (int i = 0; i < lq; ++i) ra[i] = A[dA - i];
    polmul64s(ra, I, prod, dQ, dQ, p, red);
    for (int k = 0; k <= dQ; ++k) q[k] = prod[dQ - k];
    if (transform_length(lr, p) && ntt::cyclic(q, lq, B, dB + 1, L, prod, p, red)) {
        for (int i = 0; i < dB; ++i) {
            i64 v = A[i];
            for (int64_t j = i + static_cast<int64_t>(L); j <= dA; j += static_cast<int64_t>(L))
                v = arith::add64s(v, A[j], p);
            A[i] = arith::sub64s(v, prod[i], p);
        }
    } else {
        polmul64s(q, B, prod, lr - 1, dB - 1, p, red);
        for (int i = 0; i < dB; ++i) A[i] = arith::sub64s(A[i], prod[i], p);
    }
    for (int k = 0; k <= dQ; ++k) A[dB + k] = q[k];
    return true;
}

int poldiv_by_inverse(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red, i64 w) {
    const int dQ = dA - dB;
    if (newton_pays(dQ, dB, p, false) && unit_leading(B, dB, w, red)) {
        arith::OptionalScratch<i64> inv(dQ + 1);
        if (inv && reversed_inverse(B, dB, dQ + 1, w, inv.get(), p, red) &&
            poldiv_newton(A, B, dA, dB, inv.get(), p, red))
            return poldeg64s(A, dB - 1);
    }
    return poldiv_classical(A, B, dA, dB, p, red, w);
}

FixedDivisor::FixedDivisor(const i64* f, int df, int max_dA, i64 p, Reducer red)
    : f_(f), df_(df), p_(p), red_(red), w_(df >= 0 ? lc_inverse(f, df, p) : 0) {
    const int n = max_dA - df + 1;
    if (df < 0 || !newton_pays(n - 1, df, p, true) || !unit_leading(f, df, w_, red)) return;
    inv_ = static_cast<i64*>(std::malloc(static_cast<size_t>(n) * sizeof(i64)));
    if (inv_ && reversed_inverse(f, df, n, w_, inv_, p, red)) {
        prec_ = n;
    } else {
        std::free(inv_);
        inv_ = nullptr;
        return;
    }
    if (!transform_length(n < df ? n : df, p)) return;
    // rev(A) I for a quotient of lq <= n coefficients has lq + n - 1 < L1 coefficients: its low
    // words are exact, each a sum of at most n terms. Q f modulo x^L3 - 1 sums, for each of the
    // df + 1 terms of f, at most ceil(n / L3) terms of Q.
    L1_ = power_of_two_at_least(2 * static_cast<size_t>(n) - 1);
    L3_ = power_of_two_at_least(static_cast<size_t>(df));
    // The AVX2 transforms of both operands are cheaper than the generic ones of one.
    if (L1_ <= ntt_avx2::kMaxLength && ntt_avx2::available()) return;
    k1_ = ntt::primes_for(p, 2 * static_cast<u64>(n));
    k3_ = ntt::primes_for(p, (static_cast<u64>(df) + 1) * ((n + L3_ - 1) / L3_ + 1));
    inv_t_ = static_cast<u64*>(std::malloc(k1_ * L1_ * sizeof(u64)));
    f_t_ = static_cast<u64*>(std::malloc(k3_ * L3_ * sizeof(u64)));
    if (!inv_t_ || !f_t_ || !ntt::transform(inv_, n, L1_, k1_, inv_t_) ||
        !ntt::transform(f, df + 1, L3_, k3_, f_t_)) {
        std::free(inv_t_);
        std::free(f_t_);
        inv_t_ = f_t_ = nullptr;
    }
}

FixedDivisor::~FixedDivisor() {
    std::free(inv_);
    std::free(inv_t_);
    std::free(f_t_);
}

// As poldiv_newton, with the transforms of the inverse and of f made once.
bool FixedDivisor::divide_transformed(i64* A, int dA) const {
    const int dQ = dA - df_, lq = dQ + 1;
    arith::OptionalScratch<i64> scratch(2 * static_cast<int64_t>(lq) +
                                        static_cast<int64_t>(std::max(L3_, static_cast<size_t>(lq))));
    if (!scratch) return false;
    i64* ra = scratch.get();
    i64* q = ra + lq;
    i64* prod = q + lq;
    for (int i = 0; i < lq; ++i) ra[i] = A[dA - i];
    if (!ntt::cyclic_transformed(ra, lq, inv_t_, L1_, k1_, static_cast<size_t>(lq), prod, red_)) return false;
    for (int k = 0; k <= dQ; ++k) q[k] = prod[dQ - k];
    if (!ntt::cyclic_transformed(q, lq, f_t_, L3_, k3_, static_cast<size_t>(df_), prod, red_)) return false;
    for (int i = 0; i < df_; ++i) {
        i64 v = A[i];
        for (int64_t j = i + static_cast<int64_t>(L3_); j <= dA; j += static_cast<int64_t>(L3_))
            v = arith::add64s(v, A[j], p_);
        A[i] = arith::sub64s(v, prod[i], p_);
    }
    for (int k = 0; k <= dQ; ++k) A[df_ + k] = q[k];
    return true;
}

int FixedDivisor::divide(i64* A, int dA) const {
    if (df_ < 0) division_by_zero();
    if (dA < df_) return dA;
    const int dQ = dA - df_;
    if (inv_ && dQ + 1 <= prec_ && newton_pays(dQ, df_, p_, true) &&
        poldiv_newton(A, f_, dA, df_, inv_, p_, red_))
        return poldeg64s(A, df_ - 1);
    return poldiv_classical(A, f_, dA, df_, p_, red_, w_);
}

int poldiv64s(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red) {
    if (dB < 0) division_by_zero();
    if (dA < dB) return dA;
    return poldiv_by_inverse(A, B, dA, dB, p, red, lc_inverse(B, dB, p));
}

int poldiv64s(i64* A, const i64* B, int dA, int dB, i64 p) {
    if (dB < 0) division_by_zero();
    if (dA < dB) return dA;
    return poldiv64s(A, B, dA, dB, p, Reducer(static_cast<u64>(p)));
}

int poldivrec64s(i64* A, const i64* B, int dA, int dB, i64 p) {
    Reducer red(static_cast<u64>(p));
    if (dB < 0) division_by_zero();
    if (dA < dB) return dA;
    ReducedEachSum acc(p, red);
    return div_with(acc, A, B, dA, dB, p, red, lc_inverse(B, dB, p));
}

i64 poldiv164s(const i64* A, int d, i64 a, i64* Q, i64 p, const reciprocal64& R) {
    Q[d] = A[d];
    if (d == 0) return A[0];
    Reducer red(R);
    const u64 as = red.shifted(static_cast<u64>(a));
    // Synthetic division: Q[i-1] = A[i-1] + a*Q[i] reads A[i-1] before it is written when Q = A.
    for (int i = d; i >= 1; --i)
        Q[i - 1] = arith::add64s(A[i - 1], static_cast<i64>(red.mul_shifted(static_cast<u64>(Q[i]), as)), p);
    const i64 value = Q[0];
    std::memmove(Q, Q + 1, static_cast<size_t>(d) * sizeof(i64));
    return value;
}

// A - (a*x + b)*B. With the factors shifted, a*B[i-1] + b*B[i] becomes the 128-bit value
// t = B[i-1]*(a << s) + B[i]*(b << s) = 2^s (a*B[i-1] + b*B[i]); each product is below p*2^64, so
// the high word of t is below 2p <= p*2^s (s >= 1 for p < 2^63), which is what the two-by-one step
// by norm = p*2^s needs, and the remainder shifted back is the coefficient mod p.
constexpr int kShoupFrom = 16;  // below, the two divisions cost more than they save
int polsubmul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, Reducer red) {
    if (dB < 0) return dA;
    int d = dA;
    if (dB >= dA) {
        for (int i = dA + 1; i <= dB + 1; ++i) A[i] = 0;
        d = dB + 1;
    }
    const u64 as = red.shifted(static_cast<u64>(a)), bs = red.shifted(static_cast<u64>(b));
    A[0] = arith::sub64s(A[0], static_cast<i64>(red.mul_shifted(static_cast<u64>(B[0]), bs)), p);
    if (p <= kSmallPrimeMax) {
        // Small primes: x = a*B[i-1] + b*B[i] <= 2(p-1)^2 < p*2^32, so A[i] + p*2^32 - x is a
        // positive word congruent to A[i] - x, reduced in one step.
        const u64 corr = static_cast<u64>(p) << 32;
        const WordReducer word(p, red);
        for (int i = 1; i <= dB; ++i) {
            const u64 x = static_cast<u64>(a) * static_cast<u64>(B[i - 1]) +
                          static_cast<u64>(b) * static_cast<u64>(B[i]);
            A[i] = static_cast<i64>(word.rem(static_cast<u64>(A[i]) + corr - x));
        }
    } else if (dB >= kShoupFrom && static_cast<u64>(a) < static_cast<u64>(p) &&
               static_cast<u64>(b) < static_cast<u64>(p)) {
        // Shoup's products by the fixed a and b: with w' = floor(w 2^64 / p) for w < p, the
        // estimate floor(x w' / 2^64) is floor(x w / p) or one less for every word x, so x w minus
        // that multiple of p, taken mod 2^64, is x w mod p or that plus p (below 2p < 2^64). Two
        // divisions per call instead of one two-by-one reduction per coefficient.
        const u64 P = static_cast<u64>(p), ua = static_cast<u64>(a), ub = static_cast<u64>(b);
        const u64 ap = static_cast<u64>((static_cast<u128>(ua) << 64) / P);
        const u64 bp = static_cast<u64>((static_cast<u128>(ub) << 64) / P);
        for (int i = 1; i <= dB; ++i) {
            const u64 x = static_cast<u64>(B[i - 1]), y = static_cast<u64>(B[i]);
            u64 r = x * ua - static_cast<u64>((static_cast<u128>(x) * ap) >> 64) * P;
            u64 t = y * ub - static_cast<u64>((static_cast<u128>(y) * bp) >> 64) * P;
            r -= r >= P ? P : 0;
            t -= t >= P ? P : 0;
            r += t;  // below 2p < 2^64
            r -= r >= P ? P : 0;
            A[i] = arith::sub64s(A[i], static_cast<i64>(r), p);
        }
    } else {
        for (int i = 1; i <= dB; ++i) {
            const u128 t = static_cast<u128>(static_cast<u64>(B[i - 1])) * as +
                           static_cast<u128>(static_cast<u64>(B[i])) * bs;
            const u64 r =
                arith::rem_2by1(static_cast<u64>(t >> 64), static_cast<u64>(t), red.d, red.v) >> red.s;
            A[i] = arith::sub64s(A[i], static_cast<i64>(r), p);
        }
    }
    A[dB + 1] = arith::sub64s(A[dB + 1], static_cast<i64>(red.mul_shifted(static_cast<u64>(B[dB]), as)), p);
    return poldeg64s(A, d);
}

int polsubmulP(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, Reducer red) {
    if (dB < 0) return dA;
    const int d = polsubmul(A, B, a, b, dA, dB, p, red);
    if (d == dA) std::printf("polsubmul failure: dAin=%d dAout=%d\n", d, d);
    return d;
}

int polsubmul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p) {
    return polsubmul(A, B, a, b, dA, dB, p, Reducer(static_cast<u64>(p)));
}

int polsubmulP(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, const reciprocal64& R) {
    return polsubmulP(A, B, a, b, dA, dB, p, Reducer(R));
}

int mulmod64s(const i64* A, const i64* B, const i64* M, int dA, int dB, int dM, i64* T, i64* C, int dC,
              int mode, i64 p) {
    dA = poldeg64s(A, dA);
    dB = poldeg64s(B, dB);
    const int t = polmul64s(A, B, T, dA, dB, p);
    const int r = poldiv64s(T, M, t, dM, p);
    if (mode == 0) {
        polcopy64s(T, r, C);
        for (int i = r + 1; i < dM; ++i) C[i] = 0;
        return r;
    }
    const int d = mode == 1 ? poladd64s(C, T, C, dC, r, p) : polsub64s(C, T, C, dC, r, p);
    return poldeg64s(C, d);
}

}  // namespace modp::poly
