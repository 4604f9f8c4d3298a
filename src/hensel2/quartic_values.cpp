// Values at +-x_t, x_t = t + 1 for t < h. A row v(x) = E(x^2) + x O(x^2) is evaluated through its
// even and odd parts at u_t = x_t^2 (half the products of a direct evaluation at 2h points), and
// comes back the same way: v(x_t) + v(-x_t) = 2 E(u_t) and v(x_t) - v(-x_t) = 2 x_t O(u_t), so E
// and O are the interpolants of those halves at the h points u_t, coefficient i of each being
// sum_t L_t[i] (.) with the Lagrange basis L_t = q_t / q_t(u_t), q_t = M(u) / (u - u_t) and
// M = prod_t (u - u_t). ME and MO carry those matrices with the factors 1/2 and 1/(2 x_t) folded
// in. The points are distinct and so are their squares as long as 2h < p (t^2 = s^2 needs
// p | (t - s)(t + s), and 0 < t + s <= 2h).
//
// Storage is by row: the 2h values of row r of F_0 .. F_{n-1} and then of Q_1 .. Q_{n-2}, so that
// entering a row, the corrections and the rows 0 run along contiguous words, and a sum over i of
// F_j[i] Q_{j+1}[k - i] at one point, accumulated with one reduction, shares its cache lines with
// the sums at the next points.
#include "hensel2/quartic_values.h"

#include "polyalg2/poly.h"
#include "polybivar1/delayed.h"

