// Lifting in powers of z = y - alpha with partial products Q_j = F_j * Q_{j+1} (Q_{n-1} = F_{n-1}),
// so that A = F_0 * Q_1. At step k the rows k of the factors are unknown: counting them as zero,
// row k of every Q_j and of F_0 * Q_1 follows from the rows already known, and the error
// c_k = A_k - (F_0 Q_1)_k is what the new rows must add. Since every row k enters the product only
// through the terms F_j[k] * prod_{i != j} F_i[0], the new rows are the solution sigma_j of
// sum_j sigma_j prod_{i != j} r_i = c_k, and the change they make to Q_j[k] is, level by level,
// delta_j = F_j[0] delta_{j+1} + F_j[k] Q_{j+1}[0] with delta_{n-1} = F_{n-1}[k] (a product of two
// new rows falls on z^(2k)).
//
// The rows are formed one of two ways, which give the same c_k and so the same factors:
// - Row products: every row product a full product in x accumulated in 128 bits and reduced once
//   per coefficient (the fastPolyMult kernel), truncated at x-degree dx. The rows of a true
//   product of factors never go beyond it, and since x-degrees add in every product, a term above
//   dx could only feed terms above dx, which no c_k reads. So the truncation changes no c_k for
//   any input, and it keeps every write inside its row.
// - Values (quartic_values.h): every row held untruncated as its values at more points than
//   the x-degree of any row of F_0 Q_1 can reach, so that a row product is one product per
//   point, about (k + 1) N products per level and step against k row products, and c_k's
//   coefficients 0 .. dx come back by interpolation, exactly those of the untruncated row.
// The solve is Dionvar's peeling, or sigma_j = c_k s_j mod r_j where that is the same solution.
#include "hensel2/quartic.h"

#include <cstdio>

#include "hensel2/dionvar.h"
#include "hensel2/quartic_values.h"
#include "modarith/alloc.h"
#include "polyalg2/poly.h"
#include "polybivar1/eea.h"
#include "polybivar1/kernels.h"
#include "polybivar1/shift.h"

namespace modp::hensel {

namespace {

using arith::Reducer;
using arith::Scratch;
using arith::u64;

// The x-degree of a product of rows of x-degrees a and b (-1 for a zero row), capped at dx.
int product_degree(int a, int b, int dx) {
    if (a < 0 || b < 0) return -1;
    return a + b < dx ? a + b : dx;
}

// The factors, the partial products and the x-degrees of all their rows. Level j = 0 .. n-1 is
// F_j; Q_j for j = 1 .. n-2 has its own block, and Q_{n-1} is F_{n-1} itself.
class Rows {
public:
    Rows(i64* factors, int n, int dx, int dy)
        : n_(n),
          dx_(dx),
          width_(static_cast<i64>(dx) + 1),
          rows_(dy + 1),
          F_(factors),
          Q_(n > 2 ? static_cast<i64>(n - 2) * width_ * rows_ : 0),
          xF_(static_cast<i64>(n) * rows_),
          xQ_(static_cast<i64>(n) * rows_),
          zF_(n) {
        const i64 qwords = n > 2 ? static_cast<i64>(n - 2) * width_ * rows_ : 0;
        for (i64 i = 0; i < qwords; ++i) Q_[i] = 0;
        for (i64 i = 0; i < static_cast<i64>(n) * rows_; ++i) xF_[i] = xQ_[i] = -1;
        for (int j = 0; j < n; ++j) zF_[j] = 0;
    }

    i64* F(int j, int r) const { return F_ + (static_cast<i64>(j) * rows_ + r) * width_; }
    int& xF(int j, int r) const { return xF_[static_cast<i64>(j) * rows_ + r]; }
    int& zF(int j) const { return zF_[j]; }
    i64* Q(int j, int r) const {
        return j == n_ - 1 ? F(j, r) : Q_ + (static_cast<i64>(j - 1) * rows_ + r) * width_;
    }
    int& xQ(int j, int r) const { return j == n_ - 1 ? xF(j, r) : xQ_[static_cast<i64>(j) * rows_ + r]; }
    // Rows of Q_j above the sum of the z-degrees of F_j .. F_{n-1} are zero.
    int zQ(int j) const {
        int s = 0;
        for (int i = j; i < n_; ++i) s += zF_[i];
        return s;
    }
    int dx() const { return dx_; }

private:
    int n_, dx_;
    i64 width_, rows_;
    i64* F_;
    Scratch<i64> Q_;
    Scratch<int> xF_, xQ_, zF_;
};

// out += sum_i F_j[i] * Q_{j+1}[k - i] over the stored rows with i < k (the rows k of the factors
// count as zero; Q_{j+1}[k] is already known); out is a row of dx + 1 words. Returns the largest
// x-degree of a product added, -1 when none was.
int row_of_product(const Rows& R, int j, int k, i64* out, i64 p, const Reducer& red) {
    const int zf = R.zF(j), zq = R.zQ(j + 1);
    if (zf + zq < k) return -1;
    const int lo = k - zq > 0 ? k - zq : 0, hi = zf < k - 1 ? zf : k - 1;
    int deg = -1;
    for (int i = lo; i <= hi; ++i) {
        const int a = R.xF(j, i), b = R.xQ(j + 1, k - i);
        if (a < 0 || b < 0) continue;
        bivar::add_product_upto(R.F(j, i), R.Q(j + 1, k - i), out, a, b, R.dx(), p, red);
        const int t = product_degree(a, b, R.dx());
        if (t > deg) deg = t;
    }
    return deg;
}

// The partial products as bivariate rows, every row product a full product in x (the reference
// method, and the one for small sizes and small primes).
class RowProducts {
public:
    RowProducts(i64* factors, int n, int dx, int dy, i64 p, const Reducer& red)
        : R_(factors, n, dx, dy), n_(n), dx_(dx), p_(p), red_(red), rows_(3 * (static_cast<i64>(dx) + 1)) {}

