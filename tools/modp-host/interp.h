// Sparse interpolation of a black box, driven as a host drives it: values at successive powers of
// the point, Berlekamp-Massey, the roots of its polynomial, decoding, the Vandermonde solve, and
// a check at fresh random points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "libraries.h"
#include "point.h"
#include "terms.h"

namespace modp_host_tool {

// A polynomial that can only be evaluated.
class BlackBox {
public:
    virtual ~BlackBox() = default;
    // Appends f(alpha^k) for k = values.size() .. values.size() + count - 1.
    virtual void extend(std::vector<int64_t>& values, size_t count) = 0;
    // f at any point x (one residue per variable).
    virtual int64_t at(const std::vector<int64_t>& x) = 0;
};

// The rules of the search for the number of terms T, which is not given.
//  - The values start at kFirstValues and grow; after each growth Berlekamp-Massey runs on all
//    of them. It drops trailing zero values and, of an odd count, the last one: the values it
//    used are the rest, `used`.
//  - A degree L is a candidate once used >= 2L + kMargin: the recurrence of order L has held
//    over kMargin values beyond the 2L that determine it. L distinct roots that all decode to
//    monomials and non-zero coefficients then give a candidate polynomial, and all kMargin
//    values zero a candidate zero polynomial.
//  - A candidate is accepted only when the black box's values at kFreshPoints random points
//    (not powers of the point) equal the candidate's own; otherwise the search goes on.
//  - Growth: while L = used/2 (the degree grows with every pair of values) the count grows by an
//    eighth (at least 8); otherwise to 2L + kMargin plus what BM dropped, but never by more than
//    that eighth. For T terms, L never exceeds T and reaches it once used >= 2T, so the search
//    ends within 2.25T + 32 values (up to values that vanish at the end of the sequence).
inline constexpr size_t kFirstValues = 8;
inline constexpr size_t kMargin = 24;
inline constexpr int kFreshPoints = 3;

// The count after `n` values while the degree still grows with every pair of values.
inline size_t grown(size_t n) { return n + (n / 8 > 8 ? n / 8 : 8); }

struct Stages {
    double evaluations_ms = 0, berlekamp_massey_ms = 0, roots_ms = 0, decode_ms = 0, solve_ms = 0,
           check_ms = 0;
    size_t values = 0;   // values taken at the powers of the point
    int rounds = 0;      // Berlekamp-Massey runs
    int checks = 0;      // fresh points evaluated
    int candidates = 0;  // candidates put to the fresh-point check
};

struct Recovered {
    std::vector<Term> terms;  // canonical
    Stages stages;
};

struct RunOptions {
    int threads = 1;       // for the values, the decoding and the fresh points
    bool progress = true;  // lines on standard error
};

// Finds the number of terms and the polynomial by the rules above. Throws Failure when no
// candidate has passed before the values exceed twice the number of possible monomials.
Recovered interpolate(BlackBox& box, const Point& pt, Libraries& libs, const RunOptions& opt);

// f = sum of the terms at x, through a power table of every variable.
int64_t evaluate_terms(const std::vector<Term>& terms, const std::vector<int64_t>& x, const Point& pt);

// A line of progress on standard error.
void progress(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace modp_host_tool
