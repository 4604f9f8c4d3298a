/* libdetinterp4: determinants, Newton and black-box interpolation and Vandermonde determinants
 * mod p, with part of the arithmetic core and the host-object accessors.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_detinterp4_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_DETINTERP4 before including this header to have the prototypes as well.
 *
 * Threads, output and stops, for the whole library:
 * - Generator: none; the library has no global state.
 * - Re-entrant: every routine touches only its arguments and may run on several threads at once
 *   when its arrays are disjoint. Host objects are only read, so threads may share them as long as
 *   the host changes none during a call.
 * - Printing on standard output: vecprint64s (the print helper), VandermondeMatrix1 ("hi"), test
 *   (its listing), and every routine below before it stops.
 * - Ending the process: array, and detBareissSymmetric, callBB, interp2var2,
 *   bbVandermondeMatrixCheat1 and bbVandermondeMatrixCheat2, print "out of memory" and exit(1)
 *   when malloc fails (matrix64s returns null instead); NewtonInverses, NewtonInterp4, callBB and
 *   interp2var2 stop with "x coordinates must be distinct" on equal points, test on an object
 *   that is neither a LIST nor an ARRAY; recip1, recip2, div128, div256, div256i and mul64s with a
 *   zero or too small divisor raise the divide fault. A stop ends the host's whole process, every
 *   thread with it. */
#ifndef MODP_LIBDETINTERP4_H
#define MODP_LIBDETINTERP4_H

#define MODP_LIB detinterp4
#ifdef MODP_LINK_DETINTERP4
#define MODP_LIB_LINKED 1
#else
#define MODP_LIB_LINKED 0
#endif
#include "modp/detail/api_begin.h"

#include "modp/detail/core_common.h"
#include "modp/detail/core_array.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_find.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/det_determinant.h"
#include "modp/detail/det_interp.h"
#include "modp/detail/det_vandermonde.h"

#include "modp/detail/api_end.h"

#endif
