/* libvsolve4: the transposed Vandermonde solver of sparse interpolation, with the arithmetic
 * core, dense univariate polynomials (128-bit accumulation), recurrences and roots.
 * Load with dlopen and look the functions up with dlsym; every export has C linkage. */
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
