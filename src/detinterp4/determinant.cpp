#include "detinterp4/determinant.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "modarith/alloc.h"
#include "modarith/fixed_factor.h"
#include "modarith/reciprocal.h"

namespace modp::det {

using arith::FixedFactor;
using arith::i64;
using arith::u128;
using arith::u64;
using i128 = __int128;

int64_t* matrix64s(int n) {
    // |n| < 2^31, so n*n < 2^62 words; only the byte count can exceed the address space.
    u64 words = static_cast<u64>(static_cast<i64>(n) * n);
    if (words > SIZE_MAX / sizeof(int64_t)) return nullptr;
    return static_cast<int64_t*>(std::malloc(words * sizeof(int64_t)));
}

namespace {

// Elimination by panels of columns. Within a panel [i0, iend) the pivots are found and the panel
// columns eliminated at once; each multiplier w of row r for pivot s stays in A[r][s], and the
// pivot inverse in A[s][s], until the panel is finished. Finishing applies the panel's pivots to
// the columns right of it, as one sum of products per entry reduced once (delayed reduction),
// then clears the multipliers and sets the pivots to 1. The matrix then holds exactly what
// eliminating one column at a time would leave: every entry is the same polynomial expression in
// the original entries, evaluated exactly mod p.
//
// With a pack (kPanel * kTile words) each finished tile of a pivot row is copied there, in its
// factor form, and the rows below read the copy: the tile's pivot rows lie n words apart in A,
// a multiple of the cache's set stride when n is a multiple of 512, so that in place they evict
// each other from the first-level cache, while the copy is contiguous.
class Elimination {
public:
    Elimination(i64* A, int n, i64 p, i64* pack, bool crout)
        : A_(A),
          n_(n),
          p_(p),
          red_(static_cast<u64>(p)),
          small_(p <= (i64{1} << 31)),
          symmetric_(crout && !small_ && pack != nullptr),
          crout_(crout),
          pack_(pack) {
        if (symmetric_)
            choose_symmetric_panel();
        else
            choose_panel();
        if (crout_ && !small_) c64_ = static_cast<i64>(red_.rem(1, 0));
    }

    i64 determinant() {
        const int width = width_;
        i64 d = 1;
        for (int i0 = 0; i0 < n_; i0 += width) {
            const int iend = n_ - i0 < width ? n_ : i0 + width;
            for (int i = i0; i < iend; ++i) {
                if (!(crout_ ? crout_step(i0, i, iend, d) : pivot_step(i0, i, iend, d))) {
                    // Crout's order leaves the panel's columns right of i to the rows below.
                    if (crout_)
                        for (int k = i + 1; k < iend; ++k) column_update(i0, i, k, i);
                    finish_panel(i0, i, iend);
                    return 0;
                }
            }
            finish_panel(i0, iend, iend);
        }
        return d;
    }

private:
    // The widest panel, for p <= 2^59; wider panels gain little once a panel's rows fill the
    // cache tile.
    static constexpr int kPanel = 32;

    // A panel of w columns adds w products of residues to an entry before reducing; the sum is
    // at most S = (p-1) + w (p-1)^2. The reduction needs the high word below p. That holds as it
    // stands when S < p (1 + w (p-1)) <= p * 2^64, that is when w (p-1) <= 2^64 - 1, which allows
    // the full kPanel for p <= 2^59. Larger p bring the high word below p first (in place by one
    // more reduction, in Crout's order by folding it with 2^64 mod p, see reduce), which only
    // needs S < 2^128: 16 columns for p near 2^62, 4 near 2^63.
    void choose_panel() {
        const u64 pm = static_cast<u64>(p_) - 1;
        wide_ = ~u64{0} / pm < static_cast<u64>(kPanel);
        if (!wide_) {
            width_ = kPanel;
            return;
        }
        const u128 fit = (~u128{0} - pm) / (static_cast<u128>(pm) * pm);
        width_ = fit < static_cast<u128>(kPanel) ? static_cast<int>(fit) : kPanel;
    }

