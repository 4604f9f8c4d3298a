/* libevalgp1: evaluation of host polynomials mod p through power tables, with part of the
 * arithmetic core and the host-object accessors.
 * Load with dlopen and look the functions up with dlsym; every export has C linkage.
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

#include "modp/detail/core_common.h"
#include "modp/detail/core_array.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_find.h"
#include "modp/detail/core_array32s.h"
#include "modp/detail/evalgp1_eval64s.h"
#include "modp/detail/evalgp1_poly.h"

#endif
