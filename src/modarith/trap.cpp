#include "modarith/trap.h"

extern "C" {
__attribute__((visibility("default"))) int __int128zero = 0;
__attribute__((visibility("default"))) int __int128junk = 0;
}

namespace modp::arith {

__attribute__((noinline)) void division_trap() {
#if defined(__x86_64__)
    // Written as the instruction itself: a C division by zero is undefined behaviour, which the
    // compiler could drop and a sanitizer would report instead of letting the processor fault.
    int quotient;
    __asm__ volatile("cltd\n\tidivl %[z]"
                     : "=a"(quotient)
                     : "a"(128), [z] "m"(__int128zero)
                     : "edx", "cc");
    __int128junk = quotient;
#else
    __builtin_trap();
#endif
}

}  // namespace modp::arith
