// The interpolation matrix of the symmetric points 0, 1, -1, ..., m, -m in closed form.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;
using arith::Reducer;

// Words of scratch that symmetric_interp_setup takes for degree n.
inline constexpr i64 symmetric_setup_words(int n) { return 2 * static_cast<i64>(n) + 4; }

// Writes into M the compressed interpolation matrix of the points x_0 = 0, x_{2g-1} = g,
// x_{2g} = p - g (g = 1 .. n/2) for even n, word for word as bivar::LagInterpSetup builds it
// for those points: 1 + n(n + 2)/2 words. W: symmetric_setup_words(n) words. Returns false, with
// nothing written, when p <= n (the points are then not distinct residues).
bool symmetric_interp_setup(i64* M, int n, i64* W, i64 p, const Reducer& red);

}  // namespace modp::hensel
