/* libgcd8: evaluation and support discovery of host expressions mod p, with the arithmetic
 * core, dense univariate polynomials (128-bit accumulation), recurrences and roots.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_gcd8_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_GCD8 before including this header to have the prototypes as well. */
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
