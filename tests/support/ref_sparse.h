// Reference pieces shared by the tests of recurrences, roots and the Vandermonde solver.
#pragma once

#include <cstdint>
#include <vector>

#include "support/ref_poly.h"

namespace modp::test {

// A prime above 0.75 * 2^63 (7000000000000000051, which sits beside it, is 181 times a cofactor).
inline constexpr int64_t kP63hi = 7000000000000000061;

// Primes on both accumulation paths, up to the largest below 2^63.
inline const std::vector<int64_t>& interpolation_primes() {
    static const std::vector<int64_t> v = {kP31, kP31b, kP50, kP62, kP63hi, kP63};
    return v;
}

// prod (z - r_i).
inline Poly from_roots(const std::vector<int64_t>& roots, int64_t p) {
    Poly f{1};
    for (int64_t x : roots) f = ref_mul(f, {ref_submod(0, x, p), 1}, p);
    return f;
}

}  // namespace modp::test
