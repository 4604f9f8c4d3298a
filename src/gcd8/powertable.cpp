// Evaluation through power tables built once per call.
#include "gcd8/powertable.h"

#include "gcd8/valuelist.h"
#include "modarith/residue.h"

namespace modp::gcd8 {

namespace h = modp::host;

namespace {

// The 1-based tables of the n variables of X in one buffer of sum(d_i + 1) words, in the order
// of the variables: T[i][e] = V[i]^e. Each d_i + 1 <= 2^62 (an immediate, checked >= 0).
class PowerBuffer {
public:
    // Origin 1 makes the tables line up with SEQ positions and leaves T[0] null. deg is read
    // twice, once to size the buffer and once to fill it, so it must not change during
    // construction.
    PowerBuffer(const i64* V, const i64* deg, int n, const Reducer& red)
        : T_(
              n, 1, [V](int i) { return V[i]; }, [deg](int i) { return deg[i]; }, red) {}
    // Returns a view, not a copy: it points into T_ and at the caller's deg, so both must outlive
    // it.
    Tables tables(const i64* deg) const { return {T_.tables(), deg}; }

private:
    h::PowerTables T_;
};

// The point values and the bounds read from the SEQs of A and D (1-based). A value must be an
// immediate; the codes for a bad one are the caller's.
struct Point {
    // One entry more than there are variables, so that index i matches word i of the SEQ; slot 0
    // stays unused.
    VarTable<i64> V, deg;
    explicit Point(int n) : V(int64_t{n} + 1), deg(int64_t{n} + 1) {}
};

// Fills V[1..n] with residues and stops at the first value that is not an immediate, so a BIGPOS
// is refused here although evalrec accepts one inside an expression.
bool read_values(const Word* As, int n, i64 p, const Reducer& red, Point& pt) {
    for (int i = 1; i <= n; ++i) {
        if (!h::is_immediate(As[i])) return false;
        pt.V[i] = h::immediate_residue(As[i], p, red);
    }
    return true;
}

// The order matters: word 1 may be read as a SEQ reference only once L is known to be a LIST.
bool is_list_of_seq(Word L) { return h::is(L, h::LIST) && h::is(h::list_seq(h::object(L)), h::SEQ); }

}  // namespace

// Evaluates f by recursion. A result of 0 or more is the residue and a negative one is an error
// code, which callers pass up unchanged. X is the SEQ object with its header at word 0, so a
// variable's position there also indexes tabs. V is only handed on, and evalpoly64s ignores it.
i64 evalrec(Word f, const Word* X, const i64* V, const Tables& tabs, i64 p, const reciprocal64& R) {
    const Reducer red(R);
    // Must come before type_id, since an immediate has no header to read.
    if (h::is_immediate(f)) return h::immediate_residue(f, p, red);
    const Word* o = h::object(f);
    const int id = h::type_id(o);
    switch (id) {
        case h::BIGPOS:
        case h::BIGNEG: {
            i64 r;
            // The result can be ignored: both types that reach this case are accepted, so r is
            // set.
            integer_residue(f, p, red, r);
            return r;
        }
        // Adds term times coefficient over the pairs; an empty sum gives 0. Both halves are
        // evaluated before either is checked, and the term's code wins if both fail.
        case h::SUM: {
            i64 r = 0;
            for (uint32_t k = 0; k < h::pair_count(o); ++k) {
                i64 t = evalrec(o[2 * k + 1], X, V, tabs, p, R);
                i64 c = evalrec(o[2 * k + 2], X, V, tabs, p, R);
                if (t < 0) return t;
                if (c < 0) return c;
                r = arith::add64s(r, static_cast<i64>(red.mul(static_cast<u64>(t), static_cast<u64>(c))), p);
            }
            return r;
        }
        case h::PROD: {
            u64 r = 1;
            const int lenX = static_cast<int>(h::length(X));
            for (uint32_t k = 0; k < h::pair_count(o); ++k) {
                Word base = o[2 * k + 1], ew = o[2 * k + 2];
                if (!h::is_immediate(ew)) return -1;
                const i64 e = h::immediate_value(ew);
                // Tables hold nonnegative powers only, so a negative exponent is raised by its
                // size and inverted afterwards. For 3^-2 mod 7: 3^2 gives 2, whose inverse is 4,
                // since 2 * 4 = 8.
                const i64 ae = e < 0 ? -e : e;  // |e| <= 2^62
                i64 t;
                if (int i = indexofx(X, lenX, base); i > 0) {
                    // Without this test a larger exponent would read past table i into the next
                    // variable's powers. A null deg skips it, so such a caller must guarantee long
                    // enough tables itself.
                    if (tabs.deg && ae > tabs.deg[i]) return kBeyondBound;
                    t = tabs.T[i][ae];
                } else {
                    t = evalrec(base, X, V, tabs, p, R);
                    // The code has to leave before powmod, which would turn it into an
                    // ordinary-looking number.
                    if (t < 0) return t;
                    t = powmod(t, ae, p, R);
                }
                if (e < 0) {
                    // Zero has no inverse, so a negative power of it ends the evaluation.
                    if (t == 0) {
                        std::puts("division by zero");
                        return -2;
                    }
                    t = arith::modinv64s(t, p);
                }
                r = red.mul(r, static_cast<u64>(t));
            }
            return static_cast<i64>(r);
        }
        case h::NAME:
        case h::NAME_ALT: {
            int i = indexofx(X, static_cast<int>(h::length(X)), f);
            if (i == 0) return -4;
            // A bound of 0 gives a table holding just the power 0, so entry 1 would not belong to
            // this variable.
            if (tabs.deg && tabs.deg[i] < 1) return kBeyondBound;
            return tabs.T[i][1];
        }
        case h::POLY:
            return evalpoly64s(f, X, V, tabs, p);
        default:
            std::printf("idfail=%d\n", id);
            return -1;
    }
}

// Adds up the terms of a POLY, each being its coefficient times one table entry per variable that
// occurs. It makes its own reciprocal from p, as it is not given one.
i64 evalpoly64s(Word A, const Word* X, const i64*, const Tables& tabs, i64 p) {
    const Reducer red(arith::recip1(static_cast<u64>(p)));
    const Word* o = h::object(A);
    if (!h::is(h::poly_vars(o), h::SEQ)) return -7;
    const Word* vars = h::object(h::poly_vars(o));
    const int m = static_cast<int>(h::seq_count(vars));
    const int lenX = static_cast<int>(h::length(X));
    // pos[j]: the position in X of variable j of A, the last one when X names it twice.
    VarTable<int> pos(int64_t{m} + 1);
    // Positions are resolved once, before the terms. Each variable in the SEQ must be found in X,
    // even one whose exponent is 0 in all terms.
    for (int j = 1; j <= m; ++j) {
        pos[j] = 0;
        for (int i = 1; i < lenX; ++i)
            if (X[i] == vars[j]) pos[j] = i;
        if (pos[j] == 0) {
            std::puts("poly is not fully evaluated");
            return -7;
        }
    }
    const h::Fields f(m);
    i64 r = 0;
    for (uint32_t t = 0; t < h::poly_term_count(o); ++t) {
        i64 c;
        if (!integer_residue(h::poly_coefficient(o, t), p, red, c)) return -8;
        u64 acc = static_cast<u64>(c);
        // Multiplies in the powers, last variable first. With two variables, fields are 21 bits
        // wide, so x^3*y^2 visits (2, 2) and then (1, 3). For coefficient 4, x = 2, y = 3 and p =
        // 7, acc goes 4, then 4 * 2 = 1, then 1 * 1 = 1. Returning false stops the walk.
        const bool within = f.walk(h::poly_monomial(o, t), [&](int j, Word e) {
            if (e == 0) return true;
            const int i = pos[j];
            if (tabs.deg && static_cast<i64>(e) > tabs.deg[i]) return false;
            acc = red.mul(acc, static_cast<u64>(tabs.T[i][e]));
            return true;
        });
        if (!within) return kBeyondBound;
        r = arith::add64s(r, static_cast<i64>(acc), p);
    }
    return r;
}

// Checks the arguments in a fixed order, then builds the tables and evaluates f. The codes -2, -4,
// -7 and -8 can also come from the evaluation itself.
i64 eval64s(Word f, Word X, Word A, Word D, i64 p) {
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    if (!h::is(X, h::LIST)) return -2;
    if (!is_list_of_seq(X)) return -3;
    if (!h::is(A, h::LIST)) return -4;
    if (!is_list_of_seq(A)) return -5;
    if (!h::is(D, h::LIST)) return -7;
    if (!is_list_of_seq(D)) return -8;
    const Word* Xs = h::object(h::list_seq(h::object(X)));
    const Word* As = h::object(h::list_seq(h::object(A)));
    const Word* Ds = h::object(h::list_seq(h::object(D)));
    // Equal lengths make As[i] and Ds[i] valid for each position i of X.
    if (h::length(As) != h::length(Xs) || h::length(Ds) != h::length(Xs)) return -8;
    const int n = static_cast<int>(h::seq_count(Xs));
    Point pt(n);
    if (!read_values(As, n, p, red, pt)) return -6;
    // Types are checked for all bounds before any sign, so a non-immediate bound gives -10 even
    // when an earlier one is negative.
    for (int i = 1; i <= n; ++i) {
        if (!h::is_immediate(Ds[i])) return -10;
        pt.deg[i] = h::immediate_value(Ds[i]);
    }
    // Every bound is an immediate; a negative one leaves no room for even the power 0.
    for (int i = 1; i <= n; ++i)
        if (pt.deg[i] < 0) return kBeyondBound;
    // Each bound is now at least 0, so each table has its power 0. For value 5, bound 3 and p = 7
    // the table is 1, 5, 4, 6.
    PowerBuffer T(pt.V.get(), pt.deg.get(), n, red);
    return evalrec(f, Xs, pt.V.get(), T.tables(pt.deg.get()), p, R);
}

// Evaluates a list of equally long lists at one point and writes the residues to out row by row.
// Returns 1 on success, also for an empty F, and a negative code otherwise.
i64 evallists64s(Word F, Word X, Word A, Word D, i64* out, i64 p) {
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    if (!h::is(X, h::LIST)) return -1;
    if (!h::is(A, h::LIST)) return -2;
    if (!h::is(D, h::LIST)) return -5;
    const Word* Xs = h::object(h::list_seq(h::object(X)));
    const Word* As = h::object(h::list_seq(h::object(A)));
    const Word* Ds = h::object(h::list_seq(h::object(D)));
    if (h::length(As) != h::length(Xs)) return -3;
    if (h::length(Ds) != h::length(Xs)) return -6;
    const int n = static_cast<int>(h::seq_count(Xs));
    Point pt(n);
    if (!read_values(As, n, p, red, pt)) return -4;
    // A negative bound and a non-immediate one share the code -6 here, whereas eval64s tells them
    // apart.
    for (int i = 1; i <= n; ++i) {
        if (!h::is_immediate(Ds[i]) || h::immediate_value(Ds[i]) < 0) {
            std::puts("bad degrees");
            return -6;
        }
        pt.deg[i] = h::immediate_value(Ds[i]);
    }
    if (!h::is(F, h::LIST)) return -7;
    const Word* Fs = h::object(h::list_seq(h::object(F)));
    const uint32_t rows = h::seq_count(Fs);
    // This pass finishes first because the length comparison below reads inside each row.
    for (uint32_t j = 1; j <= rows; ++j)
        if (!h::is(Fs[j], h::LIST)) {
            std::puts("list expected");
            return -9;
        }
    // A common length is what lets out be indexed with a single stride. Starting at 2 keeps Fs[1]
    // untouched when F is empty.
    for (uint32_t j = 2; j <= rows; ++j)
        if (h::length(h::object(h::list_seq(h::object(Fs[j])))) !=
            h::length(h::object(h::list_seq(h::object(Fs[1]))))) {
            std::puts("lists must be same length");
            return -10;
        }
    // Built once and shared by all entries, since the point and the bounds are the same for each.
    PowerBuffer T(pt.V.get(), pt.deg.get(), n, red);
    const Tables tabs = T.tables(pt.deg.get());
    for (uint32_t j = 1; j <= rows; ++j) {
        const Word* row = h::object(h::list_seq(h::object(Fs[j])));
        const uint32_t s = h::seq_count(row);
        for (uint32_t k = 1; k <= s; ++k) {
            i64 v = evalrec(row[k], Xs, pt.V.get(), tabs, p, R);
            // Entries before the failing one have already been stored, so out is partly filled
            // after an error.
            if (v < 0) return v;
            // Row-major position: with s = 3, the first entry of row 2 goes to out[3]. Widening j
            // - 1 first keeps the product from wrapping at 32 bits.
            out[static_cast<int64_t>(j - 1) * s + (k - 1)] = v;
        }
    }
    return 1;
}

}  // namespace modp::gcd8
