/* Determinants mod p (libdetinterp4). Include modp/libdetinterp4.h instead.
 *
 * A matrix of order n is n*n residues in row-major order, entry (r, c) at index r*n + c. The
 * symmetric Toeplitz matrix of a sequence t_0 ... t_(n-1) has entry (r, c) = t_|r-c|. Entries and
 * sequence values must be residues in [0, p), p a prime below 2^63; nothing checks p or sizes. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A new uninitialised array of n*n int64 words from malloc, freed by the caller with free().
 * Returns NULL, with no message, when it cannot be allocated. */
MODP_API(int64_t *, matrix64s, (int n));

/* The inverse of a mod p in [0, p), or 0 when gcd(a, p) != 1 (a = 0 gives 0); p = 0 gives 1 for
 * a = 1 and 0 otherwise. a >= 0. */
MODP_API(int64_t, inv64s, (int64_t a, int64_t p));

/* Writes the symmetric Toeplitz matrix of t (n words) into T (n*n words), every entry.
 * n <= 0 writes nothing. */
MODP_API(void, filltoeplitz, (int64_t *T, const int64_t *t, int n));

/* det A mod p by Gaussian elimination, A of order n (n*n words). A is destroyed: a non-singular A
 * ends as its unit upper-triangular eliminated form, zeros below the diagonal; a singular A
 * (result 0) is left reduced up to the first column without a pivot. n <= 0 gives 1. Never
 * fails: above order 16 it takes a work area of 16 KiB from malloc for the call (released before
 * it returns) and, when malloc refuses it, computes the same in place, without memory. */
MODP_API(int64_t, det64s, (int64_t *A, int n, int64_t p));

/* The determinant of the symmetric Toeplitz matrix of t (n words), built in W (n*n words, which
 * receives the matrix and is then destroyed as by det64s). t is read only. n <= 0 writes nothing
 * and gives 1, the empty determinant. */
MODP_API(int64_t, tdet64s, (const int64_t *t, int n, int64_t p, int64_t *W));

/* The determinant of the symmetric Toeplitz matrix of order a + 1 built from t_0 ... t_a (a + 1
 * words, read only), in O(a^2) products; when t_0 = 0 or a leading principal minor vanishes it
 * computes the determinant by elimination on an (a+1)*(a+1) matrix of its own instead. So
 * detBareissSymmetric(t, n - 1, p) = tdet64s(t, n, p, W). a = 0 gives t_0; a < 0 gives 1.
 * Allocates 2(2a + 1) words, or (a+1)^2 for elimination; when that fails it prints
 * "out of memory" and a newline and ends the process with exit(1). */
MODP_API(int64_t, detBareissSymmetric, (const int64_t *t, int a, int64_t p));

#ifdef __cplusplus
}
#endif
