// The entry point: a host polynomial, its variables and their values as LISTs, dispatched on the
// kind of polynomial.
#include <algorithm>

#include "evalGP1/eval.h"
#include "evalGP1/hostread.h"
#include "modarith/alloc.h"

namespace modp::evalgp {

namespace h = modp::host;

namespace {

// Value k (1-based) of S_A, read where the value of element k of S_X is needed: a value list
// shorter than x would be read past its end.
Word value(const Word* SA, int k) {
    if (static_cast<int64_t>(h::seq_count(SA)) < k) stop("alpha is shorter than x");
    return SA[k];
}

// Every variable of S_X (a SEQ of n elements) needs a value in S_A and a position of its own: a
// variable named twice would give two values to one variable and none to another. Checked after
// the per-variable refusals, so that an input that one of those refuses prints that refusal.
void require_one_value_per_variable(const Word* SX, const Word* SA, int n) {
    if (static_cast<int64_t>(h::seq_count(SA)) < n) stop("alpha is shorter than x");
    if (n < 2) return;
    arith::Scratch<Word> sorted(n);
    std::copy(SX + 1, SX + 1 + n, sorted.get());
    std::sort(sorted.get(), sorted.get() + n);
    if (std::adjacent_find(sorted.get(), sorted.get() + n) != sorted.get() + n)
        stop("x names a variable twice");
}

// A POLY: the values are put in the order of its own variables.
i64 eval_poly(Word f, const Word* SX, const Word* SA, int n, i64 p) {
    const Word fv = h::poly_vars(h::object(f));
    if (!h::is(fv, h::SEQ) || h::length(h::object(fv)) != h::length(SX)) return -1;
    const Word* own = h::object(fv) + 1;
    const arith::Reducer red(static_cast<u64>(p));
    arith::Scratch<i64> alpha(n);
    for (int k = 1; k <= n; ++k) {
        const int i = h::findindex(SX[k], own, n);
        if (i == n) stop("variable mismatch");
        const Word a = value(SA, k);
        if (!h::is_immediate(a)) stop("alpha[i] is not immediate");
        alpha[i] = h::immediate_residue(a, p, red);
    }
    // X names n distinct variables, each found among the n of f, so every alpha[i] is set.
    require_one_value_per_variable(SX, SA, n);
    return evalpolytop(f, alpha, n, p);
}

i64 eval_sum(Word f, const Word* SX, const Word* SA, int n, i64 p) {
    const arith::Reducer red(static_cast<u64>(p));
    arith::Scratch<i64> alpha(n);
    for (int k = 1; k <= n; ++k) {
        const Word a = value(SA, k);
        if (!h::is_immediate(a)) stop("alpha[i] is not immediate");
        alpha[k - 1] = h::immediate_residue(a, p, red);
    }
    require_one_value_per_variable(SX, SA, n);
    return evalsumtop(f, SX + 1, alpha, n, p);
}

i64 eval_name(Word f, const Word* SX, const Word* SA, int n, i64 p) {
    const int k = h::findindex(f, SX + 1, n) + 1;
    if (k > n) stop("invalid type for f");
    const Word a = value(SA, k);
    if (!h::is_immediate(a)) stop("alpha is not immediate");
    require_one_value_per_variable(SX, SA, n);
    return h::immediate_residue(a, p, arith::Reducer(static_cast<u64>(p)));
}

}  // namespace

int64_t eval64s(Word f, Word X, Word A, int64_t p) {
    if (!h::is(X, h::LIST)) stop("x must be a list");
    if (!h::is(A, h::LIST)) stop("alpha must be a list");
    const Word* SX = h::object(h::list_seq(h::object(X)));
    const Word* SA = h::object(h::list_seq(h::object(A)));
    const int n = static_cast<int>(h::length(SX)) - 1;
    if (h::is(f, h::POLY)) return eval_poly(f, SX, SA, n, p);
    if (h::is(f, h::SUM)) return eval_sum(f, SX, SA, n, p);
    if (h::is_name(f)) return eval_name(f, SX, SA, n, p);
    stop("invalid type for f");
}

}  // namespace modp::evalgp
