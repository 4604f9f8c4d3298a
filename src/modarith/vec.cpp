/*
 * Prints arrays to stdout as bracketed, comma-separated lists.
 */
#include "modarith/vec.h"

#include <cstdio>

namespace modp::arith {

void vecprint64s(const int64_t* A, int n, VecEnding ending) {
    std::putchar('[');
    // The separator precedes each element but the first, so none trails, and n <= 0 leaves the
    // brackets empty.
    for (int i = 0; i < n; ++i) std::printf(i == 0 ? "%lld" : ", %lld", static_cast<long long>(A[i]));
    std::fputs(ending == VecEnding::Bracket ? "]" : "];\n", stdout);
}

void vecprint32s(const int* A, int n) {
    std::putchar('[');
    for (int i = 0; i < n; ++i) std::printf(i == 0 ? "%d" : ", %d", A[i]);
    std::fputs("];\n", stdout);
}

}  // namespace modp::arith
