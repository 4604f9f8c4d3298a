// Reduction modulo a one-word modulus by a precomputed reciprocal (division by invariant
// integers, Moller and Granlund): two multiplications, a few additions and two conditional
// corrections instead of a hardware division. Inner loops inline these.
#pragma once

#include "modarith/residue.h"
#include "modarith/trap.h"
#include "modp/types.h"

namespace modp::arith {

struct QR {
    u64 q, r;
};

// The two-by-one step: (u1, u0) divided by the normalised d (top bit set), with v = the
// reciprocal of d, for u1 < d. The estimate q1 = floor(v*u1 / 2^64) + u1 + 1 is at most one too
// large or, after the first correction, one too small; each correction fixes one unit.
inline QR divrem_2by1(u64 u1, u64 u0, u64 d, u64 v) {
    u128 q = static_cast<u128>(v) * u1 + ((static_cast<u128>(u1) << 64) | u0);
    u64 q1 = static_cast<u64>(q >> 64) + 1;
    u64 q0 = static_cast<u64>(q);
    u64 r = u0 - q1 * d;
    if (r > q0) {
        --q1;
        r += d;
    }
    if (r >= d) {
        ++q1;
        r -= d;
    }
    return {q1, r};
}

// The remainder alone, with both corrections as masks: the first one is taken about as often as
// not, so a branch for it would be mispredicted in every other reduction of an inner loop.
inline u64 rem_2by1(u64 u1, u64 u0, u64 d, u64 v) {
    u128 q = static_cast<u128>(v) * u1 + ((static_cast<u128>(u1) << 64) | u0);
    u64 q1 = static_cast<u64>(q >> 64) + 1;
    u64 q0 = static_cast<u64>(q);
    u64 r = u0 - q1 * d;
    r += d & (u64{0} - static_cast<u64>(r > q0));
    return r >= d ? r - d : r;
}

// The reciprocal record of p. p = 0 stops on the division trap. The shift is the number of
// leading zeros (the doubling count of p until its top bit is set), and the inverse is the
// quotient of (NOT norm, 2^64 - 1) by norm, which fits because NOT norm < norm.
inline reciprocal64 recip1(u64 p) {
    if (p == 0) {
        division_trap();
        return {0, 0, 0, 0};
    }
    u64 s = static_cast<u64>(__builtin_clzll(p));
    u64 norm = p << s;
    u64 q, r;
    hw::udiv128(~norm, ~u64{0}, norm, q, r);
    return {s, q, norm, norm};
}

// A reciprocal record unpacked for inner loops. A factor b < p is used "shifted": b << s is
// below norm, so a*(b << s) has a high word below norm for any 64-bit a, and the remainder of
// that by norm is 2^s * ((a*b) mod p).
struct Reducer {
    u64 s, v, d;

    explicit Reducer(const reciprocal64& R) : s(R.shift), v(R.inverse), d(R.norm) {}
    explicit Reducer(u64 p) : Reducer(recip1(p)) {}

    u64 shifted(u64 b) const { return b << s; }

    // (a*b) mod p for bs = b << s, b < p, any 64-bit a.
    u64 mul_shifted(u64 a, u64 bs) const {
        u128 t = static_cast<u128>(a) * bs;
        return rem_2by1(static_cast<u64>(t >> 64), static_cast<u64>(t), d, v) >> s;
    }

    u64 mul(u64 a, u64 b) const { return mul_shifted(a, shifted(b)); }

    // (hi*2^64 + lo) div and mod p, for hi < p.
    QR divrem(u64 hi, u64 lo) const {
        u64 u1 = s == 0 ? hi : (hi << s) | (lo >> (64 - s));
        QR qr = divrem_2by1(u1, lo << s, d, v);
        return {qr.q, qr.r >> s};
    }

    // (hi*2^64 + lo) mod p, for hi < p.
    u64 rem(u64 hi, u64 lo) const {
        u64 u1 = s == 0 ? hi : (hi << s) | (lo >> (64 - s));
        return rem_2by1(u1, lo << s, d, v) >> s;
    }
};

// The residue in [0, p) of any signed v: the truncating remainder of |v| (below 2^64, with a zero
// high word, so the reciprocal step applies), negated back for negative v. Equal to mod64s.
inline i64 residue_of(i64 v, i64 p, const Reducer& red) {
    if (0 <= v && v < p) return v;
    u64 m = v < 0 ? u64{0} - static_cast<u64>(v) : static_cast<u64>(v);
    i64 r = static_cast<i64>(red.rem(0, m));
    return v < 0 ? neg64s(r, p) : r;
}

inline u64 mulrec64(u64 a, u64 b, const reciprocal64& R) { return Reducer(R).mul(a, b); }

inline i64 muladd64s(u64 a, u64 b, i64 c, i64 p, const reciprocal64& R) {
    return add64s(static_cast<i64>(mulrec64(a, b, R)), c, p);
}

// How powmodP64s treats arguments outside a in [0, p), n >= 0, where every copy agrees.
enum class PowDomain {
    // As powmod64s: a negative a gets p added once, n = 1 returns that a, a negative n gives 1.
    FoldBase,
    // The base is returned as given for n = 1, and a negative n returns a when n is odd and 1
    // when it is even; the loop starts from a for odd n and squares before it multiplies.
    RawBase,
};

template <PowDomain D>
inline i64 powmodP64s(i64 a, i64 n, i64 p, const reciprocal64& R) {
    Reducer red(R);
    if constexpr (D == PowDomain::FoldBase) {
        if (n == 0) return 1;
        if (a < 0) a += p;
        if (n == 1) return a;
        if (n < 0) return 1;
        u64 r = 1, x = static_cast<u64>(a);
        for (u64 e = static_cast<u64>(n); e != 0; e >>= 1) {
            u64 xs = red.shifted(x);  // one shift per exponent bit, for both products
            if (e & 1) r = red.mul_shifted(r, xs);
            x = red.mul_shifted(x, xs);
        }
        return static_cast<i64>(r);
    } else {
        if (n == 0) return 1;
        if (n < 0) return (n & 1) ? a : 1;
        if (n == 1) return a;
        // The products take a negative base as its residue. Its raw word 2^64 + a is not
        // congruent to a, and as the shifted factor of a reduction it is no residue at all: the
        // shift drops its top bits and the step's quotient overflows, so (-1)^2 came out 0 mod 7.
        u64 x = static_cast<u64>(a < 0 ? a + p : a);
        u64 r = (n & 1) ? x : 1;
        for (u64 e = static_cast<u64>(n) >> 1; e != 0; e >>= 1) {
            x = red.mul_shifted(x, red.shifted(x));
            if (e & 1) r = red.mul_shifted(r, red.shifted(x));
        }
        return static_cast<i64>(r);
    }
}

}  // namespace modp::arith
