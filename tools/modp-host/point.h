// The evaluation point and the decoding of monomial values, in one of two ways.
//
// Small primes: variable i takes a distinct small prime q_i. A monomial x_1^e_1 ... x_n^e_n then
// has the value q_1^e_1 ... q_n^e_n at the point, an integer that, as long as it stays below p,
// is its own residue: distinct monomials have distinct values (unique factorisation), none is 0,
// and a root of the Berlekamp-Massey polynomial decodes back to its exponents by trial division
// by the q_i. The primes go to the variables in order of falling degree (2 to the variable of
// highest degree), which keeps the largest possible value small.
//
// Discrete logarithms: with w a primitive root mod p and B = D + 1 for the degree bound D, the
// variables that occur take w^(B^0), w^(B^1), ... in order. The monomial then has the value w^K
// with K = e_1 + e_2 B + e_3 B^2 + ..., its Kronecker index; while B^n < p - 1 distinct monomials
// have distinct indices below the order p - 1 of w, hence distinct non-zero values, and a root
// decodes by its discrete logarithm K and the base-B digits of K.
//
// In both, a variable that does not occur takes the value 1.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dlog.h"

namespace modp_host_tool {

enum class Decoding { small, dlog };
// --decode: auto picks small where it fits and dlog otherwise.
enum class DecodeChoice { automatic, small, dlog };

// Parses --decode; throws UsageError for an unknown word.
DecodeChoice parse_decode(const std::string& word);

struct Point {
    Decoding decoding = Decoding::small;
    int64_t p = 0;
    std::vector<int64_t> alpha;  // alpha[i], the value of variable i
    std::vector<int> degs;       // highest exponent of each variable
    int total = 0;               // highest total degree
    long double bound = 1;       // small: the largest value a monomial within the degrees can take
    // dlog: the root, the base B = D + 1, the exponent B^j of each variable (0 when absent).
    int64_t omega = 0, base = 0;
    std::vector<int64_t> weight;
    std::shared_ptr<const DiscreteLog> dlog;
};

// The small-prime point for the given degrees. Throws UsageError, naming the bound, when a
// monomial within these degrees could reach p; nothing has been computed then.
Point choose_point(const std::vector<int>& degs, int total, int64_t p, const std::vector<std::string>& vars);

// The discrete-logarithm point. Throws UsageError when p - 1 is not smooth or B^n >= p - 1.
Point choose_dlog_point(const std::vector<int>& degs, int total, int64_t p,
                        const std::vector<std::string>& vars);

// The point under --decode, at the --prime given or, without one, at the default prime of the
// decoding chosen (2^63 - 25 for small primes, kDefaultDlogPrime for discrete logarithms).
Point select_point(DecodeChoice choice, const std::vector<int>& degs, int total,
                   const std::optional<int64_t>& prime, const std::vector<std::string>& vars);

// The exponents of the monomial whose value is m, or nothing when m is not such a value.
std::optional<std::vector<int>> decode_monomial(int64_t m, const Point& pt);

// An upper bound on the number of monomials within the degrees (saturating).
int64_t monomial_count(const Point& pt);

// "x=2, y=3" or, for discrete logarithms, "x=w^1, y=w^17 with w=3".
std::string point_text(const Point& pt, const std::vector<std::string>& vars);

}  // namespace modp_host_tool
