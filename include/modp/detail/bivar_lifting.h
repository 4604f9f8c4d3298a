/* The factor-lifting toolkit: multi-factor extended Euclid, Taylor shifts and changes of basis,
 * contents and scaling of factors, the product check, delayed-reduction product kernels. In
 * libhensel2 and libpolybivar1. Include a library header instead.
 *
 * Polynomials are dense (c[0..d], lowest degree first; degree -1 is zero), bivariate ones as in
 * bivar_arith.h. A factor block of a lifted factor with row width w = dx + 1 and rows 0 .. dy
 * takes 2*w*(dy + 1) words (room for the rows 0 .. 2dy + 1). */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- multi-factor extended Euclid: f_0 .. f_{n-1} at F[j*(d + 1)], d + 1 words each ---- */

/* P_k = f_k * f_{k+1} * ... * f_{n-1} for k = 1 .. n-1, packed in increasing k, P_k taking
 * (n - k)*d + 1 words (all of them written, zero above its degree): (n - 1) + d*n(n - 1)/2 words.
 * Returns -1 when some f_j has a gcd of positive degree with P_{j+1}, else 0 (n = 1: nothing is
 * formed, 0). The gcds are taken at the nominal degrees d and (n - 1 - j)d, so the verdict is
 * meaningful when every f_j has degree exactly d. Prints nothing. W: d + 5 + 4nd words of scratch. */
MODP_API(int, MultiEEA, (const int64_t *F, int d, int n, int64_t *P, int64_t *W, int64_t p));

/* S_j = P_{j+1}^(-1) mod f_j, deg S_j < deg f_j, at S[j*(m + 1)] (m >= d), its degree in Sdeg[j],
 * for j = 0 .. n-2 (S: (n - 1)(m + 1) words, Sdeg: n - 1 ints), P from MultiEEA. The factors must
 * be pairwise coprime and non-zero (a zero one prints "inputs must be non-zero" and exits with
 * status 1). W: 4n(d + 1) words of scratch. */
MODP_API(void, generateGcdexS, (const int64_t *F, int n, int d, const int64_t *P, int m, int64_t *S,
                                int *Sdeg, int64_t *W, int64_t p));

/* ---- Taylor shifts and changes of basis ---- */

/* P(x, y) -> P(x, y + b) in place on rows 0 .. dy (rows of dx + 1 words). b must be non-zero (b = 0
 * clears every row but row 0). W: 32(dy + 1) words of scratch, cleared. */
MODP_API(void, altDiv2, (int64_t *P, int dx, int dy, int64_t b, int64_t *W, int64_t p));

/* In place: rows 0 .. dy taken as the coefficients of (y - alpha)^i become the coefficients of y^i
 * (the shift by -alpha). Allocates 2(dy + 1) words; "out of memory" and exit(1) on failure. */
MODP_API(void, ExpandOutBivar, (int64_t *P, int dx, int dy, int64_t alpha, int64_t p));

/* Each of the cnt factor blocks (stride 2(nr + 1)(nc + 1), rows of nc + 1 words) becomes
 * F_j(x, y + b) on its rows 0 .. nr; nothing when cnt <= 0 or nc < 0. Allocates nr + 1 words
 * ("out of memory" and exit(1) on failure). */
MODP_API(void, ExpandF2, (int64_t *F, int cnt, int64_t nc, int64_t nr, int64_t b, int64_t p));

/* v(x) -> v(x + a) in place, v of degree m (m + 1 words); returns m. */
MODP_API(int64_t, TaylorShift2, (int64_t *v, int64_t m, int64_t a, int64_t p));

/* v(x) -> v(x + 1) in place, m + 1 words; nothing for m <= 0. */
MODP_API(void, addPol, (int64_t *v, int m, int64_t p));

/* C[i] = A[i] + B[i] mod p for i = 0 .. d (nothing for d < 0); C may be A or B. */
MODP_API(void, poladdFast, (const int64_t *A, const int64_t *B, int64_t *C, int d, int64_t p));

