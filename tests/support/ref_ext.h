// Independent reference arithmetic over an extension K = Z_p[z]/(M), M monic, built on the
// schoolbook routines of ref_poly.h: elements are reduced polynomials in z (trimmed vectors),
// polynomials over K are vectors of elements, lowest degree first, trimmed of zero elements.
// Also a test of irreducibility, so that a test can build a field.
#pragma once

#include <algorithm>
#include <vector>

#include "support/ref_poly.h"

namespace modp::test {

using KPoly = std::vector<Poly>;

inline int deg(const KPoly& a) { return static_cast<int>(a.size()) - 1; }

// g = gcd(a, m), monic, and s with s*a = g (mod m); m monic of positive degree.
inline void ref_xgcd_mod(const Poly& a, const Poly& m, int64_t p, Poly& g, Poly& s) {
    Poly r0 = m, r1 = ref_rem(a, m, p), s0, s1 = {1};
    while (!r1.empty()) {
        Poly q, r;
        ref_divrem(r0, r1, p, q, r);
        Poly s2 = ref_sub(s0, ref_mul(q, s1, p), p);
        r0 = r1, r1 = r, s0 = s1, s1 = s2;
    }
    const int64_t inv = ref_inverse(r0.back(), p);
    g = ref_scale(r0, inv, p);
    s = ref_rem(ref_scale(s0, inv, p), m, p);
}

// base^e mod m.
inline Poly ref_powmod_poly(Poly base, uint64_t e, const Poly& m, int64_t p) {
    Poly r = ref_rem({1}, m, p);
    base = ref_rem(base, m, p);
    for (; e; e >>= 1) {
        if (e & 1) r = ref_rem(ref_mul(r, base, p), m, p);
        base = ref_rem(ref_mul(base, base, p), m, p);
    }
    return r;
}

// Ben-Or: a monic m of degree f is irreducible iff gcd(z^(p^i) - z, m) = 1 for i = 1..f/2.
inline bool ref_irreducible(const Poly& m, int64_t p) {
    const int f = deg(m);
    Poly h = ref_rem({0, 1}, m, p);
    for (int i = 1; i <= f / 2; ++i) {
        h = ref_powmod_poly(h, static_cast<uint64_t>(p), m, p);
        Poly g, s;
        ref_xgcd_mod(ref_sub(h, {0, 1}, p), m, p, g, s);
        if (deg(g) > 0) return false;
    }
    return true;
}

inline Poly random_monic(Rng& rng, int f, int64_t p) {
    Poly m = random_poly(rng, f, p);
    m[f] = 1;
    return m;
}

inline Poly random_irreducible(Rng& rng, int f, int64_t p) {
    for (;;) {
        Poly m = random_monic(rng, f, p);
        if (ref_irreducible(m, p)) return m;
    }
}

struct RefExt {
    Poly M;
    int64_t p;

    int f() const { return deg(M); }
    Poly mul(const Poly& a, const Poly& b) const { return ref_rem(ref_mul(a, b, p), M, p); }
    // The inverse of a unit a; empty when a is not one, g then the monic gcd(a, M).
    Poly inverse(const Poly& a, Poly* g = nullptr) const {
        Poly gg, s;
        ref_xgcd_mod(a, M, p, gg, s);
        if (g) *g = gg;
        return deg(gg) == 0 ? s : Poly{};
    }
    // An element with the z-degree often below f - 1, sometimes 0 or a constant.
    Poly random(Rng& rng) const {
        switch (rng.next() % 8) {
            case 0:
                return {};
            case 1:
                return trimmed(random_poly(rng, 0, p));
            case 2:
                return trimmed(random_poly(rng, static_cast<int>(rng.below(f())), p));
            default:
                return trimmed(random_poly(rng, f() - 1, p));
        }
    }
    Poly random_nonzero(Rng& rng) const {
        for (;;)
            if (Poly a = random(rng); !a.empty()) return a;
    }

    static KPoly trim(KPoly a) {
        while (!a.empty() && a.back().empty()) a.pop_back();
        return a;
    }
    KPoly add(const KPoly& a, const KPoly& b) const {
        KPoly c(std::max(a.size(), b.size()));
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = ref_add(i < a.size() ? a[i] : Poly{}, i < b.size() ? b[i] : Poly{}, p);
        return trim(c);
    }
    KPoly mul(const KPoly& a, const KPoly& b) const {
        if (a.empty() || b.empty()) return {};
        KPoly c(a.size() + b.size() - 1);
        for (size_t i = 0; i < a.size(); ++i)
            for (size_t j = 0; j < b.size(); ++j) c[i + j] = ref_add(c[i + j], mul(a[i], b[j]), p);
        return trim(c);
    }
    KPoly scale(const KPoly& a, const Poly& s) const {
        KPoly c(a.size());
        for (size_t i = 0; i < a.size(); ++i) c[i] = mul(a[i], s);
        return trim(c);
    }
    // A random polynomial over K of degree d, its leading coefficient non-zero (1 when monic).
    KPoly random(Rng& rng, int d, bool monic = false) const {
        KPoly a(d + 1);
        for (auto& c : a) c = random(rng);
        if (d >= 0) a[d] = monic ? Poly{1} : random_nonzero(rng);
        return a;
    }
    // a mod b, the leading coefficient of b a unit.
    KPoly rem(KPoly a, const KPoly& b) const {
        const Poly inv = inverse(b.back());
        a = trim(a);
        while (a.size() >= b.size()) {
            const size_t k = a.size() - b.size();
            const Poly q = mul(a.back(), inv);
            for (size_t j = 0; j < b.size(); ++j) a[k + j] = ref_sub(a[k + j], mul(q, b[j]), p);
            a = trim(a);
        }
        return a;
    }
    // The monic gcd over the field K (M irreducible), by plain Euclid with remainders.
    KPoly field_gcd(KPoly a, KPoly b) const {
        a = trim(a);
        b = trim(b);
        while (!b.empty()) {
            KPoly r = rem(a, b);
            a = b;
            b = r;
        }
        return a.empty() ? a : scale(a, inverse(a.back()));
    }
};

}  // namespace modp::test
