// What libgcd8's host-expression evaluators share: residues of host integers, the library's
// powering, the stop on malformed input, and per-variable tables sized from the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "gcd8/hostobj/layout.h"
#include "gcd8/hostobj/values.h"
#include "modarith/alloc.h"
#include "modarith/reciprocal.h"

namespace modp::gcd8 {

using arith::i64;
using arith::Reducer;
using arith::u128;
using arith::u64;
using host::Word;

// A malformed input ends the process: the message on standard output (puts adds the newline),
// then exit(1).
[[noreturn]] inline void stop(const char* message) {
    std::puts(message);
    std::exit(1);
}

// a^e mod p as this library's powmodP64s computes it (e = 1 gives the base as given; a negative
// e gives a for odd e and 1 for even e).
inline i64 powmod(i64 a, i64 e, i64 p, const reciprocal64& R) {
    return arith::powmodP64s<arith::PowDomain::RawBase>(a, e, p, R);
}

// Sum of limbs[i] * 2^(64 i) mod p, by Horner's rule from the top limb with B = 2^64 mod p,
// formed as ((2^64 - 1) mod p) + 1. Every step keeps r a residue.
inline i64 limbs_residue(const u64* limbs, i64 n, i64 p, const Reducer& red) {
    if (n <= 0) return 0;
    const u64 B = static_cast<u64>(arith::add64s(static_cast<i64>(red.rem(0, ~u64{0})), 1, p));
    const u64 Bs = red.shifted(B);
    u64 r = 0;
    for (i64 i = n - 1; i >= 0; --i) {
        r = red.mul_shifted(r, Bs);
        r = static_cast<u64>(arith::add64s(static_cast<i64>(r), static_cast<i64>(red.rem(0, limbs[i])), p));
    }
    return static_cast<i64>(r);
}

// The residue of a host integer: an immediate, BIGPOS or BIGNEG. False for anything else.
inline bool integer_residue(Word w, i64 p, const Reducer& red, i64& out) {
    if (host::is_immediate(w)) {
        out = host::immediate_residue(w, p, red);
        return true;
    }
    const Word* o = host::object(w);
    int id = host::type_id(o);
    if (id != host::BIGPOS && id != host::BIGNEG) return false;
    i64 r = limbs_residue(host::big_limbs(o), host::big_limb_count(o), p, red);
    out = id == host::BIGNEG ? arith::neg64s(r, p) : r;
    return true;
}

// A table of per-variable entries: on the stack for the usual counts, on the heap beyond them.
template <class T, int kInline = 64>
class VarTable {
public:
    explicit VarTable(int64_t count)
        : heap_(count > kInline ? static_cast<T*>(arith::alloc_or_exit(count, sizeof(T))) : nullptr) {}
    ~VarTable() { std::free(heap_); }
    VarTable(const VarTable&) = delete;
    VarTable& operator=(const VarTable&) = delete;
    T* get() { return heap_ ? heap_ : inline_; }
    T& operator[](int64_t i) { return get()[i]; }

private:
    T inline_[kInline];
    T* heap_;
};

}  // namespace modp::gcd8
