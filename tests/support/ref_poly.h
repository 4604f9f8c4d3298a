// Independent reference arithmetic on dense polynomials over Z_p for tests: schoolbook products
// and long division with every operation reduced in unsigned __int128, and seeded random
// polynomials. Vectors hold the coefficients, lowest first; an empty vector is zero.
#pragma once

#include <cstdint>
#include <vector>

#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {

using Poly = std::vector<int64_t>;

// The primes the polynomial tests run on: both sides of the small-prime threshold, a 50-bit
// prime, 2^62 - 57, and primes above 0.75 * 2^63.
inline const std::vector<int64_t>& poly_primes() {
    static const std::vector<int64_t> v = {kP31, kP31b, kP50, kP62, kP63big, kP63};
    return v;
}

inline int deg(const Poly& a) { return static_cast<int>(a.size()) - 1; }

inline Poly trimmed(Poly a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
    return a;
}

inline Poly ref_add(const Poly& a, const Poly& b, int64_t p) {
    Poly c(std::max(a.size(), b.size()), 0);
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = ref_addmod(i < a.size() ? a[i] : 0, i < b.size() ? b[i] : 0, p);
    return trimmed(c);
}

inline Poly ref_sub(const Poly& a, const Poly& b, int64_t p) {
    Poly c(std::max(a.size(), b.size()), 0);
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = ref_submod(i < a.size() ? a[i] : 0, i < b.size() ? b[i] : 0, p);
    return trimmed(c);
}

inline Poly ref_scale(const Poly& a, int64_t s, int64_t p) {
    Poly c(a.size());
    for (size_t i = 0; i < a.size(); ++i) c[i] = static_cast<int64_t>(ref_mulmod(a[i], s, p));
    return trimmed(c);
}

inline Poly ref_mul(const Poly& a, const Poly& b, int64_t p) {
    if (a.empty() || b.empty()) return {};
    Poly c(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            c[i + j] = ref_addmod(c[i + j], static_cast<int64_t>(ref_mulmod(a[i], b[j], p)), p);
    return trimmed(c);
}

// a = q*b + r with deg r < deg b; b non-zero with an invertible leading coefficient.
inline void ref_divrem(const Poly& a, const Poly& b, int64_t p, Poly& q, Poly& r) {
    r = trimmed(a);
    q.assign(r.size() >= b.size() ? r.size() - b.size() + 1 : 0, 0);
    const int64_t inv = ref_inverse(b.back(), p);
    while (r.size() >= b.size() && !r.empty()) {
        const size_t k = r.size() - b.size();
        const int64_t c = static_cast<int64_t>(ref_mulmod(r.back(), inv, p));
        q[k] = c;
        for (size_t j = 0; j < b.size(); ++j)
            r[k + j] = ref_submod(r[k + j], static_cast<int64_t>(ref_mulmod(c, b[j], p)), p);
        r = trimmed(r);
    }
}

inline Poly ref_rem(const Poly& a, const Poly& b, int64_t p) {
    Poly q, r;
    ref_divrem(a, b, p, q, r);
    return r;
}

inline Poly ref_monic(const Poly& a, int64_t p) {
    return a.empty() ? a : ref_scale(a, ref_inverse(a.back(), p), p);
}

// The monic gcd by plain Euclid.
inline Poly ref_gcd(Poly a, Poly b, int64_t p) {
    a = trimmed(a);
    b = trimmed(b);
    while (!b.empty()) {
        Poly r = ref_rem(a, b, p);
        a = b;
        b = r;
    }
    return ref_monic(a, p);
}

inline int64_t ref_eval(const Poly& a, uint64_t x, int64_t p) {
    u128 r = 0, xp = 1;
    x %= static_cast<uint64_t>(p);
    for (int64_t c : a) {
        r = (r + static_cast<u128>(c) * xp) % static_cast<u128>(p);
        xp = xp * x % static_cast<u128>(p);
    }
    return static_cast<int64_t>(r);
}

// Coefficients for a random test polynomial of degree d (d + 1 entries, normalised when d >= 0).
enum class Coeffs { Random, AllPMinus1 };

inline Poly random_poly(Rng& rng, int d, int64_t p, Coeffs kind = Coeffs::Random) {
    Poly a(d < 0 ? 0 : d + 1);
    for (auto& c : a) c = kind == Coeffs::AllPMinus1 ? p - 1 : rng.residue(p);
    if (d >= 0 && a[d] == 0) a[d] = 1 + static_cast<int64_t>(rng.below(static_cast<uint64_t>(p - 1)));
    return a;
}

// Degrees for randomized cases: small ones often, up to a few hundred now and then.
inline int random_degree(Rng& rng, int max_small = 20, int max_large = 300) {
    return static_cast<int>(rng.next() % 4 == 0 ? rng.below(max_large + 2) : rng.below(max_small + 2)) - 1;
}

}  // namespace modp::test
