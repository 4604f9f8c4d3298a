// Support discovery of POLYs: the terms of A as (coefficient part, value of the monomial at a
// point), grouped by the degree of a main variable x (or by total degree), and the univariate
// image of A in x. A has n variables; variable k is position k of its SEQ; alpha[k-1] is its value.
// Group d occupies positions S[d] .. S[d]+cnt[d]-1 of C and M, S[d] = cnt[0] + ... + cnt[d-1],
// terms of a group in storage order.
#pragma once

#include "gcd8/common.h"

namespace modp::gcd8 {

void getdegs64s(Word A, int t, int* degs, int n);
void getterms64s(Word A, int t, int* cnt, int dx, int x, int n);
void gettermshomo64s(Word A, int t, int* cnt, int D, int n);
void getsupport64s(Word A, int t, const i64* alpha, int n, int x, int dx, int* cnt, i64* C, i64* M, i64 p);
void getdilatedsupport64s(Word A, int t, const i64* alpha, const i64* beta, int n, int x, int dx, int* cnt,
                          i64* C, i64* M, i64 p);
void getsupporthomo64s(Word A, int t, const i64* alpha, int n, int D, int* cnt, i64* C, i64* M, i64 p);
int evaldeg64s(Word A, int t, i64* out, int dx, const i64* alpha, int n, int x, i64 p);

// The degree of out[0..d]: d when d < 0, else the largest j <= d with out[j] != 0, or -1.
inline int degree_of(const i64* out, int d) {
    if (d < 0) return d;
    while (d >= 0 && out[d] == 0) --d;
    return d;
}

}  // namespace modp::gcd8
