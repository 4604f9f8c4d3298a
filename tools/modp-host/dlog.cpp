/*
 * The constructor does the work that depends on p alone: it factors p - 1 by trial division,
 * searches for the smallest generator, and stores for each prime power a sorted table of small
 * powers and a recombination weight. log() only reads that state. For each prime power it peels
 * off the exponent's base-q digits through subgroup_log(), then adds the weighted residues mod p -
 * 1.
 */
#include "dlog.h"

#include <algorithm>
#include <cmath>

#include "errors.h"

namespace modp_host_tool {

namespace {

std::vector<uint32_t> primes_below(uint32_t bound) {
    std::vector<bool> composite(bound, false);
    std::vector<uint32_t> out;
    for (uint32_t i = 2; i < bound; ++i) {
        if (composite[i]) continue;
        out.push_back(i);
        // The square is taken in 64 bits: for i near 2^20 it is about 2^40 and would wrap in 32.
        for (uint64_t j = static_cast<uint64_t>(i) * i; j < bound; j += i) composite[j] = true;
    }
    return out;
}

uint64_t mul_mod_u(uint64_t a, uint64_t b, uint64_t n) {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % n);
}

// a^(-1) mod n for gcd(a, n) = 1, by the extended Euclidean algorithm.
uint64_t inverse_mod_u(uint64_t a, uint64_t n) {
    // Each r stays congruent to its s times a mod n, so when r1 reaches 0, s0 is the inverse. For
    // a = 5, n = 8 it ends at -3, which becomes 5.
    __int128 r0 = static_cast<__int128>(n), r1 = static_cast<__int128>(a % n), s0 = 0, s1 = 1;
    while (r1 != 0) {
        __int128 q = r0 / r1, t = r0 - q * r1;
        r0 = r1;
        r1 = t;
        t = s0 - q * s1;
        s0 = s1;
        s1 = t;
    }
    if (s0 < 0) s0 += static_cast<__int128>(n);
    return static_cast<uint64_t>(s0);
}

}  // namespace

DiscreteLog::DiscreteLog(int64_t p) : mod_(p), n_(static_cast<uint64_t>(p) - 1) {
    uint64_t rest = n_;
    for (uint32_t q : primes_below(static_cast<uint32_t>(kSmoothBound))) {
        if (static_cast<uint64_t>(q) * q > rest) break;
        if (rest % q) continue;
        Factor f;
        f.q = q;
        f.qe = 1;
        while (rest % q == 0) {
            rest /= q;
            f.qe *= q;
            ++f.e;
        }
        factors_.push_back(std::move(f));
    }
    if (rest > 1) {
        // What remains here is 1, a prime, or a product of primes the sieve did not reach, so a
        // value below the bound is prime.
        if (rest >= kSmoothBound)
            throw UsageError("--prime: p - 1 = " + std::to_string(n_) +
                             " has a prime factor above 2^20; --decode dlog needs a prime whose p - 1 has "
                             "only factors below 2^20, such as " +
                             std::to_string(kDefaultDlogPrime));
        Factor f;
        f.q = f.qe = rest;
        f.e = 1;
        factors_.push_back(std::move(f));
    }
    // The smallest g whose (p-1)/q-th powers are all != 1 generates the whole group.
    for (int64_t g = 2;; ++g) {
        bool primitive = true;
        // For p = 7, g = 2 fails as 2^3 = 1; g = 3 gives 6 and 2, so the root is 3.
        for (const Factor& f : factors_) primitive = primitive && mod_.pow(g, n_ / f.q) != 1;
        if (primitive) {
            omega_ = g;
            break;
        }
    }
    omega_inv_ = mod_.inverse(omega_);
    for (Factor& f : factors_) {
        const int64_t gamma = mod_.pow(omega_, n_ / f.q);  // of order q
        f.m = static_cast<uint64_t>(std::ceil(std::sqrt(static_cast<double>(f.q))));
        while (f.m * f.m < f.q) ++f.m;
        f.baby.reserve(f.m);
        int64_t g = 1;
        for (uint64_t j = 0; j < f.m; ++j) {
            f.baby.push_back({g, static_cast<uint32_t>(j)});
            g = mod_.mul(g, gamma);
        }
        std::sort(f.baby.begin(), f.baby.end());
        f.gamma_inv_m = mod_.inverse(g);  // g = gamma^m now
        const uint64_t cofactor = n_ / f.qe;
        // This weight is 1 mod qe and 0 mod the other prime powers. For p = 7 the weights are 3
        // (mod 2) and 4 (mod 3).
        f.crt = mul_mod_u(cofactor, inverse_mod_u(cofactor % f.qe, f.qe), n_);
    }
}

uint64_t DiscreteLog::subgroup_log(const Factor& f, int64_t h) const {
    for (uint64_t i = 0; i < f.m; ++i) {
        // Index 0 sorts no later than any stored index, so the search lands on the entry for h if
        // there is one. With q = 7, m = 3, digit 5 is found at i = 1, j = 2.
        auto it = std::lower_bound(f.baby.begin(), f.baby.end(), std::pair<int64_t, uint32_t>{h, 0});
        if (it != f.baby.end() && it->first == h) return i * f.m + it->second;
        h = mod_.mul(h, f.gamma_inv_m);
    }
    return 0;  // not reached: gamma generates the subgroup of order q <= m^2, which holds h
}

uint64_t DiscreteLog::log(int64_t a) const {
    // x mod q^e digit by digit: with x = d_0 + d_1 q + ..., the power
    // (a * omega^(-(d_0 + ... + d_{k-1} q^{k-1})))^((p-1)/q^{k+1}) is gamma^{d_k}.
    unsigned __int128 x = 0;
    for (const Factor& f : factors_) {
        uint64_t xq = 0, qk = 1, exponent = n_ / f.q;
        for (int k = 0; k < f.e; ++k) {
            // Multiplying by omega^(-xq) cancels the digits already found; without it they would
            // disturb the next one.
            int64_t h = mod_.pow(mod_.mul(a, mod_.pow(omega_inv_, xq)), exponent);
            xq += subgroup_log(f, h) * qk;
            qk *= f.q;
            exponent /= f.q;
        }
        x += static_cast<unsigned __int128>(mul_mod_u(xq, f.crt, n_));
    }
    return static_cast<uint64_t>(x % n_);
}

std::string DiscreteLog::factorisation() const {
    std::string s;
    // Factors were stored in ascending order, so p = 73 prints "2^3 * 3^2".
    for (const Factor& f : factors_) {
        if (!s.empty()) s += " * ";
        s += std::to_string(f.q);
        if (f.e > 1) {
            s += '^';
            s += std::to_string(f.e);
        }
    }
    return s;
}

}  // namespace modp_host_tool
