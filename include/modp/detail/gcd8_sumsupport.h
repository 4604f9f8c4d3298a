/* libgcd8: support and univariate image in x of SUMs. Include modp/libgcd8.h instead.
 *
 * f is a SUM of (term, coefficient) pairs whose terms are integers, NAMEs and PRODs of NAME powers
 * (exponents immediate, read as int). X is a LIST of NAMEs, A a LIST of the same length of
 * immediates in [0, p) (element k the value of element k of X), x the main variable (a NAME). cnt
 * has dx+1 ints, C and M one word per pair of f, out dx+1 words; groups and offsets as for
 * getsupport64s, with C[i] the coefficient (or constant) reduced into [0, p) and M[i] the value of
 * the term without its x factor. The degree of a PROD in x is the sum of the exponents of its x
 * factors. A term whose degree in x lies outside 0..dx is refused with "degree too big". A
 * negative exponent -e of a variable other than x is the e-th power of the inverse of its value;
 * with the value 0 it ends with "division by zero" and exit(1). Messages go to standard output. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* cnt[d] = terms of degree d in x (coefficients not read); returns 1, or: -1 a term x with dx = 0
 * (silently) or a term of another type (printf("bad term in SUM: id=%d \n", id)); -2 a PROD
 * exponent not immediate ("exponent must be immediate"); -3 "degree too big" (a term, or one x
 * factor of a PROD, of degree outside 0..dx); -4 a PROD base that
 * is not a NAME (silently). Counts are partial after a negative result. f not a SUM:
 * "gettermsSUM: input not a SUM", exit(1). */
MODP_API(int, gettermsSUM64s, (modp_ref f, int *cnt, int dx, modp_ref x));
/* The support of f in x; returns 1. Returns -1 after printing "f must be a sum", "X must be a
 * list", "alpha must be a list" or "x must be a name", and -1 silently when X and A differ in
 * length. Then each ends with exit(1): "alpha[i] must be immediate", "alpha[i] must be on [0,p)",
 * "gettermsSUM64s: not handled" (gettermsSUM64s gave a negative result), "coefficient is not
 * immediate", "power too big", printf("variable not evaluated\n") for a NAME term not in X,
 * printf("variable not evaluated %d\n", j) for a PROD base not in X at word j of the PROD,
 * "case not handled" for a term of another type. */
MODP_API(int, getSUMsupport64s, (modp_ref f, modp_ref X, modp_ref A, modp_ref x, int dx, int *cnt, int64_t *C,
                                 int64_t *M, int64_t p));
/* The image of f in x into out[0..dx]; returns dx when dx < 0, else its degree (-1 when it
 * vanishes). Every failure of getSUMsupport64s's argument checks ends with exit(1) here (the
 * length mismatch silently); the term messages are those of getSUMsupport64s, plus "degree too
 * big" and "division by zero", each with exit(1). A term other than an immediate integer, a NAME
 * or a PROD (a BIGPOS or BIGNEG constant included) ends with "case not handled" and exit(1). */
MODP_API(int, evalSUM64s, (modp_ref f, modp_ref X, modp_ref A, modp_ref x, int dx, int64_t *out, int64_t p));

#ifdef __cplusplus
}
#endif
