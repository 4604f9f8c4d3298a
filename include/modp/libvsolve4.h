/* libvsolve4: the transposed Vandermonde solver of sparse interpolation, with the arithmetic
 * core, libvsolve4's variant of the dense univariate polynomials (the results of the other
 * libraries' copies except where a contract below says otherwise), recurrences and roots.
 * Load with dlopen and look the functions up with dlsym; every export has C linkage.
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

#include "modp/detail/core_common.h"
#include "modp/detail/core_generator.h"
#include "modp/detail/recurrence_roots.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/poly_common.h"
#include "modp/detail/poly_linear_factor.h"
#include "modp/detail/poly_multieval.h"
#include "modp/detail/vsolve.h"

#endif
