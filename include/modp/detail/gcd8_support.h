/* libgcd8: support discovery of POLYs. Include modp/libgcd8.h instead.
 *
 * A is a POLY (modp_ref) with n variables and t = (LENGTH(A) - 2)/2 terms, both passed by the
 * caller and not compared with the object (except n in evaldeg64s). Variable k (1 <= k <= n) is
 * position k of its SEQ; alpha and beta are arrays of n residues, alpha[k-1] the value of variable
 * k; x (1..n) is the main variable. cnt has dx+1 ints (D+1 for total degrees); after a call cnt[d]
 * is the size of group d. Group d occupies positions S[d]..S[d]+cnt[d]-1 of C and M (t words each),
 * S[d] = cnt[0]+...+cnt[d-1], terms of a group in storage order. Coefficients must be immediate.
 * Every failure prints one line on standard output and ends the process with exit(1); "out of
 * memory" when the scratch tables cannot be allocated. Outputs written before a stop stay written. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* degs[k-1] = the highest exponent of variable k (n ints). Not a POLY:
 * "getdeg64s: input is not a POLY DAG", exit(1). Nothing is written for n <= 0. */
MODP_API(void, getdegs64s, (modp_ref A, int t, int *degs, int n));
/* cnt[d] = number of terms of degree d in x. A degree d > dx: printf("dx too small: d=%d  dx=%d\n",
 * d, dx), exit(1). The type of A is not tested. */
MODP_API(void, getterms64s, (modp_ref A, int t, int *cnt, int dx, int x, int n));
/* cnt[d] = number of terms of total degree d. A degree above D: "D too small", exit(1). */
MODP_API(void, gettermshomo64s, (modp_ref A, int t, int *cnt, int D, int n));
/* The support in x: C[i] the coefficient (its immediate value, not reduced), M[i] the product of
 * alpha[k-1]^e_k over the variables k != x. n > 32: "too many variables"; x outside 1..n:
 * printf("x=%d out of range\n", x) (both tested before anything else); a degree in x above dx:
 * the message of getterms64s; a coefficient not immediate: "coefficient is not immediate". */
MODP_API(void, getsupport64s, (modp_ref A, int t, const int64_t *alpha, int n, int x, int dx, int *cnt,
                               int64_t *C, int64_t *M, int64_t p));
/* As getsupport64s, with C[i] = (coefficient mod p) * (product of beta[k-1]^e_k, k != x) and
 * M[i] = product of alpha[k-1]^e_k, k != x: summing C[i]*M[i]^j over group e gives the coefficient
 * of x^e at the point beta[k-1]*alpha[k-1]^j. */
MODP_API(void, getdilatedsupport64s, (modp_ref A, int t, const int64_t *alpha, const int64_t *beta, int n,
                                      int x, int dx, int *cnt, int64_t *C, int64_t *M, int64_t p));
/* Every variable evaluated, grouped by total degree: C[s] the coefficient (not reduced) and M[s]
 * the monomial's value at the term's own index s; cnt[d] counts total degree d. Prints
 * printf("c=%lld  z=%llu\n", c, monomial) for each term. n > 32: "too many variables"; a total
 * degree above D: "deg too small" (after the term's line); a coefficient not immediate:
 * "coefficient is not immediate". */
MODP_API(void, getsupporthomo64s, (modp_ref A, int t, const int64_t *alpha, int n, int D, int *cnt,
                                   int64_t *C, int64_t *M, int64_t p));
/* The image of A in x at alpha into out[0..dx] (dx+1 words); returns dx when dx < 0, else its
 * degree (-1 when it vanishes). Not a POLY: "evaldeg64s: input must be a POLY DAG"; a SEQ not of
 * n variables: printf("evaldeg64s: input has %d variables not %d\n", LENGTH-1, n); n > 32:
 * "too many variables"; x outside 1..n: "x out of range"; a coefficient not immediate:
 * "coefficient is not immediate"; a degree in x above dx: printf("dx too small: d=%d  dx=%d\n"). */
MODP_API(int, evaldeg64s, (modp_ref A, int t, int64_t *out, int dx, const int64_t *alpha, int n, int x,
                           int64_t p));

#ifdef __cplusplus
}
#endif
