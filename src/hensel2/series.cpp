// Series storage, the evaluation of new factor rows at all points, and the per-step coefficient
// of every product in the trees.
//
// At step k the leaves hold the coefficients 0 .. k-1 of their factors. tree_coefficient forms
// coefficient k of every product from those (the leaves' own coefficient k counted as zero), which
// is the coefficient of the product that the lifting step compares with A. Once the rows k are
// known and entered, only coefficient k of the leaves has changed, so the coefficient k of a
// product a*b changes by a.c[0]*db + b.c[0]*da, the product of the two changes falling on
// coefficient 2k: correct_tree carries those changes up the tree.
#include "hensel2/series.h"

#include "polybivar1/delayed.h"

namespace modp::hensel {

using arith::u64;

i64* extend_series(i64* s, i64** pool, const i64* end, i64* cap, i64 need, i64 len, i64 b) {
    if (need < *cap) return s;
    const i64 words = b <= 0 ? 1 : i64{1} << b;
    i64* fresh = *pool;
    if (end && words > end - fresh) return nullptr;
    *pool = fresh + words;
    *cap = words;
    i64 i = 0;
    for (; i <= len && i < words; ++i) fresh[i] = s[i];
    for (; i < words; ++i) fresh[i] = 0;
    return fresh;
}

namespace {

template <PowerTable table, class Acc>
bool eval_rows(const SeriesStore& st, const i64* factors, const i64* pow, int k, int n, i64 T, const int* cur,
               const int* last, int d, int dx, int dy, i64 p, const Reducer& red, Acc& acc) {
    const i64 w = dx + 1, block = 2 * w * (dy + 1);
    const int N = dx % 2 ? dx + 1 : dx;
    for (int j = 0; j < n; ++j) {
        const i64* row = factors + j * block + k * w;
        if (row[0] == 0) continue;
        if (!st.extend(j, k)) return false;
        st.len[j] = k;
        st.s[j][k] = row[0];
    }
    constexpr bool all = table == PowerTable::All;
    Acc odd = acc;
    for (int g = 1; g <= N / 2; ++g) {
        const i64* pw = pow + static_cast<i64>(g - 1) * (d + 1);
        for (int j = 0; j < n; ++j) {
            if (last[j] != k) continue;
            const i64 plus = (2 * g - 1) * T + j, minus = 2 * g * T + j;
            if (!st.extend(plus, k) || !st.extend(minus, k)) return false;
            st.len[plus] = k;
            st.len[minus] = k;
            // E = sum row[2i] g^(2i), O = sum row[2i + 1] g^(2i): the row at +-g is E +- g O. The
            // two sums run side by side over the row. With every power in the table the odd sum
            // takes g^(2i+1) at once, which saves the product by g.
            const i64* row = factors + j * block + k * w;
            const int C = cur[j];
            acc.reset();
            odd.reset();
            int i = 0;
            for (; 2 * i + 1 <= C; ++i) {
                acc.add(static_cast<u64>(row[2 * i]), static_cast<u64>(pw[all ? 2 * i : i]));
                odd.add(static_cast<u64>(row[2 * i + 1]), static_cast<u64>(pw[all ? 2 * i + 1 : i]));
            }
            if (2 * i <= C) acc.add(static_cast<u64>(row[2 * i]), static_cast<u64>(pw[all ? 2 * i : i]));
            const i64 even = acc.value();
            const i64 godd =
                all ? odd.value()
                    : static_cast<i64>(red.mul(static_cast<u64>(odd.value()), static_cast<u64>(g)));
            st.s[plus][k] = arith::add64s(even, godd, p);
            st.s[minus][k] = arith::sub64s(even, godd, p);
        }
    }
    return true;
}

}  // namespace

template <class Acc>
bool fast_eval(const SeriesStore& st, const i64* factors, const i64* pow, int k, int n, i64 T, const int* cur,
               const int* last, int d, int dx, int dy, i64 p, const Reducer& red, Acc& acc,
               PowerTable table) {
    return table == PowerTable::All
               ? eval_rows<PowerTable::All>(st, factors, pow, k, n, T, cur, last, d, dx, dy, p, red, acc)
               : eval_rows<PowerTable::Even>(st, factors, pow, k, n, T, cur, last, d, dx, dy, p, red, acc);
}

bool fast_eval(const SeriesStore& st, const i64* factors, const i64* evenpow, int k, int n, i64 T,
               const int* cur, const int* last, int d, int dx, int dy, i64 p, const Reducer& red) {
    return bivar::with_delayed_accumulator(p, d / 2 + 1, red, [&](auto& acc) {
        return fast_eval(st, factors, evenpow, k, n, T, cur, last, d, dx, dy, p, red, acc, PowerTable::Even);
    });
}

template <class Acc>
bool tree_coefficient(const SeriesStore& st, int n, int k, Acc& acc, i64* root) {
    i64 i0 = 0;
    for (i64 m = n; m > 1; m = arith::ceil2(m)) {
        for (i64 l = 0; l < m / 2; ++l) {
            const i64 a = i0 + 2 * l, b = a + 1, t = i0 + m + l;
            const i64 need = st.len[a] + st.len[b];
            if (!st.extend(t, need)) return false;
            st.len[t] = need;
            if (need >= k) {
                // sum_{i = lo..hi} a.c[i] b.c[k - i]: every index within both lengths.
                const i64 lo = k - st.len[b] > 0 ? k - st.len[b] : 0;
                const i64 hi = k < st.len[a] ? k : st.len[a];
                acc.reset();
                poly::add_products<-1>(acc, st.s[a] + lo, st.s[b] + (k - lo), static_cast<int>(hi - lo + 1));
                st.s[t][k] = acc.value();
            }
        }
        if (m % 2) {
            const i64 a = i0 + m - 1, t = i0 + m + m / 2;
            if (!st.extend(t, st.len[a])) return false;
            st.len[t] = st.len[a];
            if (st.len[a] >= k) st.s[t][k] = st.s[a][k];
        }
        i0 += m;
    }
    *root = st.len[i0] >= k ? st.s[i0][k] : 0;
    return true;
}

template <class Acc>
bool tree_complete(const SeriesStore& st, int n, int from, Acc& acc) {
    i64 i0 = 0;
    for (i64 m = n; m > 1; m = arith::ceil2(m)) {
        for (i64 l = 0; l < m / 2; ++l) {
            const i64 a = i0 + 2 * l, b = a + 1, t = i0 + m + l;
            const i64 la = st.len[a], lb = st.len[b], need = la + lb;
            if (!st.extend(t, need)) return false;
            st.len[t] = need;
            const i64* A = st.s[a];
            const i64* B = st.s[b];
            i64* C = st.s[t];
            for (i64 k = from; k <= need; ++k) {
                const i64 lo = k - lb > 0 ? k - lb : 0, hi = k < la ? k : la;
                acc.reset();
                poly::add_products<-1>(acc, A + lo, B + (k - lo), static_cast<int>(hi - lo + 1));
                C[k] = acc.value();
            }
        }
        if (m % 2) {
            const i64 a = i0 + m - 1, t = i0 + m + m / 2;
            if (!st.extend(t, st.len[a])) return false;
            st.len[t] = st.len[a];
            for (i64 k = from; k <= st.len[a]; ++k) st.s[t][k] = st.s[a][k];
        }
        i0 += m;
    }
    return true;
}

bool tree_coefficient(const SeriesStore& st, int n, int k, i64 p, const Reducer& red, i64* root) {
    return bivar::with_delayed_accumulator(p, k + 1, red,
                                           [&](auto& acc) { return tree_coefficient(st, n, k, acc, root); });
}

template bool fast_eval(const SeriesStore&, const i64*, const i64*, int, int, i64, const int*, const int*,
                        int, int, int, i64, const Reducer&, bivar::DelayedSum&, PowerTable);
template bool fast_eval(const SeriesStore&, const i64*, const i64*, int, int, i64, const int*, const int*,
                        int, int, int, i64, const Reducer&, bivar::TripleSum&, PowerTable);
template bool tree_coefficient(const SeriesStore&, int, int, bivar::DelayedSum&, i64*);
template bool tree_coefficient(const SeriesStore&, int, int, bivar::TripleSum&, i64*);
template bool tree_complete(const SeriesStore&, int, int, bivar::DelayedSum&);
template bool tree_complete(const SeriesStore&, int, int, bivar::TripleSum&);

bool correct_tree(const SeriesStore& st, int n, int k, i64 p, const Reducer& red, i64* delta) {
    // The change of a product node, x0 y0 + x1 y1 with residues below p < 2^63, is below 2p^2, so
    // its high word is below 2p^2 / 2^64 < p: one two-by-one reduction per node.
    auto change_of = [&](u64 x0, u64 y0, u64 x1, u64 y1) {
        const arith::u128 v = static_cast<arith::u128>(x0) * y0 + static_cast<arith::u128>(x1) * y1;
        return static_cast<i64>(red.rem(static_cast<u64>(v >> 64), static_cast<u64>(v)));
    };
    i64 i0 = 0;
    bool leaves = true;
    for (i64 m = n; m > 1; m = arith::ceil2(m)) {
        // delta[l] is written after delta[2l] and delta[2l + 1] are read; the carried entry m - 1
        // lies above every entry l < m/2 written before it is read.
        for (i64 l = 0; l < m / 2; ++l) {
            const i64 a = i0 + 2 * l, b = a + 1, t = i0 + m + l;
            i64 change;
            if (leaves) {
                const u64 da = st.len[a] == k ? static_cast<u64>(st.s[a][k]) : 0;
                const u64 db = st.len[b] == k ? static_cast<u64>(st.s[b][k]) : 0;
                change = change_of(da, static_cast<u64>(st.s[b][0]), db, static_cast<u64>(st.s[a][0]));
            } else {
                change = change_of(static_cast<u64>(st.s[a][0]), static_cast<u64>(delta[2 * l + 1]),
                                   static_cast<u64>(st.s[b][0]), static_cast<u64>(delta[2 * l]));
            }
            delta[l] = change;
            const i64 need = st.len[a] + st.len[b];
            if (!st.extend(t, need)) return false;
            st.len[t] = need;
            if (need >= k) st.s[t][k] = arith::add64s(st.s[t][k], change, p);
        }
        if (m % 2) {
            const i64 a = i0 + m - 1, t = i0 + m + m / 2;
            delta[m / 2] = leaves ? (st.len[a] >= k ? st.s[a][k] : 0) : delta[m - 1];
            if (!st.extend(t, st.len[a])) return false;
            st.len[t] = st.len[a];
            if (st.len[a] >= k) st.s[t][k] = st.s[a][k];
        }
        i0 += m;
        leaves = false;
    }
    return true;
}

}  // namespace modp::hensel
