// Polynomials as the tool holds them outside the host objects: a list of terms, each an exponent
// vector (one entry per variable of --vars) and a residue mod p.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modp_host_tool {

struct Term {
    std::vector<int> exps;
    int64_t coef = 0;  // residue in [0, p)
};

// Like terms combined, zero coefficients dropped, sorted by total degree and then exponents,
// highest first: the order in which the tool prints and compares polynomials.
std::vector<Term> canonical(std::vector<Term> terms, int64_t p);

// The polynomial as text, e.g. "3*x^2*y - 5*y + 7", coefficients as symmetric residues; "0" for
// no terms. Expects canonical terms.
std::string format_polynomial(const std::vector<Term>& terms, const std::vector<std::string>& vars,
                              int64_t p);

// Per-variable highest exponents and the highest total degree of the terms.
std::vector<int> variable_degrees(const std::vector<Term>& terms, size_t nvars);
int total_degree(const std::vector<Term>& terms);

}  // namespace modp_host_tool
