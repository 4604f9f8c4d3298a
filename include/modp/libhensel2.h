/* libhensel2: bivariate Hensel lifting over Z_p, with the arithmetic core, dense univariate
 * polynomials, recurrences and roots, bivariate arithmetic and the factor-lifting toolkit.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_hensel2_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_HENSEL2 before including this header to have the prototypes as well. */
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
#include "modp/detail/bivar_interp.h"
#include "modp/detail/bivar_arith.h"
#include "modp/detail/bivar_lifting.h"
#include "modp/detail/hensel_dionvar.h"

#include "modp/detail/api_end.h"

#endif
