#include "polyalg2/gcd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "polyalg2/cutoffs.h"
#include "polyalg2/div.h"
#include "polyalg2/halfgcd.h"
#include "polyalg2/mul.h"

namespace modp::poly {

namespace {

[[noreturn]] void stop(const char* message) {
    std::puts(message);
    std::exit(1);
}

template <FastStep F>
inline int submul(i64* X, const i64* Y, LinearQuotient q, int dX, int dY, i64 p, Reducer red) {
    if constexpr (F == FastStep::Reporting) return polsubmulP(X, Y, q.a, q.b, dX, dY, p, red);
    return polsubmul(X, Y, q.a, q.b, dX, dY, p, red);
}

struct EuclidStep {
    int r;         // the degree of the new remainder, in U
    bool divided;  // U was divided by V: its upper part U[dv..du] holds the quotient (du >= dv)
};

// One step of the remainder sequence: U (degree du) becomes U rem V (dv >= 0), w = 1/lc(V).
// When du = dv + 1 and dv > 0 the quotient is linear, a*x + b, and U -= (a*x + b)*V in one pass;
// on_linear(q, r) runs right after that update, for the cofactors and the messages. The degree
// of U stays du only when lc(V) has no inverse (a zero stated leading coefficient, or a composite
// p): then q = 0 and nothing changed, and going on with the exchanged pair would exchange it back
// after the next division, for ever; an ordinary division by V, whose quotient is 0 as well,
// leaves U's lower part, of degree below dv, and so makes the progress. Any other outcome of the
// linear update, below dv or not, stands. A U of lower degree than V is its own remainder.
template <FastStep F, class OnLinear>
inline EuclidStep euclid_step(i64* U, int du, const i64* V, int dv, i64 w, i64 p, Reducer red,
                              OnLinear&& on_linear) {
    if (dv > 0 && du - dv == 1) {
        const LinearQuotient q = linear_quotient(U[du], U[du - 1], V[dv - 1], w, p, red);
        const int r = submul<F>(U, V, q, du, dv, p, red);
        on_linear(q, r);
        if (r != du) return {r, false};
    }
    if (du < dv) return {du, false};
    return {poldiv_by_inverse(U, V, du, dv, p, red, w), true};
}

}  // namespace

GcdEnd euclid_remainders(i64* U, i64* V, int du, int dv, i64 p, Reducer red) {
    // Invariant: gcd(U, V) = gcd(A, B) and du >= dv. Each step needs w = 1/lc(V); the last one also
    // makes the gcd monic.
    i64 w = 1;
    for (;;) {
        if (dv < 0) stop("division by zero");
        w = lc_inverse(V, dv, p);
        // A linear update that did not go below dv reports it; a U whose top entry was already 0
        // drops to dv, and the loop goes on with the exchanged pair.
        const int r = euclid_step<FastStep::Reporting>(U, du, V, dv, w, p, red, [dv](LinearQuotient, int r1) {
                          if (r1 >= dv) std::puts("failure");
                      }).r;
        if (r < 0) break;
        std::swap(U, V);
        du = dv;
        dv = r;
    }
    return {V, dv, w};
}

int polgcd_euclid(i64* A, i64* B, int dA, int dB, i64 p) {
    if (dB < 0) stop("division by zero");
    const Reducer red(static_cast<u64>(p));
    const GcdEnd e =
        dB > dA ? euclid_remainders(B, A, dB, dA, p, red) : euclid_remainders(A, B, dA, dB, p, red);
    if (e.g != A) polcopy64s(e.g, e.dg, A);
    scale_to_monic(A, e.dg, e.w, red);
    return e.dg;
}

int polgcd64s(i64* A, i64* B, int dA, int dB, i64 p) {
    if (dB < 0) stop("division by zero");
    // The half-GCD walks the same sequence only from inputs whose stated leading coefficients are
    // non-zero; it declines (false) without scratch memory or on a leading coefficient without
    // inverse, and the classical loop, which A and B are still intact for, takes over.
    if (dA >= 0 && A[dA] != 0 && B[dB] != 0 && (dA < dB ? dA : dB) >= cutoff::gcd_half(p)) {
        int dG;
        if (polgcd_half(A, B, dA, dB, p, &dG)) return dG;
    }
    return polgcd_euclid(A, B, dA, dB, p);
}

namespace {

// s0 - q*s1 for one cofactor sequence, q the quotient left in r0's upper part by the division.
inline int sub_quotient_times(i64* s0, int ds0, const i64* q, int dq, const i64* s1, int ds1, i64* G, i64 p,
                              Reducer red) {
    const int g = polmul64s(q, s1, G, dq, ds1, p, red);
    return polsub64s(s0, G, s0, ds0, g, p);
}

}  // namespace

template <FastStep F>
i64 euclid_cofactors(EuclidState& st, i64* G, i64 p, Reducer red) {
    for (;;) {
        const i64 w = lc_inverse(st.r1, st.d1, p);  // also the factor that makes the final gcd monic
        const EuclidStep e =
            euclid_step<F>(st.r0, st.d0, st.r1, st.d1, w, p, red, [&](LinearQuotient q, int) {
                if (st.s0) st.ds0 = submul<F>(st.s0, st.s1, q, st.ds0, st.ds1, p, red);
                if (st.t0) st.dt0 = submul<F>(st.t0, st.t1, q, st.dt0, st.dt1, p, red);
            });
        if (e.divided) {
            const i64* q = st.r0 + st.d1;
            const int dq = st.d0 - st.d1;
            if (st.s0) st.ds0 = sub_quotient_times(st.s0, st.ds0, q, dq, st.s1, st.ds1, G, p, red);
            if (st.t0) st.dt0 = sub_quotient_times(st.t0, st.dt0, q, dq, st.t1, st.dt1, G, p, red);
        }
        if (e.r < 0) return w;
        std::swap(st.r0, st.r1);
        st.d0 = st.d1;
        st.d1 = e.r;
        std::swap(st.s0, st.s1);
        std::swap(st.ds0, st.ds1);
        std::swap(st.t0, st.t1);
        std::swap(st.dt0, st.dt1);
    }
}

template i64 euclid_cofactors<FastStep::Reporting>(EuclidState&, i64*, i64, Reducer);
template i64 euclid_cofactors<FastStep::Silent>(EuclidState&, i64*, i64, Reducer);

void store_gcdext(const EuclidState& st, i64 w, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT, i64 p) {
    polcopy64s(st.r1, st.d1, G);
    if (S && st.s1 != S) polcopy64s(st.s1, st.ds1, S);
    if (T && st.t1 != T) polcopy64s(st.t1, st.dt1, T);
    if (G[st.d1] != 1) {
        polscamul64s(w, G, st.d1, p);
        if (S) polscamul64s(w, S, st.ds1, p);
        if (T) polscamul64s(w, T, st.dt1, p);
    }
    *dG = st.d1;
    if (S) *dS = st.ds1;
    if (T) *dT = st.dt1;
}

template <GcdExtVariant V>
void polgcdext_euclid(i64* A, i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT,
                      i64* W, i64 p) {
    if (dA < 0 || dB < 0) stop("inputs must be non-zero");
    const Reducer red(static_cast<u64>(p));
    const int l = (dA > dB ? dA : dB) + 1;
    // r_i = s_i*A + t_i*B: s0 = 1 in S, s1 = 0 in W; t0 = 0 in T, t1 = 1 in W. A cofactor not
    // requested has null pointers, so its sequence is not kept.
    EuclidState st{A, B, dA, dB, S, S ? W : nullptr, 0, -1, T, nullptr, -1, 0};
    if (S) S[0] = 1;
    if (T) {
        st.t1 = (V.slots == CofactorSlots::TAtSecond || S) ? W + l : W;
        st.t1[0] = 1;
    }
    const i64 w = euclid_cofactors<V.fast_step>(st, G, p, red);
    store_gcdext(st, w, G, S, T, dG, dS, dT, p);
}

template <GcdExtVariant V>
void polgcdext64s(i64* A, i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS, int* dT, i64* W,
                  i64 p) {
    if (dA < 0 || dB < 0) stop("inputs must be non-zero");
    // As in polgcd64s: the half-GCD from non-zero leading coefficients, else (or when it declines)
    // the classical loop on the untouched inputs.
    if (A[dA] != 0 && B[dB] != 0 && (dA < dB ? dA : dB) >= cutoff::gcdext_half(p) &&
        polgcdext_half<V.fast_step>(A, B, dA, dB, G, S, T, dG, dS, dT, p))
        return;
    polgcdext_euclid<V>(A, B, dA, dB, G, S, T, dG, dS, dT, W, p);
}

#define MODP_GCDEXT_INSTANCES(V)                                                                        \
    template void polgcdext64s<V>(i64*, i64*, int, int, i64*, i64*, i64*, int*, int*, int*, i64*, i64); \
    template void polgcdext_euclid<V>(i64*, i64*, int, int, i64*, i64*, i64*, int*, int*, int*, i64*, i64);
MODP_GCDEXT_INSTANCES(kGcdExtReportingPacked)
MODP_GCDEXT_INSTANCES(kGcdExtSilentTAtSecond)
#undef MODP_GCDEXT_INSTANCES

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
