// The exports of libvsolve4 that close a sparse-interpolation run: Berlekamp-Massey, the root
// finder and the transposed Vandermonde solver.
#pragma once

#include <cstdint>

#include "libraries.h"

namespace modp_host_tool {

struct VsolveCalls {
    explicit VsolveCalls(Libraries& libs);

    int (*berlekamp_massey)(int64_t* a, int n, int64_t* lambda, int64_t* work, int64_t p);
    int (*polroots)(int64_t* f, int d, int64_t* roots, int64_t* work, int64_t p);
    void (*vandermonde_solve)(int64_t* v, int64_t* b, int n, int64_t* c, int64_t* master, int64_t* q, int k,
                              int64_t p);
};

}  // namespace modp_host_tool
