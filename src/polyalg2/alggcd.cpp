#include "polyalg2/alggcd.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "modarith/alloc.h"
#include "modarith/vec.h"
#include "polyalg2/extension.h"
#include "polyalg2/gcd.h"

namespace modp::poly {

using arith::Scratch;

namespace {

// A polynomial over K: coefficient i at c + i*f, z-degrees in dz.
struct Operand {
    i64* c;
    int d;
    int* dz;
};

inline i64* coeff(i64* c, int i, int f) { return c + static_cast<int64_t>(i) * f; }
inline const i64* coeff(const i64* c, int i, int f) { return c + static_cast<int64_t>(i) * f; }

// The highest index below top whose coefficient is non-zero, or -1.
inline int degree_below(const int* dz, int top) {
    int i = top - 1;
    while (i >= 0 && dz[i] < 0) --i;
    return i;
}

// to = from, coefficients up to their z-degrees and the z-degrees themselves.
void copy_operand(const Operand& from, const Operand& to, int f) {
    for (int i = 0; i <= from.d; ++i) {
        to.dz[i] = from.dz[i];
        polcopy64s(coeff(from.c, i, f), from.dz[i], coeff(to.c, i, f));
    }
}

// gcd(c, M), c of z-degree dc. Returns 0 when c is a unit of K, with S = c^(-1) of z-degree *dS
// and G = 1; otherwise the degree g > 0 of the gcd, left monic in G (f + 1 words). Both results
// are unique (the monic gcd, and the inverse of degree below f), so they are what the extended
// algorithm polgcdext64s gives on copies of c and M; this one needs a single inverse in Z_p.
//
// The remainders are kept unnormalised: eliminating the top term t*x^d0 of R0 by R1 (leading
// coefficient l1, degree d1) as R0 = l1*R0 - t*x^(d0 - d1)*R1 needs no inverse, each new
// coefficient is a sum of two products reduced once, and the cofactor S0 follows alike, so that
// R_i = S_i*c (mod M) throughout. The remainders are those of the monic algorithm times non-zero
// constants: the last non-zero one is the gcd up to a constant, and when it is a constant r,
// S_i / r is the inverse of c. The cofactors have degree below f, as in the monic algorithm.
// T1 holds R0 and R1 (2f + 2 words), W the cofactors (2f + 2 of its 3f + 3).
//
// A zero c (dc < 0) prints "inputs must be non-zero" and exits in polgcdext64s, which also takes
// a c whose stated z-degree is not exact, so that such input behaves as there.
template <class Acc>
int ext_inverse(const i64* c, int dc, const i64* M, int f, i64* G, i64* S, int* dS, i64* T1, i64* W, i64 p,
                Reducer red) {
    if (dc == 0 && c[0] != 0) {
        S[0] = arith::modinv64s(c[0], p);
        G[0] = 1;
        *dS = 0;
        return 0;
    }
    if (dc < 0 || c[dc] == 0) {
        polcopy64s(c, dc, T1);
        polcopy64s(M, f, T1 + f);
        int dG = 0;
        polgcdext64s<kGcdExtReportingPacked>(T1, T1 + f, dc, f, G, S, nullptr, &dG, dS, nullptr, W, p);
        return dG > 0 ? dG : 0;
    }
    Acc acc(p, red);
    i64 *r0 = T1, *r1 = T1 + f + 1, *s0 = W, *s1 = W + f + 1;
    for (int i = 0; i <= f; ++i) {
        r0[i] = M[i];
        r1[i] = i <= dc ? c[i] : 0;
        s0[i] = 0;
        s1[i] = 0;
    }
    s1[0] = 1;
    // Every array is zero above its degree, so that a sum may read a term past it.
    int d0 = f, d1 = dc, e0 = -1, e1 = 0;
    while (d1 > 0) {
        const u64 l1 = static_cast<u64>(r1[d1]);
        while (d0 >= d1) {
            const int k = d0 - d1;
            const u64 nt = static_cast<u64>(p - r0[d0]);
            for (int i = 0; i <= d0; ++i) {
                acc.reset();
                acc.add(l1, static_cast<u64>(r0[i]));
                if (i >= k) acc.add(nt, static_cast<u64>(r1[i - k]));
                r0[i] = acc.value();
            }
            const int e = e0 > e1 + k ? e0 : e1 + k;
            for (int i = 0; i <= e; ++i) {
                acc.reset();
                acc.add(l1, static_cast<u64>(s0[i]));
                if (i >= k) acc.add(nt, static_cast<u64>(s1[i - k]));
                s0[i] = acc.value();
            }
            e0 = poldeg64s(s0, e);
            d0 = poldeg64s(r0, d0 - 1);
        }
        std::swap(r0, r1);
        std::swap(s0, s1);
        std::swap(d0, d1);
        std::swap(e0, e1);
    }
    if (d1 < 0) {
        const u64 ws = red.shifted(static_cast<u64>(arith::modinv64s(r0[d0], p)));
        for (int i = 0; i <= d0; ++i) G[i] = static_cast<i64>(red.mul_shifted(static_cast<u64>(r0[i]), ws));
        return d0;
    }
    const u64 ws = red.shifted(static_cast<u64>(arith::modinv64s(r1[0], p)));
    for (int i = 0; i <= e1; ++i) S[i] = static_cast<i64>(red.mul_shifted(static_cast<u64>(s1[i]), ws));
    *dS = e1;
    G[0] = 1;
    return 0;
}

// A = A / lc(A) over K, or the degree of gcd(lc, M) in G with A unchanged.
template <class Acc>
int make_monic(ExtMul<Acc>& K, const Operand& a, const i64* M, int f, i64* G, i64* S, i64* T1, i64* W, i64 p,
               Reducer red) {
    i64* lc = a.d >= 0 ? coeff(a.c, a.d, f) : a.c;
    int dS = 0;
    const int g = ext_inverse<Acc>(lc, a.d >= 0 ? a.dz[a.d] : -1, M, f, G, S, &dS, T1, W, p, red);
    if (g > 0) return g;
    if (dS == 0 && S[0] == 1) {
        // Multiplying by 1 leaves every coefficient as it is; only its z-degree is recomputed.
        for (int i = 0; i < a.d; ++i) a.dz[i] = poldeg64s(coeff(a.c, i, f), a.dz[i]);
    } else {
        K.set(S, dS);
        for (int i = 0; i < a.d; ++i) a.dz[i] = K.mul(coeff(a.c, i, f), a.dz[i], coeff(a.c, i, f));
    }
    a.dz[a.d] = 0;
    lc[0] = 1;
    return 0;
}

// Words of scratch of the GCD: S (f + 1), T1 (2f + 2), W (3f + 3) and the products'.
inline int64_t gcd_scratch(int f) { return 6 * static_cast<int64_t>(f) + 6 + ext_mul_scratch(f); }

// Euclid over K with monic remainders. Invariant: gcd(U, V) is the gcd of the inputs, U is monic
// and du >= dv. Every leading coefficient that a remainder ends with is inverted before it divides,
// so a zero divisor is met exactly where the first non-unit leading coefficient appears.
template <class Acc>
int alggcd_with(Acc& acc, Operand a, Operand b, const i64* M, int f, i64* G, i64 p, Reducer red) {
    Scratch<i64> scratch(gcd_scratch(f));
    i64* S = scratch;
    i64* T1 = S + f + 1;
    i64* W = T1 + 2 * f + 2;
    ExtMul<Acc> K(M, f, p, red, acc, W + 3 * f + 3);

    if (a.d < b.d) std::swap(a, b);
    if (const int g = make_monic(K, a, M, f, G, S, T1, W, p, red)) return -g;
    if (b.d < 0) {
        copy_operand(a, b, f);
        return a.d;
    }
    Operand U = a, V = b;
    for (;;) {
        if (const int g = make_monic(K, V, M, f, G, S, T1, W, p, red)) return -g;
        // U - x^(du - dv)*V: both are monic, so the tops cancel and U's top is left as it was.
        const int shift = U.d - V.d;
        for (int j = 0; j < V.d; ++j) {
            i64* u = coeff(U.c, shift + j, f);
            U.dz[shift + j] = polsub64s(u, coeff(V.c, j, f), u, U.dz[shift + j], V.dz[j], p);
        }
        int du = degree_below(U.dz, U.d);
        // Then U - lc(U)*x^(du - dv)*V while du >= dv; the top of U is again not rewritten.
        while (du >= V.d) {
            const int k = du - V.d;
            if (V.d > 0) K.set(coeff(U.c, du, f), U.dz[du]);
            for (int j = 0; j < V.d; ++j)
                U.dz[k + j] = K.submul(coeff(U.c, k + j, f), U.dz[k + j], coeff(V.c, j, f), V.dz[j]);
            du = degree_below(U.dz, du);
        }
        if (du < 0) {
            copy_operand(V, U, f);
            return V.d;
        }
        U.d = du;
        std::swap(U, V);
    }
}

}  // namespace

int monic(i64* A, int dA, int* dAz, const i64* M, int f, i64* G, i64* S, i64* T1, i64* W, i64 p) {
    const Reducer red(static_cast<u64>(p));
    Scratch<i64> scratch(ext_mul_scratch(f));
    return with_accumulator(p, red, [&](auto& acc) {
        ExtMul K(M, f, p, red, acc, scratch.get());
        return make_monic(K, Operand{A, dA, dAz}, M, f, G, S, T1, W, p, red);
    });
}

int alggcd64s(i64* A, int dA, int* dAz, i64* B, int dB, int* dBz, const i64* M, int f, i64* G, i64 p) {
    const Reducer red(static_cast<u64>(p));
    return with_accumulator(p, red, [&](auto& acc) {
        return alggcd_with(acc, Operand{A, dA, dAz}, Operand{B, dB, dBz}, M, f, G, p, red);
    });
}

namespace {

// out = Mat*v for the n x n matrix Mat, each entry one accumulated dot product; out and v distinct.
template <class Acc>
void matrix_times(Acc& acc, const i64* Mat, const i64* v, int n, i64* out) {
    for (int r = 0; r < n; ++r) {
        acc.reset();
        add_products<1>(acc, coeff(Mat, r, n), v, n);
        out[r] = acc.value();
    }
}

// Each of the d + 1 coefficients of A (n words) replaced by Mat times it, through tmp; their
// z-degrees recorded in dz when it is given.
void convert_coefficients(const i64* Mat, i64* A, int d, int n, int* dz, i64* tmp, i64 p) {
    const Reducer red(static_cast<u64>(p));
    with_accumulator(p, red, [&](auto& acc) {
        for (int i = 0; i <= d; ++i) {
            i64* v = coeff(A, i, n);
            matrix_times(acc, Mat, v, n, tmp);
            arith::veccopy64s(tmp, n, v);
            if (dz) dz[i] = poldeg64s(v, n - 1);
        }
        return 0;
    });
}

}  // namespace

int alggcdphi64s(i64* A, int dA, i64* B, int dB, const i64* M, int f, const i64* Phi, const i64* PhiInv,
                 i64* G, i64 p) {
    // The gcd ends up in the operand that became zero, z-degrees included, so each z-degree array
    // has room for the larger of the two polynomials.
    const int l = (dA > dB ? dA : dB) + 1;
    Scratch<int> degrees(2 * static_cast<int64_t>(l > 0 ? l : 0));
    Scratch<i64> tmp(f);
    int* dAz = degrees;
    int* dBz = degrees + l;
    convert_coefficients(Phi, A, dA, f, dAz, tmp, p);
    convert_coefficients(Phi, B, dB, f, dBz, tmp, p);
    const int r = alggcd64s(A, dA, dAz, B, dB, dBz, M, f, G, p);
    if (r < 0) return r;
    for (int i = 0; i <= r; ++i)
        for (int j = dAz[i] + 1; j < f; ++j) coeff(A, i, f)[j] = 0;
    convert_coefficients(PhiInv, A, r, f, nullptr, tmp, p);
    return r;
}

void phimapping(const i64* M, int f, const i64* T, int n, const int* m, i64* Phi, i64* W, i64 p) {
    (void)W;  // the products below keep their own scratch
    const int64_t words = static_cast<int64_t>(f > 0 ? f : 0) * (f > 0 ? f : 0);
    for (int64_t k = 0; k < words; ++k) Phi[k] = 0;
    if (f > 0) Phi[0] = 1;
    const std::clock_t start = std::clock();
    if (f > 0) {
        const Reducer red(static_cast<u64>(p));
        Scratch<i64> scratch(ext_mul_scratch(f));
        with_accumulator(p, red, [&](auto& acc) {
            ExtMul K(M, f, p, red, acc, scratch.get());
            // Rows [0, c) hold the monomials in the generators j+1..n-1, the last varying fastest;
            // generator j multiplies them block by block into rows [c, c*m_j).
            int64_t c = 1;
            for (int j = n - 1; j >= 0; --j) {
                const i64* t = coeff(T, j, f);
                K.set(t, poldeg64s(t, f - 1));
                for (int64_t i = 1; i < m[j]; ++i)
                    for (int64_t r = 0; r < c; ++r) {
                        const i64* from = Phi + ((i - 1) * c + r) * f;
                        K.mul(from, poldeg64s(from, f - 1), Phi + (i * c + r) * f);
                    }
                c *= m[j];
            }
            return 0;
        });
    }
    const std::clock_t products = std::clock();
    transpose(Phi, f);
    const std::clock_t transposed = std::clock();
    std::printf("phi time=%.3fs  trans=%.3fs\n", static_cast<double>(products - start) / CLOCKS_PER_SEC,
                static_cast<double>(transposed - products) / CLOCKS_PER_SEC);
}

void matrixvecmul64s(const i64* Mat, const i64* v, int n, i64* out, i64 p) {
    if (n <= 0) return;
    const Reducer red(static_cast<u64>(p));
    with_accumulator(p, red, [&](auto& acc) {
        matrix_times(acc, Mat, v, n, out);
        return 0;
    });
}

void transpose(i64* Mat, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            std::swap(Mat[static_cast<int64_t>(i) * n + j], Mat[static_cast<int64_t>(j) * n + i]);
}

void printmatrix(const i64* Mat, int rows, int cols) {
    // A row of no columns still shows its first entry, as a row of one; a negative column count
    // is read as none, so that no row starts before the matrix.
    const int64_t stride = cols > 0 ? cols : 0;
    for (int64_t i = 0; i < rows; ++i) {
        const i64* row = Mat + i * stride;
        std::printf("[%lld", static_cast<long long>(row[0]));
        for (int j = 1; j < cols; ++j) std::printf(",%lld", static_cast<long long>(row[j]));
        std::puts("]");
    }
}

}  // namespace modp::poly
