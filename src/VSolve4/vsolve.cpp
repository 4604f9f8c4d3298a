#include "VSolve4/vsolve.h"

#include <cstdio>

#include "modarith/fixed_factor.h"
#include "modarith/reciprocal.h"
#include "polyalg2/poly.h"

namespace modp::vsolve {

using arith::FixedFactor;
using arith::u64;

namespace {

// The two values each node v = v_j needs:
//   d = Q_j(v) = prod_{i != j} (v - v_i),
//   s = sum_i Q_j[i] b_i = N(v), since Q_j[i] = sum_{m > i} M[m] v^(m-1-i) and so
//       sum_i Q_j[i] b_i = sum_e v^e sum_i b_i M[i+1+e] = sum_e N[e] v^e.
// Both are chains of n - 1 products, independent of each other, and two nodes run side by side,
// so that the latency of each product is hidden behind the others. The factor v - v_j of the node
// itself counts as 1; an equal node elsewhere makes d zero.
struct NodeValues {
    u64 d, s;
};

template <int K>
void node_values(const i64* v, const i64* N, int n, int j0, const FixedFactor* F, NodeValues* out, i64 p,
                 const arith::Reducer& red) {
    u64 D[K], S[K];
    for (int x = 0; x < K; ++x) D[x] = 1, S[x] = static_cast<u64>(N[n - 1]);
    auto factor = [&](int x, int i) {
        const i64 diff = arith::sub64s(v[j0 + x], v[i], p);
        return i == j0 + x ? u64{1} : static_cast<u64>(diff);
    };
    for (int i = 0; i + 1 < n; ++i) {
        for (int x = 0; x < K; ++x) {
            D[x] = red.mul(D[x], factor(x, i));
            S[x] = F[x].muladd(S[x], static_cast<u64>(N[n - 2 - i]));
        }
    }
    for (int x = 0; x < K; ++x) out[x] = {red.mul(D[x], factor(x, n - 1)), S[x]};
}

constexpr int kBlock = 8;  // nodes per shared inversion

}  // namespace

// c_j = N(v_j) / (Q_j(v_j) v_j^k). The divisions of a block of nodes share one inversion
// (Montgomery's trick: the inverse of the product, then the partial products peel off each
// inverse). A zero Q_j(v_j) means v_j equals another node: the nodes before it are finished, the
// rest of c is left alone, and the solver stops.
void VandermondeSolve64s(const i64* v, const i64* b, int n, i64* c, i64* M, i64* Q, int k, i64 p) {
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const arith::Reducer red(R);
    M[0] = 1;
    for (int i = 0; i < n; ++i) poly::polmul164s(M, i, arith::neg64s(v[i], p), p, R);
    if (n <= 0) return;
    // N[e] = sum_i b_i M[i+1+e], in Q.
    i64* N = Q;
    for (int e = 0; e < n; ++e) N[e] = poly::dotprod64s(b, M + 1 + e, n - e, p);

    const bool scaled = k > 0;
    for (int j0 = 0; j0 < n; j0 += kBlock) {
        const int len = n - j0 < kBlock ? n - j0 : kBlock;
        NodeValues val[kBlock];
        int x = 0;
        for (; x + 1 < len; x += 2) {
            const FixedFactor F[2] = {FixedFactor(static_cast<u64>(v[j0 + x]), static_cast<u64>(p), red),
                                      FixedFactor(static_cast<u64>(v[j0 + x + 1]), static_cast<u64>(p), red)};
            node_values<2>(v, N, n, j0 + x, F, val + x, p, red);
        }
        if (x < len) {
            const FixedFactor F(static_cast<u64>(v[j0 + x]), static_cast<u64>(p), red);
            node_values<1>(v, N, n, j0 + x, &F, val + x, p, red);
        }
        int done = 0;
        while (done < len && val[done].d != 0) ++done;

        // E_y = Q_j(v_j) v_j^k, zero only for a zero node with k > 0, whose coefficient is then 0.
        u64 E[kBlock], prefix[kBlock];
        u64 running = 1;
        for (int y = 0; y < done; ++y) {
            E[y] = val[y].d;
            if (scaled) {
                const i64 vk = arith::powmodP64s<arith::PowDomain::FoldBase>(v[j0 + y], k, p, R);
                E[y] = red.mul(E[y], static_cast<u64>(vk));
            }
            if (E[y] != 0) running = red.mul(running, E[y]);
            prefix[y] = running;
        }
        u64 inv = done > 0 ? static_cast<u64>(arith::modinv64s(static_cast<i64>(running), p)) : 0;
        for (int y = done - 1; y >= 0; --y) {
            if (E[y] == 0) {
                c[j0 + y] = 0;
                continue;
            }
            // inv = 1 / (E_0 ... E_y) over the non-zero E, so inv * prefix[y-1] = 1 / E_y.
            const u64 before = y > 0 ? prefix[y - 1] : 1;
            c[j0 + y] = static_cast<i64>(red.mul(red.mul(val[y].s, inv), before));
            inv = red.mul(inv, E[y]);
        }
        if (done < len) {
            std::puts("roots are not distinct");
            return;
        }
    }
}

}  // namespace modp::vsolve
