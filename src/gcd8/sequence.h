// Evaluation sequences: from a support (C[i], M[i]) grouped by degree with sizes cnt, the image at
// alpha^k has coefficient sum of C[i]*M[i]^k over group d; evalnext64s moves every entry to the
// next power and evaladd64s sums the groups.
#pragma once

#include "gcd8/common.h"

namespace modp::gcd8 {

void evalinit64s(i64* E, int n, i64 a, i64 p);
void evalnext64s(i64* A, const i64* B, int n, i64 p);
int evaladd64s(const i64* A, int unused, const int* cnt, int d, i64* out, i64 p);
i64 powmodPnew(i64 a, i64 e, const i64* tab, const reciprocal64& R);
void VandermondeMatrix(i64* V, int n, const i64* a, i64 p);

}  // namespace modp::gcd8
