/*
 * Looks up three libvsolve4 functions once, at construction, so that callers can use them through
 * plain members without repeating the lookup.
 */
#include "vsolve_calls.h"

namespace modp_host_tool {

VsolveCalls::VsolveCalls(Libraries& libs)
    : berlekamp_massey(libs.fn<modp_vsolve4_BerlekampMassey64s_fn>("libvsolve4", "BerlekampMassey64s")),
      polroots(libs.fn<modp_vsolve4_polroots64s_fn>("libvsolve4", "polroots64s")),
      vandermonde_solve(libs.fn<modp_vsolve4_VandermondeSolve64s_fn>("libvsolve4", "VandermondeSolve64s")) {}

}  // namespace modp_host_tool
