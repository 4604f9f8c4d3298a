#include "polyalg2/gcd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "polyalg2/div.h"
#include "polyalg2/mul.h"

namespace modp::poly {

namespace {

[[noreturn]] void stop(const char* message) {
    std::puts(message);
    std::exit(1);
}

// The quotient a*x + b of U (degree du) by V (degree du - 1) from their two top coefficients and
// w = 1/lc(V): a = U[du]*w, b = (U[du-1] - a*V[dv-1])*w. Both are 0 when lc(V) has no inverse.
struct LinearQuotient {
    i64 a, b;
};

inline LinearQuotient linear_quotient(const i64* U, int du, const i64* V, int dv, i64 w, i64 p, Reducer red) {
    const u64 ws = red.shifted(static_cast<u64>(w));
    const i64 a = static_cast<i64>(red.mul_shifted(static_cast<u64>(U[du]), ws));
    const i64 top = arith::sub64s(
        U[du - 1], static_cast<i64>(red.mul(static_cast<u64>(a), static_cast<u64>(V[dv - 1]))), p);
    return {a, static_cast<i64>(red.mul_shifted(static_cast<u64>(top), ws))};
}

}  // namespace

int polgcd64s(i64* A, i64* B, int dA, int dB, i64 p) {
    if (dB < 0) stop("division by zero");
    const Reducer red(static_cast<u64>(p));
    i64 *U = A, *V = B;
    int du = dA, dv = dB;
    if (dB > dA) {
        std::swap(U, V);
        std::swap(du, dv);
    }
    // Invariant: gcd(U, V) = gcd(A, B) and du >= dv. Each step needs w = 1/lc(V); the last one also
    // makes the gcd monic.
    i64 w = 1;
    for (;;) {
        if (dv < 0) stop("division by zero");
        w = lc_inverse(V, dv, p);
        int r;
        if (dv > 0 && du - dv == 1) {
            const LinearQuotient q = linear_quotient(U, du, V, dv, w, p, red);
            r = polsubmulP(U, V, q.a, q.b, du, dv, p, red);
            if (r >= dv) {
                std::puts("failure");
                // Only a leading coefficient of V without inverse (a zero one, or a composite p)
                // gets here, with q = 0. When U kept its degree it is unchanged, and exchanging U
                // and V would only exchange them back after the next division, for ever; an
                // ordinary division by V, whose quotient is 0 as well, leaves U's lower part,
                // of degree below dv. A U whose top entry was already 0 did drop to dv, and the
                // loop goes on with the exchanged pair.
                if (r == du) r = poldiv_by_inverse(U, V, du, dv, p, red, w);
            }
        } else {
            r = poldiv_by_inverse(U, V, du, dv, p, red, w);
        }
        if (r < 0) break;
        std::swap(U, V);
        du = dv;
        dv = r;
    }
    if (V != A) polcopy64s(V, dv, A);
    scale_to_monic(A, dv, w, red);
    return dv;
}

namespace {

// r0 - q*r1 for one cofactor sequence, q the quotient left in r0's upper part by the division.
inline int sub_quotient_times(i64* s0, int ds0, const i64* q, int dq, const i64* s1, int ds1, i64* G, i64 p,
                              Reducer red) {
    const int g = polmul64s(q, s1, G, dq, ds1, p, red);
    return polsub64s(s0, G, s0, ds0, g, p);
}

}  // namespace

template <GcdExtVariant V>
void polgcdext64s(i64* A, i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT, i64* W,
                  i64 p) {
    if (dA < 0 || dB < 0) stop("inputs must be non-zero");
    const Reducer red(static_cast<u64>(p));
    const int l = (dA > dB ? dA : dB) + 1;
    auto update = [&](i64* X, const i64* Y, i64 a, i64 b, int dX, int dY) {
        if constexpr (V.fast_step == FastStep::Reporting) return polsubmulP(X, Y, a, b, dX, dY, p, red);
        return polsubmul(X, Y, a, b, dX, dY, p, red);
    };

    // r_i = s_i*A + t_i*B for the two latest remainders r0, r1.
    i64 *r0 = A, *r1 = B;
    int d0 = dA, d1 = dB;
    i64 *s0 = S, *s1 = W;
    int ds0 = 0, ds1 = -1;
    if (S) s0[0] = 1;
    i64 *t0 = T, *t1 = (V.slots == CofactorSlots::TAtSecond || S) ? W + l : W;
    int dt0 = -1, dt1 = 0;
    if (T) t1[0] = 1;

    i64 w = 1;  // 1/lc(r1), also the factor that makes the final gcd monic
    for (;;) {
        int r = -1;
        bool divide = true;
        w = lc_inverse(r1, d1, p);
        if (d1 > 0 && d0 - d1 == 1) {
            const LinearQuotient q = linear_quotient(r0, d0, r1, d1, w, p, red);
            r = update(r0, r1, q.a, q.b, d0, d1);
            if (S) ds0 = update(s0, s1, q.a, q.b, ds0, ds1);
            if (T) dt0 = update(t0, t1, q.a, q.b, dt0, dt1);
            // The degree of r0 stays only when lc(r1) has no inverse: then q = 0 and nothing
            // changed, and rotating would only rotate back after the next division, for ever. The
            // ordinary division below, with quotient 0, makes the progress instead. Any other
            // outcome, one below d1 or not, rotates as usual.
            divide = r == d0;
        }
        if (divide) {
            r = d0 < d1 ? d0 : poldiv_by_inverse(r0, r1, d0, d1, p, red, w);
            const int dq = d0 - d1;
            if (dq >= 0) {
                if (S) ds0 = sub_quotient_times(s0, ds0, r0 + d1, dq, s1, ds1, G, p, red);
                if (T) dt0 = sub_quotient_times(t0, dt0, r0 + d1, dq, t1, dt1, G, p, red);
            }
        }
        if (r < 0) break;
        std::swap(r0, r1);
        d0 = d1;
        d1 = r;
        std::swap(s0, s1);
        std::swap(ds0, ds1);
        std::swap(t0, t1);
        std::swap(dt0, dt1);
    }

    polcopy64s(r1, d1, G);
    if (S && s1 != S) polcopy64s(s1, ds1, S);
    if (T && t1 != T) polcopy64s(t1, dt1, T);
    if (G[d1] != 1) {
        polscamul64s(w, G, d1, p);
        if (S) polscamul64s(w, S, ds1, p);
        if (T) polscamul64s(w, T, dt1, p);
    }
    *dG = d1;
    if (S) *dS = ds1;
    if (T) *dT = dt1;
}

template void polgcdext64s<kGcdExtReportingPacked>(i64*, i64*, int, int, i64*, i64*, i64*, int*, int*, int*,
                                                   i64*, i64);
template void polgcdext64s<kGcdExtSilentTAtSecond>(i64*, i64*, int, int, i64*, i64*, i64*, int*, int*, int*,
                                                   i64*, i64);

int polmodinv64s(const i64* A, const i64* M, int dA, int dM, i64* G, i64* S, i64* W, i64 p) {
    dA = poldeg64s(A, dA);
    if (dA < 0) stop("A is zero");
    dM = poldeg64s(M, dM);
    if (dM < 0 || dA >= dM) stop("deg(A) < deg(M) error");
    i64* a = W;
    i64* m = W + dA + 1;
    polcopy64s(A, dA, a);
    polcopy64s(M, dM, m);
    int dG = 0, dS = 0;
    polgcdext64s<kGcdExtReportingPacked>(a, m, dA, dM, G, S, nullptr, &dG, &dS, nullptr, W + dA + dM + 2, p);
    return dG > 0 ? -dG : dS;
}

}  // namespace modp::poly
