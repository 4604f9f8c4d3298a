// Arithmetic in an algebraic extension K = Z_p[z]/(M), M monic of degree f. An element of K is
// a polynomial in z of degree below f, held as f residues (the coefficient of z^j at position j)
// with its z-degree beside it (-1 for zero); words above the z-degree mean nothing and are never
// read.
//
// The Euclidean algorithm over K multiplies many elements by the same one (every coefficient of
// a polynomial by the inverse of its leading coefficient, every coefficient of a divisor by one
// quotient coefficient), so products are taken by a fixed multiplier c: multiplication by c is a
// Z_p-linear map of K, and its f x f matrix, built once, turns each further product c*v mod M
// into f dot products of length deg v + 1, each accumulated and reduced once. The entries of
// c*v mod M are exact residues either way, so this gives word for word what the product by
// polmul64s followed by the remainder of poldiv64s by M gives.
#pragma once

#include <optional>

#include "polyalg2/accumulate.h"
#include "polyalg2/dense.h"
#include "polyalg2/div.h"
#include "polyalg2/mul.h"

namespace modp::poly {

// Up to this degree of M the products go through the matrix of the multiplier (f^2 words of
// scratch, f^2 products to build, f^2 multiply-adds per product); above it, through a product by
// polmul64s and its remainder by M, which need O(f) words and take the faster methods of those
// routines at large degrees: the remainder by Newton's inverse of the reversed M, computed once
// for all the products (the same words as poldiv64s).
inline constexpr int kExtMatrixMaxDegree = 128;

// Words of scratch an ExtMul needs for an extension of degree f >= 0.
inline int64_t ext_mul_scratch(int f) {
    const int64_t F = f;
    return f <= kExtMatrixMaxDegree ? F * F + F : 4 * F;
}

// Products by a fixed multiplier c of K, with the accumulator Acc of p's path. The scratch
// (ext_mul_scratch(f) words) belongs to the caller and must outlive the object.
template <class Acc>
class ExtMul {
public:
    ExtMul(const i64* M, int f, i64 p, Reducer red, Acc acc, i64* scratch)
        : M_(M), f_(f), p_(p), red_(red), acc_(acc), mat_(scratch), tmp_(scratch + ext_mul_scratch(f) - f) {
        // Products of two elements have degree at most 2f - 2.
        if (f > kExtMatrixMaxDegree) divisor_.emplace(M, f, 2 * f - 2, p, red);
    }

    // c (z-degree dc, -1 for zero) becomes the multiplier of the following products; c may be
    // overwritten afterwards.
    void set(const i64* c, int dc) {
        if (f_ > kExtMatrixMaxDegree) {
            polcopy64s(c, dc, mat_);
            dc_ = dc;
            return;
        }
        // Column i of the matrix is c*z^i mod M, found from column i - 1 by one multiplication by
        // z: shift up, and replace the z^f that leaves the top by -(M - z^f), M being monic.
        i64* col = tmp_;
        for (int j = 0; j < f_; ++j) col[j] = j <= dc ? c[j] : 0;
        for (int i = 0; i < f_; ++i) {
            for (int j = 0; j < f_; ++j) mat_[static_cast<int64_t>(j) * f_ + i] = col[j];
            if (i + 1 == f_) break;
            const u64 ts = red_.shifted(static_cast<u64>(col[f_ - 1]));
            for (int j = f_ - 1; j >= 1; --j)
                col[j] = arith::sub64s(col[j - 1],
                                       static_cast<i64>(red_.mul_shifted(static_cast<u64>(M_[j]), ts)), p_);
            col[0] = arith::neg64s(static_cast<i64>(red_.mul_shifted(static_cast<u64>(M_[0]), ts)), p_);
        }
    }

    // out = c*v mod M, all f words written; returns its z-degree. out may be v.
    int mul(const i64* v, int dv, i64* out) {
        if (dv < 0) {
            for (int j = 0; j < f_; ++j) out[j] = 0;
            return -1;
        }
        if (f_ > kExtMatrixMaxDegree) return reduced_product(v, dv, out);
        for (int j = 0; j < f_; ++j) tmp_[j] = row_times(j, v, dv);
        for (int j = 0; j < f_; ++j) out[j] = tmp_[j];
        return poldeg64s(out, f_ - 1);
    }

    // u = u - c*v mod M, the difference with z-degree du >= -1 on entry; returns the new
    // z-degree. u and v are distinct.
    int submul(i64* u, int du, const i64* v, int dv) {
        if (dv < 0) return du;
        if (f_ > kExtMatrixMaxDegree) {
            const int r = reduced_product(v, dv, tmp_);
            return poldeg64s(u, polsub64s(u, tmp_, u, du, r, p_));
        }
        for (int j = 0; j < f_; ++j) u[j] = arith::sub64s(j <= du ? u[j] : 0, row_times(j, v, dv), p_);
        return poldeg64s(u, f_ - 1);
    }

private:
    // Row j of the matrix times v: the coefficient of z^j in c*v mod M.
    i64 row_times(int j, const i64* v, int dv) {
        acc_.reset();
        add_products<1>(acc_, mat_ + static_cast<int64_t>(j) * f_, v, dv + 1);
        return acc_.value();
    }

    // c*v mod M through the full product and its remainder by M, in the 2f words between the copy
    // of c and tmp_.
    int reduced_product(const i64* v, int dv, i64* out) {
        i64* w = mat_ + f_;
        const int t = polmul64s(mat_, v, w, dc_, dv, p_, red_);
        const int r = t < 0 ? -1 : divisor_->divide(w, t);
        for (int j = 0; j < f_; ++j) out[j] = j <= r ? w[j] : 0;
        return r;
    }

    const i64* M_;
    int f_;
    i64 p_;
    Reducer red_;
    Acc acc_;
    i64* mat_;  // the matrix, row-major by the power of z in the result; or the copy of c
    i64* tmp_;  // the last f words of the scratch
    int dc_ = -1;
    std::optional<FixedDivisor> divisor_;  // M, above the matrices' limit
};

}  // namespace modp::poly