    // The symmetric kernel takes every factor of a delayed product as its signed residue, in
    // [-h, h] for h = (p-1)/2: the pivot rows' tiles are packed that way, the multipliers are
    // kept that way in the matrix while their panel lasts, and the pivot rows' entries within a
    // panel are converted as they are read. A sum of w
    // terms then lies within (p-1) + w h^2 of zero (the first term is the entry itself, in
    // [0, p)), and one signed 128-bit word holds it while that is at most 2^127 - 1, as the
    // width chosen here ensures. Since h < 2^62 for every p < 2^63 that allows 8 columns at
    // least, and the full kPanel for p < 2^62 (h < 2^61).
    void choose_symmetric_panel() {
        const u64 pm = static_cast<u64>(p_) - 1, h = pm / 2;
        wide_ = false;
        const u128 fit = ((~u128{0} >> 1) - pm) / (static_cast<u128>(h) * h);
        width_ = fit < static_cast<u128>(kPanel) ? static_cast<int>(fit) : kPanel;
    }
    static constexpr u128 kHalfBelow62 = (u128{1} << 61) - 1;  // h for p < 2^62
    static_assert(kPanel * kHalfBelow62 * kHalfBelow62 + ((u128{1} << 62) - 1) <= (~u128{0} >> 1),
                  "a full panel of signed products stays within 2^127 for p < 2^62");

public:
    // Columns per tile of the delayed update: a panel's rows of a tile stay in the first-level cache.
    static constexpr int kTile = 64;
    static constexpr int kPackWords = kPanel * kTile;

private:
    i64* row(int r) const { return A_ + static_cast<i64>(r) * n_; }

    // Column i of the panel: the first row j >= i with a non-zero entry becomes the pivot row
    // (0 when there is none, else the pivot). Rows i and j are exchanged over the columns from i0
    // on; left of i0 both are zero, and in [i0, i) both hold multipliers that belong to their
    // rows. d takes the pivot and the sign of the exchange.
    i64 take_pivot(int i0, int i, i64& d) {
        int j = i;
        while (j < n_ && row(j)[i] == 0) ++j;
        if (j == n_) return 0;
        i64* prow = row(i);
        if (j != i) {
            i64* other = row(j);
            for (int k = i0; k < n_; ++k) {
                const i64 x = prow[k];
                prow[k] = other[k];
                other[k] = x;
            }
            d = arith::neg64s(d, p_);
        }
        const i64 pivot = prow[i];
        d = static_cast<i64>(red_.mul(static_cast<u64>(d), static_cast<u64>(pivot)));
        return pivot;
    }

    // The inverse that takes the pivot's place; the last pivot scales nothing, and its place ends
    // as 1 either way.
    i64 pivot_inverse(int i, i64 pivot) const { return i == n_ - 1 ? 1 : inv64s(pivot, p_); }

    void scale_pivot_row(int i, int iend, i64 v) {
        i64* prow = row(i);
        const FixedFactor scale(static_cast<u64>(v), static_cast<u64>(p_), red_);
        for (int k = i + 1; k < iend; ++k) prow[k] = static_cast<i64>(scale.mul(static_cast<u64>(prow[k])));
    }

    // The pivot row is scaled within the panel, and the rows below are eliminated within the
    // panel, one pivot at a time.
    bool pivot_step(int i0, int i, int iend, i64& d) {
        const i64 pivot = take_pivot(i0, i, d);
        if (pivot == 0) return false;
        const i64 v = pivot_inverse(i, pivot);
        row(i)[i] = v;
        scale_pivot_row(i, iend, v);
        const i64* prow = row(i);
        for (int r = i + 1; r < n_; ++r) {
            i64* rr = row(r);
            const i64 w = rr[i];
            if (w == 0) continue;
            const FixedFactor f(static_cast<u64>(w), static_cast<u64>(p_), red_);
            for (int k = i + 1; k < iend; ++k)
                rr[k] = arith::sub64s(rr[k], static_cast<i64>(f.mul(prow[k])), p_);
        }
        return true;
    }