    void enter_factor_row(int j, int k, const i64*, int deg) {
        R_.xF(j, k) = deg;
        if (deg >= 0 && k > 0) R_.zF(j) = k;
    }
    // Rows 0 of the partial products, from the top down.
    void start() {
        for (int j = n_ - 2; j >= 1; --j) {
            const int a = R_.xF(j, 0), b = R_.xQ(j + 1, 0);
            bivar::add_product_upto(R_.F(j, 0), R_.Q(j + 1, 0), R_.Q(j, 0), a, b, dx_, p_, red_);
            R_.xQ(j, 0) = product_degree(a, b, dx_);
        }
    }
    void subtract_product_row(int k, i64* c) {
        for (int j = n_ - 2; j >= 1; --j) R_.xQ(j, k) = row_of_product(R_, j, k, R_.Q(j, k), p_, red_);
        i64* const pi = rows_;
        poly::cleanArray64s(pi, dx_ + 1);
        row_of_product(R_, 0, k, pi, p_, red_);
        poly::polsub64s(c, pi, c, dx_, dx_, p_);
    }
    // delta_{n-1} = F_{n-1}[k]; delta_j = F_j[0] delta_{j+1} + F_j[k] Q_{j+1}[0].
    void propagate(int k) {
        const i64 width = static_cast<i64>(dx_) + 1;
        i64* delta[2] = {rows_ + width, rows_ + 2 * width};
        const i64* prev = R_.F(n_ - 1, k);
        int dprev = R_.xF(n_ - 1, k);
        for (int j = n_ - 2, t = 0; j >= 1; --j, t ^= 1) {
            i64* cur = delta[t];
            poly::cleanArray64s(cur, static_cast<int>(width));
            const int a0 = R_.xF(j, 0), ak = R_.xF(j, k), b0 = R_.xQ(j + 1, 0);
            bivar::add_product_upto(R_.F(j, 0), prev, cur, a0, dprev, dx_, p_, red_);
            bivar::add_product_upto(R_.F(j, k), R_.Q(j + 1, 0), cur, ak, b0, dx_, p_, red_);
            const int e1 = product_degree(a0, dprev, dx_), e2 = product_degree(ak, b0, dx_);
            const int dcur = e1 > e2 ? e1 : e2;
            if (dcur >= 0) poly::poladdto64s(R_.Q(j, k), cur, dx_, dcur, p_);
            if (dcur > R_.xQ(j, k)) R_.xQ(j, k) = dcur;
            prev = cur;
            dprev = dcur;
        }
    }

private:
    Rows R_;
    int n_, dx_;
    i64 p_;
    Reducer red_;
    Scratch<i64> rows_;
};

// The solve of every step: sigma_j = c s_j mod f_j where that is Dionvar's solution, Dionvar
// itself otherwise.
struct Solver {
    const i64 *images, *P, *S;
    const int* Sdeg;
    int n, d, dx;
    i64* work;
    i64* sigma;
    i64 p;
    const Reducer& red;
    const DirectSolve& direct;

