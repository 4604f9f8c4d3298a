// The tool's side of the host objects: everything it asks of the host stand-in, in one place.
// Objects live in the session's arena until the session ends; references are the words the
// libraries receive (an address, or an immediate integer 2v + 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terms.h"

namespace modp_host_tool {

using HostRef = uint64_t;

class HostSession {
public:
    // The variables, in order; each becomes one NAME object.
    explicit HostSession(const std::vector<std::string>& vars);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // EXPR as a POLY over all the variables, or as an expanded SUM. A syntax error or an unknown
    // variable throws UsageError with the position of the fault.
    HostRef parse(const std::string& text, bool as_sum);
    // A POLY or SUM with the given terms; here Term::coef is a signed integer, not a residue.
    HostRef build(const std::vector<Term>& terms, bool as_sum);
    // The terms of a POLY or SUM, coefficients reduced mod p, exponents per variable.
    std::vector<Term> terms(HostRef f, int64_t p) const;
    // Whether every coefficient of f is an immediate integer.
    bool immediate_coefficients(HostRef f) const;
    // The number of (term, coefficient) pairs of f.
    int pairs(HostRef f) const;

    HostRef name(size_t i) const;
    // A LIST of the NAMEs, all of them or all but variable `skip`.
    HostRef names();
    HostRef names_except(size_t skip);
    // A LIST of immediate integers; each value must lie in [-2^62, 2^62).
    HostRef integers(const std::vector<int64_t>& values);
    // Writes the immediate v (in [-2^62, 2^62)) as element i (from 0) of a LIST made by
    // integers(). Writes only that word: threads may fill distinct LISTs at the same time.
    static void set_integer(HostRef list, size_t i, int64_t v);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// An immediate integer for a residue below p < 2^63: residues of 2^62 and more do not fit in
// the 63 bits of an immediate and are passed as r - p, which every reader reduces back to r.
int64_t immediate_residue(int64_t r, int64_t p);

}  // namespace modp_host_tool
