// The cubic lift. With LC(y) the coefficient of x^dx of A and L = LC^(n-1), every factor of A*L can
// be given the leading coefficient LC, which fixes the factorisation uniquely: the lift is that of
// A*L, in powers of z = y - alpha, and the surplus L is divided out at the end (the contents of the
// first n - 1 factors, what remains of L from the last).
//
// Step k: with the rows 0 .. k-1 known, the coefficient of z^k of A*L - prod F_j, the rows k taken
// as zero, is c_k = sum_j (row k of F_j) prod_{i != j} f_i. Row k of F_j is LC(z + alpha)[k] x^deg_j
// plus the correction sigma_j, deg sigma_j < deg f_j, of the Diophantine equation for what remains
// of c_k once the leading-coefficient parts are taken off. The coefficient of the product comes
// from the product trees at the E points, one interpolation per step.
#include "hensel2/cubic.h"

#include <cstdio>
#include <initializer_list>

#include "hensel2/dionvar.h"
#include "hensel2/series.h"
#include "hensel2/symmetric.h"
#include "hensel2/zshift.h"
#include "modarith/alloc.h"
#include "polyalg2/poly.h"
#include "polybivar1/content.h"
#include "polybivar1/delayed.h"
#include "polybivar1/eea.h"
#include "polybivar1/lagrange.h"
#include "polybivar1/shift.h"

