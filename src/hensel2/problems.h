// Lifting problems with a known answer: random factors from the generator, their product and
// their images at y = alpha.
#pragma once

#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;

// n factors of x-degree a and y-degree e, monic in x; A ((by + 1)(bx + 1) words) = their product
// on the rows and columns within its bounds, images[j(a + 1)] = f_j(x, alpha).
void createProblem(i64* A, i64* images, int n, int a, int e, int bx, int by, i64 alpha, i64 p);

// n factors with every coefficient random, multiplied by evaluation and interpolation in x;
// A ((N + 1)(M + 1) words, rows of N + 1) = their product, images[j(a + 1)] = f_j(x, alpha).
void createProblem2(i64* A, i64* images, int n, int a, int e, int N, int M, i64 alpha, i64 p, i64* W);

}  // namespace modp::hensel
