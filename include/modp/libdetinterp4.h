/* libdetinterp4: determinants, Newton and black-box interpolation and Vandermonde determinants
 * mod p, with part of the arithmetic core and the host-object accessors.
 * Load with dlopen and look the functions up with dlsym; every export has C linkage. */
#ifndef MODP_LIBDETINTERP4_H
#define MODP_LIBDETINTERP4_H

#include "modp/detail/core_common.h"
#include "modp/detail/core_array.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_find.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/det_determinant.h"
#include "modp/detail/det_interp.h"
#include "modp/detail/det_vandermonde.h"

#endif
