// Evaluation of host polynomials mod p at a point through per-variable power tables: a POLY, an
// expanded SUM of monomials, or a single NAME.
//
// vars is a plain array of n NAME references (the elements of a SEQ); a variable's position is its
// 0-based index there. Power tables T hold, for variable i, T[i][e] = alpha_i^e for e = 0 ...
// degs[i]. Refusals that print a line end the process with status 1; the others are results.
#pragma once

#include <cstdint>

#include "gcd8/hostobj/layout.h"

namespace modp::evalgp {

// f at the point: X and A are LISTs, element k of A the value of element k of X.
int64_t eval64s(host::Word f, host::Word X, host::Word A, int64_t p);

// The POLY f at alpha (n residues in the order of f's variables); -1 for an exponent above
// 2^31 - 1.
int64_t evalpolytop(host::Word f, const int64_t* alpha, int n, int64_t p);

// sum over the terms of f of coefficient * prod_i T[i][e_i]; -1 when f is not a POLY.
int64_t evalpolyall(host::Word f, int n, const int64_t* const* T, int64_t p);

// degs[i] = the highest exponent of variable i in f; 1, or 0 when f is not a POLY, or -1 for a
// field above 2^31 - 1.
int getpolydegs64s(host::Word f, int* degs, int n);

// The SUM f at alpha (n residues in the order of vars); 0 or -1 as getsumdegs64s refuses it.
int64_t evalsumtop(host::Word f, const host::Word* vars, const int64_t* alpha, int n, int64_t p);

// The SUM f through the tables T; -1, -2 or -3 for the refusals.
int64_t evalsumall(host::Word f, const host::Word* vars, int n, const int64_t* const* T, int64_t p);

// degs[i] = the highest exponent of vars[i] in f; 1, or 0 (not a SUM, a variable absent, a term
// of another kind), or -1 (an exponent out of range).
int getsumdegs64s(host::Word f, const host::Word* vars, int* degs, int n);

}  // namespace modp::evalgp
