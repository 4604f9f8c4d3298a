// Division with remainder of dense polynomials, in place: dividing A (degree dA) by B (degree
// dB <= dA) leaves the remainder in A[0..dB-1] and the quotient in A[dB..dA], coefficient k of
// the quotient in A[dB + k]. Each coefficient is one accumulated sum reduced once.
#pragma once

#include "modp/types.h"
#include "polyalg2/accumulate.h"
#include "polyalg2/dense.h"

namespace modp::poly {

// Divides A by B in place and returns the degree of the remainder; dA when dA < dB (A untouched).
// A divisor of negative degree prints "division by zero" and exits with status 1.
int poldiv64s(i64* A, const i64* B, int dA, int dB, i64 p);
// The same division with every product reduced on its own by the reciprocal step.
int poldivrec64s(i64* A, const i64* B, int dA, int dB, i64 p);
// Q[0..d-1] = A div (x - a), result A(a); Q (d + 1 entries) may be A. d >= 0, a a residue.
i64 poldiv164s(const i64* A, int d, i64 a, i64* Q, i64 p, const reciprocal64& R);
// A = A - (a*x + b)*B in place; the new degree of A. A needs max(dA, dB + 1) + 1 entries.
int polsubmul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p);
// The same, printing "polsubmul failure: dAin=%d dAout=%d\n" when the degree did not drop.
int polsubmulP(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, const reciprocal64& R);
// (A*B) mod M into C (mode 0), added to C (mode 1) or subtracted from C (other modes); T is
// scratch of dA + dB + 1 entries. Returns the degree of C.
int mulmod64s(const i64* A, const i64* B, const i64* M, int dA, int dB, int dM, i64* T, i64* C, int dC,
              int mode, i64 p);

// The division loop with a given accumulator, for dA >= dB >= 0: A[i] for i = dA down to 0 is
// A[i] minus the products of B with the quotient coefficients already found above i, scaled by
// 1/lc(B) where i >= dB.
template <class Acc>
inline int div_with(Acc& acc, i64* A, const i64* B, int dA, int dB, i64 p, const Reducer& red) {
    const i64 c = B[dB];
    const bool scale = c != 1;
    const u64 vs = red.shifted(static_cast<u64>(scale ? arith::modinv64s(c, p) : 1));
    const int dQ = dA - dB;
    for (int i = dA; i >= 0; --i) {
        const int lo = i > dQ ? i - dQ : 0, hi = i < dB - 1 ? i : dB - 1;
        acc.reset();
        add_products<-1>(acc, B + lo, A + (i + dB - lo), hi - lo + 1);
        i64 t = arith::sub64s(A[i], acc.value(), p);
        if (i >= dB && scale) t = static_cast<i64>(red.mul_shifted(static_cast<u64>(t), vs));
        A[i] = t;
    }
    return poldeg64s(A, dB - 1);
}

}  // namespace modp::poly
