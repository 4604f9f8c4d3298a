/* libdetinterp4: determinants, Newton and black-box interpolation and Vandermonde determinants
 * mod p, with part of the arithmetic core and the host-object accessors.
 * Every export has C linkage. A host that loads the library with dlopen casts what dlsym returns
 * to the export's type modp_detinterp4_<name>_fn; a program that links this library (and no other of
 * the six) defines MODP_LINK_DETINTERP4 before including this header to have the prototypes as well. */
#ifndef MODP_LIBDETINTERP4_H
#define MODP_LIBDETINTERP4_H

#define MODP_LIB detinterp4
#ifdef MODP_LINK_DETINTERP4
#define MODP_LIB_LINKED 1
#else
#define MODP_LIB_LINKED 0
#endif
#include "modp/detail/api_begin.h"

#include "modp/detail/core_common.h"
#include "modp/detail/core_array.h"
#include "modp/detail/host_access.h"
#include "modp/detail/host_find.h"
#include "modp/detail/core_vecprint.h"
#include "modp/detail/det_determinant.h"
#include "modp/detail/det_interp.h"
#include "modp/detail/det_vandermonde.h"

#include "modp/detail/api_end.h"

#endif
