#include "polyalg2/recurrence.h"

#include <utility>

#include "polyalg2/poly.h"

namespace modp::poly {

// The extended Euclidean algorithm on r_-1 = z^N and r_0 = sum_{i<N} a_i z^(N-1-i) (N = 2t)
// keeps r_k = v_k r_0 (mod z^N) with deg v_k = N - deg r_(k-1). The first remainder of degree
// below t has a cofactor v with v(z) * a(z) = r (mod z^N), deg r < t, deg v <= t: the reversed v
// annihilates every window of the sequence, so monic v is the minimal polynomial. Since the loop
// only continues while deg r_k >= t, every cofactor has degree at most N - t = t.
//
// W holds r_-1 (N + 1 words), r_0 (N words) and two cofactors of t + 1 words each: 3N + 3 words.
// Lambda (t + 1 words) receives Q * v in the general quotient step, whose degree is that of the
// next cofactor and so at most t.
template <ShortSequence S>
int BerlekampMassey64s(const i64* a, int n, i64* Lambda, i64* W, i64 p) {
    while (n > 0 && a[n - 1] == 0) --n;
    const int t = n / 2, N = 2 * t;
    if (N == 0) {
        if constexpr (S == ShortSequence::LambdaOne) {
            Lambda[0] = 1;
            return 0;
        }
        return -1;
    }
    i64* A = W;
    i64* B = W + N + 1;
    i64* U = W + 2 * N + 1;
    i64* V = U + t + 1;
    cleanArray64s(A, N);
    A[N] = 1;
    for (int i = 0; i < N; ++i) B[i] = a[N - 1 - i];
    int dA = N, dB = poldeg64s(B, N - 1);
    if (dB < 0) return -1;
    int dU = -1, dV = 0;
    V[0] = 1;
    if (dB < t) {
        Lambda[0] = 1;
        return 0;
    }
    while (true) {
        if (dA == dB + 1) {
            // A = (q1 z + q0) B + R with q1 = lc(A)/lc(B), q0 = (A[dA-1] - q1 B[dB-1])/lc(B);
            // dB >= t >= 1, so B[dB-1] exists.
            const i64 c = arith::modinv64s(B[dB], p);
            const i64 q1 = static_cast<i64>(
                arith::mul64s(static_cast<u64>(A[dA]), static_cast<u64>(c), static_cast<u64>(p)));
            const i64 top =
                arith::sub64s(A[dA - 1],
                              static_cast<i64>(arith::mul64s(
                                  static_cast<u64>(q1), static_cast<u64>(B[dB - 1]), static_cast<u64>(p))),
                              p);
            const i64 q0 = static_cast<i64>(
                arith::mul64s(static_cast<u64>(c), static_cast<u64>(top), static_cast<u64>(p)));
            dA = polsubmul(A, B, q1, q0, dA, dB, p);
            dU = polsubmul(U, V, q1, q0, dU, dV, p);
        } else {
            const int dR = poldiv64s(A, B, dA, dB, p);
            const int dQV = polmul64s(A + dB, V, Lambda, dA - dB, dV, p);
            dU = polsub64s(U, Lambda, U, dU, dQV, p);
            dA = dR;
        }
        std::swap(A, B);
        std::swap(dA, dB);
        std::swap(U, V);
        std::swap(dU, dV);
        if (dB < t) break;
    }
    polcopy64s(V, dV, Lambda);
    monic64s(Lambda, dV, p);
    return dV;
}

namespace {

// Lambda = (z - r0)(z - r1) for the small cases of the divide-and-conquer product.
void lambda_small(const i64* r, int k, i64* Lambda, i64 p) {
    if (k == 1) {
        Lambda[0] = arith::neg64s(r[0], p);
        Lambda[1] = 1;
        return;
    }
    Lambda[0] =
        static_cast<i64>(arith::mul64s(static_cast<u64>(r[0]), static_cast<u64>(r[1]), static_cast<u64>(p)));
    Lambda[1] = arith::neg64s(arith::add64s(r[0], r[1], p), p);
    Lambda[2] = 1;
}

// P1 = z^h + p1 into Lambda[0..h], then P2 = z^m + p2 into Lambda[h..k] (over P1's known leading
// one); p1, p2 move to W, and Lambda = p1 p2 + z^m p1 + z^h p2 + z^k. Each level needs only
// max(h, m) <= k words of W below the copies it is about to make.
void lambda_drop_ones(const i64* r, int k, i64* Lambda, i64* W, i64 p) {
    if (k <= 2) {
        lambda_small(r, k, Lambda, p);
        return;
    }
    const int h = k / 2, m = k - h;
    lambda_drop_ones(r, h, Lambda, W, p);
    lambda_drop_ones(r + h, m, Lambda + h, W, p);
    polcopy64s(Lambda, k - 1, W);
    polmul64s(W, W + h, Lambda, h - 1, m - 1, p);
    Lambda[k - 1] = 0;
    Lambda[k] = 1;
    poladd64s(Lambda + m, W, Lambda + m, h - 1, h - 1, p);
    poladd64s(Lambda + h, W + h, Lambda + h, m - 1, m - 1, p);
}

// The halves, of h + 1 and k - h + 1 words, are built into W with Lambda as their scratch, which
// is large enough because each half has degree at most k - 1 and so needs at most k + 1 words.
void lambda_whole_halves(const i64* r, int k, i64* Lambda, i64* W, i64 p) {
    if (k == 1) {
        lambda_small(r, 1, Lambda, p);
        return;
    }
    const int h = k / 2, m = k - h;
    lambda_whole_halves(r, h, W, Lambda, p);
    lambda_whole_halves(r + h, m, W + h + 1, Lambda, p);
    polmul64s(W, W + h + 1, Lambda, h, m, p);
}

}  // namespace

template <LambdaProduct L>
void polLambda64s(const i64* r, int k, i64* Lambda, i64* W, i64 p) {
    if (k <= 0) {
        Lambda[0] = 1;
        return;
    }
    if constexpr (L == LambdaProduct::DropLeadingOnes)
        lambda_drop_ones(r, k, Lambda, W, p);
    else
        lambda_whole_halves(r, k, Lambda, W, p);
}

template int BerlekampMassey64s<ShortSequence::NoPolynomial>(const i64*, int, i64*, i64*, i64);
template int BerlekampMassey64s<ShortSequence::LambdaOne>(const i64*, int, i64*, i64*, i64);
template void polLambda64s<LambdaProduct::DropLeadingOnes>(const i64*, int, i64*, i64*, i64);
template void polLambda64s<LambdaProduct::WholeHalves>(const i64*, int, i64*, i64*, i64);

}  // namespace modp::poly
