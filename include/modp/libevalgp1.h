/* libevalgp1: evaluation of host polynomials mod p through power tables, with part of the
 * arithmetic core and the host-object accessors.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_evalgp1_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_EVALGP1 before including this header to have the prototypes as well. */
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
