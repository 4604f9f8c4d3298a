// Discrete logarithms mod a prime p whose p - 1 is smooth, for the decoding of monomial values at
// the powers of a primitive root: Pohlig-Hellman over the prime powers q^e of p - 1, each digit
// found by baby steps and giant steps in the subgroup of order q.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "arith.h"

namespace modp_host_tool {

// Every prime factor of p - 1 must lie below this for the decoding to be offered.
inline constexpr uint64_t kSmoothBound = uint64_t{1} << 20;

// The default prime of the discrete-logarithm decoding, p - 1 = 2^3 * 3 * 7 * 67 * 97 * 4273 *
// 4759 * 207709. It lies below 2^62, so that every residue, and so every point value, is a host
// immediate integer, which the support routine of SUMs requires of its point.
inline constexpr int64_t kDefaultDlogPrime = 4611686018427387817;  // 2^62 - 55

class DiscreteLog {
public:
    // Throws UsageError when p - 1 has a prime factor at or above kSmoothBound.
    explicit DiscreteLog(int64_t p);

    // The smallest primitive root mod p.
    int64_t root() const { return omega_; }
    // The x in [0, p - 1) with root()^x = a, for a residue a != 0.
    uint64_t log(int64_t a) const;
    // p - 1 as a product of prime powers, e.g. "2 * 3^2 * 17".
    std::string factorisation() const;

private:
    struct Factor {
        uint64_t q = 0, qe = 0;  // the prime and its power in p - 1
        int e = 0;
        int64_t gamma_inv_m = 0;                         // gamma^(-m), the giant step
        uint64_t m = 0;                                  // ceil(sqrt(q))
        std::vector<std::pair<int64_t, uint32_t>> baby;  // (gamma^j, j) for j < m, sorted
        uint64_t crt = 0;                                // ((p-1)/qe) * ((p-1)/qe)^(-1) mod qe
    };
    // The digit d < q with gamma^d = h, gamma = root^((p-1)/q).
    uint64_t subgroup_log(const Factor& f, int64_t h) const;

    Modulus mod_;
    uint64_t n_;  // p - 1
    int64_t omega_ = 0, omega_inv_ = 0;
    std::vector<Factor> factors_;
};

}  // namespace modp_host_tool
