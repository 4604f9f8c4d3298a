/*
 * Elementary operations on dense polynomials mod p, coefficient i at index i and the degree passed
 * beside the array. Sums, differences and scaled sums share one merge, which takes the
 * per-coefficient arithmetic as functions. Normalising is a chain: monic64s inverts the leading
 * coefficient and scale_to_monic multiplies by that inverse.
 */
#include "polyalg2/dense.h"

#include <cstdio>

#include "modarith/generator.h"
#include "polyalg2/taylor.h"

namespace modp::poly {

using arith::add64s;
using arith::neg64s;
using arith::sub64s;

void polrev64s(i64* A, int64_t d) {
    for (int64_t i = 0, j = d; i < j; ++i, --j) {
        i64 t = A[i];
        A[i] = A[j];
        A[j] = t;
    }
}

void polprint64s(const i64* A, int d) {
    if (d < 0) {
        std::fputs("0;\n", stdout);
        return;
    }
    // Zero terms are skipped except the constant, which closes the line: x^2 prints as "1*x^2+0;".
    for (int i = d; i >= 1; --i)
        if (A[i] != 0) std::printf("%lld*x^%d+", static_cast<long long>(A[i]), i);
    std::printf("%lld;\n", static_cast<long long>(A[0]));
}

namespace {

// The shared shape of a sum: combine(A[i], B[i]) on the common part, A's upper coefficients
// kept, only_b(B[i]) on B's upper coefficients. For equal degrees the top may cancel.
template <class Both, class OnlyB>
inline int combine(const i64* A, const i64* B, i64* C, int dA, int dB, Both both, OnlyB only_b) {
    int m = dA < dB ? dA : dB;
    // Index i is read before it is written, so C may be A or B.
    for (int i = 0; i <= m; ++i) C[i] = both(A[i], B[i]);
    if (dA > dB) {
        for (int i = dB + 1; i <= dA; ++i) C[i] = A[i];
        return dA;
    }
    if (dB > dA) {
        for (int i = dA + 1; i <= dB; ++i) C[i] = only_b(B[i]);
        return dB;
    }
    // With p = 7, (x + 3) + (6x + 1) leaves 4 and a zero top, so the degree is searched for
    // downwards from dA.
    return poldeg64s(C, dA);
}

}  // namespace

int poladd64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p) {
    return combine(
        A, B, C, dA, dB, [p](i64 a, i64 b) { return add64s(a, b, p); }, [](i64 b) { return b; });
}

int polsub64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p) {
    return combine(
        A, B, C, dA, dB, [p](i64 a, i64 b) { return sub64s(a, b, p); }, [p](i64 b) { return neg64s(b, p); });
}

int poladdsca64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 a, i64 p, const reciprocal64& R) {
    Reducer red(R);
    auto scaled = [&](i64 b) {
        return static_cast<i64>(red.mul_shifted(static_cast<u64>(a), red.shifted(b)));
    };
    return combine(
        A, B, C, dA, dB, [&](i64 x, i64 b) { return add64s(x, scaled(b), p); }, scaled);
}

void polscamul64s(i64 a, i64* A, int d, i64 p) {
    if (a == 1) return;
    // Negation is needed here: cast to u64, -1 would become 2^64 - 1, which is not p - 1 modulo an
    // odd p.
    if (a == -1) {
        for (int i = 0; i <= d; ++i) A[i] = neg64s(A[i], p);
        return;
    }
    if (d < 0) return;
    Reducer red(static_cast<u64>(p));
    for (int i = 0; i <= d; ++i)
        A[i] = static_cast<i64>(red.mul_shifted(static_cast<u64>(a), red.shifted(static_cast<u64>(A[i]))));
}

int poldiff64s(const i64* A, int d, i64* B, i64 p) {
    // A constant or zero input gives the zero polynomial, degree -1, and B is not written.
    if (d <= 0) return -1;
    Reducer red(static_cast<u64>(p));
    // B[i-1] is written after A[i] is read, so B may be A.
    for (int i = 1; i <= d; ++i)
        B[i - 1] =
            static_cast<i64>(red.mul_shifted(static_cast<u64>(A[i]), red.shifted(static_cast<u64>(i))));
    return poldeg64s(B, d - 1);
}

void poltranslate64s(const i64* A, int d, i64 a, i64* B, i64 p) {
    if (d < 0) return;
    for (int i = 0; i <= d; ++i) B[i] = A[i];
    taylor_shift(B, d, a, p, Reducer(static_cast<u64>(p)));
}

// Needs d >= 0, since the top coefficient is set to 1 unconditionally; the result is monic of
// exact degree d.
void polrand64s(i64* A, int d, i64 p) {
    for (int i = 0; i < d; ++i) A[i] = arith::rand64s(p);
    A[d] = 1;
}

void monic64s(i64* A, int d, i64 p) {
    // Testing here as well saves building the reciprocal for input that is already monic.
    if (d < 0 || A[d] == 1) return;
    monic64s(A, d, p, Reducer(static_cast<u64>(p)));
}

void monic64s(i64* A, int d, i64 p, Reducer red) {
    if (d < 0 || A[d] == 1) return;
    scale_to_monic(A, d, arith::modinv64s(A[d], p), red);
}

// w must be the inverse of A[d]: the top is set to 1 without being multiplied, so a wrong w goes
// unnoticed. With p = 7, 3x + 2 and w = 5 give x + 3.
void scale_to_monic(i64* A, int d, i64 w, Reducer red) {
    if (d < 0 || A[d] == 1) return;
    const u64 vs = red.shifted(static_cast<u64>(w));
    for (int i = 0; i < d; ++i) A[i] = static_cast<i64>(red.mul_shifted(static_cast<u64>(A[i]), vs));
    A[d] = 1;
}

}  // namespace modp::poly
