// Sparse interpolation of a black box, driven as a host drives it: values at successive powers of
// the point, Berlekamp-Massey, the roots of its polynomial, decoding, the Vandermonde solve.
#pragma once

#include <cstdint>
#include <vector>

#include "libraries.h"
#include "point.h"
#include "terms.h"

namespace modp_host_tool {

// A polynomial that can only be evaluated: f(alpha^k) for k = 0, 1, 2, ...
class BlackBox {
public:
    virtual ~BlackBox() = default;
    // Appends f(alpha^k) for k = values.size() .. values.size() + count - 1.
    virtual void extend(std::vector<int64_t>& values, size_t count) = 0;
};

struct Stages {
    double evaluations_ms = 0, berlekamp_massey_ms = 0, roots_ms = 0, solve_ms = 0;
    size_t values = 0;  // values taken from the black box
    int rounds = 0;     // Berlekamp-Massey runs, one per size tried
};

struct Recovered {
    std::vector<Term> terms;  // canonical
    Stages stages;
};

// Finds the number of terms by doubling t from 1 until Berlekamp-Massey on 2t values returns a
// polynomial of degree below t whose roots are all distinct monomial values. Throws Failure when
// no size up to the number of possible monomials gives a consistent result.
Recovered interpolate(BlackBox& box, const Point& pt, int64_t p, Libraries& libs);

// A line of progress on standard error.
void progress(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace modp_host_tool
