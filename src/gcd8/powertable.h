// Evaluation of host expressions (integers, NAMEs, SUMs and PRODs nested to any depth, POLYs)
// through per-variable power tables, with bad input reported by negative codes. X is a SEQ of
// variables; T is 1-based, T[i][e] = V[i]^e for 0 <= e <= d_i.
#pragma once

#include "gcd8/common.h"

namespace modp::gcd8 {

// An exponent of a variable above its degree bound d_i (the exponent 1 of a bare NAME when
// d_i = 0 included), or a negative d_i given to eval64s.
inline constexpr i64 kBeyondBound = -11;

// The tables and, when known, their bounds (1-based); without bounds the tables are trusted to
// hold every power the expression uses.
struct Tables {
    const i64* const* T;
    const i64* deg;
};

i64 eval64s(Word f, Word X, Word A, Word D, i64 p);
i64 evallists64s(Word F, Word X, Word A, Word D, i64* out, i64 p);
i64 evalrec(Word f, const Word* X, const i64* V, const Tables& tabs, i64 p, const reciprocal64& R);
i64 evalpoly64s(Word A, const Word* X, const i64* V, const Tables& tabs, i64 p);

}  // namespace modp::gcd8
