// Vector helpers: copy, fill, compare and print arrays of residues.
#pragma once

#include <cstdint>

namespace modp::arith {

// copies dst[i] = src[i] in increasing i, so a destination overlapping from above repeats the
// leading values, as callers may observe.
inline void veccopy64s(const int64_t* src, int n, int64_t* dst) {
    for (int i = 0; i < n; ++i) dst[i] = src[i];
}

inline void vecfill64s(int64_t x, int64_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = x;
}

inline int vecequal64s(const int64_t* A, const int64_t* B, int n) {
    for (int i = 0; i < n; ++i)
        if (A[i] != B[i]) return 0;
    return 1;
}

// What vecprint64s prints after the last element.
enum class VecEnding {
    Bracket,                  // "]"
    BracketSemicolonNewline,  // "];\n"
};

void vecprint64s(const int64_t* A, int n, VecEnding ending);
void vecprint32s(const int* A, int n);

}  // namespace modp::arith
