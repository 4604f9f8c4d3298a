// The exports of libvsolve4 that close a sparse-interpolation run: Berlekamp-Massey, the root
// finder and the transposed Vandermonde solver.
#pragma once

#include "libraries.h"
#include "modp/libvsolve4.h"

namespace modp_host_tool {

struct VsolveCalls {
    explicit VsolveCalls(Libraries& libs);

    decltype(&::BerlekampMassey64s) berlekamp_massey;
    decltype(&::polroots64s) polroots;
    decltype(&::VandermondeSolve64s) vandermonde_solve;
};

}  // namespace modp_host_tool
