// Division with remainder of dense polynomials, in place: dividing A (degree dA) by B (degree
// dB <= dA) leaves the remainder in A[0..dB-1] and the quotient in A[dB..dA], coefficient k of
// the quotient in A[dB + k]. Each coefficient is one accumulated sum reduced once.
#pragma once

#include "modp/types.h"
#include "polyalg2/accumulate.h"
#include "polyalg2/dense.h"

namespace modp::poly {

// Divides A by B in place and returns the degree of the remainder; dA when dA < dB (A untouched).
// A divisor of negative degree prints "division by zero" and exits with status 1. The dispatcher:
// Newton's inverse where quotient and divisor are both long and lc(B) is a unit, the classical
// loop otherwise (cutoffs.h).
int poldiv64s(i64* A, const i64* B, int dA, int dB, i64 p);
// The same with the reducer of p given, for loops that divide many times by the same p.
int poldiv64s(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red);
// The same division with every product reduced on its own by the reciprocal step.
int poldivrec64s(i64* A, const i64* B, int dA, int dB, i64 p);
// Q[0..d-1] = A div (x - a), result A(a); Q (d + 1 entries) may be A. d >= 0, a a residue.
i64 poldiv164s(const i64* A, int d, i64 a, i64* Q, i64 p, const reciprocal64& R);
// A = A - (a*x + b)*B in place; the new degree of A. A needs max(dA, dB + 1) + 1 entries.
int polsubmul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p);
// The same, printing "polsubmul failure: dAin=%d dAout=%d\n" when the degree did not drop.
int polsubmulP(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, const reciprocal64& R);
// polsubmul and polsubmulP with the reducer of p given.
int polsubmul(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, Reducer red);
int polsubmulP(i64* A, const i64* B, i64 a, i64 b, int dA, int dB, i64 p, Reducer red);
// (A*B) mod M into C (mode 0), added to C (mode 1) or subtracted from C (other modes); T is
// scratch of dA + dB + 1 entries. Returns the degree of C.
int mulmod64s(const i64* A, const i64* B, const i64* M, int dA, int dB, int dM, i64* T, i64* C, int dC,
              int mode, i64 p);

// The quotient a*x + b of U by V when deg U = deg V + 1, from the two top coefficients of U
// (u_top, u_next), the second one of V (v_next) and w = 1/lc(V): a = u_top*w and
// b = (u_next - a*v_next)*w. Both are 0 when lc(V) has no inverse (w = 0).
struct LinearQuotient {
    i64 a, b;
};

inline LinearQuotient linear_quotient(i64 u_top, i64 u_next, i64 v_next, i64 w, i64 p, Reducer red) {
    const u64 ws = red.shifted(static_cast<u64>(w));
    const i64 a = static_cast<i64>(red.mul_shifted(static_cast<u64>(u_top), ws));
    const i64 top =
        arith::sub64s(u_next, static_cast<i64>(red.mul(static_cast<u64>(a), static_cast<u64>(v_next))), p);
    return {a, static_cast<i64>(red.mul_shifted(static_cast<u64>(top), ws))};
}

// The inverse of lc(B) that a division by B scales with: 1 for a monic B, and 0 when lc(B) has no
// inverse (every quotient coefficient is then 0).
inline i64 lc_inverse(const i64* B, int dB, i64 p) { return B[dB] == 1 ? 1 : arith::modinv64s(B[dB], p); }

// The division loop with a given accumulator and w = lc_inverse(B, dB, p), for dA >= dB >= 0:
// A[i] for i = dA down to 0 is A[i] minus the products of B with the quotient coefficients already
// found above i, scaled by w where i >= dB.
template <class Acc>
inline int div_with(Acc& acc, i64* A, const i64* B, int dA, int dB, i64 p, Reducer red, i64 w) {
    const bool scale = B[dB] != 1;
    const u64 ws = red.shifted(static_cast<u64>(w));
    const int dQ = dA - dB;
    for (int i = dA; i >= 0; --i) {
        const int lo = i > dQ ? i - dQ : 0, hi = i < dB - 1 ? i : dB - 1;
        acc.reset();
        add_products<-1>(acc, B + lo, A + (i + dB - lo), hi - lo + 1);
        i64 t = arith::sub64s(A[i], acc.value(), p);
        if (i >= dB && scale) t = static_cast<i64>(red.mul_shifted(static_cast<u64>(t), ws));
        A[i] = t;
    }
    return poldeg64s(A, dB - 1);
}

// The classical loop of poldiv64s, with the reducer of p and w = lc_inverse(B, dB, p) given, for
// dA >= dB >= 0.
int poldiv_classical(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red, i64 w);
// The dispatcher behind poldiv64s with the same arguments as poldiv_classical.
int poldiv_by_inverse(i64* A, const i64* B, int dA, int dB, i64 p, Reducer red, i64 w);

// Division by Newton's inverse: with rev(F)(x) = x^deg F F(1/x), the quotient is
// rev(Q) = rev(A) / rev(B) mod x^(dQ + 1), so one power series inverse of rev(B) and two products
// give Q and then the remainder A - Q B. Where lc(B) is a unit the quotient and remainder are
// unique, so they are the classical loop's words exactly.

// The inverse of rev(B) mod x^n (n >= 1) for a divisor B whose leading coefficient has the
// inverse w, into I[0..n-1]; false (I unspecified) when scratch memory cannot be had.
bool reversed_inverse(const i64* B, int dB, int n, i64 w, i64* I, i64 p, Reducer red);

// A divided by B in place, as poldiv64s, given I = the inverse of rev(B) mod x^(dA - dB + 1) (or
// to a higher precision), for dA >= dB >= 1; false (A untouched) without scratch memory.
bool poldiv_newton(i64* A, const i64* B, int dA, int dB, const i64* I, i64 p, Reducer red);

// A modulus that many divisions share (powers modulo f): the inverse of rev(f) is computed once,
// to the precision of the longest quotient it will meet, when the divisions are long enough to
// use it. Divisions it cannot serve go to the classical loop.
class FixedDivisor {
public:
    // Divisions of dividends of degree up to max_dA by f (degree df >= 0).
    FixedDivisor(const i64* f, int df, int max_dA, i64 p, Reducer red);
    ~FixedDivisor();
    FixedDivisor(const FixedDivisor&) = delete;
    FixedDivisor& operator=(const FixedDivisor&) = delete;

    // poldiv64s(A, f, dA, df, p): the remainder's degree (dA when dA < df).
    int divide(i64* A, int dA) const;

private:
    const i64* f_;
    int df_;
    i64 p_;
    Reducer red_;
    i64 w_;
    i64* inv_ = nullptr;  // the inverse of rev(f) mod x^prec_, or null
    int prec_ = 0;
};

}  // namespace modp::poly
