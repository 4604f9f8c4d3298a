#include "polyalg2/mul.h"

#include "modarith/alloc.h"
#include "polyalg2/cutoffs.h"
#include "polyalg2/ntt.h"
#include "polyalg2/ntt_avx2.h"

namespace modp::poly {

int mul_transform_cutoff(i64 p) {
    const bool small = p <= kSmallPrimeMax;
    return ntt_avx2::available() ? (small ? cutoff::kMulTransformAvx2Small : cutoff::kMulTransformAvx2Large)
                                 : (small ? cutoff::kMulTransformSmall : cutoff::kMulTransformLarge);
}

int polmul_classical(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red) {
    if (dA < 0 || dB < 0) return -1;
    return with_accumulator(p, red, [&](auto& acc) { return mul_with(acc, A, B, C, dA, dB); });
}

namespace {

// Which method a product with a shorter factor of n1 coefficients takes.
enum class Method { Classical, Karatsuba, Transform };
Method choose(int n1, i64 p) {
    const bool small = p <= kSmallPrimeMax;
    if (n1 >= mul_transform_cutoff(p)) return Method::Transform;
    if (n1 >= (small ? cutoff::kMulKaratsubaSmall : cutoff::kMulKaratsubaLarge)) return Method::Karatsuba;
    return Method::Classical;
}

// Karatsuba on n by n coefficients into C[0..2n-2], C distinct from the factors; W scratch of kara_scratch(n)
// words. With h = ceil(n/2), A = A0 + x^h A1 and B alike, A B = A0 B0 + x^h ((A0 + A1)(B0 + B1) - A0 B0 - A1
// B1) + x^2h A1 B1.
int64_t kara_scratch(int n) { return 4 * static_cast<int64_t>(n) + 256; }

void kara(const i64* A, const i64* B, int n, i64* C, i64* W, i64 p, const Reducer& red, int base) {
    if (n < base) {
        polmul_classical(A, B, C, n - 1, n - 1, p, red);
        return;
    }
    const int h = (n + 1) / 2, l = n - h;
    kara(A, B, h, C, W, p, red, base);
    C[2 * h - 1] = 0;
    kara(A + h, B + h, l, C + 2 * h, W, p, red, base);
    i64* sa = W;
    i64* sb = W + h;
    i64* mid = W + 2 * h;  // 2h - 1 words
    for (int i = 0; i < l; ++i) {
        sa[i] = arith::add64s(A[i], A[h + i], p);
        sb[i] = arith::add64s(B[i], B[h + i], p);
    }
    if (l < h) {
        sa[l] = A[l];
        sb[l] = B[l];
    }
    kara(sa, sb, h, mid, W + 4 * h, p, red, base);
    // mid - A0 B0 - A1 B1, added at x^h.
    for (int i = 0; i < 2 * h - 1; ++i) mid[i] = arith::sub64s(mid[i], C[i], p);
    for (int i = 0; i < 2 * l - 1; ++i) mid[i] = arith::sub64s(mid[i], C[2 * h + i], p);
    for (int i = 0; i < 2 * h - 1; ++i) C[h + i] = arith::add64s(C[h + i], mid[i], p);
}

}  // namespace

bool polmul_karatsuba(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red) {
    if (dA > dB) {
        const i64* t = A;
        A = B;
        B = t;
        const int d = dA;
        dA = dB;
        dB = d;
    }
    const int m = dA + 1, n2 = dB + 1, N = dA + dB + 1;
    const int base = p <= kSmallPrimeMax ? cutoff::kMulKaratsubaSmall : cutoff::kMulKaratsubaLarge;
    // B in blocks of m coefficients, each block's product with A added at its offset; the result
    // goes to scratch first, since C may be A or B.
    arith::OptionalScratch<i64> scratch(N + 3 * static_cast<int64_t>(m) + kara_scratch(m));
    if (!scratch) return false;
    i64* out = scratch.get();
    i64* blk = out + N;   // m: a block of B, zero-padded
    i64* prod = blk + m;  // 2m - 1
    i64* W = prod + 2 * m;
    for (int i = 0; i < N; ++i) out[i] = 0;
    for (int off = 0; off < n2; off += m) {
        const int len = n2 - off < m ? n2 - off : m;
        for (int i = 0; i < len; ++i) blk[i] = B[off + i];
        for (int i = len; i < m; ++i) blk[i] = 0;
        kara(A, blk, m, prod, W, p, red, base);
        const int top = off + 2 * m - 1 < N ? 2 * m - 1 : N - off;
        for (int i = 0; i < top; ++i) out[off + i] = arith::add64s(out[off + i], prod[i], p);
    }
    for (int i = 0; i < N; ++i) C[i] = out[i];
    return true;
}

int polmul64s(const i64* A, const i64* B, i64* C, int dA, int dB, i64 p, Reducer red) {
    if (dA < 0 || dB < 0) return -1;
    const int shorter = (dA < dB ? dA : dB) + 1;
    switch (choose(shorter, p)) {
        case Method::Transform:
            if (ntt::mul(A, dA + 1, B, dB + 1, C, p, red)) return poldeg64s(C, dA + dB);
            break;
        case Method::Karatsuba:
            if (polmul_karatsuba(A, B, C, dA, dB, p, red)) return poldeg64s(C, dA + dB);
            break;
        case Method::Classical:
            break;
    }
    return polmul_classical(A, B, C, dA, dB, p, red);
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

int polsqr_classical(const i64* A, i64* C, int d, i64 p, Reducer red) {
    if (d < 0) return -1;
    return with_accumulator(p, red, [&](auto& acc) { return sqr_with(acc, A, C, d); });
}

int polsqr64s(const i64* A, i64* C, int d, i64 p, Reducer red) {
    if (d < 0) return -1;
    const bool small = p <= kSmallPrimeMax;
    const int transform = ntt_avx2::available()
                              ? (small ? cutoff::kSqrTransformAvx2Small : cutoff::kSqrTransformAvx2Large)
                              : (small ? cutoff::kSqrTransformSmall : cutoff::kSqrTransformLarge);
    if (d + 1 >= transform && ntt::mul(A, d + 1, nullptr, 0, C, p, red)) return poldeg64s(C, 2 * d);
    return polsqr_classical(A, C, d, p, red);
}

int polsqr64s(const i64* A, i64* C, int d, i64 p) {
    if (d < 0) return -1;
    return polsqr64s(A, C, d, p, Reducer(static_cast<u64>(p)));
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
