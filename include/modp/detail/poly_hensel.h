/* Dense polynomials in libhensel2 and libpolybivar1 only. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The largest i <= d with A[i] != 0, or -1. */
MODP_API(int, poldeg64s, (const int64_t *A, int d));
/* Reverses A[0..d] in place (A[i] and A[d - i] swapped); nothing for d <= 0. */
MODP_API(void, polrev64s, (int64_t *A, int64_t d));
/* C = A + a*B (C: max(dA, dB) + 1 words), a any 64-bit value, R = recip1(p); C may be A or B.
 * Returns the degree of C: exact when dA = dB, else the larger degree (even for a = 0). */
MODP_API(int, poladdsca64s, (const int64_t *A, const int64_t *B, int64_t *C, int dA, int dB, int64_t a,
                             int64_t p, reciprocal64 R));
/* A = A + B in place (A: max(dA, dB) + 1 words); returns the degree as poladd64s. */
MODP_API(int, poladdto64s, (int64_t *A, const int64_t *B, int dA, int dB, int64_t p));
/* A = A - B in place (A: max(dA, dB) + 1 words); returns the degree as polsub64s. */
MODP_API(int, polsubfrom64s, (int64_t *A, const int64_t *B, int dA, int dB, int64_t p));
/* A[0..n-1] = 0; nothing for n <= 0. */
MODP_API(void, cleanArray64s, (int64_t *A, int n));

/* C = A*B with every product reduced on its own by the reciprocal of p; the same results and
 * aliasing as polmul64s (C: dA + dB + 1 words, may be A or B). */
MODP_API(int, polmulrec64s, (const int64_t *A, const int64_t *B, int64_t *C, int dA, int dB, int64_t p));
/* C = C + A*B in place (C: max(dC, dA + dB) + 1 words; entries above dC are overwritten by the
 * product). C must be distinct from A and B. Returns the degree of C, exact; dC (C untouched)
 * when dA < 0 or dB < 0. */
MODP_API(int, polfma64s, (const int64_t *A, const int64_t *B, int64_t *C, int dA, int dB, int dC, int64_t p));
/* The sum of A[i]*B[i] for 0 <= i < n, mod p; 0 for n <= 0. */
MODP_API(int64_t, dotprod64s, (const int64_t *A, const int64_t *B, int n, int64_t p));

/* As poldiv64s (same layout, results and message) with every product reduced on its own by the
 * reciprocal of p. */
MODP_API(int, poldivrec64s, (int64_t *A, const int64_t *B, int dA, int dB, int64_t p));
/* (A*B) mod M combined into C: mode 0 stores it (C[0..r], then zeros up to C[dM - 1]), mode 1
 * adds it to C (degree dC), any other mode subtracts it. T is scratch of dA + dB + 1 words,
 * distinct from A, B, M and C; C needs max(dM, dC + 1) words. Returns the degree of C, exact.
 * dM < 0 prints "division by zero" and a newline and exits with status 1. */
MODP_API(int, mulmod64s, (const int64_t *A, const int64_t *B, const int64_t *M, int dA, int dB, int dM,
                          int64_t *T, int64_t *C, int dC, int mode, int64_t p));

/* S = A^(-1) mod M. A (dA + 1 words) and M (dM + 1 words) are left unchanged; G and S need
 * dM + 1 words, W needs dA + 2*dM + 3. Returns deg S when gcd(A, M) = 1; otherwise minus the
 * degree of the gcd, which G then holds. A zero A prints "A is zero", a zero M or
 * deg A >= deg M prints "deg(A) < deg(M) error", each with a newline and exit status 1. */
MODP_API(int, polmodinv64s, (const int64_t *A, const int64_t *M, int dA, int dM, int64_t *G, int64_t *S,
                             int64_t *W, int64_t p));

#ifdef __cplusplus
}
#endif
