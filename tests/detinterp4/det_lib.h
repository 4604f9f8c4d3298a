// How the determinant and interpolation tests reach libdetinterp4, and the Newton inverse table
// that several of them build through it.
#pragma once

#include <cstdint>
#include <vector>

#include "modp/libdetinterp4.h"
#include "support/loader.h"

namespace modp::test {

inline const Library& detlib() { return Library::get("libdetinterp4"); }

// NewtonInverses for the points X; inv[0], which it does not write, holds `unwritten`.
inline std::vector<int64_t> newton_table(const std::vector<int64_t>& X, int64_t p, int64_t unwritten = 0) {
    std::vector<int64_t> inv(X.size(), unwritten);
    MODP_FN(detlib(), NewtonInverses)(X.data(), static_cast<int64_t>(X.size()), inv.data(), p);
    return inv;
}

}  // namespace modp::test
