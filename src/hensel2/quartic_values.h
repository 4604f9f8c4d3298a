// The rows of the quartic driver's factors and partial products held as their values at the points
// +-1, +-2, ..., +-h instead of as polynomials in x: a row product becomes a product of values, and
// one interpolation per step gives back the coefficients the solve reads.
#pragma once

#include "modarith/alloc.h"
#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;
using arith::Reducer;

// The number of points, 2h with h = floor(D/2) + 1, that determine a polynomial of degree at most
// D through its even and odd parts (each of degree below h). Needs p > 2h for the points and their
// squares to be distinct.
inline i64 quartic_points(int D) { return 2 * (static_cast<i64>(D > 0 ? D : 0) / 2 + 1); }

// F_0 .. F_{n-1} and Q_1 .. Q_{n-2} (Q_j = F_j Q_{j+1}, Q_{n-1} = F_{n-1}), every row a full
// polynomial of degree at most D held as its 2h values; coefficients 0 .. dx of a product row are
// read back by interpolation. Exact as long as every full row of F_0 Q_1 has degree at most D:
// interpolation at more points than the degree returns the polynomial itself.
class QuarticValues {
public:
    // rmax bounds the x-degree of every row entered. ok() is false when p <= 2h or the tables
    // cannot be had.
    QuarticValues(int n, int dx, int dy, int D, int rmax, i64 p, const Reducer& red);
    bool ok() const { return ok_; }

    // Row k of F_j, the coefficients row[0 .. deg] (deg = -1 for a zero row); rows are entered in
    // increasing k, row 0 of every factor first.
    void enter_factor_row(int j, int k, const i64* row, int deg);
    // Rows 0 of the partial products, once every row 0 of the factors is in.
    void start();
    // Row k (k >= 1) of every Q_j with the factors' rows k counted as zero, and
    // c[0 .. dx] -= the coefficients 0 .. dx of row k of F_0 Q_1.
    void subtract_product_row(int k, i64* c);
    // Row k of every Q_j completed with the factors' new rows k (entered before).
    void propagate(int k);

private:
    template <class Acc>
    void product_rows(Acc& acc, int k, i64* c);
    template <class Acc>
    void evaluate(Acc& acc, int j, int k, const i64* row, int deg);
    // The values of row r of F_j and of Q_j at the 2h points.
    i64* F(int j, int r) const { return V_ + (static_cast<i64>(j) * rows_ + r) * N_; }
    i64* Q(int j, int r) const {
        return j == n_ - 1 ? F(j, r) : V_ + ((static_cast<i64>(n_) + j - 1) * rows_ + r) * N_;
    }
    i64 terms_max() const;

    int n_, dx_, dy_, h_, rmax_;
    i64 p_, rows_, N_;
    Reducer red_;
    arith::OptionalScratch<i64> mem_;
    arith::OptionalScratch<int> zF_;
    i64 *V_ = nullptr, *x_ = nullptr, *pw_ = nullptr, *ME_ = nullptr, *MO_ = nullptr, *pi_ = nullptr,
        *tmp_ = nullptr;
    bool ok_ = false;
};

}  // namespace modp::hensel