/* The record changebase3 takes by value: p, then the shift, inverse and norm of recip1(p). */
#ifndef MODP_PRIME_RECORD_DEFINED
#define MODP_PRIME_RECORD_DEFINED
typedef struct modp_prime_record {
    int64_t p;
    uint64_t shift;
    uint64_t inverse;
    uint64_t norm;
} modp_prime_record;
#endif

/* A[0..n] in place becomes A'[k] = V2[k] * sum_{i=k..n} V1[i]*A[i]*B[i-k] for k >= 1 and
 * A'[0] = sum_{i=0..n} V1[i]*A[i]*B[i] with V1[0] read as 1. B, V1, V2: n + 1 words. With
 * V1[i] = i!, B[j] = c^j/j!, V2[k] = 1/k! (n < p) this is A(x + c). n < 0 changes nothing.
 * Allocates 2n + 1 words ("out of memory" and exit(1) on failure). */
MODP_API(void, changebase3, (int64_t *A, const int64_t *B, const int64_t *V1, const int64_t *V2, int64_t n,
                             modp_prime_record rec));

/* ---- contents, scaling and the product check ---- */

/* The content in x of F (rows of dx + 1 words): the gcd of the columns 0 .. d read as polynomials of
 * degree <= len in the row variable, left in G (len + 1 words, zero above its degree); returns its
 * degree. One non-zero column is returned as it is (not made monic); several give the monic gcd.
 * No non-zero coefficient in the columns 0 .. d of the rows 0 .. len: -1, G zero. W: len + 1 words. */
MODP_API(int, Content, (const int64_t *F, int64_t *G, int d, int dx, int len, int64_t p, int64_t *W));

/* For each block i < n of F (stride 2(ny + 1)(dfx + 1), rows of dfx + 1 words; dfx >= 0 and row 0
 * non-zero): m = the top non-zero index of row 0, lcf = that coefficient, lcf0 = R[i*(a + 1) + m],
 * c = lcf0/lcf mod p; prints "dfx = %d, LCF = %d\n" (m, lcf), "LCF0 = %d\n" (lcf0), "c=%d\n" (c),
 * each value by its low 32 bits as a signed int; then multiplies rows 0 .. ny of the block by c. */
MODP_API(void, scalefactors, (int64_t *F, const int64_t *R, int n, int64_t a, int64_t dfx, int64_t ny,
                              int64_t p));

/* 0 when A (rows 0 .. dy of dx + 1 words) equals, on those rows and the columns 0 .. dx, the product
 * of the n factor blocks of F (stride 2(dx + 1)(dy + 1)) whose rows 0 .. dy are the coefficients of
 * (y - alpha)^i; 1 otherwise. Changes neither A nor F and prints nothing. Allocates 3(dx + 1)(dy + 1)
 * words ("out of memory" and exit(1) on failure). */
MODP_API(int, ComparePolyFactorsBivar, (const int64_t *A, const int64_t *F, int dx, int dy, int n,
                                        int64_t alpha, int64_t p));

/* ---- delayed-reduction product kernels ---- */

/* sum_{i=lo..hi} A[i]*B[k - i] mod p (0 when lo > hi): the caller keeps every index in range. One
 * reduction at the end; exact for every p < 2^63. */
MODP_API(int64_t, convol64s, (const int64_t *A, const int64_t *B, int lo, int64_t hi, int64_t k, int64_t p));

/* C[i] = C[i] + sum_j A[j]*B[i - j] mod p for i = 0 .. da + db (C: da + db + 1 words, distinct from A
 * and B); nothing when da + db < 0. Exact for every p < 2^63 and any degrees. Returns 0. */
MODP_API(int, fastPolyMult, (const int64_t *A, const int64_t *B, int64_t *C, int da, int db, int64_t p));

#ifdef __cplusplus
}
#endif
