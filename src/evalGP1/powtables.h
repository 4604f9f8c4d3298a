// Power tables: for each variable i, the residues alpha_i^0 ... alpha_i^degs[i], all in one
// buffer in the order of the variables, released with the owner.
#pragma once

#include <cstdint>

#include "modarith/alloc.h"
#include "modarith/reciprocal.h"

namespace modp::evalgp {

class PowerTables {
public:
    // alpha: n residues; degs: n exponents >= 0. The buffer holds sum(degs[i] + 1) words (below
    // 2^62, as every degree is below 2^31 and n < 2^31); when it or the n table addresses cannot
    // be allocated the process ends with "out of memory".
    PowerTables(const int64_t* alpha, const int* degs, int n, const arith::Reducer& red);

    // T[i][e] = alpha_i^e for e = 0 ... degs[i].
    int64_t* const* tables() const { return T_.get(); }

private:
    arith::Scratch<int64_t> buf_;
    arith::Scratch<int64_t*> T_;
};

}  // namespace modp::evalgp
