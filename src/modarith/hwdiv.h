// Hardware divisions with the processor's own failure behaviour.
//
// The contracts of mul64s, div128, mod64s and rand64s say that a broken precondition (a zero
// divisor, a quotient that does not fit in one word) ends the process through the divide fault.
// A C division of an unsigned __int128 would instead call a library routine that silently
// returns a full-width result, and a C division by zero is undefined behaviour; so these are
// written as the single instructions themselves.
#pragma once

#include <cstdint>

namespace modp::hw {

static_assert(sizeof(unsigned __int128) == 16);

#if defined(__x86_64__)

// (hi, lo) divided by d: quotient and remainder. Faults (SIGFPE) when d == 0 or hi >= d.
inline void udiv128(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& q, uint64_t& r) {
    __asm__("divq %[d]" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), [d] "rm"(d) : "cc");
}

// Truncating signed quotient and remainder of a by b. Faults when b == 0 or a = -2^63, b = -1.
inline void sdiv64(int64_t a, int64_t b, int64_t& q, int64_t& r) {
    __asm__("cqto\n\tidivq %[b]" : "=a"(q), "=&d"(r) : "a"(a), [b] "r"(b) : "cc");
}

#else

inline void udiv128(uint64_t hi, uint64_t lo, uint64_t d, uint64_t& q, uint64_t& r) {
    if (d == 0 || hi >= d) __builtin_trap();
    unsigned __int128 x = (static_cast<unsigned __int128>(hi) << 64) | lo;
    q = static_cast<uint64_t>(x / d);
    r = static_cast<uint64_t>(x % d);
}

inline void sdiv64(int64_t a, int64_t b, int64_t& q, int64_t& r) {
    if (b == 0 || (b == -1 && a == INT64_MIN)) __builtin_trap();
    q = a / b;
    r = a % b;
}

#endif

inline uint64_t urem128(uint64_t hi, uint64_t lo, uint64_t d) {
    uint64_t q, r;
    udiv128(hi, lo, d, q, r);
    return r;
}

inline int64_t srem64(int64_t a, int64_t b) {
    int64_t q, r;
    sdiv64(a, b, q, r);
    return r;
}

}  // namespace modp::hw
