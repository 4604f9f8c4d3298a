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

int poldiv64s(i64* A, const i64* B, int dA, int dB, i64 p) {
    if (dB < 0) division_by_zero();
    if (dA < dB) return dA;
    Reducer red(static_cast<u64>(p));
    return with_accumulator(p, red, [&](auto& acc) { return div_with(acc, A, B, dA, dB, p, red); });
}

int poldivrec64s(i64* A, const i64* B, int dA, int dB, i64 p) {
    Reducer red(static_cast<u64>(p));
    if (dB < 0) division_by_zero();
    if (dA < dB) return dA;
    ReducedEachSum acc(p, red);
    return div_with(acc, A, B, dA, dB, p, red);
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

namespace {

// A - (a*x + b)*B; coefficient i of (a*x + b)*B is a*B[i-1] + b*B[i] < 2p^2 < p*2^64, whose high
// word is below p, so one reciprocal step reduces it.
int submul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, const Reducer& red) {
    if (dB < 0) return dA;
    int d = dA;
    if (dB >= dA) {
        for (int i = dA + 1; i <= dB + 1; ++i) A[i] = 0;
        d = dB + 1;
    }
    const u64 ua = static_cast<u64>(a), ub = static_cast<u64>(b);
    A[0] = arith::sub64s(A[0], static_cast<i64>(red.mul(ub, static_cast<u64>(B[0]))), p);
    for (int i = 1; i <= dB; ++i) {
        u128 t = static_cast<u128>(ua) * static_cast<u64>(B[i - 1]) +
                 static_cast<u128>(ub) * static_cast<u64>(B[i]);
        A[i] =
            arith::sub64s(A[i], static_cast<i64>(red.rem(static_cast<u64>(t >> 64), static_cast<u64>(t))), p);
    }
    A[dB + 1] = arith::sub64s(A[dB + 1], static_cast<i64>(red.mul(ua, static_cast<u64>(B[dB]))), p);
    return poldeg64s(A, d);
}

}  // namespace

int polsubmul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p) {
    return submul(A, B, a, b, dA, dB, p, Reducer(static_cast<u64>(p)));
}

int polsubmulP(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, const reciprocal64& R) {
    if (dB < 0) return dA;
    const int d = submul(A, B, a, b, dA, dB, p, Reducer(R));
    if (d == dA) std::printf("polsubmul failure: dAin=%d dAout=%d\n", d, d);
    return d;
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
