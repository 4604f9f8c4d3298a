// POLYs: degrees from the packed monomials, power tables, and the sum over the terms.
#include "evalGP1/eval.h"
#include "evalGP1/hostread.h"
#include "modarith/alloc.h"

namespace modp::evalgp {

namespace h = modp::host;

// The exponent of variable i (0-based) is field n-1-i of the packed monomial, counted from the
// bottom; fields are b = floor(64/(n+1)) bits wide, so n fields end at bit n*b <= 64 - b and every
// shift below stays under 64. Only n = 1 gives fields of 32 bits, wide enough to exceed 2^31 - 1.
int getpolydegs64s(Word f, int* degs, int n) {
    if (!h::is(f, h::POLY)) return 0;
    const Word* a = h::object(f);
    const h::Fields F(n);
    for (int i = 0; i < n; ++i) degs[i] = 0;
    const uint32_t terms = h::poly_term_count(a);
    for (uint32_t t = 0; t < terms; ++t) {
        const bool fits = F.walk(h::poly_monomial(a, t), [&](int k, Word e) {
            if (e > 2147483647u) return false;
            if (static_cast<int>(e) > degs[k - 1]) degs[k - 1] = static_cast<int>(e);
            return true;
        });
        if (!fits) return -1;
    }
    return 1;
}

int64_t evalpolyall(Word f, int n, const int64_t* const* T, int64_t p) {
    if (!h::is(f, h::POLY)) return -1;
    const arith::Reducer red(static_cast<u64>(p));
    const Word* a = h::object(f);
    const h::Fields F(n);
    const uint32_t terms = h::poly_term_count(a);
    i64 r = 0;
    for (uint32_t t = 0; t < terms; ++t) {
        const Word cw = h::poly_coefficient(a, t);
        if (!h::is_immediate(cw)) stop("coefficients must be immediate");
        // c stays a residue: each factor T[i][e] is one, so each step is one product mod p.
        u64 c = static_cast<u64>(h::immediate_residue(cw, p, red));
        F.walk(h::poly_monomial(a, t), [&](int k, Word e) {
            if (e != 0) c = red.mul(c, static_cast<u64>(T[k - 1][e]));
        });
        r = arith::add64s(r, static_cast<i64>(c), p);
    }
    return r;
}

int64_t evalpolytop(Word f, const int64_t* alpha, int n, int64_t p) {
    if (!h::is(f, h::POLY)) stop("a is not a POLY");
    const Word vars = h::poly_vars(h::object(f));
    if (!h::is(vars, h::SEQ)) stop("a is a bad POLY");
    if (static_cast<int64_t>(h::length(h::object(vars))) != static_cast<int64_t>(n) + 1)
        stop("evalpolyall : variable missmatch");
    arith::Scratch<int> degs(n);
    // An exponent above 2^31 - 1 has no table entry; the tables are only built for degrees that
    // getpolydegs64s accepted.
    if (getpolydegs64s(f, degs, n) != 1) return -1;
    const arith::Reducer red(static_cast<u64>(p));
    const h::PowerTables T(
        n, 0, [&](int i) { return alpha[i]; }, [&](int i) { return int64_t{degs[i]}; }, red);
    return evalpolyall(f, n, T.tables(), p);
}

}  // namespace modp::evalgp
