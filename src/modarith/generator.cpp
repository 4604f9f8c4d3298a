/*
 * Turns two steps of a shared global state into one pseudo-random remainder.
 */
#include "modarith/generator.h"

#include "modarith/hwdiv.h"

extern "C" {
// While either global is 0, a draw for nonzero n gives 0.
__attribute__((visibility("default"))) uint64_t seed = 0;
__attribute__((visibility("default"))) uint64_t mult = 0;
}

namespace modp::arith {

int64_t rand64s(int64_t n) {
    uint64_t s1 = seed * mult;
    uint64_t s2 = s1 * mult;
    seed = s2;
    uint64_t r = ((s1 >> 32) << 31) | (s2 >> 32);
    return hw::srem64(static_cast<int64_t>(r), n);
}

}  // namespace modp::arith
