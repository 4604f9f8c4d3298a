// Independent reference arithmetic on dense bivariate polynomials for tests: schoolbook products
// with every sum kept in unsigned __int128, shifts in y by binomial expansion, and seeded random
// operands and coprime factor sets.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "support/ref.h"
#include "support/ref_poly.h"
#include "support/rng.h"

namespace modp::test {

// The coefficient of x^i y^j at j*(dx + 1) + i.
struct Bivar {
    int dx = -1, dy = -1;
    std::vector<int64_t> c;

    Bivar() = default;
    Bivar(int dx_, int dy_) : dx(dx_), dy(dy_), c(static_cast<size_t>(dx_ + 1) * (dy_ + 1), 0) {}
    int64_t& at(int i, int j) { return c[static_cast<size_t>(j) * (dx + 1) + i]; }
    int64_t at(int i, int j) const { return c[static_cast<size_t>(j) * (dx + 1) + i]; }
    int64_t* data() { return c.data(); }
    const int64_t* data() const { return c.data(); }
};

inline Bivar random_bivar(Rng& rng, int dx, int dy, int64_t p, Coeffs kind = Coeffs::Random) {
    Bivar a(dx, dy);
    for (auto& v : a.c) v = kind == Coeffs::AllPMinus1 ? p - 1 : rng.residue(p);
    return a;
}

// A*B with bounds (dAx + dBx, dAy + dBy), every term added to its coefficient and reduced in
// 128-bit arithmetic.
inline Bivar ref_bivar_mul(const Bivar& A, const Bivar& B, int64_t p) {
    Bivar C(A.dx + B.dx, A.dy + B.dy);
    const u128 P = static_cast<u128>(p);
    std::vector<u128> acc(C.c.size(), 0);
    for (int ja = 0; ja <= A.dy; ++ja)
        for (int ia = 0; ia <= A.dx; ++ia) {
            const u128 a = static_cast<u128>(A.at(ia, ja));
            if (a == 0) continue;
            for (int jb = 0; jb <= B.dy; ++jb)
                for (int ib = 0; ib <= B.dx; ++ib) {
                    u128& s = acc[static_cast<size_t>(ja + jb) * (C.dx + 1) + ia + ib];
                    s = (s + a * static_cast<u128>(B.at(ib, jb))) % P;
                }
        }
    for (size_t k = 0; k < acc.size(); ++k) C.c[k] = static_cast<int64_t>(acc[k]);
    return C;
}

// P(x, alpha) as a polynomial in x of x-degree bound P.dx.
inline Poly ref_at_y(const Bivar& P, int64_t alpha, int64_t p) {
    Poly r(P.dx + 1, 0);
    for (int i = 0; i <= P.dx; ++i) {
        Poly col(P.dy + 1);
        for (int j = 0; j <= P.dy; ++j) col[j] = P.at(i, j);
        r[i] = ref_eval(col, static_cast<uint64_t>(alpha), p);
    }
    return trimmed(r);
}

// The product of several factors by the reference product.
inline Bivar ref_product(const std::vector<Bivar>& F, int64_t p) {
    Bivar prod(0, 0);
    prod.at(0, 0) = 1;
    for (const Bivar& f : F) prod = ref_bivar_mul(prod, f, p);
    return prod;
}

// binom[n][k] mod p for n <= N.
inline std::vector<std::vector<int64_t>> ref_binomials(int N, int64_t p) {
    std::vector<std::vector<int64_t>> b(N + 1);
    for (int n = 0; n <= N; ++n) {
        b[n].assign(n + 1, 1 % p);
        for (int k = 1; k < n; ++k) b[n][k] = ref_addmod(b[n - 1][k - 1], b[n - 1][k], p);
    }
    return b;
}

// v(x + a): coefficient k is sum_{i >= k} binom(i, k) a^(i-k) v_i.
inline Poly ref_taylor_shift(const Poly& v, int64_t a, int64_t p) {
    const int m = static_cast<int>(v.size()) - 1;
    auto bin = ref_binomials(m < 0 ? 0 : m, p);
    Poly r(v.size(), 0);
    for (int k = 0; k <= m; ++k)
        for (int i = k; i <= m; ++i)
            r[k] = ref_addmod(
                r[k],
                static_cast<int64_t>(ref_mulmod(ref_mulmod(bin[i][k], ref_powmod(a, i - k, p), p), v[i], p)),
                p);
    return r;
}

// The same by Horner's scheme in unsigned __int128, in O(m) memory, for long v: v(x) = v_m and
// then v(x) (x + a) + v_i for i = m - 1 down to 0. Exact in Z/p for any modulus p.
inline Poly ref_taylor_horner(const Poly& v, int64_t a, int64_t p) {
    const int m = static_cast<int>(v.size()) - 1;
    Poly r(v.size(), 0);
    if (m < 0) return r;
    r[0] = v[m];
    for (int i = m - 1, len = 1; i >= 0; --i, ++len) {
        for (int k = len; k >= 1; --k)
            r[k] = ref_addmod(r[k - 1], static_cast<int64_t>(ref_mulmod(r[k], a, p)), p);
        r[0] = ref_addmod(v[i], static_cast<int64_t>(ref_mulmod(r[0], a, p)), p);
    }
    return r;
}

// Long shifts on both sides of the convolution cutoff and of the degree up to which its product is
// Karatsuba's: the two prime sizes, a prime at or below
// the degree (whose factorials vanish, Horner's scheme only), a composite modulus whose factorials
// up to the degree are units (the convolution still exact) and one where they are not. Random
// coefficients or all p - 1, shifts by a random a or by p - 1.
struct LongShift {
    Poly f;
    int64_t a, p;
};
inline std::vector<LongShift> long_shifts(Rng& rng, int cut31, int cut62, int karatsuba) {
    std::vector<std::pair<int, int64_t>> c;
    for (int m : {cut31 - 1, cut31, cut31 + 1, 2 * cut31 + 1, 1000}) c.push_back({m, kP31});
    for (int m : {cut62 - 1, cut62, cut62 + 1, 2 * cut62 + 1, 1000}) c.push_back({m, kP62});
    for (int64_t q : {kP31, kP62})
        for (int m : {karatsuba - 1, karatsuba, 4096}) c.push_back({m, q});
    c.insert(c.end(), {{150, 101}, {101, 101}, {300, 1000003LL * 1000033LL}, {300, 1000000}});
    std::vector<LongShift> out;
    int it = 0;
    for (const auto& [m, q] : c) {
        Poly f = random_poly(rng, m, q, ++it % 3 == 0 ? Coeffs::AllPMinus1 : Coeffs::Random);
        const int64_t a = it % 4 == 0 ? q - 1 : rng.residue(q);
        out.push_back({std::move(f), a, q});
    }
    return out;
}

// P(x, y + b), column by column.
inline Bivar ref_shift_y(const Bivar& P, int64_t b, int64_t p) {
    Bivar R(P.dx, P.dy);
    for (int i = 0; i <= P.dx; ++i) {
        Poly col(P.dy + 1);
        for (int j = 0; j <= P.dy; ++j) col[j] = P.at(i, j);
        Poly s = ref_taylor_shift(col, b, p);
        for (int j = 0; j <= P.dy; ++j) R.at(i, j) = s[j];
    }
    return R;
}

// n pairwise coprime random polynomials with the given degrees (each >= 1, leading coefficient
// random non-zero), redrawn until coprime.
inline std::vector<Poly> coprime_factors(Rng& rng, const std::vector<int>& degs, int64_t p) {
    std::vector<Poly> f;
    for (int d : degs) {
        for (;;) {
            Poly g = random_poly(rng, d, p);
            bool ok = true;
            for (const Poly& h : f) ok = ok && ref_gcd(g, h, p).size() == 1;
            if (ok) {
                f.push_back(g);
                break;
            }
        }
    }
    return f;
}

}  // namespace modp::test
