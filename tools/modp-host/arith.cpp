#include "arith.h"

namespace modp_host_tool {

int64_t powmod(int64_t a, uint64_t e, int64_t p) {
    int64_t r = 1 % p;
    a = reduce(a, p);
    for (; e; e >>= 1) {
        if (e & 1) r = mulmod(r, a, p);
        a = mulmod(a, a, p);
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
