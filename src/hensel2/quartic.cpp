// Lifting in powers of z = y - alpha with partial products Q_j = F_j * Q_{j+1} (Q_{n-1} = F_{n-1}),
// so that A = F_0 * Q_1. At step k the rows k of the factors are unknown: counting them as zero,
// row k of every Q_j and of F_0 * Q_1 follows from the rows already known, and the error
// c_k = A_k - (F_0 Q_1)_k is what the new rows must add. Since every row k enters the product only
// through the terms F_j[k] * prod_{i != j} F_i[0], the new rows are the solution sigma_j of
// sum_j sigma_j prod_{i != j} r_i = c_k, and the change they make to Q_j[k] is, level by level,
// delta_j = F_j[0] delta_{j+1} + F_j[k] Q_{j+1}[0] with delta_{n-1} = F_{n-1}[k] (a product of two
// new rows falls on z^(2k)).
//
// Every row product is a full product in x accumulated in 128 bits and reduced once per
// coefficient (the fastPolyMult kernel), truncated at x-degree dx: the rows of a true product of
// factors never go beyond it, and since x-degrees add in every product, a term above dx could only
// feed terms above dx, which no c_k reads. So the truncation changes no c_k for any input, and it
// keeps every write inside its row.
#include "hensel2/quartic.h"

#include <cstdio>

#include "hensel2/dionvar.h"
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

}  // namespace

int HenselLiftQuartic(const i64* A, int dx, int dy, const i64* images, int n, int d, i64* factors, i64 alpha,
                      i64* work, i64 p) {
    if (n < 2) {
        std::printf("This algorithm requires n >= 2");
        return -1;
    }
    const Reducer red(static_cast<u64>(p));
    const i64 width = static_cast<i64>(dx) + 1, block = width * (dy + 1);
    Rows R(factors, n, dx, dy);

    // Row 0 of F_j is r_j as given.
    const int top = d < dx ? d : dx;
    for (int j = 0; j < n; ++j) {
        const i64* r = images + static_cast<i64>(j) * (d + 1);
        const int m = poly::poldeg64s(r, top);
        poly::polcopy64s(r, m, R.F(j, 0));
        R.xF(j, 0) = m;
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
    bivar::generateGcdexS(images, n, d, P, dx, S, Sdeg, work, p);

    // Rows 0 of the partial products, from the top down.
    for (int j = n - 2; j >= 1; --j) {
        const int a = R.xF(j, 0), b = R.xQ(j + 1, 0);
        bivar::add_product_upto(R.F(j, 0), R.Q(j + 1, 0), R.Q(j, 0), a, b, dx, p, red);
        R.xQ(j, 0) = product_degree(a, b, dx);
    }

    Scratch<i64> sigma(static_cast<i64>(n) * (d + 1));
    Scratch<i64> rows(3 * width);
    i64* const pi = rows;
    i64* delta[2] = {rows + width, rows + 2 * width};
    for (int k = 1; k <= dy; ++k) {
        for (int j = n - 2; j >= 1; --j) R.xQ(j, k) = row_of_product(R, j, k, R.Q(j, k), p, red);
        poly::cleanArray64s(pi, static_cast<int>(width));
        row_of_product(R, 0, k, pi, p, red);
        i64* c = C + k * width;
        poly::polsub64s(c, pi, c, dx, dx, p);
        if (poly::poldeg64s(c, dx) < 0) continue;

        i64 counter = 0;
        Dionvar(images, n, d, c, dx, P, S, Sdeg, work, sigma, p, &counter);
        for (int j = 0; j < n; ++j) {
            const i64* s = sigma + static_cast<i64>(j) * d;
            i64* row = R.F(j, k);
            R.xF(j, k) = -1;
            for (int i = 0; i < d && i <= dx; ++i) {
                if (s[i] == 0) continue;
                row[i] = s[i];
                R.xF(j, k) = i;
                R.zF(j) = k;
            }
        }

        // delta_{n-1} = F_{n-1}[k]; delta_j = F_j[0] delta_{j+1} + F_j[k] Q_{j+1}[0].
        const i64* prev = R.F(n - 1, k);
        int dprev = R.xF(n - 1, k);
        for (int j = n - 2, t = 0; j >= 1; --j, t ^= 1) {
            i64* cur = delta[t];
            poly::cleanArray64s(cur, static_cast<int>(width));
            const int a0 = R.xF(j, 0), ak = R.xF(j, k), b0 = R.xQ(j + 1, 0);
            bivar::add_product_upto(R.F(j, 0), prev, cur, a0, dprev, dx, p, red);
            bivar::add_product_upto(R.F(j, k), R.Q(j + 1, 0), cur, ak, b0, dx, p, red);
            const int e1 = product_degree(a0, dprev, dx), e2 = product_degree(ak, b0, dx);
            const int dcur = e1 > e2 ? e1 : e2;
            if (dcur >= 0) poly::poladdto64s(R.Q(j, k), cur, dx, dcur, p);
            if (dcur > R.xQ(j, k)) R.xQ(j, k) = dcur;
            prev = cur;
            dprev = dcur;
        }
    }
    return 0;
}

}  // namespace modp::hensel
