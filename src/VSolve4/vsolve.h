// The transposed Vandermonde system of sparse interpolation, solved through the master
// polynomial with no matrix: O(n^2) operations for few nodes, and for many a subproduct tree and a
// remainder tree on the fast products, O(M(n) log n).
#pragma once

#include <cstdint>

namespace modp::vsolve {

using i64 = int64_t;

// c with sum_j c_j v_j^(i+k) = b_i for i = 0..n-1, for distinct residues v_j and k >= 0 (a
// negative k counts as 0; a zero node then gives c_j = 0 when k > 0). M receives the master
// polynomial prod (z - v_j), n + 1 words; Q is scratch of n + 1 words. Equal nodes: prints "roots
// are not distinct" and returns at the first node j that equals another one, with c_0 .. c_(j-1)
// solved and the rest of c unwritten; M then holds the master polynomial.
void VandermondeSolve64s(const i64* v, const i64* b, int n, i64* c, i64* M, i64* Q, int k, i64 p);

}  // namespace modp::vsolve
