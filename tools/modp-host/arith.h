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

// Deterministic for every 64-bit n (Miller-Rabin with the first twelve prime bases).
bool is_prime(uint64_t n);

// The largest prime below 2^63, the tool's default.
inline constexpr int64_t kDefaultPrime = 9223372036854775783;  // 2^63 - 25

}  // namespace modp_host_tool
