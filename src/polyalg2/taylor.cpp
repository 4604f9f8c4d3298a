#include "polyalg2/taylor.h"

#include "modarith/alloc.h"
#include "modarith/fixed_factor.h"
#include "modarith/residue.h"
#include "polyalg2/cutoffs.h"
#include "polyalg2/mul.h"
#include "polyalg2/ntt_avx2.h"

namespace modp::poly {

using arith::u64;

// Every product is by the same a: Shoup's multiplication with its precomputed quotient.
void taylor_shift_horner(i64* v, int64_t m, i64 a, i64 p, const arith::Reducer& red) {
    const arith::FixedFactor F(static_cast<u64>(a), static_cast<u64>(p), red);
    for (int64_t s = m - 1; s >= 0; --s)
        for (int64_t i = s; i <= m - 1; ++i)
            v[i] = static_cast<i64>(F.muladd(static_cast<u64>(v[i + 1]), static_cast<u64>(v[i])));
}

// v(x + a) = sum_k x^k sum_{i >= k} C(i, k) a^(i - k) v_i, and C(i, k) = i! / (k! (i - k)!), so
// with U_i = i! v_i and W_j = a^j / j! the inner sum is (1/k!) sum_i U_i W_(i - k): coefficient
// m - k of the product of U reversed with W. Every factorial up to m must be a unit, which holds
// for a prime p > m; for other p it is checked, by the inverse of m! times m! being 1.
bool taylor_shift_convolution(i64* v, int64_t m, i64 a, i64 p, const arith::Reducer& red) {
    if (m <= 0 || m >= p || m > (INT32_MAX - 1) / 2) return false;
    const int n = static_cast<int>(m);
    arith::OptionalScratch<i64> mem(4 * int64_t{n} + 3);
    if (!mem) return false;
    i64* U = mem.get();    // n + 1: i! v_i, reversed
    i64* W = U + (n + 1);  // n + 1: a^j / j!
    i64* C = W + (n + 1);  // 2n + 1: the product
    // Factorials into C[0..n], then the inverse of n! and the inverses of all j! downwards.
    C[0] = 1;
    for (int i = 1; i <= n; ++i)
        C[i] = static_cast<i64>(red.mul(static_cast<u64>(C[i - 1]), static_cast<u64>(i)));
    const i64 inv = arith::modinv64s(C[n], p);
    if (red.mul(static_cast<u64>(inv), static_cast<u64>(C[n])) != 1) return false;
    for (int i = 0; i <= n; ++i)
        U[n - i] = static_cast<i64>(red.mul(static_cast<u64>(v[i]), static_cast<u64>(C[i])));
    // W_j = a^j / j!, with 1/j! = (j + 1)/(j + 1)! from the top down; W temporarily holds 1/j!.
    W[n] = inv;
    for (int j = n; j >= 1; --j)
        W[j - 1] = static_cast<i64>(red.mul(static_cast<u64>(W[j]), static_cast<u64>(j)));
    // 1/k! for the final scaling goes into the upper part of the product buffer after the product;
    // keep it in v, which is read no more.
    for (int k = 0; k <= n; ++k) v[k] = W[k];
    const arith::FixedFactor F(static_cast<u64>(a), static_cast<u64>(p), red);
    u64 pw = 1;
    for (int j = 0; j <= n; ++j) {
        W[j] = static_cast<i64>(red.mul(pw, static_cast<u64>(W[j])));
        pw = F.mul(pw);
    }
    const int dU = poldeg64s(U, n), dW = poldeg64s(W, n);
    if (dU < 0 || dW < 0) {
        for (int k = 0; k <= n; ++k) v[k] = 0;
        return true;
    }
    // Karatsuba's method where it beats the generic transforms for this product (see cutoffs.h);
    // false only without scratch, and then the dispatcher. With the AVX2 transforms the
    // dispatcher's own cutoffs are lower than this one, so it chooses.
    if (ntt_avx2::available() || n >= cutoff::kTaylorKaratsubaBelow || !polmul_karatsuba(U, W, C, dU, dW, p, red))
        polmul64s(U, W, C, dU, dW, p, red);
    // Coefficient n - k of the product, when it exists (below dU + dW + 1), times 1/k!.
    for (int k = 0; k <= n; ++k) {
        const i64 t = n - k <= dU + dW ? C[n - k] : 0;
        v[k] = static_cast<i64>(red.mul(static_cast<u64>(t), static_cast<u64>(v[k])));
    }
    return true;
}

void taylor_shift(i64* v, int64_t m, i64 a, i64 p, const arith::Reducer& red) {
    if (m <= 0) return;
    if (m >= cutoff::taylor_convolution(p) && taylor_shift_convolution(v, m, a, p, red)) return;
    taylor_shift_horner(v, m, a, p, red);
}

}  // namespace modp::poly
