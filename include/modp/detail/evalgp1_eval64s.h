/* The entry point of libevalgp1's host polynomial evaluation. Include modp/libevalgp1.h instead.
 *
 * This eval64s is libevalgp1's own: libgcd8 exports a different routine of the same name with
 * other arguments, so the two are declared in separate headers. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* f at the point X = A mod p, a residue in [0, p) or -1 (see below). X is a LIST of distinct NAMEs,
 * A a LIST of immediate integers, element k of A the value of element k of X (reduced into
 * [0, p); negative values included); A may be longer than X. f is a reference:
 *  - a POLY over the same variables as X, in any order: the values are reordered to f's
 *    variables and evaluated by evalpolytop. f's variables not a SEQ, or not as many as X's,
 *    gives -1; so does an exponent above 2^31 - 1 (from evalpolytop).
 *  - a SUM: evaluated by evalsumtop over the variables of X, with its results 0, -1, -2, -3.
 *  - a NAME that X contains: its value.
 * Refusals print one line with puts and end the process with exit(1):
 *   "x must be a list", "alpha must be a list" (checked first, in that order);
 *   "invalid type for f" (f a NAME not in X, or f not a POLY, SUM or NAME, immediates included);
 *   "variable mismatch" (POLY: an element of X is not a variable of f);
 *   "alpha[i] is not immediate" (POLY, SUM: a value that is not an immediate integer);
 *   "alpha is not immediate" (NAME: its value is not an immediate integer);
 *   "alpha is shorter than x" (A has fewer elements than X);
 *   "x names a variable twice" (X contains one NAME twice);
 *   and the refusals of evalpolytop and evalsumtop, and "out of memory".
 * The elements of X are taken in order, each one checked for a variable of f (POLY) and then for
 * its value; "alpha is shorter than x" comes at the first element without a value, or, for a
 * NAME, after its own value was checked; "x names a variable twice" comes after every element
 * passed these checks. */
MODP_API(int64_t, eval64s, (modp_ref f, modp_ref X, modp_ref A, int64_t p));

#ifdef __cplusplus
}
#endif
