/* libvsolve4: the transposed Vandermonde solver of sparse interpolation, with the arithmetic
 * core, libvsolve4's variant of the dense univariate polynomials (the results of the other
 * libraries' copies except where a contract below says otherwise), recurrences and roots.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_vsolve4_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_VSOLVE4 before including this header to have the prototypes as well.
 *
 * Threads, output and stops, for the whole library:
 * - Generator: rand64s, polsplit64s and polroots64s read and write the exported globals seed and
 *   mult without a lock; no two of them may run at the same time.
 * - Re-entrant: every other routine touches only its arguments and may run on several threads at
 *   once when its arrays are disjoint.
 * - Printing on standard output: vecprint64s and polprint64s (the print helpers); polroots64s
 *   (its progress lines); VandermondeSolve64s ("roots are not distinct"), polsubmulP and polgcd64s
 *   ("failure") without stopping; and every routine below before it stops.
 * - Ending the process: every routine that allocates its own scratch prints "out of memory" and
 *   exits with status 1 when malloc fails; poldiv64s, polgcd64s and polpowmod64s stop
 *   with a message and exit(1) on a zero divisor or input; recip1, recip2, div128, div256, div256i
 *   and mul64s with a zero or too small divisor raise the divide fault. Either stop ends the
 *   host's whole process, every thread with it. */
#ifndef MODP_LIBVSOLVE4_H
#define MODP_LIBVSOLVE4_H

#define MODP_LIB vsolve4
#ifdef MODP_LINK_VSOLVE4
#define MODP_LIB_LINKED 1
#else
#define MODP_LIB_LINKED 0
#endif
#include "modp/detail/api_begin.h"

#include "modp/detail/core_common.h"
#include "modp/detail/core_generator.h"
#include "modp/detail/recurrence_roots.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/poly_common.h"
#include "modp/detail/poly_linear_factor.h"
#include "modp/detail/poly_multieval.h"
#include "modp/detail/vsolve.h"

#include "modp/detail/api_end.h"

#endif
