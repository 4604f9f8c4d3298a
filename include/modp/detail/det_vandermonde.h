/* Vandermonde determinants mod p (libdetinterp4). Include modp/libdetinterp4.h instead.
 *
 * The Vandermonde matrix of nodes z_0 ... z_(n-1) has row r = (1, z_r, z_r^2, ..., z_r^(n-1)),
 * row-major, and determinant prod_{r<s} (z_s - z_r). The bbVandermondeMatrixCheat routines return
 * the closed form prod_{r<s} (z_r - z_s) instead, which is (-1)^(n(n-1)/2) times that determinant:
 * the two agree when n mod 4 is 0 or 1 and differ in sign otherwise.
 *
 * The routines whose names end in 2 read 2n values v_0 ... v_(2n-1) and use, with m = n/2 rounded
 * down, the n nodes v_0 ... v_(m-1) followed by v_(n+m) ... v_(2n-1); v_m ... v_(n+m-1) are not
 * read.
 *
 * p is a prime below 2^63. No routine checks p, n against the sizes of arrays or objects, or that
 * the nodes are distinct (equal nodes give 0). Host objects are read in place, never changed. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Prints the line "hi", writes the Vandermonde matrix of z (n residues) into M (n*n words) and
 * returns its determinant by elimination, as det64s, which leaves M reduced. n <= 0 prints "hi",
 * writes nothing and returns 1. Allocates nothing. */
MODP_API(int64_t, VandermondeMatrix1, (int64_t *M, int n, const int64_t *z, int64_t p));

/* As VandermondeMatrix1 for the split node set of v (2n residues), without printing. */
MODP_API(int64_t, VandermondeMatrix2, (int64_t *M, int n, const int64_t *v, int64_t p));

/* prod_{r<s} (z_r - z_s) over the n values of x. When x is a LIST, its first n elements are
 * immediate integers, reduced into [0, p) (truncating remainder, plus p when negative) and copied
 * into a temporary array; any other object x is read as an ARRAY whose first n elements are
 * residues, used as they stand. n < 2 gives 1 and reads nothing. The temporary array comes from
 * malloc: when it cannot be allocated the routine prints "out of memory" and ends the process
 * with exit(1). */
MODP_API(int64_t, bbVandermondeMatrixCheat1, (modp_ref x, int n, int64_t p));

/* The same product over the split node set of the 2n values of x (LIST or ARRAY as above; of a
 * LIST only the elements at 0-based positions 0 ... m-1 and n+m ... 2n-1 are read). */
MODP_API(int64_t, bbVandermondeMatrixCheat2, (modp_ref x, int n, int64_t p));

/* Debugging aid: when x is a LIST or an ARRAY, takes the address in word 1 of x (a LIST's SEQ,
 * whose header comes first; an ARRAY's first element) and prints, for i = 0 ... n-1, the line
 * "A<i> = <d>" with d the low 32 bits of word i there as a signed integer. Any other x (an
 * immediate included) prints "x must be a list or array" and ends the process with exit(1). */
MODP_API(void, test, (modp_ref x, int n));

#ifdef __cplusplus
}
#endif