    // sigma (at sigma[j*d]) for the error c, of degree at most dx.
    const i64* solve(const i64* c) const {
        if (direct.ready() && direct.solve(c, dx, sigma)) return sigma;
        i64 counter = 0;
        Dionvar(images, n, d, c, dx, P, S, Sdeg, work, sigma, p, &counter, red);
        return sigma;
    }
};

// Everything of a lift that does not depend on how the product rows are formed.
struct Lift {
    int n, d, dx, dy;
    i64* factors;
    i64* C;           // the shifted A, its rows becoming the errors c_k
    const int* row0;  // x-degrees of the rows 0
    const Solver& solver;
};

template <class Engine>
void lift_with(Engine& E, const Lift& L) {
    const i64 width = static_cast<i64>(L.dx) + 1, block = width * (L.dy + 1);
    for (int j = 0; j < L.n; ++j) E.enter_factor_row(j, 0, L.factors + j * block, L.row0[j]);
    E.start();
    for (int k = 1; k <= L.dy; ++k) {
        i64* c = L.C + k * width;
        E.subtract_product_row(k, c);
        if (poly::poldeg64s(c, L.dx) < 0) continue;
        const i64* sigma = L.solver.solve(c);
        for (int j = 0; j < L.n; ++j) {
            const i64* s = sigma + static_cast<i64>(j) * L.d;
            i64* row = L.factors + j * block + k * width;
            int deg = -1;
            for (int i = 0; i < L.d && i <= L.dx; ++i) {
                if (s[i] == 0) continue;
                row[i] = s[i];
                deg = i;
            }
            E.enter_factor_row(j, k, row, deg);
        }
        E.propagate(k);
    }
}

}  // namespace

int quartic_degree_bound(const i64* images, int n, int d, int dx) {
    // Rows 0 are r_j cut at dx; every later row of F_j for j < n - 1 is a remainder modulo r_j
    // (of degree below deg r_j) and that of F_{n-1} has at most min(d, dx + 1) coefficients.
    const int top = d < dx ? d : dx;
    int D = 0;
    for (int j = 0; j < n; ++j) {
        const i64* r = images + static_cast<i64>(j) * (d + 1);
        int e = poly::poldeg64s(r, top);
        const int m = j < n - 1 ? poly::poldeg64s(r, d) : d;
        const int later = m - 1 < dx ? m - 1 : dx;
        if (later > e) e = later;
        if (e > 0) D += e;
    }
    return D;
}

bool quartic_values_apply(const i64* images, int n, int d, int dx, i64 p) {
    return n >= 2 && p > quartic_points(quartic_degree_bound(images, n, d, dx));
}

bool quartic_values_pay(int d, int dx) { return dx >= kValuesMinDx && d >= kValuesMinD; }

int quartic_lift(const i64* A, int dx, int dy, const i64* images, int n, int d, i64* factors, i64 alpha,
                 i64* work, i64 p, QuarticMethod method) {
    if (n < 2) {
        std::printf("This algorithm requires n >= 2");
        return -1;
    }
    const Reducer red(static_cast<u64>(p));
    const i64 width = static_cast<i64>(dx) + 1, block = width * (dy + 1);

    // Row 0 of F_j is r_j as given.
    const int top = d < dx ? d : dx;
    Scratch<int> row0(n);
    for (int j = 0; j < n; ++j) {
        const i64* r = images + static_cast<i64>(j) * (d + 1);
        row0[j] = poly::poldeg64s(r, top);
        poly::polcopy64s(r, row0[j], factors + j * block);
    }

    Scratch<i64> P(static_cast<i64>(n - 1) + static_cast<i64>(d) * n * (n - 1) / 2);
    if (bivar::MultiEEA(images, d, n, P, work, p) == -1) {
        std::printf("The input factors are not coprime");
        return -1;
    }

    // Row k of the shifted A is the coefficient of z^k of A; it becomes the error c_k in place.
    Scratch<i64> C(block);
    poly::polcopy64s(A, static_cast<int>(block - 1), C);
    if (alpha != 0) bivar::altDiv2(C, dx, dy, alpha, work, p);

    // S_j with stride dx + 1, as the solve reads them; deg S_j < deg r_j, and the slack of d words
    // keeps the last one inside even for images whose degrees exceed dx.
    Scratch<i64> S(static_cast<i64>(n - 1) * width + d + 1);
    Scratch<int> Sdeg(n);
    const bool coprime = bivar::generateGcdexS(images, n, d, P, dx, S, Sdeg, work, p) == 0;

    // Where some gcd has positive degree the inverses do not invert and Dionvar's peeling is not
    // the residue c s_j; its own result is kept there.
    const DirectSolve direct(images, method.direct && coprime ? n : 0, d, dx, p, red);
    // Dionvar's sigma_{n-1} takes what remains of c after the peeling, up to max(dx, nd) + 1
    // coefficients from word (n - 1)d: more than n(d + 1) words when dx exceeds the degrees of the
    // images (an A that is no product of their lifts). Only its first d are read.
    const i64 nd = static_cast<i64>(n) * d;
    Scratch<i64> sigma((n - 1) * static_cast<i64>(d) + (dx > nd ? dx : nd) + 1 + n);
    Solver solver{images, P, S, Sdeg, n, d, dx, work, sigma, p, red, direct};
    const Lift L{n, d, dx, dy, factors, C, row0, solver};

    if (method.values) {
        if (quartic_values_apply(images, n, d, dx, p)) {
            QuarticValues V(n, dx, dy, quartic_degree_bound(images, n, d, dx), top > 0 ? top : 0, p, red);
            if (V.ok()) {
                lift_with(V, L);
                return 0;
            }
        }
    }
    RowProducts R(factors, n, dx, dy, p, red);
    lift_with(R, L);
    return 0;
}

int HenselLiftQuartic(const i64* A, int dx, int dy, const i64* images, int n, int d, i64* factors, i64 alpha,
                      i64* work, i64 p) {
    const bool values = n >= 2 && quartic_values_pay(d, dx), direct = n >= kDirectMinN && d >= kDirectMinD;
    return quartic_lift(A, dx, dy, images, n, d, factors, alpha, work, p, QuarticMethod{values, direct});
}

}  // namespace modp::hensel
