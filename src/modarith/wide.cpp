#include "modarith/wide.h"

#include "modarith/hwdiv.h"
#include "modarith/trap.h"

namespace modp::wide {

namespace {

// 4-word value as (hi, lo) halves of 128 bits each.
struct U256 {
    u128 lo, hi;
};

U256 load256(const u64* X) { return {load128(X), load128(X + 2)}; }
void store256(u64* X, const U256& v) {
    store128(X, v.lo);
    store128(X + 2, v.hi);
}

U256 add(const U256& a, const U256& b) {
    u128 lo = a.lo + b.lo;
    return {lo, a.hi + b.hi + (lo < a.lo ? 1 : 0)};
}

U256 sub(const U256& a, const U256& b) {
    u128 lo = a.lo - b.lo;
    return {lo, a.hi - b.hi - (a.lo < b.lo ? 1 : 0)};
}

// Schoolbook product of two 128-bit values from four 64x64 products; the middle sum carries
// at most into bit 193, which the high half absorbs.
U256 product(u128 a, u128 b) {
    u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
    u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
    u128 p00 = static_cast<u128>(a0) * b0;
    u128 p01 = static_cast<u128>(a0) * b1;
    u128 p10 = static_cast<u128>(a1) * b0;
    u128 p11 = static_cast<u128>(a1) * b1;
    u128 mid = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
    u128 lo = static_cast<u64>(p00) | (mid << 64);
    u128 hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
    return {lo, hi};
}

}  // namespace

void add128(u64* A, const u64* B) { store128(A, load128(A) + load128(B)); }
void sub128(u64* A, const u64* B) { store128(A, load128(A) - load128(B)); }
void mul128(u64* A, u64 a, u64 b) { store128(A, static_cast<u128>(a) * b); }
void fma128(u64* A, u64 a, u64 b) { store128(A, load128(A) + static_cast<u128>(a) * b); }
void fms128(u64* A, u64 a, u64 b) { store128(A, load128(A) - static_cast<u128>(a) * b); }
void add256(u64* A, const u64* B) { store256(A, add(load256(A), load256(B))); }
void sub256(u64* A, const u64* B) { store256(A, sub(load256(A), load256(B))); }
void mul256(u64* C, u128 a, u128 b) { store256(C, product(a, b)); }
void fma256(u64* C, u128 a, u128 b) { store256(C, add(load256(C), product(a, b))); }
void fms256(u64* C, u128 a, u128 b) { store256(C, sub(load256(C), product(a, b))); }

void div128(u64* X, u64 d) { hw::udiv128(X[1], X[0], d, X[0], X[1]); }

// The reciprocal of a normalised two-word N: v = floor((2^192 - 1)/N) - 2^64. Start from the
// reciprocal of the high word alone, floor((2^128 - 1)/N1) - 2^64, and lower it by at most two
// for N1's own remainder (the first correction) and by at most two for the low word N0 (the
// second), as in Moller and Granlund's reciprocal_word_3by2.
reciprocal128 recip2(const u64* D) {
    u64 dlo = D[0], dhi = D[1];
    if (dhi == 0) {
        arith::division_trap();
        return {0, 0, 0, 0};
    }
    u64 s = static_cast<u64>(__builtin_clzll(dhi));
    u64 N1 = s == 0 ? dhi : (dhi << s) | (dlo >> (64 - s));
    u64 N0 = dlo << s;
    u64 v, rem;
    hw::udiv128(~N1, ~u64{0}, N1, v, rem);
    u64 t = N1 * v;
    u64 t2 = t + N0;
    if (t2 < N0) {  // the addition carried
        --v;
        if (t2 >= N1) {
            --v;
            t2 -= N1;
        }
        t2 -= N1;
    }
    t = t2;
    u128 h = static_cast<u128>(v) * N0;
    u64 hh = static_cast<u64>(h >> 64), hl = static_cast<u64>(h);
    u64 t3 = t + hh;
    if (t3 < hh) {  // the addition carried: v is one or two too large
        --v;
        if (t3 > N1 || (t3 == N1 && hl >= N0)) --v;
    }
    return {s, v, N0, N1};
}

void _rec32(u64 u2, u64 u1, u64 u0, u64 s, u64 v, u64 N0, u64 N1, u64* q, u64* rem) {
    if (s != 0) {
        u2 = (u2 << s) | (u1 >> (64 - s));
        u1 = (u1 << s) | (u0 >> (64 - s));
        u0 <<= s;
    }
    u128 qq = static_cast<u128>(v) * u2 + ((static_cast<u128>(u2) << 64) | u1);
    u64 q1 = static_cast<u64>(qq >> 64);
    u64 q0 = static_cast<u64>(qq);
    u64 r1 = u1 - q1 * N1;
    u128 N = (static_cast<u128>(N1) << 64) | N0;
    u128 r = ((static_cast<u128>(r1) << 64) | u0) - N - static_cast<u128>(N0) * q1;
    ++q1;
    if (static_cast<u64>(r >> 64) >= q0) {
        --q1;
        r += N;
    }
    if (r >= N) {
        ++q1;
        r -= N;
    }
    *q = q1;
    store128(rem, r >> s);
}

void rec256(u64* X, const reciprocal128& Rec) {
    u64 qhi, qlo, r[2];
    _rec32(X[3], X[2], X[1], Rec.shift, Rec.inverse, Rec.norm_lo, Rec.norm_hi, &qhi, r);
    _rec32(r[1], r[0], X[0], Rec.shift, Rec.inverse, Rec.norm_lo, Rec.norm_hi, &qlo, r);
    X[0] = qlo;
    X[1] = qhi;
    X[2] = r[0];
    X[3] = r[1];
}

u128 mulrec128(const u64* A, const u64* B, const reciprocal128& Rec) {
    u64 P[4];
    mul256(P, load128(A), load128(B));
    u64 q, r[2];
    _rec32(P[3], P[2], P[1], Rec.shift, Rec.inverse, Rec.norm_lo, Rec.norm_hi, &q, r);
    _rec32(r[1], r[0], P[0], Rec.shift, Rec.inverse, Rec.norm_lo, Rec.norm_hi, &q, r);
    return load128(r);
}

// Long division of a 4-word X by a 2-word D. A one-word divisor is divided out a word at a time
// from the top (each partial remainder stays below it, so no hardware division can fault); a
// two-word divisor goes through its reciprocal and two three-by-two steps, exact whenever the
// quotient fits in 128 bits, that is when (X[3], X[2]) < D.
void _div42(const u64* X, const u64* D, u64* Q, u64* R) {
    u64 d0 = D[0], d1 = D[1];
    store128(Q, 0);  // defined outputs should the process survive the trap
    store128(R, 0);
    if (X[3] > d1 || (X[3] == 0 && d1 == 0 && X[2] > d0)) {
        arith::division_trap();
        return;
    }
    u128 Dv = load128(D);
    if (X[3] == 0 && X[2] == 0 && load128(X) < Dv) {
        store128(R, load128(X));
        return;
    }
    if (Dv == 0) {
        arith::division_trap();
        return;
    }
    if (d1 == 0) {
        u64 q1, q0, r;
        hw::udiv128(0, X[2], d0, q1, r);  // X[2] <= d0: q1 is 0 or 1, the latter dropped below
        hw::udiv128(r, X[1], d0, q1, r);
        hw::udiv128(r, X[0], d0, q0, r);
        Q[0] = q0;
        Q[1] = q1;
        R[0] = r;
        R[1] = 0;
        return;
    }
    u64 Y[4] = {X[0], X[1], X[2], X[3]};
    rec256(Y, recip2(D));
    Q[0] = Y[0];
    Q[1] = Y[1];
    R[0] = Y[2];
    R[1] = Y[3];
}

u128 mulmod128(const u64* A, const u64* B, const u64* D) {
    u64 P[4], Q[2], R[2];
    mul256(P, load128(A), load128(B));
    _div42(P, D, Q, R);
    return load128(R);
}

}  // namespace modp::wide
