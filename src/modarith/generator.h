// The pseudo-random generator: a multiplicative congruential generator modulo 2^64 whose state
// is the two exported globals, so that a host can set or read it directly.
#pragma once

#include <cstdint>

extern "C" {
extern uint64_t seed;
extern uint64_t mult;
}

namespace modp::arith {

// Steps the state twice, s1 = seed*mult and s2 = s1*mult, stores s2, and returns
// r rem n for r = ((s1 >> 32) << 31) | (s2 >> 32), a value in [0, 2^63). n = 0 faults.
int64_t rand64s(int64_t n);

// The generator reset before each randomised root splitting.
inline constexpr uint64_t kSplitSeed = 1;
inline constexpr uint64_t kSplitMult = 6364136223846793003ULL;

}  // namespace modp::arith
