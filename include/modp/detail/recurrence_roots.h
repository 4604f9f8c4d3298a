/* Recurrences and roots, in libhensel2, libpolybivar1, libgcd8 and libvsolve4: the minimal
 * polynomial of a linearly recurrent sequence, the polynomial with given roots, powers modulo a
 * polynomial and all roots in Z_p. Polynomials are dense, c[0..d] lowest degree first, residues
 * in [0, p). Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The minimal polynomial Lambda of the sequence a[0..n-1] (read only), by the extended Euclidean
 * algorithm on z^N and the reversed first N terms. Trailing zero terms are dropped first (n'
 * terms remain); t = floor(n'/2), N = 2t, and an odd last term is ignored. Writes Lambda =
 * lambda_0 .. lambda_(L-1), 1 (monic) and returns its degree L, 0 <= L <= t. For a_i = sum_k c_k
 * m_k^i with at most t distinct m_k and non-zero c_k, Lambda = prod (z - m_k).
 * Lambda: floor(n/2) + 1 words (also scratch during the run). W: 3n + 3 words of scratch.
 * Returns -1 with Lambda untouched when fewer than two terms remain (libgcd8 instead writes
 * Lambda = 1 and returns 0) and, in every library, when the first N terms are all zero. When
 * only the first t terms are zero it writes Lambda = 1 and returns 0. Nothing is printed. */
MODP_API(int, BerlekampMassey64s, (const int64_t *a, int n, int64_t *Lambda, int64_t *W, int64_t p));

/* Lambda[0..k] = prod_{i<k} (z - r[i]), monic of degree k (repeated roots repeat the factor).
 * r: k words, read only. W: scratch of k words (libvsolve4: k + 2 words). k <= 0 writes
 * Lambda = 1 (one word). */
MODP_API(void, polLambda64s, (const int64_t *r, int k, int64_t *Lambda, int64_t *W, int64_t p));

/* r = a^n mod f, returns deg r (-1 for zero). a: da + 1 words; when da >= df it is reduced
 * modulo f in place first (its low df words then hold the remainder, the rest the quotient).
 * f: df + 1 words, f[df] != 0, df >= 0. r: max(df, 1) words. W: 2 df words of scratch.
 * n = 0 writes r = 1 and returns 0 whatever f is; n < 0 gives a mod f. A negative df prints
 * "division by zero" and exits with status 1 (unless n = 0). */
MODP_API(int, polpowmod64s, (int64_t *a, int64_t n, const int64_t *f, int da, int df, int64_t *r, int64_t *W,
                             int64_t p));

/* The d roots of f, which must be monic of degree d >= 1 and a product of d distinct linear
 * factors with non-zero roots, p an odd prime, into roots[0..d-1], by random equal-degree
 * splitting drawing from rand64s (continuing from the current seed and mult). f (d + 1 words) is
 * destroyed; W: 3d words of scratch. Outside its precondition it may loop without end. */
MODP_API(void, polsplit64s, (int64_t *f, int d, int64_t *roots, int64_t *W, int64_t p));

/* The distinct roots of f in Z_p, each once, into roots[0..count-1]; returns count. f: d + 1
 * words with f[d] != 0, destroyed. roots: up to d words. W: 3d words of scratch. The root 0
 * comes first when present; the others are found by splitting with the generator reset to
 * seed = 1, mult = 6364136223846793003 (both globals are left changed), so a run repeats its
 * order. A constant f (d = 0), also c*z^k once its root 0 is recorded, has no further root.
 * Prints, in libhensel2 and libpolybivar1 (times: processor milliseconds):
 *   "roots: deg(f)=%d\n" on entry, again for f / z^i after a root 0,
 *   "Roots: powmod: x^(p-1) mod f = x^%d + ... time = %10lu ms\n",
 *   "Roots: def(f)=%d  #roots=%d\n" (not for a constant f),
 *   "Roots: split time=%10lu ms\n" when count > 0;
 * libvsolve4 prints the same lines with both times as "%10d"; libgcd8 prints nothing and does
 * not read the clock. */
MODP_API(int, polroots64s, (int64_t *f, int d, int64_t *roots, int64_t *W, int64_t p));

#ifdef __cplusplus
}
#endif
