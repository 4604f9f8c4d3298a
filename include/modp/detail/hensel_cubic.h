/* The cubic Hensel lifting driver and its evaluation series: in libhensel2 only. Include
 * modp/libhensel2.h instead.
 *
 * Bivariate polynomials are dense (the coefficient of x^i y^j at j*(dx + 1) + i). A lifted factor
 * lives in a factor block of 2(dx + 1)(dy + 1) words: rows 0 .. 2dy + 1 of dx + 1 words each.
 *
 * Evaluation series. A series is a run of residues c[0], c[1], ... in a series pool, with two
 * int64 companions: its capacity (the words it owns) and its length (the index of its highest
 * stored coefficient, 0 for c[0] alone); the words above the length are zero up to the capacity.
 * The pool is handed out by a bump pointer (passed by address) and storage is never returned.
 * For E points and n factors, series q*T + t is node t of the product tree of point q, T being
 * the number of nodes of a tree over n leaves: 1 + n + ceil2(n) + ceil2(ceil2(n)) + ..., each term
 * added while it exceeds 1 (T = 1 for n = 1). Leaves are nodes 0 .. n-1; a level of m > 1 nodes
 * from node i0 makes the next level, from node i0 + m, whose node i0 + m + l is the product of
 * nodes i0 + 2l and i0 + 2l + 1 (l < m/2) and, for odd m, whose last node is a copy of node
 * i0 + m - 1. Points are x = 0 (point 0), x = g (point 2g - 1), x = p - g (point 2g). */
#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Lifts A(x, alpha) = r_0(x) ... r_{n-1}(x) (n >= 2 pairwise coprime factors, up to a constant)
 * to A(x, y) = F_0 ... F_{n-1} with F_j(x, alpha) = r_j(x).
 *
 * A: (dx + 1)(dy + 1) words, read only; its coefficient of x^dx, LC(y), must be non-zero at alpha.
 * images: r_j at images[j*(d + 1)], d + 1 words each (d >= every deg r_j), every r_j non-zero, the
 * degrees adding up to dx; read only. factors: n factor blocks of 2(dx + 1)(dy + 1) words, passed
 * zero-filled; only the columns 0 .. min(d, dx) are written. rowdeg: n(dy + 1) words; entry
 * j*(dy + 1) + r becomes the x-degree of row r of F_j (-1 for a zero row), r = 0 .. ydeg[j], the
 * other entries are not written. ydeg: n words, the y-degree of each F_j. work: the number of
 * words allocateSpaceCubic(n, dx, dy, d) returns, no more is touched; its first n(d + 1) words
 * zero on entry; nothing in it is meaningful afterwards. No argument may alias another.
 *
 * Each F_j is scaled so that F_j(x, alpha) = r_j: by the coefficient of x^m, m the x-degree of its
 * top row, or, where r_j[m] = 0, by that of the highest non-zero coefficient of F_j(x, alpha).
 * With prod r_j = c A(x, alpha) the product of the F_j is c A. The prime must exceed dx + 1.
 *
 * Returns 0, or -1 after printing one line on standard output:
 *   n < 2: "This algorithm requires n >= 2" (no newline), nothing written;
 *   images not coprime: "The input factors are not coprime" (no newline), no row above 0 written;
 *   a non-zero error once the y-degrees of the factors add up to the bound dz = dy + (n - 1)deg LC:
 *     "Error: c_k != 0 when the sum of degrees is equal to dz" and two newlines;
 *   degrees that cannot add up to dz (a correction above row 2dy of a block included):
 *     "Error: sum of degrees not equal to <dz>" and a newline;
 *   series storage beyond the workspace (never for the image of a true factorisation):
 *     "Error: the series pool of the workspace is exhausted" and a newline.
 * On -1 the contents of factors, rowdeg, ydeg and work are unspecified. A scratch array that
 * cannot be allocated prints "out of memory" and exits with status 1; the one optional block, of
 * at most dx(dx + 1) words for dx <= 128 (precomputed corrections), is done without when it cannot
 * be had, with the same results. */
MODP_API(int, HenselLiftCubic,
         (const int64_t* A, int dx, int dy, int64_t* rowdeg, int64_t* ydeg, const int64_t* images, int n,
          int d, int64_t* factors, int64_t alpha, int64_t* work, int64_t p));

/* Words of the workspace of HenselLiftCubic for (n, dx, dy, d); with T as above, divisions
 * truncating, d n(n - 1)/2 + n + 6n(d + 1) + 3dx + (d + 1)(dx/2 + 2) + 2n(dy + 1) + 32dy
 * + 4(dx + 2) n (dy + 1)(log2N(n) + 1) + 2T(dx + 2) + (dx + 2)(dx + dy + 2n + (dx + 4)/2 + 5) + 38.
 * (754 for (2, 4, 3, 2), 265 for (2, 1, 1, 1).) */
MODP_API(int64_t, allocateSpaceCubic, (int n, int64_t dx, int64_t dy, int64_t d));

/* Makes index need of series s storable. need < *cap: returns s, nothing else changes. Otherwise
 * takes 2^b words (1 when b <= 0) at *pool and advances *pool by that many, stores 2^b in *cap,
 * copies s[0 .. len] into the new storage, zeroes its words len + 1 .. 2^b - 1 and returns it; the
 * old words are abandoned. The pool is not checked against any end. */
MODP_API(int64_t*, extendSpace,
         (int64_t * s, int64_t** pool, int64_t* cap, int64_t need, int64_t len, int64_t b));

/* Enters row k of every factor into its leaf series at the E = N + 1 points (N = dx rounded up to
 * even). series, caps, lens: E*T entries; factors: n factor blocks (stride 2(dx + 1)(dy + 1));
 * evenpow: N/2 rows of d + 1 words, row g - 1 holding g^(2i), i = 0 .. d; cur[j]: x-degree of row k
 * of F_j; last[j]: index of the highest non-zero row of F_j. At point 0 every factor whose row k
 * has a non-zero constant term gets c[k] = that term and length k; at x = g and x = -g every
 * factor with last[j] = k gets c[k] = its row at that point and length k. Leaves are extended with
 * extendSpace (b = log2N(k) + 1); nothing else is written. */
MODP_API(void, FastEval,
         (int64_t * *series, int64_t** pool, int64_t* caps, int64_t* lens, const int64_t* factors,
          const int64_t* evenpow, int k, int n, int T, const int* cur, const int* last, int d, int dx, int dy,
          int64_t p));

/* Coefficient k of every internal node of one point's tree (series, caps, lens offset to that
 * point's T entries), level by level: a product node gets length len[a] + len[b] and, when that is
 * at least k, c[k] = sum_i a.c[i] b.c[k - i]; a carried node gets the length of its child and, when
 * that is at least k, its c[k]. Nodes are extended with extendSpace (b = log2N(need) + 1). Returns
 * c[k] of the root, or 0 when the root's length is below k. For n <= 0 only series 0 is read. */
MODP_API(int64_t, getCoeff3,
         (int64_t * *series, int64_t** pool, int64_t* caps, int64_t* lens, int n, int k, int64_t p));

#ifdef __cplusplus
}
#endif
