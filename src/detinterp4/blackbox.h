// A black box for a symmetric Toeplitz determinant with two entries of its sequence replaced by
// variables, evaluated on a grid, and the bivariate Newton interpolation that recovers the
// polynomial from the grid.
#pragma once

#include <cstdint>

namespace modp::det {

// V[i + j(N+1)] = f(X_i, X_j), i <= N, j <= M, where f(x, y) is the determinant of the symmetric
// Toeplitz matrix of t_0 ... t_(n-1) with t_(ia-1) replaced by x and then t_(ib-1) by y. Returns
// count + (N+1)(M+1), or count when the grid is empty. t is not changed.
int64_t callBB(const int64_t* t, int n, int ia, int ib, int64_t N, int64_t M, const int64_t* X, int64_t* V,
               int64_t p, int64_t count);

// Replaces the grid V[i + j(N+1)] = f(X_i, X_j) by the coefficients of f, that of x^i y^j at
// i + j(N+1), for f of x-degree <= N and y-degree <= M; inv is the table of NewtonInverses for X.
void interp2var2(int64_t N, int64_t M, int64_t K, const int64_t* X, const int64_t* inv, int64_t* V,
                 int64_t p);

}  // namespace modp::det
