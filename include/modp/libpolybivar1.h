/* libpolybivar1: dense bivariate arithmetic and the factor-lifting toolkit over Z_p, with the
 * arithmetic core, dense univariate polynomials, recurrences and roots.
 * Load with dlopen and look the functions up with dlsym; every export has C linkage. */
#ifndef MODP_LIBPOLYBIVAR1_H
#define MODP_LIBPOLYBIVAR1_H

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

#endif
