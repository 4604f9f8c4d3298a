// With m = n/2 and u = z^2, the points' polynomial is P(z) = z R(u), R(u) = prod_{h=1..m} (u - h^2).
// The basis polynomial of x = g is L_g = P / ((z - g) h_g) = (z^2 + g z) Q_g(u) / h_g with
// Q_g = R / (u - g^2), and that of 0 is L_0 = R(u) / R(0): so [z^(2t+2)] L_g = [u^t] Q_g / h_g,
// [z^(2t+1)] L_g = g [u^t] Q_g / h_g, and L_0 has no odd coefficient. The weights are products of
// consecutive integers: h_g = prod_{k != g} (g - x_k) = g * 2g * prod_{h != g} (g - h)(g + h)
// = (-1)^(m-g) (m - g)! (m + g)!, and h_0 = R(0) = (-1)^m (m!)^2. All of them are units when
// p > 2m, the factorials then having no factor p.
#include "hensel2/symmetric.h"

namespace modp::hensel {

using arith::u64;

bool symmetric_interp_setup(i64* M, int n, i64* W, i64 p, const Reducer& red) {
    if (n % 2 || p <= n) return false;
    const int m = n / 2;
    auto mul = [&](i64 a, i64 b) {
        return static_cast<i64>(red.mul(static_cast<u64>(a), static_cast<u64>(b)));
    };
    M[0] = 1;
    if (m == 0) return true;
    // R in W[0..m], its quotients by u - g^2 in W[m+1..2m], the inverse factorials in W[2m+1..].
    i64* R = W;
    i64* Q = W + m + 1;
    i64* ifact = W + 2 * m + 1;
    for (int i = 0; i <= m; ++i) R[i] = 0;
    R[0] = 1;
    for (int h = 1; h <= m; ++h) {
        // R <- R (u - h^2), R of degree h - 1 before.
        const i64 c = arith::neg64s(mul(h, h), p);
        R[h] = R[h - 1];
        for (int i = h - 1; i >= 1; --i) R[i] = arith::add64s(R[i - 1], mul(R[i], c), p);
        R[0] = mul(R[0], c);
    }
    // 1/k! for k = 0 .. 2m from the one inverse of (2m)!: ifact[k - 1] = ifact[k] k. Only
    // (m - g)! and (m + g)! are needed, g = 1 .. m, and m! for h_0.
    i64 f = 1;
    for (int k = 2; k <= 2 * m; ++k) f = mul(f, k);
    i64 inv = arith::modinv64s(f, p);
    // ifact holds 1/k! for k = 0 .. m at [k] and for k = m + 1 .. 2m at [k], 2m + 1 words.
    for (int k = 2 * m; k >= 0; --k) {
        ifact[k] = inv;
        inv = mul(inv, k == 0 ? 1 : k);
    }
    i64* even = M + 1;
    i64* odd = M + 1 + static_cast<i64>(m) * (m + 1);
    // L_0: [z^(2t+2)] = R[t + 1] / R(0); 1/R(0) = (-1)^m (1/m!)^2.
    i64 ih0 = mul(ifact[m], ifact[m]);
    if (m % 2) ih0 = arith::neg64s(ih0, p);
    for (int t = 0; t < m; ++t) {
        even[static_cast<i64>(t) * (m + 1)] = mul(R[t + 1], ih0);
        odd[static_cast<i64>(t) * (m + 1)] = 0;
    }
    for (int g = 1; g <= m; ++g) {
        // Q = R / (u - g^2), exact: Q[m-1] = R[m], Q[t-1] = R[t] + g^2 Q[t].
        const i64 g2 = mul(g, g);
        Q[m - 1] = R[m];
        for (int t = m - 1; t >= 1; --t) Q[t - 1] = arith::add64s(R[t], mul(g2, Q[t]), p);
        i64 ih = mul(ifact[m - g], ifact[m + g]);
        if ((m - g) % 2) ih = arith::neg64s(ih, p);
        const i64 gih = mul(ih, g);
        for (int t = 0; t < m; ++t) {
            even[static_cast<i64>(t) * (m + 1) + g] = mul(Q[t], ih);
            odd[static_cast<i64>(t) * (m + 1) + g] = mul(Q[t], gih);
        }
    }
    return true;
}

}  // namespace modp::hensel