    // The same column step in Crout's order: column i of the rows from i on, and then the pivot
    // row's entries right of i in the panel, each as one delayed sum over the panel's pivot rows
    // before i, instead of a multiply-and-reduce per pivot; the rows below the pivot keep their
    // panel entries right of i as they are until their own column comes. Every entry gets the
    // same value as in pivot_step, where each pivot's update is reduced on its own.
    //
    // The inverses come in pairs where they can. With a the pivot of column i and P the pivot
    // row before its scaling, entry r of column i + 1 will be t_r = e_r - A[r][i] P[i+1] / a,
    // e_r its sum over the pivots before i; so a t_r = a e_r - A[r][i] P[i+1] is zero exactly
    // when t_r is, and the first non-zero one, b = a t, belongs to the next pivot t. One inverse
    // z of a b then gives both, 1/a = b z and 1/t = a^2 z, which column i + 1 takes in place of
    // its own inversion.
    bool crout_step(int i0, int i, int iend, i64& d) {
        column_update(i0, i, i, i);
        const i64 a = take_pivot(i0, i, d);
        if (a == 0) return false;
        i64* prow = row(i);
        update_right(prow, i0, i, i + 1, iend, false);
        i64 v;
        if (next_inverse_ != 0) {
            v = next_inverse_;
            next_inverse_ = 0;
        } else if (i + 1 < iend && i + 1 < n_ - 1) {
            i64 b = 0;
            for (int r = i + 1; r < n_ && b == 0; ++r) {
                const i64* rr = row(r);
                const u64 e = static_cast<u64>(entry(rr, i0, i, i + 1));
                b = arith::sub64s(
                    static_cast<i64>(red_.mul(static_cast<u64>(a), e)),
                    static_cast<i64>(red_.mul(static_cast<u64>(rr[i]), static_cast<u64>(prow[i + 1]))), p_);
            }
            if (b != 0) {
                const u64 z = static_cast<u64>(
                    inv64s(static_cast<i64>(red_.mul(static_cast<u64>(a), static_cast<u64>(b))), p_));
                v = static_cast<i64>(red_.mul(static_cast<u64>(b), z));
                next_inverse_ =
                    static_cast<i64>(red_.mul(red_.mul(static_cast<u64>(a), static_cast<u64>(a)), z));
            } else {
                v = pivot_inverse(i, a);
            }
        } else {
            v = pivot_inverse(i, a);
        }
        prow[i] = v;
        scale_pivot_row(i, iend, v);
        // The multipliers of column i, read as factors by every later sum of the panel and cleared
        // when it is finished, are kept as signed residues by the symmetric kernel.
        if (symmetric_)
            for (int r = i + 1; r < n_; ++r) row(r)[i] = to_signed(row(r)[i]);
        return true;
    }

    // rr[k] - sum_(s in [i0, s_end)) rr[s] A[s][k] mod p for one entry, as column_update forms it.
    i64 entry(const i64* rr, int i0, int s_end, int k) const {
        return sum_down(rr[k], rr + i0, s_end - i0, [this, i0, k](int t) {
            const i64 u = row(i0 + t)[k];
            return symmetric_ ? to_signed(u) : u;
        });
    }

    // Column k of the rows from r0 on, A[r][k] - sum_(s in [i0, s_end)) A[r][s] A[s][k] mod p,
    // fewer terms than a panel's width, in the factor form of the trailing kernel (see
    // choose_panel and choose_symmetric_panel; the symmetric kernel's multipliers A[r][s] are
    // signed residues already).
    void column_update(int i0, int s_end, int k, int r0) {
        if (s_end == i0) return;
        i64 u[kPanel];
        for (int s = i0; s < s_end; ++s) u[s - i0] = symmetric_ ? to_signed(row(s)[k]) : row(s)[k];
        const int terms = s_end - i0;
        for (int r = r0; r < n_; ++r) {
            i64* rr = row(r);
            rr[k] = sum_down(rr[k], rr + i0, terms, [&u](int t) { return u[t]; });
        }
    }

    // x - sum_t w[t] u(t) mod p for multipliers w[t] and factors u(t) in the kernel's form.
    template <class Factor>
    i64 sum_down(i64 x, const i64* w, int terms, Factor u) const {
        if (symmetric_) {
            i128 acc = x;
            for (int t = 0; t < terms; ++t) acc -= static_cast<i128>(w[t]) * u(t);
            return reduce_signed(acc);
        }
        u128 acc = static_cast<u64>(x);
        for (int t = 0; t < terms; ++t)
            acc += static_cast<u128>(static_cast<u64>(w[t] == 0 ? 0 : p_ - w[t])) * static_cast<u64>(u(t));
        return reduce(acc);
    }

