// Evaluation series of the lifted factors at the interpolation points and the product trees
// over them: per point, one truncated power series in z for every factor (the leaves) and for
// every product of a tree over them, grown one coefficient per lifting step.
#pragma once

#include "modarith/reciprocal.h"
#include "modarith/residue.h"

namespace modp::hensel {

using arith::i64;
using arith::Reducer;

// Nodes of one product tree over n leaves: 1 (the root) + n + ceil2(n) + ..., each level while it
// has more than one node.
inline i64 tree_nodes(i64 n) {
    i64 T = 1;
    for (i64 m = n; m > 1; m = arith::ceil2(m)) T += m;
    return T;
}

// Levels of a tree over n >= 1 leaves, the leaves and the root included: log2N(n) + 1.
inline i64 tree_levels(i64 n) { return arith::log2N(n) + 1; }

// How a series grows when index need does not fit: to 2^b words.
enum class Growth {
    // b = log2N(need) + 1: between 2 need and 4 need words.
    Wide,
    // b = log2N(need + 1): the least power of two above need, at most 2 need words. Capacities at
    // least double at every move, so all storage a series of final length l ever took is below
    // twice its last capacity, 4l words.
    Tight,
};

inline i64 growth_exponent(i64 need, Growth g) {
    return g == Growth::Wide ? arith::log2N(need) + 1 : arith::log2N(need + 1);
}

// The three tables of one point's tree (or of all points, from their start) and the pool.
// end: the first word past the pool, or null for an unchecked pool.
struct SeriesStore {
    i64** s;
    i64* cap;
    i64* len;
    i64** pool;
    const i64* end;
    Growth growth;

    SeriesStore at(i64 first) const { return {s + first, cap + first, len + first, pool, end, growth}; }

    // Makes index need of series t storable; false (nothing changed) when the pool is out of room.
    bool extend(i64 t, i64 need) const;
};

// The storage rule itself: need < *cap keeps s; otherwise 2^b words (1 for b <= 0) from the pool,
// s[0..len] copied and the rest zeroed. Null, with nothing taken, when end is given and the
// words do not fit before it.
i64* extend_series(i64* s, i64** pool, const i64* end, i64* cap, i64 need, i64 len, i64 b);

inline bool SeriesStore::extend(i64 t, i64 need) const {
    if (need < cap[t]) return true;
    i64* moved = extend_series(s[t], pool, end, cap + t, need, len[t], growth_exponent(need, growth));
    if (!moved) return false;
    s[t] = moved;
    return true;
}

// The power table of fast_eval, row g - 1 (d + 1 words) for g = 1 .. N/2: Even holds g^(2i) at
// index i (FastEval's table), All holds g^i at index i, which serves rows of x-degree up to d
// as well, and spares the odd part its product by g.
enum class PowerTable { Even, All };

// Row k of the factors into their leaves at every point (the layout of FastEval); false when the
// pool ran out. Acc: the accumulator of p's path (polybivar1/delayed.h), fit for d/2 + 1 terms.
template <class Acc>
bool fast_eval(const SeriesStore& st, const i64* factors, const i64* pow, int k, int n, i64 T, const int* cur,
               const int* last, int d, int dx, int dy, i64 p, const Reducer& red, Acc& acc, PowerTable table);
bool fast_eval(const SeriesStore& st, const i64* factors, const i64* evenpow, int k, int n, i64 T,
               const int* cur, const int* last, int d, int dx, int dy, i64 p, const Reducer& red);

// Coefficient k of every internal node of one point's tree; c[k] of the root (0 below its
// length) in *root. False when the pool ran out. Acc: fit for sums of the longest series' length
// plus one terms.
template <class Acc>
bool tree_coefficient(const SeriesStore& st, int n, int k, Acc& acc, i64* root);
bool tree_coefficient(const SeriesStore& st, int n, int k, i64 p, const Reducer& red, i64* root);

// Once no leaf will change again: the coefficients from..len of every internal node of one point's
// tree at once, each the value that tree_coefficient would give it at its step. False when the
// pool ran out.
template <class Acc>
bool tree_complete(const SeriesStore& st, int n, int from, Acc& acc);

// After the leaves received their coefficient k: brings coefficient k of every internal node of
// one point's tree up to date from the change of each level. delta: n words. False when the pool
// ran out.
bool correct_tree(const SeriesStore& st, int n, int k, i64 p, const Reducer& red, i64* delta);

}  // namespace modp::hensel
