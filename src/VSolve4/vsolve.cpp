#include "VSolve4/vsolve.h"

#include <cstdio>
#include <cstring>

#include "modarith/alloc.h"
#include "modarith/fixed_factor.h"
#include "modarith/reciprocal.h"
#include "polyalg2/cutoffs.h"
#include "polyalg2/poly.h"

namespace modp::vsolve {

using arith::FixedFactor;
using arith::u64;

namespace {

// The two values each node v = v_j needs:
//   d = Q_j(v) = prod_{i != j} (v - v_i) = M'(v),
//   s = sum_i Q_j[i] b_i = N(v), since Q_j[i] = sum_{m > i} M[m] v^(m-1-i) and so
//       sum_i Q_j[i] b_i = sum_e v^e sum_i b_i M[i+1+e] = sum_e N[e] v^e.
// d is zero exactly when v equals another node.
struct NodeValues {
    u64 d, s;
};

// The classical way: both values as chains of n - 1 products, independent of each other, and two
// nodes side by side, so that the latency of each product is hidden behind the others. The factor
// v - v_j of the node itself counts as 1; an equal node elsewhere makes d zero.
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

void block_values(const i64* v, const i64* N, int n, int j0, int len, NodeValues* val, i64 p,
                  const arith::Reducer& red) {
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
}

constexpr int kBlock = 8;  // nodes per shared inversion

// c_j = s_j / (d_j v_j^k) for the block of nodes j0 .. j0 + len - 1. The divisions share one
// inversion (Montgomery's trick: the inverse of the product, then the partial products peel off
// each inverse). A zero d_j means v_j equals another node: the nodes of the block before it are
// finished, the rest of c is left alone, and the result is false.
bool finish_block(const i64* v, const NodeValues* val, int j0, int len, i64* c, int k, i64 p,
                  const reciprocal64& R, const arith::Reducer& red) {
    int done = 0;
    while (done < len && val[done].d != 0) ++done;

    // E_y = d_y v_y^k, zero only for a zero node with k > 0, whose coefficient is then 0.
    u64 E[kBlock], prefix[kBlock];
    u64 running = 1;
    for (int y = 0; y < done; ++y) {
        E[y] = val[y].d;
        if (k > 0) {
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
    return done == len;
}

// The fast way, for many nodes: M from a subproduct tree on the fast products, N from one product,
// and M' and N at all nodes at once by a remainder tree.
//
// The tree: node r of level l covers the nodes [r 2^l, min((r + 1) 2^l, n)) and holds their
// monic product, of degree len = the number of nodes covered, in len + 1 words at offset lo + r of
// its level (lo its first node), so that a level takes n + ceil(n / 2^l) <= 2n words. The levels
// start at kLeafLog: a leaf of at most 2^kLeafLog nodes is multiplied out by linear factors, and
// its residues are evaluated by Horner's rule at its own nodes, which is cheaper there than
// descending further.
constexpr int kLeafLog = 4;

class FastSolve {
public:
    FastSolve(const i64* v, int n, i64 p, const arith::Reducer& red) : v_(v), n_(n), p_(p), red_(red) {
        top_ = kLeafLog;
        while ((int64_t{1} << top_) < n) ++top_;
        levels_ = top_ - kLeafLog + 1;
        const int64_t tree = int64_t{2} * n * levels_;
        // Tree, two residue levels of two polynomials each, a division buffer and the product
        // of the right-hand side with M (2n + 1 words).
        words_ = tree + 4 * int64_t{n} + (n + 1) + (2 * int64_t{n} + 1);
    }
    int64_t words() const { return words_; }

    // val[j] for every node; M and N (n words, into Q) as the classical way leaves them.
    void run(i64* mem, const i64* b, i64* M, i64* Q, NodeValues* val, const reciprocal64& R) {
        i64* tree = mem;
        i64* resD = tree + int64_t{2} * n_ * levels_;
        i64* resN = resD + n_;
        i64* nextD = resN + n_;
        i64* nextN = nextD + n_;
        i64* buf = nextN + n_;
        i64* prod = buf + (n_ + 1);
        build(tree, R);
        const i64* top = level(tree, top_);
        std::memcpy(M, top, sizeof(i64) * (n_ + 1));

        // N[e] = sum_i b_i M[i+1+e] is coefficient n + e of (sum_i b_i z^(n-1-i)) M.
        for (int i = 0; i < n_; ++i) buf[i] = b[n_ - 1 - i];
        const int dB = poly::poldeg64s(buf, n_ - 1);
        if (dB < 0) {
            for (int e = 0; e < n_; ++e) Q[e] = 0;
        } else {
            poly::polmul64s(buf, M, prod, dB, n_, p_, red_);
            for (int e = 0; e < n_; ++e) Q[e] = n_ + e <= dB + n_ ? prod[n_ + e] : 0;
        }
        // M' = sum_m m M[m] z^(m-1); m < n <= p as integers, so m mod p = m on the prime path
        // (and any m is reduced first for a composite p).
        for (int m = 1; m <= n_; ++m)
            resD[m - 1] = static_cast<i64>(
                red_.mul(static_cast<u64>(M[m]), static_cast<u64>(m) % static_cast<u64>(p_)));
        std::memcpy(resN, Q, sizeof(i64) * n_);

        // Down the tree: the residues of a node's children are its residue modulo each child.
        for (int l = top_ - 1; l >= kLeafLog; --l) {
            const i64* lev = level(tree, l);
            const int64_t half = int64_t{1} << l;
            for (int64_t lo = 0; lo < n_; lo += 2 * half) {
                const int hi = static_cast<int>(lo + 2 * half < n_ ? lo + 2 * half : n_);
                const int mid = static_cast<int>(lo + half < hi ? lo + half : hi);
                for (int side = 0; side < 2; ++side) {
                    const int a = side == 0 ? static_cast<int>(lo) : mid, e = side == 0 ? mid : hi;
                    if (a == e) continue;
                    const i64* child = lev + a + (a >> l);
                    reduce(resD + lo, hi - static_cast<int>(lo), child, e - a, nextD + a, buf);
                    reduce(resN + lo, hi - static_cast<int>(lo), child, e - a, nextN + a, buf);
                }
            }
            std::memcpy(resD, nextD, sizeof(i64) * n_);
            std::memcpy(resN, nextN, sizeof(i64) * n_);
        }
        // The leaves: residues of degree < len at their own nodes.
        const int64_t leaf = int64_t{1} << kLeafLog;
        for (int64_t lo = 0; lo < n_; lo += leaf) {
            const int len = static_cast<int>(lo + leaf < n_ ? leaf : n_ - lo);
            for (int j = static_cast<int>(lo); j < lo + len; ++j) {
                const FixedFactor F(static_cast<u64>(v_[j]), static_cast<u64>(p_), red_);
                u64 d = static_cast<u64>(resD[lo + len - 1]), s = static_cast<u64>(resN[lo + len - 1]);
                for (int i = len - 2; i >= 0; --i) {
                    d = F.muladd(d, static_cast<u64>(resD[lo + i]));
                    s = F.muladd(s, static_cast<u64>(resN[lo + i]));
                }
                val[j] = {d, s};
            }
        }
    }

private:
    i64* level(i64* tree, int l) const { return tree + int64_t{2} * n_ * (l - kLeafLog); }

    void build(i64* tree, const reciprocal64& R) {
        i64* leaves = level(tree, kLeafLog);
        for (int64_t lo = 0, r = 0; lo < n_; lo += int64_t{1} << kLeafLog, ++r) {
            const int len =
                static_cast<int>(lo + (int64_t{1} << kLeafLog) < n_ ? int64_t{1} << kLeafLog : n_ - lo);
            i64* P = leaves + lo + r;
            P[0] = 1;
            for (int i = 0; i < len; ++i) poly::polmul164s(P, i, arith::neg64s(v_[lo + i], p_), p_, R);
        }
        for (int l = kLeafLog; l < top_; ++l) {
            i64* lev = level(tree, l);
            i64* up = level(tree, l + 1);
            const int64_t half = int64_t{1} << l;
            for (int64_t lo = 0; lo < n_; lo += 2 * half) {
                const int hi = static_cast<int>(lo + 2 * half < n_ ? lo + 2 * half : n_);
                const int mid = static_cast<int>(lo + half < hi ? lo + half : hi);
                i64* out = up + lo + (lo >> (l + 1));
                const i64* L = lev + lo + (lo >> l);
                if (mid == hi) {
                    std::memcpy(out, L, sizeof(i64) * (hi - lo + 1));
                    continue;
                }
                const i64* Rt = lev + mid + (mid >> l);
                poly::polmul64s(L, Rt, out, mid - static_cast<int>(lo), hi - mid, p_, red_);
            }
        }
    }

    // out[0..dC-1] = (A of degree < len) mod C (monic, degree dC), through buf.
    void reduce(const i64* A, int len, const i64* C, int dC, i64* out, i64* buf) const {
        const int dA = poly::poldeg64s(A, len - 1);
        if (dA < dC) {
            for (int i = 0; i < dC; ++i) out[i] = i <= dA ? A[i] : 0;
            return;
        }
        std::memcpy(buf, A, sizeof(i64) * (dA + 1));
        poly::poldiv64s(buf, C, dA, dC, p_, red_);
        std::memcpy(out, buf, sizeof(i64) * dC);
    }

    const i64* v_;
    int n_;
    i64 p_;
    arith::Reducer red_;
    int top_ = 0, levels_ = 0;
    int64_t words_ = 0;
};

}  // namespace

// c_j = N(v_j) / (M'(v_j) v_j^k), in blocks of nodes that share an inversion; the solver stops
// at the first block holding a node that equals another one.
void VandermondeSolve64s(const i64* v, const i64* b, int n, i64* c, i64* M, i64* Q, int k, i64 p) {
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const arith::Reducer red(R);
    if (n >= poly::cutoff::vsolve_tree(p)) {
        FastSolve fast(v, n, p, red);
        arith::OptionalScratch<i64> mem(fast.words());
        arith::OptionalScratch<NodeValues> val(n);
        if (mem && val) {
            fast.run(mem.get(), b, M, Q, val.get(), R);
            for (int j0 = 0; j0 < n; j0 += kBlock) {
                const int len = n - j0 < kBlock ? n - j0 : kBlock;
                if (!finish_block(v, val.get() + j0, j0, len, c, k, p, R, red)) {
                    std::puts("roots are not distinct");
                    return;
                }
            }
            return;
        }
    }
    M[0] = 1;
    for (int i = 0; i < n; ++i) poly::polmul164s(M, i, arith::neg64s(v[i], p), p, R);
    if (n <= 0) return;
    // N[e] = sum_i b_i M[i+1+e], in Q.
    i64* N = Q;
    for (int e = 0; e < n; ++e) N[e] = poly::dotprod64s(b, M + 1 + e, n - e, p);

    for (int j0 = 0; j0 < n; j0 += kBlock) {
        const int len = n - j0 < kBlock ? n - j0 : kBlock;
        NodeValues val[kBlock];
        block_values(v, N, n, j0, len, val, p, red);
        if (!finish_block(v, val, j0, len, c, k, p, R, red)) {
            std::puts("roots are not distinct");
            return;
        }
    }
}

}  // namespace modp::vsolve
