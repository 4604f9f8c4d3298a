/*
 * Funnels a refused size and a failed malloc into one exit path.
 */
#include "modarith/alloc.h"

#include <cstdio>

namespace modp::arith {

void* alloc_or_exit(int64_t count, std::size_t elem_size) {
    void* p = nullptr;
    // Dividing SIZE_MAX avoids the overflow that testing the product would risk.
    if (count >= 0 && static_cast<uint64_t>(count) <= SIZE_MAX / elem_size) {
        std::size_t bytes = static_cast<std::size_t>(count) * elem_size;
        p = std::malloc(bytes == 0 ? 1 : bytes);  // a unique block for count 0 as well
    }
    if (p == nullptr) {
        std::puts("out of memory");
        std::exit(1);
    }
    return p;
}

}  // namespace modp::arith
