/* libgcd8: evaluation with power tables. Include modp/libgcd8.h instead. This eval64s is
 * libgcd8's own, a different routine from libevalgp1's eval64s.
 *
 * f is any host expression: integers, NAMEs, SUMs and PRODs nested to any depth, POLYs. X, A and D
 * are host LISTs of the same length: the variables, their values (immediates) and their degree
 * bounds d_i (immediates >= 0, the highest power of variable i the expressions use). The entries
 * tabulate V[i]^e for e <= d_i once per call ("out of memory", exit(1), when that cannot be
 * allocated) and return a residue in [0, p) or a negative code; messages are printed with puts
 * and the call returns normally.
 *
 * Codes (entry / evalrec, evalpoly64s):
 *   eval64s:      -2 X not a LIST; -3 X's word 1 not a SEQ; -4 A not a LIST; -5 A's word 1 not a SEQ;
 *                 -6 a value not immediate; -7 D not a LIST; -8 D's word 1 not a SEQ, or the three
 *                 lengths differ; -10 a degree bound not immediate
 *   evallists64s: -1 X not a LIST; -2 A not a LIST; -3 A, X lengths differ; -4 a value not
 *                 immediate; -5 D not a LIST; -6 D, X lengths differ, or "bad degrees" (a bound not
 *                 an immediate >= 0); -7 F not a LIST; -9 "list expected"; -10 "lists must be same
 *                 length"
 *   evaluation:   -1 a type not handled (prints "idfail=%d\n" with its id) or a PROD exponent not
 *                 immediate; -2 "division by zero" (a negative power of 0); -4 a NAME not in X;
 *                 -7 POLY variables not a SEQ, or "poly is not fully evaluated"; -8 a POLY
 *                 coefficient not an integer
 * Codes from the evaluation pass up unchanged through both entries. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An exponent of a variable above its degree bound d_i (the exponent 1 of a bare NAME when
 * d_i = 0 included), or a negative d_i given to eval64s (once every bound has been found
 * immediate, so -10 comes first): the powers it needs are not in the tables. Returned by eval64s
 * and evallists64s, silently. */
#ifndef MODP_EVAL_BEYOND_BOUND
#define MODP_EVAL_BEYOND_BOUND (-11)
#endif

/* f at the point A, or a code. */
MODP_API(int64_t, eval64s, (modp_ref f, modp_ref X, modp_ref A, modp_ref D, int64_t p));
/* F is a LIST of r LISTs of s expressions each: out[(j-1)*s + (k-1)] = element k of list j (r*s
 * words, row by row). Returns 1, or the first code met (entries already written stay written). */
MODP_API(int64_t, evallists64s, (modp_ref F, modp_ref X, modp_ref A, modp_ref D, int64_t *out, int64_t p));
/* f with the caller's tables: X a SEQ of variables, T a 1-based array of LENGTH(X)-1 addresses,
 * T[i][e] = V[i]^e mod p for every power e the expression uses (not checked), V the 1-based
 * values (not read), R = recip1(p). */
MODP_API(int64_t, evalrec, (modp_ref f, modp_ref X, const int64_t *V, const int64_t *const *T, int64_t p,
                            reciprocal64 R));
/* A POLY with the caller's tables, as evalrec; a variable X names twice takes its last position. */
MODP_API(int64_t, evalpoly64s, (modp_ref A, modp_ref X, const int64_t *V, const int64_t *const *T,
                                int64_t p));

#ifdef __cplusplus
}
#endif
