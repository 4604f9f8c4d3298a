#include "polyalg2/mul.h"

namespace modp::poly {

int polmul64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red) {
    if (dA < 0 || dB < 0) return -1;
    return with_accumulator(p, red, [&](auto& acc) { return mul_with(acc, A, B, C, dA, dB); });
}

int polmul64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p) {
    if (dA < 0 || dB < 0) return -1;
    return polmul64s(A, B, C, dA, dB, p, Reducer(static_cast<u64>(p)));
}

int polmulrec64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p) {
    if (dA < 0 || dB < 0) return -1;
    Reducer red(static_cast<u64>(p));
    ReducedEachSum acc(p, red);
    return mul_with(acc, A, B, C, dA, dB);
}

namespace {

// C[k] = 2 * sum_{i < k - i} A[i] A[k - i] + [k even] A[k/2]^2, for C[k] and C[k-1] together from
// the top down. The cross terms of C[k] run over i in [lo, c] with c = floor((k-1)/2), those of
// C[k-1] over [lo1, c1] with c1 = floor((k-2)/2): lo - lo1 and c - c1 are each 0 or 1, so the
// common range [lo, c1] is shared (its loads serve both) and each has at most one term of its own.
// As in the product, both are read completely before either is written, so C may be A.
template <class Acc>
int sqr_with(Acc& acc, const i64* A, i64* C, int d) {
    Acc next = acc;
    auto sq = [A](int i) { return static_cast<u64>(A[i]); };
    int k = 2 * d;
    for (; k >= 1; k -= 2) {
        const int lo = k > d ? k - d : 0, lo1 = k - 1 > d ? k - 1 - d : 0;
        const int c = (k - 1) / 2, c1 = (k - 2) / 2;
        acc.reset();
        next.reset();
        add_products_twice(acc, next, A + lo, A + (k - lo), c1 - lo + 1);
        if (c > c1 && c >= lo) acc.add(sq(c), sq(k - c));
        if (lo1 < lo && lo1 <= c1) next.add(sq(lo1), sq(k - 1 - lo1));
        acc.twice();
        next.twice();
        if ((k & 1) == 0) {
            acc.add(sq(k / 2), sq(k / 2));
        } else {
            next.add(sq((k - 1) / 2), sq((k - 1) / 2));
        }
        C[k] = acc.value();
        C[k - 1] = next.value();
    }
    if (k == 0) {
        acc.reset();
        acc.add(sq(0), sq(0));
        C[0] = acc.value();
    }
    return poldeg64s(C, 2 * d);
}

}  // namespace

int polsqr64s(const i64* A, i64* C, int d, i64 p) {
    if (d < 0) return -1;
    Reducer red(static_cast<u64>(p));
    return with_accumulator(p, red, [&](auto& acc) { return sqr_with(acc, A, C, d); });
}

int polfma64s(const i64* A, const i64* B, i64* C, int dA, int dB, int dC, i64 p) {
    if (dA < 0 || dB < 0) return dC;
    Reducer red(static_cast<u64>(p));
    with_accumulator(p, red, [&](auto& acc) {
        for (int k = 0; k <= dA + dB; ++k) {
            const int lo = k > dB ? k - dB : 0, hi = k < dA ? k : dA;
            acc.reset();
            add_products<-1>(acc, A + lo, B + (k - lo), hi - lo + 1);
            C[k] = k <= dC ? arith::add64s(C[k], acc.value(), p) : acc.value();
        }
        return 0;
    });
    return poldeg64s(C, dC > dA + dB ? dC : dA + dB);
}

void polmul164s(i64* A, int d, i64 a, i64 p, const reciprocal64& R) {
    if (d < 0) {
        A[0] = 0;
        return;
    }
    Reducer red(R);
    const u64 as = red.shifted(static_cast<u64>(a));
    // (x + a)*A has coefficient A[q-1] + a*A[q] at x^q: after the move A[q] holds A[q-1] and
    // A[q+1] the untouched A[q].
    for (int i = d; i >= 0; --i) A[i + 1] = A[i];
    A[0] = 0;
    for (int q = 0; q <= d; ++q)
        A[q] = arith::add64s(A[q], static_cast<i64>(red.mul_shifted(static_cast<u64>(A[q + 1]), as)), p);
}

i64 dotprod64s(const i64* A, const i64* B, int n, i64 p) {
    if (n <= 0) return 0;
    Reducer red(static_cast<u64>(p));
    return with_accumulator(p, red, [&](auto& acc) {
        acc.reset();
        add_products<1>(acc, A, B, n);
        return acc.value();
    });
}

}  // namespace modp::poly
