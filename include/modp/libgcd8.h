/* libgcd8: evaluation and support discovery of host expressions mod p, with the arithmetic
 * core, libgcd8's variant of the dense univariate polynomials (the results of the other
 * libraries' copies except where a contract below says otherwise), recurrences and roots.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_gcd8_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_GCD8 before including this header to have the prototypes as well.
 *
 * Threads, output and stops, for the whole library:
 * - Generator: rand64s, polrand64s, polsplit64s and polroots64s read and write the exported
 *   globals seed and mult without a lock; no two of them may run at the same time.
 * - Re-entrant: every other routine touches only its arguments and may run on several threads at
 *   once when its arrays are disjoint. Host objects are only read, so threads may share them as
 *   long as the host changes none during a call.
 * - Printing on standard output: vecprint64s and polprint64s (the print helpers);
 *   getsupporthomo64s (a line per term); eval64s, evallists64s, evalrec and evalpoly64s
 *   ("division by zero", "idfail=%d", "poly is not fully evaluated", "bad degrees", "list
 *   expected", "lists must be same length") and gettermsSUM64s and getSUMsupport64s (their
 *   refusals), each returning a code; polsubmulP and polgcd64s ("failure") without stopping; and
 *   every routine below before it stops. polroots64s prints nothing here.
 * - Ending the process: array and array32s, and every routine that allocates its own scratch
 *   (the support routines, the power-table evaluators, getSUMsupport64s), print "out of memory"
 *   and exit(1) when malloc fails; poldiv64s, polgcd64s, polgcdext64s and polpowmod64s stop on a
 *   zero divisor or input; on malformed host objects or arguments every routine of the value-list
 *   family (Zmodp to evalLIST64s), of the POLY support family (getdegs64s to evaldeg64s),
 *   powmodPnew, gettermsSUM64s (a non-SUM), getSUMsupport64s (after its argument checks) and
 *   evalSUM64s print their message and exit(1); recip1, recip2, div128, div256, div256i and mul64s
 *   with a zero or too small divisor raise the divide fault. Either stop ends the host's whole
 *   process, every thread with it. */
#ifndef MODP_LIBGCD8_H
#define MODP_LIBGCD8_H

#define MODP_LIB gcd8
#ifdef MODP_LINK_GCD8
#define MODP_LIB_LINKED 1
#else
#define MODP_LIB_LINKED 0
#endif
#include "modp/detail/api_begin.h"

#include "modp/detail/core_common.h"
#include "modp/detail/core_generator.h"
#include "modp/detail/recurrence_roots.h"
#include "modp/detail/core_array.h"
#include "modp/detail/core_array32s.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/core_vecequal.h"
#include "modp/detail/core_powmodp.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_bigint.h"
#include "modp/detail/poly_common.h"
#include "modp/detail/poly_diff_gcdext.h"
#include "modp/detail/poly_multieval.h"
#include "modp/detail/poly_gcd8.h"
#include "modp/detail/gcd8_valuelist.h"
#include "modp/detail/gcd8_support.h"
#include "modp/detail/gcd8_sequence.h"
#include "modp/detail/gcd8_powertable.h"
#include "modp/detail/gcd8_sumsupport.h"

#include "modp/detail/api_end.h"

#endif
