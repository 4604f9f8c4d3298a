// Roots in Z_p of a polynomial: powers modulo a polynomial, equal-degree splitting of a product of
// distinct linear factors, and the driver that finds every root and reports its progress.
#pragma once

#include <cstdint>

#include "modarith/residue.h"

namespace modp::poly {

using arith::i64;

// r = a^n mod f, r with max(df, 1) words, W 2 df words of scratch; returns deg r. n = 0 gives 1
// whatever f is. When da >= df, a is first reduced modulo f in place (its low words then hold
// the remainder, its high words the quotient); a negative n then returns that remainder.
int polpowmod64s(i64* a, int64_t n, const i64* f, int da, int df, i64* r, i64* W, i64 p);

// The d distinct roots of f (monic, degree d >= 1, a product of distinct linear factors with
// non-zero roots), for an odd prime p, into roots[0..d-1]. f is destroyed; W needs 3d words.
// Draws from the generator: the order of the roots follows its state.
void polsplit64s(i64* f, int d, i64* roots, i64* W, i64 p);

// What polroots64s prints, and whether it reads the processor clock for it.
enum class RootsReport {
    TimesUnsigned,  // progress lines, times formatted "%10lu"
    TimesInt,       // the same lines, times formatted "%10d"
    Silent,         // nothing, and no clock
};

// The distinct roots of f (degree d, f[d] != 0; destroyed) into roots[0..count-1], 0 first when
// it is one; returns count. W needs 3d words.
template <RootsReport R>
int polroots64s(i64* f, int d, i64* roots, i64* W, i64 p);

}  // namespace modp::poly
