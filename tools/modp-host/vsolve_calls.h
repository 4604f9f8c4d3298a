// The exports of libvsolve4 that close a sparse-interpolation run: Berlekamp-Massey, the root
// finder and the transposed Vandermonde solver.
#pragma once

#include "libraries.h"
#include "modp/libvsolve4.h"

namespace modp_host_tool {

struct VsolveCalls {
    explicit VsolveCalls(Libraries& libs);

    modp_vsolve4_BerlekampMassey64s_fn berlekamp_massey;
    modp_vsolve4_polroots64s_fn polroots;
    modp_vsolve4_VandermondeSolve64s_fn vandermonde_solve;
};

}  // namespace modp_host_tool
