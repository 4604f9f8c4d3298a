/* Dense polynomials in libhensel2, libpolybivar1 and libgcd8. Include a library header instead. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* B = dA/dx (B: d words; B may be A). Returns the degree of B, exact; -1 for d <= 0. d < p. */
MODP_API(int, poldiff64s, (const int64_t *A, int d, int64_t *B, int64_t p));
/* A = a*A in place (d + 1 words): a = 1 leaves A untouched, the value -1 negates, any other
 * 64-bit a multiplies mod p. Nothing for d < 0. */
MODP_API(void, polscamul64s, (int64_t a, int64_t *A, int d, int64_t p));

/* Extended Euclid: G = gcd(A, B), monic, and S*A + T*B = G. With l = max(dA, dB) + 1: G, S, T
 * need l words (G is also scratch during the loop); A and B (l words each) are destroyed. S and
 * T may each be null; that cofactor is then neither computed nor its degree stored. The degrees
 * are stored through dG, dS, dT. W is scratch: in libhensel2 and libpolybivar1, l words per
 * requested cofactor (2l with both); in libgcd8, 2l words whenever T is requested, else l.
 * For inputs of positive degree deg S < deg B - deg G and deg T < deg A - deg G, except that when
 * one input is a constant multiple of the other the other's cofactor is a constant.
 * dA < 0 or dB < 0 prints "inputs must be non-zero" and a newline and exits with status 1.
 * libhensel2 and libpolybivar1 may print "polsubmul failure: ..." lines (no exit) when a leading
 * coefficient has no inverse. */
MODP_API(void, polgcdext64s, (int64_t *A, int64_t *B, int dA, int dB, int64_t *G, int64_t *S, int64_t *T,
                              int *dG, int *dS, int *dT, int64_t *W, int64_t p));

#ifdef __cplusplus
}
#endif
