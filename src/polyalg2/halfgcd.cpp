#include "polyalg2/halfgcd.h"

#include <cstdlib>
#include <utility>

#include "polyalg2/cutoffs.h"
#include "polyalg2/div.h"
#include "polyalg2/mul.h"
#include "polyalg2/ntt_avx2.h"

namespace modp::poly {

namespace {

// Scratch for one call, taken and given back in stack order (mark, then release to the mark).
// Blocks come from malloc as they are needed, each at least twice the last, and stay until the
// end of the call; a block that cannot be had makes take() return null, and the half-GCD then
// declines. Nothing is shared between calls.
class Arena {
public:
    explicit Arena(int64_t first) : first_(first) {}
    ~Arena() {
        for (int i = 0; i < count_; ++i) std::free(blocks_[i].words);
    }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    struct Mark {
        int block;
        int64_t used;
    };
    Mark mark() const { return {cur_, used_}; }
    void release(Mark m) {
        cur_ = m.block;
        used_ = m.used;
    }

    i64* take(int64_t n) {
        for (;;) {
            if (cur_ < count_) {
                Block& b = blocks_[cur_];
                if (used_ + n <= b.size) {
                    i64* r = b.words + used_;
                    used_ += n;
                    return r;
                }
                ++cur_;
                used_ = 0;
                continue;
            }
            if (count_ == kMaxBlocks) return nullptr;
            int64_t size = count_ > 0 ? 2 * blocks_[count_ - 1].size : first_;
            if (size < n) size = n;
            auto* words = static_cast<i64*>(std::malloc(static_cast<size_t>(size) * sizeof(i64)));
            if (words == nullptr) return nullptr;
            blocks_[count_++] = {words, size};
        }
    }

private:
    static constexpr int kMaxBlocks = 40;  // 2^40 times the first block: more than any call asks
    struct Block {
        i64* words;
        int64_t size;
    };
    Block blocks_[kMaxBlocks];
    int count_ = 0, cur_ = 0;
    int64_t used_ = 0;
    int64_t first_;
};

// A polynomial in arena memory; its degree is exact (-1 for zero).
struct Pol {
    i64* c;
    int d;
};

// The product of the quotient matrices [[0, 1], [1, -q]] of consecutive Euclidean steps: it maps
// the pair (U, V) to the pair (U', V') the steps lead to, U' = a00 U + a01 V, V' = a10 U + a11 V.
struct Mat {
    Pol a[2][2];
};

// Cofactors of a pair: a cofactor sequence not kept has null pointers.
struct Pair {
    Pol x, y;
    bool kept() const { return x.c != nullptr; }
};

struct Ctx {
    i64 p;
    Reducer red;
    int base;  // reductions up to this many degrees take classical steps
    Arena arena;
    bool avx2 = ntt_avx2::available();
    int matrix_transform = cutoff::halfgcd_matrix_transform(p);  // see apply_remainders
};

// Restores the arena to where it was when the scope began.
class Frame {
public:
    explicit Frame(Arena& a) : a_(a), m_(a.mark()) {}
    ~Frame() { a_.release(m_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

private:
    Arena& a_;
    Arena::Mark m_;
};

inline int max_deg(int a, int b) { return a > b ? a : b; }

int mul(Ctx& c, const Pol& x, const Pol& y, i64* out) {
    if (x.d < 0 || y.d < 0) return -1;
    return polmul64s(x.c, y.c, out, x.d, y.d, c.p, c.red);
}

// out = a*x + b*y, exact degree, when that fits in cap words; false otherwise (or without scratch).
bool comb(Ctx& c, const Pol& a, const Pol& x, const Pol& b, const Pol& y, i64* out, int cap, int* d) {
    Frame f(c.arena);
    const int n = max_deg(a.d + x.d, b.d + y.d) + 1;
    i64* t0 = c.arena.take(n > 0 ? n : 1);
    i64* t1 = c.arena.take(n > 0 ? n : 1);
    if (!t0 || !t1) return false;
    const int d0 = mul(c, a, x, t0), d1 = mul(c, b, y, t1);
    int r;
    if (d0 < 0) {
        polcopy64s(t1, d1, t0);
        r = d1;
    } else if (d1 < 0) {
        r = d0;
    } else {
        r = poldeg64s(t0, poladd64s(t0, t1, t0, d0, d1, c.p));
    }
    if (r >= cap) return false;
    polcopy64s(t0, r, out);
    *d = r;
    return true;
}

// (X, Y) = M (X, Y) in place; X and Y must have room for the results (the remainders shrink, and
// the cofactors stay below l words).
bool apply(Ctx& c, const Mat& M, Pol& X, Pol& Y, int cap) {
    Frame f(c.arena);
    i64* x = c.arena.take(cap);
    if (!x) return false;
    int dx, dy;
    if (!comb(c, M.a[0][0], X, M.a[0][1], Y, x, cap, &dx)) return false;
    if (!comb(c, M.a[1][0], X, M.a[1][1], Y, Y.c, cap, &dy)) return false;
    polcopy64s(x, dx, X.c);
    X.d = dx;
    Y.d = dy;
    return true;
}

// (out0, out1) = (M00 X + M01 Y, M10 X + M11 Y) modulo x^L - 1, L the least power of two >= n,
// their first n coefficients each, by the AVX2 kernel that transforms X and Y once for the four
// products and brings each sum back by one inverse transform (eight transforms where four products
// take twelve). The caller knows that both results have fewer than n coefficients, so they are
// the true sums. False (nothing written) where the kernel does not apply: no AVX2, entries of
// M below the cutoff (where the products are short and classical), lengths beyond the kernel's, or
// no scratch; the caller then forms the products.
constexpr u64 kMatrixKernelTerms = u64{1} << 17;  // the kernel's five primes cover sums this long
bool matrix_kernel(Ctx& c, const Mat& M, const Pol& X, const Pol& Y, int n, i64* out0, i64* out1) {
    if (!c.avx2 || n < 1 || M.a[1][1].d < c.matrix_transform) return false;
    size_t L = ntt_avx2::kMinLength;
    while (L < static_cast<size_t>(n)) L *= 2;
    if (L > ntt_avx2::kMaxLength) return false;
    const ntt_avx2::Operand v[2] = {{X.c, static_cast<size_t>(X.d + 1)}, {Y.c, static_cast<size_t>(Y.d + 1)}};
    ntt_avx2::Operand m[2][2];
    u64 terms = 0;
    for (int i = 0; i < 2; ++i) {
        u64 row = 0;
        for (int j = 0; j < 2; ++j) {
            const Pol& e = M.a[i][j];
            m[i][j] = {e.c, static_cast<size_t>(e.d + 1)};
            if (m[i][j].len > 2 * L || v[j].len > 2 * L) return false;
            // A coefficient of e*v mod x^L - 1 sums, for each term of the shorter factor, at most
            // ceil(longer / L) <= 2 terms of the longer one.
            row += 2 * static_cast<u64>(m[i][j].len < v[j].len ? m[i][j].len : v[j].len);
        }
        if (row > terms) terms = row;
    }
    if (terms > kMatrixKernelTerms) return false;
    return ntt_avx2::cyclic_matrix(v[0], v[1], m, L, static_cast<size_t>(n), terms, out0, out1, c.p, c.red);
}

// (X, Y) = M (X, Y) in place by the kernel, the results of fewer than n coefficients (n <= cap);
// false when the kernel does not apply.
bool apply_kernel(Ctx& c, const Mat& M, Pol& X, Pol& Y, int n, int cap) {
    if (n > cap) return false;
    Frame f(c.arena);
    i64* out = c.arena.take(2 * static_cast<int64_t>(n > 0 ? n : 1));
    if (!out || !matrix_kernel(c, M, X, Y, n, out, out + n)) return false;
    X.d = poldeg64s(out, n - 1);
    Y.d = poldeg64s(out + n, n - 1);
    polcopy64s(out, X.d, X.c);
    polcopy64s(out + n, Y.d, Y.c);
    return true;
}

// (X, Y) = M (X, Y) in place for two remainders of the sequence, X of degree above Y's and M the
// product of the quotient matrices of the steps from them. The steps' cofactor of Y, M11, has
// degree deg X - deg X' (the sum of the quotients' degrees), so X' = M00 X + M01 Y has degree
// n - 1 = deg X - deg M11 and Y' less: the top coefficients of the four products cancel, and the
// kernel needs a length of about deg X' instead of deg X + deg M. With a composite p the degree
// formula can fail, and then so do the results, which the contract leaves open; the caller's
// checks on the degrees still hold, since every result stays within n words.
bool apply_remainders(Ctx& c, const Mat& M, Pol& X, Pol& Y, int cap) {
    const int n = X.d - M.a[1][1].d + 1;
    if (Y.d < X.d && n >= 1 && n <= X.d + 1 && apply_kernel(c, M, X, Y, n, cap)) return true;
    return apply(c, M, X, Y, cap);
}

// Whether results of n coefficients without cancellation (cofactors, products of matrices) are
// better made by the kernel: its length is a power of two, where the products' transforms grow
// smoothly between powers of two, so it pays only when n is not much below that power.
bool kernel_pays(int n) {
    size_t L = ntt_avx2::kMinLength;
    while (L < static_cast<size_t>(n)) L *= 2;
    return 4 * static_cast<size_t>(n) >= 3 * L;
}

// (X, Y) = M (X, Y) in place for two cofactors: no cancellation, the results as long as the
// longest product.
bool apply_cofactors(Ctx& c, const Mat& M, Pol& X, Pol& Y, int cap) {
    int n = 0;
    for (const auto& row : M.a) n = max_deg(n, max_deg(row[0].d + X.d, row[1].d + Y.d) + 1);
    if (kernel_pays(n) && apply_kernel(c, M, X, Y, n, cap)) return true;
    return apply(c, M, X, Y, cap);
}

// X -= Q*Y in place, X of cap words. The capacity is checked rather than assumed: with a prime p
// the degrees never reach it, but with a composite one no degree bound of the sequence holds.
bool sub_mul(Ctx& c, Pol& X, const Pol& Q, const Pol& Y, int cap) {
    if (Y.d < 0 || Q.d < 0) return true;
    if (max_deg(X.d, Q.d + Y.d) + 2 > cap) return false;
    if (Q.d == 1) {
        X.d = polsubmul(X.c, Y.c, Q.c[1], Q.c[0], X.d, Y.d, c.p, c.red);
        return true;
    }
    Frame f(c.arena);
    i64* t = c.arena.take(Q.d + Y.d + 1);
    if (!t) return false;
    const int dt = mul(c, Q, Y, t);
    X.d = poldeg64s(X.c, polsub64s(X.c, t, X.c, X.d, dt, c.p));
    return true;
}

// U = U rem V for deg U >= deg V >= 0, the quotient into Q (deg U - deg V + 1 words); false when
// lc(V) has no inverse. A linear quotient is taken from the two top coefficients, as the
// classical loops take it.
bool divide(Ctx& c, Pol& U, const Pol& V, Pol& Q) {
    if (V.d < 0 || U.d < V.d) return false;
    const i64 w = lc_inverse(V.c, V.d, c.p);
    if (w == 0) return false;
    if (V.d > 0 && U.d - V.d == 1) {
        const LinearQuotient q = linear_quotient(U.c[U.d], U.c[U.d - 1], V.c[V.d - 1], w, c.p, c.red);
        U.d = polsubmul(U.c, V.c, q.a, q.b, U.d, V.d, c.p, c.red);
        Q.c[0] = q.b;
        Q.c[1] = q.a;
        Q.d = 1;
        return true;
    }
    const int r = poldiv64s(U.c, V.c, U.d, V.d, c.p, c.red);
    Q.d = U.d - V.d;
    polcopy64s(U.c + V.d, Q.d, Q.c);
    U.d = r;
    return true;
}

// (row 0, row 1) = (row 1, row 0 - Q row 1): one more step in M.
bool mat_step(Ctx& c, Mat& M, const Pol& Q, int cap) {
    for (int j = 0; j < 2; ++j) {
        if (!sub_mul(c, M.a[0][j], Q, M.a[1][j], cap)) return false;
        std::swap(M.a[0][j], M.a[1][j]);
    }
    return true;
}

bool new_mat(Ctx& c, Mat& M, int cap) {
    for (auto& row : M.a)
        for (auto& e : row)
            if (!(e.c = c.arena.take(cap))) return false;
    M.a[0][0].c[0] = M.a[1][1].c[0] = 1;
    M.a[0][0].d = M.a[1][1].d = 0;
    M.a[0][1].d = M.a[1][0].d = -1;
    return true;
}

bool hgcd(Ctx& c, Mat& M, int cap, const i64* U, int du, const i64* V, int dv, int reduce);

// The half-GCD proper on the copies U, V: the steps while deg V > deg U - reduce, into M (entries
// of cap words). Their quotients depend only on the top 2*reduce coefficients or so of U and V, so
// the first half is found recursively from a shorter top still, applied, one division made, and
// the second half found from the new pair in the same way.
bool hgcd_split(Ctx& c, Mat& M, int cap, Pol& U, Pol& V, int reduce) {
    const int goal = U.d - reduce;
    int first = (reduce + 1) / 2;
    if (first < 1) first = 1;
    if (first >= reduce) first = reduce - 1;
    Mat M1;
    // M1 takes the middle step too, so it needs room for the whole reduction.
    if (!hgcd(c, M1, cap, U.c, U.d, V.c, V.d, first)) return false;
    if (!apply_remainders(c, M1, U, V, U.d + 1)) return false;
    const int second = V.d - goal;
    if (V.d < 0 || second <= 0) {
        M = M1;
        return true;
    }
    Pol Q{c.arena.take(U.d - V.d + 1), 0};
    if (!Q.c || !divide(c, U, V, Q) || !mat_step(c, M1, Q, cap)) return false;
    std::swap(U, V);
    Mat M2;
    if (!hgcd(c, M2, second + 1, U.c, U.d, V.c, V.d, second)) return false;
    // M = M2 M1, column by column: column k of M is M2 times column k of M1.
    for (int k = 0; k < 2; ++k) {
        const Pol &x = M1.a[0][k], &y = M1.a[1][k];
        const int n = max_deg(max_deg(M2.a[0][0].d + x.d, M2.a[0][1].d + y.d),
                              max_deg(M2.a[1][0].d + x.d, M2.a[1][1].d + y.d)) +
                      1;
        if (kernel_pays(n) && n <= cap && matrix_kernel(c, M2, x, y, n, M.a[0][k].c, M.a[1][k].c)) {
            M.a[0][k].d = poldeg64s(M.a[0][k].c, n - 1);
            M.a[1][k].d = poldeg64s(M.a[1][k].c, n - 1);
            continue;
        }
        for (int i = 0; i < 2; ++i)
            if (!comb(c, M2.a[i][0], x, M2.a[i][1], y, M.a[i][k].c, cap, &M.a[i][k].d)) return false;
    }
    return true;
}

// M = the product of the quotient matrices of the Euclidean steps on (U, V), du > dv, taken while
// deg V > du - reduce: the pair they lead to is the first one (U', V') of the sequence with
// deg U' > du - reduce >= deg V'. The entries of M have degree below reduce (the sum of the
// quotients' degrees, du - deg U'), so cap >= reduce + 1 words hold them and one update in place.
// Only U[n..du] and V[n..dv] are read, n = du - 2*reduce + 2.
bool hgcd(Ctx& c, Mat& M, int cap, const i64* U, int du, const i64* V, int dv, int reduce) {
    if (!new_mat(c, M, cap)) return false;
    if (dv < 0 || dv <= du - reduce) return true;
    if (dv >= du) return false;  // only a composite p gets here
    Frame f(c.arena);
    const int n = max_deg(0, du - 2 * reduce + 2);
    Pol U1{c.arena.take(du - n + 1), du - n}, V1{c.arena.take(du - n + 1), dv - n};
    if (!U1.c || !V1.c) return false;
    polcopy64s(U + n, U1.d, U1.c);
    polcopy64s(V + n, V1.d, V1.c);
    if (reduce > c.base) {
        Mat R;
        if (!new_mat(c, R, cap) || !hgcd_split(c, R, cap, U1, V1, reduce)) return false;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 2; ++k) {
                polcopy64s(R.a[i][k].c, R.a[i][k].d, M.a[i][k].c);
                M.a[i][k].d = R.a[i][k].d;
            }
        return true;
    }
    int goal = U1.d - reduce;
    while (V1.d >= 0 && V1.d > goal) {
        Frame g(c.arena);
        Pol Q{c.arena.take(U1.d - V1.d + 1), 0};
        if (!Q.c || !divide(c, U1, V1, Q) || !mat_step(c, M, Q, cap)) return false;
        std::swap(U1, V1);
        // The steps left are those of hgcd on the pair with reduce' = deg U1 - goal, which read
        // only from n' = deg U1 - 2 reduce' + 2 up. The pair agrees with the whole remainders
        // there: after steps whose quotients sum to degree s, the part of the inputs below the
        // copy's offset n has been mapped to degree below n + s, and n' is exactly s above the
        // offset of the first copy. So the low words can be dropped as the sequence goes, which
        // halves the cost of the steps.
        const int drop = 2 * goal - U1.d + 2;
        if (drop > 0 && V1.d > goal) {
            U1.c += drop;
            U1.d -= drop;
            V1.c += drop;
            V1.d -= drop;
            goal -= drop;
        }
    }
    return true;
}

// The running state of the whole computation: the two latest remainders and, when kept, their
// cofactors with respect to the inputs.
struct State {
    Pol r0, r1;
    Pair s, t;
    int l;  // words of every buffer: the inputs' degrees, and every cofactor's, stay below l
};

bool apply_all(Ctx& c, const Mat& M, State& st) {
    if (!apply_remainders(c, M, st.r0, st.r1, st.l)) return false;
    if (st.s.kept() && !apply_cofactors(c, M, st.s.x, st.s.y, st.l)) return false;
    if (st.t.kept() && !apply_cofactors(c, M, st.t.x, st.t.y, st.l)) return false;
    return true;
}

// One step of the classical loop on the whole state (deg r1 >= 0): r0 = r0 rem r1 with the
// cofactors following, then the rotation. A first r0 of lower degree is its own remainder.
bool step(Ctx& c, State& st) {
    if (st.r0.d >= st.r1.d) {
        Frame f(c.arena);
        Pol Q{c.arena.take(st.r0.d - st.r1.d + 1), 0};
        if (!Q.c || !divide(c, st.r0, st.r1, Q)) return false;
        if (st.s.kept() && !sub_mul(c, st.s.x, Q, st.s.y, st.l)) return false;
        if (st.t.kept() && !sub_mul(c, st.t.x, Q, st.t.y, st.l)) return false;
    }
    std::swap(st.r0, st.r1);
    std::swap(st.s.x, st.s.y);
    std::swap(st.t.x, st.t.y);
    return true;
}

// Halves deg r0 (deg r0 > deg r1 >= 0): the steps while deg r1 > deg r0 - ceil(deg r0 / 2), in
// two half-GCDs on the whole polynomials with one division between them.
bool halve(Ctx& c, State& st) {
    const int reduce = (st.r0.d + 1) / 2, goal = st.r0.d - reduce;
    if (st.r1.d <= goal) return true;
    int first = (reduce + 1) / 2;
    if (first >= reduce) first = reduce - 1;
    {
        Frame f(c.arena);
        Mat M;
        if (!hgcd(c, M, first + 1, st.r0.c, st.r0.d, st.r1.c, st.r1.d, first) || !apply_all(c, M, st))
            return false;
    }
    if (st.r1.d < 0 || st.r1.d <= goal) return true;
    const int second = st.r1.d - goal;
    if (!step(c, st)) return false;
    Frame f(c.arena);
    Mat M;
    return hgcd(c, M, second + 1, st.r0.c, st.r0.d, st.r1.c, st.r1.d, second) && apply_all(c, M, st);
}

// Walks the sequence from the inputs' pair until deg r1 < cutoff (or r1 = 0). Every remainder
// has a leading coefficient with inverse, else false. With a prime p each round lowers deg r1;
// a round that does not (a composite p) declines rather than loop.
bool run(Ctx& c, State& st, int cutoff) {
    while (st.r1.d >= 0 && st.r1.d >= cutoff) {
        const int before = st.r1.d;
        if (st.r0.d <= st.r1.d) {
            if (!step(c, st)) return false;
        } else {
            if (!halve(c, st)) return false;
            if (st.r1.d >= 0 && !step(c, st)) return false;
        }
        if (st.r1.d >= before) return false;
    }
    return true;
}

bool new_pol(Ctx& c, Pol& P, int words, const i64* from, int d) {
    if (!(P.c = c.arena.take(words))) return false;
    polcopy64s(from, d, P.c);
    P.d = d;
    return true;
}

int64_t first_block(int l) { return 24 * static_cast<int64_t>(l) + 1024; }

}  // namespace

bool polgcd_half(i64* A, const i64* B, int dA, int dB, i64 p, int* dG) {
    const Reducer red(static_cast<u64>(p));
    const int l = max_deg(dA, dB) + 1;
    Ctx c{p, red, cutoff::halfgcd_base(p), Arena(first_block(l))};
    // The classical loop's pair: the input of larger degree first, A when they are equal.
    const bool swapped = dB > dA;
    State st{};
    st.l = l + 1;
    if (!new_pol(c, st.r0, st.l, swapped ? B : A, swapped ? dB : dA) ||
        !new_pol(c, st.r1, st.l, swapped ? A : B, swapped ? dA : dB))
        return false;
    if (!run(c, st, cutoff::gcd_end(p))) return false;
    GcdEnd e{st.r0.c, st.r0.d, lc_inverse(st.r0.c, st.r0.d, p)};
    if (st.r1.d >= 0) e = euclid_remainders(st.r0.c, st.r1.c, st.r0.d, st.r1.d, p, red);
    polcopy64s(e.g, e.dg, A);
    scale_to_monic(A, e.dg, e.w, red);
    *dG = e.dg;
    return true;
}

template <FastStep F>
bool polgcdext_half(const i64* A, const i64* B, int dA, int dB, i64* G, i64* S, i64* T, int* dG, int* dS,
                    int* dT, i64 p) {
    const Reducer red(static_cast<u64>(p));
    const int l = max_deg(dA, dB) + 1;
    Ctx c{p, red, cutoff::halfgcd_base(p), Arena(first_block(l))};
    State st{};
    st.l = l + 1;
    const i64 one = 1;
    if (!new_pol(c, st.r0, st.l, A, dA) || !new_pol(c, st.r1, st.l, B, dB)) return false;
    // r0 = 1*A + 0*B, r1 = 0*A + 1*B.
    if (S && (!new_pol(c, st.s.x, st.l, &one, 0) || !new_pol(c, st.s.y, st.l, &one, -1))) return false;
    if (T && (!new_pol(c, st.t.x, st.l, &one, -1) || !new_pol(c, st.t.y, st.l, &one, 0))) return false;
    if (!run(c, st, cutoff::gcdext_end(p))) return false;
    EuclidState es{st.r0.c,  st.r1.c,  st.r0.d,  st.r1.d,  st.s.x.c, st.s.y.c,
                   st.s.x.d, st.s.y.d, st.t.x.c, st.t.y.c, st.t.x.d, st.t.y.d};
    i64 w;
    if (st.r1.d < 0) {
        // The last step left zero: r0 is the last remainder and its cofactors are s0, t0.
        std::swap(es.r0, es.r1);
        std::swap(es.d0, es.d1);
        std::swap(es.s0, es.s1);
        std::swap(es.ds0, es.ds1);
        std::swap(es.t0, es.t1);
        std::swap(es.dt0, es.dt1);
        w = lc_inverse(es.r1, es.d1, p);
    } else {
        w = euclid_cofactors<F>(es, G, p, red);
    }
    store_gcdext(es, w, G, S, T, dG, dS, dT, p);
    return true;
}

template bool polgcdext_half<FastStep::Reporting>(const i64*, const i64*, int, int, i64*, i64*, i64*, int*,
                                                  int*, int*, i64);
template bool polgcdext_half<FastStep::Silent>(const i64*, const i64*, int, int, i64*, i64*, i64*, int*, int*,
                                               int*, i64);

}  // namespace modp::poly
