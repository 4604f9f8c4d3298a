// Evaluation of host expressions at a point given as one residue per variable of a LIST; every
// malformed input stops the process with a message. values is a 0-based table: values[i - 1] is
// the value of the variable at position i of X (a SEQ of NAMEs). The exported names take the
// host's 1-based table V instead, V[i] the value at position i, and pass V + 1 here.
#pragma once

#include "gcd8/common.h"

namespace modp::gcd8 {

i64 Zmodp(const u64* limbs, i64 n, i64 p, const reciprocal64& R);
// The residue of a host integer; anything else stops with "integer expected".
i64 modINT(Word w, i64 p, const reciprocal64& R);
// The first position i in 1..len-1 of the SEQ S holding v, else 0.
int indexofx(const Word* S, int len, Word v);

i64 evalNAME64s(Word name, const Word* X, const i64* values);
i64 evalPROD64s(Word P, const Word* X, const i64* values, i64 p, const reciprocal64& R);
i64 evalSUM64s2(Word S, const Word* X, const i64* values, i64 p, const reciprocal64& R);
i64 evalPOLY64s(Word A, const Word* X, const i64* values, i64 p, const reciprocal64& R);
void evalLIST64s(Word L, Word X, const i64* a, i64* out, i64 p);

}  // namespace modp::gcd8