    // Pivots i0 ... done-1 have been taken. Right of the panel, tile by tile, the pivot rows are
    // completed in order (row s needs the finished rows before it) and the rows below updated;
    // then the multipliers are cleared and the pivots set to 1.
    void finish_panel(int i0, int done, int iend) {
        for (int c0 = iend; c0 < n_; c0 += kTile) {
            const int c1 = n_ - c0 < kTile ? n_ : c0 + kTile;
            for (int s = i0; s < done; ++s) {
                i64* rs = row(s);
                update_right(rs, i0, s, c0, c1, pack_ != nullptr);
                const FixedFactor scale(static_cast<u64>(rs[s]), static_cast<u64>(p_), red_);
                for (int k = c0; k < c1; ++k) rs[k] = static_cast<i64>(scale.mul(static_cast<u64>(rs[k])));
                if (pack_) {
                    i64* copy = pack_ + (s - i0) * kTile;
                    if (symmetric_)
                        for (int k = c0; k < c1; ++k) copy[k - c0] = to_signed(rs[k]);
                    else
                        for (int k = c0; k < c1; ++k) copy[k - c0] = rs[k];
                }
            }
            for (int r = done; r < n_; ++r) update_right(row(r), i0, done, c0, c1, pack_ != nullptr);
        }
        for (int r = i0 + 1; r < n_; ++r) {
            const int upto = r < done ? r : done;
            for (int s = i0; s < upto; ++s) row(r)[s] = 0;
        }
        for (int s = i0; s < done; ++s) row(s)[s] = 1;
    }

    // rr[k] <- rr[k] - sum_(s in [i0, s_end)) rr[s] * A[s][k] for k in [c0, c1), at most kPanel
    // terms. Each term is added as (p - w) * u, so the sum only grows; see choose_panel for why
    // its high word stays below p.
    void update_right(i64* rr, int i0, int s_end, int c0, int c1, bool packed) const {
        if (symmetric_) {
            if (packed)
                update_symmetric<true>(rr, i0, s_end, c0, c1);
            else
                update_symmetric<false>(rr, i0, s_end, c0, c1);
            return;
        }
        u64 neg[kPanel];
        const i64* urow[kPanel];
        int terms = 0;
        for (int s = i0; s < s_end; ++s) {
            if (rr[s] == 0) continue;
            neg[terms] = static_cast<u64>(p_ - rr[s]);
            urow[terms++] = packed ? pack_ + (s - i0) * kTile : row(s) + c0;
        }
        if (terms == 0) return;
        int k = c0;
        if (small_) k = update_small(rr, neg, urow, terms, c0, c1);
        // Four columns at a time, so that each multiplier and row pointer serves four products.
        for (; k + 4 <= c1; k += 4) {
            u128 acc0 = static_cast<u64>(rr[k]), acc1 = static_cast<u64>(rr[k + 1]);
            u128 acc2 = static_cast<u64>(rr[k + 2]), acc3 = static_cast<u64>(rr[k + 3]);
            for (int t = 0; t < terms; ++t) {
                const u64 w = neg[t];
                const i64* u = urow[t] + (k - c0);
                acc0 += static_cast<u128>(w) * static_cast<u64>(u[0]);
                acc1 += static_cast<u128>(w) * static_cast<u64>(u[1]);
                acc2 += static_cast<u128>(w) * static_cast<u64>(u[2]);
                acc3 += static_cast<u128>(w) * static_cast<u64>(u[3]);
            }
            rr[k] = reduce(acc0);
            rr[k + 1] = reduce(acc1);
            rr[k + 2] = reduce(acc2);
            rr[k + 3] = reduce(acc3);
        }
        for (; k < c1; ++k) {
            u128 acc = static_cast<u64>(rr[k]);
            for (int t = 0; t < terms; ++t)
                acc += static_cast<u128>(neg[t]) * static_cast<u64>(urow[t][k - c0]);
            rr[k] = reduce(acc);
        }
    }

