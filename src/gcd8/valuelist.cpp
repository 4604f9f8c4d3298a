// Evaluation with a value list. Products are reduced by the reciprocal record of p, sums by
// add64s; every result is a residue.
#include "gcd8/valuelist.h"

namespace modp::gcd8 {

namespace h = modp::host;

i64 Zmodp(const u64* limbs, i64 n, i64 p, const reciprocal64& R) {
    return limbs_residue(limbs, n, p, Reducer(R));
}

// Takes immediates and big integers alike, so coefficients here may exceed one word.
// integer_residue reports through its result whether w was an integer, and r is used only after
// that test.
i64 modINT(Word w, i64 p, const reciprocal64& R) {
    i64 r;
    if (!integer_residue(w, p, Reducer(R), r)) stop("integer expected");
    return r;
}

// Entries are S[1] to S[len - 1]: a len of 4 compares positions 1, 2 and 3. This leaves 0 free to
// mean "absent", which callers must test before indexing. Words are compared as they are, and the
// first of two equal entries wins.
int indexofx(const Word* S, int len, Word v) {
    for (int i = 1; i < len; ++i)
        if (S[i] == v) return i;
    return 0;
}

// The value comes back unreduced, so values must already lie in [0, p); evalLIST64s checks this
// before its first lookup.
i64 evalNAME64s(Word name, const Word* X, const i64* values) {
    if (!h::is_name(name)) stop("evalNAME: name expected");
    int i = indexofx(X, static_cast<int>(h::length(X)), name);
    if (i == 0) stop("variable not evaluated");
    // Positions in X start at 1, those in values at 0.
    return values[i - 1];
}

// Multiplies the powers of the NAME factors, starting from 1, which is also the result for an
// empty PROD. With x = 3, y = 5 and p = 7, x^2*y gives 9 mod 7 = 2, then 2*5 mod 7 = 3.
i64 evalPROD64s(Word P, const Word* X, const i64* values, i64 p, const reciprocal64& R) {
    const Word* o = h::object(P);
    Reducer red(R);
    u64 r = 1;
    for (uint32_t k = 0; k < h::pair_count(o); ++k) {
        i64 v = evalNAME64s(o[2 * k + 1], X, values);  // the base is looked up before the exponent is read
        Word e = o[2 * k + 2];
        if (!h::is_immediate(e)) stop("power too big");
        // Unlike prod_value in the SUM support code, which inverts the base, this path refuses
        // negative exponents.
        if (h::immediate_value(e) < 0) stop("negative powers not implemented");
        r = red.mul(r, static_cast<u64>(powmod(v, h::immediate_value(e), p, R)));
    }
    return static_cast<i64>(r);
}

// Adds up (term, coefficient) pairs from 0, so an empty SUM gives 0. For 4*x + 5 at x = 3 and p =
// 7, the first pair adds 12 mod 7 = 5 and the constant brings 10 mod 7 = 3.
i64 evalSUM64s2(Word S, const Word* X, const i64* values, i64 p, const reciprocal64& R) {
    const Word* o = h::object(S);
    Reducer red(R);
    i64 r = 0;
    for (uint32_t k = 0; k < h::pair_count(o); ++k) {
        Word term = o[2 * k + 1];
        if (h::is_immediate(term) || h::is_bigint(term)) {  // a constant: its coefficient is not read
            r = arith::add64s(r, modINT(term, p, R), p);
            continue;
        }
        i64 c = modINT(o[2 * k + 2], p, R);
        i64 v;
        switch (h::type_id(h::object(term))) {
            case h::NAME:
            case h::NAME_ALT:
                v = evalNAME64s(term, X, values);
                break;
            case h::PROD:
                v = evalPROD64s(term, X, values, p, R);
                break;
            default:
                // There is no recursion: a SUM or POLY nested as a term ends up here.
                stop("evalSUM: case not handled");
        }
        r = arith::add64s(r, static_cast<i64>(red.mul(static_cast<u64>(c), static_cast<u64>(v))), p);
    }
    return r;
}

i64 evalPOLY64s(Word A, const Word* X, const i64* values, i64 p, const reciprocal64& R) {
    if (!h::is(A, h::POLY)) stop("evalPOLY: POLY expected");
    const Word* o = h::object(A);
    if (!h::is(h::poly_vars(o), h::SEQ)) stop("evalPOLY: bad variables");
    const Word* vars = h::object(h::poly_vars(o));
    const int n = static_cast<int>(h::seq_count(vars));
    const int lenX = static_cast<int>(h::length(X));
    // value[j - 1] for the variable at position j of the POLY's SEQ. A variable missing from X
    // has no value to evaluate with, so the evaluation stops there.
    VarTable<i64> value(n);
    // The POLY has its own variable order, so values are rearranged once, before the term loop.
    // With variables (y, x), X = (x, y, z) and values 3, 5, 2, value becomes 5, 3. X may hold
    // extra variables, but each one of the POLY must be in X even if no term uses it.
    for (int j = 1; j <= n; ++j) {
        int k = indexofx(X, lenX, vars[j]);
        if (k == 0) stop("variable not in X");
        value[j - 1] = values[k - 1];
    }
    const h::Fields f(n);
    Reducer red(R);
    i64 r = 0;
    for (uint32_t t = 0; t < h::poly_term_count(o); ++t) {
        u64 m = 1;
        f.walk(h::poly_monomial(o, t), [&](int j, Word e) {
            // Skipping zero exponents saves a powmod call; a constant monomial keeps m = 1 and
            // contributes just its coefficient.
            if (e != 0) m = red.mul(m, static_cast<u64>(powmod(value[j - 1], static_cast<i64>(e), p, R)));
        });
        i64 c = modINT(h::poly_coefficient(o, t), p, R);
        r = arith::add64s(r, static_cast<i64>(red.mul(static_cast<u64>(c), m)), p);
    }
    return r;
}

// Writes the value of entry j of L to out[j - 1], so out needs room for as many values as L has
// entries, and a one value per variable of X.
void evalLIST64s(Word L, Word X, const i64* a, i64* out, i64 p) {
    if (!h::is(L, h::LIST)) stop("L must be a list");
    if (!h::is(X, h::LIST)) stop("X must be a list");
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Word* xs = h::object(h::list_seq(h::object(X)));
    const int n = static_cast<int>(h::seq_count(xs));
    for (int i = 0; i < n; ++i) {
        // A bare NAME returns its a[i] untouched, so an unreduced value would reach out directly.
        if (a[i] < 0 || a[i] >= p) {
            std::printf("a[%d]=%lld must be reduced mod p\n", i + 1, static_cast<long long>(a[i]));
            std::exit(1);
        }
    }
    const Word* ls = h::object(h::list_seq(h::object(L)));
    for (uint32_t j = 1; j <= h::seq_count(ls); ++j) {
        Word e = ls[j];
        // The switch below reads a type from an object, so immediates must be handled before it.
        if (h::is_immediate(e)) {
            out[j - 1] = modINT(e, p, R);
            continue;
        }
        switch (h::type_id(h::object(e))) {
            case h::POLY:
                out[j - 1] = evalPOLY64s(e, xs, a, p, R);
                break;
            case h::SUM:
                out[j - 1] = evalSUM64s2(e, xs, a, p, R);
                break;
            case h::PROD:
                out[j - 1] = evalPROD64s(e, xs, a, p, R);
                break;
            case h::NAME:
            case h::NAME_ALT:
                out[j - 1] = evalNAME64s(e, xs, a);
                break;
            case h::BIGNEG:
            case h::BIGPOS:
                out[j - 1] = modINT(e, p, R);
                break;
            default:
                stop("type not handled");
        }
    }
}

}  // namespace modp::gcd8
