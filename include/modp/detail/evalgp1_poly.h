/* Evaluation of host POLYs and expanded SUMs mod p through power tables (libevalgp1).
 * Include modp/libevalgp1.h instead.
 *
 * vars: a plain array of n NAME references, for example the elements of a SEQ (the address of its
 * word 1); a variable's index is its first 0-based position there.
 * degs: n ints, degs[i] the highest exponent of variable i.
 * T: n addresses, T[i] pointing at degs[i] + 1 residues T[i][e] = alpha_i^e.
 * alpha: n residues in [0, p). p: a prime below 2^63.
 * Coefficients and constant terms are immediate integers, taken as their residue (the truncating
 * remainder, plus p when negative). Host objects are read in place and never changed. Refusals
 * that print a line use puts and end the process with exit(1); allocations that fail print
 * "out of memory" the same way. Nothing checks that exponents stay within the tables of T. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The POLY f (n variables) at alpha, given in the order of f's variables: a residue, or -1 when
 * an exponent exceeds 2^31 - 1 (possible with one variable only). Prints and exits with
 * "a is not a POLY", "a is a bad POLY" (its variables not a SEQ) or
 * "evalpolyall : variable missmatch" (not n variables), and as evalpolyall. Allocates the degree
 * table and sum(degs[i] + 1) + n words of power tables, freed before it returns. */
MODP_API(int64_t, evalpolytop, (modp_ref f, const int64_t *alpha, int n, int64_t p));

/* sum over the terms of the POLY f of coefficient * prod T[i][e_i] over its non-zero exponents,
 * the exponents read with the field width of n variables: a residue, 0 for no terms, -1 when f is
 * not a POLY. A coefficient that is not immediate prints "coefficients must be immediate" and
 * exits. */
MODP_API(int64_t, evalpolyall, (modp_ref f, int n, int64_t *const *T, int64_t p));

/* Writes degs[0 .. n-1], the highest exponent of each variable of the POLY f (fields of width
 * floor(64/(n+1)) bits; with one variable the low 32 bits). Returns 1; 0 when f is not a POLY
 * (degs untouched); -1 at the first field above 2^31 - 1 (degs partly written). */
MODP_API(int, getpolydegs64s, (modp_ref f, int *degs, int n));

/* The SUM f at alpha, given in the order of vars: a residue as evalsumall gives it, or the 0 or
 * -1 with which getsumdegs64s refuses f (so a variable absent from vars gives 0). f not a SUM
 * prints "evalsumall: SUM expected" and exits. Allocates degs, n table addresses and
 * sum(degs[i] + 1) words of tables, freed before it returns. */
MODP_API(int64_t, evalsumtop, (modp_ref f, const modp_ref *vars, const int64_t *alpha, int n, int64_t p));

/* The SUM f through the tables T: an immediate term adds its residue (its coefficient is not
 * read); a NAME term adds c * T[i][1]; a PROD term adds c * prod T[i][e] over its (base,
 * exponent) pairs. Returns a residue, or -1 (f not a SUM, a variable absent from vars, a negative
 * exponent), -2 (a coefficient of a non-immediate term that is not immediate), -3 (a term of
 * another kind), at the first such term. Allocates nothing. */
MODP_API(int64_t, evalsumall, (modp_ref f, const modp_ref *vars, int n, int64_t *const *T, int64_t p));

/* Writes degs[0 .. n-1], the highest exponent of each variable of vars in the SUM f, whose terms
 * are immediate integers (passed over), NAMEs and PRODs of NAMEs with immediate exponents
 * -1 ... 2^31 - 1. Returns 1; 0 when f is not a SUM, a variable is absent from vars or a term is
 * of another kind; -1 for an exponent word w with w + 1 > 2^32 (larger or more negative
 * exponents, and in practice non-immediate ones). degs is zeroed first and partly written on a
 * refusal. */
MODP_API(int, getsumdegs64s, (modp_ref f, const modp_ref *vars, int *degs, int n));

#ifdef __cplusplus
}
#endif
