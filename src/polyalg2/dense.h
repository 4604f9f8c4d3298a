// Dense univariate polynomials over Z_p and the operations that are linear in the coefficients.
//
// A polynomial of degree d is the array c[0..d] of residues, lowest degree first; the zero
// polynomial has degree -1 and needs no entries. A degree travels beside its array. Results have
// their exact degree where cancellation is possible (equal degrees in a sum); otherwise the larger
// degree is returned without looking at its coefficient. Output arrays hold one entry more than
// the largest degree a result can reach, and entries beyond the result are left as they were.
#pragma once

#include <cstdint>

#include "modarith/fixed_factor.h"
#include "modarith/reciprocal.h"
#include "modarith/residue.h"
#include "modp/types.h"

namespace modp::poly {

using arith::i64;
using arith::Reducer;
using arith::u64;

// The largest i <= d with A[i] != 0, or -1.
inline int poldeg64s(const i64* A, int d) {
    while (d >= 0 && A[d] == 0) --d;
    return d;
}

// B[i] = A[i] for i = 0..d in increasing order (B = A, or B below A, or disjoint).
inline void polcopy64s(const i64* A, int d, i64* B) {
    for (int i = 0; i <= d; ++i) B[i] = A[i];
}

inline void cleanArray64s(i64* A, int n) {
    for (int i = 0; i < n; ++i) A[i] = 0;
}

inline int polequal64s(const i64* A, const i64* B, int d) {
    for (int i = 0; i <= d; ++i)
        if (A[i] != B[i]) return 0;
    return 1;
}

// Swaps A[i] and A[d - i]; nothing for d <= 0.
void polrev64s(i64* A, int64_t d);

// "0;\n" for d < 0; otherwise every non-zero A[i], i = d..1, as "%lld*x^%d+", then A[0] as "%lld;\n".
void polprint64s(const i64* A, int d);

// Which points poleval64s accepts. Both give A(x) for a residue x.
enum class EvalPoint {
    Residue,  // x in [0, p): x is the reciprocal step's shifted factor, the running value any word
    AnyWord,  // any 64-bit x: the running value, a residue, is the shifted factor
};

// A(x) mod p by Horner's rule from the top; 0 for d < 0, A[0] as stored for d = 0.
template <EvalPoint X>
inline i64 poleval64s(const i64* A, int d, i64 x, i64 p) {
    if (d < 0) return 0;
    Reducer red(static_cast<u64>(p));
    i64 r = A[d];
    if constexpr (X == EvalPoint::Residue) {
        const u64 xs = red.shifted(static_cast<u64>(x));
        for (int i = d - 1; i >= 0; --i)
            r = arith::add64s(static_cast<i64>(red.mul_shifted(static_cast<u64>(r), xs)), A[i], p);
    } else {
        for (int i = d - 1; i >= 0; --i)
            r = arith::add64s(
                static_cast<i64>(red.mul_shifted(static_cast<u64>(x), red.shifted(static_cast<u64>(r)))),
                A[i], p);
    }
    return r;
}

// Y[i] = A(X[i]) for i = 0..n-1, poleval64s at one point after the other: the reference.
template <EvalPoint X>
inline void polmultieval_reference(const i64* A, int d, const i64* Xs, i64* Y, int n, i64 p) {
    for (int i = 0; i < n; ++i) Y[i] = poleval64s<X>(A, d, Xs[i], p);
}

// Y[i] = A(X[i]) for i = 0..n-1, word for word what polmultieval_reference writes. One Horner
// chain is a product, a reduction and an addition per coefficient, each waiting for the last, so
// one point keeps the multiplier idle most of the time: four points at a time run four chains
// side by side. Where the point may be any word and every coefficient is a residue, every running
// value is one, and the reference's step gives (x r) mod p for the word x: the same residue as
// (r w) mod p for w = x mod p, a product by a factor fixed along the chain with its quotient
// precomputed (FixedFactor: one high and two low products, against two high ones and more).
// Everything else (points that must be residues, coefficients outside [0, p), Y overlapping A, or
// X other than exactly, where a value written can be a coefficient or a point read next) gets the
// reference itself.
template <EvalPoint X>
inline void polmultieval64s(const i64* A, int d, const i64* Xs, i64* Y, int n, i64 p) {
    if constexpr (X == EvalPoint::AnyWord) {
        auto overlaps = [](const void* u, const void* v, std::uintptr_t ubytes, std::uintptr_t vbytes) {
            const auto a = reinterpret_cast<std::uintptr_t>(u), b = reinterpret_cast<std::uintptr_t>(v);
            return a < b + vbytes && b < a + ubytes;
        };
        const std::uintptr_t ybytes = n > 0 ? static_cast<std::uintptr_t>(n) * sizeof(i64) : 0;
        const std::uintptr_t abytes = d >= 0 ? (static_cast<std::uintptr_t>(d) + 1) * sizeof(i64) : 0;
        bool fast = d >= 1 && n >= 4 && !(Y != Xs && overlaps(Y, Xs, ybytes, ybytes)) &&
                    !overlaps(Y, A, ybytes, abytes);
        for (int i = 0; fast && i <= d; ++i) fast = static_cast<u64>(A[i]) < static_cast<u64>(p);
        if (fast) {
            const Reducer red(static_cast<u64>(p));
            int k = 0;
            auto factor = [&](int j) {
                return arith::FixedFactor(red.rem(0, static_cast<u64>(Xs[k + j])), static_cast<u64>(p), red);
            };
            for (; k + 4 <= n; k += 4) {
                const arith::FixedFactor f[4] = {factor(0), factor(1), factor(2), factor(3)};
                u64 r[4];
                for (int j = 0; j < 4; ++j) r[j] = static_cast<u64>(A[d]);
                for (int i = d - 1; i >= 0; --i)
                    for (int j = 0; j < 4; ++j) r[j] = f[j].muladd(r[j], static_cast<u64>(A[i]));
                for (int j = 0; j < 4; ++j) Y[k + j] = static_cast<i64>(r[j]);
            }
            return polmultieval_reference<X>(A, d, Xs + k, Y + k, n - k, p);
        }
    }
    polmultieval_reference<X>(A, d, Xs, Y, n, p);
}

// C = A + B, C = A - B, C = A + a*B (a any word, B's coefficients the shifted factors). C may be A
// or B: C[i] depends on A[i] and B[i] only. The result degree is exact when dA = dB.
int poladd64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p);
int polsub64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p);
int poladdsca64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 a, i64 p, const reciprocal64& R);
inline int poladdto64s(i64* A, const i64* B, int dA, int dB, i64 p) { return poladd64s(A, B, A, dA, dB, p); }
inline int polsubfrom64s(i64* A, const i64* B, int dA, int dB, i64 p) {
    return polsub64s(A, B, A, dA, dB, p);
}

// A = a*A in place: a = 1 leaves A alone, the word -1 negates, any other word multiplies.
void polscamul64s(i64 a, i64* A, int d, i64 p);

// B = A' (B may be A); the degree of B, exact. Needs d < p.
int poldiff64s(const i64* A, int d, i64* B, i64 p);

// B(x) = A(x + a), d + 1 coefficients, B distinct from A; nothing for d < 0. The Taylor shift of
// taylor.h on a copy of A.
void poltranslate64s(const i64* A, int d, i64 a, i64* B, i64 p);

// A[0..d-1] from the generator (rand64s(p) in increasing order), A[d] = 1. d >= 0.
void polrand64s(i64* A, int d, i64 p);

// A / lc(A) in place; nothing for d < 0 or lc(A) = 1.
void monic64s(i64* A, int d, i64 p);
void monic64s(i64* A, int d, i64 p, Reducer red);
// monic64s with w = modinv64s(A[d], p) known.
void scale_to_monic(i64* A, int d, i64 w, Reducer red);

}  // namespace modp::poly
