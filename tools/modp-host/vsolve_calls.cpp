#include "vsolve_calls.h"

namespace modp_host_tool {

VsolveCalls::VsolveCalls(Libraries& libs)
    : berlekamp_massey(libs.fn<decltype(berlekamp_massey)>("libvsolve4", "BerlekampMassey64s")),
      polroots(libs.fn<decltype(polroots)>("libvsolve4", "polroots64s")),
      vandermonde_solve(libs.fn<decltype(vandermonde_solve)>("libvsolve4", "VandermondeSolve64s")) {}

}  // namespace modp_host_tool
