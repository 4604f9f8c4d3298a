#include "detinterp4/toeplitz.h"

#include <utility>

#include "detinterp4/determinant.h"
#include "modarith/alloc.h"
#include "modarith/reciprocal.h"

namespace modp::det {

using arith::i64;
using arith::u64;

// Row by row, so that the writes run through T in order.
void filltoeplitz(int64_t* T, const int64_t* t, int n) {
    for (int r = 0; r < n; ++r) {
        i64* row = T + static_cast<i64>(r) * n;
        for (int c = 0; c < r; ++c) row[c] = t[r - c];
        for (int c = r; c < n; ++c) row[c] = t[c - r];
    }
}

int64_t tdet64s(const int64_t* t, int n, int64_t p, int64_t* W) {
    if (n <= 0) return 1;
    filltoeplitz(W, t, n);
    return det64s(W, n, p);
}

namespace {

// Elimination on the full matrix, in an array of our own; an allocation that fails prints
// "out of memory" and ends the process with status 1.
i64 toeplitz_by_elimination(const i64* t, int n, i64 p) {
    arith::Scratch<i64> W(static_cast<i64>(n) * n);
    return tdet64s(t, n, p, W);
}

// The Schur-type recurrence on the generator of a symmetric Toeplitz matrix of order n = a + 1,
// a >= 1, t_0 != 0. G holds the mirrored sequence, G[k] = t_|k-a|; after step i, G[a] is the
// (i+1)-th pivot of the elimination without exchanges, D_(i+1)/D_i for the leading principal
// minors D_i, and the positions i+1 ... a and a+i+1 ... 2a hold the generator of the remaining
// Schur complement. Step i eliminates G[a+i] with the multiplier m = G[a+i]/G[a] against the
// reversed generator. The determinant is the product of the pivots; false when a pivot before the
// last vanishes, where the recurrence would divide by zero.
bool toeplitz_by_recurrence(const i64* t, int a, i64 p, i64& det) {
    const i64 A = a;
    arith::Scratch<i64> buf0(2 * A + 1), buf1(2 * A + 1);
    i64* G = buf0;
    i64* Gn = buf1;
    for (i64 k = 0; k <= 2 * A; ++k) G[k] = t[k < A ? A - k : k - A];
    const arith::Reducer red(static_cast<u64>(p));
    const auto mul = [&red](i64 x, i64 y) { return static_cast<i64>(red.mul(x, y)); };
    i64 c = inv64s(t[0], p);
    i64 h = t[0];
    for (i64 i = 1; i < A; ++i) {
        const u64 ms = red.shifted(static_cast<u64>(mul(G[A + i], c)));
        const auto step = [&](i64 k) {
            Gn[k] = arith::sub64s(G[k], static_cast<i64>(red.mul_shifted(G[2 * A + i - k], ms)), p);
        };
        for (i64 k = i; k <= A; ++k) step(k);
        for (i64 k = A + i + 1; k <= 2 * A; ++k) step(k);
        if (Gn[A] == 0) return false;
        c = inv64s(Gn[A], p);
        h = mul(h, Gn[A]);
        // Step i+1 reads only positions that step i computed, so the buffers can change roles.
        std::swap(G, Gn);
    }
    const i64 m = mul(G[2 * A], c);
    const i64 q = arith::sub64s(G[A], mul(m, G[2 * A]), p);
    det = mul(q, h);
    return true;
}

}  // namespace

int64_t detBareissSymmetric(const int64_t* t, int a, int64_t p) {
    if (a < 0) return 1;
    if (a == 0) return t[0];
    i64 det;
    // The recurrence releases its buffers before elimination allocates the matrix; elimination
    // reads the caller's t, which the recurrence never changes.
    if (t[0] != 0 && toeplitz_by_recurrence(t, a, p, det)) return det;
    return toeplitz_by_elimination(t, a + 1, p);
}

}  // namespace modp::det
