/* libvsolve4: the transposed Vandermonde solver of sparse interpolation, with the arithmetic
 * core, dense univariate polynomials (128-bit accumulation), recurrences and roots.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_vsolve4_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_VSOLVE4 before including this header to have the prototypes as well. */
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
