/* Arithmetic core present in all six libraries: the four residue operations, the wide-integer
 * routines and reciprocal reduction, and the division-trap globals.
 * Not a public entry point: include the header of the library you load. */

#include "modp/detail/api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Residues are int64 values in [0, p), 2 <= p < 2^63. No routine below checks its arguments. */

/* (a + b) mod p; no intermediate leaves the signed 64-bit range for any p < 2^63. */
MODP_API(int64_t, add64s, (int64_t a, int64_t b, int64_t p));
/* (a - b) mod p. */
MODP_API(int64_t, sub64s, (int64_t a, int64_t b, int64_t p));
/* 0 for a = 0, else p - a. */
MODP_API(int64_t, neg64s, (int64_t a, int64_t p));
/* (a*b) mod p by one 128-by-64 hardware division. Needs the high word of a*b below p (true for
 * any a when b < p, p < 2^64); otherwise, and for p = 0, the process stops on the divide fault. */
MODP_API(uint64_t, mul64s, (uint64_t a, uint64_t b, uint64_t p));

/* Division trap: 128 / __int128zero (always 0) is stored in __int128junk, which raises the
 * divide fault. Used for a zero or too-small divisor by recip1, recip2 and the 256/128 divisions. */
MODP_DATA(int, __int128zero);
MODP_DATA(int, __int128junk);
/* Exported objects that no routine reads or writes. */
MODP_DATA(int64_t, CNTR);
MODP_DATA(char, assert_UINT64_size);

/* ---- wide integers: uint128 = 2 words, uint256 = 4 words, lowest first ---- */

MODP_API(void, add128, (uint64_t *A, const uint64_t *B));              /* A = A + B mod 2^128 */
MODP_API(void, sub128, (uint64_t *A, const uint64_t *B));              /* A = A - B mod 2^128 */
MODP_API(void, mul128, (uint64_t *A, uint64_t a, uint64_t b));         /* A = a*b */
MODP_API(void, fma128, (uint64_t *A, uint64_t a, uint64_t b));         /* A = A + a*b mod 2^128 */
MODP_API(void, fms128, (uint64_t *A, uint64_t a, uint64_t b));         /* A = A - a*b mod 2^128 */
MODP_API(void, add256, (uint64_t *A, const uint64_t *B));              /* A = A + B mod 2^256 */
MODP_API(void, sub256, (uint64_t *A, const uint64_t *B));              /* A = A - B mod 2^256 */
MODP_API(void, mul256, (uint64_t *C, const uint64_t *A, const uint64_t *B)); /* C (4 words) = A*B (2 words each) */
MODP_API(void, fma256, (uint64_t *C, const uint64_t *A, const uint64_t *B)); /* C = C + A*B mod 2^256 */
MODP_API(void, fms256, (uint64_t *C, const uint64_t *A, const uint64_t *B)); /* C = C - A*B mod 2^256 */
/* C = (a1*2^64 + a0) * (b1*2^64 + b0), 4 words. */
MODP_API(void, mul256i, (uint64_t *C, uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1));
/* X (2 words) becomes X[0] = X div d, X[1] = X mod d. Needs d != 0 and X[1] < d, else divide fault. */
MODP_API(void, div128, (uint64_t *X, uint64_t d));
/* (a*b) mod p; the same operation as mul64s. */
MODP_API(uint64_t, mulmod64, (uint64_t a, uint64_t b, uint64_t p));
/* X (4 words) becomes quotient (words 0-1) and remainder (words 2-3) of X by D (2 words).
 * D = 0 or a quotient that visibly exceeds 128 bits (X[3] > D[1], or X[3] = D[1] = 0 and
 * X[2] > D[0]) stops on the division trap; another quotient >= 2^128 gives an unspecified result. */
MODP_API(void, div256, (uint64_t *X, const uint64_t *D));
/* Q = X div D, R = X mod D (2 words each), D = d1*2^64 + d0; X unchanged. Same stops as div256. */
MODP_API(void, div256i, (const uint64_t *X, uint64_t d0, uint64_t d1, uint64_t *Q, uint64_t *R));
/* R = (A*B) mod D, all 2 words. Same stops as div256 for the 4-word product. */
MODP_API(void, mulmod128, (uint64_t *R, const uint64_t *A, const uint64_t *B, const uint64_t *D));
/* (A*B) mod D with A = (a0, a1), B = (b0, b1), D = (d0, d1). Same stops as div256. */
MODP_API(modp_uint128, mulmod128i, (uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1, uint64_t d0,
                                    uint64_t d1));

/* The reciprocal record of p; p = 0 stops on the division trap. */
MODP_API(reciprocal64, recip1, (uint64_t p));
/* The reciprocal record of D (2 words), D >= 2^64; a zero high word stops on the division trap. */
MODP_API(reciprocal128, recip2, (const uint64_t *D));
/* X (2 words) becomes X[0] = X div p, X[1] = X mod p, with R = recip1(p). Needs X[1] < p. */
MODP_API(void, rec128, (uint64_t *X, reciprocal64 R));
/* (a*b) mod p with R = recip1(p); any 64-bit a, b < p. No division. */
MODP_API(uint64_t, mulrec64, (uint64_t a, uint64_t b, reciprocal64 R));
/* X (4 words) becomes quotient (words 0-1) and remainder (words 2-3) of X by D, with
 * Rec = recip2(D). Needs (X[3], X[2]) < D. No division. */
MODP_API(void, rec256, (uint64_t *X, reciprocal128 Rec));
/* R = (A*B) mod D (2 words each), Rec = recip2(D). Needs A*B < D*2^128 (A, B < D suffices). */
MODP_API(void, mulrec128, (uint64_t *R, const uint64_t *A, const uint64_t *B, reciprocal128 Rec));
/* (A*B) mod D with A = (a0, a1), B = (b0, b1), Rec = recip2(D). Same precondition as mulrec128. */
MODP_API(modp_uint128, mulrec128i, (uint64_t a0, uint64_t a1, uint64_t b0, uint64_t b1, reciprocal128 Rec));

#ifdef __cplusplus
}
#endif
