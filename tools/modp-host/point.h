// The evaluation point and the decoding of monomial values.
//
// Variable i takes a distinct small prime q_i. A monomial x_1^e_1 ... x_n^e_n then has the value
// q_1^e_1 ... q_n^e_n at the point, an integer that, as long as it stays below p, is its own
// residue: distinct monomials have distinct values (unique factorisation), none is 0, and a root
// of the Berlekamp-Massey polynomial decodes back to its exponents by trial division by the q_i.
// The primes go to the variables in order of falling degree (2 to the variable of highest
// degree), which keeps the largest possible value small; a variable that does not occur takes 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modp_host_tool {

struct Point {
    std::vector<int64_t> alpha;  // alpha[i] = q_i, the value of variable i
    std::vector<int> degs;       // highest exponent of each variable
    int total = 0;               // highest total degree
    long double bound = 1;       // the largest value a monomial within the degrees can take
};

// The point for the given degrees. Throws UsageError, naming the bound, when a monomial within
// these degrees could reach p; nothing has been computed then.
Point choose_point(const std::vector<int>& degs, int total, int64_t p, const std::vector<std::string>& vars);

// The exponents of the monomial whose value is m, or nothing when m is not such a value.
std::optional<std::vector<int>> decode_monomial(int64_t m, const Point& pt);

// An upper bound on the number of monomials within the degrees (saturating).
int64_t monomial_count(const Point& pt);

}  // namespace modp_host_tool
