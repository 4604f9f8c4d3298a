/*
 * Sums coefficient products of residues in a delayed accumulator and reduces each sum once at its
 * end. fastPolyMult runs add_product_upto with no truncation, while convol64s computes one
 * coefficient alone.
 */
#include "polybivar1/kernels.h"

#include "polybivar1/delayed.h"

namespace modp::bivar {

using arith::u64;

i64 convol64s(const i64* A, const i64* B, int lo, i64 hi, i64 k, i64 p) {
    if (lo > hi) return 0;
    return convol64s(A, B, lo, hi, k, p, Reducer(static_cast<u64>(p)));
}

i64 convol64s(const i64* A, const i64* B, int lo, i64 hi, i64 k, i64 p, const Reducer& red) {
    if (lo > hi) return 0;
    const i64 terms = hi - lo + 1;
    return with_delayed_accumulator(p, terms, red, [&](auto& acc) {
        acc.reset();
        // B is read downwards from B[k - lo] to B[k - hi], so the caller must keep k - hi at least
        // 0.
        poly::add_products<-1>(acc, A + lo, B + (k - lo), static_cast<int>(terms));
        return acc.value();
    });
}

// Coefficient i sums min(i, da) - max(0, i - db) + 1 <= min(da, db) + 1 products; the
// accumulator is chosen for that many.
void add_product_upto(const i64* A, const i64* B, i64* C, int da, int db, int top, i64 p,
                      const Reducer& red) {
    if (da < 0 || db < 0) return;
    const int last = da + db < top ? da + db : top;
    const i64 terms = (da < db ? da : db) + i64{1};
    with_delayed_accumulator(p, terms, red, [&](auto& acc) {
        for (int i = 0; i <= last; ++i) {
            // Keeps both indices in range: with da = 2, db = 1, i = 2 the sum is A[1]*B[1] +
            // A[2]*B[0].
            const int lo = i > db ? i - db : 0, hi = i < da ? i : da;
            acc.reset();
            poly::add_products<-1>(acc, A + lo, B + (i - lo), hi - lo + 1);
            // C must not overlap A or B, which later coefficients still read.
            C[i] = arith::add64s(C[i], acc.value(), p);
        }
    });
}

int fastPolyMult(const i64* A, const i64* B, i64* C, int da, int db, i64 p) {
    if (da + db < 0) return 0;
    add_product_upto(A, B, C, da, db, da + db, p, Reducer(static_cast<u64>(p)));
    return 0;
}

}  // namespace modp::bivar
