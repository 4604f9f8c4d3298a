/* The multi-factor Diophantine solver of the lifting drivers: in libhensel2 only. Include
 * modp/libhensel2.h instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* sigma_0 .. sigma_{n-1} with sum_j sigma_j * prod_{i != j} f_i = c and deg sigma_j < deg f_j for
 * j < n - 1 (for every j when deg c < sum deg f_j, the unique such solution). F: the n non-zero,
 * pairwise coprime factors at F[j*(d + 1)]; c: dc + 1 words; P, S, Sdeg: as MultiEEA and
 * generateGcdexS leave them, S with stride dc + 1. out: n(d + 1) words, sigma_j at out[j*d] (d words,
 * sigma_{n-1} what remains); n + nd of them are cleared first. W: 2(d + dc + 2nd + 4) words of
 * scratch. Adds to *counter, for every factor j processed, (Sdeg[j] + 1)(l + 1) + (t - m + 1)m (l,
 * t: degrees of the current right-hand side and of its product with S_j; m = deg f_j). A zero
 * factor prints "division by zero" and exits with status 1. */
MODP_API(void, Dionvar, (const int64_t *F, int n, int d, const int64_t *c, int dc, const int64_t *P,
                         const int64_t *S, const int *Sdeg, int64_t *W, int64_t *out, int64_t p,
                         int64_t *counter));

#ifdef __cplusplus
}
#endif