    // The same sums for p < 2^31, eight columns at a time. A product of two residues is then
    // below (2^31 - 1)^2 < 2^62, and four of them below 2^64 - 2^34: each group of four terms is
    // summed in 64-bit lanes (the factors fit 32 bits, so SSE2's 32 x 32 -> 64-bit multiply forms
    // two products per instruction), and each group sum is split into its 32-bit halves, added
    // into a low and a high lane sum. With at most kPanel / 4 = 8 groups both lane sums stay below
    // 9 * 2^32, and lo + 2^32 hi is the same integer as the wide loop's sum, reduced the same way.
    // Returns the first column left to the wide loop.
    int update_small(i64* rr, const u64* neg, const i64* const* urow, int terms, int c0, int c1) const {
        static_assert(kPanel / 4 <= 8, "lane sums below 2^36");
        constexpr int kCols = 8;
        int k = c0;
#if defined(__SSE2__)
        const __m128i mask = _mm_set1_epi64x(0xffffffff);
        for (; k + kCols <= c1; k += kCols) {
            __m128i lo[4], hi[4];
            for (int c = 0; c < 4; ++c) {
                lo[c] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rr + k + 2 * c));
                hi[c] = _mm_setzero_si128();
            }
            for (int t = 0; t < terms; t += 4) {
                const int te = terms - t < 4 ? terms : t + 4;
                __m128i sum[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                                  _mm_setzero_si128()};
                for (int tt = t; tt < te; ++tt) {
                    const __m128i w = _mm_set1_epi64x(static_cast<long long>(neg[tt]));
                    const i64* u = urow[tt] + (k - c0);
                    for (int c = 0; c < 4; ++c)
                        sum[c] = _mm_add_epi64(
                            sum[c],
                            _mm_mul_epu32(w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + 2 * c))));
                }
                for (int c = 0; c < 4; ++c) {
                    lo[c] = _mm_add_epi64(lo[c], _mm_and_si128(sum[c], mask));
                    hi[c] = _mm_add_epi64(hi[c], _mm_srli_epi64(sum[c], 32));
                }
            }
            alignas(16) u64 l[kCols], h[kCols];
            for (int c = 0; c < 4; ++c) {
                _mm_store_si128(reinterpret_cast<__m128i*>(l + 2 * c), lo[c]);
                _mm_store_si128(reinterpret_cast<__m128i*>(h + 2 * c), hi[c]);
            }
            for (int c = 0; c < kCols; ++c) rr[k + c] = reduce((static_cast<u128>(h[c]) << 32) + l[c]);
        }
