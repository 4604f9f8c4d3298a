// Support discovery of POLYs through per-variable power tables.
#include "gcd8/support.h"

#include <cstring>

namespace modp::gcd8 {

namespace h = modp::host;

namespace {

// Local tables of the support routines hold this many variables; more is refused with
// "too many variables".
constexpr int kMaxVars = 32;

// T_k[e] = alpha[k-1]^e for 0 <= e <= degs[k-1] (k 1-based), for every variable k except `skip`
// (whose factor the caller keeps apart), all in one buffer. A degree is a field of at most 32 bits,
// read as unsigned.
class PowerTables : public h::PowerTables {
public:
    PowerTables(const i64* alpha, const int* degs, int n, int skip, const Reducer& red)
        : h::PowerTables(
              n, 1, [alpha](int k) { return alpha[k - 1]; },
              [degs, skip](int k) {
                  return k == skip ? int64_t{-1} : int64_t{static_cast<uint32_t>(degs[k - 1])};
              },
              red) {}
};

// The product of T_k[field of k] over the variables k != x (all of them for x = 0), and the field
// of x.
struct MonomialValue {
    u64 m;
    Word ex;
};
inline MonomialValue monomial_value(Word mono, const h::Fields& f, int x, const PowerTables& T,
                                    const Reducer& red) {
    MonomialValue r{1, 0};
    f.walk(mono, [&](int k, Word e) {
        if (k == x) {
            r.ex = e;
        } else if (e != 0) {
            r.m = red.mul(r.m, static_cast<u64>(T[k][e]));
        }
    });
    return r;
}

// The coefficient of term s, which must be an immediate integer.
Word immediate_coefficient(const Word* A, int s) {
    Word c = h::poly_coefficient(A, static_cast<uint32_t>(s));
    if (!h::is_immediate(c)) stop("coefficient is not immediate");
    return c;
}

void check_vars_and_main(int n, int x) {
    if (n > kMaxVars) stop("too many variables");
    if (x < 1 || x > n) {
        std::printf("x=%d out of range\n", x);
        std::exit(1);
    }
}

// The bucket offsets S[d] = cnt[0] + ... + cnt[d-1].
void offsets(const int* cnt, int dx, int* S) {
    int s = 0;
    for (int d = 0; d <= dx; ++d) {
        S[d] = s;
        s += cnt[d];
    }
}

void clear(int* cnt, int d) {
    if (d >= 0) std::memset(cnt, 0, sizeof(int) * (static_cast<size_t>(d) + 1));
}

// getsupport64s with beta = null, getdilatedsupport64s otherwise.
void support(Word A, int t, const i64* alpha, const i64* beta, int n, int x, int dx, int* cnt, i64* C, i64* M,
             i64 p) {
    check_vars_and_main(n, x);
    getterms64s(A, t, cnt, dx, x, n);
    arith::Scratch<int> S(dx >= 0 ? int64_t{dx} + 1 : 0);
    offsets(cnt, dx, S);
    int degs[kMaxVars];
    getdegs64s(A, t, degs, n);
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    PowerTables Ta(alpha, degs, n, x, red);
    PowerTables Tb(beta ? beta : alpha, degs, beta ? n : 0, x, red);
    clear(cnt, dx);
    const Word* o = h::object(A);
    const h::Fields f(n);
    for (int s = 0; s < t; ++s) {
        const Word c = immediate_coefficient(o, s);
        Word mono = h::poly_monomial(o, static_cast<uint32_t>(s));
        MonomialValue va = monomial_value(mono, f, x, Ta, red);
        const int e = static_cast<int>(va.ex);  // <= dx: the counting pass stopped otherwise
        const int i = S[e] + cnt[e]++;
        if (beta) {
            MonomialValue vb = monomial_value(mono, f, x, Tb, red);
            C[i] = static_cast<i64>(red.mul(static_cast<u64>(h::immediate_residue(c, p, red)), vb.m));
        } else {
            C[i] = h::immediate_value(c);  // not reduced
        }
        M[i] = static_cast<i64>(va.m);
    }
}

}  // namespace

void getdegs64s(Word A, int t, int* degs, int n) {
    if (!h::is(A, h::POLY)) stop("getdeg64s: input is not a POLY DAG");
    if (n <= 0) return;
    std::memset(degs, 0, sizeof(int) * static_cast<size_t>(n));
    const Word* o = h::object(A);
    const h::Fields f(n);
    if (f.b == 0) return;  // no room for any exponent
    for (int s = 0; s < t; ++s) {
        f.walk(h::poly_monomial(o, static_cast<uint32_t>(s)), [&](int k, Word e) {
            // fields of n >= 1 variables are at most 32 bits
            if (e > static_cast<unsigned>(degs[k - 1])) degs[k - 1] = static_cast<int>(e);
        });
    }
}

void getterms64s(Word A, int t, int* cnt, int dx, int x, int n) {
    clear(cnt, dx);
    const Word* o = h::object(A);
    const h::Fields f(n);
    for (int s = 0; s < t; ++s) {
        Word d = f.exponent(h::poly_monomial(o, static_cast<uint32_t>(s)), x);
        if (static_cast<int64_t>(d) > dx) {
            std::printf("dx too small: d=%d  dx=%d\n", static_cast<int>(d), dx);
            std::exit(1);
        }
        ++cnt[d];
    }
}

void gettermshomo64s(Word A, int t, int* cnt, int D, int n) {
    clear(cnt, D);
    const Word* o = h::object(A);
    const h::Fields f(n);
    for (int s = 0; s < t; ++s) {
        Word d = f.total(h::poly_monomial(o, static_cast<uint32_t>(s)));
        if (D < 0 || d > static_cast<Word>(D)) stop("D too small");
        ++cnt[d];
    }
}

void getsupport64s(Word A, int t, const i64* alpha, int n, int x, int dx, int* cnt, i64* C, i64* M, i64 p) {
    support(A, t, alpha, nullptr, n, x, dx, cnt, C, M, p);
}

void getdilatedsupport64s(Word A, int t, const i64* alpha, const i64* beta, int n, int x, int dx, int* cnt,
                          i64* C, i64* M, i64 p) {
    support(A, t, alpha, beta, n, x, dx, cnt, C, M, p);
}

void getsupporthomo64s(Word A, int t, const i64* alpha, int n, int D, int* cnt, i64* C, i64* M, i64 p) {
    if (n > kMaxVars) stop("too many variables");
    int degs[kMaxVars];
    getdegs64s(A, t, degs, n);
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    PowerTables T(alpha, degs, n, 0, red);
    clear(cnt, D);
    const Word* o = h::object(A);
    const h::Fields f(n);
    for (int s = 0; s < t; ++s) {
        const i64 c = h::immediate_value(immediate_coefficient(o, s));
        Word mono = h::poly_monomial(o, static_cast<uint32_t>(s));
        std::printf("c=%lld  z=%llu\n", static_cast<long long>(c), static_cast<unsigned long long>(mono));
        MonomialValue v = monomial_value(mono, f, 0, T, red);
        Word d = f.total(mono);
        if (D < 0 || d > static_cast<Word>(D)) stop("deg too small");
        C[s] = c;
        M[s] = static_cast<i64>(v.m);
        ++cnt[d];
    }
}

int evaldeg64s(Word A, int t, i64* out, int dx, const i64* alpha, int n, int x, i64 p) {
    if (!h::is(A, h::POLY)) stop("evaldeg64s: input must be a POLY DAG");
    const Word* o = h::object(A);
    const int nvars = static_cast<int>(h::seq_count(h::object(h::poly_vars(o))));
    if (nvars != n) {
        std::printf("evaldeg64s: input has %d variables not %d\n", nvars, n);
        std::exit(1);
    }
    if (n > kMaxVars) stop("too many variables");
    if (x < 1 || x > n) stop("x out of range");
    const reciprocal64 R = arith::recip1(static_cast<u64>(p));
    const Reducer red(R);
    int degs[kMaxVars];
    getdegs64s(A, t, degs, n);
    PowerTables T(alpha, degs, n, x, red);
    if (dx >= 0) std::memset(out, 0, sizeof(i64) * (static_cast<size_t>(dx) + 1));
    const h::Fields f(n);
    for (int s = 0; s < t; ++s) {
        const Word c = immediate_coefficient(o, s);
        MonomialValue v = monomial_value(h::poly_monomial(o, static_cast<uint32_t>(s)), f, x, T, red);
        // A degree in x beyond dx has no place in out.
        if (static_cast<int64_t>(v.ex) > dx) {
            std::printf("dx too small: d=%d  dx=%d\n", static_cast<int>(v.ex), dx);
            std::exit(1);
        }
        i64 F = static_cast<i64>(red.mul(v.m, static_cast<u64>(h::immediate_residue(c, p, red))));
        out[v.ex] = arith::add64s(out[v.ex], F, p);
    }
    return degree_of(out, dx);
}

}  // namespace modp::gcd8
