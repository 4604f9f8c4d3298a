// Symmetric Toeplitz matrices, entry (r, c) = t_|r-c|, and their determinants: by elimination on
// the full matrix, and by an O(n^2) recurrence on the generating sequence.
#pragma once

#include <cstdint>

namespace modp::det {

// T (n*n words) receives the symmetric Toeplitz matrix of t_0 ... t_(n-1); n <= 0 writes nothing.
void filltoeplitz(int64_t* T, const int64_t* t, int n);

// The determinant of the symmetric Toeplitz matrix of t_0 ... t_(n-1), built in W (n*n words);
// n <= 0 writes nothing and gives 1, the empty determinant.
int64_t tdet64s(const int64_t* t, int n, int64_t p, int64_t* W);

// The same determinant for the matrix of order a + 1 built from t_0 ... t_a, in O(a^2) products
// when no leading principal minor vanishes, by elimination otherwise. a = 0 gives t_0 and a < 0
// the empty determinant 1. t is not changed.
int64_t detBareissSymmetric(const int64_t* t, int a, int64_t p);

}  // namespace modp::det