#endif
        return k;
    }

    // The signed residue of x in [0, p): x - p above h = (p-1)/2, so that |result| <= h.
    i64 to_signed(i64 x) const { return x > (p_ - 1) / 2 ? x - p_ : x; }

    // The same sums as update_right, each factor a signed residue (see choose_symmetric_panel):
    // the pack holds the tile of the pivot rows [i0, s_end) as signed residues already; without
    // it the factors are read from the rows, as residues, and made signed on the way.
    template <bool kPacked>
    void update_symmetric(i64* rr, int i0, int s_end, int c0, int c1) const {
        auto factor = [this](i64 x) { return kPacked ? x : to_signed(x); };
        i64 neg[kPanel];
        const i64* urow[kPanel];
        int terms = 0;
        for (int s = i0; s < s_end; ++s) {
            if (rr[s] == 0) continue;
            neg[terms] = -rr[s];
            urow[terms++] = kPacked ? pack_ + (s - i0) * kTile : row(s) + c0;
        }
        if (terms == 0) return;
        int k = c0;
        // From the pack with every multiplier non-zero, the rows follow each other at kTile words.
        if (kPacked && terms == s_end - i0) {
            for (; k + 4 <= c1; k += 4) {
                i128 acc0 = rr[k], acc1 = rr[k + 1], acc2 = rr[k + 2], acc3 = rr[k + 3];
                const i64* u = pack_ + (k - c0);
                for (int t = 0; t < terms; ++t, u += kTile) {
                    const i64 w = neg[t];
                    acc0 += static_cast<i128>(w) * u[0];
                    acc1 += static_cast<i128>(w) * u[1];
                    acc2 += static_cast<i128>(w) * u[2];
                    acc3 += static_cast<i128>(w) * u[3];
                }
                rr[k] = reduce_signed(acc0);
                rr[k + 1] = reduce_signed(acc1);
                rr[k + 2] = reduce_signed(acc2);
                rr[k + 3] = reduce_signed(acc3);
            }
        }
        for (; k + 4 <= c1; k += 4) {
            i128 acc0 = rr[k], acc1 = rr[k + 1], acc2 = rr[k + 2], acc3 = rr[k + 3];
            for (int t = 0; t < terms; ++t) {
                const i64 w = neg[t];
                const i64* u = urow[t] + (k - c0);
                acc0 += static_cast<i128>(w) * factor(u[0]);
                acc1 += static_cast<i128>(w) * factor(u[1]);
                acc2 += static_cast<i128>(w) * factor(u[2]);
                acc3 += static_cast<i128>(w) * factor(u[3]);
            }
            rr[k] = reduce_signed(acc0);
            rr[k + 1] = reduce_signed(acc1);
            rr[k + 2] = reduce_signed(acc2);
            rr[k + 3] = reduce_signed(acc3);
        }
        for (; k < c1; ++k) {
            i128 acc = rr[k];
            for (int t = 0; t < terms; ++t) acc += static_cast<i128>(neg[t]) * factor(urow[t][k - c0]);
            rr[k] = reduce_signed(acc);
        }
    }

    // The residue of a signed x, |x| < 2^127. With x = h 2^64 + l (h signed, |h| <= 2^63, l in
    // [0, 2^64)) and c = 2^64 mod p, y = h c + l is congruent to x and lies within 2^63 (p-1) +
    // 2^64 of zero, so its high word is at least -p/2 and at most (p+1)/2; adding p to a
    // negative high word leaves a two-word value with its high word in [0, p), as the reduction
    // needs. y is formed from the unsigned product of h's word, 2^64 c too large when h < 0.
    i64 reduce_signed(i128 x) const {
        const u64 h = static_cast<u64>(static_cast<u128>(x) >> 64);
        const u128 t = static_cast<u128>(h) * static_cast<u64>(c64_) + static_cast<u64>(x);
        i64 hi = static_cast<i64>(static_cast<u64>(t >> 64)) - (static_cast<i64>(arith::negmask(h)) & c64_);
        hi += static_cast<i64>(arith::negmask(static_cast<u64>(hi))) & p_;
        return static_cast<i64>(red_.rem(static_cast<u64>(hi), static_cast<u64>(t)));
    }

    // A sum whose high word may reach p: with c = 2^64 mod p, x = h 2^64 + l is congruent to
    // t = h c + l <= (2^64 - 1)(p - 1) + 2^64 - 1 < 2^64 p, whose high word is below p. The
    // in-place elimination reduces h mod p instead (one division step more).
    i64 reduce(u128 x) const {
        if (wide_) {
            if (c64_ != 0) {
                x = static_cast<u128>(static_cast<u64>(x >> 64)) * static_cast<u64>(c64_) +
                    static_cast<u64>(x);
            } else {
                x = (static_cast<u128>(red_.rem(0, static_cast<u64>(x >> 64))) << 64) | static_cast<u64>(x);
            }
        }
        return static_cast<i64>(red_.rem(static_cast<u64>(x >> 64), static_cast<u64>(x)));
    }

    i64* A_;
    int n_;
    i64 p_;
    arith::Reducer red_;
    bool small_;            // residues below 2^31
    bool symmetric_;        // the signed kernel, for p > 2^31
    bool crout_;            // panels in Crout's order
    i64 next_inverse_ = 0;  // the inverse of the next pivot, found with the current one
    int width_;
    bool wide_;
    i64 c64_ = 0;  // 2^64 mod p above 2^31 in Crout's order, for reduce and reduce_signed
    i64* pack_;
};

}  // namespace

// Gaussian elimination with the first non-zero pivot of each column. The determinant is the
// product of the pivots, negated once per row exchange. Each pivot row is scaled to a leading 1,
// so that the multiplier of row r is its entry w in the pivot column.
int64_t det64s(int64_t* A, int n, int64_t p) {
    if (n <= 0) return 1;
    // Small orders take few delayed sums, not worth the pack; without memory for it the elimination
    // runs in place.
    if (n <= 16) return Elimination(A, n, p, nullptr, true).determinant();
    arith::OptionalScratch<i64> pack(Elimination::kPackWords);
    if (!pack) return Elimination(A, n, p, nullptr, false).determinant();
    return Elimination(A, n, p, pack.get(), true).determinant();
}

int64_t det64s_unsigned(int64_t* A, int n, int64_t p) {
    if (n <= 0) return 1;
    return Elimination(A, n, p, nullptr, false).determinant();
}

}  // namespace modp::det
