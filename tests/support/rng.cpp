/*
 * Scales test iteration counts from the environment and formats seeds for failure messages.
 */
#include "support/rng.h"

#include <cstdlib>

namespace modp::test {

int iterations(int base) {
    const char* m = std::getenv("MODP_TEST_MULTIPLIER");
    long k = m ? std::strtol(m, nullptr, 10) : 1;
    // Text with no leading number parses as 0, so it also counts as 1.
    if (k < 1) k = 1;
    return static_cast<int>(base * k);
}

std::string seed_note(uint64_t seed) { return "seed=" + std::to_string(seed); }

}  // namespace modp::test