namespace modp::hensel {

using arith::add64s;
using arith::sub64s;
using arith::u128;
using arith::u64;

namespace {

// Above 2^50 the three-word sums, whose terms number far fewer than p, reduced without a branch.
struct UnbranchedTripleSum : bivar::TripleSum {
    using TripleSum::TripleSum;
    i64 value() const { return value_unbranched(); }
};

// The accumulator of every sum here: the signed one-word sum of the small-prime path for
// p <= 2^31 - 1 (no 128-bit product at all), the 128-bit sums without a reduction up to 2^50, the
// three-word sums above.
template <class Body>
void with_accumulator(i64 p, i64 terms, const Reducer& red, Body&& body) {
    if (p <= poly::kSmallPrimeMax) {
        poly::SignedSum acc(p, red);
        body(acc);
    } else if (bivar::delayed_fits(p, terms)) {
        bivar::DelayedSum acc(red);
        body(acc);
    } else {
        UnbranchedTripleSum acc(p, red);
        body(acc);
    }
}

}  // namespace

QuarticValues::QuarticValues(int n, int dx, int dy, int D, int rmax, i64 p, const Reducer& red)
    : n_(n),
      dx_(dx),
      dy_(dy),
      h_(static_cast<int>(quartic_points(D) / 2)),
      rmax_(rmax < 0 ? 0 : rmax),
      p_(p),
      rows_(static_cast<i64>(dy) + 1),
      N_(2 * static_cast<i64>(h_)),
      red_(red),
      mem_(n < 2 || p <= 2 * static_cast<i64>(h_) ? -1 : [&] {
          const i64 h = h_, N = 2 * h, P = rmax_ / 2 + 1;
          const i64 slots = static_cast<i64>(n) + (n > 2 ? n - 2 : 0);
          return N * slots * rows_ + h + h * P + (static_cast<i64>(dx) + 2) * h + N + (N + rmax_ + 2);
      }()),
      zF_(2 * static_cast<i64>(n)) {
    if (!mem_ || !zF_) return;
    const i64 h = h_, N = 2 * h, P = rmax_ / 2 + 1;
    V_ = mem_.get();
    x_ = V_ + N * (static_cast<i64>(n) + (n > 2 ? n - 2 : 0)) * rows_;
    pw_ = x_ + h;
    ME_ = pw_ + h * P;
    const i64 ne = dx / 2 + 1 < h ? dx / 2 + 1 : h;
    MO_ = ME_ + ne * h;
    pi_ = ME_ + (static_cast<i64>(dx) + 2) * h;
    tmp_ = pi_ + N;
    const i64 no = (dx + 1) / 2 < h ? (dx + 1) / 2 : h;

    // Set-up scratch: M (h + 1), q_t (h), the values to invert and their prefix products (2 x 2h).
    arith::OptionalScratch<i64> setup(h + 1 + h + 4 * h);
    if (!setup) return;
    i64* M = setup.get();
    i64* q = M + h + 1;
    i64* den = q + h;
    i64* pre = den + 2 * h;
    i64* u = tmp_;  // h words of tmp_, free until the lift starts
    for (i64 t = 0; t < h; ++t) {
        x_[t] = t + 1;
        u[t] = static_cast<i64>(red.mul(static_cast<u64>(t + 1), static_cast<u64>(t + 1)));
        i64* row = pw_ + t * P;
        row[0] = 1;
        for (i64 i = 1; i < P; ++i) row[i] = static_cast<i64>(red.mul(static_cast<u64>(row[i - 1]), u[t]));
    }
    // M = prod_t (u - u_t), built one factor at a time.
    M[0] = 1;
    for (i64 t = 0; t < h; ++t) {
        M[t + 1] = M[t];
        for (i64 i = t; i >= 1; --i)
            M[i] = sub64s(M[i - 1], static_cast<i64>(red.mul(static_cast<u64>(M[i]), u[t])), p);
        M[0] = arith::neg64s(static_cast<i64>(red.mul(static_cast<u64>(M[0]), u[t])), p);
    }
    // den = 2 q_t(u_t) and 2 x_t q_t(u_t), inverted together: one inverse and 3 products each.
    for (i64 t = 0; t < h; ++t) {
        q[h - 1] = 1;
        for (i64 i = h - 1; i >= 1; --i)
            q[i - 1] = add64s(M[i], static_cast<i64>(red.mul(static_cast<u64>(q[i]), u[t])), p);
        i64 w = 0;
        for (i64 i = h - 1; i >= 0; --i)
            w = add64s(q[i], static_cast<i64>(red.mul(static_cast<u64>(w), u[t])), p);
        den[t] = add64s(w, w, p);
        den[h + t] = static_cast<i64>(red.mul(static_cast<u64>(den[t]), static_cast<u64>(x_[t])));
    }
    pre[0] = den[0];
    for (i64 i = 1; i < 2 * h; ++i) pre[i] = static_cast<i64>(red.mul(static_cast<u64>(pre[i - 1]), den[i]));
    i64 inv = arith::modinv64s(pre[2 * h - 1], p);
    if (inv == 0) return;  // cannot happen for a prime p > 2h
    for (i64 i = 2 * h - 1; i >= 1; --i) {
        const i64 di = static_cast<i64>(red.mul(static_cast<u64>(inv), pre[i - 1]));
        inv = static_cast<i64>(red.mul(static_cast<u64>(inv), den[i]));
        den[i] = di;
    }
    den[0] = inv;
    for (i64 t = 0; t < h; ++t) {
        q[h - 1] = 1;
        for (i64 i = h - 1; i >= 1; --i)
            q[i - 1] = add64s(M[i], static_cast<i64>(red.mul(static_cast<u64>(q[i]), u[t])), p);
        for (i64 i = 0; i < ne; ++i)
            ME_[i * h + t] = static_cast<i64>(red.mul(static_cast<u64>(q[i]), den[t]));
        for (i64 i = 0; i < no; ++i)
            MO_[i * h + t] = static_cast<i64>(red.mul(static_cast<u64>(q[i]), den[h + t]));
    }
    for (int j = 0; j < n; ++j) zF_.get()[j] = 0;
    ok_ = true;
}

i64 QuarticValues::terms_max() const {
    i64 m = rows_;
    if (h_ > m) m = h_;
    if (rmax_ / 2 + 1 > m) m = rmax_ / 2 + 1;
    return m;
}

template <class Acc>
void QuarticValues::evaluate(Acc& acc, int j, int k, const i64* row, int deg) {
    const i64 h = h_, P = rmax_ / 2 + 1;
    if (deg < 0) {
        for (i64 t = 0; t < 2 * h; ++t) F(j, k)[t] = 0;
        return;
    }
    i64* ev = tmp_;
    i64* od = tmp_ + P;
    const int ne = deg / 2 + 1, no = (deg + 1) / 2;
    for (int i = 0; i < ne; ++i) ev[i] = row[2 * i];
    for (int i = 0; i < no; ++i) od[i] = row[2 * i + 1];
    for (i64 t = 0; t < h; ++t) {
        const i64* pw = pw_ + t * P;
        const i64 e = bivar::dot(acc, pw, ev, ne);
        const i64 o = no > 0 ? bivar::dot(acc, pw, od, no) : 0;
        const i64 xo = static_cast<i64>(red_.mul(static_cast<u64>(o), static_cast<u64>(x_[t])));
        F(j, k)[t] = add64s(e, xo, p_);
        F(j, k)[h + t] = sub64s(e, xo, p_);
    }
    if (k > zF_.get()[j]) zF_.get()[j] = k;
}

void QuarticValues::enter_factor_row(int j, int k, const i64* row, int deg) {
    with_accumulator(p_, terms_max(), red_, [&](auto& acc) { evaluate(acc, j, k, row, deg); });
}

void QuarticValues::start() {
    for (int j = n_ - 2; j >= 1; --j) {
        const i64 *f = F(j, 0), *q = Q(j + 1, 0);
        i64* out = Q(j, 0);
        for (i64 t = 0; t < N_; ++t)
            out[t] = static_cast<i64>(red_.mul(static_cast<u64>(f[t]), static_cast<u64>(q[t])));
    }
}

template <class Acc>
void QuarticValues::product_rows(Acc& acc, int k, i64* c) {
    const i64 h = h_, N = 2 * h;
    int* zF = zF_.get();
    int* zQ = zF + n_;  // zQ[j] for j >= 1: rows of Q_j above zF_j + ... + zF_{n-1} are zero
    zQ[n_ - 1] = zF[n_ - 1];
    for (int j = n_ - 2; j >= 1; --j) zQ[j] = zF[j] + zQ[j + 1];
    auto lo = [&](int j) { return k - zQ[j + 1] > 0 ? k - zQ[j + 1] : 0; };
    auto hi = [&](int j) { return zF[j] < k - 1 ? zF[j] : k - 1; };
    // sum_{i = lo .. hi} F_j[i] Q_{j+1}[k - i] at point t; the rows k of the factors count as zero.
    // The rows i of F_j and k - i of Q_{j+1} lie N words apart; at one point the sum walks them
    // with that stride, and the next point reads the words beside, from the same cache lines.
    auto row = [&](int t, int j) -> i64 {
        const int a = lo(j), b = hi(j);
        if (a > b) return 0;
        const i64* X = F(j, a) + t;
        const i64* Y = Q(j + 1, k - a) + t;
        const int terms = b - a + 1;
        acc.reset();
        int i = 0;
        for (; i + 1 < terms; i += 2)
            acc.add_pair(static_cast<u64>(X[i * N]), static_cast<u64>(Y[-i * N]),
                         static_cast<u64>(X[(i + 1) * N]), static_cast<u64>(Y[-(i + 1) * N]));
        if (i < terms) acc.add(static_cast<u64>(X[i * N]), static_cast<u64>(Y[-i * N]));
        return acc.value();
    };
    for (int j = 0; j < n_; ++j)
        for (i64 t = 0; t < N; ++t) F(j, k)[t] = 0;
    for (int t = 0; t < N; ++t) {
        for (int j = n_ - 2; j >= 1; --j) Q(j, k)[t] = row(t, j);
        pi_[t] = row(t, 0);
    }
    if (lo(0) > hi(0)) return;
    for (i64 t = 0; t < h; ++t) {
        const i64 a = pi_[t], b = pi_[h + t];
        pi_[t] = add64s(a, b, p_);
        pi_[h + t] = sub64s(a, b, p_);
    }
    for (int i = 0; i <= dx_ && i / 2 < h; ++i) {
        const i64* m = (i % 2 == 0 ? ME_ : MO_) + static_cast<i64>(i / 2) * h;
        c[i] = sub64s(c[i], bivar::dot(acc, m, i % 2 == 0 ? pi_ : pi_ + h, static_cast<int>(h)), p_);
    }
}

void QuarticValues::subtract_product_row(int k, i64* c) {
    with_accumulator(p_, terms_max(), red_, [&](auto& acc) { product_rows(acc, k, c); });
}

// delta_{n-1} = F_{n-1}[k]; delta_j = F_j[0] delta_{j+1} + F_j[k] Q_{j+1}[0], added to Q_j[k].
void QuarticValues::propagate(int k) {
    if (n_ < 3) return;
    const int N = 2 * h_;
    with_accumulator(p_, 2, red_, [&](auto& acc) {
        for (int t = 0; t < N; ++t) {
            i64 prev = F(n_ - 1, k)[t];
            for (int j = n_ - 2; j >= 1; --j) {
                acc.reset();
                acc.add_pair(static_cast<u64>(F(j, 0)[t]), static_cast<u64>(prev),
                             static_cast<u64>(F(j, k)[t]), static_cast<u64>(Q(j + 1, 0)[t]));
                prev = acc.value();
                Q(j, k)[t] = add64s(Q(j, k)[t], prev, p_);
            }
        }
    });
}

}  // namespace modp::hensel
