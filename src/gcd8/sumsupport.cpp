// Support and univariate image of SUMs. A term's group is its degree in x; a group outside
// 0..dx has no place in cnt or out and is refused as "degree too big".
#include "gcd8/sumsupport.h"

#include <cstring>

#include "gcd8/support.h"
#include "gcd8/valuelist.h"

namespace modp::gcd8 {

namespace h = modp::host;

namespace {

bool too_big(int64_t g, int dx) { return g < 0 || g > dx; }

// The argument checks shared by getSUMsupport64s (which reports a wrong type with -1) and
// evalSUM64s (which stops on every failure). The values of A are checked in both.
bool arguments_ok(Word f, Word X, Word A, Word x, i64 p) {
    const char* bad = !h::is(f, h::SUM)    ? "f must be a sum"
                      : !h::is(X, h::LIST) ? "X must be a list"
                      : !h::is(A, h::LIST) ? "alpha must be a list"
                      : !h::is_name(x)     ? "x must be a name"
                                           : nullptr;
    if (bad) {
        std::puts(bad);
        return false;
    }
    const Word* Xs = h::object(h::list_seq(h::object(X)));
    const Word* As = h::object(h::list_seq(h::object(A)));
    if (h::length(Xs) != h::length(As)) return false;
    for (uint32_t k = 1; k <= h::seq_count(As); ++k) {
        if (!h::is_immediate(As[k])) stop("alpha[i] must be immediate");
        const i64 v = h::immediate_value(As[k]);
        if (v < 0 || v >= p) stop("alpha[i] must be on [0,p)");
    }
    return true;
}

struct Point {
    const Word* Xs;
    const Word* As;
    int lenX;
    Point(Word X, Word A)
        : Xs(h::object(h::list_seq(h::object(X)))),
          As(h::object(h::list_seq(h::object(A)))),
          lenX(static_cast<int>(h::length(Xs))) {}
    // The value of a variable of X; -1 when it is not in X.
    i64 value(Word v) const {
        int k = indexofx(Xs, lenX, v);
        return k == 0 ? -1 : h::immediate_value(As[k]);
    }
};

i64 immediate_coefficient(Word c, i64 p, const Reducer& red) {
    if (!h::is_immediate(c)) stop("coefficient is not immediate");
    return h::immediate_residue(c, p, red);
}

// A PROD term: its degree g in x (the sum of the exponents of its x factors, so that a PROD
// naming x twice is still one term of one degree) and the value m of the rest.
struct ProdValue {
    int64_t g;
    i64 m;
};
ProdValue prod_value(const Word* prod, Word x, const Point& pt, i64 p, const reciprocal64& R) {
    const Reducer red(R);
    ProdValue r{0, 1};
    for (uint32_t k = 0; k < h::pair_count(prod); ++k) {
        Word base = prod[2 * k + 1], ew = prod[2 * k + 2];
        if (!h::is_immediate(ew)) stop("power too big");
        const int e = static_cast<int>(h::immediate_value(ew));
        if (base == x) {
            r.g += e;
            continue;
        }
        i64 v = pt.value(base);
        if (v < 0) {
            std::printf("variable not evaluated %d\n", static_cast<int>(2 * k + 1));
            std::exit(1);
        }
        // v^(-e) = (v^(-1))^e: a negative power is the power of the inverse, which a zero value
        // does not have. The magnitude is taken in 64 bits so that e = INT_MIN has one too.
        if (e < 0) {
            if (v == 0) stop("division by zero");
            v = arith::modinv64s(v, p);
        }
        const i64 ae = e < 0 ? -static_cast<i64>(e) : e;
        r.m = static_cast<i64>(red.mul(static_cast<u64>(powmod(v, ae, p, R)), static_cast<u64>(r.m)));
    }
    return r;
}

[[noreturn]] void variable_not_evaluated() {
    std::printf("variable not evaluated\n");
    std::exit(1);
}

}  // namespace

int gettermsSUM64s(Word f, int* cnt, int dx, Word x) {
    if (!h::is(f, h::SUM)) stop("gettermsSUM: input not a SUM");
    if (dx >= 0) std::memset(cnt, 0, sizeof(int) * (static_cast<size_t>(dx) + 1));
    const Word* o = h::object(f);
    // Group g of a term: refused when it lies outside cnt.
    auto count = [&](int64_t g) {
        if (too_big(g, dx)) {
            std::puts("degree too big");
            return false;
        }
        ++cnt[g];
        return true;
    };
    for (uint32_t k = 0; k < h::pair_count(o); ++k) {
        Word term = o[2 * k + 1];
        if (h::is_immediate(term)) {
            if (!count(0)) return -3;
            continue;
        }
        if (term == x) {
            if (dx == 0) return -1;
            if (!count(1)) return -3;
            continue;
        }
        const Word* t = h::object(term);
        switch (h::type_id(t)) {
            case h::NAME:
            case h::NAME_ALT:
                if (!count(0)) return -3;
                break;
            case h::PROD: {
                // The term counts once, in the group of its whole degree in x; every x factor
                // must fit on its own as well.
                int64_t g = 0;
                for (uint32_t j = 0; j < h::pair_count(t); ++j) {
                    Word base = t[2 * j + 1], ew = t[2 * j + 2];
                    if (!h::is_immediate(ew)) {
                        std::puts("exponent must be immediate");
                        return -2;
                    }
                    if (base == x) {
                        const int e = static_cast<int>(h::immediate_value(ew));
                        if (too_big(e, dx)) {
                            std::puts("degree too big");
                            return -3;
                        }
                        g += e;
                    } else if (!h::is_name(base)) {
                        return -4;
                    }
                }
                if (!count(g)) return -3;
                break;
            }
            default:
                std::printf("bad term in SUM: id=%d \n", h::type_id(t));
                return -1;
        }
    }
    return 1;
}

int getSUMsupport64s(Word f, Word X, Word A, Word x, int dx, int* cnt, i64* C, i64* M, i64 p) {
    if (!arguments_ok(f, X, A, x, p)) return -1;
    if (gettermsSUM64s(f, cnt, dx, x) < 0) stop("gettermsSUM64s: not handled");
    // The counts placed every term in 0..dx, so dx >= 0 from here on unless f is empty.
    arith::Scratch<int> S(dx >= 0 ? int64_t{dx} + 1 : 0);
    for (int d = 0, s = 0; d <= dx; ++d) {
        S[d] = s;
        s += cnt[d];
    }
    if (dx >= 0) std::memset(cnt, 0, sizeof(int) * (static_cast<size_t>(dx) + 1));
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    const Point pt(X, A);
    const Word* o = h::object(f);
    for (uint32_t k = 0; k < h::pair_count(o); ++k) {
        Word term = o[2 * k + 1];
        const i64 c = immediate_coefficient(o[2 * k + 2], p, red);
        int64_t g;
        i64 cv, m;
        if (h::is_immediate(term)) {
            g = 0, cv = h::immediate_residue(term, p, red), m = 1;
        } else if (term == x) {
            g = 1, cv = c, m = 1;
        } else if (h::is_name(term)) {
            m = pt.value(term);
            if (m < 0) variable_not_evaluated();
            g = 0, cv = c;
        } else if (h::is(term, h::PROD)) {
            ProdValue pv = prod_value(h::object(term), x, pt, p, R);
            g = pv.g, cv = c, m = pv.m;
        } else {
            stop("case not handled");
        }
        const int i = S[g] + cnt[g]++;
        C[i] = cv;
        M[i] = m;
    }
    return 1;
}

int evalSUM64s(Word f, Word X, Word A, Word x, int dx, i64* out, i64 p) {
    if (!arguments_ok(f, X, A, x, p)) std::exit(1);
    if (dx >= 0) std::memset(out, 0, sizeof(i64) * (static_cast<size_t>(dx) + 1));
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    const Point pt(X, A);
    const Word* o = h::object(f);
    auto add = [&](int64_t g, i64 v) {
        if (too_big(g, dx)) stop("degree too big");
        out[g] = arith::add64s(out[g], v, p);
    };
    for (uint32_t k = 0; k < h::pair_count(o); ++k) {
        Word term = o[2 * k + 1];
        if (h::is_immediate(term)) {  // a constant: its coefficient is not read
            add(0, h::immediate_residue(term, p, red));
            continue;
        }
        const i64 c = immediate_coefficient(o[2 * k + 2], p, red);
        if (term == x) {
            add(1, c);
        } else if (h::is_name(term)) {
            i64 v = pt.value(term);
            if (v < 0) variable_not_evaluated();
            add(0, static_cast<i64>(red.mul(static_cast<u64>(c), static_cast<u64>(v))));
        } else if (h::is(term, h::PROD)) {
            ProdValue pv = prod_value(h::object(term), x, pt, p, R);
            add(pv.g, static_cast<i64>(red.mul(static_cast<u64>(c), static_cast<u64>(pv.m))));
        } else {
            // A big integer, a SUM, a LIST, ...: dropping it would give an image that is silently
            // wrong, so the image stops here as the support does.
            stop("case not handled");
        }
    }
    return degree_of(out, dx);
}

}  // namespace modp::gcd8
