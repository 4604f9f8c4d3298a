#include "polyalg2/div.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "polyalg2/mul.h"

namespace modp::poly {

namespace {

[[noreturn]] void division_by_zero() {
    std::puts("division by zero");
    std::exit(1);
}

}  // namespace

int poldiv_by_inverse(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red, i64 w) {
    return with_accumulator(p, red, [&](auto& acc) { return div_with(acc, A, B, dA, dB, p, red, w); });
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
