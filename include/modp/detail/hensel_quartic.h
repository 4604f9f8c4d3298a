/* The quartic-cost Hensel lifting driver and the generators of lifting problems with a known
 * answer: in libhensel2 only. Include modp/libhensel2.h instead.
 *
 * Bivariate polynomials are dense: the coefficient of x^i y^j of a polynomial with x-degree bound
 * dx at j*(dx + 1) + i, so that row j is the polynomial in x that multiplies y^j. */
#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Lifts A(x, alpha) = r_0(x) ... r_{n-1}(x) (n >= 2 pairwise coprime factors) to F_0 ... F_{n-1}
 * with F_j(x, alpha) = r_j and prod_j F_j = A, in powers of z = y - alpha: row k of block j is the
 * coefficient of z^k of F_j. The leading coefficients are not corrected: every F_j keeps that of
 * r_j, so the product is A only when A's leading coefficient in x is a constant (A monic in x, for
 * one); nothing tests that the lift succeeded.
 *
 * A: (dx + 1)(dy + 1) words, read only. images: r_j at images[j*(d + 1)], d + 1 words each, read
 * only; the coprimality verdict is meaningful when every r_j has degree exactly d (and so
 * dx = n*d). factors: n blocks of (dx + 1)(dy + 1) words (block j at j*(dx + 1)(dy + 1)), passed
 * filled with zeros; row 0 of block j receives r_j unscaled, rows 1 .. dy the lifted rows, only
 * their non-zero coefficients being written, and no column above dx is ever written.
 * work: max(32(dy + 1), d + 5 + 4nd, 4n(d + 1), 2(d + dx + 2nd + 4)) words of scratch (the largest
 * need of the shift in y, the multi-factor Euclid, the inverses and the Diophantine solve), never
 * more; nothing in it is meaningful afterwards. Any prime p < 2^63. Allocates its own per-call
 * scratch: about (n - 1)(dx + 1)(dy + 1) words; from dx >= 24 and d >= 5 on, the rows' values at
 * points instead, about (2n - 1)(dx + 2)(dy + 1) words, and where those cannot be had the same
 * rows as products of polynomials.
 *
 * n = 2 lifts the product F_0*F_1 directly. Returns 0; -1 after printing (printf, no line feed)
 * "This algorithm requires n >= 2" when n < 2, with nothing written, and -1 after printing
 * "The input factors are not coprime" when some r_j shares a factor with r_{j+1} ... r_{n-1}, with
 * only the rows 0 of the blocks written. "out of memory" and exit(1) when scratch cannot be had. */
MODP_API(int, HenselLiftQuartic, (const int64_t *A, int dx, int dy, const int64_t *images, int n, int d,
                                   int64_t *factors, int64_t alpha, int64_t *work, int64_t p));

/* A random lifting problem from the generator (seed, mult): n factors f_j of x-degree a and
 * y-degree e, monic in x (coefficient of x^a: 1 in row 0, 0 in rows 1 .. e; every other
 * coefficient of the rows 0 .. e drawn by rand64s(p), factor by factor, row by row, column by
 * column). A: (by + 1)(bx + 1) words, cleared, then prod_j f_j on the rows 0 .. min(by, n*e) and
 * the columns 0 .. min(bx, n*a) (so A = prod_j f_j for bx = n*a, by = n*e, the intended bounds).
 * images: n(a + 1) words, f_j(x, alpha) at images[j*(a + 1)], monic of degree a. n = 1 gives
 * A = f_0. Needs n >= 1, a >= 0, e >= 0. Allocates n(a + 1)(e + 1) + 2(n*a + 1)(n*e + 1) words
 * ("out of memory" and exit(1) on failure). Not re-entrant: it steps the generator. */
MODP_API(void, createProblem, (int64_t *A, int64_t *images, int n, int a, int e, int bx, int by, int64_t alpha,
                               int64_t p));

/* A random lifting problem from the generator (seed, mult): n >= 2 factors f_j with x-degree bound
 * a and y-degree bound e, every coefficient drawn by rand64s(p) (factor by factor, rows 0 .. e,
 * columns 0 .. a), multiplied by evaluation at the symmetric points 0, 1, p - 1, 2, p - 2, ... (and
 * N/2 + 1 last for odd N) and interpolation in x. A: (N + 1)(M + 1) words, all written: prod_j f_j
 * with x-degree bound N and y-degree bound M, rows of N + 1 words. N >= n*a, M >= n*e and p > N
 * are required. images: n(a + 1) words, f_j(x, alpha) at images[j*(a + 1)].
 * W: 3(N + 1)(M + 1) + (N + 1)^2 + 2(N + 1) + n(e + 1) + max(2N + 6, (N + 1)(N + 2)/2 + 1) words;
 * afterwards its first n(a + 1)(e + 1) words hold the factors (f_j at W[j*(a + 1)(e + 1)], rows of
 * a + 1 words), the rest is scratch. Never stops for memory (the products in y of long factors
 * may take scratch of their own, and do without it when none is had). Not re-entrant: it steps
 * the generator. */
MODP_API(void, createProblem2, (int64_t *A, int64_t *images, int n, int a, int e, int N, int M, int64_t alpha,
                                int64_t p, int64_t *W));

#ifdef __cplusplus
}
#endif
