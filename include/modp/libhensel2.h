/* libhensel2: bivariate Hensel lifting over Z_p, with the arithmetic core, dense univariate
 * polynomials, recurrences and roots, bivariate arithmetic and the factor-lifting toolkit.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_hensel2_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_HENSEL2 before including this header to have the prototypes as well.
 *
 * Threads, output and stops, for the whole library:
 * - Generator: rand64s, polsplit64s, polroots64s, createProblem and createProblem2 read and write
 *   the exported globals seed and mult without a lock; no two of them may run at the same time.
 * - Re-entrant: every other routine touches only its arguments and may run on several threads at
 *   once when its arrays (workspaces and LagInterpEval's counter included) are disjoint.
 * - Printing on standard output: vecprint64s, vecprint32s, polprint64s, polprintbivar64s (the
 *   print helpers); polroots64s (its progress lines); scalefactors and phimapping (diagnostics);
 *   printmatrix; polsubmulP and polgcdext64s ("polsubmul failure: ..."), polgcd64s ("failure"),
 *   without stopping; HenselLiftCubic and HenselLiftQuartic (one line before -1); and every
 *   routine below before it stops.
 * - Ending the process: array and arrayint, and every routine that allocates its own scratch,
 *   print "out of memory" and exit(1) when malloc fails; poldiv64s, polgcd64s,
 *   polgcdext64s, polpowmod64s, mulmod64s, polmodinv64s, MultiEEA, generateGcdexS and Dionvar stop
 *   with a message and exit(1) on the inputs their contracts name (a zero divisor, a zero input);
 *   recip1, recip2, div128, div256, div256i and mul64s with a zero or too small divisor raise the
 *   divide fault. Either stop ends the host's whole process, every thread with it. */
#ifndef MODP_LIBHENSEL2_H
#define MODP_LIBHENSEL2_H

#define MODP_LIB hensel2
#ifdef MODP_LINK_HENSEL2
#define MODP_LIB_LINKED 1
#else
#define MODP_LIB_LINKED 0
#endif
#include "modp/detail/api_begin.h"

#include "modp/detail/core_common.h"
#include "modp/detail/core_generator.h"
#include "modp/detail/recurrence_roots.h"
#include "modp/detail/core_hensel.h"
#include "modp/detail/core_array.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/core_powmodp.h"
#include "modp/detail/poly_common.h"
#include "modp/detail/poly_diff_gcdext.h"
#include "modp/detail/poly_hensel.h"
#include "modp/detail/poly_linear_factor.h"
#include "modp/detail/poly_alggcd.h"
#include "modp/detail/bivar_interp.h"
#include "modp/detail/bivar_arith.h"
#include "modp/detail/bivar_lifting.h"
#include "modp/detail/hensel_dionvar.h"
#include "modp/detail/hensel_cubic.h"
#include "modp/detail/hensel_quartic.h"

#include "modp/detail/api_end.h"

#endif
