// Products of dense polynomials. Each coefficient of a product is one accumulated sum of
// products of residues, reduced once (see accumulate.h); results have their exact degree.
#pragma once

#include "modp/types.h"
#include "polyalg2/accumulate.h"
#include "polyalg2/dense.h"

namespace modp::poly {

// C = A*B; -1 with C untouched when a factor is zero. C needs dA + dB + 1 entries and may be A or
// B. The dispatcher: the classical loop for short factors, Karatsuba in the middle range and
// transforms above it (cutoffs.h); every method writes the same words. Squares go from the
// classical loop straight to the transforms.
int polmul64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p);
// The same with the reducer of p given.
int polmul64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red);
// The length of the shorter factor from which products take the transforms (the AVX2 ones where
// the processor has them, which pay sooner).
int mul_transform_cutoff(i64 p);
// The classical loop: C[k] is written from the top down and depends on entries of index <= k
// only, so C may be A or B.
int polmul_classical(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red);
// Karatsuba's method down to the classical loop; false (C untouched) without scratch memory.
bool polmul_karatsuba(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red);
// The same product with every term reduced on its own by the reciprocal step.
int polmulrec64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p);
// C = A^2, 2d + 1 entries; C may be A. The dispatcher, as for products.
int polsqr64s(const i64* A, i64* C, int d, i64 p);
int polsqr64s(const i64* A, i64* C, int d, i64 p, Reducer red);
// The classical loop of squares; C may be A.
int polsqr_classical(const i64* A, i64* C, int d, i64 p, Reducer red);
// C = C + A*B, written from the bottom up, so C distinct from A and B; max(dC, dA + dB) + 1
// entries. dC when a factor is zero.
int polfma64s(const i64* A, const i64* B, i64* C, int dA, int dB, int dC, i64 p);
// A = (x + a)*A in place, a a residue; A needs d + 2 entries. A = 0 (A[0] = 0) for d < 0.
void polmul164s(i64* A, int d, i64 a, i64 p, const reciprocal64& R);
// sum of A[i]*B[i], 0 <= i < n, mod p; 0 for n <= 0.
i64 dotprod64s(const i64* A, const i64* B, int n, i64 p);

// The coefficient loop of a product with a given accumulator, C[k] and C[k-1] together for k =
// dA + dB down to 1 (then C[0] alone if left). Both are read completely before either is written,
// so every coefficient still depends on entries of index <= its own only. The terms of C[k] run
// over i in [lo, hi] and those of C[k-1] over [lo1, hi1], with lo - lo1 and hi - hi1 each 0 or 1:
// the common range [lo, hi1] is shared, and each has at most one term of its own.
template <class Acc>
inline int mul_with(Acc& acc, const i64* A, const i64* B, i64* C, int dA, int dB) {
    Acc next = acc;
    int k = dA + dB;
    for (; k >= 1; k -= 2) {
        const int lo = k > dB ? k - dB : 0, hi = k < dA ? k : dA;
        const int lo1 = k - 1 > dB ? k - 1 - dB : 0, hi1 = k - 1 < dA ? k - 1 : dA;
        acc.reset();
        next.reset();
        add_products_twice(acc, next, A + lo, B + (k - lo), hi1 - lo + 1);
        if (hi > hi1) acc.add(static_cast<u64>(A[hi]), static_cast<u64>(B[k - hi]));
        if (lo1 < lo) next.add(static_cast<u64>(A[lo1]), static_cast<u64>(B[k - 1 - lo1]));
        C[k] = acc.value();
        C[k - 1] = next.value();
    }
    if (k == 0) {
        acc.reset();
        acc.add(static_cast<u64>(A[0]), static_cast<u64>(B[0]));
        C[0] = acc.value();
    }
    return poldeg64s(C, dA + dB);
}

}  // namespace modp::poly
