// Support and univariate image in x of an expanded polynomial held as a SUM of (term,
// coefficient) pairs whose terms are integers, NAMEs and PRODs of NAME powers. X is a LIST of the
// other variables and A a LIST of their values (immediates in [0, p)); x is the main variable.
// Groups, offsets, cnt, C and M are laid out as for POLYs, with C reduced into [0, p).
#pragma once

#include "gcd8/common.h"

namespace modp::gcd8 {

int gettermsSUM64s(Word f, int* cnt, int dx, Word x);
int getSUMsupport64s(Word f, Word X, Word A, Word x, int dx, int* cnt, i64* C, i64* M, i64 p);
int evalSUM64s(Word f, Word X, Word A, Word x, int dx, i64* out, i64 p);

}  // namespace modp::gcd8
