#include "detinterp4/vandermonde.h"

#include <cstdio>
#include <cstdlib>

#include "detinterp4/determinant.h"
#include "gcd8/hostobj/values.h"
#include "modarith/alloc.h"
#include "modarith/reciprocal.h"

namespace modp::det {

using arith::i64;
using arith::u64;

namespace {

// Row r of M (n*n words) becomes 1, z, z^2, ..., z^(n-1) for z = node(r), each power the previous
// one times z; then M is eliminated in place.
template <class Node>
i64 vandermonde_by_elimination(i64* M, int n, Node node, i64 p) {
    if (n <= 0) return 1;
    const arith::Reducer red(static_cast<u64>(p));
    for (int r = 0; r < n; ++r) {
        i64* row = M + static_cast<i64>(r) * n;
        const u64 zs = red.shifted(static_cast<u64>(node(r)));
        row[0] = 1;
        for (int c = 1; c < n; ++c)
            row[c] = static_cast<i64>(red.mul_shifted(static_cast<u64>(row[c - 1]), zs));
    }
    return det64s(M, n, p);
}

// The position in v (2n values) of node r of the split node set: the first m = floor(n/2) nodes
// are v_0 ... v_(m-1), the others v_(n+m) ... v_(2n-1), so node r >= m sits at n + r.
inline int split_position(int r, int n) { return r < n / 2 ? r : n + r; }

// prod_{r<s} (z_r - z_s) over z_0 ... z_(n-1), residues. Every factor and partial product is a
// residue, so each step is one reciprocal multiplication.
i64 closed_form(const i64* z, int n, i64 p) {
    const arith::Reducer red(static_cast<u64>(p));
    u64 d = 1;
    for (int r = 0; r + 1 < n; ++r)
        for (int s = r + 1; s < n; ++s) d = red.mul(d, static_cast<u64>(arith::sub64s(z[r], z[s], p)));
    return static_cast<i64>(d);
}

// The values of a host node source: a LIST's elements are immediate integers, decoded and
// reduced into [0, p); any other object is read as an ARRAY, whose elements are residues already.
class NodeSource {
public:
    explicit NodeSource(host::Word x) : x_(host::object(x)), list_(host::is(x, host::LIST)) {}

    bool is_list() const { return list_; }
    const i64* elements() const { return reinterpret_cast<const i64*>(x_[1]); }

    // Value k (0-based).
    i64 at(int k, i64 p, const arith::Reducer& red) const {
        if (!list_) return elements()[k];
        const host::Word* seq = host::object(host::list_seq(x_));
        return host::immediate_residue(seq[1 + k], p, red);
    }

private:
    const host::Word* x_;
    bool list_;
};

}  // namespace

int64_t VandermondeMatrix1(int64_t* M, int n, const int64_t* z, int64_t p) {
    std::puts("hi");
    return vandermonde_by_elimination(
        M, n, [z](int r) { return z[r]; }, p);
}

int64_t VandermondeMatrix2(int64_t* M, int n, const int64_t* v, int64_t p) {
    return vandermonde_by_elimination(
        M, n, [v, n](int r) { return v[split_position(r, n)]; }, p);
}

int64_t bbVandermondeMatrixCheat1(host::Word x, int n, int64_t p) {
    if (n < 2) return 1;
    const NodeSource src(x);
    if (!src.is_list()) return closed_form(src.elements(), n, p);
    const arith::Reducer red(static_cast<u64>(p));
    arith::Scratch<i64> z(n);
    for (int k = 0; k < n; ++k) z[k] = src.at(k, p, red);
    return closed_form(z, n, p);
}

int64_t bbVandermondeMatrixCheat2(host::Word x, int n, int64_t p) {
    if (n < 2) return 1;
    // The product does not depend on the order in which its factors are taken, so the nodes are
    // gathered in node order and multiplied as one set.
    const NodeSource src(x);
    const arith::Reducer red(static_cast<u64>(p));
    arith::Scratch<i64> z(n);
    for (int r = 0; r < n; ++r) z[r] = src.at(split_position(r, n), p, red);
    return closed_form(z, n, p);
}

void test(host::Word x, int n) {
    if (!host::is(x, host::LIST) && !host::is(x, host::ARRAY)) {
        std::puts("x must be a list or array");
        std::exit(1);
    }
    const i64* w = reinterpret_cast<const i64*>(host::object(x)[1]);
    for (int i = 0; i < n; ++i) std::printf("A%d = %d\n", i, static_cast<int>(static_cast<int32_t>(w[i])));
}

}  // namespace modp::det
