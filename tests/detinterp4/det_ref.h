// Independent reference determinants and polynomial evaluation for the determinant and
// interpolation tests, in plain unsigned __int128 arithmetic.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/ref.h"
#include "support/rng.h"

namespace modp::test {

using Matrix = std::vector<int64_t>;  // row-major, n*n residues

// Leibniz expansion: the sum over all permutations of sign * product, for small n.
inline int64_t ref_det_permutations(const Matrix& A, int n, int64_t p) {
    std::vector<int> perm(n);
    for (int i = 0; i < n; ++i) perm[i] = i;
    int64_t sum = 0;
    // Heap's algorithm; every swap flips the sign.
    std::vector<int> c(n, 0);
    bool odd = false;
    auto add_term = [&] {
        uint64_t prod = 1 % p;
        for (int r = 0; r < n; ++r) prod = ref_mulmod(prod, A[r * n + perm[r]], p);
        sum = odd ? ref_submod(sum, prod, p) : ref_addmod(sum, prod, p);
    };
    add_term();
    for (int i = 1; i < n;) {
        if (c[i] < i) {
            std::swap(perm[i % 2 == 0 ? 0 : c[i]], perm[i]);
            odd = !odd;
            add_term();
            ++c[i];
            i = 1;
        } else {
            c[i] = 0;
            ++i;
        }
    }
    return n == 0 ? 1 % p : sum;
}

// Elimination with the last non-zero pivot of each column (a choice of its own), inverses by
// 128-bit extended Euclid.
inline int64_t ref_det_elimination(Matrix A, int n, int64_t p) {
    int64_t d = 1 % p;
    for (int i = 0; i < n; ++i) {
        int j = n - 1;
        while (j >= i && A[j * n + i] == 0) --j;
        if (j < i) return 0;
        if (j != i) {
            for (int k = 0; k < n; ++k) std::swap(A[i * n + k], A[j * n + k]);
            d = ref_submod(0, d, p);
        }
        int64_t piv = A[i * n + i];
        d = ref_mulmod(d, piv, p);
        int64_t v = ref_inverse(piv, p);
        for (int r = i + 1; r < n; ++r) {
            int64_t w = ref_mulmod(A[r * n + i], v, p);
            for (int k = i; k < n; ++k)
                A[r * n + k] = ref_submod(A[r * n + k], ref_mulmod(w, A[i * n + k], p), p);
        }
    }
    return d;
}

inline int64_t ref_det(const Matrix& A, int n, int64_t p) {
    return n <= 6 ? ref_det_permutations(A, n, p) : ref_det_elimination(A, n, p);
}

inline Matrix ref_toeplitz(const std::vector<int64_t>& t, int n) {
    Matrix T(static_cast<size_t>(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) T[r * n + c] = t[r > c ? r - c : c - r];
    return T;
}

// True when some leading principal minor of order 1 ... n-1 of A vanishes.
inline bool ref_some_leading_minor_vanishes(const Matrix& A, int n, int64_t p) {
    for (int k = 1; k < n; ++k) {
        Matrix L(static_cast<size_t>(k) * k);
        for (int r = 0; r < k; ++r)
            for (int c = 0; c < k; ++c) L[r * k + c] = A[r * n + c];
        if (ref_det(L, k, p) == 0) return true;
    }
    return false;
}

// Sum of c_i x^i by powers, without Horner.
inline int64_t ref_polyval(const std::vector<int64_t>& c, int64_t x, int64_t p) {
    int64_t s = 0;
    for (size_t i = 0; i < c.size(); ++i) s = ref_addmod(s, ref_mulmod(c[i] % p, ref_powmod(x, i, p), p), p);
    return s;
}

// n distinct residues in random order; n <= p.
inline std::vector<int64_t> distinct_points(Rng& rng, int n, int64_t p) {
    std::vector<int64_t> X;
    if (n > p) {
        ADD_FAILURE() << n << " distinct points do not exist mod " << p;
        return X;
    }
    while (static_cast<int>(X.size()) < n) {
        int64_t x = rng.residue(p);
        bool fresh = true;
        for (int64_t y : X) fresh = fresh && y != x;
        if (fresh) X.push_back(x);
    }
    return X;
}

}  // namespace modp::test
