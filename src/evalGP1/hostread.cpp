/*
 * Prints the refusal line, then exits, which flushes it out.
 */
#include "evalGP1/hostread.h"

#include <cstdio>
#include <cstdlib>

namespace modp::evalgp {

void stop(const char* msg) {
    std::puts(msg);
    std::exit(1);
}

}  // namespace modp::evalgp
