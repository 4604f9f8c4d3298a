// Reference pieces shared by the tests of recurrences, roots and the Vandermonde solver.
#pragma once

#include <cstdint>
#include <vector>

#include "support/ref_poly.h"

namespace modp::test {

// prod (z - r_i).
inline Poly from_roots(const std::vector<int64_t>& roots, int64_t p) {
    Poly f{1};
    for (int64_t x : roots) f = ref_mul(f, {ref_submod(0, x, p), 1}, p);
    return f;
}

}  // namespace modp::test
