/*
 * Raises residues to powers and tests integers for primality. The signed routines multiply either
 * by a plain 128-bit remainder or through the shift and reciprocal that the Modulus constructor
 * prepares for mul. The primality test has unsigned helpers of its own, since its n may exceed
 * 2^63.
 */
#include "arith.h"

namespace modp_host_tool {

// Binary powering from the low bit: for e = 5 the result takes in a and a^4. Reducing a first
// admits negative bases.
int64_t powmod(int64_t a, uint64_t e, int64_t p) {
    int64_t r = 1 % p;
    a = reduce(a, p);
    for (; e; e >>= 1) {
        if (e & 1) r = mulmod(r, a, p);
        a = mulmod(a, a, p);
    }
    return r;
}

// p must be positive, as the leading-zero count of 0 is undefined. For p = 5 the shift is 61.
Modulus::Modulus(int64_t p) : p_(static_cast<uint64_t>(p)), s_(__builtin_clzll(static_cast<uint64_t>(p))) {
    d_ = p_ << s_;
    // v = floor((2^128 - 1) / d) - 2^64, which is below 2^64 because d >= 2^63.
    unsigned __int128 all = ~static_cast<unsigned __int128>(0);
    v_ = static_cast<uint64_t>(all / d_ - (static_cast<unsigned __int128>(1) << 64));
}

int64_t Modulus::pow(int64_t a, uint64_t e) const {
    int64_t r = 1 % static_cast<int64_t>(p_);
    for (; e; e >>= 1) {
        if (e & 1) r = mul(r, a);
        a = mul(a, a);
    }
    return r;
}

namespace {

uint64_t mulmod_u(uint64_t a, uint64_t b, uint64_t n) {
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % n);
}

uint64_t powmod_u(uint64_t a, uint64_t e, uint64_t n) {
    uint64_t r = 1 % n;
    for (a %= n; e; e >>= 1) {
        if (e & 1) r = mulmod_u(r, a, n);
        a = mulmod_u(a, a, n);
    }
    return r;
}

}  // namespace

bool is_prime(uint64_t n) {
    static constexpr uint64_t kBases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    if (n < 2) return false;
    for (uint64_t q : kBases) {
        if (n % q == 0) return n == q;
    }
    // n is odd and above 37 here, so s ends at least 1: n = 41 gives d = 5, s = 3.
    uint64_t d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    // These bases decide primality for every n < 3.3 * 10^24, so for all 64-bit n.
    for (uint64_t a : kBases) {
        uint64_t x = powmod_u(a, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        for (int r = 1; r < s && composite; ++r) {
            x = mulmod_u(x, x, n);
            if (x == n - 1) composite = false;
        }
        if (composite) return false;
    }
    return true;
}

}  // namespace modp_host_tool
