/* libgcd8: evaluation of host expressions with a value list. Include modp/libgcd8.h instead.
 *
 * Arguments of type modp_ref are host references (see host_access.h). X is a SEQ of NAMEs; the
 * variable at position i (1 <= i <= LENGTH(X) - 1) takes the value V[i] of the 1-based table V
 * (so V points one word before the first value). R is recip1(p). Every result is a residue in
 * [0, p). Every failure prints one line on standard output and ends the process with exit(1); no
 * routine returns an error or allocates memory. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The residue of sum limbs[i]*2^(64 i), i < n; 0 for n <= 0. */
MODP_API(int64_t, Zmodp, (const uint64_t *limbs, int64_t n, int64_t p, reciprocal64 R));
/* The residue of the host integer w (immediate, BIGPOS or BIGNEG). Anything else: prints
 * "integer expected", exit(1). */
MODP_API(int64_t, modINT, (modp_ref w, int64_t p, reciprocal64 R));
/* The first i in 1..len-1 with S[i] == v (S a SEQ, len = LENGTH(S)), else 0; 0 when len < 2. */
MODP_API(int, indexofx, (modp_ref S, int len, modp_ref v));
/* V[i] for the position i of name in X. Not a NAME: "evalNAME: name expected"; not in X:
 * "variable not evaluated"; both exit(1). */
MODP_API(int64_t, evalNAME64s, (modp_ref name, modp_ref X, const int64_t *V));
/* A PROD of NAME powers (1 when it has no pairs). Each base goes through evalNAME64s first; then an
 * exponent that is not immediate prints "power too big", a negative one "negative powers not
 * implemented"; both exit(1). */
MODP_API(int64_t, evalPROD64s, (modp_ref P, modp_ref X, const int64_t *V, int64_t p, reciprocal64 R));
/* A SUM (0 when empty). Integer terms add their residue (coefficient not read); otherwise the
 * coefficient goes through modINT, and the term must be a NAME or a PROD, else
 * "evalSUM: case not handled", exit(1). */
MODP_API(int64_t, evalSUM64s2, (modp_ref S, modp_ref X, const int64_t *V, int64_t p, reciprocal64 R));
/* A POLY (0 without terms). Not a POLY: "evalPOLY: POLY expected"; word 1 not a SEQ:
 * "evalPOLY: bad variables"; a variable of A not in X: "variable not in X"; a coefficient that is
 * not an integer: "integer expected". Each ends with exit(1). */
MODP_API(int64_t, evalPOLY64s, (modp_ref A, modp_ref X, const int64_t *V, int64_t p, reciprocal64 R));
/* out[j-1] = element j of the LIST L at the point a (a[i-1] the value of variable i of the LIST X,
 * n = number of variables entries). L or X not a LIST: "L must be a list" / "X must be a list";
 * an a[i] outside [0, p): printf("a[%d]=%lld must be reduced mod p\n", i+1, a[i]) before anything
 * is evaluated; an element that is not an integer, POLY, SUM, PROD or NAME: "type not handled"
 * (earlier entries stay written). Each ends with exit(1). out has one word per element of L. */
MODP_API(void, evalLIST64s, (modp_ref L, modp_ref X, const int64_t *a, int64_t *out, int64_t p));

#ifdef __cplusplus
}
#endif
