#include "detinterp4/determinant.h"

#include <cstdlib>

#include "modarith/reciprocal.h"

namespace modp::det {

using arith::i64;
using arith::u128;
using arith::u64;

int64_t* matrix64s(int n) {
    // |n| < 2^31, so n*n < 2^62 words; only the byte count can exceed the address space.
    u64 words = static_cast<u64>(static_cast<i64>(n) * n);
    if (words > SIZE_MAX / sizeof(int64_t)) return nullptr;
    return static_cast<int64_t*>(std::malloc(words * sizeof(int64_t)));
}

namespace {

// Multiplication by a fixed residue w with a precomputed quotient (Shoup): w' = floor(w*2^64/p).
// For any 64-bit b, q = floor(w'*b/2^64) satisfies w*b/p - b/2^64 - 1 < q <= w*b/p, so
// w*b - q*p lies in [0, 2p), which is below 2^64 for p < 2^63; it is therefore exact when
// computed mod 2^64, and one conditional subtraction of p gives the residue.
struct FixedFactor {
    u64 w, wq, p;

    FixedFactor(u64 w_, u64 p_, const arith::Reducer& red) : w(w_), wq(red.divrem(w_, 0).q), p(p_) {}

    u64 mul(u64 b) const {
        u64 q = static_cast<u64>((static_cast<u128>(wq) * b) >> 64);
        u64 r = w * b - q * p;
        return r >= p ? r - p : r;
    }
};

// Row r <- row r - w * pivot row, over the columns [from, n).
void eliminate_row(i64* row, const i64* pivot_row, int from, int n, const FixedFactor& f, i64 p) {
    for (int k = from; k < n; ++k) row[k] = arith::sub64s(row[k], static_cast<i64>(f.mul(pivot_row[k])), p);
}

}  // namespace

// Gaussian elimination with the first non-zero pivot of each column. The determinant is the
// product of the pivots, negated once per row exchange. Each pivot row is scaled to a leading 1,
// so that the multiplier of row r is its entry w in the pivot column.
int64_t det64s(int64_t* A, int n, int64_t p) {
    if (n <= 0) return 1;
    const arith::Reducer red(static_cast<u64>(p));
    const auto at = [A, n](int r, int c) -> i64& { return A[static_cast<i64>(r) * n + c]; };
    i64 d = 1;
    for (int i = 0; i < n; ++i) {
        int j = i;
        while (j < n && at(j, i) == 0) ++j;
        if (j == n) return 0;
        if (j != i) {
            // Both rows are zero left of column i.
            for (int k = i; k < n; ++k) {
                i64 x = at(i, k);
                at(i, k) = at(j, k);
                at(j, k) = x;
            }
            d = arith::neg64s(d, p);
        }
        const i64 pivot = at(i, i);
        d = static_cast<i64>(red.mul(static_cast<u64>(d), static_cast<u64>(pivot)));
        const i64 v = inv64s(pivot, p);
        at(i, i) = 1;
        if (i == n - 1) return d;
        i64* prow = &at(i, 0);
        const FixedFactor scale(static_cast<u64>(v), static_cast<u64>(p), red);
        for (int k = i + 1; k < n; ++k) prow[k] = static_cast<i64>(scale.mul(static_cast<u64>(prow[k])));
        for (int r = i + 1; r < n; ++r) {
            i64* row = &at(r, 0);
            const i64 w = row[i];
            row[i] = 0;
            if (w == 0) continue;
            eliminate_row(row, prow, i + 1, n, FixedFactor(static_cast<u64>(w), static_cast<u64>(p), red), p);
        }
    }
    return d;
}

}  // namespace modp::det
