// Random sparse polynomials for `modp-host random`, reproducible from a seed.
#pragma once

#include <cstdint>
#include <vector>

#include "terms.h"

namespace modp_host_tool {

// nterms distinct monomials in nvars variables of total degree at most degree, with coefficients
// drawn from [-999, 999] without 0 (Term::coef signed). Throws UsageError when there are fewer
// such monomials than nterms, or when an exponent could not be packed into a host POLY.
std::vector<Term> random_terms(int nvars, int nterms, int degree, uint64_t seed);

}  // namespace modp_host_tool
