// Scalar arithmetic on residues mod p: values of int64 in [0, p), 2 <= p < 2^63.
//
// Sums and differences are formed in uint64 so that they are defined for any input; on residues
// every intermediate stays inside the signed range, and the results equal the signed formulas
// t = (a - p) + b, t + ((t >> 63) & p).
#pragma once

#include <cstdint>

#include "modarith/hwdiv.h"

namespace modp::arith {

using u64 = uint64_t;
using i64 = int64_t;
using u128 = unsigned __int128;

// All-ones when the signed value of t is negative, else 0.
inline constexpr u64 negmask(u64 t) { return static_cast<u64>(static_cast<i64>(t) >> 63); }

// (a + b) mod p. For a, b in [0, p): a - p lies in (-p, 0], adding b gives (-p, p), and p is
// added back exactly when that is negative.
inline constexpr i64 add64s(i64 a, i64 b, i64 p) {
    u64 t = static_cast<u64>(a) - static_cast<u64>(p) + static_cast<u64>(b);
    return static_cast<i64>(t + (negmask(t) & static_cast<u64>(p)));
}

// (a - b) mod p; a - b lies in (-p, p).
inline constexpr i64 sub64s(i64 a, i64 b, i64 p) {
    u64 t = static_cast<u64>(a) - static_cast<u64>(b);
    return static_cast<i64>(t + (negmask(t) & static_cast<u64>(p)));
}

inline constexpr i64 neg64s(i64 a, i64 p) { return a == 0 ? 0 : p - a; }

// (a*b) mod p by one 128-by-64 division; faults unless the high word of a*b is below p.
inline u64 mul64s(u64 a, u64 b, u64 p) {
    u128 t = static_cast<u128>(a) * b;
    return hw::urem128(static_cast<u64>(t >> 64), static_cast<u64>(t), p);
}

// The residue of any a. Inside (-p, p) no division is made; the truncating remainder is
// otherwise in (-p, p) too, and a negative value gets p once.
inline i64 mod64s(i64 a, i64 p) {
    i64 r = (-p < a && a < p) ? a : hw::srem64(a, p);
    return r < 0 ? r + p : r;
}

namespace detail {

// Extended Euclid on (r0, r1) = (p, a) with 0 <= a < p, keeping only the coefficient of a:
// r_i = s_i * a (mod p), s_0 = 0, s_1 = 1. The loop ends when the next remainder is 0; the last
// non-zero remainder is gcd(a, p), and when it is 1 its coefficient is the inverse. Every
// |s_i| <= p/r_(i-1) keeps the products in range, and the final coefficient lies in (-p, p).
//
// The loop is latency-bound on its divisions. The body is written twice with the roles of the
// pair exchanged, which drops the moves of a rotation. A p < 2^32 runs on 32-bit remainders, whose divisions
// are shorter, and takes a quotient of 1 (the most frequent one, about 42% of all steps) by one subtraction;
// on 64-bit remainders that branch costs more in mispredictions than it saves. The coefficients are 64-bit
// words in both.
template <class U>
inline i64 inverse_by_euclid(U r0, U r1) {
    const i64 p = static_cast<i64>(r0);
    i64 s0 = 0, s1 = 1;
    auto step = [](U& x, U y, i64& sx, i64 sy) {
        if constexpr (sizeof(U) == 4) {
            if (x - y < y) {  // x > y throughout
                x -= y;
                sx -= sy;
                return;
            }
        }
        {
            const U q = x / y;
            x -= q * y;
            sx -= static_cast<i64>(q) * sy;
        }
    };
    for (;;) {
        if (r1 == 0) return r0 != 1 ? 0 : s0 < 0 ? s0 + p : s0;
        step(r0, r1, s0, s1);
        if (r0 == 0) return r1 != 1 ? 0 : s1 < 0 ? s1 + p : s1;
        step(r1, r0, s1, s0);
    }
}

// The same loop on signed words in its plain form, for the arguments outside a >= 0, p > 0:
// (r0, r1) = (a, p), (s0, s1) = (1, 0), and p = 0 gives 1 for a = 1 and 0 otherwise.
inline i64 inverse_any_sign(i64 a, i64 p) {
    if (p == 0) return a == 1 ? 1 : 0;
    i64 r0 = a, r1 = p, s0 = 1, s1 = 0;
    while (r1 != 0) {
        i64 q = r0 / r1;
        i64 r2 = r0 - q * r1;
        i64 s2 = s0 - q * s1;
        r0 = r1;
        r1 = r2;
        s0 = s1;
        s1 = s2;
    }
    if (r0 != 1) return 0;
    return s0 < 0 ? s0 + p : s0;
}

}  // namespace detail

// The inverse of a mod p in [0, p), 0 when gcd(a, p) != 1. For a >= 0 and p > 0 the signed
// loop's first step, from (a, p) with coefficients (1, 0), leaves (p, a mod p) with (0, 1): the
// state inverse_by_euclid starts from, so both loops run the same remainders and return the
// same coefficient.
inline i64 modinv64s(i64 a, i64 p) {
    if (a < 0 || p <= 0) return detail::inverse_any_sign(a, p);
    const u64 up = static_cast<u64>(p);
    const u64 ua = static_cast<u64>(a) < up ? static_cast<u64>(a) : static_cast<u64>(a) % up;
    if (up <= 0xffffffffu)
        return detail::inverse_by_euclid<uint32_t>(static_cast<uint32_t>(up), static_cast<uint32_t>(ua));
    return detail::inverse_by_euclid<u64>(up, ua);
}

// a^n mod p, square-and-multiply from the lowest exponent bit.
inline i64 powmod64s(i64 a, i64 n, i64 p) {
    if (n == 0) return 1;
    if (a < 0) a += p;
    if (n == 1) return a;
    if (n < 0) return 1;
    u64 r = 1, x = static_cast<u64>(a), up = static_cast<u64>(p);
    for (u64 e = static_cast<u64>(n); e != 0; e >>= 1) {
        if (e & 1) r = mul64s(r, x, up);
        x = mul64s(x, x, up);
    }
    return static_cast<i64>(r);
}

inline constexpr int min32s(int a, int b) { return a < b ? a : b; }
inline constexpr int max32s(int a, int b) { return a > b ? a : b; }

// The least k >= 0 with 2^k >= n; 0 for n <= 1. The counter is unsigned and stops at 2^63 at
// the latest, since n < 2^63.
inline constexpr i64 log2N(i64 n) {
    if (n <= 1) return 0;
    i64 k = 0;
    for (u64 c = 1; c < static_cast<u64>(n); c <<= 1) ++k;
    return k;
}

// n/2 rounded up, except that 1 gives 0.
inline constexpr i64 ceil2(i64 n) {
    if (n % 2 == 0) return n / 2;
    return n == 1 ? 0 : n / 2 + 1;
}

}  // namespace modp::arith
