/* Shared record types of the modp libraries. */
#ifndef MODP_TYPES_H
#define MODP_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An unsigned 128-bit integer as returned by value (register pair rax:rdx). In memory the
 * libraries hold 128- and 256-bit integers as arrays of uint64_t, lowest word first. */
__extension__ typedef unsigned __int128 modp_uint128;

/* Precomputed reciprocal of a one-word modulus p, 1 <= p < 2^64 (see recip1). Passed by value. */
typedef struct reciprocal64 {
    uint64_t shift;     /* leading zero bits of p, 0..63 */
    uint64_t inverse;   /* floor((2^128 - 1) / norm) - 2^64 */
    uint64_t norm;      /* p << shift; top bit set */
    uint64_t norm_copy; /* norm again; read by no routine */
} reciprocal64;

/* Precomputed reciprocal of a two-word divisor D, 2^64 <= D < 2^128 (see recip2). Passed by value. */
typedef struct reciprocal128 {
    uint64_t shift;   /* leading zero bits of the high word of D, 0..63 */
    uint64_t inverse; /* floor((2^192 - 1) / N) - 2^64, N = D << shift */
    uint64_t norm_lo; /* low word of N */
    uint64_t norm_hi; /* high word of N; top bit set */
} reciprocal128;

/* A host reference, one 64-bit word: an immediate integer v held as 2v + 1 (low bit 1), or the
 * address of a host object (low bit 0). */
typedef uint64_t modp_ref;

#ifdef __cplusplus
}
#endif

#endif
