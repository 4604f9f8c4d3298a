// The printed refusal that ends the process; immediates are read with host::immediate_residue.
#pragma once

#include <cstdint>

#include "gcd8/hostobj/layout.h"
#include "gcd8/hostobj/values.h"

namespace modp::evalgp {

using arith::i64;
using arith::u64;
using host::Word;

// Prints msg and a newline on standard output and ends the process with status 1.
[[noreturn]] void stop(const char* msg);

}  // namespace modp::evalgp
