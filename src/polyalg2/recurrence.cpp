#include "polyalg2/recurrence.h"

#include <utility>

#include "polyalg2/poly.h"

namespace modp::poly {

// The extended Euclidean algorithm on r_-1 = z^N and r_0 = sum_{i<N} a_i z^(N-1-i) (N = 2t)
// keeps r_k = v_k r_0 (mod z^N) with deg v_k = N - deg r_(k-1). The coefficient of z^(N-1-i) in
// v r_0 is sum_l v_l a_(i+l), so the first remainder of degree below t gives a cofactor v,
// deg v <= t, with sum_l v_l a_(i+l) = 0 for every window i below it: monic v is the minimal
// polynomial. Since the loop only continues while deg r_k >= t, every cofactor has degree at most
// N - t = t.
//
// The remainders themselves are never stored. Below z^N, r_k for k >= 0 is v_k r_0, so any one of
// its coefficients is a dot product of v_k with a window of the sequence,
//   r_k[i] = sum_l v_k[l] a[N-1-i+l],
// and the algorithm needs only a few of them per step: the top coefficients that fix the quotient,
// and those that find the degree of the next remainder. Each step then costs one cofactor update
// and a few dot products of length at most t + 1, instead of updating a remainder of degree up to
// 2t; the cofactors, and so the result, are those of the full remainder sequence.
//
// W holds the two cofactors and, for a step whose quotient Q has degree q > 1, Q and the top
// q + 1 coefficients of the divisor; q <= N - t = t, so four blocks of t + 1 words, within
// 3N + 3 = 6t + 3. Lambda (t + 1 words) receives Q v in that step, whose degree is that of the
// next cofactor and so at most t.
namespace {

class Remainders {
public:
    Remainders(const i64* a, int N, i64 p) : a_(a), N_(N), p_(p) {}

    // Coefficient i < N of v r_0 for the cofactor v of degree dv; v = nullptr stands for r_-1 = z^N.
    i64 coeff(const i64* v, int dv, int i) const {
        if (v == nullptr) return i == N_ ? 1 : 0;
        const int count = (dv < i ? dv : i) + 1;
        return count > 0 ? dotprod64s(v, a_ + (N_ - 1 - i), count, p_) : 0;
    }

private:
    const i64* a_;
    int N_;
    i64 p_;
};

}  // namespace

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
    const Remainders rem(a, N, p);
    const Reducer red(static_cast<u64>(p));
    i64* U = W;             // v_(k-1); nullptr in A stands for v_-1 with r_-1 = z^N
    i64* V = W + t + 1;     // v_k
    i64* Q = V + t + 1;     // a quotient of degree > 1 ...
    i64* Btop = Q + t + 1;  // ... and the divisor's top coefficients
    V[0] = 1;
    int dU = -1, dV = 0;
    // A = r_(k-1), B = r_k, by their cofactors, degrees and the coefficients found so far.
    const i64* A = nullptr;
    int dA = N;
    i64 A_lead = 1, A_next = 0;  // A[dA], A[dA-1]
    int dB = N - 1;
    while (dB >= 0 && a[N - 1 - dB] == 0) --dB;
    if (dB < 0) return -1;
    if (dB < t) {
        Lambda[0] = 1;
        return 0;
    }
    i64 B_lead = a[N - 1 - dB];
    while (true) {
        const i64* Bv = V;
        const int q = dA - dB;
        const i64 B_next = rem.coeff(Bv, dV, dB - 1);  // dB >= t >= 1
        if (q == 1) {
            // A = (q1 z + q0) B + R with q1 = lc(A)/lc(B), q0 = (A[dA-1] - q1 B[dB-1])/lc(B).
            const LinearQuotient lq =
                linear_quotient(A_lead, A_next, B_next, arith::modinv64s(B_lead, p), p, red);
            dU = polsubmul(U, V, lq.a, lq.b, dU, dV, p, red);
        } else {
            // Long division on the top coefficients: Q[k] = (A[dB+k] - sum_{m>k} Q[m] B[dB+k-m]) / lc(B).
            for (int k = 0; k <= q; ++k)
                Btop[k] = k == q ? B_lead : k == q - 1 ? B_next : rem.coeff(Bv, dV, dB - q + k);
            const u64 c = static_cast<u64>(arith::modinv64s(B_lead, p));
            for (int k = q; k >= 0; --k) {
                i64 x = k == q ? A_lead : k == q - 1 ? A_next : rem.coeff(A, dU, dB + k);
                for (int m = k + 1; m <= q; ++m)
                    x = arith::sub64s(
                        x,
                        static_cast<i64>(
                            red.mul(static_cast<u64>(Q[m]), static_cast<u64>(Btop[dB + k - m - (dB - q)]))),
                        p);
                Q[k] = static_cast<i64>(red.mul(static_cast<u64>(x), c));
            }
            const int dQV = polmul64s(Q, V, Lambda, q, dV, p);
            dU = polsub64s(U, Lambda, U, dU, dQV, p);
        }
        // U is v_(k+1); the next remainder has degree below dB. Find it, or stop below t.
        int dR = dB - 1;
        i64 R_lead = 0;
        for (; dR >= t; --dR)
            if ((R_lead = rem.coeff(U, dU, dR)) != 0) break;
        if (dR < t) {
            polcopy64s(U, dU, Lambda);
            monic64s(Lambda, dU, p);
            return dU;
        }
        A = V;
        dA = dB;
        A_lead = B_lead;
        A_next = B_next;
        std::swap(U, V);
        std::swap(dU, dV);
        dB = dR;
        B_lead = R_lead;
    }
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
