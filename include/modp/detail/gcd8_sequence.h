/* libgcd8: evaluation sequences. Include modp/libgcd8.h instead.
 *
 * Arrays hold residues in [0, p) unless said otherwise. With a support (C, M, cnt) from
 * getsupport64s or getSUMsupport64s (C reduced mod p), evaladd64s gives the image at the current
 * power alpha^k of the point and evalnext64s moves every entry to the next power. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* E[i] = powmodP64s(a, E[i], p, recip1(p)) for i < n: exponents on entry, residues on return. */
MODP_API(void, evalinit64s, (int64_t *E, int n, int64_t a, int64_t p));
/* A[i] = A[i]*B[i] mod p for i < n (B[i] residues, A[i] any word, formed as mulrec64(A[i], B[i])). */
MODP_API(void, evalnext64s, (int64_t *A, const int64_t *B, int n, int64_t p));
/* out[j] (j = 0..d, d+1 words) = sum of the next cnt[j] entries of A, consumed from its start
 * (cnt[j] <= 0 gives 0 and consumes nothing). Returns d when d < 0 (nothing written), else the
 * degree of out (-1 when all of it is 0). The second argument is not read. */
MODP_API(int, evaladd64s, (const int64_t *A, int unused, const int *cnt, int d, int64_t *out, int64_t p));
/* a^e mod p with tab[k] = a^k mod p for k = 0..63 filled by the caller (and trusted): tab[e] for
 * e <= 63, else squarings of powmodPnew(a, e >> 1). e < 0: prints "powmod -ve", exit(1). */
MODP_API(int64_t, powmodPnew, (int64_t a, int64_t e, const int64_t *tab, reciprocal64 R));
/* V (n*n words, row by row) with V[i*n + j] = a[i]^j mod p; nothing for n <= 0. */
MODP_API(void, VandermondeMatrix, (int64_t *V, int n, const int64_t *a, int64_t p));

#ifdef __cplusplus
}
#endif
