// Independent reference arithmetic for tests: plain unsigned __int128 operations and bitwise long
// division, written without the libraries' reciprocal tricks.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace modp::test {

using u128 = unsigned __int128;
using i128 = __int128;

// Primes on both accumulation paths and at the edges of the residue range.
inline constexpr int64_t kP2 = 2, kP3 = 3, kP7 = 7;
inline constexpr int64_t kP31 = 2147483647;            // 2^31 - 1, largest small-prime path
inline constexpr int64_t kP31b = 2147483659;           // 2^31 + 11, smallest large-prime path
inline constexpr int64_t kP50 = 1125899906842597;      // largest prime below 2^50
inline constexpr int64_t kP62 = 4611686018427387847;   // 2^62 - 57
inline constexpr int64_t kP63 = 9223372036854775783;   // 2^63 - 25, largest prime below 2^63
inline constexpr int64_t kP63big = 7000000000000000013; // a prime above 0.75 * 2^63

inline const std::vector<int64_t>& edge_primes() {
    static const std::vector<int64_t> v = {kP2, kP3, kP7, kP31, kP31b, kP62, kP63};
    return v;
}

inline uint64_t ref_mulmod(uint64_t a, uint64_t b, uint64_t p) { return static_cast<uint64_t>(static_cast<u128>(a) * b % p); }
inline int64_t ref_addmod(int64_t a, int64_t b, int64_t p) { return static_cast<int64_t>((static_cast<u128>(a) + b) % p); }
inline int64_t ref_submod(int64_t a, int64_t b, int64_t p) { return static_cast<int64_t>((static_cast<u128>(a) + p - b) % p); }
inline uint64_t ref_powmod(uint64_t a, uint64_t n, uint64_t p) {
    u128 r = 1 % p, x = a % p;
    for (; n; n >>= 1) {
        if (n & 1) r = r * x % p;
        x = x * x % p;
    }
    return static_cast<uint64_t>(r);
}
// Inverse by extended Euclid in 128-bit signed arithmetic; 0 when gcd(a, p) != 1.
inline int64_t ref_inverse(int64_t a, int64_t p) {
    i128 r0 = p, r1 = a % p, s0 = 0, s1 = 1;
    while (r1 != 0) {
        i128 q = r0 / r1, t = r0 - q * r1;
        r0 = r1, r1 = t;
        t = s0 - q * s1;
        s0 = s1, s1 = t;
    }
    if (r0 != 1) return 0;
    s0 %= p;
    return static_cast<int64_t>(s0 < 0 ? s0 + p : s0);
}

// 256-bit values as four words, lowest first.
using W4 = std::array<uint64_t, 4>;

inline bool w4_less(const W4& a, const W4& b) {
    for (int i = 3; i >= 0; --i)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}
inline W4 w4_sub(const W4& a, const W4& b) {
    W4 r{};
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        u128 d = static_cast<u128>(a[i]) - b[i] - borrow;
        r[i] = static_cast<uint64_t>(d);
        borrow = (d >> 64) ? 1 : 0;
    }
    return r;
}
inline W4 w4_add(const W4& a, const W4& b) {
    W4 r{};
    u128 c = 0;
    for (int i = 0; i < 4; ++i) {
        c += static_cast<u128>(a[i]) + b[i];
        r[i] = static_cast<uint64_t>(c);
        c >>= 64;
    }
    return r;
}
// Full product of two 2-word values, by 32-bit digits.
inline W4 w4_mul(uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1) {
    uint32_t a[4] = {uint32_t(a0), uint32_t(a0 >> 32), uint32_t(a1), uint32_t(a1 >> 32)};
    uint32_t b[4] = {uint32_t(b0), uint32_t(b0 >> 32), uint32_t(b1), uint32_t(b1 >> 32)};
    uint64_t c[8] = {};
    for (int i = 0; i < 4; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < 4; ++j) {
            uint64_t t = static_cast<uint64_t>(a[i]) * b[j] + c[i + j] + carry;
            c[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        c[i + 4] += carry;
    }
    W4 r;
    for (int i = 0; i < 4; ++i) r[i] = c[2 * i] | (c[2 * i + 1] << 32);
    return r;
}
// Bitwise long division of X by a non-zero 2-word D: the full 256-bit quotient and the remainder.
inline void w4_divmod(const W4& X, uint64_t d0, uint64_t d1, W4& Q, uint64_t R[2]) {
    W4 rem{}, q{};
    W4 D = {d0, d1, 0, 0};
    for (int bit = 255; bit >= 0; --bit) {
        for (int i = 3; i > 0; --i) rem[i] = (rem[i] << 1) | (rem[i - 1] >> 63);
        rem[0] = (rem[0] << 1) | ((X[bit / 64] >> (bit % 64)) & 1);
        if (!w4_less(rem, D)) {
            rem = w4_sub(rem, D);
            q[bit / 64] |= uint64_t{1} << (bit % 64);
        }
    }
    Q = q;
    R[0] = rem[0];
    R[1] = rem[1];
}

}  // namespace modp::test
