// Reading host values for the evaluators: immediates as residues, and the printed refusal that
// ends the process.
#pragma once

#include <cstdint>

#include "gcd8/hostobj/layout.h"
#include "modarith/reciprocal.h"

namespace modp::evalgp {

using arith::i64;
using arith::u64;
using host::Word;

// The residue of the signed value v in [0, p): the truncating remainder when |v| >= p, plus p
// when negative. The remainder of |v| < 2^63 is taken by the reciprocal (its high word 0 is below
// p), which gives the same value as a hardware division.
inline i64 residue(i64 v, const arith::Reducer& red, i64 p) { return arith::residue_of(v, p, red); }

// The residue of an immediate integer.
inline i64 immediate_residue(Word w, const arith::Reducer& red, i64 p) {
    return residue(host::immediate_value(w), red, p);
}

// Prints msg and a newline on standard output and ends the process with status 1.
[[noreturn]] void stop(const char* msg);

}  // namespace modp::evalgp
