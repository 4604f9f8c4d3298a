/* libevalgp1: evaluation of host polynomials mod p through power tables, with part of the
 * arithmetic core and the host-object accessors.
 * Load with dlopen and look the functions up with dlsym; every export has C linkage. */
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
