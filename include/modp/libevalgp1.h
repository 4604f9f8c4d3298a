/* libevalgp1: evaluation of host polynomials mod p through power tables, with part of the
 * arithmetic core and the host-object accessors.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_evalgp1_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_EVALGP1 before including this header to have the prototypes as well.
 *
 * Threads, output and stops, for the whole library:
 * - Generator: none; the library has no global state.
 * - Re-entrant: every routine touches only its arguments and may run on several threads at once
 *   when its arrays are disjoint. Host objects are only read, so threads may share them as long as
 *   the host changes none during a call.
 * - Printing on standard output: only the message of a routine that stops.
 * - Ending the process: eval64s, evalpolytop, evalpolyall and evalsumtop print their message and
 *   exit(1) on the malformed input their contracts name; array, array32s and those routines print
 *   "out of memory" and exit(1) when malloc fails; recip1, recip2, div128, div256, div256i and
 *   mul64s with a zero or too small divisor raise the divide fault. getpolydegs64s, evalsumall and
 *   getsumdegs64s never stop. A stop ends the host's whole process, every thread with it. */
#ifndef MODP_LIBEVALGP1_H
#define MODP_LIBEVALGP1_H

#define MODP_LIB evalgp1
#ifdef MODP_LINK_EVALGP1
#define MODP_LIB_LINKED 1
#else
#define MODP_LIB_LINKED 0
#endif
#include "modp/detail/api_begin.h"

#include "modp/detail/core_common.h"
#include "modp/detail/core_array.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_find.h"
#include "modp/detail/core_array32s.h"
#include "modp/detail/evalgp1_eval64s.h"
#include "modp/detail/evalgp1_poly.h"

#include "modp/detail/api_end.h"

#endif
