#include "detinterp4/blackbox.h"

#include <algorithm>

#include "detinterp4/newton.h"
#include "detinterp4/toeplitz.h"
#include "modarith/alloc.h"
#include "modarith/residue.h"

namespace modp::det {

using arith::i64;

int64_t callBB(const int64_t* t, int n, int ia, int ib, int64_t N, int64_t M, const int64_t* X, int64_t* V,
               int64_t p, int64_t count) {
    arith::Scratch<i64> T(n);
    std::copy(t, t + std::max(n, 0), T.get());
    for (i64 i = 0; i <= N; ++i) {
        T[ia - 1] = X[i];
        for (i64 j = 0; j <= M; ++j) {
            T[ib - 1] = X[j];
            V[i + j * (N + 1)] = detBareissSymmetric(T, n - 1, p);
        }
        if (M >= 0) count += M + 1;
    }
    return count;
}

// Interpolation in y along each column turns f(X_i, X_j) into the coefficients in y of
// f(X_i, y); interpolation in x along each row then turns the values at X_0 ... X_N of the
// coefficient of y^j into its coefficients in x. The points and their inverse table serve both
// directions, since Newton interpolation at the first m points reads only the first m entries.
void interp2var2(int64_t N, int64_t M, int64_t K, const int64_t* X, const int64_t* inv, int64_t* V,
                 int64_t p) {
    if (N < 0 || M < 0) return;  // an empty grid
    const i64 width = N + 1;
    // The coefficient buffer takes the longer of the two interpolations whatever K says.
    arith::Scratch<i64> coef(std::max({K, N, M}) + 1), column(M + 1);
    for (i64 i = 0; i <= N; ++i) {
        for (i64 j = 0; j <= M; ++j) column[j] = V[i + j * width];
        NewtonInterp4(X, column, inv, M + 1, coef, p);
        for (i64 j = 0; j <= M; ++j) V[i + j * width] = coef[j];
    }
    for (i64 j = 0; j <= M; ++j) {
        i64* row = V + j * width;
        NewtonInterp4(X, row, inv, N + 1, coef, p);
        std::copy(coef.get(), coef.get() + width, row);
    }
}

}  // namespace modp::det
