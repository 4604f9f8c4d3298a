// Evaluation sequences at successive powers of a point.
#include "gcd8/sequence.h"

#include "gcd8/support.h"

namespace modp::gcd8 {

void evalinit64s(i64* E, int n, i64 a, i64 p) {
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    for (int i = 0; i < n; ++i) E[i] = powmod(a, E[i], p, R);
}

void evalnext64s(i64* A, const i64* B, int n, i64 p) {
    const Reducer red(arith::recip1(static_cast<u64>(p)));
    for (int i = 0; i < n; ++i)
        A[i] = static_cast<i64>(red.mul(static_cast<u64>(A[i]), static_cast<u64>(B[i])));
}

namespace {

// The sum of n residues mod p. Four running sums break the chain of dependent additions (each
// add64s waits for the one before); addition mod p is associative, so the result is the same.
i64 sum64s(const i64* A, int n, i64 p) {
    i64 s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 = arith::add64s(s0, A[i], p);
        s1 = arith::add64s(s1, A[i + 1], p);
        s2 = arith::add64s(s2, A[i + 2], p);
        s3 = arith::add64s(s3, A[i + 3], p);
    }
    for (; i < n; ++i) s0 = arith::add64s(s0, A[i], p);
    return arith::add64s(arith::add64s(s0, s1, p), arith::add64s(s2, s3, p), p);
}

}  // namespace

int evaladd64s(const i64* A, int, const int* cnt, int d, i64* out, i64 p) {
    if (d < 0) return d;
    for (int j = 0; j <= d; ++j) {
        out[j] = cnt[j] > 0 ? sum64s(A, cnt[j], p) : 0;
        if (cnt[j] > 0) A += cnt[j];
    }
    return degree_of(out, d);
}

// a^e from the table tab[k] = a^k, k < 64: e >> 1 recursively, squared, times a for odd e. The
// recursion ends once the exponent is below 64, after at most 57 halvings of e < 2^63.
i64 powmodPnew(i64 a, i64 e, const i64* tab, const reciprocal64& R) {
    if (e < 0) stop("powmod -ve");
    if (e <= 63) return tab[e];
    const Reducer red(R);
    u64 g = static_cast<u64>(powmodPnew(a, e >> 1, tab, R));
    u64 r = red.mul(g, g);
    if (e & 1) r = red.mul(static_cast<u64>(a), r);
    return static_cast<i64>(r);
}

// Row i holds a[i]^0, a[i]^1, ..., a[i]^(n-1). Each entry is the previous one times a[i]; the
// previous entry is below p, so a[i] may be any word.
void VandermondeMatrix(i64* V, int n, const i64* a, i64 p) {
    const Reducer red(arith::recip1(static_cast<u64>(p)));
    for (int i = 0; i < n; ++i) {
        i64* row = V + static_cast<int64_t>(i) * n;
        row[0] = 1;
        for (int j = 1; j < n; ++j)
            row[j] = static_cast<i64>(red.mul(static_cast<u64>(a[i]), static_cast<u64>(row[j - 1])));
    }
}

}  // namespace modp::gcd8