namespace modp::hensel {

using arith::Reducer;
using arith::u64;

i64 allocateSpaceCubic(int n, i64 dx, i64 dy, i64 d) {
    const i64 T = tree_nodes(n);
    return d * n * (n - 1) / 2 + n + 6 * n * (d + 1) + 3 * dx + (d + 1) * (dx / 2 + 2) + 2 * n * (dy + 1) +
           32 * dy + 4 * (dx + 2) * n * (dy + 1) * tree_levels(n) + 2 * T * (dx + 2) +
           (dx + 2) * (dx + dy + 2 * n + (dx + 4) / 2 + 5) + 38;
}

CubicLayout cubic_layout(int n, int dx, int dy, int d) {
    const i64 N = dx % 2 ? dx + 1 : dx, E = N + 1, T = tree_nodes(n), w = dx + 1;
    CubicLayout l{};
    i64 at = 0;
    auto take = [&](i64 words) {
        const i64 here = at;
        at += words;
        return here;
    };
    l.images = take(static_cast<i64>(n) * (d + 1));
    l.lc = take(dy + 1);
    l.lc_shifted = take(dy + 1);
    l.lpow = take(static_cast<i64>(n - 1) * (dy + 1));
    l.lpow_shifted = take(static_cast<i64>(n - 1) * (dy + 1));
    l.cofactors = take(n * w);
    l.error = take(w);
    l.products = take((n - 1) + static_cast<i64>(d) * n * (n - 1) / 2);
    l.shifted_a = take(w * (dy + 1));
    l.corrections = take(static_cast<i64>(n) * (d + 1));
    l.points = take(E);
    l.values = take(E);
    l.matrix = take(E * E);
    l.coefficient = take(E);
    l.powers = take(N / 2 * (d + 1));
    l.inverses = take((n - 1) * w);
    l.caps = take(E * T);
    l.lens = take(E * T);
    // During the lift: the Diophantine solve, and the interpolation's n/2 + 1 words.
    l.scratch = take(2 * (d + dx + 2 * static_cast<i64>(n) * d + 4) + N / 2 + 1);
    l.delta = take(n);
    l.pool = at;
    l.total = allocateSpaceCubic(n, dx, dy, d);
    // Before the lift: the product of the images (nd + 1 words), the multi-factor Euclid, the
    // interpolation set-up, the shift of A. After it: a content, a column and the shift back.
    const i64 nd = static_cast<i64>(n) * d;
    const i64 setup = (N + 1) * (N + 2) / 2 + 1 > 2 * N + 6 ? (N + 1) * (N + 2) / 2 + 1 : 2 * N + 6;
    const i64 shift = 32 * (dy + 1), after = 3 * (2 * static_cast<i64>(dy) + 1);
    l.pool_scratch = 0;
    for (i64 words : {nd + 1 + w, d + 5 + 4 * nd, 4 * static_cast<i64>(n) * (d + 1), setup, shift, after})
        if (words > l.pool_scratch) l.pool_scratch = words;
    // Per point: the T first words, and below 4 words per coefficient on every level, whose
    // lengths add up to at most dz <= n dy.
    l.pool_series = E * (T + 4 * tree_levels(n) * n * dy);
    return l;
}

namespace {

// Up to this x-degree two factors are multiplied row by row, above it through the series: the
// direct product costs about (dx/2)^4 products per lift, the series about dx^3/2.
constexpr int kDirectMaxDx = 32;

// Up to this x-degree the corrections of the unique solution come from a precomputed matrix per
// factor, the rows x^i s_j mod f_j (i = 0 .. dx), so that sigma_j = c s_j mod f_j is deg f_j dot
// products with c: (dx + 1) deg f_j products and deg f_j reductions, against two divisions and a
// product, with a reduction per quotient coefficient. The dx (dx + 1) words grow quadratically.
constexpr int kMatrixMaxDx = 128;

constexpr const char* kPoolMessage = "Error: the series pool of the workspace is exhausted\n";

// The quotient of column c of a factor block (rows 0 .. rows, width w) by g (degree dg), exactly
// divisible: written back over rows 0 .. deg - dg, the rows above it up to `rows` cleared. col:
// rows + 1 words.
void divide_column(i64* F, i64 w, int c, int rows, const i64* g, int dg, i64* col, i64 p,
                   const Reducer& red) {
    for (int r = 0; r <= rows; ++r) col[r] = F[r * w + c];
    const int e = poly::poldeg64s(col, rows);
    if (e < 0) return;
    if (dg == 0) {
        // The quotient by a constant: 1 leaves the column as it is.
        if (g[0] == 1) return;
        const u64 inv = red.shifted(static_cast<u64>(arith::modinv64s(g[0], p)));
        for (int r = 0; r <= e; ++r)
            F[r * w + c] = static_cast<i64>(red.mul_shifted(static_cast<u64>(col[r]), inv));
        return;
    }
    poly::poldiv64s(col, g, e, dg, p, red);
    for (int r = 0; r <= rows; ++r) F[r * w + c] = r <= e - dg ? col[dg + r] : 0;
}

struct LiftScratch {
    explicit LiftScratch(int n, i64 series) : ints(4 * static_cast<i64>(n)), table(series) {}
    arith::Scratch<int> ints;
    arith::Scratch<i64*> table;
};

}  // namespace

int HenselLiftCubic(const i64* A, int dx, int dy, i64* rowdeg, i64* ydeg, const i64* images, int n, int d,
                    i64* factors, i64 alpha, i64* work, i64 p) {
    if (n < 2) {
        std::printf("This algorithm requires n >= 2");
        return -1;
    }
    const Reducer red(static_cast<u64>(p));
    const CubicLayout lay = cubic_layout(n, dx, dy, d);
    const int N = dx % 2 ? dx + 1 : dx;
    const i64 E = N + 1, T = tree_nodes(n), w = dx + 1, block = 2 * w * (dy + 1);
    // Only the columns 0 .. dx exist in a row; the images have no coefficient above dx either.
    const int dcol = d < dx ? d : dx;
    auto mul = [&](i64 a, i64 b) {
        return static_cast<i64>(red.mul(static_cast<u64>(a), static_cast<u64>(b)));
    };

    i64* f = work + lay.images;
    i64* LC = work + lay.lc;
    i64* LCs = work + lay.lc_shifted;
    i64* Lp = work + lay.lpow;
    i64* Ls = work + lay.lpow_shifted;
    i64* U = work + lay.cofactors;
    i64* ck = work + lay.error;
    i64* P = work + lay.products;
    i64* As = work + lay.shifted_a;
    i64* sigma = work + lay.corrections;
    i64* pts = work + lay.points;
    i64* vals = work + lay.values;
    i64* M = work + lay.matrix;
    i64* prod = work + lay.coefficient;
    i64* powers = work + lay.powers;
    i64* S = work + lay.inverses;
    i64* caps = work + lay.caps;
    i64* lens = work + lay.lens;
    i64* scratch = work + lay.scratch;
    i64* delta = work + lay.delta;
    i64* pool = work + lay.pool;
    const i64* pool_end = work + lay.total;

    LiftScratch own(n, E * T);
    int* deg = own.ints;
    int* cur = deg + n;
    int* last = cur + n;
    int* Sdeg = last + n;

    // The leading coefficient, its power L = LC^(n-1), and both shifted by alpha.
    for (int i = 0; i <= dy; ++i) LC[i] = A[i * w + dx];
    const int dlc = poly::poldeg64s(LC, dy);
    poly::polcopy64s(LC, dy, LCs);
    poly::polcopy64s(LC, dy, Lp);
    int dL = dlc;
    for (int i = 0; i < n - 2; ++i) dL = poly::polmul64s(Lp, LC, Lp, dL, dlc, p, red);
    const int dz = dy + dL;
    poly::polcopy64s(Lp, dL, Ls);
    if (alpha != 0) {
        // The shift of a single column is the univariate Taylor shift, which needs no scratch.
        if (dlc > 0) bivar::TaylorShift2(LCs, dlc, alpha, p);
        if (dL > 0) bivar::TaylorShift2(Ls, dL, alpha, p);
    }
    const i64 lc_alpha = poly::poleval64s<poly::EvalPoint::Residue>(LC, dlc, alpha, p);

    // Scaled images f_j = r_j LC(alpha)/lc(r_j), also row 0 of F_j.
    poly::cleanArray64s(f, static_cast<int>(lay.lc - lay.images));
    for (int j = 0; j < n; ++j) {
        const i64* r = images + static_cast<i64>(j) * (d + 1);
        deg[j] = poly::poldeg64s(r, d);
        cur[j] = deg[j];
        last[j] = 0;
        if (deg[j] < 0) continue;
        const i64 s = mul(lc_alpha, arith::modinv64s(r[deg[j]], p));
        for (int i = 0; i <= deg[j]; ++i) {
            f[j * (d + 1) + i] = mul(r[i], s);
            if (i <= dx) factors[j * block + i] = f[j * (d + 1) + i];
        }
    }

    // Cofactors U_j = prod_{i != j} f_i, from the whole product divided by f_j; the product is
    // formed in the pool, which holds nothing yet.
    int dU = -1;
    if (n == 2) {
        poly::cleanArray64s(U, static_cast<int>(2 * w));
        poly::polcopy64s(f + (d + 1), dcol, U);
        poly::polcopy64s(f, dcol, U + w);
        dU = deg[0] + deg[1];
    } else {
        i64* whole = pool;
        i64* row = pool + static_cast<i64>(n) * d + 1;
        poly::polcopy64s(f, d, whole);
        dU = deg[0];
        for (int j = 1; j < n; ++j) dU = poly::polmul64s(whole, f + j * (d + 1), whole, dU, deg[j], p, red);
        const int top = dU < dx ? dU : dx;
        for (int j = 0; j < n; ++j) {
            i64* Uj = U + j * w;
            poly::cleanArray64s(row, dx + 1);
            poly::polcopy64s(whole, top, row);
            if (deg[j] >= 0) poly::poldiv64s(row, f + j * (d + 1), dx, deg[j], p, red);
            poly::cleanArray64s(Uj, dx + 1);
            for (int i = deg[j] < 0 ? 0 : deg[j]; i <= top; ++i) Uj[i - deg[j]] = row[i];
        }
    }

    // Points 0, 1, p - 1, 2, p - 2, ..., the interpolation matrix, and the powers g^i.
    // Two factors of small degree: the product's coefficient directly from their rows, as one sum
    // per power of x. With deg r_0 + deg r_1 = dx every row of F_j has x-degree at most deg r_j
    // (the corrections are reduced modulo f_j, the leading coefficient sits at x^deg_j), so the
    // product has x-degree at most dx <= N and its interpolation at the points is exact: both ways
    // give the same coefficient at every step.
    const bool direct = n == 2 && deg[0] >= 0 && deg[1] >= 0 && deg[0] + deg[1] == dx && dx <= kDirectMaxDx;
    if (!direct) {
        bivar::symmetric_points(pts, N, p);
        if (!symmetric_interp_setup(M, N, pool, p, red)) bivar::LagInterpSetup(M, pts, N, pool, p);
    }
    for (int g = 1; g <= N / 2 && !direct; ++g) {
        i64* row = powers + static_cast<i64>(g - 1) * (d + 1);
        row[0] = 1;
        for (int i = 1; i <= d; ++i) row[i] = mul(row[i - 1], g);
    }

    // When the degrees of the images add up to dx, every error coefficient has degree below dx
    // (each factor's coefficient of x^deg_j is LC throughout), so the corrections are the unique
    // solution with deg sigma_j < deg f_j: sigma_j = c s_j mod f_j, s_j = U_j^(-1) mod f_j. Each
    // costs two reductions modulo f_j and one short product (or deg f_j dot products with the
    // matrix of x^i s_j mod f_j), against the peeling of the general solve. The s_j, of degree
    // below deg_j, replace the general solve's inverses, packed.
    int degree_sum = 0;
    for (int j = 0; j < n; ++j) degree_sum += deg[j] > 0 ? deg[j] : 0;
    bool own_inverses = degree_sum == dx && lc_alpha != 0;
    for (int j = 0; j < n; ++j) own_inverses = own_inverses && deg[j] >= 0;
    if (own_inverses && lay.total - lay.pool < static_cast<i64>(dx) + 1 + 5 * (static_cast<i64>(dcol) + 2))
        own_inverses = false;
    const bool unique = own_inverses && dz > 0;
    // The matrices: where the interpolation matrix is not needed, in its (dx + 1)^2 words.
    arith::OptionalScratch<i64> heap(unique && !direct && dx <= kMatrixMaxDx ? static_cast<i64>(dx) * w : 0);
    i64* rows = !unique || dx > kMatrixMaxDx ? nullptr : direct ? M : heap.get();
    if (own_inverses) {
        // With every f_j non-zero, the f_j are pairwise coprime exactly when each f_j of positive
        // degree is coprime to its cofactor U_j, that is when U_j is invertible modulo f_j: the
        // verdict that MultiEEA and generateGcdexS give from gcd(f_j, f_{j+1} ... f_{n-1}).
        i64* u = pool;
        i64* G = u + dx + 1;
        i64* inv = G + dcol + 1;
        i64* W = inv + dcol + 1;
        i64 at = 0, top = 0;
        for (int j = 0; j < n; ++j) {
            Sdeg[j] = -1;
            if (deg[j] == 0) continue;
            const i64* fj = f + j * (d + 1);
            const int du = poly::poldeg64s(U + j * w, dx);
            poly::polcopy64s(U + j * w, du, u);
            const int r = poly::poldiv64s(u, fj, du, deg[j], p, red);
            const int ds = r < 0 ? -1 : poly::polmodinv64s(u, fj, r, deg[j], G, inv, W, p);
            if (ds < 0) {
                std::printf("The input factors are not coprime");
                return -1;
            }
            poly::polcopy64s(inv, ds, S + at);
            Sdeg[j] = ds;
            if (rows) {
                // Column i of factor j's block is x^i s_j mod f_j: its coefficient t at row t.
                i64* Mj = rows + top;
                const int dj = deg[j];
                for (int t = 0; t < dj; ++t) inv[t] = t <= ds ? inv[t] : 0;
                const i64 lcinv = arith::modinv64s(fj[dj], p);
                for (int i = 0; i <= dx; ++i) {
                    for (int t = 0; t < dj; ++t) Mj[static_cast<i64>(t) * w + i] = inv[t];
                    const i64 q = mul(inv[dj - 1], lcinv);
                    for (int t = dj - 1; t >= 1; --t) inv[t] = arith::sub64s(inv[t - 1], mul(q, fj[t]), p);
                    inv[0] = arith::neg64s(mul(q, fj[0]), p);
                }
                top += static_cast<i64>(dj) * w;
            }
            at += deg[j];
        }
    } else {
        // MultiEEA's own verdict takes the gcds at the nominal degree d, which is meaningful only
        // when every image has degree d; the inverses' gcds, at the actual degrees, give it for all.
        bivar::MultiEEA(f, d, n, P, pool, p);
        if (bivar::generateGcdexS(f, n, d, P, dx, S, Sdeg, pool, p) != 0) {
            std::printf("The input factors are not coprime");
            return -1;
        }
    }

    poly::polcopy64s(A, static_cast<int>(w * (dy + 1)) - 1, As);
    if (alpha != 0) shift_rows(As, w, dx + 1, dy, alpha, p, red);

    // Series i starts at pool word i with capacity 1 and length 0.
    i64** table = own.table;
    for (i64 i = 0; i < E * T; ++i) {
        pool[i] = 0;
        table[i] = pool + i;
        caps[i] = 1;
        lens[i] = 0;
    }
    i64* bump = pool + E * T;
    const SeriesStore all{table, caps, lens, &bump, pool_end, Growth::Tight};
    auto exhausted = [] {
        std::printf("%s", kPoolMessage);
        return -1;
    };
    auto degree_failure = [&] {
        std::printf("Error: sum of degrees not equal to %d\n", dz);
        return -1;
    };

    // One accumulator for every sum of the lift: convolutions of at most dz + 1 terms, rows of at
    // most d/2 + 1, the error coefficient's at most dz + 1.
    i64 terms = direct ? (static_cast<i64>(dz) + 1) * (dcol + 1) : (dz > d ? dz : d) + 1;
    if (rows && terms < w) terms = w;
    int sum_last = 0;
    const int lifted = bivar::with_delayed_accumulator(p, terms, red, [&](auto& acc) -> int {
        if (!direct) {
            if (!fast_eval(all, factors, powers, 0, n, T, cur, last, d, dx, dy, p, red, acc, PowerTable::All))
                return exhausted();
            for (i64 q = 0; q < E; ++q) {
                i64 unused;
                if (!tree_coefficient(all.at(q * T), n, 0, acc, &unused)) return exhausted();
            }
        }

        i64 counter = 0;
        bool complete = false;
        for (int k = 1; k <= dz; ++k) {
            if (direct) {
                // sum over i = 1 .. k-1 of F_0[i] F_1[k - i], rows k counted as zero.
                const i64* F0 = factors;
                const i64* F1 = factors + block;
                const int i0 = k - last[1] > 1 ? k - last[1] : 1, i1 = k - 1 < last[0] ? k - 1 : last[0];
                for (int m = 0; m <= dx; ++m) {
                    acc.reset();
                    const int lo = m - deg[1] > 0 ? m - deg[1] : 0, hi = m < deg[0] ? m : deg[0];
                    for (int i = i0; i <= i1 && lo <= hi; ++i) {
                        const i64* a = F0 + i * w;
                        const i64* b = F1 + (k - i) * w + m;
                        int t = lo;
                        for (; t < hi; t += 2)
                            acc.add_pair(static_cast<u64>(a[t]), static_cast<u64>(b[-t]),
                                         static_cast<u64>(a[t + 1]), static_cast<u64>(b[-t - 1]));
                        if (t == hi) acc.add(static_cast<u64>(a[t]), static_cast<u64>(b[-t]));
                    }
                    prod[m] = acc.value();
                }
            } else {
                for (i64 q = 0; q < E && !complete; ++q)
                    if (!tree_coefficient(all.at(q * T), n, k, acc, vals + q)) return exhausted();
                for (i64 q = 0; q < E && complete; ++q) {
                    const i64 root = q * T + T - 1;
                    vals[q] = lens[root] >= k ? table[root][k] : 0;
                }
                bivar::lag_interp_eval(M, vals, prod, N, scratch, p, &counter, red);
            }

            // c_k = [z^k] A(x, z + alpha) L(z + alpha) - the product's coefficient.
            const int s0 = k - dy > 0 ? k - dy : 0, s1 = k < dL ? k : dL;
            if (dL == 0) {
                // L is a constant (1 when A is monic in x): row k of the shifted A times it.
                const i64* row = k <= dy ? As + k * w : nullptr;
                for (int i = 0; i <= dx; ++i) {
                    const i64 v = !row ? 0 : Ls[0] == 1 ? row[i] : mul(Ls[0], row[i]);
                    ck[i] = arith::sub64s(v, prod[i], p);
                }
            } else {
                for (int i = 0; i <= dx; ++i) {
                    acc.reset();
                    for (int s = s0; s <= s1; ++s)
                        acc.add(static_cast<u64>(Ls[s]), static_cast<u64>(As[(k - s) * w + i]));
                    ck[i] = arith::sub64s(acc.value(), prod[i], p);
                }
            }
            const i64 lck = k <= dlc ? LCs[k] : 0;
            if (lck != 0)
                for (int j = 0; j < n; ++j) {
                    if (deg[j] < 0) continue;
                    const i64* Uj = U + j * w;
                    for (int i = deg[j]; i <= dU && i <= dx; ++i)
                        ck[i] = arith::sub64s(ck[i], mul(lck, Uj[i - deg[j]]), p);
                }
            const bool zero = poly::poldeg64s(ck, dx) < 0;
            if (zero && lck == 0) continue;
            if (!zero && sum_last == dz) {
                std::puts("Error: c_k != 0 when the sum of degrees is equal to dz\n");
                return -1;
            }
            poly::cleanArray64s(sigma, static_cast<int>(static_cast<i64>(n) * (d + 1)));
            if (!zero && !unique) Dionvar(f, n, d, ck, dx, P, S, Sdeg, scratch, sigma, p, &counter, red);
            if (!zero && rows) {
                const int dc = poly::poldeg64s(ck, dx);
                i64 top = 0;
                for (int j = 0; j < n; ++j) {
                    if (deg[j] == 0) continue;
                    i64* sj = sigma + static_cast<i64>(j) * d;
                    for (int t = 0; t < deg[j]; ++t) sj[t] = bivar::dot(acc, rows + top + t * w, ck, dc + 1);
                    top += static_cast<i64>(deg[j]) * w;
                }
            } else if (!zero && unique) {
                i64* rem = scratch;
                i64* t = rem + dx + 1;
                const int dc = poly::poldeg64s(ck, dx);
                i64 at = 0;
                for (int j = 0; j < n; ++j) {
                    if (deg[j] == 0) continue;
                    const i64* fj = f + j * (d + 1);
                    poly::polcopy64s(ck, dc, rem);
                    const int r = poly::poldiv64s(rem, fj, dc, deg[j], p, red);
                    const int dt = poly::polmul64s(rem, S + at, t, r, Sdeg[j], p, red);
                    const int ds = dt < 0 ? -1 : poly::poldiv64s(t, fj, dt, deg[j], p, red);
                    const int top = ds < deg[j] - 1 ? ds : deg[j] - 1;
                    poly::polcopy64s(t, top, sigma + static_cast<i64>(j) * d);
                    at += deg[j];
                }
            }

            // A factor block has rows up to 2dy + 1, and the content and division read rows up to 2dy:
            // the image of a true factorisation has no factor of z-degree above 2dy (each is a factor
            // of A of y-degree <= dy times LC / its own leading coefficient, deg LC <= dy).
            if (k > 2 * dy) {
                for (i64 i = 0; i < static_cast<i64>(n) * d; ++i)
                    if (sigma[i] != 0) return degree_failure();
            } else {
                for (int j = 0; j < n; ++j) {
                    i64* row = factors + j * block + k * w;
                    cur[j] = -1;
                    for (int i = 0; i < d && i <= dx; ++i) {
                        const i64 v = sigma[static_cast<i64>(j) * d + i];
                        if (v == 0) continue;
                        row[i] = v;
                        cur[j] = i;
                        last[j] = k;
                    }
                    if (deg[j] >= 0 && deg[j] <= dx) row[deg[j]] = lck;
                    if (lck != 0) {
                        cur[j] = deg[j];
                        last[j] = k;
                    }
                }
            }
            sum_last = 0;
            for (int j = 0; j < n; ++j) sum_last += last[j];
            // z-degrees only grow: past dz they can never add up to dz again.
            if (sum_last > dz) return degree_failure();
            if (direct) continue;
            if (!fast_eval(all, factors, powers, k, n, T, cur, last, d, dx, dy, p, red, acc, PowerTable::All))
                return exhausted();
            for (i64 q = 0; q < E; ++q)
                if (!correct_tree(all.at(q * T), n, k, p, red, delta)) return exhausted();
            // Once the z-degrees add up to dz a later step that writes a row ends the lift at once
            // (its error is then not zero, or its rows raise the sum past dz): the leaves are final,
            // and every coefficient the trees will be asked for can be formed now, in one pass per
            // node instead of one visit of every node per step.
            if (sum_last == dz && k < dz) {
                for (i64 q = 0; q < E; ++q)
                    if (!tree_complete(all.at(q * T), n, k + 1, acc)) return exhausted();
                complete = true;
            }
        }
        return 0;
    });
    if (lifted != 0) return lifted;
    if (sum_last != dz) return degree_failure();

    // The contents of F_0 .. F_{n-2} in x, which together hold L up to the content of A, and what
    // remains of L from F_{n-1}. The pool's words are free again.
    // With a constant LC, column deg_j of every F_j is the constant LC(alpha) != 0 (row 0 holds
    // f_j, whose coefficient of x^deg_j is LC(alpha), and every later row has LC's coefficient 0
    // there), so each content is a constant, L is one, and dividing by them scales each factor by
    // a constant, which the normalisation below takes out again: there is nothing to divide.
    bool constant_lc = dlc == 0 && lc_alpha != 0;
    for (int j = 0; j < n; ++j) constant_lc = constant_lc && deg[j] >= 0 && deg[j] <= dx;
    const int top_row = 2 * dy;
    i64* g = pool;
    i64* gw = g + top_row + 1;
    i64* col = gw + top_row + 1;
    for (int j = 0; j < n - 1 && constant_lc; ++j) ydeg[j] = last[j];
    if (constant_lc) ydeg[n - 1] = last[n - 1];
    for (int j = 0; j < n - 1 && !constant_lc; ++j) {
        i64* Fj = factors + j * block;
        const int P_ = bivar::Content(Fj, g, dcol, dx, top_row, p, gw);
        ydeg[j] = last[j] - P_;
        for (int c = 0; c <= dcol; ++c) divide_column(Fj, w, c, top_row, g, P_, col, p, red);
        if (dL > 0) {
            poly::poldiv64s(Ls, g, dL, P_, p, red);
            for (int i = 0; i <= dL - P_; ++i) Ls[i] = Ls[P_ + i];
            dL -= P_;
        }
    }
    if (!constant_lc) {
        i64* Fl = factors + static_cast<i64>(n - 1) * block;
        for (int c = 0; c <= dcol; ++c) divide_column(Fl, w, c, top_row, Ls, dL, col, p, red);
        ydeg[n - 1] = last[n - 1] - dL;
    }

    // Back to powers of y, the row degrees, and the scaling to F_j(x, alpha) = r_j.
    for (int j = 0; j < n; ++j) {
        i64* Fj = factors + j * block;
        const int R = static_cast<int>(ydeg[j]);
        // The rows above the y-degree and the columns above d are zero and stay so under the shift.
        if (alpha != 0) shift_rows(Fj, w, dcol + 1, R, p - alpha, p, red);
        for (int r = 0; r <= R; ++r) rowdeg[j * (dy + 1) + r] = poly::poldeg64s(Fj + r * w, dcol);
    }
    for (int j = 0; j < n; ++j) {
        i64* Fj = factors + j * block;
        const i64* rj = images + static_cast<i64>(j) * (d + 1);
        const int R = static_cast<int>(ydeg[j]);
        int m = static_cast<int>(rowdeg[j * (dy + 1) + R]);
        auto at_alpha = [&](int i) {
            i64 v = 0;
            for (int r = R; r >= 0; --r) v = arith::add64s(mul(v, alpha), Fj[r * w + i], p);
            return v;
        };
        if (m >= 0 && rj[m] == 0) {
            // The top row's degree is no coefficient of r_j: scale by the highest coefficient of
            // F_j(x, alpha) that is non-zero instead.
            for (int i = dcol; i >= 0; --i)
                if (at_alpha(i) != 0) {
                    m = i;
                    break;
                }
        }
        const i64 v = m >= 0 ? at_alpha(m) : 0;
        const i64 s = m >= 0 ? mul(rj[m], arith::modinv64s(v, p)) : 0;
        const u64 ss = red.shifted(static_cast<u64>(s));
        for (int r = 0; r <= R; ++r)
            for (int i = 0; i <= rowdeg[j * (dy + 1) + r]; ++i)
                Fj[r * w + i] = static_cast<i64>(red.mul_shifted(static_cast<u64>(Fj[r * w + i]), ss));
    }
    return 0;
}

}  // namespace modp::hensel
