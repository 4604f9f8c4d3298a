// The host's own arithmetic mod p: the little the tool needs besides the libraries (reducing its
// input, stepping a point to its next power, the primality test of --prime).
#pragma once

#include <cstdint>

namespace modp_host_tool {

// (a * b) mod p for residues a, b < p < 2^63.
inline int64_t mulmod(int64_t a, int64_t b, int64_t p) {
    return static_cast<int64_t>(static_cast<unsigned __int128>(a) * static_cast<uint64_t>(b) %
                                static_cast<uint64_t>(p));
}

inline int64_t addmod(int64_t a, int64_t b, int64_t p) {
    uint64_t s = static_cast<uint64_t>(a) + static_cast<uint64_t>(b);  // below 2^64: a, b < p < 2^63
    return static_cast<int64_t>(s >= static_cast<uint64_t>(p) ? s - static_cast<uint64_t>(p) : s);
}

// The residue of any signed 64-bit integer, in [0, p).
inline int64_t reduce(int64_t v, int64_t p) {
    int64_t r = v % p;
    return r < 0 ? r + p : r;
}

// The symmetric representative of a residue: in (-p/2, p/2].
inline int64_t symmetric(int64_t r, int64_t p) { return r > p / 2 ? r - p : r; }

int64_t powmod(int64_t a, uint64_t e, int64_t p);

// Products mod a fixed p without a hardware division, for the tool's inner loops (the fresh-point
// check, discrete logarithms, the powers of the point). p is shifted left by s until its top bit
// is set (d = p << s) and v = floor((2^128 - 1) / d) - 2^64 is its reciprocal; then for a
// two-word u with high word below d the quotient estimate from v is at most two units low, so two
// conditional subtractions give u mod d, and (a*b mod d) >> s = a*b mod p for a*b << s.
class Modulus {
public:
    explicit Modulus(int64_t p);
    int64_t p() const { return static_cast<int64_t>(p_); }
    // a * b mod p for residues a, b < p.
    int64_t mul(int64_t a, int64_t b) const {
        unsigned __int128 t = static_cast<unsigned __int128>(static_cast<uint64_t>(a)) << s_;
        t *= static_cast<uint64_t>(b);  // a*b*2^s < p*2^s*p < 2^64 * d: the high word is below d
        return static_cast<int64_t>(rem(static_cast<uint64_t>(t >> 64), static_cast<uint64_t>(t)) >> s_);
    }
    int64_t add(int64_t a, int64_t b) const { return addmod(a, b, static_cast<int64_t>(p_)); }
    int64_t pow(int64_t a, uint64_t e) const;
    // a^(-1) for a residue a != 0 (Fermat: a^(p-2)).
    int64_t inverse(int64_t a) const { return pow(a, p_ - 2); }

private:
    // (u1*2^64 + u0) mod d for u1 < d.
    uint64_t rem(uint64_t u1, uint64_t u0) const {
        unsigned __int128 q =
            static_cast<unsigned __int128>(v_) * u1 + ((static_cast<unsigned __int128>(u1) << 64) | u0);
        uint64_t q1 = static_cast<uint64_t>(q >> 64) + 1;
        uint64_t q0 = static_cast<uint64_t>(q);
        uint64_t r = u0 - q1 * d_;
        if (r > q0) r += d_;
        if (r >= d_) r -= d_;
        return r;
    }
    uint64_t p_, d_, v_;
    int s_;
};

// Deterministic for every 64-bit n (Miller-Rabin with the first twelve prime bases).
bool is_prime(uint64_t n);

// The largest prime below 2^63, the tool's default.
inline constexpr int64_t kDefaultPrime = 9223372036854775783;  // 2^63 - 25

}  // namespace modp_host_tool
